#include "accounts/stampa_piano_conti.h"

#include "accounts/piano_conti.h"
#include "archive/sessione.h"
#include "common/report/documento_report.h"

namespace plimo {

QString RigaSeparatrice() { return QString(95, QChar(0x00AF)); }

QString RigaTitolo(const QString& data, int pagina) {
    return QStringLiteral("Data: ") + data + QString(24, u' ') + QStringLiteral("PIANO DEI CONTI") + QString(31, u' ') +
           QStringLiteral("Pag. ") + (pagina < 0 ? QString::number(pagina) : u' ' + QString::number(pagina));
}

QString TitoliColonne() { return QStringLiteral("Descrizione                          Saldo iniz.    Progr. dare   Progr. avere    Saldo finale"); }

namespace {

QString importo(double v, int larghezza) { return FormatoImporto(v).rightJustified(larghezza, u' '); }

QString importi(const RecPC& r) {
    return importo(r.saldoIniziale, 16) + importo(r.progressivoDare, 15) + importo(r.progressivoAvere, 15) +
           importo(r.saldoFinale, 16);
}

bool daStampare(const RecPC& r, const OpzioniStampaPianoConti& o) {
    const QString& t = r.tipoConto;
    if (t == TipoConto::Mastro || t == TipoConto::Conto || t == TipoConto::Sottoconto || t == TipoConto::Agente)
        return true;
    if (t == TipoConto::Cliente) return o.clienti;
    if (t == TipoConto::Fornitore) return o.fornitori;
    return false;
}

class Documento {
public:
    Documento(const OpzioniStampaPianoConti& o) : o_(o) { intestazione(); }

    void riga(const QString& testo, bool conta = true) {
        pagine_.back() << testo;
        if (conta) ++righe_;
    }
    // After each entry considered: a full page is closed and a new one begins.
    void salto() {
        if (righe_ <= o_.righePerPagina) return;
        pagine_.back() << RigaSeparatrice();
        intestazione();
    }
    std::vector<QStringList> fine() {
        pagine_.back() << RigaSeparatrice();
        return std::move(pagine_);
    }

private:
    void intestazione() {
        pagine_.emplace_back();
        ++pagina_;
        pagine_.back() << RigaSeparatrice() << RigaTitolo(o_.data, pagina_) << o_.azienda << RigaSeparatrice()
                       << TitoliColonne();
        righe_ = 5;
    }
    const OpzioniStampaPianoConti& o_;
    std::vector<QStringList> pagine_;
    int pagina_ = 0;
    int righe_ = 0;
};

}  // namespace

std::vector<QStringList> PaginePianoConti(const OpzioniStampaPianoConti& o) {
    auto& pc = sessione().pc;
    Documento doc(o);
    if (o.alfabetico) {
        (void)pc.inizio(1);  // a bad key or handle fails the first get as well
        while (pc.successivo(1) == 0) {
            const RecPC& r = pc.r;
            if (daStampare(r, o))
                doc.riga((r.tipoConto == TipoConto::Mastro ? QStringLiteral("*") : QStringLiteral(" ")) +
                         r.descrizione.leftJustified(30, u' ', true) + importi(r));
            doc.salto();
        }
        return doc.fine();
    }
    for (const NaturaConto natura : {NaturaConto::Patrimoniale, NaturaConto::Economico}) {
        if (natura == NaturaConto::Economico) doc.riga(QStringLiteral(" "), false);
        QString gruppo = QStringLiteral("0");
        (void)pc.inizio(18);  // a bad key or handle fails the first get as well
        while (pc.successivo(18) == 0) {
            const RecPC& r = pc.r;
            if (r.natura != natura) continue;
            if (r.codiceMastro != gruppo) {
                doc.riga(QStringLiteral(" "));
                gruppo = r.codiceMastro;
            }
            if (daStampare(r, o)) {
                const QString d = r.descrizione.left(30);
                QString testo;
                if (r.tipoConto == TipoConto::Mastro) testo = d + QStringLiteral("  ");
                else if (r.tipoConto == TipoConto::Conto) testo = u' ' + d + u' ';
                else testo = QStringLiteral("  ") + d;
                doc.riga(testo + QString(30 - d.size(), u' ') + importi(r));
            }
            doc.salto();
        }
    }
    return doc.fine();
}

void CompilaStampaPianoConti(DocumentoReport& doc, const OpzioniStampaPianoConti& opzioni) {
    PreparaReport(doc);
    const auto pagine = PaginePianoConti(opzioni);
    for (size_t i = 0; i < pagine.size(); ++i) {
        if (i > 0) doc.nuovaPagina();
        for (const QString& riga : pagine[i]) doc.riga(riga);
    }
    doc.fineDocumento();
}

}  // namespace plimo

#include "reports/balance/stampa_bilancio.h"

#include "common/report/documento_report.h"

namespace plimo {

namespace {

const QChar Macron(0x00AF);

QString RigaLunga() { return QString(95, Macron); }
QString RigaCorta() { return QString(45, Macron); }
QString Spazi(int n) { return QString(n, u' '); }

class Stampa {
public:
    Stampa(DocumentoReport& doc, const OpzioniStampaBilancio& o) : doc_(doc), o_(o), foglio_(o.primoFoglio) {}

    void prospetto(const ProspettoBilancio& p, bool economico) {
        economico_ = economico;
        const TipoProspetto tipo = economico ? TipoProspetto::Economico : TipoProspetto::Patrimoniale;
        for (const bool positivo : {true, false}) {
            if (!positivo) nuovaPagina();
            QString titolo = economico ? (positivo ? "C O S T I" : "R I C A V I")
                                       : (positivo ? "A T T I V I T A'" : "P A S S I V I T A'");
            intestazione(true, titolo);
            sezione(positivo ? p.positivo : p.negativo);
            doc_.riga(RigaCorta());
            const ChiusuraLato c = ChiusuraDelLato(p, tipo, positivo);
            if (!c.risultato.isEmpty()) {
                doc_.riga(RigaImportoBilancio(c.risultato, c.importo, true));
                doc_.riga(RigaCorta());
            }
            doc_.riga(RigaImportoBilancio(QStringLiteral("Totale a pareggio"), c.totale, true));
        }
    }

    // The profit-and-loss statement starts on a page of its own.
    void nuovaPagina() {
        doc_.nuovaPagina();
        ++pagina_;
        if (o_.numerazioneFogli) ++foglio_;
    }

private:
    void intestazione(bool primaDellaSezione, const QString& titolo) {
        if (economico_ && primaDellaSezione) ricavi_ = titolo.startsWith(u'R');
        doc_.riga(RigaLunga());
        doc_.riga(RigaTitoloBilancio(o_, economico_, pagina_, economico_ && primaDellaSezione && !ricavi_));
        doc_.riga(RigaAziendaBilancio(o_, foglio_));
        if (o_.intestazioneCompleta) {
            doc_.riga(o_.indirizzo);
            doc_.riga(o_.citta);
            doc_.riga(QStringLiteral("P.IVA ") + o_.partitaIva);
        }
        doc_.riga(RigaLunga());
        doc_.riga(QStringLiteral(" "));
        righe_ = o_.intestazioneCompleta ? 8 : 5;
        if (primaDellaSezione) {
            doc_.riga(titolo);
            ++righe_;
        }
    }

    void sezione(const std::vector<VoceProspetto>& voci) {
        for (const VoceProspetto& v : voci) {
            if (v.intestazione) {
                doc_.riga(v.descrizione);
                ++righe_;
                continue;
            }
            doc_.riga(RigaImportoBilancio(v.descrizione, v.importo));
            if (++righe_ > o_.righePerPagina) {
                doc_.riga(RigaLunga());
                nuovaPagina();
                intestazione(false, {});
            }
        }
    }

    DocumentoReport& doc_;
    const OpzioniStampaBilancio& o_;
    int pagina_ = 1;
    qint64 foglio_;
    int righe_ = 0;
    bool economico_ = false;
    bool ricavi_ = false;
};

}  // namespace

QString RigaImportoBilancio(const QString& etichetta, qint64 importo, bool vuotoSeZero) {
    const QString testo = vuotoSeZero && importo == 0 ? QString() : TestoImportoBilancio(importo);
    return etichetta.leftJustified(30) + testo.rightJustified(15);
}

QString RigaTitoloBilancio(const OpzioniStampaBilancio& o, bool economico, int pagina, bool primaCosti) {
    const QString inizio = QStringLiteral("Data: ") + o.dataStampa;
    const QString titolo = economico ? QStringLiteral("PROFITTI E PERDITE") : QStringLiteral("SITUAZIONE PATRIMONIALE");
    if (o.numerazioneFogli) return inizio + Spazi(20) + titolo;
    const QString numero = QStringLiteral("Pag. ") + QString::number(pagina);
    if (o.movimenti) {
        const QString periodo = QStringLiteral(" (") + o.dataDa + u'-' + o.dataA + u')';
        return inizio + Spazi(economico ? 14 : 10) + titolo + periodo + Spazi(economico ? 16 : 15) + numero;
    }
    return inizio + Spazi(economico ? (primaCosti ? 24 : 25) : 20) + titolo + Spazi(29) + numero;
}

QString RigaAziendaBilancio(const OpzioniStampaBilancio& o, qint64 foglio) {
    if (!o.numerazioneFogli) return o.ragioneSociale;
    if (!o.fogliConAnno)
        return o.ragioneSociale.leftJustified(91) + (foglio < 0 ? u'-' : u' ') + QString::number(std::abs(foglio));
    return o.ragioneSociale.leftJustified(87) + o.anno.right(4) + u'/' + (foglio == 0 ? QString() : QString::number(foglio));
}

void StampaBilancio(DocumentoReport& doc, const OpzioniStampaBilancio& opzioni, const ProspettoBilancio& patrimoniale,
                    const ProspettoBilancio& economico) {
    Stampa s(doc, opzioni);
    s.prospetto(patrimoniale, false);
    s.nuovaPagina();
    s.prospetto(economico, true);
    doc.fineDocumento();
}

}  // namespace plimo

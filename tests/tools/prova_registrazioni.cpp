// A workstation posting into company AB, year 2024, of a data folder prepared with the test company, as fast
// as it can: started twice at once by the two-process test and by the saves benchmark.
//
//   prova_registrazioni registra <data folder> <N> <register digit>
//     N saves, in turn: a purchase invoice of register 1 under the protocol the window proposes, a sales
//     invoice of the given register, a generic movement, the collection of that sales invoice, the revision
//     of that movement and the deletion of the movement revised in the round before. A protocol another
//     workstation took meanwhile is taken again with the first free number, as the window does on Yes. Prints
//     "+n" for each registration written, "-n" for each one removed, "p n" for each protocol used, "o" for
//     each protocol taken meanwhile, and at the end "t" with the cents this workstation moved on the cash,
//     revenue and cost accounts. Exits 4 on any save that did not go through, 5 on a protocol reported taken
//     that no registration holds.
//   prova_registrazioni tieni <data folder> <pr | pc> <record> <milliseconds>
//     holds the lock of a counter or an account for that long ("preso" once held).
//   prova_registrazioni tieni-file <scope file> <milliseconds>
//     holds the file's write lock for that long ("preso" once held).
#include "archive/contatori.h"
#include "azienda_di_prova.h"
#include "programmi_prova.h"
#include "common/posting/eliminazione.h"
#include "journal/fattura.h"
#include "journal/incasso_fatture.h"

#include <QCoreApplication>
#include <QDate>
#include <QThread>
#include <cstdio>
#include <map>
#include <sqlite3.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

RigaGriglia rigaIva(const QString& conto, qint64 imponibile) {
    RigaGriglia r;
    r.conto = conto;
    r.codiceIva = QStringLiteral("22");
    r.imponibile = Importo::daCentesimi(imponibile);
    r.imposta = Importo::daCentesimi((imponibile * 22 + 50) / 100);
    r.colonne = {conto, QString::number(imponibile), r.codiceIva, QString::number(r.imposta.centesimi())};
    return r;
}

RigaGriglia movimento(const QString& conto, qint64 dare, qint64 avere) {
    RigaGriglia r;
    r.conto = conto;
    r.dare = Importo::daCentesimi(dare);
    r.avere = Importo::daCentesimi(avere);
    r.colonne = {conto, QString(), QString::number(dare), QString::number(avere)};
    return r;
}

const QString DataRegistrazione = QStringLiteral("31/12/2024");

Registrazione fattura(const char* tipo, const QString& parte, const QString& conto, qint64 imponibile,
                      const QString& data) {
    Registrazione r;
    r.tipoOperazione = QLatin1String(tipo);
    r.dataRegistrazione = DataRegistrazione;
    r.dataDocumento = data;
    r.conto = parte;
    r.righe = {rigaIva(conto, imponibile)};
    r.totale = Importo::daCentesimi(imponibile + r.righe[0].imposta.centesimi());
    return r;
}

Registrazione giroconto(qint64 importo) {
    Registrazione r;
    r.tipoOperazione = QStringLiteral("mg");
    r.dataRegistrazione = DataRegistrazione;
    r.descrizione = QStringLiteral("Giroconto");
    r.righe = {movimento(Cassa, importo, 0), movimento(Affitti, 0, importo)};
    return r;
}

class Postazione {
public:
    explicit Postazione(const QString& registro) : registro_(registro) {}

    int esegui(int volte) {
        for (int i = 0; i < volte; ++i)
            if (const int e = passo(i)) return e;
        std::printf("t %lld %lld %lld\n", cassa(), vendite_, spese_);
        return 0;
    }

private:
    int passo(int i) {
        const qint64 importo = 1000 + i;
        switch (i % 6) {
        case 0: return acquisto(i, importo);
        case 1: return vendita(i, importo);
        case 2: return registra(giroconto(importo), &movimento_);
        case 3: return incasso();
        case 4: {
            Registrazione r = giroconto(importo);
            r.sostituisce = movimento_;
            return registra(r, &movimento_);
        }
        default: return elimina();
        }
    }

    // A save as the window makes it: a protocol taken meanwhile is taken again with the first free number.
    int registra(Registrazione r, QString* numero = nullptr) {
        for (;;) {
            const EsitoRegistrazione e = ScriviRegistrazione(r);
            if (e.esito == EsitoScrittura::ProtocolloOccupato) {
                if (ProtocolloRegistrato(r.registroIva, r.protocollo) != Lettura::Trovato) return 5;
                std::printf("o\n");
                r.protocollo = QString::number(e.numeroLibero);
                continue;
            }
            if (e.esito != EsitoScrittura::Registrata) {
                std::fprintf(stderr, "%s: outcome %d, status %d, in use %s\n", qPrintable(r.tipoOperazione),
                             static_cast<int>(e.esito), e.errore.stato, qPrintable(e.datoInUso));
                return 4;
            }
            if (!r.sostituisce.isEmpty()) rimossa(r.sostituisce);
            std::printf("+%s\n", qPrintable(e.numeroRegistrazione));
            if (!e.numeroProtocollo.isEmpty()) std::printf("p %s\n", qPrintable(e.numeroProtocollo));
            if (r.tipoOperazione == QLatin1String("mg")) giroconti_[e.numeroRegistrazione] = r.righe[0].dare.centesimi();
            if (numero) *numero = e.numeroRegistrazione;
            return 0;
        }
    }

    // The document date of round `i`: each workstation has its own half of the year, so that its invoices are
    // told apart from the other's by number and date.
    QString data(int i) const {
        return QDate(2024, 1, 1).addDays((registro_.toInt() % 2) * 182 + i / 6).toString(QStringLiteral("dd/MM/yyyy"));
    }

    int acquisto(int i, qint64 imponibile) {
        Registrazione r = fattura("fa", Bianchi, Spese, imponibile, data(i));
        r.registroIva = QStringLiteral("1");
        r.numeroDocumento = QStringLiteral("A%1/%2").arg(registro_).arg(imponibile);
        r.protocollo = QString::number(PropostaProtocollo(r.registroIva));
        spese_ += imponibile;
        return registra(r);
    }

    int vendita(int i, qint64 imponibile) {
        Registrazione r = fattura("fv", Rossi, Vendite, imponibile, data(i));
        r.registroIva = registro_;
        r.numeroDocumento = QString::number(i);
        vendite_ += imponibile;
        fattura_ = {r.numeroDocumento, r.dataDocumento, r.totale};
        return registra(r);
    }

    // The collection of the last sales invoice: every due date of it, in full.
    int incasso() {
        std::vector<ScadenzaInElenco> voci;
        if (ScadenzeAperte(LatoIncasso::Clienti, Rossi, voci)) return 4;
        Incasso in;
        in.dataRegistrazione = DataRegistrazione;
        in.numeroDocumento = QStringLiteral("1");
        in.descrizione = QStringLiteral("Incasso fattura");
        in.parte = QStringLiteral("Rossi Mario");
        in.contropartita = QStringLiteral("Cassa");
        in.importo = fattura_.totale;
        for (const ScadenzaInElenco& voce : voci) {
            ScadenzaLetta letta;
            if (LeggiScadenza(LatoIncasso::Clienti, voce.nome, letta) != Lettura::Trovato || !letta.aperta) continue;
            if (letta.numeroFattura != fattura_.numero || letta.dataFattura != fattura_.data) continue;
            RigaIncasso riga;
            riga.numeroFattura = letta.numeroFattura;
            riga.dataFattura = letta.dataFattura;
            riga.dataScadenza = letta.dataScadenza;
            riga.conImporto = true;
            riga.importo = letta.importo;
            riga.scadenza = voce.nome;
            in.righe.push_back(riga);
        }
        if (in.righe.empty() || !ControllaIncasso(in).valido) return 4;
        const EsitoRegistrazione e = RegistraIncasso(in);
        if (e.esito != EsitoScrittura::Registrata) {
            std::fprintf(stderr, "if: outcome %d, status %d, in use %s\n", static_cast<int>(e.esito), e.errore.stato,
                         qPrintable(e.datoInUso));
            return 4;
        }
        std::printf("+%s\n", qPrintable(e.numeroRegistrazione));
        incassato_ += fattura_.totale.centesimi();
        return 0;
    }

    // The movement revised in the round before, deleted.
    int elimina() {
        if (precedente_.isEmpty()) {
            precedente_ = movimento_;
            return 0;
        }
        if (const int e = EliminaRegistrazione(precedente_).stato) {
            std::fprintf(stderr, "deletion: status %d, in use %s\n", e, qPrintable(DatoInUso()));
            return 4;
        }
        rimossa(precedente_);
        precedente_ = movimento_;
        return 0;
    }

    void rimossa(const QString& numero) {
        std::printf("-%s\n", qPrintable(numero));
        giroconti_.erase(numero);
    }

    long long cassa() const {
        long long c = incassato_;
        for (const auto& [numero, importo] : giroconti_) c += importo;
        return c;
    }

    QString registro_;
    QString movimento_;    // the movement of this round
    QString precedente_;   // the one of the round before
    struct {
        QString numero, data;
        Importo totale;
    } fattura_;  // the last sales invoice
    std::map<QString, qint64> giroconti_;  // the movements standing, by number: their cash amount
    long long incassato_ = 0, vendite_ = 0, spese_ = 0;
};

int registra(char** argv) {
    SessioneDiProva(argv[2], "2024", "15/03/2024");
    if (ScegliAziendaDiProva(QStringLiteral("AB"), QStringLiteral("2024"))) return 3;
    if (ApriCIVA()) return 3;
    return Postazione(QString::fromLocal8Bit(argv[4])).esegui(std::atoi(argv[3]));
}

int tieni(char** argv) {
    Sessione& s = SessioneDiProva(argv[2], "2024", "15/03/2024");
    if (ScegliAziendaDiProva(QStringLiteral("AB"), QStringLiteral("2024"))) return 3;
    const Handle h = QByteArray(argv[3]) == "pc" ? s.pc.h : s.pr.h;
    if (BloccaChiave(h, QString::fromLocal8Bit(argv[4]))) return 4;
    std::printf("preso\n");
    std::fflush(stdout);
    QThread::msleep(std::atoi(argv[5]));
    return 0;
}

int tieniFile(char** argv) {
    sqlite3* db = nullptr;
    if (sqlite3_open(argv[2], &db) != SQLITE_OK || sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr))
        return 4;
    std::printf("preso\n");
    std::fflush(stdout);
    QThread::msleep(std::atoi(argv[3]));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QByteArray modo = argc > 1 ? argv[1] : "";
    int e = 2;
    if (modo == "registra" && argc == 5) e = registra(argv);
    else if (modo == "tieni" && argc == 6) e = tieni(argv);
    else if (modo == "tieni-file" && argc == 4) e = tieniFile(argv);
    std::fflush(stdout);
    azzeraSessione();
    return e;
}

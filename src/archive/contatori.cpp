#include "archive/contatori.h"

#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"

namespace plimo {

void CopiaContatore() { sessione().pr.r2.valore = sessione().pr.r.valore; }

qint32 IncrementaContatore(const QString& nome, int posizione) {
    auto& pr = sessione().pr;
    // A counter missing from `pr` starts from 0 (the failed get left the read buffer empty); one that cannot
    // be read is not raised from a stale value.
    const Lettura letto = pr.cerca(ChiaveNome, nome);
    ControllaStato(operazione::Lettura, ArchivioPR, posizione);
    if (letto == Lettura::Errore) return -1;
    pr.r.valore += 1;
    CopiaContatore();
    if (pr.put(nome, PutInserisciOSostituisci) != stato::Ok || pr.flush() != stato::Ok) {
        ControllaStato(operazione::Registrazione, ArchivioPR, posizione);
        return -1;
    }
    return pr.r.valore;
}

QString NomeOttoCifre(qint32 valore) { return QStringLiteral("%1").arg(valore, 8, 10, QLatin1Char('0')); }
QString NomeConSpazio(qint32 valore) { return u' ' + QString::number(valore); }

namespace {

struct Numerazione {
    const char* contatore;
    QString (*nome)(qint32);
    bool flush;  // flush `pr` after raising the counter
    int posLettura;
    int posScrittura;
};

template <class R>
void nuovoNumero(Archivio<R>& archivio, const Numerazione& n) {
    auto& pr = sessione().pr;
    const QString contatore = QLatin1String(n.contatore);
    do {
        // A counter that cannot be read is not raised from a stale value: stop here, reported.
        const Lettura letto = pr.cerca(ChiaveNome, contatore);
        ControllaStato(operazione::Lettura, ArchivioPR, n.posLettura);
        if (letto == Lettura::Errore) return;
        pr.r.valore += 1;
        CopiaContatore();
        if (pr.put(contatore, PutInserisciOSostituisci) != stato::Ok || (n.flush && pr.flush() != stato::Ok)) {
            ControllaStato(operazione::Registrazione, ArchivioPR, n.posScrittura);
            return;
        }
    } while (archivio.put(n.nome(pr.r.valore), PutSoloInserimento) == stato::NomeEsistente);
}

}  // namespace

void NuovoNumeroMC() { nuovoNumero(sessione().mc, {"mc", NomeOttoCifre, false, 224, 225}); }
void NuovoNumeroTT() { nuovoNumero(sessione().tt, {"dati", NomeConSpazio, false, 228, 229}); }
void NuovoNumeroIA() { nuovoNumero(sessione().ia, {"ia", NomeConSpazio, false, 267, 268}); }
void NuovoNumeroIV() { nuovoNumero(sessione().iv, {"iv", NomeConSpazio, false, 244, 245}); }
void NuovoNumeroIC() { nuovoNumero(sessione().ic, {"ic", NomeConSpazio, true, 295, 296}); }

QString NuovoNumeroConto(int posizione) {
    auto& pr = sessione().pr;
    if (const int s = BloccaChiave(pr.h, QStringLiteral("conto")); s != stato::Ok) {
        // In use elsewhere: the window asks; any other failure is an archive error.
        if (s != stato::Bloccato) ControllaStato(operazione::Registrazione, ArchivioPR, posizione);
        return {};
    }
    const qint32 valore = IncrementaContatore(QStringLiteral("conto"), posizione);
    const int esito = statoArchivio();
    pr.sblocca(QStringLiteral("conto"));
    statoArchivio() = esito;
    if (valore < 0) return {};
    return QStringLiteral("%1").arg(valore, 5, 10, QLatin1Char('0'));
}

}  // namespace plimo

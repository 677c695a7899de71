#include "archive/contatori.h"

#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"

namespace plimo {

namespace {

// Raises the counter `nome` of `pr` by one and writes it: the new value in `valore`, or the failure of its read
// or write. A counter not yet in `pr` starts from 0; one that cannot be read is not raised from a stale value.
ErroreArchivio incrementa(const QString& nome, qint32& valore, Dove dove) {
    auto& pr = sessione().pr;
    valore = -1;
    const EsitoRicerca letto = pr.cerca(ChiaveNome, nome, dove);
    if (letto.errore) return letto.errore;
    pr.r.valore += 1;
    pr.r2.valore = pr.r.valore;
    if (auto e = pr.put(nome, PutInserisciOSostituisci, dove)) return e;
    if (auto e = pr.flush(dove)) return e;
    valore = pr.r.valore;
    return {};
}

}  // namespace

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

ErroreArchivio NuovoNumeroConto(QString& numero, Dove dove) {
    auto& pr = sessione().pr;
    numero.clear();
    if (auto e = ErroreDi<RecPR>(BloccaChiave(pr.h, QStringLiteral("conto")), operazione::Registrazione, dove))
        return e;
    qint32 valore = -1;
    const ErroreArchivio e = incrementa(QStringLiteral("conto"), valore, dove);
    pr.sblocca(QStringLiteral("conto"));
    if (e) return e;
    numero = QStringLiteral("%1").arg(valore, 5, 10, QLatin1Char('0'));
    return {};
}

}  // namespace plimo

/*
 * Raises named counters in `pr` and turns their values into record names and account numbers. Each
 * raise goes through `incrementa`, which works in the session's shared `pr` buffers and so
 * overwrites what they held. The record numbering expects the target archive's write buffer
 * already filled, because its retries change only the name.
 */
#include "archive/contatori.h"

#include "archive/sessione.h"

namespace plimo {

void CopiaContatore() { sessione().pr.r2.valore = sessione().pr.r.valore; }

namespace {

// The counter `nome` raised by one and written, flushed too when `flush`.
ErroreArchivio incrementa(const QString& nome, qint32& valore, bool flush, Dove dove) {
    auto& pr = sessione().pr;
    // Stays -1 on every failure, even when the put succeeded and only the flush failed.
    valore = -1;
    // A counter missing from `pr` starts from 0 (the failed find left the read buffer empty).
    const EsitoRicerca letto = pr.cerca(ChiaveNome, nome, dove);
    if (letto.errore) return letto.errore;
    pr.r.valore += 1;
    // The put takes the write buffer, while the sum was made in the read buffer.
    CopiaContatore();
    if (auto e = pr.put(nome, PutInserisciOSostituisci, dove)) return e;
    if (flush)
        if (auto e = pr.flush(dove)) return e;
    valore = pr.r.valore;
    return {};
}

}  // namespace

ErroreArchivio IncrementaContatore(const QString& nome, qint32& valore, Dove dove) {
    return incrementa(nome, valore, true, dove);
}

QString NomeOttoCifre(qint32 valore) { return QStringLiteral("%1").arg(valore, 8, 10, QLatin1Char('0')); }
QString NomeConSpazio(qint32 valore) { return u' ' + QString::number(valore); }

namespace {

struct Numerazione {
    const char* contatore;
    QString (*nome)(qint32);
    bool flush;  // flush `pr` after raising the counter
};

template <class R>
ErroreArchivio nuovoNumero(Archivio<R>& archivio, const Numerazione& n, Dove dove) {
    const QString contatore = QLatin1String(n.contatore);
    for (;;) {
        qint32 valore = -1;
        if (auto e = incrementa(contatore, valore, n.flush, dove)) return e;
        ErroreArchivio e = archivio.put(n.nome(valore), PutSoloInserimento, dove);
        // Only a used name goes round again; success and other failures leave here. With "mc" at
        // 41 and 00000042 taken, the second pass inserts 00000043.
        if (e.stato != stato::NomeEsistente) return e;
    }
}

}  // namespace

ErroreArchivio NuovoNumeroMC(Dove dove) { return nuovoNumero(sessione().mc, {"mc", NomeOttoCifre, false}, dove); }
ErroreArchivio NuovoNumeroTT(Dove dove) { return nuovoNumero(sessione().tt, {"dati", NomeConSpazio, false}, dove); }
ErroreArchivio NuovoNumeroIA(Dove dove) { return nuovoNumero(sessione().ia, {"ia", NomeConSpazio, false}, dove); }
ErroreArchivio NuovoNumeroIV(Dove dove) { return nuovoNumero(sessione().iv, {"iv", NomeConSpazio, false}, dove); }
ErroreArchivio NuovoNumeroIC(Dove dove) { return nuovoNumero(sessione().ic, {"ic", NomeConSpazio, true}, dove); }

ErroreArchivio NuovoNumeroConto(QString& numero, Dove dove) {
    auto& pr = sessione().pr;
    numero.clear();
    if (auto e = ErroreDi<RecPR>(BloccaChiave(pr.h, QStringLiteral("conto")), operazione::Registrazione, dove))
        return e;
    qint32 valore = -1;
    const ErroreArchivio e = incrementa(QStringLiteral("conto"), valore, true, dove);
    // Released before the result is tested, so a failed raise does not keep the lock; the flush is
    // already done by then.
    pr.sblocca(QStringLiteral("conto"));
    if (e) return e;
    // Five is a minimum width: 42 gives "00042", but 100000 gives six digits.
    numero = QStringLiteral("%1").arg(valore, 5, 10, QLatin1Char('0'));
    return {};
}

}  // namespace plimo

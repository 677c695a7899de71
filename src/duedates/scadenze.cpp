/*
 * Applies one set of operations to three archives with different record types. conArchivio picks
 * the archive with its open and close procedures and passes them to a generic lambda; voceDa then
 * copies a record read into the common VoceScadenza, which the row functions turn into text.
 * Writes prepare the record in the archive's `r2` buffer: a new item is committed together with
 * its counter, a change starts from a copy of the stored item. The session's archives and buffers
 * are shared, so a later read can replace what an earlier one left there.
 */
#include "duedates/scadenze.h"

#include "archive/apertura_archivi.h"
#include "archive/contatori.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "common/numero_documento.h"
#include "common/posting/archivi_in_uso.h"

namespace plimo {

namespace {

// Calls `f` with the schedule's archive and its open and close procedures.
template <class F>
decltype(auto) conArchivio(Scadenzario s, F&& f) {
    Sessione& ss = sessione();
    // The lambda is compiled once for each archive type, and all the returns must deduce the same
    // type. Fornitori leaves the switch and is served by the final return.
    switch (s) {
    case Scadenzario::ClientiRimesseDirette: return f(ss.sd, &ApriSD, &ChiudiSD);
    case Scadenzario::ClientiRicevuteBancarie: return f(ss.st, &ApriST, &ChiudiST);
    case Scadenzario::Fornitori: break;
    }
    return f(ss.sf, &ApriSF, &ChiudiSF);
}

template <class R>
VoceScadenza voceDa(const R& r, const QString& nome) {
    VoceScadenza v;
    v.nome = nome;
    v.numeroFattura = r.numeroFattura;
    v.dataFattura = r.dataFattura;
    v.conto = r.conto;
    v.importo = r.importo;
    v.dataScadenza = r.dataScadenza;
    v.dataSaldo = r.dataSaldo;
    // The test is made at compile time, so the other record types need no such field; their items
    // keep an empty payment type.
    if constexpr (std::is_same_v<R, RecSF>) v.tipoPagamento = r.tipoPagamento;
    return v;
}

// The account-and-date key of `sd` and `sf`; `st` has none.
template <class R>
void chiaveContoData(R& r) {
    // Account "12" and due date "20250331" give "1220250331", which groups an account's items by
    // date. The key is a stored copy of both fields, so it must be rebuilt whenever either
    // changes.
    if constexpr (!std::is_same_v<R, RecST>) r.chiaveScadenzaConto = r.conto + r.dataScadenza;
}

// "dd/mm/yyyy" from "yyyymmdd", by position.
QString data(const QString& chiave) { return DataConBarre(ChiaveInData(chiave)); }

QString importo(const VoceScadenza& v) {
    // An amount beyond the range of Importo shows as asterisks, so the row is still listed and no
    // false figure appears.
    if (const auto i = ImportoScadenza(v)) return i->testo();
    return QStringLiteral("**************");
}

struct FormatoRiga {
    int numero;       // width of the invoice number
    int spazi;        // blanks after the invoice date and after the amount
    int spaziNome;    // blanks before the record name (0: no record name)
};

// These widths and the literal headings in IntestazioneScadenze are separate, so a change to one
// calls for a matching change to the other.
FormatoRiga formato(bool fornitori, UsoRiga uso) {
    switch (uso) {
    case UsoRiga::Vista: return {fornitori ? 16 : 6, 1, 0};
    case UsoRiga::Variazione: return {fornitori ? 16 : 8, 1, fornitori ? 7 : 9};
    case UsoRiga::Stampa: break;
    }
    return {fornitori ? 17 : 6, 2, 0};
}

}  // namespace

bool ScadenzarioFornitori(Scadenzario s) { return s == Scadenzario::Fornitori; }

bool ScadenzaDaMostrare(Scadenzario s, const VoceScadenza& voce) {
    return s == Scadenzario::ClientiRicevuteBancarie || voce.dataSaldo.isEmpty();
}

ErroreArchivio ApriScadenzario(Scadenzario s, ArchiviInUso& archivi) {
    return conArchivio(s, [&](auto& archivio, AperturaArchivio apri, void (*chiudi)()) {
        return archivi.apri(archivio, apri, chiudi);
    });
}

ErroreArchivio ScorriScadenze(Scadenzario s, const QString& daChiave,
                              const std::function<bool(const VoceScadenza&)>& visita) {
    return conArchivio(s, [&](auto& archivio, AperturaArchivio apri, void (*chiudi)()) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        // Lives until the walk ends, so the archive stays open during every call of `visita`.
        ArchiviInUso archivi;
        if (auto e = archivi.apri(archivio, apri, chiudi)) return e;
        // The record's name is not among its fields, so it is taken from the archive's current
        // position. The visitor's answer is passed back unchanged, and false stops the walk.
        return archivio.scorriDa(R::ChiaveDataScadenza, daChiave,
                                 [&](const R& r) { return visita(voceDa(r, archivio.nome)); });
    });
}

ErroreArchivio NomeParteScadenza(const QString& conto, QString& nome) {
    auto& pc = sessione().pc;
    // Unlike the schedules, `pc` is not opened here. A missing account counts as success with an
    // empty name, while a failed read leaves `nome` untouched.
    const EsitoRicerca l = pc.cerca(ChiaveNome, conto);
    if (l.errore) return l.errore;
    nome = l == Lettura::Trovato ? pc.r.descrizione : QString();
    return {};
}

std::optional<Importo> ImportoScadenza(const VoceScadenza& voce) { return Importo::daEuro(voce.importo); }

QString RigaScadenza(Scadenzario s, UsoRiga uso, const VoceScadenza& voce, const QString& nomeParte) {
    const bool fornitori = ScadenzarioFornitori(s);
    const FormatoRiga f = formato(fornitori, uso);
    // The customers' invoice numbers show as whole numbers without leading zeros (nothing for 0).
    const QString numero = fornitori ? voce.numeroFattura : NumeroSenzaZeri(voce.numeroFattura);
    // For a customer row in the view the widths are 6 + 1 + 10 + 1 + 30 + 14 + 1 + 10, 73
    // characters in all, when the values fit. Padding never cuts, so a longer invoice number
    // pushes the rest to the right.
    QString riga = numero.leftJustified(f.numero, u' ') + u' ' + data(voce.dataFattura) + QString(f.spazi, u' ') +
                   nomeParte.left(30).leftJustified(30, u' ') + importo(voce).rightJustified(14, u' ') +
                   QString(f.spazi, u' ') + data(voce.dataScadenza);
    if (fornitori) riga += u' ' + voce.tipoPagamento.leftJustified(2, u' ');
    if (f.spaziNome > 0) riga += QString(f.spaziNome, u' ') + voce.nome;
    return riga;
}

QString IntestazioneScadenze(Scadenzario s, UsoRiga uso) {
    if (ScadenzarioFornitori(s)) {
        if (uso == UsoRiga::Stampa)
            return QStringLiteral("N. fatt.          Data fatt.  Fornitore                            Importo  Scadenza ");
        // One heading serves both supplier lists, whose rows differ only in the record name at the
        // end. The customers' lists need two, because their number column is 6 wide in one and 8
        // in the other.
        return QStringLiteral(" N. e data fatt.            Fornitore                           Importo  Scadenza ");
    }
    switch (uso) {
    case UsoRiga::Vista:
        return QStringLiteral(" N. e data fatt.   Cliente                             Importo  Scadenza ");
    case UsoRiga::Variazione:
        return QStringLiteral(" N. e data fatt.     Cliente                             Importo  Scadenza ");
    case UsoRiga::Stampa: break;
    }
    return QStringLiteral(" N. e data fatt.   Cliente                              Importo  Scadenza ");
}

QString NumeroFatturaCliente(int registro, qint64 numero) {
    // Register 1 and number 42 give "100042". Five digits is a minimum: number 123456 gives
    // "1123456".
    return QString::number(registro) + QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0'));
}

ErroreArchivio RegistraScadenza(const NuovaScadenza& n, QString* nome) {
    // Both dates are checked before the archive is opened or a number is taken, so a refusal
    // changes nothing.
    if (auto e = RifiutoChiaveScritta(n.dataFattura)) return e;
    if (auto e = RifiutoChiaveScritta(n.dataScadenza)) return e;
    return conArchivio(n.scadenzario, [&](auto& archivio, AperturaArchivio apri, void (*chiudi)()) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        ArchiviInUso archivi;  // opened before the transaction begins
        if (auto e = archivi.apri(archivio, apri, chiudi)) return e;
        return ScriviInOrdine<R>({}, [&]() -> ErroreArchivio {
            Transazione tx;
            if (auto e = ErroreDi<R>(tx.stato(), operazione::Registrazione)) return e;
            R r{};
            r.numeroFattura = n.numeroFattura;
            r.dataFattura = n.dataFattura;
            r.conto = n.conto;
            r.importo = n.importo.euro();
            r.dataScadenza = n.dataScadenza;
            // Must follow the assignments of the account and the due date, since the key is built
            // from them.
            chiaveContoData(r);
            if constexpr (std::is_same_v<R, RecSF>) r.tipoPagamento = n.tipoPagamento;
            archivio.r2 = r;
            if (auto e = ScriviNuovaScadenza(n.scadenzario)) return e;  // rolled back
            // The number just used is read from the counter record in `pr` and kept in a local
            // variable; the caller gets it only once the commit has succeeded.
            const QString scritto = NomeOttoCifre(sessione().pr.r.valore);
            if (auto e = ErroreDi<R>(tx.commit(), operazione::Registrazione)) return e;
            if (nome) *nome = scritto;
            return {};
        });
    });
}

ErroreArchivio VariaScadenza(Scadenzario s, const QString& nome, Importo importo, const QString& dataScadenza) {
    if (auto e = RifiutoChiaveScritta(dataScadenza)) return e;
    return conArchivio(s, [&](auto& archivio, AperturaArchivio apri, void (*chiudi)()) {
        ArchiviInUso archivi;
        if (auto e = archivi.apri(archivio, apri, chiudi)) return e;
        // The item as stored now: one deleted meanwhile is not written again, nor another in its place.
        if (auto e = archivio.trova(ChiaveNome, nome)) return e;
        // The copy carries over the fields not changed here, such as the invoice number and the
        // account, because the whole record is rewritten.
        archivio.r2 = archivio.r;
        archivio.r2.importo = importo.euro();
        archivio.r2.dataScadenza = dataScadenza;
        // Without this the stored key would still hold the old due date and the item would sort in
        // its former place.
        chiaveContoData(archivio.r2);
        return archivio.put(nome, PutRiscrivi);
    });
}

ErroreArchivio EliminaScadenza(Scadenzario s, const QString& nome) {
    return conArchivio(s, [&](auto& archivio, AperturaArchivio apri, void (*chiudi)()) {
        ArchiviInUso archivi;
        if (auto e = archivi.apri(archivio, apri, chiudi)) return e;
        // The caller already has the record name, so no search comes first and the result is that
        // of the deletion itself.
        return archivio.elimina(nome);
    });
}

}  // namespace plimo

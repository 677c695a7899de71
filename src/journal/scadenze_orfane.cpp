#include "journal/scadenze_orfane.h"

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/codici_operazione.h"
#include "journal/prima_riga.h"

#include <QStringList>

namespace plimo {

namespace {

// Whether a number a collection or payment names is the document's: a customer's on its last five digits (a
// row keeps it as typed, a line on six), a supplier's as stored.
bool numeroDelDocumento(const QString& numero, const QString& documento, bool clienti) {
    if (!clienti) return numero.trimmed() == documento.trimmed();
    bool a = false, b = false;
    const qlonglong n = numero.trimmed().right(5).toLongLong(&a), m = documento.trimmed().right(5).toLongLong(&b);
    return a && b && n == m;
}

// Whether a collection or payment in the journal refers to the document: a line of its party with its date and
// number, of a registration of that kind other than the document's own.
ErroreArchivio incassoInGiornale(const PrimaRiga& prima, bool clienti, bool& presente) {
    presente = false;
    auto& mc = sessione().mc;
    const QString da = prima.conto + prima.dataDocumento;
    return mc.scorriDa(RecMC::ChiaveRiferimentoPartita, da, [&](const RecMC& r) {
        if (!r.riferimentoPartita.startsWith(da)) return false;
        presente = r.numeroRegistrazione != prima.numeroRegistrazione &&
                   (r.tipoOperazione == codice_operazione::Incasso || r.tipoOperazione == codice_operazione::Pagamento) &&
                   numeroDelDocumento(r.riferimentoPartita.mid(da.size()), prima.numeroDocumento, clienti);
        return !presente;
    });
}

// The registrations whose kept rows name the document (number and date as typed).
ErroreArchivio righeCheNominano(const PrimaRiga& prima, bool clienti, QStringList& numeri) {
    auto& tt = sessione().tt;
    return tt.scorriDove(RecTT::ChiaveNumeroRegistrazione, "colonna2", {ChiaveConBarre(prima.dataDocumento)},
                         [&](const RecTT& r) {
                             if (numeroDelDocumento(r.colonna1, prima.numeroDocumento, clienti) &&
                                 !numeri.contains(r.numeroRegistrazione))
                                 numeri << r.numeroRegistrazione;
                             return true;
                         });
}

}  // namespace

ErroreArchivio SaldateDaIncassoEliminato(const PrimaRiga& prima, bool& orfane) {
    orfane = false;
    const Operazione* op = OperazioneDelCodice(prima.tipoOperazione);
    if (!op || (op->registro != RegistroIva::Acquisti && op->registro != RegistroIva::Vendite)) return {};
    const bool clienti = op->registro == RegistroIva::Vendite;
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (auto e = archivi.apri(s.mc, ApriMC, ChiudiMC)) return e;
    if (auto e = archivi.apri(s.tt, ApriTT, ChiudiTT)) return e;
    bool vivo = false;
    if (auto e = incassoInGiornale(prima, clienti, vivo)) return e;
    if (vivo) return {};
    QStringList numeri;
    if (auto e = righeCheNominano(prima, clienti, numeri)) return e;
    for (const QString& numero : numeri) {
        const EsitoRicerca l = s.mc.cerca(RecMC::ChiaveNumeroRegistrazione, numero);
        if (l.errore) return l.errore;
        if (l == Lettura::Assente) {
            orfane = true;
            return {};
        }
    }
    return {};
}

}  // namespace plimo

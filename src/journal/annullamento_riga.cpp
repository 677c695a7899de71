/*
 * Lists journal lines as text rows, tells whether one line is still stored and deletes one by its
 * record name. The three entry points run their work through ConGiornaleAperto on the session's
 * `mc` and hand a failure back to the caller. The list puts each line's record name beside its
 * text, and that name is what the presence check and the deletion take.
 */
#include "journal/annullamento_riga.h"

#include "journal/giornale_aperto.h"
#include "archive/sessione.h"
#include "common/importo.h"
#include "ledger/righe_prima_nota.h"

#include <QHash>

namespace plimo {

namespace {

// A line row: day and month, document number and date, description, account, debit, credit, and the line's
// number at the end.
QString testoRiga(const RecMC& r, const QString& nomeRiga, const QString& conto) {
    auto importo = [](double euro) {
        // A zero amount becomes twelve blanks and one that cannot be converted twelve asterisks,
        // so the columns to the right keep their place.
        if (euro == 0) return QString(12, u' ');
        const auto i = Importo::daEuro(euro);
        return (i ? i->testoDueDecimali() : QString(12, u'*')).rightJustified(12, u' ');
    };
    return DataMostrata(r.dataRegistrazione).left(5) + u' ' + InColonna(NumeroDocumentoMostrato(r), 17) +
                    DataMostrata(r.dataDocumento) + u' ' + InColonna(r.descrizione, 27) + u' ' + InColonna(conto, 30) +
                    importo(r.importoDare) + importo(r.importoAvere) + QString(13, u' ') + nomeRiga;
}

}  // namespace

ErroreArchivio ElencoRigheDaData(const QString& dataChiave, QList<RigaElencoGiornale>& righe) {
    righe.clear();
    const ErroreArchivio errore = ConGiornaleAperto([&]() -> ErroreArchivio {
        Sessione& s = sessione();
        QHash<QString, QString> conti;
        // The first line read also gets a separator, because its registration number differs from
        // this starting value unless it is "0" itself.
        QString precedente = QStringLiteral("0");
        ErroreArchivio fallita;
        TransazioneLettura lettura;
        if (auto e = ErroreDi<RecMC>(lettura.stato(), operazione::Lettura)) return e;
        if (auto e = s.mc.scorriDa(RecMC::ChiaveData, dataChiave, [&](const RecMC& r) {
                if (r.numeroRegistrazione != precedente) {
                    righe.push_back({QStringLiteral(" "), QString()});
                    precedente = r.numeroRegistrazione;
                }
                auto i = conti.constFind(r.conto);
                // Each account is looked up once per list. One missing from the chart is kept with
                // an empty description, so its later lines do not search again.
                if (i == conti.constEnd()) {
                    const EsitoRicerca l = s.pc.cerca(ChiaveNome, r.conto);
                    if (l.errore) {
                        // Returning false only stops the scan; the failure itself leaves through
                        // `fallita` once the scan is over.
                        fallita = l.errore;
                        return false;
                    }
                    i = conti.insert(r.conto, l == Lettura::Trovato ? s.pc.r.descrizione : QString());
                }
                righe.push_back({testoRiga(r, s.mc.nome, *i), s.mc.nome});
                return true;
            }))
            return e;
        return fallita;
    });
    if (errore) righe.clear();
    return errore;
}

ErroreArchivio RigaGiornalePresente(const QString& riga, bool& presente) {
    presente = false;
    return ConGiornaleAperto([&]() -> ErroreArchivio {
        const EsitoRicerca l = sessione().mc.cerca(ChiaveNome, riga);
        if (l.errore) return l.errore;
        presente = l == Lettura::Trovato;
        return {};
    });
}

ErroreArchivio EliminaRigaGiornale(const QString& riga, bool& eliminata) {
    eliminata = false;
    return ConGiornaleAperto([&]() -> ErroreArchivio {
        auto& mc = sessione().mc;
        Transazione t;
        if (auto e = ErroreDi<RecMC>(t.stato(), operazione::Lettura)) return e;
        const EsitoRicerca l = mc.cerca(ChiaveNome, riga);
        if (l.errore) return l.errore;
        if (l == Lettura::Assente) return {};  // gone meanwhile: nothing to do
        if (auto e = mc.elimina(riga)) return e;
        if (auto e = ErroreDi<RecMC>(t.commit(), operazione::Cancellazione)) return e;
        // Set only after the commit, so a failed delete or commit leaves it false.
        eliminata = true;
        return {};
    });
}

}  // namespace plimo

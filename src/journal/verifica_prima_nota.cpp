/*
 * Adds up debits less credits for each registration day and collects the days that do not come to
 * zero. Amounts become whole ten-thousandths before they are summed, so the sums are exact and the
 * test against zero needs no tolerance. A walk stops at the first unbalanced day; its read
 * transaction then ends, the day is told to the caller, and a new walk resumes from that day.
 * TestoSbilancio turns such a day into the text shown.
 */
#include "journal/verifica_prima_nota.h"

#include "archive/scorri_campi.h"
#include "journal/giornale_aperto.h"
#include "ledger/righe_prima_nota.h"

#include <climits>
#include <cmath>
#include <optional>

namespace plimo {

namespace {

constexpr qint64 DiecimillesimiPerCentesimo = 100;

// A stored amount in ten-thousandths of a euro (half away from zero); false when it is not a number or lies
// beyond what a record keeps.
bool InDiecimillesimi(double euro, qint64& valore) {
    if (!std::isfinite(euro)) return false;
    const double d = std::round(euro * 10000.0);
    // The bound is tested before the cast below, because converting a double outside the range of
    // qint64 is undefined behaviour.
    if (std::fabs(d) > static_cast<double>(Importo::MassimoCentesimi) * DiecimillesimiPerCentesimo) return false;
    valore = static_cast<qint64>(d);
    return true;
}

}  // namespace

QString TestoSbilancio(const SbilancioGiorno& s) {
    const qint64 d = s.diecimillesimi;
    qint64 centesimi = d / DiecimillesimiPerCentesimo;  // to the cent, half away from zero
    // The division cuts towards zero and the remainder keeps the sign of `d`, so either sign has
    // its own rounding line below: 149 gives 1 cent, 150 gives 2, -150 gives -2.
    const qint64 resto = d % DiecimillesimiPerCentesimo;
    if (resto >= DiecimillesimiPerCentesimo / 2) ++centesimi;
    if (resto <= -DiecimillesimiPerCentesimo / 2) --centesimi;
    QString importo = Importo::daCentesimi(centesimi).testoDueDecimali();
    // A whole zero carries no sign, so -49 would lose the side it leans to; the minus is put back
    // here.
    if (centesimi == 0 && d < 0) importo.prepend(u'-');
    if (d != 0 && d > -DiecimillesimiPerCentesimo && d < DiecimillesimiPerCentesimo)
        importo += QStringLiteral(" (meno di un centesimo)");
    return QStringLiteral("Sbilancio di ") + importo + QStringLiteral(" il giorno ") + s.data;
}

int MassimoAvanzamentoVerifica() {
    auto& pr = sessione().pr;
    if (pr.cerca(ChiaveNome, QStringLiteral("mc")) != Lettura::Trovato) return 0;
    return pr.r.valore > 0 ? pr.r.valore : 0;
}

EsitoVerificaPrimaNota VerificaPrimaNota(const std::function<void(int, const QString&)>& avanzamento,
                                         const std::function<void(const SbilancioGiorno&)>& sbilanciato) {
    EsitoVerificaPrimaNota esito;
    Sessione& s = sessione();
    esito.errore = ConGiornaleAperto([&]() -> ErroreArchivio {
        // Each walk ends at the first unbalanced day; the next one starts again at that day and passes over it.
        QString da = s.annoContabile;
        QString giornoFatto;
        for (bool finito = false; !finito;) {
            std::optional<SbilancioGiorno> sbilancio;
            {
                TransazioneLettura lettura;
                if (auto e = ErroreDi<RecMC>(lettura.stato(), operazione::Lettura)) return e;
                QString giorno;
                QString dataGiorno;
                qint64 differenza = 0;
                bool fermato = false;
                ErroreArchivio fallita;
                RecMC riga;
                if (auto e = ScorriCampiDa<&RecMC::dataRegistrazione, &RecMC::importoDare, &RecMC::importoAvere>(
                        s.mc, riga, RecMC::ChiaveDataRegistrazione, da, [&](const RecMC& r) {
                            // On a resumed walk the lines of the day already told come up again
                            // and are skipped before they are summed or counted as progress.
                            if (r.dataRegistrazione == giornoFatto) return true;
                            if (r.dataRegistrazione != giorno) {
                                // A day is judged only when the first line of another day arrives.
                                // When the test lets the walk go on, `differenza` is zero, so the
                                // new day needs no reset.
                                if (differenza != 0) {
                                    sbilancio = SbilancioGiorno{dataGiorno, differenza};
                                    fermato = true;
                                    return false;
                                }
                                giorno = r.dataRegistrazione;
                                dataGiorno = DataMostrata(giorno);
                            }
                            qint64 dare = 0, avere = 0;
                            // An amount out of range or a sum that overflows ends the whole check.
                            // `fallita` carries the error out, because returning false only stops
                            // the walk.
                            if (!InDiecimillesimi(r.importoDare, dare) || !InDiecimillesimi(r.importoAvere, avere) ||
                                __builtin_add_overflow(differenza, dare, &differenza) ||
                                __builtin_sub_overflow(differenza, avere, &differenza)) {
                                fallita = ErroreDi<RecMC>(stato::RecordNonValido, operazione::Lettura);
                                return false;
                            }
                            if (avanzamento)
                                avanzamento(static_cast<int>(std::min<qint64>(ValoreNumerico(s.mc.nome), INT_MAX)),
                                            dataGiorno);
                            return true;
                        }))
                    return e;
                if (fallita) return fallita;
                // The last day has no later line to trigger the test in the walk, so it is judged
                // here.
                if (!fermato && differenza != 0) sbilancio = SbilancioGiorno{dataGiorno, differenza};
                finito = !fermato;
                // After a stop `giorno` still names the unbalanced day, since the walk ended
                // before taking the new date.
                da = giornoFatto = giorno;
            }
            // The transaction of the block above is closed by now, so the callback may take its
            // time.
            if (sbilancio) {
                esito.sbilanci.push_back(*sbilancio);
                if (sbilanciato) sbilanciato(*sbilancio);
            }
        }
        return {};
    });
    return esito;
}

}  // namespace plimo

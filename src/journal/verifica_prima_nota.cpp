#include "journal/verifica_prima_nota.h"

#include "journal/giornale_aperto.h"
#include "ledger/righe_prima_nota.h"

#include <climits>

namespace plimo {

namespace {
constexpr int PosLetturaGiornale = 1101;
constexpr int PosImportoGiornale = 1102;
}  // namespace

QString TestoSbilancio(const SbilancioGiorno& s) {
    return QStringLiteral("Sbilancio di ") + s.differenza.testoDueDecimali() + QStringLiteral(" il giorno ") + s.data;
}

int MassimoAvanzamentoVerifica() {
    auto& pr = sessione().pr;
    if (pr.cerca(ChiaveNome, QStringLiteral("mc")) != Lettura::Trovato) return 0;
    return pr.r.valore > 0 ? pr.r.valore : 0;
}

EsitoVerificaPrimaNota VerificaPrimaNota(const std::function<void(int, const QString&)>& avanzamento) {
    EsitoVerificaPrimaNota esito;
    Sessione& s = sessione();
    const int aperto = ConGiornaleAperto([&] {
        TransazioneLettura lettura;
        QString giorno;
        QString dataGiorno;
        Importo differenza;
        auto chiudiGiorno = [&] {
            if (differenza.centesimi() != 0) esito.sbilanci.push_back({dataGiorno, differenza});
        };
        const int letto = lettura.stato() != 0 ? lettura.stato()
                                               : s.mc.scorriDa(RecMC::ChiaveDataRegistrazione, s.annoContabile,
                                                                [&](const RecMC& r) {
            if (r.dataRegistrazione != giorno) {
                chiudiGiorno();
                giorno = r.dataRegistrazione;
                dataGiorno = DataMostrata(giorno);
                differenza = Importo();
            }
            const auto dare = Importo::daEuro(r.importoDare), avere = Importo::daEuro(r.importoAvere);
            const auto somma = dare && avere ? differenza.piu(*dare) : std::nullopt;
            const auto nuova = somma ? somma->meno(*avere) : std::nullopt;
            if (!nuova) {
                esito.stato = stato::RecordNonValido;
                esito.posizione = PosImportoGiornale;
                return false;
            }
            differenza = *nuova;
            if (avanzamento) avanzamento(static_cast<int>(std::min<qint64>(ValoreNumerico(s.mc.nome), INT_MAX)), dataGiorno);
            return true;
        });
        if (letto != 0 && esito.stato == 0) {
            esito.stato = letto;
            esito.posizione = PosLetturaGiornale;
        }
        if (esito.stato == 0) chiudiGiorno();
        return esito.stato;
    });
    if (aperto != 0 && esito.stato == 0) esito.stato = aperto;  // the journal could not be opened
    return esito;
}

}  // namespace plimo

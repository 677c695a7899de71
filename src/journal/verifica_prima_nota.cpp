#include "journal/verifica_prima_nota.h"

#include "archive/scorri_campi.h"
#include "journal/giornale_aperto.h"
#include "ledger/righe_prima_nota.h"

#include <climits>

namespace plimo {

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
    esito.errore = ConGiornaleAperto([&]() -> ErroreArchivio {
        TransazioneLettura lettura;
        if (auto e = ErroreDi<RecMC>(lettura.stato(), operazione::Lettura)) return e;
        QString giorno;
        QString dataGiorno;
        Importo differenza;
        auto chiudiGiorno = [&] {
            if (differenza.centesimi() != 0) esito.sbilanci.push_back({dataGiorno, differenza});
        };
        ErroreArchivio fallita;
        RecMC riga;
        if (auto e = ScorriCampiDa<&RecMC::dataRegistrazione, &RecMC::importoDare, &RecMC::importoAvere>(
                s.mc, riga, RecMC::ChiaveDataRegistrazione, s.annoContabile, [&](const RecMC& r) {
                if (r.dataRegistrazione != giorno) {
                    chiudiGiorno();
                    giorno = r.dataRegistrazione;
                    dataGiorno = DataMostrata(giorno);
                    differenza = Importo();
                }
                Importo dare, avere;
                if ((fallita = Importo::daArchivio<RecMC>(r.importoDare, dare))) return false;
                if ((fallita = Importo::daArchivio<RecMC>(r.importoAvere, avere))) return false;
                const auto somma = differenza.piu(dare);
                const auto nuova = somma ? somma->meno(avere) : std::nullopt;
                if (!nuova) {
                    fallita = ErroreDi<RecMC>(stato::RecordNonValido, operazione::Lettura);
                    return false;
                }
                differenza = *nuova;
                if (avanzamento)
                    avanzamento(static_cast<int>(std::min<qint64>(ValoreNumerico(s.mc.nome), INT_MAX)), dataGiorno);
                return true;
            }))
            return e;
        if (fallita) return fallita;
        chiudiGiorno();
        return {};
    });
    return esito;
}

}  // namespace plimo

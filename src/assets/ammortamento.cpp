#include "assets/ammortamento.h"

#include "archive/apertura_archivi.h"
#include "archive/blocchi.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "assets/beni.h"
#include "common/importo.h"

#include <QLocale>

namespace plimo {

namespace {

constexpr int PosAmmortamento = 1155;

}  // namespace

bool AnnoAmmortamentoValido(int anno) { return anno >= 1940 && anno <= 2100; }

bool PassaFiltri(const RecBA& r, const QString& categoria, const QString& classe) {
    return (categoria.isEmpty() || r.categoria.toUpper() == categoria.toUpper()) &&
           (classe.isEmpty() || r.classe.toUpper() == classe.toUpper());
}

std::optional<std::vector<RigaAmmortamento>> RigheAmmortamento(const SelezioneAmmortamento& sel) {
    ApertoBA aperto;
    auto& ba = sessione().ba;
    std::vector<RigaAmmortamento> righe;
    const qint16 cercato = sel.annullamento ? 1 : 0;
    int s = statoArchivio();
    if (aperto.ok()) {
        TransazioneLettura lettura;
        s = ba.scorri(RecBA::ChiaveDescrizione, [&](const RecBA& r) {
            if (r.dismesso != 0 || !PassaFiltri(r, sel.categoria, sel.classe)) return true;
            const int ultima = std::min<int>(r.ultimaRiga, RecBA::righePiano - 1);
            for (int i = 0; i <= ultima; ++i)
                if (r.pianoAnno[i] == sel.anno && r.pianoRegistrato[i] == cercato)
                    righe.push_back({ba.nome, r.descrizione, i, r.pianoQuotaTotale[i]});
            return true;
        });
        if (s != stato::Ok) ControllaStato(operazione::Lettura, ArchivioBA, PosAmmortamento);
    }
    if (s != stato::Ok) return std::nullopt;
    return righe;
}

QString LineaAmmortamento(const RigaAmmortamento& riga) {
    return riga.descrizione.leftJustified(31) + TestoImportoBene(riga.quota).rightJustified(14);
}

int EseguiAmmortamento(const SelezioneAmmortamento& sel, const std::function<void(int, int)>& avanzamento) {
    const auto righe = RigheAmmortamento(sel);
    if (!righe) return -1;
    ApertoBA aperto;
    auto& ba = sessione().ba;
    int fatte = -1;
    if (aperto.ok()) {
        const qint16 cercato = sel.annullamento ? 1 : 0;
        int cambiate = 0;
        // No record lock: ScriviInOrdine runs it again when a file stayed busy only for a moment.
        const int s = ScriviInOrdine({}, [&]() -> int {
            cambiate = 0;
            Transazione t;
            int e = t.stato();
            for (std::size_t i = 0; e == stato::Ok && i < righe->size(); ++i) {
                const RigaAmmortamento& riga = (*righe)[i];
                if (avanzamento) avanzamento(static_cast<int>(i), static_cast<int>(righe->size()));
                const Lettura l = ba.cerca(ChiaveNome, riga.nome);
                if (l == Lettura::Errore) {
                    e = statoArchivio();
                    break;
                }
                // Read again inside the transaction: only a row still as the list saw it changes, only its flag.
                if (l == Lettura::Assente || ba.r.dismesso != 0 || ba.r.pianoRegistrato[riga.riga] != cercato ||
                    ba.r.pianoAnno[riga.riga] != sel.anno)
                    continue;
                CopiaBene(ba.r, ba.r2);
                ba.r2.pianoRegistrato[riga.riga] = sel.annullamento ? 0 : 1;
                e = ba.put(riga.nome, PutRiscrivi);
                if (e == stato::Ok) ++cambiate;
            }
            if (e == stato::Ok) e = t.commit();
            if (e != stato::Ok) {
                statoArchivio() = e;
                ControllaStato(operazione::Registrazione, ArchivioBA, PosAmmortamento);
            }
            return e;
        });
        if (s == stato::Ok) fatte = cambiate;
    }
    return fatte;
}

QString TestoImportoBene(double valore) {
    if (const auto i = Importo::daEuro(valore)) return i->testo();
    return QLocale(QLocale::Italian).toString(valore, 'f', 2);
}

QString TestoPercentualeBene(double valore) {
    QString t = QString::number(valore, 'f', 2);
    return t.replace(u'.', u',');
}

}  // namespace plimo

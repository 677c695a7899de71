#include "journal/annullamento_riga.h"

#include "archive/numeri_archivio.h"
#include "journal/giornale_aperto.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/importo.h"
#include "ledger/righe_prima_nota.h"

#include <QHash>

namespace plimo {

namespace {

constexpr int PosElenco = 1201;
constexpr int PosConto = 1202;
constexpr int PosTrova = 1203;
constexpr int PosElimina = 1204;

// A line row: day and month, document number and date, description, account, debit, credit, and the line's
// number at the end.
QString testoRiga(const RecMC& r, const QString& nomeRiga, const QString& conto) {
    auto importo = [](double euro) {
        if (euro == 0) return QString(12, u' ');
        const auto i = Importo::daEuro(euro);
        return (i ? i->testoDueDecimali() : QString(12, u'*')).rightJustified(12, u' ');
    };
    return DataMostrata(r.dataRegistrazione).left(5) + u' ' + InColonna(NumeroDocumentoMostrato(r), 17) +
                    DataMostrata(r.dataDocumento) + u' ' + InColonna(r.descrizione, 27) + u' ' + InColonna(conto, 30) +
                    importo(r.importoDare) + importo(r.importoAvere) + QString(13, u' ') + nomeRiga;
}

}  // namespace

int ElencoRigheDaData(const QString& dataChiave, QList<RigaElencoGiornale>& righe) {
    righe.clear();
    return ConGiornaleAperto([&] {
        Sessione& s = sessione();
        QHash<QString, QString> conti;
        QString precedente = QStringLiteral("0");
        int posizione = PosElenco;
        int errore = 0;
        {
            TransazioneLettura lettura;
            errore = lettura.stato();
            if (errore == 0)
                errore = s.mc.scorriDa(RecMC::ChiaveData, dataChiave, [&](const RecMC& r) {
                    if (r.numeroRegistrazione != precedente) {
                        righe.push_back({QStringLiteral(" "), QString()});
                        precedente = r.numeroRegistrazione;
                    }
                    auto i = conti.constFind(r.conto);
                    if (i == conti.constEnd()) {
                        const Lettura l = s.pc.cerca(ChiaveNome, r.conto);
                        if (l == Lettura::Errore) {
                            posizione = PosConto;
                            return false;
                        }
                        i = conti.insert(r.conto, l == Lettura::Trovato ? s.pc.r.descrizione : QString());
                    }
                    righe.push_back({testoRiga(r, s.mc.nome, *i), s.mc.nome});
                    return true;
                });
            if (errore == 0 && posizione == PosConto) errore = statoArchivio();
        }  // the list is shown, and the errors reported, once the books are free again
        if (errore != 0) {
            righe.clear();
            statoArchivio() = errore;
            ControllaStato(operazione::Lettura, posizione == PosConto ? ArchivioPC : ArchivioMC, posizione);
        }
        return errore;
    });
}

int RigaGiornalePresente(const QString& riga) {
    return ConGiornaleAperto([&] {
        const Lettura l = sessione().mc.cerca(ChiaveNome, riga);
        if (l == Lettura::Errore) {
            const int s = statoArchivio();
            ControllaStato(operazione::Lettura, ArchivioMC, PosTrova);
            return s;
        }
        return l == Lettura::Trovato ? 0 : int(stato::NonTrovato);
    });
}

int EliminaRigaGiornale(const QString& riga) {
    return ConGiornaleAperto([&] {
        auto& mc = sessione().mc;
        int posizione = PosTrova;
        int s = 0;
        {
            Transazione t;
            s = t.stato();
            if (s == 0) {
                s = mc.trova(ChiaveNome, riga);
                if (s == 0) {
                    posizione = PosElimina;
                    s = mc.elimina(riga);
                    if (s == 0) s = t.commit();
                }
            }
        }
        if (s == stato::NonTrovato && posizione == PosTrova) return s;  // gone meanwhile: nothing to do
        if (s != 0) {
            statoArchivio() = s;
            ControllaStato(posizione == PosTrova ? operazione::Lettura : operazione::Cancellazione, ArchivioMC,
                           posizione);
        }
        return s;
    });
}

}  // namespace plimo

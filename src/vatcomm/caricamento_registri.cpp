/*
 * Turns the rows of a VAT register into the rows of one document list. CaricaDaRegistri drives the
 * load: question, parameter check, read, replacement, warnings. LeggiDocumenti picks the register,
 * and leggiRegistro walks it by key, handing each row to a Lettore, which sums adjacent rows with
 * the same register and number and closes the document when either changes. Closing decides
 * whether the document belongs in the list, looks up its party in the chart and writes the cells.
 * Rows, flags and errors gather in DocumentiLetti, so the caller's list is untouched until the
 * read has succeeded.
 */
#include "vatcomm/caricamento_registri.h"

#include "archive/apertura_archivi.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/data_registro_iva.h"
#include "common/decimillesimi.h"
#include "common/posting/archivi_in_uso.h"
#include "vatcomm/importi_elenco.h"

#include <QHash>

namespace plimo {

namespace {

const QString TitoloAvvisi = QStringLiteral("Attenziane");

// Where each list keeps its cells.
struct ColonneDocumento {
    // Cell indexes within a row. The tables below fill these fields by position, so a field added
    // or moved here must be added or moved in all four.
    int nome, partitaIva, codiceFiscale, data, numero, imponibile, imposta, nonEsposta, reverse, autofattura,
        protocollo, numeroFornitore, registro;
};
// Marks a cell the section does not have; such a field must be tested before use, since it is no
// valid index.
constexpr int No = -1;
constexpr ColonneDocumento posizioniFE{0, 1, 2, 3, 4, 5, 6, 7, No, 8, No, No, 10};
constexpr ColonneDocumento posizioniFR{0, 1, No, 2, No, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr ColonneDocumento posizioniNE{0, 1, 2, 3, 4, 5, 6, No, No, No, No, No, 7};
constexpr ColonneDocumento posizioniNR{0, 1, No, 2, No, 3, 4, No, No, No, 5, 6, 7};

const ColonneDocumento& colonneDi(SezioneElenco s) {
    switch (s) {
    case SezioneElenco::FR: return posizioniFR;
    case SezioneElenco::NE: return posizioniNE;
    case SezioneElenco::NR: return posizioniNR;
    default: return posizioniFE;
    }
}

bool vendite(SezioneElenco s) { return s == SezioneElenco::FE || s == SezioneElenco::NE; }
bool note(SezioneElenco s) { return s == SezioneElenco::NE || s == SezioneElenco::NR; }

// One register row as the load reads it: views of the record read, valid during its visit.
struct RigaRegistro {
    QStringView numero;           // document number (sales) or protocol (purchases)
    QStringView numeroFornitore;  // purchases: the supplier's number
    QStringView conto, codiceIva, registro;
    QStringView data, anno;  // the registration date shown and the year the row belongs to
    double imponibile = 0, imposta = 0;
};

// What the list row takes from the last register row of a document.
struct UltimaRiga {
    QString numeroFornitore, conto, data;

    // Copies of the row's texts, made only where they changed (the rows of one document share them).
    void prendi(const RigaRegistro& r) {
        copia(numeroFornitore, r.numeroFornitore);
        copia(conto, r.conto);
        copia(data, r.data);
    }
    static void copia(QString& copia, QStringView testo) {
        // Qt compares a null and an empty string as equal, so isNull is compared too, to keep that
        // difference.
        if (copia != testo || copia.isNull() != testo.isNull()) copia = testo.toString();
    }
};

RigaRegistro daRegistro(const RecIV& r) {
    const DataRegistroIva d(r.dataRegistrazione);
    return {r.numeroDocumento, {}, r.conto, r.codiceIva, r.registro, d.data, d.anno, r.imponibile, r.imposta};
}
// Here the protocol takes the place of the document number, so Lettore groups purchases by
// protocol and sales by number with the same code.
RigaRegistro daRegistro(const RecIA& r) {
    const DataRegistroIva d(r.dataRegistrazione);
    return {r.protocollo, r.numeroDocumento, r.conto, r.codiceIva, r.registro, d.data, d.anno, r.imponibile, r.imposta};
}

// The document being summed.
struct Documento {
    bool aperto = false;
    QString registro;
    qint64 numero = 0;
    qint64 imponibile = 0, imposta = 0;  // ten-thousandths
    bool nonEsposta = false, reverse = false;
    UltimaRiga ultima;
};

class Lettore {
public:
    Lettore(SezioneElenco s, const ParametriElenchi& p) : sezione_(s), p_(p), colonne_(colonneDi(s)) {
        // Both sides are put in upper case, so the exclusion ignores case, while the marking codes
        // are compared exactly.
        for (const QString& c : p.esclusi)
            if (!c.isEmpty()) esclusi_ << c.toUpper();
    }

    // False when the walk must stop (a failed read of the chart, kept in `letti.errore`).
    bool riga(const RigaRegistro& r) {
        // Rows of other years and of excluded codes are skipped before the grouping, so they
        // neither add to a document nor close one.
        if (r.anno != sessione().annoContabile) return true;
        if (!esclusi_.isEmpty() && esclusi_.contains(r.codiceIva.toString().toUpper())) return true;
        const QStringView registro = r.registro.left(1);
        const qint64 numero = r.numero.trimmed().toLongLong();
        // Only the current document is held, so the rows of one document must come one after the
        // other, which the order of the register's walk has to ensure.
        if (doc_.aperto && (doc_.registro != registro || doc_.numero != numero)) {
            if (!chiudi()) return false;
        }
        if (!doc_.aperto) {
            UltimaRiga ultima = std::move(doc_.ultima);  // its buffers serve the next document
            doc_ = Documento{};
            // These still hold the previous document's texts; prendi replaces all three below,
            // before chiudi can read them.
            doc_.ultima = std::move(ultima);
            doc_.aperto = true;
            doc_.registro = registro.toString();
            doc_.numero = numero;
        }
        // Each row is converted before it is added, so the sum is exact integer arithmetic: three
        // rows of 0.10 make 3000.
        doc_.imponibile += InDecimillesimi(r.imponibile);
        doc_.imposta += InDecimillesimi(r.imposta);
        // An unused parameter is an empty text and would equal an empty row code, so without this
        // test such a row would mark the document.
        if (!r.codiceIva.isEmpty()) {
            doc_.nonEsposta |= r.codiceIva == p_.nonEsposta1 || r.codiceIva == p_.nonEsposta2;
            doc_.reverse |= r.codiceIva == p_.reverse1 || r.codiceIva == p_.reverse2;
        }
        doc_.ultima.prendi(r);
        return true;
    }

    // Ends the current document and adds its row if it belongs in the list. False means only a
    // failed read of the chart; a document left out gives true and the walk goes on.
    bool chiudi() {
        if (!doc_.aperto) return true;
        const Documento d = doc_;
        doc_.aperto = false;
        // Sums of 100 and 22 make an invoice, -50 and -11 a note, 0 and -3 a note; 0 and 0 are
        // neither, so such a document enters no list.
        const bool nota = d.imponibile < 0 || (d.imponibile == 0 && d.imposta < 0);
        const bool fattura = !nota && (d.imponibile > 0 || d.imposta > 0);
        if (note(sezione_) ? !nota : !fattura) return true;

        auto trovata = parti_.constFind(d.ultima.conto);
        if (trovata == parti_.constEnd()) {
            auto& pc = sessione().pc;
            EsitoRicerca letta = pc.cerca(ChiaveNome, d.ultima.conto);
            switch (letta.lettura) {
            case Lettura::Trovato: break;
            case Lettura::Assente:
                // Only found parties are kept in parti_, so each document of a missing account is
                // searched for and reported on its own.
                letti.partiMancanti << QStringLiteral("registro %1 n. %2 (conto %3)")
                                           .arg(d.registro, QString::number(d.numero), d.ultima.conto);
                return true;
            case Lettura::Errore:
                letti.errore = std::move(letta.errore);
                return false;
            }
            trovata = parti_.insert(d.ultima.conto, {pc.nome, pc.r.descrizione, pc.r.partitaIva, pc.r.codiceFiscale});
        }
        const Parte& parte = *trovata;
        const bool conPartitaIva = !parte.partitaIva.trimmed().isEmpty();
        // A customer needs a VAT number or a fiscal code, a supplier a VAT number; documents
        // without them are left out and not noted in partiMancanti.
        if (vendite(sezione_) ? !conPartitaIva && parte.codiceFiscale.trimmed().isEmpty() : !conPartitaIva)
            return true;

        const ColonneDocumento& c = colonne_;
        RigaElenco riga = RigaElenco::vuota(static_cast<int>(ColonneDi(sezione_).size()));
        riga.nascosto = parte.nome;
        riga.imposta(c.nome, NomeInElenco(parte.descrizione));
        riga.imposta(c.partitaIva, parte.partitaIva);
        if (c.codiceFiscale != No && !conPartitaIva) riga.imposta(c.codiceFiscale, parte.codiceFiscale);
        riga.imposta(c.data, d.ultima.data);
        if (c.numero != No) riga.imposta(c.numero, QString::number(d.numero));
        if (c.protocollo != No) riga.imposta(c.protocollo, QString::number(d.numero));
        if (c.numeroFornitore != No) riga.imposta(c.numeroFornitore, d.ultima.numeroFornitore);
        // The document's sum is truncated, not its rows: two rows of 0.60 give 12000 and show "1".
        // A sum of 0.40 shows "0".
        riga.imposta(c.imponibile, TestoUnitaTroncate(d.imponibile), codice_cella::Importo);
        riga.imposta(c.imposta, TestoUnitaTroncate(d.imposta), codice_cella::Importo);
        // The register is one character, shown as a number after a blank: "2" gives " 2", a letter
        // " 0".
        riga.imposta(c.registro, QLatin1Char(' ') + QString::number(d.registro.toInt()));
        if (c.nonEsposta != No) {
            const bool autofattura = parte.partitaIva == sessione().dataz.r.partitaIva;
            riga.imposta(c.nonEsposta, d.nonEsposta ? QStringLiteral("X") : QString(), codice_cella::Segno);
            riga.imposta(c.autofattura, autofattura ? QStringLiteral("X") : QString(), codice_cella::Segno);
            if (c.reverse != No)
                riga.imposta(c.reverse, d.reverse ? QStringLiteral("X") : QString(), codice_cella::Segno);
            // The exact sum is tested, so VAT of 0.40 sets the flag though its cell shows "0".
            if (d.nonEsposta && d.imposta != 0) letti.ivaNonEspostaConIva = true;
            if (c.reverse != No && d.reverse && autofattura) letti.reverseEAutofattura = true;
        }
        letti.righe.push_back(std::move(riga));
        return true;
    }

    DocumentiLetti letti;

private:
    // What a list row takes of a customer or supplier, read once per load (the load reads in one transaction).
    struct Parte {
        QString nome, descrizione, partitaIva, codiceFiscale;
    };
    QHash<QString, Parte> parti_;
    SezioneElenco sezione_;
    const ParametriElenchi& p_;
    const ColonneDocumento& colonne_;
    QStringList esclusi_;
    Documento doc_;
};

template <class R>
DocumentiLetti leggiRegistro(SezioneElenco sezione, const ParametriElenchi& parametri, Archivio<R>& registro,
                             AperturaArchivio apri, void (*chiudi)(), int chiave,
                             const std::function<void(int)>& avanzamento) {
    Lettore lettore(sezione, parametri);
    ArchiviInUso archivi;
    if (auto e = archivi.apri(registro, apri, chiudi)) {
        lettore.letti.errore = std::move(e);
        return lettore.letti;
    }
    // Declared after archivi, so it is destroyed first and the transaction object is gone before
    // archivi is.
    TransazioneLettura transazione;
    if (auto e = ErroreDi<R>(transazione.stato(), operazione::Lettura)) {
        lettore.letti.errore = std::move(e);
        return lettore.letti;
    }
    int lette = 0;
    ErroreArchivio e = registro.scorri(chiave, [&](const R& r) {
        // Counts each row visited, skipped ones included, and reports at 1000, 2000 and so on.
        if (avanzamento && ++lette % 1000 == 0) avanzamento(lette);
        return lettore.riga(daRegistro(r));
    });
    if (lettore.letti.errore) return lettore.letti;  // the chart's failure
    if (e) {
        lettore.letti.errore = std::move(e);
        return lettore.letti;
    }
    // No later row comes to close the last document. The result needs no test, since chiudi puts a
    // failure in letti.errore.
    lettore.chiudi();
    return lettore.letti;
}

}  // namespace

bool ConflittoParametri(const ParametriElenchi& p) {
    for (const QString& c : p.esclusi) {
        // Empty texts must be passed over, or an unused excluded code would equal an unused
        // marking code.
        if (c.isEmpty()) continue;
        if (c == p.nonEsposta1 || c == p.nonEsposta2 || c == p.reverse1 || c == p.reverse2) return true;
    }
    return false;
}

DocumentiLetti LeggiDocumenti(SezioneElenco sezione, const ParametriElenchi& parametri,
                              const std::function<void(int)>& avanzamento) {
    Sessione& s = sessione();
    if (vendite(sezione))
        return leggiRegistro(sezione, parametri, s.iv, ApriIV, ChiudiIV, RecIV::ChiaveRegistroNumero, avanzamento);
    return leggiRegistro(sezione, parametri, s.ia, ApriIA, ChiudiIA, RecIA::ChiaveRegistroProtocollo, avanzamento);
}

bool HaRigheAzzerate(SezioneElenco sezione, const std::vector<RigaElenco>& lista) {
    const ColonneDocumento& c = colonneDi(sezione);
    for (const RigaElenco& r : lista) {
        // A row too short to hold both cells is passed over rather than indexed.
        if (r.celle.size() <= std::max(c.imponibile, c.imposta)) continue;
        if (r.celle[c.imponibile].trimmed() == QLatin1String("0") && r.celle[c.imposta].trimmed() == QLatin1String("0"))
            return true;
    }
    return false;
}

EsitoCaricamentoRegistri CaricaDaRegistri(SezioneElenco sezione, std::vector<RigaElenco>& lista, const ParametriElenchi& parametri,
                                  Domande& domande, ErroreArchivio& errore,
                                  const std::function<void(int)>& avanzamento,
                                  const std::function<void()>& sostituita) {
    errore = {};
    if (!lista.empty() &&
        !domande.si(QStringLiteral("I dati caricati sostituiranno quelli già presenti. Confermare l'operazione ?"),
                    QString()))
        return EsitoCaricamentoRegistri::Annullato;
    if (ConflittoParametri(parametri)) {
        Messaggio(QStringLiteral("Nella scheda parametri iva sono stati inseriti dei codici da escludere che "
                                 "corrispondono a quelli che invece devono essere inclusi. Verificare i codici "
                                 "selezionati. I dati non saranno caricati."),
                  tipo_messaggio::Avviso, QString());
        return EsitoCaricamentoRegistri::Parametri;
    }
    DocumentiLetti letti;
    {
        servizi().puntatoreAttesa(true);
        letti = LeggiDocumenti(sezione, parametri, avanzamento);
        // Put back before any message is shown.
        servizi().puntatoreAttesa(false);
    }
    if (letti.errore) {
        errore = std::move(letti.errore);
        return EsitoCaricamentoRegistri::Errore;
    }
    // From here the old rows are gone, even when the register gave no documents; the warnings
    // below do not undo the load.
    lista = std::move(letti.righe);
    if (sostituita) sostituita();
    if (letti.ivaNonEspostaConIva)
        Messaggio(QStringLiteral("Risulta una fatture marcata con iva non esposta, ma l'importo dell'iva non è zero."),
                  tipo_messaggio::Avviso, TitoloAvvisi);
    if (letti.reverseEAutofattura)
        Messaggio(QStringLiteral("Risulta una fatture marcata sia come reverse charge, sia come autofattura. Non è "
                                 "ammesso."),
                  tipo_messaggio::Avviso, TitoloAvvisi);
    if (!letti.partiMancanti.isEmpty())
        Messaggio(QStringLiteral("I seguenti documenti non sono stati caricati perché il loro nominativo non è nel "
                                 "piano dei conti:\r") +
                      letti.partiMancanti.join(QStringLiteral("\r")),
                  tipo_messaggio::Avviso, TitoloAvvisi);
    // Looks at the truncated cell texts, so a document of 0.40 with VAT 0.08 is found too. It
    // reads lista, since letti.righe has been moved from.
    if (HaRigheAzzerate(sezione, lista))
        Messaggio(QStringLiteral("Risulta una riga con imponibile ed iva azzerati, uno dei due importi deve essere "
                                 "maggiore di zero."),
                  tipo_messaggio::Avviso, TitoloAvvisi);
    return EsitoCaricamentoRegistri::Caricato;
}

}  // namespace plimo

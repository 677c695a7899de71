/*
 * Builds one supplier's yearly withholding certificate as fixed-width text lines.
 * CertificatoFornitore collects the entries, finds the supplier in the chart and then prepares the
 * report; from there ScriviCertificato composes the rows and totals, fits the font to the widest
 * of them and prints. The archives and the working year come from the shared session. The chart
 * record found there is handed on by reference, so no other chart read may come between the lookup
 * and the printing.
 */
#include "withholding/certificazione_ritenute.h"

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"
#include "common/report/documento_report.h"
#include "withholding/elenco_ritenute.h"
#include "withholding/ritenuta.h"

#include <algorithm>

namespace plimo {

namespace {

// Appends `testo` right-aligned in `n` characters to the line `riga`. A wider text is kept whole and pushes the
// rest of the line to the right; a text that fills its column stands a blank apart from a column before it that
// ends in a character, so that two numbers never run together.
void accodaColonna(QString& riga, const QString& testo, int n) {
    const QString campo = testo.rightJustified(n);
    // The guard matters where two columns meet without a fixed blank, as rate and withholding do:
    // after "20,00" an eleven-character withholding would fill its whole field, so a blank is
    // added and the line grows from 98 to 99 characters.
    if (!riga.isEmpty() && !riga.endsWith(u' ') && !campo.startsWith(u' ')) riga += u' ';
    riga += campo;
}

// The widest line of the rows and the totals, at least the certificate's own width.
int colonneDelleRighe(const QStringList& righe) {
    int colonne = ColonneCertificato;
    for (const QString& r : righe) colonne = std::max(colonne, static_cast<int>(r.size()));
    return colonne;
}

}  // namespace

const QString PrimaRigaTitoli = QString(45, u' ') +
                                QStringLiteral("Soggetto          Ritenuta  Non soggetto    Importo");
const QString SecondaRigaTitoli =
    QStringLiteral("Data       Causale                          a ritenuta  Aliq. effettuata  a ritenuta   corrisposto");

ErroreArchivio RigheCertificato(const QString& numero, std::vector<RigaCertificato>& righe) {
    righe.clear();
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (auto e = archivi.apri(s.ra, ApriRA, ChiudiRA)) return e;
    TransazioneLettura lettura;
    ErroreArchivio importo;
    const int anno = s.annoContabile.toInt();
    // The bare year sorts before its own days ("2024" before "20240101"), so starting from it
    // misses no entry of the year.
    const ErroreArchivio letto = s.ra.scorriDa(RecRA::ChiaveData, s.annoContabile, [&](const RecRA& r) {
        // In date order, an earlier year is passed over and a later one ends the walk.
        if (const int a = Data::daChiave(r.data).anno(); a != anno) return a < anno;
        if (r.fornitore != numero) return true;
        ImportiRitenuta i;
        // The callback can only answer go on or stop, so the conversion error is kept in `importo`
        // and looked at after the walk.
        if ((importo = ImportiDaArchivio(r, i))) return false;
        righe.push_back({DataConBarre(ChiaveInData(r.data)), r.causale, i.imponibile, r.aliquota, i.ritenuta,
                         i.nonSoggetto, i.corrisposto});
        return true;
    });
    if (letto || importo) righe.clear();
    return letto ? letto : importo;
}

// The widths add up to 98: 42 for date, `causale` and their blanks, 12 to column 54, 2 blanks and
// 5 for the rate to 61, 11 to 72, then twice a blank and 12, to 85 and 98. A `causale` longer than
// 30 characters is not cut and shifts what follows.
QString RigaDelCertificato(const RigaCertificato& r) {
    QString riga = r.data.leftJustified(10) + u' ' + r.causale.leftJustified(30) + u' ';
    accodaColonna(riga, r.imponibile.testo(), 12);
    riga += QStringLiteral("  ");
    accodaColonna(riga, AliquotaDueDecimali(r.aliquota), 5);
    accodaColonna(riga, r.ritenuta.testo(), 11);
    riga += u' ';
    accodaColonna(riga, r.nonSoggetto.testo(), 12);
    riga += u' ';
    accodaColonna(riga, r.corrisposto.testo(), 12);
    return riga;
}

// The totals end in the same columns as the amounts of the rows, 54, 72, 85 and 98: six blanks and
// a field of 12 take the place of the two blanks, the rate and the field of 11.
QString RigaTotaliCertificato(const RigaCertificato& t) {
    QString riga = QStringLiteral("Totali").leftJustified(42);
    accodaColonna(riga, t.imponibile.testo(), 12);
    riga += QString(6, u' ');
    accodaColonna(riga, t.ritenuta.testo(), 12);
    riga += u' ';
    accodaColonna(riga, t.nonSoggetto.testo(), 12);
    riga += u' ';
    accodaColonna(riga, t.corrisposto.testo(), 12);
    return riga;
}

void ScriviCertificato(DocumentoReport& doc, const RecPC& f, const std::vector<RigaCertificato>& righe,
                       const OpzioniCertificato& opzioni) {
    auto vuote = [&](int n) {
        for (int i = 0; i < n; ++i) doc.riga();
    };
    auto titoli = [&] {
        doc.impostaGrassetto(true);
        doc.riga(PrimaRigaTitoli);
        doc.riga(SecondaRigaTitoli);
        doc.impostaGrassetto(false);
    };
    // The lines of the rows and of the totals first: the font must fit the widest of them.
    QStringList righeImporti;
    RigaCertificato totali;
    for (const RigaCertificato& r : righe) {
        righeImporti << RigaDelCertificato(r);
        totali.imponibile = Somma(totali.imponibile, r.imponibile);
        totali.ritenuta = Somma(totali.ritenuta, r.ritenuta);
        totali.nonSoggetto = Somma(totali.nonSoggetto, r.nonSoggetto);
        totali.corrisposto = Somma(totali.corrisposto, r.corrisposto);
    }
    const QString rigaTotali = RigaTotaliCertificato(totali);
    AdattaCarattereAColonne(doc, colonneDelleRighe(QStringList(righeImporti) << rigaTotali));
    vuote(2);
    if (opzioni.intestazione) {
        const RecDATAZ& azienda = sessione().dataz.r;
        for (const QString& t : {azienda.ragioneSociale, azienda.indirizzo, azienda.citta, azienda.partitaIva})
            doc.riga(t);
    } else {
        // Four lines either way, so the title sits at the same height with or without the company
        // heading.
        vuote(4);
    }
    vuote(5);
    doc.impostaGrassetto(true);
    doc.riga(QString(20, u' ') + QStringLiteral("CERTIFICAZIONE DEI COMPENSI ASSOGGETTATI A RITENUTA D'ACCONTO"));
    doc.impostaGrassetto(false);
    vuote(3);
    // A date mask left unfilled prints as nothing.
    const QString nascita = f.dataNascita == QLatin1String("__/__/____") ? QString() : f.dataNascita;
    doc.riga(QStringLiteral("Cognome e nome:          ") + f.descrizione);
    doc.riga(QStringLiteral("Luogo e data di nascita: ") + f.comuneNascita + u' ' + nascita);
    doc.riga(QStringLiteral("Codice fiscale:          ") + f.codiceFiscale);
    doc.riga(QStringLiteral("Comune di residenza:     ") + f.citta + QStringLiteral("  ") + f.provincia);
    doc.riga(QStringLiteral("Indirizzo:               ") + f.indirizzo);
    vuote(3);
    titoli();
    for (const QString& riga : righeImporti) {
        // A row that no longer fits goes to a new page under the two heading lines.
        if (doc.righeRimaste() < 1) {
            doc.nuovaPagina();
            titoli();
        }
        doc.riga(riga);
    }
    doc.riga(QString(ColonneCertificato, u'-'));
    doc.riga(rigaTotali);
    vuote(4);
    // Five lines come out whatever the list holds: missing notes become empty lines, further ones
    // are dropped.
    for (int i = 0; i < 5; ++i) doc.riga(i < opzioni.note.size() ? opzioni.note.at(i) : QString());
    doc.fineDocumento();
}

ErroreArchivio CertificatoFornitore(const QString& numero, const OpzioniCertificato& opzioni, DocumentoReport& doc,
                                    bool& scritto) {
    scritto = false;
    std::vector<RigaCertificato> righe;
    if (auto e = RigheCertificato(numero, righe)) return e;
    if (righe.empty()) return {};
    auto& pc = sessione().pc;
    const EsitoRicerca fornitore = pc.cerca(ChiaveNome, numero);
    if (fornitore.errore) return fornitore.errore;
    if (fornitore == Lettura::Assente) return {};
    // Prepared only now that there is something to print; the returns above leave `doc` untouched.
    PreparaReport(doc);
    ScriviCertificato(doc, pc.r, righe, opzioni);
    scritto = true;
    return {};
}

}  // namespace plimo

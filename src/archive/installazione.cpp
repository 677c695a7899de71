/*
 * Supplies a data folder with the archives of an installation and their starting records. Control
 * runs from InstallaCartellaDati through the template installa, once per archive, and stops at the
 * first error. For each archive installa creates it, opens it and, in one transaction, hands it to
 * a fill function that loads the write buffer r2 and puts it under a record name. An archive
 * already present is skipped, so the whole installation can be repeated on the same folder. The
 * company registry goes through CreaRegistroAziende, which makes it again even when it exists.
 */
#include "archive/installazione.h"

#include "archive/archivio.h"
#include "archive/codici_azienda.h"
#include "archive/records/tutti_i_record.h"
#include "archive/sessione.h"

#include <QDir>
#include <functional>

namespace plimo {

namespace {

// Creates the archive of R in the installation file and writes the records `riempi` gives, in one
// transaction; an archive that already exists is left as it is.
template <class R>
ErroreArchivio installa(const QString& cartella, const QString& tag,
                        const std::function<ErroreArchivio(Archivio<R>&)>& riempi, bool anche_se_esiste = false) {
    const NomeArchivio nome = NomeArchivio::installazione(cartella, tag);
    if (!anche_se_esiste && ArchivioEsiste(nome)) return {};
    Archivio<R> a;
    if (auto e = Archivio<R>::crea(nome)) return e;
    if (auto e = a.apri(nome)) return e;
    // The lambda gathers every outcome in one value, so that the archive is closed below on
    // success and on failure alike. The transaction object lives inside it and is therefore gone
    // before the close.
    ErroreArchivio scritto = [&]() -> ErroreArchivio {
        Transazione t;
        if (auto e = ErroreDi<R>(t.stato(), operazione::Registrazione)) return e;
        // With nullptr as the fill function the archive is created and left without records.
        if (riempi)
            if (auto e = riempi(a)) return e;
        return ErroreDi<R>(t.commit(), operazione::Registrazione);
    }();
    a.chiudi();
    return scritto;
}

// One row of the VAT table. The rate is a percentage, and `indetraibile` is 100 for the codes
// described as non-deductible and 0 for the others.
struct CodiceIva {
    const char* codice;
    double aliquota;
    qint16 indetraibile;
    const char* descrizione;
};

// The standard Italian VAT codes; the rows after them stay free for the user's own codes.
const CodiceIva CodiciIva[] = {
    {"22", 22, 0, "Aliquota ordinaria 22%"},
    {"10", 10, 0, "Aliquota ridotta 10%"},
    {"5", 5, 0, "Aliquota ridotta 5%"},
    {"4", 4, 0, "Aliquota minima 4%"},
    {"22I", 22, 100, "Iva 22% indetraibile"},
    {"10I", 10, 100, "Iva 10% indetraibile"},
    {"4I", 4, 100, "Iva 4% indetraibile"},
    {"N1", 0, 0, "Escluse ex art. 15 DPR 633/72"},
    {"N2", 0, 0, "Non soggette ex art. 7 DPR 633/72"},
    {"N3", 0, 0, "Non imponibili art. 8 c.1 lett. a) b) DPR 633/72"},
    {"N3I", 0, 0, "Non imponibili art. 8 c.1 lett. c) DPR 633/72"},
    {"N3C", 0, 0, "Non imponibili art. 41 DL 331/93"},
    {"N4", 0, 0, "Esenti art. 10 DPR 633/72"},
    {"N5", 0, 0, "Regime del margine art. 36 DL 41/95"},
    {"N6", 0, 0, "Inversione contabile art. 17 c.6 DPR 633/72"},
    {"N6I", 0, 0, "Inversione contabile art. 46 DL 331/93"},
    {"FC", 0, 0, "Fuori campo Iva art. 2 DPR 633/72"},
};

// Record name of a VAT row: row 0 is "0", the others have at least two digits, so 7 gives "07" and
// 25 gives "25". AggiornaCIVA looks for "25" to "35" under these same names.
QString nomeRigaIva(int riga) { return riga == 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(riga, 2, 10, QLatin1Char('0')); }

// Writes rows 0 to 35. The table has 17 codes, so "0" to "16" are filled, from "22" to "FC", and
// "17" to "35" come out blank. Since row "25" then exists, AggiornaCIVA adds nothing to a new
// installation.
ErroreArchivio riempiCiva(Archivio<RecCIVA>& a) {
    constexpr int quanti = sizeof(CodiciIva) / sizeof(CodiciIva[0]);
    for (int riga = 0; riga <= 35; ++riga) {
        // Starts from an empty record, so that a blank row carries nothing over from the row
        // before.
        a.r2 = RecCIVA{};
        if (riga < quanti) {
            a.r2.codice = QString::fromUtf8(CodiciIva[riga].codice);
            a.r2.aliquota = CodiciIva[riga].aliquota;
            a.r2.indetraibile = CodiciIva[riga].indetraibile;
            a.r2.descrizione = QString::fromUtf8(CodiciIva[riga].descrizione);
        }
        if (auto e = a.put(nomeRigaIva(riga), PutInserisciOSostituisci)) return e;
    }
    return {};
}

// One payment condition. `primaRata` counts steps of 30 days to the first instalment, and `giorno`
// is 30 for month end and 0 when the days run from the invoice date: "Ri.Ba. 30/60 gg f.m." is 2,
// 1, 30. Payment at sight has zero in all three.
struct Condizione {
    const char* descrizione;
    const char* tipo;
    qint16 rate, primaRata, giorno;
};

// Common Italian payment conditions: direct remittance at sight, 30/60/90 days from the invoice date or at
// month end, in instalments, and bank receipts.
const Condizione Condizioni[] = {
    {"Rimessa diretta", "rd", 0, 0, 0},
    {"Rimessa diretta 30 gg d.f.", "rd", 1, 1, 0},
    {"Rimessa diretta 60 gg d.f.", "rd", 1, 2, 0},
    {"Rimessa diretta 90 gg d.f.", "rd", 1, 3, 0},
    {"Rimessa diretta 30 gg f.m.", "rd", 1, 1, 30},
    {"Rimessa diretta 60 gg f.m.", "rd", 1, 2, 30},
    {"Rimessa diretta 90 gg f.m.", "rd", 1, 3, 30},
    {"Rimessa diretta 30/60 gg d.f.", "rd", 2, 1, 0},
    {"R.D. 30/60/90 gg d.f.", "rd", 3, 1, 0},
    {"Ricevuta bancaria 30 gg f.m.", "rb", 1, 1, 30},
    {"Ricevuta bancaria 60 gg f.m.", "rb", 1, 2, 30},
    {"Ricevuta bancaria 90 gg f.m.", "rb", 1, 3, 30},
    {"Ri.Ba. 30/60 gg f.m.", "rb", 2, 1, 30},
    {"Ri.Ba. 30/60/90 gg f.m.", "rb", 3, 1, 30},
};

// Names the records by their place in the table, "0001" to "0014". A condition inserted in the
// middle would shift the names of those after it, so new ones belong at the end.
ErroreArchivio riempiCpag(Archivio<RecCPAG>& a) {
    int numero = 0;
    for (const auto& c : Condizioni) {
        a.r2 = RecCPAG{};
        a.r2.descrizione = QString::fromUtf8(c.descrizione);
        a.r2.tipoPagamento = QString::fromUtf8(c.tipo);
        a.r2.numeroRate = c.rate;
        a.r2.primaRata = c.primaRata;
        a.r2.giornoScadenza = c.giorno;
        if (auto e = a.put(QStringLiteral("%1").arg(++numero, 4, 10, QLatin1Char('0')), PutInserisciOSostituisci)) return e;
    }
    return {};
}

// Writes the single parameters record, named "1". `p` refers to the write buffer itself, so the
// fields set here are what put stores.
ErroreArchivio riempiParam(Archivio<RecPARAM>& a, const QString& cartella) {
    RecPARAM& p = a.r2;
    p = RecPARAM{};
    p.coloreSfondo = 0x808080;
    p.carattereStampa = QStringLiteral("Courier New");
    p.mostraToolbar = 1;
    p.mostraBarraStato = 1;
    p.margineSinistro = 10;
    p.margineAlto = 10;
    p.dimensioneCarattere = 10;
    p.righePerPagina = 65;
    p.descrizioniRicerca = 30;
    p.completamentoAutomatico = 1;
    p.giorniPromemoriaBackup = 7;
    p.formatoImmagini = 1;
    p.immagineSfondo = 1;
    p.riservato63 = 1;
    p.zoomAnteprima = QStringLiteral("100");
    // Stores a path built from the folder given: "dati" yields "dati/Immagini".
    p.cartellaImmagini = QDir(cartella).filePath(QStringLiteral("Immagini"));
    p.tipoNotes = QStringLiteral("1");
    p.condizioniAlternative = QStringLiteral("0");
    return a.put(QStringLiteral("1"), PutInserisciOSostituisci);
}

ErroreArchivio riempiParnot(Archivio<RecPARNOT>& a) {
    RecPARNOT& p = a.r2;
    p = RecPARNOT{};
    const char* notebook[] = {"Generale", "Clienti", "Fornitori", "Banche", "Varie"};
    const qint32 colori[] = {0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xC0C0FF, 0xFFC0FF, 0xE0E0E0, 0xC0E0FF};
    // The record's labels are numbered from 1 and the local tables from 0, hence i - 1. The bounds
    // 5 and 8 must match the lengths of `notebook` and `colori`.
    for (int i = 1; i <= 5; ++i) {
        p.etichettaNotebook[i] = QString::fromUtf8(notebook[i - 1]);
        p.coloreEtichettaNotebook[i] = colori[i - 1];
        p.coloreTestoNotebook[i] = 2;
    }
    for (int i = 1; i <= 8; ++i) {
        p.etichettaSchede[i] = QStringLiteral("Scheda %1").arg(i);
        p.coloreEtichettaSchede[i] = colori[i - 1];
        p.coloreTestoSchede[i] = 2;
    }
    p.coloreCopertina = 0x804000;
    return a.put(QStringLiteral("1"), PutInserisciOSostituisci);
}

}  // namespace

// Leaves the session's registry closed, also on success: a caller that needs it must open it
// again.
ErroreArchivio CreaRegistroAziende(const QString& cartella) {
    // The registry cannot be made again while the program holds it open.
    if (sessione().dataz.aperto()) sessione().dataz.chiudi();
    return installa<RecDATAZ>(
        cartella, QLatin1String(RecDATAZ::tag),
        [](Archivio<RecDATAZ>& a) {
            for (const QString& codice : CodiciAzienda()) {
                a.r2 = RecDATAZ{};
                if (codice == QLatin1String("AB") || codice == QLatin1String("AC")) {
                    a.r2.ragioneSociale = codice == QLatin1String("AB") ? QStringLiteral("Azienda di prova")
                                                                         : QStringLiteral("Azienda AAAAAAAAA");
                    a.r2.codiceUsato = 1;
                    a.r2.aziendaAttiva = 1;
                }
                if (auto e = a.put(codice, PutInserisciOSostituisci)) return e;
            }
            return ErroreArchivio{};
        },
        true);
}

ErroreArchivio InstallaCartellaDati(const QString& cartella) {
    // mkpath also succeeds when the folder is already there. A failure is reported against the
    // first archive to be made.
    if (!QDir().mkpath(cartella)) return ErroreDi<RecCIVA>(stato::FileMancante, operazione::Creazione);
    if (auto e = installa<RecCIVA>(cartella, QLatin1String(RecCIVA::tag), riempiCiva)) return e;
    // The lambda supplies the folder, which installa does not pass to a fill function.
    if (auto e = installa<RecPARAM>(cartella, QLatin1String(RecPARAM::tag),
                                    [&](Archivio<RecPARAM>& a) { return riempiParam(a, cartella); }))
        return e;
    if (auto e = installa<RecPARNOT>(cartella, QLatin1String(RecPARNOT::tag), riempiParnot)) return e;
    if (auto e = installa<RecCPAG>(cartella, QLatin1String(RecCPAG::tag), riempiCpag)) return e;
    if (auto e = installa<RecNN>(cartella, QLatin1String(RecNN::tag), nullptr)) return e;
    if (auto e = installa<RecGG>(cartella, QLatin1String(RecGG::tag), nullptr)) return e;
    // Uses the record of RecCX under a tag written out here instead of the type's own.
    if (auto e = installa<RecCX>(cartella, QStringLiteral("wwcx"), nullptr)) return e;
    // This check protects existing companies, because CreaRegistroAziende does not look for a
    // registry before making it anew.
    if (!ArchivioEsiste(NomeArchivio::installazione(cartella, QLatin1String(RecDATAZ::tag))))
        return CreaRegistroAziende(cartella);
    return {};
}

}  // namespace plimo

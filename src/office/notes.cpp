/*
 * Moves notebook and notecard pages between the windows and the archive `nn`, and tab and card
 * settings between the windows and `parnot`. Both go through the session's shared record buffers:
 * a search fills `r`, a put stores `r2`. Pages need ApriPagineNotes first and a matching
 * ChiudiPagineNotes, while the parameter functions open `parnot` for the length of one call. A
 * page write may also be prepared here and run later, and the page's key makes later reads and
 * writes wait for it.
 */
#include "office/notes.h"

#include "archive/apertura_archivi.h"
#include "archive/apertura_note.h"
#include "archive/archivi_in_uso.h"
#include "archive/archivio.h"
#include "archive/records/rec_nn.h"
#include "archive/records/rec_parnot.h"
#include "archive/sessione.h"

#include <memory>

namespace plimo {

namespace {

const QString RecordParametri = QStringLiteral("1");

// The record's arrays count from 1 and the list from 0, so tab 1 of the record becomes schede[0].
// A text colour other than 1 is read as 2, black.
template <class Colori, class Etichette, class ColoriTesto>
QList<SchedaNotes> leggiMeta(const Colori& colori, const Etichette& etichette, const ColoriTesto& testo, int n) {
    QList<SchedaNotes> schede;
    for (int i = 1; i <= n; ++i)
        schede.push_back({ConvertiColoreWindows(static_cast<quint32>(colori[i])), etichette[i],
                          testo[i] == 1 ? 1 : 2});
    return schede;
}

template <class Colori, class Etichette, class ColoriTesto>
void scriviMeta(const QList<SchedaNotes>& schede, Colori& colori, Etichette& etichette, ColoriTesto& testo, int n) {
    // A list shorter than `n` leaves the remaining entries of the record as they were.
    for (int i = 1; i <= n && i <= schede.size(); ++i) {
        const SchedaNotes& s = schede[i - 1];
        colori[i] = static_cast<qint32>(ConvertiColoreWindows(s.colore));
        etichette[i] = s.etichetta;
        testo[i] = static_cast<qint16>(s.coloreEtichetta == 1 ? 1 : 2);
    }
}

ParametriNotes daRecord(const RecPARNOT& r) {
    ParametriNotes p;
    p.notebook = leggiMeta(r.coloreEtichettaNotebook, r.etichettaNotebook, r.coloreTestoNotebook, SchedeNotebook);
    p.notecards = leggiMeta(r.coloreEtichettaSchede, r.etichettaSchede, r.coloreTestoSchede, SchedeNotecards);
    p.copertina = ConvertiColoreWindows(static_cast<quint32>(r.coloreCopertina));
    return p;
}

ErroreArchivio leggiRecord() {
    const EsitoRicerca l = sessione().parnot.cerca(ChiaveNome, RecordParametri);
    if (l.errore) return l.errore;
    // An absent record is no error: the defaults replace whatever the shared buffer held, so that
    // old values are not taken for stored ones.
    if (l == Lettura::Assente) sessione().parnot.r = RecPARNOT{};
    return {};
}

}  // namespace

QString NomePaginaNotebook(int scheda, int pagina) {
    // The page is padded to two digits so that names keep one length: tab 3 gives "1307" for page
    // 7 and "1310" for page 10.
    return QStringLiteral("1%1%2").arg(scheda).arg(pagina, 2, 10, QLatin1Char('0'));
}

QString NomeNotecard(int scheda) { return QLatin1Char('2') + QString::number(scheda) + QStringLiteral("00"); }

FacciataNotebook FacciataSinistra(int scheda, int pagina) {
    // Page 0 is the opening of a tab: the left box shows the last page of the tab before,
    // read-only. Tab 3 shows "1210"; tab 0 has none before it and changes nothing.
    if (pagina == 0) return {scheda > 0 ? NomePaginaNotebook(scheda - 1, PagineScheda) : QString(), QString()};
    if (pagina == 1) return {};
    // Even pages lie on the left and odd ones on the right, so pages 6 and 7 of a tab both give 06
    // here and 07 in FacciataDestra.
    const int pari = pagina % 2 == 0 ? pagina : pagina - 1;
    const QString nome = NomePaginaNotebook(scheda, pari);
    return {nome, nome};
}

FacciataNotebook FacciataDestra(int scheda, int pagina) {
    // Page 10 is the last of a tab and has no page facing it; without this test the name of a page
    // 11 would be built.
    if (pagina == 0 || pagina == PagineScheda) return {};
    const int dispari = pagina % 2 == 1 ? pagina : pagina + 1;
    const QString nome = NomePaginaNotebook(scheda, dispari);
    return {nome, nome};
}

// The notebook and the notecards may be open together: `nn` stays open while either uses it.
namespace {

struct PagineNotesInUso {
    int utenti = 0;
    std::unique_ptr<ArchiviInUso> archivi;
};

// Never destroyed: nothing is closed while the program ends.
PagineNotesInUso& pagineNotes() {
    static auto* inUso = new PagineNotesInUso;
    return *inUso;
}

}  // namespace

ErroreArchivio ApriPagineNotes() {
    PagineNotesInUso& p = pagineNotes();
    if (p.utenti == 0) {
        auto archivi = std::make_unique<ArchiviInUso>();
        // On failure the count stays at 0 and `p.archivi` stays empty, so the next call tries to
        // open again; a caller that got an error must not call ChiudiPagineNotes.
        if (auto e = archivi->apri(sessione().nn, ApriNN, ChiudiNN)) return e;
        p.archivi = std::move(archivi);
    }
    ++p.utenti;
    return {};
}

void ChiudiPagineNotes() {
    PagineNotesInUso& p = pagineNotes();
    // The test above 0 comes first so that a call too many cannot make the count negative.
    if (p.utenti > 0 && --p.utenti == 0) p.archivi.reset();
}

namespace {

// The waits and the prepared write must build the same key, or a read would not wait for the write
// of its own page.
QString ChiavePaginaNotes(const QString& nome) { return QStringLiteral("nn/") + nome; }

}  // namespace

ErroreArchivio LeggiPaginaNotes(const QString& nome, QString& testoRtf) {
    testoRtf.clear();
    // The wait comes before the search, which could otherwise return the text from before a
    // pending write.
    AttendiScrittura(ChiavePaginaNotes(nome));
    auto& nn = sessione().nn;
    const EsitoRicerca l = nn.cerca(ChiaveNome, nome);
    if (l.errore) return l.errore;
    if (l == Lettura::Trovato) testoRtf = nn.r.testoRtf;
    return {};
}

ErroreArchivio RegistraPaginaNotes(const QString& nome, const QString& testoRtf, bool vuota) {
    AttendiScrittura(ChiavePaginaNotes(nome));
    auto& nn = sessione().nn;
    if (vuota) {
        ErroreArchivio e = nn.elimina(nome);
        // The page had no record to delete, which is the result wanted: saving an empty page twice
        // succeeds.
        if (e.stato == stato::NonTrovato) return {};
        return e;
    }
    // A fresh record, so that no field of an earlier put is stored along with this text.
    nn.r2 = RecNN{};
    nn.r2.testoRtf = testoRtf;
    return nn.put(nome, PutInserisciOSostituisci);
}

ErroreArchivio PreparaScritturaPaginaNotes(const QString& nome, ScritturaDiPagina& scrittura) {
    // Shared because the function stored in `scrittura` outlives this call and may be copied; the
    // copies use the same prepared put.
    auto put = std::make_shared<PutAParte>();
    if (auto e = sessione().nn.preparaAParte(nome, PutInserisciOSostituisci, *put)) return e;
    scrittura.chiave = ChiavePaginaNotes(nome);
    scrittura.scrivi = [put](const QString& rtf) {
        // The record is local: this runs on the writes' thread and must not touch the session's
        // buffers.
        RecNN r;
        r.testoRtf = rtf;
        return Archivio<RecNN>::scriviAParte(*put, r);
    };
    return {};
}

quint32 ConvertiColoreWindows(quint32 colore) {
    // Swaps the lowest and third bytes, keeps the middle one and drops the highest: 0x00123456
    // becomes 0x00563412.
    return ((colore & 0xFFu) << 16) | (colore & 0xFF00u) | ((colore >> 16) & 0xFFu);
}

ErroreArchivio LeggiParametriNotes(ParametriNotes& p) {
    ArchiviInUso archivi;
    if (auto e = archivi.apri(sessione().parnot, ApriPARNOT, ChiudiPARNOT)) return e;
    if (auto e = leggiRecord()) return e;
    p = daRecord(sessione().parnot.r);
    return {};
}

ErroreArchivio SalvaParametriNotes(ParametriNotes& p, bool notebook) {
    ArchiviInUso archivi;
    if (auto e = archivi.apri(sessione().parnot, ApriPARNOT, ChiudiPARNOT)) return e;
    auto& a = sessione().parnot;
    if (auto e = leggiRecord()) return e;
    // The whole stored record is copied first, so the half not being saved goes back unchanged
    // with the put.
    a.r2 = a.r;
    if (notebook) {
        scriviMeta(p.notebook, a.r2.coloreEtichettaNotebook, a.r2.etichettaNotebook, a.r2.coloreTestoNotebook,
                   SchedeNotebook);
        a.r2.coloreCopertina = static_cast<qint32>(ConvertiColoreWindows(p.copertina));
    } else {
        scriviMeta(p.notecards, a.r2.coloreEtichettaSchede, a.r2.etichettaSchede, a.r2.coloreTestoSchede,
                   SchedeNotecards);
    }
    if (auto e = a.put(RecordParametri, PutInserisciOSostituisci)) return e;
    // Read again so that `p` gets both halves as stored. An error here leaves `p` untouched,
    // though the put has already been made.
    if (auto e = leggiRecord()) return e;
    p = daRecord(a.r);
    return {};
}

}  // namespace plimo

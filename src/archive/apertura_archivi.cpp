/*
 * Maps a scope and a tag to an archive of the session's current folder, company and year, and
 * opens it through one template driven by a table of constants. Where the table allows it, a
 * missing archive is created, given its counter or account, and left open. The session's folder,
 * code and year must therefore be set first, and `pr` and `pc` must be open wherever a creation
 * writes to them. The integrity check works on whole scope files instead, and takes its folder,
 * code and year as parameters.
 */
#include "archive/apertura_archivi.h"
#include "archive/apertura_note.h"

#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/servizi.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace plimo {

NomeArchivio NomeDiArchivio(Ambito ambito, const QString& tag) {
    const Sessione& s = sessione();
    switch (ambito) {
    case Ambito::Installazione: return NomeArchivio::installazione(s.cartellaDati, tag);
    case Ambito::Azienda: return NomeArchivio::diAzienda(s.cartellaDati, s.codiceAzienda, tag);
    case Ambito::AnnoAzienda: break;
    }
    // The year goes before the code here, while diAzienda takes the code alone; all are strings,
    // so a swapped pair would still compile.
    return NomeArchivio::diAnno(s.cartellaDati, s.annoContabile, s.codiceAzienda, tag);
}

namespace {

// How one archive is opened and, when it is missing, created.
struct Apertura {
    Ambito ambito;
    bool crea = false;                  // false: a plain open, never creates
    const char* contatore = nullptr;    // counter inserted in `pr` after creating
    // Runs only after a creation, once the new archive is open; null when there is nothing to add.
    ErroreArchivio (*dopoCreazione)(Dove) = nullptr;
};

constexpr Ambito I = Ambito::Installazione;
constexpr Ambito A = Ambito::Azienda;
constexpr Ambito Y = Ambito::AnnoAzienda;

template <class R>
ErroreArchivio apri(Archivio<R>& archivio, const Apertura& a, Dove dove) {
    // Built from the session at each opening, so the same table entry serves whichever company and
    // year are current.
    const NomeArchivio nome = NomeDiArchivio(a.ambito, QLatin1String(R::tag));
    ErroreArchivio aperto = archivio.apri(nome, dove);
    // Success and every failure other than a missing file go back unchanged, so a damaged or busy
    // archive is never created over.
    if (!a.crea || aperto.stato != stato::FileMancante) return aperto;
    if (auto e = Archivio<R>::crea(nome, R::lunghezzaChiave, dove)) return e;
    ErroreArchivio contatore;
    if (a.contatore) {
        auto& pr = sessione().pr;
        pr.r2 = RecPR{};
        // A failure here is held back until the new archive has been opened, because the caller is
        // promised an open archive together with that failure. The insert-only mode keeps a
        // counter already in `pr` from being overwritten.
        contatore = pr.put(QLatin1String(a.contatore), PutSoloInserimento, dove);
    }
    if (auto e = archivio.apri(nome, dove)) return e;
    if (contatore) return contatore;
    return a.dopoCreazione ? a.dopoCreazione(dove) : ErroreArchivio{};
}

// The scope selects the file, and the second value allows creation: {A} only opens, while {A,
// true} also creates. BA and RA name a counter to insert, so creating them needs `pr` open; IS and
// IF name a function that needs both `pr` and `pc`. No entry sets both a counter and a function.
const Apertura AX{A};
const Apertura PARAM{I};
const Apertura PARNOT{I};
const Apertura NN{I};
const Apertura GG{I, true};
const Apertura CPAG{I};
const Apertura IA{Y};
const Apertura FF{Y};
const Apertura IC{Y};
const Apertura IV{Y};
const Apertura MC{Y};
const Apertura SD{Y};
const Apertura SF{Y};
const Apertura SI{Y};
const Apertura ST{Y};
const Apertura TT{Y};
const Apertura IS{A, true, nullptr, CreaContoIvaEsigibilitaDifferita};
const Apertura IF{A, true, nullptr, CreaContoIvaDetraibilitaDifferita};
const Apertura DX{I, true};
const Apertura NX{A, true};
const Apertura CX{A, true};
const Apertura BA{A, true, "ba"};
const Apertura BP{Y, true};
const Apertura RA{Y, true, "mra"};

// The predefined deferred-VAT accounts, sottoconti of the conto 00008 under the mastro 00002.
ErroreArchivio creaContoIvaDifferita(const QString& contatore, const QString& conto, const QString& descrizione,
                                     Dove dove) {
    Sessione& s = sessione();
    const EsitoRicerca letto = s.pr.cerca(ChiaveNome, contatore, dove);
    if (letto.errore) return letto.errore;
    // The counter and the account are checked separately, so a run that stopped after writing the
    // counter is completed by the next call.
    if (letto == Lettura::Assente) {
        s.pr.r2 = RecPR{};
        if (auto e = s.pr.put(contatore, PutSoloInserimento, dove)) return e;
    }
    const EsitoRicerca voce = s.pc.cerca(ChiaveNome, conto, dove);
    // Leaves both when the account exists and when the read failed: `errore` holds no failure in
    // the first case and the failed read in the second. Only a confirmed absence goes on to the
    // write.
    if (voce != Lettura::Assente) return voce.errore;
    RecPC& c = s.pc.r2;
    // These three elements keep what the write buffer already held; the reset below clears the
    // rest of the record.
    const auto elemento0 = std::array{c.riservato60[0], c.riservato61[0], c.riservato62[0]};
    c = RecPC{};
    c.riservato60[0] = elemento0[0];
    c.riservato61[0] = elemento0[1];
    c.riservato62[0] = elemento0[2];
    c.descrizione = descrizione;
    // The mastro, the conto and the account's own number in sequence: "00025" gives
    // "000020000800025". The first two parts must agree with codiceMastro and codiceConto below.
    c.codiceCompleto = QStringLiteral("0000200008") + conto;
    c.tipoConto = QStringLiteral("s");
    c.natura = QStringLiteral("p");
    c.codiceMastro = QStringLiteral("00002");
    c.codiceConto = QStringLiteral("00008");
    c.ricercaTipo = QStringLiteral("s") + descrizione;
    c.ricercaGruppo = QStringLiteral("ss") + descrizione;
    return s.pc.put(conto, PutInserisciOSostituisci, dove);
}

}  // namespace

// Each of these ties a session archive to its table entry under the one signature that
// AperturaArchivio expects. None of them checks whether the archive is already open; ArchiviInUso
// does that before calling.
ErroreArchivio ApriAX(Dove dove) { return apri(sessione().ax, AX, dove); }
ErroreArchivio ApriPARAM(Dove dove) { return apri(sessione().param, PARAM, dove); }
ErroreArchivio ApriPARNOT(Dove dove) { return apri(sessione().parnot, PARNOT, dove); }
ErroreArchivio ApriNN(Dove dove) { return apri(sessione().nn, NN, dove); }
ErroreArchivio ApriGG(Dove dove) { return apri(sessione().gg, GG, dove); }
ErroreArchivio ApriCPAG(Dove dove) { return apri(sessione().cpag, CPAG, dove); }
ErroreArchivio ApriIA(Dove dove) { return apri(sessione().ia, IA, dove); }
ErroreArchivio ApriFF(Dove dove) { return apri(sessione().ff, FF, dove); }
ErroreArchivio ApriIC(Dove dove) { return apri(sessione().ic, IC, dove); }
ErroreArchivio ApriIV(Dove dove) { return apri(sessione().iv, IV, dove); }
ErroreArchivio ApriMC(Dove dove) { return apri(sessione().mc, MC, dove); }
ErroreArchivio ApriSD(Dove dove) { return apri(sessione().sd, SD, dove); }
ErroreArchivio ApriSF(Dove dove) { return apri(sessione().sf, SF, dove); }
ErroreArchivio ApriSI(Dove dove) { return apri(sessione().si, SI, dove); }
ErroreArchivio ApriST(Dove dove) { return apri(sessione().st, ST, dove); }
ErroreArchivio ApriTT(Dove dove) { return apri(sessione().tt, TT, dove); }
ErroreArchivio ApriIS(Dove dove) { return apri(sessione().is, IS, dove); }
// The member is `if_` because `if` is a C++ keyword.
ErroreArchivio ApriIF(Dove dove) { return apri(sessione().if_, IF, dove); }
ErroreArchivio ApriDX(Dove dove) { return apri(sessione().dx, DX, dove); }
ErroreArchivio ApriNX(Dove dove) { return apri(sessione().nx, NX, dove); }
ErroreArchivio ApriCX(Dove dove) { return apri(sessione().cx, CX, dove); }
ErroreArchivio ApriBA(Dove dove) { return apri(sessione().ba, BA, dove); }
ErroreArchivio ApriBP(Dove dove) { return apri(sessione().bp, BP, dove); }
ErroreArchivio ApriRA(Dove dove) { return apri(sessione().ra, RA, dove); }

// Closing an archive twice does nothing the second time, since chiudi sets the handle to zero.
void ChiudiAX() { sessione().ax.chiudi(); }
void ChiudiPARAM() { sessione().param.chiudi(); }
void ChiudiPARNOT() { sessione().parnot.chiudi(); }
void ChiudiNN() { sessione().nn.chiudi(); }
void ChiudiGG() { sessione().gg.chiudi(); }
void ChiudiCPAG() { sessione().cpag.chiudi(); }
void ChiudiIA() { sessione().ia.chiudi(); }
void ChiudiFF() { sessione().ff.chiudi(); }
void ChiudiIC() { sessione().ic.chiudi(); }
void ChiudiIV() { sessione().iv.chiudi(); }
void ChiudiMC() { sessione().mc.chiudi(); }
void ChiudiSD() { sessione().sd.chiudi(); }
void ChiudiSF() { sessione().sf.chiudi(); }
void ChiudiSI() { sessione().si.chiudi(); }
void ChiudiST() { sessione().st.chiudi(); }
void ChiudiTT() { sessione().tt.chiudi(); }
void ChiudiIS() { sessione().is.chiudi(); }
void ChiudiIF() { sessione().if_.chiudi(); }
void ChiudiDX() { sessione().dx.chiudi(); }
void ChiudiNX() { sessione().nx.chiudi(); }
void ChiudiCX() { sessione().cx.chiudi(); }
void ChiudiBA() { sessione().ba.chiudi(); }
void ChiudiBP() { sessione().bp.chiudi(); }
void ChiudiRA() { sessione().ra.chiudi(); }

ErroreArchivio CreaContoIvaEsigibilitaDifferita(Dove dove) {
    return creaContoIvaDifferita(QStringLiteral("is"), QStringLiteral("00025"), QStringLiteral("Iva ad esigibilità differita"),
                                 dove);
}

ErroreArchivio CreaContoIvaDetraibilitaDifferita(Dove dove) {
    // The counter is "isf", which differs from the name of the session member `if_`.
    return creaContoIvaDifferita(QStringLiteral("isf"), QStringLiteral("00026"), QStringLiteral("Iva a detraibilità differita"),
                                 dove);
}

int ControllaFileArchivi(const QString& file) {
    const QFileInfo info(file);
    // Tested before isFile, which is also false for a missing path; this order keeps a missing
    // file apart from a folder that bears its name.
    if (!info.exists()) return stato::FileMancante;
    if (!info.isFile()) return stato::ErroreDisco;
    return ControllaIntegrita(file);
}

bool ControllaArchiviAzienda(const QString& cartella, const QString& codice, const QString& anno) {
    // No archive "x" is opened: the names are built only to obtain the path of each scope file.
    const QString tag = QStringLiteral("x");
    // The company's file comes first and the loop stops at the first failure, so at most one
    // message is shown and the year's file is checked only when the company's passes.
    for (const NomeArchivio& n : {NomeArchivio::diAzienda(cartella, codice, tag), NomeArchivio::diAnno(cartella, anno, codice, tag)}) {
        const QString file = n.fileAmbito();
        const int esito = ControllaFileArchivi(file);
        if (esito == stato::Ok) continue;
        // Rebuilding the indexes is offered only for a damaged file and waiting only for a busy
        // one; any other status, such as a missing file, leads to the backup alone.
        const QString rimedio = esito == stato::ArchivioDanneggiato
                                    ? QStringLiteral("ripristinare una copia di sicurezza o ricostruire gli indici.")
                                    : esito == stato::ArchivioOccupato ? QStringLiteral("riprovare più tardi.")
                                                                       : QStringLiteral("ripristinare una copia di sicurezza.");
        SegnalaFileArchivi(DescriviFileArchivi(file, esito) + QStringLiteral("\rL'azienda non è stata aperta: ") + rimedio);
        return false;
    }
    return true;
}

void ChiudiArchiviAzienda() {
    Sessione& s = sessione();
    servizi().puntatoreAttesa(true);
    // Each closed in this order; an archive that is not open (no company chosen yet) holds nothing.
    s.dataz.chiudi();
    s.civa.chiudi();
    s.ct.chiudi();
    s.pc.chiudi();
    s.pr.chiudi();
    // The company last used, for the next company choice. Written whole or not at all.
    QSaveFile www(s.cartellaDati + QStringLiteral("www"));
    if (www.open(QIODevice::WriteOnly)) {
        // `dataz` is already closed, but chiudi zeroes only the handle, so its read buffer still
        // holds the last record read. A failed get on `dataz` would have emptied it, and an empty
        // name writes just the line end.
        www.write(s.dataz.r.ragioneSociale.toUtf8() + "\r\n");
        www.commit();
    }
    servizi().puntatoreAttesa(false);
}

}  // namespace plimo

#include "archive/apertura_archivi.h"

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
    return NomeArchivio::diAnno(s.cartellaDati, s.annoContabile, s.codiceAzienda, tag);
}

namespace {

// How one archive is opened, created when missing, and closed, with the report's archive number and positions.
struct Apertura {
    Ambito ambito;
    int numero;           // archive number of the error report
    int posApertura;
    int posChiusura;
    int posCreazione = 0;  // 0: a plain open, never creates
    const char* contatore = nullptr;  // counter inserted in `pr` after creating
    void (*dopoCreazione)() = nullptr;
};

constexpr Ambito I = Ambito::Installazione;
constexpr Ambito A = Ambito::Azienda;
constexpr Ambito Y = Ambito::AnnoAzienda;

template <class R>
void apri(Archivio<R>& archivio, const Apertura& a) {
    const NomeArchivio nome = NomeDiArchivio(a.ambito, QLatin1String(R::tag));
    const int aperto = archivio.apri(nome);
    if (a.posCreazione == 0 || aperto != stato::FileMancante) {
        ControllaStato(operazione::Apertura, a.numero, a.posApertura);
        return;
    }
    if (Archivio<R>::crea(nome) != stato::Ok) {
        ControllaStato(operazione::Creazione, a.numero, a.posCreazione);
        return;
    }
    if (a.contatore) {
        auto& pr = sessione().pr;
        pr.r2 = RecPR{};
        if (pr.put(QLatin1String(a.contatore), PutSoloInserimento) != stato::Ok)
            ControllaStato(operazione::Registrazione, 4, 7689);
    }
    if (archivio.apri(nome) != stato::Ok) ControllaStato(operazione::Apertura, a.numero, a.posApertura);
    if (a.dopoCreazione) {
        const int s = statoArchivio();
        a.dopoCreazione();
        statoArchivio() = s;
    }
}

template <class R>
void chiudi(Archivio<R>& archivio, const Apertura&) {
    archivio.chiudi();
}

const Apertura AX{A, 10, 20, 39};
const Apertura PARAM{I, 22, 1310, 1313};
const Apertura PARNOT{I, 47, 1310, 1313};
const Apertura CPAG{I, 20, 21, 40};
const Apertura IA{Y, 6, 23, 42};
const Apertura FF{Y, 33, 19, 42};
const Apertura IC{Y, 7, 24, 43};
const Apertura IV{Y, 5, 25, 44};
const Apertura MC{Y, 8, 27, 46};
const Apertura SD{Y, 17, 32, 50};
const Apertura SF{Y, 19, 33, 51};
const Apertura SI{Y, 11, 34, 52};
const Apertura ST{Y, 18, 35, 53};
const Apertura TT{Y, 25, 36, 54};
const Apertura IS{A, 49, 9720, 3008, 4339, nullptr, CreaContoIvaEsigibilitaDifferita};
const Apertura IF{A, 53, 9720, 3008, 4339, nullptr, CreaContoIvaDetraibilitaDifferita};
const Apertura DX{I, 52, 9721, 3008, 4339};
const Apertura NX{A, 51, 9721, 3008, 4338};
const Apertura CX{A, 50, 9721, 3008, 4337};
const Apertura BA{A, 34, 9720, 3008, 2339, "ba"};
const Apertura BP{Y, 36, 21721, 3008, 21340};
const Apertura RA{Y, 35, 9721, 3008, 2340, "mra"};

// The predefined deferred-VAT accounts, sottoconti of the conto 00008 under the mastro 00002. A read that
// fails is reported and writes nothing: an account that could not be read is never written over.
void creaContoIvaDifferita(const QString& contatore, const QString& conto, const QString& descrizione) {
    Sessione& s = sessione();
    switch (s.pr.cerca(ChiaveNome, contatore)) {
    case Lettura::Trovato: break;
    case Lettura::Assente:
        s.pr.r2 = RecPR{};
        if (s.pr.put(contatore, PutSoloInserimento) == stato::Ok) break;
        ControllaStato(operazione::Registrazione, 4, 22694);
        return;
    case Lettura::Errore: ControllaStato(operazione::Lettura, 4, 22694); return;
    }
    switch (s.pc.cerca(ChiaveNome, conto)) {
    case Lettura::Trovato: return;
    case Lettura::Assente: break;
    case Lettura::Errore: ControllaStato(operazione::Lettura, 1, 22694); return;
    }
    RecPC& c = s.pc.r2;
    const auto elemento0 = std::array{c.riservato60[0], c.riservato61[0], c.riservato62[0]};
    c = RecPC{};
    c.riservato60[0] = elemento0[0];
    c.riservato61[0] = elemento0[1];
    c.riservato62[0] = elemento0[2];
    c.descrizione = descrizione;
    c.codiceCompleto = QStringLiteral("0000200008") + conto;
    c.tipoConto = QStringLiteral("s");
    c.natura = QStringLiteral("p");
    c.codiceMastro = QStringLiteral("00002");
    c.codiceConto = QStringLiteral("00008");
    c.ricercaTipo = QStringLiteral("s") + descrizione;
    c.ricercaGruppo = QStringLiteral("ss") + descrizione;
    if (s.pc.put(conto, PutInserisciOSostituisci) != stato::Ok) ControllaStato(operazione::Registrazione, 1, 22694);
}

}  // namespace

void ApriAX() { apri(sessione().ax, AX); }
void ApriPARAM() { apri(sessione().param, PARAM); }
void ApriPARNOT() { apri(sessione().parnot, PARNOT); }
void ApriCPAG() { apri(sessione().cpag, CPAG); }
void ApriIA() { apri(sessione().ia, IA); }
void ApriFF() { apri(sessione().ff, FF); }
void ApriIC() { apri(sessione().ic, IC); }
void ApriIV() { apri(sessione().iv, IV); }
void ApriMC() { apri(sessione().mc, MC); }
void ApriSD() { apri(sessione().sd, SD); }
void ApriSF() { apri(sessione().sf, SF); }
void ApriSI() { apri(sessione().si, SI); }
void ApriST() { apri(sessione().st, ST); }
void ApriTT() { apri(sessione().tt, TT); }
void ApriIS() { apri(sessione().is, IS); }
void ApriIF() { apri(sessione().if_, IF); }
void ApriDX() { apri(sessione().dx, DX); }
void ApriNX() { apri(sessione().nx, NX); }
void ApriCX() { apri(sessione().cx, CX); }
void ApriBA() { apri(sessione().ba, BA); }
void ApriBP() { apri(sessione().bp, BP); }
void ApriRA() { apri(sessione().ra, RA); }

void ChiudiAX() { chiudi(sessione().ax, AX); }
void ChiudiPARAM() { chiudi(sessione().param, PARAM); }
void ChiudiPARNOT() { chiudi(sessione().parnot, PARNOT); }
void ChiudiCPAG() { chiudi(sessione().cpag, CPAG); }
void ChiudiIA() { chiudi(sessione().ia, IA); }
void ChiudiFF() { chiudi(sessione().ff, FF); }
void ChiudiIC() { chiudi(sessione().ic, IC); }
void ChiudiIV() { chiudi(sessione().iv, IV); }
void ChiudiMC() { chiudi(sessione().mc, MC); }
void ChiudiSD() { chiudi(sessione().sd, SD); }
void ChiudiSF() { chiudi(sessione().sf, SF); }
void ChiudiSI() { chiudi(sessione().si, SI); }
void ChiudiST() { chiudi(sessione().st, ST); }
void ChiudiTT() { chiudi(sessione().tt, TT); }
void ChiudiIS() { chiudi(sessione().is, IS); }
void ChiudiIF() { chiudi(sessione().if_, IF); }
void ChiudiDX() { chiudi(sessione().dx, DX); }
void ChiudiNX() { chiudi(sessione().nx, NX); }
void ChiudiCX() { chiudi(sessione().cx, CX); }
void ChiudiBA() { chiudi(sessione().ba, BA); }
void ChiudiBP() { chiudi(sessione().bp, BP); }
void ChiudiRA() { chiudi(sessione().ra, RA); }

void CreaContoIvaEsigibilitaDifferita() {
    creaContoIvaDifferita(QStringLiteral("is"), QStringLiteral("00025"), QStringLiteral("Iva ad esigibilità differita"));
}

void CreaContoIvaDetraibilitaDifferita() {
    creaContoIvaDifferita(QStringLiteral("isf"), QStringLiteral("00026"), QStringLiteral("Iva a detraibilità differita"));
}

int ControllaFileArchivi(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists()) return stato::FileMancante;
    if (!info.isFile()) return stato::ErroreDisco;
    return ControllaIntegrita(file);
}

bool ControllaArchiviAzienda(const QString& cartella, const QString& codice, const QString& anno) {
    const QString tag = QStringLiteral("x");
    for (const NomeArchivio& n : {NomeArchivio::diAzienda(cartella, codice, tag), NomeArchivio::diAnno(cartella, anno, codice, tag)}) {
        const QString file = n.fileAmbito();
        const int esito = ControllaFileArchivi(file);
        if (esito == stato::Ok) continue;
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
        www.write(s.dataz.r.ragioneSociale.toUtf8() + "\r\n");
        www.commit();
    }
    servizi().puntatoreAttesa(false);
}

}  // namespace plimo

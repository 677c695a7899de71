/*
 * Lays out a VAT register as lists of lines in memory and copies them to the document only at the
 * end, when the longest line is known and the font can be fitted to it. Rows, breaks and totals go
 * through one table object, which takes each page's heading from a callback. The expected order is
 * heading, rows each closed by an end-of-row check, the passage to the totals, the totals' lines
 * and the final writing. The free functions format the columns, add rows up per VAT code and look
 * up descriptions, remembering for the run those found.
 */
#include "vat/registri/pagina_registro.h"

#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"

#include <algorithm>
#include <cmath>

namespace plimo::registri {

namespace {

const QChar Macron(0x00AF);

struct Formato {
    int larghezza;        // of the title's centring
    QChar regola;         // of the heading's rule
    int separatore;       // of the totals' rule
    int aziendaNumero;    // company name padded before the page number
    int righeIntestazione;
};

// The receipts case leaves the switch for the last return, so a value outside the enumeration also
// gets a layout.
Formato formato(TipoRegistro tipo) {
    switch (tipo) {
    case TipoRegistro::Vendite: return {98, QLatin1Char('-'), 50, 92, 9};
    case TipoRegistro::Acquisti: return {91, Macron, 50, 88, 9};
    case TipoRegistro::Corrispettivi: break;
    }
    return {92, Macron, 65, 88, 8};
}

QStringList titoliColonne(const OpzioniRegistroIva& o) {
    switch (o.tipo) {
    case TipoRegistro::Vendite:
        return {o.numeroFatturaAnno ? QStringLiteral("Data reg.   Fatt.      Data   ")
                                    : QStringLiteral("Data reg.   Fatt. Data   "),
                QStringLiteral("                Ragione sociale               Imponibile Aliq.  Imposta     Totale "
                               "Note      ")};
    case TipoRegistro::Acquisti:
        return {QStringLiteral("N.Reg. Data Reg.   N.Fatt.          Data fatt."),
                QStringLiteral("       Ragione sociale                Imponibile Aliq.  Imposta     Totale Note")};
    case TipoRegistro::Corrispettivi: break;
    }
    return {QStringLiteral("Data      ") + QStringLiteral("  Imponibile  Aliq.      Imposta     Totale Note")};
}

// Half of `n`, an exact half going to the even number.
int meta(int n) {
    // A title wider than the register gives a negative `n` and so no indent. 5 gives 2 and 7 gives
    // 4.
    if (n <= 0) return 0;
    const int q = n / 2;
    return n % 2 == 0 ? q : (q % 2 == 0 ? q : q + 1);
}

}  // namespace

QString Importo2(Importo i, bool vuotoSeZero) {
    return vuotoSeZero && i.centesimi() == 0 ? QString() : i.testoDueDecimali();
}

// Format 'g' drops trailing zeros, so 22.0 becomes "22" and 10.50 becomes "10.5".
QString TestoNumero(double numero) { return QString::number(numero, 'g', 15); }

QString NumeroDiTesto(const QString& testo) {
    int i = 0;
    while (i < testo.size() && testo[i] == QLatin1Char(' ')) ++i;
    int fine = i;
    if (fine < testo.size() && (testo[fine] == QLatin1Char('-') || testo[fine] == QLatin1Char('+'))) ++fine;
    bool punto = false;
    // Only the first point belongs to the number: "12.5.3" gives 12.5, and "22%" stops at the sign
    // and gives 22.
    while (fine < testo.size() && (testo[fine].isDigit() || (!punto && testo[fine] == QLatin1Char('.')))) {
        punto = punto || testo[fine] == QLatin1Char('.');
        ++fine;
    }
    bool ok = false;
    const double v = testo.mid(i, fine - i).toDouble(&ok);
    // A sign or a point alone fails the conversion and becomes "0", like an empty text.
    return TestoNumero(ok ? v : 0);
}

QString Destra(const QString& testo, int larghezza) { return testo.rightJustified(larghezza); }
// The comparison is strict so that a blank always parts the amount from what precedes it: in 10
// columns a text of 9 gets one blank, and a text of 10 takes 11 columns.
QString Colonna(const QString& testo, int larghezza) {
    return testo.size() < larghezza ? testo.rightJustified(larghezza) : QLatin1Char(' ') + testo;
}
QString Sinistra(const QString& testo, int larghezza) { return testo.leftJustified(larghezza); }
QString Taglia(const QString& testo, int larghezza) { return testo.leftJustified(larghezza, QLatin1Char(' '), true); }

// A zero taxable or VAT leaves its column blank, but the total is printed even at zero.
QString ImportiInLinea(Importo imponibile, const QString& aliquota, Importo imposta, const QString& nota,
                       int larghezzaImponibile) {
    return Colonna(Importo2(imponibile, true), larghezzaImponibile) + QLatin1Char(' ') + aliquota +
           Colonna(Importo2(imposta, true), 10) + Colonna(Importo2(Somma(imponibile, imposta), false), 11) +
           QLatin1Char(' ') + nota;
}

QString LineaTotali(const QString& etichetta, Importo imponibile, Importo imposta, bool lordo) {
    QString linea = Sinistra(etichetta, 17) + Colonna(imponibile.testo(), 14) + Colonna(imposta.testo(), 14);
    if (lordo) linea += Colonna(Somma(imponibile, imposta).testo(), 14);
    return linea;
}

// The two amounts are tested apart, not by their sum: 10,00 with -10,00 still counts.
bool ConImporti(const CodiceRegistro& c) { return c.imponibile.centesimi() != 0 || c.imposta.centesimi() != 0; }
bool ConIva(const CodiceRegistro& c) { return ConImporti(c) && c.codice.aliquota != 0; }
bool IvaNormale(const CodiceRegistro& c) { return ConIva(c) && !c.codice.indetraibile; }
bool IvaIndetraibile(const CodiceRegistro& c) { return ConIva(c) && c.codice.indetraibile; }

CodiciRegistro CaricaCodiciIva(AvvisiRegistro& avvisi) {
    CodiciRegistro codici;
    auto& civa = sessione().civa;
    for (int r = 0; r < RigheTabellaIva; ++r) {
        // A row that fails is reported and skipped without shifting the others, since the index in
        // the array is the row's number in the table.
        if (ErroreArchivio e = civa.trova(ChiaveNome, NomeRigaIva(r))) {
            avvisi.archivio(std::move(e));
            continue;
        }
        if (!civa.r.codice.isEmpty())
            codici[r].codice = {civa.r.codice, civa.r.aliquota, civa.r.indetraibile != 0, civa.r.descrizione};
    }
    return codici;
}

bool SommaCodice(CodiciRegistro& codici, const QString& codice, Importo imponibile, Importo imposta) {
    const QString maiuscolo = codice.toUpper();
    bool preso = false;
    for (CodiceRegistro& c : codici) {
        // Without the test for empty, a row that has no code would be added to every unused entry.
        if (c.codice.codice.isEmpty() || c.codice.codice.toUpper() != maiuscolo) continue;
        c.imponibile = Somma(c.imponibile, imponibile);
        c.imposta = Somma(c.imposta, imposta);
        preso = true;
    }
    return preso;
}

// The key is the code as written, so "a1" and "A1" are looked up separately. Failures are not
// stored, and the caller gets an empty note and can go on with its row.
QString NotaCodice(const QString& codice, AvvisiRegistro& avvisi, LettiRegistro& letti) {
    if (const auto it = letti.constFind(codice); it != letti.constEnd()) return *it;
    auto& civa = sessione().civa;
    ErroreArchivio e = civa.trova(RecCIVA::ChiaveCodice, codice);
    if (!e) return *letti.insert(codice, civa.r.descrizione);
    // Taken before the error is moved into the report, after which its state can no longer be
    // relied on.
    const bool assente = e.stato == stato::NonTrovato;
    avvisi.archivio(std::move(e));
    if (assente)
        avvisi.messaggio(QStringLiteral("Il codice iva ") + codice +
                             QStringLiteral(" non risulta più registrato nella tabella iva. Il registro non sarà "
                                            "stampato correttamente."),
                         tipo_messaggio::Avviso, QStringLiteral("Errore"));
    return {};
}

QString NomeConto(const QString& conto, AvvisiRegistro& avvisi, LettiRegistro& letti) {
    if (const auto it = letti.constFind(conto); it != letti.constEnd()) return *it;
    auto& pc = sessione().pc;
    ErroreArchivio e = pc.trova(ChiaveNome, conto);
    if (!e) return *letti.insert(conto, pc.r.descrizione);
    avvisi.archivio(std::move(e));
    return {};
}

// A previous number of 0 means that no row came before, so the first one raises nothing. After 7,
// both 7 (another row of the same document) and 8 are silent; 9 gives "7- 9", and a lower number
// is reported too.
void ControllaSalto(const QString& testo, qint64 precedente, qint64 numero, AvvisiRegistro& avvisi) {
    if (precedente > 0 && numero != precedente && numero != precedente + 1)
        avvisi.messaggio(testo + QLatin1Char(' ') + QString::number(precedente) + QStringLiteral("- ") +
                             QString::number(numero),
                         tipo_messaggio::Informazione, QString());
}

// Members are initialised in the order of their declaration: `tabella_` must stay last, because
// `impostazione()` copies `rigaRegistro_` into the table's foot. The options and the document are
// held by reference and must outlive the page.
PaginaRegistro::PaginaRegistro(DocumentoReport& doc, const OpzioniRegistroIva& opzioni)
    : doc_(doc), o_(opzioni), rigaRegistro_(formato(o_.tipo).larghezza, formato(o_.tipo).regola),
      titolo_(QString(meta(formato(o_.tipo).larghezza - static_cast<int>(o_.titolo.size())), QLatin1Char(' ')) +
              o_.titolo),
      tabella_(pagine_, impostazione()) {}

void PaginaRegistro::scrivi() {
    int colonne = 0;
    for (const QStringList& pagina : pagine_)
        for (const QString& riga : pagina) {
            // Trailing blanks do not count towards the width, so padding alone cannot make the
            // font smaller.
            qsizetype fine = riga.size();
            while (fine > 0 && riga[fine - 1] == u' ') --fine;
            colonne = std::max(colonne, static_cast<int>(fine));
        }
    AdattaCarattereAColonne(doc_, colonne);
    for (qsizetype p = 0; p < pagine_.size(); ++p) {
        if (p > 0) doc_.nuovaPagina();
        for (const QString& riga : pagine_[p]) doc_.riga(riga);
    }
    // Emptied so that a second call does not write the same pages again.
    pagine_.clear();
}

// The print settings' lines per page (65 when they give none) whatever the paper; a page of rows closes with
// the register's rule.
ImpostazioneTabella PaginaRegistro::impostazione() {
    ImpostazioneTabella t;
    t.intestazione = [this](int pagina) { return lineeIntestazione(pagina); };
    t.piede = {rigaRegistro_};
    t.carta = ImpostazioneTabella::Carta::Libera;
    return t;
}

QString PaginaRegistro::separatore() const { return QString(formato(o_.tipo).separatore, Macron); }

// The page number stands in the company line: the pages of a numbered register go on from its first number.
QString PaginaRegistro::rigaAzienda(int pagina) const {
    const QString nome = sessione().dataz.r.ragioneSociale;
    if (!o_.numerazione) return nome;
    // Pages count from 1: with a first number of 10, page 3 is numbered 12.
    const qint64 numero = o_.numeroPagina + pagina - 1;
    const int larghezza = formato(o_.tipo).aziendaNumero;
    if (!o_.numeroConAnno) return Sinistra(nome, larghezza) + QLatin1Char(' ') + QString::number(numero);
    // Four columns less for the name make room for a four-digit year, so the slash falls where the
    // other form has its blank and the number starts in the same column.
    return Sinistra(nome, larghezza - 4) + sessione().annoContabile + QLatin1Char('/') + QString::number(numero);
}

// The pages of the totals have no column headings.
QStringList PaginaRegistro::lineeIntestazione(int pagina) const {
    const RecDATAZ& azienda = sessione().dataz.r;
    const bool conAzienda = o_.intestazioneAzienda;
    // A negative number of lines to skip counts as none. Without the company its four lines stay
    // as empty ones, so the heading keeps its height.
    QStringList righe(std::max(0, o_.righeSalto), QString());
    righe << rigaRegistro_ << titolo_ << (conAzienda ? rigaAzienda(pagina) : QString())
          << (conAzienda ? azienda.indirizzo : QString()) << (conAzienda ? azienda.citta : QString())
          << (conAzienda ? QStringLiteral("P.IVA ") + azienda.partitaIva : QString()) << rigaRegistro_;
    if (!totali_) righe << titoliColonne(o_);
    return righe;
}

void PaginaRegistro::intestazione() { tabella_.nuovaPagina(); }

void PaginaRegistro::riga(const QString& testo) { tabella_.linea(testo); }

void PaginaRegistro::fineRiga() { tabella_.saltaSeOltre(); }

// The first test looks at the lines used before the closing rule is added, the second at those
// after it. With 65 lines per page, sales move on from the 51st line, purchases always, receipts
// from the 51st whatever the page length. Otherwise the totals stay if they fit: 40 lines used and
// 26 to come make 66, so a new page opens.
void PaginaRegistro::paginaTotali(int righe) {
    bool nuova = false;
    switch (o_.tipo) {
    case TipoRegistro::Vendite: nuova = indice() > righePerPagina() - 15; break;
    case TipoRegistro::Acquisti: nuova = true; break;
    case TipoRegistro::Corrispettivi: nuova = indice() > 50; break;
    }
    tabella_.linea(rigaRegistro_);
    if (!nuova && indice() + righe <= righePerPagina()) return;
    // Must be set before the new page, because the heading's callback reads it to leave out the
    // column titles.
    totali_ = true;
    tabella_.nuovaPagina();
    if (o_.tipo == TipoRegistro::Vendite) rigaTotali();
    if (o_.tipo == TipoRegistro::Acquisti) rigaTotali(QStringLiteral("  "));
}

void PaginaRegistro::rigaTotali(const QString& testo) {
    // Totals that stayed on the page of the rows arrive here with the flag still false; setting it
    // keeps column titles off any page they run on to.
    totali_ = true;
    tabella_.spazioPer(1);
    tabella_.linea(testo);
}

}  // namespace plimo::registri

/*
 * Sets the two statements as fixed-pitch text, page by page. StampaBilancio fits the font, then a
 * single Stampa prints the balance-sheet statement and after it the profit-and-loss one, the
 * positive side before the negative. Stampa sends its lines to a TabellaReport, which calls back
 * for a page's heading; that heading depends on economico_ and primaCosti_, so both must be set
 * before a page is begun. The functions that build single lines work by column and keep no state.
 */
#include "reports/balance/stampa_bilancio.h"

#include "common/report/documento_report.h"
#include "common/report/tabella_report.h"

#include <algorithm>

namespace plimo {

namespace {

const QChar Macron(0x00AF);

QString RigaLunga() { return QString(95, Macron); }
// 45 columns are the 30 of the label and the 15 of the amount in RigaImportoBilancio, so this rule
// ends where the amounts end.
QString RigaCorta() { return QString(45, Macron); }
QString Spazi(int n) { return QString(n, u' '); }

// The widest line: the rule, or a title line with its period and a page number of up to three digits.
constexpr int ColonneBilancio = 96;

// Every side (assets, liabilities, costs, revenues) begins a page, its section title under the page's heading;
// a page closes with a rule after the account line that takes it past the lines per page (the option's,
// whatever the paper). Pages and sheets are numbered across the whole document.
class Stampa {
public:
    Stampa(DocumentoReport& doc, const OpzioniStampaBilancio& o) : o_(o), tabella_(doc, impostazione()) {}
    // The heading callback inside tabella_ holds this object's address, so a copy would go on
    // calling the object it was copied from.
    Stampa(const Stampa&) = delete;
    Stampa& operator=(const Stampa&) = delete;

    void prospetto(const ProspettoBilancio& p, bool economico) {
        economico_ = economico;
        const TipoProspetto tipo = economico ? TipoProspetto::Economico : TipoProspetto::Patrimoniale;
        for (const bool positivo : {true, false}) {
            // The flag is up just while nuovaPagina begins the page: further pages of the costs
            // must take the ordinary title column.
            primaCosti_ = economico && positivo;
            tabella_.nuovaPagina();
            primaCosti_ = false;
            tabella_.linea(economico ? (positivo ? "C O S T I" : "R I C A V I")
                                     : (positivo ? "A T T I V I T A'" : "P A S S I V I T A'"));
            sezione(positivo ? p.positivo : p.negativo);
            tabella_.linea(RigaCorta());
            const ChiusuraLato c = ChiusuraDelLato(p, tipo, positivo);
            // A side without a result goes straight to its balancing total, and the second short
            // rule is left out with the result.
            if (!c.risultato.isEmpty()) {
                tabella_.linea(RigaImportoBilancio(c.risultato, c.importo, true));
                tabella_.linea(RigaCorta());
            }
            tabella_.linea(RigaImportoBilancio(QStringLiteral("Totale a pareggio"), c.totale, true));
        }
    }

private:
    ImpostazioneTabella impostazione() {
        ImpostazioneTabella t;
        t.intestazione = [this](int pagina) { return intestazione(pagina); };
        t.piede = {RigaLunga()};
        t.righePerPagina = std::max(1, o_.righePerPagina);
        t.carta = ImpostazioneTabella::Carta::Libera;
        return t;
    }

    QStringList intestazione(int pagina) const {
        // Sheets count on from the option's first one: with primoFoglio 5, page 3 is sheet 7.
        QStringList righe{RigaLunga(), RigaTitoloBilancio(o_, economico_, pagina, primaCosti_),
                          RigaAziendaBilancio(o_, o_.primoFoglio + pagina - 1)};
        if (o_.intestazioneCompleta) righe << o_.indirizzo << o_.citta << QStringLiteral("P.IVA ") + o_.partitaIva;
        return righe << RigaLunga() << QStringLiteral(" ");
    }

    // Headings are counted but never close a page.
    void sezione(const std::vector<VoceProspetto>& voci) {
        for (const VoceProspetto& v : voci) {
            if (v.intestazione) {
                tabella_.linea(v.descrizione);
                continue;
            }
            tabella_.linea(RigaImportoBilancio(v.descrizione, v.importo));
            tabella_.saltaSeOltre();
        }
    }

    // Must stay declared before tabella_: members are built in this order, and impostazione()
    // reads o_ while tabella_ is being built.
    const OpzioniStampaBilancio& o_;
    bool economico_ = false;
    bool primaCosti_ = false;  // the page begun is the first of the costs
    TabellaReport tabella_;
};

}  // namespace

// Neither justification cuts its text: a label of 34 characters moves the amount four columns to
// the right instead of losing its end.
QString RigaImportoBilancio(const QString& etichetta, Importo importo, bool vuotoSeZero) {
    const QString testo = vuotoSeZero && importo == Importo{} ? QString() : importo.testo();
    return etichetta.leftJustified(30) + testo.rightJustified(15);
}

// With dates of ten characters the gaps bring the text before the page number to 88 columns: 16 +
// 20 + 23 + 29 for the balance sheet, 16 + 14 + 18 + 24 + 16 for profit and loss with a period.
// New title wording needs the gaps counted again.
QString RigaTitoloBilancio(const OpzioniStampaBilancio& o, bool economico, int pagina, bool primaCosti) {
    const QString inizio = QStringLiteral("Data: ") + o.dataStampa;
    const QString titolo = economico ? QStringLiteral("PROFITTI E PERDITE") : QStringLiteral("SITUAZIONE PATRIMONIALE");
    if (o.numerazioneFogli) return inizio + Spazi(20) + titolo;
    const QString numero = TestoPagina(pagina);
    if (o.movimenti) {
        const QString periodo = QStringLiteral(" (") + o.dataDa + u'-' + o.dataA + u')';
        return inizio + Spazi(economico ? 14 : 10) + titolo + periodo + Spazi(economico ? 16 : 15) + numero;
    }
    return inizio + Spazi(economico ? (primaCosti ? 24 : 25) : 20) + titolo + Spazi(29) + numero;
}

// The number begins in column 93 in both forms: after 91 columns and a place for the sign, or
// after 87, the year's four digits and the slash. Sheet 7 ends the line as " 7" or "2024/7", sheet
// -3 as "-3" or "2024/-3"; with the year, sheet 0 leaves nothing after the slash.
QString RigaAziendaBilancio(const OpzioniStampaBilancio& o, qint64 foglio) {
    if (!o.numerazioneFogli) return o.ragioneSociale;
    if (!o.fogliConAnno)
        return o.ragioneSociale.leftJustified(91) + (foglio < 0 ? u'-' : u' ') + QString::number(std::abs(foglio));
    return o.ragioneSociale.leftJustified(87) + o.anno.right(4) + u'/' + (foglio == 0 ? QString() : QString::number(foglio));
}

void StampaBilancio(DocumentoReport& doc, const OpzioniStampaBilancio& opzioni, const ProspettoBilancio& patrimoniale,
                    const ProspettoBilancio& economico) {
    AdattaCarattereAColonne(doc, ColonneBilancio);
    Stampa s(doc, opzioni);
    s.prospetto(patrimoniale, false);
    s.prospetto(economico, true);
    doc.fineDocumento();
}

}  // namespace plimo

#include "office/limiti_documento.h"

#include <QStringView>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace plimo {

namespace {

bool Uguale(QStringView nome, const char* atteso) { return nome.compare(QLatin1String(atteso), Qt::CaseInsensitive) == 0; }
bool Uguale(QStringView nome, QStringView atteso) { return nome.compare(atteso, Qt::CaseInsensitive) == 0; }

bool UnoDi(QStringView nome, std::initializer_list<const char*> nomi) {
    for (const char* n : nomi)
        if (Uguale(nome, n)) return true;
    return false;
}

// The characters an HTML reference stands for (&amp; &#233; &#xE9;), as the editor reads them; an unknown one
// stays as it is. A reference is at most ten characters long, so that its end is looked for only that far.
QString DecodificaEntita(QStringView testo) {
    if (!testo.contains(QLatin1Char('&'))) return testo.toString();
    static const struct {
        const char* nome;
        char16_t carattere;
    } kNomi[] = {{"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", 0x00A0}};
    QString r;
    r.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const qsizetype punto = testo[i] == QLatin1Char('&') ? testo.mid(i, 12).indexOf(QLatin1Char(';')) : -1;
        const qsizetype fine = punto < 0 ? -1 : i + punto;
        if (fine < 0 || fine - i > 10) {
            r += testo[i];
            continue;
        }
        const QStringView nome = testo.mid(i + 1, fine - i - 1);
        char32_t c = 0;
        if (nome.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const bool esadecimale = nome.size() > 1 && (nome[1] == QLatin1Char('x') || nome[1] == QLatin1Char('X'));
            const uint n = nome.mid(esadecimale ? 2 : 1).toUInt(&ok, esadecimale ? 16 : 10);
            if (ok && n > 0 && n <= 0x10FFFF) c = n;
        } else {
            for (const auto& k : kNomi)
                if (nome == QLatin1String(k.nome)) c = k.carattere;
        }
        if (!c) {
            r += testo[i];
            continue;
        }
        r += QString::fromUcs4(&c, 1);
        i = fine;
    }
    return r;
}

QString EscapeHtml(const QString& testo) {
    QString r = testo;
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return r;
}

struct Attributo {
    QStringView nome;
    QString valore;
    bool conValore = false;
};

// One tag of an HTML text, with its attributes.
struct Etichetta {
    QStringView nome;
    bool chiusura = false;
    bool autochiusa = false;  // <br/>
    qsizetype inizio = 0, fine = 0;
    QList<Attributo> attributi;

    int estensione(const char* attributo) const {
        for (const Attributo& a : attributi)
            if (Uguale(a.nome, attributo)) return Estensione(a.valore);
        return 1;
    }
    // The value of the last of the attributes named, as the editor takes the last; null when none is there.
    QString ultimo(std::initializer_list<const char*> nomi) const {
        QString v;
        for (const Attributo& a : attributi)
            if (UnoDi(a.nome, nomi)) v = a.conValore ? a.valore : QString(QLatin1String(""));
        return v;
    }

    // A span as the editor reads it: the number at the start, at least 1; a huge one stays huge.
    static int Estensione(QStringView v) {
        v = v.trimmed();
        qint64 n = 0;
        for (qsizetype i = 0; i < v.size() && v[i].isDigit() && n < (1 << 24); ++i) n = n * 10 + v[i].digitValue();
        return n < 1 ? 1 : int(n);
    }
};

// The text of an HTML document read piece by piece: runs of text and tags, as the editor splits them (a blank
// may stand between "<" and the name; "<!...>" and comments are passed over).
class LettoreHtml {
public:
    // An element keeps its first `attributiMassimi` attributes: the others are passed over unread.
    explicit LettoreHtml(QStringView html, int attributiMassimi = LimitiDocumento{}.attributiMassimi)
        : h_(html), attributiMassimi_(attributiMassimi) {}

    enum class Pezzo { Testo, Etichetta, Fine };

    Pezzo prossimo(Etichetta& e, QStringView& testo) {
        while (pos_ < h_.size()) {
            if (h_[pos_] != QLatin1Char('<')) {
                const qsizetype da = pos_;
                pos_ = h_.indexOf(QLatin1Char('<'), pos_);
                if (pos_ < 0) pos_ = h_.size();
                testo = h_.mid(da, pos_ - da);
                return Pezzo::Testo;
            }
            e = Etichetta{};
            e.inizio = pos_++;
            spazi();
            if (pos_ < h_.size() && h_[pos_] == QLatin1Char('!')) {
                const bool commento = h_.mid(pos_).startsWith(QLatin1String("!--"));
                const qsizetype fine = commento ? h_.indexOf(QLatin1String("-->"), pos_ + 3) : h_.indexOf(QLatin1Char('>'), pos_);
                pos_ = fine < 0 ? h_.size() : fine + (commento ? 3 : 1);
                continue;
            }
            if (pos_ < h_.size() && h_[pos_] == QLatin1Char('/')) {
                e.chiusura = true;
                ++pos_;
            }
            const qsizetype inizio = pos_;
            while (pos_ < h_.size() && !fineParola(h_[pos_]) && h_[pos_] != QLatin1Char('"') && h_[pos_] != QLatin1Char('\''))
                ++pos_;
            e.nome = h_.mid(inizio, pos_ - inizio);
            attributi(e);
            e.fine = pos_;
            return Pezzo::Etichetta;
        }
        return Pezzo::Fine;
    }

private:
    bool fineParola(QChar c) const {
        return c.isSpace() || c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('=') ||
               (c == QLatin1Char('/') && pos_ + 1 < h_.size() && h_[pos_ + 1] == QLatin1Char('>'));
    }

    void spazi() {
        while (pos_ < h_.size() && h_[pos_].isSpace()) ++pos_;
    }

    // The attributes up to the end of the tag; a quoted value may hold '>'. A value in double quotes or none
    // has its references decoded, one in single quotes is taken as it stands, as the editor takes them.
    void attributi(Etichetta& e) {
        while (true) {
            while (pos_ < h_.size() && (h_[pos_].isSpace() || h_[pos_] == QLatin1Char('/'))) {
                e.autochiusa = h_[pos_] == QLatin1Char('/');
                ++pos_;
            }
            if (pos_ >= h_.size()) return;
            if (h_[pos_] == QLatin1Char('>')) {
                ++pos_;
                return;
            }
            e.autochiusa = false;
            const qsizetype inizio = pos_;
            while (pos_ < h_.size() && !h_[pos_].isSpace() && h_[pos_] != QLatin1Char('=') &&
                   h_[pos_] != QLatin1Char('>') && h_[pos_] != QLatin1Char('/'))
                ++pos_;
            Attributo a;
            a.nome = h_.mid(inizio, pos_ - inizio);
            if (a.nome.isEmpty()) {
                ++pos_;  // a stray '=' or the like
                continue;
            }
            const bool tenuto = e.attributi.size() < attributiMassimi_;
            spazi();
            if (pos_ < h_.size() && h_[pos_] == QLatin1Char('=')) {
                ++pos_;
                spazi();
                a.conValore = true;
                if (pos_ < h_.size() && (h_[pos_] == QLatin1Char('"') || h_[pos_] == QLatin1Char('\''))) {
                    const QChar virgoletta = h_[pos_++];
                    qsizetype fine = h_.indexOf(virgoletta, pos_);
                    if (fine < 0) fine = h_.size();
                    const QStringView valore = h_.mid(pos_, fine - pos_);
                    if (tenuto) a.valore = virgoletta == QLatin1Char('"') ? DecodificaEntita(valore) : valore.toString();
                    pos_ = std::min(fine + 1, h_.size());
                } else {
                    const qsizetype da = pos_;
                    while (pos_ < h_.size() && !h_[pos_].isSpace() && h_[pos_] != QLatin1Char('>')) ++pos_;
                    if (tenuto) a.valore = DecodificaEntita(h_.mid(da, pos_ - da));
                }
            }
            if (tenuto) e.attributi.append(a);
        }
    }

    QStringView h_;
    int attributiMassimi_;
    qsizetype pos_ = 0;
};

// The bytes a data address carries: its base64 text at three bytes for four characters, any other text one for
// one. Nought for an address that is not a data address.
qint64 ByteDati(QStringView sorgente) {
    sorgente = sorgente.trimmed();
    if (!sorgente.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) return 0;
    const qsizetype virgola = sorgente.indexOf(QLatin1Char(','));
    if (virgola < 0) return 0;
    const QStringView testa = sorgente.left(virgola);
    const qint64 lunghezza = sorgente.size() - virgola - 1;
    return testa.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive) ? lunghezza * 3 / 4 : lunghezza;
}

// The tags that begin a new paragraph of the editor.
bool ApreParagrafo(QStringView nome) {
    return UnoDi(nome, {"p", "div", "br", "li", "dt", "dd", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "pre",
                        "hr", "tr", "td", "th", "table", "ul", "ol", "body"});
}

// The elements that never hold others.
bool Vuoto(QStringView nome) {
    return UnoDi(nome, {"br", "img", "hr", "meta", "link", "input", "col", "base", "area", "param", "source", "wbr",
                        "embed", "basefont", "frame", "keygen", "track"});
}

// The elements laid out as blocks: a paragraph closes the paragraph it stands in through any of the others.
bool ElementoDiBlocco(QStringView nome) {
    return UnoDi(nome, {"p", "div", "li", "dt", "dd", "dl", "ul", "ol", "h1", "h2", "h3", "h4", "h5", "h6",
                        "blockquote", "pre", "hr", "table", "tr", "td", "th", "thead", "tbody", "tfoot", "caption",
                        "body", "html", "center", "address"});
}

// The elements open at a point of an HTML document, nested as the editor nests them: a paragraph in a
// paragraph and a list item right in a list item close the one before; a row, a cell, a definition, a table's
// part and the body go up to the element they belong in, a cell or row without one gets its table and row;
// a closing tag closes the nearest element of its name and those inside it, and is passed over when none is
// open.
class Annidamento {
public:
    // The elements open after the opening tag `nome`; `preformattato` when it keeps its line ends (a <pre>, or
    // a white-space of pre, pre-wrap or pre-line), as the elements inside it do.
    void apri(QStringView nome, bool preformattato = false) {
        if (Vuoto(nome)) return;
        if (UnoDi(nome, {"td", "th"})) {
            if (!risaliA({"tr"})) {
                metti(QStringLiteral("table"));
                metti(QStringLiteral("tr"));
            }
        } else if (Uguale(nome, "tr")) {
            if (!risaliA({"table", "thead", "tbody", "tfoot"})) metti(QStringLiteral("table"));
        } else if (Uguale(nome, "dd")) {
            if (!risaliA({"dt", "dl"})) chiudiDa(0);
        } else if (Uguale(nome, "dt")) {
            if (!risaliA({"dl"})) chiudiDa(0);
        } else if (UnoDi(nome, {"thead", "tbody", "tfoot", "caption"})) {
            if (!risaliA({"table"})) chiudiDa(0);
        } else if (Uguale(nome, "body")) {
            if (!risaliA({"html"})) chiudiDa(0);
        } else if (Uguale(nome, "p")) {
            qsizetype i = aperti_.size() - 1;
            while (i >= 0 && !ElementoDiBlocco(aperti_[i])) --i;
            if (i >= 0 && aperti_[i] == QLatin1String("p")) chiudiDa(i);
        } else if (Uguale(nome, "li") && !aperti_.isEmpty() && aperti_.last() == QLatin1String("li")) {
            chiudiDa(aperti_.size() - 1);
        }
        metti(nome.toString().toLower(), preformattato);
    }

    void chiudi(QStringView nome) {
        for (qsizetype i = aperti_.size() - 1; i >= 0; --i)
            if (Uguale(aperti_[i], nome)) return chiudiDa(i);
    }

    int profondita() const { return int(aperti_.size()); }
    int tabelle() const { return tabelle_; }
    // Whether the text at this point keeps its line ends, each one a paragraph of the editor.
    bool preformattato() const { return !preformattati_.isEmpty() && preformattati_.last(); }

private:
    void metti(const QString& nome, bool preformattato = false) {
        preformattati_.append(preformattato || this->preformattato());
        aperti_.append(nome);
        if (nome == QLatin1String("table")) ++tabelle_;
    }
    void chiudiDa(qsizetype i) {
        for (qsizetype j = i; j < aperti_.size(); ++j)
            if (aperti_[j] == QLatin1String("table")) --tabelle_;
        aperti_.resize(i);
        preformattati_.resize(i);
    }
    // Closes the elements inside the nearest of `nomi`; false, nothing closed, when none is open.
    bool risaliA(std::initializer_list<const char*> nomi) {
        for (qsizetype i = aperti_.size() - 1; i >= 0; --i)
            if (UnoDi(aperti_[i], nomi)) {
                chiudiDa(i + 1);
                return true;
            }
        return false;
    }

    QStringList aperti_;
    QList<bool> preformattati_;
    int tabelle_ = 0;
};

// Where a style's text goes on after the comment ("/* */") that starts at `i`: its end for a comment left
// open, `i` itself where no comment starts there.
qsizetype DopoCommento(QStringView css, qsizetype i) {
    if (css[i] != QLatin1Char('/') || i + 1 >= css.size() || css[i + 1] != QLatin1Char('*')) return i;
    const qsizetype fine = css.indexOf(QLatin1String("*/"), i + 2);
    return fine < 0 ? css.size() : fine + 2;
}

// A style's text as the editor's style reader takes it: comments ("/* */") read as the blanks they stand
// for, and a backslash dropped before the character it escapes.
QString StileLetto(QStringView testoStile) {
    QString letto;
    letto.reserve(testoStile.size());
    for (qsizetype k = 0; k < testoStile.size(); ++k) {
        if (const qsizetype dopo = DopoCommento(testoStile, k); dopo != k) {
            letto += QLatin1Char(' ');
            k = dopo - 1;
            continue;
        }
        if (testoStile[k] == QLatin1Char('\\') && k + 1 < testoStile.size()) ++k;
        letto += testoStile[k];
    }
    return letto;
}

// Whether a style keeps line ends: a white-space of pre, pre-wrap or pre-line.
bool StileConAcapo(QStringView testoStile) {
    const QString letto = StileLetto(testoStile);
    const QStringView stile(letto);
    for (qsizetype i = stile.indexOf(QLatin1String("white-space"), 0, Qt::CaseInsensitive); i >= 0;
         i = stile.indexOf(QLatin1String("white-space"), i + 1, Qt::CaseInsensitive)) {
        qsizetype j = i + 11;
        while (j < stile.size() && (stile[j].isSpace() || stile[j] == QLatin1Char(':'))) ++j;
        if (stile.mid(j).startsWith(QLatin1String("pre"), Qt::CaseInsensitive)) return true;
    }
    return false;
}

// Where the style sheets of an HTML text keep line ends: in every element (a rule for any element, or a
// sheet linked or imported, which the editor reads only as it builds the document), or in the elements named
// by the rules that say so (the editor's own head says it of "p, li", whose text holds no line end).
struct AcapoDeiFogli {
    bool ovunque = false;
    QStringList elementi;
    bool in(QStringView nome) const {
        if (ovunque) return true;
        for (const QString& e : elementi)
            if (Uguale(nome, e)) return true;
        return false;
    }
};

// The rules of one sheet that keep line ends, by the element their selectors end in.
void AcapoDelFoglio(QStringView foglio, AcapoDeiFogli& acapo) {
    const QString letto = StileLetto(foglio);
    const QStringView css(letto);
    if (css.contains(QLatin1String("@import"), Qt::CaseInsensitive)) acapo.ovunque = true;
    qsizetype i = 0;
    while (i < css.size() && !acapo.ovunque) {
        const qsizetype apre = css.indexOf(QLatin1Char('{'), i);
        if (apre < 0) break;
        // The block up to its own closing brace, those within it included.
        qsizetype chiude = apre + 1;
        for (int livello = 1; chiude < css.size(); ++chiude) {
            if (css[chiude] == QLatin1Char('{')) ++livello;
            else if (css[chiude] == QLatin1Char('}') && --livello == 0) break;
        }
        const QStringView selettori = css.mid(i, apre - i).trimmed();
        const QStringView blocco = css.mid(apre + 1, std::max<qsizetype>(0, chiude - apre - 1));
        i = chiude + 1;
        if (!StileConAcapo(blocco)) continue;
        // A rule within a rule (@media and the like) is taken as one for any element.
        if (selettori.startsWith(QLatin1Char('@')) || blocco.contains(QLatin1Char('{'))) {
            acapo.ovunque = true;
            break;
        }
        for (QStringView selettore : selettori.split(QLatin1Char(','))) {
            // The element of the last part (after the last blank or combinator); none ("*", ".nota") is any.
            selettore = selettore.trimmed();
            qsizetype inizio = selettore.size();
            while (inizio > 0 && !selettore[inizio - 1].isSpace() && selettore[inizio - 1] != QLatin1Char('>') &&
                   selettore[inizio - 1] != QLatin1Char('+') && selettore[inizio - 1] != QLatin1Char('~'))
                --inizio;
            qsizetype fine = inizio;
            while (fine < selettore.size() && (selettore[fine].isLetterOrNumber() || selettore[fine] == QLatin1Char('-')))
                ++fine;
            if (fine == inizio) {
                acapo.ovunque = true;
                break;
            }
            acapo.elementi.append(selettore.mid(inizio, fine - inizio).toString());
        }
    }
}

AcapoDeiFogli FogliConAcapo(QStringView html) {
    AcapoDeiFogli acapo;
    LettoreHtml lettore(html);
    Etichetta e;
    QStringView testo;
    bool stile = false;
    QString foglio;  // the text of a <style> element, read whole as the editor reads it
    const auto leggiFoglio = [&] {
        AcapoDelFoglio(DecodificaEntita(foglio), acapo);
        foglio.clear();
    };
    for (LettoreHtml::Pezzo pezzo; (pezzo = lettore.prossimo(e, testo)) != LettoreHtml::Pezzo::Fine && !acapo.ovunque;) {
        if (pezzo == LettoreHtml::Pezzo::Testo) {
            if (stile) foglio += testo;
            continue;
        }
        if (stile) leggiFoglio();
        stile = !e.chiusura && Uguale(e.nome, "style");
        if (!e.chiusura && Uguale(e.nome, "link") && e.ultimo({"rel"}).contains(QLatin1String("stylesheet"), Qt::CaseInsensitive))
            acapo.ovunque = true;
    }
    if (stile) leggiFoglio();
    return acapo;
}

// ---- style values ----

// How a property's numbers are held: lengths, font sizes, line heights, indent steps (of 40 pixels each), the
// seven steps of an HTML font size.
enum class TipoValore { Nessuno, Lunghezza, Carattere, AltezzaRiga, Rientro, Passo };

TipoValore TipoDi(QStringView proprieta) {
    if (UnoDi(proprieta, {"font-size", "font"})) return TipoValore::Carattere;
    if (Uguale(proprieta, "line-height")) return TipoValore::AltezzaRiga;
    if (UnoDi(proprieta, {"-qt-block-indent", "-qt-list-indent"})) return TipoValore::Rientro;
    if (proprieta.startsWith(QLatin1String("margin"), Qt::CaseInsensitive) ||
        proprieta.startsWith(QLatin1String("padding"), Qt::CaseInsensitive) ||
        proprieta.startsWith(QLatin1String("border"), Qt::CaseInsensitive) ||
        proprieta.startsWith(QLatin1String("outline"), Qt::CaseInsensitive) ||
        UnoDi(proprieta, {"text-indent", "letter-spacing", "word-spacing", "width", "height", "min-width", "max-width",
                          "min-height", "max-height"}))
        return TipoValore::Lunghezza;
    return TipoValore::Nessuno;
}

// Pixels to one unit of a length (an em or the like taken at 16 pixels); 0 for a unit that is no length.
double PixelPer(QStringView unita) {
    static const struct {
        const char* nome;
        double pixel;
    } kUnita[] = {{"px", 1},       {"pt", 4.0 / 3},  {"pc", 16},  {"in", 96}, {"cm", 96 / 2.54}, {"mm", 96 / 25.4},
                  {"q", 96 / 101.6}, {"em", 16},      {"ex", 16},  {"rem", 16}, {"ch", 16},        {"vw", 16},
                  {"vh", 16},      {"vmin", 16},      {"vmax", 16}};
    for (const auto& u : kUnita)
        if (Uguale(unita, u.nome)) return u.pixel;
    return unita.isEmpty() ? 0 : 1;  // an unknown unit as pixels
}

// The largest value a number of `tipo` in `unita` may have.
double Massimo(TipoValore tipo, QStringView unita, const LimitiDocumento& l) {
    if (tipo == TipoValore::Passo) return 7;
    if (unita == QLatin1String("%")) return l.percentualeMassima;
    if (unita.isEmpty()) {
        switch (tipo) {
        case TipoValore::AltezzaRiga: return l.percentualeMassima / 100;  // a multiple of the font's height
        case TipoValore::Rientro: return l.lunghezzaMassima / 40;
        default: unita = QStringLiteral("px"); break;
        }
    }
    const double pixel = tipo == TipoValore::Carattere ? l.puntiCarattereMassimi * 4 / 3 : l.lunghezzaMassima;
    return pixel / PixelPer(unita);
}

bool Cifra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool ParteDiNome(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('#'); }

// Whether a number starts at `i` (not inside a name or a colour such as #1e9).
bool InizioNumero(QStringView testo, qsizetype i) {
    const QChar c = testo[i];
    const bool segno = c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+');
    if (!Cifra(c) && !(segno && i + 1 < testo.size() && (Cifra(testo[i + 1]) || testo[i + 1] == QLatin1Char('.'))))
        return false;
    return i == 0 || !ParteDiNome(testo[i - 1]);
}

// Appends to `r` the number that starts at `i` of `testo`, with its exponent and unit, held within the bounds
// of `tipo`; returns where it ends.
qsizetype NumeroLimitato(QStringView testo, qsizetype i, TipoValore tipo, const LimitiDocumento& l, QString& r) {
    qsizetype j = i + (testo[i] == QLatin1Char('-') || testo[i] == QLatin1Char('+') ? 1 : 0);
    while (j < testo.size() && (Cifra(testo[j]) || testo[j] == QLatin1Char('.'))) ++j;
    if (j + 1 < testo.size() && (testo[j] == QLatin1Char('e') || testo[j] == QLatin1Char('E'))) {
        qsizetype k = j + 1;
        if (k < testo.size() && (testo[k] == QLatin1Char('-') || testo[k] == QLatin1Char('+'))) ++k;
        if (k < testo.size() && Cifra(testo[k])) {
            while (k < testo.size() && Cifra(testo[k])) ++k;
            j = k;
        }
    }
    qsizetype u = j;
    while (u < testo.size() && (testo[u].isLetter() || testo[u] == QLatin1Char('%'))) ++u;
    const QStringView unita = testo.mid(j, u - j);
    bool ok = false;
    const double valore = testo.mid(i, j - i).toDouble(&ok);
    const double massimo = Massimo(tipo, unita, l);
    if (std::isinf(valore) || (ok && std::abs(valore) > massimo)) r += QString::number(valore < 0 ? -massimo : massimo, 'g', 8);
    else if (!ok || !std::isfinite(valore)) r += QLatin1Char('0');
    else r += testo.mid(i, j - i);
    r += unita;
    return u;
}

// Every number of `testo` held within the bounds of `tipo`.
QString NumeriLimitati(QStringView testo, TipoValore tipo, const LimitiDocumento& l) {
    QString r;
    for (qsizetype i = 0; i < testo.size();) {
        if (InizioNumero(testo, i)) {
            i = NumeroLimitato(testo, i, tipo, l, r);
        } else {
            r += testo[i++];
        }
    }
    return r;
}

}  // namespace

bool InterrompeParola(QChar c) {
    const char16_t u = c.unicode();
    if (u == 0x00A0 || u == 0x2007 || u == 0x202F || u == 0x2060 || u == 0xFEFF) return false;  // the spaces that join
    // Letters of other planes (their two halves) and the private use are never broken by the editor.
    if (c.isSurrogate() || (u >= 0xE000 && u <= 0xF8FF)) return false;
    // Thai, Lao, Myanmar and Khmer are broken by a dictionary, between words the quick look cannot tell: the
    // measure with the editor's rules decides for them.
    if ((u >= 0x0E00 && u <= 0x0EFF) || (u >= 0x1000 && u <= 0x109F) || (u >= 0x1780 && u <= 0x17FF)) return true;
    return c.isSpace() || u == u'-' || u == 0x200B || u == QChar::ObjectReplacementCharacter || u >= 0x2E80;
}

bool SeparaParagrafi(QChar c) {
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1;
}

bool SeparaRighe(QChar c) { return c.unicode() == QChar::LineSeparator; }

// A text the rules for line breaks are given at once: those of some scripts (Thai, by its dictionary) take a
// time that grows with the square of the text they are given, so a longer one is looked at a piece at a time,
// each place judged with a few characters before it.
constexpr qsizetype kPezzoInterruzioni = 1024;
constexpr qsizetype kContestoInterruzioni = 8;

namespace {

// The places of a text where the editor may break a line, one after the other (its start never one).
class Interruzioni {
public:
    explicit Interruzioni(QStringView testo) : t_(testo) {}

    // The next place, or -1 past the last.
    qsizetype prossima() {
        while (true) {
            if (cercatore_) {
                for (qsizetype b = cercatore_->toNextBoundary(); b >= 0; b = cercatore_->toNextBoundary()) {
                    const qsizetype posto = contesto_ + b;
                    if (posto >= fine_ && fine_ < t_.size()) break;  // judged with what follows, in the next piece
                    return posto;
                }
            }
            if (fine_ >= t_.size()) return -1;
            const qsizetype inizio = fine_;
            fine_ = std::min(t_.size(), inizio + kPezzoInterruzioni);
            contesto_ = std::max<qsizetype>(0, inizio - kContestoInterruzioni);
            cercatore_.emplace(QTextBoundaryFinder::Line, t_.constData() + contesto_, fine_ - contesto_);
            cercatore_->setPosition(inizio - contesto_);
            if (inizio > 0 && cercatore_->isAtBoundary()) return inizio;
        }
    }

private:
    QStringView t_;
    std::optional<QTextBoundaryFinder> cercatore_;
    qsizetype contesto_ = 0, fine_ = 0;
};

}  // namespace

namespace {

// The blanks and hyphens that end the run of `s` between `inizio` and `fine`: they close a word, they make it no
// longer (a word of as many letters as the cap is followed by a blank or a hyphen).
qsizetype CodaDellaCorsa(const QString& s, qsizetype inizio, qsizetype fine) {
    qsizetype n = 0;
    while (fine - n > inizio && (s[fine - n - 1].isSpace() || s[fine - n - 1] == u'-')) ++n;
    return n;
}

}  // namespace

bool MisuraParola::aggiungi(QStringView testo, qsizetype massimo) {
    if (testo.isEmpty()) return true;
    for (; testo.size() > kPezzoInterruzioni; testo = testo.mid(kPezzoInterruzioni))
        if (!aggiungi(testo.first(kPezzoInterruzioni), massimo)) return false;
    QString s = contesto_;
    s += testo;
    const qsizetype da = contesto_.size();
    QTextBoundaryFinder interruzioni(QTextBoundaryFinder::Line, s);
    interruzioni.setPosition(da);
    qsizetype ultima = -1;  // the last place of `s` where a line may break
    if (da > 0 && interruzioni.isAtBoundary()) ultima = da;
    for (qsizetype b = interruzioni.toNextBoundary(); b >= 0 && b < s.size(); b = interruzioni.toNextBoundary()) {
        const qsizetype corsa = ultima < 0 ? lunghezza_ + (b - da) : b - ultima;
        if (corsa - CodaDellaCorsa(s, std::max<qsizetype>(ultima, 0), b) > massimo) return false;
        ultima = b;
    }
    lunghezza_ = ultima < 0 ? lunghezza_ + testo.size() : s.size() - ultima;
    contesto_ = s.right(kContestoInterruzioni);
    return lunghezza_ - CodaDellaCorsa(s, std::max<qsizetype>(ultima, 0), s.size()) <= massimo;
}

QString MotivoRifiuto(LimiteSuperato limite) {
    const QString nome = NomeLimite(limite);
    return nome.isEmpty() ? nome : QStringLiteral(" (") + nome + QLatin1Char(')');
}

QString NomeLimite(LimiteSuperato limite) {
    const char* motivo = nullptr;
    switch (limite) {
    case LimiteSuperato::Nessuno: return {};
    case LimiteSuperato::File: motivo = "file troppo grande"; break;
    case LimiteSuperato::Gruppi: motivo = "troppi gruppi uno dentro l'altro"; break;
    case LimiteSuperato::TabelleAnnidate: motivo = "troppe tabelle una dentro l'altra"; break;
    case LimiteSuperato::ElementiAnnidati: motivo = "troppi elementi uno dentro l'altro"; break;
    case LimiteSuperato::Tabelle: motivo = "troppe tabelle"; break;
    case LimiteSuperato::Righe: motivo = "troppe righe di tabella"; break;
    case LimiteSuperato::CelleRiga: motivo = "troppe celle in una riga"; break;
    case LimiteSuperato::Celle: motivo = "troppe celle di tabella"; break;
    case LimiteSuperato::Paragrafi: motivo = "troppi paragrafi"; break;
    case LimiteSuperato::ParagrafiCella: motivo = "troppi paragrafi in una cella"; break;
    case LimiteSuperato::PezziParagrafo: motivo = "troppi cambi di formato in un paragrafo"; break;
    case LimiteSuperato::CaratteriParagrafo: motivo = "paragrafo troppo lungo"; break;
    case LimiteSuperato::Parola: motivo = "parola troppo lunga"; break;
    case LimiteSuperato::Caratteri: motivo = "testo troppo lungo"; break;
    case LimiteSuperato::Immagini: motivo = "troppe immagini"; break;
    case LimiteSuperato::ByteImmagine: motivo = "immagine troppo pesante"; break;
    case LimiteSuperato::ByteImmagini: motivo = "immagini troppo pesanti"; break;
    case LimiteSuperato::PixelImmagine: motivo = "immagine troppo grande"; break;
    case LimiteSuperato::PixelImmagini: motivo = "immagini troppo grandi"; break;
    case LimiteSuperato::ScansioniImmagine: motivo = "immagine con troppe scansioni"; break;
    case LimiteSuperato::RegoleStile: motivo = "troppe regole di stile"; break;
    case LimiteSuperato::NonFile: motivo = "non è un file regolare"; break;
    case LimiteSuperato::Danneggiato: motivo = "file danneggiato"; break;
    }
    return QString::fromUtf8(motivo);
}

bool HtmlEntroLimiti(const QString& html, const LimitiDocumento& l, LimiteSuperato* superato) {
    const auto oltre = [&](LimiteSuperato limite) {
        if (superato) *superato = limite;
        return false;
    };
    if (html.size() > ByteFileMassimi(l)) return oltre(LimiteSuperato::File);
    int tabelle = 0, righe = 0, immagini = 0, paragrafi = 1, pezzi = 0, regole = 0;
    qint64 celle = 0, celleRiga = 0, byteImmagini = 0, caratteri = 0, caratteriParagrafo = 0;
    qint64 testoImmagini = 0;  // the text of the pictures' data addresses, counted at the bytes it carries
    MisuraParola parola;
    Annidamento annidamento;
    bool stile = false;  // within a <style> element
    const AcapoDeiFogli acapoFogli = FogliConAcapo(html);
    LettoreHtml lettore(html, l.attributiMassimi);
    Etichetta e;
    QStringView testo;
    // A piece of a paragraph's text, with no paragraph end in it.
    const auto righello = [&](QStringView t) {
        caratteriParagrafo += t.size();
        if (caratteriParagrafo > l.caratteriParagrafoMassimi) return LimiteSuperato::CaratteriParagrafo;
        return parola.aggiungi(t, l.caratteriParolaMassimi) ? LimiteSuperato::Nessuno : LimiteSuperato::Parola;
    };
    while (true) {
        const LettoreHtml::Pezzo pezzo = lettore.prossimo(e, testo);
        if (pezzo == LettoreHtml::Pezzo::Fine)
            return html.size() - testoImmagini + byteImmagini > l.byteMassimi ? oltre(LimiteSuperato::File) : true;
        if (pezzo == LettoreHtml::Pezzo::Testo) {
            caratteri += testo.size();
            if (caratteri > l.caratteriMassimi) return oltre(LimiteSuperato::Caratteri);
            if (stile) {
                // A style sheet: its rules, and whether it keeps line ends.
                regole += SelettoriDelFoglio(DecodificaEntita(testo));
                if (regole > l.regoleStileMassime) return oltre(LimiteSuperato::RegoleStile);
                continue;
            }
            // The text as the editor reads it: its references decoded, a paragraph begun at each separator
            // and, where line ends are kept, at each line end.
            const QString decodificato = DecodificaEntita(testo);
            const bool acapo = acapoFogli.ovunque || annidamento.preformattato();
            qsizetype da = 0;
            for (qsizetype i = 0; i <= decodificato.size(); ++i) {
                const bool fine = i == decodificato.size();
                if (!fine && SeparaRighe(decodificato[i]) && ++paragrafi > l.paragrafiMassimi)
                    return oltre(LimiteSuperato::Paragrafi);
                if (!fine && !(SeparaParagrafi(decodificato[i]) && (acapo || (decodificato[i] != QLatin1Char('\n') &&
                                                                              decodificato[i] != QLatin1Char('\r')))))
                    continue;
                // CR LF is one line end.
                if (!fine && decodificato[i] == QLatin1Char('\r') && i + 1 < decodificato.size() &&
                    decodificato[i + 1] == QLatin1Char('\n'))
                    continue;
                if (const LimiteSuperato s = righello(QStringView(decodificato).mid(da, i - da)); s != LimiteSuperato::Nessuno)
                    return oltre(s);
                if (fine) break;
                if (++paragrafi > l.paragrafiMassimi) return oltre(LimiteSuperato::Paragrafi);
                caratteriParagrafo = 0;
                pezzi = 0;
                parola.interrompi();
                da = i + 1;
            }
            continue;
        }
        stile = false;
        if (e.nome.isEmpty()) continue;
        if (ApreParagrafo(e.nome) || Uguale(e.nome, "img")) parola.interrompi();
        if (ApreParagrafo(e.nome)) {
            if (!e.chiusura && ++paragrafi > l.paragrafiMassimi) return oltre(LimiteSuperato::Paragrafi);
            caratteriParagrafo = 0;
            pezzi = 0;
        } else if (!e.chiusura && ++pezzi > l.pezziParagrafoMassimi) {
            return oltre(LimiteSuperato::PezziParagrafo);
        }
        if (e.chiusura) {
            annidamento.chiudi(e.nome);
            continue;
        }
        stile = Uguale(e.nome, "style");
        if (!e.autochiusa)
            annidamento.apri(e.nome, Uguale(e.nome, "pre") || acapoFogli.in(e.nome) || StileConAcapo(e.ultimo({"style"})));
        if (annidamento.tabelle() > l.tabelleAnnidateMassime) return oltre(LimiteSuperato::TabelleAnnidate);
        if (annidamento.profondita() > l.elementiAnnidatiMassimi) return oltre(LimiteSuperato::ElementiAnnidati);
        if (Uguale(e.nome, "table")) {
            if (++tabelle > l.tabelleMassime) return oltre(LimiteSuperato::Tabelle);
            celleRiga = 0;
        } else if (Uguale(e.nome, "tr")) {
            if (++righe > l.righeMassime) return oltre(LimiteSuperato::Righe);
            celleRiga = 0;
        } else if (Uguale(e.nome, "td") || Uguale(e.nome, "th")) {
            const int colonne = e.estensione("colspan"), righeCella = e.estensione("rowspan");
            celleRiga += colonne;
            celle += qint64(colonne) * righeCella;
            if (celleRiga > l.celleMassime) return oltre(LimiteSuperato::CelleRiga);
            if (righeCella > l.righeMassime) return oltre(LimiteSuperato::Righe);
            if (celle > l.celleTotaliMassime) return oltre(LimiteSuperato::Celle);
        } else if (Uguale(e.nome, "img")) {
            const QString sorgente = e.ultimo({"src", "source"});
            const qint64 byte = ByteDati(sorgente);
            if (byte > 0) testoImmagini += sorgente.size();
            byteImmagini += byte;
            if (++immagini > l.immaginiMassime) return oltre(LimiteSuperato::Immagini);
            if (byte > l.byteImmagineMassimi) return oltre(LimiteSuperato::ByteImmagine);
            if (byteImmagini > l.byteImmaginiMassimi) return oltre(LimiteSuperato::ByteImmagini);
        }
    }
}

QString StileLimitato(const QString& css, const LimitiDocumento& l) {
    QString r;
    r.reserve(css.size());
    TipoValore tipo = TipoValore::Nessuno;
    for (qsizetype i = 0; i < css.size();) {
        const QChar c = css[i];
        if (c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            tipo = TipoValore::Nessuno;
        } else if (c == QLatin1Char(':')) {
            // The property is the word just before the colon (in a selector, a name such as "a:hover" is no
            // property of ours and changes nothing).
            qsizetype fine = r.size();
            while (fine > 0 && r[fine - 1].isSpace()) --fine;
            qsizetype inizio = fine;
            while (inizio > 0 && ParteDiNome(r[inizio - 1])) --inizio;
            const QStringView proprieta = QStringView(r).mid(inizio, fine - inizio);
            tipo = TipoDi(proprieta);
            if (Uguale(proprieta, "white-space")) {
                // Text that may not break is laid out by the editor in a time that grows with the square of
                // its length, whatever the word cap: "nowrap" is laid out as ordinary text. The value has no
                // number to hold and is passed over whole.
                qsizetype fineValore = i + 1;
                while (fineValore < css.size() && css[fineValore] != QLatin1Char(';') && css[fineValore] != QLatin1Char('{') &&
                       css[fineValore] != QLatin1Char('}')) {
                    if (const qsizetype dopo = DopoCommento(css, fineValore); dopo != fineValore) {
                        fineValore = dopo;
                        continue;
                    }
                    fineValore += css[fineValore] == QLatin1Char('\\') ? 2 : 1;
                }
                fineValore = std::min(fineValore, css.size());
                const QStringView valore = QStringView(css).mid(i, fineValore - i);
                if (StileLetto(valore).contains(QLatin1String("nowrap"), Qt::CaseInsensitive)) r += QLatin1String(": normal");
                else r += valore;
                i = fineValore;
                continue;
            }
        } else if (tipo != TipoValore::Nessuno && InizioNumero(css, i)) {
            i = NumeroLimitato(css, i, tipo, l, r);
            continue;
        }
        r += c;
        ++i;
    }
    return r;
}

int SelettoriDelFoglio(QStringView css) {
    qint64 regole = 0;
    qint64 gruppo = 0;  // the selectors of the rule being read, before its last comma
    qint64 parti = 0;   // the parts of its last selector
    bool combinatore = false;  // a blank or a combinator since the last part
    bool iniziato = false;     // the selector has begun
    for (qsizetype i = 0; i < css.size(); ++i) {
        const QChar c = css[i];
        if (const qsizetype dopo = DopoCommento(css, i); dopo != i) {
            i = dopo - 1;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            qsizetype j = i + 1;
            while (j < css.size() && css[j] != c) j += css[j] == QLatin1Char('\\') ? 2 : 1;
            i = j;
            continue;
        }
        if (c == QLatin1Char('{')) {
            regole += gruppo + std::max<qint64>(1, parti);
            if (regole > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        }
        if (c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char(';')) {
            // What came since was a selector only if a brace follows: declarations count for nothing.
            gruppo = parti = 0;
            combinatore = iniziato = false;
        } else if (c == QLatin1Char(',')) {
            gruppo += std::max<qint64>(1, parti);
            parti = 0;
            combinatore = iniziato = false;
        } else if (c.isSpace() || c == QLatin1Char('>') || c == QLatin1Char('+') || c == QLatin1Char('~')) {
            combinatore = true;
        } else {
            if ((combinatore && iniziato) || c == QLatin1Char('.') || c == QLatin1Char('#') || c == QLatin1Char('[') ||
                c == QLatin1Char(':'))
                ++parti;
            combinatore = false;
            iniziato = true;
        }
    }
    return int(regole);
}

QString HtmlLimitato(const QString& html, const LimitiDocumento& l,
                     const std::function<QString(const QString& indirizzo)>& immagine) {
    // The attributes that carry a length are held as a style's lengths are.
    const auto limitaAttributo = [&](const Attributo& a) -> QString {
        if (Uguale(a.nome, "style")) return StileLimitato(a.valore, l);
        if (Uguale(a.nome, "size")) return NumeriLimitati(a.valore, TipoValore::Passo, l);
        if (UnoDi(a.nome, {"width", "height", "border", "cellpadding", "cellspacing", "hspace", "vspace"}))
            return NumeriLimitati(a.valore, TipoValore::Lunghezza, l);
        if (UnoDi(a.nome, {"href", "background"})) return a.valore;
        if (Uguale(a.nome, "class")) {
            const QStringList nomi = a.valore.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            return QStringList(nomi.mid(0, l.classiMassime)).join(QLatin1Char(' ')).left(l.caratteriAttributoMassimi);
        }
        return a.valore.left(l.caratteriAttributoMassimi);
    };
    QString r;
    r.reserve(html.size() + html.size() / 8);
    QString stile;  // the text of a <style> element, gathered across the comments the editor drops
    bool inStile = false;
    LettoreHtml lettore(html, l.attributiMassimi);
    Etichetta e;
    QStringView testo;
    while (true) {
        const LettoreHtml::Pezzo pezzo = lettore.prossimo(e, testo);
        if (pezzo == LettoreHtml::Pezzo::Testo) {
            if (inStile) stile += testo;
            else r += testo;
            continue;
        }
        if (inStile) {
            r += EscapeHtml(StileLimitato(DecodificaEntita(stile), l));
            stile.clear();
            inStile = false;
        }
        if (pezzo == LettoreHtml::Pezzo::Fine) return r;
        // <nobr> is left out, as a style's nowrap is.
        if (e.nome.isEmpty() || Uguale(e.nome, "nobr")) continue;
        if (e.chiusura) {
            r += QLatin1String("</");
            r += e.nome;
            r += QLatin1Char('>');
            continue;
        }
        QString nomeImmagine;
        const bool img = Uguale(e.nome, "img");
        if (img) {
            nomeImmagine = immagine(e.ultimo({"src", "source"}).trimmed());
            if (nomeImmagine.isEmpty()) continue;  // the picture is left out
        }
        r += QLatin1Char('<');
        r += e.nome;
        for (const Attributo& a : e.attributi) {
            // A name of anything but letters, digits and - _ : . is none the editor knows: it is left out.
            bool nomeValido = true;
            for (const QChar c : a.nome)
                nomeValido = nomeValido && (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ||
                                            c == QLatin1Char(':') || c == QLatin1Char('.'));
            if (!nomeValido || (img && UnoDi(a.nome, {"src", "source"}))) continue;
            r += QLatin1Char(' ');
            r += a.nome;
            if (a.conValore) r += QStringLiteral("=\"") + EscapeHtml(limitaAttributo(a)) + QLatin1Char('"');
        }
        if (img) r += QStringLiteral(" src=\"") + EscapeHtml(nomeImmagine) + QLatin1Char('"');
        r += e.autochiusa ? QStringLiteral(" />") : QStringLiteral(">");
        inStile = Uguale(e.nome, "style") && !e.autochiusa;
    }
}

bool ParagrafiDelTesto(const QString& testo, QStringList& paragrafi, const LimitiDocumento& l, LimiteSuperato* superato,
                       bool spezza) {
    const auto oltre = [&](LimiteSuperato limite) {
        if (superato) *superato = limite;
        return false;
    };
    QStringList p;
    qint64 caratteri = 0, righe = 0;  // righe: the line separators of the paragraphs taken so far
    const qsizetype paragrafo = std::max(1, l.caratteriParagrafoMassimi), parola = std::max(1, l.caratteriParolaMassimi);
    const auto chiudi = [&](qsizetype inizio, qsizetype fine) {
        p.append(testo.mid(inizio, fine - inizio));
        caratteri += fine - inizio;
        righe += std::count_if(testo.begin() + inizio, testo.begin() + fine, SeparaRighe);
        return caratteri > l.caratteriMassimi ? LimiteSuperato::Caratteri
               : p.size() + righe > l.paragrafiMassimi ? LimiteSuperato::Paragrafi
                                               : LimiteSuperato::Nessuno;
    };
    for (qsizetype riga = 0; riga <= testo.size();) {
        qsizetype fineRiga = riga;
        while (fineRiga < testo.size() && !SeparaParagrafi(testo[fineRiga])) ++fineRiga;
        // A line longer than a paragraph, or with a run longer than a word may be (between two places where the
        // editor may break a line), goes on in the next paragraph.
        qsizetype inizio = riga, inizioParola = riga;
        if (fineRiga - riga > std::min(parola, paragrafo)) {
            Interruzioni interruzioni(QStringView(testo).mid(riga, fineRiga - riga));
            qsizetype prossima = interruzioni.prossima();
            for (qsizetype i = riga; i < fineRiga; ++i) {
                while (prossima >= 0 && riga + prossima <= i) {
                    if (riga + prossima == i) inizioParola = i;
                    prossima = interruzioni.prossima();
                }
                if (!spezza && i - inizio >= paragrafo) return oltre(LimiteSuperato::CaratteriParagrafo);
                if (!spezza && i - inizioParola >= parola) return oltre(LimiteSuperato::Parola);
                if (i - inizio >= paragrafo || i - inizioParola >= parola) {
                    // Never between the two halves of one character.
                    const qsizetype taglio = i - 1 > inizio && testo[i].isLowSurrogate() && testo[i - 1].isHighSurrogate() ? i - 1 : i;
                    if (const LimiteSuperato s = chiudi(inizio, taglio); s != LimiteSuperato::Nessuno) return oltre(s);
                    inizio = inizioParola = taglio;
                }
            }
        }
        if (const LimiteSuperato s = chiudi(inizio, fineRiga); s != LimiteSuperato::Nessuno) return oltre(s);
        if (fineRiga >= testo.size()) break;
        // CR LF is one line end.
        riga = fineRiga + (testo[fineRiga] == QLatin1Char('\r') && fineRiga + 1 < testo.size() &&
                           testo[fineRiga + 1] == QLatin1Char('\n') ? 2 : 1);
    }
    paragrafi = std::move(p);
    return true;
}

}  // namespace plimo

/*
 * Reads the first sheet of an .xlsx workbook into a FoglioDati. LeggiCartellaXlsx opens the zip
 * archive, follows the relationship parts from the package to the workbook and on to its sheet,
 * then reads shared texts and styles before the cells, which refer to both by index. Each part is
 * loaded whole into memory and walked once, forward, by a Lettore. Failures inside the helpers are
 * thrown as Errore and turned into a message at the entry point. The cells go into a temporary
 * sheet, which replaces the caller's after everything has been read.
 */
#include "common/foglio/foglio_dati.h"
#include "common/foglio/formato_numero.h"
#include "common/foglio/xlsx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zip.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace plimo {

namespace {

const QString NonCartella = QStringLiteral("Il file scelto non è una cartella di lavoro Excel (.xlsx).");
const QString Danneggiato = QStringLiteral("Il file scelto è danneggiato e non può essere letto.");
const QString TroppoGrande = QStringLiteral("Il file scelto è troppo grande per il foglio elettronico.");

// A failure of the reading, with the message the user sees.
struct Errore {
    QString messaggio;
};

// The parts of the workbook, read from the zip archive with a cap on every part.
class Archivio {
public:
    explicit Archivio(const QString& percorso) {
        int codice = 0;
        zip_ = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY, &codice);
        // A file that is not a zip, or an inconsistent one, is reported as no workbook; other
        // failures to open it are reported as damage.
        if (!zip_) throw Errore{codice == ZIP_ER_NOZIP || codice == ZIP_ER_INCONS ? NonCartella : Danneggiato};
        const zip_int64_t voci = zip_get_num_entries(zip_, 0);
        if (voci < 0 || voci > MaxVociZipXlsx) throw Errore{voci < 0 ? Danneggiato : TroppoGrande};
    }
    ~Archivio() {
        // Closes the archive without writing anything back to the file.
        if (zip_) zip_discard(zip_);
    }
    // The destructor releases the handle, so a copy would release it twice.
    Archivio(const Archivio&) = delete;
    Archivio& operator=(const Archivio&) = delete;

    bool esiste(const QString& nome) const { return indice(nome) >= 0; }

    // The part's bytes; an empty value when the archive holds no such part.
    std::optional<QByteArray> leggi(const QString& nome) const {
        const zip_int64_t i = indice(nome);
        if (i < 0) return std::nullopt;
        zip_file_t* f = zip_fopen_index(zip_, zip_uint64_t(i), 0);
        if (!f) throw Errore{Danneggiato};
        QByteArray dati;
        char blocco[65536];
        for (;;) {
            // The cap is checked on the bytes really unpacked, before they are appended, so it
            // holds whatever size the archive declares for the part.
            const zip_int64_t letti = zip_fread(f, blocco, sizeof blocco);
            if (letti < 0) {
                zip_fclose(f);
                throw Errore{Danneggiato};
            }
            if (letti == 0) break;
            if (dati.size() + letti > MaxByteParteXlsx) {
                zip_fclose(f);
                throw Errore{TroppoGrande};
            }
            dati.append(blocco, qsizetype(letti));
        }
        zip_fclose(f);
        return dati;
    }

private:
    // Names inside the archive have no leading slash, while relationship targets may have one. The
    // exact name is tried first; ignoring case comes second, so that of two names differing in
    // case the exact one wins.
    zip_int64_t indice(const QString& nome) const {
        QString n = nome;
        while (n.startsWith(u'/')) n.remove(0, 1);
        const QByteArray b = n.toUtf8();
        zip_int64_t i = zip_name_locate(zip_, b.constData(), 0);
        if (i < 0) i = zip_name_locate(zip_, b.constData(), ZIP_FL_NOCASE);
        return i;
    }

    zip_t* zip_ = nullptr;
};

// XML booleans come as "1" or "true". An absent attribute reads as an empty text and so counts as
// false; callers whose default is true test for that themselves.
bool Vero(QStringView v) { return v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0; }

// Walks an XML part; errors of the XML become "damaged".
class Lettore : public QXmlStreamReader {
public:
    explicit Lettore(const QByteArray& dati) : QXmlStreamReader(dati) {}
    // Moves to the next token and returns false once the end of the document is reached, so loops
    // that look for a closing tag also stop there. Broken XML throws instead of ending the loop
    // quietly, which would pass off a truncated part as complete.
    bool prossimo() {
        if (atEnd()) return false;
        readNext();
        if (hasError()) throw Errore{Danneggiato};
        return !atEnd();
    }
    // Compares the local name, without its prefix, so the reader works whatever prefix the file
    // gives to the namespace.
    bool inizio(QStringView nome) const { return isStartElement() && name() == nome; }
    bool fine(QStringView nome) const { return isEndElement() && name() == nome; }
    QString attributo(QStringView nome) const {
        for (const QXmlStreamAttribute& a : attributes())
            if (a.name() == nome) return a.value().toString();
        return {};
    }
    // Leaves the reader on the element's own end tag; the caller's next prossimo() then goes on
    // with what follows it.
    QString testoElemento() {
        const QString t = readElementText(QXmlStreamReader::IncludeChildElements);
        if (hasError()) throw Errore{Danneggiato};
        return t;
    }
};

// A part named by a relationship, from the folder of the part that names it.
QString Risolvi(const QString& cartella, const QString& obiettivo) {
    // With folder "xl", the target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml". A
    // target that starts with a slash counts from the root of the archive, so "/xl/styles.xml"
    // gives "xl/styles.xml".
    QString r = obiettivo.startsWith(u'/') ? obiettivo : QDir::cleanPath(cartella + u'/' + obiettivo);
    while (r.startsWith(u'/')) r.remove(0, 1);
    while (r.startsWith(QLatin1String("../"))) r.remove(0, 3);
    return r;
}

// One link from a part to another, its target already resolved to a name Archivio can look up.
struct Relazione {
    QString id;
    QString tipo;  // the last word of its type: "officeDocument", "worksheet", "styles", "sharedStrings"
    QString parte;
};

// A missing relationship part gives an empty list, not an error: the caller then finds no target
// and decides whether it can do without.
std::vector<Relazione> Relazioni(const Archivio& zip, const QString& nome, const QString& cartella) {
    std::vector<Relazione> r;
    const auto dati = zip.leggi(nome);
    if (!dati) return r;
    Lettore x(*dati);
    while (x.prossimo())
        if (x.inizio(u"Relationship"))
            r.push_back({x.attributo(u"Id"), x.attributo(u"Type").section(u'/', -1),
                         Risolvi(cartella, x.attributo(u"Target"))});
    return r;
}

// The first match wins; an empty text means that no relationship has this type.
QString PartePerTipo(const std::vector<Relazione>& relazioni, const QString& tipo) {
    for (const Relazione& r : relazioni)
        if (r.tipo == tipo) return r.parte;
    return {};
}

QString PartePerId(const std::vector<Relazione>& relazioni, const QString& id) {
    for (const Relazione& r : relazioni)
        if (r.id == id) return r.parte;
    return {};
}

// The relationships of a part lie in a "_rels" folder beside it: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels". Without a slash, lastIndexOf gives -1 and the folder part is
// empty.
QString RelazioniDi(const QString& parte) {
    const qsizetype barra = parte.lastIndexOf(u'/');
    return parte.left(barra + 1) + QStringLiteral("_rels/") + parte.mid(barra + 1) + QStringLiteral(".rels");
}

// A colour element: rgb="FFRRGGBB", or one of the first indexed colours; nothing for theme colours.
std::optional<quint32> Colore(const Lettore& x) {
    const QString rgb = x.attributo(u"rgb");
    if (rgb.size() >= 6) {
        bool ok = false;
        // The last six digits are taken, which drops the opacity in front: "FFCC0000" gives
        // 0xCC0000.
        const quint32 v = rgb.right(6).toUInt(&ok, 16);
        if (ok) return v;
    }
    const QString indice = x.attributo(u"indexed");
    if (!indice.isEmpty()) {
        static const quint32 tavolozza[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};
        const int i = indice.toInt();
        // Indexes 8 to 15 repeat the first eight colours: 10 % 8 = 2, red. Higher indexes give no
        // colour.
        if (i >= 0 && i < 16) return tavolozza[i % 8];
    }
    return std::nullopt;
}

// The position of a name is the number StileCella stores for that line, so the order must follow
// its numbering: "dashed" is 3.
const char* const NomiLinee[] = {"none", "thin", "medium", "dashed", "dotted", "thick", "double", "hair",
                                 "mediumDashed", "dashDot", "mediumDashDot", "dashDotDot", "mediumDashDotDot",
                                 "slantDashDot"};
// Here too the position is the stored number, from 0 to MaxMotivo; inserting or moving a name
// would change the pattern of the cells read.
const char* const NomiMotivi[] = {"none", "solid", "mediumGray", "darkGray", "lightGray", "darkHorizontal",
                                  "darkVertical", "darkDown", "darkUp", "darkGrid", "darkTrellis",
                                  "lightHorizontal", "lightVertical", "lightDown", "lightUp", "lightGrid",
                                  "lightTrellis", "gray125", "gray0625"};
// These positions start from 0 while StileCella counts alignments from 1, so the reader adds one:
// "center" is at 2 and becomes 3.
const char* const NomiOrizzontali[] = {"general", "left", "center", "right", "fill", "justify", "centerContinuous"};

// The array's size is deduced from the argument, so a lengthened list needs no other change.
// `predefinito` covers names not in the list and missing attributes.
template <size_t N>
int Indice(const char* const (&nomi)[N], const QString& nome, int predefinito) {
    for (size_t i = 0; i < N; ++i)
        if (nome == QLatin1String(nomi[i])) return int(i);
    return predefinito;
}

// Number formats with these ids are built into the file format and are not written out in the
// styles part. Any id not listed gives an empty text, and the cell keeps the general format.
QString FormatoIncorporato(int id) {
    switch (id) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    default: return {};
    }
}

// The colours are optional so that one that is absent, or given as a theme colour, can be told
// from black.
struct Riempimento {
    int motivo = 0;
    std::optional<quint32> primoPiano, sfondo;
};

// The looks of the workbook, one per cell format index.
std::vector<StileCella> LeggiStili(const QByteArray& dati, const CarattereCella& predefinito) {
    std::map<int, QString> formati;
    std::vector<CarattereCella> caratteri;
    std::vector<Riempimento> riempimenti;
    std::vector<std::array<LineaBordo, 4>> bordi;
    std::vector<StileCella> stili;
    // An xf refers to fonts, fills, borders and formats by position or id, so these must be read
    // before cellXfs, the order in which the file format writes them. Each list gets one entry per
    // element, even a plain one; skipping any would shift the indexes after it.
    Lettore x(dati);
    while (x.prossimo()) {
        if (x.inizio(u"numFmt")) {
            formati[x.attributo(u"numFmtId").toInt()] = x.attributo(u"formatCode");
        } else if (x.inizio(u"font")) {
            CarattereCella c;
            while (x.prossimo() && !x.fine(u"font")) {
                if (!x.isStartElement()) continue;
                const QStringView n = x.name();
                const QString val = x.attributo(u"val");
                // The mere presence of the element switches the look on: <b/> is bold, <b
                // val="0"/> is not.
                const bool acceso = val.isEmpty() || Vero(val);
                if (n == u"b") c.grassetto = acceso;
                else if (n == u"i") c.corsivo = acceso;
                else if (n == u"strike") c.barrato = acceso;
                else if (n == u"u") c.sottolineato = val != QLatin1String("none");
                else if (n == u"sz") c.dimensione = val.toDouble() > 0 ? val.toDouble() : c.dimensione;
                else if (n == u"name") c.nome = val;
                else if (n == u"color") c.colore = Colore(x).value_or(0);
            }
            caratteri.push_back(c);
        } else if (x.inizio(u"fill")) {
            Riempimento r;
            while (x.prossimo() && !x.fine(u"fill")) {
                if (x.inizio(u"patternFill")) r.motivo = Indice(NomiMotivi, x.attributo(u"patternType"), 0);
                else if (x.inizio(u"fgColor")) r.primoPiano = Colore(x);
                else if (x.inizio(u"bgColor")) r.sfondo = Colore(x);
            }
            riempimenti.push_back(r);
        } else if (x.inizio(u"border")) {
            std::array<LineaBordo, 4> b{};
            // The side that a following color element belongs to. The color is a child of the
            // side's element, so `lato` must outlive the start tag; any other element, such as the
            // diagonal, resets it to -1 and its colour is ignored.
            int lato = -1;
            while (x.prossimo() && !x.fine(u"border")) {
                if (!x.isStartElement()) continue;
                const QStringView n = x.name();
                if (n == u"left" || n == u"start") lato = 0;
                else if (n == u"right" || n == u"end") lato = 1;
                else if (n == u"top") lato = 2;
                else if (n == u"bottom") lato = 3;
                else if (n != u"color") lato = -1;
                if (lato >= 0 && n != u"color") {
                    const QString stile = x.attributo(u"style");
                    // No style means no line; a style with an unknown name is drawn thin rather
                    // than lost.
                    b[size_t(lato)].stile = stile.isEmpty() ? 0 : Indice(NomiLinee, stile, 1);
                }
                if (lato >= 0 && n == u"color") b[size_t(lato)].colore = Colore(x).value_or(0);
            }
            bordi.push_back(b);
        } else if (x.inizio(u"cellXfs")) {
            // Looking for xf inside cellXfs alone matters: cellStyleXfs holds elements of the same
            // name, and counting them would shift the indexes the cells use.
            while (x.prossimo() && !x.fine(u"cellXfs")) {
                if (!x.inizio(u"xf")) continue;
                if (stili.size() >= 65536) throw Errore{TroppoGrande};
                StileCella s;
                const int idFormato = x.attributo(u"numFmtId").toInt();
                // A format written in the file wins over the built-in one with the same id.
                const QString formato = formati.count(idFormato) ? formati[idFormato] : FormatoIncorporato(idFormato);
                if (!formato.isEmpty()) s.formatoNumero = FormatoDaFile(formato);
                if (FormatoGenerale(s.formatoNumero)) s.formatoNumero.clear();
                const size_t font = x.attributo(u"fontId").toUInt();
                if (font < caratteri.size()) {
                    CarattereCella c = caratteri[font];
                    // Files may write "Arial" where the sheet says "arial". Taking over the
                    // sheet's spelling lets the comparison below succeed, and a cell in the
                    // default font then keeps `carattere` empty.
                    if (c.nome.compare(predefinito.nome, Qt::CaseInsensitive) == 0) c.nome = predefinito.nome;
                    if (!(c == predefinito)) s.carattere = c;
                }
                const size_t fill = x.attributo(u"fillId").toUInt();
                // Indexes beyond the lists are ignored, here as for fonts and borders: the cell
                // loses that part of its look, but the file is still read.
                if (fill < riempimenti.size() && riempimenti[fill].motivo > 0) {
                    const Riempimento& r = riempimenti[fill];
                    if (r.motivo == 1 && !r.primoPiano) {
                        // A solid fill of a theme colour: left out rather than shown black.
                    } else {
                        s.motivo = r.motivo;
                        s.colorePrimoPiano = r.primoPiano.value_or(0);
                        // The background shows between the lines of a hatched pattern; a solid
                        // fill covers it, so its value is not taken.
                        if (r.motivo > 1) s.coloreSfondo = r.sfondo.value_or(0xFFFFFF);
                    }
                }
                const size_t bordo = x.attributo(u"borderId").toUInt();
                if (bordo < bordi.size()) {
                    s.sinistra = bordi[bordo][0];
                    s.destra = bordi[bordo][1];
                    s.sopra = bordi[bordo][2];
                    s.sotto = bordi[bordo][3];
                }
                while (x.prossimo() && !x.fine(u"xf")) {
                    if (!x.inizio(u"alignment")) continue;
                    // Without a horizontal attribute the index is 0 and the result 1, general.
                    s.orizzontale = Indice(NomiOrizzontali, x.attributo(u"horizontal"), 0) + 1;
                    const QString v = x.attributo(u"vertical");
                    s.verticale = v == QLatin1String("top") ? 1 : (v == QLatin1String("center") ? 2 : 3);
                    s.aCapo = Vero(x.attributo(u"wrapText"));
                }
                stili.push_back(s);
            }
        }
    }
    return stili;
}

// Cells refer to these texts by position, so an empty one must be added too. The runs of a
// formatted text are joined: "Tot" and "ale" in one si give "Totale", and their separate looks are
// dropped.
std::vector<QString> LeggiTestiCondivisi(const QByteArray& dati) {
    std::vector<QString> testi;
    Lettore x(dati);
    while (x.prossimo()) {
        if (!x.inizio(u"si")) continue;
        if (qint64(testi.size()) >= MaxTestiCondivisiXlsx) throw Errore{TroppoGrande};
        QString t;
        while (x.prossimo() && !x.fine(u"si")) {
            if (x.inizio(u"rPh")) {
                x.skipCurrentElement();  // phonetic hints are not part of the text
            } else if (x.inizio(u"t")) {
                t += x.testoElemento();
            }
        }
        testi.push_back(t);
    }
    return testi;
}

// A header or footer without its codes: "&C" and the other section marks, fonts and fields are dropped,
// "&&" gives "&", the sections are joined by blanks. The blanks typed inside a section stay, those at its ends
// included: a header written by this program comes back as it was typed.
QString TestoIntestazione(const QString& codice) {
    // Walks the codes once. "&LA&RB" gives "A  B": the first mark adds nothing because the text is
    // still empty, the second adds the two joining blanks.
    QString t;
    qsizetype finePrimaDelGiunto = -1;  // the length before the last joining blanks, while nothing follows them
    for (qsizetype i = 0; i < codice.size(); ++i) {
        const QChar c = codice[i];
        if (c != u'&') {
            t += c;
            finePrimaDelGiunto = -1;
            continue;
        }
        if (++i >= codice.size()) break;
        const QChar d = codice[i];
        if (d == u'&') {
            t += u'&';
            finePrimaDelGiunto = -1;
        } else if (d == u'"') {
            const qsizetype fine = codice.indexOf(u'"', i + 1);
            // A font name without its closing quote swallows the rest of the text.
            i = fine < 0 ? codice.size() : fine;
        } else if (d.isDigit()) {
            while (i + 1 < codice.size() && codice[i + 1].isDigit()) ++i;
        } else if ((d == u'L' || d == u'C' || d == u'R') && !t.isEmpty() && !t.endsWith(u' ')) {
            // Remembers where the text ended, in case the section now starting turns out empty;
            // the next character written clears the mark.
            finePrimaDelGiunto = t.size();
            t += QStringLiteral("  ");
        }
    }
    // Takes away joining blanks with nothing after them: "&LA&R" gives "A", while blanks typed by
    // the user are kept because they had cleared the mark.
    if (finePrimaDelGiunto >= 0) t.truncate(finePrimaDelGiunto);
    return t;
}

// The first cell of a shared formula and the formula as written there. `formula` is empty when its
// text cannot be read, and the other cells of the group then fall back on their stored values.
struct FormulaCondivisa {
    int riga = 0, colonna = 0;
    std::optional<Formula> formula;
};

// Walks the sheet part in document order, applying settings, column widths and rows as they come.
// Rows and cells may leave out their reference, which then follows from the one before; `celle`
// counts across all rows, so the limit holds for the whole sheet.
void LeggiFoglio(const QByteArray& dati, const std::vector<QString>& testi, const std::vector<StileCella>& stili,
                 FoglioDati& f) {
    Lettore x(dati);
    std::map<QString, FormulaCondivisa> condivise;
    qint64 celle = 0;
    int rigaCorrente = 0;
    while (x.prossimo()) {
        if (x.inizio(u"sheetView")) {
            const QString zoom = x.attributo(u"zoomScale");
            if (zoom.toDouble() > 0) f.impostaZoom(zoom.toDouble());
            const QString griglia = x.attributo(u"showGridLines");
            f.impostaGrigliaVisibile(griglia.isEmpty() || Vero(griglia));
        } else if (x.inizio(u"col")) {
            // Other programs may give a width to columns far beyond this sheet. Such a block is
            // cut at the last column, 1 to 16384 becoming 1 to 256, and one that starts past it is
            // skipped.
            const int primo = x.attributo(u"min").toInt(), ultimo = std::min(x.attributo(u"max").toInt(), MaxColonneFoglio);
            const double larghezza = x.attributo(u"width").toDouble();
            if (primo >= 1 && primo <= ultimo && !x.attributo(u"width").isEmpty()) {
                // The file's width holds the cell's padding of 5 pixels of a 7-pixel digit.
                const int unita = larghezza <= 0 || Vero(x.attributo(u"hidden"))
                                      ? 0
                                      : int(std::lround(std::max(0.0, larghezza - 5.0 / 7.0) * 256));
                if (unita != LarghezzaColonnaPredefinita) f.impostaLarghezzaColonne(primo, ultimo, unita);
            }
        } else if (x.inizio(u"row")) {
            const QString r = x.attributo(u"r");
            rigaCorrente = r.isEmpty() ? rigaCorrente + 1 : r.toInt();
            if (rigaCorrente < 1 || rigaCorrente > MaxRigheFoglio) throw Errore{rigaCorrente < 1 ? Danneggiato : TroppoGrande};
            if (Vero(x.attributo(u"customHeight")) || !x.attributo(u"ht").isEmpty()) {
                const double ht = x.attributo(u"ht").toDouble();
                // The file gives points, the sheet takes twentieths of a point: 12.75 becomes 255.
                if (ht > 0) f.impostaAltezzaRighe(rigaCorrente, rigaCorrente, int(std::lround(ht * 20)));
            }
            int colonnaCorrente = 0;
            while (x.prossimo() && !x.fine(u"row")) {
                if (!x.inizio(u"c")) continue;
                if (++celle > MaxCelleXlsx) throw Errore{TroppoGrande};
                // LeggiRiferimento changes these two only when it succeeds, so a cell without a
                // reference lies just right of the one before.
                int riga = rigaCorrente, colonna = colonnaCorrente + 1;
                const QString rif = x.attributo(u"r");
                if (!rif.isEmpty() && !LeggiRiferimento(rif, riga, colonna)) {
                    // A well-formed reference beyond the sheet's last row or column, or no reference at all.
                    static const QRegularExpression forma(QStringLiteral("^[A-Za-z]{1,3}[0-9]{1,7}$"));
                    // "IW1", column 257, has the right form and is reported as too large; "1A" is
                    // reported as damage.
                    throw Errore{forma.match(rif).hasMatch() ? TroppoGrande : Danneggiato};
                }
                colonnaCorrente = colonna;
                const QString tipo = x.attributo(u"t");
                const QString indiceStile = x.attributo(u"s");
                // The children of the cell are gathered first and judged after its end tag, since
                // formula, value and inline text have to be weighed together.
                QString valore, formula, tipoFormula, gruppo, testoInLinea;
                bool haValore = false, haFormula = false;
                while (x.prossimo() && !x.fine(u"c")) {
                    if (x.inizio(u"v")) {
                        valore = x.testoElemento();
                        haValore = true;
                    } else if (x.inizio(u"f")) {
                        tipoFormula = x.attributo(u"t");
                        gruppo = x.attributo(u"si");
                        formula = x.testoElemento();
                        haFormula = true;
                    } else if (x.inizio(u"t")) {
                        testoInLinea += x.testoElemento();
                    } else if (x.inizio(u"rPh")) {
                        x.skipCurrentElement();
                    }
                }
                if (!indiceStile.isEmpty()) {
                    const size_t s = indiceStile.toUInt();
                    // Set before the value, because the formula branches below leave the loop
                    // early, and so that an empty cell with borders or a fill keeps them.
                    if (s < stili.size() && !stili[s].predefinito()) f.impostaStile(riga, colonna, stili[s]);
                }
                // The stored value.
                ValoreCella v;
                if (tipo == QLatin1String("s")) {
                    bool ok = false;
                    const qulonglong i = valore.toULongLong(&ok);
                    // A missing, unreadable or too high index means the cell's text is unknown;
                    // the file is refused rather than a wrong text shown.
                    if (!ok || i >= testi.size()) throw Errore{Danneggiato};
                    v = ValoreCella::diTesto(testi[size_t(i)]);
                } else if (tipo == QLatin1String("inlineStr")) {
                    v = ValoreCella::diTesto(testoInLinea);
                } else if (tipo == QLatin1String("str") || tipo == QLatin1String("d")) {
                    v = ValoreCella::diTesto(valore);
                } else if (tipo == QLatin1String("b")) {
                    v = ValoreCella::diTesto(Vero(valore) ? QStringLiteral("VERO") : QStringLiteral("FALSO"));
                } else if (tipo == QLatin1String("e")) {
                    // An error code typed as a constant becomes plain text; with a formula it
                    // stays an error, as the formula's stored result.
                    v = haFormula ? ValoreCella::errore(valore) : ValoreCella::diTesto(valore);
                } else if (haValore && !valore.isEmpty()) {
                    bool ok = false;
                    const double n = valore.toDouble(&ok);
                    if (!ok) throw Errore{Danneggiato};
                    v = ValoreCella::diNumero(n);
                }
                // A formula shared by a block of cells is written out in its first cell only.
                if (haFormula && tipoFormula == QLatin1String("shared") && !gruppo.isEmpty()) {
                    auto it = condivise.find(gruppo);
                    if (!formula.isEmpty()) {
                        // The formula is kept for the rest of its group, while this cell itself
                        // goes on to the ordinary formula branch below. A cell of the group that
                        // came before this one would not find it.
                        condivise[gruppo] = {riga, colonna, Formula::leggi(formula)};
                    } else if (it != condivise.end() && it->second.formula) {
                        Formula copia = *it->second.formula;
                        // The references move by the distance from the first cell: "A2*2" written
                        // in B2 becomes "A5*2" in B5, three rows down. Working on a copy keeps the
                        // stored formula at its starting point for the next cell.
                        copia.trasla(riga - it->second.riga, colonna - it->second.colonna);
                        f.impostaFormula(riga, colonna, copia.testo());
                        continue;
                    } else {
                        haFormula = false;  // only its stored value can be kept
                    }
                }
                if (haFormula && !formula.isEmpty()) {
                    // A formula the sheet does not accept is kept as its text together with the
                    // value stored in the file.
                    if (!f.impostaFormula(riga, colonna, formula)) f.impostaFormulaEsterna(riga, colonna, formula, v);
                    continue;
                }
                // Empty cells and empty texts write nothing, so they do not fill the sheet with
                // blank contents.
                if (v.tipo == ValoreCella::Tipo::Numero) f.impostaNumero(riga, colonna, v.numero);
                else if (!v.vuoto() && !v.testo.isEmpty()) f.impostaTesto(riga, colonna, v.testo);
            }
        } else if (x.inizio(u"printOptions")) {
            f.impostaGrigliaStampata(Vero(x.attributo(u"gridLines")));
        } else if (x.inizio(u"pageSetup")) {
            f.impostaOrizzontale(x.attributo(u"orientation") == QLatin1String("landscape"));
        } else if (x.inizio(u"oddHeader")) {
            f.impostaIntestazione(TestoIntestazione(x.testoElemento()));
        } else if (x.inizio(u"oddFooter")) {
            f.impostaPiePagina(TestoIntestazione(x.testoElemento()));
        }
    }
}

}  // namespace

// Reads everything into `nuovo` and touches `foglio` in the last step, so that a failure halfway
// leaves the caller's sheet as it was.
bool LeggiCartellaXlsx(const QString& percorso, FoglioDati& foglio, QString* errore) {
    try {
        const QFileInfo info(percorso);
        if (!info.isFile() || !info.isReadable())
            throw Errore{QStringLiteral("Impossibile aprire il file %1.").arg(QDir::toNativeSeparators(percorso))};
        if (info.size() > MaxByteFileXlsx) throw Errore{TroppoGrande};
        const Archivio zip(percorso);
        const auto principali = Relazioni(zip, QStringLiteral("_rels/.rels"), QString());
        const QString cartellaDiLavoro = PartePerTipo(principali, QStringLiteral("officeDocument"));
        // A zip archive of another kind gets this far, then fails for lack of a main document.
        if (cartellaDiLavoro.isEmpty() || !zip.esiste(cartellaDiLavoro)) throw Errore{NonCartella};
        const qsizetype barra = cartellaDiLavoro.lastIndexOf(u'/');
        const auto relazioni = Relazioni(zip, RelazioniDi(cartellaDiLavoro), barra < 0 ? QString() : cartellaDiLavoro.left(barra));

        // The first sheet of the workbook.
        QString nomeFoglio, idFoglio;
        {
            // Dereferenced without a test because esiste() has just found this part. The loop
            // stops at the first sheet element that has an id.
            Lettore x(*zip.leggi(cartellaDiLavoro));
            while (x.prossimo() && idFoglio.isEmpty())
                if (x.inizio(u"sheet")) {
                    nomeFoglio = x.attributo(u"name");
                    // The file writes this attribute as "r:id"; attributo() compares local names,
                    // so "id" finds it and "sheetId" does not match.
                    idFoglio = x.attributo(u"id");
                }
        }
        const QString parteDelFoglio = idFoglio.isEmpty() ? QString() : PartePerId(relazioni, idFoglio);
        const auto datiFoglio = parteDelFoglio.isEmpty() ? std::nullopt : zip.leggi(parteDelFoglio);
        if (!datiFoglio) throw Errore{NonCartella};

        FoglioDati nuovo;
        // Must come before LeggiFoglio, which changes this setting if it meets a printOptions
        // element.
        nuovo.impostaGrigliaStampata(false);  // printed only when the sheet's print options say so
        std::vector<QString> testi;
        // Shared texts are optional: without the part the list stays empty, which does no harm
        // unless a cell refers to it, and that counts as damage. Missing styles are milder, as
        // cells then keep the default look.
        if (const auto dati = zip.leggi(PartePerTipo(relazioni, QStringLiteral("sharedStrings")))) testi = LeggiTestiCondivisi(*dati);
        std::vector<StileCella> stili;
        if (const auto dati = zip.leggi(PartePerTipo(relazioni, QStringLiteral("styles"))))
            stili = LeggiStili(*dati, nuovo.caratterePredefinito());
        LeggiFoglio(*datiFoglio, testi, stili, nuovo);
        nuovo.impostaNomeFoglio(nomeFoglio);
        nuovo.impostaTitolo(nomeFoglio);
        foglio.sostituisciCon(nuovo);
        return true;
    } catch (const Errore& e) {
        if (errore) *errore = e.messaggio;
        return false;
    } catch (const std::bad_alloc&) {
        if (errore) *errore = TroppoGrande;
        return false;
    }
}

}  // namespace plimo

// The RTF reader: one pass over the bytes, a stack of group states, and the document built as it goes.
#include "office/file_documento.h"
#include "office/rtf.h"

#include <QMap>
#include <array>
#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

namespace plimo {

namespace {

// ProprietaTabella: the row of a table within a table (\nesttableprops), which holds no text.
// Elenco: the numbering of a paragraph (\pn), SegnoElenco the mark's text within it (\pntxtb, \pntxta).
// TabellaElenchi: the lists a document's paragraphs name by \ls (\listtable, \listoverridetable), TestoLivello
// the mark of one of their levels (\leveltext).
enum class Destinazione { Testo, Salta, TabellaFont, TabellaColori, Immagine, IstruzioneCampo, ProprietaTabella,
                          Elenco, SegnoElenco, TabellaElenchi, TestoLivello };

struct StatoGruppo {
    Destinazione destinazione = Destinazione::Testo;
    FormatoCaratteri formato;
    AllineamentoParagrafo allineamento = AllineamentoParagrafo::Sinistra;
    std::vector<int> tabulazioni;
    bool inTabella = false;
    int livelloTabella = 0;  // \itap: 1 a table's cell, 2 a cell of a table within it, and so on
    TipoElenco elenco = TipoElenco::Nessuno;  // the paragraph's list (\pn)
    int rientro = 0;         // \li in twips
    int rientroDestro = 0;   // \ri
    int primaRiga = 0;       // \fi
    int spazioPrima = 0;     // \sb
    int spazioDopo = 0;      // \sa
    bool lineaSotto = false; // \brdrb
    int interlinea = 0;      // \sl
    bool interlineaMultipla = false;  // \slmult1
    int elencoLs = 0;        // the list named by \ls (0: none)
    int livelloLs = 0;       // \ilvl: its level from 0
    int saltoUnicode = 1;   // characters after \u that stand in for it (\uc)
    bool apreCampo = false; // this group is a \field
};

// The value of each byte as a hex digit, in either case; 0xFF for any other byte.
constexpr std::array<quint8, 256> kValoriEsadecimali = [] {
    std::array<quint8, 256> t{};
    for (int b = 0; b < 256; ++b) t[size_t(b)] = 0xFF;
    for (int b = 0; b < 10; ++b) t[size_t('0' + b)] = quint8(b);
    for (int b = 0; b < 6; ++b) t[size_t('a' + b)] = t[size_t('A' + b)] = quint8(10 + b);
    return t;
}();

// The bytes that end a run of a picture's text: a group's braces, a control word, a line end (which the file's
// measure does not count as the picture's).
constexpr std::array<bool, 256> kFineTestoImmagine = [] {
    std::array<bool, 256> t{};
    for (const char c : {'{', '}', '\\', '\r', '\n'}) t[size_t(uchar(c))] = true;
    return t;
}();

// Destinations that never hold the document's text.
bool DaSaltare(const QByteArray& parola) {
    static const char* const kNomi[] = {
        "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
        "footerf", "footnote", "listtext", "rsidtbl", "generator", "xmlnstbl", "themedata",
        "colorschememapping", "latentstyles", "datastore", "filetbl", "revtbl", "object", "pntext", "pntxta",
        "pntxtb", "private", "annotation", "atnid", "atnauthor", "bkmkstart", "bkmkend", "xe", "tc", "txe",
        "nonshppict", "template", "userprops", "docvar", "mmathPr", "pgdsctbl",
    };
    for (const char* n : kNomi)
        if (parola == n) return true;
    return false;
}

// A table's row as its words describe it: the right edges of its cells and the lines drawn around them.
struct ProprietaRiga {
    std::vector<int> bordi;
    std::vector<quint8> unioni;  // for each cell, how it is joined to its neighbours (SegniUnione)
    quint8 unioneCella = 0;      // that of the cell being described
    std::vector<int> sfondi;     // for each cell, its background in the colour table (0: none)
    int sfondoCella = 0;
    // For each cell, its own format; that of the cell being described, and the units (\clpadfl and its
    // kind, 3 twips) and values (\clpadl and its kind) of its room on each side, left, top, right, bottom.
    std::vector<FormatoCella> formati;
    FormatoCella formatoCella;
    std::array<int, 4> unitaMargini{};
    std::array<int, 4> margini{};
    AllineamentoParagrafo allineamento = AllineamentoParagrafo::Sinistra;  // \trqc, \trqr
    // The width each cell asks for (\clftsWidth: 1 none of its own, 2 fiftieths of a percent, 3 twips, of
    // \clwWidth), that of the table (\trftsWidth, \trwWidth), and whether the row fits its words (\trautofit1).
    std::vector<std::pair<int, int>> richieste;
    std::pair<int, int> richiestaCella;
    std::pair<int, int> richiestaTabella;
    bool adatta = false;
    // The room in and between the cells, and their own lines, in our words.
    int margine = MargineCelleProprio;
    int spazio = 0;
    bool separate = false;
    bool linea = false;  // the words that follow describe a line of the row's cells
    StileBordo stile = StileBordo::Nessuno;
    int spessore = 0;
    int coloreLinee = 0;  // the lines' colour in the colour table (0: none)
    // The sides on which the cell being described draws lines of its own (\plimolineecella: 1 left, 2 top,
    // 4 right, 8 bottom), and the side whose line the words that follow describe (-1: none of them).
    int latiPropri = 0;
    int latoProprio = -1;
};

// How a cell is joined: the first of a join across columns (\clmgf), covered by one (\clmrg), the same down
// the rows (\clvmgf, \clvmrg).
enum SegniUnione : quint8 { PrimaColonna = 1, ColonnaUnita = 2, PrimaRiga = 4, RigaUnita = 8 };

// The joins of a table read from each row's cells' SegniUnione: a join starts at a first cell and takes the
// covered cells that follow it, across and down.
std::vector<UnioneCelle> UnioniDa(const std::vector<std::vector<quint8>>& segni) {
    std::vector<UnioneCelle> unioni;
    const auto segno = [&](int r, int c) { return c < int(segni[r].size()) ? segni[r][c] : quint8(0); };
    for (int r = 0; r < int(segni.size()); ++r) {
        for (int c = 0; c < int(segni[r].size()); ++c) {
            const quint8 s = segni[r][c];
            if (s & (ColonnaUnita | RigaUnita)) continue;
            UnioneCelle u{r, c, 1, 1};
            if (s & PrimaColonna)
                while (segno(r, c + u.colonne) & ColonnaUnita) ++u.colonne;
            if (s & PrimaRiga)
                while (r + u.righe < int(segni.size()) && (segno(r + u.righe, c) & RigaUnita)) ++u.righe;
            if (u.righe > 1 || u.colonne > 1) unioni.push_back(u);
        }
    }
    return unioni;
}

// A table being read: its rows so far, the row and the cell being read, the description of its rows.
struct LivelloTabella {
    std::shared_ptr<Tabella> tabella = std::make_shared<Tabella>();
    std::vector<std::vector<quint8>> unioni;  // each row's cells' SegniUnione
    std::vector<std::vector<int>> sfondi;     // each row's cells' backgrounds
    std::vector<std::vector<FormatoCella>> formati;  // each row's cells' own formats
    QList<QList<Paragrafo>> riga;
    QList<Paragrafo> cella;
    ProprietaRiga proprieta;
};

class LettoreRtf {
public:
    LettoreRtf(const QByteArray& dati, const LimitiDocumento& limiti) : d_(dati), limiti_(limiti) {}

    bool leggi(DocumentoTesto& documento) {
        // Pictures are written as hex, two characters a byte: they count at their bytes against the file cap.
        if (d_.size() > ByteFileMassimi(limiti_)) return oltre(LimiteSuperato::File);
        if (!d_.startsWith("{\\rtf")) return false;
        while (pos_ < d_.size()) {
            const char c = d_[pos_];
            if (c == '{') {
                ++pos_;
                if (int(pila_.size()) >= limiti_.profonditaMassima) return oltre(LimiteSuperato::Gruppi);
                if (pos_ - testoImmagini_ / 2 > limiti_.byteMassimi) return oltre(LimiteSuperato::File);
                pila_.push_back(pila_.empty() ? StatoGruppo{} : stato());
                pila_.back().apreCampo = false;
            } else if (c == '}') {
                ++pos_;
                if (pila_.empty()) return false;
                // The last paragraph, closed by the end of the document rather than by \par, takes the
                // alignment and tab stops in force.
                if (pila_.size() == 1) chiudiParagrafo();
                if (!chiudiGruppo()) return false;
                if (pila_.empty() && d_.size() - testoImmagini_ / 2 > limiti_.byteMassimi) return oltre(LimiteSuperato::File);
                if (pila_.empty()) return soloSpaziDopo() && concludi(documento);
            } else if (c == '\\') {
                if (pila_.empty()) return false;
                if (!parolaDiControllo()) return false;
            } else if (c == '\r' || c == '\n') {
                ++pos_;
            } else {
                if (pila_.empty()) return false;
                if (stato().destinazione == Destinazione::Immagine && saltaDaFare_ == 0) {
                    if (!testoImmagine()) return false;
                    continue;
                }
                ++pos_;
                if (!carattere(DaCp1252(static_cast<uchar>(c)))) return false;
            }
        }
        return false;  // a group never closed
    }

    // The cap the document went beyond, when it was refused for one.
    LimiteSuperato superato() const { return superato_; }

private:
    bool oltre(LimiteSuperato limite) {
        superato_ = limite;
        return false;
    }

    // After the document's group only blanks and NULs may follow.
    bool soloSpaziDopo() const {
        for (qsizetype i = pos_; i < d_.size(); ++i)
            if (!std::isspace(static_cast<uchar>(d_[i])) && d_[i] != '\0') return false;
        return true;
    }

    bool concludi(DocumentoTesto& documento) {
        if (!portaA(0) || !paroleEntro(paragrafo_)) return false;
        doc_.blocchi.append(Blocco{paragrafo_, nullptr});
        // The document's font (\deff, read before or after its table) is that of the text that names none, or
        // names one the table lacks.
        if (carattereBase_ >= 0) doc_.carattere = font_.value(carattereBase_);
        if (!doc_.carattere.isEmpty()) ConCarattere(doc_.blocchi, doc_.carattere);
        documento = std::move(doc_);
        return true;
    }

    static void ConCarattere(Paragrafo& p, const QString& carattere) {
        if (p.tabellaInterna) ConCarattere(*p.tabellaInterna, carattere);
        for (Pezzo& z : p.pezzi)
            if (z.tipo != Pezzo::Tipo::Immagine && z.formato.carattere.isEmpty()) z.formato.carattere = carattere;
    }
    static void ConCarattere(Tabella& t, const QString& carattere) {
        for (auto& riga : t.righe)
            for (auto& cella : riga)
                for (Paragrafo& p : cella) ConCarattere(p, carattere);
    }
    static void ConCarattere(QList<Blocco>& blocchi, const QString& carattere) {
        for (Blocco& b : blocchi) {
            if (b.tabella) ConCarattere(*b.tabella, carattere);
            else ConCarattere(b.paragrafo, carattere);
        }
    }

    StatoGruppo& stato() { return pila_.back(); }

    // ---- control words ----

    bool parolaDiControllo() {
        ++pos_;  // the backslash
        if (pos_ >= d_.size()) return false;
        const char c = d_[pos_];
        if (!std::isalpha(static_cast<uchar>(c))) {
            ++pos_;
            return simbolo(c);
        }
        QByteArray parola;
        while (pos_ < d_.size() && std::isalpha(static_cast<uchar>(d_[pos_]))) {
            if (parola.size() >= 32) return false;
            parola += d_[pos_++];
        }
        bool conNumero = false;
        qint64 numero = 0;
        bool negativo = false;
        if (pos_ < d_.size() && d_[pos_] == '-') {
            negativo = true;
            ++pos_;
        }
        int cifre = 0;
        while (pos_ < d_.size() && std::isdigit(static_cast<uchar>(d_[pos_]))) {
            if (++cifre > 10) return false;
            numero = numero * 10 + (d_[pos_++] - '0');
            conNumero = true;
        }
        if (negativo) numero = -numero;
        if (numero > 2147483647 || numero < -2147483647) return false;
        if (pos_ < d_.size() && d_[pos_] == ' ') ++pos_;  // the delimiting blank belongs to the word
        return parolaConValore(parola, conNumero, static_cast<int>(numero));
    }

    bool simbolo(char c) {
        switch (c) {
        case '\\': case '{': case '}': return carattere(QLatin1Char(c));
        case '~': return carattere(QChar(0x00A0));
        case '_': return carattere(QChar(0x2011));
        case '\'': {
            if (pos_ + 2 > d_.size()) return false;
            bool ok = false;
            const int v = QByteArray(d_.constData() + pos_, 2).toInt(&ok, 16);
            if (!ok) return false;
            pos_ += 2;
            if (saltaDaFare_ > 0) {
                --saltaDaFare_;
                return true;
            }
            return carattere(DaCp1252(static_cast<uchar>(v)));
        }
        case '*':
            asterisco_ = true;
            return true;
        case '\r': case '\n': return fineParagrafo();
        default: return true;  // \- \: \| and the like: nothing to keep
        }
    }

    bool parolaConValore(const QByteArray& p, bool conNumero, int n) {
        const bool asterisco = asterisco_;
        asterisco_ = false;
        StatoGruppo& s = stato();
        if (p == "bin") return binario(conNumero ? n : 0);
        if (s.destinazione == Destinazione::Salta) return true;
        // Destinations.
        if (p == "fonttbl") { s.destinazione = Destinazione::TabellaFont; return true; }
        if (p == "colortbl") { s.destinazione = Destinazione::TabellaColori; coloreAperto_ = false; return true; }
        if (p == "pict") {
            s.destinazione = Destinazione::Immagine;
            immagine_ = Pezzo{};
            immagine_.tipo = Pezzo::Tipo::Immagine;
            immagineValida_ = false;
            mezzoByte_ = -1;
            spazioStimato_ = false;
            scalaX_ = scalaY_ = 100;
            return true;
        }
        if (p == "fldinst") { s.destinazione = Destinazione::IstruzioneCampo; istruzione_.clear(); return true; }
        if (p == "listtable" || p == "listoverridetable") { s.destinazione = Destinazione::TabellaElenchi; return true; }
        if (s.destinazione == Destinazione::TabellaElenchi || s.destinazione == Destinazione::TestoLivello)
            return parolaElenchi(p, n);
        if (p == "fldrslt") { s.destinazione = Destinazione::Testo; return true; }
        // A table within a table: its row's cells and lines, and the plain text written for readers that do
        // not know such tables (left out here).
        if (p == "nesttableprops") { s.destinazione = Destinazione::ProprietaTabella; return true; }
        if (p == "nonesttables") { s.destinazione = Destinazione::Salta; return true; }
        // A paragraph's numbering: its words describe the paragraph of the group that holds it.
        if (p == "pn" && s.destinazione == Destinazione::Testo && pila_.size() >= 2) {
            s.destinazione = Destinazione::Elenco;
            gruppoElenco_ = pila_.size() - 2;
            pila_[gruppoElenco_].elenco = TipoElenco::Numeri;
            return true;
        }
        if ((p == "pntxtb" || p == "pntxta") && s.destinazione == Destinazione::Elenco) {
            s.destinazione = p == "pntxtb" ? Destinazione::SegnoElenco : Destinazione::Salta;
            return true;
        }
        if (p == "field") {
            s.apreCampo = true;
            istruzione_.clear();
            campoNostro_ = false;
            return true;
        }
        if (asterisco || DaSaltare(p)) {
            if (p != "shppict") s.destinazione = Destinazione::Salta;
            return true;
        }
        if (s.destinazione == Destinazione::Immagine) {
            if (p == "pngblip") { immagineValida_ = true; immagine_.jpeg = false; }
            else if (p == "jpegblip") { immagineValida_ = true; immagine_.jpeg = true; }
            else if (p == "picwgoal") immagine_.larghezza = qBound(0, n, 1 << 20);
            else if (p == "pichgoal") immagine_.altezza = qBound(0, n, 1 << 20);
            else if (p == "picscalex") scalaX_ = qBound(1, n, 1000);
            else if (p == "picscaley") scalaY_ = qBound(1, n, 1000);
            return true;
        }
        if (s.destinazione == Destinazione::TabellaFont) {
            if (p == "f") { fontCorrente_ = n; nomeFont_.clear(); }
            return true;
        }
        if (s.destinazione == Destinazione::TabellaColori) {
            if (p == "red") { rosso_ = qBound(0, n, 255); coloreAperto_ = true; }
            else if (p == "green") { verde_ = qBound(0, n, 255); coloreAperto_ = true; }
            else if (p == "blue") { blu_ = qBound(0, n, 255); coloreAperto_ = true; }
            return true;
        }
        if (s.destinazione == Destinazione::IstruzioneCampo || s.destinazione == Destinazione::SegnoElenco) return true;
        if (s.destinazione == Destinazione::Elenco) {
            static const struct {
                const char* parola;
                TipoElenco tipo;
            } kTipi[] = {{"pnlvlblt", TipoElenco::Punto},          {"pndec", TipoElenco::Numeri},
                         {"pnlcltr", TipoElenco::LettereMinuscole}, {"pnucltr", TipoElenco::LettereMaiuscole},
                         {"pnlcrm", TipoElenco::RomaniMinuscoli},   {"pnucrm", TipoElenco::RomaniMaiuscoli}};
            for (const auto& t : kTipi)
                if (p == t.parola && gruppoElenco_ < pila_.size()) pila_[gruppoElenco_].elenco = t.tipo;
            return true;
        }
        if (s.destinazione == Destinazione::ProprietaTabella) {
            if (p == "nestrow") return fineRigaInterna();
            parolaDiRiga(p, conNumero, n);
            return superato_ == LimiteSuperato::Nessuno;
        }

        FormatoCaratteri& f = s.formato;
        const bool acceso = !conNumero || n != 0;
        // Characters.
        // \plain goes back to the document's font (\deff), which is given to the text once the file is read.
        if (p == "plain") { f = FormatoCaratteri{}; return true; }
        if (p == "deff") { carattereBase_ = std::max(0, n); return true; }
        if (p == "b") { f.grassetto = acceso; return true; }
        if (p == "i") { f.corsivo = acceso; return true; }
        if (p == "ul") { f.sottolineato = acceso; return true; }
        if (p == "ulnone") { f.sottolineato = false; return true; }
        if (p == "strike") { f.barrato = acceso; return true; }
        if (p == "super") { f.posizione = acceso ? 1 : 0; return true; }
        if (p == "sub") { f.posizione = acceso ? -1 : 0; return true; }
        if (p == "nosupersub") { f.posizione = 0; return true; }
        if (p == "fs") { f.mezziPunti = qBound(0, n, 3276); return true; }
        if (p == "f") { f.carattere = font_.value(n); return true; }
        if (p == "cf") { f.colore = colore(n); return true; }
        if (p == "cb" || p == "chcbpat" || p == "highlight") { f.sfondo = colore(n); return true; }
        if (p == "uc") { s.saltoUnicode = qBound(0, n, 10); return true; }
        if (p == "u") {
            const int codice = n < 0 ? n + 65536 : n;
            if (codice < 0 || codice > 0xFFFF) return false;
            if (!carattere(QChar(static_cast<char16_t>(codice)))) return false;
            saltaDaFare_ = s.saltoUnicode;
            return true;
        }
        // Paragraphs.
        if (p == "pard") {
            s.allineamento = AllineamentoParagrafo::Sinistra;
            s.tabulazioni.clear();
            s.inTabella = false;
            s.livelloTabella = 0;
            s.elenco = TipoElenco::Nessuno;
            s.rientro = s.rientroDestro = s.primaRiga = s.spazioPrima = s.spazioDopo = 0;
            s.lineaSotto = false;
            s.interlinea = 0;
            s.interlineaMultipla = false;
            s.elencoLs = s.livelloLs = 0;
            return true;
        }
        if (p == "li") { s.rientro = qBound(0, n, 1 << 20); return true; }
        if (p == "ri") { s.rientroDestro = qBound(0, n, 1 << 20); return true; }
        if (p == "fi") { s.primaRiga = qBound(-(1 << 20), n, 1 << 20); return true; }
        if (p == "sb") { s.spazioPrima = qBound(0, n, 1 << 16); return true; }
        if (p == "sa") { s.spazioDopo = qBound(0, n, 1 << 16); return true; }
        if (p == "sl") { s.interlinea = qBound(-InterlineaMassima, n, InterlineaMassima); return true; }
        if (p == "slmult") { s.interlineaMultipla = n == 1; return true; }
        if (p == "ls") { s.elencoLs = std::max(0, n); return true; }
        if (p == "ilvl") { s.livelloLs = qBound(0, n, LivelliElencoMassimi - 1); return true; }
        // A line under the paragraph (\brdrb and its style; \brdrnone takes it away); the words of the other
        // sides of a paragraph or a cell are no line under it.
        if (p == "brdrb") {
            s.lineaSotto = bordoSotto_ = true;
        } else if (p == "brdrt" || p == "brdrl" || p == "brdrr" || p == "box" || p.startsWith("clbrdr") ||
                   p.startsWith("trbrdr")) {
            bordoSotto_ = false;
        } else if (p == "brdrnone" && bordoSotto_) {
            s.lineaSotto = false;
        }
        if (p == "ql") { s.allineamento = AllineamentoParagrafo::Sinistra; return true; }
        if (p == "qc") { s.allineamento = AllineamentoParagrafo::Centro; return true; }
        if (p == "qr") { s.allineamento = AllineamentoParagrafo::Destra; return true; }
        if (p == "qj") { s.allineamento = AllineamentoParagrafo::Giustificato; return true; }
        if (p == "tx") {
            if (s.tabulazioni.size() < 64) s.tabulazioni.push_back(qBound(0, n, 1 << 20));
            return true;
        }
        if (p == "intbl") { s.inTabella = true; return true; }
        if (p == "itap") { s.livelloTabella = conNumero ? std::max(0, n) : 1; return true; }
        if (p == "par") return fineParagrafo();
        if (p == "line") return carattere(QChar(0x2028));
        if (p == "tab") return carattere(QLatin1Char('\t'));
        if (p == "emdash") return carattere(QChar(0x2014));
        if (p == "endash") return carattere(QChar(0x2013));
        if (p == "lquote") return carattere(QChar(0x2018));
        if (p == "rquote") return carattere(QChar(0x2019));
        if (p == "ldblquote") return carattere(QChar(0x201C));
        if (p == "rdblquote") return carattere(QChar(0x201D));
        if (p == "bullet") return carattere(QChar(0x2022));
        // Tables.
        if (parolaDiRiga(p, conNumero, n)) return superato_ == LimiteSuperato::Nessuno;
        if (p == "cell") return fineCella(1);
        if (p == "nestcell") return fineCella(std::max(2, profondita()));
        if (p == "row") return portaA(1) && fineRiga(livelli_.empty() ? nullptr : &livelli_.back(), rigaEsterna_);
        if (p == "nestrow") return fineRigaInterna();
        // Page.
        if (p == "paperw") return attributo(0, n);
        if (p == "paperh") return attributo(1, n);
        if (p == "margl") return attributo(2, n);
        if (p == "margt") return attributo(3, n);
        if (p == "margr") return attributo(4, n);
        if (p == "margb") return attributo(5, n);
        return true;  // a word not known here
    }

    // The row being described: that of a table within a table inside \nesttableprops, else that of the
    // outermost table.
    ProprietaRiga& proprieta() {
        if (stato().destinazione != Destinazione::ProprietaTabella) return rigaEsterna_;
        return livelli_.size() >= 2 ? livelli_.back().proprieta : scarto_;
    }

    // A word that describes a table's row (its cells' right edges and lines); false for any other word.
    bool parolaDiRiga(const QByteArray& p, bool conNumero, int n) {
        ProprietaRiga& r = proprieta();
        if (p == "trowd") {
            r = ProprietaRiga{};
            return true;
        }
        // A line of a cell's side: the cell's own on a side \plimolineecella names, else one of the table's.
        if (p.startsWith("clbrdr") || p.startsWith("trbrdr")) {
            const size_t lato = p.size() == 7 && p[0] == 'c' ? std::string_view("ltrb").find(p.back()) : std::string_view::npos;
            r.latoProprio = lato != std::string_view::npos && (r.latiPropri >> lato & 1) ? int(lato) : -1;
            r.linea = r.latoProprio < 0;
            if (r.latoProprio >= 0) r.formatoCella.linee[lato] = LineaCella{StileBordo::Nessuno, 0, std::nullopt};
            return true;
        }
        if (p == "box" || p == "brdrt" || p == "brdrl" || p == "brdrb" || p == "brdrr") {
            r.linea = false;
            r.latoProprio = -1;
            return true;
        }
        if (r.latoProprio >= 0 && p.startsWith("brdr")) {
            lineaPropria(*r.formatoCella.linee[size_t(r.latoProprio)], p, conNumero ? n : 0);
            return true;
        }
        if (r.linea && p.startsWith("brdr")) {
            lineaDiCella(r, p, conNumero ? n : 0);
            return true;
        }
        if (p == "plimolineecella") { r.latiPropri = n & 15; return true; }
        if (p == "clmgf") { r.unioneCella |= PrimaColonna; return true; }
        if (p == "clmrg") { r.unioneCella |= ColonnaUnita; return true; }
        if (p == "clvmgf") { r.unioneCella |= PrimaRiga; return true; }
        if (p == "clvmrg") { r.unioneCella |= RigaUnita; return true; }
        if (p == "clcbpat") { r.sfondoCella = std::max(0, n); return true; }
        // \clpadl .. \clpadb, \clpadfl .. \clpadfb.
        if (p.startsWith("clpad") && (p.size() == 6 || (p.size() == 7 && p[5] == 'f'))) {
            const size_t lato = std::string_view("ltrb").find(p.back());
            if (lato != std::string_view::npos) {
                (p.size() == 7 ? r.unitaMargini : r.margini)[lato] = n;
                return true;
            }
        }
        if (p == "clvertalt") { r.formatoCella.verticale = VerticaleCella::Alto; return true; }
        if (p == "clvertalc") { r.formatoCella.verticale = VerticaleCella::Centro; return true; }
        if (p == "clvertalb") { r.formatoCella.verticale = VerticaleCella::Basso; return true; }
        if (p == "trql") { r.allineamento = AllineamentoParagrafo::Sinistra; return true; }
        if (p == "trqc") { r.allineamento = AllineamentoParagrafo::Centro; return true; }
        if (p == "trqr") { r.allineamento = AllineamentoParagrafo::Destra; return true; }
        if (p == "clftsWidth") { r.richiestaCella.first = n; return true; }
        if (p == "clwWidth") { r.richiestaCella.second = n; return true; }
        if (p == "trftsWidth") { r.richiestaTabella.first = n; return true; }
        if (p == "trwWidth") { r.richiestaTabella.second = n; return true; }
        if (p == "trautofit") { r.adatta = !conNumero || n != 0; return true; }
        if (p == "plimomargine") { r.margine = qBound(0, n, MargineCelleMassimo); return true; }
        if (p == "plimospazio") { r.spazio = qBound(0, n, MargineCelleMassimo); return true; }
        if (p == "plimoseparate") { r.separate = true; return true; }
        if (p == "cellx") {
            r.linea = false;
            r.latiPropri = 0;
            r.latoProprio = -1;
            // A line drawn is at least a pixel wide; none is of no width.
            for (std::optional<LineaCella>& l : r.formatoCella.linee)
                if (l && l->stile == StileBordo::Nessuno) *l = LineaCella{StileBordo::Nessuno, 0, std::nullopt};
                else if (l && l->spessore == 0) l->spessore = 15;
            if (int(r.bordi.size()) >= limiti_.celleMassime) return oltre(LimiteSuperato::CelleRiga), true;
            r.bordi.push_back(qBound(0, n, 1 << 20));
            r.unioni.push_back(r.unioneCella);
            r.unioneCella = 0;
            r.sfondi.push_back(r.sfondoCella);
            r.sfondoCella = 0;
            // A side's room counts in twips; any other unit (0, none) leaves the table's.
            for (int i = 0; i < 4; ++i)
                if (r.unitaMargini[i] == 3) r.formatoCella.margini[i] = qBound(0, r.margini[i], MargineCelleMassimo);
            r.formati.push_back(r.formatoCella);
            r.formatoCella = {};
            r.unitaMargini = {};
            r.margini = {};
            r.richieste.push_back(r.richiestaCella);
            r.richiestaCella = {};
            return true;
        }
        return false;
    }

    // The style a word of a line gives it (\brdrnone none, any style but dashes and dots a solid line); none for
    // the words of its width, colour and room.
    static std::optional<StileBordo> StileLinea(const QByteArray& p) {
        if (p == "brdrw" || p == "brdrcf" || p == "brdrsp") return std::nullopt;
        if (p == "brdrnone") return StileBordo::Nessuno;
        if (p == "brdrdash" || p == "brdrdashsm" || p == "brdrdashd" || p == "brdrdashdd") return StileBordo::Tratteggiato;
        if (p == "brdrdot") return StileBordo::Punteggiato;
        return StileBordo::Continuo;
    }

    // A word of a cell's line: its style, its width in twips or its colour. The table takes the first row's
    // lines: the first style drawn, the widest line (one pixel, 15 twips, when no width is given) and the first
    // colour.
    static void lineaDiCella(ProprietaRiga& r, const QByteArray& p, int n) {
        if (p == "brdrw") {
            if (r.stile != StileBordo::Nessuno) r.spessore = std::max(r.spessore, qBound(0, n, SpessoreLineaMassimo));
            return;
        }
        if (p == "brdrcf") {
            if (r.coloreLinee == 0) r.coloreLinee = std::max(0, n);
            return;
        }
        const std::optional<StileBordo> stile = StileLinea(p);
        if (stile && *stile != StileBordo::Nessuno && r.stile == StileBordo::Nessuno) r.stile = *stile;
    }

    // A word of the line a cell draws of its own on one side.
    void lineaPropria(LineaCella& l, const QByteArray& p, int n) const {
        if (p == "brdrw") l.spessore = qBound(0, n, SpessoreLineaMassimo);
        else if (p == "brdrcf") l.colore = colore(n);
        else if (const std::optional<StileBordo> stile = StileLinea(p)) l.stile = *stile;
    }

    // The widths the first row asks for: a cell of no width of its own in a row that fits its words flows, a
    // share of the room is kept as such, any other column is as wide as its edges say. The table's own width
    // counts only for a table with a column that does not stand on its edges.
    static void leggiRichieste(Tabella& t, const ProprietaRiga& r) {
        const auto percento = [](int valore) { return qBound(1, valore, 5000); };
        bool proprie = false;
        std::vector<LarghezzaRichiesta> colonne;
        for (const auto& [tipo, valore] : r.richieste) {
            LarghezzaRichiesta l;
            if (tipo == 1 && r.adatta) l.tipo = LarghezzaRichiesta::Tipo::Libera;
            else if (tipo == 2 && valore > 0) l = {LarghezzaRichiesta::Tipo::Percentuale, percento(valore)};
            proprie = proprie || l.tipo != LarghezzaRichiesta::Tipo::Fissa;
            colonne.push_back(l);
        }
        if (!proprie) return;
        t.colonne = std::move(colonne);
        const auto [tipo, valore] = r.richiestaTabella;
        if (tipo == 2 && valore > 0) t.larghezza = {LarghezzaRichiesta::Tipo::Percentuale, percento(valore)};
        else if (tipo == 3 && valore > 0) t.larghezza = {LarghezzaRichiesta::Tipo::Fissa, qBound(1, valore, 1 << 20)};
    }

    bool attributo(int i, int n) {
        doc_.attributi[i] = qBound(0, n, 32767);
        return true;
    }

    std::optional<quint32> colore(int n) const {
        if (n <= 0 || n >= colori_.size()) return std::nullopt;
        return colori_[n];
    }

    bool binario(int n) {
        // Binary data said to run past the end of the file.
        if (n < 0 || n > d_.size() - pos_) return oltre(LimiteSuperato::Danneggiato);
        if (stato().destinazione == Destinazione::Immagine && immagineValida_) {
            if (immagine_.immagine.size() + n > limiti_.byteImmagineMassimi) return oltre(LimiteSuperato::ByteImmagine);
            immagine_.immagine.append(d_.constData() + pos_, n);
        }
        pos_ += n;
        return true;
    }

    // ---- a picture's text ----

    // The run of a picture's text from here to the next brace, backslash or line end: every character of it
    // counts in the file's measure (at half, as the hex of a byte), its hex digits are the picture's bytes.
    bool testoImmagine() {
        const auto* inizio = reinterpret_cast<const uchar*>(d_.constData()) + pos_;
        const auto* fine = reinterpret_cast<const uchar*>(d_.constData()) + d_.size();
        const uchar* p = inizio;
        while (p < fine && !kFineTestoImmagine[*p]) ++p;
        pos_ += p - inizio;
        testoImmagini_ += p - inizio;
        // Only PNG and JPEG are drawn here: the bytes of any other picture (a Windows metafile, a bitmap) are
        // passed over and the picture is left out.
        if (!immagineValida_) return true;
        if (!spazioStimato_) {
            // The picture's room, once: its text up to the brace that ends it, two characters a byte.
            spazioStimato_ = true;
            const void* graffa = std::memchr(inizio, '}', size_t(fine - inizio));
            const qint64 testo = graffa ? static_cast<const uchar*>(graffa) - inizio : fine - inizio;
            QByteArray& byte = immagine_.immagine;
            byte.reserve(qsizetype(std::min(byte.size() + testo / 2 + 1, limiti_.byteImmagineMassimi + 1)));
        }
        return cifreImmagine(inizio, p);
    }

    // The hex digits among the characters from `da` to `a`, two to a byte, into the picture; any other
    // character is passed over, and a digit left alone waits for the next. False beyond one picture's cap.
    bool cifreImmagine(const uchar* da, const uchar* a) {
        QByteArray& byte = immagine_.immagine;
        const qint64 tetto = limiti_.byteImmagineMassimi;
        // At most a byte for every two digits, with the one left from before; never written past the cap's byte
        // beyond, which refuses the picture.
        const qsizetype prima = byte.size();
        const qsizetype massimo =
            qsizetype(std::min<qint64>(prima + (a - da + 1) / 2, std::max<qint64>(prima, tetto + 1)));
        byte.resize(massimo);
        char* scritto = byte.data() + prima;
        char* const fineSpazio = byte.data() + massimo;
        int alta = mezzoByte_;
        const uchar* p = da;
        while (p < a) {
            if (alta < 0) {
                // Whole bytes, two digits each, as the writer lays them out.
                while (a - p >= 2 && scritto < fineSpazio) {
                    const quint8 h = kValoriEsadecimali[p[0]], l = kValoriEsadecimali[p[1]];
                    if ((h | l) > 0x0F) break;
                    *scritto++ = static_cast<char>(h << 4 | l);
                    p += 2;
                }
                if (p == a) break;
            }
            const quint8 v = kValoriEsadecimali[*p++];
            if (v > 0x0F) continue;
            if (alta < 0) {
                alta = v;
                continue;
            }
            if (scritto == fineSpazio) {
                byte.resize(scritto - byte.data());
                return oltre(LimiteSuperato::ByteImmagine);
            }
            *scritto++ = static_cast<char>(alta << 4 | v);
            alta = -1;
        }
        mezzoByte_ = alta;
        byte.resize(scritto - byte.data());
        return byte.size() <= tetto || oltre(LimiteSuperato::ByteImmagine);
    }

    // ---- text ----

    bool carattere(QChar c) {
        if (saltaDaFare_ > 0) {
            --saltaDaFare_;
            return true;
        }
        StatoGruppo& s = stato();
        switch (s.destinazione) {
        case Destinazione::Salta: return true;
        case Destinazione::TabellaFont:
            if (c == QLatin1Char(';')) {
                if (font_.size() < 1000) font_.insert(fontCorrente_, nomeFont_.trimmed());
                nomeFont_.clear();
            } else if (nomeFont_.size() < 256) {
                nomeFont_ += c;
            }
            return true;
        case Destinazione::TabellaColori:
            if (c == QLatin1Char(';')) {
                if (colori_.size() >= 1000) return false;
                colori_.append(coloreAperto_ ? std::optional<quint32>(quint32(rosso_ << 16 | verde_ << 8 | blu_))
                                             : std::nullopt);
                rosso_ = verde_ = blu_ = 0;
                coloreAperto_ = false;
            }
            return true;
        case Destinazione::Immagine: {
            // A character of a picture's text that is no plain byte of the file (\'hh and the like).
            ++testoImmagini_;
            if (!immagineValida_ || c.unicode() > 0xFF) return true;
            const auto byte = static_cast<uchar>(c.unicode());
            return cifreImmagine(&byte, &byte + 1);
        }
        case Destinazione::IstruzioneCampo:
            if (istruzione_.size() < 1024) istruzione_ += c;
            return true;
        case Destinazione::ProprietaTabella: return true;
        case Destinazione::Elenco: return true;
        case Destinazione::TabellaElenchi: return true;
        case Destinazione::TestoLivello:
            segnoLivello(c);
            return true;
        case Destinazione::SegnoElenco:
            // A bullet's mark tells its shape: "o" a circle, "§" a square, any other a dot.
            if (gruppoElenco_ < pila_.size() && pila_[gruppoElenco_].elenco == TipoElenco::Punto) {
                if (c == QLatin1Char('o')) pila_[gruppoElenco_].elenco = TipoElenco::Cerchio;
                else if (c == QChar(0x00A7)) pila_[gruppoElenco_].elenco = TipoElenco::Quadrato;
            }
            return true;
        case Destinazione::Testo: break;
        }
        // A line end, the paragraph separator or a frame's mark (\u8233, \'0a and the like) is a paragraph of
        // the editor.
        if (SeparaParagrafi(c)) return fineParagrafo();
        // A line separator (\line, \u8232) costs the editor's layout as much as a paragraph.
        if (SeparaRighe(c) && ++paragrafi_ > limiti_.paragrafiMassimi) return oltre(LimiteSuperato::Paragrafi);
        if (!apriCellaSeServe()) return false;
        aggiungi(c, s.formato);
        if (++caratteri_ > limiti_.caratteriMassimi) return oltre(LimiteSuperato::Caratteri);
        if (++caratteriParagrafo_ > limiti_.caratteriParagrafoMassimi) return oltre(LimiteSuperato::CaratteriParagrafo);
        caratteriParola_ = InterrompeParola(c) ? 0 : caratteriParola_ + 1;
        if (caratteriParola_ > limiti_.caratteriParolaMassimi) return oltre(LimiteSuperato::Parola);
        if (paragrafo_.pezzi.size() > limiti_.pezziParagrafoMassimi) return oltre(LimiteSuperato::PezziParagrafo);
        return true;
    }

    void aggiungi(QChar c, const FormatoCaratteri& f) {
        QList<Pezzo>& pezzi = paragrafo_.pezzi;
        if (campoNostro_ && campoAttivo_) {
            // A field's text goes on in its own piece; a paragraph or a picture met inside the field ends that
            // piece, and what follows starts another.
            if (!pezziCampo_ || pezzi.isEmpty() || pezzi.last().tipo != Pezzo::Tipo::Campo) {
                Pezzo p;
                p.tipo = Pezzo::Tipo::Campo;
                p.formato = f;
                pezzi.append(p);
                pezziCampo_ = true;
            }
            pezzi.last().testo += c;
            return;
        }
        if (pezzi.isEmpty() || nuovoPezzo_ || pezzi.last().tipo != Pezzo::Tipo::Testo || !(pezzi.last().formato == f)) {
            Pezzo p;
            p.formato = f;
            pezzi.append(p);
            nuovoPezzo_ = false;
        }
        pezzi.last().testo += c;
    }

    // How deep in tables the paragraph being read stands: 0 outside them, 1 in a table's cell, 2 in a cell of
    // a table within it...
    int profondita() const {
        const StatoGruppo& s = pila_.back();
        return s.livelloTabella > 0 ? s.livelloTabella : (s.inTabella ? 1 : 0);
    }

    bool apriCellaSeServe() { return portaA(profondita()); }

    // Opens the tables down to `livello`, or closes those deeper than it.
    bool portaA(int livello) {
        if (livello > limiti_.tabelleAnnidateMassime) return oltre(LimiteSuperato::TabelleAnnidate);
        while (int(livelli_.size()) > livello)
            if (!chiudiLivello()) return false;
        while (int(livelli_.size()) < livello) livelli_.emplace_back();
        return true;
    }

    // At the end of the document the groups are all closed: the last paragraph took its alignment and tab
    // stops at the closing brace, and a row still open is closed as it stands.
    void chiudiParagrafo() {
        if (pila_.empty()) return;
        paragrafo_.allineamento = stato().allineamento;
        paragrafo_.tabulazioni = stato().tabulazioni;
        const StatoGruppo& s = stato();
        if (s.elencoLs > 0) {
            paragrafo_.elenco = elencoNominato(s.elencoLs, s.livelloLs);
            paragrafo_.livelloElenco = paragrafo_.elenco == TipoElenco::Nessuno ? 0 : s.livelloLs + 1;
        } else {
            paragrafo_.elenco = s.elenco;
            paragrafo_.livelloElenco =
                s.elenco == TipoElenco::Nessuno ? 0 : qBound(1, s.rientro / 720, LivelliElencoMassimi);
        }
        paragrafo_.spazioPrima = s.spazioPrima;
        paragrafo_.spazioDopo = s.spazioDopo;
        // The indents of a list's paragraph are those of its depth.
        const bool inElenco = paragrafo_.elenco != TipoElenco::Nessuno;
        paragrafo_.rientroSinistro = inElenco ? 0 : s.rientro;
        paragrafo_.rientroDestro = inElenco ? 0 : s.rientroDestro;
        paragrafo_.rientroPrimaRiga = inElenco ? 0 : s.primaRiga;
        paragrafo_.lineaSotto = s.lineaSotto;
        // A spacing in proportion is never negative: an exact one (\sl-N) stays exact.
        paragrafo_.interlinea = s.interlinea;
        paragrafo_.interlineaMultipla = s.interlineaMultipla && s.interlinea > 0;
    }

    // The mark of level `livello` (from 0) of the list that \ls `numero` names: a dot when the document does not
    // describe it, none for a level without marks.
    TipoElenco elencoNominato(int numero, int livello) const {
        const auto id = sostituzioni_.find(numero);
        if (id == sostituzioni_.end()) return TipoElenco::Punto;
        const auto elenco = elenchi_.find(*id);
        if (elenco == elenchi_.end() || livello >= int(elenco->size())) return TipoElenco::Punto;
        return (*elenco)[size_t(livello)];
    }

    // A word of the lists' description: a list and its levels, each level's kind of number (\levelnfc), the
    // list's number (\listid), and the numbers \ls the paragraphs give it (\listoverride).
    bool parolaElenchi(const QByteArray& p, int n) {
        if (p == "list") {
            livelliLetti_.clear();
            inSostituzione_ = false;
        } else if (p == "listlevel") {
            if (livelliLetti_.size() < 64) livelliLetti_.push_back(TipoElenco::Punto);
        } else if ((p == "levelnfc" || p == "levelnfcn") && !livelliLetti_.empty()) {
            static const struct {
                int numero;
                TipoElenco tipo;
            } kNumeri[] = {{0, TipoElenco::Numeri},          {1, TipoElenco::RomaniMaiuscoli},  {2, TipoElenco::RomaniMinuscoli},
                           {3, TipoElenco::LettereMaiuscole}, {4, TipoElenco::LettereMinuscole}, {23, TipoElenco::Punto},
                           {255, TipoElenco::Nessuno}};
            TipoElenco tipo = TipoElenco::Numeri;  // any other numbering shows as numbers
            for (const auto& k : kNumeri)
                if (k.numero == n) tipo = k.tipo;
            livelliLetti_.back() = tipo;
        } else if (p == "leveltext") {
            stato().destinazione = Destinazione::TestoLivello;
        } else if (p == "u" && stato().destinazione == Destinazione::TestoLivello) {
            segnoLivello(QChar(static_cast<char16_t>(n < 0 ? n + 65536 : n)));
            saltaDaFare_ = stato().saltoUnicode;
        } else if (p == "listoverride") {
            inSostituzione_ = true;
            idSostituzione_ = 0;
        } else if (p == "listid") {
            if (inSostituzione_) idSostituzione_ = n;
            else if (elenchi_.size() < 1000) elenchi_.insert(n, std::vector<TipoElenco>(livelliLetti_.begin(),
                                                               livelliLetti_.begin() + std::min<size_t>(livelliLetti_.size(), LivelliElencoMassimi)));
        } else if (p == "ls" && inSostituzione_ && sostituzioni_.size() < 1000) {
            sostituzioni_.insert(n, idSostituzione_);
        }
        return true;
    }

    // A character of a level's mark: a bullet's shape told by it, as in the paragraph numbering ("o" a circle,
    // "§" or the square of the symbol fonts a square).
    void segnoLivello(QChar c) {
        if (livelliLetti_.empty() || livelliLetti_.back() != TipoElenco::Punto) return;
        if (c == QLatin1Char('o')) livelliLetti_.back() = TipoElenco::Cerchio;
        else if (c == QChar(0x00A7) || c == QChar(0xF0A7)) livelliLetti_.back() = TipoElenco::Quadrato;
    }

    // The cells' own formats of a table of `colonne` columns.
    static void leggiFormatiCelle(Tabella& t, const std::vector<std::vector<FormatoCella>>& formati, int colonne) {
        std::vector<std::vector<FormatoCella>> celle;
        bool alcuno = false;
        for (size_t r = 0; r < size_t(t.righe.size()); ++r) {
            celle.emplace_back(size_t(colonne));
            for (size_t c = 0; r < formati.size() && c < formati[r].size() && c < size_t(colonne); ++c) {
                celle[r][c] = formati[r][c];
                alcuno = alcuno || !(celle[r][c] == FormatoCella{});
            }
        }
        if (alcuno) t.formatiCelle = std::move(celle);
    }

    // The backgrounds of the cells of a table of `colonne` columns, from the colour table.
    void leggiSfondi(Tabella& t, const std::vector<std::vector<int>>& sfondi, int colonne) const {
        std::vector<std::vector<std::optional<quint32>>> celle;
        bool alcuno = false;
        for (size_t r = 0; r < size_t(t.righe.size()); ++r) {
            celle.emplace_back(size_t(colonne));
            for (size_t c = 0; r < sfondi.size() && c < sfondi[r].size() && c < size_t(colonne); ++c) {
                celle[r][c] = colore(sfondi[r][c]);
                alcuno = alcuno || celle[r][c].has_value();
            }
        }
        if (alcuno) t.sfondiCelle = std::move(celle);
    }

    // The paragraph read so far, closed, is taken away and a new one begins; false beyond the paragraphs' cap.
    bool prendiParagrafo(Paragrafo& p) {
        chiudiParagrafo();
        if (!paroleEntro(paragrafo_)) return false;
        p = std::move(paragrafo_);
        paragrafo_ = Paragrafo{};
        caratteriParagrafo_ = caratteriParola_ = 0;
        return ++paragrafi_ <= limiti_.paragrafiMassimi || oltre(LimiteSuperato::Paragrafi);
    }

    // The runs of a paragraph without a place where a line may break, as the editor measures them: the
    // characters the quick look above counted as breaks (a hyphen between figures, and the like) may be none.
    bool paroleEntro(const Paragrafo& p) {
        MisuraParola parola;
        for (const Pezzo& z : p.pezzi) {
            if (z.tipo == Pezzo::Tipo::Immagine) parola.interrompi();
            else if (!parola.aggiungi(z.testo, limiti_.caratteriParolaMassimi)) return oltre(LimiteSuperato::Parola);
        }
        return true;
    }

    bool fineParagrafo() {
        if (stato().destinazione != Destinazione::Testo) return true;
        Paragrafo p;
        if (!prendiParagrafo(p)) return false;
        if (!portaA(profondita())) return false;
        if (!livelli_.empty()) {
            QList<Paragrafo>& cella = livelli_.back().cella;
            cella.append(std::move(p));
            if (cella.size() > limiti_.paragrafiCellaMassimi) return oltre(LimiteSuperato::ParagrafiCella);
        } else {
            doc_.blocchi.append(Blocco{std::move(p), nullptr});
        }
        nuovoPezzo_ = true;
        return true;
    }

    // The end of a cell of the table at depth `livello` (1 the outermost): the tables within it still open are
    // closed first.
    bool fineCella(int livello) {
        if (stato().destinazione != Destinazione::Testo) return true;
        if (!portaA(livello)) return false;
        Paragrafo p;
        if (!prendiParagrafo(p)) return false;
        return chiudiCella(livelli_.back(), std::move(p));
    }

    bool chiudiCella(LivelloTabella& l, Paragrafo p) {
        l.cella.append(std::move(p));
        l.riga.append(l.cella);
        l.cella.clear();
        if (l.riga.size() > limiti_.celleMassime) return oltre(LimiteSuperato::CelleRiga);
        return ++celleLette_ <= limiti_.celleTotaliMassime || oltre(LimiteSuperato::Celle);
    }

    // \nestrow: the end of a row of the innermost table within a table.
    bool fineRigaInterna() {
        if (livelli_.size() < 2) return true;
        return fineRiga(&livelli_.back(), livelli_.back().proprieta);
    }

    // The end of a row of the table `l` (none: a row outside \intbl, a table of its own), described by `r`.
    bool fineRiga(LivelloTabella* l, const ProprietaRiga& r) {
        if (!pila_.empty() && stato().destinazione != Destinazione::Testo &&
            stato().destinazione != Destinazione::ProprietaTabella)
            return true;
        if (!l) {
            if (!portaA(1)) return false;
            l = &livelli_.back();
        }
        if (!l->cella.isEmpty() || (&livelli_.back() == l && !paragrafo_.pezzi.isEmpty())) {
            Paragrafo p;
            if (&livelli_.back() == l && !prendiParagrafo(p)) return false;
            if (!chiudiCella(*l, std::move(p))) return false;
        }
        if (!l->riga.isEmpty()) {
            // The caps count the rows of every table together.
            if (++righe_ > limiti_.righeMassime) return oltre(LimiteSuperato::Righe);
            Tabella& t = *l->tabella;
            if (t.bordiCelle.empty()) {
                t.bordiCelle = r.bordi;
                leggiRichieste(t, r);
            }
            if (t.righe.isEmpty()) {
                t.margineCelle = r.margine;
                t.spazioCelle = r.spazio;
                t.lineeSeparate = r.separate;
                t.allineamento = r.allineamento;
            }
            if (t.righe.isEmpty() && r.stile != StileBordo::Nessuno) {
                t.stileBordo = r.stile;
                t.spessoreBordo = r.spessore > 0 ? r.spessore : 15;
                t.coloreBordo = colore(r.coloreLinee);
            }
            t.righe.append(l->riga);
            l->unioni.push_back(r.unioni);
            l->sfondi.push_back(r.sfondi);
            l->formati.push_back(r.formati);
            l->riga.clear();
        }
        return true;
    }

    // Closes the innermost table open: into the document, or as a paragraph of the cell that holds it.
    bool chiudiLivello() {
        LivelloTabella& l = livelli_.back();
        if (!l.riga.isEmpty() || !l.cella.isEmpty())
            if (!fineRiga(&l, livelli_.size() == 1 ? rigaEsterna_ : l.proprieta)) return false;
        std::shared_ptr<Tabella> tabella = livelli_.back().tabella;
        tabella->unioni = UnioniDa(livelli_.back().unioni);
        const std::vector<std::vector<int>> sfondi = std::move(livelli_.back().sfondi);
        const std::vector<std::vector<FormatoCella>> formati = std::move(livelli_.back().formati);
        livelli_.pop_back();
        // Every row gets as many cells as the widest one.
        int colonne = 0;
        for (const auto& r : tabella->righe) colonne = std::max(colonne, int(r.size()));
        leggiSfondi(*tabella, sfondi, colonne);
        leggiFormatiCelle(*tabella, formati, colonne);
        celle_ += qint64(tabella->righe.size()) * colonne;
        if (celle_ > limiti_.celleTotaliMassime) return oltre(LimiteSuperato::Celle);
        for (auto& r : tabella->righe)
            while (r.size() < colonne) r.append(QList<Paragrafo>{Paragrafo{}});
        if (colonne == 0) return true;
        if (++tabelle_ > limiti_.tabelleMassime) return oltre(LimiteSuperato::Tabelle);
        if (livelli_.empty()) {
            doc_.blocchi.append(Blocco{Paragrafo{}, tabella});
        } else {
            Paragrafo p;
            p.tabellaInterna = tabella;
            livelli_.back().cella.append(std::move(p));
        }
        return true;
    }

    bool chiudiGruppo() {
        const StatoGruppo chiuso = pila_.back();
        pila_.pop_back();
        saltaDaFare_ = 0;
        if (chiuso.destinazione == Destinazione::Immagine &&
            (pila_.empty() || pila_.back().destinazione != Destinazione::Immagine)) {
            if (immagineValida_ && !immagine_.immagine.isEmpty() && !pila_.empty() &&
                pila_.back().destinazione == Destinazione::Testo) {
                immagine_.larghezza = immagine_.larghezza * scalaX_ / 100;
                immagine_.altezza = immagine_.altezza * scalaY_ / 100;
                if (!apriCellaSeServe()) return false;
                byteImmagini_ += immagine_.immagine.size();
                if (++immagini_ > limiti_.immaginiMassime) return oltre(LimiteSuperato::Immagini);
                if (byteImmagini_ > limiti_.byteImmaginiMassimi) return oltre(LimiteSuperato::ByteImmagini);
                if (paragrafo_.pezzi.size() >= limiti_.pezziParagrafoMassimi) return oltre(LimiteSuperato::PezziParagrafo);
                paragrafo_.pezzi.append(immagine_);
                nuovoPezzo_ = true;
                caratteriParola_ = 0;
            }
            immagine_ = Pezzo{};
        }
        if (chiuso.destinazione == Destinazione::IstruzioneCampo) {
            campoNostro_ = istruzione_.trimmed().startsWith(QLatin1String(IstruzioneCampo));
            campoAttivo_ = true;
            pezziCampo_ = false;
        }
        if (chiuso.apreCampo) {
            campoAttivo_ = campoNostro_ = pezziCampo_ = false;
            nuovoPezzo_ = true;
        }
        return true;
    }

    const QByteArray& d_;
    const LimitiDocumento& limiti_;
    qsizetype pos_ = 0;
    std::vector<StatoGruppo> pila_;
    bool asterisco_ = false;
    int saltaDaFare_ = 0;

    QMap<int, QString> font_;
    int fontCorrente_ = 0;
    int carattereBase_ = -1;  // \deff: the font of the text that names none; -1 none named
    QString nomeFont_;
    QList<std::optional<quint32>> colori_;
    int rosso_ = 0, verde_ = 0, blu_ = 0;
    bool coloreAperto_ = false;

    Pezzo immagine_;
    bool immagineValida_ = false;
    int mezzoByte_ = -1;           // a hex digit of the picture waiting for its pair
    bool spazioStimato_ = false;  // the picture's room reserved
    int scalaX_ = 100, scalaY_ = 100;

    QString istruzione_;
    bool campoNostro_ = false, campoAttivo_ = false, pezziCampo_ = false;

    DocumentoTesto doc_;
    Paragrafo paragrafo_;
    bool nuovoPezzo_ = true;
    // The tables open, the outermost first, and the row of the outermost as its \trowd describes it (read
    // before the table opens).
    std::vector<LivelloTabella> livelli_;
    ProprietaRiga rigaEsterna_, scarto_;
    size_t gruppoElenco_ = 0;  // the group whose paragraph the numbering being read describes
    bool bordoSotto_ = false;  // the paragraph's line being described is the one under it

    // The lists the paragraphs name: each list's levels by its \listid, and the \listid of each \ls.
    QMap<int, std::vector<TipoElenco>> elenchi_;
    QMap<int, int> sostituzioni_;
    std::vector<TipoElenco> livelliLetti_;
    bool inSostituzione_ = false;
    int idSostituzione_ = 0;

    // What the document holds so far, against the caps.
    int tabelle_ = 0, righe_ = 0, immagini_ = 0, paragrafi_ = 0, caratteriParagrafo_ = 0, caratteriParola_ = 0;
    qint64 celleLette_ = 0, celle_ = 0, byteImmagini_ = 0, caratteri_ = 0;
    qint64 testoImmagini_ = 0;  // characters read within pictures
    LimiteSuperato superato_ = LimiteSuperato::Nessuno;
};

}  // namespace

bool LeggiRtf(const QByteArray& dati, DocumentoTesto& documento, const LimitiDocumento& limiti, LimiteSuperato* superato) {
    LettoreRtf lettore(dati, limiti);
    const bool letto = lettore.leggi(documento);
    if (superato) *superato = letto ? LimiteSuperato::Nessuno : lettore.superato();
    return letto;
}

}  // namespace plimo

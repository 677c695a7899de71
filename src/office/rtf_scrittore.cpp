// The RTF writer: a font table and a colour table gathered from the pieces, the page attributes, then the
// blocks in order.
#include "office/file_documento.h"
#include "office/rtf.h"

#include <algorithm>
#include <array>

namespace plimo {

namespace {

class ScrittoreRtf {
public:
    explicit ScrittoreRtf(const DocumentoTesto& d) : d_(d) {}

    // The head first, then the blocks straight after it in the same text, whose room (a page full of pictures
    // is nearly all their hex) is reserved at the start. The document's font, when it has one, is the first of
    // the table and its default (\\deff0): a piece in it names no font of its own, the \\plain of every paragraph
    // giving it back.
    QByteArray scrivi() {
        if (!d_.carattere.isEmpty()) font_.append(d_.carattere);
        for (const Blocco& b : d_.blocchi) raccogli(b);
        QByteArray o;
        o.reserve(stima_ + ScritturaRtfMassima::testa + 64 * (font_.size() + colori_.size()));
        o += d_.carattere.isEmpty() ? "{\\rtf1\\ansi\\ansicpg1252\\uc1\n{\\fonttbl"
                                    : "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (int i = 0; i < font_.size(); ++i) {
            o += "{\\f" + QByteArray::number(i) + "\\fnil ";
            testaTesto(o, font_[i]);
            o += ";}";
        }
        o += "}\n{\\colortbl;";
        for (const quint32 c : colori_)
            o += "\\red" + QByteArray::number(c >> 16 & 0xFF) + "\\green" + QByteArray::number(c >> 8 & 0xFF) +
                 "\\blue" + QByteArray::number(c & 0xFF) + ";";
        o += "}\n";
        static const char* const kAttributi[NumeroAttributiPagina] = {"paperw", "paperh", "margl",
                                                                      "margt",  "margr",  "margb"};
        for (int i = 0; i < NumeroAttributiPagina; ++i)
            if (d_.attributi[i] > 0) o += "\\" + QByteArray(kAttributi[i]) + QByteArray::number(d_.attributi[i]);
        o += "\n";
        for (int i = 0; i < d_.blocchi.size(); ++i) {
            const Blocco& b = d_.blocchi[i];
            if (b.tabella) {
                tabella(o, *b.tabella, 1);
            } else {
                paragrafo(o, b.paragrafo, 0);
                if (i + 1 < d_.blocchi.size()) o += "\\par\n";
            }
        }
        o += "}\n";
        return o;
    }

private:
    void raccogli(const Blocco& b) {
        if (b.tabella) raccogli(*b.tabella);
        else raccogli(b.paragrafo);
    }
    void raccogli(const Tabella& t) {
        const auto colore = [this](const std::optional<quint32>& c) {
            if (c && !colori_.contains(*c)) colori_.append(*c);
        };
        for (const auto& riga : t.sfondiCelle)
            for (const std::optional<quint32>& sfondo : riga) colore(sfondo);
        colore(t.coloreBordo);
        for (const auto& riga : t.formatiCelle)
            for (const FormatoCella& f : riga)
                for (const std::optional<LineaCella>& l : f.linee)
                    if (l) colore(l->colore);
        for (const auto& riga : t.righe) {
            stima_ += ScritturaRtfMassima::riga + ScritturaRtfMassima::allineamentoTabella;
            for (const auto& cella : riga) {
                stima_ += ScritturaRtfMassima::cella + ScritturaRtfMassima::lineeCella + ScritturaRtfMassima::formatoCella +
                          ScritturaRtfMassima::coloreLinee + ScritturaRtfMassima::lineeProprie;
                for (const Paragrafo& p : cella) raccogli(p);
            }
        }
    }
    void raccogli(const Paragrafo& p) {
        if (p.tabellaInterna) raccogli(*p.tabellaInterna);
        stima_ += ScritturaRtfMassima::paragrafo + ScritturaRtfMassima::elenco + 64;
        for (const Pezzo& z : p.pezzi) {
            if (!z.formato.carattere.isEmpty() && !font_.contains(z.formato.carattere))
                font_.append(z.formato.carattere);
            if (z.formato.colore && !colori_.contains(*z.formato.colore)) colori_.append(*z.formato.colore);
            if (z.formato.sfondo && !colori_.contains(*z.formato.sfondo)) colori_.append(*z.formato.sfondo);
            stima_ += z.tipo == Pezzo::Tipo::Immagine
                          ? ScritturaRtfMassima::immagine + byteEsadecimali(z.immagine.size())
                          : ScritturaRtfMassima::campo + 64 + z.testo.size();
        }
    }

    static void testaTesto(QByteArray& o, const QString& testo) {
        for (const QChar c : testo) ScriviCarattereRtf(o, c);
    }

    void formato(QByteArray& o, const FormatoCaratteri& f) const {
        const qsizetype prima = o.size();
        if (!f.carattere.isEmpty() && f.carattere != d_.carattere)
            o += "\\f" + QByteArray::number(font_.indexOf(f.carattere));
        if (f.mezziPunti > 0) o += "\\fs" + QByteArray::number(f.mezziPunti);
        if (f.grassetto) o += "\\b";
        if (f.corsivo) o += "\\i";
        if (f.sottolineato) o += "\\ul";
        if (f.barrato) o += "\\strike";
        if (f.posizione != 0) o += f.posizione > 0 ? "\\super" : "\\sub";
        if (f.colore) o += "\\cf" + QByteArray::number(colori_.indexOf(*f.colore) + 1);
        if (f.sfondo) o += "\\chcbpat" + QByteArray::number(colori_.indexOf(*f.sfondo) + 1);
        if (o.size() > prima) o += ' ';
    }

    // A paragraph `livello` tables deep (0 outside any table).
    void paragrafo(QByteArray& o, const Paragrafo& p, int livello) const {
        o += "\\pard\\plain";
        if (livello > 0) o += "\\intbl";
        if (livello > 1) o += "\\itap" + QByteArray::number(livello);
        switch (p.allineamento) {
        case AllineamentoParagrafo::Sinistra: break;
        case AllineamentoParagrafo::Centro: o += "\\qc"; break;
        case AllineamentoParagrafo::Destra: o += "\\qr"; break;
        case AllineamentoParagrafo::Giustificato: o += "\\qj"; break;
        }
        for (const int t : p.tabulazioni) o += "\\tx" + QByteArray::number(t);
        misure(o, p);
        elenco(o, p);
        o += ' ';
        for (const Pezzo& z : p.pezzi) {
            switch (z.tipo) {
            case Pezzo::Tipo::Testo:
                o += "{";
                formato(o, z.formato);
                testaTesto(o, z.testo);
                o += "}";
                break;
            case Pezzo::Tipo::Campo:
                o += "{\\field{\\*\\fldinst " + QByteArray(IstruzioneCampo) + "}{\\fldrslt {";
                formato(o, z.formato);
                testaTesto(o, z.testo);
                o += "}}}";
                break;
            case Pezzo::Tipo::Immagine:
                o += z.jpeg ? "{\\pict\\jpegblip" : "{\\pict\\pngblip";
                if (z.larghezza > 0) o += "\\picwgoal" + QByteArray::number(z.larghezza);
                if (z.altezza > 0) o += "\\pichgoal" + QByteArray::number(z.altezza);
                o += "\n";
                esadecimale(o, z.immagine);
                o += "}";
                break;
            }
        }
    }

    // The room around a paragraph, its indents (a list's paragraph takes those of its depth) and the rule under it.
    static void misure(QByteArray& o, const Paragrafo& p) {
        const auto parola = [&o](const char* nome, int valore) {
            if (valore != 0) o += "\\" + QByteArray(nome) + QByteArray::number(valore);
        };
        parola("sb", p.spazioPrima);
        parola("sa", p.spazioDopo);
        if (p.elenco == TipoElenco::Nessuno) {
            parola("li", p.rientroSinistro);
            parola("ri", p.rientroDestro);
            parola("fi", p.rientroPrimaRiga);
        }
        if (p.lineaSotto) o += "\\brdrb\\brdrs\\brdrw15\\brsp20";
        if (p.interlinea != 0) {
            o += "\\sl" + QByteArray::number(std::clamp(p.interlinea, -InterlineaMassima, InterlineaMassima));
            if (p.interlineaMultipla) o += "\\slmult1";
        }
    }

    // The list of a paragraph, in the paragraph numbering that readers of RTF know: the kind of mark in \\*\\pn
    // (a dot, a circle or a square told by the mark itself), the depth as an indent of 720 twips a level.
    static void elenco(QByteArray& o, const Paragrafo& p) {
        if (p.elenco == TipoElenco::Nessuno) return;
        static const char* const kSegni[] = {
            "", "\\pnlvlblt{\\pntxtb\\'b7}", "\\pnlvlblt{\\pntxtb o}", "\\pnlvlblt{\\pntxtb\\'a7}",
            "\\pnlvlbody\\pndec{\\pntxta .}", "\\pnlvlbody\\pnlcltr{\\pntxta .}", "\\pnlvlbody\\pnucltr{\\pntxta .}",
            "\\pnlvlbody\\pnlcrm{\\pntxta .}", "\\pnlvlbody\\pnucrm{\\pntxta .}"};
        const int livello = std::clamp(p.livelloElenco, 1, LivelliElencoMassimi);
        o += "{\\*\\pn" + QByteArray(kSegni[static_cast<int>(p.elenco)]) + "\\pnindent360}\\li" +
             QByteArray::number(720 * livello) + "\\fi-360";
    }

    // A line of a table or a cell: its style, its width and its colour; \\brdrnone for none.
    QByteArray linea(StileBordo stile, int spessore, const std::optional<quint32>& colore) const {
        static const char* const kStili[] = {"\\brdrnone", "\\brdrs", "\\brdrdash", "\\brdrdot"};
        QByteArray o = kStili[static_cast<int>(stile)];
        if (stile == StileBordo::Nessuno) return o;
        o += "\\brdrw" + QByteArray::number(std::clamp(spessore, 1, SpessoreLineaMassimo));
        if (colore) o += "\\brdrcf" + QByteArray::number(colori_.indexOf(*colore) + 1);
        return o;
    }

    // The four lines of the cell `c` of the row `r`: the table's, none for a table without lines, but on the
    // sides where the cell draws its own those, named first (\\plimolineecella: 1 left, 2 top, 4 right, 8
    // bottom) so that they are not taken for the table's.
    QByteArray lineeCella(const Tabella& t, int r, int c) const {
        const bool tabella = t.stileBordo != StileBordo::Nessuno && t.spessoreBordo > 0;
        static const std::array<std::optional<LineaCella>, 4> kNessuna{};
        const auto& proprie = r < int(t.formatiCelle.size()) && c < int(t.formatiCelle[r].size()) ? t.formatiCelle[r][c].linee : kNessuna;
        int lati = 0;
        for (int i = 0; i < 4; ++i)
            if (proprie[i]) lati |= 1 << i;
        QByteArray o;
        if (lati) o += "\\plimolineecella" + QByteArray::number(lati);
        static const struct {
            const char* parola;
            int lato;  // in FormatoCella's order: left, top, right, bottom
        } kLati[] = {{"\\clbrdrt", 1}, {"\\clbrdrl", 0}, {"\\clbrdrb", 3}, {"\\clbrdrr", 2}};
        for (const auto& [parola, lato] : kLati) {
            if (const std::optional<LineaCella>& l = proprie[lato]) o += parola + linea(l->stile, l->spessore, l->colore);
            else if (tabella) o += parola + linea(t.stileBordo, t.spessoreBordo, t.coloreBordo);
        }
        return o;
    }

    // For each cell of `t`, the words that join it to its neighbours: the first cell of a join across columns
    // and those it covers (\\clmgf, \\clmrg), the same down the rows (\\clvmgf, \\clvmrg).
    static QList<QList<QByteArray>> unioni(const Tabella& t) {
        QList<QList<QByteArray>> parole;
        for (const auto& riga : t.righe) parole.append(QList<QByteArray>(riga.size()));
        for (const UnioneCelle& u : t.unioni)
            for (int r = std::max(0, u.riga); r < u.riga + u.righe && r < parole.size(); ++r)
                for (int c = std::max(0, u.colonna); c < u.colonna + u.colonne && c < parole[r].size(); ++c) {
                    if (!parole[r][c].isEmpty()) continue;  // the first join that takes a cell holds it
                    if (u.colonne > 1) parole[r][c] += c == u.colonna ? "\\clmgf" : "\\clmrg";
                    if (u.righe > 1) parole[r][c] += r == u.riga ? "\\clvmgf" : "\\clvmrg";
                }
        return parole;
    }

    // The width each column asks for, in the words of a cell's preferred width: none of its own (\\clftsWidth1,
    // the row fitting its words), a share of the room (2, in fiftieths of a percent), or its edges' (3, twips).
    // Nothing for a table whose columns all stand on their edges.
    static QList<QByteArray> richiesteColonne(const Tabella& t) {
        QList<QByteArray> parole;
        if (t.colonne.empty()) return parole;
        int prima = 0;
        for (size_t c = 0; c < t.colonne.size(); ++c) {
            const int bordo = c < t.bordiCelle.size() ? t.bordiCelle[c] : prima + 2000;
            switch (t.colonne[c].tipo) {
            case LarghezzaRichiesta::Tipo::Libera: parole.append("\\clftsWidth1"); break;
            case LarghezzaRichiesta::Tipo::Percentuale:
                parole.append("\\clftsWidth2\\clwWidth" + QByteArray::number(t.colonne[c].valore));
                break;
            case LarghezzaRichiesta::Tipo::Fissa:
                parole.append("\\clftsWidth3\\clwWidth" + QByteArray::number(std::max(1, bordo - prima)));
                break;
            }
            prima = bordo;
        }
        return parole;
    }
    // The row's: it fits its words when a column flows; the table's own width when it asks for one; the room in
    // and between its cells and its cells' own lines, when they are not those of the editor's tables (words of
    // ours, which other readers pass over).
    static QByteArray richiestaTabella(const Tabella& t) {
        QByteArray o;
        if (t.margineCelle != MargineCelleProprio)
            o += "\\plimomargine" + QByteArray::number(std::clamp(t.margineCelle, 0, MargineCelleMassimo));
        if (t.spazioCelle != 0) o += "\\plimospazio" + QByteArray::number(std::clamp(t.spazioCelle, 0, MargineCelleMassimo));
        if (t.lineeSeparate) o += "\\plimoseparate";
        const auto libera = [](const LarghezzaRichiesta& l) { return l.tipo == LarghezzaRichiesta::Tipo::Libera; };
        if (std::any_of(t.colonne.begin(), t.colonne.end(), libera)) o += "\\trautofit1";
        if (t.colonne.empty()) return o;
        if (t.larghezza.tipo == LarghezzaRichiesta::Tipo::Percentuale)
            o += "\\trftsWidth2\\trwWidth" + QByteArray::number(t.larghezza.valore);
        else if (t.larghezza.tipo == LarghezzaRichiesta::Tipo::Fissa && t.larghezza.valore > 0)
            o += "\\trftsWidth3\\trwWidth" + QByteArray::number(t.larghezza.valore);
        return o;
    }

    // A cell's own format: the room around its words on each side, in twips (\clpadfl3), and where its words
    // stand in its height.
    static QByteArray formatoCella(const Tabella& t, int r, int c) {
        if (r >= int(t.formatiCelle.size()) || c >= int(t.formatiCelle[r].size())) return {};
        const FormatoCella& f = t.formatiCelle[r][c];
        QByteArray o;
        static const char* const kLati[] = {"l", "t", "r", "b"};
        for (int i = 0; i < 4; ++i)
            if (f.margini[i])
                o += "\\clpadf" + QByteArray(kLati[i]) + "3\\clpad" + kLati[i] +
                     QByteArray::number(std::clamp(*f.margini[i], 0, MargineCelleMassimo));
        static const char* const kVerticali[] = {"", "\\clvertalt", "\\clvertalc", "\\clvertalb"};
        o += kVerticali[static_cast<int>(f.verticale)];
        return o;
    }

    // A table `livello` tables deep (1 in the text). A table within a cell ends its cells with \\nestcell and
    // its rows with \\nestrow, its row described in \\nesttableprops; a reader that knows no such tables
    // still reads its words.
    void tabella(QByteArray& o, const Tabella& t, int livello) const {
        const auto sfondo = [&](int r, int c) -> QByteArray {
            if (r >= int(t.sfondiCelle.size()) || c >= int(t.sfondiCelle[r].size()) || !t.sfondiCelle[r][c]) return {};
            return "\\clcbpat" + QByteArray::number(colori_.indexOf(*t.sfondiCelle[r][c]) + 1);
        };
        const QList<QList<QByteArray>> parole = unioni(t);
        const QList<QByteArray> richieste = richiesteColonne(t);
        QByteArray richiestaRiga = richiestaTabella(t);
        if (t.allineamento == AllineamentoParagrafo::Centro) richiestaRiga += "\\trqc";
        else if (t.allineamento == AllineamentoParagrafo::Destra) richiestaRiga += "\\trqr";
        for (int r = 0; r < t.righe.size(); ++r) {
            const auto& riga = t.righe[r];
            QByteArray descrizione = "\\trowd" + richiestaRiga;
            for (int c = 0; c < riga.size(); ++c) {
                const int bordo = c < int(t.bordiCelle.size()) ? t.bordiCelle[c] : 2000 * (c + 1);
                descrizione += lineeCella(t, r, c) + parole[r][c] + sfondo(r, c) + formatoCella(t, r, c) + richieste.value(c) +
                               "\\cellx" + QByteArray::number(bordo);
            }
            if (livello == 1) o += descrizione + "\n";
            for (const auto& cella : riga) {
                for (int i = 0; i < cella.size(); ++i) {
                    if (cella[i].tabellaInterna) {
                        tabella(o, *cella[i].tabellaInterna, livello + 1);
                        continue;
                    }
                    paragrafo(o, cella[i], livello);
                    if (i + 1 < cella.size()) o += "\\par\n";
                }
                o += livello == 1 ? "\\cell\n" : "\\nestcell\n";
            }
            if (livello == 1) o += "\\row\n";
            else o += "{\\*\\nesttableprops" + descrizione + "\\nestrow}{\\nonesttables\\par}\n";
        }
    }

    // The hex of a picture's bytes: a line of lowercase hex for every 64 bytes, the last one shorter.
    static qsizetype byteEsadecimali(qsizetype byte) { return 2 * byte + (byte + 63) / 64; }
    static void esadecimale(QByteArray& o, const QByteArray& immagine) {
        static constexpr char kCifre[] = "0123456789abcdef";
        static const std::array<std::array<char, 2>, 256> kCoppie = [] {
            std::array<std::array<char, 2>, 256> t{};
            for (int b = 0; b < 256; ++b) t[size_t(b)] = {kCifre[b >> 4], kCifre[b & 15]};
            return t;
        }();
        const qsizetype n = immagine.size();
        if (n == 0) return;
        const qsizetype inizio = o.size();
        const qsizetype serve = inizio + byteEsadecimali(n);
        if (o.capacity() < serve) o.reserve(std::max(serve, 2 * o.capacity()));
        o.resize(serve);
        const auto* da = reinterpret_cast<const uchar*>(immagine.constData());
        char* a = o.data() + inizio;
        for (qsizetype i = 0; i < n; i += 64) {
            const qsizetype fine = std::min(n, i + 64);
            for (qsizetype k = i; k < fine; ++k) {
                const auto& coppia = kCoppie[da[k]];
                *a++ = coppia[0];
                *a++ = coppia[1];
            }
            *a++ = '\n';
        }
    }

    const DocumentoTesto& d_;
    QStringList font_;
    QList<quint32> colori_;
    qsizetype stima_ = 0;  // the room the blocks will take, about: the pictures' hex exactly
};

}  // namespace

QByteArray ScriviRtf(const DocumentoTesto& documento) { return ScrittoreRtf(documento).scrivi(); }

void ScriviCarattereRtf(QByteArray& o, QChar c) {
    const char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
        o += '\\';
        o += static_cast<char>(u);
    } else if (u == '\t') {
        o += "\\tab ";
    } else if (u == 0x2028 || u == '\n') {
        o += "\\line ";
    } else if (u < 0x20) {
        // other control characters are not part of a document
    } else if (u < 0x80) {
        o += static_cast<char>(u);
    } else if (const char b = Cp1252Di(c)) {
        o += "\\'" + QByteArray::number(static_cast<uchar>(b), 16).rightJustified(2, '0');
    } else {
        o += "\\u" + QByteArray::number(static_cast<qint16>(u)) + "?";
    }
}

namespace {

// The bytes of every 16-bit character, worked out once by writing each.
const std::array<quint8, 0x10000>& ByteDeiCaratteri() {
    static const std::array<quint8, 0x10000> tabella = [] {
        std::array<quint8, 0x10000> t{};
        QByteArray o;
        for (int u = 0; u < 0x10000; ++u) {
            o.clear();
            ScriviCarattereRtf(o, QChar(char16_t(u)));
            t[size_t(u)] = quint8(o.size());
        }
        return t;
    }();
    return tabella;
}

}  // namespace

int ByteCarattereRtf(QChar c) { return ByteDeiCaratteri()[c.unicode()]; }

qint64 ByteTestoRtf(QStringView testo) {
    const auto& tabella = ByteDeiCaratteri();
    qint64 n = 0;
    for (const QChar c : testo) n += tabella[c.unicode()];
    return n;
}

}  // namespace plimo

#include "office/limiti_documento.h"

#include <QStringView>

namespace plimo {

namespace {

// One tag of an HTML text, with the attributes the caps look at.
struct Etichetta {
    QStringView nome;
    bool chiusura = false;
    qsizetype inizio = 0, fine = 0;
    int estensioneColonne = 1;
    int estensioneRighe = 1;
    QStringView sorgente;
};

// The text of an HTML document read tag by tag; the text between tags and the comments are passed over.
class LettoreEtichette {
public:
    explicit LettoreEtichette(QStringView html) : h_(html) {}

    // The next tag; `testo` takes the characters of text met before it.
    bool prossima(Etichetta& e, qint64& testo) {
        testo = 0;
        while (true) {
            const qsizetype da = pos_;
            pos_ = h_.indexOf(QLatin1Char('<'), pos_);
            testo += (pos_ < 0 ? h_.size() : pos_) - da;
            if (pos_ < 0) break;
            if (h_.mid(pos_).startsWith(QLatin1String("<!--"))) {
                pos_ = h_.indexOf(QLatin1String("-->"), pos_ + 4);
                if (pos_ < 0) break;
                pos_ += 3;
                continue;
            }
            e = Etichetta{};
            e.inizio = pos_++;
            if (pos_ < h_.size() && h_[pos_] == QLatin1Char('/')) {
                e.chiusura = true;
                ++pos_;
            }
            const qsizetype inizio = pos_;
            while (pos_ < h_.size() && h_[pos_].isLetterOrNumber()) ++pos_;
            e.nome = h_.mid(inizio, pos_ - inizio);
            attributi(e);
            e.fine = pos_;
            if (!e.nome.isEmpty()) return true;
        }
        pos_ = h_.size();
        return false;
    }

private:
    void spazi() {
        while (pos_ < h_.size() && (h_[pos_].isSpace() || h_[pos_] == QLatin1Char('/'))) ++pos_;
    }

    // The attributes up to the end of the tag; a quoted value may hold '>'.
    void attributi(Etichetta& e) {
        while (true) {
            spazi();
            if (pos_ >= h_.size()) return;
            if (h_[pos_] == QLatin1Char('>')) {
                ++pos_;
                return;
            }
            const qsizetype inizio = pos_;
            while (pos_ < h_.size() && !h_[pos_].isSpace() && h_[pos_] != QLatin1Char('=') &&
                   h_[pos_] != QLatin1Char('>') && h_[pos_] != QLatin1Char('/'))
                ++pos_;
            const QStringView nome = h_.mid(inizio, pos_ - inizio);
            if (nome.isEmpty()) {
                ++pos_;  // a stray '=' or the like
                continue;
            }
            while (pos_ < h_.size() && h_[pos_].isSpace()) ++pos_;
            if (pos_ >= h_.size() || h_[pos_] != QLatin1Char('=')) continue;
            ++pos_;
            while (pos_ < h_.size() && h_[pos_].isSpace()) ++pos_;
            QStringView valore;
            if (pos_ < h_.size() && (h_[pos_] == QLatin1Char('"') || h_[pos_] == QLatin1Char('\''))) {
                const QChar virgoletta = h_[pos_++];
                qsizetype fine = h_.indexOf(virgoletta, pos_);
                if (fine < 0) fine = h_.size();
                valore = h_.mid(pos_, fine - pos_);
                pos_ = std::min(fine + 1, h_.size());
            } else {
                const qsizetype da = pos_;
                while (pos_ < h_.size() && !h_[pos_].isSpace() && h_[pos_] != QLatin1Char('>')) ++pos_;
                valore = h_.mid(da, pos_ - da);
            }
            if (nome.compare(QLatin1String("colspan"), Qt::CaseInsensitive) == 0) e.estensioneColonne = estensione(valore);
            else if (nome.compare(QLatin1String("rowspan"), Qt::CaseInsensitive) == 0) e.estensioneRighe = estensione(valore);
            else if (nome.compare(QLatin1String("src"), Qt::CaseInsensitive) == 0) e.sorgente = valore;
        }
    }

    // A span as the editor reads it: the number at the start, at least 1; a huge one stays huge.
    static int estensione(QStringView v) {
        v = v.trimmed();
        qint64 n = 0;
        for (qsizetype i = 0; i < v.size() && v[i].isDigit() && n < (1 << 24); ++i) n = n * 10 + v[i].digitValue();
        return n < 1 ? 1 : int(n);
    }

    QStringView h_;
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

bool Uguale(QStringView nome, const char* atteso) { return nome.compare(QLatin1String(atteso), Qt::CaseInsensitive) == 0; }

// The tags that begin a new paragraph of the editor.
bool ApreParagrafo(QStringView nome) {
    static const char* const kNomi[] = {"p", "div", "br", "li", "dt", "dd", "h1", "h2", "h3", "h4", "h5", "h6",
                                        "blockquote", "pre", "hr", "tr", "td", "th", "table", "ul", "ol", "body"};
    for (const char* n : kNomi)
        if (Uguale(nome, n)) return true;
    return false;
}

}  // namespace

bool HtmlEntroLimiti(const QString& html, const LimitiDocumento& l) {
    if (html.size() > l.byteMassimi) return false;
    int annidate = 0, tabelle = 0, righe = 0, immagini = 0, paragrafi = 1, pezzi = 0;
    qint64 celle = 0, celleRiga = 0, byteImmagini = 0, caratteri = 0, caratteriParagrafo = 0, testo = 0;
    LettoreEtichette lettore(html);
    Etichetta e;
    while (true) {
        const bool altra = lettore.prossima(e, testo);
        caratteri += testo;
        caratteriParagrafo += testo;
        if (caratteri > l.caratteriMassimi || caratteriParagrafo > l.caratteriParagrafoMassimi) return false;
        if (!altra) return true;
        if (ApreParagrafo(e.nome)) {
            if (!e.chiusura && ++paragrafi > l.paragrafiMassimi) return false;
            caratteriParagrafo = 0;
            pezzi = 0;
        } else if (!e.chiusura && ++pezzi > l.pezziParagrafoMassimi) {
            return false;
        }
        if (Uguale(e.nome, "table")) {
            if (e.chiusura) {
                annidate = std::max(0, annidate - 1);
                continue;
            }
            if (++annidate > l.tabelleAnnidateMassime || ++tabelle > l.tabelleMassime) return false;
            celleRiga = 0;
        } else if (e.chiusura) {
            continue;
        } else if (Uguale(e.nome, "tr")) {
            if (++righe > l.righeMassime) return false;
            celleRiga = 0;
        } else if (Uguale(e.nome, "td") || Uguale(e.nome, "th")) {
            celleRiga += e.estensioneColonne;
            celle += qint64(e.estensioneColonne) * e.estensioneRighe;
            if (celleRiga > l.celleMassime || e.estensioneRighe > l.righeMassime || celle > l.celleTotaliMassime)
                return false;
        } else if (Uguale(e.nome, "img")) {
            const qint64 byte = ByteDati(e.sorgente);
            byteImmagini += byte;
            if (++immagini > l.immaginiMassime || byte > l.byteImmagineMassimi || byteImmagini > l.byteImmaginiMassimi)
                return false;
        }
    }
}

QList<ImmagineHtml> ImmaginiHtml(const QString& html) {
    QList<ImmagineHtml> immagini;
    LettoreEtichette lettore(html);
    Etichetta e;
    qint64 testo = 0;
    while (lettore.prossima(e, testo)) {
        if (e.chiusura || !Uguale(e.nome, "img")) continue;
        ImmagineHtml i{e.inizio, e.fine, e.fine, e.fine};
        if (!e.sorgente.isNull()) {
            i.inizioSorgente = e.sorgente.data() - html.constData();
            i.fineSorgente = i.inizioSorgente + e.sorgente.size();
        }
        immagini.append(i);
    }
    return immagini;
}

}  // namespace plimo

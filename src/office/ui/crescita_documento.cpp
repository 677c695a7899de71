#include "office/ui/crescita_documento.h"

#include "common/ui/editor_ricco.h"
#include "office/ui/documento_qt.h"
#include "office/ui/peso_documento.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

namespace plimo {

namespace {

// One paragraph's own caps: its characters, its pieces (each change of format, each picture) and, between
// `da` and `a`, its longest run without a break (a run reaching into that stretch from outside it is measured
// from far enough before to be seen beyond the cap).
LimiteSuperato LimiteDelParagrafo(const QTextBlock& b, int da, int a, const LimitiDocumento& l) {
    if (b.length() - 1 > l.caratteriParagrafoMassimi) return LimiteSuperato::CaratteriParagrafo;
    const int margine = l.caratteriParolaMassimi + 16;
    const int inizio = std::max(b.position(), da - margine), fine = std::min(b.position() + b.length(), a + margine);
    qint64 pezzi = 0;
    MisuraParola parola;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        if (!fr.isValid()) continue;
        const bool immagine = fr.charFormat().isImageFormat();
        pezzi += immagine ? fr.length() : 1;
        if (pezzi > l.pezziParagrafoMassimi) return LimiteSuperato::PezziParagrafo;
        const int daQui = std::max(inizio, fr.position()), aQui = std::min(fine, fr.position() + fr.length());
        if (daQui >= aQui) continue;
        if (immagine) {
            parola.interrompi();
            continue;
        }
        const QString testo = fr.text();
        if (!parola.aggiungi(QStringView(testo).mid(daQui - fr.position(), aQui - daQui), l.caratteriParolaMassimi))
            return LimiteSuperato::Parola;
    }
    return LimiteSuperato::Nessuno;
}

// The tables within `cornice`, at the depth `profondita` of the one holding them.
LimiteSuperato LimiteDelleTabelle(const QTextFrame* cornice, int profondita, const LimitiDocumento& l, int& tabelle,
                                  qint64& righe, qint64& celle) {
    for (const QTextFrame* figlio : cornice->childFrames()) {
        int livello = profondita;
        if (const auto* t = qobject_cast<const QTextTable*>(figlio)) {
            livello = profondita + 1;
            if (livello > l.tabelleAnnidateMassime) return LimiteSuperato::TabelleAnnidate;
            if (++tabelle > l.tabelleMassime) return LimiteSuperato::Tabelle;
            if (t->columns() > l.celleMassime) return LimiteSuperato::CelleRiga;
            righe += t->rows();
            celle += qint64(t->rows()) * t->columns();
            if (righe > l.righeMassime) return LimiteSuperato::Righe;
            if (celle > l.celleTotaliMassime) return LimiteSuperato::Celle;
        }
        if (const LimiteSuperato s = LimiteDelleTabelle(figlio, livello, l, tabelle, righe, celle); s != LimiteSuperato::Nessuno)
            return s;
    }
    return LimiteSuperato::Nessuno;
}

LimiteSuperato LimiteDelleImmagini(const QTextDocument& doc, const LimitiDocumento& l) {
    qint64 immagini = 0, byte = 0, punti = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid() || !fr.charFormat().isImageFormat()) continue;
            const PesoImmagine peso = PesoImmagineDi(doc, fr.charFormat().toImageFormat().name());
            if (peso.byte > l.byteImmagineMassimi) return LimiteSuperato::ByteImmagine;
            if (peso.punti > l.pixelImmagineMassimi) return LimiteSuperato::PixelImmagine;
            immagini += fr.length();
            byte += peso.byte * fr.length();
            punti += peso.punti * fr.length();
            if (immagini > l.immaginiMassime) return LimiteSuperato::Immagini;
            if (byte > l.byteImmaginiMassimi) return LimiteSuperato::ByteImmagini;
            if (punti > l.pixelImmaginiMassimi) return LimiteSuperato::PixelImmagini;
        }
    return LimiteSuperato::Nessuno;
}

// The paragraphs of the table cell that holds `b` (those of the tables within it included), or 0 outside a table.
qint64 ParagrafiDellaCella(const QTextBlock& b, QTextTable** tabella = nullptr, int* riga = nullptr, int* colonna = nullptr) {
    const QTextCursor c(b);
    QTextTable* t = c.currentTable();
    if (!t) return 0;
    const QTextTableCell cella = t->cellAt(c);
    if (tabella) *tabella = t;
    if (riga) *riga = cella.row();
    if (colonna) *colonna = cella.column();
    return cella.lastCursorPosition().blockNumber() - cella.firstCursorPosition().blockNumber() + 1;
}

qint64 SeparatoriDiRiga(const QTextDocument& doc) { return doc.toRawText().count(QChar(QChar::LineSeparator)); }

// The file a document is saved as (PesoFileDelDocumento) kept from one key to the next: a page may hold hundreds
// of thousands of letters, which a key would otherwise measure all again. Measured whole once, then each key
// typed adds what it was measured to add (PesoDelBattuto, over rather than under); any other change, or a key
// that did not write what it was measured for, has the document measured whole again. A key that would go
// beyond the cap is refused only on a whole measure.
class PesoTenuto : public QObject {
public:
    static PesoTenuto& di(const QTextDocument& doc) {
        // Known by its name: the class has no meta-object of its own to be told from the document's other children.
        auto* tenuto = doc.findChild<QObject*>(QString::fromLatin1(kNome), Qt::FindDirectChildrenOnly);
        return tenuto ? *static_cast<PesoTenuto*>(tenuto) : *new PesoTenuto(const_cast<QTextDocument&>(doc));
    }
    PesoFile peso(bool intero) {
        const QString famiglia = doc_.defaultFont().family();
        if (intero || !valido_ || famiglia != famiglia_ || doc_.characterCount() != caratteri_) {
            peso_ = PesoFileDelDocumento(doc_);
            famiglia_ = famiglia;
            caratteri_ = doc_.characterCount();
            valido_ = true;
        }
        peso_.pagina = ConservazioneDi(doc_) == Conservazione::Pagina;
        return peso_;
    }
    // `testo` is about to be typed at `cursore`, adding `aggiunta`.
    void attendi(const QTextCursor& cursore, const QString& testo, const PesoFile& aggiunta) {
        atteso_ = Battuto{cursore.position(), testo, cursore.charFormat(), aggiunta};
    }

private:
    struct Battuto {
        int posizione = -1;
        QString testo;
        QTextCharFormat formato;
        PesoFile aggiunta;
    };
    static constexpr const char* kNome = "plimoPesoTenuto";
    explicit PesoTenuto(QTextDocument& doc) : QObject(&doc), doc_(doc) {
        setObjectName(QString::fromLatin1(kNome));
        // A document tells where it changed only once it has a layout: one shown in no editor is given one.
        doc.documentLayout();
        connect(&doc, &QTextDocument::contentsChange, this, [this](int posizione, int tolti, int aggiunti) {
            valido_ = valido_ && scritto(posizione, tolti, aggiunti);
            if (valido_) {
                peso_ += atteso_.aggiunta;
                caratteri_ += aggiunti;
            }
            atteso_ = {};
        });
    }
    // Whether the change is the key measured: its letters, where and as they were measured.
    bool scritto(int posizione, int tolti, int aggiunti) const {
        if (posizione != atteso_.posizione || tolti != 0 || aggiunti != atteso_.testo.size()) return false;
        for (int i = 0; i < aggiunti; ++i) {
            const QChar c = doc_.characterAt(posizione + i), atteso = atteso_.testo.at(i);
            const bool paragrafo = SeparaParagrafi(atteso) && c == QChar(QChar::ParagraphSeparator);
            if (c != atteso && !paragrafo) return false;
        }
        QTextCursor c(&doc_);
        c.setPosition(posizione + aggiunti);
        return c.charFormat() == atteso_.formato;
    }

    QTextDocument& doc_;
    bool valido_ = false;
    PesoFile peso_;
    QString famiglia_;
    int caratteri_ = 0;  // the document's characters when last measured or typed into
    Battuto atteso_;
};

}  // namespace

LimiteSuperato LimiteDelDocumento(const QTextDocument& doc, int da, int a, const LimitiDocumento& l) {
    if (doc.characterCount() - 1 > l.caratteriMassimi) return LimiteSuperato::Caratteri;
    if (doc.blockCount() + SeparatoriDiRiga(doc) > l.paragrafiMassimi) return LimiteSuperato::Paragrafi;
    // Each cell the stretch reaches is counted once, at its first paragraph there.
    QTextTable* tabellaVista = nullptr;
    int rigaVista = -1, colonnaVista = -1;
    for (QTextBlock b = doc.findBlock(std::max(0, da)); b.isValid() && b.position() <= a; b = b.next()) {
        if (const LimiteSuperato s = LimiteDelParagrafo(b, da, a, l); s != LimiteSuperato::Nessuno) return s;
        QTextTable* t = nullptr;
        int riga = -1, colonna = -1;
        const QTextTable* prima = tabellaVista;
        const int rigaPrima = rigaVista, colonnaPrima = colonnaVista;
        const qint64 n = ParagrafiDellaCella(b, &t, &riga, &colonna);
        if (t == prima && riga == rigaPrima && colonna == colonnaPrima) continue;
        tabellaVista = t;
        rigaVista = riga;
        colonnaVista = colonna;
        if (n > l.paragrafiCellaMassimi) return LimiteSuperato::ParagrafiCella;
    }
    int tabelle = 0;
    qint64 righe = 0, celle = 0;
    if (const LimiteSuperato s = LimiteDelleTabelle(doc.rootFrame(), 0, l, tabelle, righe, celle); s != LimiteSuperato::Nessuno)
        return s;
    if (const LimiteSuperato s = LimiteDelleImmagini(doc, l); s != LimiteSuperato::Nessuno) return s;
    return PesoFileDelDocumento(doc).misura() > l.byteMassimi ? LimiteSuperato::File : LimiteSuperato::Nessuno;
}

namespace {

// The stretch a change of `doc` touched, in the positions of the document it leaves; `da` below 0 for none.
class TrattoToccato {
public:
    explicit TrattoToccato(QTextDocument& doc) {
        // A document tells where it changed only once it has a layout: one shown in no editor is given one.
        doc.documentLayout();
        c_ = QObject::connect(&doc, &QTextDocument::contentsChange, &doc, [this](int posizione, int tolti, int aggiunti) {
            if (da < 0) {
                da = posizione;
                a = posizione + aggiunti;
                return;
            }
            if (posizione <= a) a = std::max(a - tolti + aggiunti, posizione + aggiunti);
            else a = posizione + aggiunti;
            da = std::min(da, posizione);
        });
    }
    ~TrattoToccato() { QObject::disconnect(c_); }
    TrattoToccato(const TrattoToccato&) = delete;
    TrattoToccato& operator=(const TrattoToccato&) = delete;
    LimiteSuperato misura(const QTextDocument& doc, const LimitiDocumento& l) const {
        return da < 0 ? LimiteSuperato::Nessuno : LimiteDelDocumento(doc, da, a, l);
    }

    int da = -1;
    int a = -1;

private:
    QMetaObject::Connection c_;
};

// Marks `doc` as within a step while it lives.
class PassoAperto {
public:
    explicit PassoAperto(QTextDocument& doc) : doc_(doc), prima_(PassoInCorso(doc)) { doc_.setProperty(kPasso, true); }
    ~PassoAperto() { doc_.setProperty(kPasso, prima_); }
    PassoAperto(const PassoAperto&) = delete;
    PassoAperto& operator=(const PassoAperto&) = delete;
    static constexpr const char* kPasso = "plimoPassoInCorso";

private:
    QTextDocument& doc_;
    bool prima_;
};

}  // namespace

bool PassoInCorso(const QTextDocument& doc) { return doc.property(PassoAperto::kPasso).toBool(); }

namespace {

constexpr const char* kPassiTenuti = "plimoPassiTenuti";

void PassoTenuto(QTextDocument& doc) { doc.setProperty(kPassiTenuti, PassiTenuti(doc) + 1); }

}  // namespace

quint64 PassiTenuti(const QTextDocument& doc) { return doc.property(kPassiTenuti).toULongLong(); }

LimiteSuperato PassoEntroLimiti(QTextDocument& doc, const std::function<void()>& passo, const LimitiDocumento& l) {
    // A document that keeps no steps keeps this one, to be able to take it back.
    const PassoAperto aperto(doc);
    const bool annullabile = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(true);
    const int passi = doc.availableUndoSteps();
    LimiteSuperato s = LimiteSuperato::Nessuno;
    {
        TrattoToccato tratto(doc);
        // One edit block, so that the step is taken back whole (the editor's caret follows the text it gives back).
        QTextCursor blocco(&doc);
        blocco.beginEditBlock();
        passo();
        blocco.endEditBlock();
        s = tratto.misura(doc, l);
    }
    if (s != LimiteSuperato::Nessuno && doc.availableUndoSteps() > passi) {
        doc.undo();
        doc.clearUndoRedoStacks(QTextDocument::RedoStack);
    }
    if (s == LimiteSuperato::Nessuno) PassoTenuto(doc);
    if (!annullabile) doc.setUndoRedoEnabled(false);
    return s;
}

LimiteSuperato RipresaEntroLimiti(QTextDocument& doc, bool ripristina, const LimitiDocumento& l) {
    if (ripristina ? !doc.isRedoAvailable() : !doc.isUndoAvailable()) return LimiteSuperato::Nessuno;
    const PassoAperto aperto(doc);
    LimiteSuperato s = LimiteSuperato::Nessuno;
    {
        TrattoToccato tratto(doc);
        ripristina ? doc.redo() : doc.undo();
        s = tratto.misura(doc, l);
    }
    // Beyond a cap the step goes back where it was, to be taken again only as it was.
    if (s != LimiteSuperato::Nessuno) ripristina ? doc.undo() : doc.redo();
    else PassoTenuto(doc);
    return s;
}

namespace {

LimiteSuperato MisuraBattuto(const QTextCursor& cursore, const QString& testo, const PesoFile& aggiunta,
                             const LimitiDocumento& l) {
    const QTextDocument& doc = *cursore.document();
    if (doc.characterCount() - 1 + testo.size() > l.caratteriMassimi) return LimiteSuperato::Caratteri;
    PesoTenuto& tenuto = PesoTenuto::di(doc);
    PesoFile peso = tenuto.peso(false);
    peso += aggiunta;
    if (peso.misura() > l.byteMassimi) {
        peso = tenuto.peso(true);
        peso += aggiunta;
        if (peso.misura() > l.byteMassimi) return LimiteSuperato::File;
    }
    qint64 nuovi = 0;
    for (const QChar c : testo) nuovi += SeparaParagrafi(c) || SeparaRighe(c);
    if (nuovi > 0) {
        qint64 nuoviParagrafi = 0;
        for (const QChar c : testo) nuoviParagrafi += SeparaParagrafi(c);
        if (doc.blockCount() + SeparatoriDiRiga(doc) + nuovi > l.paragrafiMassimi) return LimiteSuperato::Paragrafi;
        return ParagrafiDellaCella(cursore.block()) + nuoviParagrafi > l.paragrafiCellaMassimi ? LimiteSuperato::ParagrafiCella
                                                                                              : LimiteSuperato::Nessuno;
    }
    const QTextBlock b = cursore.block();
    if (b.length() - 1 + testo.size() > l.caratteriParagrafoMassimi) return LimiteSuperato::CaratteriParagrafo;
    // The run the letters join: the paragraph's text around the caret with them in it.
    const int dentro = cursore.position() - b.position();
    const int margine = l.caratteriParolaMassimi + 16;
    const QString riga = b.text();
    const int inizio = std::max(0, dentro - margine);
    QString intorno = riga.mid(inizio, dentro - inizio) + testo + riga.mid(dentro, margine);
    MisuraParola parola;
    if (!parola.aggiungi(intorno, l.caratteriParolaMassimi)) return LimiteSuperato::Parola;
    // Letters in a format other than the one before them begin a piece of their own, and may part the piece
    // they stand in.
    qint64 pezzi = 0;
    bool stessoFormato = false;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        if (!fr.isValid()) continue;
        pezzi += fr.charFormat().isImageFormat() ? fr.length() : 1;
        if (fr.position() < cursore.position() && cursore.position() <= fr.position() + fr.length())
            stessoFormato = fr.charFormat() == cursore.charFormat();
    }
    if (!stessoFormato) pezzi += 2;
    return pezzi > l.pezziParagrafoMassimi ? LimiteSuperato::PezziParagrafo : LimiteSuperato::Nessuno;
}

}  // namespace

LimiteSuperato LimiteBattendo(const QTextCursor& cursore, const QString& testo, const LimitiDocumento& l) {
    const PesoFile aggiunta = PesoDelBattuto(cursore, testo);
    const LimiteSuperato s = MisuraBattuto(cursore, testo, aggiunta, l);
    // What the letters add is counted once they are written as measured.
    if (s == LimiteSuperato::Nessuno) PesoTenuto::di(*cursore.document()).attendi(cursore, testo, aggiunta);
    return s;
}

LimiteSuperato LimiteTogliendo(const QTextDocument& doc, int da, int a, const QString& testo, const LimitiDocumento& l) {
    if (da >= a) return LimiteSuperato::Nessuno;
    for (const QChar c : testo)
        if (SeparaParagrafi(c) || SeparaRighe(c)) return LimiteSuperato::Nessuno;
    const QTextBlock primo = doc.findBlock(da), ultimo = doc.findBlock(a);
    if (!primo.isValid() || !ultimo.isValid()) return LimiteSuperato::Nessuno;
    // Within one cell or box only, nothing else within the stretch: across their edges a step does more than join.
    const QTextFrame* cornice = QTextCursor(primo).currentFrame();
    for (QTextBlock b = primo; b.isValid() && b.position() <= ultimo.position(); b = b.next())
        if (QTextCursor(b).currentFrame() != cornice) return LimiteSuperato::Nessuno;
    if (const QTextTable* t = QTextCursor(primo).currentTable(); t && !(t->cellAt(da) == t->cellAt(a)))
        return LimiteSuperato::Nessuno;
    const QString prima = primo.text().left(da - primo.position()), dopo = ultimo.text().mid(a - ultimo.position());
    if (prima.size() + testo.size() + dopo.size() > l.caratteriParagrafoMassimi) return LimiteSuperato::CaratteriParagrafo;
    // The run the join makes: a picture ends a run.
    const int margine = l.caratteriParolaMassimi + 16;
    QString intorno = prima.right(margine) + testo + dopo.left(margine);
    intorno.replace(QChar(QChar::ObjectReplacementCharacter), QLatin1Char(' '));
    MisuraParola parola;
    return parola.aggiungi(intorno, l.caratteriParolaMassimi) ? LimiteSuperato::Nessuno : LimiteSuperato::Parola;
}

bool PassoNellEditor(QTextEdit& editor, const std::function<void()>& passo, QString* motivo) {
    const LimiteSuperato s = PassoEntroLimiti(*editor.document(), passo);
    if (motivo) *motivo = NomeLimite(s);
    return s == LimiteSuperato::Nessuno;
}

bool RipresaNellEditor(QTextEdit& editor, bool ripristina, QString* motivo) {
    const LimiteSuperato s = RipresaEntroLimiti(*editor.document(), ripristina);
    if (motivo) *motivo = NomeLimite(s);
    return s == LimiteSuperato::Nessuno;
}

bool TogliendoNellEditor(const QTextEdit& editor, int da, int a, const QString& testo, QString* motivo) {
    const LimiteSuperato s = LimiteTogliendo(*editor.document(), da, a, testo);
    if (motivo) *motivo = NomeLimite(s);
    return s == LimiteSuperato::Nessuno;
}

namespace {

// The measure is lent to the editors as soon as the program holds it, before any editor is made.
[[maybe_unused]] const bool kMisuraPrestata = [] {
    ImpostaMisuraPassi({&PassoNellEditor, &RipresaNellEditor, &TogliendoNellEditor});
    return true;
}();

}  // namespace

}  // namespace plimo

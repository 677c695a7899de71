// Address fields of the word processor followed by what is typed or pasted after the caret came back to their
// end by End (at a line's end the caret does not move): the fields stay whole, so "Invia a ..." fills them, and
// so does "Inserisce dati nei campi".
#include "scrittura_prova.h"

#include "banco_prova.h"
#include "common/ui/campi/campo_conto.h"
#include "office/ui/ZQWRITE.h"
#include "office/ui/documento_qt.h"
#include "office/ui/stampa_testo.h"
#include "shell/ui/menu_popup_finestre.h"

#include <QClipboard>
#include <QImage>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTextEdit>

namespace plimo::prova {
namespace {

// The text of every letter sent to print.
class LettereStampate : public StampanteScrittura {
public:
    LettereStampate() { impostaStampanteScrittura(this); }
    ~LettereStampate() override { impostaStampanteScrittura(nullptr); }
    QStringList testi;
    QStringList nomi() override { return {QStringLiteral("Prova")}; }
    QString predefinita() override { return QStringLiteral("Prova"); }
    bool stampa(const ImpaginazioneTesto& imp, const QList<int>&, const QString&) override {
        testi << imp.documento().toPlainText();
        return true;
    }
};

class CampiAFineRiga : public ConScrittura {
protected:
    void SetUp() override {
        ConScrittura::SetUp();
        scriviVoce("00060", "ROSSI SPA", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002", "Milano");
        auto& pc = sessione().pc;
        ASSERT_FALSE(pc.trova(0, "00060"));
        pc.r2 = pc.r;
        pc.r2.cap = "20100";
        pc.r2.provincia = "MI";
        ASSERT_FALSE(pc.put("00060", PutRiscrivi));
    }
};

// Each way of going on after a field at a line's end: a word typed, a paste of the popup's "Incolla", a letter
// of the input method, the next field with what stands between typed after End. The letter of "Invia a ..." fills every field; what was
// typed after it stays as typed; the document keeps its placeholders; "[ ]" then fills them for good.
TEST_F(CampiAFineRiga, CampoSeguitoDopoFine) {
    struct Passo {
        enum Tipo { Testo, Campo, Fine, Incolla, Composto } tipo;
        const char* valore;
    };
    const struct {
        const char* nome;
        std::vector<Passo> passi;
        const char* documento;
        const char* lettera;
    } casi[] = {
        {"parola", {{Passo::Testo, "B: "}, {Passo::Campo, "pop66e"}, {Passo::Fine, ""}, {Passo::Testo, " Y"}},
         "B: [Città] Y", "B: Milano Y"},
        {"incollato", {{Passo::Campo, "pop66e"}, {Passo::Fine, ""}, {Passo::Incolla, " (sede)"}},
         "[Città] (sede)", "Milano (sede)"},
        {"composto", {{Passo::Campo, "pop66e"}, {Passo::Fine, ""}, {Passo::Composto, " è"}}, "[Città] è", "Milano è"},
        {"indirizzo",
         {{Passo::Campo, "pop66d"}, {Passo::Fine, ""}, {Passo::Testo, " "}, {Passo::Campo, "pop66e"}, {Passo::Fine, ""},
          {Passo::Testo, " ("}, {Passo::Campo, "pop66f"}, {Passo::Fine, ""}, {Passo::Testo, ")"}},
         "[Cap] [Città] ([Prov.])", "20100 Milano (MI)"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        LettereStampate stampante;
        auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
        ASSERT_NE(w, nullptr);
        BancoProva banco(*w, servizi);
        QTextEdit* testo = w->VisualWriter1();
        testo->setFocus();
        for (const Passo& p : caso.passi) {
            switch (p.tipo) {
            case Passo::Testo: banco.digita("VisualWriter1", QString::fromUtf8(p.valore)); break;
            case Passo::Campo: EseguiVocePopup(QString::fromLatin1(p.valore)); break;
            case Passo::Fine: {
                const int prima = testo->textCursor().position();
                banco.tasto("VisualWriter1", Qt::Key_End);
                ASSERT_EQ(testo->textCursor().position(), prima) << "End at the line's end leaves the caret";
                break;
            }
            case Passo::Composto: {
                // A letter composed by the input method (a dead key, an accent) comes as its committed text.
                QInputMethodEvent composto;
                composto.setCommitString(QString::fromUtf8(p.valore));
                QCoreApplication::sendEvent(testo, &composto);
                break;
            }
            case Passo::Incolla: {
                auto* dati = new QMimeData;
                dati->setText(QString::fromUtf8(p.valore));
                QGuiApplication::clipboard()->setMimeData(dati);
                EseguiVocePopup(QStringLiteral("pop6f"));
                break;
            }
            }
        }
        ASSERT_EQ(testo->toPlainText(), QString::fromUtf8(caso.documento));

        EseguiVocePopup(QStringLiteral("pop6m"));  // "Invia a ..."
        auto* selezione = RegistroFinestre::istanza().finestra(QStringLiteral("WRITE5"));
        ASSERT_NE(selezione, nullptr);
        BancoProva(*selezione, servizi).premi("command1");
        EXPECT_EQ(stampante.testi, QStringList{QString::fromUtf8(caso.lettera)});
        EXPECT_EQ(testo->toPlainText(), QString::fromUtf8(caso.documento)) << "the letter keeps the placeholders";

        EXPECT_EQ(w->Text1()->text(), "ROSSI SPA");
        banco.premi("CSCmdBtn14");  // "Inserisce dati nei campi"
        EXPECT_EQ(testo->toPlainText(), QString::fromUtf8(caso.lettera));
        EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
        w->nuovoTesto();
        servizi.risposte = {7};  // the question on the changed text: No
        ChiudiFinestra(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        servizi.messaggi.clear();
    }
}


// A field inserted next to a picture ("Inserisci immagine", then "Inserisci campo" "Cap"): right after it, on the
// line after it (a letterhead's logo, Return, the address) and before it at the line's start. Saved in each format
// and opened again, the text is as it was, one picture and the field, which "Inserisce dati nei campi" fills.
TEST_F(CampiAFineRiga, CampoAccantoAUnImmagine) {
    QImage verde(40, 20, QImage::Format_RGB32);
    verde.fill(Qt::green);
    ASSERT_TRUE(verde.save(file("verde.png")));
    const struct {
        const char* nome;
        std::vector<int> tasti;  // after the picture, before the field
        const char* testo;
    } casi[] = {
        {"dopo", {}, "A \uFFFC[Cap] fine"},
        {"a capo", {Qt::Key_Return}, "A \uFFFC\n[Cap] fine"},
        {"prima", {Qt::Key_Home}, "[Cap] fine\uFFFC"},
    };
    auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        servizi.risposte = {7};  // the document before is not saved
        banco.premi("CSCmdBtn1");
        servizi.risposte.clear();
        if (caso.tasti.empty() || caso.tasti.front() != Qt::Key_Home) banco.digita("VisualWriter1", "A ");
        servizi.fileScelti = {file("verde.png")};
        EseguiVocePopup("pop6b");  // "Inserisci immagine"
        for (const int tasto : caso.tasti) banco.tasto("VisualWriter1", tasto);
        EseguiVocePopup("pop66d");  // "Inserisci campo", "Cap"
        banco.digita("VisualWriter1", " fine");
        const QString comEra = QString::fromUtf8(caso.testo);
        ASSERT_EQ(testo->toPlainText(), comEra);
        for (const char* nome : {"lettera.zqw", "lettera.rtf", "lettera.htm"}) {
            SCOPED_TRACE(nome);
            servizi.fileScelti = {file(QLatin1String(nome)), file(QLatin1String(nome))};
            servizi.risposte = {6};  // replacing the case before's
            banco.premi("CSCmdBtn3");
            servizi.risposte.clear();
            banco.premi("CSCmdBtn1");
            servizi.fileScelti = {file(QLatin1String(nome))};
            banco.premi("CSCmdBtn2");
            EXPECT_EQ(testo->toPlainText(), comEra) << "the field's letters are no pictures";
        }
        w->Text1()->setText("ROSSI SPA");
        banco.premi("CSCmdBtn14");  // "Inserisce dati nei campi"
        EXPECT_EQ(testo->toPlainText(), QString(comEra).replace(QStringLiteral("[Cap]"), QStringLiteral("20100")));
    }
}

}  // namespace
}  // namespace plimo::prova

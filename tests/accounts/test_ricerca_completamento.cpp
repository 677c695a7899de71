#include "piano_prova.h"

#include "accounts/ui/REGFACIL.h"

#include <QListWidget>
#include "banco_prova.h"

#include "common/conti/completamento.h"
#include "common/conti/ricerca.h"
#include "common/conti/sottoconti_usati.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

namespace plimo::prova {
namespace {

// The calls as the windows make them, each expected to read and write without a failure.
QStringList Righe(TipoRicerca tipo, const QString& testo, int n) {
    QStringList righe;
    EXPECT_FALSE(RigheRicerca(tipo, testo, n, righe));
    return righe;
}
int Completa(TipoCampoConto tipo, TestoCampo& campo, int c) {
    ErroreArchivio errore;
    const int resto = CompletaDescrizione(tipo, campo, c, errore);
    EXPECT_FALSE(errore);
    return resto;
}
ElencoSottocontiUsati RicercaF() {
    ElencoSottocontiUsati e;
    EXPECT_FALSE(RigheRicercaF(e));
    return e;
}
QStringList Usati() {
    QStringList righe;
    EXPECT_FALSE(RigheSottocontiUsati(righe));
    return righe;
}
QString Scegli(const QString& riga) {
    QString descrizione;
    EXPECT_FALSE(ScegliSottocontoUsato(riga, descrizione));
    return descrizione;
}
QString Inserisci(const QString& descrizione) {
    QString riga;
    EXPECT_FALSE(InserisciSottocontoUsato(descrizione, riga));
    return riga;
}

class RicercaConti : public ConPiano {
protected:
    void SetUp() override {
        ConPiano::SetUp();
        scriviVoce("00060", "Rossi & figli", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00005", "Roma");
        scriviVoce("00061", "Bianchi spa", TipoConto::Fornitore, NaturaConto::Patrimoniale, "00002", "00006", "Milano");
        scriviVoce("00062", "Verdi agente", TipoConto::Agente, NaturaConto::Patrimoniale, "00002", "00007", "Pisa");
        scriviVoce("00063", "Ambrosi", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00005", "Bari");
        scriviVoce("00064", "Èlite srl", TipoConto::Sottoconto, NaturaConto::Economico, "00004", "00010");
    }
};

TEST_F(RicercaConti, RigheDiOgniDialogo) {
    struct Caso {
        TipoRicerca tipo;
        const char* testo;
        int n;
        QStringList righe;
    };
    const QString rossi = "Rossi && figli" + QString(17, ' ') + " Roma";
    const QString ambrosi = QString("Ambrosi").leftJustified(31) + "Bari";
    const QString bianchi = QString("Bianchi spa").leftJustified(31) + "Milano";
    const QString verdi = QString("Verdi agente").leftJustified(31) + "Pisa";
    const Caso casi[] = {
        // Every entry: an exact match and n + 1 after it.
        {TipoRicerca::Ricerca1, "Costi", 2, {"Costi", "Costi diversi", "Crediti", "Crediti clienti"}},
        {TipoRicerca::Ricerca1, "", 1, {"Abbuoni su acquisti", "Abbuoni su vendite"}},
        // Customers only, never a supplier after the last one.
        {TipoRicerca::Ricerca2, "", 30, {ambrosi, rossi}},
        {TipoRicerca::Ricerca2, "Ambrosi", 30, {ambrosi, rossi}},
        {TipoRicerca::Ricerca2, "Zeta", 30, {}},
        // Suppliers and agents.
        {TipoRicerca::Ricerca3, "", 30, {bianchi, verdi}},
        // Sottoconti by their kind key.
        {TipoRicerca::Ricerca5, "Iva c", 2, {"Iva corrispettivi", "Iva indetraibile"}},
        // Postable entries: mastri and conti passed over without counting.
        {TipoRicerca::Ricerca6, "Costi", 2, {"Iva a detraibilità differita", "Iva acquisti"}},
        {TipoRicerca::Ricerca6, "Bianchi spa", 1, {"Bianchi spa", "Iva a detraibilità differita"}},
        // Customers, suppliers and agents in one order.
        {TipoRicerca::Ricerca7, "", 30, {ambrosi, bianchi, rossi, verdi}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(Righe(c.tipo, c.testo, c.n), c.righe);
    }
    EXPECT_EQ(RisultatoDaRiga(TipoRicerca::Ricerca2, rossi), "Rossi & figli" + QString(17, ' '));
    EXPECT_EQ(RisultatoDaRiga(TipoRicerca::Ricerca3, bianchi), "Bianchi spa" + QString(19, ' '));
    EXPECT_EQ(RisultatoDaRiga(TipoRicerca::Ricerca5, "Iva && Co"), "Iva & Co");
    EXPECT_TRUE(servizi.messaggi.empty());
}

// Types the characters one by one at the end of the field, as the keyboard would.
QString digitaCompletando(TipoCampoConto tipo, TestoCampo& campo, const QString& tasti) {
    for (QChar ch : tasti) {
        // Right after a completion the caret is not at the end: the character replaces the selected tail as
        // ordinary editing.
        if (Completa(tipo, campo, ch.unicode()) != 0) {
            campo.testo.remove(campo.inizioSelezione, campo.lunghezzaSelezione);
            campo.lunghezzaSelezione = 0;
            campo.testo.insert(campo.inizioSelezione, ch);
            ++campo.inizioSelezione;
        }
    }
    return campo.testo;
}

TEST_F(RicercaConti, CompletamentoDelleDescrizioni) {
    struct Caso {
        TipoCampoConto tipo;
        const char* tasti;
        const char* testo;
        int selezione;  // start of the selected tail; -1: nothing selected
    };
    const Caso casi[] = {
        {TipoCampoConto::QualsiasiVoce, "iv", "iv", -1},  // never on two characters
        {TipoCampoConto::QualsiasiVoce, "iva", "Iva a detraibilità differita", 3},
        {TipoCampoConto::QualsiasiVoce, "IVA V", "Iva vendite", 5},
        {TipoCampoConto::QualsiasiVoce, "èli", "Èlite srl", 3},         // accented capitals too
        {TipoCampoConto::QualsiasiVoce, "costi", "Costi", -1},  // not completed past to "Costi diversi"
        {TipoCampoConto::QualsiasiVoce, "xyz", "xyz", -1},
        {TipoCampoConto::Fornitore, "ros", "ros", -1},                  // a customer in a supplier field
        {TipoCampoConto::Cliente, "ros", "Rossi & figli", 3},
        {TipoCampoConto::Agente, "ver", "Verdi agente", 3},
        {TipoCampoConto::Fornitore, "ver", "ver", -1},
        {TipoCampoConto::ClienteFornitoreAgente, "bia", "Bianchi spa", 3},
        {TipoCampoConto::VocePostabile, "cos", "cos", -1},              // only mastri and conti follow
        {TipoCampoConto::Sottoconto, "abb", "Abbuoni su acquisti", 3},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tasti);
        TestoCampo campo;
        EXPECT_EQ(digitaCompletando(c.tipo, campo, c.tasti), c.testo);
        if (c.selezione < 0) {
            EXPECT_EQ(campo.lunghezzaSelezione, 0);
            EXPECT_EQ(campo.inizioSelezione, campo.testo.size());
        } else {
            EXPECT_EQ(campo.inizioSelezione, c.selezione);
            EXPECT_EQ(campo.inizioSelezione + campo.lunghezzaSelezione, campo.testo.size());
        }
    }
}

TEST_F(RicercaConti, BackspaceEdEditingNelTesto) {
    TestoCampo campo{"Iva", 3, 0};
    EXPECT_EQ(Completa(TipoCampoConto::QualsiasiVoce, campo, 8), 0);
    EXPECT_EQ(campo.testo, "Iv");
    // Caret inside the text: ordinary editing. So too right after a completion, its tail selected: the key
    // (one that agrees with the tail, or not, or Backspace) is the field's and searches nothing.
    campo = {"Iva", 1, 0};
    EXPECT_EQ(Completa(TipoCampoConto::QualsiasiVoce, campo, 'x'), 'x');
    EXPECT_EQ(campo.testo, "Iva");
    for (const int c : {int('t'), int('x'), 8}) {
        campo = {"Costi", 3, 2};
        EXPECT_EQ(Completa(TipoCampoConto::QualsiasiVoce, campo, c), c);
        EXPECT_EQ(campo.testo, "Costi");
        EXPECT_EQ(campo.inizioSelezione, 3);
    }
    // An empty field lets Backspace through; Enter and Tab are never completed.
    campo = {};
    EXPECT_EQ(Completa(TipoCampoConto::QualsiasiVoce, campo, 8), 8);
    EXPECT_EQ(Completa(TipoCampoConto::QualsiasiVoce, campo, 13), 13);
    // Switched off: a plain field.
    sessione().param.r.completamentoAutomatico = 0;
    campo = {"Iv", 2, 0};
    EXPECT_EQ(Completa(TipoCampoConto::QualsiasiVoce, campo, 'a'), 'a');
    EXPECT_EQ(campo.testo, "Iv");
}

TEST_F(RicercaConti, CompletamentoDallaMemoriaDescrizioni) {
    EXPECT_FALSE(ApriDX());
    auto& dx = sessione().dx;
    for (const char* d : {"Acquisto cancelleria", "Pagamento affitto", "Pagamento fattura"}) {
        dx.r2 = RecDX{};
        dx.r2.descrizione = d;
        ASSERT_EQ(dx.put(d, PutInserisciOSostituisci), 0);
    }
    ChiudiDX();
    TestoCampo campo;
    EXPECT_EQ(digitaCompletando(TipoCampoConto::Descrizione, campo, "pag"), "Pagamento affitto");
    campo = {};
    EXPECT_EQ(digitaCompletando(TipoCampoConto::Descrizione, campo, "pagamento f"), "Pagamento fattura");
    campo = {};
    EXPECT_EQ(digitaCompletando(TipoCampoConto::Descrizione, campo, "zzz"), "zzz");
    EXPECT_FALSE(dx.aperto());
}

class SottocontiUsati : public RicercaConti {
protected:
    void SetUp() override {
        RicercaConti::SetUp();
        ASSERT_EQ(Archivio<RecFF>::crea(NomeDiArchivio(Ambito::AnnoAzienda, "ff")), 0);
    }
    void conta(const QString& numero, double utilizzi) {
        EXPECT_FALSE(ApriFF());
        auto& ff = sessione().ff;
        ff.r2 = RecFF{};
        ff.r2.utilizzi = utilizzi;
        ASSERT_EQ(ff.put(numero, PutInserisciOSostituisci), 0);
        ChiudiFF();
    }
};

TEST_F(SottocontiUsati, F9PreselezionaIlPiuUsatoEContaLeScelte) {
    EXPECT_TRUE(RicercaF().righe.isEmpty());
    scriviVoce("00120", "Cassa", TipoConto::Sottoconto, NaturaConto::Patrimoniale, "00002", "00008");
    scriviVoce("00045", "Banca", TipoConto::Sottoconto, NaturaConto::Patrimoniale, "00002", "00008");
    scriviVoce("00300", "Posta & telegrafi", TipoConto::Sottoconto, NaturaConto::Patrimoniale, "00002", "00008");
    conta("00120", 0);
    conta("00045", 0);
    conta("00300", 0);
    conta("00999", 9);  // its entry was deleted: shown by neither window

    ElencoSottocontiUsati e = RicercaF();
    const QString banca = QString("Banca").leftJustified(40) + "00045";
    const QString cassa = QString("Cassa").leftJustified(40) + "00120";
    const QString posta = QString("Posta && telegrafi").leftJustified(41) + "00300";
    EXPECT_EQ(e.righe, QStringList({banca, cassa, posta}));
    EXPECT_EQ(e.preselezionata, -1);  // every count 0
    EXPECT_EQ(Usati(), QStringList({"Banca", "Cassa", "Posta && telegrafi"}));

    conta("00120", 3);
    conta("00045", 7);
    conta("00300", 7);
    e = RicercaF();
    EXPECT_EQ(e.preselezionata, 0);  // ties go to the lowest number
    EXPECT_EQ(Scegli(e.righe[2]), "Posta & telegrafi");
    e = RicercaF();
    EXPECT_EQ(e.preselezionata, 2);
    EXPECT_FALSE(ApriFF());
    ASSERT_EQ(sessione().ff.trova(0, "00300"), 0);
    EXPECT_EQ(sessione().ff.r.utilizzi, 8);
    ChiudiFF();
}

TEST_F(SottocontiUsati, InserisciEdElimina) {
    EXPECT_EQ(Inserisci("Èlite srl"), "Èlite srl");
    EXPECT_EQ(Inserisci("Nessuno"), "");
    EXPECT_EQ(Inserisci(""), "");
    EXPECT_EQ(Inserisci("Rossi & figli"), "Rossi && figli");
    conta("00060", 5);
    EXPECT_EQ(Inserisci("Rossi & figli"), "Rossi && figli");  // the count goes back to 0
    EXPECT_EQ(RicercaF().preselezionata, -1);
    EXPECT_EQ(Usati(), QStringList({"Rossi && figli", "Èlite srl"}));
    EXPECT_FALSE(EliminaSottocontoUsato("Rossi && figli"));
    EXPECT_EQ(Usati(), QStringList({"Èlite srl"}));
    EXPECT_TRUE(servizi.messaggi.empty());
}

// The window's field takes only a postable entry: left for another control with any other name it beeps and
// keeps the focus; another window brought to the front meanwhile leaves it without a beep.
TEST_F(SottocontiUsati, UnNomeNonPostabileRifiutatoSoloLasciandoIlCampoPerUnAltro) {
    AssicuraApplicazioneFinestre();
    REGFACIL finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi("text1", "Nessuno");
    servizi.beep_ = 0;
    UnAltraFinestraDavanti(finestra);
    EXPECT_EQ(servizi.beep_, 0);
    EXPECT_EQ(banco.fuoco(), banco.campo("text1"));
    EXPECT_EQ(banco.testo("text1"), "Nessuno");
    banco.tasto("text1", Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(servizi.beep_, 1);
    EXPECT_EQ(banco.fuoco(), banco.campo("text1"));
}


// "&Inserisci" puts only a postable entry in the list, whether it is clicked (the field is left for it) or
// pressed with Alt+I from the field: a mastro, a conto or an unknown name is refused with a beep.
TEST_F(SottocontiUsati, InserisciRifiutaUnNomeNonPostabileDalMouseEDallaTastiera) {
    AssicuraApplicazioneFinestre();
    ASSERT_EQ(sessione().pc.trova(0, "00001"), 0);
    const QString mastro = sessione().pc.r.descrizione;
    ASSERT_EQ(sessione().pc.trova(0, "00005"), 0);
    const QString conto = sessione().pc.r.descrizione;
    for (const QString& nome : {mastro, conto}) {
        for (const bool colMouse : {true, false}) {
            SCOPED_TRACE((nome + (colMouse ? " mouse" : " Alt+I")).toStdString());
            REGFACIL finestra;
            BancoProva banco(finestra, servizi);
            finestra.activateWindow();
            QCoreApplication::processEvents();
            servizi.beep_ = 0;
            banco.scrivi("text1", nome);
            if (colMouse) banco.clicca("command1");
            else banco.premi("command1");
            QCoreApplication::processEvents();
            EXPECT_TRUE(Usati().isEmpty());
            EXPECT_EQ(banco.campo<QListWidget>("List1")->count(), 0);
            EXPECT_GE(servizi.beep_, 1);
        }
    }
}

}  // namespace
}  // namespace plimo::prova

namespace plimo::prova {
namespace {

// "&Elimina" removes the line the user picked with the mouse, pressed by Alt+E or clicked; with no line picked it
// beeps and removes nothing, the archive following the list.
TEST_F(SottocontiUsati, EliminaLaRigaSceltaColMouseDaAltEEDalClic) {
    AssicuraApplicazioneFinestre();
    REGFACIL finestra;
    finestra.resize(400, 300);
    finestra.show();
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    for (const char* nome : {"Rossi & figli", "Èlite srl", "Bianchi spa"}) {
        banco.scrivi("text1", QString::fromUtf8(nome));
        banco.premi("command1");  // Alt+I
        QCoreApplication::processEvents();
    }
    auto* lista = banco.campo<QListWidget>("List1");
    ASSERT_EQ(lista->count(), 3);
    ASSERT_EQ(Usati().size(), 3);
    servizi.beep_ = 0;
    // Nothing picked: a beep, nothing removed.
    banco.premi("Command2");  // Alt+E
    QCoreApplication::processEvents();
    EXPECT_EQ(servizi.beep_, 1);
    EXPECT_EQ(lista->count(), 3);
    const auto righe = [lista] {
        QStringList r;
        for (int i = 0; i < lista->count(); ++i) r << lista->item(i)->text();
        return r;
    };
    EXPECT_EQ(righe(), QStringList({"Rossi & figli", "Èlite srl", "Bianchi spa"}));  // added at the end
    // The second line picked by the mouse, removed by Alt+E.
    ClicDelMouse(lista->viewport(), lista->visualItemRect(lista->item(1)).center());
    QCoreApplication::processEvents();
    banco.premi("Command2");  // Alt+E
    QCoreApplication::processEvents();
    EXPECT_EQ(righe(), QStringList({"Rossi & figli", "Bianchi spa"}));
    EXPECT_EQ(Usati(), QStringList({"Rossi && figli", "Bianchi spa"}));
    // The removal leaves no line picked: Alt+E again beeps.
    banco.premi("Command2");  // Alt+E
    QCoreApplication::processEvents();
    EXPECT_EQ(servizi.beep_, 2);
    EXPECT_EQ(righe(), QStringList({"Rossi & figli", "Bianchi spa"}));
    // The first line, with its "&", picked by the mouse and removed by a click on the button.
    ClicDelMouse(lista->viewport(), lista->visualItemRect(lista->item(0)).center());
    banco.clicca("Command2");
    QCoreApplication::processEvents();
    EXPECT_EQ(righe(), QStringList({"Bianchi spa"}));
    EXPECT_EQ(Usati(), QStringList({"Bianchi spa"}));
    EXPECT_TRUE(servizi.messaggi.empty());
}

// F5 from the window's field: a double click on a line of the search dialog puts its entry in the field, Esc
// leaves the field empty; Enter takes the line the dialog preselected.
TEST_F(SottocontiUsati, F5DalCampoDoppioClicInvioEdEsc) {
    AssicuraApplicazioneFinestre();
    REGFACIL finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    struct Caso {
        const char* scritto;
        const char* azione;
        const char* atteso;
    };
    const Caso casi[] = {
        {"Ros", "doppio", "Rossi & figli"},
        {"Bia", "invio", "Bianchi spa"},
        {"Ros", "esc", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.azione);
        banco.scrivi("text1", QString::fromUtf8(c.scritto));
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* dialogo = QApplication::activeModalWidget();
            auto* lista = dialogo ? dialogo->findChild<QListWidget*>() : nullptr;
            if (!lista || lista->count() == 0) {
                if (dialogo) dialogo->close();
                return;
            }
            visto = true;
            const QString azione = QString::fromUtf8(c.azione);
            if (azione == "doppio") {
                const QPoint punto = lista->visualItemRect(lista->item(0)).center();
                ClicDelMouse(lista->viewport(), punto);
                QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(punto), lista->viewport()->mapToGlobal(QPointF(punto)),
                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(lista->viewport(), &doppio);
            } else {
                QKeyEvent premuto(QEvent::KeyPress, azione == "invio" ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(lista, &premuto);
            }
        });
        banco.tasto("text1", Qt::Key_F5);
        QCoreApplication::processEvents();
        EXPECT_TRUE(visto);
        EXPECT_EQ(banco.testo("text1"), QString::fromUtf8(c.atteso));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

}  // namespace
}  // namespace plimo::prova

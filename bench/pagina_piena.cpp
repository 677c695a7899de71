// A key on a notes or agenda page at its caps, the page a user filled: "X", five photographs of 1500 x 1400
// points of random colours (6.3 MB of PNG each, the pictures' bytes at their cap) pasted one after the other, and
// two paragraphs of "αβγδ " 30,000 times: 65 MB of RTF as the page is stored.
//
// BM_Passo/<step> times each step of the store of that page as a box holds it: the page read from the editor's
// document (LeggiDocumento), written as RTF (ScriviRtf), read back through the page's reader and caps
// (PaginaRtfRileggibile), made the text the archive keeps (QString::fromLatin1), written to the notecards'
// archive (RegistraPaginaNotes): a key's store went through all of these. Then the store of a page once, no
// picture's work kept (RtfRileggibile, as a customer's note is stored by "Registra"), the store
// of a key with the pictures' work kept from the key before (ScritturaPagina::prepara) and the text of the page
// it prepared put together for the archive (PaginaPreparata::testo), and the measure of a key typed at its end
// against the caps (LimiteBattendo), which each key takes before it is written.
// BM_Tasto/<window> types "Riunione" into the full page of a window as a person does, one key an iteration:
// the notecard, the notebook's left page, the agenda's day. BM_Uscita/<window> types one key and moves the
// focus out of the box, which stores the page for certain.
// BM_Raffica/<window> types a run of 60 keys, one every 40 ms, at the end of the page (also into the editor
// alone, the page editor holding the same page with no page store behind it: the editor's own part of each key),
// the keys coming from outside the window's thread as the window system's do whether the window is busy or not;
// then lets the page be written at the pause, and types one more key while it is written. BM_Tenuto/<window>
// holds a key down for 61 letters (autorepeat at 25 a second) and lets it go. Their counters: `tasto_max_ms` and
// `tasto_medio_ms`, the wait of a key from its coming to the end of the first paint of the box that shows it
// (timed within the paint's event); `dopo_rilascio_ms`, from the release of the held key (the last key of a run)
// to its last letter shown; `tasto_in_scrittura_ms` the wait of the key typed during the write;
// `trattenuta_max_ms`, the longest the window left its events waiting, from the first key until the page is
// written, and `trattenuta_scrittura_ms` the same from the last key of the run shown (the pause and the page's
// write). The goals: each key of a run shown within 50 ms, the 61 letters within 200 ms of the release, the
// window never held more than 100 ms by the write. The keys' own time is mostly the editor's layout of the
// paragraph of 150,000 letters they are typed into, which it lays out again whole at each key (a page's editor
// lays it out without the font's shaping, the greater part of that time: cancello_editori.h). On a machine
// that other work keeps busy, an idle loop of events alone may wait some tens of ms: run each case a few times.
// BM_ImmagineRifiutata pastes a picture of 36 KB onto the full notecard, which its file cap refuses, and times
// the longest the window is held from the paste until the pause of the keys has passed.
#include "archive/installazione.h"
#include "archive/sessione.h"
#include "common/ui/editor_ricco.h"
#include "office/notes.h"
#include "office/pagina_rileggibile.h"
#include "office/rtf.h"
#include "office/ui/AGENDA.h"
#include "office/ui/NOTES.h"
#include "office/ui/NOTES2.h"
#include "office/ui/cancello_editori.h"
#include "office/ui/crescita_documento.h"
#include "office/ui/documento_qt.h"
#include "office/ui/pagina_rtf.h"
#include "office/ui/registrazione_pagina.h"
#include "office/ui/scrittura_pagina.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace plimo;

// A photograph of random colours, which no compression shrinks: 1500 x 1400 points, about 6.3 MB as PNG. Its
// first row is black, a few kilobytes less, so that the page stays within the file cap of a page by a little.
QByteArray FotoRumore(quint32 seme) {
    QImage foto(1500, 1400, QImage::Format_RGB888);
    QRandomGenerator caso(seme);
    for (int y = 0; y < foto.height(); ++y) {
        uchar* riga = foto.scanLine(y);
        for (int i = 0; i < foto.width() * 3; ++i) riga[i] = y == 0 ? 0 : uchar(caso.generate());
    }
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    foto.save(&b, "PNG");
    return png;
}

// The page: "X", the five photographs in one paragraph as pasted one after the other, then the two paragraphs
// of Greek letters, as the RTF writer writes them.
const QByteArray& PaginaPiena() {
    static const QByteArray rtf = [] {
        DocumentoTesto d;
        const auto paragrafo = [&](const QList<Pezzo>& pezzi) {
            Blocco b;
            b.paragrafo.pezzi = pezzi;
            d.blocchi.append(b);
        };
        Pezzo x;
        x.testo = QStringLiteral("X");
        paragrafo({x});
        QList<Pezzo> foto;
        for (quint32 i = 0; i < 5; ++i) {
            Pezzo z;
            z.tipo = Pezzo::Tipo::Immagine;
            z.immagine = FotoRumore(i + 1);
            z.larghezza = qRound(1500 * TwipPerPixel);
            z.altezza = qRound(1400 * TwipPerPixel);
            foto.append(z);
        }
        paragrafo(foto);
        Pezzo greco;
        greco.testo = QStringLiteral("αβγδ ").repeated(30000);
        paragrafo({greco});
        paragrafo({greco});
        return ScriviRtf(d);
    }();
    return rtf;
}

// A data folder laid out by the installer, the full page stored as notecard 1, notebook page 1 and today's
// agenda day, the editors' gate lent as the program lends it.
struct Ambiente {
    QTemporaryDir dir;
    Ambiente() {
        Sessione& s = sessione();
        s.cartellaDati = dir.path() + u'/';
        s.nomeUtente = QStringLiteral("banco");
        if (InstallaCartellaDati(s.cartellaDati)) std::abort();
        RegistraCancelloEditori();
        const QString pagina = QString::fromLatin1(PaginaPiena());
        if (ApriPagineNotes()) std::abort();
        if (RegistraPaginaNotes(NomeNotecard(0), pagina, false)) std::abort();
        if (RegistraPaginaNotes(NomePaginaNotebook(0, 1), pagina, false)) std::abort();
        ChiudiPagineNotes();
        PagineAgenda giorni;
        QString letto;
        if (giorni.apri() || giorni.mostra(NumeroGiorno(QDate::currentDate()), letto)) std::abort();
        if (giorni.registra(QStringLiteral("Foto"), pagina)) std::abort();
        giorni.chiudi();
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

// A box holding the full page, as a notes page holds it.
QTextEdit& BoxPieno() {
    static QTextEdit* box = [] {
        auto* b = new QTextEdit;
        DocumentoDi(*b);
        if (CaricaRtfNellaPagina(*b, QString::fromLatin1(PaginaPiena())) != EsitoPaginaMostrata::Intera) std::abort();
        return b;
    }();
    return *box;
}

enum Passo { Leggi, Scrivi, Rileggi, Testo, Archivio, Registra, Preparata, Insieme, Battendo };

void BM_Passo(benchmark::State& stato) {
    ambiente();
    QTextEdit& box = BoxPieno();
    const DocumentoTesto d = LeggiDocumento(*box.document());
    const QByteArray rtf = ScriviRtf(d);
    const QString testo = QString::fromLatin1(rtf);
    QString motivo;
    ScritturaPagina scrittura;
    if (!scrittura.prepara(*box.document(), motivo).valida()) std::abort();
    if (ApriPagineNotes()) std::abort();
    static const char* const nomi[] = {"LeggiDocumento", "ScriviRtf", "PaginaRtfRileggibile", "fromLatin1",
                                       "RegistraPaginaNotes", "RtfRileggibile",
                                       "ScritturaPagina::prepara", "PaginaPreparata::testo", "LimiteBattendo"};
    QTextCursor fine(box.document());
    fine.movePosition(QTextCursor::End);
    for (auto _ : stato) {
        switch (static_cast<Passo>(stato.range(0))) {
        case Leggi: benchmark::DoNotOptimize(LeggiDocumento(*box.document())); break;
        case Scrivi: benchmark::DoNotOptimize(ScriviRtf(d)); break;
        case Rileggi: benchmark::DoNotOptimize(PaginaRtfRileggibile(rtf)); break;
        case Testo: benchmark::DoNotOptimize(QString::fromLatin1(rtf)); break;
        case Archivio: benchmark::DoNotOptimize(RegistraPaginaNotes(NomeNotecard(1), testo, false)); break;
        case Preparata: benchmark::DoNotOptimize(scrittura.prepara(*box.document(), motivo)); break;
        case Insieme: benchmark::DoNotOptimize(scrittura.prepara(*box.document(), motivo).testo()); break;
        case Battendo: benchmark::DoNotOptimize(LimiteBattendo(fine, QStringLiteral("m"))); break;
        case Registra: {
            QString scritto;
            benchmark::DoNotOptimize(RtfRileggibile(box, scritto, motivo));
            break;
        }
        }
    }
    ChiudiPagineNotes();
    stato.SetLabel(nomi[stato.range(0)]);
    stato.counters["MB"] = rtf.size() / 1048576.0;
}
BENCHMARK(BM_Passo)->DenseRange(Leggi, Battendo)->Unit(benchmark::kMillisecond)->Iterations(3);

// The windows, and the editor alone holding the same page (its own cost, with no page store and no caps).
enum Finestra { Notecard, Notebook, Agenda, EditorSolo };

// The window `f` open on the full page, and its box.
std::unique_ptr<QWidget> Apri(Finestra f, QTextEdit*& box) {
    ambiente();
    std::unique_ptr<QWidget> w;
    switch (f) {
    case Notecard: {
        NOTES2::ultimaSchedaNotes() = 0;
        auto* n = new NOTES2;
        box = n->RichTextBox1();
        w.reset(n);
        break;
    }
    case Notebook: {
        auto* n = new NOTES;
        box = n->RichTextBox2();
        w.reset(n);
        break;
    }
    case Agenda: {
        auto* a = new AGENDA;
        box = a->RichTextBox1();
        w.reset(a);
        break;
    }
    case EditorSolo: {
        auto* e = new EditorRicco;
        if (CaricaRtfNellaPagina(*e, QString::fromLatin1(PaginaPiena())) != EsitoPaginaMostrata::Intera) std::abort();
        e->resize(520, 380);
        box = e;
        w.reset(e);
        break;
    }
    }
    w->show();
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    // The window shown and the page laid out to its end, as when a person starts typing on it.
    for (int volta = 0; volta < 2; ++volta) {
        QElapsedTimer attesa;
        attesa.start();
        while (attesa.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 50);
        (void)box->document()->documentLayout()->documentSize();
    }
    return w;
}

const char* const NomiFinestre[] = {"notecard", "notebook", "agenda", "editor alone"};

void Tasto(QWidget* box, QChar c) {
    QKeyEvent giu(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &giu);
    QKeyEvent su(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &su);
    QApplication::processEvents();
}

void BM_Tasto(benchmark::State& stato) {
    QTextEdit* box = nullptr;
    std::unique_ptr<QWidget> w = Apri(static_cast<Finestra>(stato.range(0)), box);
    const QString parola = QStringLiteral("Riunione");
    int i = 0;
    for (auto _ : stato) Tasto(box, parola[i++ % parola.size()]);
    w->close();
    w.reset();
    QApplication::processEvents();
    stato.SetLabel(NomiFinestre[stato.range(0)]);
}
BENCHMARK(BM_Tasto)->DenseRange(Notecard, Agenda)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_Uscita(benchmark::State& stato) {
    QTextEdit* box = nullptr;
    std::unique_ptr<QWidget> w = Apri(static_cast<Finestra>(stato.range(0)), box);
    auto* altrove = new QLineEdit(w.get());
    altrove->show();
    for (auto _ : stato) {
        box->setFocus();
        Tasto(box, QLatin1Char('x'));
        altrove->setFocus();
        QApplication::processEvents();
    }
    w->close();
    w.reset();
    QApplication::processEvents();
    stato.SetLabel(NomiFinestre[stato.range(0)]);
}
BENCHMARK(BM_Uscita)->DenseRange(Notecard, Agenda)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a run of keys cost the window: each key's wait until it was shown, and the longest the window left its
// events waiting.
struct Raffica {
    std::vector<double> attese;  // ms, each key from its coming to the end of the first paint that shows it
    double dopoUltimo = 0;       // ms, from the last key (or the release of a held one) to it shown
    double trattenuta = 0;       // ms, the longest gap between two ticks of a timer of 5 ms
    double trattenutaScrittura = 0;  // ms, the same once the last key is shown: the pause and the page's write
    double inScrittura = -1;         // ms, a key typed while the page is written, from its coming to it shown
};

// The paints of the box, each with the length of the text it showed and the time it ended.
class Dipinti : public QObject {
public:
    Dipinti(QTextEdit* box, const QElapsedTimer& tempo) : box_(box), tempo_(tempo) {
        box->viewport()->installEventFilter(this);
    }
    ~Dipinti() override { box_->viewport()->removeEventFilter(this); }
    // The time (ms) the first paint ended that showed a text of at least `lunghezza` characters; -1 for none.
    double quando(int lunghezza) const {
        for (const auto& [n, t] : fatti_)
            if (n >= lunghezza) return t;
        return -1;
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* e) override {
        if (e->type() != QEvent::Paint || dentro_) return false;
        // The paint is made here, so that its end is known to the moment: the event handed on once more, which
        // this filter lets through, and then taken.
        const int n = box_->document()->characterCount();
        dentro_ = true;
        QCoreApplication::sendEvent(oggetto, e);
        dentro_ = false;
        fatti_.emplace_back(n, double(tempo_.nsecsElapsed()) / 1e6);
        return true;
    }

private:
    QTextEdit* box_;
    const QElapsedTimer& tempo_;
    bool dentro_ = false;
    std::vector<std::pair<int, double>> fatti_;
};

// Types `tasti` letters into `box`, one every `passo` ms, from a thread of their own as the window system hands
// keys to the window whether it is busy or not: pressed and let go, or with `tenuto` one key held (its presses
// repeated, one release at the end). Then `codaMs` more of the events, which holds the pause of the keys and
// the page's write; with `tastoDopo` above 0 one more key is typed that many ms after the last, into the write.
Raffica Batti(QTextEdit* box, int tasti, int passo, bool tenuto, int codaMs, int tastoDopo = 0) {
    QApplication::processEvents();
    const int prima = box->document()->characterCount();
    QElapsedTimer tempo;
    Raffica r;
    Dipinti dipinti(box, tempo);
    QTimer battito;
    battito.setTimerType(Qt::PreciseTimer);
    double ultimo = 0;
    bool inCoda = false;
    QObject::connect(&battito, &QTimer::timeout, [&] {
        const double ora = double(tempo.nsecsElapsed()) / 1e6;
        r.trattenuta = std::max(r.trattenuta, ora - ultimo);
        if (inCoda) r.trattenutaScrittura = std::max(r.trattenutaScrittura, ora - ultimo);
        ultimo = ora;
    });
    std::vector<double> arrivi(size_t(tasti), 0.0);
    double arrivoDopo = 0;
    // The keyboard the keys come from, made here: an event made on another thread would make it there.
    (void)QInputDevice::primaryKeyboard();
    std::atomic<bool> finiti{false};
    tempo.start();
    battito.start(5);
    std::thread tastiera([&] {
        for (int i = 0; i < tasti; ++i) {
            std::this_thread::sleep_until(std::chrono::steady_clock::now() +
                                          std::chrono::nanoseconds(qint64(i) * passo * 1000000 - tempo.nsecsElapsed()));
            arrivi[size_t(i)] = double(tempo.nsecsElapsed()) / 1e6;
            QCoreApplication::postEvent(
                box, new QKeyEvent(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"), tenuto && i > 0));
            if (!tenuto || i + 1 == tasti)
                QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyRelease, Qt::Key_M, Qt::NoModifier,
                                                               QStringLiteral("m")));
        }
        finiti = true;
        if (tastoDopo <= 0) return;
        std::this_thread::sleep_until(std::chrono::steady_clock::now() +
                                      std::chrono::nanoseconds(qint64(arrivi.back() * 1e6) +
                                                               qint64(tastoDopo) * 1000000 - tempo.nsecsElapsed()));
        arrivoDopo = double(tempo.nsecsElapsed()) / 1e6;
        QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, QStringLiteral("n")));
        QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyRelease, Qt::Key_N, Qt::NoModifier, QStringLiteral("n")));
    });
    QElapsedTimer coda;
    while (!inCoda || coda.elapsed() < codaMs) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!inCoda && finiti && dipinti.quando(prima + tasti) >= 0) {
            inCoda = true;
            coda.start();
        }
    }
    tastiera.join();
    battito.stop();
    for (int i = 0; i < tasti; ++i) r.attese.push_back(dipinti.quando(prima + i + 1) - arrivi[size_t(i)]);
    r.dopoUltimo = r.attese.back();
    if (tastoDopo > 0) r.inScrittura = dipinti.quando(prima + tasti + 1) - arrivoDopo;
    return r;
}

void Conta(benchmark::State& stato, const Raffica& r) {
    double somma = 0, massimo = 0;
    for (const double a : r.attese) {
        somma += a;
        massimo = std::max(massimo, a);
    }
    stato.counters["tasto_max_ms"] = massimo;
    stato.counters["tasto_medio_ms"] = somma / double(r.attese.size());
    stato.counters["dopo_rilascio_ms"] = r.dopoUltimo;
    stato.counters["trattenuta_max_ms"] = r.trattenuta;
    stato.counters["trattenuta_scrittura_ms"] = r.trattenutaScrittura;
    if (r.inScrittura >= 0) stato.counters["tasto_in_scrittura_ms"] = r.inScrittura;
}

void BM_Raffica(benchmark::State& stato) {
    QTextEdit* box = nullptr;
    std::unique_ptr<QWidget> w = Apri(static_cast<Finestra>(stato.range(0)), box);
    Raffica r;
    for (auto _ : stato)
        r = Batti(box, 60, 40, false, RegistrazionePagina::PausaPrimaDiScrivere + 6000,
                  RegistrazionePagina::PausaPrimaDiScrivere + 150);
    Conta(stato, r);
    w->close();
    w.reset();
    QApplication::processEvents();
    stato.SetLabel(NomiFinestre[stato.range(0)]);
}
BENCHMARK(BM_Raffica)->DenseRange(Notecard, EditorSolo)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Tenuto(benchmark::State& stato) {
    QTextEdit* box = nullptr;
    std::unique_ptr<QWidget> w = Apri(static_cast<Finestra>(stato.range(0)), box);
    Raffica r;
    for (auto _ : stato) r = Batti(box, 61, 40, true, RegistrazionePagina::PausaPrimaDiScrivere + 6000);
    Conta(stato, r);
    w->close();
    w.reset();
    QApplication::processEvents();
    stato.SetLabel(NomiFinestre[stato.range(0)]);
}
BENCHMARK(BM_Tenuto)->DenseRange(Notecard, EditorSolo)->Unit(benchmark::kMillisecond)->Iterations(1);

// The longest the window leaves its events waiting, ticks of a timer of 5 ms apart, from `azione` (a key posted
// to the window) on for `codaMs`.
double Trattenuta(const std::function<void()>& azione, int codaMs) {
    QElapsedTimer tempo;
    double massima = 0, ultimo = 0;
    QTimer battito;
    battito.setTimerType(Qt::PreciseTimer);
    QObject::connect(&battito, &QTimer::timeout, [&] {
        const double ora = double(tempo.nsecsElapsed()) / 1e6;
        massima = std::max(massima, ora - ultimo);
        ultimo = ora;
    });
    tempo.start();
    battito.start(5);
    azione();
    while (tempo.elapsed() < codaMs) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return massima;
}

// A small picture (about 36 KB of PNG) pasted with Ctrl+V at the end of the full notecard, which holds as much as
// its file may: refused with its reason, the page as it was. `trattenuta_ms` the longest the window was held,
// from the paste until the pause of the keys has passed.
void BM_ImmagineRifiutata(benchmark::State& stato) {
    QTextEdit* box = nullptr;
    std::unique_ptr<QWidget> w = Apri(Notecard, box);
    QImage foto(110, 110, QImage::Format_RGB888);
    QRandomGenerator caso(9);
    for (int y = 0; y < foto.height(); ++y)
        for (int i = 0; i < foto.width() * 3; ++i) foto.scanLine(y)[i] = uchar(caso.generate());
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    foto.save(&b, "PNG");
    const int prima = box->document()->characterCount();
    double trattenuta = 0;
    for (auto _ : stato) {
        auto* dati = new QMimeData;
        dati->setData(QStringLiteral("image/png"), png);
        QGuiApplication::clipboard()->setMimeData(dati);
        trattenuta = Trattenuta(
            [&] {
                QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier));
                QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier));
            },
            RegistrazionePagina::PausaPrimaDiScrivere + 3000);
    }
    if (box->document()->characterCount() != prima) stato.SkipWithError("the picture was not refused");
    stato.counters["trattenuta_ms"] = trattenuta;
    stato.counters["KB"] = png.size() / 1024.0;
    w->close();
    w.reset();
    QApplication::processEvents();
}
BENCHMARK(BM_ImmagineRifiutata)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication applicazione(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

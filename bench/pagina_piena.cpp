// A key on a notes or agenda page at its caps: five pictures of about 6.3 MB (the pictures' bytes at their
// cap) and a thousand lines of text, 63 MB of RTF as the page is stored.
//
// BM_Passo/<step> times each step of the store of that page as a box holds it: the page read from the editor's
// document (LeggiDocumento), written as RTF (ScriviRtf), read back through the page's reader and caps
// (PaginaRtfRileggibile), made the text the archive keeps (QString::fromLatin1), written to the notecards'
// archive (RegistraPaginaNotes): a key's store went through all of these. Then the store of a page once, no
// picture's work kept (RtfRileggibile, as a customer's note is stored by "Registra"), the store
// of a key with the pictures' work kept from the key before (ScritturaPagina::prepara) and the text of the page
// it prepared put together for the archive (PaginaPreparata::testo).
// BM_Tasto/<window> types "Riunione" into the full page of a window as a person does, one key an iteration:
// the notecard, the notebook's left page, the agenda's day. BM_Uscita/<window> types one key and moves the
// focus out of the box, which stores the page for certain. The goal: each key within 100 ms.
#include "archive/installazione.h"
#include "archive/sessione.h"
#include "office/notes.h"
#include "office/pagina_rileggibile.h"
#include "office/rtf.h"
#include "office/ui/AGENDA.h"
#include "office/ui/NOTES.h"
#include "office/ui/NOTES2.h"
#include "office/ui/cancello_editori.h"
#include "office/ui/documento_qt.h"
#include "office/ui/pagina_rtf.h"
#include "office/ui/scrittura_pagina.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using namespace plimo;

// A picture of noise, which no compression shrinks: about 6.3 MB as PNG.
QByteArray FotoRumore(quint32 seme) {
    QImage foto(1448, 1448, QImage::Format_RGB888);
    QRandomGenerator caso(seme);
    for (int y = 0; y < foto.height(); ++y) {
        auto* riga = reinterpret_cast<quint32*>(foto.scanLine(y));
        for (int i = 0; i < foto.bytesPerLine() / 4; ++i) riga[i] = caso.generate();
    }
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    foto.save(&b, "PNG");
    return png;
}

// The page: five pictures, each after a paragraph, then a thousand lines of text.
const QByteArray& PaginaPiena() {
    static const QByteArray rtf = [] {
        QByteArray r = "{\\rtf1\\ansi ";
        for (quint32 i = 0; i < 5; ++i)
            r += "Foto " + QByteArray::number(i + 1) + "\\par {\\pict\\pngblip\\picwgoal3000\\pichgoal3000\n" +
                 FotoRumore(i + 1).toHex() + "}\\par\n";
        for (int i = 0; i < 1000; ++i) r += "Riga " + QByteArray::number(i) + " degli appunti della riunione\\par\n";
        return r + "}";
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

enum Passo { Leggi, Scrivi, Rileggi, Testo, Archivio, Registra, Preparata, Insieme };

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
                                       "ScritturaPagina::prepara", "PaginaPreparata::testo"};
    for (auto _ : stato) {
        switch (static_cast<Passo>(stato.range(0))) {
        case Leggi: benchmark::DoNotOptimize(LeggiDocumento(*box.document())); break;
        case Scrivi: benchmark::DoNotOptimize(ScriviRtf(d)); break;
        case Rileggi: benchmark::DoNotOptimize(PaginaRtfRileggibile(rtf)); break;
        case Testo: benchmark::DoNotOptimize(QString::fromLatin1(rtf)); break;
        case Archivio: benchmark::DoNotOptimize(RegistraPaginaNotes(NomeNotecard(1), testo, false)); break;
        case Preparata: benchmark::DoNotOptimize(scrittura.prepara(*box.document(), motivo)); break;
        case Insieme: benchmark::DoNotOptimize(scrittura.prepara(*box.document(), motivo).testo()); break;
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
BENCHMARK(BM_Passo)->DenseRange(Leggi, Insieme)->Unit(benchmark::kMillisecond)->Iterations(3);

enum Finestra { Notecard, Notebook, Agenda };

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
    }
    w->show();
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QApplication::processEvents();
    return w;
}

const char* const NomiFinestre[] = {"notecard", "notebook", "agenda"};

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

/*
 * Puts the program's questions and requests to the desktop through Qt: messages, the pointer,
 * choosers, text input, and starting programs or documents. The choosers open over the window that
 * has the user's attention; when cancelled they give an empty string or false and leave the
 * caller's font or colour as it was. Opening and saving both run a DialogoFile, whose accept()
 * settles the name that scelto() returns afterwards. Documents go to the desktop's handler, except
 * mail addresses, which go through avviaTramite() where xdg-email is installed.
 */
#include "common/ui/servizi_qt.h"

#include "common/ui/messagg.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QDesktopServices>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace plimo {

// Returns the window's answer, or 0 when there is no QApplication, since widgets cannot exist
// without one.
int ServiziQt::messaggio(const QString& testo, int tipo, const QString& titolo) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
    QWidget* sopra = QApplication::activeModalWidget();
    if (!sopra) sopra = QApplication::activeWindow();
    // On the heap because its parent may delete it while exec() runs its own event loop; a local
    // object would then be destroyed twice. The QPointer turns null in that case.
    QPointer<MESSAGG> finestra = new MESSAGG(testo, tipo, titolo, sopra);
    const int risposta = finestra->exec();
    // The window over which it stood may have been destroyed meanwhile, and the box with it.
    if (!finestra) return 0;
    delete finestra;
    return risposta;
}

void ServiziQt::beep() { QApplication::beep(); }

void ServiziQt::puntatoreAttesa(bool attesa) {
    // The override pointers form a stack. Waiting replaces the top entry instead of adding one,
    // and the end of waiting empties the stack, so calls do not nest: two calls with true need one
    // with false.
    if (attesa) {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        return;
    }
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

namespace {
// The modal window comes first, so that a chooser stands over the dialog that blocks the others.
// May be nullptr: the chooser then has no parent.
QWidget* finestraAttiva() {
    QWidget* w = QApplication::activeModalWidget();
    return w ? w : QApplication::activeWindow();
}
}  // namespace

// scelto_ is filled only when accept() resolved a name with quotes itself; otherwise Qt's own
// selection counts.
QString DialogoFile::scelto() const {
    if (!scelto_.isEmpty()) return scelto_;
    const QStringList file = selectedFiles();
    return file.isEmpty() ? QString() : file.first();
}

// Qt's dialog reads quotes in the name field as separators between several names, so a name
// containing one is resolved here. Without quotes, or when Qt's name field is absent or hidden,
// Qt's own handling runs.
void DialogoFile::accept() {
    scelto_.clear();
    auto* nome = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString testo = nome && nome->isVisible() ? nome->text().trimmed() : QString();
    if (!testo.contains(u'"')) {
        QFileDialog::accept();
        return;
    }
    // The name as shown; only a name quoted whole loses its quotes.
    QString file = testo;
    // "a b.txt" in quotes becomes a b.txt, while a"b.txt keeps its quote, and so does "a" "b",
    // which has four. A bare pair of quotes leaves nothing, and the dialog stays open.
    if (file.size() >= 2 && file.startsWith(u'"') && file.endsWith(u'"') && file.count(u'"') == 2) file = file.mid(1, file.size() - 2);
    if (file.isEmpty()) return;
    const QString percorso = QDir(directory()).absoluteFilePath(file);
    const QFileInfo info(percorso);
    // A folder is entered, not chosen. nome cannot be null here: the quote in testo came from it.
    if (info.isDir()) {
        setDirectory(info.absoluteFilePath());
        nome->clear();
        return;
    }
    if (fileMode() == QFileDialog::ExistingFile && !info.isFile()) {
        servizi().messaggio(QStringLiteral("Il file %1 non esiste.").arg(QDir::toNativeSeparators(percorso)), 48, windowTitle());
        return;
    }
    // QDialog::accept() closes the dialog without Qt's parsing of the quotes, so callers must read
    // scelto() and not selectedFiles().
    scelto_ = percorso;
    QDialog::accept();
}

QString ServiziQt::scegliFileDaAprire(const QString& titolo, const QString& cartella, const QString& filtro) {
    DialogoFile dialogo(finestraAttiva(), titolo, cartella, filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    if (dialogo.exec() != QDialog::Accepted) return {};
    return dialogo.scelto();
}

// `proposta` may be empty, a folder, or a file path whose name is offered in the name field.
void PreparaDialogoSalvataggio(QFileDialog& dialogo, const QString& titolo, const QString& proposta,
                               const QString& filtro) {
    dialogo.setWindowTitle(titolo);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    // The overwrite question is asked by the services seam in the program's words, once the name is final.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    dialogo.setNameFilter(filtro);
    const QFileInfo info(proposta);
    const bool soloCartella = proposta.isEmpty() || proposta.endsWith(u'/') || proposta.endsWith(QDir::separator()) ||
                              info.isDir();
    // /a/b/c.txt gives the folder /a/b and the name c.txt; /a/b/ gives /a/b and no name. A
    // relative path counts from the working directory.
    QString cartella = proposta.isEmpty() ? QDir::homePath()
                                          : QDir::cleanPath(QFileInfo(soloCartella ? proposta : info.absolutePath())
                                                                .absoluteFilePath());
    // A folder that is not there: its nearest existing parent.
    while (!QFileInfo(cartella).isDir() && QFileInfo(cartella).path() != cartella) cartella = QFileInfo(cartella).path();
    // The climb stops at a root, which is its own parent; if even that is not there, the home
    // folder is used.
    dialogo.setDirectory(QFileInfo(cartella).isDir() ? cartella : QDir::homePath());
    dialogo.selectFile(soloCartella ? QString() : info.fileName());
}

QString ServiziQt::scegliFileDaSalvare(const QString& titolo, const QString& cartella, const QString& filtro) {
    DialogoFile dialogo(finestraAttiva());
    PreparaDialogoSalvataggio(dialogo, titolo, cartella, filtro);
    if (dialogo.exec() != QDialog::Accepted) return {};
    return dialogo.scelto();
}

QString ServiziQt::scegliCartella(const QString& titolo, const QString& cartella) {
    return QFileDialog::getExistingDirectory(finestraAttiva(), titolo, cartella);
}

// Gives the printer's name, "PDF", or "PDF:" followed by the file chosen in the dialog. The
// QPrinter only carries the choice; nothing is printed here.
QString ServiziQt::scegliStampante(const QString& attuale) {
    QPrinter stampante;
    if (!attuale.isEmpty()) stampante.setPrinterName(attuale);
    QPrintDialog dialogo(&stampante, finestraAttiva());
    if (dialogo.exec() != QDialog::Accepted) return {};
    // The PDF output names its file in the dialog: it is not asked again.
    if (stampante.outputFormat() == QPrinter::PdfFormat)
        return stampante.outputFileName().isEmpty() ? QStringLiteral("PDF") : QStringLiteral("PDF:") + stampante.outputFileName();
    return stampante.printerName();
}

// `confermato` tells an empty text that was confirmed from a cancelled question, as both return an
// empty string.
QString ServiziQt::chiediTesto(const QString& titolo, const QString& etichetta, const QString& predefinito,
                               bool& confermato) {
    confermato = false;
    const QString testo = QInputDialog::getText(finestraAttiva(), titolo, etichetta, QLineEdit::Normal, predefinito, &confermato);
    return confermato ? testo : QString();
}

QString ServiziQt::chiediPassword(const QString& titolo, const QString& etichetta, bool& confermato) {
    confermato = false;
    const QString testo = QInputDialog::getText(finestraAttiva(), titolo, etichetta, QLineEdit::Password, QString(), &confermato);
    return confermato ? testo : QString();
}

// True means that the program started, not that it succeeded; it runs on independently of this
// one.
bool ServiziQt::avviaProgramma(const QString& programma, const QStringList& argomenti) {
    const QString eseguibile = QFileInfo(programma).isAbsolute() ? programma : QStandardPaths::findExecutable(programma);
    if (eseguibile.isEmpty()) return false;
    return QProcess::startDetached(eseguibile, argomenti);
}

bool ServiziQt::apriDocumento(const QString& indirizzo) {
    // Text without a scheme is taken as a file: guida.html means a file in the working directory,
    // not a web host.
    const QUrl url = QUrl::fromUserInput(indirizzo, QString(), QUrl::AssumeLocalFile);
    if (!url.isValid()) return false;
    if (url.scheme() == QLatin1String("mailto") && !QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty())
        return avviaTramite(QStringLiteral("xdg-email"), {QString::fromLatin1(url.toEncoded())});
    return QDesktopServices::openUrl(url);
}

// Blocks the caller until the program ends or the wait runs out. An exit with code 0 or a program
// still running counts as success; a failed start, a crash or another code does not.
bool ServiziQt::avviaTramite(const QString& programma, const QStringList& argomenti) {
    // How long the hand-over may take to say it failed; a program still running then has handed over.
    constexpr int AttesaEsito = 3000;
    const QString eseguibile = QFileInfo(programma).isAbsolute() ? programma : QStandardPaths::findExecutable(programma);
    if (eseguibile.isEmpty()) return false;
    // Must outlive this call: destroying a QProcess kills the program it still runs.
    auto* processo = new QProcess(qApp);
    processo->setProgram(eseguibile);
    processo->setArguments(argomenti);
    processo->setStandardOutputFile(QProcess::nullDevice());
    processo->setStandardErrorFile(QProcess::nullDevice());
    processo->start();
    if (!processo->waitForStarted()) {
        delete processo;
        return false;
    }
    if (processo->waitForFinished(AttesaEsito)) {
        const bool riuscito = processo->exitStatus() == QProcess::NormalExit && processo->exitCode() == 0;
        processo->deleteLater();
        return riuscito;
    }
    // Connected only after the wait, because the branch above disposes of a process that ended in
    // time.
    QObject::connect(processo, &QProcess::finished, processo, &QObject::deleteLater);
    return true;
}

bool ServiziQt::scegliColore(quint32& rgb) {
    const QColor colore = QColorDialog::getColor(QColor::fromRgb(rgb & 0xFFFFFF), finestraAttiva());
    if (!colore.isValid()) return false;
    // rgb() carries the opacity in its top byte: pure red is 0xFFFF0000 and is stored as 0xFF0000.
    rgb = colore.rgb() & 0xFFFFFF;
    return true;
}

namespace {

QFont fontDi(const CarattereScelto& carattere) {
    QFont f(carattere.famiglia);
    // A size of zero or less keeps the default size. daFont() can store -1, which is what Qt
    // reports for a font sized in pixels.
    if (carattere.punti > 0) f.setPointSizeF(carattere.punti);
    f.setBold(carattere.grassetto);
    f.setItalic(carattere.corsivo);
    f.setStrikeOut(carattere.barrato);
    f.setUnderline(carattere.sottolineato);
    return f;
}

void daFont(const QFont& f, CarattereScelto& carattere) {
    carattere.famiglia = f.family();
    carattere.punti = f.pointSizeF();
    carattere.grassetto = f.bold();
    carattere.corsivo = f.italic();
    carattere.barrato = f.strikeOut();
    carattere.sottolineato = f.underline();
}

}  // namespace

bool ServiziQt::scegliCarattere(CarattereScelto& carattere) {
    bool confermato = false;
    const QFont scelto = QFontDialog::getFont(&confermato, fontDi(carattere), finestraAttiva());
    if (!confermato) return false;
    daFont(scelto, carattere);
    return true;
}

bool ServiziQt::scegliCarattereEColore(CarattereScelto& carattere, quint32& rgb) {
    // The font chooser with a colour button under it, confirmed once.
    QDialog dialogo(finestraAttiva());
    dialogo.setWindowTitle(QStringLiteral("Font e colore"));
    auto* font = new QFontDialog(fontDi(carattere), &dialogo);
    // Qt's own chooser without buttons, as a plain child widget, can stand in this dialog's
    // layout; a native one would open as a separate window.
    font->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    font->setWindowFlags(Qt::Widget);
    QColor colore = QColor::fromRgb(rgb & 0xFFFFFFu);
    auto* pulsanteColore = new QPushButton(QStringLiteral("Colore..."), &dialogo);
    auto mostraColore = [pulsanteColore, &colore] {
        QPixmap campione(16, 16);
        campione.fill(colore);
        pulsanteColore->setIcon(QIcon(campione));
    };
    mostraColore();
    // Captures the locals by reference, which holds because exec() below returns before they go. A
    // cancelled colour choice is invalid and keeps the previous colour.
    QObject::connect(pulsanteColore, &QPushButton::clicked, &dialogo, [&] {
        const QColor c = QColorDialog::getColor(colore, &dialogo);
        if (c.isValid()) colore = c;
        mostraColore();
    });
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    QObject::connect(pulsanti, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(pulsanti, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    auto* v = new QVBoxLayout(&dialogo);
    v->addWidget(font);
    v->addWidget(pulsanteColore, 0, Qt::AlignLeft);
    v->addWidget(pulsanti);
    if (dialogo.exec() != QDialog::Accepted) return false;
    // Font and colour are written together, after OK only, so cancelling also drops a colour
    // already picked.
    daFont(font->currentFont(), carattere);
    rgb = colore.rgb() & 0xFFFFFFu;
    return true;
}

}  // namespace plimo

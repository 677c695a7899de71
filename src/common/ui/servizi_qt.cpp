#include "common/ui/servizi_qt.h"

#include "common/ui/messagg.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace plimo {

int ServiziQt::messaggio(const QString& testo, int tipo, const QString& titolo) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
    QWidget* sopra = QApplication::activeModalWidget();
    if (!sopra) sopra = QApplication::activeWindow();
    QPointer<MESSAGG> finestra = new MESSAGG(testo, tipo, titolo, sopra);
    const int risposta = finestra->exec();
    // The window over which it stood may have been destroyed meanwhile, and the box with it.
    if (!finestra) return 0;
    delete finestra;
    return risposta;
}

void ServiziQt::beep() { QApplication::beep(); }

void ServiziQt::puntatoreAttesa(bool attesa) {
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
QWidget* finestraAttiva() {
    QWidget* w = QApplication::activeModalWidget();
    return w ? w : QApplication::activeWindow();
}
}  // namespace

QString ServiziQt::scegliFileDaAprire(const QString& titolo, const QString& cartella, const QString& filtro) {
    return QFileDialog::getOpenFileName(finestraAttiva(), titolo, cartella, filtro);
}

void PreparaDialogoSalvataggio(QFileDialog& dialogo, const QString& titolo, const QString& proposta,
                               const QString& filtro) {
    dialogo.setWindowTitle(titolo);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    // The overwrite question is the caller's, in the program's words.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    dialogo.setNameFilter(filtro);
    const QFileInfo info(proposta);
    const bool soloCartella = proposta.isEmpty() || proposta.endsWith(u'/') || proposta.endsWith(QDir::separator()) ||
                              info.isDir();
    QString cartella = proposta.isEmpty() ? QDir::homePath()
                                          : QDir::cleanPath(QFileInfo(soloCartella ? proposta : info.absolutePath())
                                                                .absoluteFilePath());
    // A folder that is not there: its nearest existing parent.
    while (!QFileInfo(cartella).isDir() && QFileInfo(cartella).path() != cartella) cartella = QFileInfo(cartella).path();
    dialogo.setDirectory(QFileInfo(cartella).isDir() ? cartella : QDir::homePath());
    dialogo.selectFile(soloCartella ? QString() : info.fileName());
}

QString ServiziQt::scegliFileDaSalvare(const QString& titolo, const QString& cartella, const QString& filtro) {
    QFileDialog dialogo(finestraAttiva());
    PreparaDialogoSalvataggio(dialogo, titolo, cartella, filtro);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().first();
}

QString ServiziQt::scegliCartella(const QString& titolo, const QString& cartella) {
    return QFileDialog::getExistingDirectory(finestraAttiva(), titolo, cartella);
}

QString ServiziQt::scegliStampante(const QString& attuale) {
    QPrinter stampante;
    if (!attuale.isEmpty()) stampante.setPrinterName(attuale);
    QPrintDialog dialogo(&stampante, finestraAttiva());
    if (dialogo.exec() != QDialog::Accepted) return {};
    return stampante.outputFormat() == QPrinter::PdfFormat ? QStringLiteral("PDF") : stampante.printerName();
}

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

bool ServiziQt::avviaProgramma(const QString& programma, const QStringList& argomenti) {
    const QString eseguibile = QFileInfo(programma).isAbsolute() ? programma : QStandardPaths::findExecutable(programma);
    if (eseguibile.isEmpty()) return false;
    return QProcess::startDetached(eseguibile, argomenti);
}

bool ServiziQt::apriDocumento(const QString& indirizzo) {
    const QUrl url = QUrl::fromUserInput(indirizzo, QString(), QUrl::AssumeLocalFile);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool ServiziQt::scegliColore(quint32& rgb) {
    const QColor colore = QColorDialog::getColor(QColor::fromRgb(rgb & 0xFFFFFF), finestraAttiva());
    if (!colore.isValid()) return false;
    rgb = colore.rgb() & 0xFFFFFF;
    return true;
}

bool ServiziQt::scegliCarattere(CarattereScelto& carattere) {
    QFont iniziale(carattere.famiglia);
    if (carattere.punti > 0) iniziale.setPointSizeF(carattere.punti);
    iniziale.setBold(carattere.grassetto);
    iniziale.setItalic(carattere.corsivo);
    iniziale.setStrikeOut(carattere.barrato);
    iniziale.setUnderline(carattere.sottolineato);
    bool confermato = false;
    const QFont scelto = QFontDialog::getFont(&confermato, iniziale, finestraAttiva());
    if (!confermato) return false;
    carattere.famiglia = scelto.family();
    carattere.punti = scelto.pointSizeF();
    carattere.grassetto = scelto.bold();
    carattere.corsivo = scelto.italic();
    carattere.barrato = scelto.strikeOut();
    carattere.sottolineato = scelto.underline();
    return true;
}

}  // namespace plimo

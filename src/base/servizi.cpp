#include "base/servizi.h"

#include <QProcess>
#include <cstdio>

namespace plimo {

namespace {

// Used before the windows exist and by command-line tools: nothing can be asked, so nothing is answered.
class ServiziSenzaFinestre : public Servizi {
public:
    int messaggio(const QString& testo, int, const QString& titolo) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(titolo), qPrintable(QString(testo).replace(u'\r', u' ')));
        return 0;
    }
    void beep() override {}
    void puntatoreAttesa(bool) override {}
    QString scegliFileDaAprire(const QString&, const QString&, const QString&) override { return {}; }
    QString scegliFileDaSalvare(const QString&, const QString&, const QString&) override { return {}; }
    QString scegliCartella(const QString&, const QString&) override { return {}; }
    QString scegliStampante(const QString&) override { return {}; }
    QString chiediTesto(const QString&, const QString&, const QString&, bool& confermato) override {
        confermato = false;
        return {};
    }
    bool avviaProgramma(const QString& programma, const QStringList& argomenti) override {
        return QProcess::startDetached(programma, argomenti);
    }
    bool apriDocumento(const QString&) override { return false; }
};

ServiziSenzaFinestre predefiniti;
Servizi* attuali = &predefiniti;

}  // namespace

Servizi& servizi() { return *attuali; }
void impostaServizi(Servizi* s) { attuali = s ? s : &predefiniti; }

}  // namespace plimo

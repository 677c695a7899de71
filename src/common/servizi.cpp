#include "common/servizi.h"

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
};

ServiziSenzaFinestre predefiniti;
Servizi* attuali = &predefiniti;

}  // namespace

Servizi& servizi() { return *attuali; }
void impostaServizi(Servizi* s) { attuali = s ? s : &predefiniti; }

}  // namespace plimo

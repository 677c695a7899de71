// Closes the income-statement accounts of company AB, year 2013, of a data folder against "Profitti e
// perdite", and prints the outcome's number. Started twice at once by the year-end test.
// Usage: prova_chiusura <data folder>
#include "programmi_prova.h"
#include "servizi_prova.h"
#include "yearend/chiusura_conti.h"

#include <QCoreApplication>
#include <cstdio>

using namespace plimo;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    prova::ServiziProva servizi;
    Sessione& s = prova::SessioneDiProva(argv[1], "2013", "31/12/2013");
    for (auto* tag : {"pc", "pr", "ct"}) {
        const NomeArchivio nome = NomeArchivio::diAnno(s.cartellaDati, "2013", "AB", QLatin1String(tag));
        const int e = QLatin1String(tag) == QLatin1String("pc")   ? s.pc.apri(nome).stato
                      : QLatin1String(tag) == QLatin1String("pr") ? s.pr.apri(nome).stato
                                                                  : s.ct.apri(nome).stato;
        if (e != 0) return 3;
    }
    const RisultatoChiusura r = EseguiChiusura(
        TipoChiusura::Economici, {QStringLiteral("31/12/2013"), QString(), QStringLiteral("Profitti e perdite")});
    std::printf("%d\n", static_cast<int>(r.esito));
    std::fflush(stdout);
    azzeraSessione();
    return 0;
}

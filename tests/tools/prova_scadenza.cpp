// Settles (on 18/03/2024) or deletes one customer due date of the company AB, year 2024, of a data folder, as
// another workstation does while a collection of that due date is being saved. Started by the collection test.
// Usage: prova_scadenza <data folder> <record name> salda|elimina
#include "archive/apertura_archivi.h"
#include "programmi_prova.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

using namespace plimo;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) return 2;
    Sessione& s = prova::SessioneDiProva(argv[1], "2024", "18/03/2024");
    const QString nome = QString::fromLocal8Bit(argv[2]);
    const bool elimina = std::strcmp(argv[3], "elimina") == 0;
    if (ApriSD()) return 3;
    int esito = stato::Ok;
    {
        Transazione tx;
        esito = tx.stato();
        if (esito == stato::Ok && elimina) {
            esito = s.sd.elimina(nome).stato;
        } else if (esito == stato::Ok) {
            esito = s.sd.cerca(ChiaveNome, nome) == Lettura::Trovato ? stato::Ok : stato::NonTrovato;
            if (esito == stato::Ok) {
                s.sd.r2 = s.sd.r;
                s.sd.r2.dataSaldo = QStringLiteral("20240318");
                esito = s.sd.put(nome, PutRiscrivi).stato;
            }
        }
        if (esito == stato::Ok) esito = tx.commit();
    }
    if (esito != stato::Ok) std::fprintf(stderr, "status %d\n", esito);
    ChiudiSD();
    azzeraSessione();
    return esito == stato::Ok ? 0 : 4;
}

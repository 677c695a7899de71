// A fresh installation (AB "Azienda di prova" and AC named) with the company AB of 2024 made as a new company
// is made and chosen, and a second company AC with the years 2023 and 2024; and another program holding a
// scope file in use.
#pragma once

#include "valori_prova.h"
#include "archive/ambiti_in_uso.h"
#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "cartella_prova.h"
#include "foto_cartella.h"
#include "servizi_prova.h"
#include "companies/nuova_azienda.h"
#include "archive/rapporto_errori.h"
#include "common/ui/domande_finestra.h"
#include "maintenance/cancellazione_archivi.h"
#include "maintenance/duplicazione_azienda.h"

#include <QFile>
#include <initializer_list>
#include <utility>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plimo::prova {

// Another program working on a scope file: it holds the file's shared in-use mark until destroyed.
class PostazioneConAmbitoInUso {
public:
    explicit PostazioneConAmbitoInUso(const QString& fileAmbito) {
        QString lck = fileAmbito;
        lck.chop(3);
        const QByteArray nome = QFile::encodeName(lck + QStringLiteral(".lck"));
        if (pipe(pronto_) != 0 || pipe(fine_) != 0) return;
        figlio_ = fork();
        if (figlio_ == 0) {
            const int fd = ::open(nome.constData(), O_RDWR | O_CREAT, 0666);
            struct flock fl {};
            fl.l_type = F_RDLCK;
            fl.l_whence = SEEK_SET;
            fl.l_start = PosizioneAmbitoInUso;
            fl.l_len = 1;
            const char esito = fd >= 0 && fcntl(fd, F_SETLK, &fl) == 0 ? 's' : 'n';
            (void)!write(pronto_[1], &esito, 1);
            char c;
            (void)!read(fine_[0], &c, 1);
            _exit(0);
        }
        char esito = 0;
        pronta_ = figlio_ > 0 && read(pronto_[0], &esito, 1) == 1 && esito == 's';
    }
    ~PostazioneConAmbitoInUso() {
        if (figlio_ > 0) {
            (void)!write(fine_[1], "x", 1);
            waitpid(figlio_, nullptr, 0);
        }
        for (int fd : {pronto_[0], pronto_[1], fine_[0], fine_[1]}) close(fd);
    }
    bool pronta() const { return pronta_; }

private:
    int pronto_[2] = {-1, -1}, fine_[2] = {-1, -1};
    pid_t figlio_ = -1;
    bool pronta_ = false;
};

// What a data folder holds, without the lock files (the in-use marks make them where they are first taken).
inline QMap<QString, QByteArray> FotoArchivi(const QString& cartella) {
    QMap<QString, QByteArray> foto = FotoCartella(cartella);
    for (auto it = foto.begin(); it != foto.end();) it = it.key().endsWith(QLatin1String(".lck")) ? foto.erase(it) : ++it;
    return foto;
}

// The deletion as its window runs it: the password and the questions asked (from the scripted answers) with
// nothing held, the failure reported after.
inline EsitoCancellazione Cancella(const QString& codice, const QString& anno) {
    const RisultatoCancellazione r =
        EseguiChiedendo([&](Domande& domande) { return CancellaArchiviAnno(codice, anno, domande); });
    ControllaStato(r.errore);
    return r.esito;
}

// The duplication as its window runs it: the questions asked (from the scripted answers) with nothing held, the
// failure reported after.
inline EsitoDuplicazione Duplica(const QString& descrizione, QString* codice) {
    const RisultatoDuplicazione r =
        EseguiChiedendo([&](Domande& domande) { return DuplicaAzienda(descrizione, domande, codice); });
    ControllaStato(r.errore);
    return r.esito;
}

class ConAziende : public ::testing::Test {
protected:
    void SetUp() override {
        Sessione& s = sessione();
        ASSERT_EQ(s.dataz.apri(NomeDiArchivio(Ambito::Installazione, QLatin1String(RecDATAZ::tag))), 0);
        for (const auto& [codice, anno] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"AC", "2023"}, {"AC", "2024"}, {"AB", "2024"}})
            ASSERT_EQ(CreaArchiviAzienda(cartella.percorso(), codice, anno), 0);
        cartella.scegliAzienda("AB", "2024");
        ASSERT_EQ(s.dataz.cerca(ChiaveNome, "AB"), Lettura::Trovato);
        SegnaSessioneInUso();
    }

    // The registry record of `codice`, read through a handle of the test's own.
    static RecDATAZ registro(const QString& codice) {
        Archivio<RecDATAZ> a;
        EXPECT_EQ(a.apri(NomeDiArchivio(Ambito::Installazione, QLatin1String(RecDATAZ::tag))), 0);
        RecDATAZ r;
        if (a.cerca(ChiaveNome, codice) == Lettura::Trovato) r = a.r;
        a.chiudi();
        return r;
    }
    void impostaRegistro(const QString& codice, const RecDATAZ& r) {
        auto& dataz = sessione().dataz;
        dataz.r2 = r;
        ASSERT_EQ(dataz.put(codice, PutInserisciOSostituisci), 0);
        ASSERT_EQ(dataz.cerca(ChiaveNome, sessione().codiceAzienda), Lettura::Trovato);
    }
    QString fileAnno(const QString& codice, const QString& anno) const { return cartella.file(anno + codice + ".db"); }
    bool messaggioMostrato(const QString& testo) const {
        for (const auto& m : servizi.messaggi)
            if (m.testo == testo) return true;
        return false;
    }

    CartellaProva cartella;
    ServiziProva servizi;
};

}  // namespace plimo::prova

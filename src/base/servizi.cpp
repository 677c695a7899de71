/*
 * Gives the program one fixed access point for dialogs, sounds and external programs. servizi()
 * returns controllati, which forwards to the object in attuali: the windowless defaults until
 * impostaServizi binds another. Before forwarding a call that would wait for a person, it asks
 * Trattenuti() whether something is held; if so, the call is reported through rifiuta and gets an
 * empty or negative answer.
 */
#include "base/servizi.h"

#include "base/messaggio.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

namespace plimo {

namespace {

// Used before the windows exist and by command-line tools: nothing can be asked, so nothing is answered.
class ServiziSenzaFinestre : public Servizi {
public:
    // Returns 0, the answer for a box closed without a button, so a caller that tests for Yes does
    // not go ahead. Carriage returns become spaces because on a terminal they would make one part
    // of the text overwrite another.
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

// `file` as the save dialog gives it: a name that ends in none of the extensions of `filtro` ("*.ext") takes
// the first of them; a filter without one leaves the name alone.
QString ConEstensioneDelFiltro(const QString& file, const QString& filtro) {
    // With "*.txt *.csv", "elenco" becomes "elenco.txt", "elenco.CSV" stays as it is and
    // "elenco.v2" becomes "elenco.v2.txt". A "*.*" yields no extension, since the second asterisk
    // is not a letter or digit.
    static const QRegularExpression schema(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    QStringList estensioni;
    for (auto it = schema.globalMatch(filtro); it.hasNext();) estensioni << it.next().captured(1);
    if (estensioni.isEmpty()) return file;
    for (const QString& e : estensioni)
        if (file.endsWith(QLatin1Char('.') + e, Qt::CaseInsensitive)) return file;
    return file + QLatin1Char('.') + estensioni.first();
}

ServiziSenzaFinestre predefiniti;
// Not owned: an object bound through impostaServizi must outlive its use here or be replaced
// first.
Servizi* attuali = &predefiniti;
bool (*trattenutiOra)() = nullptr;

// The services as the program reaches them: every call goes to the bound ones, except what would wait for a
// person while something others wait on is held.
class ServiziControllati final : public Servizi {
public:
    int messaggio(const QString& testo, int tipo, const QString& titolo) override {
        // Only messages with a choice are refused. One with just an OK button is forwarded even
        // while archives are held; keeping it for later is the work of Messaggio, which callers
        // reach first.
        if (!tipo_messaggio::SoloOk(tipo) && vietato(QStringLiteral("domanda \"%1\"").arg(testo))) return 0;
        return attuali->messaggio(testo, tipo, titolo);
    }
    void beep() override { attuali->beep(); }
    void puntatoreAttesa(bool attesa) override { attuali->puntatoreAttesa(attesa); }
    QString scegliFileDaAprire(const QString& titolo, const QString& cartella, const QString& filtro) override {
        if (vietato(QStringLiteral("scelta del file \"%1\"").arg(titolo))) return {};
        return attuali->scegliFileDaAprire(titolo, cartella, filtro);
    }
    // Repeats the dialog until it is cancelled, a new name is chosen or the replacement of an
    // existing file is confirmed.
    QString scegliFileDaSalvare(const QString& titolo, const QString& cartella, const QString& filtro) override {
        if (vietato(QStringLiteral("scelta del file \"%1\"").arg(titolo))) return {};
        QString proposta = cartella;
        for (;;) {
            const QString scelto = attuali->scegliFileDaSalvare(titolo, proposta, filtro);
            if (scelto.isEmpty()) return {};
            // The extension is added before the existence test, so the question concerns the file
            // that would really be written: choosing "elenco" asks about "elenco.txt".
            const QString file = ConEstensioneDelFiltro(scelto, filtro);
            if (!QFileInfo::exists(file) ||
                messaggio(QStringLiteral("Il file %1 esiste già. Sostituirlo?").arg(QDir::toNativeSeparators(file)),
                          tipo_messaggio::DomandaSiNoPredefinitoNo, titolo) == risposta::Si)
                return file;
            // After a No, or a closed box, the dialog opens again on the refused file instead of
            // on the starting folder.
            proposta = file;
        }
    }
    QString scegliCartella(const QString& titolo, const QString& cartella) override {
        if (vietato(QStringLiteral("scelta della cartella \"%1\"").arg(titolo))) return {};
        return attuali->scegliCartella(titolo, cartella);
    }
    QString scegliStampante(const QString& attuale) override {
        if (vietato(QStringLiteral("scelta della stampante"))) return {};
        return attuali->scegliStampante(attuale);
    }
    QString chiediTesto(const QString& titolo, const QString& etichetta, const QString& predefinito,
                        bool& confermato) override {
        // Set before the refusal, so a caller that checks the flag sees an unconfirmed prompt and
        // not an empty text that was accepted.
        confermato = false;
        if (vietato(QStringLiteral("richiesta \"%1\"").arg(etichetta))) return {};
        return attuali->chiediTesto(titolo, etichetta, predefinito, confermato);
    }
    QString chiediPassword(const QString& titolo, const QString& etichetta, bool& confermato) override {
        confermato = false;
        if (vietato(QStringLiteral("richiesta \"%1\"").arg(etichetta))) return {};
        return attuali->chiediPassword(titolo, etichetta, confermato);
    }
    bool avviaProgramma(const QString& programma, const QStringList& argomenti) override {
        return attuali->avviaProgramma(programma, argomenti);
    }
    bool apriDocumento(const QString& indirizzo) override { return attuali->apriDocumento(indirizzo); }
    bool avviaTramite(const QString& programma, const QStringList& argomenti) override {
        return attuali->avviaTramite(programma, argomenti);
    }
    bool scegliColore(quint32& rgb) override {
        // On refusal the caller's colour is left as it was; the two font choices below do the same
        // with their arguments.
        if (vietato(QStringLiteral("scelta del colore"))) return false;
        return attuali->scegliColore(rgb);
    }
    bool scegliCarattere(CarattereScelto& carattere) override {
        if (vietato(QStringLiteral("scelta del carattere"))) return false;
        return attuali->scegliCarattere(carattere);
    }
    bool scegliCarattereEColore(CarattereScelto& carattere, quint32& rgb) override {
        if (vietato(QStringLiteral("scelta del carattere"))) return false;
        return attuali->scegliCarattereEColore(carattere, rgb);
    }
    void rifiuta(const QString& cosa) override { attuali->rifiuta(cosa); }

private:
    // Tells the bound services what was refused, then returns true so that the caller gives its
    // empty answer without opening anything.
    bool vietato(const QString& cosa) {
        if (!Trattenuti()) return false;
        attuali->rifiuta(cosa);
        return true;
    }
};

ServiziControllati controllati;

}  // namespace

// The default reaction to a refused request. A debug build stops at once, which shows the call
// that asked while holding archives; a build with NDEBUG writes the line and carries on with the
// empty answer.
void Servizi::rifiuta(const QString& cosa) {
    std::fprintf(stderr, "Chiesto con gli archivi trattenuti (transazione o blocco di record): %s\n", qPrintable(cosa));
#ifndef NDEBUG
    std::abort();
#endif
}

// The reference stays valid when impostaServizi binds another object, because only the pointer
// behind it changes.
Servizi& servizi() { return controllati; }
// nullptr goes back to the windowless defaults, so attuali is never null.
void impostaServizi(Servizi* s) { attuali = s ? s : &predefiniti; }

void ImpostaTrattenuti(bool (*trattenuti)()) { trattenutiOra = trattenuti; }
// Until a function is registered nothing counts as held, so no request is refused.
bool Trattenuti() { return trattenutiOra && trattenutiOra(); }

}  // namespace plimo

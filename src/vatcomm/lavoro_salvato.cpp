/*
 * Saves the work of the communication as eight text files, one for the front page and one for each
 * list, and reads it back. The files carry no names or keys: a line means what its position says,
 * so contenuti and LeggiLavoroSalvato must follow the same order of voci, the same columns and the
 * same RigheDiRiga. SalvaComunicazione checks the dates, asks, builds all the content in memory,
 * then writes. ApriComunicazione asks and reads; an unreadable front page fails the whole reading,
 * while a missing or unreadable list only adds a warning to the LavoroLetto returned.
 */
#include "vatcomm/lavoro_salvato.h"

#include "archive/sessione.h"
#include "base/domande.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/date.h"
#include "vatcomm/record_comunicazione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <memory>

namespace plimo {

namespace {

using T = TipoVoceSalvata;

// The order is the file format: line i of the front page, counted from 0, belongs to voci[i], and
// so does valori[i]. Moving or inserting an entry would send the lines of files already saved to
// other controls. The type says how each line is written and read back.
const std::vector<VoceSalvata> voci = {
    {"Option1", T::Opzione},       {"Option2", T::Opzione},       {"text1", T::Testo},
    {"text2", T::Testo},           {"text3", T::Testo},           {"text1xx", T::Testo},
    {"Text9a", T::Testo},          {"Text9b", T::Testo},          {"text500", T::Testo},
    {"text501", T::Testo},         {"text502", T::Data},          {"text503", T::Testo},
    {"text504", T::Testo},         {"Combo500", T::Scelta},       {"text7", T::Testo},
    {"text8", T::Testo},           {"text9", T::Data},            {"combo2", T::Scelta},
    {"Combo1A(1)", T::SceltaConSpazio},  {"Combo1A(2)", T::SceltaConSpazio},  {"Combo1A(3)", T::SceltaConSpazio},
    {"Combo1A(4)", T::SceltaConSpazio},  {"Combo1A(5)", T::SceltaConSpazio},  {"Combo1A(6)", T::SceltaConSpazio},
    {"Combo1A(7)", T::SceltaConSpazio},  {"Combo1A(8)", T::SceltaConSpazio},  {"Combo1A(9)", T::SceltaConSpazio},
    {"Combo1A(10)", T::SceltaConSpazio}, {"Combo1A(11)", T::SceltaConSpazio}, {"Combo1A(12)", T::SceltaConSpazio},
    {"ComboX1", T::Scelta},        {"ComboX2", T::Scelta},        {"ComboY1", T::Scelta},
    {"ComboY2", T::Scelta},
};

const QString Titolo;  // the application's title
constexpr int NumeroFile = NumeroSezioni + 1;

// File 0 is the front page, SPG; section s is in file s + 1, so the first list is SP1.
QString prefisso(int file) { return file == 0 ? QStringLiteral("SPG") : QStringLiteral("SP%1").arg(file); }

// The sections whose rows save nascosto as a line of its own; for the others it is not written.
bool conNascosto(SezioneElenco s) { return s == SezioneElenco::FE || s == SezioneElenco::FR || s == SezioneElenco::NE; }

int colonne(SezioneElenco s) { return static_cast<int>(ColonneDi(s).size()); }

// The display code that the loads give a cell of column `c`.
int codiceColonna(SezioneElenco s, int c) {
    // The files hold no display codes, so they are derived again from the column titles, which
    // must match these texts exactly; c must be below colonne(s).
    const ColonnaElenco& col = ColonneDi(s)[static_cast<size_t>(c)];
    const QString titolo = QString::fromUtf8(col.titolo);
    if (titolo.isEmpty() || col.larghezza == 0) return codice_cella::Testo;
    if (titolo == QLatin1String("Imponibile") || titolo == QLatin1String("Imposta") || titolo == QLatin1String("Importo"))
        return codice_cella::Importo;
    const bool segno = (s == SezioneElenco::FE || s == SezioneElenco::FR)
                           ? (titolo == QLatin1String("IVA non esposta") || titolo == QLatin1String("Reverse charge") ||
                              titolo == QLatin1String("Autofattura"))
                           : (s == SezioneElenco::DF && titolo == QLatin1String("Noleggio/Leasing"));
    return segno ? codice_cella::Segno : codice_cella::Testo;
}

// Appends one line; a line break or other control character becomes a blank, since it would split the value.
// Returns the first character that Windows-1252 cannot hold, empty when the line was added.
QString aggiungiRiga(QByteArray& dati, QString valore) {
    for (QChar& c : valore)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
    qsizetype errato = 0;
    const auto byte = In1252(valore, &errato);
    // A character made of a surrogate pair takes two QChars, and both are needed to show it. dati
    // is still unchanged here.
    if (!byte) return valore.mid(errato, valore.at(errato).isHighSurrogate() ? 2 : 1);
    dati += *byte;
    dati += "\r\n";
    return {};
}

QString rifiutato(const QString& carattere, const QString& dove) {
    return QStringLiteral("Il carattere \"%1\" %2 non può essere salvato. I dati non sono stati salvati.").arg(carattere, dove);
}

// The eight files' content; the message when a value cannot be written.
std::optional<std::array<QByteArray, NumeroFile>> contenuti(const QStringList& valori, const ElenchiComunicazione& elenchi,
                                                           QString& errore) {
    std::array<QByteArray, NumeroFile> dati;
    for (size_t i = 0; i < voci.size(); ++i) {
        // A value not supplied still writes a line, so the lines after it keep their places.
        QString v = static_cast<qsizetype>(i) < valori.size() ? valori[static_cast<qsizetype>(i)] : QString();
        // A position of 3 is written " 3" and -1 stays "-1"; posizione skips the blank when
        // reading.
        if (voci[i].tipo == T::SceltaConSpazio && !v.startsWith(u'-')) v.prepend(u' ');
        if (const QString c = aggiungiRiga(dati[0], v); !c.isEmpty()) {
            errore = rifiutato(c, QStringLiteral("del frontespizio"));
            return std::nullopt;
        }
    }
    for (int s = 0; s < NumeroSezioni; ++s) {
        const auto sezione = static_cast<SezioneElenco>(s);
        const int n = colonne(sezione);
        QByteArray& file = dati[static_cast<size_t>(s + 1)];
        const auto& righe = elenchi[static_cast<size_t>(s)];
        for (size_t r = 0; r < righe.size(); ++r) {
            const RigaElenco& riga = righe[r];
            QStringList linee;
            // One row's lines: the hidden text where the section has it, n cells, then an empty
            // line. Their number must equal RigheDiRiga: 11 columns with the hidden text make 13.
            if (conNascosto(sezione)) linee << riga.nascosto;
            for (int c = 0; c < n; ++c) linee << (c < riga.celle.size() ? riga.celle[c] : QString());
            linee << QString();
            for (const QString& l : linee) {
                if (const QString c = aggiungiRiga(file, l); !c.isEmpty()) {
                    errore = rifiutato(c, QStringLiteral("dell'elenco %1, riga %2,").arg(SiglaSezione(sezione)).arg(r + 1));
                    return std::nullopt;
                }
            }
        }
    }
    return dati;
}

// The lines of a file: each ended by CR LF (a lone LF also ends one); a last line without an end counts.
QStringList linee(const QByteArray& dati) {
    // Without this test the split would give one empty line for an empty file.
    if (dati.isEmpty()) return {};
    QStringList l = Da1252(dati).split(u'\n');
    if (l.last().isEmpty()) l.removeLast();
    for (QString& t : l)
        if (t.endsWith(u'\r')) t.chop(1);
    return l;
}

// A yes-or-no value as it was written ("True", "False" in any case, or a number: true unless 0); empty when the
// text is neither.
QString siNo(const QString& t) {
    const QString v = t.trimmed();
    if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return QStringLiteral("True");
    if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return QStringLiteral("False");
    bool numero = false;
    const double d = v.toDouble(&numero);
    if (!numero) return {};
    return d != 0 ? QStringLiteral("True") : QStringLiteral("False");
}

// The number a line begins with (blanks before it skipped), 0 when it begins with none.
QString posizione(const QString& t) {
    qsizetype i = 0;
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\t')) ++i;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negativo = t[i++] == u'-';
    qint64 n = 0;
    // At most nine digits are taken, so n cannot overflow. " 3" gives "3", "-1" gives "-1", "12ab"
    // gives "12".
    for (int cifre = 0; i < t.size() && t[i] >= u'0' && t[i] <= u'9' && cifre < 9; ++i, ++cifre) n = n * 10 + (t[i].unicode() - u'0');
    return QString::number(negativo ? -n : n);
}

enum class EsitoLettura { Letto, Mancante, Errore };

EsitoLettura leggiFile(const QString& percorso, QByteArray& dati, QString& errore) {
    QFile f(percorso);
    if (!f.exists()) return EsitoLettura::Mancante;
    if (!f.open(QIODevice::ReadOnly)) {
        errore = f.errorString();
        return EsitoLettura::Errore;
    }
    dati = f.readAll();
    // readAll has no failure result of its own, so the error state is asked afterwards; dati may
    // then hold only part of the file.
    if (f.error() != QFileDevice::NoError) {
        errore = f.errorString();
        return EsitoLettura::Errore;
    }
    return EsitoLettura::Letto;
}

QString nomeFile(const QString& percorso) { return QFileInfo(percorso).fileName(); }

}  // namespace

const std::vector<VoceSalvata>& VociFrontespizio() { return voci; }

// Gives the name of the first date control whose text DataScritta refuses, empty when there is
// none. A value missing from the list is checked as an empty text.
QString DataNonSalvabile(const QStringList& valori) {
    qsizetype riga = 0;
    for (const VoceSalvata& voce : voci) {
        if (voce.tipo == T::Data && DataScritta::leggi(valori.value(riga)).rifiutata())
            return QLatin1String(voce.controllo);
        ++riga;
    }
    return {};
}

QString FileLavoroSalvato(const QString& prefisso) {
    const Sessione& s = sessione();
    // The year and the company code are part of the name, so each pair has its own set: SPG, 2015
    // and 01 give SPG201501.dat.
    return QDir::toNativeSeparators(QDir(s.cartellaDati).filePath(prefisso + s.annoContabile + s.codiceAzienda + QStringLiteral(".dat")));
}

// The cells and the closing empty line, plus the hidden text where there is one.
// LeggiLavoroSalvato cuts the files by this number, so it must change together with contenuti.
int RigheDiRiga(SezioneElenco s) { return colonne(s) + (conNascosto(s) ? 2 : 1); }

bool SalvaComunicazione(const QStringList& valori, const ElenchiComunicazione& elenchi, Domande& domande) {
    if (!DataNonSalvabile(valori).isEmpty()) return AvvisaDataNonValida();
    // The front page stands for the whole set: its presence alone brings the question.
    if (QFileInfo::exists(FileLavoroSalvato(prefisso(0))) &&
        !domande.si(QStringLiteral("Esistono già dei dati salvati, sovrascrivere ?"), Titolo))
        return false;
    QString errore;
    // Done before a file is opened, so a character that cannot be written leaves the saved work as
    // it was.
    const auto dati = contenuti(valori, elenchi, errore);
    if (!dati) {
        Messaggio(errore, tipo_messaggio::Avviso, Titolo);
        return false;
    }
    // Every file is written aside first; the saved work is replaced only once all eight are whole.
    std::array<std::unique_ptr<QSaveFile>, NumeroFile> file;
    for (int i = 0; i < NumeroFile; ++i) {
        auto& f = file[static_cast<size_t>(i)];
        f = std::make_unique<QSaveFile>(FileLavoroSalvato(prefisso(i)));
        const QByteArray& d = (*dati)[static_cast<size_t>(i)];
        if (!f->open(QIODevice::WriteOnly) || f->write(d) != d.size()) {
            Messaggio(QStringLiteral("Impossibile scrivere il file %1: %2. I dati non sono stati salvati.")
                          .arg(f->fileName(), f->errorString()),
                      tipo_messaggio::Avviso, Titolo);
            return false;  // the files written aside are dropped; the saved work stays as it was
        }
    }
    for (auto& f : file) {
        // Each commit puts one new file in the place of the old. At a failure the files already
        // committed stay new and the rest stay as they were, hence the different message.
        if (!f->commit()) {
            Messaggio(QStringLiteral("Impossibile scrivere il file %1: %2. Il salvataggio è incompleto.")
                          .arg(f->fileName(), f->errorString()),
                      tipo_messaggio::Avviso, Titolo);
            return false;
        }
    }
    Messaggio(QStringLiteral("Operazione effettuata"), tipo_messaggio::Informazione, Titolo);
    return true;
}

std::optional<LavoroLetto> LeggiLavoroSalvato(QString* errore) {
    LavoroLetto lavoro;
    QByteArray dati;
    QString motivo;
    const QString frontespizio = FileLavoroSalvato(prefisso(0));
    if (leggiFile(frontespizio, dati, motivo) != EsitoLettura::Letto) {
        if (errore)
            *errore = QStringLiteral("Impossibile leggere il file %1%2").arg(frontespizio, motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo);
        return std::nullopt;
    }
    const QStringList righe = linee(dati);
    // Lines beyond the last entry are ignored; with fewer lines valori is shorter than voci, and
    // no values are made up for the rest.
    const qsizetype presenti = std::min(righe.size(), static_cast<qsizetype>(voci.size()));
    for (qsizetype i = 0; i < presenti; ++i) {
        const QString& t = righe[i];
        switch (voci[static_cast<size_t>(i)].tipo) {
        case T::Opzione: lavoro.valori << siNo(t); break;
        case T::Scelta:
        case T::SceltaConSpazio: lavoro.valori << posizione(t); break;
        case T::Testo:
        case T::Data: lavoro.valori << t; break;
        }
    }
    if (presenti < RigheFrontespizio)
        lavoro.avvisi << QStringLiteral("Il file %1 è incompleto (%2 righe): i dati mancanti non sono stati caricati.")
                             .arg(nomeFile(frontespizio))
                             .arg(righe.size());

    for (int s = 0; s < NumeroSezioni; ++s) {
        const auto sezione = static_cast<SezioneElenco>(s);
        const QString percorso = FileLavoroSalvato(prefisso(s + 1));
        const QString sigla = SiglaSezione(sezione);
        // Both variables serve all the lists, so what the list before left must not be taken for
        // this one's.
        motivo.clear();
        dati.clear();
        switch (leggiFile(percorso, dati, motivo)) {
        case EsitoLettura::Letto: break;
        case EsitoLettura::Mancante:
            lavoro.avvisi << QStringLiteral("Il file %1 dell'elenco %2 non esiste: l'elenco è vuoto.").arg(nomeFile(percorso), sigla);
            // Goes on with the next section: this list stays empty and the others still load.
            continue;
        case EsitoLettura::Errore:
            lavoro.avvisi << QStringLiteral("Impossibile leggere il file %1 dell'elenco %2: %3. L'elenco è vuoto.")
                                 .arg(nomeFile(percorso), sigla, motivo);
            continue;
        }
        const QStringList l = linee(dati);
        const int per = RigheDiRiga(sezione);
        const int n = colonne(sezione);
        // The rows to read: the lines over the lines of a row, rounded to the nearest with a half to the even; a
        // last row cut short is read with the cells it lacks empty.
        const qsizetype intere = l.size() / per, resto = l.size() % per;
        // With 12 lines to a row, 31 lines give 2 and a rest of 7, so 3 rows; 30 lines are a half
        // and stay at 2; 42 lines, also a half, go from 3 to 4.
        const qsizetype righe = intere + (2 * resto > per || (2 * resto == per && intere % 2 == 1) ? 1 : 0);
        auto& elenco = lavoro.elenchi[static_cast<size_t>(s)];
        for (qsizetype r = 0; r < righe; ++r) {
            // Starts from the row's own number, which steps over the closing empty line that is
            // not read.
            qsizetype i = r * per;
            RigaElenco riga = RigaElenco::vuota(n);
            if (conNascosto(sezione)) riga.nascosto = l.value(i++);
            // value() gives an empty text past the last line, which fills a row cut short.
            for (int c = 0; c < n; ++c) riga.imposta(c, l.value(i++), codiceColonna(sezione, c));
            elenco.push_back(std::move(riga));
        }
        if (resto != 0)
            lavoro.avvisi << QStringLiteral("Il file %1 dell'elenco %2 termina con una riga incompleta (%3 righe su %4), %5.")
                                 .arg(nomeFile(percorso), sigla)
                                 .arg(resto)
                                 .arg(per)
                                 .arg(righe > intere ? QStringLiteral("caricata con le celle mancanti vuote")
                                                     : QStringLiteral("che non è stata caricata"));
    }
    return lavoro;
}

std::optional<LavoroLetto> ApriComunicazione(Domande& domande) {
    if (!QFileInfo::exists(FileLavoroSalvato(prefisso(0)))) {
        Messaggio(QStringLiteral("Non esistono dati salvati"), tipo_messaggio::Avviso, Titolo);
        return std::nullopt;
    }
    if (!domande.si(QStringLiteral("I dati salvati saranno caricati al posto di quelli eventualmente già visualizzati. "
                                   "Confermare l'operazione ?"),
                    Titolo))
        return std::nullopt;
    servizi().puntatoreAttesa(true);
    QString errore;
    auto lavoro = LeggiLavoroSalvato(&errore);
    servizi().puntatoreAttesa(false);
    if (!lavoro) Messaggio(errore + u'.', tipo_messaggio::Avviso, Titolo);
    return lavoro;
}

// Shows the warnings gathered in a LavoroLetto in one message. ApriComunicazione returns them
// without showing them, so its caller must pass them here.
void AvvisaLavoroIncompleto(const QStringList& avvisi) {
    if (!avvisi.isEmpty()) Messaggio(avvisi.join(u'\n'), tipo_messaggio::Avviso, Titolo);
}

}  // namespace plimo

/*
 * Turns the frontispiece and the seven lists into fixed-width records, or into one error and no
 * records. CostruisciComunicazione runs the checks of the frontispiece, then Scrittore writes A
 * and B, the detail records D list by list, and last E and Z. A table of fields per section drives
 * the D records: each entry names a column, a condition and a format, which vale and valori apply
 * to the cell. Records, error and counters live in Scrittore's members, and Z needs the final
 * count of D records, so the order of writing matters.
 */
#include "vatcomm/record_comunicazione.h"
#include "common/date.h"

namespace plimo {

namespace {

// Unicode of the bytes 0x80-0x9F of Windows-1252; 0 where the byte has no character.
constexpr char16_t Tabella80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Codes below 0x80 and from 0xA0 to 0xFF are the same number in Unicode and in Windows-1252, so
// only the 32 in between need the table: U+20AC is at index 0 and becomes 0x80. U+0080 to U+009F
// are not in the table and give nullopt.
std::optional<char> Byte1252(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (Tabella80[i] != 0 && Tabella80[i] == u) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

// These two cut as well as pad, so the result has exactly larghezza characters and the fields
// after it keep their place; the cut drops the end of the text.
QString aSinistra(const QString& t, int larghezza) { return t.left(larghezza).leftJustified(larghezza, u' '); }
QString aDestra(const QString& t, int larghezza) { return t.left(larghezza).rightJustified(larghezza, u' '); }
// Pads but does not cut, so the number must fit: places and field numbers stay within three digits
// and the counters within 32767, which suits the widths 3, 8 and 9 used here.
QString cifre(qint64 n, int larghezza) { return QString::number(n).rightJustified(larghezza, u'0'); }
bool vuoto(const QString& t) { return t.trimmed().isEmpty(); }
// The untouched mask ("__/__/____", empty): no date.
bool dataVuota(const QString& t) { return DataScritta::leggi(t).vuota(); }
// A whole date "dd/mm/yyyy" as ddmmyyyy; the checks have refused any other but the untouched mask, which gives
// the zeros of no date.
QString data8(const QString& t) {
    const DataScritta d = DataScritta::leggi(t);
    return d.intera() ? d.data().testo().remove(u'/') : QStringLiteral("00000000");
}
// Takes the leading digits only: "0012/34" gives "12", filled to "000012" at width 6. A number
// longer than the width keeps its last digits, so "12345678" gives "345678". Text that does not
// start with a digit gives zeros.
QString protocollo(const QString& t, int larghezza) {
    QString c;
    for (const QChar ch : t.trimmed()) {
        if (ch < u'0' || ch > u'9') break;
        c += ch;
    }
    while (c.size() > 1 && c.startsWith(u'0')) c.remove(0, 1);
    return c.isEmpty() ? QString(larghezza, u'0') : c.rightJustified(larghezza, u'0').right(larghezza);
}

// --- detail sections ---

enum class Valore { Testo, TestoMaiuscolo, Numero, NumeroMaiuscolo, Importo, Data, Segno, Lettera, Lungo, LungoNome };
// When a field is written for a row. The condition looks only at the cell of the field's own
// column, and one column can serve two fields: an amount column feeds the amount and, past 999999,
// a separate flag.
enum class Quando { NonVuota, X, Riepilogativo, PartitaIva, Oltre999999 };

// One field of a row: numero is printed in three digits, colonna is an index into
// RigaElenco::celle in the order of ColonneDi. Moving a column there means changing the indexes in
// the tables below.
struct Campo {
    int numero;
    int colonna;
    Valore valore;
    Quando quando = Quando::NonVuota;
};

struct Sezione {
    // Rows per record D. A full record must stay within 1897 characters, because scriviRecord cuts
    // the rest: the heading takes 89 and each value 24, which leaves room for 75 values. The
    // fullest case is NE, with 10 rows of 7 values, 70 in all.
    int documenti;
    std::vector<Campo> campi;
};

const QString Riepilogativo = QStringLiteral("RIEPILOGATIVO");

using V = Valore;
using Q = Quando;

// FN and SE share fields 1 to 10, then differ in field numbers and columns. Six of the shared
// fields are long texts that can give two values, so a row reaches at most 22 values and the three
// rows of a record 66.
std::vector<Campo> campiEsteri(bool fn) {
    std::vector<Campo> c = {{1, 4, V::Lungo},   {2, 5, V::Lungo},           {3, 6, V::Data},
                            {4, 7, V::Lungo},   {5, 8, V::TestoMaiuscolo},  {6, 9, V::NumeroMaiuscolo},
                            {7, 0, V::LungoNome}, {8, 2, V::Lungo},         {9, 3, V::NumeroMaiuscolo},
                            {10, 1, V::Lungo}};
    if (fn)
        c.insert(c.end(), {{12, 10, V::Data}, {13, 11, V::TestoMaiuscolo}, {14, 14, V::Lettera}, {15, 12, V::Importo},
                           {16, 13, V::Importo}, {17, 12, V::Segno, Q::Oltre999999}});
    else
        c.insert(c.end(), {{11, 10, V::TestoMaiuscolo}, {13, 11, V::Data}, {14, 12, V::TestoMaiuscolo},
                           {15, 13, V::Importo}, {16, 14, V::Importo}, {17, 13, V::Segno, Q::Oltre999999}});
    return c;
}

const Sezione& sezione(int i) {
    // Indexed by the value of SezioneElenco, so the entries must stay in the order FE, FR, NE, NR,
    // DF, FN, SE. Within a section the fields are written in the order listed.
    static const Sezione sezioni[NumeroSezioni] = {
        {6,
         {{1, 1, V::Testo}, {2, 2, V::TestoMaiuscolo}, {4, 7, V::Segno, Q::X}, {5, 9, V::Lettera},
          {6, 8, V::Segno, Q::X}, {8, 3, V::Data}, {9, 4, V::Testo}, {10, 5, V::Importo}, {11, 6, V::Importo},
          {12, 5, V::Segno, Q::Oltre999999}}},
        {6,
         {{1, 1, V::Testo, Q::PartitaIva}, {2, 1, V::Segno, Q::Riepilogativo}, {4, 2, V::Data},
          {5, 5, V::Segno, Q::X}, {6, 6, V::Segno, Q::X}, {7, 7, V::Segno, Q::X}, {8, 3, V::Importo},
          {9, 4, V::Importo}, {10, 3, V::Segno, Q::Oltre999999}}},
        {10,
         {{1, 1, V::Testo}, {2, 2, V::TestoMaiuscolo}, {4, 3, V::Data}, {5, 4, V::Testo}, {6, 5, V::Importo},
          {7, 6, V::Importo}, {8, 5, V::Segno, Q::Oltre999999}}},
        {10,
         {{1, 1, V::Testo}, {3, 2, V::Data}, {4, 3, V::Importo}, {5, 4, V::Importo},
          {6, 3, V::Segno, Q::Oltre999999}}},
        {10,
         {{1, 1, V::TestoMaiuscolo}, {2, 2, V::Data}, {3, 3, V::Importo}, {4, 4, V::Lettera},
          {5, 3, V::Segno, Q::Oltre999999}}},
        {3, campiEsteri(true)},
        {3, campiEsteri(false)},
    };
    return sezioni[i];
}

// Expects the cell already trimmed. The comparisons are exact, so a lowercase "x" sets no flag.
// Riepilogativo and PartitaIva exclude each other: an FR row gives field 1 or field 2, and neither
// when the cell is blank.
bool vale(Quando q, const QString& cella) {
    switch (q) {
    case Q::NonVuota: return !cella.isEmpty();
    case Q::X: return cella == QLatin1String("X");
    case Q::Riepilogativo: return cella == Riepilogativo;
    case Q::PartitaIva: return !cella.isEmpty() && cella != Riepilogativo;
    // Measures the whole units as text: "1.000.000,00" becomes "1000000", seven characters, and
    // passes, while "999.999,99" becomes "999999" and does not. The minus sign counts in the
    // length, so negative amounts are excluded separately.
    case Q::Oltre999999: return UnitaDaCella(cella).size() > 6 && !UnitaDaCella(cella).startsWith(u'-');
    }
    return false;
}

// The values of one field: one, or two for a long text of 17 characters or more.
QStringList valori(Valore v, const QString& cella) {
    switch (v) {
    case V::Testo: return {aSinistra(cella, 16)};
    case V::TestoMaiuscolo: return {aSinistra(cella.toUpper(), 16)};
    case V::Numero: return {aDestra(cella, 16)};
    case V::NumeroMaiuscolo: return {aDestra(cella.toUpper(), 16)};
    case V::Importo: return {aDestra(UnitaDaCella(cella), 16)};
    case V::Data: return {aDestra(data8(cella), 16)};
    // A flag is a 1 at the right end of the value; the text of the cell is not written.
    case V::Segno: return {QString(15, u' ') + u'1'};
    case V::Lettera: return {aSinistra(cella.left(1), 16)};
    case V::Lungo:
    case V::LungoNome: {
        QString t = cella.toUpper();
        // Names in column 0 keep "&" doubled. Undoing that before the length is measured stops the
        // extra signs from taking up places.
        if (v == V::LungoNome) t.replace(QLatin1String("&&"), QLatin1String("&"));
        if (t.size() <= 16) return {aSinistra(t, 16)};
        // The second value opens with "+" and holds characters 17 to 31; what follows is dropped.
        // A text of 20 characters gives one value of 16, then "+", 4 characters and 11 spaces.
        return {t.left(16), aSinistra(u'+' + t.mid(16, 15), 16)};
    }
    }
    return {};
}

// The first character of a value that cannot go in the file: one Windows-1252 lacks, or a control character
// (a line break typed in a cell would break the fixed width of the record).
QString carattereRifiutato(const QString& t) {
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t.at(i).unicode() < 0x20 || t.at(i).unicode() == 0x7F) return t.mid(i, 1);
    qsizetype i = 0;
    if (In1252(t, &i)) return {};
    // In1252 has left i at the first character without a byte. A surrogate pair is returned whole,
    // so that the message can show the character.
    return t.mid(i, t.at(i).isHighSurrogate() ? 2 : 1);
}

// Good for one call of scrivi, since records and counters are not reset. It holds references to
// the frontispiece and the lists, which must outlive it.
class Scrittore {
public:
    Scrittore(const FrontespizioComunicazione& f, const ElenchiComunicazione& e) : f_(f), elenchi_(e) {}

    RecordComunicazione scrivi() {
        scriviRecord(recordA());
        scriviRecord(recordB());
        QString frontespizio;
        // The check runs on the finished records, so characters cut off by a field's width do not
        // count. The record ending is removed first because CR and LF would be refused as control
        // characters. The D headings repeat the tax code and are not checked again, so this must
        // come before the lists.
        for (const QString& record : r_.record) frontespizio += record.chopped(3);  // without "A", CR, LF
        if (const QString c = carattereRifiutato(frontespizio); !c.isEmpty()) {
            r_.errore = QStringLiteral("Il carattere \"%1\" del frontespizio non può essere scritto nel file. Il file "
                                       "non viene generato.")
                            .arg(c);
            r_.record.clear();
            return r_;
        }
        for (int s = 0; s < NumeroSezioni && r_.errore.isEmpty(); ++s) scriviSezione(s);
        // A section that fails may leave finished records behind; they are dropped so that the
        // caller does not receive part of a file.
        if (!r_.errore.isEmpty()) {
            r_.record.clear();
            return r_;
        }
        scriviRecord(recordE());
        scriviRecord(QStringLiteral("Z") + QString(14, u' ') + QStringLiteral("000000001000000000") + cifre(recordD_, 9) +
                     QStringLiteral("000000001"));
        return r_;
    }

private:
    // Raises a counter of the packing; past its limit the writing fails as a run-time failure.
    bool conta(int& contatore) {
        // Tested before raising, so a counter stops at 32767 and a failed call leaves it
        // unchanged.
        if (contatore >= MassimoContatoreComunicazione) {
            r_.errore = QStringLiteral("Overflow");
            r_.guasto = true;
            return false;
        }
        ++contatore;
        return true;
    }

    void scriviRecord(const QString& contenuto) {
        // Pads the content to 1897 characters, 1900 with the ending. Longer content would be cut
        // without an error, so the callers have to stay within the length.
        r_.record << aSinistra(contenuto, LunghezzaContenutoRecord) + QStringLiteral("A\r\n");
    }
    QString testa(QChar tipo, int modulo) const {
        // The heading of records D and E: 1 + 16 + 8 + 64 = 89 characters. Record B builds the
        // same layout by itself with module 1.
        return tipo + aSinistra(f_.codiceFiscale.trimmed().toUpper(), 16) + cifre(modulo, 8) + QString(64, u' ');
    }

    QString recordA() const {
        const bool intermediario = !vuoto(f_.intermediario);
        // The sender is the intermediary if there is one, else the declarant, else the taxpayer.
        // The "10" or "01" written before it depends on the intermediary alone.
        const QString mittente = intermediario            ? f_.intermediario
                                 : f_.altroDichiarante ? f_.cfDichiarante
                                                        : f_.codiceFiscale;
        return QStringLiteral("A") + QString(14, u' ') + QStringLiteral("NSP00") +
               (intermediario ? QStringLiteral("10") : QStringLiteral("01")) + aSinistra(mittente.trimmed().toUpper(), 16) +
               QString(483, u' ') + QStringLiteral("00000000F10");
    }

    QString recordB() const {
        // Nothing separates the fields, so each piece must keep its width whether it is filled or
        // not; together they come to 601 characters before padding. The flags decide what is
        // written: a surname still held for a taxpayer who is not a natural person goes out as
        // blanks.
        QString b = QStringLiteral("B") + aSinistra(f_.codiceFiscale.trimmed().toUpper(), 16) +
                    QStringLiteral("00000001") + QString(64, u' ');
        b += f_.ordinaria ? u'1' : u'0';
        b += f_.sostitutiva ? u'1' : u'0';
        b += u'0';
        // The two protocols are written only for a replacing communication; otherwise zeros hold
        // their 17 and 6 places.
        b += f_.sostitutiva ? protocollo(f_.protocolloComunicazione, 17) : QString(17, u'0');
        b += f_.sostitutiva ? protocollo(f_.protocolloDocumento, 6) : QString(6, u'0');
        b += QStringLiteral("01000");
        // One flag per list, in the order of the enum. It agrees with the D records because
        // scriviSezione also skips a list just when it is empty.
        for (const auto& elenco : elenchi_) b += elenco.empty() ? u'0' : u'1';
        b += QStringLiteral("01");
        b += aSinistra(f_.partitaIva, 11) + aSinistra(f_.codiceAttivita, 6) + aSinistra(f_.telefono, 12) +
             QString(12, u' ') + aSinistra(f_.email, 50);
        const bool pf = f_.personaFisica;
        b += aSinistra(pf ? f_.cognome.trimmed().toUpper() : QString(), 24);
        b += aSinistra(pf ? f_.nome.trimmed().toUpper() : QString(), 20);
        b += pf ? aSinistra(f_.sesso, 1) : QStringLiteral(" ");
        b += pf ? data8(f_.dataNascita) : QStringLiteral("00000000");
        b += aSinistra(pf ? f_.comuneNascita.trimmed().toUpper() : QString(), 40);
        b += aSinistra(pf ? f_.provinciaNascita.trimmed().toUpper() : QString(), 2);
        b += aSinistra(f_.personaGiuridica ? f_.denominazione.trimmed().toUpper() : QString(), 60);
        b += aSinistra(f_.anno, 4) + QStringLiteral("  ");
        if (f_.altroDichiarante) {
            // Keeps the first two characters of the role's text, then trims and pads them again:
            // "5 abc" gives "5" and a space.
            const QString carica = f_.caricaDichiarante.left(2).trimmed();
            // The sex starts as "M" in the frontispiece, so it is written only when the declarant
            // has a surname and is blank otherwise.
            b += aSinistra(f_.cfDichiarante.trimmed().toUpper(), 16) + aSinistra(carica, 2) +
                 data8(f_.inizioProcedura) + data8(f_.fineProcedura) +
                 aSinistra(f_.cognomeDichiarante.trimmed().toUpper(), 24) +
                 aSinistra(f_.nomeDichiarante.trimmed().toUpper(), 20) +
                 (vuoto(f_.cognomeDichiarante) ? QStringLiteral(" ") : aSinistra(f_.sessoDichiarante, 1)) +
                 data8(f_.dataNascitaDichiarante) + aSinistra(f_.comuneDichiarante.trimmed().toUpper(), 40) +
                 aSinistra(f_.provinciaDichiarante.trimmed().toUpper(), 2) +
                 aSinistra(f_.denominazioneDichiarante.trimmed().toUpper(), 60);
        } else {
            // The same 189 characters as the branch above: 16 blanks, 2 + 8 + 8 zeros, 24 + 20 + 1
            // blanks, 8 zeros and 40 + 2 + 60 blanks. A change of width in one branch must be made
            // in both.
            b += QString(16, u' ') + QStringLiteral("000000000000000000") + QString(45, u' ') +
                 QStringLiteral("00000000") + QString(102, u' ');
        }
        const bool intermediario = !vuoto(f_.intermediario);
        b += aSinistra(f_.intermediario.trimmed().toUpper(), 16);
        b += intermediario && !vuoto(f_.numeroCaf) ? aSinistra(f_.numeroCaf.trimmed(), 5) : QStringLiteral("00000");
        // Positions count from 0 and the written digit from 1, with 0 kept for none: the first
        // entry is written as 1. The field is one digit wide, so positions may go up to 8.
        b += intermediario && f_.tipoImpegno >= 0 ? QString::number(f_.tipoImpegno + 1) : QStringLiteral("0");
        b += u' ';
        b += intermediario ? data8(f_.dataImpegno) : QStringLiteral("00000000");
        return b;
    }

    // Writes one list as a run of D records. The record grows as a string and is written when its
    // places are used up or the list ends. On failure errore is set, which ends the loop in
    // scrivi.
    void scriviSezione(int s) {
        const auto& righe = elenchi_[static_cast<size_t>(s)];
        if (righe.empty()) return;
        const Sezione& sez = sezione(s);
        const auto sezioneElenco = static_cast<SezioneElenco>(s);
        const QString sigla = SiglaSezione(sezioneElenco);
        if (righe.size() > static_cast<size_t>(MassimoContatoreComunicazione)) {
            r_.errore = QStringLiteral("Overflow");
            r_.guasto = true;
            return;
        }
        // Module numbers run on from list to list: 13 rows of FE take modules 1 to 3, and the next
        // list with rows starts at 4.
        if (!conta(modulo_)) return;
        QString record = testa(u'D', modulo_);
        int posto = 0;
        for (size_t riga = 0; riga < righe.size(); ++riga) {
            // With 6 rows per record the seventh row raises posto to 7: the full record is
            // written, a new module starts and the row takes place 1. Because the test waits for a
            // further row, a list that ends on a full record leaves no empty one after it.
            if (++posto > sez.documenti) {
                scriviRecord(record);
                if (!conta(recordD_) || !conta(modulo_)) return;
                record = testa(u'D', modulo_);
                posto = 1;
            }
            for (const Campo& c : sez.campi) {
                const QStringList& celle = righe[riga].celle;
                // A row with fewer cells than columns counts as blank there. The trim is needed
                // because vale compares the whole text.
                const QString cella = c.colonna < celle.size() ? celle.at(c.colonna).trimmed() : QString();
                if (!vale(c.quando, cella)) continue;
                const auto titolo = [&] {
                    return QString::fromUtf8(ColonneDi(sezioneElenco)[static_cast<size_t>(c.colonna)].titolo);
                };
                if (c.valore == V::Data) {
                    // data8 would turn a partial or impossible date into zeros, so it has to be
                    // stopped before valori is called.
                    const DataScritta data = DataScritta::leggi(cella);
                    if (data.vuota()) continue;  // as a blank cell
                    if (data.rifiutata()) {
                        r_.errore = QStringLiteral("La data \"%1\" dell'elenco %2, riga %3, colonna \"%4\" non è "
                                                   "valida. Il file non viene generato.")
                                        .arg(cella, sigla)
                                        .arg(riga + 1)
                                        .arg(titolo());
                        return;
                    }
                }
                for (const QString& v : valori(c.valore, cella)) {
                    if (const QString rifiutato = carattereRifiutato(v); !rifiutato.isEmpty()) {
                        r_.errore = QStringLiteral("Il carattere \"%1\" dell'elenco %2, riga %3, colonna \"%4\" non "
                                                   "può essere scritto nel file. Il file non viene generato.")
                                        .arg(rifiutato, sigla)
                                        .arg(riga + 1)
                                        .arg(titolo());
                        return;
                    }
                    // Each value takes 2 + 3 + 3 + 16 = 24 characters. The two halves of a long
                    // text carry the same place and field number.
                    record += sigla + cifre(posto, 3) + cifre(c.numero, 3) + v;
                }
            }
        }
        scriviRecord(record);
        // The result needs no test here: a failure sets errore, which scrivi checks after each
        // section.
        conta(recordD_);
    }

    QString recordE() const {
        QString e = testa(u'E', 1);
        // Hides the member of the same name: this one returns the number of rows of a list and
        // raises no counter.
        const auto conta = [&](SezioneElenco s) { return static_cast<qint64>(elenchi_[static_cast<size_t>(s)].size()); };
        // Uses the conditions of FR fields 1 and 2, so the two totals agree with the values
        // written. A row with a blank cell counts in neither.
        const auto contaFR = [&](bool riepilogativo) {
            qint64 n = 0;
            for (const RigaElenco& r : elenchi_[static_cast<size_t>(SezioneElenco::FR)]) {
                const QString p = r.celle.size() > 1 ? r.celle.at(1).trimmed() : QString();
                n += vale(riepilogativo ? Q::Riepilogativo : Q::PartitaIva, p) ? 1 : 0;
            }
            return n;
        };
        const std::pair<const char*, qint64> totali[] = {
            {"TA004001", conta(SezioneElenco::FE)}, {"TA005001", contaFR(false)},
            {"TA005002", contaFR(true)},           {"TA006001", conta(SezioneElenco::NE)},
            {"TA007001", conta(SezioneElenco::NR)}, {"TA008001", conta(SezioneElenco::DF)},
            {"TA009001", conta(SezioneElenco::FN)}, {"TA010001", conta(SezioneElenco::SE)}};
        // A total of zero is left out. With all eight the record has 89 + 8 x 24 = 281 characters.
        for (const auto& [chiave, n] : totali)
            if (n > 0) e += QLatin1String(chiave) + aDestra(QString::number(n), 16);
        return e;
    }

    const FrontespizioComunicazione& f_;
    const ElenchiComunicazione& elenchi_;
    RecordComunicazione r_;
    int modulo_ = 0;
    int recordD_ = 0;
};

// The first failed check of the frontispiece, in order; empty when none fails.
QString primoControllo(const FrontespizioComunicazione& f) {
    if (vuoto(f.codiceFiscale)) return QStringLiteral("Non è stato inserito il codice fiscale. Il file non viene generato.");
    if (vuoto(f.partitaIva)) return QStringLiteral("Non è stata inserita la partita iva");
    if (vuoto(f.codiceAttivita)) return QStringLiteral("Non è stata inserito il codice attività");
    if (vuoto(f.telefono) && vuoto(f.email)) return QStringLiteral("E' richiesto l'inserimento del telefono o dell'email");
    if (f.altroDichiarante && vuoto(f.cfDichiarante))
        return QStringLiteral("Non è stato inserito il c.f. soggetto diverso che effettua la comunicazione");
    if (f.personaGiuridica && vuoto(f.denominazione)) return QStringLiteral("Non è stata inserita la denominazione");
    if (f.personaFisica) {
        if (vuoto(f.cognome)) return QStringLiteral("Non è stato inserito il cognome");
        if (vuoto(f.nome)) return QStringLiteral("Non è stato inserito il nome");
        // Catches only an untouched date; one typed in part passes here and is refused by
        // DataFrontespizioRifiutata.
        if (dataVuota(f.dataNascita)) return QStringLiteral("Non è stata inserita la data di nascita");
        if (vuoto(f.comuneNascita)) return QStringLiteral("Non è stato inserito il comune di nascita");
        if (vuoto(f.provinciaNascita)) return QStringLiteral("Non è stato inserita la provincia di nascita");
    }
    // Without an intermediary neither value is required, and recordB writes zeros for both.
    if (!vuoto(f.intermediario)) {
        if (dataVuota(f.dataImpegno)) return QStringLiteral("Non è stata inserita la data dell'impegno");
        if (f.tipoImpegno < 0)
            return QStringLiteral("Non è stato selezionato il tipo di impegno a trasmettere la dichiarazione");
    }
    return {};
}

}  // namespace

std::optional<QByteArray> In1252(const QString& testo, qsizetype* errato) {
    QByteArray b;
    b.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const auto c = Byte1252(testo.at(i));
        if (!c) {
            if (errato) *errato = i;
            return std::nullopt;
        }
        b += *c;
    }
    return b;
}

// Not a full inverse of In1252: the five bytes without a character, such as 0x81, become U+0081
// and the like, which In1252 refuses.
QString Da1252(const QByteArray& byte) {
    QString t(byte.size(), Qt::Uninitialized);
    QChar* c = t.data();
    for (const char b : byte) {
        const auto u = static_cast<unsigned char>(b);
        // A byte the code page leaves without a character keeps its own code.
        *c++ = QChar(u >= 0x80 && u < 0xA0 && Tabella80[u - 0x80] != 0 ? Tabella80[u - 0x80] : char16_t{u});
    }
    return t;
}

QString UnitaDaCella(const QString& cella) {
    QString t = cella.trimmed();
    const bool negativo = t.startsWith(u'-');
    if (negativo || t.startsWith(u'+')) t.remove(0, 1);
    // With a comma the text is Italian ("1.234,56"): points group thousands; otherwise the point is decimal.
    if (t.contains(u',')) {
        // "1.234,56" is cut to "1.234" and then loses its point, giving "1234".
        t = t.left(t.indexOf(u','));
        t.remove(u'.');
    } else if (t.contains(u'.')) {
        // With no comma, "1.234" is one unit and a fraction, so the result is "1".
        t = t.left(t.indexOf(u'.'));
    }
    QString intero;
    for (const QChar c : t) {
        // Reading stops at the first character that is not a digit: "12a3" gives "12", and text
        // without leading digits ends as "0".
        if (c < u'0' || c > u'9') break;
        intero += c;
    }
    while (intero.startsWith(u'0')) intero.remove(0, 1);
    // Tested before the sign is put back, so "-0,75" gives "0" without a minus.
    if (intero.isEmpty()) return QStringLiteral("0");
    return negativo ? u'-' + intero : intero;
}

// Each date is tested under the condition under which recordB writes it. A date added to the
// record needs its test here too, or data8 would write it as zeros when incomplete.
QString DataFrontespizioRifiutata(const FrontespizioComunicazione& f) {
    const auto rifiutata = [](const QString& data) { return DataScritta::leggi(data).rifiutata(); };
    if (f.personaFisica && rifiutata(f.dataNascita)) return QStringLiteral("text502");
    if (f.altroDichiarante) {
        if (rifiutata(f.inizioProcedura)) return QStringLiteral("Text602");
        if (rifiutata(f.fineProcedura)) return QStringLiteral("Text603");
        if (rifiutata(f.dataNascitaDichiarante)) return QStringLiteral("Text607");
    }
    if (!vuoto(f.intermediario) && rifiutata(f.dataImpegno)) return QStringLiteral("text9");
    return {};
}

// Missing values are reported before wrong dates. dataRifiutata is set only for a date of the
// frontispiece, so a caller can tell it from a wrong date in a list, which sets errore alone.
RecordComunicazione CostruisciComunicazione(const FrontespizioComunicazione& f, const ElenchiComunicazione& elenchi) {
    RecordComunicazione r;
    if (r.errore = primoControllo(f); !r.errore.isEmpty()) return r;
    if (r.dataRifiutata = DataFrontespizioRifiutata(f); !r.dataRifiutata.isEmpty()) {
        r.errore = MessaggioDataNonValida();
        return r;
    }
    return Scrittore(f, elenchi).scrivi();
}

}  // namespace plimo

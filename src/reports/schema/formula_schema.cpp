/*
 * Turns formula text into symbols and back, and renumbers the rows it names. FormulaSchema::leggi
 * uses AnalisiFormula in two steps: simboli cuts the text into symbols, settling at once what
 * depends on characters, such as decimal marks and the range of a row number, then verifica checks
 * their order by recursive descent. Nothing is calculated here. Once read, a formula is a flat
 * list of symbols, which testo writes in one spelling and spostaRighe edits in place, relying on
 * the order already checked.
 */
#include "reports/schema/formula_schema.h"

namespace plimo {

namespace {
// Depth grows by four for each plain parenthesis, by five for each SUM and by one for each
// repeated sign, so 99 nested parentheses around a number pass and 100 do not.
constexpr int MaxProfondita = 400;  // nesting beyond this is refused rather than walked
}

// Reads the text into symbols, then checks their order against the grammar.
class AnalisiFormula {
public:
    using Simbolo = FormulaSchema::Simbolo;
    using Tipo = Simbolo::Tipo;

    // Holds a reference to the text, so the string must outlive the analysis; leggi keeps it in a
    // local.
    explicit AnalisiFormula(const QString& t) : t_(t) {}

    bool simboli(std::vector<Simbolo>& out) {
        // A comma is a decimal mark outside SUM and a separator inside it: "1,5" is one number,
        // "SUM(1,5)" has two arguments. The count stays above zero in a plain parenthesis within a
        // SUM, so "SUM((1,5))" gets a separator there and verifica refuses it.
        int funzioni = 0;            // open SUM parentheses
        std::vector<bool> aperte;    // for every open parenthesis: is it a SUM's
        while (true) {
            salta();
            if (i_ >= t_.size()) break;
            const QChar c = t_[i_];
            if (c.isDigit()) {
                Simbolo s;
                s.tipo = Tipo::Numero;
                if (!numero(s.numero, funzioni == 0)) return false;
                out.push_back(s);
            } else if (c == u'$' || c.isLetter()) {
                Simbolo s;
                if (parola(s)) {
                    out.push_back(s);
                    if (s.tipo == Tipo::Somma) {
                        ++funzioni;
                        aperte.push_back(true);
                    }
                } else {
                    return false;
                }
            } else if (c == u'+' || c == u'-' || c == u'*' || c == u'/') {
                Simbolo s;
                s.tipo = Tipo::Operatore;
                s.carattere = c;
                out.push_back(s);
                ++i_;
            } else if (c == u'(') {
                out.push_back(simbolo(Tipo::Aperta));
                aperte.push_back(false);
                ++i_;
            } else if (c == u')') {
                if (aperte.empty()) return false;
                // A plain parenthesis must leave the count alone: in "SUM((B1);2)" the first ")"
                // keeps it at one, or the ";" would be refused.
                if (aperte.back()) --funzioni;
                aperte.pop_back();
                out.push_back(simbolo(Tipo::Chiusa));
                ++i_;
            } else if (c == u':') {
                out.push_back(simbolo(Tipo::DuePunti));
                ++i_;
            } else if ((c == u';' || c == u',') && funzioni > 0) {
                out.push_back(simbolo(Tipo::Separatore));
                ++i_;
            } else {
                return false;
            }
        }
        return true;
    }

    // The grammar over the symbols.
    bool verifica(const std::vector<Simbolo>& s) {
        s_ = &s;
        p_ = 0;
        // All symbols must be used up: "B1 B2" begins with a valid sum but leaves a symbol over.
        return !s.empty() && somma(0) && p_ == s.size();
    }

private:
    static Simbolo simbolo(Tipo t) {
        Simbolo s;
        s.tipo = t;
        return s;
    }

    void salta() {
        while (i_ < t_.size() && t_[i_].isSpace()) ++i_;
    }

    bool numero(QString& out, bool virgolaDecimale) {
        QString intera, decimali;
        while (i_ < t_.size() && t_[i_].isDigit() && t_[i_].unicode() < 128) intera += t_[i_++];
        if (intera.isEmpty()) return false;
        if (i_ + 1 < t_.size() && (t_[i_] == u'.' || (virgolaDecimale && t_[i_] == u',')) && t_[i_ + 1].isDigit()) {
            ++i_;
            while (i_ < t_.size() && t_[i_].isDigit() && t_[i_].unicode() < 128) decimali += t_[i_++];
        }
        // Counted before zeros are dropped, so leading and trailing zeros use up the 15 digits
        // too. What remains is then shortened: "007,50" becomes "7.5".
        if (intera.size() + decimali.size() > 15) return false;  // beyond what a double keeps exactly
        while (intera.size() > 1 && intera.front() == u'0') intera.remove(0, 1);
        while (!decimali.isEmpty() && decimali.back() == u'0') decimali.chop(1);
        out = decimali.isEmpty() ? intera : intera + u'.' + decimali;
        return true;
    }

    // A reference or SUM followed by its parenthesis.
    bool parola(Simbolo& s) {
        QString lettere;
        bool dollaroColonna = false, dollaroRiga = false;
        if (t_[i_] == u'$') {
            dollaroColonna = true;
            ++i_;
        }
        while (i_ < t_.size() && t_[i_].unicode() < 128 && t_[i_].isLetter()) lettere += t_[i_++].toUpper();
        // SUM takes its parenthesis into the same symbol, so the grammar meets a Chiusa with no
        // Aperta before it. Blanks may stand between the two; a leading "$" rules SUM out.
        if (!dollaroColonna && lettere == QLatin1String("SUM")) {
            salta();
            if (i_ >= t_.size() || t_[i_] != u'(') return false;
            ++i_;
            s.tipo = Tipo::Somma;
            return true;
        }
        if (lettere != QLatin1String("B") && lettere != QLatin1String("C")) return false;
        if (i_ < t_.size() && t_[i_] == u'$') {
            dollaroRiga = true;
            ++i_;
        }
        QString cifre;
        while (i_ < t_.size() && t_[i_].isDigit() && t_[i_].unicode() < 128) cifre += t_[i_++];
        // A reference ends here: a letter, a "!" or a "[" straight after it makes it something else.
        if (cifre.isEmpty() || cifre.size() > 3 || (i_ < t_.size() && (t_[i_].isLetterOrNumber() || t_[i_] == u'!')))
            return false;
        // Leading zeros are accepted within the three digits and then lost: "b007" is kept as row
        // 7, while "B000" is refused.
        const int riga = cifre.toInt();
        if (riga < 1 || riga > RigheSchema) return false;
        s.tipo = Tipo::Rif;
        s.colonna = lettere == QLatin1String("B") ? 2 : 3;
        s.riga = riga;
        s.colonnaAssoluta = dollaroColonna;
        s.rigaAssoluta = dollaroRiga;
        return true;
    }

    const Simbolo* guarda() const { return p_ < s_->size() ? &(*s_)[p_] : nullptr; }
    bool operatore(QChar a, QChar b) const {
        const Simbolo* x = guarda();
        return x && x->tipo == Tipo::Operatore && (x->carattere == a || x->carattere == b);
    }
    bool tipo(Tipo t) const {
        const Simbolo* x = guarda();
        return x && x->tipo == t;
    }

    bool somma(int d) {
        if (d > MaxProfondita || !prodotto(d + 1)) return false;
        while (operatore(u'+', u'-')) {
            ++p_;
            if (!prodotto(d + 1)) return false;
        }
        return true;
    }
    bool prodotto(int d) {
        if (!segno(d + 1)) return false;
        while (operatore(u'*', u'/')) {
            ++p_;
            if (!segno(d + 1)) return false;
        }
        return true;
    }
    bool segno(int d) {
        if (d > MaxProfondita) return false;
        if (operatore(u'+', u'-')) {
            ++p_;
            return segno(d + 1);
        }
        return primario(d + 1);
    }
    bool primario(int d) {
        const Simbolo* x = guarda();
        if (!x) return false;
        switch (x->tipo) {
        case Tipo::Numero:
        case Tipo::Rif:
            ++p_;
            return !tipo(Tipo::DuePunti);  // a range only as an argument of SUM
        case Tipo::Aperta:
            ++p_;
            if (!somma(d + 1) || !tipo(Tipo::Chiusa)) return false;
            ++p_;
            return true;
        case Tipo::Somma:
            ++p_;
            do {
                if (!argomento(d + 1)) return false;
            } while (tipo(Tipo::Separatore) && (++p_, true));
            if (!tipo(Tipo::Chiusa)) return false;
            ++p_;
            return true;
        default: return false;
        }
    }
    bool argomento(int d) {
        // Looks two symbols ahead before taking a range, which must be the whole argument: in
        // "SUM(B1:B9*2)" the "*" is neither a separator nor a closing parenthesis, so primario
        // refuses it.
        if (tipo(Tipo::Rif) && p_ + 2 < s_->size() && (*s_)[p_ + 1].tipo == Tipo::DuePunti &&
            (*s_)[p_ + 2].tipo == Tipo::Rif) {
            p_ += 3;
            return true;
        }
        return somma(d + 1);
    }

    const QString& t_;
    qsizetype i_ = 0;
    const std::vector<Simbolo>* s_ = nullptr;
    size_t p_ = 0;
};

std::optional<FormulaSchema> FormulaSchema::leggi(const QString& testo) {
    QString t = testo.trimmed();
    if (t.startsWith(u'=')) t.remove(0, 1);
    FormulaSchema f;
    AnalisiFormula a(t);
    if (!a.simboli(f.simboli_) || !a.verifica(f.simboli_)) return std::nullopt;
    return f;
}

QString FormulaSchema::testo() const {
    QString out;
    for (const Simbolo& s : simboli_) {
        switch (s.tipo) {
        case Simbolo::Tipo::Numero: out += s.numero; break;
        case Simbolo::Tipo::Rif:
            if (s.colonnaAssoluta) out += u'$';
            out += s.colonna == 2 ? u'B' : u'C';
            if (s.rigaAssoluta) out += u'$';
            out += QString::number(s.riga);
            break;
        case Simbolo::Tipo::DuePunti: out += u':'; break;
        case Simbolo::Tipo::Operatore: out += s.carattere; break;
        case Simbolo::Tipo::Aperta: out += u'('; break;
        case Simbolo::Tipo::Chiusa: out += u')'; break;
        // Separators come back as "," and decimals with ".", so the text reads again to the same
        // symbols: "SUM(1.5;2)" becomes "SUM(1.5,2)".
        case Simbolo::Tipo::Separatore: out += u','; break;
        case Simbolo::Tipo::Somma: out += QLatin1String("SUM("); break;
        }
    }
    return out;
}

FormulaSchema FormulaSchema::inColonnaC() const {
    FormulaSchema f = *this;
    for (Simbolo& s : f.simboli_)
        if (s.tipo == Simbolo::Tipo::Rif) s.colonna = 3;
    return f;
}

// The "$" marks make no difference to the shift. After false the symbols may be partly shifted, so
// the caller must discard the object.
bool FormulaSchema::spostaRighe(int riga, int quante) {
    auto inserisci = [&](int& r) {
        if (r >= riga) r += quante;
        return r <= RigheSchema;
    };
    // One row deleted at `riga`: a reference to it is lost; a range loses that row.
    auto elimina = [&](int& r1, int& r2) {
        // The upper corner stays when it is the deleted row, as the next row takes its number,
        // while the lower one steps back. With row 5 deleted, 3:7 becomes 3:6 and 5:7 becomes 5:6;
        // 5:5 becomes 5:4, whose reversed corners mean that nothing is left.
        const int a = r1 > riga ? r1 - 1 : r1;
        const int b = r2 >= riga ? r2 - 1 : r2;
        r1 = a;
        r2 = b;
        return b >= a;
    };
    // Deletions go one row at a time at the same position, as the rows below move up to it: two
    // from row 5 take B7 to B6, then B5. Insertion adds the whole amount in one pass.
    for (int volte = quante < 0 ? -quante : 1; volte > 0; --volte) {
        for (size_t i = 0; i < simboli_.size(); ++i) {
            Simbolo& s = simboli_[i];
            if (s.tipo != Simbolo::Tipo::Rif) continue;
            const bool intervallo = i + 2 < simboli_.size() && simboli_[i + 1].tipo == Simbolo::Tipo::DuePunti;
            Simbolo& fine = intervallo ? simboli_[i + 2] : s;
            if (quante > 0) {
                if (!inserisci(s.riga) || (intervallo && !inserisci(fine.riga))) return false;
            } else if (intervallo) {
                // The corners may be written in either order.
                int& alto = s.riga <= fine.riga ? s.riga : fine.riga;
                int& basso = s.riga <= fine.riga ? fine.riga : s.riga;
                if (!elimina(alto, basso)) return false;
            } else {
                int r = s.riga;
                if (!elimina(r, s.riga)) return false;
                s.riga = r;
            }
            // Skips the colon and the second corner, which would otherwise be shifted twice.
            if (intervallo) i += 2;
        }
        if (quante > 0) break;
    }
    return true;
}

std::optional<QString> NormalizzaFormula(const QString& testo) {
    QString t = testo.trimmed();
    // A lone "=" is not blank: it leaves no symbols, which verifica refuses, so the result is no
    // value.
    if (t.isEmpty()) return QString();
    const auto f = FormulaSchema::leggi(t);
    if (!f) return std::nullopt;
    return f->testo();
}

}  // namespace plimo

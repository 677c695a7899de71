/*
 * Reads formulas into a tree of nodes, computes them, writes them back as text and adjusts their
 * references when cells move. LettoreFormula appends the nodes to one vector, children before
 * parents, and links them by index; calcolaNodo and testoNodo descend from the root, while the
 * methods that work on references run straight through the vector. A reference that leaves the
 * sheet or is deleted becomes a RifErrato node, which stays in the tree and computes to an error.
 * Cell values come in through LettoreCelle, so the tree holds none.
 */
#include "common/foglio/formula.h"

#include "common/foglio/formato_numero.h"

#include <QStringList>
#include <cmath>

namespace plimo {

// Returns false when the cell is gone, and the coordinates must then be discarded. Deleting 2
// lines from 3 on leaves 2 alone, removes 3 and 4 and turns 5 into 3; inserting 2 there turns 3
// into 5.
bool SpostaCoordinata(const SpostamentoCelle& s, int& riga, int& colonna) {
    if (!s.nellaBanda(riga, colonna)) return true;
    int& x = s.lungoRighe ? riga : colonna;
    const int massimo = s.lungoRighe ? MaxRigheFoglio : MaxColonneFoglio;
    if (x < s.inizio) return true;
    if (s.inserimento) {
        x += s.quantita;
        return x <= massimo;
    }
    if (x < s.inizio + s.quantita) return false;
    x -= s.quantita;
    return true;
}

namespace {

// A range [a, b] along the moved axis after the move; false when nothing of it is left.
bool SpostaTratto(const SpostamentoCelle& s, int& a, int& b) {
    const int massimo = s.lungoRighe ? MaxRigheFoglio : MaxColonneFoglio;
    const int fine = s.inizio + s.quantita;  // first one after the deleted ones
    if (s.inserimento) {
        // Lines inserted inside the range widen it, as just b moves: 2 to 6 with 2 lines inserted
        // at 3 becomes 2 to 8. Inserted at or before a, they move it whole. An end past the edge
        // is cut back, but a start past it means that the range is lost.
        if (a >= s.inizio) a += s.quantita;
        if (b >= s.inizio) b += s.quantita;
        if (a > massimo) return false;
        if (b > massimo) b = massimo;
        return true;
    }
    // An end among the deleted lines goes to the nearest one that survives, in the new numbering:
    // a to inizio, b to inizio - 1. Deleting 3 and 4 turns 3 to 6 into 3 to 4, while 3 to 4 gives
    // 3 to 2, which is the sign that nothing is left.
    const int na = a < s.inizio ? a : (a >= fine ? a - s.quantita : s.inizio);
    const int nb = b < s.inizio ? b : (b >= fine ? b - s.quantita : s.inizio - 1);
    if (nb < na) return false;
    a = na;
    b = nb;
    return true;
}

// Limits nested brackets, arguments and signs, since each level is a further recursive call of the
// reader.
constexpr int MaxProfondita = 200;

}  // namespace

// Recursive descent over the formula's text.
class LettoreFormula {
public:
    LettoreFormula(const QString& t, bool digitata) : t_(t), digitata_(digitata) {}

    // The position starts at 0 and is never reset, so a reader serves for one call. nodi_ points
    // into the local result while it is being filled.
    std::optional<Formula> leggi() {
        Formula f;
        nodi_ = &f.nodi_;
        int radice = -1;
        if (!espressione(radice)) return std::nullopt;
        spazi();
        // Text left over after a complete expression makes the formula invalid, as in "1+2)".
        if (p_ != t_.size()) return std::nullopt;
        f.radice_ = radice;
        return f;
    }

private:
    using Nodo = Formula::Nodo;
    using TipoNodo = Formula::TipoNodo;

    // Nodes are named by index, because the vector may move its elements as it grows and pointers
    // would not survive.
    int aggiungi(Nodo n) {
        nodi_->push_back(std::move(n));
        return int(nodi_->size()) - 1;
    }
    void spazi() {
        while (p_ < t_.size() && t_[p_].isSpace()) ++p_;
    }
    // Looks at the next character that isn't a space without consuming it; at the end it gives a
    // null character, which matches no operator or bracket.
    QChar guarda() {
        spazi();
        return p_ < t_.size() ? t_[p_] : QChar();
    }

    bool espressione(int& n) {
        // Failures return without lowering the count, because the first failure ends the whole
        // reading.
        if (++profondita_ > MaxProfondita) return false;
        if (!termine(n)) return false;
        // The node built so far becomes the left child of the next one, so 7-2-1 is (7-2)-1.
        // Operands come from termine, which makes * and / bind tighter.
        for (QChar op = guarda(); op == u'+' || op == u'-'; op = guarda()) {
            ++p_;
            int destra = -1;
            if (!termine(destra)) return false;
            Nodo o;
            o.tipo = TipoNodo::Operazione;
            o.operatore = op;
            o.figli = {n, destra};
            n = aggiungi(std::move(o));
        }
        --profondita_;
        return true;
    }
    bool termine(int& n) {
        if (!fattore(n)) return false;
        for (QChar op = guarda(); op == u'*' || op == u'/'; op = guarda()) {
            ++p_;
            int destra = -1;
            if (!fattore(destra)) return false;
            Nodo o;
            o.tipo = TipoNodo::Operazione;
            o.operatore = op;
            o.figli = {n, destra};
            n = aggiungi(std::move(o));
        }
        return true;
    }
    bool fattore(int& n) {
        const QChar c = guarda();
        if (c == u'-' || c == u'+') {
            // A sign applies to one factor, so -2*3 is (-2)*3 and 2*-3 is valid. Signs in a row
            // recurse and therefore count towards the depth.
            if (++profondita_ > MaxProfondita) return false;
            ++p_;
            int x = -1;
            if (!fattore(x)) return false;
            --profondita_;
            Nodo s;
            s.tipo = TipoNodo::Segno;
            s.operatore = c;
            s.figli = {x};
            n = aggiungi(std::move(s));
            return true;
        }
        return primario(n);
    }
    bool primario(int& n) {
        const QChar c = guarda();
        if (c.isNull()) return false;
        if (c == u'(') {
            ++p_;
            const int funzioniPrima = dentroFunzione_;
            // Inside plain brackets a typed comma is a decimal comma again, even among the
            // arguments of a function: SUM((1,5);2) is 3.5. The former count is restored at the
            // closing bracket.
            dentroFunzione_ = 0;
            int x = -1;
            if (!espressione(x) || guarda() != u')') return false;
            dentroFunzione_ = funzioniPrima;
            ++p_;
            Nodo par;
            par.tipo = TipoNodo::Parentesi;
            par.figli = {x};
            n = aggiungi(std::move(par));
            return true;
        }
        if (c.isDigit() || c == u'.') return numero(n);
        // Lets a formula whose reference was lost be read again, into the same kind of node that
        // adatta and trasla leave.
        if (t_.mid(p_, 5).compare(QLatin1String("#REF!"), Qt::CaseInsensitive) == 0) {
            p_ += 5;
            Nodo e;
            e.tipo = TipoNodo::RifErrato;
            n = aggiungi(std::move(e));
            return true;
        }
        if (c == u'$' || c.isLetter()) return nomeORiferimento(n);
        return false;
    }
    bool numero(int& n) {
        const qsizetype inizio = p_;
        QString cifre;
        auto leggiCifre = [&] {
            while (p_ < t_.size() && t_[p_].isDigit()) cifre += t_[p_++];
        };
        leggiCifre();
        const bool virgolaDecimale = digitata_ && dentroFunzione_ == 0 && p_ + 1 < t_.size() && t_[p_] == u',' &&
                                     t_[p_ + 1].isDigit();
        if (p_ < t_.size() && (t_[p_] == u'.' || virgolaDecimale)) {
            cifre += u'.';
            ++p_;
            leggiCifre();
        }
        if (p_ < t_.size() && (t_[p_] == u'e' || t_[p_] == u'E')) {
            // The exponent is taken when at least one digit follows; otherwise p_ stays before the
            // "e", and the number ends there.
            qsizetype q = p_ + 1;
            if (q < t_.size() && (t_[q] == u'+' || t_[q] == u'-')) ++q;
            if (q < t_.size() && t_[q].isDigit()) {
                cifre += t_.mid(p_, q - p_);
                p_ = q;
                leggiCifre();
            }
        }
        bool ok = false;
        const double v = cifre.toDouble(&ok);
        if (!ok || p_ == inizio || !std::isfinite(v)) return false;
        Nodo num;
        num.tipo = TipoNodo::Numero;
        num.numero = v;
        n = aggiungi(std::move(num));
        return true;
    }
    bool riferimento(Formula::Rif& r) {
        spazi();
        const qsizetype inizio = p_;
        if (p_ < t_.size() && t_[p_] == u'$') ++p_;
        while (p_ < t_.size() && t_[p_].isLetter()) ++p_;
        if (p_ < t_.size() && t_[p_] == u'$') ++p_;
        while (p_ < t_.size() && t_[p_].isDigit()) ++p_;
        // The scan accepts the rough shape and LeggiRiferimento decides whether it is valid. A "$"
        // at the start fixes the column, one further on the row: "$A1" against "A$1".
        const QStringView testo = QStringView(t_).mid(inizio, p_ - inizio);
        if (!LeggiRiferimento(testo, r.riga, r.colonna)) return false;
        r.colonnaAssoluta = testo.startsWith(u'$');
        r.rigaAssoluta = testo.mid(1).contains(u'$');
        return true;
    }
    bool nomeORiferimento(int& n) {
        // A function's name: letters, then letters, digits or points, then "(".
        qsizetype q = p_;
        while (q < t_.size() && (t_[q].isLetterOrNumber() || t_[q] == u'.' || t_[q] == u'_')) ++q;
        qsizetype dopo = q;
        while (dopo < t_.size() && t_[dopo].isSpace()) ++dopo;
        // The bracket is searched for without moving p_, so that a name not followed by one can
        // still be read as a reference.
        if (t_[p_].isLetter() && dopo < t_.size() && t_[dopo] == u'(') return funzione(t_.mid(p_, q - p_).toUpper(), dopo, n);
        Nodo r;
        if (!riferimento(r.a)) return false;
        if (guarda() == u':') {
            ++p_;
            if (!riferimento(r.b)) return false;
            // Rows and columns are put in order separately, each with its "$", so that a is the
            // top left corner and b the bottom right: "$B5:A$2" becomes "A$2:$B5". SpostaTratto
            // needs the ends in this order.
            if (r.b.riga < r.a.riga) std::swap(r.a.riga, r.b.riga), std::swap(r.a.rigaAssoluta, r.b.rigaAssoluta);
            if (r.b.colonna < r.a.colonna)
                std::swap(r.a.colonna, r.b.colonna), std::swap(r.a.colonnaAssoluta, r.b.colonnaAssoluta);
            r.tipo = TipoNodo::Intervallo;
        } else {
            r.tipo = TipoNodo::Cella;
        }
        n = aggiungi(std::move(r));
        return true;
    }
    bool funzione(const QString& nome, qsizetype parentesi, int& n) {
        // The name arrives in capitals, so "sum" works too; another name makes the whole formula
        // invalid.
        if (nome != QLatin1String("SUM")) return false;
        p_ = parentesi + 1;
        Nodo f;
        f.tipo = TipoNodo::Funzione;
        f.nome = nome;
        ++dentroFunzione_;
        if (guarda() != u')') {
            for (;;) {
                int arg = -1;
                if (!espressione(arg)) return false;
                f.figli.push_back(arg);
                const QChar c = guarda();
                // Both "," and ";" separate arguments, whether the text was typed or not.
                if (c == u',' || c == u';') {
                    ++p_;
                    continue;
                }
                break;
            }
        }
        --dentroFunzione_;
        // SUM() without arguments is refused, as are more than 255.
        if (guarda() != u')' || f.figli.empty() || f.figli.size() > 255) return false;
        ++p_;
        n = aggiungi(std::move(f));
        return true;
    }

    // Held by reference, so the text must outlive the reader.
    const QString& t_;
    // True for text typed by the user, where the decimal comma is allowed.
    bool digitata_;
    qsizetype p_ = 0;
    int profondita_ = 0;
    // Above 0 while arguments are being read directly, not within brackets of their own; numero
    // checks it before taking a comma as decimal.
    int dentroFunzione_ = 0;
    std::vector<Nodo>* nodi_ = nullptr;
};

// One leading "=" is optional, and the limit of 8192 characters applies after it has been removed.
std::optional<Formula> Formula::leggi(const QString& testo, bool digitata) {
    QString t = testo.trimmed();
    if (t.startsWith(u'=')) t.remove(0, 1);
    if (t.isEmpty() || t.size() > 8192) return std::nullopt;
    return LettoreFormula(t, digitata).leggi();
}

namespace {

QString TestoRif(const Formula::Rif& r) {
    return (r.colonnaAssoluta ? QStringLiteral("$") : QString()) + LettereColonna(r.colonna) +
           (r.rigaAssoluta ? QStringLiteral("$") : QString()) + QString::number(r.riga);
}

// A value as a number for the operations: an empty cell counts 0, a text that reads as a number counts as
// that number.
bool ComeNumero(const ValoreCella& v, double& numero, ValoreCella& errore) {
    switch (v.tipo) {
    case ValoreCella::Tipo::Vuoto:
        numero = 0;
        return true;
    case ValoreCella::Tipo::Numero:
        numero = v.numero;
        return true;
    case ValoreCella::Tipo::Testo:
        if (LeggiNumeroDigitato(v.testo, numero)) return true;
        errore = ValoreCella::errore(ErroreValore);
        return false;
    case ValoreCella::Tipo::Errore:
        errore = v;
        return false;
    }
    return false;
}

// Turns an overflow, such as 1e308*10, into an error instead of storing infinity.
ValoreCella Risultato(double v) {
    return std::isfinite(v) ? ValoreCella::diNumero(v) : ValoreCella::errore(ErroreNumero);
}

}  // namespace

QString Formula::testo() const { return nodi_.empty() ? QString() : testoNodo(radice_); }

QString Formula::testoNodo(int n) const {
    const Nodo& x = nodi_[size_t(n)];
    switch (x.tipo) {
    case TipoNodo::Numero:
        // Numbers are written with a point and arguments with commas, however they were typed: 1,5
        // comes back as 1.5.
        return QString::number(x.numero, 'g', 15);
    case TipoNodo::Cella:
        return TestoRif(x.a);
    case TipoNodo::Intervallo:
        return TestoRif(x.a) + u':' + TestoRif(x.b);
    case TipoNodo::RifErrato:
        return ErroreRiferimento;
    case TipoNodo::Segno:
        return x.operatore + testoNodo(x.figli[0]);
    case TipoNodo::Operazione:
        // No brackets need adding here, because those of the source are nodes of their own:
        // (1+2)*3 keeps them.
        return testoNodo(x.figli[0]) + x.operatore + testoNodo(x.figli[1]);
    case TipoNodo::Parentesi:
        return u'(' + testoNodo(x.figli[0]) + u')';
    case TipoNodo::Funzione: {
        QStringList argomenti;
        for (int f : x.figli) argomenti << testoNodo(f);
        return x.nome + u'(' + argomenti.join(u',') + u')';
    }
    }
    return {};
}

ValoreCella Formula::calcola(const LettoreCelle& celle) const {
    if (nodi_.empty()) return ValoreCella::errore(ErroreValore);
    return calcolaNodo(radice_, celle);
}

ValoreCella Formula::calcolaNodo(int n, const LettoreCelle& celle) const {
    const Nodo& x = nodi_[size_t(n)];
    switch (x.tipo) {
    case TipoNodo::Numero:
        return ValoreCella::diNumero(x.numero);
    case TipoNodo::Cella:
        // The value is passed on as it is, so a formula that just names a cell can result in a
        // text or an empty value; conversion to a number is left to the operators.
        return celle.cella(x.a.riga, x.a.colonna);
    case TipoNodo::Intervallo:
        // A range stands only among the arguments of a function.
        return ValoreCella::errore(ErroreValore);
    case TipoNodo::RifErrato:
        return ValoreCella::errore(ErroreRiferimento);
    case TipoNodo::Parentesi:
        return calcolaNodo(x.figli[0], celle);
    case TipoNodo::Segno: {
        double v = 0;
        ValoreCella errore;
        if (!ComeNumero(calcolaNodo(x.figli[0], celle), v, errore)) return errore;
        return ValoreCella::diNumero(x.operatore == u'-' ? -v : v);
    }
    case TipoNodo::Operazione: {
        double a = 0, b = 0;
        ValoreCella errore;
        // The left operand is checked first, so its error wins when both have one.
        if (!ComeNumero(calcolaNodo(x.figli[0], celle), a, errore)) return errore;
        if (!ComeNumero(calcolaNodo(x.figli[1], celle), b, errore)) return errore;
        switch (x.operatore.unicode()) {
        case u'+':
            return Risultato(a + b);
        case u'-':
            return Risultato(a - b);
        case u'*':
            return Risultato(a * b);
        default:
            // The reader stores four operators, so this case is the division. An empty divisor
            // counts as 0 and ends here too.
            if (b == 0) return ValoreCella::errore(ErroreDivisione);
            return Risultato(a / b);
        }
    }
    case TipoNodo::Funzione: {
        // SUM: the numbers of the cells and ranges named (texts and empty cells left out) and the values of
        // the other arguments; the first error met is the result.
        double somma = 0;
        std::optional<ValoreCella> errore;
        for (int f : x.figli) {
            const Nodo& arg = nodi_[size_t(f)];
            // Cells named directly are treated differently from computed arguments: if A1 holds
            // the text "5", SUM(A1) is 0, but SUM((A1)) goes through ComeNumero and is 5.
            if (arg.tipo == TipoNodo::Cella || arg.tipo == TipoNodo::Intervallo) {
                const Intervallo i{arg.a.riga, arg.a.colonna, arg.tipo == TipoNodo::Cella ? arg.a.riga : arg.b.riga,
                                   arg.tipo == TipoNodo::Cella ? arg.a.colonna : arg.b.colonna};
                // The callback can't stop the walk, so the first error is kept and looked at once
                // the argument is done.
                celle.perOgniCella(i, [&](const ValoreCella& v) {
                    if (v.tipo == ValoreCella::Tipo::Numero) somma += v.numero;
                    else if (v.tipo == ValoreCella::Tipo::Errore && !errore) errore = v;
                });
            } else {
                double v = 0;
                ValoreCella e;
                if (!ComeNumero(calcolaNodo(f, celle), v, e)) return e;
                somma += v;
            }
            if (errore) return *errore;
        }
        return Risultato(somma);
    }
    }
    return ValoreCella::errore(ErroreValore);
}

void Formula::perOgniRiferimento(const std::function<void(const Intervallo&)>& f) const {
    // A single cell is passed as a range of one cell, and lost references are skipped. A reference
    // that occurs twice is reported twice.
    for (const Nodo& x : nodi_) {
        if (x.tipo == TipoNodo::Cella) f(Intervallo{x.a.riga, x.a.colonna, x.a.riga, x.a.colonna});
        else if (x.tipo == TipoNodo::Intervallo) f(Intervallo{x.a.riga, x.a.colonna, x.b.riga, x.b.colonna});
    }
}

// Absolute references move as well, because here the cells they name have moved; "$" matters just
// in trasla.
void Formula::adatta(const SpostamentoCelle& s) {
    for (Nodo& x : nodi_) {
        if (x.tipo == TipoNodo::Cella) {
            if (!SpostaCoordinata(s, x.a.riga, x.a.colonna)) x.tipo = TipoNodo::RifErrato;
        } else if (x.tipo == TipoNodo::Intervallo) {
            // A range moves when it lies wholly within the band; a range that the band cuts stays as it is.
            const int altra1 = s.lungoRighe ? x.a.colonna : x.a.riga;
            const int altra2 = s.lungoRighe ? x.b.colonna : x.b.riga;
            // If cells are inserted in columns 2 to 3, a range over columns 1 to 3 would have to
            // move in part, which a rectangle can't express.
            if (altra1 < s.banda1 || altra2 > s.banda2) continue;
            int& a = s.lungoRighe ? x.a.riga : x.a.colonna;
            int& b = s.lungoRighe ? x.b.riga : x.b.colonna;
            if (!SpostaTratto(s, a, b)) x.tipo = TipoNodo::RifErrato;
        }
    }
}

// Used when the formula itself changes place. Shifted by 2 rows and 1 column, B3 becomes C5 and
// B$3 becomes C$3; A1 shifted by -1 row falls off the sheet and becomes a RifErrato.
void Formula::trasla(int righe, int colonne) {
    auto sposta = [&](Rif& r) {
        if (!r.rigaAssoluta) r.riga += righe;
        if (!r.colonnaAssoluta) r.colonna += colonne;
        return CellaNelFoglio(r.riga, r.colonna);
    };
    for (Nodo& x : nodi_) {
        if (x.tipo == TipoNodo::Cella) {
            if (!sposta(x.a)) x.tipo = TipoNodo::RifErrato;
        } else if (x.tipo == TipoNodo::Intervallo) {
            const bool a = sposta(x.a);
            const bool b = sposta(x.b);
            // One corner off the sheet is enough to lose the whole range; unlike in adatta, it is
            // not cut back to the edge.
            if (!a || !b) x.tipo = TipoNodo::RifErrato;
        }
    }
}

}  // namespace plimo

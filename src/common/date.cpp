#include "common/date.h"

#include <algorithm>
#include <QStringList>

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"

namespace plimo {

namespace {

bool cifra(QChar c) { return c >= u'0' && c <= u'9'; }

// True when the number the text begins with is 0: no number at all (a letter, "_", an empty text) or a
// number worth zero ("00", "0.0"). Leading blanks and a sign are allowed before the number.
bool iniziaConZero(const QString& testo) {
    qsizetype i = 0;
    while (i < testo.size() && (testo[i] == u' ' || testo[i] == u'\t')) ++i;
    if (i < testo.size() && (testo[i] == u'+' || testo[i] == u'-')) ++i;
    bool virgola = false;
    for (; i < testo.size(); ++i) {
        if (testo[i] == u'.' && !virgola) {
            virgola = true;
            continue;
        }
        if (!cifra(testo[i])) break;
        if (testo[i] != u'0') return false;
    }
    return true;
}

// The value of the leading digits of a part, 0 when it does not start with a digit.
int cifreIniziali(QStringView parte) {
    int valore = 0;
    for (QChar c : parte) {
        if (!cifra(c)) break;
        valore = valore * 10 + (c.unicode() - u'0');
    }
    return valore;
}

// The value of a part made only of digits, or -1 when it is anything else.
int numero(QStringView parte) {
    if (parte.isEmpty()) return -1;
    int valore = 0;
    for (QChar c : parte) {
        if (!cifra(c)) return -1;
        valore = valore * 10 + (c.unicode() - u'0');
    }
    return valore;
}

bool rifiuta() { return AvvisaDataNonValida(); }

// The steps shared by the three checks, up to the parts: blanks an untouched or zero-led text in place and
// tells whether what is left can be examined (ten characters, nothing left to type).
bool formaValida(QString& data) {
    if (data == u"__/__/__" || data == u"__/__/____" || iniziaConZero(data)) data.clear();
    return data.size() == 10 && !data.contains(u'_');
}

bool giornoDelMese(int giorno, int mese) {
    if (giorno < 1 || giorno > 31 || mese < 1 || mese > 12) return false;
    if (giorno == 31 && (mese == 4 || mese == 6 || mese == 9 || mese == 11)) return false;
    return true;
}

// ControllaData and ControllaDataLarga: every part must be a number, and a February day above 28 must make
// the whole text a real date, slashes included.
bool controllaIntervallo(QString& data, int primoAnno, int ultimoAnno) {
    if (!formaValida(data)) return rifiuta();
    const QStringView testo(data);
    const int giorno = numero(testo.mid(0, 2));
    const int mese = numero(testo.mid(3, 2));
    const int anno = numero(testo.mid(6, 4));
    if (giorno < 0 || mese < 0 || anno < 0) return rifiuta();
    if (!giornoDelMese(giorno, mese)) return rifiuta();
    if (mese == 2 && giorno > 28) {
        const bool dataReale = giorno == 29 && Bisestile(anno) && testo[2] == u'/' && testo[5] == u'/';
        if (!dataReale) return rifiuta();
    }
    if (anno < primoAnno || anno > ultimoAnno) return rifiuta();
    return true;
}

// The value of a part made only of digits, with its length, or -1.
int numeroDi(QStringView testo, qsizetype da, qsizetype lunghezza) {
    return testo.size() >= da + lunghezza ? numero(testo.mid(da, lunghezza)) : -1;
}

}  // namespace

bool Bisestile(int anno) { return (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0; }

Data Data::daTesto(QStringView testo) {
    if (testo.size() != 10 || testo[2] != u'/' || testo[5] != u'/') return {};
    const int giorno = numeroDi(testo, 0, 2), mese = numeroDi(testo, 3, 2), anno = numeroDi(testo, 6, 4);
    if (giorno < 0 || mese < 0 || anno < 0) return {};
    return Data(anno, mese, giorno);
}

Data Data::daChiave(QStringView chiave) {
    if (chiave.size() != 8) return {};
    const int anno = numeroDi(chiave, 0, 4), mese = numeroDi(chiave, 4, 2), giorno = numeroDi(chiave, 6, 2);
    if (giorno < 0 || mese < 0 || anno < 0) return {};
    return Data(anno, mese, giorno);
}

QString Data::testo() const { return valida() ? giorno_.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString Data::chiave() const { return valida() ? giorno_.toString(QStringLiteral("yyyyMMdd")) : QString(); }

DataScritta DataScritta::leggi(QStringView testo) {
    DataScritta d;
    const QStringView t = testo;  // a view, as the parts are read
    // The untouched mask: nothing typed in the day and the month, the year shown whole or not at all.
    const auto senzaCifre = [](QStringView parte) {
        return std::all_of(parte.begin(), parte.end(), [](QChar c) { return c == u'_' || c == u' '; });
    };
    if (t.trimmed().isEmpty() || t == u"//") return d;
    if (t.size() >= 6 && t[2] == u'/' && t[5] == u'/' && senzaCifre(t.mid(0, 2)) && senzaCifre(t.mid(3, 2))) {
        const QStringView anno = t.mid(6);
        if (senzaCifre(anno) || anno == datiSessione().annoContabile) return d;
    }
    d.data_ = Data::daTesto(t.trimmed());
    d.stato_ = d.data_.valida() ? Stato::Intera : Stato::Rifiutata;
    return d;
}

QString MessaggioDataNonValida() { return QStringLiteral("La data inserita non è valida"); }

bool AvvisaDataNonValida() {
    servizi().beep();
    Messaggio(MessaggioDataNonValida(), 48, QStringLiteral("Errore"));
    return false;
}

ErroreArchivio RifiutoDataNonValida(Dove dove) { return ErroreArchivio::rifiuto(MessaggioDataNonValida(), dove); }

DataScritta DataScrittaDaChiave(QStringView chiave) {
    if (chiave.isEmpty()) return {};
    // The inverse of DataInChiave: the day from the last two places, the month from the two before, the year
    // from the first four.
    const QString testo =
        chiave.mid(6).toString() + u'/' + chiave.mid(4, 2).toString() + u'/' + chiave.left(4).toString();
    return DataScritta::leggi(testo);
}

ErroreArchivio RifiutoDataScritta(QStringView testo, Dove dove) {
    if (!DataScritta::leggi(testo).rifiutata()) return {};
    return RifiutoDataNonValida(dove);
}

ErroreArchivio RifiutoChiaveScritta(QStringView chiave, Dove dove) {
    if (!DataScrittaDaChiave(chiave).rifiutata()) return {};
    return RifiutoDataNonValida(dove);
}

Data DataOdierna() {
    const Data oggi = Data::daTesto(datiSessione().dataOdierna);
    return oggi.valida() ? oggi : Data(QDate::currentDate());
}

bool ControllaDataAnno(QString& data) {
    if (!formaValida(data)) return rifiuta();
    const QStringView testo(data);
    const int giorno = cifreIniziali(testo.mid(0, 2));
    const int mese = cifreIniziali(testo.mid(3, 2));
    const int anno = cifreIniziali(testo.mid(6, 4));
    if (!giornoDelMese(giorno, mese)) return rifiuta();
    if (mese == 2 && giorno > (Bisestile(anno) ? 29 : 28)) return rifiuta();
    // Without a working year of four digits no date can belong to it.
    const QString& annoContabile = datiSessione().annoContabile;
    const int annoDiLavoro = numero(annoContabile);
    if (annoContabile.size() != 4 || annoDiLavoro < 0 || anno != annoDiLavoro) return rifiuta();
    return true;
}

bool ControllaData(QString& data) { return controllaIntervallo(data, 1900, 2099); }

bool ControllaDataLarga(QString& data) { return controllaIntervallo(data, 1850, 2100); }

QString DataInChiave(const QString& data) { return data.right(4) + data.mid(3, 2) + data.left(2); }

QString ChiaveInData(const QString& chiave) { return chiave.right(2) + chiave.mid(4, 2) + chiave.left(4); }

QString DataConBarre(const QString& cifre) {
    return cifre.left(2) + u'/' + cifre.mid(2, 2) + u'/' + cifre.right(4);
}

QString DataIncollata(QStringView testo, int annoDiLavoro) {
    const QString t = testo.trimmed().toString();
    auto cifre = [](QStringView s) {
        return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (t.size() == 8 && cifre(t)) return DataConBarre(t);
    if (t.size() == 4 && cifre(t)) return t.left(2) + u'/' + t.mid(2) + u'/';
    QChar separatore;
    for (const QChar c : {u'/', u'-', u'.'})
        if (t.contains(c)) separatore = c;
    if (separatore.isNull()) return {};
    const QStringList parti = t.split(separatore);
    if (parti.size() != 2 && parti.size() != 3) return {};
    const QString &giorno = parti[0], &mese = parti[1];
    if (parti.size() == 2) {
        if (!cifre(giorno) || !cifre(mese) || giorno.size() > 2 || mese.size() > 2) return {};
        return giorno.rightJustified(2, u'0') + u'/' + mese.rightJustified(2, u'0') + u'/';
    }
    QString anno = parti[2];
    if (!cifre(giorno) || !cifre(mese) || !cifre(anno) || giorno.size() > 2 || mese.size() > 2) return {};
    if (anno.size() == 2) {
        const int aa = anno.toInt(), fine = annoDiLavoro + 20;
        const int secolo = aa <= fine % 100 ? fine / 100 : fine / 100 - 1;
        anno = QString::number(secolo * 100 + aa);
    }
    if (anno.size() != 4) return {};
    return giorno.rightJustified(2, u'0') + u'/' + mese.rightJustified(2, u'0') + u'/' + anno;
}

QString ChiaveConBarre(const QString& chiave) {
    return chiave.isEmpty() ? QString() : DataConBarre(ChiaveInData(chiave));
}

}  // namespace plimo

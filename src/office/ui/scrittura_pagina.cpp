#include "office/ui/scrittura_pagina.h"

#include "office/rtf.h"
#include "office/ui/documento_qt.h"
#include "office/ui/pagina_rtf.h"

#include <QCryptographicHash>
#include <QLatin1StringView>
#include <QRandomGenerator>
#include <QTextDocument>

#include <algorithm>
#include <atomic>
#include <functional>

namespace plimo {

// A picture of a page as its store keeps it. The writer writes a picture's bytes as text of their own in its
// group, whatever stands around it: `testo` and `testoSostituto` are the parts of the text of the picture and
// of its stand-in that differ, written in the same place, so that one stands for the other in a page.
struct ImmagineScritta {
    QByteArray byte;            // the picture's bytes
    QByteArray sostituto;       // the stand-in's bytes
    QByteArray testo;           // the picture's text
    QByteArray testoSostituto;  // the stand-in's text
    qint64 misura = 0;          // what the picture's text adds over the stand-in's to the reader's measure of a
                                // file (its characters, those within a picture at half)
    qint64 punti = 0;           // its points, as its header gives them
};

namespace {

// Whether two pictures' bytes are the same: those of one picture share their buffer, which stays as it is while
// shared, and are told apart from others without comparing megabytes.
bool StessiByte(const QByteArray& a, const QByteArray& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// The number of the next stand-in: one count for the whole program, so that the stand-ins of pictures worked out
// by copies of one ScritturaPagina on different threads never share a number.
quint64 NumeroSostituto() {
    static std::atomic<quint64> numero{0};
    return ++numero;
}

// The RTF of a page holding one picture of `byte` alone.
QByteArray PaginaDiUnaImmagine(const QByteArray& byte) {
    Pezzo z;
    z.tipo = Pezzo::Tipo::Immagine;
    z.immagine = byte;
    DocumentoTesto d;
    d.blocchi.append(Blocco{});
    d.blocchi.first().paragrafo.pezzi.append(z);
    return ScriviRtf(d);
}

// The characters of a picture's text that the reader counts within the picture: all but the line ends.
qint64 CaratteriNellImmagine(const QByteArray& testo) { return testo.size() - testo.count('\n') - testo.count('\r'); }

// Calls `f` with every picture of `paragrafi` and of their tables, tables within tables included. The tables
// are made the document's own first: a copy of the document shares them until then.
void OgniImmagine(QList<Paragrafo>& paragrafi, const std::function<void(Pezzo&)>& f);

void OgniImmagineDellaTabella(std::shared_ptr<Tabella>& t, const std::function<void(Pezzo&)>& f) {
    t = std::make_shared<Tabella>(*t);
    for (auto& riga : t->righe)
        for (auto& cella : riga) OgniImmagine(cella, f);
}

void OgniImmagine(QList<Paragrafo>& paragrafi, const std::function<void(Pezzo&)>& f) {
    for (Paragrafo& p : paragrafi) {
        if (p.tabellaInterna) OgniImmagineDellaTabella(p.tabellaInterna, f);
        for (Pezzo& z : p.pezzi)
            if (z.tipo == Pezzo::Tipo::Immagine) f(z);
    }
}

void OgniImmagineDelDocumento(DocumentoTesto& d, const std::function<void(Pezzo&)>& f) {
    for (Blocco& b : d.blocchi) {
        if (b.tabella) {
            OgniImmagineDellaTabella(b.tabella, f);
        } else {
            QList<Paragrafo> uno{b.paragrafo};
            OgniImmagine(uno, f);
            b.paragrafo = uno.first();
        }
    }
}

}  // namespace

qint64 PaginaPreparata::dimensione() const {
    qint64 n = scritta_.size();
    for (const Posto& p : posti_) n += p.immagine->testo.size() - p.immagine->testoSostituto.size();
    return n;
}

QString PaginaPreparata::testo() const {
    QString t;
    t.reserve(dimensione());
    qsizetype da = 0;
    for (const Posto& p : posti_) {
        t.append(QLatin1StringView(scritta_.constData() + da, p.inizio - da));
        t.append(QLatin1StringView(p.immagine->testo));
        da = p.inizio + p.immagine->testoSostituto.size();
    }
    t.append(QLatin1StringView(scritta_.constData() + da, scritta_.size() - da));
    return t;
}

QByteArray PaginaPreparata::segno() const {
    // Each picture's stand-in is its own while the work that wrote it keeps it, so the page as written with them
    // names its pictures too.
    return QCryptographicHash::hash(scritta_, QCryptographicHash::Sha1);
}

ScritturaPagina::ScritturaPagina(const LimitiDocumento& limiti) : limiti_(limiti) {
    // The stand-ins' bytes start with a letter no picture starts with, then bytes drawn at random.
    segno_ = QByteArray("P");
    for (int i = 0; i < 4; ++i) {
        const quint32 caso = QRandomGenerator::system()->generate();
        segno_.append(reinterpret_cast<const char*>(&caso), sizeof caso);
    }
}

ScritturaPagina::~ScritturaPagina() = default;
ScritturaPagina::ScritturaPagina(const ScritturaPagina&) = default;
ScritturaPagina& ScritturaPagina::operator=(const ScritturaPagina&) = default;

std::shared_ptr<const ImmagineScritta> ScritturaPagina::immagine(const QByteArray& byte) {
    if (const auto it = immagini_.constFind(byte.constData()); it != immagini_.cend() && StessiByte((*it)->byte, byte))
        return *it;
    auto i = std::make_shared<ImmagineScritta>();
    i->byte = byte;
    // Its number between two marks: what the ends of its text share with the picture's is left out of both,
    // and never the number.
    i->sostituto = segno_ + QByteArray::number(NumeroSostituto()).rightJustified(20, '0') + segno_;
    const QByteArray vera = PaginaDiUnaImmagine(byte);
    const QByteArray finta = PaginaDiUnaImmagine(i->sostituto);
    const qsizetype corta = std::min(vera.size(), finta.size());
    qsizetype prima = 0;
    while (prima < corta && vera[prima] == finta[prima]) ++prima;
    qsizetype dopo = 0;
    while (dopo < corta - prima && vera[vera.size() - 1 - dopo] == finta[finta.size() - 1 - dopo]) ++dopo;
    i->testo = vera.mid(prima, vera.size() - prima - dopo);
    i->testoSostituto = finta.mid(prima, finta.size() - prima - dopo);
    // Only a text of characters the reader takes one by one within the picture stands for the picture: one
    // holding groups or words is written whole in its page.
    const auto semplice = [](const QByteArray& t) {
        return !t.contains('{') && !t.contains('}') && !t.contains('\\');
    };
    const qint64 caratteri = CaratteriNellImmagine(i->testo) - CaratteriNellImmagine(i->testoSostituto);
    if (i->testoSostituto.isEmpty() || !semplice(i->testo) || !semplice(i->testoSostituto) || caratteri % 2 != 0)
        return nullptr;
    i->misura = i->testo.size() - i->testoSostituto.size() - caratteri / 2;
    i->punti = PuntiImmagine(byte);
    return i;
}

PaginaPreparata ScritturaPagina::prepara(const QTextDocument& doc, QString& motivo) {
    return prepara(LeggiDocumento(doc), motivo);
}

PaginaPreparata ScritturaPagina::prepara(DocumentoTesto d, QString& motivo) {
    motivo.clear();
    PaginaPreparata pagina;
    // The page as read, for a page written whole: its lists are shared, not copied, until the stand-ins go in.
    const DocumentoTesto intera = d;
    // Each picture kept gives way to its stand-in; the pictures the page no longer holds are let go.
    QHash<const char*, std::shared_ptr<const ImmagineScritta>> usate;
    QHash<const ImmagineScritta*, int> volte;
    OgniImmagineDelDocumento(d, [&](Pezzo& z) {
        std::shared_ptr<const ImmagineScritta> i = usate.value(z.immagine.constData());
        if (!i || !StessiByte(i->byte, z.immagine)) {
            i = immagine(z.immagine);
            if (!i) return;
            usate.insert(i->byte.constData(), i);
        }
        z.immagine = i->sostituto;
        ++volte[i.get()];
    });
    immagini_ = usate;
    pagina.scritta_ = ScriviRtf(d);
    // Each stand-in found where the writer wrote it, as many times as the page holds its picture; else the page
    // is written whole.
    bool trovate = true;
    for (const auto& i : std::as_const(usate)) {
        int n = 0;
        for (qsizetype at = pagina.scritta_.indexOf(i->testoSostituto); at >= 0;
             at = pagina.scritta_.indexOf(i->testoSostituto, at + i->testoSostituto.size()), ++n)
            pagina.posti_.push_back({at, i});
        trovate = trovate && n == volte.value(i.get());
    }
    std::sort(pagina.posti_.begin(), pagina.posti_.end(),
              [](const auto& a, const auto& b) { return a.inizio < b.inizio; });
    for (size_t k = 1; k < pagina.posti_.size(); ++k)
        trovate = trovate && pagina.posti_[k - 1].inizio + pagina.posti_[k - 1].immagine->testoSostituto.size() <=
                                 pagina.posti_[k].inizio;
    if (!trovate) {
        pagina.posti_.clear();
        pagina.scritta_ = ScriviRtf(intera);
    }

    // Read back: what the pictures take is counted here, the rest by the reader, within the caps less it.
    const LimitiDocumento& limiti = limiti_;
    LimitiDocumento rimasti = limiti;
    qint64 punti = 0, byte = 0;
    LimiteSuperato limite = LimiteSuperato::Nessuno;
    for (const PaginaPreparata::Posto& p : pagina.posti_) {
        const ImmagineScritta& i = *p.immagine;
        rimasti.byteMassimi -= i.misura;
        rimasti.byteImmaginiMassimi -= i.byte.size() - i.sostituto.size();
        punti += i.punti;
        byte += i.byte.size();
        if (limite != LimiteSuperato::Nessuno) continue;
        if (i.byte.size() > limiti.byteImmagineMassimi) limite = LimiteSuperato::ByteImmagine;
        else if (i.punti > limiti.pixelImmagineMassimi) limite = LimiteSuperato::PixelImmagine;
        else if (byte > limiti.byteImmaginiMassimi) limite = LimiteSuperato::ByteImmagini;
    }
    if (limite == LimiteSuperato::Nessuno && pagina.dimensione() > ByteFileMassimi(limiti))
        limite = LimiteSuperato::File;
    if (limite == LimiteSuperato::Nessuno) PaginaRtfRileggibile(pagina.scritta_, &limite, &rimasti, punti);
    if (limite != LimiteSuperato::Nessuno) {
        motivo = MotivoPaginaNonRegistrata(limite);
        return {};
    }
    pagina.valida_ = true;
    return pagina;
}

}  // namespace plimo

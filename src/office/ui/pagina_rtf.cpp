/*
 * Turns the contents of a text box into RTF and puts stored pages back into it. Loading reads the
 * RTF into a DocumentoTesto and fills the box's document from it under the same limits; a page
 * refused for its pictures is tried once more without them, and the outcome chooses the warning
 * and the placeholder. PaginaRtfRileggibile puts RTF bytes through the reader and then adds up the
 * points of their pictures from the headers alone. AvvisoPagina remembers the pages that failed
 * such a check until they pass it or the user agrees to lose the changes.
 */
#include "office/ui/pagina_rtf.h"

#include "base/messaggio.h"
#include "office/pagina_rileggibile.h"
#include "office/rtf.h"
#include "office/ui/documento_qt.h"
#include "office/ui/scrittura_pagina.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeData>
#include <QTextEdit>

namespace plimo {

namespace {

bool MostraRtf(QTextEdit& pagina, const QByteArray& rtf, LimiteSuperato& superato) {
    DocumentoTesto d;
    const LimitiDocumento limiti = LimitiPagina();
    superato = LimiteSuperato::Nessuno;
    if (!LeggiRtf(rtf, d, limiti, &superato)) {
        // A refusal for which the reader names no cap is given as damage, so that the caller has a
        // reason to tell.
        if (superato == LimiteSuperato::Nessuno) superato = LimiteSuperato::Danneggiato;
        return false;
    }
    return RiempiDocumento(*pagina.document(), d, limiti, &superato);
}

bool PaginaRtf(const QString& testo) { return testo.startsWith(QLatin1String("{\\rtf")); }

// The points of every picture of `paragrafi` (those of their tables included), as their headers give them.
bool PuntiEntroLimiti(const QList<Paragrafo>& paragrafi, const LimitiDocumento& limiti, qint64& punti,
                      LimiteSuperato& superato);

// Calls PuntiEntroLimiti for each cell and is called by it for inner tables, so pictures at any
// depth add to the same `punti`.
bool PuntiTabellaEntroLimiti(const Tabella& t, const LimitiDocumento& limiti, qint64& punti, LimiteSuperato& superato) {
    for (const auto& riga : t.righe)
        for (const auto& cella : riga)
            if (!PuntiEntroLimiti(cella, limiti, punti, superato)) return false;
    return true;
}

bool PuntiEntroLimiti(const QList<Paragrafo>& paragrafi, const LimitiDocumento& limiti, qint64& punti,
                      LimiteSuperato& superato) {
    for (const Paragrafo& p : paragrafi) {
        if (p.tabellaInterna && !PuntiTabellaEntroLimiti(*p.tabellaInterna, limiti, punti, superato)) return false;
        for (const Pezzo& z : p.pezzi) {
            if (z.tipo != Pezzo::Tipo::Immagine) continue;
            const qint64 n = PuntiImmagine(z.immagine);
            punti += n;
            // The cap of one picture comes first, then that of the running total; reaching a cap
            // exactly still passes. With caps of 100 and 250, three pictures of 90 each pass the
            // first, but the third brings the total to 270 and stops the count.
            if (n > limiti.pixelImmagineMassimi) superato = LimiteSuperato::PixelImmagine;
            else if (punti > limiti.pixelImmaginiMassimi) superato = LimiteSuperato::PixelImmagini;
            else continue;
            return false;
        }
    }
    return true;
}

}  // namespace

qint64 PuntiImmagine(const QByteArray& byte) {
    QByteArray dati = byte;
    QBuffer b(&dati);
    // Asking the reader for the size normally needs only the header, so a huge picture is measured
    // without being decoded.
    const QSize lati = QImageReader(&b).size();
    // Widened before the product: 50000 by 50000 is 2500000000, more than a 32-bit int holds.
    return lati.isValid() ? qint64(lati.width()) * lati.height() : 0;
}

QString MotivoPaginaNonRegistrata(LimiteSuperato limite) {
    return QStringLiteral("La pagina non è stata registrata perché non si potrebbe riaprire") + MotivoRifiuto(limite) +
           QStringLiteral(": quella registrata prima resta com'è.");
}

QString RtfDellaPagina(const QTextEdit& pagina) {
    // Latin-1 maps each byte to one character, so toLatin1 gives the same bytes back when the page
    // is loaded.
    return QString::fromLatin1(ScriviRtf(LeggiDocumento(*pagina.document())));
}

EsitoPaginaMostrata CaricaRtfNellaPagina(QTextEdit& pagina, const QString& rtf, LimiteSuperato* superato) {
    LimiteSuperato limite = LimiteSuperato::Nessuno;
    EsitoPaginaMostrata esito = EsitoPaginaMostrata::Intera;
    if (!rtf.isEmpty() && !MostraRtf(pagina, rtf.toLatin1(), limite)) {
        // What goes beyond the caps of the pictures is shown without them.
        LimiteSuperato senza = LimiteSuperato::Nessuno;
        // The second attempt reports into `senza`, so `limite` keeps the picture cap that the
        // warning must name.
        esito = RifiutoPerImmagini(limite) && MostraRtf(pagina, RtfSenzaImmagini(rtf.toLatin1()), senza)
                    ? EsitoPaginaMostrata::Parziale
                    : EsitoPaginaMostrata::Rifiutata;
    }
    if (rtf.isEmpty() || esito == EsitoPaginaMostrata::Rifiutata) {
        // Also drops whatever a refused load left in the document. The character format is reset
        // after it, because clearing the text alone could keep the old one for the next typing.
        pagina.clear();
        // An empty page is typed in the box's own font, not in that of the page shown before it.
        ImpostaCarattereDocumento(*pagina.document(), QString());
        pagina.setCurrentCharFormat(QTextCharFormat());
    }
    // A page not shown at all tells why in its box, which shows nothing else.
    pagina.setPlaceholderText(esito == EsitoPaginaMostrata::Rifiutata ? MotivoPaginaNonMostrata(esito, limite)
                                                                      : QString());
    if (superato) *superato = limite;
    return esito;
}

QString MotivoPaginaNonMostrata(EsitoPaginaMostrata esito, LimiteSuperato limite) {
    const QString motivo = MotivoRifiuto(limite);
    if (esito == EsitoPaginaMostrata::Parziale)
        return QStringLiteral("La pagina registrata è mostrata senza le immagini") + motivo +
               QStringLiteral(": resta com'è e non si può modificare.");
    return QStringLiteral("La pagina registrata non si può mostrare") + motivo +
           QStringLiteral(": resta com'è e non si può modificare.");
}

EsitoPaginaMostrata MostraPaginaNelBox(QTextEdit& box, const QString& testo, QString& motivo) {
    motivo.clear();
    LimiteSuperato limite = LimiteSuperato::Nessuno;
    EsitoPaginaMostrata esito = EsitoPaginaMostrata::Intera;
    if (testo.isEmpty() || PaginaRtf(testo)) {
        esito = CaricaRtfNellaPagina(box, testo, &limite);
    } else {
        // A page kept as HTML by an earlier version: read as a paste of it into the emptied box.
        QTextDocument& doc = *box.document();
        const bool annullabile = doc.isUndoRedoEnabled();
        // Switching undo off also empties its stack, so Ctrl+Z cannot bring back the page shown
        // before; the earlier setting is restored below.
        doc.setUndoRedoEnabled(false);
        doc.clear();
        QMimeData dati;
        dati.setHtml(testo);
        QTextCursor c(&doc);
        if (!InserisciDati(c, dati, &limite)) {
            // Whatever went in before the refusal is removed, since the placeholder shows only in
            // an empty box.
            doc.clear();
            esito = EsitoPaginaMostrata::Rifiutata;
        }
        doc.setUndoRedoEnabled(annullabile);
    }
    if (esito != EsitoPaginaMostrata::Intera) motivo = MotivoPaginaNonMostrata(esito, limite);
    // Set here for the HTML branch too, which does not pass through CaricaRtfNellaPagina; a page
    // that is shown clears the old reason.
    box.setPlaceholderText(esito == EsitoPaginaMostrata::Rifiutata ? motivo : QString());
    return esito;
}

bool PaginaRtfRileggibile(const QByteArray& rtf, LimiteSuperato* superato, const LimitiDocumento* limitiDati,
                          qint64 puntiContati) {
    DocumentoTesto letto;
    const LimitiDocumento limiti = limitiDati ? *limitiDati : LimitiPagina();
    if (!PaginaRileggibile(rtf, superato, &letto, &limiti)) return false;
    qint64 punti = puntiContati;
    // The points counted apart may already be over the cap, and then no picture is looked at. With
    // 200 counted apart and a cap of 250, a picture of 60 makes 260 and the page is refused.
    LimiteSuperato limite =
        punti > limiti.pixelImmaginiMassimi ? LimiteSuperato::PixelImmagini : LimiteSuperato::Nessuno;
    for (const Blocco& b : letto.blocchi) {
        if (limite != LimiteSuperato::Nessuno) break;
        // The returned value can be dropped because a refusal also sets `limite`, which the loop
        // tests at its next turn and the code after it tests at the end.
        if (b.tabella) PuntiTabellaEntroLimiti(*b.tabella, limiti, punti, limite);
        else PuntiEntroLimiti({b.paragrafo}, limiti, punti, limite);
    }
    if (limite == LimiteSuperato::Nessuno) return true;
    if (superato) *superato = limite;
    return false;
}

bool AvvisoPagina::lasciare(const QString& titolo) {
    if (nonRegistrate_.isEmpty()) return true;
    if (Messaggio(QStringLiteral("Le ultime modifiche della pagina non sono state registrate perché non si potrebbe "
                                 "riaprire. Lasciare la pagina perdendole?"),
                  tipo_messaggio::DomandaSiNoPredefinitoNo, titolo) != risposta::Si)
        return false;
    // Forgets every refused page at once, so a window with two pages asks a single time for both.
    nonRegistrate_.clear();
    return true;
}

bool RtfRileggibile(const QTextEdit& box, QString& rtf, QString& motivo) {
    // Prepared as a page is at every key: its pictures are not read back a second time.
    ScritturaPagina scrittura;
    const PaginaPreparata pagina = scrittura.prepara(*box.document(), motivo);
    // Emptied on a refusal, so the caller is not left with an earlier text that it could store.
    rtf = pagina.valida() ? pagina.testo() : QString();
    return pagina.valida();
}

}  // namespace plimo

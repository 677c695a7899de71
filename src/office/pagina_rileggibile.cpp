/*
 * Checks that a page's RTF can be read back, and cuts the pictures out of one that cannot be shown
 * whole. PaginaRileggibile gives the cap that stopped the reader, RifiutoPerImmagini tells whether
 * leaving out pictures may help, and RtfSenzaImmagini then makes the reduced bytes. The cutting
 * works on raw bytes without the reader: GruppoImmagine recognises a picture group at its brace
 * and FineGruppo finds where it ends.
 */
#include "office/pagina_rileggibile.h"

#include "office/rtf.h"

#include <QByteArrayView>

#include <algorithm>
#include <cctype>

namespace plimo {

namespace {

// The word must end where `parola` does: "\pict\pngblip" matches "pict", "\picture" does not. A
// digit may follow, as in "\bin12".
bool ParolaRtfInizia(const QByteArray& rtf, qsizetype pos, const char* parola) {
    const QByteArray atteso = QByteArray("\\") + parola;
    if (pos >= rtf.size() || !QByteArrayView(rtf).sliced(pos).startsWith(atteso)) return false;
    const qsizetype dopo = pos + atteso.size();
    return dopo >= rtf.size() || !std::isalpha(static_cast<unsigned char>(rtf[dopo]));
}

// Whether the group opened at `pos` (its brace) holds a picture: {\pict ...} or {\*\shppict ...}.
bool GruppoImmagine(const QByteArray& rtf, qsizetype pos) {
    qsizetype i = pos + 1;
    while (i < rtf.size() && (rtf[i] == '\r' || rtf[i] == '\n')) ++i;
    if (ParolaRtfInizia(rtf, i, "pict")) return true;
    if (i >= rtf.size() || !QByteArrayView(rtf).sliced(i).startsWith("\\*")) return false;
    i += 2;
    while (i < rtf.size() && (rtf[i] == '\r' || rtf[i] == '\n' || rtf[i] == ' ')) ++i;
    return ParolaRtfInizia(rtf, i, "shppict");
}

// The position after the group opened at `pos`, or the end of the bytes when it is never closed. Escaped
// braces and the bytes of \binN stand for nothing.
qsizetype FineGruppo(const QByteArray& rtf, qsizetype pos) {
    int profondita = 0;
    for (qsizetype i = pos; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\') {
            if (ParolaRtfInizia(rtf, i, "bin")) {
                qsizetype j = i + 4;
                qint64 n = 0;
                // Digits are read only until the number exceeds the size of the bytes, so a long
                // row of them cannot overflow `n`.
                while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j])) && n <= rtf.size())
                    n = n * 10 + (rtf[j++] - '0');
                if (j < rtf.size() && rtf[j] == ' ') ++j;
                // Lands on the last binary byte, since the loop then adds one. For "\bin3 abc" at
                // 0, `j` is 6 after the blank and `i` becomes 8, the "c". A length past the end is
                // cut to it.
                i = std::min<qint64>(rtf.size(), j + n) - 1;
            } else {
                ++i;  // the character escaped
            }
        } else if (c == '{') {
            ++profondita;
        } else if (c == '}' && --profondita == 0) {
            return i + 1;
        }
    }
    return rtf.size();
}

}  // namespace

LimitiDocumento LimitiPagina() {
    LimitiDocumento limiti;
    limiti.caratteriParolaMassimi = limiti.caratteriParagrafoMassimi;
    return limiti;
}

bool PaginaRileggibile(const QByteArray& rtf, LimiteSuperato* superato, DocumentoTesto* letto,
                       const LimitiDocumento* limiti) {
    DocumentoTesto documento;
    LimiteSuperato limite = LimiteSuperato::Nessuno;
    const bool riletta = LeggiRtf(rtf, letto ? *letto : documento, limiti ? *limiti : LimitiPagina(), &limite);
    // A failed reading for which the reader named no cap is reported as damaged, so a refusal
    // never carries Nessuno.
    if (superato) *superato = riletta || limite != LimiteSuperato::Nessuno ? limite : LimiteSuperato::Danneggiato;
    return riletta;
}

bool RifiutoPerImmagini(LimiteSuperato limite) {
    switch (limite) {
    // The file's size counts here because pictures, written as text, take up part of it.
    case LimiteSuperato::File:
    case LimiteSuperato::Immagini:
    case LimiteSuperato::ByteImmagine:
    case LimiteSuperato::ByteImmagini:
    case LimiteSuperato::PixelImmagine:
    case LimiteSuperato::PixelImmagini:
    case LimiteSuperato::ScansioniImmagine: return true;
    default: return false;
    }
}

QByteArray RtfSenzaImmagini(const QByteArray& rtf) {
    QByteArray senza;
    // Bytes before `copiato` are already copied or left out. From "{a{\pict 00}b}" the first
    // append takes "{a", the group is skipped, and the last append adds "b}".
    qsizetype copiato = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;  // an escaped brace opens nothing
        } else if (rtf[i] == '{' && GruppoImmagine(rtf, i)) {
            senza.append(rtf.constData() + copiato, i - copiato);
            // For a group never closed this is the end of the bytes: the rest is left out and the
            // final append adds nothing.
            copiato = FineGruppo(rtf, i);
            i = copiato - 1;
        }
    }
    senza.append(rtf.constData() + copiato, rtf.size() - copiato);
    return senza;
}

}  // namespace plimo

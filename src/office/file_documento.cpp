/*
 * Chooses the format of a document from the ending of its path, carries its page settings in and
 * out, decodes its text and reads its bytes under a size cap. The page travels either in a binary
 * header or in a meta tag inside HTML; writer and reader of each must agree on the order of the
 * numbers, and numbers read back go through ControllaValori before the caller gets them.
 * LeggiIndirizzo decodes "data:" addresses itself and hands file paths to LeggiFile. Nothing is
 * kept between calls: results leave through reference parameters, and `superato` is written only
 * when a limit or a non-file stops the reading, so the caller sets its starting value.
 */
#include "office/file_documento.h"

#include "archive/passi_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <QtEndian>

#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace plimo {

namespace {

// `fine` must be in capitals, since only the path is raised to them. No dot is asked for before
// the ending.
bool Finisce(const QString& percorso, const char* fine) {
    return percorso.toUpper().endsWith(QLatin1String(fine));
}

// The characters 0x80-0x9F of Windows-1252; 0 where the code page has none.
constexpr char16_t kCp1252Alti[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// PaginaDaHtml spells this name out again in its pattern: change both together, or pages already
// written are no longer found.
const QString kMetaPagina = QStringLiteral("plimo-pagina");

}  // namespace

// An unknown ending loads as plain text, while FormatoPerSalvare takes it as the program's own
// format: "a.doc" is read as text but saved as "a.doc.zqw".
FormatoDocumento FormatoPerCaricare(const QString& percorso) {
    if (Finisce(percorso, "ZQW")) return FormatoDocumento::Proprio;
    if (Finisce(percorso, "RTF")) return FormatoDocumento::Rtf;
    if (Finisce(percorso, "HTM") || Finisce(percorso, "HTML")) return FormatoDocumento::Html;
    return FormatoDocumento::Testo;
}

FormatoDocumento FormatoPerSalvare(const QString& percorso) {
    if (Finisce(percorso, "RTF")) return FormatoDocumento::Rtf;
    if (Finisce(percorso, "HTM") || Finisce(percorso, "HTML")) return FormatoDocumento::Html;
    if (Finisce(percorso, "TXT")) return FormatoDocumento::Testo;
    return FormatoDocumento::Proprio;
}

// Adds the ending that FormatoPerCaricare needs to recognise the own format again: "lettera"
// becomes "lettera.zqw", while "lettera.txt" stays as it is.
QString NomePerSalvare(const QString& percorso) {
    if (FormatoPerSalvare(percorso) == FormatoDocumento::Proprio && !Finisce(percorso, "ZQW"))
        return percorso + QStringLiteral(".zqw");
    return percorso;
}

QString TogliVirgolette(const QString& percorso) {
    // The length check keeps a lone quote, which both starts and ends the path, from counting as a
    // pair.
    if (percorso.size() >= 2 && percorso.startsWith(QLatin1Char('"')) && percorso.endsWith(QLatin1Char('"')))
        return percorso.mid(1, percorso.size() - 2);
    return percorso;
}

// `pagina` and `inizio` are set only when the result is Letta; `inizio` is then the offset of the
// first byte after the header.
EsitoIntestazione LeggiIntestazione(const QByteArray& dati, RecPagina& pagina, int& inizio) {
    if (dati.size() < 4) return EsitoIntestazione::VersioneErrata;
    const auto intero = [&](int posizione) { return qFromLittleEndian<qint32>(dati.constData() + posizione); };
    const qint32 versione = intero(0);
    // The old version holds no page: the content follows the version number directly, at byte 4,
    // and the page is A4.
    if (versione == VersioneDocumentoVecchia) {
        pagina = PaginaA4();
        inizio = 4;
        return EsitoIntestazione::Letta;
    }
    if (versione != VersioneDocumento || dati.size() < LunghezzaIntestazione) return EsitoIntestazione::VersioneErrata;
    RecPagina p;
    p.sinistro = intero(4);
    p.superiore = intero(8);
    p.destro = intero(12);
    p.inferiore = intero(16);
    p.lunghezza = intero(20);
    p.larghezza = intero(24);
    if (!ControllaValori(p)) return EsitoIntestazione::PaginaErrata;
    pagina = p;
    inizio = LunghezzaIntestazione;
    return EsitoIntestazione::Letta;
}

// The seven numbers take 28 bytes, little-endian on any machine, at the offsets LeggiIntestazione
// reads: number 5, the length, goes to byte 20.
QByteArray ScriviIntestazione(const RecPagina& pagina) {
    QByteArray dati(LunghezzaIntestazione, '\0');
    const qint32 valori[7] = {VersioneDocumento, pagina.sinistro, pagina.superiore, pagina.destro,
                              pagina.inferiore,  pagina.lunghezza, pagina.larghezza};
    for (int i = 0; i < 7; ++i) qToLittleEndian(valori[i], dati.data() + 4 * i);
    return dati;
}

// Tries a byte-order mark, then UTF-8, then Windows-1252, which comes last because it accepts any
// byte and so could never rule itself out.
QString DecodificaTesto(const QByteArray& dati) {
    // A byte-order mark names the encoding.
    static const struct {
        const char* segno;
        QStringDecoder::Encoding codifica;
    } kSegni[] = {{"\xEF\xBB\xBF", QStringDecoder::Utf8}, {"\xFF\xFE", QStringDecoder::Utf16LE}, {"\xFE\xFF", QStringDecoder::Utf16BE}};
    for (const auto& s : kSegni) {
        if (!dati.startsWith(s.segno)) continue;
        QStringDecoder decodifica(s.codifica, QStringDecoder::Flag::Stateless);
        return decodifica.decode(QByteArrayView(dati).sliced(qsizetype(std::strlen(s.segno))));
    }
    // Stateless makes a sequence cut off at the end an error too, instead of waiting for more
    // bytes. A lone 0xE8, for example, is not valid UTF-8, so the whole text is decoded again as
    // Windows-1252, where it is "è".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString testo = utf8.decode(dati);
    if (!utf8.hasError()) {
        if (testo.startsWith(QChar(0xFEFF))) testo.remove(0, 1);
        return testo;
    }
    testo.clear();
    testo.reserve(dati.size());
    for (const char c : dati) testo += DaCp1252(static_cast<uchar>(c));
    return testo;
}

// Byte 0x85 takes entry 5, U+2026; byte 0x81 has no character and gives U+FFFD.
QChar DaCp1252(uchar b) {
    if (b >= 0x80 && b < 0xA0) {
        const char16_t c = kCp1252Alti[b - 0x80];
        return c ? QChar(c) : QChar(0xFFFD);
    }
    return QChar(b);
}

// The reverse of DaCp1252: U+20AC is entry 0 and gives 0x80. A result of 0 means the code page
// lacks the character, but U+0000 gives 0 as well.
char Cp1252Di(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (kCp1252Alti[i] && kCp1252Alti[i] == u) return static_cast<char>(0x80 + i);
    return 0;
}

QString HtmlConPagina(const QString& html, const RecPagina& p) {
    const QString meta = QStringLiteral("<meta name=\"%1\" content=\"%2,%3,%4,%5,%6,%7\" />")
                             .arg(kMetaPagina)
                             .arg(p.larghezza)
                             .arg(p.lunghezza)
                             .arg(p.sinistro)
                             .arg(p.superiore)
                             .arg(p.destro)
                             .arg(p.inferiore);
    QString risultato = html;
    // Only a bare "<head>" is matched, in any case; the 6 below is its length. Without one the tag
    // goes before everything else, where PaginaDaHtml still finds it, as it searches the whole
    // text.
    const int testa = risultato.indexOf(QStringLiteral("<head>"), 0, Qt::CaseInsensitive);
    if (testa >= 0) return risultato.insert(testa + 6, meta);
    return meta + risultato;
}

bool PaginaDaHtml(const QString& html, RecPagina& pagina) {
    static const QRegularExpression re(
        QStringLiteral("<meta\\s+name=\"plimo-pagina\"\\s+content=\"(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+)\""),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(html);
    if (!m.hasMatch()) return false;
    RecPagina p;
    // Width comes first here, unlike in the binary header, which starts with the margins and puts
    // length before width.
    p.larghezza = m.captured(1).toInt();
    p.lunghezza = m.captured(2).toInt();
    p.sinistro = m.captured(3).toInt();
    p.superiore = m.captured(4).toInt();
    p.destro = m.captured(5).toInt();
    p.inferiore = m.captured(6).toInt();
    if (!ControllaValori(p)) return false;
    pagina = p;
    return true;
}

// `dati` is to be used only when the result is true: a reading that fails late has already
// overwritten it.
bool LeggiFile(const QString& percorso, QByteArray& dati, qint64 massimo, LimiteSuperato* superato) {
    // Looked at before it is opened: a regular file (or a link to one), and not too large.
    const QFileInfo informazioni(percorso);
    if (!informazioni.isFile()) {
        // A device, a pipe or a socket (or a link to one) is named as such; a missing file says nothing more.
        if (superato && informazioni.exists()) *superato = LimiteSuperato::NonFile;
        return false;
    }
    if (informazioni.size() > massimo) {
        if (superato) *superato = LimiteSuperato::File;
        return false;
    }
    QFile f;
#ifdef Q_OS_UNIX
    // Opened without waiting (a pipe put in the file's place meanwhile would not keep the program waiting) and
    // looked at again once open.
    const int descrittore = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descrittore < 0) return false;
    // The check is made on the open descriptor, so it concerns the very file that will be read,
    // whatever the path names by now.
    struct stat stato {};
    if (::fstat(descrittore, &stato) != 0 || !S_ISREG(stato.st_mode) ||
        !f.open(descrittore, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (superato && !S_ISREG(stato.st_mode)) *superato = LimiteSuperato::NonFile;
        ::close(descrittore);
        return false;
    }
#else
    f.setFileName(percorso);
    if (!f.open(QIODevice::ReadOnly)) return false;
#endif
    // Measured again on the open file, whose size may differ from the one seen before opening.
    if (f.size() > massimo) {
        if (superato) *superato = LimiteSuperato::File;
        return false;
    }
    // A buffer as large as the file, not as the cap: a byte more tells a file that grew meanwhile.
    dati = f.read(f.size() + 1);
    // With a cap of 100 and a file of 100 bytes, 101 are asked for; getting them all means the
    // file grew past the cap.
    if (dati.size() > massimo) {
        if (superato) *superato = LimiteSuperato::File;
        return false;
    }
    // A read that breaks off may still return some bytes; only the error state tells them from a
    // whole file.
    return f.error() == QFileDevice::NoError;
}

bool LeggiIndirizzo(const QString& indirizzo, const QString& cartella, qint64 massimo, QByteArray& dati,
                    LimiteSuperato* superato) {
    const QString a = indirizzo.trimmed();
    if (a.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        const qsizetype virgola = a.indexOf(QLatin1Char(','));
        if (virgola < 0) return false;
        const QStringView testa = QStringView(a).left(virgola);
        const QStringView corpo = QStringView(a).mid(virgola + 1);
        // Three bytes for four characters of base64, at most one for one otherwise: a larger one is looked at
        // no further.
        if ((testa.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive) ? corpo.size() / 4 * 3 : corpo.size()) > massimo + 3) {
            if (superato) *superato = LimiteSuperato::ByteImmagine;
            return false;
        }
        if (testa.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)) {
            QByteArray base64 = corpo.toLatin1();
            // Base64 may be wrapped over several lines, and the strict decoding below refuses any
            // character outside its alphabet, blanks included.
            base64.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
            const auto decodificati = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
            if (!decodificati) return false;
            dati = *decodificati;
        } else {
            dati = QByteArray::fromPercentEncoding(corpo.toUtf8());
        }
        // The check before decoding is an estimate with 3 bytes to spare for the padding: 100
        // bytes take 136 characters, estimated at 102. The exact size is known only here.
        if (dati.size() > massimo) {
            if (superato) *superato = LimiteSuperato::ByteImmagine;
            return false;
        }
        return true;
    }
    // A file: by a "file:" address, or by its path (a scheme of one letter is a Windows drive).
    const QUrl url(a);
    QString percorso;
    // Any other scheme longer than one letter, such as "http", is refused. An address without a
    // scheme is percent-decoded ("foto%201.png" gives "foto 1.png"), while a drive path is taken
    // as written.
    if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0) percorso = url.toLocalFile();
    else if (url.scheme().size() > 1 || a.isEmpty()) return false;
    else percorso = url.scheme().isEmpty() ? url.path(QUrl::FullyDecoded) : a;
    if (percorso.isEmpty()) return false;
    if (QDir::isRelativePath(percorso)) {
        // Without a folder a relative path is refused, rather than looked up in the process's
        // working directory.
        if (cartella.isEmpty()) return false;
        percorso = QDir(cartella).filePath(percorso);
    }
    // LeggiFile reports into a local variable because its limit has another name here: a file too
    // large becomes ByteImmagine, and a non-file is a plain failure.
    LimiteSuperato oltre = LimiteSuperato::Nessuno;
    if (LeggiFile(percorso, dati, massimo, &oltre)) return true;
    if (superato && oltre == LimiteSuperato::File) *superato = LimiteSuperato::ByteImmagine;
    return false;
}

bool ScriviDocumento(const QString& percorso, const QByteArray& dati) { return ScriviFileIntero(percorso, dati); }

}  // namespace plimo

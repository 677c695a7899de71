// The system's scanners through SANE. SANE starts at the first use and ends with the application (as it is
// destroyed, while the backends' own static data still stand): its end unloads the backends, and an unload waits
// on the dynamic loader's lock, which a backend's reader thread, ended by an asynchronous cancellation, may have
// left taken for good; ending SANE after every call made that wait a hang in the middle of the work. A device is opened for one acquisition and closed after it. Which backends are
// looked at is SANE's own configuration (SANE_CONFIG_DIR points it to another folder).
#include "images/immagini_scanner.h"

#include <sane/sane.h>

#include <QCoreApplication>

#include <array>
#include <optional>

namespace plimo {

namespace {

// No page of a document comes near this; a device that goes on sending beyond it is stopped.
constexpr qint64 MassimoByteFrame = qint64(1) << 30;

// Starts SANE once; a start that failed is tried again at the next use.
bool SaneAvviato() {
    static bool avviato = false;
    if (avviato) return true;
    if (sane_init(nullptr, nullptr) != SANE_STATUS_GOOD) return false;
    avviato = true;
    qAddPostRoutine([] { sane_exit(); });
    return true;
}

class DispositivoAperto {
public:
    explicit DispositivoAperto(const QString& nome) {
        stato_ = sane_open(nome.toUtf8().constData(), &handle_);
        if (stato_ != SANE_STATUS_GOOD) handle_ = nullptr;
    }
    ~DispositivoAperto() {
        if (!handle_) return;
        sane_cancel(handle_);
        sane_close(handle_);
    }
    DispositivoAperto(const DispositivoAperto&) = delete;
    DispositivoAperto& operator=(const DispositivoAperto&) = delete;
    SANE_Handle handle() const { return handle_; }
    SANE_Status stato() const { return stato_; }

private:
    SANE_Handle handle_ = nullptr;
    SANE_Status stato_ = SANE_STATUS_INVAL;
};

QString Stato(SANE_Status stato) { return QString::fromUtf8(sane_strstatus(stato)); }

struct Frame {
    SANE_Parameters parametri{};
    QByteArray dati;
};

// Reads one frame to its end.
std::optional<Frame> LeggiFrame(SANE_Handle h, QString& errore) {
    Frame frame;
    SANE_Status stato = sane_start(h);
    if (stato != SANE_STATUS_GOOD) {
        errore = QStringLiteral("avvio: ") + Stato(stato);
        return std::nullopt;
    }
    stato = sane_get_parameters(h, &frame.parametri);
    if (stato != SANE_STATUS_GOOD) {
        errore = QStringLiteral("parametri: ") + Stato(stato);
        return std::nullopt;
    }
    const SANE_Parameters& p = frame.parametri;
    if (p.bytes_per_line <= 0 || p.pixels_per_line <= 0 || (p.depth != 1 && p.depth != 8 && p.depth != 16)) {
        errore = QStringLiteral("formato non gestito");
        return std::nullopt;
    }
    std::array<SANE_Byte, 64 * 1024> buffer{};
    for (;;) {
        SANE_Int letti = 0;
        stato = sane_read(h, buffer.data(), SANE_Int(buffer.size()), &letti);
        if (stato == SANE_STATUS_EOF) break;
        if (stato != SANE_STATUS_GOOD) {
            errore = QStringLiteral("lettura: ") + Stato(stato);
            return std::nullopt;
        }
        if (frame.dati.size() + letti > MassimoByteFrame) {
            errore = QStringLiteral("pagina troppo grande");
            return std::nullopt;
        }
        frame.dati.append(reinterpret_cast<const char*>(buffer.data()), letti);
    }
    return frame;
}

bool Acquisisci(SANE_Handle h, PaginaScansionata& pagina, QString& errore) {
    // A single frame (grey or colour), or one frame per colour on a three-pass device.
    std::array<std::optional<Frame>, 3> colori;
    std::optional<Frame> unico;
    for (int frame = 0; frame < 3; ++frame) {
        std::optional<Frame> letto = LeggiFrame(h, errore);
        if (!letto) return false;
        const SANE_Frame formato = letto->parametri.format;
        const bool ultimo = letto->parametri.last_frame;
        if (formato == SANE_FRAME_GRAY || formato == SANE_FRAME_RGB) {
            unico = std::move(letto);
            break;
        }
        if (formato != SANE_FRAME_RED && formato != SANE_FRAME_GREEN && formato != SANE_FRAME_BLUE) {
            errore = QStringLiteral("formato non gestito");
            return false;
        }
        colori[formato - SANE_FRAME_RED] = std::move(letto);
        if (ultimo) break;
    }

    if (unico) {
        const SANE_Parameters& p = unico->parametri;
        pagina.larghezza = p.pixels_per_line;
        pagina.bytePerRiga = p.bytes_per_line;
        pagina.canali = p.format == SANE_FRAME_RGB ? 3 : 1;
        pagina.profondita = p.depth;
        pagina.righe = int(unico->dati.size() / p.bytes_per_line);
        if (pagina.canali == 3 && p.depth == 1) {
            errore = QStringLiteral("formato non gestito");
            return false;
        }
        pagina.dati = std::move(unico->dati);
    } else {
        for (const auto& c : colori)
            if (!c || c->parametri.depth == 1 || c->parametri.bytes_per_line != colori[0]->parametri.bytes_per_line ||
                c->dati.size() != colori[0]->dati.size()) {
                errore = QStringLiteral("frame di colore incompleti");
                return false;
            }
        const SANE_Parameters& p = colori[0]->parametri;
        const int campione = p.depth / 8;
        pagina.larghezza = p.pixels_per_line;
        pagina.bytePerRiga = p.pixels_per_line * 3 * campione;
        pagina.canali = 3;
        pagina.profondita = p.depth;
        pagina.righe = int(colori[0]->dati.size() / p.bytes_per_line);
        pagina.dati = QByteArray(qsizetype(pagina.bytePerRiga) * pagina.righe, '\0');
        for (int r = 0; r < pagina.righe; ++r)
            for (int x = 0; x < pagina.larghezza; ++x)
                for (int c = 0; c < 3; ++c)
                    for (int b = 0; b < campione; ++b)
                        pagina.dati[qsizetype(r) * pagina.bytePerRiga + (x * 3 + c) * campione + b] =
                            colori[c]->dati[qsizetype(r) * p.bytes_per_line + x * campione + b];
    }
    if (pagina.righe <= 0) {
        errore = QStringLiteral("pagina vuota");
        return false;
    }
    return true;
}

class ScannerSane : public Scanner {
public:
    QList<DispositivoScanner> dispositivi() override {
        QList<DispositivoScanner> elenco;
        if (!SaneAvviato()) return elenco;
        const SANE_Device** dispositivi = nullptr;
        if (sane_get_devices(&dispositivi, SANE_FALSE) != SANE_STATUS_GOOD || !dispositivi) return elenco;
        for (const SANE_Device** d = dispositivi; *d; ++d) {
            const QString nome = QString::fromUtf8((*d)->name);
            const QString modello = (QString::fromUtf8((*d)->vendor) + QLatin1Char(' ') +
                                     QString::fromUtf8((*d)->model)).trimmed();
            elenco.push_back({nome, modello.isEmpty() ? nome : modello + QStringLiteral(" (") + nome + QLatin1Char(')')});
        }
        return elenco;
    }

    bool acquisisci(const QString& nome, PaginaScansionata& pagina, QString& errore) override {
        if (!SaneAvviato()) {
            errore = QStringLiteral("SANE non disponibile");
            return false;
        }
        DispositivoAperto dispositivo(nome);
        if (!dispositivo.handle()) {
            errore = QStringLiteral("apertura: ") + Stato(dispositivo.stato());
            return false;
        }
        pagina = PaginaScansionata{};
        return Acquisisci(dispositivo.handle(), pagina, errore);
    }
};

Scanner* scannerLegato = nullptr;

}  // namespace

Scanner& scanner() {
    static ScannerSane sistema;
    return scannerLegato ? *scannerLegato : sistema;
}

void impostaScanner(Scanner* s) { scannerLegato = s; }

}  // namespace plimo

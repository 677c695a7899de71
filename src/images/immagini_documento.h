// The images of registered documents. No record ties an image to its registration: the file name alone does.
// One file per page in the image folder, named by the working year, the company, the side ("-A-" purchase,
// the number being the VAT protocol; "-V-" sales, the number being the invoice number), the VAT register, the
// number on at least five digits, "-", the page ("0" for a one-page document, "1".."99" otherwise) and the
// extension of the image format of the parameters:
//     <cartella>/2012AB-A-100027-0.jpg      one page, protocol 27 of register 1
//     <cartella>/2012AB-V-200431-2.tif      page 2 of invoice 431 of register 2
// The capture window writes the pages by this rule and the viewer finds them by it.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace plimo {

// The side of a document, as the hand-over values of the session carry it.
namespace lato_documento {
inline constexpr int Acquisto = 1;  // purchase side: the number is the protocol
inline constexpr int Vendita = 2;   // sales side: the number is the invoice number
}  // namespace lato_documento

inline constexpr int MassimoPagineImmagine = 99;

struct DocumentoImmagine {
    QString cartella;  // the image folder, as the window's path field holds it
    QString anno;      // working year
    QString azienda;   // company code
    int lato = lato_documento::Acquisto;
    qint64 registro = 0;
    qint64 numero = 0;
};

// The extension of an image format of the parameters: 1 ".jpg", 2 ".bmp", 3 ".tif"; any other value ".jpg".
QString EstensioneImmagine(int formato);

// The name of every page of `documento` up to and including the "-" before the page part, with the platform's
// separator between folder and file.
QString BaseNomeImmagine(const DocumentoImmagine& documento);

// The page part of the page `pagina` of a document of `pagineTotali` pages: "0" for a one-page document, the
// page itself otherwise. None when the page count is below 1 or the page of a multi-page document is outside
// 1..99: such a name is never written.
std::optional<QString> ParteNumeroPagina(int pagineTotali, int pagina);

// The full name of a page: base name + page part + extension.
QString NomeFileImmagine(const DocumentoImmagine& documento, const QString& partePagina, int formato);

// The pages of a stored document found from its base name: a page "0" makes it a one-page document (even when
// pages "1", "2" ... exist too); otherwise the pages run from "1" up to the first one missing, at most 99.
struct PagineTrovate {
    int numero = 0;        // 0: the document has no page file
    QString primoFile;     // the file of the first page
};
PagineTrovate CercaPagine(const QString& baseNome, const QString& estensione);

// The image folder the windows propose: the folder of the parameters, which when relative lies in the data
// folder.
QString CartellaImmaginiProposta(const QString& cartellaParametri, const QString& cartellaDati);

// How a registration offers the capture of its document, by the setting of the parameters (0-3, 11-13) and the
// side of the document.
enum class OffertaImmagine { Nessuna, Finestra, DomandaPrima };
OffertaImmagine OffertaCattura(int registrazioneImmagini, int lato);

// The image settings of the parameters in force, as the windows use them.
struct ImpostazioniImmagini {
    QString cartella;      // the folder proposed (CartellaImmaginiProposta)
    int formato = 0;       // the image format (EstensioneImmagine)
    int registrazione = 0; // how a registration offers the capture (OffertaCattura)
};
ImpostazioniImmagini ImpostazioniImmaginiInVigore();

// Writes a page file. Without `sostituisci` the file is created only when no file of that name exists (the
// check and the creation are one step of the file system, so a page another workstation has just written is
// never replaced): Esiste when one does. With `sostituisci` an existing file is replaced whole, never left
// half written.
enum class EsitoScritturaPagina { Scritta, Esiste, Errore };
EsitoScritturaPagina ScriviPagina(const QString& percorso, const QByteArray& dati, bool sostituisci);

}  // namespace plimo

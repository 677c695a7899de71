// What a revision window saw of its registration when it opened: every journal line of it with its record name
// and fields, the VAT-register rows under its key (register + protocol, or + number), and the due dates and
// deferred-VAT items of its document, those it wrote with their settlement and collection. Compared again inside
// the transaction that replaces or removes the registration, before anything is removed, it tells a
// registration still as it was from one that another workstation changed, removed, settled or collected
// meanwhile, or whose register rows it cancelled, replaced or added to. A row another document wrote under the
// key is not its own: the removal leaves it and the save refuses the number it holds.
#pragma once

#include "archive/errore_archivio.h"
#include "common/posting/voci_collegate.h"

#include <QString>
#include <vector>

namespace plimo {

struct Impronta {
    QString righe;                    // the journal lines as one text; empty when it has none
    QString righeIva;                 // the register rows under its key as one text
    std::vector<VoceCollegata> voci;  // its due dates and items
    bool notaCredito = false;         // a credit note's (the refusal names the document so)
    QString documento;                // "fattura 7 del 18/03/2024": the document the refusal names
    // Settled due dates the user agreed to remove with it (their collection or payment is gone): as they were
    // read, they do not refuse the removal.
    std::vector<VoceCollegata> saldateDaTogliere;
    // The register rows without a link of its document that its removal leaves, a twin being in the journal
    // (RigheRegistroLasciate): told to the user once it is removed or replaced.
    QStringList righeLasciate;
};

// The fingerprint of registration `numeroRegistrazione` (plain digits). Nothing, or the failed read.
ErroreArchivio ImprontaRegistrazione(const QString& numeroRegistrazione, Impronta& impronta);

// Success when the registration is still as `impronta` describes it, with no due date settled (but those of
// `saldateDaTogliere`, unchanged) and no item collected or paid; otherwise the refusal. Journal lines or register rows changed, removed or added elsewhere
// give the text of a registration changed or removed (TestoRegistrazioneCambiata); due dates and items changed,
// removed or added give it too, followed by each of them named by document, date and amount; when one of them
// was settled, collected or paid, the text of a document with settled due dates (TestoVociChiuse) comes
// first instead. The failed read otherwise. Run inside the transaction that removes the registration, it sees
// what is removed.
ErroreArchivio RegistrazioneInvariata(const QString& numeroRegistrazione, const Impronta& impronta);

// What a revision whose registration another workstation changed or removed meanwhile says.
QString TestoRegistrazioneCambiata();

}  // namespace plimo

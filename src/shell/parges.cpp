/*
 * Moves the management parameters between the stored record, the `rr` file, this workstation's
 * settings and one plain structure that mirrors the window. Loading reads the record again and
 * translates it into that structure, with designed defaults standing in for values the window
 * cannot show; the network path is read by a separate call. Saving runs the other way: it checks
 * the structure, builds a complete record in the session's write buffer, writes it, then writes
 * the workstation settings and `rr`. The two translations must be changed together, or a value
 * saved would not come back the same.
 */
#include "shell/parges.h"

#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/importo.h"
#include "shell/impostazioni_postazione.h"
#include "startup/parametri.h"

#include <QDir>

namespace plimo {

namespace {

// The document-image boxes and the value they store: purchases 1, sales 2, "ask first" 10 more, the last only
// with one of the others.
int valoreImmagini(bool acquisti, bool vendite, bool conferma) {
    // "Ask first" alone stores 0, not 10, a value the load has no case for. All three boxes give 1
    // + 2 + 10 = 13.
    if (!acquisti && !vendite) return 0;
    return (acquisti ? 1 : 0) + (vendite ? 2 : 0) + (conferma ? 10 : 0);
}

// Compares without regard to case. The path must be longer than the name, which also guarantees
// that a character exists before it for the separator test.
bool finisceConEseguibile(const QString& percorso, const QString& eseguibile) {
    if (percorso.isEmpty() || eseguibile.isEmpty() || percorso.size() <= eseguibile.size()) return false;
    if (percorso.right(eseguibile.size()).toUpper() != eseguibile.toUpper()) return false;
    // The name must be the file's whole name, not the end of a longer one.
    const QChar prima = percorso.at(percorso.size() - eseguibile.size() - 1);
    // With "plimo.exe" as the name, "S:/x/plimo.exe" passes and "S:/x/myplimo.exe" fails, because
    // a "y" stands where the separator should be.
    return prima == u'/' || prima == u'\\';
}

}  // namespace

const QStringList& ValoriZoomAnteprima() {
    static const QStringList valori = {
        QStringLiteral("40"),  QStringLiteral("50"),  QStringLiteral("60"),  QStringLiteral("70"),
        QStringLiteral("75"),  QStringLiteral("80"),  QStringLiteral("85"),  QStringLiteral("90"),
        QStringLiteral("95"),  QStringLiteral("100"), QStringLiteral("110"), QStringLiteral("120"),
        QStringLiteral("130"), QStringLiteral("140"), QStringLiteral("150"),
    };
    return valori;
}

// `p` is not constant because a stored 0 in descrizioniRicerca is corrected in the record itself.
ErroreArchivio MascheraDaParametri(RecPARAM& p, const QStringList& caratteri, MascheraParges& m) {
    // Everything is reset first, so each value skipped below keeps its designed default and
    // nothing remains from an earlier load.
    m = MascheraParges{};
    if (auto e = Importo::daArchivio<RecPARAM>(p.importoMinimoIvaDebito, m.importoMinimoIvaDebito)) return e;
    // A font the printer lacks leaves the selection empty, and a save made in that state stores
    // "Courier New".
    if (caratteri.contains(p.carattereStampa)) m.carattereStampa = p.carattereStampa;
    if (ValoriZoomAnteprima().contains(p.zoomAnteprima)) m.zoomAnteprima = p.zoomAnteprima;
    m.coloreSfondo = p.coloreSfondo;
    // The box shows what the main window shows: the toolbar is hidden only by a stored 0 (the first start leaves
    // 2, the toolbar as drawn, shown), so that an OK pressed for another setting never hides it.
    m.mostraToolbar = p.mostraToolbar != 0;
    // A stored style outside 0..3 matches no turn of the loop and leaves the default, 1.
    for (int stile = 0; stile <= 3; ++stile)
        if (p.stileSfondo == stile) m.stile = stile;
    m.immagineSfondo = p.immagineSfondo == 1;
    m.mostraBarraStato = p.mostraBarraStato == 1;
    m.agendaAllAvvio = p.agendaAllAvvio == 1;
    m.dimensioneCarattere = p.dimensioneCarattere;
    m.righePerPagina = p.righePerPagina;
    if (p.descrizioniRicerca == 0) p.descrizioniRicerca = 50;
    m.descrizioniRicerca = p.descrizioniRicerca;
    m.giorniPromemoriaBackup = p.giorniPromemoriaBackup;
    m.completamentoAutomatico = p.completamentoAutomatico == 1;
    m.usaFoglioEsterno = p.usaFoglioEsterno == 1;
    m.programmaFoglio = p.programmaFoglio;
    // Undoes valoreImmagini: 12, for example, is 2 for sales plus 10 for "ask first". Values that
    // it cannot produce leave all three boxes clear.
    switch (p.registrazioneImmagini) {
    case 1: m.immaginiAcquisti = true; break;
    case 2: m.immaginiVendite = true; break;
    case 3: m.immaginiAcquisti = m.immaginiVendite = true; break;
    case 11: m.immaginiAcquisti = m.immaginiConferma = true; break;
    case 12: m.immaginiVendite = m.immaginiConferma = true; break;
    case 13: m.immaginiAcquisti = m.immaginiVendite = m.immaginiConferma = true; break;
    default: break;
    }
    if (p.formatoImmagini >= 1 && p.formatoImmagini <= 3) m.formatoImmagini = p.formatoImmagini;
    m.cartellaImmagini = p.cartellaImmagini;
    m.margineSinistro = p.margineSinistro;
    m.margineAlto = p.margineAlto;
    if (p.orientamentoStampa == 0 || p.orientamentoStampa == 1) m.orientamento = p.orientamentoStampa;
    const int notes = p.tipoNotes.isEmpty() || p.tipoNotes == QLatin1String("1") ? 1
                      : p.tipoNotes == QLatin1String("2")                       ? 2
                                                                                : 0;
    // An unknown kind keeps the default 1, so the next save replaces it with "1".
    if (notes != 0) m.tipoNotes = notes;
    m.costoIvaIndetraibile = p.costoIvaIndetraibile == QLatin1String("s");
    m.condizioniAlternative = p.condizioniAlternative == QLatin1String("1");
    if (p.programmaPosta >= 0 && p.programmaPosta <= 2) m.programmaPosta = p.programmaPosta;
    // The mail program is this workstation's; a path the shared record still holds is shown until saved here.
    m.percorsoThunderbird = ImpostazionePostazione(impostazione::ProgrammaPosta, p.percorsoThunderbird);
    m.calcolatrice = ImpostazionePostazione(impostazione::Calcolatrice);
    return {};
}

// If the read fails, `m` is left untouched. Otherwise the session's own record is passed on, so
// the correction of descrizioniRicerca reaches the parameters in force.
ErroreArchivio CaricaMascheraParges(const QStringList& caratteri, MascheraParges& m) {
    if (auto e = LeggiParametri()) return e;
    return MascheraDaParametri(sessione().param.r, caratteri, m);
}

void LeggiRete(MascheraParges& m, const QString& cartellaProgramma, const QString& eseguibile) {
    bool letto = false;
    QString riga = LeggiRigaRR(cartellaProgramma, &letto);
    // The start-up reads "mono" in any case as the program's own folder; the window must show it the same way.
    if (!letto || riga.isEmpty() || riga.compare(QLatin1String("mono"), Qt::CaseInsensitive) == 0) {
        // The path is cleared as well, so that switching to single-user does not leave an old one
        // in the structure.
        m.rete = false;
        m.percorsoRete.clear();
        return;
    }
    // The separator is added only when missing: "S:/dati" and "S:/dati/" both yield a path whose
    // last part is exactly the executable's name, as the check on saving requires.
    if (!riga.endsWith(u'/') && !riga.endsWith(u'\\')) riga += QDir::separator();
    m.rete = true;
    m.percorsoRete = riga + eseguibile;
}

// The first failed check decides the message. Each path matters only with its own option: the
// network path with `rete`, the Thunderbird path with mail program 2.
QString ControllaMascheraParges(const MascheraParges& m, const QString& eseguibile) {
    if (m.rete && !finisceConEseguibile(m.percorsoRete, eseguibile))
        return QStringLiteral("Non è stato inserito il percorso di rete");
    if (m.programmaPosta == 2 && m.percorsoThunderbird.isEmpty())
        return QStringLiteral("Non è stato inserito il percorso di Thunderbird");
    return {};
}

RecPARAM ParametriDaMaschera(const MascheraParges& m, const RecPARAM& inVigore) {
    // The write buffer starts as the parameters in force, so that the fields the window does not own keep
    // their stored values; the arrays' element 0 and the fields 78 and 79 are written empty.
    RecPARAM p;
    CopiaParametri(inVigore, p);

    // The window's own fields, cleared first.
    p.coloreSfondo = 0;
    p.carattereStampa.clear();
    p.riservato6.clear();
    p.riservato7.clear();
    p.riservato8.clear();
    p.riservato9.clear();
    for (double* d : {&p.riservato10, &p.riservato11, &p.riservato12, &p.riservato13, &p.riservato14,
                      &p.riservato15, &p.riservato16, &p.riservato17, &p.riservato18, &p.riservato19,
                      &p.riservato20, &p.riservato21, &p.importoMinimoIvaDebito})
        *d = 0;
    // The check boxes below only ever write a 1, so without this clearing an unticked box would
    // keep the 1 copied from the record in force.
    for (qint16* i : {&p.mostraToolbar, &p.mostraBarraStato, &p.riservato26, &p.riservato27, &p.riservato28,
                      &p.riservato29, &p.riservato30, &p.riservato31, &p.riservato32, &p.margineSinistro,
                      &p.margineAlto, &p.orientamentoStampa, &p.riservato37, &p.dimensioneCarattere,
                      &p.agendaAllAvvio, &p.ricercaPrecedenti, &p.completamentoAutomatico,
                      &p.registrazioneImmagini})
        *i = 0;
    p.riservato56 = 0;
    p.immagineSfondo = 0;
    p.usaFoglioEsterno = 0;
    p.riservato63 = 0;
    p.riservato72.clear();
    p.programmaFoglio.clear();

    // Then taken from the controls.
    p.importoMinimoIvaDebito = m.importoMinimoIvaDebito.euro();
    // Unticked leaves the 0 set above, the one value that the load reads as hidden; a stored 2
    // becomes 1.
    if (m.mostraToolbar) p.mostraToolbar = 1;
    p.stileSfondo = m.stile;
    p.coloreSfondo = m.coloreSfondo;
    if (m.immagineSfondo) p.immagineSfondo = 1;
    if (m.mostraBarraStato) p.mostraBarraStato = 1;
    if (m.agendaAllAvvio) p.agendaAllAvvio = 1;
    // An empty or zero entry is replaced here and in the lines below, so a 0 typed for the font
    // size is stored as 10 and one for the lines per page as 65.
    p.carattereStampa = m.carattereStampa.isEmpty() ? QStringLiteral("Courier New") : m.carattereStampa;
    p.dimensioneCarattere = qint16(m.dimensioneCarattere == 0 ? 10 : m.dimensioneCarattere);
    p.righePerPagina = qint16(m.righePerPagina == 0 ? 65 : m.righePerPagina);
    p.zoomAnteprima = m.zoomAnteprima;
    p.descrizioniRicerca = qint16(m.descrizioniRicerca == 0 ? 2 : m.descrizioniRicerca);
    if (m.completamentoAutomatico) p.completamentoAutomatico = 1;
    p.giorniPromemoriaBackup = qint16(m.giorniPromemoriaBackup == 0 ? 1 : m.giorniPromemoriaBackup);
    if (m.usaFoglioEsterno) p.usaFoglioEsterno = 1;
    p.programmaFoglio = m.programmaFoglio;
    // Stored as 1 by every save, whatever the controls hold; the clearing above does not last.
    p.riservato63 = 1;
    p.registrazioneImmagini = qint16(valoreImmagini(m.immaginiAcquisti, m.immaginiVendite, m.immaginiConferma));
    p.formatoImmagini = qint16(m.formatoImmagini);
    p.cartellaImmagini = m.cartellaImmagini;
    p.margineSinistro = qint16(m.margineSinistro);
    p.margineAlto = qint16(m.margineAlto);
    p.orientamentoStampa = qint16(m.orientamento);
    p.tipoNotes = m.tipoNotes == 2 ? QStringLiteral("2") : QStringLiteral("1");
    p.costoIvaIndetraibile = m.costoIvaIndetraibile ? QStringLiteral("s") : QString();
    p.condizioniAlternative = m.condizioniAlternative ? QStringLiteral("1") : QStringLiteral("0");
    p.programmaPosta = qint16(m.programmaPosta);
    return p;
}

// Relies on ControllaMascheraParges having passed, since it cuts by length without looking at the
// name. "S:/x/plimo.exe" less the 9 characters of "plimo.exe" gives "S:/x/", separator included.
QString RigaRR(const MascheraParges& m, const QString& eseguibile) {
    if (!m.rete) return QStringLiteral("mono");
    return m.percorsoRete.left(m.percorsoRete.size() - eseguibile.size());
}

// A failed check ends the save before anything is written. After that point no failure stops it:
// the archive error is kept aside while the other settings are written.
EsitoParges SalvaParges(const MascheraParges& m, const QString& cartellaProgramma, const QString& eseguibile) {
    const QString errore = ControllaMascheraParges(m, eseguibile);
    if (!errore.isEmpty()) {
        Messaggio(errore, 48, QStringLiteral("Errore"));
        return {false, {}};
    }
    Sessione& s = sessione();
    // The new record goes into the write buffer `r2`, built from `r`, the one in force; `r` itself
    // is not changed by this line.
    s.param.r2 = ParametriDaMaschera(m, s.param.r);
    ErroreArchivio scritti = ScriviParametri();  // the values read back are applied all the same
    ScriviImpostazionePostazione(impostazione::Calcolatrice, m.calcolatrice);
    // Written under the key that the load asks first, so from now on this workstation no longer
    // depends on the path in the shared record, which ParametriDaMaschera leaves as it was.
    ScriviImpostazionePostazione(impostazione::ProgrammaPosta, m.percorsoThunderbird);
    const QString riga = RigaRR(m, eseguibile);
    ScriviFileRR(cartellaProgramma, riga == QLatin1String("mono") ? cartellaProgramma : riga);
    // `salvati` is true even when the archive reported an error, so the caller must look at
    // `errore` too; false means only that a check refused the values.
    return {true, std::move(scritti)};
}

}  // namespace plimo

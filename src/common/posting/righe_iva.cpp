#include "common/posting/righe_iva.h"

#include "archive/apertura_archivi.h"
#include "archive/contatori.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/codici_operazione.h"
#include "common/posting/esito.h"

namespace plimo {

namespace {

// The rate as the registers keep it: the number after one blank.
QString testoAliquota(double aliquota) {
    const QString numero = QString::number(aliquota, 'g', 15);
    return aliquota < 0 ? numero : u' ' + numero;
}

struct Registro {
    const char* contatore;
    int archivio;      // number in the archive-error report
    int posContatore;
    int posScrittura;
};

const Registro RegistroAcquisti{"ia", 6, 261, 262};
const Registro RegistroVendite{"iv", 5, 241, 242};
const Registro RegistroCorrispettivi{"ic", 7, 291, 292};

// Inserts the write buffer of `archivio` under the register's next number (the next free one when taken).
template <class R>
int inserisci(Archivio<R>& archivio, const Registro& registro, void (*nuovoNumero)()) {
    const qint32 n = ContatoreSuccessivo(QLatin1String(registro.contatore), registro.posContatore);
    if (n < 0) return statoArchivio();
    if (archivio.put(NomeConSpazio(n), PutSoloInserimento) == stato::NomeEsistente) nuovoNumero();
    if (int s = Riporta(operazione::Registrazione, registro.archivio, registro.posScrittura)) return s;
    (void)archivio.flush();  // the status is read next
    return Riporta(operazione::Registrazione, registro.archivio, registro.posScrittura);
}

}  // namespace

ErroreArchivio ApriCIVA(Dove dove) {
    return sessione().civa.apri(NomeDiArchivio(Ambito::Installazione, QLatin1String(RecCIVA::tag)), dove);
}

void ChiudiCIVA() {
    sessione().civa.chiudi();
}

int LeggiCodiceIva(const QString& codice, RecCIVA& voce) {
    voce = RecCIVA{};
    if (codice.trimmed().isEmpty()) return stato::Ok;
    ArchiviInUso archivi;
    if (int s = archivi.usa(sessione().civa, ApriCIVA, ChiudiCIVA)) return s;
    auto& civa = sessione().civa;
    switch (civa.cerca(1, codice)) {
    case Lettura::Trovato: voce = civa.r; return stato::Ok;
    case Lettura::Assente: return Rifiuta(QStringLiteral("Il codice IVA %1 non esiste.").arg(codice.trimmed()));
    case Lettura::Errore: break;
    }
    return Riporta(operazione::Lettura, ArchivioCIVA, 3104);
}

int TabellaIva(const std::vector<RigaGriglia>& righe, std::vector<VoceIva>& tabella) {
    tabella.clear();
    for (const auto& riga : righe) {
        auto voce = std::find_if(tabella.begin(), tabella.end(), [&](const VoceIva& v) { return v.codice == riga.codiceIva; });
        if (voce == tabella.end()) {
            RecCIVA codice;
            if (int s = LeggiCodiceIva(riga.codiceIva, codice)) return s;
            tabella.push_back({riga.codiceIva, {}, {}, codice.aliquota, codice.indetraibile >= 1});
            voce = tabella.end() - 1;
        }
        const auto imponibile = voce->imponibile.piu(riga.imponibile);
        const auto imposta = voce->imposta.piu(riga.imposta);
        if (!imponibile || !imposta)
            return Rifiuta(QStringLiteral("Il totale del codice IVA %1 supera l'importo massimo registrabile (%2).")
                               .arg(riga.codiceIva.trimmed(),
                                    Importo::daCentesimi(Importo::MassimoCentesimi).testo()));
        voce->imponibile = *imponibile;
        voce->imposta = *imposta;
    }
    return stato::Ok;
}

int ScriviRigheIva(const Registrazione& r) {
    const Operazione* op = OperazioneDelCodice(r.tipoOperazione);
    if (!op || op->registro == RegistroIva::Nessuno) return stato::Ok;
    std::vector<VoceIva> tabella;
    if (int s = TabellaIva(r.righe, tabella)) return s;

    Sessione& s = sessione();
    ArchiviInUso archivi;
    const int aperto = op->registro == RegistroIva::Acquisti ? archivi.usa(s.ia, ApriIA, ChiudiIA)
                       : op->registro == RegistroIva::Vendite ? archivi.usa(s.iv, ApriIV, ChiudiIV)
                                                                : archivi.usa(s.ic, ApriIC, ChiudiIC);
    if (aperto != stato::Ok) return aperto;
    const Registro& numerazione = op->registro == RegistroIva::Acquisti ? RegistroAcquisti
                                  : op->registro == RegistroIva::Vendite ? RegistroVendite
                                                                           : RegistroCorrispettivi;
    Transazione tx;  // all the rows or none (a savepoint of the save's transaction)
    if (int e = EsitoTransazione(tx.stato(), numerazione.archivio, numerazione.posScrittura)) return e;

    const QString mese = r.dataRegistrazione.mid(3, 2);
    const QString dataDocumento = DataDocumentoDigitata(r);
    const bool differita = r.origine == 2;
    for (const auto& voce : tabella) {
        if (voce.imponibile == Importo{}) continue;
        QString registro = r.registroIva;
        const bool conX = differita && voce.imposta != Importo{} && !(LatoAcquisti(*op) && voce.indetraibile);
        int esito = stato::Ok;
        switch (op->registro) {
        case RegistroIva::Acquisti: {
            RecIA& riga = s.ia.r2;
            riga = RecIA{};
            riga.mese = mese;
            riga.protocollo = ProtocolloCinqueCifre(r.protocollo);
            riga.numeroDocumento = r.numeroDocumento;
            riga.dataDocumento = dataDocumento;
            riga.conto = r.conto;
            riga.imponibile = voce.imponibile.euro();
            riga.codiceIva = voce.codice;
            riga.aliquota = testoAliquota(voce.aliquota);
            riga.imposta = voce.imposta.euro();
            riga.chiaveRegistroProtocollo = registro + riga.protocollo;
            riga.registro = conX ? registro + u'x' : registro;
            riga.dataRegistrazione = r.dataRegistrazione;
            esito = inserisci(s.ia, RegistroAcquisti, NuovoNumeroIA);
            break;
        }
        case RegistroIva::Vendite: {
            RecIV& riga = s.iv.r2;
            riga = RecIV{};
            riga.mese = mese;
            riga.numeroDocumento = NumeroCinqueCifre(r.numeroDocumento);
            riga.dataDocumento = dataDocumento;
            riga.conto = r.conto;
            riga.imponibile = voce.imponibile.euro();
            riga.codiceIva = voce.codice;
            riga.aliquota = testoAliquota(voce.aliquota);
            riga.imposta = voce.imposta.euro();
            riga.chiaveRegistroNumero = registro + riga.numeroDocumento;
            riga.registro = conX ? registro + u'x' : registro;
            riga.dataRegistrazione = r.dataRegistrazione;
            esito = inserisci(s.iv, RegistroVendite, NuovoNumeroIV);
            break;
        }
        case RegistroIva::Corrispettivi: {
            RecIC& riga = s.ic.r2;
            riga = RecIC{};
            riga.mese = mese;
            riga.numero = NumeroCinqueCifre(r.numeroDocumento);
            riga.data = DataInChiave(dataDocumento);
            riga.imponibile = voce.imponibile.euro();
            riga.codiceIva = voce.codice;
            riga.aliquota = testoAliquota(voce.aliquota);
            riga.imposta = voce.imposta.euro();
            riga.registro = registro;
            riga.chiaveRegistroNumero = registro + riga.numero;
            esito = inserisci(s.ic, RegistroCorrispettivi, NuovoNumeroIC);
            break;
        }
        case RegistroIva::Nessuno: break;
        }
        if (esito != stato::Ok) return esito;
    }
    return EsitoTransazione(tx.commit(), numerazione.archivio, numerazione.posScrittura);
}

}  // namespace plimo

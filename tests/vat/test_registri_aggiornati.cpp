// The VAT registers written by an older release, without the field of the link to the registration: the upgrade
// of the company choice gives each the field, every row keeping its fields and coming without a link; a register
// already in the current form is left as it is.
#include "iva_prova.h"

#include "archive/migrazioni.h"
#include "archive/records/rec_ia.h"
#include "archive/records/rec_ic.h"
#include "archive/records/rec_iv.h"

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

// Makes the archive of R as an older release kept it: the layout and the columns without the last field, and
// one row holding `riga` but its link.
template <class R>
void ArchivioAnziano(const R& riga) {
    const NomeArchivio nome = NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(R::tag));
    ASSERT_EQ(VmxKill(nome), 0);
    QString layout = QLatin1String(R::layout);
    layout.chop(2);  // ",$": the link
    QStringList colonne = nomiColonne<R>();
    colonne.removeLast();
    ASSERT_EQ(VmxCreate(nome, R::lunghezzaChiave, 0, layout, colonne), 0);
    Handle h = 0;
    ASSERT_EQ(VmxOpen(nome, h), 0);
    Valori valori = inValori(riga);
    valori.pop_back();
    EXPECT_EQ(VmxPut(h, QStringLiteral(" 7"), valori, PutSoloInserimento), 0);
    ASSERT_EQ(VmxClose(h), 0);
}

template <class R>
void Verifica(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)(), R attesa) {
    const NomeArchivio nome = NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(R::tag));
    QString layout;
    int lunghezza = 0;
    ASSERT_TRUE(ArchivioDescrizione(nome, layout, lunghezza));
    EXPECT_EQ(layout, QLatin1String(R::layout));
    ASSERT_FALSE(apri(Dove::current()));
    ASSERT_FALSE(archivio.trova(ChiaveNome, QStringLiteral(" 7")));
    attesa.legame.clear();
    EXPECT_EQ(inValori(archivio.r), inValori(attesa));
    // A row of the current form goes in beside it.
    archivio.r2 = attesa;
    archivio.r2.legame = QStringLiteral("2024/15");
    EXPECT_FALSE(archivio.put(QStringLiteral(" 8"), PutSoloInserimento));
    chiudi();
}

TEST(RegistriAggiornati, OlderRegistersGainTheLinkFieldKeepingEveryRow) {
    CartellaProva cartella;
    PreparaAziendaIva(cartella);
    RecIA acquisto;
    acquisto.mese = "03";
    acquisto.protocollo = "00012";
    acquisto.numeroDocumento = "FT/9";
    acquisto.conto = "00101";
    acquisto.imponibile = 100.5;
    acquisto.imposta = 22.11;
    acquisto.chiaveRegistroProtocollo = "100012";
    acquisto.annoRiferimento = "2023";
    acquisto.legame = "x";
    RecIV vendita;
    vendita.numeroDocumento = "00042";
    vendita.conto = "00201";
    vendita.imponibile = 500;
    vendita.chiaveRegistroNumero = "100042";
    vendita.legame = "x";
    RecIC corrispettivo;
    corrispettivo.numero = "000003";
    corrispettivo.data = "20240312";
    corrispettivo.imponibile = 300;
    corrispettivo.chiaveRegistroNumero = "200003";
    corrispettivo.legame = "x";
    ArchivioAnziano(acquisto);
    ArchivioAnziano(vendita);
    ArchivioAnziano(corrispettivo);

    ASSERT_FALSE(AggiornaRegistriIva());
    Sessione& s = sessione();
    Verifica(s.ia, ApriIA, ChiudiIA, acquisto);
    Verifica(s.iv, ApriIV, ChiudiIV, vendita);
    Verifica(s.ic, ApriIC, ChiudiIC, corrispettivo);

    // Run again, it finds nothing to do: the rows of the current form keep their link.
    ASSERT_FALSE(AggiornaRegistriIva());
    ASSERT_FALSE(ApriIV());
    ASSERT_FALSE(s.iv.trova(ChiaveNome, QStringLiteral(" 8")));
    EXPECT_EQ(s.iv.r.legame, QStringLiteral("2024/15"));
    ChiudiIV();
}

}  // namespace

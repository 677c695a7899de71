/*
 * Kinds and natures become the short texts a record keeps, and are read back from them; complete
 * codes and search keys are then built from the kind. One table serves both directions for kinds,
 * so the two cannot disagree. Nothing here reads an archive: callers pass in the record or its
 * parts.
 */
#include "common/conti/regole_conti.h"

namespace plimo {

namespace {

struct Codice {
    TipoConto tipo;
    const char* testo;
};
constexpr Codice CodiciTipo[] = {
    {TipoConto::Mastro, "m"},     {TipoConto::Conto, "cc"},    {TipoConto::Sottoconto, "s"},
    {TipoConto::Cliente, "c"},    {TipoConto::Fornitore, "f"}, {TipoConto::Agente, "ag"},
};

}  // namespace

QString TestoTipoConto(TipoConto tipo) {
    for (const auto& c : CodiciTipo)
        if (c.tipo == tipo) return QLatin1String(c.testo);
    return {};
}

std::optional<TipoConto> TipoContoDaTesto(const QString& testo) {
    // The match is exact, case included: "C" or an empty text names no kind.
    for (const auto& c : CodiciTipo)
        if (testo == QLatin1String(c.testo)) return c.tipo;
    return std::nullopt;
}

QString TestoNatura(NaturaConto natura) {
    return natura == NaturaConto::Economico ? QStringLiteral("e") : QStringLiteral("p");
}

std::optional<NaturaConto> NaturaDaTesto(const QString& testo) {
    if (testo == QLatin1String("p")) return NaturaConto::Patrimoniale;
    if (testo == QLatin1String("e")) return NaturaConto::Economico;
    return std::nullopt;
}

QString CodiceCompleto(TipoConto tipo, const QString& numero, const QString& mastro, const QString& conto) {
    switch (tipo) {
    // Codes are joined as text, so each part must already have its five digits: mastro "00001"
    // gives "000010000000000", which sorts before its conto "000010000500000".
    case TipoConto::Mastro: return numero + QStringLiteral("0000000000");
    case TipoConto::Conto: return mastro + numero + QStringLiteral("00000");
    default: return mastro + conto + numero;
    }
}

QString PrefissoRicercaTipo(TipoConto tipo) {
    switch (tipo) {
    case TipoConto::Sottoconto: return QStringLiteral("s");
    case TipoConto::Cliente: return QStringLiteral("c");
    case TipoConto::Fornitore:
    // Agents share the suppliers' letter, so a search by this key must still check the kind of the
    // entry found.
    case TipoConto::Agente: return QStringLiteral("f");
    default: return QStringLiteral("x");
    }
}

QString PrefissoRicercaGruppo(TipoConto tipo) {
    switch (tipo) {
    case TipoConto::Cliente:
    case TipoConto::Fornitore:
    case TipoConto::Agente: return QStringLiteral("cf");
    default: return QStringLiteral("ss");
    }
}

void ImpostaChiaviRicerca(RecPC& voce) {
    // Both keys copy the description, so call this again whenever description or kind changes. A
    // mastro "Crediti" gets "xCrediti" and "ssCrediti".
    const TipoConto tipo = TipoContoDaTesto(voce.tipoConto).value_or(TipoConto::Mastro);
    voce.ricercaTipo = PrefissoRicercaTipo(tipo) + voce.descrizione;
    voce.ricercaGruppo = PrefissoRicercaGruppo(tipo) + voce.descrizione;
}

bool VocePostabile(TipoConto tipo) { return tipo != TipoConto::Mastro && tipo != TipoConto::Conto; }

bool VocePostabile(const QString& tipoConto) {
    const auto tipo = TipoContoDaTesto(tipoConto);
    return tipo && VocePostabile(*tipo);
}

std::optional<Importo> SaldoFinale(Importo iniziale, const RecPC& voce) {
    const auto dare = Importo::daEuro(voce.progressivoDare);
    const auto avere = Importo::daEuro(voce.progressivoAvere);
    if (!dare || !avere) return std::nullopt;
    // The debit is added first and checked by itself, so a sum out of range gives nullopt even if
    // the credit would bring it back. 100,00 + 50,00 - 30,00 gives 120,00.
    const auto conDare = iniziale.piu(*dare);
    return conDare ? conDare->meno(*avere) : std::nullopt;
}

}  // namespace plimo

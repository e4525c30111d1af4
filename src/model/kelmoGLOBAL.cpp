#include "kelmoGLOBAL.h"

#include "Dateien.h"
#include "SichereAusgabe.h"

#include <cerrno>
#include <cstring>
#include <optional>

namespace kelmo {

TAntwortSatz Daten{};
bool ErsterStart = false;
bool GrafikenSpeichern = false;
std::string Kurzname;

namespace {

// Replacing the file was refused for a reason that does not keep the user
// from writing the file itself.
bool ersetzenVersperrt(const SichereAusgabe& aus)
{
    switch (aus.schritt()) {
    case SichereAusgabe::Schritt::Rechte:
        return true;
    case SichereAusgabe::Schritt::Anlegen:     // a folder the user may not write
        return aus.fehler() == EACCES || aus.fehler() == EPERM;
    case SichereAusgabe::Schritt::Umbenennen:  // a sticky folder and a file of somebody else, an
                                               // append-only folder, a file mounted on its name
        return aus.fehler() == EACCES || aus.fehler() == EPERM || aus.fehler() == EBUSY;
    default:
        return false;
    }
}

Lesebefund befundAus(const Dateistand& stand, Lesebefund::Art art)
{
    Lesebefund b;
    b.art = art;
    b.groesse = stand.groesse;
    b.kennung = stand.kennung;
    b.geaendert = stand.geaendert;
    return b;
}

Lesebefund systemfehler(int fehler)
{
    Lesebefund b;
    b.fehler = fehler;
    return b;
}

// Whatever a name refers to, looked at without opening it.
std::optional<Lesebefund> keineDatei(const Dateistand& stand)
{
    if (stand.art == Dateistand::Art::Ordner)
        return befundAus(stand, Lesebefund::Art::Ordner);
    if (stand.art != Dateistand::Art::Datei)
        return befundAus(stand, Lesebefund::Art::KeineGewoehnlicheDatei);
    return std::nullopt;
}

}  // namespace

Lesebefund SatzLesen(const std::string& datei, TAntwortSatz& satz, Leseregel regel)
{
    if (datei.empty())
        return systemfehler(ENOENT);
    const bool nurLesen = regel == Leseregel::NurLesen;
    Dateistand vorher;
    if (nurLesen) {
        // Opening alone can have effects on a device or a FIFO (a writer
        // waiting on the other end): such a name is not opened at all.
        int fehler = 0;
        const auto stand = StandVon(datei, fehler);
        if (!stand)
            return systemfehler(fehler);
        if (auto b = keineDatei(*stand))
            return *b;
        vorher = *stand;
    }
    // One byte more than a record is asked for, to see a file that grew.
    const Dateianfang anfang = DateianfangLesen(datei, !nurLesen, nurLesen ? SatzGroesse + 1 : SatzGroesse);
    if (!anfang.stand) {
        int fehler = 0;
        if (const auto stand = StandVon(datei, fehler)) {
            if (auto b = keineDatei(*stand))
                return *b;
            if (!nurLesen && !stand->schreibbits)
                return befundAus(*stand, Lesebefund::Art::OhneSchreibrecht);
        }
        return systemfehler(anfang.fehler);
    }
    const Dateistand& stand = *anfang.stand;
    Lesebefund b = befundAus(stand, Lesebefund::Art::Gelesen);
    if (auto keine = keineDatei(stand))
        b = *keine;
    else if (nurLesen && stand.kennung != vorher.kennung)
        b.art = Lesebefund::Art::KeineGewoehnlicheDatei;  // replaced between look and open
    else if (!nurLesen && !stand.schreibbits)
        b.art = Lesebefund::Art::OhneSchreibrecht;
    else if (stand.groesse < static_cast<std::int64_t>(SatzGroesse)
             || (nurLesen && stand.groesse != static_cast<std::int64_t>(SatzGroesse)))
        b.art = Lesebefund::Art::FalscheGroesse;

    if (b) {
        if (anfang.lesefehler != 0) {
            b.art = Lesebefund::Art::Systemfehler;
            b.fehler = anfang.lesefehler;
        } else if (anfang.bytes.size() != SatzGroesse) {
            b.art = Lesebefund::Art::FalscheGroesse;
            b.groesse = static_cast<std::int64_t>(anfang.bytes.size());
        }
    }
    if (anfang.schliessfehler != 0 && b) {
        b.art = Lesebefund::Art::Systemfehler;
        b.fehler = anfang.schliessfehler;
    }
    if (b)
        std::memcpy(&satz, anfang.bytes.data(), SatzGroesse);
    return b;
}

std::vector<Schaden> SchaedenIn(const TAntwortSatz& satz)
{
    std::vector<Schaden> schaeden;
    for (int n = 1; n <= AnzahlAussagen; ++n) {
        const std::int32_t a = satz.Antwort[n - 1];
        if (a < KeineAntwort || a >= AnzahlStufen)
            schaeden.push_back({n, 0, a});
    }
    const std::uint8_t teile[] = {satz.Teil1Fertig, satz.Teil2Fertig};
    for (int t = 1; t <= 2; ++t)
        if (teile[t - 1] > 1)
            schaeden.push_back({0, t, teile[t - 1]});
    return schaeden;
}

std::optional<Schaden> SchadenIn(const TAntwortSatz& satz)
{
    const auto schaeden = SchaedenIn(satz);
    return schaeden.empty() ? std::nullopt : std::optional<Schaden>(schaeden.front());
}

void SchaedenBeheben(TAntwortSatz& satz)
{
    for (auto& a : satz.Antwort)
        if (a < KeineAntwort || a >= AnzahlStufen)
            a = KeineAntwort;
    for (std::uint8_t* teil : {&satz.Teil1Fertig, &satz.Teil2Fertig})
        *teil = *teil != 0;
}

bool DatenLesen(const std::string& Dateiname)
{
    return static_cast<bool>(SatzLesen(Dateiname, Daten, Leseregel::Fortsetzen));
}

bool DatenSchreiben(const std::string& Dateiname)
{
    return SatzSchreiben(Dateiname, Daten);
}

bool SatzSchreiben(const std::string& Dateiname, const TAntwortSatz& satz)
{
    int fehler = 0;
    const auto gefolgt = Dateiname.empty() ? std::nullopt : VerweisenFolgen(Dateiname, fehler);
    if (!gefolgt)
        return false;
    const std::string& ziel = *gefolgt;

    int fehlerAlt = 0;
    const auto alt = StandVon(ziel, fehlerAlt);
    const bool vorhanden = alt.has_value();
    if (vorhanden) {
        if (alt->art != Dateistand::Art::Datei || !alt->schreibbits)
            return false;
        // A file this user may not write is not replaced either, though the
        // folder would allow it.
        if (!DarfSchreiben(ziel))
            return false;
        // Every name of the file is to see the new answers.
        if (alt->namen > 1)
            return ImOrtSchreiben(ziel, alt->kennung, &satz, SatzGroesse);
    }

    // The new record goes to a temporary file beside the old one and then
    // takes its place in one step, so a failure never costs the old file.
    SichereAusgabe aus;
    if (aus.oeffnen(ziel, SichereAusgabe::Verweis::Folgen, SichereAusgabe::Strom::Ablehnen)
        && aus.schreiben(&satz, SatzGroesse) && aus.abschliessen())
        return true;
    return vorhanden && ersetzenVersperrt(aus) && ImOrtSchreiben(ziel, alt->kennung, &satz, SatzGroesse);
}

void AlleUnbeantwortet()
{
    for (auto& a : Daten.Antwort)
        a = KeineAntwort;
}

TAntwortSatz NeuerFragebogen()
{
    TAntwortSatz satz{};
    for (auto& a : satz.Antwort)
        a = KeineAntwort;
    return satz;
}

int AnzahlBeantwortet(const TAntwortSatz& satz)
{
    int n = 0;
    for (const std::int32_t a : satz.Antwort)
        n += a >= 0 && a < AnzahlStufen;
    return n;
}

void TeilSpeichern(TAntwortSatz& satz, int teil, const std::array<std::int32_t, AussagenProTeil>& antworten)
{
    if (teil == 1)
        satz.Teil1Fertig = 1;
    else
        satz.Teil2Fertig = 1;
    for (int zeile = 1; zeile <= AussagenProTeil; ++zeile)
        satz.Antwort[AussageVon(teil, zeile) - 1] = antworten[zeile - 1];
}

}  // namespace kelmo

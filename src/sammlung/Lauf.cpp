/*
 * Turns the command line into an Aufruf, and an Aufruf into a Betrieb that already serves.
 * BefehlszeileLesen touches neither folder nor network: it only sorts arguments into values, a run
 * mode or a message. BetriebStarten then takes that result through folder, certificate, key, data
 * files and port in this order, and gives up at the first failure with a German sentence in
 * `fehler`. The address shown to participants is chosen last, from the interfaces Qt reports and
 * the name of the default route's interface.
 */
#include "Lauf.h"

#include "Dateien.h"
#include "Dienst.h"
#include "Meldungen.h"
#include "kelmo_version.h"

#include <QCommandLineParser>
#include <QHostAddress>
#include <QNetworkInterface>

#include <cstdio>

namespace kelmo::sammlung {

namespace {

// Shown as it stands; the option objects in BefehlszeileLesen carry no descriptions of their own.
// Defaults and limits are written out by hand here, so changing a default or a bound in the code
// needs the same change in this text.
const char* const Hilfe =
    "Aufruf: KELMOSammlung [OPTIONEN] ORDNER\n"
    "        KELMOSammlung [OPTIONEN]            (Fenster; der Ordner wird gewählt)\n"
    "\n"
    "Bietet den KELMO-Fragebogen den Browsern einer Seminargruppe an und schreibt\n"
    "die Antworten jeder Person als KELMO-Datendatei in den ORDNER.\n"
    "\n"
    "Die erste Zeile der Ausgabe ist die Adresse für die Teilnehmenden (auf einem\n"
    "Terminal folgt sie als QR-Code); jedes Ereignis steht als eine Zeile auf der\n"
    "Standardfehlerausgabe. Strg+C oder SIGTERM beenden den Server; alle Dateien\n"
    "sind dann vollständig.\n"
    "\n"
    "Ohne --zertifikat gehen die Antworten unverschlüsselt (HTTP) durch das Netz.\n"
    "\n"
    "Optionen:\n"
    "  --adresse ADRESSE       nur auf dieser IP-Adresse lauschen (Vorgabe: alle)\n"
    "  --port PORT             Port (Vorgabe: 8080; 0: ein freier)\n"
    "  --neuer-schluessel      neuer Schlüssel der Sammlung; bisherige Links gelten\n"
    "                          nicht mehr\n"
    "  --ergebnis-zeigen       am Ende sieht jede Person ihre neun Bereichswerte\n"
    "  --zertifikat DATEI      HTTPS mit diesem Zertifikat (PEM) ...\n"
    "  --schluessel DATEI      ... und diesem privaten Schlüssel (PEM)\n"
    "  --verbindungen N        höchstens N Verbindungen zugleich (Vorgabe: 256)\n"
    "  --je-adresse N          höchstens N davon von einer Adresse (Vorgabe: 16)\n"
    "  --personen N            höchstens N Personen in der Sammlung, die Datendateien\n"
    "                          im Ordner mitgezählt (Vorgabe: 500; bis 5000)\n"
    "  --personen-je-adresse N\n"
    "                          höchstens N neue Personen von einer Adresse\n"
    "                          (Vorgabe: 10)\n"
    "  --zeitlimit SEKUNDEN    so lange darf das Senden einer Anfrage dauern\n"
    "                          (Vorgabe: 10)\n"
    "  --fenster               das Fenster auch mit ORDNER zeigen\n"
    "  -h, --help              diese Hilfe\n"
    "  --version               die Version\n"
    "\n"
    "Rückgabewerte:\n"
    "  0  beendet (Strg+C, SIGTERM, „Beenden“)\n"
    "  2  Aufruffehler, Ordner fehlt oder ist nicht beschreibbar, Port belegt,\n"
    "     Schlüsseldatei beschädigt\n";

// Both bounds are inclusive. toInt refuses an empty text, trailing letters ("80x") and a number
// too large for an int; "70000" for a port does parse, but then fails the upper bound 65535.
std::optional<int> ganzeZahl(const QString& text, int von, int bis)
{
    bool ok = false;
    const int z = text.toInt(&ok);
    return ok && z >= von && z <= bis ? std::optional(z) : std::nullopt;
}

// Reports failure through `fehler` alone, and never clears it: the caller tests `fehler`, not the
// bytes returned, so it must be empty on entry. `was` opens the German sentence, as in "Das
// Zertifikat ... ist leer."
QByteArray lesen(const QString& datei, QString& fehler, const QString& was)
{
    const Dateianfang anfang = DateianfangLesen(DateinameBytes(datei), false, 256 * 1024);
    // `stand` is tested before it is dereferenced. Something that exists but is no plain file,
    // such as a folder, gets the same message as an unreadable one.
    if (anfang.fehler != 0 || anfang.lesefehler != 0 || !anfang.stand || anfang.stand->art != Dateistand::Art::Datei) {
        fehler = QStringLiteral("%1 %2 lässt sich nicht lesen.").arg(was, bericht::InAnfuehrung(datei));
        return QByteArray();
    }
    // A copy of the bytes, since `anfang` ends with this function.
    QByteArray inhalt(reinterpret_cast<const char*>(anfang.bytes.data()), qsizetype(anfang.bytes.size()));
    if (inhalt.isEmpty())
        fehler = QStringLiteral("%1 %2 ist leer.").arg(was, bericht::InAnfuehrung(datei));
    return inhalt;
}

}  // namespace

// The line is put together first and written with a single fwrite, so that messages from several
// threads do not mix within a line.
void Melden(const QString& text)
{
    const QByteArray zeile = (QStringLiteral("KELMOSammlung: ") + text + QLatin1Char('\n')).toUtf8();
    std::fwrite(zeile.constData(), 1, static_cast<std::size_t>(zeile.size()), stderr);
    std::fflush(stderr);
}

// `art` stays Fehler until a branch decides otherwise. The order matters: an unknown option fails
// even beside --help, while --help and --version win over bad values, which are checked only after
// them.
Aufruf BefehlszeileLesen(const QStringList& argumente)
{
    QCommandLineParser parser;
    // A single dash before a word then means the long option: "-port" is --port, not the letters
    // p, o, r and t.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // An option with a value name, here ADRESSE, requires a value; those built from a name alone
    // are plain switches.
    const QCommandLineOption adresse(QStringLiteral("adresse"), QString(), QStringLiteral("ADRESSE"));
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("PORT"));
    const QCommandLineOption neu(QStringLiteral("neuer-schluessel"));
    const QCommandLineOption ergebnis(QStringLiteral("ergebnis-zeigen"));
    const QCommandLineOption zertifikat(QStringLiteral("zertifikat"), QString(), QStringLiteral("DATEI"));
    const QCommandLineOption schluessel(QStringLiteral("schluessel"), QString(), QStringLiteral("DATEI"));
    const QCommandLineOption verbindungen(QStringLiteral("verbindungen"), QString(), QStringLiteral("N"));
    const QCommandLineOption jeAdresse(QStringLiteral("je-adresse"), QString(), QStringLiteral("N"));
    const QCommandLineOption zeitlimit(QStringLiteral("zeitlimit"), QString(), QStringLiteral("SEKUNDEN"));
    const QCommandLineOption personen(QStringLiteral("personen"), QString(), QStringLiteral("N"));
    const QCommandLineOption personenJeAdresse(QStringLiteral("personen-je-adresse"), QString(), QStringLiteral("N"));
    const QCommandLineOption fenster(QStringLiteral("fenster"));
    const QCommandLineOption hilfe(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({adresse, port, neu, ergebnis, zertifikat, schluessel, verbindungen, jeAdresse, zeitlimit,
                       personen, personenJeAdresse, fenster, hilfe, version});
    parser.addPositionalArgument(QStringLiteral("ORDNER"), QString());

    Aufruf aufruf;
    // Returns a copy of `aufruf` with whatever was read up to the error, so a caller must look at
    // `art` before using any other field.
    const auto falsch = [&aufruf](const QString& text) {
        aufruf.art = Aufruf::Art::Fehler;
        aufruf.meldung = text + QStringLiteral(" (KELMOSammlung --help zeigt den Aufruf.)");
        return aufruf;
    };
    // The parser skips the first element as the program's name; without the one put in front, the
    // first real argument would be lost.
    if (!parser.parse(QStringList{QStringLiteral("KELMOSammlung")} + argumente))
        return falsch(bericht::Lesbar(parser.errorText()));
    if (parser.isSet(hilfe)) {
        aufruf.art = Aufruf::Art::Hilfe;
        aufruf.meldung = QString::fromUtf8(Hilfe);
        return aufruf;
    }
    if (parser.isSet(version)) {
        aufruf.art = Aufruf::Art::Version;
        aufruf.meldung = QStringLiteral("KELMOSammlung %1\n").arg(QLatin1String(kelmo::Version));
        return aufruf;
    }
    // value() would quietly take the last of several, so a repeated option is refused. The
    // switches are left out because repeating them changes nothing.
    for (const QCommandLineOption* einmal : {&adresse, &port, &zertifikat, &schluessel, &verbindungen, &jeAdresse,
                                             &zeitlimit, &personen, &personenJeAdresse})
        if (parser.values(*einmal).size() > 1)
            return falsch(QStringLiteral("--%1 ist mehrfach angegeben.").arg(einmal->names().first()));
    const QStringList ordner = parser.positionalArguments();
    if (ordner.size() > 1)
        return falsch(QStringLiteral("Nur ein Ordner, bitte."));
    // Empty when no folder was given, which selects the window further down.
    aufruf.ordner = ordner.value(0);
    if (parser.isSet(adresse))
        aufruf.wahl.adresse = parser.value(adresse);
    // Apart from the table below because 0 is allowed here, and because portGewaehlt must tell an
    // explicit 8080 from the default.
    if (parser.isSet(port)) {
        const auto p = ganzeZahl(parser.value(port), 0, 65535);
        if (!p)
            return falsch(QStringLiteral("--port braucht eine Zahl von 0 bis 65535."));
        aufruf.wahl.port = *p;
        aufruf.portGewaehlt = true;
    }
    // `ziel` refers straight into `aufruf`, so the loop stores each number in place and an option
    // not given keeps its default. The lower bound is 1 for all of them: "--zeitlimit 0" is
    // refused with "1 bis 3600".
    const struct {
        const QCommandLineOption& option;
        int& ziel;
        int bis;
    } zahlen[] = {{verbindungen, aufruf.wahl.verbindungen, 10000},
                  {jeAdresse, aufruf.wahl.jeAdresse, 10000},
                  {zeitlimit, aufruf.wahl.zeitlimit, 3600},
                  {personen, aufruf.grenzen.personen, MeisteTeilnehmer},
                  {personenJeAdresse, aufruf.grenzen.jeAdresse, MeisteTeilnehmer}};
    for (const auto& z : zahlen) {
        if (!parser.isSet(z.option))
            continue;
        const auto wert = ganzeZahl(parser.value(z.option), 1, z.bis);
        if (!wert)
            return falsch(QStringLiteral("--%1 braucht eine Zahl von 1 bis %2.").arg(z.option.names().first()).arg(z.bis));
        z.ziel = *wert;
    }
    // True when exactly one of the two is given.
    if (parser.isSet(zertifikat) != parser.isSet(schluessel))
        return falsch(QStringLiteral("--zertifikat und --schluessel gehören zusammen."));
    // Both are empty without the options; BetriebStarten takes an empty certificate name as plain
    // HTTP.
    aufruf.zertifikat = parser.value(zertifikat);
    aufruf.privatSchluessel = parser.value(schluessel);
    aufruf.neuerSchluessel = parser.isSet(neu);
    aufruf.ergebnisZeigen = parser.isSet(ergebnis);
    aufruf.art = aufruf.ordner.isEmpty() || parser.isSet(fenster) ? Aufruf::Art::Fenster : Aufruf::Art::Sammeln;
    return aufruf;
}

QList<Schnittstelle> SystemSchnittstellen()
{
    QList<Schnittstelle> liste;
    for (const QNetworkInterface& schnitt : QNetworkInterface::allInterfaces()) {
        const auto art = schnitt.flags();
        // Up alone is not enough: an interface can be enabled and still not be running, and nobody
        // reaches the computer through it.
        if (!(art & QNetworkInterface::IsUp) || !(art & QNetworkInterface::IsRunning) || (art & QNetworkInterface::IsLoopBack))
            continue;
        Schnittstelle s{schnitt.name(), {}};
        // Addresses of both families are kept; RechneradressenWaehlen picks the one the server
        // listens on.
        for (const QNetworkAddressEntry& eintrag : schnitt.addressEntries())
            s.adressen << eintrag.ip().toString();
        liste << s;
    }
    return liste;
}

QList<Rechneradresse> RechneradressenWaehlen(const QString& adresse, const QList<Schnittstelle>& schnittstellen,
                                             const QString& standardroute)
{
    const bool v6 = adresse == QLatin1String("::");
    // A particular address is passed on unchanged, without checking that this computer has it.
    if (!v6 && adresse != QLatin1String("0.0.0.0"))
        return {Rechneradresse{adresse, QString(), false}};
    // With "wlp2s0" as the default route, docker0, wlp2s0, tun0 becomes wlp2s0, docker0, tun0. An
    // empty `standardroute` leaves the order as it was.
    QList<Schnittstelle> reihe;
    for (const Schnittstelle& s : schnittstellen)
        if (s.name == standardroute)
            reihe.prepend(s);
        else
            reihe << s;
    QList<Rechneradresse> gewaehlt;
    for (const Schnittstelle& s : reihe)
        for (const QString& text : s.adressen) {
            const QHostAddress ip(text);
            // Loopback is tested per address too, since one may sit on an interface that is not
            // the loopback itself.
            const bool passt = v6 ? ip.protocol() == QAbstractSocket::IPv6Protocol && !ip.isLinkLocal() && !ip.isLoopback()
                                  : ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback();
            if (passt)
                gewaehlt << Rechneradresse{ip.toString(), s.name, !standardroute.isEmpty() && s.name == standardroute};
        }
    // Keeps the result from ever being empty; BetriebStarten calls first() on it unchecked.
    if (gewaehlt.isEmpty())
        gewaehlt << Rechneradresse{v6 ? QStringLiteral("::1") : QStringLiteral("127.0.0.1"), QString(), false};
    return gewaehlt;
}

std::optional<Betrieb> BetriebStarten(const Aufruf& aufruf, QString& fehler)
{
    // The folder as the bytes its name is (DateinameBytes), not as Qt
    // would spell a name that is no UTF-8.
    const std::string ordner = DateinameBytes(aufruf.ordner);
    int systemfehler = 0;
    const auto stand = StandVon(ordner, systemfehler);
    if (!stand) {
        fehler = QStringLiteral("Der Ordner %1 existiert nicht.").arg(bericht::InAnfuehrung(aufruf.ordner));
        return std::nullopt;
    }
    if (stand->art != Dateistand::Art::Ordner) {
        fehler = QStringLiteral("%1 ist kein Ordner.").arg(bericht::InAnfuehrung(aufruf.ordner));
        return std::nullopt;
    }
    if (!DarfSchreiben(ordner)) {
        fehler = QStringLiteral("In den Ordner %1 lässt sich nicht schreiben.").arg(bericht::InAnfuehrung(aufruf.ordner));
        return std::nullopt;
    }
    // A copy, because the certificate and key go in as file contents, while `aufruf` holds only
    // their names.
    Serverwahl wahl = aufruf.wahl;
    if (!aufruf.zertifikat.isEmpty()) {
        wahl.zertifikat = lesen(aufruf.zertifikat, fehler, QStringLiteral("Das Zertifikat"));
        if (!fehler.isEmpty())
            return std::nullopt;
        wahl.privatSchluessel = lesen(aufruf.privatSchluessel, fehler, QStringLiteral("Der Schlüssel"));
        if (!fehler.isEmpty())
            return std::nullopt;
    }
    // Comes after the folder and certificate checks, so that a mistyped certificate name ends the
    // run before --neuer-schluessel can invalidate the links already handed out.
    auto schluessel = SchluesselLaden(aufruf.ordner, aufruf.neuerSchluessel, fehler);
    if (!schluessel)
        return std::nullopt;
    Betrieb betrieb;
    // The server gets the collection by reference. Being on the heap, it keeps its address when
    // `betrieb` is moved to the caller, and as the earlier member it is destroyed after the
    // server.
    betrieb.sammlung = std::make_unique<Sammlung>(aufruf.ordner, *schluessel, aufruf.grenzen);
    betrieb.sammlung->ergebnisZeigen = aufruf.ergebnisZeigen;
    // Before the server starts: until the files are read, links from an earlier run would find no
    // participant.
    if (!betrieb.sammlung->einlesen(fehler))
        return std::nullopt;
    betrieb.server = std::make_unique<Server>(*betrieb.sammlung);
    if (!betrieb.server->starten(wahl, fehler))
        return std::nullopt;
    betrieb.rechner = RechneradressenWaehlen(wahl.adresse, SystemSchnittstellen(),
                                             QString::fromStdString(StandardrouteSchnittstelle()));
    // Asked only now, since with port 0 the system settles the port when the server begins to
    // listen.
    betrieb.adresse = betrieb.server->teilnehmerAdresse(betrieb.rechner.first().adresse);
    return betrieb;
}

}  // namespace kelmo::sammlung

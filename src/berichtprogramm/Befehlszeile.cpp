/*
 * Turns the arguments into an Aufruf, carries it out and answers with an exit status.
 * BefehlszeileLauf drives it: BefehlszeileLesen parses and checks, vorbereiten loads the logo,
 * ausfuehren does the run and melden turns its Lauf into messages and a status. The checking
 * helpers return a text when something is wrong and nullopt when all is well, and the first text
 * ends the parsing. A comparison is first read like an ordinary report, and vergleichLesen then
 * copies the result into its own order. The one shared state is g_rueckmeldung, through which a
 * signal reaches the current run.
 */
#include "Befehlszeile.h"

#include "Dateien.h"
#include "Meldungen.h"
#include "Signale.h"
#include "kelmo_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace kelmo::bericht {

namespace {

// The German literal is itself the source text: translate() hands it back unchanged when no
// translator knows it in this context.
QString tr(const char* text)
{
    return QCoreApplication::translate("KELMOBericht", text);
}

// A signal handler gets no argument but the signal's number, so the run to cancel has to be
// reachable from here. Not owned: it points at a local of BefehlszeileLauf and is null outside the
// run.
Rueckmeldung* g_rueckmeldung = nullptr;

// In the signal handler (see LaufSignaleEinrichten).
void unterbrechen(int)
{
    // Null when no run is in progress; the signal then has nothing to cancel.
    if (g_rueckmeldung)
        g_rueckmeldung->abbrechen();
}

// Writes UTF-8 whatever the locale says. No line break is added: callers bring their own, or leave
// it out as the progress line does.
void schreibe(FILE* ziel, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // Written by length and not as a C string, so a null character in the text would not cut it
    // short.
    std::fwrite(bytes.constData(), 1, bytes.size(), ziel);
    // Flushed at once, so that a text without a line break shows up and the messages keep their
    // order across both streams.
    std::fflush(ziel);
}

// The command line's own options (Qt's -platform, -style, ... are not
// taken), in the order --help lists them.
struct Optionen {
    // Declared by hand and not with addHelpOption(), which would bring its own --help-all along.
    const QCommandLineOption hilfe{QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                   tr("Zeigt Hilfe zu den Optionen an.")};
    // --help-all would list Qt's own options: here it is --help.
    QCommandLineOption hilfeAlles{QStringLiteral("help-all")};
    const QCommandLineOption pdf{QStringLiteral("pdf"),
        tr("Schreibt den Bericht nach <Datei>; - schreibt ihn auf die Standardausgabe. "
           "Ohne diese Option: bei einer Datendatei ihr Name mit .pdf, bei mehreren "
           "KELMO-Gruppe.pdf neben der ersten."),
        tr("Datei")};
    // No default, so an absent --csv yields an empty name, and an empty name means no table. The
    // other outputs follow the same convention.
    const QCommandLineOption csv{QStringLiteral("csv"),
        tr("Schreibt zusätzlich die Tabelle nach <Datei> (UTF-8); - schreibt sie auf "
           "die Standardausgabe."),
        tr("Datei")};
    const QCommandLineOption ohnePdf{QStringLiteral("ohne-pdf"),
        tr("Schreibt keinen Bericht, nur die Tabelle (mit --csv).")};
    const QCommandLineOption nurGruppe{QStringLiteral("nur-gruppe"),
        tr("Nur die Gruppenübersicht, ohne die Seiten der einzelnen Personen.")};
    // With the default, value() is ";" when the option is absent. It is empty only for an explicit
    // empty value, which auftragLesen refuses.
    const QCommandLineOption trennzeichen{QStringLiteral("trennzeichen"),
        tr("Trennzeichen der Tabelle: ; (Vorgabe) oder ,"), tr("Zeichen"),
        QStringLiteral(";")};
    const QCommandLineOption beschaedigte{QStringLiteral("beschaedigte-einbeziehen"),
        tr("Nimmt auch beschädigte Datendateien (Werte, die kein KELMO-Programm schreibt) "
           "auf und wertet sie wie KELMOAuswertung; sonst werden sie genannt und ausgelassen.")};
    // The long name stands last, because mehrfach takes the last name for its message.
    const QCommandLineOption leise{QStringList{QStringLiteral("q"), QStringLiteral("leise")},
        tr("Keine Fortschritts- und Erfolgsmeldungen; Fehler werden weiter gemeldet.")};
    const QCommandLineOption anonym{QStringLiteral("anonym"),
        tr("Ersetzt im Bericht und in der Tabelle jeden Namen durch „Person 1“, „Person 2“, … "
           "(in zufälliger Reihenfolge, nie der der Datendateien) und lässt Dateinamen und Dateidaten weg.")};
    const QCommandLineOption schluessel{QStringLiteral("schluessel"),
        tr("Mit --anonym: schreibt für Sie allein die Zuordnung „Person n“ → Name und Datei als "
           "Tabelle nach <Datei>; sie steht in keinem Bericht und keiner Tabelle."),
        tr("Datei")};
    const QCommandLineOption nurVollstaendige{QStringLiteral("nur-vollstaendige"),
        tr("Die Werte der Gruppe nur aus vollständig ausgefüllten Fragebögen (beim Vergleich: "
           "beide Male vollständig); die übrigen werden im Bericht genannt.")};
    const QCommandLineOption jePerson{QStringLiteral("je-person"),
        tr("Schreibt zusätzlich je Person einen eigenen Bericht <Name>.pdf in den <Ordner> "
           "(der angelegt wird, wenn es ihn nicht gibt), mit --vergleich je Person ihr Vorher und "
           "Nachher. Ohne --pdf dann kein gemeinsamer Bericht."),
        tr("Ordner")};
    const QCommandLineOption sortierung{QStringLiteral("sortierung"),
        tr("Reihenfolge der Tabelle „Wer steht wo“: name (Vorgabe), gesamt (nach dem Gesamtwert) "
           "oder schwaechster (nach dem schwächsten Bereich), die niedrigsten zuerst."),
        tr("Art"), QStringLiteral("name")};
    // Takes one value only. NACHHER arrives as the single positional argument and so becomes the
    // one entry of auftrag.eingaben.
    const QCommandLineOption vergleich{QStringLiteral("vergleich"),
        tr("Vergleicht zwei Runden: <Vorher> und als einzige weitere Angabe NACHHER, "
           "zwei Datendateien oder zwei Ordner. Ohne --pdf: KELMO-Vergleich.pdf neben NACHHER."),
        tr("Vorher")};
    const QCommandLineOption titel{QStringLiteral("titel"),
        tr("Der Name des Seminars, im Kopf jeder Seite und auf jeder ersten Seite, "
           "z. B. „Zeitmanagement-Seminar März 2024“."),
        tr("Text")};
    const QCommandLineOption trainer{QStringLiteral("trainer"),
        tr("Wer das Seminar leitet, im Kopf jeder Seite und auf jeder ersten Seite."), tr("Name")};
    const QCommandLineOption logo{QStringLiteral("logo"),
        tr("Ein Logo (PNG oder JPEG) im Kopf jeder Seite und groß auf jeder ersten Seite. "
           "Ein Bild, das sich nicht verwenden lässt, wird genannt und weggelassen."),
        tr("Bild")};
    const QCommandLineOption ohneArbeitsblatt{QStringLiteral("ohne-arbeitsblatt"),
        tr("Ohne die Seite „Meine nächsten Schritte“ nach den Entwicklungsfeldern jeder Person.")};

    // The options that take part in a report, each to be given once.
    QList<QCommandLineOption> eigene() const
    {
        // Serves both to register the options and to find repeated ones. An option missing here is
        // rejected as unknown when parsing. Help and version are left out, so giving -h twice is
        // no error.
        return {pdf,      ohnePdf,     csv,          nurGruppe,    anonym, schluessel, nurVollstaendige,
                jePerson, sortierung,  trennzeichen, beschaedigte, leise,  vergleich,  titel,
                trainer,  logo,        ohneArbeitsblatt};
    }
};

// Sets `parser` up with the options; returns Qt's version option.
QCommandLineOption einrichten(QCommandLineParser& parser, Optionen& o)
{
    // The statuses told here come from AustrittNach and, for a cancelled run, from melden; a
    // change to either has to be repeated in this text.
    parser.setApplicationDescription(tr(
        "Schreibt aus KELMO-Datendateien einen Bericht zum Drucken (PDF, mit einer\n"
        "Gruppenübersicht bei zwei oder mehr Dateien) und eine Tabelle (CSV).\n"
        "\n"
        "Mit --vergleich VORHER NACHHER: ein Vergleich zweier Runden derselben\n"
        "Personen (zwei Datendateien einer Person, oder zwei Ordner, deren *.dat-\n"
        "Dateien nach dem Namen zu Paaren werden).\n"
        "\n"
        "Rückgabewerte:\n"
        "  0  alles geschrieben\n"
        "  1  Datendateien waren nicht lesbar oder beschädigt; jede ist mit ihrem\n"
        "     Grund genannt. Waren es einige, stehen die übrigen in den Ausgaben;\n"
        "     waren es alle, wurde nichts geschrieben. Beim Vergleich auch:\n"
        "     Personen nur in einer Runde (genannt, nicht im Vergleich).\n"
        "  2  falscher Aufruf, oder eine Ausgabe ließ sich nicht schreiben; nichts\n"
        "     geschrieben, frühere Ausgaben bleiben erhalten\n"
        "130  abgebrochen mit Strg+C (SIGINT), 143 mit SIGTERM; nichts geschrieben,\n"
        "     frühere Ausgaben bleiben erhalten\n"
        "Bei 2, 130 und 143 nennt die Meldung, was dennoch geschrieben ist: schon\n"
        "fertige Berichte je Person, der Teil, den ein Datenstrom schon bekam, eine\n"
        "Ausgabe, die ganz geschrieben war, bevor das System einer anderen ihren\n"
        "Namen verweigerte."));
    // Has to come before addOptions, because the parser keeps its own copy of each option and
    // would not see a flag set later.
    o.hilfeAlles.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({o.hilfe, o.hilfeAlles});
    // Qt makes this option itself, so its return value is the handle by which BefehlszeileLesen
    // can ask for it. The order of the add calls is the order of the help.
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOptions(o.eigene());
    // This only feeds the help text. The parser accepts any number of positional arguments, none
    // included; auftragLesen does the counting.
    parser.addPositionalArgument(QStringLiteral("DATEI"),
        tr("KELMO-Datendateien (je 264 Byte), eine oder mehrere; ein Ordner steht für seine "
           "*.dat-Dateien. Namen, die mit - beginnen, nach -- oder als ./-name."),
        QStringLiteral("DATEI..."));

    return version;
}

// Builds the result for a wrong call: the reason, then a pointer to --help, each on its own line.
// The text goes in as it comes, so whatever the user typed has to be made readable beforehand, as
// with Lesbar(parser.errorText()).
Aufruf fehlerAufruf(const QString& text)
{
    Aufruf aufruf;
    aufruf.art = Aufruf::Art::Fehler;
    aufruf.meldung = QStringLiteral("KELMOBericht: ") + text + QLatin1Char('\n')
        + tr("Alle Optionen zeigt: %1 --help").arg(QCoreApplication::applicationName()) + QLatin1Char('\n');
    return aufruf;
}

// An option given twice, one of which would be dropped without a word.
std::optional<QString> mehrfach(const QCommandLineParser& parser, const QList<QCommandLineOption>& optionen)
{
    // One entry for each occurrence, under the name that was typed: "-q --leise" gives q and
    // leise.
    const QStringList gegeben = parser.optionNames();
    for (const QCommandLineOption& option : optionen) {
        const QStringList namen = option.names();
        // Counts over all names of the option, so that short and long forms add up: q and leise
        // make 2, and the message names --leise.
        if (std::count_if(gegeben.cbegin(), gegeben.cend(), [&](const QString& n) { return namen.contains(n); }) > 1)
            return tr("--%1 ist mehrfach angegeben; jede Option gilt nur einmal.").arg(namen.last());
    }
    return std::nullopt;
}

// The spelling has to match exactly, capitals too: "Name" is refused. On an error `sortierung`
// keeps its value.
std::optional<QString> sortierungLesen(const QString& art, Sortierung& sortierung)
{
    if (art == QLatin1String("name"))
        sortierung = Sortierung::Name;
    else if (art == QLatin1String("gesamt"))
        sortierung = Sortierung::Gesamt;
    else if (art == QLatin1String("schwaechster"))
        sortierung = Sortierung::Schwaechster;
    else
        return tr("Unbekannte Sortierung %1: erlaubt sind name, gesamt und schwaechster.").arg(InAnfuehrung(art));
    return std::nullopt;
}

// The outputs: the report (by default beside the inputs), the table, the
// PDFs per person and the key. Whether two of them land in one place, the
// run checks before it reads anything.
std::optional<QString> ausgabenLesen(const QCommandLineParser& parser, const Optionen& o, Auftrag& auftrag)
{
    // An empty name would later read as "no report" and the option would be dropped silently, so
    // it is refused here. The same holds for the other names checked below.
    if (parser.isSet(o.pdf) && parser.value(o.pdf).isEmpty())
        return tr("Leerer Name für den Bericht.");
    if (parser.isSet(o.csv) && parser.value(o.csv).isEmpty())
        return tr("Leerer Name für die Tabelle.");
    // Without the report the table has to be there. --je-person does not replace it: that option
    // already leaves out the joint report unless --pdf is given.
    if (parser.isSet(o.ohnePdf) && (parser.isSet(o.pdf) || !parser.isSet(o.csv)))
        return tr("--ohne-pdf verlangt --csv und schließt --pdf aus.");
    if (parser.isSet(o.jePerson) && parser.value(o.jePerson).isEmpty())
        return tr("--je-person braucht einen Ordner.");
    const bool vergleichen = parser.isSet(o.vergleich);
    auftrag.jePerson = parser.value(o.jePerson);
    // auftrag.pdf stays empty, meaning no joint report, with --ohne-pdf or with --je-person alone.
    // --je-person together with --pdf writes both; with neither of them the default name applies.
    // front() relies on auftragLesen having made sure of exactly one input for a comparison.
    if (!parser.isSet(o.ohnePdf) && (parser.isSet(o.pdf) || auftrag.jePerson.isEmpty()))
        auftrag.pdf = parser.isSet(o.pdf) ? parser.value(o.pdf)
                      : vergleichen       ? StandardVergleichName(parser.value(o.vergleich), auftrag.eingaben.front())
                                          : StandardPdfName(auftrag.eingaben);
    // The earlier report of that name among the inputs (a second run over
    // ./kurs/*) is no data file: not read, but replaced.
    if (!parser.isSet(o.pdf) && !vergleichen && !auftrag.pdf.isEmpty())
        auftrag.eingaben = OhneFruehererBericht(auftrag.eingaben, auftrag.pdf);
    auftrag.csv = parser.value(o.csv);
    auftrag.anonym = parser.isSet(o.anonym);
    // Without --anonym there are no numbered persons for a key to resolve.
    if (parser.isSet(o.schluessel) && !auftrag.anonym)
        return tr("--schluessel gilt nur mit --anonym.");
    if (parser.isSet(o.schluessel) && parser.value(o.schluessel).isEmpty())
        return tr("Leerer Name für den Schlüssel.");
    auftrag.schluessel = parser.value(o.schluessel);
    return std::nullopt;
}

// The report's order: its inputs, outputs and the form of its pages.
std::optional<QString> auftragLesen(const QCommandLineParser& parser, const Optionen& o, Auftrag& auftrag)
{
    // Set before ausgabenLesen runs, which derives the default names from the inputs and may take
    // an earlier report out of them.
    auftrag.eingaben = parser.positionalArguments();
    // Checked ahead of the empty list, so that a comparison without NACHHER gets the message that
    // explains both arguments.
    if (parser.isSet(o.vergleich) && auftrag.eingaben.size() != 1)
        return tr("--vergleich verlangt zwei Angaben: VORHER und NACHHER (zwei Datendateien oder zwei "
                  "Ordner), z. B. --vergleich kurs-mai kurs-juli");
    if (auftrag.eingaben.isEmpty())
        return tr("Keine Datendatei angegeben.");
    const QString zeichen = parser.value(o.trennzeichen);
    if (zeichen != QLatin1String(";") && zeichen != QLatin1String(","))
        return tr("Ungültiges Trennzeichen %1: erlaubt sind ; und ,").arg(InAnfuehrung(zeichen));
    // front() is valid because the check above let only a string of exactly one character through.
    auftrag.trennzeichen = zeichen.front();
    if (const auto grund = sortierungLesen(parser.value(o.sortierung), auftrag.sortierung))
        return grund;
    if (const auto grund = ausgabenLesen(parser, o, auftrag))
        return grund;
    auftrag.nurGruppe = parser.isSet(o.nurGruppe);
    auftrag.nurVollstaendige = parser.isSet(o.nurVollstaendige);
    auftrag.beschaedigteEinbeziehen = parser.isSet(o.beschaedigte);
    auftrag.seminar.titel = parser.value(o.titel);
    auftrag.seminar.trainer = parser.value(o.trainer);
    // The option switches the page off, hence the negation: without it the worksheet is included.
    auftrag.arbeitsblatt = !parser.isSet(o.ohneArbeitsblatt);
    // Only a missing name is a wrong call. The picture itself is read later by vorbereiten, where
    // an unusable one costs just the logo and not the run.
    if (parser.isSet(o.logo) && parser.value(o.logo).isEmpty())
        return tr("--logo braucht ein Bild.");
    return std::nullopt;
}

// --vergleich: the two rounds paired, with the report's outputs and choices.
std::optional<QString> vergleichLesen(const QCommandLineParser& parser, const Optionen& o, Aufruf& aufruf)
{
    // Already filled by auftragLesen: this function reads the finished order and must run after
    // it.
    const Auftrag& auftrag = aufruf.auftrag;
    // Refused and not ignored, since neither choice is passed on to the comparison below.
    if (auftrag.nurGruppe || !auftrag.arbeitsblatt)
        return tr("--nur-gruppe und --ohne-arbeitsblatt gelten nicht mit --vergleich.");
    const Paarung paarung = PaareBilden(parser.value(o.vergleich), auftrag.eingaben.front());
    if (!paarung.fehler.isEmpty())
        return paarung.fehler;
    VergleichAuftrag& v = aufruf.vergleich;
    // Copied field by field: a choice newly added to Auftrag has no effect on comparisons until it
    // is copied here too.
    v.paare = paarung.paare;
    v.pdf = auftrag.pdf;
    v.csv = auftrag.csv;
    v.anonym = auftrag.anonym;
    v.trennzeichen = auftrag.trennzeichen;
    v.beschaedigteEinbeziehen = auftrag.beschaedigteEinbeziehen;
    v.schluessel = auftrag.schluessel;
    v.nurVollstaendige = auftrag.nurVollstaendige;
    v.nurVorher = paarung.nurVorher;
    v.nurNachher = paarung.nurNachher;
    v.jePerson = auftrag.jePerson;
    // The logo is not in it yet; vorbereiten puts it into both orders.
    v.seminar = auftrag.seminar;
    // Kept a second time for the command line's own use: vorbereiten names these people, and
    // melden raises the status to 1 because of them.
    aufruf.nurVorher = paarung.nurVorher;
    aufruf.nurNachher = paarung.nurNachher;
    return std::nullopt;
}

}  // namespace

// The order of the checks decides what wins. A parsing error or a repeated option comes before
// help, help before version, and both before any complaint about inputs, so --help works without a
// data file.
Aufruf BefehlszeileLesen(const QStringList& argumente)
{
    // Used with parse() and not process(), which would print and end the process by itself on an
    // error, --help or --version. Here each outcome goes back to the caller.
    QCommandLineParser parser;
    Optionen o;
    const QCommandLineOption version = einrichten(parser, o);
    // The parser's text names what was given, which may hold anything.
    if (!parser.parse(argumente))
        return fehlerAufruf(Lesbar(parser.errorText()));
    if (const auto grund = mehrfach(parser, o.eigene()))
        return fehlerAufruf(*grund);
    Aufruf aufruf;
    if (parser.isSet(o.hilfe) || parser.isSet(o.hilfeAlles)) {
        aufruf.art = Aufruf::Art::Hilfe;
        // helpText() only returns the text, where showHelp() would exit.
        aufruf.meldung = parser.helpText();
        return aufruf;
    }
    if (parser.isSet(version)) {
        aufruf.art = Aufruf::Art::Version;
        aufruf.meldung = QCoreApplication::applicationName() + QLatin1Char(' ')
            + QString::fromLatin1(kelmo::Version) + QLatin1Char('\n');
        return aufruf;
    }
    if (const auto grund = auftragLesen(parser, o, aufruf.auftrag))
        return fehlerAufruf(*grund);
    aufruf.logo = parser.value(o.logo);
    aufruf.leise = parser.isSet(o.leise);
    aufruf.art = Aufruf::Art::Erstellen;
    // Last, because the comparison builds on the finished order. If the pairing fails, a fresh
    // error result is returned and the one filled so far is dropped.
    if (parser.isSet(o.vergleich)) {
        if (const auto grund = vergleichLesen(parser, o, aufruf))
            return fehlerAufruf(*grund);
        aufruf.art = Aufruf::Art::Vergleichen;
    }
    return aufruf;
}

namespace {

// A logo that cannot be used is named, and the pages are made without it;
// people of one round only are named, they are in no pair.
void vorbereiten(Aufruf& aufruf)
{
    if (!aufruf.logo.isEmpty()) {
        QImage logo;
        if (const auto grund = LogoLaden(aufruf.logo, logo))
            schreibe(stderr, tr("KELMOBericht: Logo %1 nicht verwendet: %2\n").arg(InAnfuehrung(aufruf.logo), *grund));
        // Set in both orders, so that it does not matter here which of the two the run will use.
        aufruf.auftrag.seminar.logo = aufruf.vergleich.seminar.logo = logo;
    }
    // Both lists are empty unless rounds are compared. The names appear even with --leise, since
    // they are the reason for a status of 1.
    for (const QString& name : aufruf.nurVorher)
        schreibe(stderr, tr("KELMOBericht: nur vorher: %1\n").arg(Lesbar(name)));
    for (const QString& name : aufruf.nurNachher)
        schreibe(stderr, tr("KELMOBericht: nur nachher: %1\n").arg(Lesbar(name)));
}

// The run, with a progress line on a terminal.
Lauf ausfuehren(const Aufruf& aufruf, Rueckmeldung& rueckmeldung)
{
    // When false, the slot below stays connected but writes nothing.
    const bool terminal = !aufruf.leise && FortschrittszeileMoeglich();
    // The slot holds references to locals of this function while `rueckmeldung` lives on after it,
    // so the connection has to be cut before returning.
    const QMetaObject::Connection zeile = QObject::connect(&rueckmeldung, &Rueckmeldung::fortschritt, &rueckmeldung,
                                                           [&](Phase phase, int erledigt, int gesamt) {
        // \r goes back to the start of the line and \033[K clears it, so a short text leaves no
        // rest of a longer one before it. Without a line break the next step overwrites it.
        if (terminal)
            schreibe(stderr, QStringLiteral("\r\033[KKELMOBericht: %1 …").arg(FortschrittText(phase, erledigt, gesamt)));
    });
    const Lauf lauf = aufruf.art == Aufruf::Art::Vergleichen ? VergleichErstellen(aufruf.vergleich, &rueckmeldung)
                                                             : Erstelle(aufruf.auftrag, &rueckmeldung);
    // Cut before the line is cleared, so that no late progress signal draws it again.
    QObject::disconnect(zeile);
    if (terminal)
        schreibe(stderr, QStringLiteral("\r\033[K"));
    return lauf;
}

// What a run that went to the end wrote, unless quiet.
void geschriebenMelden(const Aufruf& aufruf, const Lauf& lauf)
{
    // Valid for a comparison as well, whose output names were copied from this order.
    const Auftrag& a = aufruf.auftrag;
    const auto wohin = [](const QString& name) {
        return name == QLatin1String("-") ? tr("auf die Standardausgabe") : InAnfuehrung(name);
    };
    // These messages go to stderr, because stdout may be carrying the PDF or the table itself.
    if (!a.pdf.isEmpty())
        schreibe(stderr, (aufruf.art == Aufruf::Art::Vergleichen ? tr("KELMOBericht: Vergleich geschrieben: %1 (%2)\n")
                                                                  : tr("KELMOBericht: Bericht geschrieben: %1 (%2)\n"))
                             .arg(wohin(a.pdf), PersonenText(lauf.gelesen)));
    if (!a.csv.isEmpty())
        schreibe(stderr, tr("KELMOBericht: Tabelle geschrieben: %1 (%2)\n").arg(wohin(a.csv), PersonenText(lauf.gelesen)));
    if (!a.schluessel.isEmpty())
        schreibe(stderr, tr("KELMOBericht: Schlüssel geschrieben: %1 (%2)\n")
                             .arg(wohin(a.schluessel), PersonenText(lauf.gelesen)));
    // Counts the entries of lauf.jePerson and not the people read, unlike the messages above.
    if (!a.jePerson.isEmpty())
        schreibe(stderr, tr("KELMOBericht: Berichte je Person geschrieben: %1 in %2\n")
                             .arg(DateienText(lauf.jePerson.size()), InAnfuehrung(a.jePerson)));
}

// The messages after the run, and the exit status.
int melden(const Aufruf& aufruf, const Lauf& lauf, int signal)
{
    const Auftrag& a = aufruf.auftrag;
    // Named even with --leise, since each one left out makes the status 1. The duplicates below do
    // not affect the status and are therefore only a courtesy.
    for (const Fehlerhaft& f : lauf.fehlerhaft)
        schreibe(stderr, tr("KELMOBericht: %1 ausgelassen: %2\n").arg(InAnfuehrung(f.datei), f.grund));
    if (!aufruf.leise)
        for (const Doppelt& d : lauf.doppelt)
            schreibe(stderr, tr("KELMOBericht: %1 ist dieselbe Datei wie %2 und zählt nur einmal.\n")
                                 .arg(InAnfuehrung(d.datei), InAnfuehrung(d.wie)));
    const QString teilweise = TeilweiseGeschrieben(lauf, a.jePerson);
    // Lists each result without a default, so that a compiler can warn when a new one is added.
    switch (lauf.ergebnis) {
    case Ergebnis::Abgebrochen:
        schreibe(stderr, teilweise.isEmpty()
                             ? tr("KELMOBericht: abgebrochen, nichts geschrieben; frühere Ausgaben sind unverändert.\n")
                             : tr("KELMOBericht: abgebrochen; %1; sonst ist nichts geschrieben, alle anderen früheren "
                                  "Ausgaben sind unverändert.\n").arg(teilweise));
        // The shell's convention for an end by signal: SIGINT is 2 and gives 130, SIGTERM is 15
        // and gives 143. With no signal recorded (0), SIGINT is assumed.
        return 128 + (signal ? signal : SIGINT);
    case Ergebnis::AusgabeFehler:
        schreibe(stderr, QStringLiteral("KELMOBericht: %1\n").arg(lauf.ausgabeFehler));
        if (!teilweise.isEmpty())
            schreibe(stderr, tr("KELMOBericht: %1; sonst ist nichts geschrieben.\n").arg(teilweise));
        // Yields 2 here whatever was read, because AustrittNach looks at the output error first.
        return AustrittNach(lauf);
    // Both go on below, where the counts and not this value decide between 0 and 1.
    case Ergebnis::EingabenFehlerhaft:
    case Ergebnis::Erfolg:
        break;
    }
    // Ends before the success messages, which would otherwise name outputs that do not exist. The
    // status is 1.
    if (lauf.gelesen == 0) {
        schreibe(stderr, aufruf.art == Aufruf::Art::Vergleichen
                             ? tr("KELMOBericht: kein lesbares Paar vorher – nachher, nichts geschrieben.\n")
                             : tr("KELMOBericht: keine lesbare Datendatei, nichts geschrieben.\n"));
        return AustrittNach(lauf);
    }
    // Cannot occur in a comparison, where --nur-gruppe is refused. It is said even with --leise,
    // because the report differs from what was ordered.
    if (a.nurGruppe && lauf.gelesen == 1 && !a.pdf.isEmpty())
        schreibe(stderr, tr("KELMOBericht: --nur-gruppe: eine Gruppe braucht mindestens zwei Personen; "
                            "der Bericht enthält die Seiten der einen Person.\n"));
    if (!aufruf.leise)
        geschriebenMelden(aufruf, lauf);
    // With five pairs read without error and one person found only in VORHER, the outputs are
    // complete and the status is still 1.
    return AustrittNach(lauf, !aufruf.nurVorher.isEmpty() || !aufruf.nurNachher.isEmpty());
}

}  // namespace

int BefehlszeileLauf(int argc, char** argv)
{
    // The arguments are the program's own, each read as the bytes it is
    // (a file name need not be UTF-8). Qt's application object sees only
    // the program's name, so that a file called -platform, -style or
    // -reverse stays a file name.
    QStringList argumente;
    // Starts at 0, because the parser expects the program's name as the first entry and skips it.
    for (int i = 0; i < argc; ++i)
        argumente << DateinameText(argv[i]);
    char programmname[] = "KELMOBericht";
    // argv may be empty, hence the name of our own. Qt keeps referring to this array and to the
    // count below, so both are declared before `app` and outlive it.
    char* nurProgramm[] = {argc > 0 ? argv[0] : programmname, nullptr};
    int nurProgrammAnzahl = 1;
    // The command line shows no window: it runs on the offscreen platform,
    // so it needs no display and a DISPLAY naming no server cannot stop it.
    qputenv("QT_QPA_PLATFORM", "offscreen");

    // Ahead of the application object, so that it is already in effect while Qt starts up.
    QtMeldungenLesbar();
    QGuiApplication app(nurProgrammAnzahl, nurProgramm);
    // Before parsing, since the error and version texts ask for this name.
    QCoreApplication::setApplicationName(QStringLiteral("KELMOBericht"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kelmo::Version));
    // Qt's own parser texts in German, loaded before parsing.
    QTranslator qtTexte;
    // A missing translation is no error: Qt's texts then stay English. installTranslator takes no
    // ownership, so qtTexte has to live as long as the texts are needed.
    if (qtTexte.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexte);

    Aufruf aufruf = BefehlszeileLesen(argumente);
    switch (aufruf.art) {
    case Aufruf::Art::Hilfe:
    case Aufruf::Art::Version:
        // Asked for, so it goes to stdout and can be piped; a wrong call below reports on stderr.
        schreibe(stdout, aufruf.meldung);
        return AllesGut;
    case Aufruf::Art::Fehler:
        schreibe(stderr, aufruf.meldung);
        return Bedienfehler;
    case Aufruf::Art::Erstellen:
    case Aufruf::Art::Vergleichen:
        break;
    }
    vorbereiten(aufruf);
    // Ctrl+C or SIGTERM cancels at the next step, or a wait for a stream at
    // once, up to the moment the outputs take their names: nothing is
    // written and no earlier output is touched (but for the PDFs per person
    // written before, which the message counts).
    Rueckmeldung rueckmeldung;
    // Set before the handler is installed, so that the first signal already finds its run.
    g_rueckmeldung = &rueckmeldung;
    LaufSignaleEinrichten(unterbrechen);
    // Once the outputs have taken their names a signal cancels nothing: it
    // ends the messages still to be written (a write into a full pipe gives
    // up at once), and the status is still the run's, so that 130 and 143
    // never stand for outputs that were written.
    struct Aufheben {
        // Runs after melden has returned its status and, being declared after `rueckmeldung`,
        // before that object is destroyed. The handler is taken away first and the pointer cleared
        // second.
        ~Aufheben()
        {
            LaufSignaleAufheben();
            g_rueckmeldung = nullptr;
        }
    } aufheben;
    const Lauf lauf = ausfuehren(aufruf, rueckmeldung);
    // Read before the messages are written, so that a signal arriving during them does not count
    // as the one that cancelled the run.
    const int signal = AbbruchSignal();
    return melden(aufruf, lauf, signal);
}

}  // namespace kelmo::bericht

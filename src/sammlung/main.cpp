// KELMOSammlung: the questionnaire for the browsers of a seminar group,
// writing each participant's answers as a data file into one folder.
#include "Dateien.h"
#include "Fenster.h"
#include "Meldungen.h"
#include "Lauf.h"
#include "QrCode.h"
#include "Dienst.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace kelmo;
using namespace kelmo::sammlung;

namespace {

int befehlszeile(const Aufruf& aufruf, int endsignale)
{
    QString fehler;
    auto betrieb = BetriebStarten(aufruf, fehler);
    if (!betrieb) {
        Melden(fehler);
        return Bedienfehler;
    }
    // The address first and alone on its line: scripts read it from there.
    std::printf("%s\n", betrieb->adresse.toUtf8().constData());
    if (AusgabeIstTerminal())
        std::printf("%s", QrAlsText(QrCodeVon(betrieb->adresse)).toUtf8().constData());
    std::fflush(stdout);
    Melden(QStringLiteral("sammelt in %1: %2")
               .arg(kelmo::bericht::InAnfuehrung(aufruf.ordner), betrieb->sammlung->zusammenfassung()));
    if (!betrieb->server->verschluesselt())
        Melden(QStringLiteral("unverschlüsselt (HTTP): Die Antworten gehen unverschlüsselt durch das Netz."));
    betrieb->sammlung->setzeBeobachter([](const Ereignis& e) {
        if (!e.text.isEmpty())
            Melden(e.text);
    });
    AufEndsignalWarten(endsignale);
    betrieb->server->beenden();
    betrieb->sammlung->setzeBeobachter({});
    Melden(QStringLiteral("beendet – ") + betrieb->sammlung->zusammenfassung());
    return AllesGut;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!StandardkanaeleOeffnen())
        return Bedienfehler;
    // Before any thread: the signals only write into a pipe from now on.
    const int endsignale = EndsignalLeitung();
    // The arguments are the program's own, each read as the bytes it is (a
    // folder's name need not be UTF-8). Qt's application object sees only
    // the program's name, so that a folder called -platform or -style stays
    // a folder.
    QStringList argumente;
    for (int i = 1; i < argc; ++i)
        argumente << DateinameText(argv[i]);
    char programmname[] = "KELMOSammlung";
    char* nurProgramm[] = {argc > 0 ? argv[0] : programmname, nullptr};
    int nurProgrammAnzahl = 1;
    const Aufruf aufruf = BefehlszeileLesen(argumente);
    switch (aufruf.art) {
    case Aufruf::Art::Hilfe:
    case Aufruf::Art::Version:
        std::printf("%s", aufruf.meldung.toUtf8().constData());
        return AllesGut;
    case Aufruf::Art::Fehler:
        Melden(aufruf.meldung);
        return Bedienfehler;
    case Aufruf::Art::Fenster:
        return FensterLauf(nurProgrammAnzahl, nurProgramm, aufruf, endsignale);
    case Aufruf::Art::Sammeln:
        break;
    }
    QCoreApplication app(nurProgrammAnzahl, nurProgramm);
    return befehlszeile(aufruf, endsignale);
}

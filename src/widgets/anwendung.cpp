#include "anwendung.h"

#include "Fenstersystem.h"
#include "fenster.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace kelmo {

namespace {
QString titel;
}

QString Anwendungstitel() { return titel; }

void SetzeAnwendungstitel(const QString& neu) { titel = neu; }

QString KeineAnzeigeMeldung(const char* programm)
{
    return QStringLiteral("%1: kein Bildschirm gefunden (DISPLAY ist nicht gesetzt); "
                          "bitte in einer grafischen Sitzung starten.")
        .arg(QString::fromLatin1(programm));
}

namespace {

struct Meldung {
    QtMsgType typ;
    QByteArray kategorie;
    QString text;
};

const char* ueberwachtesProgramm = nullptr;
QString keineAnzeigeHinweis;  // the line below "kein Bildschirm gefunden", if any
QtMessageHandler vorherigeAusgabe = nullptr;
QList<Meldung> zurueckgehalten;

QString AnzeigeUnerreichbarMeldung()
{
    QStringList gesetzt;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            gesetzt << QStringLiteral("%1=%2").arg(QLatin1String(name), qEnvironmentVariable(name));
    }
    // Where the platform cannot tell beforehand (AnzeigeVorhanden), the
    // toolkit finds none to reach.
    if (gesetzt.isEmpty())
        return keineAnzeigeHinweis.isEmpty() ? KeineAnzeigeMeldung(ueberwachtesProgramm)
                                             : KeineAnzeigeMeldung(ueberwachtesProgramm) + u'\n' + keineAnzeigeHinweis;
    return QStringLiteral("%1: der Bildschirm ist nicht erreichbar (%2); bitte in einer grafischen Sitzung starten.")
        .arg(QString::fromLatin1(ueberwachtesProgramm), gesetzt.join(QStringLiteral(", ")));
}

void BeimStart(QtMsgType typ, const QMessageLogContext& kontext, const QString& text)
{
    if (typ != QtFatalMsg) {
        zurueckgehalten.append({typ, QByteArray(kontext.category), text});
        return;
    }
    // The only fatal error of the start is a platform that cannot be set up.
    std::fprintf(stderr, "%s\n", qPrintable(AnzeigeUnerreichbarMeldung()));
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

void AnzeigeUeberwachen(const char* programm)
{
    ueberwachtesProgramm = programm;
    vorherigeAusgabe = qInstallMessageHandler(BeimStart);
}

void AnzeigeErreicht()
{
    qInstallMessageHandler(vorherigeAusgabe);
    for (const Meldung& m : std::as_const(zurueckgehalten)) {
        const QMessageLogContext kontext(nullptr, 0, nullptr, m.kategorie.constData());
        if (vorherigeAusgabe)
            vorherigeAusgabe(m.typ, kontext, m.text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(m.typ, kontext, m.text)));
    }
    zurueckgehalten.clear();
}

void RichteAnwendungEin(QApplication& app, const QString& neuerTitel, const QString& programm)
{
    SetzeAnwendungstitel(neuerTitel);
    // Not the display name: Qt would append it to every window caption.
    // The program's own name: it is the window class, by which a desktop
    // tells the programs' windows apart.
    QApplication::setApplicationName(programm);
    QApplication::setOrganizationName(QStringLiteral("Vandrik-QXT"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    LadeRessourcen();
    QIcon icon;
    // Every file added is decoded at once; the large sizes are for the
    // desktop, which takes them from the installed icon theme.
    for (int groesse : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/kelmo/icon-%1.png").arg(groesse), QSize(groesse, groesse));
    QApplication::setWindowIcon(icon);

    // The standard dialogs speak German whatever the user's locale.
    static QTranslator qtbase;
    if (qtbase.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtbase);

    LeiteTastenZumModalenFenster();
}

int FensterprogrammLauf(int argc, char** argv, const char* programm, const QString& titel,
                        const std::function<int()>& ablauf, const QString& hinweis)
{
    if (!AnzeigeVorhanden()) {
        std::fprintf(stderr, "%s\n", qPrintable(KeineAnzeigeMeldung(programm)));
        if (!hinweis.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(hinweis));
        return 1;
    }
    // What needs no screen runs on the second core while the toolkit
    // connects to the screen.
    Startvorbereitung vorbereitung;
    keineAnzeigeHinweis = hinweis;
    AnzeigeUeberwachen(programm);
    QApplication app(argc, argv);
    AnzeigeErreicht();
    RichteAnwendungEin(app, titel, QString::fromLatin1(programm));
    vorbereitung.abwarten();
    return ablauf();
}

}  // namespace kelmo

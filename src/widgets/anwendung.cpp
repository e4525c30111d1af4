#include "anwendung.h"

#include "fenster.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kelmo {

namespace {
QString titel;
}

QString Anwendungstitel() { return titel; }

void SetzeAnwendungstitel(const QString& neu) { titel = neu; }

bool AnzeigeVorhanden()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;  // the caller chose a platform and knows what it does
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString KeineAnzeigeMeldung(const char* programm)
{
    return QStringLiteral("%1: kein Bildschirm gefunden (DISPLAY ist nicht gesetzt); "
                          "bitte in einer grafischen Sitzung starten.")
        .arg(QString::fromLatin1(programm));
}

void RichteAnwendungEin(QApplication& app, const QString& neuerTitel, const QString& programm)
{
    SetzeAnwendungstitel(neuerTitel);
    // Not the display name: Qt would append it to every window caption.
    // The program's own name: it is the window class, by which a desktop
    // tells the two programs' windows apart.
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
}

}  // namespace kelmo

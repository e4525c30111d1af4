// Start-up that every windowed program shares.
#pragma once

#include <QString>
#include <functional>

class QApplication;

namespace kelmo {

// The application title: task bar name and caption of plain message boxes.
QString Anwendungstitel();
void SetzeAnwendungstitel(const QString& titel);

// Without a screen (AnzeigeVorhanden in Fenstersystem.h) the caller prints
// this one clear line instead of the toolkit's own error.
QString KeineAnzeigeMeldung(const char* programm);

// From here until AnzeigeErreicht(): when the toolkit cannot reach the
// screen that is set (a DISPLAY with no server behind it, a WAYLAND_DISPLAY
// without a compositor), the program says so in one line and ends with
// status 1 instead of the toolkit's abort. The toolkit's messages of that
// time are held back and passed on once the screen is reached.
void AnzeigeUeberwachen(const char* programm);
void AnzeigeErreicht();

// Title, program name, icon and Qt's German translations for every
// standard dialog.
void RichteAnwendungEin(QApplication& app, const QString& titel, const QString& programm);

// The start every windowed program shares: without a screen one clear line
// (and `hinweis` below it, if any) and status 1; otherwise the application
// object, set up as above, and `ablauf`, whose result is the exit status.
int FensterprogrammLauf(int argc, char** argv, const char* programm, const QString& titel,
                        const std::function<int()>& ablauf, const QString& hinweis = QString());

}  // namespace kelmo

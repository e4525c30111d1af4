/*
 * Starts the evaluation: opens the standard channels, or ends with exit code 1, then shows the
 * overview window until Qt's event loop ends.
 */
#include "KELMOAusw.h"
#include "Dateien.h"
#include "anwendung.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (!kelmo::StandardkanaeleOeffnen())
        return 1;
    return kelmo::FensterprogrammLauf(argc, argv, "KELMOAuswertung", QStringLiteral("KELMO Auswertung Vandrik-QXT"), [] {
        kelmo::Tkelmoauswfrm kelmoauswfrm;
        kelmoauswfrm.show();
        return QApplication::exec();
    });
}

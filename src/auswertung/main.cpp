#include "KELMOAusw.h"
#include "anwendung.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (!kelmo::AnzeigeVorhanden()) {
        std::fprintf(stderr, "%s\n", qPrintable(kelmo::KeineAnzeigeMeldung("KELMOAuswertung")));
        return 1;
    }
    QApplication app(argc, argv);
    kelmo::RichteAnwendungEin(app, QStringLiteral("KELMO Auswertung Vandrik-QXT"), QStringLiteral("KELMOAuswertung"));
    kelmo::Tkelmoauswfrm kelmoauswfrm;
    // The start sequence waits for the window's first activation; without a
    // window manager nobody else would give it.
    kelmoauswfrm.show();
    kelmoauswfrm.activateWindow();
    return app.exec();
}

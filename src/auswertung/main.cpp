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
    kelmo::AnzeigeUeberwachen("KELMOAuswertung");
    QApplication app(argc, argv);
    kelmo::AnzeigeErreicht();
    kelmo::RichteAnwendungEin(app, QStringLiteral("KELMO Auswertung Vandrik-QXT"), QStringLiteral("KELMOAuswertung"));
    kelmo::Tkelmoauswfrm kelmoauswfrm;
    kelmoauswfrm.show();
    return app.exec();
}

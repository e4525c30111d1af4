#include "KELMO0.h"
#include "anwendung.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (!kelmo::AnzeigeVorhanden()) {
        std::fprintf(stderr, "%s\n", qPrintable(kelmo::KeineAnzeigeMeldung("KELMO")));
        return 1;
    }
    kelmo::AnzeigeUeberwachen("KELMO");
    QApplication app(argc, argv);
    kelmo::AnzeigeErreicht();
    kelmo::RichteAnwendungEin(app, QStringLiteral("KELMO Selvaron Vandrik-QXT"), QStringLiteral("KELMO"));
    kelmo::Tkelmo0frm kelmo0frm;
    kelmo0frm.show();
    return app.exec();
}

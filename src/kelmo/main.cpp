/*
 * Returns 1 if the standard channels cannot be opened, else hands FensterprogrammLauf the welcome
 * window and its event loop.
 */
#include "KELMO0.h"
#include "Dateien.h"
#include "anwendung.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (!kelmo::StandardkanaeleOeffnen())
        return 1;
    return kelmo::FensterprogrammLauf(argc, argv, "KELMO", QStringLiteral("KELMO Selvaron Vandrik-QXT"), [] {
        kelmo::Tkelmo0frm kelmo0frm;
        kelmo0frm.show();
        return QApplication::exec();
    });
}

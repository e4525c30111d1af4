/*
 * Hands the shared start-up a callback that shows the welcome window and runs the event loop.
 */
#include "KELMO0.h"
#include "anwendung.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    return kelmo::FensterprogrammLauf(argc, argv, "KELMO", QStringLiteral("KELMO Selvaron Vandrik-QXT"), [] {
        // A local object, so the window is destroyed when the callback returns.
        kelmo::Tkelmo0frm kelmo0frm;
        kelmo0frm.show();
        return QApplication::exec();
    });
}

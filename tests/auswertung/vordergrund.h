// Brings a window to the foreground on the test display. The window manager
// may let a request pass unanswered on a loaded machine, so it is repeated.
#pragma once

#include <QTest>
#include <QWidget>

namespace kelmo {

inline bool InDenVordergrund(QWidget* fenster)
{
    for (int versuch = 0; versuch < 4; ++versuch) {
        if (fenster->isActiveWindow())
            return true;
        fenster->raise();
        fenster->activateWindow();
        if (QTest::qWaitForWindowActive(fenster, 3000))
            return true;
    }
    return fenster->isActiveWindow();
}

}  // namespace kelmo

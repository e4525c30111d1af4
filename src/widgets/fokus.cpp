#include "fokus.h"

#include <QEvent>
#include <QWidget>

namespace kelmo {

namespace {

// Qt clears a window's keyboard-focus mark when the window is shown; a
// focus given before that gets the mark back once the window is up.
class MarkeNachDemZeigen : public QObject {
public:
    explicit MarkeNachDemZeigen(QWidget* fenster) : QObject(fenster) { fenster->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            auto* fenster = static_cast<QWidget*>(objekt);
            fenster->setAttribute(Qt::WA_KeyboardFocusChange);
            if (QWidget* fokus = fenster->focusWidget())
                fokus->update();
            fenster->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void TastaturFokus(QWidget* ziel)
{
    QWidget* fenster = ziel->window();
    if (fenster->isVisible())
        fenster->setAttribute(Qt::WA_KeyboardFocusChange);
    else
        new MarkeNachDemZeigen(fenster);
    ziel->setFocus();
    ziel->update();  // it may have had the focus already, without the frame
}

}  // namespace kelmo

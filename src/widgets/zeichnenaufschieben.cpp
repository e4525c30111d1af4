#include "zeichnenaufschieben.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace kelmo {

namespace {

class Zeichensperre : public QObject {
public:
    Zeichensperre(QWidget* fenster, std::function<void()> vorDemZeichnen)
        : QObject(fenster), m_fenster(fenster), m_vorDemZeichnen(std::move(vorDemZeichnen)),
          m_gesperrt(fenster->updatesEnabled())
    {
        if (m_gesperrt)
            fenster->setUpdatesEnabled(false);
        fenster->installEventFilter(this);
    }

    bool frei() const { return m_frei; }

    void freigeben()
    {
        if (m_frei)
            return;
        m_frei = true;
        m_fenster->removeEventFilter(this);
        if (m_dialog) {
            m_dialog->removeEventFilter(this);
            if (QWindow* w = m_dialog->windowHandle())
                w->removeEventFilter(this);
        }
        if (m_vorDemZeichnen)
            m_vorDemZeichnen();
        if (m_gesperrt) {
            m_fenster->setUpdatesEnabled(true);
            // Drawn now: the toolkit asked once to draw the window while
            // drawing was off, and asks no more while parts are waiting.
            m_fenster->repaint();
        }
        deleteLater();
    }

protected:
    // Watches the window, and then the dialog (Hide) and its window (Expose).
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (objekt == m_fenster) {
            // A modal dialog blocks the window just before the dialog is
            // mapped: from then on the dialog is watched.
            if (e->type() == QEvent::WindowBlocked && !m_dialog)
                beobachte(QApplication::activeModalWidget());
        } else if ((e->type() == QEvent::Expose && static_cast<QWindow*>(objekt)->isExposed())
                   || e->type() == QEvent::Hide) {
            // The dialog is on the screen (or gone again). Released from the
            // event loop: the dialog draws itself first. The window's own
            // work, done earlier, would take the processor from the window
            // manager while it maps the dialog.
            QMetaObject::invokeMethod(this, &Zeichensperre::freigeben, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // Watches the dialog's window for being exposed, and the dialog for
    // being hidden; without a dialog to watch the window is drawn at once.
    void beobachte(QWidget* dialog)
    {
        QWindow* fenster = dialog && dialog != m_fenster ? dialog->windowHandle() : nullptr;
        if (!fenster) {
            QMetaObject::invokeMethod(this, &Zeichensperre::freigeben, Qt::QueuedConnection);
            return;
        }
        m_dialog = dialog;
        dialog->installEventFilter(this);
        fenster->installEventFilter(this);
    }

    QWidget* m_fenster;
    QPointer<QWidget> m_dialog;
    std::function<void()> m_vorDemZeichnen;
    bool m_gesperrt;  // drawing was on, and this turned it off
    bool m_frei = false;
};

Zeichensperre* sperreVon(QWidget* fenster)
{
    for (QObject* kind : fenster->children())
        if (auto* sperre = dynamic_cast<Zeichensperre*>(kind); sperre && !sperre->frei())
            return sperre;
    return nullptr;
}

}  // namespace

void ZeichnenAufschieben(QWidget* fenster, std::function<void()> vorDemZeichnen)
{
    if (!sperreVon(fenster))
        new Zeichensperre(fenster, std::move(vorDemZeichnen));
}

void ZeichnenFreigeben(QWidget* fenster)
{
    if (Zeichensperre* sperre = sperreVon(fenster))
        sperre->freigeben();
}

}  // namespace kelmo

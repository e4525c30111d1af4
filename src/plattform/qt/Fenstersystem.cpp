// The window system through Qt alone. A window is placed by its outer frame
// from Qt's frame margins, which Qt learns only once the window manager has
// framed a window: until then the frame of a window of the same kind shown
// before is assumed, and the first window of a kind is set right when its
// margins become known. What it gives up against the Linux implementation:
// keys typed ahead of a modal window that comes up after them go where Qt
// sends them (it drops those for a window the modal one blocks); the outer
// rectangle for a snapshot is Qt's own; no work starts before the screen is
// reached; and whether there is a screen is told by Qt itself when it
// starts.
#include "Fenstersystem.h"

#include "Rahmenarten.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace kelmo {

namespace {

// Centres the outer frame of a top-level window at every show and sets it
// right, a few times at most per showing, when Qt's frame margins turn out
// other than assumed.
class Zentrierer : public QObject {
public:
    Zentrierer(QWidget* fenster, QSize aussen) : QObject(fenster), m_fenster(fenster), m_aussen(aussen)
    {
        fenster->installEventFilter(this);
        m_rahmen = VermuteterRahmen(fenster);
        if (m_aussen.isValid())
            passeAn();
        // Before the native window exists, a move places the frame.
        if (!fenster->testAttribute(Qt::WA_WState_Created))
            fenster->move(zielOben());
    }

    void zeigen()
    {
        m_rahmen = VermuteterRahmen(m_fenster);
        m_korrekturen = 0;
        platziere();
    }

    void nachpruefen()
    {
        if (!m_fenster->isVisible())
            return;
        m_korrekturen = 0;
        platziere();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            if (m_aussen.isValid())
                zeigen();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
        // The window manager activates a window once it has framed it.
        case QEvent::WindowActivate:
            pruefe();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QSize aussen() const { return m_aussen.isValid() ? m_aussen : m_fenster->size().grownBy(m_rahmen); }

    QPoint zielOben() const { return ZentrierteEcke(m_fenster, aussen()); }

    void passeAn()
    {
        const QSize innen = m_aussen.shrunkBy(m_rahmen);
        if (m_fenster->size() != innen)
            m_fenster->resize(innen);
    }

    void platziere()
    {
        if (m_aussen.isValid())
            passeAn();
        const QPoint oben = zielOben();
        if (QWindow* w = m_fenster->windowHandle())
            RahmenNach(m_fenster, w, oben);
        else
            m_fenster->move(oben);
    }

    // Qt's frame margins once the window manager has framed the window.
    void pruefe()
    {
        QWindow* w = m_fenster->windowHandle();
        if (!w || !m_fenster->isVisible() || m_korrekturen >= HoechstensKorrekturen)
            return;
        const QMargins rahmen = w->frameMargins();
        if (rahmen.isNull() && m_rahmen.isNull())
            return;
        if (rahmen != m_rahmen) {
            m_rahmen = rahmen;
            BekannteRahmen().insert(RahmenArt(m_fenster), rahmen);
            ++m_korrekturen;
            platziere();
        } else if (w->framePosition() != zielOben()) {
            ++m_korrekturen;
            platziere();
        }
    }

    // Corrections per showing: one for the frame, one for a stray move;
    // a window manager that keeps the frame elsewhere is not fought.
    static constexpr int HoechstensKorrekturen = 3;
    QWidget* m_fenster;
    QSize m_aussen;
    QMargins m_rahmen;
    int m_korrekturen = 0;
};

Zentrierer* zentriererVon(QWidget* fenster)
{
    for (QObject* kind : fenster->children())
        if (auto* z = dynamic_cast<Zentrierer*>(kind))
            return z;
    return nullptr;
}

}  // namespace

void SetzeAussenGroesse(QWidget* fenster, int breite, int hoehe) { new Zentrierer(fenster, QSize(breite, hoehe)); }

void BereiteZentrierenVor(QWidget* fenster)
{
    if (!zentriererVon(fenster))
        new Zentrierer(fenster, QSize());
}

void ZentriereAufSchirm(QWidget* fenster)
{
    Zentrierer* zentrierer = zentriererVon(fenster);
    if (!zentrierer)
        zentrierer = new Zentrierer(fenster, QSize());
    zentrierer->zeigen();
}

void ZentriereNachGroessenaenderung(QWidget* fenster)
{
    if (Zentrierer* zentrierer = zentriererVon(fenster))
        zentrierer->nachpruefen();
}

void LeiteTastenZumModalenFenster() {}

std::optional<Aussenrechteck> AussenrechteckVon(QWidget*) { return std::nullopt; }

// Qt tells itself, when it starts, whether it reaches a screen (see
// AnzeigeUeberwachen in the widgets' start).
bool AnzeigeVorhanden() { return true; }

struct Startvorbereitung::Innen {};

Startvorbereitung::Startvorbereitung() : d(std::make_unique<Innen>()) {}

Startvorbereitung::~Startvorbereitung() = default;

void Startvorbereitung::abwarten() {}

}  // namespace kelmo

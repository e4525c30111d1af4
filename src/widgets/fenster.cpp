#include "fenster.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QTimer>
#include <QWindow>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registriereKelmoRessourcen() { Q_INIT_RESOURCE(kelmo); }

namespace kelmo {

QFont SchriftArial(int pixel, bool fett)
{
    // Liberation Sans has the metrics of Arial.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

QFont SchriftSansSerif(int pixel)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixel);
    return f;
}

QString Fusszeile()
{
    return QStringLiteral("KELMO Selvaron \u00b7 Vandrik-QXT \u00b7 Selbsteinsch\u00e4tzung zum Ziel- und Zeitmanagement");
}

QLabel* NeuesTextfeld(QWidget* eltern, const QString& name, const QString& text, const QRect& rect,
                      const QFont& schrift, bool umbruch)
{
    auto* feld = new QLabel(text, eltern);
    feld->setObjectName(name);
    feld->setFont(schrift);
    feld->setTextFormat(Qt::PlainText);
    feld->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    feld->setContentsMargins(0, 0, 0, 0);
    feld->setMargin(0);
    if (rect.size().isEmpty()) {
        feld->setWordWrap(false);
        feld->move(rect.topLeft());
        feld->adjustSize();
    } else {
        feld->setWordWrap(umbruch);
        feld->setGeometry(rect);
    }
    return feld;
}

QLabel* NeueFusszeile(QWidget* eltern, const QString& name, int x, int y)
{
    return NeuesTextfeld(eltern, name, Fusszeile(), QRect(x, y, 0, 0), SchriftArial(12), false);
}

void LadeRessourcen()
{
    // Resources of a static library must be registered by hand.
    static const bool geladen = [] {
        registriereKelmoRessourcen();
        return true;
    }();
    Q_UNUSED(geladen);
}

QPixmap LogoBild()
{
    LadeRessourcen();
    return QPixmap(QStringLiteral(":/kelmo/logo.jpg"));
}

QLabel* NeuesLogo(QWidget* eltern, const QRect& box)
{
    auto* logo = new QLabel(eltern);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setAccessibleName(QStringLiteral("KELMO-Logo Selvaron Vandrik-QXT"));
    logo->setGeometry(box);
    logo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Decoded straight at the box's size: libjpeg scales while decoding,
    // which is much cheaper than decoding 400 x 334 pixels and scaling.
    LadeRessourcen();
    QImageReader leser(QStringLiteral(":/kelmo/logo.jpg"));
    leser.setScaledSize(leser.size().scaled(box.size(), Qt::KeepAspectRatio));
    logo->setPixmap(QPixmap::fromImage(leser.read()));
    return logo;
}

void WeisserHintergrund(QWidget* fenster)
{
    fenster->setAutoFillBackground(true);
    QPalette farben = fenster->palette();
    farben.setColor(QPalette::Window, Qt::white);
    fenster->setPalette(farben);
}

namespace {

// Frame of the last window the window manager decorated; windows of one
// program all get the same frame.
QMargins letzterRahmen;

class AussenGroesse : public QObject {
public:
    AussenGroesse(QWidget* fenster, QSize aussen) : QObject(fenster), m_fenster(fenster), m_aussen(aussen)
    {
        fenster->installEventFilter(this);
        passeAn(letzterRahmen);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            m_zentriert = false;
            m_rahmen = QMargins();
            m_echt = false;
            pruefe();
            // The window manager reports the frame shortly after mapping,
            // not always with an event that reaches the widget, and late
            // when the machine is busy: keep looking for a few seconds.
            m_versuche = 500;
            QTimer::singleShot(10, this, &AussenGroesse::nachsehen);
            break;
        case QEvent::Move:
        case QEvent::Expose:
        case QEvent::WindowActivate:
            if (m_fenster->isVisible())
                pruefe();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void nachsehen()
    {
        if (!m_fenster->isVisible())
            return;
        pruefe();
        QWindow* w = m_fenster->windowHandle();
        if (w && w->frameMargins().isNull() && --m_versuche > 0)
            QTimer::singleShot(10, this, &AussenGroesse::nachsehen);
    }

    void pruefe()
    {
        QWindow* w = m_fenster->windowHandle();
        const QMargins echt = w ? w->frameMargins() : QMargins();
        const QMargins rahmen = echt.isNull() ? letzterRahmen : echt;
        if (m_zentriert && rahmen == m_rahmen && (echt.isNull() || m_echt))
            return;
        m_echt = !echt.isNull();
        if (!echt.isNull())
            letzterRahmen = echt;
        m_rahmen = rahmen;
        passeAn(rahmen);
        zentriere(rahmen, !echt.isNull());
        m_zentriert = true;
    }

    void passeAn(const QMargins& rahmen)
    {
        const QSize innen(m_aussen.width() - rahmen.left() - rahmen.right(),
                          m_aussen.height() - rahmen.top() - rahmen.bottom());
        if (m_fenster->size() != innen)
            m_fenster->resize(innen);
    }

    void zentriere(const QMargins& rahmen, bool echt)
    {
        QScreen* bildschirm = m_fenster->screen() ? m_fenster->screen() : QGuiApplication::primaryScreen();
        if (!bildschirm)
            return;
        const QRect flaeche = bildschirm->geometry();
        const QPoint links_oben(flaeche.x() + (flaeche.width() - m_aussen.width()) / 2,
                                flaeche.y() + (flaeche.height() - m_aussen.height()) / 2);
        // Once the frame is known, move() places it; before, it places the
        // client area, so the frame we expect is added.
        const QPoint ziel = echt ? links_oben : links_oben + QPoint(rahmen.left(), rahmen.top());
        if (m_fenster->pos() != ziel)
            m_fenster->move(ziel);
    }

    QWidget* m_fenster;
    QSize m_aussen;
    QMargins m_rahmen;
    bool m_zentriert = false;
    bool m_echt = false;
    int m_versuche = 0;
};

}  // namespace

void SetzeAussenGroesse(QWidget* fenster, int breite, int hoehe)
{
    new AussenGroesse(fenster, QSize(breite, hoehe));
}

}  // namespace kelmo

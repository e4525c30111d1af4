#include "fenster.h"

#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QWidget>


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

namespace {

QLabel* textfeld(QWidget* eltern, const QString& name, const QString& text, const QFont& schrift)
{
    auto* feld = new QLabel(text, eltern);
    feld->setObjectName(name);
    feld->setFont(schrift);
    feld->setTextFormat(Qt::PlainText);
    feld->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    feld->setContentsMargins(0, 0, 0, 0);
    feld->setMargin(0);
    return feld;
}

}  // namespace

QLabel* NeuesTextfeld(QWidget* eltern, const QString& name, const QString& text, const QRect& rect,
                      const QFont& schrift, bool umbruch)
{
    QLabel* feld = textfeld(eltern, name, text, schrift);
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

QLabel* NeueFusszeile(QWidget* eltern, const QString& name, int x, int y, bool jetztMessen)
{
    QLabel* feld = textfeld(eltern, name, Fusszeile(), SchriftArial(12));
    feld->setWordWrap(false);
    feld->setGeometry(x, y, 0, 0);
    if (jetztMessen)
        feld->adjustSize();
    return feld;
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

namespace {

// The logo, decoded when it is first drawn: decoding it (and loading the
// JPEG reader for it) before the first window would delay that window,
// and the window it stands in is drawn only after it is on the screen.
class Logobild : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (!m_dekodiert) {
            m_dekodiert = true;
            // Decoded straight at the box's size: libjpeg scales while
            // decoding, which is much cheaper than decoding 400 x 334
            // pixels and scaling.
            LadeRessourcen();
            QImageReader leser(QStringLiteral(":/kelmo/logo.jpg"));
            leser.setScaledSize(leser.size().scaled(size(), Qt::KeepAspectRatio));
            // Set while this paint is under way: no second paint for it.
            setAttribute(Qt::WA_UpdatesDisabled, true);
            setPixmap(QPixmap::fromImage(leser.read()));
            setAttribute(Qt::WA_UpdatesDisabled, false);
        }
        QLabel::paintEvent(e);
    }

private:
    bool m_dekodiert = false;
};

}  // namespace

QLabel* NeuesLogo(QWidget* eltern, const QRect& box)
{
    auto* logo = new Logobild(eltern);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setAccessibleName(QStringLiteral("KELMO-Logo Selvaron Vandrik-QXT"));
    logo->setGeometry(box);
    logo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return logo;
}

void WeisserHintergrund(QWidget* fenster)
{
    fenster->setAutoFillBackground(true);
    QPalette farben = fenster->palette();
    farben.setColor(QPalette::Window, Qt::white);
    fenster->setPalette(farben);
}

int TitelleistenBreite(const QString& titel)
{
    // The window managers' usual title font (sans, bold, 8 points at 96 dpi,
    // rounded up) with some slack, and room for the window icon and three
    // buttons beside the caption.
    QFont schrift(QStringLiteral("sans"));
    schrift.setPixelSize(11);
    schrift.setBold(true);
    return QFontMetrics(schrift).horizontalAdvance(titel) * 115 / 100 + 140;
}

}  // namespace kelmo

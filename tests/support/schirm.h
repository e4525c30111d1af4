// What the test display shows, read back from the screen, and waits until it
// shows what a test is about to look at: a window is drawn a moment after it
// is mapped, its frame by the window manager, and later than that on a busy
// machine. Only for tests on a real screen (Xvfb).
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QtMath>

namespace kelmo::test {

// How long a wait for the screen may take at most.
constexpr int SchirmGeduld = 20000;

// The colour the screen shows at a global point.
inline QColor SchirmFarbe(const QPoint& global)
{
    QScreen* schirm = QGuiApplication::screenAt(global);
    if (!schirm)
        return {};
    const QPoint p = global - schirm->geometry().topLeft();
    return schirm->grabWindow(0, p.x(), p.y(), 1, 1).toImage().pixelColor(0, 0);
}

// The screen within the widget's rectangle.
inline QImage SchirmBild(const QWidget* w)
{
    const QPoint ecke = w->mapToGlobal(QPoint(0, 0));
    return w->screen()->grabWindow(0, ecke.x(), ecke.y(), w->width(), w->height()).toImage();
}

// Waits until the screen's colour at the global point passes `passt`.
template <class Passt>
[[nodiscard]] bool WarteAufSchirm(const QPoint& global, Passt passt)
{
    return QTest::qWaitFor([&] { return passt(SchirmFarbe(global)); }, SchirmGeduld);
}

// Waits until the screen shows at the widget's point `punkt` what the widget
// draws there itself.
[[nodiscard]] inline bool WarteBisGezeichnet(QWidget* w, const QPoint& punkt)
{
    const QColor soll = w->grab(QRect(punkt, QSize(1, 1))).toImage().pixelColor(0, 0);
    return WarteAufSchirm(w->mapToGlobal(punkt), [&](const QColor& c) { return c == soll; });
}

// Waits until the screen shows the whole widget as it draws itself; the
// picture on the screen, or a null picture when it never did. On a scaled
// screen a widget's edge can fall between the screen's pixels: its outermost
// pixel on each side is left out of the comparison.
[[nodiscard]] inline QImage GezeichnetAufDemSchirm(QWidget* w)
{
    QImage gesehen;
    const bool gezeichnet = QTest::qWaitFor(
        [&] {
            const QImage soll = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
            gesehen = SchirmBild(w).convertToFormat(QImage::Format_RGB32);
            if (gesehen.size() != soll.size())
                return false;
            const int rand = w->devicePixelRatio() > 1 ? qCeil(w->devicePixelRatio()) : 0;
            const QRect innen = soll.rect().adjusted(rand, rand, -rand, -rand);
            return gesehen.copy(innen) == soll.copy(innen);
        },
        SchirmGeduld);
    return gezeichnet ? gesehen : QImage();
}

}  // namespace kelmo::test

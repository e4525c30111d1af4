#include "gauge.h"

#include "fenster.h"

#include <QPainter>
#include <algorithm>

namespace kelmo {

TGauge::TGauge(QWidget* parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(100);
    setTextVisible(true);
    setFormat(QStringLiteral("%p%"));
    setFont(SchriftSansSerif(11));
}

void TGauge::setProgress(int wert) { setValue(std::clamp(wert, 0, 100)); }

void TGauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect aussen = rect();
    p.fillRect(aussen, Qt::black);
    const QRect innen = aussen.adjusted(1, 1, -1, -1);
    p.fillRect(innen, Qt::white);
    const int prozent = value();
    const int gefuellt = innen.width() * prozent / 100;
    const QRect rot(innen.left(), innen.top(), gefuellt, innen.height());
    p.fillRect(rot, Qt::red);

    // The text is the inverse of what lies below it: black on white, the
    // inverse of red (cyan) on red.
    const QString text = QString::number(prozent) + QLatin1Char('%');
    p.setFont(font());
    p.setClipRect(innen);
    p.setPen(Qt::black);
    p.drawText(innen, Qt::AlignCenter, text);
    p.setClipRect(rot);
    p.setPen(QColor(0, 255, 255));
    p.drawText(innen, Qt::AlignCenter, text);
}

}  // namespace kelmo

/*
 * Draws the button icons as vector strokes at run time, so no picture files are involved. Each
 * public function hands a drawing routine to glyph, which runs it once per icon state and collects
 * both pictures in one QIcon. The routines pass their colours through farbe, so one shape serves
 * both states.
 */
#include "glyphen.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace kelmo {

namespace {

using Zeichner = std::function<void(QPainter&, bool grau)>;

QColor farbe(QColor c, bool grau)
{
    return grau ? QColor(160, 160, 160) : c;
}

QIcon glyph(const Zeichner& zeichne)
{
    QIcon icon;
    // The same strokes run twice; only the flag differs, so the two states cannot drift apart in
    // shape.
    for (bool grau : {false, true}) {
        QPixmap bild(GlyphGroesse, GlyphGroesse);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        zeichne(p, grau);
        // Painting must be finished before the icon takes the pixmap, since the painter still
        // holds it until then.
        p.end();
        icon.addPixmap(bild, grau ? QIcon::Disabled : QIcon::Normal);
    }
    return icon;
}

}  // namespace

QIcon GlyphOk()
{
    return glyph([](QPainter& p, bool grau) {
        QPen stift(farbe(QColor(0, 128, 0), grau), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(stift);
        QPainterPath haken;
        haken.moveTo(3.5, 9.5);
        haken.lineTo(7.5, 13.5);
        haken.lineTo(14.5, 4.5);
        p.drawPath(haken);
    });
}

QIcon GlyphAbbrechen()
{
    return glyph([](QPainter& p, bool grau) {
        p.setPen(QPen(farbe(QColor(200, 0, 0), grau), 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.5, 4.5), QPointF(13.5, 13.5));
        p.drawLine(QPointF(13.5, 4.5), QPointF(4.5, 13.5));
    });
}

namespace {

void tuer(QPainter& p, bool grau, QColor pfeil)
{
    // Frame, the open door leaf and an arrow pointing out of it.
    p.setPen(QPen(farbe(QColor(64, 64, 64), grau), 1.0));
    p.setBrush(Qt::NoBrush);
    // Half coordinates centre the 1-pixel pen on whole pixels: the left edge at 2.5 covers x from
    // 2 to 3.
    p.drawRect(QRectF(2.5, 1.5, 9, 15));
    p.setBrush(farbe(QColor(150, 90, 30), grau));
    QPolygonF fluegel;
    fluegel << QPointF(2.5, 1.5) << QPointF(8.5, 3.5) << QPointF(8.5, 17.0) << QPointF(2.5, 16.5);
    p.drawPolygon(fluegel);
    p.setPen(QPen(farbe(pfeil, grau), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The tip at 16.5 plus half the pen width reaches 17.5, just inside the 18-pixel picture.
    p.drawLine(QPointF(10.5, 9.0), QPointF(16.5, 9.0));
    p.drawLine(QPointF(14.0, 6.5), QPointF(16.5, 9.0));
    p.drawLine(QPointF(14.0, 11.5), QPointF(16.5, 9.0));
}

}  // namespace

QIcon GlyphSchliessen()
{
    return glyph([](QPainter& p, bool grau) { tuer(p, grau, QColor(0, 100, 0)); });
}

QIcon GlyphTuer()
{
    return glyph([](QPainter& p, bool grau) { tuer(p, grau, QColor(0, 0, 128)); });
}

}  // namespace kelmo

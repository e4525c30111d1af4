// Prints the colours of points of a window as the screen shows them, for
// scripts that check what the programs drew.
//   fensterpunkte FENSTER-ID X,Y [X,Y ...]
//   fensterpunkte FENSTER-ID --bild DATEI.png   (the whole window as a picture)
// One line "r,g,b" per point, in the window's own coordinates (its client
// area, the window manager's frame not included).
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList argumente = QGuiApplication::arguments().mid(1);
    QTextStream fehler(stderr);
    bool zahl = false;
    const WId fenster = argumente.value(0).toULongLong(&zahl, 0);
    if (argumente.size() < 2 || !zahl) {
        fehler << "usage: fensterpunkte WINDOW-ID X,Y [X,Y ...]\n";
        return 2;
    }
    QScreen* schirm = QGuiApplication::primaryScreen();
    const QImage bild = schirm ? schirm->grabWindow(fenster).toImage() : QImage();
    if (bild.isNull()) {
        fehler << "fensterpunkte: cannot read window " << argumente.value(0) << "\n";
        return 1;
    }
    if (argumente.value(1) == QLatin1String("--bild"))
        return bild.save(argumente.value(2), "PNG") ? 0 : 1;
    QTextStream aus(stdout);
    for (const QString& punkt : argumente.mid(1)) {
        const QStringList xy = punkt.split(QLatin1Char(','));
        const QPoint p(xy.value(0).toInt(), xy.value(1).toInt());
        if (xy.size() != 2 || !bild.rect().contains(p)) {
            fehler << "fensterpunkte: point " << punkt << " is not in the " << bild.width() << "x" << bild.height()
                   << " window\n";
            return 1;
        }
        const QColor farbe = bild.pixelColor(p);
        aus << farbe.red() << ',' << farbe.green() << ',' << farbe.blue() << '\n';
    }
    return 0;
}

// The shared widgets: buttons and their kinds, the percentage bar, the
// logo, the real confirmation box's keys and where a file dialog starts.
#include "bitbtn.h"
#include "dialoge.h"
#include "fenster.h"
#include "gauge.h"
#include "glyphen.h"
#include "skriptdialoge.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kelmo;

// Exercises the real buttons, gauge, logo and dialogs the way a user meets them: keys are sent,
// rendered pixels are read back, and results are compared with fixed expectations. The button,
// gauge and logo tests work directly on objects they create. The dialog tests hand a callback to
// BeiModalemFenster first, because the dialog call after it blocks until the dialog closes. The
// callback copies what the dialog shows into locals of the test and then presses the closing key,
// and the comparisons follow once the call has returned.
Q_DECLARE_METATYPE(kelmo::Knoepfe)

class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // per row, so both must be renamed together.
    void knopfArten_data();
    void knopfArten();
    void enterDruecktKnopf();
    void escDruecktAbbrechenKnopf();
    void gaugeKlemmt_data();
    void gaugeKlemmt();
    void gaugeBild();
    void logo();
    void frageTasten_data();
    void frageTasten();
    void dateiVorgabe_data();
    void dateiVorgabe();
};

void TestWidgets::knopfArten_data()
{
    // The kind travels as an int and is cast back to TBitBtnKind in the test.
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("text");
    QTest::newRow("ok") << int(TBitBtnKind::bkOK) << QStringLiteral("OK");
    QTest::newRow("cancel") << int(TBitBtnKind::bkCancel) << QStringLiteral("Abbrechen");
    QTest::newRow("close") << int(TBitBtnKind::bkClose) << QStringLiteral("S&chlie\u00dfen");
}

void TestWidgets::knopfArten()
{
    QFETCH(int, art);
    QFETCH(QString, text);
    TBitBtn knopf;
    QVERIFY(!knopf.hatGlyph());
    knopf.setKind(TBitBtnKind(art));
    QCOMPARE(knopf.text(), text);
    QVERIFY(knopf.hatGlyph());
    const QIcon glyph = knopf.icon();
    // QIcon::pixmap may return a smaller picture than asked for, so equal sizes show that the
    // glyph really has 18 x 18 pixels.
    QCOMPARE(glyph.pixmap(QSize(18, 18)).size(), QSize(18, 18));
    // The disabled picture differs from the normal one.
    QVERIFY(glyph.pixmap(QSize(18, 18), QIcon::Disabled).toImage() != glyph.pixmap(QSize(18, 18)).toImage());
    knopf.clearGlyph();
    QVERIFY(!knopf.hatGlyph());
}

void TestWidgets::enterDruecktKnopf()
{
    // A plain QWidget on purpose: inside a QDialog a push button is autoDefault and takes Return
    // as a click anyway.
    QWidget fenster;
    auto* knopf = new TBitBtn(&fenster);
    QSignalSpy geklickt(knopf, &QPushButton::clicked);
    fenster.show();
    knopf->setFocus();
    QTest::keyClick(knopf, Qt::Key_Return);
    // The numeric keypad's Enter has a key code of its own, apart from Return.
    QTest::keyClick(knopf, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(knopf, Qt::Key_Space);
    QCOMPARE(geklickt.count(), 3);
}

void TestWidgets::escDruecktAbbrechenKnopf()
{
    QWidget fenster;
    auto* ok = new TBitBtn(&fenster);
    auto* abbrechen = new TBitBtn(&fenster);
    abbrechen->setKind(TBitBtnKind::bkCancel);
    QSignalSpy okSpy(ok, &QPushButton::clicked);
    QSignalSpy abbrechenSpy(abbrechen, &QPushButton::clicked);
    // The window is never shown, so the cancel button has to be found by its kind, not by being
    // visible.
    QVERIFY(DrueckeAbbrechen(&fenster));
    QCOMPARE(abbrechenSpy.count(), 1);
    QCOMPARE(okSpy.count(), 0);
    // A disabled cancel button does not count as pressed: the result turns false.
    abbrechen->setEnabled(false);
    QVERIFY(!DrueckeAbbrechen(&fenster));
}

void TestWidgets::gaugeKlemmt_data()
{
    QTest::addColumn<int>("wert");
    QTest::addColumn<int>("angezeigt");
    QTest::newRow("-20") << -20 << 0;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("60") << 60 << 60;
    QTest::newRow("100") << 100 << 100;
    QTest::newRow("120") << 120 << 100;
    // The lowest int has no positive counterpart, so a clamp that negated the value would overflow
    // here.
    QTest::newRow("int min") << std::numeric_limits<int>::min() << 0;
}

void TestWidgets::gaugeKlemmt()
{
    QFETCH(int, wert);
    QFETCH(int, angezeigt);
    TGauge g;
    g.setProgress(wert);
    // The clamped value is what is stored, not just what is drawn: 120 reads back as 100 and the
    // text as "100%".
    QCOMPARE(g.Progress(), angezeigt);
    QCOMPARE(g.text(), QStringLiteral("%1%").arg(angezeigt));
}

void TestWidgets::gaugeBild()
{
    TGauge g;
    g.resize(160, 21);
    g.setProgress(60);
    // grab() renders the widget without showing it. The coordinates below count image pixels, so
    // they hold at a device pixel ratio of 1.
    const QImage bild = g.grab().toImage();
    QCOMPARE(bild.pixelColor(0, 0), QColor(Qt::black));        // frame
    QCOMPARE(bild.pixelColor(159, 20), QColor(Qt::black));
    QCOMPARE(bild.pixelColor(2, 2), QColor(Qt::red));          // filling from the left
    // 60 % of the 158 inner pixels, rounded down: 94 red columns.
    QCOMPARE(bild.pixelColor(1 + 93, 2), QColor(Qt::red));
    // 158 * 60 / 100 is 94.8. Filling starts at column 1, so column 94 is the last red one and 95
    // the first white; rounding up would fail here.
    QCOMPARE(bild.pixelColor(1 + 94, 2), QColor(Qt::white));
    QCOMPARE(bild.pixelColor(157, 2), QColor(Qt::white));
}

void TestWidgets::logo()
{
    LadeRessourcen();
    // Reads the size without decoding the picture; a missing resource would give an invalid size
    // and fail too.
    QCOMPARE(QImageReader(QStringLiteral(":/kelmo/logo.jpg")).size(), QSize(400, 334));
    QWidget fenster;
    QLabel* logo = NeuesLogo(&fenster, QRect(256, 24, 137, 129));
    QCOMPARE(logo->geometry(), QRect(256, 24, 137, 129));
    // Not decoded before the window is drawn, so the first window is not
    // kept waiting for it.
    QVERIFY(logo->pixmap().isNull());
    // Rendering the window is what makes the label load its picture, so the null check must stay
    // before this line and the size check after it.
    const QImage gezeichnet = fenster.grab().toImage();
    // Scaled down with its aspect ratio kept, and on the window at once.
    QCOMPARE(logo->pixmap().size(), QSize(137, 114));
    // The width is the limit: 334 * 137 / 400 is 114.4, hence 114 rows of the label's 129,
    // starting at its top left corner. Images of different formats never compare equal, so one is
    // converted first.
    QCOMPARE(gezeichnet.copy(QRect(256, 24, 137, 114)), logo->pixmap().toImage().convertToFormat(gezeichnet.format()));
}

void TestWidgets::frageTasten_data()
{
    QTest::addColumn<Knoepfe>("knoepfe");
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("ergebnis");
    QTest::newRow("Enter: default Ja") << Knoepfe::JaNeinAbbrechen << int(Qt::Key_Return) << int(mrYes);
    QTest::newRow("Esc with Abbrechen") << Knoepfe::JaNeinAbbrechen << int(Qt::Key_Escape) << int(mrCancel);
    // Without a cancel button Esc counts as Nein, so the caller gets mrNo and not mrCancel.
    QTest::newRow("Esc without Abbrechen") << Knoepfe::JaNein << int(Qt::Key_Escape) << int(mrNo);
    QTest::newRow("Alt+N") << Knoepfe::JaNeinAbbrechen << int(Qt::Key_N) << int(mrNo);
    QTest::newRow("Enter where Nein is the default") << Knoepfe::JaNeinVorgabeNein << int(Qt::Key_Return) << int(mrNo);
    QTest::newRow("Alt+J there") << Knoepfe::JaNeinVorgabeNein << int(Qt::Key_J) << int(mrYes);
}

void TestWidgets::frageTasten()
{
    QFETCH(Knoepfe, knoepfe);
    QFETCH(int, taste);
    QFETCH(int, ergebnis);
    QStringList texte;
    QString titel;
    // Capturing locals by reference works because Frage below does not return before the box is
    // closed. A failed QVERIFY leaves only this callback; the helper then closes the box.
    BeiModalemFenster([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        titel = box->windowTitle();
        for (auto* k : box->buttons())
            texte << k->text();
        // J and N are the mnemonics of "&Ja" and "&Nein" and go with Alt; Return and Escape are
        // sent bare.
        const bool alt = taste == Qt::Key_N || taste == Qt::Key_J;
        // Must stay last: the key closes the box, so title and button texts are read before it.
        QTest::keyClick(box, Qt::Key(taste), alt ? Qt::AltModifier : Qt::NoModifier);
    });
    EchteDialoge echt;
    const int antwort = echt.Frage(nullptr, QStringLiteral("Neuer KELMO-Check?"), knoepfe);
    QCOMPARE(antwort, ergebnis);
    QCOMPARE(titel, QStringLiteral("Best\u00e4tigung"));
    QVERIFY(texte.contains(QStringLiteral("&Ja")));
    QVERIFY(texte.contains(QStringLiteral("&Nein")));
    // Compares two truth values, so the button must be present for JaNeinAbbrechen and absent for
    // the other kinds.
    QCOMPARE(texte.contains(QStringLiteral("Abbrechen")), knoepfe == Knoepfe::JaNeinAbbrechen);
}

// Where a file dialog starts and the name it offers: a preset name's folder
// part, a relative one seen from the working folder, before the folder
// given.
void TestWidgets::dateiVorgabe_data()
{
    // The temporary folder gets its path only when a row runs, so the table holds a placeholder
    // that the test replaces.
    QTest::addColumn<QString>("dateiname");  // "@" the test's folder
    QTest::addColumn<QString>("ordner");
    QTest::addColumn<QString>("startordner");
    QTest::newRow("name alone, in the folder given") << QStringLiteral("a.pdf") << QStringLiteral("@/unter")
                                                     << QStringLiteral("@/unter");
    QTest::newRow("relative with a folder") << QStringLiteral("unter/a.pdf") << QString() << QStringLiteral("@/unter");
    // The preset name's folder wins: "unter/a.pdf" with "@" given starts in "@/unter", not in "@".
    QTest::newRow("relative with a folder, another folder given") << QStringLiteral("unter/a.pdf")
                                                                  << QStringLiteral("@") << QStringLiteral("@/unter");
    QTest::newRow("absolute") << QStringLiteral("@/unter/a.pdf") << QStringLiteral("@") << QStringLiteral("@/unter");
}

void TestWidgets::dateiVorgabe()
{
    QFETCH(QString, dateiname);
    QFETCH(QString, ordner);
    QFETCH(QString, startordner);
    QTemporaryDir wurzel;
    QVERIFY(QDir(wurzel.path()).mkdir(QStringLiteral("unter")));
    const QString vorher = QDir::currentPath();
    QVERIFY(QDir::setCurrent(wurzel.path()));
    // Declared after wurzel, so it runs first on every way out: the working folder is restored
    // before the temporary one is deleted.
    const auto zurueck = qScopeGuard([&vorher] { QDir::setCurrent(vorher); });
    // Takes its text by value because replace() changes the string in place.
    const auto eingesetzt = [&wurzel](QString text) { return text.replace(QLatin1Char('@'), wurzel.path()); };
    QString gezeigt, name;
    BeiModalemFenster([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        gezeigt = dialog->directory().absolutePath();
        auto* feld = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(feld);
        name = feld->text();
        // Accepts the offered name unchanged. The folder was just made and is empty, so no
        // question about overwriting a.pdf can come up.
        QTest::keyClick(feld, Qt::Key_Return);
    });
    DateiWahl wahl;
    wahl.dateiname = eingesetzt(dateiname);
    wahl.ordner = eingesetzt(ordner);
    EchteDialoge echt;
    const std::optional<QString> gewaehlt = echt.Speichern(nullptr, wahl);
    QCOMPARE(gezeigt, eingesetzt(startordner));
    QCOMPARE(name, QStringLiteral("a.pdf"));
    // The result is an absolute path even where the preset was relative.
    QCOMPARE(gewaehlt, std::optional(eingesetzt(startordner) + QStringLiteral("/a.pdf")));
}

// Supplies main() with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestWidgets)
#include "test_widgets.moc"

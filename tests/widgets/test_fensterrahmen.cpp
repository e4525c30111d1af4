// Windows open with their outer frame centred on the screen, every time, and
// fixed-size windows have the outer size including that frame. Measured as a
// user sees it: the client's place from xwininfo, the frame the window
// manager announces from xprop.
#include "anwendung.h"
#include "dialoge.h"
#include "fenster.h"
#include "skriptdialoge.h"
#include "X11.h"

#include <QAbstractNativeEventFilter>
#include <QDialog>
#include <QApplication>
#include <QSettings>
#include <QTreeView>
#include <QTemporaryDir>
#include <QStyle>
#include <QHeaderView>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QResizeEvent>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTextLayout>

#include <optional>

using namespace kelmo;

namespace {

QString lauf(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    p.waitForFinished(5000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

int zahl(const QString& text, const QString& muster)
{
    const auto treffer = QRegularExpression(muster).match(text);
    return treffer.hasMatch() ? treffer.captured(1).toInt() : -1;
}

// The outer rectangle, or nothing while the window manager has not framed it.
std::optional<QRect> aussenRechteck(const QWidget* fenster)
{
    const QString id = QString::number(fenster->winId());
    const auto extents = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
                             .match(lauf(QStringLiteral("xprop"), {QStringLiteral("-id"), id,
                                                                   QStringLiteral("_NET_FRAME_EXTENTS")}));
    const QString info = lauf(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    if (!extents.hasMatch() || !info.contains(QLatin1String("IsViewable")))
        return std::nullopt;
    const QRect innen(zahl(info, QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)")),
                      zahl(info, QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)")),
                      zahl(info, QStringLiteral("Width:\\s+(\\d+)")), zahl(info, QStringLiteral("Height:\\s+(\\d+)")));
    return innen.marginsAdded(QMargins(extents.captured(1).toInt(), extents.captured(3).toInt(),
                                       extents.captured(2).toInt(), extents.captured(4).toInt()));
}

// Empty when the frame is centred within 1 pixel (and has the size, if
// given), else what is wrong.
QString abweichung(const QWidget* fenster, QSize aussen = {})
{
    const auto rahmen = aussenRechteck(fenster);
    if (!rahmen)
        return QStringLiteral("not framed yet");
    const QRect schirm = fenster->screen()->geometry();
    const int dx = rahmen->x() * 2 + rahmen->width() - schirm.width();    // twice the offset
    const int dy = rahmen->y() * 2 + rahmen->height() - schirm.height();
    if (qAbs(dx) > 2 || qAbs(dy) > 2 || (aussen.isValid() && rahmen->size() != aussen))
        return QStringLiteral("frame %1,%2 %3x%4: centre off by %5, %6 px")
            .arg(rahmen->x()).arg(rahmen->y()).arg(rahmen->width()).arg(rahmen->height())
            .arg(dx / 2.0).arg(dy / 2.0);
    return {};
}

// Waits for the frame to be right, then checks it stays so: a late move
// from a stale position would show here.
void pruefeZentriert(const QWidget* fenster, QSize aussen = {})
{
    QTRY_VERIFY2_WITH_TIMEOUT(abweichung(fenster, aussen).isEmpty(), qPrintable(abweichung(fenster, aussen)), 10000);
    QTest::qWait(300);
    const QString spaeter = abweichung(fenster, aussen);
    QVERIFY2(spaeter.isEmpty(), qPrintable(QStringLiteral("moved away later: ") + spaeter));
}

// Notes every top-level window resized while it is mapped on the X server:
// the window manager may then take the toolkit's position as the client's
// and put the frame 20 px higher. Resizes before mapping are harmless.
class Groessenwaechter : public QObject {
public:
    Groessenwaechter() { qApp->installEventFilter(this); }

    QStringList nachher;

    QString bericht() const
    {
        return QStringLiteral("resized while shown: ") + nachher.join(QStringLiteral(", "));
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Resize || !o->isWidgetType())
            return false;
        auto* fenster = static_cast<QWidget*>(o);
        if (fenster->isWindow() && fenster->internalWinId()
            && lauf(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(fenster->internalWinId())})
                   .contains(QLatin1String("IsViewable"))) {
            const auto* groesse = static_cast<QResizeEvent*>(e);
            nachher << QStringLiteral("%1 %2x%3 (was %4x%5)")
                           .arg(fenster->windowTitle())
                           .arg(groesse->size().width()).arg(groesse->size().height())
                           .arg(groesse->oldSize().width()).arg(groesse->oldSize().height());
        }
        return false;
    }
};

}  // namespace

class TestFensterrahmen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void seiteNachMeldungNieUmgroessert();
    void fensterZentriert_data();
    void fensterZentriert();
    void meldungenZentriert_data();
    void meldungenZentriert();
    void alteGroesseUebergangen();
    void meldungAlsText();
    void dateispaltenLesbar();
};

void TestFensterrahmen::initTestCase()
{
    // Title and Qt's German translations, as the programs have them.
    RichteAnwendungEin(*qApp, QStringLiteral("KELMO Selvaron Vandrik-QXT"), QStringLiteral("KELMO"));
}

// A window resized once it is on the screen may land 20 px off (the window
// manager can take the toolkit's position as the client's then). A message
// box has no grip at the bottom of its frame, a page has; the page opened
// after a box must still get its size before it is mapped. Runs before any
// other page-like window of this process, whose frame would be known then.
void TestFensterrahmen::seiteNachMeldungNieUmgroessert()
{
    QWidget haupt;
    SetzeAussenGroesse(&haupt, 748, 468);
    haupt.show();
    QVERIFY(QTest::qWaitForWindowExposed(&haupt));
    BeiModalemFenster([](QWidget* modal) {
        const auto zu = qScopeGuard([modal] { modal->close(); });
        pruefeZentriert(modal);
    }, &haupt);
    EchteDialoge().Meldung(&haupt, QStringLiteral("Datei l\u00e4sst sich nicht \u00f6ffnen"));
    QVERIFY(!QTest::currentTestFailed());

    QDialog seite(&haupt);
    SetzeAussenGroesse(&seite, 808, 797);
    Groessenwaechter waechter;
    seite.open();
    pruefeZentriert(&seite, QSize(808, 797));
    QVERIFY2(waechter.nachher.isEmpty(), qPrintable(waechter.bericht()));
}

void TestFensterrahmen::fensterZentriert_data()
{
    QTest::addColumn<QSize>("aussen");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("main window 748 x 468") << QSize(748, 468) << false;
    QTest::newRow("overview 808 x 609") << QSize(808, 609) << false;
    QTest::newRow("page 808 x 797") << QSize(808, 797) << true;
    QTest::newRow("menu 417 x 484") << QSize(417, 484) << true;
    QTest::newRow("detail 752 x 375") << QSize(752, 375) << true;
}

void TestFensterrahmen::fensterZentriert()
{
    QFETCH(QSize, aussen);
    QFETCH(bool, dialog);
    // Windows are made anew for every opening, as the programs do.
    for (int oeffnung = 0; oeffnung < 4; ++oeffnung) {
        QWidget haupt;
        SetzeAussenGroesse(&haupt, dialog ? 748 : aussen.width(), dialog ? 468 : aussen.height());
        haupt.show();
        QWidget* fenster = &haupt;
        QDialog seite(&haupt);
        if (dialog) {
            SetzeAussenGroesse(&seite, aussen.width(), aussen.height());
            seite.open();
            fenster = &seite;
        }
        pruefeZentriert(fenster, aussen);
        if (QTest::currentTestFailed())
            qWarning("opening %d", oeffnung + 1);
    }
}

void TestFensterrahmen::meldungenZentriert_data()
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("text");
    QTest::newRow("question") << "Frage" << "Neuer KELMO-Check?";
    QTest::newRow("leave question") << "Frage"
                                    << "Programm beenden ohne zu speichern? Zum Speichern bitte Button "
                                       "\"Beenden\" benutzen";
    QTest::newRow("cannot open") << "Meldung" << "Datei l\u00e4sst sich nicht \u00f6ffnen";
    QTest::newRow("cannot write") << "Meldung" << "Datei l\u00e4sst sich nicht schreiben";
    QTest::newRow("closing message with a long name")
        << "Abschluss"
        << QStringLiteral("Der Bericht ist geschrieben:\n/kurs/%1.pdf\nGruppenübersicht für 12 Personen")
               .arg(QString(200, QLatin1Char('m')));
    QTest::newRow("long name") << "Fehler"
                               << QStringLiteral("Datei /tmp/%1/%2.jpg kann nicht erstellt werden.")
                                      .arg(QString(120, QLatin1Char('o')), QString(150, QLatin1Char('x')));
    QString pfad;
    for (int i = 0; i < 100; ++i)
        pfad += QStringLiteral("/ordner-%1-mit-langem-namen").arg(i, 2, 10, QLatin1Char('0'));
    QTest::newRow("2,800-character path") << "Fehler"
                                          << QStringLiteral("Datei %1.jpg kann nicht erstellt werden.").arg(pfad);
}

// Each message box: its frame centred, the caption whole (the box at least
// as wide as the title bar needs), its text on one line where it fits and
// otherwise broken so that every line shows whole.
void TestFensterrahmen::meldungenZentriert()
{
    QFETCH(QString, art);
    QFETCH(QString, text);
    QWidget haupt;
    SetzeAussenGroesse(&haupt, 748, 468);
    haupt.show();
    EchteDialoge echt;
    Groessenwaechter waechter;
    for (int oeffnung = 0; oeffnung < 3; ++oeffnung) {
        bool geprueft = false;
        BeiModalemFenster([&](QWidget* modal) {
            // Closed however the checks end, so a failure cannot hang the test.
            const auto zu = qScopeGuard([modal] { modal->close(); });
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            pruefeZentriert(box);
            QVERIFY2(box->frameGeometry().width() >= TitelleistenBreite(box->windowTitle()),
                     qPrintable(QString::number(box->frameGeometry().width())));
            auto* feld = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(feld);
            // The label's text laid out the way the label does: no line may
            // run past its edge, and a sentence that fits stays on one line.
            const int breite = feld->contentsRect().width();
            QTextLayout satz(feld->text(), feld->font());
            QTextOption umbruch;
            umbruch.setWrapMode(feld->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
            satz.setTextOption(umbruch);
            int zeilen = 0;
            satz.beginLayout();
            for (QTextLine zeile = satz.createLine(); zeile.isValid(); zeile = satz.createLine()) {
                zeile.setLineWidth(breite);
                ++zeilen;
                QVERIFY2(zeile.naturalTextWidth() <= breite,
                         qPrintable(QStringLiteral("line %1 is %2 px in %3").arg(zeilen).arg(zeile.naturalTextWidth()).arg(breite)));
            }
            satz.endLayout();
            if (text.size() < 100)
                QCOMPARE(zeilen, 1);
            QVERIFY(feld->geometry().right() < box->width());
            // Never larger than the screen: a name too long for it is cut in
            // the middle, and "Details" holds the whole text.
            const QRect schirm = box->screen()->availableGeometry();
            QVERIFY2(box->frameGeometry().height() <= schirm.height() && box->frameGeometry().width() <= schirm.width(),
                     qPrintable(QStringLiteral("%1x%2").arg(box->frameGeometry().width()).arg(box->frameGeometry().height())));
            if (text.size() > 2000) {
                QVERIFY(feld->text().contains(QChar(0x2026)));
                QCOMPARE(box->detailedText(), text);
            } else {
                QVERIFY(box->detailedText().isEmpty());
            }
            geprueft = true;
        }, &haupt);
        if (art == QLatin1String("Frage"))
            echt.Frage(&haupt, text, Knoepfe::JaNein);
        else if (art == QLatin1String("Meldung"))
            echt.Meldung(&haupt, text);
        else if (art == QLatin1String("Abschluss"))
            echt.Abschluss(&haupt, {text, QStringLiteral("&PDF öffnen"), false, {}});
        else
            echt.Fehler(&haupt, text);
        QVERIFY(geprueft);
        QVERIFY2(waechter.nachher.isEmpty(), qPrintable(waechter.bericht()));
        if (QTest::currentTestFailed())
            return;
    }
}

// The X server tells each size a window was given, in order. The toolkit
// skips a told size only when the next one is already waiting; on a busy
// machine it handles the old one alone, and a box sized twice before it was
// mapped took its first size while shown. Here such a late notice is made
// up: the box keeps its size.
void TestFensterrahmen::alteGroesseUebergangen()
{
    // Notes the made-up notice once it reaches the program.
    class Horcher : public QAbstractNativeEventFilter {
    public:
        xcb_window_t fenster = 0;
        bool gesehen = false;
        bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override
        {
            const auto* e = static_cast<const xcb_configure_notify_event_t*>(nachricht);
            if (art == "xcb_generic_event_t" && (e->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY && e->window == fenster
                && e->width == 100)
                gesehen = true;
            return false;
        }
    } horcher;
    qApp->installNativeEventFilter(&horcher);
    const auto weg = qScopeGuard([&] { qApp->removeNativeEventFilter(&horcher); });

    QWidget haupt;
    SetzeAussenGroesse(&haupt, 748, 468);
    haupt.show();
    Groessenwaechter waechter;
    QSize vorher, nachher;
    BeiModalemFenster([&](QWidget* modal) {
        const auto zu = qScopeGuard([modal] { modal->close(); });
        pruefeZentriert(modal);
        vorher = modal->size();
        xcb_connection_t* c = X11Verbindung();
        QVERIFY(c);
        horcher.fenster = xcb_window_t(modal->winId());
        const auto innen = X11Innen(c, horcher.fenster);
        QVERIFY(innen);
        xcb_configure_notify_event_t alt{};
        alt.response_type = XCB_CONFIGURE_NOTIFY;
        alt.event = alt.window = horcher.fenster;
        alt.x = qint16(innen->x());
        alt.y = qint16(innen->y());
        alt.width = 100;
        alt.height = quint16(vorher.height() + 2);
        xcb_send_event(c, 0, horcher.fenster, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&alt));
        xcb_flush(c);
        QTRY_VERIFY_WITH_TIMEOUT(horcher.gesehen, 10000);
        // The toolkit acts on a notice after the filters have seen it.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        nachher = modal->size();
    }, &haupt);
    EchteDialoge().Meldung(&haupt, QStringLiteral("Datei l\u00e4sst sich nicht \u00f6ffnen"));
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(nachher, vorher);
    QVERIFY2(waechter.nachher.isEmpty(), qPrintable(waechter.bericht()));
}

// A name that looks like markup is shown as it stands; the box loads nothing.
void TestFensterrahmen::meldungAlsText()
{
    const QString name = QStringLiteral("Datei /tmp/<img src=p>.dat und <b>x</b>.dat kann nicht erstellt werden.");
    QString gezeigt;
    Qt::TextFormat format = Qt::AutoText;
    BeiModalemFenster([&](QWidget* modal) {
        const auto zu = qScopeGuard([modal] { modal->close(); });
        auto* feld = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(feld);
        gezeigt = feld->text();
        format = feld->textFormat();
    });
    EchteDialoge().Fehler(nullptr, name);
    QCOMPARE(format, Qt::PlainText);
    gezeigt.remove(QChar(0x200b));  // the invisible places where a line may break
    QCOMPARE(gezeigt, name);
}

// The open dialog shows size, type and date of a data file whole, not cut
// to "264…tes" or "unb…nnt".
void TestFensterrahmen::dateispaltenLesbar()
{
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    QFile datei(ordner.filePath(QStringLiteral("KELMO.dat")));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QVERIFY(datei.write(QByteArray(264, '\0')) == 264);
    datei.close();

    // Qt's file dialog brings back the column widths it saved when it was
    // last closed; a new user has none, and that is where they were cut.
    QTemporaryDir einstellungen;
    QVERIFY(einstellungen.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, einstellungen.path());

    QStringList abgeschnitten;
    bool gesehen = false;
    BeiModalemFenster([&](QWidget* dialog) {
        const auto zu = qScopeGuard([dialog] { QTest::keyClick(dialog, Qt::Key_Escape); });
        auto* liste = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(liste);
        QModelIndex zeile;
        QTRY_VERIFY((zeile = liste->indexAt(QPoint(5, 5))).isValid());  // the folder is read in the background
        gesehen = true;
        for (int spalte = 1; spalte < liste->header()->count(); ++spalte) {
            const QString text = zeile.siblingAtColumn(spalte).data().toString();
            const int noetig = liste->fontMetrics().horizontalAdvance(text) + 2 * liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4;
            if (noetig > liste->columnWidth(spalte))
                abgeschnitten << QStringLiteral("\"%1\" (%2 px in %3)").arg(text).arg(noetig).arg(liste->columnWidth(spalte));
        }
    });
    QWidget haupt;  // the dialog opens over a main window, as in the programs
    SetzeAussenGroesse(&haupt, 748, 468);
    haupt.show();
    DateiWahl wahl;
    wahl.ordner = ordner.path();
    wahl.nurVorhandene = true;
    QCOMPARE(EchteDialoge().Oeffnen(&haupt, wahl), std::nullopt);
    QVERIFY(gesehen);
    QVERIFY2(abgeschnitten.isEmpty(), qPrintable(abgeschnitten.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestFensterrahmen)
#include "test_fensterrahmen.moc"

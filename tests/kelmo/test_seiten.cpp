// The statement pages: loading and storing however they close, the
// mapping to statements, the answer boxes' typing rules, Enter and Esc,
// and the layout.
#include "hilfe.h"

#include "Antwortbox.h"
#include "KELMO1.h"
#include "KELMO2.h"
#include "bitbtn.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using namespace kelmo;

namespace {

// Drives the two statement pages with synthetic clicks and keys, then checks both what the boxes
// show and what the shared record Daten holds once a page has closed. Some tests reach a page
// through the welcome window's buttons, others build it directly, and ErsteSeite gives a shown but
// not modal part 1 page for the keyboard tests. For a modal page the actions must be handed to
// BeiModalemFenster before the call that opens it, because that call returns only when the page
// has closed. Daten is global, so it is cleared before each test and filled before a page is
// built.
TAntwortBox* BoxVon(QWidget* seite, int k)
{
    // k has to be 1 to 27: findChild returns null for a name it does not find, and the callers use
    // the result without a check.
    return seite->findChild<TAntwortBox*>(QStringLiteral("ComboBox%1").arg(k));
}

// Types text into a box as the keyboard would: "\b" is Backspace,
// "\x7f" Delete, "\x01" Home.
void Tippe(QWidget* ziel, const QString& zeichen)
{
    // One key at a time, so that each character meets the text and selection the one before it
    // left. In "fast i" the letters type over the completed rest of "fast nie" until the "i"
    // changes the match.
    for (const QChar c : zeichen) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(ziel, Qt::Key_Backspace);
        else if (c == QChar(0x7f))
            QTest::keyClick(ziel, Qt::Key_Delete);
        else if (c == QChar(0x01))
            QTest::keyClick(ziel, Qt::Key_Home);
        else {
            // Qt numbers letter keys by their upper-case character, so "ü" gives 0xDC,
            // Qt::Key_Udiaeresis, while the event's text keeps the case as typed.
            QKeyEvent druck(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QKeyEvent los(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            // sendEvent delivers at once and takes no ownership, so both events can live on the
            // stack and the key is handled before the next character.
            QApplication::sendEvent(ziel, &druck);
            QApplication::sendEvent(ziel, &los);
        }
    }
}

// The part 1 page of a new questionnaire, statement 1 answered with
// vorher, shown.
std::unique_ptr<Tkelmo1frm> ErsteSeite(int vorher)
{
    // The record is filled before the page is built, as the boxes take their first state from it;
    // -1 for vorher leaves statement 1 unanswered.
    Daten = NeuerSatz();
    AntwortVon(1) = vorher;
    auto seite = std::make_unique<Tkelmo1frm>(nullptr);
    // show() returns at once, unlike exec(), so the test goes on in its own body and can wait for
    // the window to become active.
    seite->show();
    return seite;
}

// Presses "Teil 1" or "Teil 2" and runs aktion on the page while it is shown.
void MitSeite(Tkelmo0frm& fenster, int teil, const std::function<void(QDialog*)>& aktion)
{
    // Set only from inside the page, so the check after the click also notices a button that
    // opened nothing.
    bool gelaufen = false;
    BeiModalemFenster([&](QWidget* w) {
        gelaufen = true;
        aktion(qobject_cast<QDialog*>(w));
    });
    // The page runs within this click, and each aktion here ends by closing it; the references the
    // lambda holds are therefore still alive when it runs.
    fenster.findChild<TBitBtn*>(teil == 1 ? QStringLiteral("button1") : QStringLiteral("button2"))->click();
    // A failure is recorded but leaves only this helper; the calling test carries on with its next
    // line.
    QVERIFY(gelaufen);
}

}  // namespace

// Qt Test runs a slot once for each row that its namesake ending in _data has filled in, with
// init() before each row.
class TestSeiten : public QObject {
    Q_OBJECT
private slots:
    // With Qt's default, closing the last visible window asks the application to quit, which could
    // end event loops that later steps rely on.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init() { DatenZuruecksetzen(); }

    void speichertBeiJedemSchliessen_data();
    void speichertBeiJedemSchliessen();
    void wiederOeffnenUndAktivieren();
    void teil2UndFremdeWerte();
    void tippen_data();
    void tippen();
    void enterUndEsc();
    void offeneListe_data();
    void offeneListe();
    void aufbau_data();
    void aufbau();
};

void TestSeiten::speichertBeiJedemSchliessen_data()
{
    QTest::addColumn<QString>("weg");
    // The row name is also the value the test compares to pick its way out. "reject" has no
    // comparison of its own but is the final else, so a new name without a branch would run as
    // "reject".
    for (const char* weg : {"Alles beantwortet", "Abbrechen", "Esc", "title bar", "reject"})
        QTest::newRow(weg) << QString::fromLatin1(weg);
}

// Gives one answer, leaves by the row's way and expects the same record each time: the answer
// stored and the part marked finished, even after "Abbrechen" and with 26 boxes still empty.
void TestSeiten::speichertBeiJedemSchliessen()
{
    QFETCH(QString, weg);
    SkriptDialoge dialoge;
    auto fenster = StarteWillkommen(dialoge, mrYes);

    MitSeite(*fenster, 1, [&](QDialog* seite) {
        QCOMPARE(seite->windowTitle(), QStringLiteral("KELMO Selvaron Teil 1"));
        QCOMPARE(seite->focusWidget(), BoxVon(seite, 1));
        // init() left each answer at 0, which would show as the first entry. Finding -1 here shows
        // that the Yes to the start question put a new record in place.
        for (int k = 1; k <= 27; ++k) {
            QCOMPARE(BoxVon(seite, k)->ItemIndex(), -1);
            QVERIFY(BoxVon(seite, k)->currentText().isEmpty());
        }
        BoxVon(seite, 5)->setCurrentIndex(3);  // "überwiegend" from the list
        if (weg == QLatin1String("Alles beantwortet"))
            seite->findChild<TBitBtn*>(QStringLiteral("BitBtn1"))->click();
        else if (weg == QLatin1String("Abbrechen"))
            seite->findChild<TBitBtn*>(QStringLiteral("BitBtn2"))->click();
        else if (weg == QLatin1String("Esc"))
            QTest::keyClick(seite->focusWidget(), Qt::Key_Escape);
        else if (weg == QLatin1String("title bar"))
            seite->close();
        else
            seite->reject();
    });

    TAntwortSatz erwartet = NeuerSatz();
    // Statements count from 1 and the array from 0: box 5 of part 1 is statement 5, kept at index
    // 4. The value 3 is the entry's position in the list, also counted from 0.
    erwartet.Antwort[4] = 3;
    erwartet.Teil1Fertig = 1;
    // Comparing all bytes also catches a write to a field the page should have left alone.
    QCOMPARE(DatenBytes(), SatzBytes(erwartet));
    // Back in the welcome window: "Teil 1" marked, focus on "Teil 2".
    auto* button1 = fenster->findChild<TBitBtn*>(QStringLiteral("button1"));
    QVERIFY(button1->hatGlyph());
    QCOMPARE(button1->text(), QStringLiteral("Teil 1"));
    QCOMPARE(fenster->focusWidget()->objectName(), QStringLiteral("button2"));
    QCOMPARE(dialoge.aufrufe.size(), 1);  // no second start question
    QVERIFY(fenster->findChildren<QDialog*>().isEmpty());  // page destroyed
}

// The first visit changes an answer and switches windows before closing; the second finds out
// whether the stored answer comes back into the box.
void TestSeiten::wiederOeffnenUndAktivieren()
{
    SkriptDialoge dialoge;
    auto fenster = StarteWillkommen(dialoge, mrYes);
    MitSeite(*fenster, 1, [](QDialog* seite) {
        BoxVon(seite, 1)->setCurrentIndex(4);
        // Coming back from another window must not reload the boxes.
        QWidget anderes;
        anderes.show();
        QApplication::setActiveWindow(&anderes);
        QApplication::setActiveWindow(seite);
        QCoreApplication::sendPostedEvents();  // whatever the activations posted has run
        QCoreApplication::processEvents();
        QCOMPARE(BoxVon(seite, 1)->ItemIndex(), 4);
        seite->close();
    });
    QCOMPARE(AntwortVon(1), 4);

    // Nothing is changed on this visit, so the 4 must be loaded from the record and still be there
    // after closing.
    MitSeite(*fenster, 1, [](QDialog* seite) {
        QCOMPARE(BoxVon(seite, 1)->ItemIndex(), 4);
        QCOMPARE(BoxVon(seite, 1)->currentText(), QStringLiteral("fast immer"));
        QCOMPARE(seite->focusWidget(), BoxVon(seite, 1));
        seite->close();
    });
    QCOMPARE(AntwortVon(1), 4);
}

// A page shows an answer outside the scale as an empty box and stores it as -1 on closing, but
// leaves the other page's answers and the reserve bytes as they were.
void TestSeiten::teil2UndFremdeWerte()
{
    TAntwortSatz satz = NeuerSatz();
    // A mark that nothing on the pages sets; it must survive the byte comparison below.
    satz.Reserve[7] = 0x42;
    satz.Antwort[5 - 1] = 7;     // part 1, outside the answer scale
    // Part 2 begins at statement 28, so its box k belongs to statement k + 27: box 1 is 28, box 6
    // is 33 and box 27 is 54.
    satz.Antwort[28 - 1] = 0;
    satz.Antwort[33 - 1] = -5;   // part 2, outside the answer scale
    satz.Antwort[54 - 1] = 4;
    Daten = satz;

    Tkelmo2frm zwei(nullptr);
    BeiModalemFenster([&](QWidget*) {
        QCOMPARE(BoxVon(&zwei, 1)->ItemIndex(), 0);
        QCOMPARE(BoxVon(&zwei, 27)->ItemIndex(), 4);
        QCOMPARE(BoxVon(&zwei, 6)->ItemIndex(), -1);
        QVERIFY(BoxVon(&zwei, 6)->currentText().isEmpty());
        BoxVon(&zwei, 1)->setCurrentIndex(2);
        zwei.close();
    });
    zwei.exec();
    // From here satz is the expected record: box 1 was set to 2, box 6 stood empty for the -5 and
    // so stores -1, and statement 54 keeps its 4.
    satz.Antwort[28 - 1] = 2;
    satz.Antwort[33 - 1] = -1;
    satz.Teil2Fertig = 1;
    QCOMPARE(DatenBytes(), SatzBytes(satz));  // statement 5 on the unopened page keeps its 7

    // Only opening and closing part 1 turns the 7 into -1. It also marks the part finished, though
    // no box was touched.
    Tkelmo1frm eins(nullptr);
    BeiModalemFenster([&](QWidget*) {
        QCOMPARE(BoxVon(&eins, 5)->ItemIndex(), -1);
        eins.close();
    });
    eins.exec();
    QCOMPARE(AntwortVon(5), -1);
    QCOMPARE(Daten.Teil1Fertig, 1);
}

// vorher is the stored answer before typing, index the one expected after typing and again after
// leaving the box. markiert is the completed rest that stays selected, so that the next key
// replaces it.
void TestSeiten::tippen_data()
{
    QTest::addColumn<int>("vorher");
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");       // null: not checked
    QTest::addColumn<QString>("markiert");

    QTest::newRow("ü") << -1 << QStringLiteral("ü") << 3 << QStringLiteral("überwiegend") << QStringLiteral("berwiegend");
    QTest::newRow("x") << -1 << QStringLiteral("x") << -1 << QStringLiteral("x") << QString();
    // Case does not matter for the match, but the typed letters stay as typed in front of the
    // completed rest.
    QTest::newRow("MAN") << -1 << QStringLiteral("MAN") << 2 << QStringLiteral("MANchmal") << QStringLiteral("chmal");
    // Two entries begin with "fast ": a single "f" takes the first, index 0, and the "i" in the
    // next row moves on to index 4.
    QTest::newRow("f") << -1 << QStringLiteral("f") << 0 << QStringLiteral("fast nie") << QStringLiteral("ast nie");
    QTest::newRow("f, then ast i") << -1 << QStringLiteral("fast i") << 4 << QStringLiteral("fast immer") << QStringLiteral("mmer");
    // The key replaces the text of the earlier choice instead of being added to it.
    QTest::newRow("ü over a choice") << 0 << QStringLiteral("ü") << 3 << QStringLiteral("überwiegend") << QStringLiteral("berwiegend");
    QTest::newRow("no match after a match") << -1 << QStringLiteral("nx") << -1 << QStringLiteral("nx") << QString();
    QTest::newRow("list choice, Backspace") << 2 << QStringLiteral("\b") << -1 << QString() << QString();
    // After "fast niex" nothing matches. Backspace then leaves the exact text of entry 0, yet the
    // index stays -1: deleting never chooses in these rows.
    QTest::newRow("Backspace to a whole entry") << -1 << QStringLiteral("fast niex\b") << -1 << QStringLiteral("fast nie") << QString();
    // Home drops the selection first, so Delete removes just the "f" and not the whole text.
    QTest::newRow("Delete") << 0 << QStringLiteral("\x01\x7f") << -1 << QStringLiteral("ast nie") << QString();
}

void TestSeiten::tippen()
{
    QFETCH(int, vorher);
    QFETCH(QString, tasten);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, markiert);

    auto seite = ErsteSeite(vorher);
    // Widgets get the real focus only in an active window; waiting keeps a late focus change from
    // altering the selection between keys.
    QVERIFY(QTest::qWaitForWindowActive(seite.get()));
    TAntwortBox* box = BoxVon(seite.get(), 1);
    QCOMPARE(box->ItemIndex(), vorher);
    Tippe(box, tasten);
    QCOMPARE(box->ItemIndex(), index);
    if (!text.isNull())
        QCOMPARE(box->lineEdit()->text(), text);
    QCOMPARE(box->lineEdit()->selectedText(), markiert);

    // Leaving the box never turns typed text into a choice.
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(seite->focusWidget(), BoxVon(seite.get(), 2));
    QCOMPARE(box->ItemIndex(), index);
    seite->close();
    // The record follows the index and not the text: row "x" leaves a letter in the box but stores
    // -1.
    QCOMPARE(AntwortVon(1), index);
}

// One walk through the page, where each step starts from the focus the step before has left.
void TestSeiten::enterUndEsc()
{
    Daten = NeuerSatz();
    Tkelmo1frm seite(nullptr);
    // Set by the lambda's last line. A check that fails earlier leaves only the lambda, and then
    // this stays false.
    bool zuEnde = false;
    BeiModalemFenster([&](QWidget*) {
        QTest::keyClick(BoxVon(&seite, 1), Qt::Key_Return);
        QCOMPARE(seite.focusWidget(), BoxVon(&seite, 2));
        // The number pad's Enter is a key of its own in Qt, apart from Key_Return, so it is tried
        // separately.
        QTest::keyClick(BoxVon(&seite, 2), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(seite.focusWidget(), BoxVon(&seite, 3));

        // Enter in the open list chooses the entry moved to, then moves on.
        TAntwortBox* drei = BoxVon(&seite, 3);
        QTest::keyClick(drei, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(drei->view()->isVisible());
        // With no answer yet the first Down lands on entry 0 and the second on entry 1, hence the
        // index 1 below.
        QTest::keyClick(drei->view(), Qt::Key_Down);
        QTest::keyClick(drei->view(), Qt::Key_Down);
        QTest::keyClick(drei->view(), Qt::Key_Return);
        QCOMPARE(drei->ItemIndex(), 1);
        QVERIFY(!drei->view()->isVisible());
        QCOMPARE(seite.focusWidget(), BoxVon(&seite, 4));

        // Esc in the open list only closes the list.
        TAntwortBox* vier = BoxVon(&seite, 4);
        vier->showPopup();
        QTRY_VERIFY(vier->view()->isVisible());
        // An Esc that got through to the page would close it, so the page still being visible
        // shows that the list kept the key.
        QTest::keyClick(vier->view(), Qt::Key_Escape);
        QVERIFY(!vier->view()->isVisible());
        QVERIFY(seite.isVisible());

        // From the last box to "Abbrechen", and Enter there closes the page.
        BoxVon(&seite, 27)->setFocus();
        QTest::keyClick(BoxVon(&seite, 27), Qt::Key_Return);
        QCOMPARE(seite.focusWidget()->objectName(), QStringLiteral("BitBtn2"));
        QTest::keyClick(seite.focusWidget(), Qt::Key_Return);
        zuEnde = !seite.isVisible();
    });
    // The dialog result is that of a cancel, yet the answer chosen in the list is stored and the
    // part counts as finished.
    QCOMPARE(seite.exec(), int(mrCancel));
    QVERIFY(zuEnde);
    QCOMPARE(AntwortVon(3), 1);
    QCOMPARE(Daten.Teil1Fertig, 1);
}

// Opening the list and pressing Enter must not invent an answer; only a move by key or mouse may
// change the stored one.
void TestSeiten::offeneListe_data()
{
    QTest::addColumn<int>("vorher");
    // After opening the list: d Down, u Up, m mouse over row 3, f the list
    // gets the focus once more, as when the window system activates it late.
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<int>("index");

    QTest::newRow("opened, Enter: no answer") << -1 << QString() << -1;
    // Given the focus, the list marks its first entry by itself: no answer.
    QTest::newRow("list marks fast nie, Enter: no answer") << -1 << QStringLiteral("f") << -1;
    QTest::newRow("first Down lands on fast nie") << -1 << QStringLiteral("d") << 0;
    QTest::newRow("two Down") << -1 << QStringLiteral("dd") << 1;
    // Traced: the first Down gives 0, the second 1, and Up goes back to 0.
    QTest::newRow("Down, Up") << -1 << QStringLiteral("ddu") << 0;
    QTest::newRow("mouse over an entry") << -1 << QStringLiteral("m") << 3;
    QTest::newRow("answered, opened, Enter: kept") << 2 << QString() << 2;
    // An answered box opens on its answer, so one Down goes from 2 to 3 and does not start at 0.
    QTest::newRow("answered, Down") << 2 << QStringLiteral("d") << 3;
}

void TestSeiten::offeneListe()
{
    QFETCH(int, vorher);
    QFETCH(QString, tasten);
    QFETCH(int, index);

    auto seite = ErsteSeite(vorher);
    QVERIFY(QTest::qWaitForWindowActive(seite.get()));
    TAntwortBox* box = BoxVon(seite.get(), 1);
    QCOMPARE(seite->focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* liste = box->view();
    QTRY_VERIFY(liste->isVisible());
    for (const QChar t : tasten) {
        if (t == QLatin1Char('m')) {
            // visualRect is in the viewport's coordinates, so the move goes there. No button is
            // pressed; the Enter below takes the entry.
            QTest::mouseMove(liste->viewport(), liste->visualRect(box->model()->index(3, 0)).center());
        } else if (t == QLatin1Char('f')) {
            QFocusEvent fokus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(liste, &fokus);
            // Makes sure the row tests what it is meant to: the list has a current entry now, and
            // Enter must still not take it as an answer.
            QVERIFY2(liste->currentIndex().isValid(), "the list marks an entry by itself");
        } else {
            QTest::keyClick(liste, t == QLatin1Char('d') ? Qt::Key_Down : Qt::Key_Up);
        }
    }
    QTest::keyClick(liste, Qt::Key_Return);
    QTRY_VERIFY(!liste->isVisible());
    QCOMPARE(box->ItemIndex(), index);
    // Enter moves on to the next box whether or not an answer came of it.
    QCOMPARE(seite->focusWidget(), BoxVon(seite.get(), 2));
    seite->close();
    QCOMPARE(AntwortVon(1), index);
}

void TestSeiten::aufbau_data()
{
    QTest::addColumn<int>("teil");
    QTest::newRow("part 1") << 1;
    QTest::newRow("part 2") << 2;
}

// The page is never shown here, so places, texts and tab order must be complete once it is
// constructed.
void TestSeiten::aufbau()
{
    QFETCH(int, teil);
    std::unique_ptr<TAussagenSeite> seite;
    if (teil == 1)
        seite = std::make_unique<Tkelmo1frm>(nullptr);
    else
        seite = std::make_unique<Tkelmo2frm>(nullptr);
    const TSeitenLage& lage = teil == 1 ? LageTeil1 : LageTeil2;

    QCOMPARE(seite->windowTitle(), QStringLiteral("KELMO Selvaron Teil %1").arg(teil));
    QCOMPARE(seite->findChild<QWidget*>(QStringLiteral("BitBtn1"))->geometry(), lage.allesBeantwortet);
    QCOMPARE(seite->findChild<QAbstractButton*>(QStringLiteral("BitBtn1"))->text(), QStringLiteral("Alles beantwortet"));
    QCOMPARE(seite->findChild<QWidget*>(QStringLiteral("BitBtn2"))->geometry(), QRect(648, 200, 121, 33));
    QCOMPARE(seite->findChild<QWidget*>(QStringLiteral("Image1"))->geometry(), QRect(656, 24, 129, 129));
    QCOMPARE(seite->findChild<QWidget*>(QString::fromLatin1(lage.fussName))->pos(), lage.fuss);

    // Spot checks of the row tables: (row, text box, top).
    struct Zeile {
        int k;
        const char* text;
        int top;
    };
    // Label numbers do not follow the rows, for instance row 1 is "Label2" and row 2 "Label1" in
    // part 1, so each entry names its label.
    const std::vector<Zeile> zeilen = teil == 1
        ? std::vector<Zeile>{{1, "Label2", 23}, {2, "Label1", 47}, {3, "Label4", 71}, {4, "Label5", 95},
                             {5, "Label7", 135}, {22, "Label24", 574}, {27, "Label29", 694}}
        : std::vector<Zeile>{{1, "Label2", 23}, {3, "Label4", 71}, {4, "Label5", 111}, {7, "Label9", 199},
                             {22, "Label24", 558}, {27, "Label29", 678}};
    for (const Zeile& z : zeilen) {
        const int n = AussageVon(teil, z.k);
        auto* text = seite->findChild<QLabel*>(QString::fromLatin1(z.text));
        QVERIFY2(text, z.text);
        QCOMPARE(text->pos(), QPoint(16, z.top));
        QCOMPARE(text->text(), QString::fromUtf8(Aussage(n).Zeile1));
        QCOMPARE(BoxVon(seite.get(), z.k)->geometry(), QRect(496, z.top, 137, 21));
    }
    // Labels that carry on a statement below its first line, mostly indented from x 16 to 34.
    const auto fortsetzungen = teil == 1
        ? std::vector<std::pair<const char*, QPoint>>{{"Label6", {16, 111}}, {"Label30", {34, 415}},
                                                      {"Label31", {34, 455}}, {"Label32", {34, 711}}}
        : std::vector<std::pair<const char*, QPoint>>{{"Label6", {34, 87}}, {"Label33", {34, 175}}};
    for (const auto& [name, lage2] : fortsetzungen) {
        auto* text = seite->findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY2(text, name);
        QCOMPARE(text->geometry(), QRect(lage2, QSize(465, 18)));
    }

    // Every statement line shows in full, but 17 and 30 only their first
    // line; each answer box lists the five answers and names its statement.
    for (int k = 1; k <= 27; ++k) {
        const int n = AussageVon(teil, k);
        TAntwortBox* box = BoxVon(seite.get(), k);
        QCOMPARE(box->count(), 5);
        QCOMPARE(box->itemText(3), QStringLiteral("überwiegend"));
        QVERIFY(box->accessibleName().contains(QString::fromUtf8(Aussage(n).Zeile1).trimmed().left(20)));
        for (auto* text : seite->findChildren<QLabel*>()) {
            const QString zeile = text->text();
            // Labels are found by their text, which catches both lines of a statement. Empty ones
            // are passed over first, as they would match a statement whose second line is empty.
            if (zeile.isEmpty() || (zeile != QString::fromUtf8(Aussage(n).Zeile1) && zeile != QString::fromUtf8(Aussage(n).Zeile2)))
                continue;
            const int noetig = text->fontMetrics().horizontalAdvance(zeile);
            // The answer boxes begin at x 496, so the label's last pixel column may be 495 at
            // most.
            if (zeile == QString::fromUtf8(Aussage(n).Zeile1))  // clear of the answer box
                QVERIFY2(text->geometry().right() < 496, qPrintable(text->objectName()));
            if (n == 17 || n == 30) {
                // The first line is wider than its label, and the label is too low for two lines,
                // so a wrapped rest stays out of sight.
                if (zeile == QString::fromUtf8(Aussage(n).Zeile1))
                    QVERIFY(noetig > text->width() && text->height() < 2 * text->fontMetrics().lineSpacing());
            } else {
                QVERIFY2(noetig <= text->width(), qPrintable(zeile));
            }
        }
    }
    // One comparison for both parts: the words must be in box 4's name in part 1 and must be
    // absent in part 2.
    QCOMPARE(BoxVon(seite.get(), 4)->accessibleName().contains(QStringLiteral("verfügbaren Kapazität")), teil == 1);

    // Tab order: "Alles beantwortet", the boxes, "Abbrechen".
    QWidget* w = seite->findChild<QWidget*>(QStringLiteral("BitBtn1"));
    QStringList kette;
    // 29 stops: one button, 27 boxes and the other button, so box k stands at index k of kette.
    for (int i = 0; i < 29; ++i) {
        kette << w->objectName();
        // The focus chain also holds widgets that Tab passes over; those with no focus policy or
        // no name are skipped, after at least one step forward.
        do
            w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty());
    }
    QCOMPARE(kette.first(), QStringLiteral("BitBtn1"));
    QCOMPARE(kette.at(1), QStringLiteral("ComboBox1"));
    QCOMPARE(kette.at(27), QStringLiteral("ComboBox27"));
    QCOMPARE(kette.last(), QStringLiteral("BitBtn2"));
}

QTEST_MAIN(TestSeiten)
#include "test_seiten.moc"

// The standard dialogs speak German whatever locale the user runs under:
// the test binary is started under several LANG / LC_ALL settings.
#include "anwendung.h"
#include "dialoge.h"
#include "skriptdialoge.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

using namespace kelmo;

namespace {

// Gathers the texts of the labels, then of the buttons, below fenster; findChildren also searches
// nested children. The texts are taken raw, so the ampersand of a mnemonic stays in and expected
// strings have to include it.
QStringList texte(QWidget* fenster)
{
    QStringList liste;
    for (auto* label : fenster->findChildren<QLabel*>())
        liste << label->text();
    for (auto* knopf : fenster->findChildren<QAbstractButton*>())
        liste << knopf->text();
    return liste;
}

}  // namespace

class TestUebersetzung : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dateidialogUndErsetzenFrage();
};

void TestUebersetzung::initTestCase()
{
    qInfo("LANG=%s LC_ALL=%s", qgetenv("LANG").constData(), qgetenv("LC_ALL").constData());
    // Qt Test runs initTestCase before the test slots, so the application is set up before the
    // dialogs are built.
    RichteAnwendungEin(*qApp, QStringLiteral("KELMO"), QStringLiteral("KELMO"));
}

void TestUebersetzung::dateidialogUndErsetzenFrage()
{
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString vorhanden = ordner.filePath(QStringLiteral("KELMO.dat"));
    QFile datei(vorhanden);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    // The file stays empty; it only has to exist for the replace question to come up.
    datei.close();

    QStringList dialogTexte, frageTexte;
    QString dialogTitel;
    // Installed before Speichern is called, since the dialog has to be answered while that call is
    // still running. Title and texts are copied to outer locals and compared afterwards, because a
    // failing QVERIFY in a lambda returns from that lambda only.
    BeiModalemFenster([&](QWidget* dialog) {
        QVERIFY(qobject_cast<QFileDialog*>(dialog));
        dialogTitel = dialog->windowTitle();
        dialogTexte = texte(dialog);
        // Accepting the name of an existing file brings up the replace question.
        BeiModalemFenster([&](QWidget* frage) {
            QVERIFY(qobject_cast<QMessageBox*>(frage));
            frageTexte = texte(frage);
            // The question is cancelled first, then the file dialog beneath it. With both
            // dismissed no name is chosen, hence the nullopt expected from Speichern.
            QTest::keyClick(frage, Qt::Key_Escape);
            QTest::keyClick(dialog, Qt::Key_Escape);
        }, dialog);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(vorhanden);
        QTest::keyClick(name, Qt::Key_Return);
    });
    DateiWahl wahl;
    wahl.dateiname = vorhanden;
    wahl.ueberschreibenFragen = true;
    EchteDialoge echt;
    QCOMPARE(echt.Speichern(nullptr, wahl), std::nullopt);

    QCOMPARE(dialogTitel, QStringLiteral("Speichern unter"));
    for (const char* text : {"Suchen in:", "Datei&name:", "Dateien des Typs:", "S&peichern", "Abbrechen"})
        QVERIFY2(dialogTexte.contains(QString::fromUtf8(text)),
                 qPrintable(QString::fromUtf8(text) + " not in " + dialogTexte.join(" | ")));
    // QStringList::contains matches whole entries only, so the texts are joined to find a phrase
    // within the longer question.
    const QString frage = frageTexte.join(QLatin1Char('\n'));
    QVERIFY2(frage.contains(QStringLiteral("existiert bereits")), qPrintable(frage));
    QVERIFY2(frageTexte.contains(QStringLiteral("&Ja")) && frageTexte.contains(QStringLiteral("&Nein")),
             qPrintable(frage));
}

QTEST_MAIN(TestUebersetzung)
#include "test_uebersetzung.moc"

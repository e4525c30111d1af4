// A run of the report as the desktop mode drives it: progress up to the
// end, and a cancelled run that leaves no file behind and keeps an earlier one.
#include "Bericht.h"
#include "kelmoGLOBAL.h"
#include "satzdatei.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kelmo;
using namespace kelmo::bericht;
using namespace kelmo::test;

class TestErstelle : public QObject {
    Q_OBJECT
private slots:
    void init();
    void fortschrittBisZumEnde();
    void abbrechen();

private:
    QTemporaryDir m_ordner;
    QStringList m_eingaben;
    QString datei(const QString& name) const { return m_ordner.filePath(name); }
};

void TestErstelle::init()
{
    m_eingaben.clear();
    for (const char* name : {"a.dat", "b.dat", "c.dat"}) {
        QVERIFY(SchreibeSatz(datei(name), SatzMit(2)));
        m_eingaben << datei(name);
    }
}

void TestErstelle::fortschrittBisZumEnde()
{
    Rueckmeldung rueckmeldung;
    QList<std::pair<int, int>> schritte;
    connect(&rueckmeldung, &Rueckmeldung::fortschritt, this,
            [&](int erledigt, int gesamt) { schritte.append({erledigt, gesamt}); });
    const Lauf lauf = Erstelle({m_eingaben, datei("g.pdf"), datei("g.csv")}, &rueckmeldung);
    QCOMPARE(lauf.ergebnis, Ergebnis::Erfolg);
    QCOMPARE(lauf.gelesen, 3);
    QVERIFY(!schritte.isEmpty());
    QCOMPARE(schritte.last(), std::make_pair(6, 6));  // reading and painting, three people each
    QVERIFY(QFile(datei("g.pdf")).size() > 0);
}

void TestErstelle::abbrechen()
{
    QFile alt(datei("alt.pdf"));
    QVERIFY(alt.open(QIODevice::WriteOnly));
    alt.write("früherer Bericht");
    alt.close();
    const QStringList vorher = QDir(m_ordner.path()).entryList(QDir::Files | QDir::Hidden);

    // Cancelled at the first step, and again from a progress signal as the
    // progress dialog's "Abbrechen" does.
    for (bool sofort : {true, false}) {
        Rueckmeldung rueckmeldung;
        if (sofort)
            rueckmeldung.abbrechen();
        else
            connect(&rueckmeldung, &Rueckmeldung::fortschritt, &rueckmeldung, &Rueckmeldung::abbrechen);
        const Lauf lauf = Erstelle({m_eingaben, datei("alt.pdf"), datei("neu.csv")}, &rueckmeldung);
        QCOMPARE(lauf.ergebnis, Ergebnis::Abgebrochen);
        QCOMPARE(QDir(m_ordner.path()).entryList(QDir::Files | QDir::Hidden), vorher);
        QVERIFY(alt.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(alt.readAll()), QStringLiteral("früherer Bericht"));
        alt.close();
    }
}

QTEST_MAIN(TestErstelle)
#include "test_erstelle.moc"

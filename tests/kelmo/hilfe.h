// Shared steps of the questionnaire tests: a clean record, data files of
// known content, and the welcome window brought past its start question.
#pragma once

#include "KELMO0.h"
#include "kelmoGLOBAL.h"
#include "skriptdialoge.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>
#include <cstring>
#include <memory>

namespace kelmo {

inline void DatenZuruecksetzen()
{
    std::memset(&Daten, 0, sizeof Daten);
    ErsterStart = false;
    OhneNachfrage = false;
}

inline QByteArray DatenBytes() { return QByteArray(reinterpret_cast<const char*>(&Daten), sizeof Daten); }

// A record of a new questionnaire, with changes made by the caller.
inline TAntwortSatz NeuerSatz()
{
    TAntwortSatz satz{};
    for (auto& a : satz.Antwort)
        a = KeineAntwort;
    return satz;
}

inline void SchreibeDatei(const QString& name, const QByteArray& inhalt)
{
    QFile datei(name);
    QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(datei.write(inhalt), inhalt.size());
}

inline QByteArray Bytes(const TAntwortSatz& satz) { return QByteArray(reinterpret_cast<const char*>(&satz), sizeof satz); }

inline QByteArray LiesDatei(const QString& name)
{
    QFile datei(name);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// Shows the welcome window and lets the start sequence run with the given
// answer to "Neuer KELMO-Check?" (and open dialog result, if any).
inline std::unique_ptr<Tkelmo0frm> StarteWillkommen(SkriptDialoge& dialoge, int antwort,
                                                     std::optional<std::optional<QString>> datei = {})
{
    dialoge.fragen.enqueue(antwort);
    if (datei)
        dialoge.dateien.enqueue(*datei);
    auto fenster = std::make_unique<Tkelmo0frm>();
    fenster->show();
    if (!QTest::qWaitFor([&] { return !dialoge.aufrufe.isEmpty() && dialoge.fragen.isEmpty(); }, 5000))
        qWarning("start sequence did not run");
    QTest::qWait(20);
    return fenster;
}

}  // namespace kelmo

// Shared steps of the questionnaire tests: a clean record, a new
// questionnaire's record, and the welcome window brought past its start
// question.
#pragma once

#include "KELMO0.h"
#include "kelmoGLOBAL.h"
#include "satzdatei.h"
#include "skriptdialoge.h"

#include <QByteArray>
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

using namespace test;

// A record of a new questionnaire, with changes made by the caller.
inline TAntwortSatz NeuerSatz() { return SatzMit(KeineAntwort); }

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
    // The rest of the start sequence has run, and what it posted (the
    // window's first drawing).
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return fenster;
}

}  // namespace kelmo

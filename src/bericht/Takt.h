// Progress and cancelling of one run, shared by the report and the
// comparison.
#pragma once

#include "Bericht.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <optional>

namespace kelmo::bericht {

// Keeps a progress dialog alive and lets "Abbrechen" or a signal through,
// without spending the run on events.
class Takt {
public:
    explicit Takt(Rueckmeldung* rueckmeldung)
        : m_rueckmeldung(rueckmeldung)
    {
        m_uhr.start();
    }
    // False once the run is cancelled. Cheap enough to be asked between any
    // two steps: it reports only the first and the last step of a counted
    // phase (gesamt > 0) and otherwise at most every 40 ms.
    bool frage(Phase phase, int erledigt, int gesamt)
    {
        if (!m_rueckmeldung)
            return true;
        const bool neu = phase != m_phase;
        const bool letzter = gesamt > 0 && erledigt == gesamt;
        if (neu || letzter || m_uhr.hasExpired(40)) {
            m_phase = phase;
            m_uhr.restart();
            emit m_rueckmeldung->fortschritt(phase, erledigt, gesamt);
            QCoreApplication::processEvents();
        }
        return !m_rueckmeldung->abgebrochen();
    }

private:
    Rueckmeldung* m_rueckmeldung;
    std::optional<Phase> m_phase;
    QElapsedTimer m_uhr;
};

}  // namespace kelmo::bericht

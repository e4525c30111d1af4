/*
 * Carries progress to the front end and cancelling back to the worker, through one flag that
 * abbrechen() sets and Takt::frage() reads.
 */
#include "Berichtslauf.h"

#include <QCoreApplication>

namespace kelmo::bericht {

void Rueckmeldung::abbrechen()
{
    m_abgebrochen = true;
}

bool Rueckmeldung::abgebrochen() const
{
    return m_abgebrochen;
}

Takt::Takt(Rueckmeldung* rueckmeldung)
    : m_rueckmeldung(rueckmeldung)
{
    m_uhr.start();
}

bool Takt::frage(Phase phase, int erledigt, int gesamt)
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
    // Read after the events, so a cancel that arrives during them already ends this step.
    return !m_rueckmeldung->abgebrochen();
}

}  // namespace kelmo::bericht

// The coach's window: the address large, as text and as a QR code, the
// participants as they come, a report of the folder, and the end.
#pragma once

#include "Lauf.h"

#include <QWidget>

#include <atomic>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace kelmo::sammlung {

class SammlungFenster : public QWidget {
    Q_OBJECT
public:
    SammlungFenster(Betrieb& betrieb, bool verschluesselt);

    // Stops serving once the requests in flight are answered, then closes.
    void beenden();

    // Shows the participants as they stand now.
    void aktualisieren();
    // The same, soon, from any thread.
    void spaeterAktualisieren();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void berichtErstellen();

    Betrieb& m_betrieb;
    QLabel* m_zusammenfassung = nullptr;
    QTreeWidget* m_liste = nullptr;
    QCheckBox* m_ergebnis = nullptr;
    QPushButton* m_bericht = nullptr;
    QPushButton* m_beenden = nullptr;
    bool m_beendet = false;
    std::atomic<bool> m_aktualisierungAngefragt{false};
};

// The window's run: the folder from `aufruf` or chosen in a dialog, then
// the window until "Beenden", Ctrl+C or SIGTERM. Returns the exit status.
int FensterLauf(int argc, char** argv, const Aufruf& aufruf, int endsignale);

}  // namespace kelmo::sammlung

// The coach's window: the address large, as text and as a QR code, the
// participants as they come, a report of the folder, and the end.
#pragma once

#include "Lauf.h"

#include <QWidget>

#include <atomic>

class QCheckBox;
class QComboBox;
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

    // The participants' address shown, as text and as a QR code: on the
    // computer's address chosen in the list of its networks.
    QString gezeigteAdresse() const { return m_gezeigt; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void berichtErstellen();
    void adresseZeigen(const QString& adresse);

    Betrieb& m_betrieb;
    QString m_gezeigt;
    QLabel* m_adresse = nullptr;
    QLabel* m_qr = nullptr;
    QComboBox* m_netze = nullptr;  // only with more than one address to choose from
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

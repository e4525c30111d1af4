// The comparison from the desktop: the choice of the two rounds, and the
// way through the comparison's dialogs.
#pragma once

#include "Vergleich.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelmo::bericht {

// "vorher" and "nachher", each chosen as a data file ("Datei…") or as a
// folder of them ("Ordner…") through the file and folder dialogs of
// Dialoge. "Weiter" is enabled once both are chosen and of the same kind;
// a line below says what is missing or what will be compared. Accepting
// pairs the rounds: a usage error (the same folder twice, a folder without
// data files) or rounds without a person in common is shown and the dialog
// stays open for another choice.
class Rundenwahl : public QDialog {
public:
    explicit Rundenwahl(QWidget* eltern = nullptr);

    QString vorher() const { return m_runden[0].pfad; }
    QString nachher() const { return m_runden[1].pfad; }
    // The pairs of the accepted choice.
    const Paarung& paarung() const { return m_paarung; }

    void accept() override;

private:
    struct Runde {
        QString pfad;
        bool ordner = false;
        QLineEdit* feld = nullptr;
        QPushButton* datei = nullptr;
        QPushButton* ordnerKnopf = nullptr;
    };

    void waehle(int runde, bool ordner);
    void aktualisiere();
    QString startordner(int runde) const;

    Runde m_runden[2];
    QLabel* m_hinweis = nullptr;
    QPushButton* m_weiter = nullptr;
    Paarung m_paarung;
};

// The comparison's dialogs: the two rounds ("vorher", "nachher") in one
// dialog, each a data file (one person) or a folder (a group, paired by
// name; see Rundenwahl), then as the report: PDF name,
// CSV, progress, closing message, which also names the people found in one
// round only. Returns 0, 1 (inputs left out or people in one round only) or 2.
int VergleichDesktopAblauf();

}  // namespace kelmo::bericht

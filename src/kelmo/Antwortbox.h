// The answer box of a statement: an editable drop-down list of the five
// answers that completes typed text to an entry but never takes typed text
// as an answer. Only the selected entry counts.
#pragma once

#include <QComboBox>

namespace kelmo {

class TAntwortBox : public QComboBox {
    Q_OBJECT
public:
    explicit TAntwortBox(QWidget* parent = nullptr);

    // Position of the selected entry (0..4), or -1 when none is selected.
    int ItemIndex() const { return currentIndex(); }
    // Selects entry i; any value outside the list leaves the box empty.
    void SetzeItemIndex(int i);

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void Zeichen(const QString& zeichen);
    void OhneAuswahl();

    // Set once the user moves to an entry of the open list, by key or by
    // mouse; until then Enter in the list chooses nothing.
    bool m_inListeBewegt = false;
};

}  // namespace kelmo

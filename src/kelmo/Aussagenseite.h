// A statement page: 27 statements of one part, each with its answer box.
// The part 1 and part 2 pages differ only in their layout table.
#pragma once

#include "katalog.h"

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <array>

namespace kelmo {

class TAntwortBox;
class TBitBtn;

// One row: the statement text box and, where the statement has a second
// line, its continuation text box. The answer box shares the row's top.
struct TZeilenLage {
    int top;
    int breite;                 // 0: sized to its one line of text, no wrap
    int hoehe;
    const char* fortsetzung;    // name of the continuation text box, or nullptr
    QPoint fortsetzungLage;
};

struct TSeitenLage {
    int teil;                   // 1 or 2
    const char* titel;
    int aussenBreite;
    int aussenHoehe;
    QRect allesBeantwortet;     // "Alles beantwortet"
    const char* fussName;
    QPoint fuss;
    std::array<TZeilenLage, AussagenProTeil> zeilen;
};

class TAussagenSeite : public QDialog {
    Q_OBJECT
public:
    TAussagenSeite(const TSeitenLage& lage, QWidget* owner);

    int Teil() const { return m_lage.teil; }
    TAntwortBox* Box(int zeile) const { return m_boxen[zeile - 1]; }

    // Loads the boxes from Daten and puts the focus on the first box.
    void FormActivate();
    // Stores the boxes and the part flag into Daten; may run any number
    // of times and gives the same result each time.
    void FormClose();

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormCreate();
    void BitBtn1Click();

    const TSeitenLage& m_lage;
    std::array<TAntwortBox*, AussagenProTeil> m_boxen{};
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    bool m_geladen = false;
};

// The font of the statement texts.
QFont SchriftAussage();

}  // namespace kelmo

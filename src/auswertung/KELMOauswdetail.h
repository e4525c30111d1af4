// The detail window of one category: its six statements, each with a
// percentage bar for the answer given. One class serves all nine
// categories; they differ only in texts and in the layout table below.
#pragma once

#include "katalog.h"

#include <QDialog>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>

class QLabel;

namespace kelmo {

class TBitBtn;
class TGauge;

// Every number of one category's window, in client-area pixels except the
// outer height. A label width of 0 sizes the label to its one line of text.
struct TDetailLayout {
    std::array<int, AussagenProBereich> zeileOben;
    std::array<int, AussagenProBereich> zeileBreite;
    std::array<int, AussagenProBereich> zeileHoehe;
    std::array<int, AussagenProBereich> gaugeOben;
    int aussenHoehe;
    QPoint knopf;      // BitBtn1
    QPoint fusszeile;  // footer notice
};

// c = 1..9.
const TDetailLayout& DetailLayout(int c);

// Where the second line of statement n goes (only where DetailMitZeile2(n)).
QPoint Zeile2Position(int n);

constexpr int DetailAussenBreite = 752;
constexpr int GaugeLinks = 536;
constexpr int GaugeBreite = 160;
constexpr int GaugeHoehe = 21;
constexpr int Zeile2Breite = 465;
constexpr int Zeile2Hoehe = 18;

class Tkelmoauswdetailfrm : public QDialog {
    Q_OBJECT
public:
    // c = 1..9; owner is the menu. "S&chließen" writes the snapshot (if
    // any) into `bildordner`, the data file's folder; empty: the working
    // folder.
    Tkelmoauswdetailfrm(int c, QWidget* owner, const QString& bildordner = QString());

    int Kategorie() const { return m_c; }

    // Row k (1..6) holds Gauge<k>.
    std::array<TGauge*, AussagenProBereich> Gauge{};
    TBitBtn* BitBtn1 = nullptr;
    QLabel* Image1 = nullptr;  // hidden; holds the snapshot's picture

    void BitBtn1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormCreate();

    int m_c;
    QString m_bildordner;
};

}  // namespace kelmo

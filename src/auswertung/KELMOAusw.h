// The overview window of the evaluation: asks for a data file once, then
// shows the nine category percentages as bars.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

QT_BEGIN_NAMESPACE
class QChartView;
class QBarSeries;
class QBarSet;
class QBarCategoryAxis;
QT_END_NAMESPACE

namespace kelmo {

class TBitBtn;

class Tkelmoauswfrm : public QWidget {
    Q_OBJECT
public:
    explicit Tkelmoauswfrm(QWidget* parent = nullptr);

    TBitBtn* button_ende = nullptr;
    // Chart1 and Series1 are built once the window is first drawn (after
    // the open dialog of the start sequence is on the screen), or when
    // Diagramm() asks for them.
    QChartView* Chart1 = nullptr;
    QBarSeries* Series1 = nullptr;
    TBitBtn* detail = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label3 = nullptr;

    // Full name of the chosen data file; empty until the open dialog is confirmed.
    QString Dateiname() const { return m_dateiname; }

    // The chart, built now if it is not yet.
    QChartView* Diagramm();

    // One bar at the right end of the chart.
    void BalkenHinzu(double wert, const QString& beschriftung);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate();
    void FormActivate();
    void button_endeClick();
    void detailClick();
    void baueDiagramm();
    // What the window needs only once it is drawn: the footer's size, the chart.
    void bereiteBildVor();

    QString m_dateiname;
    QString m_bildordner;  // the data file's folder, for the detail snapshots
    QBarSet* m_balken = nullptr;
    QBarCategoryAxis* m_achse = nullptr;
};

}  // namespace kelmo

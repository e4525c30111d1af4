// Horizontal percentage bar: 1-pixel black frame, white area, red filling,
// centred "p%" text drawn by colour inversion. Built on QProgressBar so that
// screen readers get the value.
#pragma once

#include <QProgressBar>

namespace kelmo {

class TGauge : public QProgressBar {
    Q_OBJECT
public:
    explicit TGauge(QWidget* parent = nullptr);

    // Clamped into 0..100.
    void setProgress(int wert);
    int Progress() const { return value(); }

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace kelmo

// The overview window of the evaluation.
#pragma once

#include <QWidget>

namespace kelmo {

class Tkelmoauswfrm : public QWidget {
    Q_OBJECT
public:
    explicit Tkelmoauswfrm(QWidget* parent = nullptr);
};

}  // namespace kelmo

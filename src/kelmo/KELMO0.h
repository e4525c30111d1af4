// The welcome window of the questionnaire.
#pragma once

#include <QWidget>

namespace kelmo {

class Tkelmo0frm : public QWidget {
    Q_OBJECT
public:
    explicit Tkelmo0frm(QWidget* parent = nullptr);
};

}  // namespace kelmo

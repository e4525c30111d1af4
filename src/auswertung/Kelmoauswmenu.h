// The detail menu: one button per category.
#pragma once

#include <QDialog>

namespace kelmo {

class Tkelmoauswmenufrm : public QDialog {
    Q_OBJECT
public:
    explicit Tkelmoauswmenufrm(QWidget* owner);
};

}  // namespace kelmo

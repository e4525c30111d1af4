// The detail menu: one button per category, each opening that category's
// detail window. The menu stays open until its own "Schließen".
#pragma once

#include "katalog.h"

#include <QDialog>
#include <QString>
#include <array>

namespace kelmo {

class TBitBtn;

class Tkelmoauswmenufrm : public QDialog {
    Q_OBJECT
public:
    // The detail windows write their snapshots into `bildordner` (see
    // Tkelmoauswdetailfrm).
    explicit Tkelmoauswmenufrm(QWidget* owner, const QString& bildordner = QString());

    // button<k> opens category k.
    std::array<TBitBtn*, AnzahlBereiche> button{};
    TBitBtn* BitBtn1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buttonClick(int k);

    QString m_bildordner;
};

}  // namespace kelmo

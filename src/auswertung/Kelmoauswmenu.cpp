#include "Kelmoauswmenu.h"

#include "KELMOauswdetail.h"
#include "bitbtn.h"
#include "dialoge.h"
#include "fenster.h"
#include "fokus.h"

#include <QKeyEvent>

namespace kelmo {

Tkelmoauswmenufrm::Tkelmoauswmenufrm(QWidget* owner, const QString& bildordner)
    : QDialog(owner), m_bildordner(bildordner)
{
    setWindowTitle(QStringLiteral("KELMO Einzelauswertung Vandrik QXT"));
    setFont(SchriftSansSerif(11));
    WeisserHintergrund(this);

    for (int k = 1; k <= AnzahlBereiche; ++k) {
        auto* knopf = new TBitBtn(this);
        knopf->setObjectName(QStringLiteral("button%1").arg(k));
        knopf->setText(QString::fromUtf8(BereichNr(k).Knopftext));
        knopf->setToolTip(QStringLiteral("Bearbeitete Frageblöcke sind durch ein Häkchen gekennzeichnet"));
        knopf->setGeometry(24, 16 + 48 * (k - 1), 200, 33);
        // button1 is the cancel button: Esc opens category 1.
        knopf->Cancel = k == 1;
        knopf->ModalResult = k == 1 ? mrNo : mrYes;
        connect(knopf, &QPushButton::clicked, this, [this, k] { buttonClick(k); });
        button[static_cast<std::size_t>(k - 1)] = knopf;
    }

    BitBtn1 = new TBitBtn(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setKind(TBitBtnKind::bkClose);
    BitBtn1->setGeometry(264, 352, 129, 33);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrCancel); });

    NeuesLogo(this, QRect(256, 24, 137, 129));

    // "Schließen" sits between the eighth and the ninth category.
    QWidget* vorher = button[0];
    for (int k = 2; k <= 8; ++k) {
        setTabOrder(vorher, button[static_cast<std::size_t>(k - 1)]);
        vorher = button[static_cast<std::size_t>(k - 1)];
    }
    setTabOrder(vorher, BitBtn1);
    setTabOrder(BitBtn1, button[8]);
    TastaturFokus(button[0]);

    SetzeAussenGroesse(this, 417, 484);
}

void Tkelmoauswmenufrm::buttonClick(int k)
{
    // The pressed button hands its modal result to the menu; it is taken
    // back below so that the menu stays open behind the detail window.
    setResult(button[static_cast<std::size_t>(k - 1)]->ModalResult);
    {
        Tkelmoauswdetailfrm detail(k, this, m_bildordner);
        detail.exec();
    }
    TBitBtn* naechster = k < AnzahlBereiche ? button[static_cast<std::size_t>(k)] : BitBtn1;
    TastaturFokus(naechster);
    setResult(mrNone);
}

void Tkelmoauswmenufrm::keyPressEvent(QKeyEvent* e)
{
    // Esc presses the cancel button, which opens category 1; it never
    // closes the menu itself.
    if (e->key() == Qt::Key_Escape || e->matches(QKeySequence::Cancel)) {
        e->accept();
        DrueckeAbbrechen(this);
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace kelmo

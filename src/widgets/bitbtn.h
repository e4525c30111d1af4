// A push button with a glyph and the standard kinds OK, cancel and close.
#pragma once

#include <QPushButton>

namespace kelmo {

enum class TBitBtnKind { bkCustom, bkOK, bkCancel, bkClose };

class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent = nullptr);

    // Setting a standard kind gives the button its glyph and standard caption
    // ("OK", "Abbrechen", "S&chließen"); bkCustom leaves both as they are.
    void setKind(TBitBtnKind kind);
    TBitBtnKind kind() const { return m_kind; }

    void setGlyph(const QIcon& glyph);
    void clearGlyph();
    bool hatGlyph() const { return !icon().isNull(); }

    // Result the button hands to its modal window when pressed; 0 for none.
    int ModalResult = 0;
    // The window's cancel button: Esc presses it.
    bool Cancel = false;

protected:
    // Enter and Return press the focused button, as in every window here.
    void keyPressEvent(QKeyEvent* e) override;

private:
    TBitBtnKind m_kind = TBitBtnKind::bkCustom;
};

// Presses the cancel button of a window, if it has a visible, enabled one.
bool DrueckeAbbrechen(QWidget* fenster);

}  // namespace kelmo

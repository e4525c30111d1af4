/*
 * Gives push buttons preset looks and keyboard handling; a kind chosen through setKind can also
 * set the Cancel flag, by which DrueckeAbbrechen later finds the button to click in a window.
 */
#include "bitbtn.h"

#include "glyphen.h"

#include <QKeyEvent>

namespace kelmo {

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setIconSize(QSize(GlyphGroesse, GlyphGroesse));
}

void TBitBtn::setKind(TBitBtnKind kind)
{
    m_kind = kind;
    switch (kind) {
    case TBitBtnKind::bkCustom:
        return;
    case TBitBtnKind::bkOK:
        setGlyph(GlyphOk());
        setText(QStringLiteral("OK"));
        break;
    case TBitBtnKind::bkCancel:
        setGlyph(GlyphAbbrechen());
        setText(QStringLiteral("Abbrechen"));
        Cancel = true;
        break;
    case TBitBtnKind::bkClose:
        setGlyph(GlyphSchliessen());
        setText(QStringLiteral("S&chließen"));
        break;
    }
}

void TBitBtn::setGlyph(const QIcon& glyph) { setIcon(glyph); }

void TBitBtn::clearGlyph() { setIcon(QIcon()); }

void TBitBtn::keyPressEvent(QKeyEvent* e)
{
    // Enter on the keypad carries KeypadModifier, so that bit is masked out; Ctrl+Return keeps its
    // modifier and goes to the base class.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        e->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

bool DrueckeAbbrechen(QWidget* fenster)
{
    const auto knoepfe = fenster->findChildren<TBitBtn*>();
    for (TBitBtn* knopf : knoepfe) {
        // findChildren also descends into dialogs parented to this window; comparing window()
        // keeps their cancel buttons from being pressed instead.
        if (knopf->Cancel && knopf->isVisibleTo(fenster) && knopf->isEnabled() && knopf->window() == fenster) {
            knopf->click();
            return true;
        }
    }
    return false;
}

}  // namespace kelmo

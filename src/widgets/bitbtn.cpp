/*
 * Enter, Esc and the focus frame are steered here by the program itself. A button answers Enter
 * through its own key handler, while DrueckeAbbrechen searches a window for its cancel button and
 * clicks it. TastaturFokus marks a visible window at once and leaves a hidden one to a one-shot
 * event filter.
 */
#include "bitbtn.h"

#include "glyphen.h"

#include <QKeyEvent>

namespace kelmo {

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent)
{
    // Buttons in a QDialog are auto-default, so Enter in another field could press one.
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
        // DrueckeAbbrechen goes by this mark, not by the kind.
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
    // Enter on the number pad carries KeypadModifier, so that bit is masked out; Shift+Enter still
    // goes to QPushButton.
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
        // findChildren also descends into child dialogs; the window() test leaves their buttons
        // out. The first match wins.
        if (knopf->Cancel && knopf->isVisibleTo(fenster) && knopf->isEnabled() && knopf->window() == fenster) {
            knopf->click();
            return true;
        }
    }
    return false;
}

namespace {

// Qt clears a window's keyboard-focus mark when the window is shown; a
// focus given before that gets the mark back once the window is up.
class MarkeNachDemZeigen : public QObject {
public:
    // Owned by the window, so it goes with it even if never shown.
    explicit MarkeNachDemZeigen(QWidget* fenster) : QObject(fenster) { fenster->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            auto* fenster = static_cast<QWidget*>(objekt);
            fenster->setAttribute(Qt::WA_KeyboardFocusChange);
            if (QWidget* fokus = fenster->focusWidget())
                fokus->update();
            fenster->removeEventFilter(this);
            // Not a plain delete: this object's own eventFilter is still running.
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void TastaturFokus(QWidget* ziel)
{
    QWidget* fenster = ziel->window();
    if (fenster->isVisible())
        fenster->setAttribute(Qt::WA_KeyboardFocusChange);
    else
        new MarkeNachDemZeigen(fenster);
    ziel->setFocus();
    ziel->update();  // it may have had the focus already, without the frame
}

}  // namespace kelmo

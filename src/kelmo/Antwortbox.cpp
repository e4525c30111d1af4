#include "Antwortbox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>

namespace kelmo {

namespace {

bool istEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// Keys with which the user moves to an entry of the open list: the arrows
// and page keys, and typed letters, which jump to an entry.
bool bewegtInListe(const QKeyEvent* e)
{
    if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return !e->text().isEmpty() && e->text().at(0).isPrint();
    }
}

}  // namespace

TAntwortBox::TAntwortBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(10);
    // The wheel must not give the focus to a box the pointer passes over.
    setFocusPolicy(Qt::StrongFocus);
    // Qt would pick an entry whose text equals the edited text when the
    // field loses the focus or gets Enter; here typed text never chooses.
    disconnect(lineEdit(), SIGNAL(editingFinished()), this, nullptr);
    disconnect(lineEdit(), SIGNAL(returnPressed()), this, nullptr);
    // Backspace, Delete, cut, paste: whatever the user edits by hand
    // leaves the box without a selected entry.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { OhneAuswahl(); });
    // Our filter sits in front of the list's own one, so Enter in the open
    // list first chooses the highlighted entry and then moves on.
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
}

void TAntwortBox::showPopup()
{
    m_inListeBewegt = false;
    QComboBox::showPopup();
    // The list would mark its first entry as current when it takes the
    // focus; with no answer chosen, nothing in it is current, so the first
    // arrow key lands on the first entry.
    if (currentIndex() < 0)
        view()->selectionModel()->clearCurrentIndex();
}

void TAntwortBox::wheelEvent(QWheelEvent* e)
{
    // Scrolling over a box the user is not working in changes nothing.
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

void TAntwortBox::SetzeItemIndex(int i) { setCurrentIndex(i >= 0 && i < count() ? i : -1); }

void TAntwortBox::OhneAuswahl()
{
    if (currentIndex() == -1)
        return;
    QLineEdit* feld = lineEdit();
    const QString text = feld->text();
    const int cursor = feld->cursorPosition();
    setCurrentIndex(-1);  // also empties the edit field, so put the text back
    feld->setText(text);
    feld->setCursorPosition(cursor);
}

void TAntwortBox::Zeichen(const QString& zeichen)
{
    QLineEdit* feld = lineEdit();
    const QString vorne = feld->hasSelectedText() ? feld->text().left(feld->selectionStart()) : feld->text();
    const QString gesucht = vorne + zeichen;
    for (int i = 0; i < count(); ++i) {
        const QString eintrag = itemText(i);
        if (eintrag.startsWith(gesucht, Qt::CaseInsensitive)) {
            setCurrentIndex(i);
            // The typed characters as typed, the filled-in rest highlighted.
            feld->setText(gesucht + eintrag.mid(gesucht.size()));
            feld->setSelection(gesucht.size(), eintrag.size() - gesucht.size());
            return;
        }
    }
    feld->insert(zeichen);
    OhneAuswahl();
}

void TAntwortBox::keyPressEvent(QKeyEvent* e)
{
    if (istEnter(e)) {
        // Enter belongs to the page: it moves on to the next control.
        e->ignore();
        return;
    }
    const QString text = e->text();
    const bool zeichen = !text.isEmpty() && text.at(0).isPrint()
                         && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (zeichen) {
        Zeichen(text);
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

bool TAntwortBox::eventFilter(QObject* objekt, QEvent* e)
{
    if (objekt == view()->viewport() && e->type() == QEvent::MouseMove
        && view()->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()).isValid())
        m_inListeBewegt = true;
    if (objekt == view() && e->type() == QEvent::KeyPress && bewegtInListe(static_cast<QKeyEvent*>(e)))
        m_inListeBewegt = true;
    // Enter comes first as a shortcut request, on which the list would take
    // its marked entry itself: it is claimed here as a key, and the key
    // press below decides.
    if (objekt == view() && e->type() == QEvent::ShortcutOverride && istEnter(static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    if (objekt == view() && e->type() == QEvent::KeyPress && istEnter(static_cast<QKeyEvent*>(e))) {
        // Only an entry the user moved to is chosen: the list marks one by
        // itself when it opens, and that is no answer.
        const QModelIndex markiert = view()->currentIndex();
        if (m_inListeBewegt && markiert.isValid())
            setCurrentIndex(markiert.row());
        hidePopup();
        // Then the same Enter as in the closed box, which the page handles.
        QKeyEvent weiter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(this, &weiter);
        return true;
    }
    return QComboBox::eventFilter(objekt, e);
}

}  // namespace kelmo

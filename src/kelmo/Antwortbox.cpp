#include "Antwortbox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace kelmo {

namespace {

bool istEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

}  // namespace

TAntwortBox::TAntwortBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(10);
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
    if (objekt == view() && e->type() == QEvent::KeyPress && istEnter(static_cast<QKeyEvent*>(e))) {
        const QModelIndex markiert = view()->currentIndex();
        if (markiert.isValid())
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

#include "mainwindow/InputBox.h"

#include "mainwindow/InputEdits.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace veldrask {

QString PlainText(const QTextCursor& selection) {
    return RawSelectedText(selection).replace(QChar::Nbsp, u' ');
}

void InputBox::insertPlainText(const QString& text) {
    QTextCursor cursor = textCursor();
    InsertUnmarked(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Enter and Return; Shift+Enter's line separator stays within the paragraph.
void InputBox::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && event->matches(QKeySequence::InsertParagraphSeparator)) {
        insertPlainText(QString(QChar::ParagraphSeparator));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Plain text only: the box's rich text would keep the paragraph ends.
QMimeData* InputBox::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(PlainText(textCursor()));
    return data;
}

} // namespace veldrask

#include "mainwindow/InputBox.h"

#include "mainwindow/InputEdits.h"

#include <QMimeData>
#include <QTextCursor>

namespace veldrask {

QString PlainText(const QTextCursor& selection) {
    return RawSelectedText(selection).replace(QChar::Nbsp, u' ');
}

// Plain text only: the box's rich text would keep the paragraph ends.
QMimeData* InputBox::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(PlainText(textCursor()));
    return data;
}

} // namespace veldrask

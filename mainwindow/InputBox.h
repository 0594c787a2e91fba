// The input pane's text box. In a long text a paragraph end may stand for a space (see
// InputEdits); whatever leaves the box, to the clipboard or in a drag, has the space there, and
// whatever comes in, typed, pasted or dropped, makes paragraphs that end in line breaks.
#pragma once

#include <QPlainTextEdit>

class QTextCursor;

namespace veldrask {

// The selection as other programs take it: line breaks '\n', no-break spaces spaces, and the
// paragraph ends that cut a long line the spaces they stand for.
QString PlainText(const QTextCursor& selection);

class InputBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    using QPlainTextEdit::QPlainTextEdit;

    // Hides the base's, which would let a new paragraph copy a cut's mark (see InsertUnmarked).
    // A paste or a drop needs no such care: it makes its paragraphs in the default format.
    void insertPlainText(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
};

} // namespace veldrask

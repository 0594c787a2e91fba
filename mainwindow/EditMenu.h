// The Edit menu: cut, copy, paste and clear on the input box, and "Copy Tengwar" and "Copy
// Tengwar as Unicode" for the Tengwar pane's codes. Its items are enabled only while the input box has the focus (or had it when
// the menu bar took it), and it also opens as a pop-up: with the right mouse button on either
// pane, and with Ctrl+F12 in the input box at the box's top-left corner.
#pragma once

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class QPoint;

namespace veldrask {

class InputBox;
class TengwarPane;

class EditMenu : public QObject {
    Q_OBJECT
  public:
    // Adds "&Edit" to `menuBar`, after the menus already there.
    EditMenu(QMenuBar* menuBar, InputBox* inputBox, TengwarPane* tengwarPane);

    // Opens the menu as a pop-up menu at a point of the screen.
    void popUp(const QPoint& globalPosition);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void updateItems();
    void cut();
    void copy();
    void paste();
    void copyTengwar();
    void copyTengwarAsUnicode();
    void clear();

    QMenuBar* menuBar_;
    InputBox* inputBox_;
    TengwarPane* tengwarPane_;
    QMenu* menu_;
    QAction* cutAction_;
    QAction* copyAction_;
    QAction* pasteAction_;
    QAction* copyTengwarAction_;
    QAction* copyUnicodeAction_;
    QAction* clearAction_;
    bool inputHadFocus_ = false;
};

} // namespace veldrask

#include "mainwindow/EditMenu.h"

#include "engine/Unicode.h"
#include "mainwindow/InputBox.h"
#include "mainwindow/MenuItems.h"
#include "mainwindow/TengwarPane.h"
#include "platform/Text.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace veldrask {

namespace {

// The selection of the box, or its whole text when nothing is selected.
QTextCursor SelectionOrAll(QPlainTextEdit* box) {
    QTextCursor cursor = box->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::Document);
    return cursor;
}

} // namespace

EditMenu::EditMenu(QMenuBar* menuBar, InputBox* inputBox, TengwarPane* tengwarPane)
    : QObject(menuBar), menuBar_(menuBar), inputBox_(inputBox), tengwarPane_(tengwarPane) {
    menu_ = menuBar->addMenu(QStringLiteral("&Edit"));
    menu_->setObjectName(QStringLiteral("mnuRedigera"));
    cutAction_ = AddMenuItem(menu_, "mnuKlippUt", "Cu&t");
    copyAction_ = AddMenuItem(menu_, "mnuKopiera", "&Copy");
    pasteAction_ = AddMenuItem(menu_, "mnuKlistraIn", "&Paste");
    AddMenuSeparator(menu_, "mnuLine");
    copyTengwarAction_ = AddMenuItem(menu_, "mnuKopieraTengwar", "Copy &Tengwar");
    copyUnicodeAction_ = AddMenuItem(menu_, "mnuKopieraUnicode", "Copy Tengwar as &Unicode");
    AddMenuSeparator(menu_, "mnuStreck0");
    clearAction_ = AddMenuItem(menu_, "mnuTaBort", "Cl&ear");

    connect(menu_, &QMenu::aboutToShow, this, &EditMenu::updateItems);
    connect(cutAction_, &QAction::triggered, this, &EditMenu::cut);
    connect(copyAction_, &QAction::triggered, this, &EditMenu::copy);
    connect(pasteAction_, &QAction::triggered, this, &EditMenu::paste);
    connect(copyTengwarAction_, &QAction::triggered, this, &EditMenu::copyTengwar);
    connect(copyUnicodeAction_, &QAction::triggered, this, &EditMenu::copyTengwarAsUnicode);
    connect(clearAction_, &QAction::triggered, this, &EditMenu::clear);

    // The menu bar takes the keyboard focus while its menus are opened with Alt; the items ask
    // about the control that had it before.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != menuBar_ && now->window() == inputBox_->window())
            inputHadFocus_ = now == inputBox_;
    });
    for (QWidget* pane : std::initializer_list<QWidget*>{inputBox_, tengwarPane_}) {
        pane->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(pane, &QWidget::customContextMenuRequested, this,
                [this, pane](const QPoint& at) { popUp(pane->mapToGlobal(at)); });
    }
    inputBox_->installEventFilter(this);
}

void EditMenu::popUp(const QPoint& globalPosition) {
    menu_->popup(globalPosition);
}

bool EditMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == inputBox_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F12 && key->modifiers() == Qt::ControlModifier) {
            popUp(inputBox_->mapToGlobal(QPoint(0, 0)));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void EditMenu::updateItems() {
    const bool inputFocused = QApplication::focusWidget() == menuBar_
                                  ? inputHadFocus_
                                  : QApplication::focusWidget() == inputBox_;
    for (QAction* item : {cutAction_, copyAction_, pasteAction_, copyTengwarAction_,
                          copyUnicodeAction_, clearAction_})
        item->setEnabled(false);
    if (!inputFocused)
        return;
    pasteAction_->setVisible(true);
    pasteAction_->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    const bool hasText = !inputBox_->document()->isEmpty();
    cutAction_->setEnabled(hasText);
    copyAction_->setEnabled(hasText);
    clearAction_->setEnabled(hasText);
    copyTengwarAction_->setEnabled(!tengwarPane_->codes().empty());
    copyUnicodeAction_->setEnabled(copyTengwarAction_->isEnabled());
}

void EditMenu::cut() {
    QTextCursor cursor = SelectionOrAll(inputBox_);
    QGuiApplication::clipboard()->setText(PlainText(cursor));
    cursor.removeSelectedText();
}

void EditMenu::copy() {
    QGuiApplication::clipboard()->setText(PlainText(SelectionOrAll(inputBox_)));
}

void EditMenu::paste() {
    // Text from other programs may end its lines with CR LF or a lone CR; the box takes each as
    // one line break.
    inputBox_->insertPlainText(QGuiApplication::clipboard()->text());
    inputBox_->setFocus();
}

void EditMenu::copyTengwar() {
    QGuiApplication::clipboard()->setText(FromCp1252(tengwarPane_->codes()));
}

// The text other programs take as Tengwar: the signs in the ConScript Unicode Registry's Tengwar
// block, shown by any Unicode Tengwar font, lines joined by LF.
void EditMenu::copyTengwarAsUnicode() {
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(TengwarToUnicodeUtf8(tengwarPane_->codes())));
}

void EditMenu::clear() {
    SelectionOrAll(inputBox_).removeSelectedText();
}

} // namespace veldrask

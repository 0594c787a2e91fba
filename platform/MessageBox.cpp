#include "platform/MessageBox.h"

#include <QMessageBox>

namespace veldrask {

std::deque<MessageBox::Answer> MessageBox::nextAnswers;
std::vector<MessageBox::Shown> MessageBox::record;

namespace {

QMessageBox::Icon ToQtIcon(MessageBox::Icon icon) {
    switch (icon) {
    case MessageBox::Icon::Exclamation:
        return QMessageBox::Warning;
    case MessageBox::Icon::Stop:
        return QMessageBox::Critical;
    case MessageBox::Icon::Information:
        return QMessageBox::Information;
    case MessageBox::Icon::Question:
        return QMessageBox::Question;
    case MessageBox::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageBox::Answer MessageBox::show(QWidget* parent, const QString& text, const QString& title,
                                    Buttons buttons, Icon icon) {
    record.push_back({text, title, buttons, icon});
    if (!nextAnswers.empty()) {
        Answer answer = nextAnswers.front();
        nextAnswers.pop_front();
        return answer;
    }
    QMessageBox box(ToQtIcon(icon), title, text,
                    buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Yes | QMessageBox::No,
                    parent);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
}

void MessageBox::setNextAnswer(Answer answer) {
    nextAnswers.push_back(answer);
}

const std::vector<MessageBox::Shown>& MessageBox::shown() {
    return record;
}

void MessageBox::clear() {
    record.clear();
    nextAnswers.clear();
}

} // namespace veldrask

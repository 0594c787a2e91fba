// Every message box of the program goes through MessageBox::show, so that tests can answer
// boxes in advance and read what was asked.
#pragma once

#include <QString>
#include <deque>
#include <vector>

class QWidget;

namespace veldrask {

class MessageBox {
  public:
    enum class Buttons { Ok, YesNo };
    enum class Icon { None, Exclamation, Stop, Information, Question };
    enum class Answer { Ok, Yes, No };

    struct Shown {
        QString text;
        QString title;
        Buttons buttons;
        Icon icon;
    };

    // Shows a modal box and returns the button pressed. When a test has queued an answer, the box
    // is not shown and the answer is returned instead. Every call is recorded.
    static Answer show(QWidget* parent, const QString& text, const QString& title = DefaultTitle,
                       Buttons buttons = Buttons::Ok, Icon icon = Icon::Exclamation);

    // For tests: the next call of show returns `answer` without showing anything.
    static void setNextAnswer(Answer answer);
    // For tests: every box shown (or answered in advance) since the last clear.
    static const std::vector<Shown>& shown();
    static void clear();

    static inline const QString DefaultTitle = QStringLiteral("Veldrask");

  private:
    static std::deque<Answer> nextAnswers;
    static std::vector<Shown> record;
};

} // namespace veldrask

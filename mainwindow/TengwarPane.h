// The Tengwar pane: shows font codes in its font, word-wrapped to its width, from a chosen
// first line. Only the lines that can be seen are drawn, so a long text costs one pass to find
// the line breaks and nothing more.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace veldrask {

// The number of carriage returns (0x0D) in `text` plus one; a line feed is not counted.
int CountLines(std::string_view text);

class TengwarPane : public QWidget {
    Q_OBJECT
  public:
    explicit TengwarPane(QWidget* parent = nullptr);

    // The codes to show; lines are separated by single carriage returns.
    void setCodes(std::string codes);
    const std::string& codes() const { return codes_; }

    // Lines as displayed: carriage-return lines, and the lines that wrapping makes of them.
    int displayedLineCount() const { return static_cast<int>(lines_.size()); }
    // The codes of one displayed line, without the carriage return or the blanks it wrapped at.
    std::string displayedLine(int index) const;

    // The displayed line drawn at the top of the pane.
    int firstLine() const { return firstLine_; }
    void setFirstLine(int line);

    int lineHeight() const;

  signals:
    void codesChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct Line {
        uint32_t begin, end;
    };
    void wrapLines();
    void measureCodes();

    std::string codes_;
    std::vector<Line> lines_;
    std::array<double, 256> advance_{};
    int firstLine_ = 0;
};

} // namespace veldrask

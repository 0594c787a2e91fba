// The Tengwar pane: shows font codes in its font, word-wrapped to its width, from a chosen
// first line. Only the lines that can be seen are drawn, so a long text costs one pass to find
// the line breaks and nothing more; a change of some codes wraps again only the lines it met.
#pragma once

#include "render/WrapCodes.h"

#include <QWidget>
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

    // The codes to show; lines are separated by single carriage returns. The pane reads them
    // where they are, for a long text's codes are large: they must stay until the pane is given
    // others, and every change of them is told with replaceCodes before the pane paints again.
    void setCodes(const std::string& codes);
    void setCodes(std::string&&) = delete;
    const std::string& codes() const { return *codes_; }
    // The codes shown changed only in that `removed` codes at `begin` became `inserted` codes.
    void replaceCodes(std::size_t begin, std::size_t removed, std::size_t inserted);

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
    void wrapLines();
    // Appends the displayed lines of the carriage-return lines from `begin` (a line's start) to
    // `end` (a carriage return or the end of the codes).
    void wrapRange(uint32_t begin, uint32_t end, std::vector<CodeLine>& out) const;

    const std::string* codes_;
    std::vector<CodeLine> lines_;
    CodeAdvances advance_ = AdvancesOf(font());
    int firstLine_ = 0;
};

} // namespace veldrask

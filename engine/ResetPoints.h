// Where a text may be cut so that its pieces, each transcribed by a fresh walk one after the
// other, give exactly the codes of the whole text: for transcribing a stream piece by piece, and
// for transcribing again only the pieces of a text that an edit touched.
//
// Why such a cut is safe: a space or a carriage return that reaches the single-character step
// is taken by its separator row, which writes its code, leaves PrevClass 5 and HookClass 0 (the
// classes a fresh walk starts with) and ends the iteration; and no step looks back before Pos, so
// what follows depends on nothing before it. Nothing else can take the separator, or look past
// it from before it, while no row of either mode's pair and triple tables, no punctuation mark
// and no digit is a separator (the tables hold letters only), no additional tengwa and no active
// format mark contains it (the user's may hold any character), and, for a space, "of the" is off
// or the two characters before the space are not "of" (the space is the third character of "of
// the"). Every step that starts before the cut then reads no further than the separator, whether
// the text ends there or goes on, and sees the same there either way. A line feed after a cut
// (the second half of CR LF) writes nothing and leaves the classes as they are, so the position
// after it is a cut as well.
#pragma once

#include "settings/Settings.h"

#include <cstddef>
#include <string_view>

namespace veldrask {

// The reset points of texts transcribed with one set of settings. A text here is one whose walk
// starts at its first character: a whole text, or the rest of one after a reset point.
class ResetPoints {
  public:
    explicit ResetPoints(const Settings& settings);

    // Whether `pos` (0 < pos <= text.size()) is a reset point: the codes of `text`, and of every
    // text that begins with it, are the codes of text[0, pos) followed by those of the rest.
    // Looks only at the characters before `pos`.
    bool IsResetPoint(std::string_view text, std::size_t pos) const;

    // The last reset point of `text` beyond `after`, or 0 when there is none: a scan back from
    // the end that stops at the first one it meets.
    std::size_t Last(std::string_view text, std::size_t after = 0) const;

  private:
    // Where a run of line feeds that passes a reset point on begins, looking back from `pos`.
    std::size_t BeforeLineFeeds(std::string_view text, std::size_t pos) const;
    bool SeparatorEndsBefore(std::string_view text, std::size_t pos) const;
    bool InOfThe(std::string_view text, std::size_t pos) const;

    bool spaceSeparates_;
    bool carriageReturnSeparates_;
    bool lineFeedPasses_;
    bool ofTheSign_;
};

// The last reset point of `text` with `settings`, or 0 when there is none.
std::size_t LastResetPoint(std::string_view text, const Settings& settings);

} // namespace veldrask

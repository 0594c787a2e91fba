#include "engine/IncrementalTranscription.h"

#include "engine/ResetPoints.h"

#include <algorithm>
#include <thread>

namespace veldrask {

namespace {

void TranscribeAppending(std::string_view text, const Settings& settings, std::string& out) {
    if (settings.QuenyaMode != 0)
        TranscribeQuenya(text, settings, out);
    else
        TranscribeBeleriand(text, settings, out);
}

} // namespace

// Walks text[begin, end), which starts after a reset point and ends at one (or at the text's
// end), in pieces of about pieceSize_, appending the codes and the pieces.
void IncrementalTranscription::Cut(const Engine& engine, std::size_t begin, std::size_t end,
                                   std::vector<Piece>& out, std::string& codes) const {
    const std::string_view text = engine.SourceText;
    const ResetPoints resetPoints(*settings_);
    for (std::size_t pos = begin; pos < end;) {
        std::size_t next = pos + pieceSize_;
        if (next >= end)
            next = end;
        while (next < end && !resetPoints.IsResetPoint(text, next))
            ++next;
        const std::size_t before = codes.size();
        TranscribeAppending(text.substr(pos, next - pos), *settings_, codes);
        out.push_back({next - pos, codes.size() - before, false});
        pos = next;
    }
}

// Each thread walks a stretch of its own, ending at a reset point, into codes and pieces of its
// own; they are joined in order.
void IncrementalTranscription::Reset(Engine& engine, const Settings& settings, unsigned threads) {
    settings_ = settings;
    pieces_.clear();
    engine.TengwarText.clear();
    const std::size_t size = engine.SourceText.size();
    const std::size_t stretches =
        std::max<std::size_t>(1, std::min<std::size_t>(threads, size / pieceSize_));
    std::vector<std::size_t> ends;
    const ResetPoints resetPoints(settings);
    for (std::size_t stretch = 1; stretch < stretches; ++stretch) {
        std::size_t end = std::max(size / stretches * stretch, ends.empty() ? 0 : ends.back());
        while (end < size && !resetPoints.IsResetPoint(engine.SourceText, end))
            ++end;
        ends.push_back(end);
    }
    ends.push_back(size);
    std::vector<std::vector<Piece>> pieces(ends.size());
    std::vector<std::string> codes(ends.size());
    {
        std::vector<std::jthread> walks;
        for (std::size_t stretch = 1; stretch < ends.size(); ++stretch)
            walks.emplace_back([&, stretch] {
                Cut(engine, ends[stretch - 1], ends[stretch], pieces[stretch], codes[stretch]);
            });
        codes[0].reserve(size + size / 8);
        Cut(engine, 0, ends[0], pieces[0], codes[0]);
    }
    // Each stretch's codes go as soon as they are joined, so that the codes are held about once.
    engine.TengwarText = std::move(codes[0]);
    for (std::size_t stretch = 1; stretch < ends.size(); ++stretch) {
        engine.TengwarText += codes[stretch];
        std::string().swap(codes[stretch]);
    }
    for (const std::vector<Piece>& some : pieces)
        pieces_.insert(pieces_.end(), some.begin(), some.end());
}

bool IncrementalTranscription::Describes(const Engine& engine) const {
    std::size_t text = 0, codes = 0;
    for (const Piece& piece : pieces_) {
        text += piece.textSize;
        codes += piece.codeSize;
    }
    return settings_ && text == engine.SourceText.size() && codes == engine.TengwarText.size();
}

// The pieces from the one that holds `at` to the one that holds the last removed byte become
// one piece, to be walked again.
bool IncrementalTranscription::Edit(Engine& engine, std::size_t at, std::size_t removed,
                                    std::string_view inserted) {
    if (at > engine.SourceText.size() || removed > engine.SourceText.size() - at)
        return false;
    if (pieces_.empty())
        pieces_.push_back({0, 0, true});
    std::size_t first = 0, start = 0;
    while (first + 1 < pieces_.size() && at >= start + pieces_[first].textSize)
        start += pieces_[first++].textSize;
    std::size_t last = first, lastEnd = start + pieces_[first].textSize;
    while (last + 1 < pieces_.size() && lastEnd < at + removed)
        lastEnd += pieces_[++last].textSize;
    Piece merged{lastEnd - start - removed + inserted.size(), 0, true};
    for (std::size_t i = first; i <= last; ++i)
        merged.codeSize += pieces_[i].codeSize;
    pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                  pieces_.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    pieces_[first] = merged;
    engine.SourceText.replace(at, removed, inserted);
    return true;
}

// Walks the dirty piece at `index` again, first taking in the pieces after it until it ends at
// a reset point: the edit may have taken away the separator its end stood after. Returns the
// number of pieces it became.
std::size_t IncrementalTranscription::Retranscribe(Engine& engine, std::size_t index,
                                                   std::size_t textBegin, std::size_t codeBegin) {
    const ResetPoints resetPoints(*settings_);
    Piece& piece = pieces_[index];
    while (index + 1 < pieces_.size() &&
           !resetPoints.IsResetPoint(engine.SourceText, textBegin + piece.textSize)) {
        piece.textSize += pieces_[index + 1].textSize;
        piece.codeSize += pieces_[index + 1].codeSize;
        pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    }
    std::vector<Piece> cut;
    std::string codes;
    Cut(engine, textBegin, textBegin + piece.textSize, cut, codes);
    engine.TengwarText.replace(codeBegin, piece.codeSize, codes);
    pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(index));
    pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(index), cut.begin(), cut.end());
    return cut.size();
}

std::optional<IncrementalTranscription::Change>
IncrementalTranscription::Update(Engine& engine, const Settings& settings) {
    const std::size_t oldSize = engine.TengwarText.size();
    if (!settings_ || *settings_ != settings || !Describes(engine)) {
        Reset(engine, settings);
        return Change{0, oldSize, engine.TengwarText.size()};
    }
    std::optional<std::size_t> changeBegin;
    std::size_t changeEnd = 0; // in the new codes
    std::size_t textBegin = 0, codeBegin = 0;
    for (std::size_t index = 0; index < pieces_.size();) {
        if (!pieces_[index].dirty) {
            textBegin += pieces_[index].textSize;
            codeBegin += pieces_[index++].codeSize;
            continue;
        }
        const std::size_t count = Retranscribe(engine, index, textBegin, codeBegin);
        changeBegin = changeBegin.value_or(codeBegin);
        for (const std::size_t end = index + count; index < end; ++index) {
            textBegin += pieces_[index].textSize;
            codeBegin += pieces_[index].codeSize;
        }
        changeEnd = codeBegin;
    }
    if (!changeBegin)
        return std::nullopt;
    const std::size_t newSize = engine.TengwarText.size();
    const std::size_t oldEnd = oldSize - (newSize - changeEnd);
    return Change{*changeBegin, oldEnd - *changeBegin, changeEnd - *changeBegin};
}

} // namespace veldrask

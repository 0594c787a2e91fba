// Transcribing a text again after edits without walking all of it: the text is kept cut into
// pieces at reset points (see ResetPoints), each piece walked on its own, and an edit walks
// again only the pieces it touched and splices their codes into the codes kept from before. The
// codes are always those of transcribing the whole text at once.
//
// Typical use:
//   IncrementalTranscription transcription;
//   transcription.Reset(engine, settings);              // walks engine.SourceText whole
//   transcription.Edit(engine, at, removed, inserted);  // as often as the text changes
//   if (auto change = transcription.Update(engine, settings)) show the changed codes;
#pragma once

#include "engine/Engine.h"
#include "settings/Settings.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace veldrask {

class IncrementalTranscription {
  public:
    // Every walk costs a fixed setting-up besides its length, so pieces are not made small:
    // a piece ends at the first reset point after this many bytes.
    static constexpr std::size_t DefaultPieceSize = std::size_t{256} << 10;

    explicit IncrementalTranscription(std::size_t pieceSize = DefaultPieceSize)
        : pieceSize_(pieceSize) {}

    // Where the codes changed: `removed` codes at `begin` became `inserted` codes.
    struct Change {
        std::size_t begin, removed, inserted;
    };

    // Transcribes engine.SourceText whole with `settings` into engine.TengwarText, on as many
    // threads as `threads` in stretches cut at reset points.
    void Reset(Engine& engine, const Settings& settings, unsigned threads = 1);

    // Replaces `removed` bytes of engine.SourceText at `at` with `inserted`; the codes follow at
    // the next Update. False, changing nothing, when the edit does not fit the text.
    bool Edit(Engine& engine, std::size_t at, std::size_t removed, std::string_view inserted);

    // Walks again what the edits since the last Update touched, or everything when the settings
    // are not those of the last walk. Returns the change of engine.TengwarText, if any.
    std::optional<Change> Update(Engine& engine, const Settings& settings);

    // Whether the pieces still describe the engine's texts (nothing else has changed them).
    bool Describes(const Engine& engine) const;

  private:
    struct Piece {
        std::size_t textSize, codeSize;
        bool dirty;
    };
    void Cut(const Engine& engine, std::size_t begin, std::size_t end, std::vector<Piece>& out,
             std::string& codes) const;
    std::size_t Retranscribe(Engine& engine, std::size_t index, std::size_t textBegin,
                             std::size_t codeBegin);

    std::size_t pieceSize_;
    std::vector<Piece> pieces_;
    std::optional<Settings> settings_;
};

} // namespace veldrask

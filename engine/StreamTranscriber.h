// Transcribing a text that arrives in pieces, with bounded memory: the bytes are decoded as they
// come, and the text is transcribed up to its last reset point each time, so that the codes of
// every piece can be written at once. The codes are those of decoding and transcribing the whole
// input at once (see TextDecoder for the one case where Auto cannot decide as DecodeText does).
//
// Typical use:
//   StreamTranscriber stream(settings, TextEncoding::Auto);
//   while (read a piece) { if (!stream.Add(piece, codes)) report stream.Failure(); write codes; }
//   stream.Finish(codes); write codes;
#pragma once

#include "engine/Cp1252.h"
#include "engine/ResetPoints.h"
#include "engine/TextDecoder.h"
#include "settings/Settings.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace veldrask {

class StreamTranscriber {
  public:
    // The longest stretch of text without a reset point that is held before giving up.
    static constexpr std::size_t DefaultLongestStretch = std::size_t{64} << 20;

    StreamTranscriber(const Settings& settings, TextEncoding encoding,
                      std::size_t longestStretch = DefaultLongestStretch);

    // Takes the next piece of the input and appends to `codes` the codes of the text up to its
    // last reset point. False when the input cannot be transcribed (Failure() says why); the
    // codes appended before stay right.
    bool Add(std::string_view bytes, std::string& codes);

    // The input has ended: appends the codes of the rest.
    bool Finish(std::string& codes);

    const std::string& Failure() const { return failure_; }

  private:
    void TranscribeUpTo(std::size_t end, std::string& codes);

    const Settings& settings_;
    TextDecoder decoder_;
    ResetPoints resetPoints_;
    std::size_t longestStretch_;
    std::string text_;         // decoded, not transcribed yet; a walk starts at its beginning
    std::size_t searched_ = 0; // text_ holds no reset point up to here
    std::string failure_;
};

} // namespace veldrask

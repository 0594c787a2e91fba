// Decoding a text that arrives in pieces (a pipe, a large file read a piece at a time) to the
// engine's Windows-1252 bytes: the result is DecodeText's result for the whole input, however
// the input is cut, with UTF-8 sequences and CR LF pairs split between pieces.
//
// Auto reads well-formed UTF-8 as UTF-8 and anything else as Windows-1252, which DecodeText
// decides on the whole input. Here ASCII decodes alike either way and passes at once; from the
// first byte above 0x7F on, the bytes are held until AutoDecisionSpan of them (or the end of the
// input) show whether they are well-formed UTF-8. Ill-formed: Windows-1252 from the start, as
// DecodeText would. Well-formed: UTF-8 from then on. An input that turns out ill-formed only
// beyond that span is one DecodeText would have read as Windows-1252 from its start, which can
// no longer be done: decoding fails at its first ill-formed byte rather than give another result.
#pragma once

#include "engine/Cp1252.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace veldrask {

class TextDecoder {
  public:
    // How many bytes from the first one above 0x7F on Auto looks at before it decides.
    static constexpr std::size_t AutoDecisionSpan = std::size_t{1} << 20;

    explicit TextDecoder(TextEncoding encoding) : encoding_(encoding) {}

    // Appends to `out` what `bytes`, the next piece of the input, decode to. False when the
    // input cannot be decoded as Auto decided; Failure() then says why, and nothing more is
    // appended.
    bool Decode(std::string_view bytes, std::string& out);

    // The input has ended: appends what was held back (a UTF-8 sequence that the end cut short
    // is one unknown character).
    bool Finish(std::string& out);

    const std::string& Failure() const { return failure_; }

    using Sequence = Utf8Sequence;

  private:
    enum class Reading { Undecided, Cp1252, Utf8 };

    void AppendCp1252(std::string_view bytes, std::string& out);
    // Decodes UTF-8 that begins at input offset `offset`, up to a sequence that the end of
    // `bytes` cuts short, which waits in carry_.
    bool AppendUtf8(std::string_view bytes, std::size_t offset, std::string& out);
    std::size_t AppendCarried(std::string_view bytes, std::size_t offset, std::string& out);
    // What a sequence at input offset `at` gives: a byte, nothing (a leading byte-order mark),
    // or failure where Auto meets a broken sequence after deciding on UTF-8.
    enum class Taken { Byte, Nothing, Failed };
    Taken Take(const Sequence& sequence, std::size_t at, char& byte);
    // Appends one character; false where Take fails.
    bool AppendSequence(const Sequence& sequence, std::size_t at, std::string& out);
    void Hold(std::string_view bytes, std::string& out);
    void Decide(bool atEnd, std::string& out);

    TextEncoding encoding_;
    Reading reading_ = encoding_ == TextEncoding::Cp1252 ? Reading::Cp1252
                       : encoding_ == TextEncoding::Utf8 ? Reading::Utf8
                                                         : Reading::Undecided;
    char previous_ = '\0';        // the last byte appended: a LF after a CR stays a LF
    std::size_t consumed_ = 0;    // input bytes taken so far
    std::array<char, 4> carry_{}; // a UTF-8 sequence cut short by the end of the last piece
    std::size_t carried_ = 0;
    std::string held_;            // Auto, undecided: the input from its first byte above 0x7F
    std::size_t heldChecked_ = 0; // the well-formed start of held_
    std::size_t heldFrom_ = 0;    // the input offset of held_
    std::string failure_;
};

} // namespace veldrask

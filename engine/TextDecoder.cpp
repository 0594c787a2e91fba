#include "engine/TextDecoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace veldrask {

namespace {

constexpr char LineFeed = '\n';
constexpr char CarriageReturn = '\r';
constexpr char32_t ByteOrderMark = 0xFEFF;
constexpr unsigned char FirstNonAscii = 0x80;
constexpr uint64_t HighBits = 0x8080808080808080;

// The length of the run of ASCII bytes that `bytes` begins with, eight bytes at a time.
std::size_t AsciiPrefix(std::string_view bytes) {
    std::size_t i = 0;
    for (uint64_t word; i + sizeof word <= bytes.size(); i += sizeof word) {
        std::memcpy(&word, bytes.data() + i, sizeof word);
        if ((word & HighBits) != 0)
            break;
    }
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < FirstNonAscii)
        ++i;
    return i;
}

// Where decoded bytes go: straight into `out`, sized up front for one byte a byte of input, so
// that a run of ASCII goes in eight bytes at a time; only a lone LF, which grows into CR LF,
// may need more room.
class Utf8Writer {
  public:
    Utf8Writer(std::string& out, std::size_t inputSize, char previous)
        : out_(out), opened_(out.size()), previous_(previous) {
        out_.resize(opened_ + inputSize + Slack);
        cursor_ = out_.data() + opened_;
        limit_ = out_.data() + out_.size();
    }

    // The first `count` bytes of `word`, which decode to themselves; there is room for all
    // eight, as at least eight bytes of input are left.
    void PutPlain(uint64_t word, std::size_t count) {
        std::memcpy(cursor_, &word, sizeof word);
        cursor_ += count;
    }

    // One byte, with `left` bytes of input after it.
    void Put(char byte, std::size_t left) {
        if (byte == LineFeed && Previous() != CarriageReturn) {
            if (static_cast<std::size_t>(limit_ - cursor_) < left + 2)
                Grow(left + 2);
            *cursor_++ = CarriageReturn;
        }
        *cursor_++ = byte;
    }

    // The last byte appended, or the one before this piece.
    char Previous() const { return cursor_ != out_.data() + opened_ ? cursor_[-1] : previous_; }

    void Close() { out_.resize(static_cast<std::size_t>(cursor_ - out_.data())); }

  private:
    static constexpr std::size_t Slack = 16;

    void Grow(std::size_t room) {
        const std::size_t used = static_cast<std::size_t>(cursor_ - out_.data());
        out_.resize(std::max(out_.size() * 2, used + room + Slack));
        cursor_ = out_.data() + used;
        limit_ = out_.data() + out_.size();
    }

    std::string& out_;
    std::size_t opened_;
    char previous_;
    char* cursor_;
    char* limit_;
};

// How many of eight bytes, from the first on, decode to themselves: none above 0x7F, no LF.
std::size_t PlainBytes(uint64_t word) {
    constexpr uint64_t Ones = 0x0101010101010101;
    const uint64_t lineFeeds = word ^ (Ones * LineFeed);
    // The high bit of each byte that is a LF, or above 0x7F. A byte above a LF may be marked
    // as well, which does not matter: the count stops at the first mark.
    const uint64_t stops = (((lineFeeds - Ones) & ~lineFeeds) | word) & HighBits;
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(stops)) / 8;
    else
        return static_cast<std::size_t>(std::countl_zero(stops)) / 8;
}

} // namespace

bool TextDecoder::Decode(std::string_view bytes, std::string& out) {
    if (!failure_.empty())
        return false;
    const std::size_t offset = consumed_;
    consumed_ += bytes.size();
    switch (reading_) {
    case Reading::Cp1252:
        AppendCp1252(bytes, out);
        return true;
    case Reading::Utf8:
        return AppendUtf8(bytes, offset, out);
    case Reading::Undecided:
        Hold(bytes, out);
        return failure_.empty();
    }
    return true;
}

bool TextDecoder::Finish(std::string& out) {
    if (!failure_.empty())
        return false;
    if (reading_ == Reading::Undecided)
        Decide(/*atEnd=*/true, out);
    if (carried_ != 0) {
        AppendSequence({Sequence::Kind::Broken, carried_}, consumed_ - carried_, out);
        carried_ = 0;
    }
    return failure_.empty();
}

// Every byte stands for itself; only a lone LF grows into CR LF.
void TextDecoder::AppendCp1252(std::string_view bytes, std::string& out) {
    for (;;) {
        const auto* lineFeed =
            static_cast<const char*>(std::memchr(bytes.data(), LineFeed, bytes.size()));
        const std::size_t run = lineFeed ? lineFeed - bytes.data() : bytes.size();
        if (run != 0) {
            out.append(bytes.data(), run);
            previous_ = bytes[run - 1];
        }
        if (!lineFeed)
            return;
        if (previous_ != CarriageReturn)
            out.push_back(CarriageReturn);
        out.push_back(previous_ = LineFeed);
        bytes.remove_prefix(run + 1);
    }
}

// One pass: runs of ASCII eight bytes at a time, the rest a character at a time.
bool TextDecoder::AppendUtf8(std::string_view bytes, std::size_t offset, std::string& out) {
    if (carried_ != 0) {
        const std::size_t used = AppendCarried(bytes, offset, out);
        if (!failure_.empty())
            return false;
        bytes.remove_prefix(used);
        offset += used;
    }
    Utf8Writer writer(out, bytes.size(), previous_);
    std::size_t pos = 0;
    for (uint64_t word; pos < bytes.size();) {
        if (bytes.size() - pos >= sizeof word) {
            std::memcpy(&word, bytes.data() + pos, sizeof word);
            const std::size_t plain = PlainBytes(word);
            writer.PutPlain(word, plain);
            pos += plain;
            if (plain == sizeof word)
                continue;
        }
        if (static_cast<unsigned char>(bytes[pos]) < FirstNonAscii) {
            writer.Put(bytes[pos], bytes.size() - pos - 1);
            ++pos;
            continue;
        }
        const Sequence sequence = NextUtf8Sequence(bytes.substr(pos));
        if (sequence.kind == Sequence::Kind::CutShort) {
            bytes.copy(carry_.data(), sequence.length, pos);
            carried_ = sequence.length;
            break;
        }
        char byte;
        const Taken taken = Take(sequence, offset + pos, byte);
        if (taken == Taken::Failed)
            break;
        if (taken == Taken::Byte)
            writer.Put(byte, bytes.size() - pos - sequence.length);
        pos += sequence.length;
    }
    previous_ = writer.Previous();
    writer.Close();
    return failure_.empty();
}

TextDecoder::Taken TextDecoder::Take(const Sequence& sequence, std::size_t at, char& byte) {
    if (sequence.kind != Sequence::Kind::Complete) {
        if (encoding_ == TextEncoding::Auto) {
            failure_ = "not UTF-8 at byte " + std::to_string(at + 1) +
                       ", after the text before it was taken as UTF-8";
            return Taken::Failed;
        }
        byte = UnknownCharacter;
        return Taken::Byte;
    }
    if (at == 0 && sequence.character == ByteOrderMark)
        return Taken::Nothing;
    byte = UnicodeToCp1252(sequence.character);
    return Taken::Byte;
}

bool TextDecoder::AppendSequence(const Sequence& sequence, std::size_t at, std::string& out) {
    char byte;
    const Taken taken = Take(sequence, at, byte);
    if (taken == Taken::Byte)
        out.push_back(previous_ = byte);
    return taken != Taken::Failed;
}

// Completes the sequence the last piece cut short with the first bytes of `bytes`; returns how
// many of them it used.
std::size_t TextDecoder::AppendCarried(std::string_view bytes, std::size_t offset,
                                       std::string& out) {
    std::array<char, 2 * sizeof carry_> joined{};
    const std::size_t taken = std::min(bytes.size(), carry_.size() - carried_);
    std::copy_n(carry_.data(), carried_, joined.data());
    bytes.copy(joined.data() + carried_, taken);
    const Sequence sequence = NextUtf8Sequence({joined.data(), carried_ + taken});
    if (sequence.kind == Sequence::Kind::CutShort) {
        std::copy_n(joined.data(), carried_ + taken, carry_.data());
        carried_ += taken;
        return taken;
    }
    // A broken sequence breaks at a byte of this piece, since the carried ones were a
    // well-formed start; that byte is not part of it.
    const std::size_t used = sequence.length - carried_;
    const std::size_t start = offset - carried_;
    carried_ = 0;
    AppendSequence(sequence, start, out);
    return used;
}

void TextDecoder::Hold(std::string_view bytes, std::string& out) {
    if (held_.empty()) {
        const std::size_t ascii = AsciiPrefix(bytes);
        AppendCp1252(bytes.substr(0, ascii), out);
        bytes.remove_prefix(ascii);
        if (bytes.empty())
            return;
        heldFrom_ = consumed_ - bytes.size();
    }
    held_.append(bytes);
    while (heldChecked_ < held_.size()) {
        const std::string_view rest = std::string_view(held_).substr(heldChecked_);
        if (const std::size_t ascii = AsciiPrefix(rest); ascii != 0) {
            heldChecked_ += ascii;
            continue;
        }
        const Sequence sequence = NextUtf8Sequence(rest);
        if (sequence.kind == Sequence::Kind::Broken) {
            reading_ = Reading::Cp1252;
            break;
        }
        if (sequence.kind == Sequence::Kind::CutShort)
            break;
        heldChecked_ += sequence.length;
    }
    if (reading_ == Reading::Cp1252 || held_.size() >= AutoDecisionSpan)
        Decide(/*atEnd=*/false, out);
}

// Appends the held bytes as the decision says: Windows-1252 when they are ill-formed UTF-8 (a
// sequence cut short by the end of the input included), UTF-8 otherwise.
void TextDecoder::Decide(bool atEnd, std::string& out) {
    if (reading_ == Reading::Undecided)
        reading_ = atEnd && heldChecked_ < held_.size() ? Reading::Cp1252 : Reading::Utf8;
    if (reading_ == Reading::Cp1252)
        AppendCp1252(held_, out);
    else
        AppendUtf8(held_, heldFrom_, out);
    held_ = {};
}

} // namespace veldrask

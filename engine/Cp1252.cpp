#include "engine/Cp1252.h"

#include <algorithm>
#include <array>

namespace veldrask {

namespace {

// The characters of 0x80 to 0x9F; the undefined bytes keep their own value.
constexpr std::array<char32_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

struct Utf8Step {
    char32_t character;
    std::size_t length; // bytes consumed: the whole sequence, or its longest well-formed prefix
    bool valid;
};

// Decodes the sequence at `pos`. An ill-formed one consumes its longest well-formed prefix (at
// least one byte), so each broken sequence stands for exactly one character.
Utf8Step DecodeUtf8(std::string_view bytes, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    if (lead < 0x80)
        return {lead, 1, true};
    const Utf8Sequence sequence = NextUtf8Sequence(bytes.substr(pos));
    return {sequence.character, sequence.length, sequence.kind == Utf8Sequence::Kind::Complete};
}

// The end of the run from `pos` of bytes that decode as themselves and are no LF: any byte of
// Windows-1252, an ASCII byte of UTF-8. A long text is copied run by run.
std::size_t PlainRunEnd(std::string_view bytes, std::size_t pos, bool utf8) {
    while (pos < bytes.size() && bytes[pos] != '\n' &&
           (!utf8 || static_cast<unsigned char>(bytes[pos]) < 0x80))
        ++pos;
    return pos;
}

// Appends one decoded byte, turning a lone LF into CR LF.
void AppendWithLineEnds(std::string& out, char byte) {
    if (byte == '\n' && (out.empty() || out.back() != '\r'))
        out.push_back('\r');
    out.push_back(byte);
}

template <typename AppendByte> void ForEachUtf8AsCp1252(std::string_view utf8, AppendByte append) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Utf8Step step = DecodeUtf8(utf8, pos);
        append(step.valid ? UnicodeToCp1252(step.character) : UnknownCharacter);
        pos += step.length;
    }
}

} // namespace

Utf8Sequence NextUtf8Sequence(std::string_view bytes) {
    using Kind = Utf8Sequence::Kind;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;   // overlong
        high = lead == 0xED ? 0x9F : high; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;   // overlong
        high = lead == 0xF4 ? 0x8F : high; // above U+10FFFF
    } else {
        return {Kind::Broken, 1};
    }
    char32_t character = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size())
            return {Kind::CutShort, i};
        const auto next = static_cast<unsigned char>(bytes[i]);
        if (next < low || next > high)
            return {Kind::Broken, i};
        character = character << 6 | (next & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {Kind::Complete, length, character};
}

void AppendUtf8(std::string& out, char32_t character) {
    if (character < 0x80) {
        out.push_back(static_cast<char>(character));
    } else if (character < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (character >> 6)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else if (character < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (character >> 12)));
        out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (character >> 18)));
        out.push_back(static_cast<char>(0x80 | ((character >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    }
}

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const Utf8Step step = DecodeUtf8(bytes, pos);
        if (!step.valid)
            return false;
        pos += step.length;
    }
    return true;
}

char32_t Cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControlRange[byte - 0x80];
    return byte;
}

char UnicodeToCp1252(char32_t character) {
    // The byte of every character up to the highest of HighControlRange, made from it once.
    static constexpr char32_t Highest = std::ranges::max(HighControlRange);
    static constexpr auto ByteOf = [] {
        std::array<char, Highest + 1> bytes{};
        bytes.fill(UnknownCharacter);
        for (char32_t c = 0; c <= 0xFF; ++c)
            if (c < 0x80 || c >= 0xA0)
                bytes[c] = static_cast<char>(c);
        for (std::size_t i = 0; i < HighControlRange.size(); ++i)
            bytes[HighControlRange[i]] = static_cast<char>(0x80 + i);
        return bytes;
    }();
    return character <= Highest ? ByteOf[character] : UnknownCharacter;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    ForEachUtf8AsCp1252(utf8, [&out](char byte) { out.push_back(byte); });
    return out;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (const char byte : cp1252)
        AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(byte)));
    return out;
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding) {
    const bool utf8 =
        encoding == TextEncoding::Utf8 || (encoding == TextEncoding::Auto && IsValidUtf8(bytes));
    if (utf8 && bytes.starts_with(ByteOrderMark))
        bytes.remove_prefix(ByteOrderMark.size());

    std::string out;
    out.reserve(bytes.size() + std::count(bytes.begin(), bytes.end(), '\n'));
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t end = PlainRunEnd(bytes, pos, utf8);
        out.append(bytes.substr(pos, end - pos));
        if ((pos = end) == bytes.size())
            break;
        const Utf8Step step = utf8 ? DecodeUtf8(bytes, pos) : Utf8Step{0, 1, false};
        AppendWithLineEnds(out, !utf8        ? bytes[pos]
                                : step.valid ? UnicodeToCp1252(step.character)
                                             : UnknownCharacter);
        pos += step.length;
    }
    return out;
}

// The runs between line ends are copied whole, which a long text needs.
std::string CrLfLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        out.append(text.substr(i, end - i));
        if (end == text.size())
            break;
        out += "\r\n";
        i = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return out;
}

} // namespace veldrask

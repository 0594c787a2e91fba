#include "engine/Cp1252.h"
#include "engine/TextDecoder.h"
#include "tests/fuzz/FuzzChecks.h"

#include <array>
#include <optional>
#include <vector>

namespace veldrask::fuzz {

namespace {

// The well-formed UTF-8 sequences by their first byte: the range of the second byte and the
// number of bytes that follow the first.
struct LeadByte {
    unsigned char first, last, secondLow, secondHigh;
    int following;
};
constexpr std::array<LeadByte, 9> WellFormed = {{
    {0x00, 0x7F, 0, 0, 0},
    {0xC2, 0xDF, 0x80, 0xBF, 1},
    {0xE0, 0xE0, 0xA0, 0xBF, 2},
    {0xE1, 0xEC, 0x80, 0xBF, 2},
    {0xED, 0xED, 0x80, 0x9F, 2},
    {0xEE, 0xEF, 0x80, 0xBF, 2},
    {0xF0, 0xF0, 0x90, 0xBF, 3},
    {0xF1, 0xF3, 0x80, 0xBF, 3},
    {0xF4, 0xF4, 0x80, 0x8F, 3},
}};

// The characters of well-formed UTF-8, or nothing.
std::optional<std::vector<char32_t>> Characters(std::string_view bytes) {
    std::vector<char32_t> characters;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const LeadByte* row = nullptr;
        for (const LeadByte& candidate : WellFormed)
            if (lead >= candidate.first && lead <= candidate.last)
                row = &candidate;
        if (!row || i + row->following >= bytes.size())
            return std::nullopt;
        char32_t character = row->following == 0 ? lead : lead & (0x3F >> row->following);
        for (int k = 1; k <= row->following; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            const unsigned char low = k == 1 ? row->secondLow : 0x80;
            const unsigned char high = k == 1 ? row->secondHigh : 0xBF;
            if (next < low || next > high)
                return std::nullopt;
            character = character << 6 | (next & 0x3F);
        }
        characters.push_back(character);
        i += row->following + 1;
    }
    return characters;
}

// The bytes with every LF that no CR precedes turned into CR LF.
std::string WithLineEnds(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            out += '\r';
        out += bytes[i];
    }
    return out;
}

bool HasLoneLineFeed(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return true;
    return false;
}

// The input decoded in pieces of 1, 2, 3, ... bytes, as a stream arrives.
std::string DecodedInPieces(std::string_view bytes, TextEncoding encoding) {
    TextDecoder decoder(encoding);
    std::string out;
    for (std::size_t size = 1; !bytes.empty(); size = size % 5 + 1) {
        decoder.Decode(bytes.substr(0, size), out);
        bytes.remove_prefix(std::min(size, bytes.size()));
    }
    decoder.Finish(out);
    return out;
}

} // namespace

std::string CheckTextDecoding(std::span<const uint8_t> input) {
    const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
    const std::optional<std::vector<char32_t>> characters = Characters(bytes);
    if (IsValidUtf8(bytes) != characters.has_value())
        return characters ? "well-formed UTF-8 taken as ill-formed"
                          : "ill-formed UTF-8 taken as well-formed";

    const std::string cp1252 = DecodeText(bytes, TextEncoding::Cp1252);
    if (cp1252 != WithLineEnds(bytes))
        return "Windows-1252 decoding changed more than the line ends";

    const std::string utf8 = DecodeText(bytes, TextEncoding::Utf8);
    if (HasLoneLineFeed(utf8))
        return "UTF-8 decoding left a lone line feed";
    if (characters) {
        std::string expected;
        for (std::size_t i = 0; i < characters->size(); ++i)
            if (i != 0 || (*characters)[0] != 0xFEFF)
                expected += UnicodeToCp1252((*characters)[i]);
        if (utf8 != WithLineEnds(expected))
            return "UTF-8 decoding differs from its characters";
    } else if (utf8.size() > cp1252.size()) {
        return "UTF-8 decoding of ill-formed input grew";
    }

    const std::string automatic = DecodeText(bytes, TextEncoding::Auto);
    if (automatic != (characters ? utf8 : cp1252))
        return "automatic decoding chose the wrong encoding";
    // Inputs shorter than the span Auto decides on are decided as they are whole.
    for (const auto& [encoding, whole] :
         {std::pair{TextEncoding::Cp1252, &cp1252}, std::pair{TextEncoding::Utf8, &utf8},
          std::pair{TextEncoding::Auto, &automatic}})
        if (bytes.size() < TextDecoder::AutoDecisionSpan &&
            DecodedInPieces(bytes, encoding) != *whole)
            return "decoding in pieces differs from decoding the whole";

    // Every byte survives a round trip through UTF-8; text Windows-1252 can hold survives
    // the way back.
    const std::string asUtf8 = Cp1252ToUtf8(bytes);
    if (!IsValidUtf8(asUtf8))
        return "Windows-1252 text became ill-formed UTF-8";
    if (Utf8ToCp1252(asUtf8) != bytes)
        return "a round trip through UTF-8 changed the text";
    const std::string narrowed = Utf8ToCp1252(bytes);
    if (!IsValidUtf8(Cp1252ToUtf8(narrowed)))
        return "narrowed text became ill-formed UTF-8";
    if (characters) {
        bool representable = true;
        for (char32_t c : *characters)
            representable = representable &&
                            Cp1252ToUnicode(static_cast<unsigned char>(UnicodeToCp1252(c))) == c;
        if (representable && Cp1252ToUtf8(narrowed) != bytes)
            return "a round trip through Windows-1252 changed representable text";
    }
    return {};
}

} // namespace veldrask::fuzz

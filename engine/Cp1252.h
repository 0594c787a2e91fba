// The text codec between the outside world (UTF-8 files, terminals, Qt strings) and the engine,
// which works on single bytes of Windows-1252.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veldrask {

// A byte that no transcription rule knows; stands in for characters Windows-1252 cannot hold.
inline constexpr char UnknownCharacter = '\x81';

enum class TextEncoding { Auto, Cp1252, Utf8 };

// True when `bytes` is well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, no truncated sequence.
bool IsValidUtf8(std::string_view bytes);

// The Unicode character a Windows-1252 byte stands for. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, so every
// byte survives a round trip.
char32_t Cp1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a Unicode character, or UnknownCharacter when the code page has none.
char UnicodeToCp1252(char32_t character);

// A UTF-8 sequence: complete; broken, where its longest well-formed prefix (at least one byte)
// stands for one character; or cut short by the end of the bytes at hand.
struct Utf8Sequence {
    enum class Kind { Complete, Broken, CutShort };
    Kind kind;
    std::size_t length;
    char32_t character = 0;
};

// The sequence that `bytes` begins with; its first byte is above 0x7F. No overlong forms, no
// surrogates, nothing above U+10FFFF.
Utf8Sequence NextUtf8Sequence(std::string_view bytes);

// Characters outside Windows-1252 become one UnknownCharacter each; so does every byte that
// does not begin a well-formed sequence.
std::string Utf8ToCp1252(std::string_view utf8);

// Appends `character` encoded as UTF-8.
void AppendUtf8(std::string& out, char32_t character);

// Every byte as its Unicode character (see Cp1252ToUnicode), encoded as UTF-8.
std::string Cp1252ToUtf8(std::string_view cp1252);

// Decodes a loaded text file or command-line input to the engine's bytes. Auto reads valid
// UTF-8 as UTF-8 (a byte-order mark dropped) and anything else as Windows-1252; Utf8 also drops
// a byte-order mark. Every lone LF becomes CR LF; CR LF and a lone CR stay as they are.
std::string DecodeText(std::string_view bytes, TextEncoding encoding);

// `text` with every line break (CR LF, a lone CR or a lone LF) written as CR LF, the form in
// which the windows hand their texts to the engine.
std::string CrLfLineEnds(std::string_view text);

} // namespace veldrask

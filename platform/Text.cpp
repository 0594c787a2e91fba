#include "platform/Text.h"

#include "engine/Cp1252.h"

#include <array>
#include <vector>

namespace veldrask {

namespace {

const std::array<char16_t, 256>& UnicodeOfByte() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(b)));
        return t;
    }();
    return table;
}

// Indexed by UTF-16 code unit; surrogates map to UnknownCharacter.
const std::vector<char>& ByteOfUnicode() {
    static const std::vector<char> table = [] {
        std::vector<char> t(0x10000);
        for (char32_t c = 0; c < 0x10000; ++c)
            t[c] = UnicodeToCp1252(c);
        return t;
    }();
    return table;
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c < 0xDC00;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c < 0xE000;
}

} // namespace

QString FromCp1252(std::string_view bytes) {
    const auto& table = UnicodeOfByte();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (unsigned char b : bytes)
        *out++ = QChar(table[b]);
    return text;
}

std::string ToCp1252(const QString& text) {
    const auto& table = ByteOfUnicode();
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        char16_t c = units[i];
        if (IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(units[i + 1])) {
            bytes += UnknownCharacter;
            ++i;
        } else {
            bytes += IsHighSurrogate(c) || IsLowSurrogate(c) ? UnknownCharacter : table[c];
        }
    }
    return bytes;
}

std::string ToEngineText(const QString& plainText) {
    return CrLfLineEnds(ToCp1252(plainText));
}

QString FromEngineText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text += c == '\r' ? '\n' : c;
    }
    return FromCp1252(text);
}

} // namespace veldrask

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
    std::string bytes(static_cast<size_t>(text.size()), '\0');
    char* out = bytes.data();
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = units[i];
        if (IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(units[i + 1])) {
            *out++ = UnknownCharacter;
            ++i;
        } else {
            *out++ = IsHighSurrogate(c) || IsLowSurrogate(c) ? UnknownCharacter : table[c];
        }
    }
    bytes.resize(static_cast<size_t>(out - bytes.data()));
    return bytes;
}

std::string ToEngineText(const QString& plainText) {
    return CrLfLineEnds(ToCp1252(plainText));
}

// One pass straight into the text, as a loaded file is converted piece by piece.
QString FromEngineText(std::string_view bytes) {
    const auto& table = UnicodeOfByte();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* const start = text.data();
    QChar* out = start;
    for (size_t i = 0, n = bytes.size(); i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r') {
            *out++ = u'\n';
            if (i + 1 < n && bytes[i + 1] == '\n')
                ++i;
        } else {
            *out++ = QChar(table[b]);
        }
    }
    text.truncate(out - start);
    return text;
}

QString FromEngineTextInParagraphs(std::string_view bytes, Paragraphs& paragraphs) {
    const auto& table = UnicodeOfByte();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* const start = text.data();
    QChar* out = start;
    const auto endParagraph = [&] {
        *out++ = u'\n';
        ++paragraphs.ended;
        paragraphs.length = 0;
    };
    for (size_t i = 0, n = bytes.size(); i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r' && i + 1 < n && bytes[i + 1] == '\n') {
            ++i;
            if (paragraphs.length >= CharactersPerParagraph) {
                endParagraph();
                continue;
            }
            *out++ = QChar(QChar::LineSeparator);
        } else if (b == ' ' && paragraphs.length >= LongestLineParagraph) {
            paragraphs.endingInSpace.push_back(paragraphs.ended);
            endParagraph();
            continue;
        } else {
            *out++ = QChar(table[b]);
        }
        ++paragraphs.length;
    }
    text.truncate(out - start);
    return text;
}

} // namespace veldrask

// Reading a text file for the input pane and writing the Tengwar codes to a file.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace veldrask {

struct LoadedText {
    enum class Outcome { Loaded, CannotOpen, ReadFailed };
    Outcome outcome;
    // The input text: on a read failure, the lines read before it.
    std::string text;
};

// Reads the whole file as the input text: UTF-8 when the file is valid UTF-8, otherwise
// Windows-1252, with every line followed by CR LF (see LinesWithLineEnds). Anything but a
// regular file cannot be opened.
LoadedText ReadTextFile(const QString& path);

// Every line of `text` followed by CR LF. Lines end at CR LF, a lone CR or a lone LF; a last
// line without a line end gets one; the empty text stays empty.
std::string LinesWithLineEnds(std::string text);

// What a saved Tengwar file holds.
enum class TengwarFileForm {
    FontCodes, // the codes exactly (lines separated by a lone CR), then CR LF
    Unicode,   // UTF-8 without a byte-order mark, the Tengwar in the ConScript Unicode
               // Registry's block (see TengwarToUnicodeUtf8), every line ended by LF
};

// The bytes of the file that holds `codes` in `form`.
std::string TengwarFileBytes(std::string_view codes, TengwarFileForm form);

// Replaces the file with `codes` in `form` through a whole, synced copy (see ReplaceFile), so a
// failure or a kill at any moment leaves an existing file byte for byte as it was, and removes
// the copies killed saves left beside it. A read-only file is refused. Returns the system's
// reason of a failure in plain words ("No space left on device"), or the empty text.
QString SaveTengwarFile(const QString& path, std::string_view codes, TengwarFileForm form);

} // namespace veldrask

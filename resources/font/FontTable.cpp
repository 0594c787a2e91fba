// Writes the table of Tengwar signs for the font generator, one code a line:
//   CODE CHARACTER PLACEMENT TEXT...
// CODE is the font code, CHARACTER the Unicode character the program draws it as (its
// Windows-1252 character), PLACEMENT where the glyph goes, TEXT the registry's code points
// whose glyphs make it; all numbers hexadecimal.
#include "engine/Cp1252.h"
#include "engine/Unicode.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace {

using veldrask::Placement;

constexpr std::array<std::string_view, 11> PlacementNames = {
    "spacing",      "over-wide",  "over-left-bow", "over-narrow", "over-carrier", "under-wide",
    "under-narrow", "curl-after", "curl-lambe",    "curl-stem",   "pass-through",
};
static_assert(PlacementNames.size() == static_cast<std::size_t>(Placement::PassThrough) + 1);

} // namespace

int main(int argc, char** argv) {
    std::FILE* out = argc > 1 ? std::fopen(argv[1], "w") : stdout;
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    for (const veldrask::TengwarSign& sign : veldrask::TengwarSigns()) {
        std::fprintf(out, "%02X %04X %s", sign.code,
                     static_cast<unsigned>(veldrask::Cp1252ToUnicode(sign.code)),
                     PlacementNames[static_cast<std::size_t>(sign.placement)].data());
        for (char32_t character : sign.text)
            std::fprintf(out, " %04X", static_cast<unsigned>(character));
        std::fputc('\n', out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

// The checks behind the fuzz targets. Each one runs a single input and returns "" or what
// went wrong; the fuzz targets abort on a complaint, the corpus test reports it.
//
// Input layouts (so that seeds can be written by hand):
// - Transcription: 13 number bytes (QuenyaMode, Talstreck, YTengwa, OfTheSign, HTengwa,
//   HWTengwa, RTengwa, HLetFormatera, HWLetFormatera, RLetFormatera, SKrok, DubbZ,
//   NummerTecken; each a signed byte, 0x7F and 0x80 standing for the 16-bit extremes), the
//   sign style and the six tehta shapes of a to y (signed bytes), then the eleven texts ATA1
//   to ATB4, FormateraH, FormateraHW, FormateraR, each as a length byte (its value modulo 8,
//   0xFF for 300 bytes) and its bytes; the rest is the text. A short input leaves the
//   remaining fields 0 or empty.
// - Settings file: a choice byte (odd: write the key of the n-th key line of the file, n
//   being the next byte), that byte, then section, key and value, each as a length byte and
//   its bytes (the value's length counts twice as much: up to 510 bytes); the rest is the
//   file.
// - Text decoding: the bytes of a loaded file or of the command-line tool's input.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace veldrask {
struct Settings;
}

namespace veldrask::fuzz {

// Every byte some rule, step or glyph table of the engine can write, and the most codes a
// rule writes for one character it consumes; found by running every rule in every state.
struct EngineCodes {
    std::bitset<256> writable;
    std::size_t maxCodesPerCharacter = 0;
};
const EngineCodes& WritableCodes();

// The engine's codes for a text and settings: only codes some rule writes, no more than the
// rules can write, the plain walk's codes, and the same codes from its pieces when it is cut at
// reset points. `timed`: also require the run to take time
// linear in the text (the fuzz target; the corpus test leaves timing out, since it runs among
// other tests).
std::string CheckTranscription(std::span<const uint8_t> input, bool timed);

// The fast walk cut into streams at every reset point it finds, however short the pieces: what
// the engine does with long texts, on short ones.
std::string StreamedTranscription(std::string_view text, const Settings& settings);

// Works on veldrask.ini in `directory`.
std::string CheckSettingsFile(std::span<const uint8_t> input, const std::string& directory);

std::string CheckTextDecoding(std::span<const uint8_t> input);

// What a fuzz target returns to libFuzzer: a complaint is printed and ends the run, so that
// libFuzzer keeps the input.
int Verdict(const std::string& problem);

} // namespace veldrask::fuzz

// The engine against the practical floor of any per-byte pass: a 256-entry byte table.
#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "settings/LoadSettings.h"
#include "settings/Settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace veldrask::bench {
namespace {

constexpr std::array<std::size_t, 2> TextSizes = {1 * MiB, 16 * MiB};

Settings DefaultSettings() {
    Settings settings;
    LoadSettings(settings, IniReader("/nonexistent/veldrask.ini"), {}); // no file: the defaults
    return settings;
}

// Every table the walk consults in use: groups of one to three letters that occur in the
// sample text, all three format marks, the "of the" sign and dash formatting.
Settings AllOptionsSettings() {
    Settings settings = DefaultSettings();
    settings.ATA1 = "ing";
    settings.ATA2 = "ea";
    settings.ATA3 = "ou";
    settings.ATA4 = "x";
    settings.ATB1 = "ion";
    settings.ATB2 = "ck";
    settings.ATB3 = "wh";
    settings.ATB4 = "q";
    settings.HLetFormatera = settings.HWLetFormatera = settings.RLetFormatera = 1;
    settings.OfTheSign = -1;
    settings.Talstreck = 1;
    return settings;
}

void Transcription(benchmark::State& state, const Settings& settings, std::size_t size) {
    const std::string& text = SampleText(size);
    std::size_t outputBytes = 0;
    const PeakMemory peak;
    for (auto _ : state) {
        const std::string codes = Transcribe(text, settings);
        outputBytes = codes.size();
        benchmark::DoNotOptimize(codes.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    ReportMemory(state, peak, outputBytes);
}

void ByteTable(benchmark::State& state, std::size_t size) {
    const std::string& text = SampleText(size);
    std::array<char, 256> table;
    for (std::size_t byte = 0; byte < table.size(); ++byte)
        table[byte] = static_cast<char>(byte * 167 + 13);
    std::string out(size, '\0');
    for (auto _ : state) {
        std::transform(text.begin(), text.end(), out.begin(),
                       [&table](char c) { return table[static_cast<unsigned char>(c)]; });
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

std::string SizeName(std::size_t size) {
    return std::to_string(size / MiB) + "MiB";
}

const bool Registered = [] {
    struct Variant {
        const char* name;
        Settings settings;
    };
    static const std::array<Variant, 4> variants = [] {
        std::array<Variant, 4> all = {Variant{"Quenya/Default", DefaultSettings()},
                                      Variant{"Quenya/AllOptions", AllOptionsSettings()},
                                      Variant{"Beleriand/Default", DefaultSettings()},
                                      Variant{"Beleriand/AllOptions", AllOptionsSettings()}};
        all[2].settings.QuenyaMode = all[3].settings.QuenyaMode = 0;
        return all;
    }();
    for (const std::size_t size : TextSizes) {
        benchmark::RegisterBenchmark(("ByteTable/" + SizeName(size)).c_str(), ByteTable, size)
            ->Unit(benchmark::kMillisecond);
        for (const Variant& variant : variants)
            benchmark::RegisterBenchmark(
                ("Transcribe/" + std::string(variant.name) + "/" + SizeName(size)).c_str(),
                Transcription, std::cref(variant.settings), size)
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
} // namespace veldrask::bench

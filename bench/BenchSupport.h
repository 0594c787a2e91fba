// Shared pieces of the benchmarks: the sample text and the memory probe.
#pragma once

#include <benchmark/benchmark.h>
#include <cstddef>
#include <string>

namespace veldrask::bench {

inline constexpr std::size_t MiB = std::size_t(1) << 20;

// A Windows-1252 text of exactly `size` bytes: English prose with Quenya and Sindarin names
// and phrases, numbers, punctuation and CR LF line ends. The same size always gives the same
// text; texts are generated once and kept.
const std::string& SampleText(std::size_t size);

// Measures how far the process's peak resident memory rises above its level at construction.
// Needs Linux (resetting the peak through /proc); elsewhere the figures read as 0.
class PeakMemory {
  public:
    PeakMemory();

    // Peak resident bytes since construction minus the resident bytes at construction.
    double GrowthBytes() const;

  private:
    double startBytes_ = 0;
};

// Adds the counters "peak_growth_MiB" and, when `outputBytes` is given, "output_MiB".
void ReportMemory(benchmark::State& state, const PeakMemory& peak, std::size_t outputBytes);

} // namespace veldrask::bench

#include "bench/BenchSupport.h"

#include <array>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <string_view>

namespace veldrask::bench {

namespace {

std::atomic<std::size_t> HeapBytes{0};
std::atomic<std::size_t> PeakHeapBytes{0};

// Every block carries its size in front, so that freeing it can be counted.
constexpr std::size_t HeaderSize = alignof(std::max_align_t);

void* CountedAllocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + HeaderSize));
    if (block == nullptr)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    const std::size_t now = HeapBytes.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t peak = PeakHeapBytes.load(std::memory_order_relaxed);
    while (now > peak && !PeakHeapBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed))
        ;
    return block + HeaderSize;
}

void CountedFree(void* pointer) {
    if (pointer == nullptr)
        return;
    auto* block = static_cast<unsigned char*>(pointer) - HeaderSize;
    HeapBytes.fetch_sub(*reinterpret_cast<std::size_t*>(block), std::memory_order_relaxed);
    std::free(block);
}

// Windows-1252 bytes: \xE1 á, \xE4 ä, \xEB ë, \xED í, \xFA ú, \xFB û, \xD1 Ñ.
constexpr std::array<std::string_view, 80> EnglishWords = {
    "the",    "and",      "of",      "to",     "in",        "a",       "that",   "he",      "was",
    "for",    "on",       "with",    "as",     "his",       "they",    "at",     "from",    "by",
    "this",   "had",      "not",     "but",    "what",      "all",     "were",   "when",    "we",
    "there",  "can",      "an",      "your",   "which",     "their",   "said",   "if",      "will",
    "each",   "about",    "how",     "out",    "them",      "then",    "she",    "many",    "some",
    "so",     "these",    "would",   "other",  "into",      "has",     "more",   "her",     "two",
    "like",   "him",      "see",     "time",   "could",     "no",      "first",  "been",    "who",
    "people", "mountain", "river",   "star",   "light",     "shadow",  "queen",  "king",    "sword",
    "ship",   "journey",  "through", "forest", "whispered", "thought", "knight", "watched",
};

constexpr std::array<std::string_view, 40> ElvishNames = {
    "Elendil",
    "Galadriel",
    "L\xFAthien",
    "E\xE4rendil",
    "F\xEB"
    "anor",
    "\xD1oldor",
    "Minas Tirith",
    "Gondolin",
    "Aragorn",
    "Isildur",
    "Thingol",
    "Beleriand",
    "Celebrimbor",
    "Varda",
    "Amon S\xFBl",
    "Orthanc",
    "Ithilien",
    "Nimrodel",
    "T\xFArin",
    "Ecthelion",
    "Glorfindel",
    "Celeborn",
    "Silmarillion",
    "Nam\xE1ri\xEB",
    "Ann\xFAn",
    "Ered Luin",
    "Anor",
    "Ithil",
    "Elen s\xEDla l\xFAmenn' omentielvo",
    "Mae govannen",
    "Ai! lauri\xEB lantar lassi s\xFArinen",
    "A Elbereth Gilthoniel",
    "Aiya E\xE4rendil elenion ancalima",
    "Naur an edraith ammen",
    "Mellon",
    "Hwesta",
    "Tinc\xE1r\xEB",
    "Quenya",
    "Sindarin",
    "Ossiriand",
};

constexpr std::array<std::string_view, 8> InnerMarks = {",", ",", ";", ":", " -", " --", "'s", ")"};
constexpr std::array<std::string_view, 5> EndMarks = {".", ".", "!", "?", "..."};

class TextWriter {
  public:
    explicit TextWriter(std::size_t size) { text_.reserve(size + 256); }

    std::string Take(std::size_t size) {
        while (text_.size() < size)
            Line();
        text_.resize(size);
        return std::move(text_);
    }

  private:
    unsigned Pick(unsigned count) { return random_() % count; }

    void Line() {
        for (unsigned sentences = 1 + Pick(3); sentences > 0; --sentences)
            Sentence();
        text_.back() = '\r'; // in place of the blank after the last sentence
        text_ += '\n';
    }

    void Sentence() {
        const std::size_t start = text_.size();
        for (unsigned words = 4 + Pick(14); words > 0; --words) {
            Word();
            if (Pick(8) == 0)
                text_ += InnerMarks[Pick(InnerMarks.size())];
            text_ += words > 1 ? " " : "";
        }
        text_[start] = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[start])));
        text_ += EndMarks[Pick(EndMarks.size())];
        text_ += " ";
    }

    void Word() {
        const unsigned kind = Pick(20);
        if (kind < 3)
            text_ += ElvishNames[Pick(ElvishNames.size())];
        else if (kind == 3)
            Number();
        else if (kind == 4)
            text_ += "(" + std::string(EnglishWords[Pick(EnglishWords.size())]);
        else
            text_ += EnglishWords[Pick(EnglishWords.size())];
    }

    void Number() {
        text_ += std::to_string(Pick(4000));
        if (Pick(4) == 0)
            text_ += "." + std::to_string(Pick(100));
    }

    std::minstd_rand random_{20121};
    std::string text_;
};

} // namespace

const std::string& SampleText(std::size_t size) {
    static std::map<std::size_t, std::string> texts;
    auto [entry, added] = texts.try_emplace(size);
    if (added)
        entry->second = TextWriter(size).Take(size);
    return entry->second;
}

PeakMemory::PeakMemory() : startBytes_(HeapBytes.load()) {
    PeakHeapBytes.store(startBytes_);
}

double PeakMemory::GrowthBytes() const {
    return double(PeakHeapBytes.load() - startBytes_);
}

void ReportMemory(benchmark::State& state, const PeakMemory& peak, std::size_t outputBytes) {
    state.counters["peak_heap_growth_MiB"] = peak.GrowthBytes() / MiB;
    if (outputBytes > 0)
        state.counters["output_MiB"] = double(outputBytes) / MiB;
}

} // namespace veldrask::bench

// The program's allocations go through the counter (aligned ones, which the engine does not
// make, keep the library's own functions).
void* operator new(std::size_t size) {
    return veldrask::bench::CountedAllocate(size);
}
void* operator new[](std::size_t size) {
    return veldrask::bench::CountedAllocate(size);
}
void operator delete(void* pointer) noexcept {
    veldrask::bench::CountedFree(pointer);
}
void operator delete[](void* pointer) noexcept {
    veldrask::bench::CountedFree(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    veldrask::bench::CountedFree(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    veldrask::bench::CountedFree(pointer);
}

// Transcribing again after edits: after random edits of random texts, with random settings and
// pieces small enough that edits meet their ends, the codes are those of the whole text, and
// the change reported turns the codes before into the codes after; so are those of a first walk
// on several threads.
#include "engine/IncrementalTranscription.h"

#include "engine/Engine.h"
#include "tests/engine/RandomTexts.h"

#include <gtest/gtest.h>
#include <string>

namespace veldrask {
namespace {

struct EditCase {
    const char* name;
    bool oneEditAtATime;
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class IncrementalTranscriptionAfter : public testing::TestWithParam<EditCase> {};

TEST_P(IncrementalTranscriptionAfter, RandomEdits) {
    test::RandomTexts random(GetParam().oneEditAtATime ? 31 : 57, test::RandomTexts::Form::Cp1252);
    for (int round = 0; round < 300; ++round) {
        const Settings settings = random.AnySettings();
        IncrementalTranscription transcription(1 + random.Random()() % 24);
        Engine engine;
        engine.SourceText = random.Text(random.Random()() % 40, true);
        transcription.Reset(engine, settings, 1 + random.Random()() % 4);
        ASSERT_EQ(engine.TengwarText, Transcribe(engine.SourceText, settings));
        for (int edit = 0; edit < 12; ++edit) {
            const std::string before = engine.TengwarText;
            for (int n = GetParam().oneEditAtATime ? 1 : 1 + random.Random()() % 4; n > 0; --n) {
                const std::size_t size = engine.SourceText.size();
                const std::size_t at = random.Random()() % (size + 1);
                const std::size_t removed =
                    random.Chance(2) ? 0 : random.Random()() % (size - at + 1);
                const std::string inserted = random.Text(random.Random()() % 4, true);
                ASSERT_TRUE(transcription.Edit(engine, at, removed, inserted));
            }
            const auto change = transcription.Update(engine, settings);
            ASSERT_EQ(engine.TengwarText, Transcribe(engine.SourceText, settings))
                << "round " << round << ", edit " << edit;
            std::string spliced = before;
            if (change)
                spliced.replace(change->begin, change->removed,
                                engine.TengwarText.substr(change->begin, change->inserted));
            ASSERT_EQ(spliced, engine.TengwarText) << "round " << round << ", edit " << edit;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, IncrementalTranscriptionAfter,
                         testing::Values(EditCase{"OneEditAtATime", true},
                                         EditCase{"SeveralEditsAtATime", false}),
                         [](const testing::TestParamInfo<EditCase>& info) {
                             return info.param.name;
                         });

TEST(IncrementalTranscription, NewSettingsWalkEverythingAgain) {
    Settings settings = test::DefaultSettings();
    Engine engine;
    engine.SourceText = "elen sila lumenn omentielvo";
    IncrementalTranscription transcription(4);
    transcription.Reset(engine, settings);
    settings.QuenyaMode = 0;
    const auto change = transcription.Update(engine, settings);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->begin, 0u);
    EXPECT_EQ(engine.TengwarText, Transcribe(engine.SourceText, settings));
}

TEST(IncrementalTranscription, AnEditOutsideTheTextChangesNothing) {
    Engine engine;
    engine.SourceText = "abc";
    IncrementalTranscription transcription;
    transcription.Reset(engine, test::DefaultSettings());
    EXPECT_FALSE(transcription.Edit(engine, 2, 2, "x"));
    EXPECT_FALSE(transcription.Edit(engine, 4, 0, "x"));
    EXPECT_EQ(engine.SourceText, "abc");
    EXPECT_FALSE(transcription.Update(engine, test::DefaultSettings()));
}

} // namespace
} // namespace veldrask

/*
 * Checks the message lookup by language and index, the choice of a language from a locale name,
 * and the script that compiles message sources. The lookup tests go through Message, while the
 * last test writes small sources of its own and runs the script on them in a separate process. A
 * missing message reads "none" or empty depending on the language, so the completeness test
 * refuses both.
 */
#include "text/catalogue.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "text/msg.h"

namespace {

std::string_view English(Msg message) { return Message(Language::English, static_cast<int>(message)); }

TEST(Catalogue, PicksTheLanguageFromAnyFormOfLocale) {
    // The language code counts as a whole and in either case: "kok_IN" begins with "ko" but must
    // not give Korean. A language without a catalogue, such as "pt_BR", falls back to English, as
    // does an empty locale.
    const std::pair<std::string_view, Language> cases[] = {
        {"ko_KR", Language::Korean},        {"ja", Language::Japanese},        {"zh_CN", Language::Chinese},
        {"zh_TW", Language::Chinese},       {"zh-Hant-HK", Language::Chinese}, {"de_AT@euro", Language::German},
        {"FR", Language::French},           {"es_419", Language::Spanish},     {"it.UTF-8", Language::Italian},
        {"ru_RU.UTF-8", Language::Russian}, {"pt_BR", Language::English},      {"kok_IN", Language::English},
        {"C", Language::English},           {"", Language::English},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageOf(locale), language) << locale;
}

TEST(Catalogue, KeepsBlanksLineBreaksAndApostrophes) {
    EXPECT_EQ(English(Msg::StartGame), "Start Game");
    EXPECT_EQ(English(Msg::Obtained), " Obtained");
    EXPECT_EQ(English(Msg::CannotUpgrade), "Can’t upgrade anymore");
    EXPECT_EQ(English(Msg::PointsRegistered), " points registered\n Would you like to save at server?");
    EXPECT_EQ(English(Msg::TrophyCondition0 + 12), "Condition:Score 200 point");
}

TEST(Catalogue, AnswersWithTheDefaultTextWhereItHasNoMessage) {
    // The nearest indices outside the range, one at each end.
    for (int index : {-1, kMessageCount}) {
        EXPECT_EQ(Message(Language::English, index), "none");
        EXPECT_EQ(Message(Language::Russian, index), "none");
        EXPECT_EQ(Message(Language::Korean, index), "");
        EXPECT_EQ(Message(Language::Japanese, index), "");
    }
    // An index without a text answers just as one out of range does.
    EXPECT_EQ(Message(Language::English, 1010), "none");
    // One message exists in two languages only.
    constexpr int kOnceOnly = static_cast<int>(Msg::CouponOncePerAccount);
    EXPECT_EQ(Message(Language::English, kOnceOnly), "Coupons can only be used once per account.");
    EXPECT_THAT(Message(Language::Korean, kOnceOnly), testing::Not(testing::AnyOf("", "none")));
    EXPECT_EQ(Message(Language::French, kOnceOnly), "none");
    EXPECT_EQ(Message(Language::Japanese, kOnceOnly), "");
}

TEST(Catalogue, HasEveryMessageInEveryLanguage) {
    constexpr int kFirstReserved = 1009;
    for (int language = 0; language < kLanguageCount; ++language) {
        for (int index = 0; index < kMessageCount; ++index) {
            // The gap is skipped up to and including the coupon message, which some languages
            // lack; checking resumes right after it.
            if (index >= kFirstReserved && index <= static_cast<int>(Msg::CouponOncePerAccount)) continue;
            EXPECT_THAT(Message(static_cast<Language>(language), index), testing::Not(testing::AnyOf("", "none")))
                << "language " << language << ", message " << index;
        }
    }
}

/// French sets its two-part marks apart with a no-break space, so that no line begins with one, and writes one
/// apostrophe throughout.
TEST(Catalogue, FrenchHoldsItsMarksToTheirWordsAndUsesOneApostrophe) {
    for (int index = 0; index < kMessageCount; ++index) {
        const std::string_view text = Message(Language::French, index);
        for (const char* loose : {" ;", " :", " ?", " !", " »", "« "}) {
            // The search compares UTF-8 bytes, so an ordinary space before "?" is found while a
            // no-break space, encoded differently, passes.
            EXPECT_EQ(text.find(loose), text.npos) << "message " << index << " sets \"" << loose << "\" apart";
        }
        EXPECT_EQ(text.find('\''), text.npos) << "message " << index << " has a straight apostrophe";
    }
}

/// What the catalogue compiler says when it rejects an English source; empty when it accepts it.
std::string Complaint(std::string_view source) {
    // The process id keeps test programs running side by side apart. Calls within one process
    // share the folder, so each must remove it before the next.
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("catalogue-{}", getpid());
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of this statement, so the source is on disk before the
    // script starts.
    std::ofstream(folder / "en.tsv") << source;
    // -B stops Python from leaving bytecode in the source tree; the error stream goes to a log
    // beside the source.
    const std::string command = fmt::format("'{0}' -B '{1}/tools/compile_catalogue.py' '{2}' '{2}/out' 2>'{2}/log'",
                                            PYTHON, SOURCE_DIR, folder.string());
    std::string complaint;
    if (std::system(command.c_str()) != 0) std::getline(std::ifstream(folder / "log"), complaint);
    std::filesystem::remove_all(folder);
    return complaint;
}

TEST(Catalogue, RejectsAMalformedSourceNamingFileAndLine) {
    const std::pair<std::string_view, std::string> cases[] = {
        {"0\ta\n2\tc\n", "en.tsv:2: error: index 1 is missing"},
        {"0\ta\n1\tb\n", "en.tsv:3: error: index 2 is missing"},
        {"0\ta\n1\tb\n1\tc\n", "en.tsv:3: error: index 1 is repeated"},
        {"0\ta\n1\t\xff\n", "en.tsv:2: error: invalid UTF-8"},
        {"0 a\n", "en.tsv:1: error: expected an index, a tab and a text"},
    };
    // Only the ending is compared, which leaves room for a folder path before the file name.
    for (const auto& [source, complaint] : cases) EXPECT_THAT(Complaint(source), testing::EndsWith(complaint));
}

}  // namespace

/*
 * Checks the word filter, the coupon list, transfer codes and the story position derived from
 * cleared stages. The filter is tested twice over: through its results on sample texts, and
 * through the make-up of the list file, where the order of the steps matters because an earlier
 * step changes the text that later ones see. The remaining tests are tables of inputs and results,
 * chosen around the limits.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <set>

#include "net/protocol/player_text.h"
#include "net/ranking/account_transfer.h"
#include "net/ranking/lobby_rank_window.h"
#include "net/ranking/packet_sender.h"

namespace {

// A file that cannot be opened gives no lines, which the expected counts then catch.
std::vector<std::string> LinesOf(const std::string& list) {
    std::ifstream file(SOURCE_DIR "/assets/lists/" + list);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

TEST(WordFilter, MasksStepByStep) {
    // A found word shrinks to one asterisk whatever its length, so two in a row give two. Matching
    // respects case, and one step puts in a text of its own instead of an asterisk.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Good luck", "Good luck"},
        {"wtfwtf, wtf", "**, *"},
        {"WTF w tf", "WTF w tf"},
        {"1818", "1*"},
        {"Damn damn DAMN", "Dxxn damn DAMN"},
        {"왕바보천치님", "왕*님"},
        {"개새끼", "개*"},  // Its inner word comes earlier in the list.
        {"병신새끼", "*"},  // Here the whole word does.
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(CPacketSender::CheckList(text), shown);
}

TEST(WordFilter, TheListKeepsItsMakeUp) {
    const auto steps = LinesOf("filter.tsv");
    ASSERT_EQ(steps.size(), 186u);
    std::set<std::string> earlier;
    std::map<int, int> korean_words_by_length, repeats;
    std::map<std::string, int> other_words;  // By their form.
    int shadowed = 0;
    for (const std::string& step : steps) {
        const std::string word = step.substr(0, step.find('\t'));
        if (earlier.contains(word)) {
            // Whole steps are counted, so a repeat must also have the same replacement. A step
            // listed three times gets here twice, under key 3: 6 + 2 repeats and 178 distinct
            // words make the 186 steps.
            ++repeats[std::count(steps.begin(), steps.end(), step)];
            continue;
        }
        // The first matching form wins. The order matters, as the last pattern would also take
        // words of three digits or three letters.
        for (const auto& [form, pattern] :
             {std::pair{"digits", "[0-9]{3}"}, {"latin", "[a-z]{3,7}"}, {"latin and digits", "[a-z0-9]{3}"}}) {
            if (testing::Matches(testing::MatchesRegex(pattern))(word)) {
                ++other_words[form];
                break;
            }
        }
        // Counts words that contain an earlier one, whose inner part is therefore masked before
        // their own turn comes.
        shadowed +=
            std::any_of(earlier.begin(), earlier.end(), [&](auto& inner) { return word.find(inner) != word.npos; });
        // Fewer characters than bytes means the word is not plain ASCII; two Hangul syllables take
        // six bytes.
        if (const int length = GameServer::CharacterCount(word); length < std::ssize(word))
            ++korean_words_by_length[length];
        earlier.insert(word);
    }
    EXPECT_EQ(earlier.size(), 178u);
    EXPECT_EQ(shadowed, 20);
    EXPECT_EQ(korean_words_by_length, (std::map<int, int>{{1, 6}, {2, 75}, {3, 59}, {4, 16}, {5, 6}}));
    EXPECT_EQ(other_words, (std::map<std::string, int>{{"digits", 2}, {"latin", 12}, {"latin and digits", 1}}));
    EXPECT_EQ(repeats, (std::map<int, int>{{2, 6}, {3, 2}}));  // Six words twice, one three times.
    // The closing step has a capital letter and so fits no form above: 162 Korean words, 15 others
    // and this one make 178.
    EXPECT_THAT(steps.back(), testing::MatchesRegex("[A-Z][a-z]{3}\t[A-Z]xx[a-z]"));
}

TEST(Coupons, AreTenThousandDistinctCodes) {
    const auto codes = LinesOf("coupons.txt");
    EXPECT_EQ(std::set(codes.begin(), codes.end()).size(), 10'000u);
    // The pattern must cover the whole line, so a blank line or a stray carriage return fails too.
    EXPECT_THAT(codes, testing::Each(testing::MatchesRegex("[A-Z0-9]{9}")));
}

TEST(TransferCode, IsAPlainDecimalNumberOrZero) {
    // Blanks around the number and a single sign are accepted. Anything else, including a number
    // one above the 32-bit maximum, gives 0.
    const std::pair<std::string, int> cases[] = {
        {" 42\t", 42},     {"+42", 42},  {"-7", -7}, {"2147483647", 2147483647},
        {"2147483648", 0}, {"", 0},      {"  ", 0},  {"+", 0},
        {"+-7", 0},        {"1,000", 0}, {"4 2", 0}, {"42a", 0},
    };
    for (const auto& [text, code] : cases) EXPECT_EQ(ParseTransferCode(text), code) << text;
}

TEST(StoryAfterALoad, RestsWhereTheLastChapterPlayedLeftIt) {
    // The pairs 10 and 11, and 120 and 121, pin both sides of a step; the two extremes show that
    // no count falls outside the ranges.
    const std::pair<int, int> cases[] = {{INT_MIN, 3}, {0, 3},   {10, 3},   {11, 6},   {21, 9},
                                         {31, 10},     {41, 11}, {120, 18}, {121, 21}, {INT_MAX, 21}};
    for (const auto& [stages, flow] : cases) EXPECT_EQ(StoryFlowAfter(stages), flow) << stages;
}

}  // namespace

/*
 * Checks how text from players is cleaned and how its length is counted.
 */
#include "net/protocol/player_text.h"

#include <gtest/gtest.h>

namespace GameServer {
namespace {

TEST(PlayerText, BecomesOneValidLine) {
    // A line break or control character becomes one space, and each byte that is not part of valid
    // UTF-8 becomes one U+FFFD.
    const std::pair<std::string, std::string> cases[] = {
        {"Ann \uAC00\U0001F600", "Ann \uAC00\U0001F600"},
        {std::string("a\nb\r\0c", 6) + "\u2028\xC2\x85", "a b  c  "},
        {"a\xFFz\x80", "a\uFFFDz\uFFFD"},
        {"\xEA\xB0", "\uFFFD\uFFFD"},                      // cut short
        {"\xC0\x8A", "\uFFFD\uFFFD"},                      // an overlong line feed
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond Unicode
    };
    for (const auto& [text, line] : cases) EXPECT_EQ(PlainLine(text), line);
}

TEST(PlayerText, IsMeasuredInCharactersOrCodeUnits) {
    // Characters of one, three and four bytes; the last needs two UTF-16 units, hence 3 characters
    // but 4 units.
    const std::string text = "a\uAC00\U0001F600";
    EXPECT_EQ(CharacterCount(text), 3);
    EXPECT_EQ(Utf16Length(text), 4);
    EXPECT_EQ(WithoutLastCharacter(text), "a\uAC00");
}

}  // namespace
}  // namespace GameServer

/*
 * Looks up the game's messages by language and index, and turns locale names and language codes
 * into entries of one table. The table's rows must follow the order of `Language`, because a
 * language's value is used directly as its row.
 */
#include "text/catalogue.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

/// The messages of one language. An entry without data is one that the language leaves out.
using Messages = std::array<std::string_view, kMessageCount>;

// One `Messages` for each language, which tools/compile_catalogue.py makes from assets/text.
#include "catalogue_messages.inc"

struct Table {
    std::string_view code;
    const Messages& messages;
    std::string_view default_text;
};

// In the order of `Language`.
constexpr std::array<Table, kLanguageCount> kTables{{
    {"ko", kKo, ""},
    {"en", kEn, "none"},
    {"ja", kJa, ""},
    {"zh", kZh, "none"},
    {"de", kDe, "none"},
    {"fr", kFr, "none"},
    {"es", kEs, "none"},
    {"it", kIt, "none"},
    {"ru", kRu, "none"},
}};

// std::tolower is undefined for negative values other than EOF, which a plain char can hold, hence
// the cast to unsigned char.
char Lower(char letter) { return static_cast<char>(std::tolower(static_cast<unsigned char>(letter))); }

}  // namespace

// Compares only the part before the first separator: "DE_at.UTF-8" is cut to "DE" and matches
// "de". Only the locale's letters are lowered, so the table's codes must be in lower case. An
// unlisted language such as "pt" falls back to English.
Language LanguageOf(std::string_view locale) {
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
    for (int language = 0; language < kLanguageCount; ++language) {
        if (std::ranges::equal(code, kTables[language].code, {}, Lower)) return static_cast<Language>(language);
    }
    return Language::English;
}

// Unlike LanguageOf, this wants an exact match, so "EN" or "en_US" is refused with a message that
// lists the codes.
std::string CheckLanguageCode(const std::string& code) {
    std::string codes;
    for (const Table& table : kTables) {
        if (code == table.code) return "";
        codes += (codes.empty() ? "" : " ") + std::string(table.code);
    }
    return code + " is not one of " + codes;
}

std::string_view Message(Language language, int index) {
    const Table& table = kTables[static_cast<int>(language)];
    if (index < 0 || index >= kMessageCount) return table.default_text;
    // Tests for data rather than length, so a message that is present but blank is returned as it
    // is.
    const std::string_view text = table.messages[index];
    return text.data() ? text : table.default_text;
}

// The range checks come first, so a bad index never reaches the array.
bool HasMessage(Language language, int index) {
    return index >= 0 && index < kMessageCount && kTables[static_cast<int>(language)].messages[index].data();
}

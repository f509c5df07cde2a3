/*
 * Decodes UTF-8 one character at a time to count, trim and tidy player text. ForEachCharacter
 * drives this: it cuts off the first character, hands it to a visitor and goes on with the rest.
 * Invalid bytes raise no error and pass one by one, so the walk still ends.
 */
#include "net/protocol/player_text.h"

#include <bit>

namespace GameServer {
namespace {

constexpr std::string_view kReplacement = "\uFFFD";
constexpr char32_t kInvalid = 0xFFFFFFFF;

struct Character {
    char32_t code;
    std::string_view bytes;
};

/// The first character of a text that is not empty. An invalid byte counts as a character of its own.
Character FirstCharacter(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const Character invalid{kInvalid, text.substr(0, 1)};
    const std::size_t length = std::countl_one(lead);
    if (length == 0) return {lead, invalid.bytes};
    // A single leading one bit marks a continuation byte, which cannot start a character.
    if (length == 1 || length > 4 || length > text.size()) return invalid;

    // For the bytes E2 82 AC the length is 3, so the mask 0x0F leaves 2; six bits from each later
    // byte then make 0x82 and 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (const unsigned char byte : text.substr(1, length - 1)) {
        if (std::countl_one(byte) != 1) return invalid;
        code = code << 6 | (byte & 0x3F);
    }
    // C0 80 would decode to 0, but a two-byte character must be at least 0x80, so such overlong
    // forms are refused.
    constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < kSmallestOfLength[length] || code > 0x10FFFF || surrogate) return invalid;
    return {code, text.substr(0, length)};
}

void ForEachCharacter(std::string_view text, auto visit) {
    while (!text.empty()) {
        const Character character = FirstCharacter(text);
        visit(character);
        text.remove_prefix(character.bytes.size());
    }
}

bool BreaksLine(char32_t code) {
    return code < ' ' || (code >= 0x7F && code < 0xA0) || code == 0x2028 || code == 0x2029;
}

}  // namespace

int CharacterCount(std::string_view text) {
    int count = 0;
    ForEachCharacter(text, [&](Character) { ++count; });
    return count;
}

int Utf16Length(std::string_view text) {
    int units = 0;
    // Four bytes mean a code from 0x10000 up, which UTF-16 writes as a surrogate pair.
    ForEachCharacter(text, [&](Character character) { units += character.bytes.size() == 4 ? 2 : 1; });
    return units;
}

bool FitsName(std::string_view name) { return CharacterCount(name) <= kMaxNameLength; }
bool FitsMessage(std::string_view message) { return Utf16Length(message) <= kMaxMessageLength; }
bool IsValidName(std::string_view name) { return !name.empty() && name != kNoName && FitsName(name); }

std::string_view WithoutLastCharacter(std::string_view text) {
    std::size_t last = 0;
    ForEachCharacter(text, [&](Character character) { last = character.bytes.size(); });
    return text.substr(0, text.size() - last);
}

std::string PlainLine(std::string_view text) {
    std::string line;
    ForEachCharacter(text, [&](Character character) {
        // Each replacement is one character and one UTF-16 unit, like what it replaces, so both
        // counts stay the same although an invalid byte grows to three bytes.
        line += character.code == kInvalid ? kReplacement : BreaksLine(character.code) ? " " : character.bytes;
    });
    return line;
}

}  // namespace GameServer

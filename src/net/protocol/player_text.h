#pragma once

#include <string>
#include <string_view>

#include "net/protocol/messages.h"

/// Measures and cleans the names and messages that players write. All texts are UTF-8, not necessarily valid.
namespace GameServer {

int CharacterCount(std::string_view text);
int Utf16Length(std::string_view text);

/// Whether a text is short enough to travel, counted as the server counts it.
bool FitsName(std::string_view name);
bool FitsMessage(std::string_view message);
/// A name that the server registers: one that fits and is not the placeholder for none.
bool IsValidName(std::string_view name);
std::string_view WithoutLastCharacter(std::string_view text);

/// The text as one valid line: U+FFFD for each invalid byte, a blank for each line break or control character.
std::string PlainLine(std::string_view text);

}  // namespace GameServer

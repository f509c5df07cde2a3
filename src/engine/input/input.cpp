/*
 * Turns SDL's name for a key into a Key by its place in a table, or into nothing when the name is
 * unknown.
 */
#include "engine/input/input.h"

#include <SDL.h>

std::optional<Key> KeyNamed(const std::string& name) {
    // Must keep the order of Key, since the index is cast to it; the assertion compares only the
    // counts.
    constexpr const char* kNames[] = {"Escape", "Return", "Backspace", "Space", "Left", "Right", "Up", "A", "D",
                                      "H",      "I",      "J",         "K",     "L",    "W",     "Y",  "1", "2"};
    static_assert(std::size(kNames) == static_cast<std::size_t>(Key::Count));
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        if (SDL_strcasecmp(kNames[i], name.c_str()) == 0) return static_cast<Key>(i);
    }
    return std::nullopt;
}

#pragma once

#include <string>

#include "platform/numbers.h"

/// Red when the player has too little of what it names.
inline std::string Shortfall(const std::string& amount, bool short_of) {
    return short_of ? "<color=red>" + amount + "</color>" : amount;
}

/// A value with what one more level adds: "120(+ 6)", the gain in green.
inline std::string WithGain(float value, float gain) {
    return FloatText(value) + "(<color=lime>+ " + FloatText(gain) + "</color>)";
}

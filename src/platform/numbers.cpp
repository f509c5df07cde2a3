/*
 * Computes in a wider type and clamps to the range of int, where plain int arithmetic would
 * overflow.
 */
#include "platform/numbers.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

template <class Wide>
int Saturate(Wide value) {
    return static_cast<int>(std::clamp<Wide>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// In the default rounding mode ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int RoundToInt(float value) { return std::isnan(value) ? 0 : Saturate<double>(std::nearbyint(value)); }

// Negative zero equals 0 too, so it never prints as "-0".
std::string FloatText(float value) { return value == 0 ? "0" : fmt::format("{:.7G}", value); }

int SaturatingAdd(int a, int b) { return Saturate(std::int64_t{a} + b); }
int SaturatingSubtract(int a, int b) { return Saturate(std::int64_t{a} - b); }
int SaturatingMultiply(int a, int b) { return Saturate(std::int64_t{a} * b); }

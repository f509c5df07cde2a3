/*
 * Draws repeatable numbers from a 64-bit state, through one shared stream or a separate one.
 */
#include "engine/random.h"

namespace Random {
namespace {
Stream shared;
}

std::uint64_t Stream::Next() {  // SplitMix64
    std::uint64_t z = state_ += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

int Stream::Int(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, as the difference can overflow an int. From 3 to 7 the span is
    // 4, giving 3 to 6.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Stream::Float(float min, float max) {
    // The top 24 bits run from 0 to this value, so the quotient can be exactly 0 or 1.
    constexpr double kLargest = (1 << 24) - 1;
    return static_cast<float>(min + (double{max} - min) * (static_cast<double>(Next() >> 40) / kLargest));
}

void Seed(std::uint64_t seed) { shared = Stream(seed); }
int Int(int min, int max) { return shared.Int(min, max); }
float Float(float min, float max) { return shared.Float(min, max); }

}  // namespace Random

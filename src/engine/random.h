#pragma once

#include <cstdint>

/// The one random generator that the whole game shares. The same seed gives the same draws on every machine.
namespace Random {

void Seed(std::uint64_t seed);
/// An integer from `min` up to but not including `max`; `min` when the range is empty.
int Int(int min, int max);
/// A float from `min` to `max`, both included.
float Float(float min, float max);

/// A generator of one's own, for draws that must not disturb the game's.
class Stream {
public:
    explicit Stream(std::uint64_t seed = 0) : state_(seed) {}
    int Int(int min, int max);
    float Float(float min, float max);

private:
    std::uint64_t Next();
    std::uint64_t state_;
};

}  // namespace Random

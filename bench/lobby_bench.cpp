#include <benchmark/benchmark.h>

#include "drive/driver.h"

namespace {

/// A player far into the story, so that every character stands in the square.
void Veteran(Driver& driver) {
    driver.Set("ID", "Bench");
    driver.Set("Stf", 21);
    driver.Set("StageClearLevel0", 87);
    driver.Set("RewardSeond", 300);
}

/// One frame of the square: the characters, the meters, the clock's wait and the trophies' watch.
void LobbySquareStep(benchmark::State& state) {
    Driver driver;
    Veteran(driver);
    driver.Load("Lobby");
    driver.Wait(1);
    for ([[maybe_unused]] auto _ : state) driver.Step();
}
BENCHMARK(LobbySquareStep)->Unit(benchmark::kMicrosecond);

/// Entering the lobby: building the square and every window, and its first frame.
void LobbyEntry(benchmark::State& state) {
    Driver driver;
    Veteran(driver);
    for ([[maybe_unused]] auto _ : state) driver.Load("Lobby");
}
BENCHMARK(LobbyEntry)->Unit(benchmark::kMillisecond);

/// Turning a page of the story.
void StoryPage(benchmark::State& state) {
    Driver driver;
    driver.Set("Stf", 20);
    driver.Load("Story1");
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        driver.Load("Story1");
        state.ResumeTiming();
        driver.Tap("story-tap");
    }
}
BENCHMARK(StoryPage)->Unit(benchmark::kMicrosecond);

}  // namespace

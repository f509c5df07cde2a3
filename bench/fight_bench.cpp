#include <benchmark/benchmark.h>

#include "busiest_fight.h"

namespace {

using namespace bench;

void Measure(benchmark::State& state, BusiestFight& fight) {
    for (auto _ : state) fight.Play();
    const auto& monsters = fight.stage().MonsterList;
    state.counters["monsters"] =
        static_cast<double>(std::ranges::count_if(monsters, [](const Ref<Node>& m) { return static_cast<bool>(m); }));
    state.counters["shots_and_effects"] = static_cast<double>(EffectManager::current->FxTrans->Children().size());
    state.counters["game_seconds"] = static_cast<double>(state.iterations()) * kFrame;
}

/// A step of the busiest fight as a run begins.
void BM_BusiestFightStepAtTheStart(benchmark::State& state) {
    BusiestFight fight;
    fight.Crowd();
    Measure(state, fight);
}
BENCHMARK(BM_BusiestFightStepAtTheStart)->Unit(benchmark::kMicrosecond)->MinTime(2);

/// The same crowd after a whole run has been played in the scene.
void BM_BusiestFightStepAtTheEnd(benchmark::State& state) {
    BusiestFight fight;
    fight.PlayToTheLastStage();
    Measure(state, fight);
}
BENCHMARK(BM_BusiestFightStepAtTheEnd)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

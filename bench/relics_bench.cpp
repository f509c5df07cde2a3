#include <benchmark/benchmark.h>

#include "drive/driver.h"
#include "engine/graphics/painter.h"
#include "engine/graphics/scene_painter.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout.h"
#include "lobby/equipment/relics.h"

namespace {

/// A lobby whose player has a full inventory, eight relics of it worn.
struct FullInventory {
    FullInventory() {
        driver.Set("ID", "Bench");
        driver.Set("TrophyData", (1ll << 34) - 1);
        for (int place = 0; place < PlayDataManager::MAXLBEQITEM; ++place) {
            driver.Set("LBEQITEM" + std::to_string(place), place % 120);
            driver.Set("LBEQITEMLEVEL" + std::to_string(place), place % 20);
        }
        const int worn[kEquipmentSlots] = {0, 4, 8, 9, 12, 13, 16, 17};
        for (int slot = 0; slot < kEquipmentSlots; ++slot) {
            driver.Set("LoobyEquipIT" + std::to_string(slot), worn[slot]);
        }
        driver.Load("Lobby");
        driver.WaitUntil([&] { return !driver.Shows("opening"); }, 3);
        window = driver.scene().canvas.Find("windows")->Find("relics");
    }

    Driver driver;
    Node* window = nullptr;
};

/// Draws nothing, and counts the relic pictures that it is asked to draw.
class CountingPainter final : public Painter {
public:
    int relics = 0;
    void DrawPart(Picture picture, Rect, Rect, Color) override { relics += picture.Path().starts_with("EquipLobby/"); }
    void FillRounded(Rect, float, Color) override {}
    void DrawGlyph(char32_t, Vec2, float, float, Color) override {}
    void Clip(Rect) override {}
};

/// Opening the window: its frame builds or refreshes the grid, and the layout places every tile.
void RelicWindowOpens(benchmark::State& state) {
    FullInventory lobby;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        lobby.window->Hide();
        lobby.driver.Step();
        state.ResumeTiming();
        lobby.window->Show();
        lobby.driver.Step();
        LayOut(lobby.driver.scene());
    }
    CountingPainter painter;
    ScenePainter(painter).Paint(lobby.driver.scene());
    state.counters["relic_pictures_drawn"] = painter.relics;
}
BENCHMARK(RelicWindowOpens)->Unit(benchmark::kMillisecond);

/// The first opening in a visit also builds the grid's tiles.
void RelicWindowOpensFirst(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        auto lobby = std::make_unique<FullInventory>();
        state.ResumeTiming();
        lobby->window->Show();
        lobby->driver.Step();
        LayOut(lobby->driver.scene());
        state.PauseTiming();
        lobby.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(RelicWindowOpensFirst)->Unit(benchmark::kMillisecond)->Iterations(10);

/// A change redraws the slots and the grid from the saved relics.
void RelicWindowRedraws(benchmark::State& state) {
    FullInventory lobby;
    lobby.window->Show();
    lobby.driver.Step();
    for ([[maybe_unused]] auto _ : state) {
        LobbyEquipWindow::current->OnRefresh();
        LayOut(lobby.driver.scene());
    }
}
BENCHMARK(RelicWindowRedraws)->Unit(benchmark::kMillisecond);

}  // namespace

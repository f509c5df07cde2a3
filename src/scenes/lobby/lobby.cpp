/*
 * Assembles the lobby scene. BuildLobby fills one LobbyParts as it goes: builders read what
 * earlier steps left there and add their own windows, so the order of the calls matters. Once the
 * builders are done, their window lists are copied into the back key's handler and the trophy
 * watcher; a window added to the lists after that would reach neither.
 */
#include "common/trophies.h"
#include "lobby/progress/lobby_time_saver.h"
#include "lobby/progress/rewards.h"
#include "lobby/shell/key_option_active.h"
#include "lobby/shell/scene_start.h"
#include "scenes/kit/figures.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/options.h"
#include "scenes/lobby/lobby_parts.h"
#include "scenes/lobby/square.h"
#include "scenes/scenes.h"

namespace {

using namespace kit;

/// The player's level and the energy meter, at the top left.
void BuildMeters(LobbyParts& lobby) {
    // Just wide enough for the two plates and the gap between them: 140 + 14 + 320 = 474.
    Node& meters = Row(lobby.shell.hud, 14, "meters").Size(474, 72).At(anchor::kTopLeft, {20, 14});
    meters.placement.gravity = anchor::kLeft;

    Node& level = Plate(meters, "level").Size(140, 72);
    auto& print = level.Add<PlayerLevelPrint>();
    Node& level_column = Column(level, 2).Margin({14, 6});
    Node& level_row = Row(level_column, 6).Size(kFill, 32);
    Heading(level_row, "level-caption", "Lv.", 24).node().Size(44, kFill);
    print.LevelText = Heading(level_row, "level", {}, 28);
    print.LevelText->Align(anchor::kLeft);
    print.ExpSlider = Bar(level_column, "experience", kBlue);
    print.ExpSlider->node().Size(kFill, 24);

    // On the managers rather than on the energy plate, so that hiding the HUD for a screenshot
    // does not hide the clock's node as well.
    auto& clock = lobby.shell.managers.Add<LobbyTimeSaver>();
    Node& energy = Plate(meters, "energy").Size(320, 72);
    Illustration(energy, "energy-icon", Icon("energy"), 64).node().At(anchor::kLeft, {-10, 0});
    // The margins keep the text clear of what sits at the plate's ends: the icon reaches from -10
    // to 54 on the left, and the button takes 64 + 4 = 68 on the right.
    Node& energy_column = Column(energy, 2).Margin({58, 6, 80, 6});
    Node& energy_row = Row(energy_column, 6).Size(kFill, 32);
    clock.EnergyText = Heading(energy_row, "energy", {}, 28);
    clock.EnergyTimerText = Heading(energy_row, "energy-timer", {}, 22);
    clock.EnergyTimerText->color = kLemon;
    clock.EnergySlider = Bar(energy_column, "energy-bar", kGreen);
    clock.EnergySlider->node().Size(kFill, 24);
    lobby.energy_button = RoundButton(energy, "energy-plus", Icon("plus"), 64, kGreen).node();
    lobby.energy_button->At(anchor::kRight, {-4, 0});
}

}  // namespace

void BuildLobby(Scene& scene) {
    LobbyParts lobby{kit::BuildShell(scene, {"Music/lobby"})};
    scene.camera.position.x = kit::kArenaCentre;
    kit::Scenery(scene.world.Child("place"), "lobby");
    kit::CurrencyBar(lobby.shell.hud, false).At(anchor::kTopRight, {-96, 24});
    // Has to exist before BuildOnline, which dereferences it to add its buttons.
    lobby.online_row = kit::Row(lobby.shell.hud, 12, "online").Size(420, 72).At(anchor::kTopLeft, {20, 96});
    lobby.online_row->placement.gravity = anchor::kLeft;

    // The clock and the currency bar come before anything that pays.
    BuildMeters(lobby);
    BuildShops(lobby);
    BuildEquipment(lobby);
    BuildOnline(lobby);
    auto& start = lobby.shell.managers.Add<SceneStart>();
    BuildLobbyStart(lobby);
    BuildSquareWindows(lobby, start);
    BuildRewards(lobby);
    BuildSquare(lobby);

    // Screenshot mode leaves the square and its people without the buttons.
    auto& back = OptionsAndBackKey(lobby.shell, &lobby.shell.hud);
    lobby.options = back.OptionWindo;
    // Appended, so that what OptionsAndBackKey has put in the array keeps its place in front; the
    // two assignments below replace their arrays whole.
    back.WindowArrayUp.insert(back.WindowArrayUp.end(), lobby.upper_windows.begin(), lobby.upper_windows.end());
    back.WindowArray = lobby.windows;
    back.NoRunWindowArray = lobby.back_key_holders;

    // A trophy waits for the player to be back on the square, with nothing else popping up.
    auto& trophies = *Ref(lobby.shell.managers.Get<TrophyWatcher>());
    // Comes after the assignment of back_key_holders above, which would otherwise drop this entry.
    back.NoRunWindowArray.push_back(Ref(lobby.shell.managers.Get<GetTrophyWindow>())->PopUp);
    trophies.waits_for = {lobby.clear_reward, lobby.play_loading, lobby.options};
    trophies.waits_for.insert(trophies.waits_for.end(), lobby.upper_windows.begin(), lobby.upper_windows.end());
    trophies.waits_for.insert(trophies.waits_for.end(), lobby.windows.begin(), lobby.windows.end());
}

#include <cstdlib>

#include "drive/bot.h"
#include "drive/driver.h"

namespace {

constexpr float kGlance = 0.25f;
constexpr int kRunEnergy = 5, kRefillGems = 100;

/// A player in the lobby who reads the screen and acts through taps alone: deals with whatever pops up, takes the
/// rewards on offer, keeps up the energy and starts the next run.
class LobbyPlayer {
public:
    explicit LobbyPlayer(Driver& driver) : driver_(driver), scene_(driver.SceneName()) {}

    float Play(float seconds) {
        float spent = 0;
        while (spent < seconds && driver_.SceneName() == scene_) {
            Decide();
            if (driver_.SceneName() != scene_) break;
            driver_.Wait(kGlance);
            spent += kGlance;
        }
        return spent;
    }

private:
    void Decide() {
        if (driver_.Shows("ad") || driver_.Shows("opening") || driver_.Shows("run-loading")) return;
        if (TapFirst({"message-close", "trophy-tap", "continue/yes", "score-window/frame/close", "review/no",
                      "idle-claim"})) {
            return;
        }
        if (driver_.Shows("energy-shop")) return RefillEnergy();
        if (TapFirst({"idle"})) return;
        if (Number("energy") >= kRunEnergy) return driver_.Tap("play");
        if (!asked_for_energy_) {
            asked_for_energy_ = true;
            driver_.Tap("energy-plus");
        }
    }

    /// Gems buy energy when there are enough; otherwise a video, if one is ready.
    void RefillEnergy() {
        if (Number("gems") >= kRefillGems) return driver_.Tap("refill");
        if (driver_.CanTap("watch")) return driver_.Tap("watch");
        driver_.Tap("energy-shop/close");  // Wait for the clock.
    }

    bool TapFirst(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (driver_.CanTap(name)) {
                driver_.Tap(name);
                return true;
            }
        }
        return false;
    }

    /// The number at the start of a label, such as the 7 of "7/40".
    int Number(const std::string& label) { return driver_.Shows(label) ? std::atoi(driver_.Text(label).c_str()) : 0; }

    Driver& driver_;
    std::string scene_;
    bool asked_for_energy_ = false;
};

}  // namespace

float bot::PlayLobby(Driver& driver, float seconds) { return LobbyPlayer(driver).Play(seconds); }

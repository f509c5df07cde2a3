#include <cstdlib>

#include "drive/bot.h"
#include "drive/driver.h"
#include "engine/scene/scene.h"

namespace {

constexpr float kGlance = 0.25f;
constexpr int kRunEnergy = 5, kRefillGems = 100, kRoundsAVisit = 3;

/// What the player remembers of one visit to the lobby, across turns.
struct Visit {
    Ref<Node> lobby;  ///< The canvas of the lobby visited; empty once it is gone.
    bool trained = false;
    int rounds = 0;
};

/// A player in the lobby who reads the screen and acts through taps alone: deals with whatever pops up, takes the
/// rewards on offer, keeps up the energy, trains once a visit and starts the next run.
class LobbyPlayer {
public:
    LobbyPlayer(Driver& driver, Visit& visit) : driver_(driver), visit_(visit) {
        if (!visit_.lobby || visit_.lobby.Get() != &driver.scene().canvas) visit_ = {driver.scene().canvas};
    }

    float Play(float seconds) {
        return bot::Glances(driver_, seconds, kGlance, [this] { Decide(); });
    }

private:
    void Decide() {
        if (driver_.Shows("ad") || driver_.Shows("opening") || driver_.Shows("run-loading")) return;
        if (TapFirst({"message-close", "trophy-tap", "continue/yes", "score-window/frame/close", "review/no",
                      "idle-claim"})) {
            return;
        }
        if (driver_.Shows("energy-shop")) return RefillEnergy();
        if (driver_.Shows("stat-roll")) return Train();
        if (TapFirst({"idle"})) return;
        if (!visit_.trained && driver_.CanTap("training")) {
            visit_.trained = true;  // Once a visit, before the run.
            return driver_.Tap("training");
        }
        if (Number("energy") >= kRunEnergy) return driver_.Tap("play");
        driver_.Tap("energy-plus");
    }

    /// Gems buy energy when there are enough; otherwise a video, if one is ready. Enough for a run closes the shop.
    void RefillEnergy() {
        if (Number("energy") >= kRunEnergy) return driver_.Tap("energy-shop/close");
        if (Number("gems") >= kRefillGems) return driver_.Tap("refill");
        if (driver_.CanTap("watch")) return driver_.Tap("watch");
        driver_.Tap("energy-shop/close");  // Wait for the clock.
    }

    /// Spends coins on a few rounds of training, which makes the next runs easier.
    void Train() {
        if (TapFirst({"stat-result-ok"})) return;
        const bool affordable = Number("stat-roll-buy-caption", 1) <= Number("coins");
        if (visit_.rounds < kRoundsAVisit && affordable && driver_.CanTap("stat-roll-buy")) {
            ++visit_.rounds;
            return driver_.Tap("stat-roll-buy");
        }
        if (driver_.CanTap("stat-roll/close")) driver_.Tap("stat-roll/close");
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

    /// The number in a label from `skip` characters on, such as the 7 of "7/40" or, skipping one, the 300 of "x300".
    int Number(const std::string& label, std::size_t skip = 0) {
        const std::string text = driver_.Shows(label) ? driver_.Text(label) : "";
        return text.size() > skip ? std::atoi(text.c_str() + skip) : 0;
    }

    Driver& driver_;
    Visit& visit_;
};

}  // namespace

float bot::PlayLobby(Driver& driver, float seconds) {
    static Visit visit;
    return LobbyPlayer(driver, visit).Play(seconds);
}

#pragma once

#include <ctime>
#include <memory>
#include <optional>

#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace platform {
class DateRequest;
}

/// The energy clock: refills energy and gathers idle minutes by the time of a web page, never by the device's clock.
class LobbyTimeSaver : public Singleton<LobbyTimeSaver> {
public:
    static constexpr int kPeriod = 720;  ///< Seconds for each refill.
    static constexpr int kRefill = 2;    ///< Energy for each period.

    LobbyTimeSaver();
    ~LobbyTimeSaver() override;

    Ref<Slider> EnergySlider;
    Ref<Label> EnergyText, EnergyTimerText;
    int MAXEnergy = 40;
    int NextEnergyReward = 0;

    void OnRefresh();
    Sequence GetDay();
    void InvokeEnergyCount();

    /// How a web time is stored: universal time, to the second, in any language.
    static std::string TimeText(std::time_t time);
    static std::optional<std::time_t> ReadTimeText(const std::string& text);

private:
    void Created() override;
    void Started() override;
    /// Credits the time since the last visit, as of `now`.
    void Credit(std::time_t now);
    void StopCountdown();

    std::unique_ptr<platform::DateRequest> wReqFirst;
};

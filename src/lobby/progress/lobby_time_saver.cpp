#include "lobby/progress/lobby_time_saver.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "data/play_data_manager.h"
#include "platform/http.h"
#include "platform/services.h"

namespace {

PlayDataManager& Play() { return *PlayDataManager::current; }

/// A web time further than this from the last one is taken as this far: enough to fill both the energy and the idle
/// minutes, and far from what would overflow them.
constexpr double kLongestAbsence = 30 * 24 * 3600.0;

/// The local calendar date of a time, in days since 1 January 1970.
int LocalDate(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    using namespace std::chrono;
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    return static_cast<int>(sys_days{date}.time_since_epoch().count());
}

}  // namespace

LobbyTimeSaver::LobbyTimeSaver() = default;
LobbyTimeSaver::~LobbyTimeSaver() = default;

void LobbyTimeSaver::Created() {
    Register("LobbyTimeSaver");
    MAXEnergy = 40;
}

void LobbyTimeSaver::Started() {
    OnRefresh();
    Run("GetDay", GetDay());
}

void LobbyTimeSaver::OnRefresh() {
    const int energy = Play().GetEnergy();
    if (EnergyText) EnergyText->text = fmt::format("{}/{}", energy, MAXEnergy);
    if (EnergySlider) EnergySlider->SetValue(static_cast<float>(energy) / static_cast<float>(MAXEnergy));
}

Sequence LobbyTimeSaver::GetDay() {
    wReqFirst = std::make_unique<platform::DateRequest>(platform::Get().settings.clock.url);
    while (!wReqFirst->Finished()) co_await NextFrame();
    const auto Recvtext = wReqFirst->Date();
    wReqFirst.reset();
    // A failure waits for as long as the lobby lasts, and so credits nothing during this visit.
    const auto now = Recvtext ? platform::ParseHttpDate(*Recvtext) : std::nullopt;
    if (!now) {
        for (;;) co_await NextFrame();
    }
    Credit(*now);
}

void LobbyTimeSaver::Credit(std::time_t now) {
    const auto before = ReadTimeText(Play().GetOldLoginTime());
    if (!before) {  // The first visit, or a stored time that cannot be read: start counting from now.
        Play().SetTodayData(LocalDate(now));  // So that the first day renews nothing on a later visit.
        Play().SetOldLoginTime(TimeText(now));
        return;
    }
    // A time earlier than the last one counted (a clock set back) credits nothing and owes nothing: it only becomes
    // the time that the next visit counts from.
    const double elapsed = std::clamp(std::difftime(now, *before), 0.0, kLongestAbsence);

    Play().SetTodayData(LocalDate(now));
    Play().AddEnergySeond(static_cast<int>(std::nearbyint(elapsed)));
    Play().AddRewardSeond(static_cast<int>(std::nearbyint(elapsed / 60)));

    if (const int seconds = Play().GetEnergySeond(); seconds >= kPeriod) {
        const int gain = kRefill * (seconds / kPeriod), energy = Play().GetEnergy();
        if (energy < MAXEnergy) Play().SetEnergyDirect(std::min(energy + gain, MAXEnergy));
        Play().SetEnergySeond(0);
    }
    StopCountdown();
    if (Play().GetEnergy() < MAXEnergy) {
        NextEnergyReward = kPeriod - Play().GetEnergySeond();
        Every("InvokeEnergyCount", 1, 1, [this] { InvokeEnergyCount(); });
    }
    Play().SetOldLoginTime(TimeText(now));
    OnRefresh();
}

void LobbyTimeSaver::InvokeEnergyCount() {
    if (NextEnergyReward < 1) return;
    if (EnergyTimerText) EnergyTimerText->text = fmt::format("{}:{}", NextEnergyReward / 60, NextEnergyReward % 60);
    if (--NextEnergyReward > 0) return;
    StopCountdown();
    Run("GetDay", GetDay());
}

void LobbyTimeSaver::StopCountdown() {
    Cancel("InvokeEnergyCount");
    // Until a new one starts, as at the cap or while the web time is awaited, no countdown is shown.
    if (EnergyTimerText) EnergyTimerText->text.clear();
}

std::string LobbyTimeSaver::TimeText(std::time_t time) {
    std::tm utc{};
    gmtime_r(&time, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec);
}

std::optional<std::time_t> LobbyTimeSaver::ReadTimeText(const std::string& text) {
    std::tm utc{};
    char zone = 0;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                    &utc.tm_min, &utc.tm_sec, &zone, &consumed) != 7 ||
        zone != 'Z' || static_cast<std::size_t>(consumed) != text.size()) {
        return std::nullopt;
    }
    const std::tm asked = utc;
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    const std::time_t time = timegm(&utc);
    // timegm moves days out of range into the next month; such a text was never written here.
    if (time == -1 || utc.tm_mday != asked.tm_mday || utc.tm_hour != asked.tm_hour || utc.tm_min != asked.tm_min ||
        utc.tm_sec != asked.tm_sec) {
        return std::nullopt;
    }
    return time;
}

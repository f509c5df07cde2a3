/*
 * Applies the rules for changing the player's saved progress. Methods read the store through the
 * `saved` keys, work out the new value and write it back at once, so later queries see it. The
 * kill count is the exception: it lives in `GlobalData` and reaches the store through
 * SaveMonsterKillCount. Coin, gem and star changes end in CurrencyChanged, which tells the
 * listener, if one is set. Created must run before the hero's stats are asked for, since it fills
 * the food and hero records from the store.
 */
#include "data/play_data_manager.h"

#include <algorithm>
#include <chrono>

#include "data/game_data_manager.h"
#include "data/global_data.h"
#include "engine/random.h"
#include "engine/scene/clock.h"
#include "platform/numbers.h"
#include "platform/services.h"
#include "text/msg_printer.h"

namespace {

constexpr float kBanNoticeDelay = 1.5f;
constexpr float kBanQuitDelay = 3;
constexpr int kFirstDailyPack = 7;
constexpr int kLastDailyPack = 13;
constexpr int kPlayItemSlots = 21;
constexpr int kAdsItemDrawLimit = 9292;
/// A stored date further ahead of the clock than this was a clock set wrong: the clock's date takes its place. A
/// clock that swings back by a day and forth again keeps the later date, and renews nothing twice.
constexpr int kClockSwingDays = 1;

// Day 0 is 1 January 1970, so 30 gives 31 and 31 gives 1, for 1 February.
int DayOfMonth(int date) {
    const std::chrono::year_month_day calendar{std::chrono::sys_days{std::chrono::days{date}}};
    return static_cast<int>(static_cast<unsigned>(calendar.day()));
}

void ResetAll(const saved::Ints& family, int count) {
    for (int i = 0; i < count; ++i) family[i].Reset();
}

// The index becomes part of the key, so without this check -1 would read and write an entry of its
// own, "st-1".
bool IsStatLevelType(int index) { return index >= 0 && index < kStatLevelTypes; }

}  // namespace

void PlayDataManager::Created() {
    Clock::SetScale(1);
    Register("PlayDataManager");
    if (saved::kBan.Get() == saved::kBanMarker) {
        After("EndApplication1", kBanNoticeDelay, [this] { EndApplication1(); });
    }
    // These records are not saved and are rebuilt for each scene. The relic and item record is not
    // filled here; it comes through SetEquipItem.
    FoodRefresh();
    SetSkinState();
}

void PlayDataManager::EndApplication1() {
    if (!MsgPrinter::current) return;
    MsgPrinter::current->PrintMsg("Your account has been suspended.\nPlease contact administrator.");
    // The quit delay starts only once the message is up, so the quit comes 1.5 + 3 = 4.5 after
    // Created.
    After("EndApplication", kBanQuitDelay, [this] { EndApplication(); });
}

void PlayDataManager::EndApplication() { platform::Get().app.Quit(); }

void PlayDataManager::CurrencyChanged() const {
    if (on_currency_changed) on_currency_changed();
}

void PlayDataManager::AddCoin(int data) {
    saved::kCoin.Add(data);
    CurrencyChanged();
}

void PlayDataManager::AddGem(int data) {
    saved::kGem.Add(data);
    CurrencyChanged();
}

void PlayDataManager::AddStar(int data) {
    saved::kStar.Add(data);
    CurrencyChanged();
}

void PlayDataManager::ClearStar() {
    saved::kStar.Reset();
    CurrencyChanged();
}

void PlayDataManager::StartCoinGemSave() {
    saved::kRewardCoin.Set(GetCoin());
    saved::kRewardGem.Set(GetGem());
}

void PlayDataManager::AdRewardCoinGem(int coins, int gems) {
    // A run that lost 30 coins and won 2 gems grants 0 coins and 2 gems. The listener is called
    // twice, the first time before the gems are added.
    AddCoin(std::max(coins, 0));
    AddGem(std::max(gems, 0));
}

// A count below 0, which earlier games stored when a clock was set back, counts as 0.
void PlayDataManager::AddEnergySeond(int data) {
    // A stored -500 plus 30 gives 30, and a stored 20 minus 50 gives 0.
    saved::kEnergySeconds.Set(std::max(SaturatingAdd(std::max(GetEnergySeond(), 0), data), 0));
}

void PlayDataManager::AddRewardSeond(int data) {
    // The sum stops at the limits of `int` before it is clamped; a sum that wrapped below 0 would
    // wipe the time gathered. 4300 plus 60 is cut to 4320, three days.
    const int sum = SaturatingAdd(std::max(GetTimeRewardSeond(), 0), data);
    saved::kIdleMinutes.Set(std::clamp(sum, 0, kMaxIdleMinutes));
}

void PlayDataManager::SetTodayData(int data) {
    const int stored = saved::kTodayDate.Get();
    // A save from before the date was kept has the day of the month alone, and a new player has neither.
    const bool renews =
        stored != 0 ? data > stored : !saved::kStoredToday.IsDefault() && DayOfMonth(data) != GetTodayData();
    // Tries go back to their default of 2, and packs 7 to 13 can be had again. `renews` is worked
    // out before the date is written below, because it compares with the old one.
    if (renews) {
        ResetAll(saved::kStageTryCount, kEventSlots);
        for (int pack = kFirstDailyPack; pack <= kLastDailyPack; ++pack) ClearShopPackhave(pack);
        ClearBestRankPoint();
    }
    // With 20000 stored, 20001 renews and is stored. 19999 changes nothing, so the return to 20000
    // renews nothing either. 19998 is stored without renewing, and the next later date then
    // renews.
    if (stored == 0 || data > stored || data < stored - kClockSwingDays) {
        saved::kTodayDate.Set(data);
        saved::kToday.Set(DayOfMonth(data));
    }
}

void PlayDataManager::ClearRankPoint() {
    // The score must be copied before the reset, or the best score would become 0.
    saved::kBestRankPoint.Set(GetRankPoint());
    saved::kRankPoint.Reset();
}

// Any value but the marker means off. The loop starts from the marker so that it draws at least
// once, and it throws away a draw of 77.
void PlayDataManager::AdsItemDisable() {
    int other = saved::kAdBonusMarker;
    while (other == saved::kAdBonusMarker) other = Random::Int(0, kAdsItemDrawLimit);
    saved::kAdsItem.Set(other);
}

void PlayDataManager::SaveMonsterKillCount() { saved::kKillCount.Set(GlobalData::MonsterKillCount); }

// Overwrites the global kill count as well as returning the hit points, which are 1 if none were
// saved.
float PlayDataManager::LoadSavePlayInfo() {
    GlobalData::MonsterKillCount = saved::kKillCount.Get();
    return saved::kHp.Get();
}

// A reset writes the default instead of deleting the key: -1 in each item slot, and 0 for each
// food.
void PlayDataManager::ClearPlayItemInfo() { ResetAll(saved::kPlayItem, kPlayItemSlots); }
void PlayDataManager::ClearUpgradeFood() { ResetAll(saved::kFood, kFoodKinds); }

// The global count is zeroed first because SaveMonsterKillCount copies it. The two markers are the
// defaults of their keys, so GetFirstStart and GetFirstRe turn true again. The food record in
// memory keeps its numbers until FoodRefresh runs.
void PlayDataManager::AllClear() {
    GlobalData::MonsterKillCount = 0;
    SaveMonsterKillCount();
    ClearUpgradeFood();
    ClearPlayItemInfo();
    ClearStar();
    saved::kStageNum.Reset();
    SetFirstStart(saved::kNoRunMarker);
    SetFirstRe(saved::kReviveMarker);
}

// Chapter 1 ends at clear level 20: reward 1 is booked, chapter 2 is selected and 20 is stored.
// The reward must be booked before the chapter is raised, since GetStageLevel reads that same
// value. Clearing 20 again returns early, so no chapter is skipped. Event stages record nothing
// here.
void PlayDataManager::SetStageClearLevel(int val) {
    const int mode = GetStageMode();
    if ((mode != kNormalMode && mode != kHardMode) || GetStageClearLevel(mode) >= val) return;
    if (val % kStagesPerChapter == 0) {
        SetStageClearReward(GetStageLevel());
        saved::kStageLevel[mode].Add(1);
    }
    saved::kStageClearLevel[mode].Set(val);
}

// At level 7 the third point brings level 8, and the points start again from 0.
bool PlayDataManager::AddPlayerExp() {
    saved::kPlayerExp.Add(1);
    if (GetPlayerExp() < LevelExpMax(GetPlayerLevel())) return false;
    ClearPlayerExp();
    AddPlayerLevel();
    return true;
}

// Level 1 would halve to 0, so the need is held at 1.
int PlayDataManager::LevelExpMax(int level) { return std::max(1, level / 2); }

// SkinItemState keeps the bonuses of the old level until SetSkinState rebuilds it.
void PlayDataManager::AddSkinLevel(int index) {
    if (GetSkinLevel(index) < kMaxHeroLevel) saved::kSkinLevel[index].Add(1);
}

int PlayDataManager::GetState(int index) const { return IsStatLevelType(index) ? saved::kStatLevel[index].Get() : 0; }

void PlayDataManager::AddState(int index, int data) {
    if (IsStatLevelType(index)) saved::kStatLevel[index].Add(data);
}

// The count is checked here because Add would go below 0.
bool PlayDataManager::MinBoxKey(int type) {
    if (GetBoxKey(type) <= 0) return false;
    saved::kBoxKey[type].Add(-1);
    return true;
}

// Code 47 gives kind 7 and class 2. An empty place, -1, gives kind -1 and class 0.
void PlayDataManager::GetCalcLBEQITEMLevel(int index, int& imageid, int& level) const {
    const int code = GetLBEQITEM(index);
    imageid = RelicKind(code);
    level = RelicClass(code);
}

// The upgrade level has a key of its own and must go too. Equipment slots that name this place are
// left as they are.
void PlayDataManager::ClearLBEQITEM(int index) {
    saved::kRelic[index].Reset();
    ClearLBEQITEMLevel(index);
}

// Each place is a separate read of the enciphered store, so a full inventory costs 256 reads.
int PlayDataManager::GetEmptyLBItem() const {
    for (int place = 0; place < MAXLBEQITEM; ++place) {
        if (GetLBEQITEM(place) == kNoRelic) return place;
    }
    return -1;
}

int PlayDataManager::GetEmptyLBItemCount() const {
    int count = 0;
    for (int place = 0; place < MAXLBEQITEM; ++place) count += GetLBEQITEM(place) == kNoRelic;
    return count;
}

bool PlayDataManager::AddLBItem(int data, int level) {
    const int place = GetEmptyLBItem();
    // Without this return, a full inventory would write to place -1, under a key that no scan
    // looks at.
    if (place < 0) return false;
    SetLBEQITEM(place, data, level);
    ClearLBEQITEMLevel(place);
    return true;
}

#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "data/heroes.h"
#include "data/item_state_data.h"
#include "data/relic_code.h"
#include "data/saved.h"
#include "engine/scene/component.h"

/// The stage modes, as they are saved.
inline constexpr int kNormalMode = 0;
inline constexpr int kHardMode = 1;
inline constexpr int kEventMode = 2;

inline constexpr int kChapterCount = 16;
inline constexpr int kStagesPerChapter = 10;
inline constexpr int kEventSlots = 4;
inline constexpr int kFoodKinds = 7;
inline constexpr int kEquipmentSlots = 8;
/// Scroll kinds below this one upgrade the relic type of their number.
inline constexpr int kHeroScroll = 5;
inline constexpr int kMaxIdleMinutes = 4320;

/// The player's progress. It keeps no copy: every query reads the store and every change writes it.
/// Adders take negative amounts, check no balance, and stop at the limits of `int`.
class PlayDataManager : public Singleton<PlayDataManager> {
public:
    /// The places of the relic inventory.
    static constexpr int MAXLBEQITEM = 256;

    /// Called after every change of coins, gems or stars.
    std::function<void()> on_currency_changed;
    void CurrencyChanged() const;

    // Currencies.
    int GetCoin() const { return saved::kCoin.Get(); }
    int GetGem() const { return saved::kGem.Get(); }
    int GetStar() const { return saved::kStar.Get(); }
    void AddCoin(int data);
    void AddGem(int data);
    void AddStar(int data);
    void ClearStar();
    /// Notes the coins and gems that a run starts with.
    void StartCoinGemSave();
    /// Grants once more the run's gains that the result shows; a loss is not doubled. Gifts that came after the
    /// result was drawn, such as the level-up pop-up's gems, are no gains of the run.
    void AdRewardCoinGem(int coins, int gems);

    // Energy and the clock.
    int GetEnergy() const { return saved::kEnergy.Get(); }
    /// Adds, despite its name.
    void SetEnergy(int data) { saved::kEnergy.Add(data); }
    void SetEnergyDirect(int data) { saved::kEnergy.Set(data); }
    int GetEnergySeond() const { return saved::kEnergySeconds.Get(); }
    void SetEnergySeond(int data) { saved::kEnergySeconds.Set(data); }
    /// The seconds gathered never fall below 0, so that no clock puts the player in debt.
    void AddEnergySeond(int data);
    /// In minutes, as are the next two.
    int GetTimeRewardSeond() const { return saved::kIdleMinutes.Get(); }
    void ClearRewardSeond() { saved::kIdleMinutes.Reset(); }
    void AddRewardSeond(int data);
    std::string GetOldLoginTime() const { return saved::kOldLoginTime.Get(); }
    void SetOldLoginTime(std::string_view timedata) { saved::kOldLoginTime.Set(timedata); }
    /// The day of the month of the last daily reset.
    int GetTodayData() const { return saved::kToday.Get(); }
    /// Takes today's local date, in days since 1 January 1970. A date later than the stored one renews the event
    /// tries, the daily packs and the best score; a new player's first date only starts the count.
    void SetTodayData(int data);

    // The score.
    int GetRankPoint() const { return saved::kRankPoint.Get(); }
    void AddRankPoint(int add) { saved::kRankPoint.Add(add); }
    /// The run's score becomes the best score.
    void ClearRankPoint();
    int GetBestRankPoint() const { return saved::kBestRankPoint.Get(); }
    void ClearBestRankPoint() { saved::kBestRankPoint.Reset(); }

    // Suspension.
    /// Tells the player and quits soon after, if the scene has a pop-up to tell with.
    void EndApplication1();
    void EndApplication();

    // The run in progress.
    /// -1 outside a run.
    int GetStageNum() const { return saved::kStageNum.Get(); }
    void SetStageNum(int index) { saved::kStageNum.Set(index); }
    /// True while no run is in progress.
    bool GetFirstStart() const { return saved::kFirstStart.IsDefault(); }
    void SetFirstStart(int data) { saved::kFirstStart.Set(data); }
    /// True while the run's one revive is unused.
    bool GetFirstRe() const { return saved::kFirstRe.IsDefault(); }
    void SetFirstRe(int data) { saved::kFirstRe.Set(data); }
    bool GetAdsItemActive() const { return saved::kAdsItem.Get() == saved::kAdBonusMarker; }
    void AdsItemActive() { saved::kAdsItem.Set(saved::kAdBonusMarker); }
    void AdsItemDisable();
    void SavePlayInfo(float hp) { saved::kHp.Set(hp); }
    void SaveMonsterKillCount();
    /// Restores the stage's kill count, and returns the hero's hit points.
    float LoadSavePlayInfo();
    int GetPlayItemInfo(int index) const { return saved::kPlayItem[index].Get(); }
    void SetPlayItemInfo(int index, int data) { saved::kPlayItem[index].Set(data); }
    void ClearPlayItemInfo();
    int GetUpgradeFood(int index) const { return saved::kFood[index].Get(); }
    void SetUpgradeFood(int index, int data) { saved::kFood[index].Set(data); }
    void ClearUpgradeFood();
    /// Ends the run.
    void AllClear();

    // Modes and chapters. A "stage level" is a chapter; a "clear level" is ten times the chapter plus its stages.
    int GetStageMode() const { return saved::kStageMode.Get(); }
    void SetStageMode(int val) { saved::kStageMode.Set(val); }
    int GetStageLevel() const { return GetStagetypeLevel(GetStageMode()); }
    void SetStageLevel(int index) { saved::kStageLevel[GetStageMode()].Set(index); }
    int GetStagetypeLevel(int type) const { return saved::kStageLevel[type].Get(); }
    int GetStageClearLevel(int type) const { return saved::kStageClearLevel[type].Get(); }
    /// Records a new best clear. Finishing a chapter books its reward and selects the next.
    void SetStageClearLevel(int val);
    /// The chapter whose reward is still due, or -1.
    int GetStageClearReward() const { return saved::kStageReward.Get(); }
    void SetStageClearReward(int data) { saved::kStageReward.Set(data); }
    int GetStageTryCount(int index) const { return saved::kStageTryCount[index].Get(); }
    void SetStageTryCount(int index, int data) { saved::kStageTryCount[index].Set(data); }

    // Story, tutorial, player level and play time.
    int GetStoryFlow() const { return saved::kStoryFlow.Get(); }
    void SetStoryFlow(int index) { saved::kStoryFlow.Set(index); }
    void AddStoryFlow() { saved::kStoryFlow.Add(1); }
    /// True while the tutorial is pending.
    bool GetTuto() const { return saved::kTutorial.IsDefault(); }
    void TutoEnd() { saved::kTutorial.Set(saved::kTutorialDoneMarker); }
    int GetPlayerLevel() const { return saved::kPlayerLevel.Get(); }
    void AddPlayerLevel() { saved::kPlayerLevel.Add(1); }
    int GetPlayerExp() const { return saved::kPlayerExp.Get(); }
    void ClearPlayerExp() { saved::kPlayerExp.Reset(); }
    /// Adds one point; true when that brings a new level.
    bool AddPlayerExp();
    static int LevelExpMax(int level);
    /// In minutes.
    int GetPlayTime() const { return saved::kPlayMinutes.Get(); }
    void AddPlayTime() { saved::kPlayMinutes.Add(1); }

    // Heroes ("skins"), trophies and packs.
    bool GetSkinhave(int index) const { return saved::kSkinData.Has(index); }
    void SetSkinData(int index) { saved::kSkinData.Insert(index); }
    int GetSkinNum() const { return saved::kSkinNum.Get(); }
    void SetSkinNum(int index) { saved::kSkinNum.Set(index); }
    int GetSkinLevel(int index) const { return saved::kSkinLevel[index].Get(); }
    void AddSkinLevel(int index);
    bool GetTrophyhave(int index) const { return saved::kTrophyData.Has(index); }
    /// True when the trophy is newly won.
    bool SetTrophyData(int index) { return saved::kTrophyData.Insert(index); }
    /// The longest combo of any run, which the combo trophies go by.
    int GetBestCombo() const { return saved::kBestCombo.Get(); }
    void KeepBestCombo(int combo) {
        if (combo > GetBestCombo()) saved::kBestCombo.Set(combo);
    }
    bool GetShopPackhave(int index) const { return saved::kShopPackData.Has(index); }
    void SetShopPackhave(int index) { saved::kShopPackData.Insert(index); }
    void ClearShopPackhave(int index) { saved::kShopPackData.Erase(index); }

    // Bought levels, scrolls and box keys.
    /// The level of a stat-level type.
    int GetState(int index) const;
    void AddState(int index, int data);
    int GetItemLevel(int index) const { return saved::kItemLevel[index].Get(); }
    void AddItemLevel(int index) { saved::kItemLevel[index].Add(1); }
    int GetScrollCount(int index) const { return saved::kScrollCount[index].Get(); }
    void SetScrollCount(int index, int data) { saved::kScrollCount[index].Set(data); }
    void AddScrollCount(int index, int data) { saved::kScrollCount[index].Add(data); }
    int GetBoxKey(int type) const { return saved::kBoxKey[type].Get(); }
    void AddBoxKey(int type) { saved::kBoxKey[type].Add(1); }
    /// Spends a key; false when there is none.
    bool MinBoxKey(int type);

    // The relic inventory. `index` is a place, `data` and `imageid` are a kind, and `level` is a rarity class.
    int GetMAXLBEQITEM() const { return MAXLBEQITEM; }
    /// The relic's code, or `kNoRelic`.
    int GetLBEQITEM(int index) const { return saved::kRelic[index].Get(); }
    void SetLBEQITEM(int index, int data, int level) { saved::kRelic[index].Set(RelicCode(data, level)); }
    void GetCalcLBEQITEMLevel(int index, int& imageid, int& level) const;
    void ClearLBEQITEM(int index);
    /// The relic's upgrade level.
    int GetLBEQITEMLevel(int index) const { return saved::kRelicLevel[index].Get(); }
    void AddLBEQITEMLevel(int index) { saved::kRelicLevel[index].Add(1); }
    void ClearLBEQITEMLevel(int index) { saved::kRelicLevel[index].Reset(); }
    /// The first empty place, or -1.
    int GetEmptyLBItem() const;
    int GetEmptyLBItemCount() const;
    /// False when the inventory is full.
    bool AddLBItem(int data, int level);
    /// The place whose relic is worn in equipment slot `index`, or -1.
    int GetLobbyEquiping(int index) const { return saved::kEquipped[index].Get(); }
    void SetLobbyEquiping(int index, int data) { saved::kEquipped[index].Set(data); }

    // The hero's stats. The three records live as long as the scene.
    ItemStateData UpgradeItemState;  ///< From the run's food, but for the potatoes' share of the hit points.
    ItemStateData SkinItemState;     ///< From the heroes and their levels.
    ItemStateData EquipItemState;    ///< From the run's relics and items.

    float GetTotalState(Stat stat) const;
    float GetTotalState(int index) const { return GetTotalState(static_cast<Stat>(index)); }
    ItemStateData& GetUpgradeItemState() { return UpgradeItemState; }
    void SetEquipItem(ItemStateData data) { EquipItemState = std::move(data); }
    /// Rebuilds the food record from the servings saved for the run.
    void FoodRefresh();
    void SetSkinState();
    /// A hero's base hit points and damage.
    static ItemStateData GetSkinData(int index);
    /// Adds the bonuses that a hero has earned at `level`, and returns the texts of all four.
    /// With `AllCheck` it adds only those that count while another hero is in use.
    static std::array<std::string, kHeroBonusCount> GetSkinAddStateData(int index, int level, ItemStateData& data,
                                                                        bool AllCheck);

private:
    void Created() override;
};

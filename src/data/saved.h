#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Every key of the enciphered store with its type and default: `saved::kCoin.Get()`, `saved::kSkinLevel[3].Set(5)`.
/// The rules around them are `PlayDataManager`'s.
namespace saved {

struct Int {
    std::string_view name;
    int fallback = 0;
    std::optional<int> index;

    int Get() const;
    void Set(int value) const;
    /// Stops at the limits of `int`.
    void Add(int amount) const;
    void Reset() const { Set(fallback); }
    bool IsDefault() const { return Get() == fallback; }

private:
    std::string Key() const;
};

/// A family of integers whose keys end in their index.
struct Ints {
    std::string_view name;
    int fallback = 0;

    constexpr Int operator[](int index) const { return {name, fallback, index}; }
};

/// A set of the numbers 0 to 63. Larger numbers wrap around, and negative ones are never in it.
struct Bits {
    std::string_view name;
    std::int64_t fallback = 0;

    std::int64_t Get() const;
    void Set(std::int64_t bits) const;
    bool Has(int index) const;
    /// True when `index` was not in the set before.
    bool Insert(int index) const;
    void Erase(int index) const;
};

struct Float {
    std::string_view name;
    float fallback = 0;

    float Get() const;
    void Set(float value) const;
};

struct Text {
    std::string_view name;
    std::string_view fallback;

    std::string Get() const;
    void Set(std::string_view value) const;
    bool IsDefault() const { return Get() == fallback; }
};

// A flag is on only while its key holds its marker.
inline constexpr int kNoRunMarker = 100;
inline constexpr int kReviveMarker = 102;
inline constexpr int kAdBonusMarker = 77;
inline constexpr int kTutorialPendingMarker = 100;
inline constexpr int kTutorialDoneMarker = 1010;
inline constexpr int kBanMarker = 1818;

// Currencies, and what the player had of them when the run began.
inline constexpr Int kCoin{"Coin"};
inline constexpr Int kGem{"Gem"};
inline constexpr Int kStar{"Star"};
inline constexpr Int kRewardCoin{"RewardCoin"};
inline constexpr Int kRewardGem{"RewardGem"};

// Energy and time.
inline constexpr Int kEnergy{"Energy", 20};
inline constexpr Int kEnergySeconds{"EnergySeond"};
inline constexpr Int kIdleMinutes{"RewardSeond"};
inline constexpr Text kOldLoginTime{"OLD_LOGIN_TIME", "null"};
inline constexpr Int kToday{"ToDayVal", 1};
/// The same key read without its default: 0 when no daily reset was ever stored, since a day of the month never is.
inline constexpr Int kStoredToday{"ToDayVal", 0};
/// The local date of the last daily reset, in days since 1 January 1970; 0 in saves from before it was kept.
inline constexpr Int kTodayDate{"ToDayDate"};
inline constexpr Int kPlayMinutes{"PlayTime"};

// The run in progress.
inline constexpr Int kStageNum{"SNNUM", -1};
inline constexpr Int kFirstStart{"FirstStart", kNoRunMarker};
inline constexpr Int kFirstRe{"FirstRe", kReviveMarker};
inline constexpr Int kAdsItem{"AdsItem"};
inline constexpr Float kHp{"pHp", 1};
inline constexpr Int kKillCount{"Killcn"};
inline constexpr Ints kPlayItem{"PlaItemInfo", -1};
inline constexpr Ints kFood{"Upfood"};
inline constexpr Int kRankPoint{"RankPoint"};
inline constexpr Int kBestRankPoint{"BestRankP"};

// Chapters, story and player level.
inline constexpr Int kStageMode{"STAGEMODE"};
inline constexpr Ints kStageLevel{"SNLEVEL"};
inline constexpr Ints kStageClearLevel{"StageClearLevel"};
inline constexpr Int kStageReward{"StageReward", -1};
inline constexpr Ints kStageTryCount{"STryCount", 2};
inline constexpr Int kStoryFlow{"Stf"};
/// The story flow whose chapter was begun and not yet told to its end, so that a quit does not lose it; -1 for none.
inline constexpr Int kStoryBegun{"StfBegun", -1};
inline constexpr Int kTutorial{"TutoFir", kTutorialPendingMarker};
inline constexpr Int kPlayerLevel{"PlayerLevel", 1};
inline constexpr Int kPlayerExp{"PlayerExp"};

// What the player owns.
inline constexpr Bits kSkinData{"SkinData", 1};
inline constexpr Bits kTrophyData{"TrophyData"};
inline constexpr Int kBestCombo{"BestCombo"};
inline constexpr Bits kShopPackData{"ShopPackData"};
inline constexpr Int kSkinNum{"SkinNum"};
inline constexpr Ints kSkinLevel{"SkinLevel"};
inline constexpr Ints kStatLevel{"st"};
inline constexpr Ints kItemLevel{"ITLvl"};
inline constexpr Ints kScrollCount{"Scrollcount"};
inline constexpr Ints kBoxKey{"BoxKey"};
inline constexpr Ints kRelic{"LBEQITEM", -1};
inline constexpr Ints kRelicLevel{"LBEQITEMLEVEL"};
inline constexpr Ints kEquipped{"LoobyEquipIT", -1};

// The account.
inline constexpr Int kAccountNumber{"SN"};
inline constexpr Text kPlayerName{"ID", "???"};
inline constexpr Int kCouponUsed{"CouponS"};
inline constexpr Int kBan{"Ban"};

}  // namespace saved

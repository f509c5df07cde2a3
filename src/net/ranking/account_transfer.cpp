#include "net/ranking/account_transfer.h"

#include <algorithm>

#include "data/game_data_manager.h"
#include "data/play_data_manager.h"
#include "data/security_player_prefs.h"
#include "net/protocol/player_text.h"

namespace {

using GameServer::TransferRecord;

static_assert(TransferRecord::kMaxItems == PlayDataManager::MAXLBEQITEM);

/// Energy comes 5 to 20 at a time and a run takes 5: no player holds a million, while a forged record may hold 2^31.
constexpr int kMostEnergy = 1'000'000;
constexpr int kLastClearLevel = kChapterCount * kStagesPerChapter;
/// The tries that each new day brings, which nothing raises.
constexpr int kDailyTries = saved::kStageTryCount.fallback;
/// A load leaves the choice of hero at its default.
constexpr int kHeroAfterLoad = saved::kSkinNum.fallback;
constexpr std::int64_t kEveryHero = (std::int64_t{1} << kHeroCount) - 1;

bool Within(int value, int lowest, int highest) { return value >= lowest && value <= highest; }
bool AllWithin(const auto& values, int lowest, int highest) {
    return std::ranges::all_of(values, [&](int value) { return Within(value, lowest, highest); });
}
/// Coins, gems, keys and the like have no limit but that of their 32 bits, where the game's adders stop.
bool IsCount(int value) { return value >= 0; }
bool AllCounts(const auto& values) { return std::ranges::all_of(values, IsCount); }

/// Calls `visit` with each number of the record and the key that it is saved under.
void ForEachNumber(auto& record, auto visit) {
    const auto visit_all = [&](auto& numbers, const saved::Ints& keys) {
        for (int i = 0; auto& number : numbers) visit(number, keys[i++]);
    };
    visit(record.account, saved::kAccountNumber);
    visit(record.coins, saved::kCoin);
    visit(record.gems, saved::kGem);
    visit(record.runs, saved::kPlayMinutes);
    visit(record.heroes, saved::kSkinData);
    visit_all(record.hero_levels, saved::kSkinLevel);
    visit(record.level, saved::kPlayerLevel);
    visit(record.experience, saved::kPlayerExp);
    visit(record.energy, saved::kEnergy);
    visit_all(record.event_tries, saved::kStageTryCount);
    visit_all(record.box_keys, saved::kBoxKey);
    visit_all(record.stages_cleared, saved::kStageClearLevel);
    visit(record.shop_packs, saved::kShopPackData);
    visit_all(record.stat_levels, saved::kStatLevel);
    visit_all(record.scrolls, saved::kScrollCount);
}

}  // namespace

TransferRecord RecordOfProgress() {
    TransferRecord record{.name = saved::kPlayerName.Get()};
    ForEachNumber(record, [](auto& number, const auto& key) { number = key.Get(); });
    for (int place = 0; place < PlayDataManager::MAXLBEQITEM; ++place) {
        const int code = saved::kRelic[place].Get();
        if (code < 0) continue;
        record.items.push_back(
            {static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(saved::kRelicLevel[place].Get())});
    }
    return record;
}

bool IsReachable(const TransferRecord& record) {
    const bool name = record.name == GameServer::kNoName || GameServer::IsValidName(record.name);
    const bool heroes = (record.heroes & ~kEveryHero) == 0 && (record.heroes >> kHeroAfterLoad & 1) != 0;
    const bool player_level =
        record.level >= 1 && Within(record.experience, 0, PlayDataManager::LevelExpMax(record.level) - 1);
    const bool counts = record.account > 0 && IsCount(record.coins) && IsCount(record.gems) && IsCount(record.runs) &&
                        AllCounts(record.box_keys) && AllCounts(record.scrolls) &&
                        Within(record.energy, 0, kMostEnergy) && AllWithin(record.event_tries, 0, kDailyTries);
    const bool levels = AllWithin(record.hero_levels, 0, kMaxHeroLevel) &&
                        AllWithin(record.stages_cleared, 0, kLastClearLevel) &&
                        AllWithin(record.stat_levels, 0, kMaxStatLevel);
    const bool relics = record.FitsInventory() && std::ranges::all_of(record.items, [](TransferRecord::Item item) {
                            return item.level <= GameDataManager::GetScrollUpdateMax(RelicClass(item.code));
                        });
    return name && heroes && player_level && counts && levels && relics;
}

void ReplaceProgress(const TransferRecord& record) {
    SecurityPlayerPrefs::DeleteAll();
    // Saved as a name, the placeholder would be sent in place of whatever the player types.
    if (record.name != GameServer::kNoName) saved::kPlayerName.Set(record.name);
    ForEachNumber(record, [](auto number, const auto& key) { key.Set(number); });
    for (int place = 0; const auto& item : record.items) {
        saved::kRelic[place].Set(item.code);
        saved::kRelicLevel[place++].Set(item.level);
    }
    // The record holds no story step, and the opening story would overwrite the coins and gems.
    saved::kStoryFlow.Set(StoryFlowAfter(record.stages_cleared[kNormalMode]));
}

int StoryFlowAfter(int stages_cleared) {
    // Where the story rests once the part that opens each chapter is told.
    static constexpr std::array kFlowInChapter = {3, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21};
    const std::size_t last_chapter_played = (std::max(stages_cleared, 1) - 1) / kStagesPerChapter;
    return kFlowInChapter[std::min(last_chapter_played, kFlowInChapter.size() - 1)];
}

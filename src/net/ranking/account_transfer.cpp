#include "net/ranking/account_transfer.h"

#include "data/play_data_manager.h"
#include "data/security_player_prefs.h"

namespace {

using GameServer::TransferRecord;

static_assert(TransferRecord::kMaxItems == PlayDataManager::MAXLBEQITEM);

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

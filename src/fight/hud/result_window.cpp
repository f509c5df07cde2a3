#include "fight/hud/result_window.h"

#include "common/reward_item_image.h"
#include "data/play_data_manager.h"
#include "data/security_player_prefs.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "fight/hud/combo_manager.h"
#include "fight/stage/stage_manager.h"
#include "platform/services.h"
#include "text/msg_printer.h"

namespace {

/// Normal and hard runs that get this far draw more relics, one chance in four for each chapter index.
constexpr int kStagesForExtraRelics = 5, kExtraRelicOdds = 4;
/// Event runs pay only from this stage on.
constexpr int kEventStagesToPay = 2;
constexpr int kEventCoinsPerLevel = 250;
constexpr int kRelicTypes = kRelicKinds / kRelicKindsPerType;

PlayDataManager& Play() { return *PlayDataManager::current; }

std::string Times(int count) { return "x" + std::to_string(count); }

}  // namespace

int ResultWindow::ScrollDrop(int stagenum) {
    if (stagenum < 2) return 2;
    if (stagenum < 5) return Random::Int(2, 4);
    if (stagenum < 9) return Random::Int(4, 7);
    if (stagenum < 12) return Random::Int(7, 11);
    return Random::Int(11, 16);
}

void ResultWindow::Enabled() {
    ComboText->text = std::to_string(ComboManager::current->MaxComboCount) + "COMBO";
    ScoreText->text = std::to_string(Play().GetRankPoint()) + GetMsg(Msg::PointsUnit);
    coins_ = Play().GetCoin() - SecurityPlayerPrefs::GetInt("RewardCoin", 0);
    gems_ = Play().GetGem() - SecurityPlayerPrefs::GetInt("RewardGem", 0);
    StageText->text = StageManager::current->GetStageText();

    const int chapter = std::max(0, Play().GetStageLevel()), stages = std::max(0, Play().GetStageNum());
    bool up = Play().AddPlayerExp();
    Play().AllClear();
    for (const auto& row : ScrollArray) row->node().Parent()->Hide();
    const int mode = Play().GetStageMode();
    if (mode == kEventMode) {
        up = GrantEventRewards(chapter, stages, up);
    } else {
        GrantChapterRewards(chapter, stages);
    }
    ShowGains();
    if (up) LevelUpWindow->OpenLevel(Play().GetPlayerLevel());
    OfferDouble();
}

void ResultWindow::Frame() {
    // The label may be written after the window opens, when a resumed run ends as it starts.
    StageText->text = StageManager::current->GetStageText();
}

void ResultWindow::ShowGains() {
    CoinText->node().Parent()->Show(coins_ != 0);
    CoinText->text = std::to_string(coins_);
    GemText->node().Parent()->Show(gems_ > 0);
    GemText->text = std::to_string(gems_);
}

void ResultWindow::GrantScrolls(int kind, int count) {
    Play().AddScrollCount(kind, count);
    ScrollArray.at(static_cast<std::size_t>(kind))->text = Times(count);
    ScrollArray.at(static_cast<std::size_t>(kind))->node().Parent()->Show();
}

void ResultWindow::GrantChapterRewards(int chapter, int stages) {
    Play().SetStageClearLevel(chapter * kStagesPerChapter + stages);
    for (int kind = 0; kind < kScrollKinds; ++kind) {
        if (Random::Int(0, 2) != 0) continue;
        GrantScrolls(kind, ScrollDrop(chapter) + (kind == kHeroScroll ? 5 : 0));
    }
    AddRandomItem();
    if (stages < kStagesForExtraRelics) return;
    for (int draw = 0; draw < chapter; ++draw) {
        if (Random::Int(0, kExtraRelicOdds) == 0) AddRandomItem();
    }
}

bool ResultWindow::GrantEventRewards(int event, int stages, bool up) {
    const int level = Play().GetPlayerLevel();
    const bool pays = stages >= kEventStagesToPay;
    switch (event) {
        case 0:
            if (pays) GrantScrolls(kHeroScroll, Random::Int(level + stages + 5, 2 * level + stages + 11));
            break;
        case 1:
            for (int i = kEventStagesToPay; i < stages; ++i) AddRandomItem();
            break;
        case 2:
            // Each of the three steps may bring a level, and any of them earns the pop-up.
            up = Play().AddPlayerExp() || up;
            up = Play().AddPlayerExp() || up;
            break;
        case 3: {
            if (!pays) break;
            const int favoured = Random::Int(0, kRelicTypes);
            for (int kind = 0; kind < kRelicTypes; ++kind) {
                if (Random::Int(0, 2) == 0 || kind == favoured)
                    GrantScrolls(kind, Random::Int(level + stages, level + stages + 5));
            }
            break;
        }
        case 4:
            Play().AddCoin(level * kEventCoinsPerLevel);
            coins_ += level * kEventCoinsPerLevel;
            break;
        default: break;
    }
    return up;
}

void ResultWindow::AddRandomItem() {
    const int code = Random::Int(0, kRelicKinds);
    // A relic that finds no room is not shown as won.
    if (!Play().AddLBItem(code, 0)) return MsgPrinter::current->PrintMsg(Msg::InventoryFull);
    AddRewardItem(code);
}

void ResultWindow::AddRewardItem(int itemindex) {
    RewardParent->Spawn(RewardItemPrefab).Get<RewardItemImage>()->SetInfo(itemindex);
}

void ResultWindow::OfferDouble() {
    double_button->Hide();
    if (coins_ <= 0 && gems_ <= 0) return;
    ad_ = platform::Get().ads.Fetch(
        platform::Get().settings.ads.revive_unit, [this] { Doubled(); },
        [this] {
            // A video left before its end pays nothing, and a fresh one is offered.
            if (double_button->Shown()) OfferDouble();
        });
    double_button->Show();
}

void ResultWindow::OnDoubleClick() {
    if (ad_ && ad_->Ready()) ad_->Play();
}

void ResultWindow::Doubled() {
    // The gains shown, and nothing else: the level-up pop-up's gems came after them.
    Play().AdRewardCoinGem(coins_, gems_);
    coins_ += std::max(coins_, 0);
    gems_ += std::max(gems_, 0);
    ShowGains();
    double_button->Hide();
}

void GameRestart::OnRestart() {
    // The first fight is the opening story's: the story goes on before the lobby opens.
    if (Play().GetStoryFlow() == 0) {
        Play().AddStoryFlow();
        return Engine::Get().LoadScene("Story1");
    }
    Engine::Get().LoadScene("Lobby");
}

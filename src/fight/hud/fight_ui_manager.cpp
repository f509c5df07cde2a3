#include "fight/hud/fight_ui_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/global_data.h"
#include "data/play_data_manager.h"
#include "engine/random.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene.h"
#include "fight/hero/skill.h"
#include "fight/hud/result_window.h"
#include "fight/hud/resurrection_win.h"
#include "fight/stage/stage_manager.h"
#include "platform/numbers.h"
#include "text/msg_printer.h"

namespace {

constexpr float kPlayMinute = 60;
constexpr float kSecondsToResult = 4;
/// The tomb stands this high above the ground, and falls onto it.
constexpr float kTombHeight = 1;

PlayDataManager& Play() { return *PlayDataManager::current; }

/// A one-time flag is switched off by any value but its marker.
int OtherThan(int marker) {
    int mark = marker;
    while (mark == marker) mark = Random::Int(0, 1000);
    return mark;
}

}  // namespace

void FightUIManager::Created() {
    if (!Register("FightUIManager")) return;
    if (StartSlide) StartSlide->Show();
    ScoreRefresh();
    Every("PlayTimeAddLoop", kPlayMinute, kPlayMinute, [this] { PlayTimeAddLoop(); });
}

void FightUIManager::Started() {
    GlobalData::MonsterKillCount = 0;
    GlobalData::MonsterCount = 0;
    PlayerHealth->MyCall = [this](float hp, float maxhp) { Call(hp, maxhp); };
    PlayerSetting();
    Refresh();
    ResurrectionWindow->OnAdsDownload();
}

void FightUIManager::PlayTimeAddLoop() { Play().AddPlayTime(); }

void FightUIManager::PlayerSetting() {
    PlayerHealth->SetMaxHp(Play().GetTotalState(Stat::Hp));
    // A run resumed after a relic came off in the lobby goes on with no more hit points than it now holds.
    if (!Play().GetFirstStart()) PlayerHealth->SetHp(std::min(Play().LoadSavePlayInfo(), PlayerHealth->MaxHp));
}

void FightUIManager::Refresh() {
    if (DieEnd || StageStoper) return;
    const int target = StageManager::current->ClearCount;
    KillSlider->SetMax(static_cast<float>(target));
    KillSlider->SetValue(static_cast<float>(GlobalData::MonsterKillCount));
    Counttext->text = fmt::format("{} {}", target - GlobalData::MonsterKillCount, GetMsg(Msg::KillsLeft));
    if (GlobalData::MonsterKillCount < target) return;

    StageStoper = true;
    GlobalData::MonsterKillCount = 0;
    // A run resumed from here starts the next stage with the hit points that this one ended with.
    Play().SavePlayInfo(PlayerHealth->Hp);
    StageManager::current->MonsterClear();
    Counttext->text = GetMsg(Msg::Shop);
    KillSlider->SetValue(0);
}

void FightUIManager::ScoreRefresh() {
    if (ScoreText) ScoreText->text = std::to_string(Play().GetRankPoint()) + GetMsg(Msg::PointsUnit);
}

void FightUIManager::SpUpdate() {
    if (SpDealy) SpDealy->fill = PlayerSkill ? 1 - PlayerSkill->CheckAble() : 0;
}

void FightUIManager::Call(float hp, float maxhp) {
    if (PreHp > hp && CamF) CamF->Hit();
    PreHp = hp;
    Hptext->text = std::to_string(RoundToInt(hp)) + "/" + FloatText(maxhp);
    HpBar->SetValue(maxhp > 0 ? hp / maxhp : 0);
    if (hp > 0) {
        down_ = false;
    } else if (!std::exchange(down_, true)) {
        // Further hits on a fallen hero come here too; only the first is a death.
        CheckDeath();
    }
}

void FightUIManager::CheckDeath() {
    // A fallen hero's run is under way even before its first clear, so that a game left now comes back to this
    // death, and to its one result, and not to a fresh run without its revive.
    if (Play().GetFirstStart()) Play().SetFirstStart(OtherThan(saved::kNoRunMarker));
    if (Play().GetFirstRe()) {
        ResurrectionWindow->OnOpen();
        Play().SetFirstRe(OtherThan(saved::kReviveMarker));
    } else {
        EndGameDie();
    }
}

void FightUIManager::PlayerHalfHp() {
    PlayerHealth->HalfCurrentHp();
    Play().SavePlayInfo(PlayerHealth->Hp);
}

void FightUIManager::PlayerFullHP() {
    const float full = Play().GetTotalState(Stat::Hp);
    PlayerHealth->SetMaxHp(full);
    Play().SavePlayInfo(full);
}

void FightUIManager::EndGameDie() {
    if (std::exchange(buried_, true)) return;
    Clock::SetScale(1);
    Node& hero = *PlayerHealth->node().Parent();
    const Vec2 at = PlayerHealth->node().WorldPosition();
    node().scene().world.Spawn(TombPrefab, {at.x, kTombHeight});
    After("PlayerDie", kSecondsToResult, [this] { PlayerDie(); });
    PlayerHealth->SetDie();
    MsgPrinter::current->PrintTopMsg(GetMsg(Msg::Dead));
    hero.Hide();
}

void FightUIManager::PlayerDie() {
    if (DieEnd) return;
    DieEnd = true;
    result->node().Show();
}

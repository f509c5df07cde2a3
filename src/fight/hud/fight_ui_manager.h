#pragma once

#include "engine/ui/label.h"
#include "fight/combat/health.h"
#include "fight/hero/cam_follower.h"

class ResultWindow;
class ResurrectionWin;
class Skill;

/// Shows the state of the run, and decides when a stage is cleared and when the hero is dead.
class FightUIManager : public Singleton<FightUIManager> {
public:
    Ref<Slider> HpBar;
    Ref<Label> Hptext;
    Ref<Image> SpDealy;
    Ref<Health> PlayerHealth;
    Ref<Skill> PlayerSkill;
    Ref<Label> Counttext, ScoreText;
    Ref<Node> StartSlide;
    Ref<CamFollower> CamF;
    Template TombPrefab;
    float PreHp = 0;
    Ref<ResurrectionWin> ResurrectionWindow;
    bool DieEnd = false;
    Ref<ResultWindow> result;
    Ref<Slider> KillSlider;
    bool IsBossSpawn = false;
    bool StageStoper = false;  ///< From a stage's clear until the next stage.

    /// Shows the kills still needed, and clears the stage when there are none.
    void Refresh();
    void SetStageStop() { StageStoper = false; }
    void OpenReward() { IsBossSpawn = false; }
    void ScoreRefresh();
    /// Every change of the hero's hit points comes here.
    void Call(float hp, float maxhp);

    void AddHp(float hp) { PlayerHealth->AddHp(hp); }
    void AddHpPersenct(float hpPer) { PlayerHealth->AddHpPersenct(hpPer); }
    /// Halves the hero's hit points, and saves them, so that a run left now does not get them back.
    void PlayerHalfHp();
    void PlayerFullHP();

    /// The hero stays dead.
    void EndGameDie();
    /// Opens the result.
    void PlayerDie();

private:
    void Created() override;
    void Started() override;
    void Frame() override { SpUpdate(); }

    void PlayTimeAddLoop();
    void PlayerSetting();
    void SpUpdate();
    void CheckDeath();

    bool down_ = false;    ///< This fall to 0 hit points has been dealt with.
    bool buried_ = false;  ///< The hero stays dead.
};

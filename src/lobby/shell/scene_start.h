#pragma once

#include "engine/scene/node.h"

/// What a normal or hard run costs; an event card names its own price.
inline constexpr int kRunEnergy = 5;

/// The lobby's start: offers to continue an unfinished run or to register the last score, and starts runs.
class SceneStart : public Singleton<SceneStart> {
public:
    Ref<Node> continuePlay, LoadingScene, ServerSender, LoadingScreen, EnergyShop;

    void EventModeClear();
    void OnPlayGameClick();
    /// False, with the energy shop open, when the energy is short.
    bool OnPlayGameClickEvent(int Energydata);
    void StartGame();
    /// Resumes or starts a run at no cost.
    void OnClick();
    void OnClick(int stageindex);
    void DeletePlayData();
    void EnergyShopOpen();

private:
    void Created() override { Register("SceneStart"); }
    void Enabled() override;
};

/// A loading cover: once shown, it opens its scene. It counts unscaled time, so that no pause can hold it up.
class LoadingScene : public Component {
public:
    static constexpr int kMain = 0, kStory = 1, kLobby = 2;
    static constexpr float kSeconds = 0.6f;

    int iStory = kLobby;

    void StartGame();

private:
    void Enabled() override { left_ = kSeconds; }
    void Frame() override;
    float left_ = 0;
};

/// Hides its own object a moment after it is shown: the cover over a lobby entry. It counts unscaled time, so that no
/// pause can hold it up.
class TitleDisable : public Component {
public:
    static constexpr float kSeconds = 0.5f;
    void TitleDis() { node().Hide(); }

private:
    void Enabled() override { left_ = kSeconds; }
    void Frame() override;
    float left_ = 0;
};

/// The title's tap: opens the story where a chapter is half told, else the lobby.
class TitleStart : public Component {
public:
    Ref<Node> Loading;
    /// True for the story steps whose chapter is told before anything else happens, and for a chapter begun and not
    /// told to its end.
    static bool StoryPending(int flow);
    void OnClick();
};

/*
 * Moves and animates the figures of the lobby. Input sets the hero's facing and idle state in
 * LobbyPlayer, and Stroll, which sits on the same node, reads both each frame to move it. The
 * other characters compare their own place with the hero's.
 */
#include "lobby/story/lobby_actors.h"

#include <algorithm>
#include <cmath>

#include "data/play_data_manager.h"
#include "engine/random.h"
#include "engine/scene/clock.h"
#include "engine/scene/node.h"
#include "text/language_mgr.h"

namespace {

/// Wick's sayings, by draw. Draws 4 and 6 give the same one, and so do 9 and 10.
constexpr int kSayings[] = {162, 169, 161, 174, 172, 176, 172, 177, 179, 181, 181,
                            163, 166, 287, 315, 171, 165, 168, 159, 178, 164};

}  // namespace

void NpcTalk::Started() {
    Every("TalkMsgUp", kPeriod, kPeriod, [this] { TalkMsgUp(); });
}

void NpcTalk::TalkMsgUp() {
    if (auto* bubble = TalkOjbect->Get<Animator>()) bubble->Trigger("Start");
    const int draw = Random::Int(0, static_cast<int>(std::size(kSayings)));
    TalkText->text = GetMsg(kSayings[draw]);
    TalkOjbect->Show();
}

void LobbyPlayer::OnClick(int Key) {
    if (Key == kLeft || Key == kRight) {
        node().scale = {Key == kLeft ? -1.f : 1.f, 1};
        idle_ = false;
    } else if (Key == kIdle) {
        // The scale stays as it is, so a hero that stops keeps facing the way it walked.
        idle_ = true;
    }
}

void LobbyPlayer::Frame() {
    if (auto* anim = node().GetBelow<Animator>()) {
        anim->SetFlag("Idle", idle_);
        anim->SetFlag("Walk", !idle_);
    }
}

void Stroll::Frame() {
    const auto* player = node().Get<LobbyPlayer>();
    if (!player || player->Idle()) return;
    const float facing = node().scale.x < 0 ? -1.f : 1.f;
    // A frame of 0.02 s moves the hero by 0.018. `left` must not exceed `right`, or std::clamp has
    // no defined result.
    node().position.x = std::clamp(node().position.x + facing * kSpeed * Clock::Delta(), left, right);
}

void LobbyNPCActive::Created() { node().Show(PlayDataManager::current->GetStoryFlow() >= StoryIndex); }

void LobbyNPCActive::Frame() {
    // Points from the hero to the character, so a positive x means that the character stands to
    // the right. An offset of (0.1, 0.2) is about 0.22 long and shows the prompt; (0.2, 0.2) is
    // about 0.28 and hides it.
    const Vec2 d = node().WorldPosition() - PlayerPos->WorldPosition();
    ShopUI->Show(std::hypot(d.x, d.y) < kNear);
    node().scale = {d.x > 0 ? DirSetting : -DirSetting, 1};
}

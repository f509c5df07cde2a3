/*
 * Plays a chapter as a series of taps. Enabled prepares the stage and makes the first tap itself;
 * each OnClick then looks up the chapter by the saved story flow and shows the page at StoryIndex,
 * or carries out the end steps once the pages are used up. Pages steer the camera through Target,
 * which Frame follows, and Old holds the character selected last.
 */
#include "lobby/story/story.h"

#include <algorithm>

#include "common/sound_manager.h"
#include "data/play_data_manager.h"
#include "data/saved.h"
#include "engine/engine.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene.h"
#include "text/language_mgr.h"

namespace {

/// How quickly the camera closes on its target, as a share of the gap each second.
constexpr float kCameraPull = 10;
/// A fading figure is hidden once it is this faint.
constexpr float kFaded = 0.1f;

}  // namespace

void Story::Enabled() {
    for (const auto& character : NpcArray) {
        if (character) character->Hide();
    }
    const int flow = PlayDataManager::current->GetStoryFlow();
    if (const StoryChapter* chapter = StoryChapterOf(flow)) {
        saved::kStoryBegun.Set(flow);
        StoryTitle->text = GetMsg(chapter->title);
        // Has to come before OnClick: a first page that aims at the character takes its target
        // from Old, which is set here.
        Select(chapter->first_character);
        if (build_backdrop) build_backdrop(chapter->backdrop);
    }
    OnClick();
}

void Story::OnClick() {
    SounPlay(Sfx::Button);
    const StoryChapter* chapter = StoryChapterOf(PlayDataManager::current->GetStoryFlow());
    if (!chapter) return;
    // The counter moves on before the page is shown. With 14 pages, indices 0 to 13 show them and
    // index 14 runs End, so the last page stays up until one more tap.
    const int index = StoryIndex++;
    const int pages = static_cast<int>(chapter->pages.size());
    if (index < pages) return ShowPage(*chapter, index);
    if (index == pages) End(*chapter);
}

void Story::ShowPage(const StoryChapter& chapter, int index) {
    using Mark = StoryPage::Mark;
    const StoryPage& page = chapter.pages[index];
    if (page.speaker != 0) {
        NameText->text = GetMsg(page.speaker);
        TalkText->text = page.literal.empty() ? GetMsg(page.line) : std::string(page.literal);
    }
    // The mark runs before the aim is read, because Select changes Old: a page that brings in
    // character 8 and aims at Npc sends the camera to 8, not to the one before.
    switch (page.mark) {
        case Mark::Npc: Select(page.mark_index); break;
        case Mark::PictureOn: pic[page.mark_index]->Show(); break;
        case Mark::PictureOff: pic[page.mark_index]->Hide(); break;
        case Mark::Fade: DisSelect(page.mark_index); break;
        case Mark::None: break;
    }
    // A picture page leaves the name, the text and the camera target as the page before set them.
    if (page.speaker == 0) return;
    if (page.aim == StoryPage::Aim::Player) Target = Player;
    if (page.aim == StoryPage::Aim::Npc) Target = Old;
}

void Story::End(const StoryChapter& chapter) {
    using Do = StoryStep::Do;
    saved::kStoryBegun.Reset();
    for (const StoryStep& step : chapter.end) {
        switch (step.what) {
            case Do::Flow: PlayDataManager::current->SetStoryFlow(step.value); break;
            // The opening story's purse, which never takes from a player who has more, as one whose story step was
            // lost may have.
            case Do::Coin: saved::kCoin.Set(std::max(saved::kCoin.Get(), step.value)); break;
            case Do::Gem: saved::kGem.Set(std::max(saved::kGem.Get(), step.value)); break;
            case Do::AllClear: PlayDataManager::current->AllClear(); break;
            case Do::Load: Engine::Get().LoadScene(step.scene); break;
        }
    }
}

void Story::Select(int index) {
    NpcArray[index]->Show();
    // AlphaZero leaves a figure dark and nearly transparent, so one that returns needs its tint
    // reset. The figure selected before stays visible.
    NpcArray[index]->tint = Color{};
    Old = NpcArray[index];
}

void Story::DisSelect(int index) {
    selectIndex = index;
    Run("AlphaZero", AlphaZero());
}

Sequence Story::AlphaZero() {
    // The figure is held here, so a later change of selectIndex does not redirect this fade.
    const Ref<Node> figure = NpcArray[selectIndex];
    while (figure && figure->tint.a >= kFaded) {
        const float t = Clock::Delta();
        Color& tint = figure->tint;
        // Each frame takes a share of what is left, so the fade slows down as it goes: from full
        // opacity it takes about 2.3 seconds to fall below kFaded.
        tint = Color{tint.r * (1 - t), tint.g * (1 - t), tint.b * (1 - t), tint.a * (1 - t)};
        co_await NextFrame();
    }
    if (figure) figure->Hide();
}

void Story::Frame() {
    if (!Target) return;
    Vec2& camera = node().scene().camera.position;
    // A frame of 0.02 s closes a fifth of the gap, from 5 to 4. The cap keeps a frame longer than
    // 0.1 s from carrying the camera past its target.
    const float t = std::min(1.f, kCameraPull * Clock::Delta());
    camera.x += (Target->WorldPosition().x - camera.x) * t;
}

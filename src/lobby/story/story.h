#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/ui/label.h"

/// One page of a chapter: who speaks and what, where the camera looks, and a mark that runs in the same tap.
struct StoryPage {
    enum class Aim { Player, Npc, Same };
    enum class Mark { None, Npc, PictureOn, PictureOff, Fade };

    int speaker = 0;  ///< A message; 0 for a page that only shows a picture.
    int line = 0;
    std::string_view literal;  ///< Said instead of `line` when it is not empty.
    Aim aim = Aim::Same;
    Mark mark = Mark::None;
    int mark_index = 0;
};

/// What the tap after a chapter's last page does, one step after another.
struct StoryStep {
    enum class Do { Flow, Coin, Gem, AllClear, Load };
    Do what;
    int value = 0;
    std::string_view scene;
};

struct StoryChapter {
    int flow;  ///< The story flow that plays it.
    int title;
    int first_character;
    int backdrop;
    std::span<const StoryPage> pages;
    std::span<const StoryStep> end;
};

/// The eighteen chapters, in the order of the story.
std::span<const StoryChapter> StoryChapters();
/// The chapter that a story flow plays, or null.
const StoryChapter* StoryChapterOf(int flow);

/// Tells the chapter of the current story flow, a page for each tap, then moves the story on.
class Story : public Component {
public:
    static constexpr int kCharacters = 18, kPictures = 3;

    Ref<Label> NameText, TalkText, StoryTitle;
    int StoryIndex = 0;
    Ref<Node> Player, Old, Target;
    std::array<Ref<Node>, kPictures> pic;
    std::array<Ref<Node>, kCharacters> NpcArray;
    int selectIndex = 0;
    /// Builds the room that stands behind the chapter.
    std::function<void(int backdrop)> build_backdrop;

    void OnClick();
    void Select(int index);
    void DisSelect(int index);
    Sequence AlphaZero();

private:
    void Enabled() override;
    void Frame() override;
    void ShowPage(const StoryChapter& chapter, int index);
    void End(const StoryChapter& chapter);
};

/*
 * Builds the story scene and fills in the references through which one Story component drives it:
 * the hero, the characters, the pictures, the title and the dialogue labels. The labels start
 * without words and the pictures hidden, so what appears is left to Story. Each tap on the
 * component's own node goes to Story::OnClick.
 */
#include "lobby/story/story.h"
#include "data/saved.h"

#include "scenes/kit/figures.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/options.h"
#include "scenes/kit/shell.h"
#include "scenes/scenes.h"

namespace {

using namespace kit;

/// Where the hero and the characters stand, in world units.
constexpr float kHeroAt = 0.9f, kCharacterAt = 1.85f;

/// The name, the line and a hint, on paper along the bottom.
void BuildDialogue(const Shell& shell, Story& story) {
    Node& paper =
        Plate(shell.hud, "dialogue", kPaper, 26).Size(kFill, 168).At(anchor::kBottom, {0, -8}).Margin({16, 0});
    Node& column = Column(paper, 4).Margin({28, 14, 28, 10});
    story.NameText = Text(column, "speaker", {}, 32);
    story.NameText->Align(anchor::kLeft).node().Size(kFill, 42);
    story.NameText->color = kOrange;
    story.TalkText = Text(column, "line", {}, 30);
    story.TalkText->Align(anchor::kTopLeft);
    Text(column, "story-hint", Msg::TapToContinue, 20).Align(anchor::kRight).node().Size(kFill, 26);
}

}  // namespace

void BuildStory(Scene& scene) {
    const Shell shell = BuildShell(scene, {"Music/story"});
    scene.camera.position.x = kArenaCentre;
    Node& backdrop = scene.world.Child("backdrop");

    Node& tap = shell.hud.Child("story-tap");
    auto& story = tap.Add<Story>();
    // Story calls this with a room number, and room 3 asks for the scenery named "3". The backdrop
    // is captured by reference, so its node has to live as long as the callback can be called.
    story.build_backdrop = [&backdrop](int room) { Scenery(backdrop, std::to_string(room)); };

    Node& hero = scene.world.Child("hero");
    hero.position.x = kHeroAt;
    Shadow(hero, 90);
    // The saved skin is read once, as the scene is built.
    Hero(hero, saved::kSkinNum.Get());
    story.Player = hero;
    // The characters all stand on the same spot and would overlap if shown together. The loop's
    // number is both the figure to draw and its place in NpcArray.
    for (int character = 0; character < Story::kCharacters; ++character) {
        Node& figure = scene.world.Child("character-" + std::to_string(character));
        figure.position.x = kCharacterAt;
        Shadow(figure, 90);
        Npc(figure, character);
        story.NpcArray[character] = figure;
    }

    Label& title = Heading(shell.hud, "story-title", {}, 46);
    title.color = kLemon;
    title.node().Size(900, 70).At(anchor::kTop, {0, 18});
    story.StoryTitle = title;
    // The frames share one place too, and each is hidden until Story, which keeps them by number,
    // needs it.
    for (int picture = 0; picture < Story::kPictures; ++picture) {
        Node& frame = Plate(shell.hud, "picture-" + std::to_string(picture), kPlum, 24).Size(660, 380);
        frame.At(anchor::kTop, {0, 96}).Hide();
        Illustration(frame, "picture", Picture::Find("StoryPicture/" + std::to_string(picture))).node().Margin(10);
        PopIn(frame);
        story.pic[picture] = frame;
    }
    BuildDialogue(shell, story);
    Tappable(tap).OnTap(story, &Story::OnClick);
    OptionsAndBackKey(shell, &shell.hud);
}

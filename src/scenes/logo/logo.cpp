/*
 * Builds the title scene: the hero in front of the scenery, the title and prompt over it, and a
 * tap area that hands control to TitleStart. The shell comes first, since its hud, managers and
 * covers hold nearly everything that follows.
 */
#include "common/visual_helpers.h"
#include "lobby/shell/scene_start.h"
#include "scenes/kit/figures.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/options.h"
#include "scenes/kit/shell.h"
#include "scenes/loading.h"
#include "scenes/scenes.h"

void BuildLogo(Scene& scene) {
    const auto shell = kit::BuildShell(scene, {"Music/lobby"});
    // The camera and the hero share this x, which puts the hero in the middle of the view.
    scene.camera.position.x = kit::kArenaCentre;
    kit::Scenery(scene.world.Child("place"), "title");
    Node& hero = scene.world.Child("hero");
    hero.position.x = kit::kArenaCentre;
    kit::Hero(hero, 0);

    Label& title = kit::Heading(shell.hud, "title", "Ten Doors", 140);
    title.color = kit::kLemon;
    title.outline = 0.07f;
    kit::PopIn(title.node().Size(900, 190).At(anchor::kTop, {0, 60}));
    kit::Heading(shell.hud, "prompt", Msg::TapToStart, 38)
        .node()
        .Size(800, 60)
        .At(anchor::kBottom, {0, -70})
        .Add<TextAlphaLoop>();
    kit::Heading(shell.hud, "credit", {}, 20)
        .node()
        .Size(600, 30)
        .At(anchor::kBottom, {0, -16})
        .Add<TransUserNameText>();

    // A tap anywhere starts: the story where a chapter waits to be told, else the lobby.
    auto& start = shell.managers.Add<TitleStart>();
    // The cover is built along with the scene, so TitleStart already holds it when the tap
    // arrives.
    start.Loading = LoadingCover(shell.covers, "loading", LoadingScene::kLobby).node();
    kit::Tappable(shell.hud.Child("start")).OnTap(start, &TitleStart::OnClick);
    kit::OptionsAndBackKey(shell, &shell.hud);
}

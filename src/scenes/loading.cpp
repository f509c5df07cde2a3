/*
 * Builds two loading covers from one picture, a full scrim with the chosen hero walking beside the
 * loading text, and tells them apart by the component each gets: LoadingScene with its story
 * number, or TitleDisable.
 */
#include "scenes/loading.h"

#include "data/saved.h"
#include "lobby/shell/scene_start.h"
#include "scenes/kit/figures.h"
#include "scenes/kit/kit.h"

namespace {

/// The hero runs on while the next scene is made ready.
Node& Cover(Node& layer, std::string name) {
    Node& cover = kit::Scrim(layer, std::move(name), 1);
    Node& runner = kit::Podium(cover, cover.name + "-runner", 1.2f);
    // Podium hands back a node within its frame, so the frame, its parent, is what gets sized and
    // placed.
    runner.Parent()->Size(200, 200).At(anchor::kBottomRight, {-60, -110});
    kit::Hero(runner, saved::kSkinNum.Get()).anim.SetFlag("Walk", true);
    Label& loading = kit::Heading(cover, cover.name + "-text", Msg::Loading, 44);
    loading.node().Size(600, 70).At(anchor::kBottomRight, {-40, -30});
    loading.align = anchor::kRight;
    return cover;
}

}  // namespace

LoadingScene& LoadingCover(Node& layer, std::string name, int iStory) {
    auto& loader = Cover(layer, std::move(name)).Add<LoadingScene>();
    loader.iStory = iStory;
    return loader;
}

Node& OpeningCover(Node& layer) {
    Node& cover = Cover(layer, "opening");
    cover.Add<TitleDisable>();
    return cover;
}

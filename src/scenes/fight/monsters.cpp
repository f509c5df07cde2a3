/*
 * Turns a table of breeds into templates that build whole monsters, and sets up the stage that
 * receives them. `BuildStage` gives the stage one template per row, in table order; running one
 * makes `BuildMonster` assemble the figure, the fighting component, the hit box, the shadow and
 * the entrance under one root. The fighting component starts disabled and the hit box hidden, and
 * both are handed to `EnemySpawn`. A breed's gait also decides whether it counts as a flyer, which
 * sets its entrance and its air damage.
 */
#include "scenes/fight/monsters.h"

#include "common/visual_helpers.h"
#include "fight/combat/layers.h"
#include "fight/monsters/flyers.h"
#include "fight/monsters/shooters.h"
#include "fight/stage/enemy_spawn.h"
#include "fight/stage/stage_manager.h"
#include "scenes/fight/hero.h"
#include "scenes/fight/hud.h"
#include "scenes/fight/items.h"
#include "scenes/fight/monster_clips.h"
#include "scenes/kit/figures.h"

namespace {

using namespace monster_clips;
using namespace kit::clips;

template <class Kind>
Monster& As(Node& node) {
    return node.Add<Kind>();
}

/// A plant's way of fighting, with the ghosts' orbs for seeds.
Monster& AsSorcerer(Node& node) {
    auto& plant = node.Add<Plant>();
    plant.BulletIndex = shots::Orb;
    return plant;
}

/// All that one enemy type is.
struct Breed {
    std::string_view art;
    // A plain function pointer, so a row can name an `As` instance or a function that also sets
    // fields, like `AsSorcerer`.
    Monster& (*add_kind)(Node&);
    // Has to stay a reference, because `Flies` compares addresses and a copied clip would never
    // match.
    const Clip& gait;
    float speed;
    float jump_timer = 3, dir_timer = 3;
};

/// By `EnemyType`.
const Breed kBreeds[] = {
    {"slug", As<slug>, kCrawl, 0.15f},
    {"frog", As<Frog>, kIdle, 0.55f, 2.5f},
    {"plant", As<Plant>, kIdle, 0, 4},
    {"bee", As<Bee>, kFlap, 0.3f},
    {"opossum", As<opossum>, kWalk, 0.5f},
    {"slime", As<slug>, kCrawl, 0.28f, 3, 2},
    {"bat", As<Bat>, kFlap, 0.3f},
    {"alien", As<Alien>, kWalk, 0.3f},
    {"eagle", As<eagle>, kFlap, 0.4f},
    {"skeleton", As<skeleton>, kWalk, 0.3f},
    {"duck", As<Duck>, kWalk, 0.2f},
    {"patrolguy", As<PatrolGuy>, kWalk, 0.2f},
    {"ghost", As<Ghost>, kHover, 0.2f},
    {"snail", As<Snail>, kCrawl, 0.3f},
    {"bluefrog", As<BlueFrog>, kIdle, 0.6f},
    {"driller", As<Driller>, kWalk, 0.35f},
    {"bluehead", As<slug>, kWalk, 0.24f, 3, 4},
    {"boomman", As<BoomMan>, kWalk, 0.2f},
    {"squirrel", As<Squirrel>, kWalk, 0.3f},
    {"rino", As<Rino>, kWalk, 0.8f},
    {"bigsnail", As<slug>, kCrawl, 0.08f, 3, 5},
    {"bigslime", As<Alien>, kCrawl, 0.18f, 4},
    {"bigbat", As<BigBat>, kFlap, 0.4f},
    {"blueturtle", As<BlueTurtle>, kWalk, 0.6f, 2, 2},
    {"octopus", As<octopus>, kHover, 0.3f},
    {"jumper", As<Jumper>, kIdle, 0.45f},
    {"crab", As<crab>, kWalk, 0.4f},
    {"froggy", As<Froggy>, kCrawl, 0.1f, 4},
    {"alienfly", As<eagle>, kHover, 0.3f},
    {"hideskel", As<HideSkel>, kWalk, 0.22f, 4},
    {"skelghost", As<SkelGhost>, kHover, 0.45f},
    {"hellbeast", As<BoomMan>, kWalk, 0.2f},
    {"teleghost", As<TeleGhost>, kHover, 0.15f, 4},
    {"sorcerer", AsSorcerer, kIdle, 0, 3.5f},
    {"hellgato", As<opossum>, kWalk, 0.6f},
    {"batfast", As<Bat>, kFlap, 0.6f},
    {"ghostdir", As<GhostDir>, kHover, 0.35f},
    {"ghoulburn", As<slug>, kWalk, 0.55f, 3, 2.5f},
};
// A missing or extra row stops the build, but two swapped rows do not: a new enemy type needs its
// row at the same place as in the enum.
static_assert(std::size(kBreeds) == static_cast<std::size_t>(EnemyType::END));

constexpr Burst kLandingDust{
    .picture = "Fx/dust", .count = 5, .speed = 90, .spread = 85, .color = {}, .at_once = false};
constexpr Color kInk = Color::Hex(0x2b1d3a);
constexpr float kBossSize = 1.3f;
/// A walker climbs out of the ground from this deep, behind the soil, which is drawn over it meanwhile.
constexpr float kRiseDepth = 0.3f;
constexpr int kRisingOrder = kit::kSceneryOrder + 1, kSoilOrder = 5;

/// Keeps a shadow on the ground below its parent, fading with height, for as long as `hit_box` is shown.
class GroundShadow : public Component {
public:
    explicit GroundShadow(Node& hit_box) : hit_box_(hit_box) {}

private:
    void Animate() override {
        // The shadow is a child of the root, so it cancels the root's height in the root's own
        // scale: at height 0.39 and scale 1.3 it sits at -0.3, which is 0.39 below the root.
        // Ground level is taken to be height 0.
        const Node& root = *node().Parent();
        const float height = root.position.y;
        node().position.y = -height / root.scale.y;
        node().tint.a = hit_box_->Shown() ? Lerp(1, 0.3f, height) : 0;
    }
    Ref<Node> hit_box_;
};

/// Keeps a monster behind the soil for as long as it is climbing out of it.
class BelowGround : public Component {
    void Created() override { node().order = kRisingOrder; }
    void Animate() override {
        // While the root still has its `EnemySpawn` the climb counts as unfinished. Once that is
        // gone, the normal order comes back and this component has no more to do.
        if (node().Get<EnemySpawn>()) return;
        node().order = orders::kMonsters;
        Remove();
    }
};

void EntrancePuff(Node& node) {
    node.order = orders::kEffects;
    node.Add<Particles>(Burst{.picture = "Fx/dust", .life = 0.6f, .speed = 110, .color = Color::Hex(0xc9b3f0)});
    node.Add<AutoDestroy>();
}

Panel& HpBar(Node& parent, Vec2 at) {
    Node& track = parent.Child("hp").Size(60, 11);
    track.position = at;
    track.order = orders::kEffects;
    track.Add<Panel>(kInk, 5);
    // Returns the inner fill rather than the track, so `Health` holds the coloured part.
    return track.Child().Size(55, 6).Add<Panel>(Color::Hex(0xff5a5f), 3);
}

void Choreograph(Monster& monster, const Clip& gait) {
    auto& anim = monster.node().Add<Animator>();
    anim.On("Shoot", kAttack);
    // A plant's shot is fired from within its attack clip. The raw pointer can be captured because
    // the plant and the animator sit on the same node.
    if (auto* plant = monster.node().Get<Plant>()) anim.Event(0.5f, [plant] { plant->Shoot(); });
    anim.On("Wall", kBump).On("Hide", kVanish).While("Shoot", 1, kAttack).While("Stop", 1, kIdle);
    anim.While("Jump", 1, kJump).While("Jumping", 1, kJump).While("Jumping", 2, kFall).Otherwise(gait);
    monster.anim = anim;
}

// Tells flyers by the identity of their gait clip, so giving a breed `kHover` or `kFlap` also
// changes its entrance and its `InAir` flag.
bool Flies(const Breed& breed) { return &breed.gait == &kFlap || &breed.gait == &kHover; }

void BuildMonster(Node& root, const Breed& breed) {
    root.name = breed.art;
    root.order = orders::kMonsters;

    // Nested nodes keep the movements apart: the entrance lifts `kind`, the flyer's swelling
    // scales `growing`, and the monster's own animator on `kind` drives the figure inside them.
    Node& kind = root.Child("kind");
    Node& growing = kind.Child();
    auto& figure = Figure::Build(growing.Child("figure"), "Monster/" + root.name);
    // The crown rides on the head, or on the body of a figure without one, and stays hidden until
    // `BossLook` shows it.
    Node& crown = figure.Attach(figure.node().Find("head") ? "head" : "body", "crown").Hide();
    crown.order = 1;
    crown.Add<Sprite>("Prop/crown");

    Monster& monster = breed.add_kind(kind);
    monster.Enable(false);
    monster.m_fSpeed = breed.speed;
    monster.JumpTimer = breed.jump_timer;
    monster.DirTimer = breed.dir_timer;
    monster.FirePos = kind.Child("muzzle");
    monster.FirePos->position = figure.Notes().WorldPoint("muzzle");
    monster.FloorEffect = root.Child("dust").Add<Particles>(kLandingDust);
    Choreograph(monster, breed.gait);

    const Rect box = figure.Notes().WorldBox("hitbox");
    Node& hit_box = root.Child("hit-box").Hide();
    hit_box.layer = layers::kMonster;
    // The hit box node sits at the box's centre, so the bar's offset below is half the height plus
    // a gap of 46 pixels.
    hit_box.position.y = box.Centre().y;
    hit_box.Add<Collider>(box.Size());
    auto& health = hit_box.Add<Health>();
    health.Imagerender = {kind};
    health.InAir = Flies(breed);  // Fliers take the hero's air damage.
    health.HpBar = HpBar(hit_box, {0, box.h / 2 + FromPixels(46)});
    monster.HitBox = hit_box;
    // As wide as the hit box, and invisible for as long as the hit box is hidden, so no shadow
    // shows during the entrance.
    kit::Shadow(root, box.w * kPixelsPerUnit).Add<GroundShadow>(hit_box);

    auto& spawn = root.Add<EnemySpawn>();
    if (Flies(breed)) {
        // A flyer swells out of a puff where it is placed.
        spawn.EnemyType = EnemySpawn::Entrance::DelayedAppearance;
        spawn.Body = root;
        growing.Add<Animator>().Otherwise(kEmerge);
    } else {
        spawn.EnemyType = EnemySpawn::Entrance::Rise;
        // Only `kind` starts below the ground; the root, the hit box and the shadow stay at ground
        // level.
        spawn.Body = kind;
        kind.position.y = -kRiseDepth;
        root.Add<BelowGround>();
    }
    spawn.myHealth = hit_box;
    spawn.Mon = monster;
    spawn.BossLook = [crown = Ref<Node>(crown)](Node& boss) {
        boss.scale = {kBossSize, kBossSize};
        crown->Show();
    };
    spawn.SpwanEffect = EntrancePuff;
}

void BuildDoor(Node& node) {
    node.name = "door";
    node.layer = layers::kPickup;
    node.order = orders::kProps;
    node.Add<Sprite>("Prop/door");
    // The offset is half the height of 0.4, so the collider's bottom edge rests on the node's
    // origin.
    node.Add<Collider>(Vec2{0.12f, 0.4f}, Vec2{0, 0.2f});
    node.Add<NextStageDoor>();
}

}  // namespace

void BuildStage(const kit::Shell& shell, Node& hero_root, Label& stage_text) {
    Node& cover = shell.covers.Child("story-cover").Hide();
    cover.Add<Panel>(kInk);

    auto& stage = shell.scene.world.Child("stage").Add<StageManager>();
    stage.player = hero_root;
    stage.StageText = stage_text;
    stage.LoadingSceneObj = cover;
    stage.RunObjects = {hero_root, shell.managers, shell.hud, shell.windows, shell.dialogs};
    stage.DamageText = DamageTextTemplate();
    // Returns false when there is no scenery for that chapter and room. A room without a "ground"
    // node is accepted; where there is one, it is moved in front of the rising monsters.
    stage.Room = [](Node& node, int chapter, int room) {
        if (!kit::Scenery(node, std::to_string(chapter), room)) return false;
        if (Node* soil = node.Find("ground")) soil->order = kSoilOrder;
        return true;
    };
    // The loop variable is a reference into the static table, so the captured `breed` stays valid
    // after the loop. With a copy it would dangle.
    for (const Breed& breed : kBreeds)
        stage.EnemyArray.emplace_back([&breed](Node& root) { BuildMonster(root, breed); });
    // Must come before the door is set: it gives `StagEndPrefabs` the size that `at` checks
    // against.
    AddStageObjects(stage);
    stage.StagEndPrefabs.at(StageManager::Door) = BuildDoor;
}

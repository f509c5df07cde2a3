/*
 * Builds the hero of a fight and the templates that every shot and effect is made from. A template
 * is a callable that dresses an empty node when it runs, so building the lists makes nothing in
 * the world. BuildHero first has BuildEffects hand the two template lists to EffectManager, where
 * the position in the list is the index, then puts together the hero's nodes and gives the Player
 * references to the parts it works with. The side of a shot picks its physics layer, and with it
 * what the shot can hit.
 */
#include "scenes/fight/hero.h"

#include "common/sound_manager.h"
#include "common/visual_helpers.h"
#include "data/saved.h"
#include "engine/scene/clock.h"
#include "fight/combat/bullet.h"
#include "fight/combat/effect_manager.h"
#include "fight/combat/layers.h"
#include "fight/combat/mic.h"
#include "fight/hero/player.h"
#include "scenes/kit/figures.h"

namespace {

using enum BUFFTYPE;
using enum Channel;

constexpr float kHeroStart = 0.3f;
// In world units, from 56 by 104 pixels; BuildHero raises the box by half its height so that its
// bottom edge lies on the hero's origin.
const Vec2 kHeroBody{FromPixels(56), FromPixels(104)};

/// Turns its node round and round.
class Spin : public Component {
public:
    explicit Spin(float degrees_a_second) : rate_(degrees_a_second) {}

private:
    // Scaled by the frame time, so the rate holds at any frame rate: 200 degrees a second makes a
    // full turn in 1.8 seconds. A negative rate turns the other way.
    void Frame() override { node().rotation.angle += rate_ * Clock::Delta(); }
    float rate_;
};

// Effects

Template Burst(::Burst burst, float seconds = 0.8f) {
    // Captured by value, since the template runs long after this call has returned. `seconds` must
    // outlast the burst's `life`, or the node goes while particles still show: the default 0.8
    // covers the longest life used here, 0.6.
    return [burst, seconds](Node& node) {
        node.order = orders::kEffects;
        node.Add<Particles>(burst);
        node.Add<AutoDestroy>(seconds);
    };
}

const Template kDeathPuff = Burst({.picture = "Fx/puff", .count = 10, .life = 0.5f, .speed = 170});
const Template kHitSpark =
    Burst({.picture = "Fx/spark", .count = 5, .life = 0.25f, .speed = 140, .last_scale = 0.2f}, 0.4f);
const Template kBlastSmoke =
    Burst({.picture = "Fx/puff", .count = 8, .life = 0.45f, .speed = 120, .color = Color::Hex(0xffd27a)});

/// By effect index: a monster's death, then the ticks of fire, poison, ice and thunder.
std::vector<Template> Effects() {
    return {kDeathPuff, Burst({.picture = "Fx/flame", .count = 6, .life = 0.45f, .speed = 90, .gravity = -200}),
            Burst({.picture = "Fx/bubble", .count = 6, .life = 0.6f, .speed = 70, .gravity = -120}),
            Burst({.picture = "Fx/snowflake", .count = 6, .life = 0.5f, .speed = 110}),
            Burst({.picture = "Fx/bolt", .count = 3, .life = 0.3f, .speed = 60, .first_scale = 1.3f})};
}

// Shots

enum class Mover { Straight, Arc, Fused, Returning };
// The values are the collision layers themselves, so a cast gives the layer. BuildFight lets
// neighbouring layers meet: a hero's shot meets monsters, while a monster's shot, lying on the
// monsters' own layer, meets the hero and the hero's attacks.
enum class Side { Hero = layers::kHeroAttack, Monsters = layers::kMonster };

/// All that one projectile is.
struct Projectile {
    // A view, not a copy: Shot copies this struct into its template, but not the characters, so
    // the name must be a literal or otherwise outlive the template. Designated initialisers must
    // also follow the order of these fields.
    std::string_view art;
    Side side = Side::Hero;
    Mover mover = Mover::Straight;
    float size = 0.05f;  ///< Of its hit box, in world units.
    int pierce = 1;
    BUFFTYPE debuff = NULL_BUFF;
    // Copied to the mover's `DestroyTime` even when left at 0, so it replaces whatever that
    // component starts with; `gravity` is treated the same way.
    float life = 0;
    float gravity = 0;
    float spin = 0;
    bool explodes = false;  ///< A bomb, which bursts on what it meets.
    std::string_view trail = {};
};

// Key times are fractions of the 0.35 seconds: the picture passes scale 1.1 at 0.175 seconds and
// starts to fade at 0.21.
const Clip kBlastGrowth{
    0.35f, false, {{"", Scale, {{0, 0.3f}, {0.5f, 1.1f}, {1, 1.25f}}}, {"", Alpha, {{0, 1}, {0.6f, 1}, {1, 0}}}}};

/// A burst that hurts what it touches as it grows, and is gone when it has faded.
Template Blast(Side side, float size, BUFFTYPE debuff, std::string_view art = "Fx/explosion",
               Color color = colors::kWhite) {
    return [=](Node& root) {
        root.order = orders::kEffects;
        Node& blast = root.Child("blast");
        blast.tag = tags::kShot;
        blast.layer = static_cast<int>(side);
        // The box sits on `blast` while the clip scales only `look`, so the hit area has its full
        // size from the start and does not grow with the picture.
        blast.Add<Collider>(Vec2{size, size});
        auto& payload = blast.Add<ExplodeMic>();
        // Out of reach on purpose: the end of the clip finishes the blast, not the number of
        // things it has hit.
        payload.DestroyCount = std::numeric_limits<int>::max();
        payload.BuffType = debuff;
        Node& look = blast.Child("look");
        look.scale = {size / FromPixels(160), size / FromPixels(160)};
        look.Add<Sprite>(art).color = color;
        // Fires at the clip's last key, when alpha has reached 0. The captured reference holds
        // because the payload sits on the parent of the node that plays the clip.
        look.Add<Animator>().Otherwise(kBlastGrowth).Event(1, [&payload] { payload.DestroyObj(); });
        blast.Child("sparks").Add<Particles>(::Burst{.picture = "Fx/spark", .count = 8, .life = 0.35f, .speed = 220});
        // Runs each time a blast is made, not when the template is built.
        SounPlay(Sfx::Blast);
    };
}

// Every exploding shot leaves this blast, which is on the hero's side whatever side the shot has.
// Rocket, Firework and SeedBomb, the ones that explode, are all the hero's.
const Template kBombBlast = Blast(Side::Hero, 0.4f, NULL_BUFF);

Template Shot(const Projectile& projectile) {
    return [projectile](Node& root) {
        root.order = orders::kEffects;
        Node& shot = root.Child("shot");
        shot.tag = tags::kShot;
        shot.layer = static_cast<int>(projectile.side);
        // Called on the spot, so that one reference to the common base can take the settings below
        // whichever mover was added. Straight leaves the switch and reaches the final return.
        Bullet& mover = [&]() -> Bullet& {
            switch (projectile.mover) {
                case Mover::Arc: return shot.Add<straightMicGravity>();
                case Mover::Fused: return shot.Add<straightMicGravityTimer>();
                case Mover::Returning: return shot.Add<Boomerang>();
                case Mover::Straight: break;
            }
            return shot.Add<straightMic>();
        }();
        mover.DestroyTime = projectile.life;
        mover.GravitySpeed = projectile.gravity;
        // Either branch adds exactly one payload; the pointer to the base lets pierce and debuff
        // be set once for both.
        Mic* payload = nullptr;
        if (projectile.explodes) {
            auto& bomb = shot.Add<ColCreateMic>();
            bomb.CreatePrefab = kBombBlast;
            bomb.DeathFx = kBlastSmoke;
            payload = &bomb;
        } else {
            payload = &shot.Add<Mic>();
            payload->DeathFx = kHitSpark;
        }
        payload->DestroyCount = projectile.pierce;
        payload->BuffType = projectile.debuff;
        // Swept, unlike the boxes of blasts and auras: a shot can be as small as 0.04 units and
        // might otherwise step over a target between two frames.
        shot.Add<Collider>(Vec2{projectile.size, projectile.size}).swept = true;
        Node& look = shot.Child("look");
        look.Add<Sprite>(projectile.art);
        // On the look alone, so the hit box and the trail do not turn with the picture.
        if (projectile.spin != 0) look.Add<Spin>(projectile.spin);
        if (!projectile.trail.empty()) {
            // One particle every 0.04 seconds, each living 0.3, keeps about seven or eight in the
            // trail.
            shot.Child("trail").Add<Particles>(::Burst{.picture = projectile.trail,
                                                       .count = 1,
                                                       .life = 0.3f,
                                                       .speed = 20,
                                                       .direction = 180,
                                                       .spread = 30,
                                                       .period = 0.04f});
        }
    };
}

constexpr int kAll = std::numeric_limits<int>::max();
constexpr float kSmall = 0.04f, kLarge = 0.09f;

/// By projectile index; see `shots`.
std::vector<Template> Projectiles() {
    // Sized up front, so the lines below may come in any order and `at` throws on an index out of
    // range. A new entry in `shots` that gets no line here stays an empty template.
    std::vector<Template> all(shots::Count);
    const auto set = [&](int index, const Projectile& projectile) { all.at(index) = Shot(projectile); };
    set(shots::Nova, {.art = "Shot/nova", .size = kLarge, .pierce = kAll, .spin = 360});
    set(shots::Seed, {.art = "Shot/seed", .side = Side::Monsters});
    set(shots::Bullet, {.art = "Shot/bullet", .size = kSmall});
    set(shots::Pellet, {.art = "Shot/pellet", .size = kSmall, .life = 0.45f});
    set(shots::Slug, {.art = "Shot/slug", .pierce = 3});
    set(shots::Rocket, {.art = "Shot/rocket", .explodes = true, .trail = "Fx/puff"});
    set(shots::MonsterBomb, {.art = "Shot/bomb", .side = Side::Monsters, .spin = -240});
    set(shots::Acorn, {.art = "Shot/acorn", .side = Side::Monsters, .spin = -360});
    // These five have no mover and burst where they are made. Being on the hero's side, they hurt
    // monsters. The four with a debuff share the ring picture and differ by colour.
    all.at(shots::DeathBoom) = Blast(Side::Hero, 0.45f, NULL_BUFF);
    all.at(shots::DeathIce) = Blast(Side::Hero, 0.4f, ICE_DEBUFF, "Fx/ring", Color::Hex(0x9fe6ff));
    all.at(shots::DeathThunder) = Blast(Side::Hero, 0.4f, THUNDER_DEBUFF, "Fx/ring", Color::Hex(0xfff07a));
    all.at(shots::DeathFire) = Blast(Side::Hero, 0.4f, FIRE_DEBUFF, "Fx/ring", Color::Hex(0xff8a4a));
    all.at(shots::DeathPoison) = Blast(Side::Hero, 0.4f, POISON_DEBUFF, "Fx/ring", Color::Hex(0x9be36b));
    set(shots::Orb, {.art = "Shot/orb", .side = Side::Monsters});
    set(shots::Banana, {.art = "Shot/banana", .mover = Mover::Arc, .gravity = 0.02f, .spin = 540});
    set(shots::Energy, {.art = "Shot/energy", .trail = "Fx/sparkle"});
    set(shots::Arrow, {.art = "Shot/arrow", .pierce = 2});
    set(shots::Dart, {.art = "Shot/dart"});
    set(shots::Fireball, {.art = "Shot/fireball", .debuff = FIRE_DEBUFF, .trail = "Fx/flame"});
    set(shots::Flame, {.art = "Shot/flame", .pierce = 2, .debuff = FIRE_DEBUFF, .life = 0.5f});
    set(shots::Frost, {.art = "Shot/frost", .debuff = ICE_DEBUFF, .trail = "Fx/snowflake"});
    set(shots::Venom, {.art = "Shot/venom", .debuff = POISON_DEBUFF});
    set(shots::IceShard, {.art = "Shot/ice-shard", .debuff = ICE_DEBUFF});
    set(shots::Spark, {.art = "Shot/spark", .debuff = THUNDER_DEBUFF});
    set(shots::Lightning, {.art = "Shot/lightning", .size = kLarge, .pierce = kAll, .debuff = THUNDER_DEBUFF});
    // Fireworks climb ever faster, and burst on what they meet.
    set(shots::Firework,
        {.art = "Shot/firework", .mover = Mover::Arc, .gravity = -0.06f, .explodes = true, .trail = "Fx/sparkle"});
    set(shots::Wind, {.art = "Shot/wind", .size = kLarge, .pierce = 3, .life = 0.6f});
    set(shots::Boomerang,
        {.art = "Shot/bullet", .mover = Mover::Returning, .size = kLarge, .pierce = kAll, .spin = 900});
    set(shots::Thrown, {.art = "Shot/dart", .spin = 900});
    set(shots::ThrownPiercing, {.art = "Shot/dart", .size = kLarge, .pierce = 4, .spin = 900});
    set(shots::Lob, {.art = "Shot/seed", .mover = Mover::Arc, .spin = 500});
    set(shots::SeedBomb, {.art = "Shot/seed", .mover = Mover::Fused, .size = kLarge, .explodes = true});
    return all;
}

// The hero

const Clip kFade{0.3f, false, {{"", Alpha, {{0, 0.8f}, {1, 0}}}, {"", ScaleX, {{0, 1}, {1, 1.4f}}}}};

void DashTrail(Node& node) {
    node.order = orders::kHero - 1;
    node.Add<Sprite>("Fx/dash").color = colors::kWhite.WithAlpha(0.8f);
    // Added to the position the node already has, and about half the height of the hero's body.
    node.position.y += FromPixels(50);
    node.Add<Animator>().Otherwise(kFade);
    // As long as kFade, so the node goes just as it turns invisible.
    node.Add<AutoDestroy>(0.3f);
}

/// An aura circle: a ball that circles the hero and gives its debuff to each monster that it passes.
Node& Circle(Node& root, std::string_view art, BUFFTYPE debuff, float phase) {
    Node& centre = root.Child(std::string(art)).Hide();
    centre.position.y = FromPixels(64);
    centre.rotation.angle = phase;
    // Turning the centre carries the ball along a circle of radius 0.17. The ball's own -400 adds
    // to this 200, so on screen it turns at -200 degrees a second.
    centre.Add<Spin>(200);  // The ball goes round the hero.
    Node& ball = centre.Child("ball");
    ball.position.x = 0.17f;
    ball.order = orders::kEffects;
    ball.tag = tags::kAura;
    ball.layer = layers::kHeroAttack;
    ball.Add<Sprite>("Fx/" + std::string(art));
    ball.Add<Collider>(Vec2{0.09f, 0.09f});
    ball.Add<Mic>().BuffType = debuff;
    ball.Add<Spin>(-400);
    return centre;
}

Particles& Glow(Node& root, std::string name, ::Burst burst) {
    Node& node = root.Child(std::move(name));
    node.position.y = FromPixels(55);
    node.order = orders::kEffects;
    // Set on this function's own copy of the burst, so callers need not give it.
    burst.at_once = false;
    return node.Add<Particles>(burst);
}

/// The spawner of every shot and effect, and the looks of a hit.
void BuildEffects(const kit::Shell& shell) {
    auto& materials = shell.managers.Add<MaterialManager>();
    materials.MatArray = {Material{}, Material{colors::kWhite.WithAlpha(0.75f)}, Material{Color::Hex(0xff3b3b, 0.75f)}};

    // A child of the world, not of the hero, so that what is made under it does not move along
    // with the hero.
    Node& root = shell.scene.world.Child("effects");
    root.order = orders::kEffects;
    auto& effects = shell.managers.Add<EffectManager>();
    effects.FxTrans = root;
    effects.MicArray = Projectiles();
    effects.FxArray = Effects();
}

}  // namespace

Player& BuildHero(const kit::Shell& shell) {
    BuildEffects(shell);
    Node& root = shell.scene.world.Child("hero");
    root.position.x = kHeroStart;
    root.order = orders::kHero;
    kit::Shadow(root, 70);

    // Apart from the root, so that turning this node affects the figure and the weapons but not
    // the body, auras or glows. BuildFight takes the parent of the Player's node as the hero's
    // root, so the Player must stay on a direct child of it.
    Node& facing = root.Child("player");
    auto& player = facing.Add<Player>();
    const kit::Actor actor = kit::Hero(facing.Child("figure"), saved::kSkinNum.Get());
    player.anim = actor.anim;
    player.Hand = actor.figure.Attach("arm-front", "hand");
    player.ParWeapon = facing.Child("weapons");
    player.Effect = DashTrail;

    Node& body = root.Child("body");
    body.tag = tags::kHero;
    body.layer = layers::kHeroBody;
    body.position.y = kHeroBody.y / 2;
    body.Add<Collider>(kHeroBody);
    auto& health = body.Add<Health>();
    health.Imagerender = {actor.node};
    // Must be set before BuildHud runs, as that passes it on to the FightUIManager.
    player.PlayerHealth = health;

    // Fire, ice, poison, thunder: not the order of Effects, which has poison before ice, so an
    // index into one does not fit the other. The phases start the balls a quarter turn apart.
    player.CircleObj = {Circle(root, "aura-fire", FIRE_DEBUFF, 0), Circle(root, "aura-ice", ICE_DEBUFF, 90),
                        Circle(root, "aura-poison", POISON_DEBUFF, 180),
                        Circle(root, "aura-thunder", THUNDER_DEBUFF, 270)};
    // A single particle with no speed: one picture that swells from 0.9 to 1.1 over two seconds.
    player.SuperFx = Glow(root, "shield",
                          {.picture = "Fx/shield",
                           .count = 1,
                           .life = 2,
                           .speed = 0,
                           .first_scale = 0.9f,
                           .last_scale = 1.1f,
                           .color = colors::kWhite.WithAlpha(0.7f)});
    player.DamUpFx = Glow(root, "damage-up",
                          {.picture = "Fx/glow", .count = 6, .life = 2, .speed = 30, .color = Color::Hex(0xff5a5f)});
    player.CriUpFx =
        Glow(root, "critical-up",
             {.picture = "Fx/sparkle", .count = 10, .life = 2, .speed = 50, .color = Color::Hex(0xffe86b)});
    player.FloorEffect =
        Glow(root, "dust", {.picture = "Fx/dust", .count = 6, .life = 0.5f, .speed = 90, .spread = 80});
    // Glow puts its node 55 pixels up; the dust belongs at the feet, so it is brought back down.
    player.FloorEffect->node().position.y = 0;
    return player;
}

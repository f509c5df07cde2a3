/*
 * Maps an item number to a template that equips a weapon node for it. `WeaponTemplate` finds the
 * item's row in `kArms`, and `Build` picks a builder by the row's kind, which adds the skill
 * component and wires up its hit box or muzzle, its animators and its art. The art hangs on the
 * hero's hand when there is one, outside the weapon's own nodes, so `HeldArt` ties its life to the
 * weapon. Fields that all skills share are set last, in one place.
 */
#include "engine/graphics/sprite.h"
#include "fight/combat/layers.h"
#include "fight/hero/melee_weapons.h"
#include "fight/hero/player.h"
#include "fight/hero/ranged_weapons.h"
#include "scenes/fight/hero.h"

namespace {

using enum BUFFTYPE;
using enum Channel;

enum class Kind { Sword, DoubleSword, Spear, Stay, Gun, DoubleGun, OverGun, ShootGun, Throw };

/// All that one weapon is. Lengths are world units.
struct Details {
    // The first number is the length ahead of the hero and the second the height. Guns and thrown
    // weapons ignore it.
    Vec2 reach{0.22f, 0.24f};  ///< The hit box of a blade, or where a lingering weapon reaches.
    int shot = shots::Bullet;
    // Read for `Stay`, `Throw` and the guns built by `Volley`; blades and the plain `Gun` kind
    // ignore it. A `Throw` row that leaves it out would get two launch points.
    int count = 2;  ///< Strikes, shots, pulses or things thrown.
    float spread = 10;
    float tilt = 0;  ///< The spray's angle.
    // Only a spear reads it.
    bool twice = false;
    // Like `gravity` below, read only by `Thrower`.
    float life = 0.5f;  ///< Of a thrown thing.
    float gravity = 0;
    // When false, `ThrowImage` is left unset, though the hand still shows the held picture.
    bool thrown_looks_held = true;
    // Has to be set in each `Stay` row, since it names the picture of the cloud's particles.
    std::string_view lingers = {};  ///< What a lingering weapon shows.
};
struct Arm {
    // Also picks the picture under "Held/" and becomes the skill's `WeaponIndex`, so it has to
    // agree with the item data and the art. Of two rows with the same number, the first would be
    // used.
    int item;
    Kind kind;
    BUFFTYPE debuff = NULL_BUFF;
    Details is = {};
};

using enum Kind;

// clang-format off
constexpr Arm kArms[] = {
    {0, Sword},
    {1, Gun, NULL_BUFF, {.spread = 4}},
    {2, Sword, NULL_BUFF, {.reach = {0.3f, 0.3f}}},
    {3, Sword, NULL_BUFF, {.reach = {0.3f, 0.2f}}},
    {4, Gun, NULL_BUFF, {.spread = 7}},
    {5, Gun, NULL_BUFF, {.shot = shots::Slug, .spread = 2}},
    {13, Gun, NULL_BUFF, {.shot = shots::Slug, .spread = 1}},
    {14, DoubleGun, NULL_BUFF, {.count = 7, .spread = 6}},
    {15, DoubleGun, NULL_BUFF, {.spread = 4}},
    {16, ShootGun, NULL_BUFF, {.shot = shots::Pellet, .count = 6, .spread = 14}},
    {17, ShootGun, NULL_BUFF, {.shot = shots::Pellet, .count = 6, .spread = 12, .tilt = -18}},
    {18, Gun, NULL_BUFF, {.shot = shots::Rocket, .spread = 2}},
    {19, OverGun, NULL_BUFF, {.shot = shots::Banana, .count = 10, .spread = 4}},
    {20, Sword, NULL_BUFF, {.reach = {0.2f, 0.2f}}},
    {21, Sword, NULL_BUFF, {.reach = {0.2f, 0.22f}}},
    {22, Spear, NULL_BUFF, {.reach = {0.34f, 0.1f}}},
    {23, Throw, NULL_BUFF, {.shot = shots::Thrown, .count = 1, .life = 0.6f}},
    {24, Sword, NULL_BUFF, {.reach = {0.26f, 0.26f}}},
    {25, Sword},
    {26, Sword, NULL_BUFF, {.reach = {0.32f, 0.3f}}},
    {27, DoubleSword, NULL_BUFF, {.reach = {0.2f, 0.2f}}},
    {28, Sword, NULL_BUFF, {.reach = {0.2f, 0.2f}}},
    {29, Sword, NULL_BUFF, {.reach = {0.42f, 0.36f}}},
    {30, Sword, NULL_BUFF, {.reach = {0.26f, 0.24f}}},
    {31, Sword, NULL_BUFF, {.reach = {0.28f, 0.26f}}},
    {32, Gun, NULL_BUFF, {.spread = 3}},
    {33, Gun, NULL_BUFF, {.shot = shots::Rocket, .spread = 4}},
    {34, DoubleGun, NULL_BUFF, {.shot = shots::Rocket, .spread = 4}},
    {100, Sword, FIRE_DEBUFF},
    {101, DoubleSword, FIRE_DEBUFF, {.reach = {0.18f, 0.2f}}},
    {102, Stay, FIRE_DEBUFF, {.reach = {0.5f, 0.14f}, .count = 15, .lingers = "Fx/flame"}},
    {103, Throw, POISON_DEBUFF, {.shot = shots::Dart, .count = 1, .life = 0.7f, .thrown_looks_held = false}},
    {104, Throw, NULL_BUFF, {.shot = shots::Dart, .count = 1, .life = 0.7f, .thrown_looks_held = false}},
    {105, Throw, NULL_BUFF, {.shot = shots::ThrownPiercing, .count = 1, .life = 0.8f}},
    {106, Gun, FIRE_DEBUFF, {.shot = shots::Fireball}},
    {107, Throw, NULL_BUFF, {.shot = shots::Lob, .count = 1, .spread = 4, .life = 1.2f, .gravity = 0.02f}},
    {108, Gun, THUNDER_DEBUFF, {.shot = shots::Lightning, .spread = 2}},
    {109, Throw, NULL_BUFF, {.shot = shots::Boomerang, .count = 1, .spread = 3, .life = 3}},
    {110, Throw, NULL_BUFF, {.shot = shots::ThrownPiercing, .count = 2, .life = 0.8f}},
    {111, Gun, NULL_BUFF, {.shot = shots::Arrow, .spread = 2}},
    {112, DoubleGun, NULL_BUFF, {.shot = shots::Energy, .count = 3, .spread = 6}},
    {113, Throw, POISON_DEBUFF, {.shot = shots::SeedBomb, .count = 1, .spread = 4, .life = 1.3f, .gravity = 0.01f, .thrown_looks_held = false}},
    {114, Gun, POISON_DEBUFF, {.shot = shots::Venom}},
    {115, DoubleGun, POISON_DEBUFF, {.shot = shots::Venom, .count = 3}},
    {116, Stay, THUNDER_DEBUFF, {.reach = {0.3f, 0.18f}, .count = 1, .lingers = "Fx/bolt"}},
    {117, ShootGun, NULL_BUFF, {.shot = shots::Wind, .count = 4, .spread = 16}},
    {118, ShootGun, NULL_BUFF, {.shot = shots::Flame, .count = 5, .spread = 16}},
    {119, Stay, ICE_DEBUFF, {.reach = {0.5f, 0.14f}, .count = 15, .lingers = "Fx/snowflake"}},
    {120, Stay, POISON_DEBUFF, {.reach = {0.5f, 0.14f}, .count = 15, .lingers = "Fx/bubble"}},
    {121, ShootGun, NULL_BUFF, {.shot = shots::Firework, .count = 4, .spread = 12}},
    {122, Gun, ICE_DEBUFF, {.shot = shots::Frost}},
    {123, DoubleSword, ICE_DEBUFF, {.reach = {0.18f, 0.2f}}},
    {124, Throw, NULL_BUFF, {.shot = shots::Thrown, .count = 1, .life = 0.6f}},
    {125, Sword, ICE_DEBUFF, {.reach = {0.26f, 0.26f}}},
    {126, Throw, FIRE_DEBUFF, {.shot = shots::ThrownPiercing, .count = 1, .life = 0.8f}},
    {127, Throw, THUNDER_DEBUFF, {.shot = shots::Dart, .count = 1, .life = 0.7f, .thrown_looks_held = false}},
    {128, Throw, NULL_BUFF, {.shot = shots::Dart, .count = 1, .spread = 2, .life = 0.9f, .thrown_looks_held = false}},
    {129, Throw, ICE_DEBUFF, {.shot = shots::Dart, .count = 1, .life = 0.7f, .thrown_looks_held = false}},
    {130, Spear, THUNDER_DEBUFF, {.reach = {0.38f, 0.1f}, .twice = true}},
    {131, Sword, POISON_DEBUFF, {.reach = {0.34f, 0.3f}}},
};
// clang-format on

constexpr float kGripHeight = 0.13f, kBladeGap = 0.02f, kNozzle = 0.09f;
const float kSlashSize = FromPixels(150);

// The resting state of each slash picture: alpha 0 between strikes.
const Clip kHidden{1, false, {{"", Alpha, {{0, 0}}}}};
// Turns the slash from one angle to the other while it brightens over the first quarter and then
// fades out. A `flip` of -1 mirrors the picture, so that a swing the other way, such as -50 to 40,
// has its curve facing the right way.
Clip Slash(float from, float to, float flip) {
    return {0.18f,
            false,
            {{"", Alpha, {{0, 0.2f}, {0.25f, 1}, {1, 0}}},
             {"", Angle, {{0, from}, {1, to}}},
             {"", ScaleY, {{0, flip}}},
             {"", ScaleX, {{0, 0.7f}, {0.4f, 1.1f}, {1, 1}}}}};
}
// One for each step of the combo, read as `step - 1` by the loop in `SlashLook`, which runs to 3.
// A fourth step needs both changed.
const Clip kSlashes[] = {Slash(50, -40, 1), Slash(-50, 40, -1), Slash(20, -20, 1)};
const Clip kThrust{0.2f, false, {{"", Alpha, {{0, 0.3f}, {0.3f, 1}, {1, 0}}}, {"", X, {{0, -30}, {0.5f, 10}}}}};
const Clip kPoke{0.2f, false, {{"", X, {{0, 0}, {0.3f, 26}, {1, 0}}}}};
const Clip kRecoil{0.12f, false, {{"", X, {{0, 0}, {0.2f, -9}, {1, 0}}}, {"", Angle, {{0, 0}, {0.2f, 8}, {1, 0}}}}};

/// The colour of a blade's slash, by the debuff that it carries.
Color SlashColor(BUFFTYPE debuff) {
    // Without a debuff the tint is white, which leaves the picture's own colours as they are.
    switch (debuff) {
        case FIRE_DEBUFF: return Color::Hex(0xffa15c);
        case ICE_DEBUFF: return Color::Hex(0x9fe6ff);
        case POISON_DEBUFF: return Color::Hex(0xa8e878);
        case THUNDER_DEBUFF: return Color::Hex(0xfff07a);
        default: return colors::kWhite;
    }
}

/// Shows the weapon's art in the hero's hand while the weapon is shown, and takes it away with the weapon. Art that
/// the weapon shows itself, such as the things it still has to throw, only goes with it.
class HeldArt : public Component {
public:
    HeldArt(Node& art, bool shown_by_weapon) : art_(art), shown_by_weapon_(shown_by_weapon) {}

private:
    void Enabled() override {
        // Art that the weapon shows itself is left alone here, or things already thrown would
        // reappear in the hand.
        if (!shown_by_weapon_) art_->Show();
    }
    void Disabled() override {
        // The art belongs to the hand's nodes and may be gone before the weapon is, so the
        // reference is checked here and in `Destroyed`.
        if (art_) art_->Hide();
    }
    void Destroyed() override {
        if (art_) art_->Destroy();
    }
    Ref<Node> art_;
    bool shown_by_weapon_;
};

/// A node that follows the hero's hand, or one on the weapon when there is no hero.
Node& Held(Node& weapon, std::string name, bool shown_by_weapon = false) {
    const Player* player = weapon.GetAbove<Player>();
    // Without a hand the art is the weapon's own child, and is hidden and destroyed along with it,
    // so it needs no `HeldArt`.
    if (!player || !player->Hand) return weapon.Child(std::move(name));
    Node& art = player->Hand->Child(std::move(name));
    art.order = 1;
    // Added to the weapon and not to the art, because it is the weapon's being enabled, disabled
    // or destroyed that the art has to follow.
    weapon.Add<HeldArt>(art, shown_by_weapon);
    return art;
}

Node& HitBox(Node& weapon, Vec2 reach) {
    Node& box = weapon.Child("hit-box");
    box.tag = tags::kMelee;
    box.layer = layers::kHeroAttack;
    // The near edge stays at `kBladeGap` whatever the reach: a reach of 0.3 puts the centre at
    // 0.17, and the box runs from 0.02 to 0.32.
    box.position = {reach.x / 2 + kBladeGap, kGripHeight};
    // Starts disabled, so that merely holding the weapon hurts nothing. The skill gets this
    // collider as its `SkillObject`.
    box.Add<Collider>(reach).Enable(false);
    return box;
}

// The picture is a child of the hit box and so centred on it, which keeps what is seen in line
// with what is hit.
Animator& SlashLook(Node& box, Vec2 reach, bool thrust, BUFFTYPE debuff) {
    Node& slash = box.Child("slash");
    slash.order = orders::kEffects;
    slash.tint = SlashColor(debuff);
    Animator& anim = slash.Add<Animator>();
    if (thrust) {
        slash.Add<Sprite>("Fx/thrust");
        // A thrust is stretched only in length, by the reach, and keeps its thickness.
        slash.scale = {reach.x / FromPixels(144), 1};
        anim.On("atk", kThrust);
    } else {
        slash.Add<Sprite>("Fx/slash");
        // A swing is scaled evenly by the height of the reach, not its length: 0.36 looks one and
        // a half times as large as 0.24.
        slash.scale = {reach.y / kSlashSize * 1.3f, reach.y / kSlashSize * 1.3f};
        // A swing is chosen by the value of "atk", from 1 to 3, while the thrust above is set off
        // by "atk" as a trigger.
        for (int step = 1; step <= 3; ++step) anim.While("atk", step, kSlashes[step - 1]);
    }
    anim.Otherwise(kHidden);
    return anim;
}

// Gives the hero's own animator when there is one, so the arm moves with the attack. Otherwise the
// weapon gets an animator without clips, so that `WeaponAnim` still has something to refer to.
Animator& Swinger(Node& weapon) {
    if (const Player* player = weapon.GetAbove<Player>(); player && player->anim) return *player->anim;
    return weapon.Add<Animator>();
}

// Builds swords and spears alike; the kind decides between a thrust and a swing, both for the
// slash and for what moves the weapon. The concrete type is returned so that the caller can set
// fields of its own, as `Build` does for the spear.
template <class Blade>
Blade& Melee(Node& weapon, const Arm& arm) {
    auto& blade = weapon.Add<Blade>();
    Node& box = HitBox(weapon, arm.is.reach);
    blade.SkillObject = box.Get<Collider>();
    const bool thrusts = arm.kind == Spear;
    blade.SlashAnim = SlashLook(box, arm.is.reach, thrusts, arm.debuff);
    Node& held = Held(weapon, "held");
    held.template Add<Sprite>(Picture::Find("Held/", arm.item));
    // A blade swings with the hero's arm; a spear is driven straight ahead.
    blade.WeaponAnim = thrusts ? held.template Add<Animator>().On("atk", kPoke) : Swinger(weapon);
    return blade;
}

Skill& Lingering(Node& weapon, const Arm& arm) {
    auto& stay = weapon.Add<StayWeapon>();
    Node& box = HitBox(weapon, arm.is.reach);
    stay.SkillObject = box.Get<Collider>();
    stay.ShootCount = arm.is.count;
    Node& cloud = weapon.Child("lingering");
    cloud.position = {kNozzle, kGripHeight};
    cloud.order = orders::kEffects;
    const float seconds = 0.35f;
    // The speed is the distance from the nozzle to the end of the reach over the particle's life,
    // so the cloud ends where the weapon stops hitting: for a reach of 0.5, 0.41 units in 0.35
    // seconds. A reach shorter than `kNozzle` would make the speed negative.
    cloud.Add<Particles>(::Burst{.picture = arm.is.lingers,
                                 .count = 3,
                                 .life = seconds,
                                 .speed = (arm.is.reach.x - kNozzle) * kPixelsPerUnit / seconds,
                                 .direction = 0,
                                 .spread = 10,
                                 .first_scale = 0.6f,
                                 .last_scale = 1.4f,
                                 .period = 0.04f});
    stay.ParticleObj = cloud;
    // The cloud hangs on the weapon, not on this art, so it keeps its place when the hand moves.
    Held(weapon, "held").Add<Sprite>(Picture::Find("Held/", arm.item));
    return stay;
}

template <class Launcher>
Launcher& Ranged(Node& weapon, const Arm& arm) {
    auto& gun = weapon.Add<Launcher>();
    gun.Bulletindex = arm.is.shot;
    gun.Angle = arm.is.spread;
    const Picture art = Picture::Find("Held/", arm.item);
    Node& held = Held(weapon, "held");
    held.Add<Sprite>(art);
    // A child of the held art, so the muzzle follows both the hand and the recoil.
    Node& muzzle = held.Child("muzzle");
    // The point comes from the picture's own notes, so each gun's art needs a "muzzle" point where
    // its barrel ends.
    muzzle.position = art.WorldPoint("muzzle");
    muzzle.order = orders::kEffects;
    gun.Muzzle = muzzle;
    gun.WeaponAnim = held.Add<Animator>().On("atk", kRecoil);
    // `at_once` is false, so the flash does not go off when the weapon is built but waits for the
    // gun to play it.
    gun.particle = muzzle.Add<Particles>(
        ::Burst{.picture = "Fx/muzzle", .count = 1, .life = 0.08f, .speed = 0, .last_scale = 1.2f, .at_once = false});
    return gun;
}

/// A gun whose attack is a series of shots.
template <class Launcher>
Launcher& Volley(Node& weapon, const Arm& arm) {
    auto& gun = Ranged<Launcher>(weapon, arm);
    gun.ShootCount = arm.is.count;
    return gun;
}

ThrowSkill& Thrower(Node& weapon, const Arm& arm) {
    auto& hand = weapon.Add<ThrowSkill>();
    hand.Bulletindex = arm.is.shot;
    hand.Angle = arm.is.spread;
    hand.Destroytiemr = arm.is.life;
    hand.Gravitypower = arm.is.gravity;
    hand.WeaponAnim = Swinger(weapon);
    const Picture art = Picture::Find("Held/", arm.item);
    if (arm.is.thrown_looks_held) hand.ThrowImage = art;
    for (int point = 0; point < arm.is.count; ++point) {
        // One node for each thing to throw, showing the weapon's art. Passing true leaves it to
        // the skill to show them again, through `SpawnPos`.
        Node& launch = Held(weapon, "launch-" + std::to_string(point), true);
        // Stacks the launch points: with a count of 2, the first is at 0 and the second 18 pixels
        // above it.
        launch.position.y = FromPixels(18) * static_cast<float>(point);
        launch.Add<Sprite>(art);
        hand.SpawnPos.emplace_back(launch);
    }
    return hand;
}

Skill& Build(Node& weapon, const Arm& arm) {
    switch (arm.kind) {
        case Sword: return Melee<SwordSkill>(weapon, arm);
        case DoubleSword: return Melee<DoubleSwordSkill>(weapon, arm);
        case Spear: {
            auto& spear = Melee<SpearSkill>(weapon, arm);
            spear.DoubleAtk = arm.is.twice;
            return spear;
        }
        case Stay: return Lingering(weapon, arm);
        // The leading colons name the skill class; a bare `Gun` here is the enumerator brought in
        // by `using enum Kind`. The same goes for the other guns.
        case Gun: return Ranged<::Gun>(weapon, arm);
        case DoubleGun: return Volley<::DoubleGun>(weapon, arm);
        case OverGun: return Volley<::OverGun>(weapon, arm);
        case ShootGun: {
            auto& spray = Volley<::ShootGun>(weapon, arm);
            spray.AddAngle = arm.is.tilt;
            return spray;
        }
        case Throw: return Thrower(weapon, arm);
    }
    // Each kind returns above, so only a value outside the enum gets here. The function still has
    // to return a reference, and a plain `Skill` serves.
    return weapon.Add<Skill>();
}

}  // namespace

// Gives an empty template for an item that has no row, so a caller has to allow for that. The
// returned template keeps a pointer into `kArms`, which is static and outlives it, and it can be
// run for any number of weapon nodes.
Template WeaponTemplate(int item) {
    const auto* arm = std::ranges::find(kArms, item, &Arm::item);
    if (arm == std::end(kArms)) return {};
    return [arm](Node& weapon) {
        weapon.name = "weapon-" + std::to_string(arm->item);
        Skill& skill = Build(weapon, *arm);
        // Set here for each kind, so a new builder need not do it. The debuff reaches the skill
        // here, while a blade's slash took its colour from the same row earlier.
        skill.WeaponIndex = arm->item;
        skill.BuffType = arm->debuff;
    };
}

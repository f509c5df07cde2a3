/*
 * Moves shots along their own axis, ends them at the map's bounds, and turns bombs into blasts.
 * The frame methods combine the same steps: Moving advances, Fall adds a drop, WallDestroy removes
 * what has left the map. Timeouts, walls and spent hit counts destroy the parent, which takes the
 * whole shot with it.
 */
#include "data/global_data.h"
#include "engine/physics/physics.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene.h"
#include "fight/combat/bullet.h"
#include "fight/combat/layers.h"
#include "fight/combat/mic.h"

namespace {

constexpr float kFloor = -0.05f, kCeiling = 1.2f;
constexpr float kFallRate = 60;
/// A bomb's fuse is lit this long after it is thrown, and it goes off this long before its time is up.
constexpr float kFuseDelay = 1, kFuseLead = 0.1f;
constexpr float kBoomerangBrake = -15, kBoomerangTurn = 0.5f;

}  // namespace

void Bullet::Started() {
    if (DestroyTime != 0) node().Parent()->DestroyAfter(DestroyTime);
}

void Bullet::Moving() {
    const Vec2 axis = node().WorldTransform().x_axis;
    const float length = axis.Length();
    if (length == 0) return;
    node().SetWorldPosition(node().WorldPosition() + axis * (Speed * Clock::Delta() / length));
}

void Bullet::MovingGravity(float timer) {
    const Vec2 at = node().WorldPosition();
    node().SetWorldPosition({at.x, at.y - kFallRate * timer * Clock::Delta()});
}

// The timer keeps growing, so the drop quickens: at GravitySpeed 1, a shot falls at 6 units a
// second after 0.1 seconds and at 12 after 0.2.
void Bullet::Fall() {
    if (GravitySpeed == 0) return;
    tiemr += Clock::Delta() * GravitySpeed;
    MovingGravity(tiemr);
}

bool Bullet::CheckWall() const {
    const Vec2 at = node().WorldPosition();
    return at.x > GlobalData::MapMax || at.x < GlobalData::MapMin || at.y < kFloor || at.y > kCeiling;
}

void Bullet::WallDestroy() {
    if (!CheckWall()) return;
    if (auto* payload = node().Get<Mic>()) {
        payload->SetOneCount();
        payload->CountDown();
    } else {
        node().Parent()->Destroy();
    }
}

void straightMic::Frame() {
    Moving();
    WallDestroy();
}

void straightMicGravity::Frame() {
    Moving();
    Fall();
    WallDestroy();
}

void straightMicGravityTimer::Enabled() {
    After("DelayEvent", kFuseDelay, [this] { DelayEvent(); });
}

// With a DestroyTime of 3, this runs at 1 second and sets the bomb off 1.9 seconds later, at 2.9,
// just before its time is up.
void straightMicGravityTimer::DelayEvent() {
    if (auto* bomb = node().Get<ColCreateMic>())
        bomb->After("OnBoom", DestroyTime - kFuseDelay - kFuseLead, [bomb] { bomb->OnBoom(); });
}

// Out of bounds, the bomb stays put instead of being destroyed, so it lies on the ground until it
// goes off.
void straightMicGravityTimer::Frame() {
    if (CheckWall()) return;
    Moving();
    Fall();
}

void Boomerang::Frame() {
    Moving();
    tiemr += Clock::Delta();
    // The brake grows with the timer and takes about 1.9 off Speed by the turn: 3 becomes 1.1,
    // flips to -1.1, and the same brake then hastens the return.
    Speed += tiemr * kBoomerangBrake * Clock::Delta();
    WallDestroy();
    if (tiemr >= kBoomerangTurn && !RecoverCheck) {
        tiemr = 0;
        RecoverCheck = true;
        Speed = -Speed;
    }
}

// With a count of 2, the first call only lowers it and the second ends the shot. The node is still
// read after Destroy for the effect's place.
void Mic::CountDown() {
    if (--DestroyCount > 0 || node().Doomed()) return;
    node().Parent()->Destroy();
    if (DeathFx) node().scene().world.Spawn(DeathFx, node().WorldPosition(), node().WorldRotation());
}

void ColCreateMic::Touched(Collider& other) {
    const int layer = other.node().layer;
    if (layer == layers::kHeroAttack || layer == layers::kMonster) OnBoom();
}

// A touch and the fuse can both call this; gone_ lets only the first make a blast.
void ColCreateMic::OnBoom() {
    // A bomb that has hit something goes off, though the hit has already ended its flight.
    if (std::exchange(gone_, true)) return;
    Node& blast = node().scene().world.Spawn(CreatePrefab, node().WorldPosition());
    if (auto* payload = blast.GetBelow<Mic>()) {
        payload->Damage = Damage;
        payload->BuffType = BuffType;
    }
    node().Destroy();
}

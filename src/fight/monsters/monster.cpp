/*
 * Supplies the movement steps that the monsters combine. Jumping and SinLoop work out a vertical
 * step, Direction the horizontal one, and Moving applies both to the parent node, after which the
 * wall and landing checks correct the position. Positions belong to the parent, while tint and
 * mirroring go on the monster's own node.
 */
#include "fight/monsters/monster.h"

#include "data/global_data.h"
#include "engine/scene/clock.h"

namespace {
constexpr Color kEntranceTint{0.7f, 0.7f, 0.7f, 0.8f};
constexpr float kJumpApexPhase = 0.07f, kDiveSpeed = 0.6f, kClimbSpeed = 0.1f, kFrozenSpeed = 0.01f;
}  // namespace

void Monster::Created() {
    ParTrans = node().Parent();
    SpawnY = ParTrans->position.y;
}

void Monster::SetSpawnColorChange(int type) { node().tint = type == 0 ? kEntranceTint : colors::kWhite; }

void Monster::SetDirection(bool data) {
    IsMoveDir = data;
    Direction();
}

Sequence Monster::ICE() {
    // Ignores a second freeze for the full two seconds: one slowed, one back at normal speed.
    // Otherwise the frozen speed could be saved and restored as the normal one.
    if (DebuffState != 0) co_return;
    DebuffState = 1;
    const float speed = std::exchange(m_fSpeed, kFrozenSpeed), height = std::exchange(m_fJumpHeight, m_fJumpHeight / 2);
    co_await Seconds(1);
    m_fSpeed = speed;
    m_fJumpHeight = height;
    co_await Seconds(1);
    DebuffState = 0;
}

void Monster::RandomDir() { IsMoveDir = Random::Int(0, 2) == 0; }

void Monster::Direction() {
    MoveDirection.x = IsMoveDir ? 1 : -1;
    node().scale = {-MoveDirection.x, 1};
}

// Only x is multiplied by the frame time here, because y already contains it.
void Monster::Moving() { ParTrans->position += {MoveDirection.x * Clock::Delta() * m_fSpeed, MoveDirection.y}; }

bool Monster::Jumping() {
    if (!IsJump) return false;
    MoveDirection.z += Clock::Delta() * m_fJumpSpeed;
    // Positive until z passes the apex phase, then negative. At scale 1 the rise ends at z = 0.07.
    MoveDirection.y = (kJumpApexPhase * ParTrans->scale.y - MoveDirection.z) * Clock::Delta() * m_fJumpHeight;
    return true;
}

void Monster::SinLoop() {
    MoveDirection.z -= 2 * Clock::Delta();
    // Starting from z = 0, the path dips by about 0.5 and returns in about 3.1 seconds.
    MoveDirection.y = std::sin(MoveDirection.z) * Clock::Delta() * 0.5f;
}

bool Monster::FlyDown() {
    if (ParTrans->position.y <= 0) return true;
    ParTrans->position.y -= kDiveSpeed * Clock::Delta();
    return false;
}

void Monster::FlyUp() {
    if (ParTrans->position.y <= SpawnY) ParTrans->position.y += kClimbSpeed * Clock::Delta();
}

float Monster::GetDistance(const Node& target) const {
    return std::abs(target.WorldPosition().x - ParTrans->position.x);
}

bool Monster::CallWall() const {
    // A monster exactly on the edge counts as inside, so after KeepInArena clamps it there it
    // doesn't turn again at once.
    return ParTrans->position.x < GlobalData::MapMin || ParTrans->position.x > GlobalData::MapMax;
}

bool Monster::KeepInArena() {
    const bool outside = CallWall();
    ParTrans->position.x = std::clamp(ParTrans->position.x, GlobalData::MapMin, GlobalData::MapMax);
    return outside;
}

bool Monster::Land() {
    // Standing at exactly 0 is not a landing. Resetting z readies the phase for the next jump.
    if (ParTrans->position.y >= 0) return false;
    ParTrans->position.y = MoveDirection.y = MoveDirection.z = 0;
    return true;
}

void Monster::WallDirectionChange() {
    WallDirectionChangeNojump();
    // Land is tested first, so that IsJump is cleared only on touching down. The effect plays only
    // if a jump ended.
    if (Land() && std::exchange(IsJump, false) && FloorEffect) FloorEffect->Play();
}

void Monster::WallDirectionChangeNojump() {
    if (KeepInArena()) IsMoveDir = !IsMoveDir;
}

bool Monster::WallDirectionStop() {
    Land();
    return KeepInArena();
}

void Monster::WallDestroy() {
    // Destroys the parent node, which carries this monster too.
    if (CallWall()) ParTrans->Destroy();
}

void Monster::Walk() {
    Direction();
    Moving();
    WallDirectionChange();
}

void Monster::Fly() {
    Direction();
    Moving();
    WallDirectionChangeNojump();
}

void Monster::Bob() {
    // Has to precede Fly, whose Moving call applies the vertical step.
    SinLoop();
    Fly();
}

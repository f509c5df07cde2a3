/*
 * Spawns projectiles and effects under `FxTrans` from templates picked by index, then overwrites
 * the values that the caller gives. The longer `CreateMic` overloads build on the shorter ones,
 * and `CreateThrow` on the longest. A template without a `Bullet`, `Mic` or `Sprite` just skips
 * the settings meant for it. An index outside the array, negative ones included, throws from `at`.
 */
#include "fight/combat/effect_manager.h"

#include "engine/graphics/sprite.h"
#include "fight/combat/bullet.h"
#include "fight/combat/mic.h"

namespace {

Node& Make(Node& root, const Template& build, const Node& trans, Rotation rot) {
    return root.Spawn(build, trans.WorldPosition(), rot);
}

void Arm(Node& shot, float dam, BUFFTYPE buff) {
    if (auto* payload = shot.GetBelow<Mic>()) {
        payload->Damage = dam;
        if (buff != BUFFTYPE::NULL_BUFF) payload->BuffType = buff;
    }
}

}  // namespace

Node& EffectManager::CreateMic(const Node& trans, int index, Rotation rot) {
    return Make(*FxTrans, MicArray.at(static_cast<std::size_t>(index)), trans, rot);
}

Node& EffectManager::CreateMic(const Node& trans, int index, Rotation rot, int layer, float speed) {
    Node& shot = CreateMic(trans, index, rot);
    if (auto* mover = shot.GetBelow<Bullet>()) {
        mover->Speed = speed;
        // The layer goes on the mover's node rather than the root, because `Health` reads the
        // layer and the `Mic` from the node that touches it.
        mover->node().layer = layer;
    }
    return shot;
}

Node& EffectManager::CreateMic(const Node& trans, int index, Rotation rot, int layer, float speed, float dam,
                               BUFFTYPE buff) {
    Node& shot = CreateMic(trans, index, rot, layer, speed);
    Arm(shot, dam, buff);
    return shot;
}

void EffectManager::CreateMicBoom(const Node& trans, int index, float dam, BUFFTYPE buff) {
    Arm(CreateMic(trans, index, trans.WorldRotation()), dam, buff);
}

void EffectManager::CreateThrow(const Node& trans, Rotation rot, int layer, float speed, float dam, BUFFTYPE buff,
                                Picture sprite, float Gravity, float Destroytimer, int bulletindex) {
    Node& shot = CreateMic(trans, bulletindex, rot, layer, speed, dam, buff);
    if (auto* mover = shot.GetBelow<Bullet>()) {
        // Unlike gravity, the lifetime is always overwritten, so 0 here removes the template's
        // limit.
        mover->DestroyTime = Destroytimer;
        if (Gravity != 0) mover->GravitySpeed = Gravity;
    }
    if (auto* picture = shot.GetBelow<Sprite>(); picture && sprite) picture->picture = sprite;
}

void EffectManager::CreateFx(const Node& trans, int index, Rotation rot) {
    Make(*FxTrans, FxArray.at(static_cast<std::size_t>(index)), trans, rot);
}

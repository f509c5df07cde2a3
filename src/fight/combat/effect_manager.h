#pragma once

#include "data/item_state_data.h"
#include "engine/graphics/picture.h"
#include "engine/scene/node.h"

/// Creates the fight's projectiles and effects, all under one root so that a stage's clear can remove them.
/// Each appears where `trans` is; `NULL_BUFF` leaves a projectile its template's debuff.
class EffectManager : public Singleton<EffectManager> {
public:
    Ref<Node> FxTrans;
    std::vector<Template> MicArray, FxArray;

    Node& CreateMic(const Node& trans, int index, Rotation rot);
    Node& CreateMic(const Node& trans, int index, Rotation rot, int layer, float speed);
    Node& CreateMic(const Node& trans, int index, Rotation rot, int layer, float speed, float dam, BUFFTYPE buff);
    /// A blast, on its template's side.
    void CreateMicBoom(const Node& trans, int index, float dam, BUFFTYPE buff);
    /// An empty `sprite` and a `Gravity` of 0 keep the template's.
    void CreateThrow(const Node& trans, Rotation rot, int layer, float speed, float dam, BUFFTYPE buff, Picture sprite,
                     float Gravity, float Destroytimer, int bulletindex);
    void CreateFx(const Node& trans, int index, Rotation rot);
    void AllMicClear() { FxTrans->DestroyChildren(); }

private:
    void Created() override { Register("EffectManager"); }
};

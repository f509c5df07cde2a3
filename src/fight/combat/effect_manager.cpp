#include "fight/combat/effect_manager.h"

Node& EffectManager::CreateMic(const Node& trans, int index, Rotation rot) {
    return CreateMic(trans, index, rot, 0, 0);
}

Node& EffectManager::CreateMic(const Node& trans, int index, Rotation rot, int _layer, float speed) {
    return CreateMic(trans, index, rot, _layer, speed, 0, BUFFTYPE::NULL_BUFF);
}

Node& EffectManager::CreateMic(const Node& trans, int /*index*/, Rotation rot, int _layer, float /*speed*/,
                               float /*dam*/, BUFFTYPE /*_BuffType*/) {
    Node& shot = FxTrans->Spawn([](Node&) {}, trans.WorldPosition(), rot);
    shot.layer = _layer;
    shot.DestroyAfter(1);
    return shot;
}

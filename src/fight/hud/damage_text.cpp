#include "fight/hud/damage_text.h"

#include "engine/scene/node.h"

void DamageText::SetText(std::string msg) {
    damtext->text = std::move(msg);
    node().DestroyAfter(1);
}

void DamageText::SetText(std::string msg, Color color) {
    damtext->color = color;
    SetText(std::move(msg));
}

void DamageText::Frame() {}

#include "fight/items/eat_item.h"

#include "fight/combat/layers.h"

void Pickup::Touched(Collider& other) {
    if (other.node().tag == tags::kHero) Reached();
}

void HoppingPickup::Frame() {}

void HoppingPickup::Vanish() { node().Destroy(); }

void EatItem::SetPoint(int data) { Point = data; }

void EatItem::ItemGetCheck() { Vanish(); }

void DropItem::Drop(int Itemindex) { DropIndex = Itemindex; }

void DropItem::Reached() { Vanish(); }

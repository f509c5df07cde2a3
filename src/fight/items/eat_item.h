#pragma once

#include "engine/animation/animator.h"
#include "engine/graphics/sprite.h"
#include "engine/physics/physics.h"
#include "engine/scene/node.h"

/// Something in the room that acts when the hero walks into it.
class Pickup : public Component {
protected:
    virtual void Reached() = 0;

private:
    void Touched(Collider& other) final;
};

/// A pickup that hops out of where it was made, and can be taken once it has landed.
class HoppingPickup : public Pickup {
public:
    Template Effect;
    Ref<Collider> collider;
    bool IsJump = true;

protected:
    explicit HoppingPickup(float lift) : lift_(lift) {}
    /// Leaves `Effect` in its place.
    void Vanish();

private:
    void Frame() override;

    float lift_, timer = 0;
    float rise_ = 0;  ///< The hop's speed, in units of `lift_`.
};

/// A coin, gem, heart or star.
class EatItem : public HoppingPickup {
public:
    enum class Kind { Star = 0, Gem = 1, Coin = 3, Heart = 4 };

    explicit EatItem(Kind kind) : HoppingPickup(0.05f), index(kind) {}

    /// Sets its value and starts its seven seconds.
    void SetPoint(int data);
    void SetChain(int chain) { isChain = chain == 1; }
    /// Applies it and removes it.
    void ItemGetCheck();

    Kind index;
    int Point = 0;
    bool isChain = false;

private:
    void Reached() override { ItemGetCheck(); }
};

/// A stage item lying on the ground.
class DropItem : public HoppingPickup {
public:
    DropItem() : HoppingPickup(0.07f) {}

    void Drop(int Itemindex);

    Ref<Sprite> ItemImage;
    int DropIndex = -1;

private:
    void Reached() override;
};

/// A chest with stars in it.
class ItemBox : public Pickup {
public:
    bool CoinDrop = true;
    Ref<Animator> anim;  ///< Told "Open".
    Ref<Sprite> look;
    Picture opened;  ///< What `look` shows once it is open.

private:
    void Reached() override;
};

/// A rest-room object that opens its window once, and is gone if it is left alone for too long.
class Stall : public Pickup {
protected:
    explicit Stall(float lifetime) : lifetime_(lifetime) {}
    virtual void Open() = 0;

private:
    void Started() override { node().DestroyAfter(lifetime_); }
    void Reached() override;

    float lifetime_;
};

/// Opens the star shop.
class WeaponShop : public Stall {
public:
    WeaponShop() : Stall(15) {}

private:
    void Open() override;
};

/// Opens the food shop.
class UpgradeShop : public Stall {
public:
    UpgradeShop() : Stall(15) {}

private:
    void Open() override;
};

/// Opens one of the event panels.
class RouletteShop : public Stall {
public:
    explicit RouletteShop(int event) : Stall(80), Eventindex(event) {}

    int Eventindex;

private:
    void Open() override;
};

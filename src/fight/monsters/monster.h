#pragma once

#include "engine/animation/animator.h"
#include "engine/graphics/particles.h"
#include "engine/scene/node.h"

/// What all kinds of monster share: their settings and a kit of movements. It sits with the figure, on a child of the
/// root that it moves.
class Monster : public Component {
public:
    struct Motion {
        float x = 0;  ///< 1 to the right, -1 to the left.
        float y = 0;  ///< This frame's vertical step.
        float z = 0;  ///< The phase of the jump or the bob.
    };

    float MicDamage = 1;
    float m_fSpeed = 0.2f, m_fJumpSpeed = 0.2f, m_fJumpHeight = 30;
    float DirTimer = 3, JumpTimer = 3;
    Motion MoveDirection;
    bool IsJump = false;
    bool IsMoveDir = false;  ///< Heading right.
    float SpawnY = 0;
    int DebuffState = 0;
    Ref<Node> ParTrans;
    Ref<Node> FirePos;  ///< Where shots start.
    Ref<Node> HitBox;
    Ref<Animator> anim;
    Ref<Particles> FloorEffect;  ///< Optional.

    /// 0 is the grey of an entrance; anything else is the figure's own colours.
    void SetSpawnColorChange(int type);
    void SetDirection(bool data);
    void SetMicDamage(float dam) { MicDamage = dam; }
    /// Slows it for a second: `Run("ICE", ICE())`.
    Sequence ICE();

protected:
    void Created() override;

    void RandomDir();
    void JumpingChange() { IsJump = true; }
    void TurnAtRandom() {
        Every("RandomDir", 0, DirTimer, [this] { RandomDir(); });
    }
    void JumpRegularly() {
        Every("JumpingChange", 0, JumpTimer, [this] { JumpingChange(); });
    }

    void Direction();
    void Moving();
    /// Advances a jump; false when there is none.
    bool Jumping();
    void SinLoop();
    /// True once it is on the ground.
    bool FlyDown();
    void FlyUp();
    float GetDistance(const Node& target) const;

    /// Turns round at the arena's edge, and lands.
    void WallDirectionChange();
    void WallDirectionChangeNojump();
    /// Keeps it in the arena; true when it had left.
    bool WallDirectionStop();
    bool CallWall() const;
    void WallDestroy();

    void Walk();
    void Fly();
    void Bob();

private:
    bool KeepInArena();
    bool Land();
};

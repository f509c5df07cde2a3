#pragma once

#include "engine/graphics/camera.h"
#include "engine/scene/node.h"

/// Trails the hero with the scene's camera, zooms out as a fight opens, and punches in when the hero is hurt.
class CamFollower : public Component {
public:
    Ref<Node> Target;
    float fSize = Camera::kRestingSize;
    float SpeedSize = 15;

    void Starting();
    void Hit();

private:
    void Started() override { Starting(); }
    void Frame() override;
    Camera& cam() const;
};

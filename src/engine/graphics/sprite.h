#pragma once

#include "engine/graphics/color.h"
#include "engine/graphics/picture.h"
#include "engine/scene/component.h"

/// A picture in the world, hanging from its own point (0, 0).
class Sprite : public Component {
public:
    explicit Sprite(Picture picture = {}) : picture(picture) {}
    explicit Sprite(std::string_view path) : picture(Picture::Find(path)) {}

    Picture picture;
    Color color;
    /// How far the picture is rolled round within its own outline, as fractions of its size.
    Vec2 scroll;

private:
    void Draw(Painter& painter) const override;
};

/// A drawing in parts. Each part is a node below this one, named after the part, for key frames to move.
class Figure : public Component {
public:
    /// Builds the figure at a resource path onto `node`.
    static Figure& Build(Node& node, std::string_view path);

    /// The drawing's notes, such as "hitbox" and "muzzle", are read from here.
    Picture Notes() const { return parts_.empty() ? Picture() : parts_.front().picture; }
    /// Adds a node that follows a part, at one of the drawing's noted points.
    Node& Attach(std::string_view part_name, std::string_view note);

private:
    struct Part {
        Picture picture;
        Ref<Node> node;
        Vec2 pivot;
    };

    Node& Joint(Part& part);
    Part* FindPart(std::string_view name);
    void Draw(Painter& painter) const override;

    std::vector<Part> parts_;
};

/// Shifts its node with the camera, so that it seems far away: 0 stands still on the screen, 1 moves with the ground.
class Parallax : public Component {
public:
    /// The node is at its own place while the camera is at `centre_x`.
    Parallax(float factor, float centre_x) : factor_(factor), centre_x_(centre_x) {}

private:
    void Created() override { Animate(); }
    void Animate() override;
    float factor_, centre_x_;
};

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

/// A baked drawing, as a cheap value. Its pixels are loaded only when it is first drawn. An empty one draws nothing.
class Picture {
public:
    Picture() = default;

    /// The picture at a resource path; when there is none, an empty one and a note in `resources::Missing`.
    static Picture Find(std::string_view path);
    /// `Find("Item/", 12)`.
    static Picture Find(std::string_view prefix, int number);
    /// The parts of a drawing in drawing order; none when there is no such drawing.
    static const std::vector<Picture>& Parts(std::string_view path);
    static void ReadIndex(const std::string& file);

    explicit operator bool() const { return facts_ != nullptr; }
    bool operator==(const Picture&) const = default;

    std::string_view Path() const;
    /// The last piece of the path.
    std::string_view PartName() const;
    /// The drawing's box, and the part of it that has ink, in its own pixels.
    Rect Box() const;
    Rect Ink() const;
    /// A `data-` note of the drawing, or nothing.
    std::string_view Note(std::string_view key) const;
    /// The numbers of a note.
    std::vector<float> Numbers(std::string_view key) const;
    /// A note that is a point or a box, in world units; zero when there is none.
    Vec2 WorldPoint(std::string_view key) const;
    Rect WorldBox(std::string_view key) const;

    struct Facts;

private:
    explicit Picture(const Facts* facts) : facts_(facts) {}
    const Facts* facts_ = nullptr;
};

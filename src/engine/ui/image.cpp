/*
 * Draws pictures and flat panels into their widget's box, and shows a slider's value by setting
 * the fill of its panel.
 */
#include "engine/ui/image.h"

#include <array>

#include "engine/graphics/painter.h"

namespace {

void DrawSliced(Painter& painter, Picture picture, const std::vector<float>& slice, Color color) {
    const auto cuts = [&](Rect r) {
        // The slice holds the left, top, right and bottom borders. A box 100 wide from 0 with
        // borders of 10 is cut at 0, 10, 90 and 100, so corners keep their size while the middle
        // stretches.
        return std::pair{std::array{r.x, r.x + slice[0], r.x + r.w - slice[2], r.x + r.w},
                         std::array{r.y, r.y + slice[1], r.y + r.h - slice[3], r.y + r.h}};
    };
    const auto [sx, sy] = cuts(picture.Ink());
    const auto [tx, ty] = cuts(painter.box);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            painter.DrawPart(picture, {sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]},
                             {tx[column], ty[row], tx[column + 1] - tx[column], ty[row + 1] - ty[row]}, color);
        }
    }
}

}  // namespace

void Image::Draw(Painter& painter) const {
    if (!picture) return;
    if (const auto slice = picture.Numbers("slice"); slice.size() == 4)
        return DrawSliced(painter, picture, slice, color);

    const Rect box = picture.Box();
    const float scale = std::min(painter.box.w / box.w, painter.box.h / box.h);
    painter.transform = painter.transform * Affine::Of(box.Centre() * -scale, 0, {scale, scale});
    // Cuts from the top: a box 80 high with a fill of 0.25 starts 60 down and shows the lowest 20.
    const Rect part = picture.Ink().Intersection({box.x, box.y + box.h * (1 - fill), box.w, box.h});
    painter.DrawPart(picture, part, part, color);
}

void Panel::Draw(Painter& painter) const {
    // The outline is a full box underneath, which the inset panel then covers except at its rim.
    if (outline > 0) painter.FillRounded(painter.box, radius, outline_color);
    Rect inner = painter.box.Inset(outline);
    inner.w *= std::clamp(fill, 0.f, 1.f);
    painter.FillRounded(inner, radius - outline, color);
}

void Slider::SetValue(float value) {
    value_ = value > 0 ? std::min(value, max_) : 0;
    // An empty range shows an empty bar instead of dividing by zero.
    bar_->fill = max_ > 0 ? value_ / max_ : 0;
}

void Slider::SetMax(float max) {
    max_ = std::max(max, 0.f);
    // Clamps the old value again: 8 of 10 becomes 5 when the maximum drops to 5, and stays 5 if it
    // is raised later.
    SetValue(value_);
}

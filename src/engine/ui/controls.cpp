/*
 * Implements the widgets that answer to touch, and the signals through which they report. Touches
 * arrive as Press and Release; Button counts its holders and turns them into signals, and Toggle
 * builds its state on the button's click. InputField keeps committed text apart from text still
 * being composed and rewrites its label each frame. ScrollView moves its content's position, which
 * layout leaves alone, and depends on fresh layout rectangles to know how far it may go.
 */
#include "engine/ui/controls.h"

#include "engine/graphics/font.h"
#include "engine/graphics/painter.h"
#include "engine/scene/clock.h"
#include "engine/ui/layout.h"

void Signal::Remove(const Component& owner) {
    std::erase_if(listeners_, [&](const auto& listener) { return listener.first.Get() == &owner; });
}

void Signal::Emit() const {
    // A copy, since a listener may add or remove listeners.
    for (const auto& [owner, listener] : std::vector(listeners_)) {
        // A listener whose owner is gone is skipped, but its entry stays in the list.
        if (owner) Contain(*owner, listener);
    }
}

Button& Button::OnTap(std::function<void()> listener) {
    on_click.Add(*this, std::move(listener));
    return *this;
}

Button& Button::Opens(Node& window) {
    return OnTap([target = Ref(window)] { target->Show(); });
}

Button& Button::Closes(Node& window) {
    return OnTap([target = Ref(window)] { target->Hide(); });
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    Redraw();
}

void Button::Press() {
    // A press on a greyed button is not counted. Further holders are counted without another
    // on_press.
    if (!interactable_ || holders_++ > 0) return;
    Redraw();
    on_press.Emit();
}

void Button::Release(bool inside) {
    // Only the last holder's release counts. With a finger and a key down, the first release takes
    // 2 to 1 and emits nothing; the second takes 1 to 0, and its `inside` decides whether there is
    // a click.
    if (holders_ == 0 || --holders_ > 0) return;
    Redraw();
    on_release.Emit();
    if (inside && interactable_) on_click.Emit();
}

void Button::Disabled() {
    // However many still hold it, they collapse into one, so that a single Release ends the hold:
    // on_release is emitted once and on_click is not.
    holders_ = std::min(holders_, 1);
    Release(false);
}

void Button::Redraw() {
    if (!face) return;
    const float shade = !interactable_ ? 0.6f : Held() ? 0.85f : 1;
    face->scale = Held() ? Vec2{0.94f, 0.94f} : Vec2{1, 1};
    // Alpha is kept, so a fade applied to the face survives a press.
    face->tint = {shade, shade, shade, face->tint.a};
}

Toggle::Toggle() {
    // An exclusive toggle always asks for on, so tapping the one already on ends at the early
    // return in Set.
    OnTap([this] { Set(exclusive || !on_); });
}

void Toggle::Created() { ShowState(); }

void Toggle::ShowState() {
    if (shown_on) shown_on->Show(on_);
    if (shown_off) shown_off->Show(!on_);
}

void Toggle::Set(bool on) {
    // The state changes before the siblings are told. Their Set(false) skips the exclusive branch,
    // so it does not come back here, and their on_change comes before this one.
    if (std::exchange(on_, on) == on) return;
    if (on && exclusive) {
        for (const Node* sibling : node().Parent()->Children()) {
            if (auto* other = sibling->Get<Toggle>(); other && other != this) other->Set(false);
        }
    }
    ShowState();
    on_change.Emit();
}

InputField::Fits InputField::AtMostCharacters(std::size_t count) {
    // Counts code points, not bytes: "あ" is three bytes but one character.
    return [count](std::string_view text) { return DecodeUtf8(text).size() <= count; };
}

void InputField::SetText(std::string_view text) {
    // `text` must not view text_ itself, which is emptied here. Type passes a joined temporary.
    text_.clear();
    for (const char32_t code : DecodeUtf8(text)) {
        if (code < U' ' || code == 0x7F) continue;
        std::string longer = text_ + EncodeUtf8(std::u32string(1, code));
        if (!fits_(longer)) break;
        text_ = std::move(longer);
    }
}

void InputField::Type(const TextEvent& event) {
    // Each event replaces the composed part. Only committed text goes through SetText, and so
    // through the length check.
    composing_ = event.composing ? event.text : "";
    if (!event.composing) SetText(text_ + event.text);
}

void InputField::Erase() {
    if (!composing_.empty() || text_.empty()) return;  // While composing, the input method takes Backspace.
    const std::u32string codes = DecodeUtf8(text_);
    // Removes a whole code point, never a single byte of one.
    text_ = EncodeUtf8(codes.substr(0, codes.size() - 1));
}

void InputField::Release(bool inside) {
    if (inside) focused = *this;
}

void InputField::Frame() {
    const bool has_focus = focused.Get() == this;
    if (has_focus && Keys::Pressed(Key::Return)) focused = nullptr;
    label_->colour_tags = false;
    // The caret makes the label non-empty, so the hint disappears on focus, before anything is
    // typed.
    label_->text = has_focus ? text_ + composing_ + "|" : text_;
    if (hint) hint->Show(label_->text.empty());
}

void InputField::Disabled() {
    composing_.clear();
    if (focused.Get() == this) focused = nullptr;
}

float ScrollView::Range() const {
    // How much longer the content is than the view, or 0 when it fits. Content of 1000 in a view
    // of 400 gives 600, so its position runs from -600 to 0.
    return std::max(0.f, content->placement.rect.Size().*along_ - node().placement.rect.Size().*along_);
}

void ScrollView::Shift(float by) {
    float& scroll = content->position.*along_;
    scroll = std::clamp(scroll + by, -Range(), 0.f);
}

void ScrollView::Press() {
    held_ = true;
    speed_ = 0;
}

void ScrollView::Release(bool) { held_ = false; }

void ScrollView::Drag(Vec2 by) {
    dragged_ += by.*along_;
    Shift(by.*along_);
}

void ScrollView::Wheel(float notches) {
    constexpr float kNotch = 110;
    speed_ = 0;
    Shift(notches * kNotch);
}

void ScrollView::Reveal(const Node& widget) {
    LayOut(node().scene());
    speed_ = 0;
    // Canvas boxes are scaled while a window springs open; the scroll is in the list's own pixels.
    const Rect view = CanvasBox(node());
    const float own = node().placement.rect.Size().*along_, seen = view.Size().*along_;
    // In a window shown at half size, 400 own pixels are seen as 200, so the scale is 0.5 and a
    // distance of 50 on the canvas becomes a scroll of 100.
    const float scale = own > 0 && seen > 0 ? seen / own : 1;
    Shift((view.Centre() - CanvasBox(widget).Centre()).*along_ / scale);
}

void ScrollView::Frame() {
    constexpr float kFriction = 4;
    const float delta = Clock::UnscaledDelta();
    LayOut(node().scene());
    // Averages the drag's speed with the previous one, so that the fling does not hang on a single
    // frame: from rest, 10 pixels in 0.02 seconds gives 250, not 500. A zero delta is left out, as
    // it would divide by zero.
    if (held_ && delta > 0) speed_ = Lerp(speed_, dragged_ / delta, 0.5f);
    if (!held_) speed_ = Lerp(speed_, 0, kFriction * delta);
    // Drag has already moved the content while it is held. Shifting by 0 still clamps it again, in
    // case the layout changed its range.
    Shift(held_ ? 0 : speed_ * delta);
    dragged_ = 0;
}

void ScrollView::Draw(Painter& painter) const {
    constexpr float kWidth = 8;
    if (Range() <= 0 || along_ != &Vec2::y) return;
    const Rect box = painter.box;
    // The bar is to the view as the view is to the content, but at least 40 long. A view of 400
    // with a range of 600 gives 160; at position -300 the bar starts 120 down, halfway along its
    // free 240.
    const float length = std::max(40.f, box.h * box.h / (box.h + Range()));
    const float top = box.y - (box.h - length) * content->position.y / Range();
    painter.FillRounded({box.x + box.w - kWidth, top, kWidth, length}, kWidth / 2, bar_color);
}

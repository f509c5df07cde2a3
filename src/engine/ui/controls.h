#pragma once

#include <functional>

#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"

/// Listeners, each of which belongs to a component and falls silent with it.
class Signal {
public:
    void Add(Component& owner, std::function<void()> listener) { listeners_.emplace_back(owner, std::move(listener)); }
    void Remove(const Component& owner);
    void Emit() const;

private:
    std::vector<std::pair<Ref<Component>, std::function<void()>>> listeners_;
};

/// A widget that takes the touches that land on it. On its own it only keeps them from what lies below.
class Touchable : public Component {
public:
    virtual void Press() {}
    /// `inside` is false when the finger slid off, or a list took it for a drag.
    virtual void Release(bool /*inside*/) {}
};

/// Dips while it is held, and tells its listeners.
class Button : public Touchable {
public:
    Signal on_press, on_release, on_click;

    /// `OnTap(shop, &Shop::Buy, 3)`
    template <class Owner, class Method, class... Args>
    Button& OnTap(Owner& owner, Method method, Args... args) {
        on_click.Add(owner, [&owner, method, args...] { std::invoke(method, owner, args...); });
        return *this;
    }
    Button& OnTap(std::function<void()> listener);
    /// A tap shows, or hides, that node.
    Button& Opens(Node& window);
    Button& Closes(Node& window);

    /// A button that is not interactable is greyed and ignores touches.
    void SetInteractable(bool on);
    bool Interactable() const { return interactable_; }
    bool Held() const { return holders_ > 0; }

    /// A key may hold a button through these as a finger does; it is held until the last of them lets go.
    void Press() override;
    void Release(bool inside) override;

    /// What dips and greys.
    Ref<Node> face;

protected:
    void Disabled() override;

private:
    void Redraw();

    bool interactable_ = true;
    int holders_ = 0;
};

/// A button that is on or off.
class Toggle : public Button {
public:
    Toggle();

    /// Emits `on_change` when that changes it.
    void Set(bool on);
    bool IsOn() const { return on_; }
    /// `OnChange(sound, &SoundManager::OnChangeSoundToggle)`
    template <class Owner>
    Toggle& OnChange(Owner& owner, void (Owner::*method)(bool)) {
        on_change.Add(owner, [this, &owner, method] { (owner.*method)(on_); });
        return *this;
    }

    Signal on_change;
    Ref<Node> shown_on, shown_off;
    /// One of a set of tabs: switching it on switches its siblings off, and a tap never switches it off.
    bool exclusive = false;

private:
    void Created() override;
    void ShowState();
    bool on_ = false;
};

/// A line of text that the player types after tapping it.
class InputField : public Touchable {
public:
    /// Whether a text is short enough for the field.
    using Fits = std::function<bool(std::string_view)>;
    static Fits AtMostCharacters(std::size_t count);

    InputField(Label& label, Fits fits) : label_(label), fits_(std::move(fits)) {}

    const std::string& Text() const { return text_; }
    /// Drops control characters, and the first character that would not fit with all after it.
    void SetText(std::string_view text);
    void Type(const TextEvent& event);
    /// Deletes the last character, as a press of Backspace does: each press, however close to the one before.
    void Erase();

    Ref<Node> hint;  ///< Shown while it is empty.
    static inline Ref<InputField> focused;

private:
    void Release(bool inside) override;
    void Frame() override;
    void Disabled() override;

    Ref<Label> label_;
    Fits fits_;
    std::string text_, composing_;
};

/// A window onto a longer `content`, which drags, flings and takes the wheel. The content's `position` is the scroll.
class ScrollView : public Touchable {
public:
    ScrollView(Node& content, bool horizontal) : content(content), along_(horizontal ? &Vec2::x : &Vec2::y) {}

    Ref<Node> content;
    Color bar_color = colors::kClear;

    void Press() override;
    void Release(bool inside) override;
    void Drag(Vec2 by);
    void Wheel(float notches);
    /// Scrolls so that a widget of the content is in the middle, or as near as it gets.
    void Reveal(const Node& widget);

private:
    void Frame() override;
    void Draw(Painter& painter) const override;
    float Range() const;
    void Shift(float by);

    float Vec2::*along_;
    float speed_ = 0, dragged_ = 0;
    bool held_ = false;
};

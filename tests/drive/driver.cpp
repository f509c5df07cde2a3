/*
 * Turns widget names and text commands into touches, keys and frames of the real game, and reads
 * its node tree back as text. A widget is found by laying out the scene, walking the shown nodes
 * and asking the hit test whether a touch on its centre would land on it; input is then posted to
 * the engine and followed by a Step. Errors that the game logs are kept under a mutex, and Step,
 * Shot and Command throw the first of them, so a failure surfaces close to the call that caused
 * it.
 */
#include "drive/driver.h"

#include <fmt/core.h>

#include <sstream>
#include <thread>
#include <typeinfo>

#include "data/security_player_prefs.h"
#include "engine/graphics/renderer.h"
#include "engine/resources.h"
#include "engine/ui/layout.h"
#include "engine/ui/touch_router.h"
#include "text/language_mgr.h"

namespace {

constexpr float kFramesPerSecond = 60;

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error(why); }

std::filesystem::path NewTemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "tendoors-XXXXXX";
    if (!mkdtemp(pattern.data())) Fail("cannot make a temporary folder");
    return pattern;
}

/// The two options that are stored plain.
bool IsPlain(const std::string& key) { return key == "SoundOnOff" || key == "BGMOnOff"; }

// Visits a node before its children and skips hidden subtrees, though the root itself is visited
// unchecked. Callers depend on this order: Find takes the last match, and Leave treats the last
// cover as the top one.
void Walk(Node& node, const std::function<void(Node&)>& visit) {
    visit(node);
    node.ForEachShownChild([&](Node& child) { Walk(child, visit); });
}

// Works from the last part of the path upwards; an earlier part may name any ancestor, not just
// the parent. For "energy-shop/close" the node must be named "close", and its ancestors are then
// tried against "energy-shop". Without a slash, npos + 1 wraps to 0, so the whole path is compared
// with the name and the loop is skipped.
bool Matches(const Node& node, std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (node.name != path.substr(slash + 1)) return false;
    for (const Node* above = node.Parent(); above && slash != path.npos; above = above->Parent()) {
        if (Matches(*above, path.substr(0, slash))) return true;
    }
    return slash == path.npos;
}

std::string OneLine(std::string text) {
    for (std::size_t at = 0; (at = text.find('\n', at)) != text.npos;) text.replace(at, 1, "\\n");
    return text;
}

// Accepts a number only if nothing but white space follows it: as an int, "12 " passes, while
// "12x", "1.5" and an empty text throw.
template <class T>
T Parse(const std::string& text) {
    std::istringstream stream(text);
    T value{};
    if (!(stream >> value) || !(stream >> std::ws).eof()) Fail("not a number: " + text);
    return value;
}

// Splits at the first blank only, so the second part keeps its own blanks: "set Name two words"
// gives "set" and "Name two words", and a second split leaves "two words" as the value.
std::pair<std::string, std::string> FirstWord(const std::string& text) {
    const std::size_t blank = text.find(' ');
    return {text.substr(0, blank), blank == text.npos ? "" : text.substr(blank + 1)};
}

}  // namespace

bool CoversScreen(const Node& node, const Rect& screen) {
    // Two opposite corners are tested one unit inwards, which forgives a box that falls slightly
    // short: a screen of 1280 by 720 at the origin needs (1, 1) and (1279, 719) covered.
    const Rect box = UnclippedBox(node);
    return box.Contains(screen.Corner() + Vec2{1, 1}) && box.Contains(screen.Corner() + screen.Size() - Vec2{1, 1});
}

namespace {}  // namespace

Driver::Scratch::~Scratch() {
    // The error_code overload keeps a failed removal from throwing out of a destructor. The path
    // is empty when the caller named a save folder, which is then left alone.
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

// Members are built in declaration order and destroyed in reverse: the mutex and the error string
// exist before the capture can write to them, and the game is gone before its scratch folder is
// removed.
Driver::Driver(const Options& wanted)
    : capture_([this](platform::LogLevel level, std::string_view line) {
          const std::lock_guard lock(errors_mutex_);
          if (level == platform::LogLevel::Error && errors_.empty()) errors_ = line;
      }),
      scratch_{wanted.save.empty() ? NewTemporaryFolder() : ""},
      options(wanted),
      app(wanted.language),
      game(app, wanted.save.empty() ? scratch_.path : wanted.save, wanted.settings, wanted.seed) {
    app.resolution = {wanted.width, wanted.height};
    game.engine.SetScreenSize(wanted.width, wanted.height);
}

void Driver::ThrowLoggedErrors() {
    const std::lock_guard lock(errors_mutex_);
    // Empties the string before throwing, so that the next step does not report the same error
    // again and a new one can be recorded.
    if (!errors_.empty()) Fail(std::exchange(errors_, {}));
}

void Driver::Set(const std::string& key, const std::string& value) {
    IsPlain(key) ? game.prefs.SetInt(key, Parse<int>(value)) : SecurityPlayerPrefs::SetString(key, value);
}

std::string Driver::Get(const std::string& key) const {
    if (!IsPlain(key)) return SecurityPlayerPrefs::GetString(key, "");
    return game.prefs.Has(key) ? std::to_string(game.prefs.GetInt(key)) : "";
}

void Driver::Load(const std::string& name) {
    game.engine.LoadScene(name);
    // LoadScene only asks for the scene: the first step puts it in place, and the second runs its
    // first frame.
    Step();
    Step();
}

std::string Driver::SceneName() const { return game.engine.scene() ? game.engine.scene()->name : ""; }

Scene& Driver::scene() {
    if (!game.engine.scene()) Fail("no scene is loaded");
    return *game.engine.scene();
}

void Driver::Step() {
    game.engine.Step(1 / kFramesPerSecond);
    ThrowLoggedErrors();
}

void Driver::Wait(float seconds) {
    // Rounds to whole frames: 0.5 seconds is 30 steps, and zero or less is none.
    for (long frame = std::lround(seconds * kFramesPerSecond); frame > 0; --frame) Step();
}

bool Driver::WaitUntil(const std::function<bool()>& done, float seconds, bool real_time) {
    // The condition is checked before each frame, so one that already holds costs no step, and
    // asked again at the end, so that the last step counts too. It must therefore bear being
    // called repeatedly.
    for (long frame = std::lround(seconds * kFramesPerSecond); frame > 0 && !done(); --frame) {
        if (real_time) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Step();
    }
    return done();
}

std::vector<Node*> Driver::Named(const std::string& name) {
    std::vector<Node*> found;
    LayOut(scene());
    Walk(scene().canvas, [&](Node& node) {
        if (Matches(node, name)) found.push_back(&node);
    });
    return found;
}

Node* Driver::Find(const std::string& name) {
    // The last match in walk order, whereas Reachable takes the first that a finger can touch, so
    // the two may return different nodes for one name.
    const auto found = Named(name);
    return found.empty() ? nullptr : found.back();
}

bool Driver::Reaches(Node& node) {
    // Taps land on the centre, so that is the one point tested; a centre off the canvas is out of
    // reach. The hit is compared with the nearest Touchable from the node upwards, which lets a
    // label inside a button stand for that button. The layout must be current: Named and Buttons
    // lay out before they ask.
    const Vec2 middle = CanvasBox(node).Centre();
    const Touchable* hit = scene().canvas.placement.rect.Contains(middle) ? HitTest(scene(), middle) : nullptr;
    return hit && hit == node.GetAbove<Touchable>();
}

Node* Driver::Reachable(const std::string& name) {
    for (Node* node : Named(name)) {
        if (Reaches(*node)) return node;
    }
    return nullptr;
}

void Driver::Press(const std::string& name) {
    Node* widget = Reachable(name);
    if (!widget) Fail(name + (Shows(name) ? " is covered" : " is not shown"));
    // Slots are emptied but never erased, because a slot's index is its finger id. If slot 0 has
    // been released while slot 1 is held, the next press takes 0 and the held finger remains 1.
    auto finger =
        std::ranges::find_if(fingers_, [&](const auto& held) { return held.first.empty() || held.first == name; });
    if (finger == fingers_.end()) finger = fingers_.emplace(finger);
    *finger = {name, widget};
    game.engine.Post(FingerEvent{FingerEvent::Phase::Down, finger - fingers_.begin(), CanvasBox(*widget).Centre()});
    Step();
}

void Driver::Release(const std::string& name) {
    const auto finger = std::ranges::find_if(fingers_, [&](const auto& held) { return held.first == name; });
    if (finger == fingers_.end()) Fail(name + " is not pressed");
    // Lifts the finger where the widget is now, not where it was pressed. If the node reference
    // has become null, the finger is lifted at the zero point, so the engine still gets its Up
    // event.
    const Vec2 at = finger->second ? CanvasBox(*finger->second).Centre() : Vec2{};
    game.engine.Post(FingerEvent{FingerEvent::Phase::Up, finger - fingers_.begin(), at});
    *finger = {};
    // The slot is already free here, so an error thrown by this step does not leave the name held.
    Step();
}

void Driver::Tap(const std::string& name) {
    Press(name);
    Release(name);
}

// Does no layout itself, so the widget should come from a recent query such as Buttons.
void Driver::Tap(Node& widget) {
    if (!Reaches(widget)) Fail(widget.name + " is covered");
    const Vec2 at = CanvasBox(widget).Centre();
    const auto finger = static_cast<std::int64_t>(fingers_.size());  // One that holds nothing.
    game.engine.Post(FingerEvent{FingerEvent::Phase::Down, finger, at});
    Step();
    game.engine.Post(FingerEvent{FingerEvent::Phase::Up, finger, at});
    Step();
}

void Driver::ScrollTo(const std::string& name) {
    for (int turns = 0; turns < 400 && !CanTap(name); ++turns) {
        const Node* widget = Find(name);
        const ScrollView* list = widget ? widget->GetAbove<ScrollView>() : nullptr;
        if (!list) Fail(name + " is in no list");
        // The wheel turns towards the widget: in a column whose middle is at y 360, a widget at
        // 500 gives 140, which posts -1, and one at 200 posts 1.
        const Vec2 middle = CanvasBox(list->node()).Centre(), away = CanvasBox(*widget).Centre() - middle;
        const float along = list->content->placement.flow == Flow::Row ? away.x : away.y;
        game.engine.Post(WheelEvent{middle, along > 0 ? -1.f : 1.f});
        Step();
    }
}

void Driver::SetKey(const std::string& name, bool down) {
    if (const auto key = KeyNamed(name)) game.engine.Post(KeyEvent{*key, down});
    Step();
}

void Driver::TapKey(const std::string& name) {
    SetKey(name, true);
    SetKey(name, false);
}

void Driver::Type(const std::string& text) {
    game.engine.Post(TextEvent{text});
    Step();
}

std::vector<Node*> Driver::Covers() {
    std::vector<Node*> covers;
    LayOut(scene());
    const Rect screen = scene().canvas.placement.rect;
    Walk(scene().canvas, [&](Node& node) {
        const Touchable* blocker = node.Get<Touchable>();
        // The exact type is compared, so a control of a class derived from Touchable is no cover
        // even when it fills the screen.
        if (blocker && typeid(*blocker) == typeid(Touchable) && CoversScreen(node, screen)) covers.push_back(&node);
    });
    return covers;
}

std::string Driver::Text(const std::string& name) {
    for (const Node* node : Named(name)) {
        if (const auto* label = node->Get<Label>()) return label->PlainText();
    }
    Fail("no label " + name + " is shown");
}

std::vector<Label*> Driver::Labels() {
    std::vector<Label*> labels;
    LayOut(scene());
    for (Node* root : {&scene().world, &scene().canvas}) {
        Walk(*root, [&](Node& node) {
            if (auto* label = node.Get<Label>(); label && !label->text.empty()) labels.push_back(label);
        });
    }
    return labels;
}

std::vector<Node*> Driver::Buttons() {
    std::vector<Node*> buttons;
    LayOut(scene());
    Walk(scene().canvas, [&](Node& node) {
        if (!node.Get<Button>() && !node.Get<InputField>()) return;
        // The point that a tap would use must lie in the control's own unclipped box as well as
        // pass the hit test.
        if (UnclippedBox(node).Contains(CanvasBox(node).Centre()) && Reaches(node)) buttons.push_back(&node);
    });
    return buttons;
}

std::vector<std::string> Driver::Faults() {
    std::vector<std::string> faults;
    // What the language shows for a message it lacks: a placeholder to the player.
    const std::string_view lacking = Message(GetMyLanguage(), -1);
    for (const Label* label : Labels()) {
        const std::string which = label->node().name + ": " + OneLine(label->text);
        // A label with a box of no size has no bounds to overflow, so it is exempt.
        if (label->node().placement.rect.Size() != Vec2{} && label->Overflows())
            faults.push_back("overflows\t" + which);
        if (label->LacksGlyph()) faults.push_back("lacks a glyph\t" + which);
        if (!lacking.empty() && label->text == lacking) faults.push_back("lacks its message\t" + which);
    }
    // Grown by one unit on each side, so that a box ending right at the screen's edge is not
    // reported. The walk below uses the layout that Labels made.
    const Rect screen = scene().canvas.placement.rect.Inset(-1);
    Walk(scene().canvas, [&](Node& node) {
        const auto* label = node.Get<Label>();
        if (!node.Get<Touchable>() && (!label || label->text.empty())) return;
        const Rect box = UnclippedBox(node);
        const bool inside = screen.Contains(box.Corner()) && screen.Contains(box.Corner() + box.Size());
        if (box.w > 0 && box.h > 0 && !inside) faults.push_back("off screen\t" + node.name);
    });
    for (const std::string& path : resources::Missing()) faults.push_back("missing\t" + path);
    return faults;
}

void Driver::Shot(const std::string& file) {
    Renderer::SaveScreenshot(scene(), options.width, options.height, file);
    // Saving a picture runs no Step, so errors logged while drawing are collected here.
    ThrowLoggedErrors();
}

std::string Driver::Command(const std::string& line) {
    const auto [verb, rest] = FirstWord(line);
    const auto [first, second] = FirstWord(rest);
    std::string output;
    const auto print = [&](const std::string& text) { output += text + "\n"; };

    // A guard that fails, such as "set" without a key, falls through to the unknown command error,
    // while a missing number is reported by Parse.
    if (verb == "set" && !first.empty())
        Set(first, second);
    else if (verb == "get" && !rest.empty())
        print(Get(rest));
    else if (verb == "scene")
        rest.empty() ? print(SceneName()) : Load(rest);
    else if (verb == "wait")
        Wait(Parse<float>(rest));
    else if (verb == "tap")
        Tap(rest);
    else if (verb == "press")
        Press(rest);
    else if (verb == "release")
        Release(rest);
    else if (verb == "key" && (first == "down" || first == "up"))
        SetKey(second, first == "down");
    else if (verb == "type")
        Type(rest);
    else if (verb == "bot")
        Bot(Parse<float>(rest));
    else if (verb == "monkey")
        Monkey(Parse<int>(rest));
    else if (verb == "msg")
        print(OneLine(GetMsg(Parse<int>(rest))));
    else if (verb == "shot")
        Shot(rest);
    else if (verb == "faults")
        std::ranges::for_each(Faults(), print);
    else if (verb == "texts") {
        for (const Label* label : Labels()) print(label->node().name + "\t" + OneLine(label->PlainText()));
    } else if (verb == "buttons") {
        for (const Node* button : Buttons()) {
            const Rect box = CanvasBox(*button);
            print(fmt::format("{}\t{:.0f}\t{:.0f}\t{:.0f}\t{:.0f}", button->name, box.x, box.y, box.w, box.h));
        }
    } else
        Fail("unknown command: " + line);

    // Commits before the last error check, so that an error logged by the commit fails this
    // command and not a later one.
    game.prefs.Commit();
    ThrowLoggedErrors();
    return output;
}

#pragma once

#include <optional>

#include "engine/scene/node.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "text/language_mgr.h"

/// The widgets that every window is composed from. Each function adds one to `parent` and returns the part of it that
/// is worth keeping; place it through its node: `kit::Text(row, "hp").node().Size(200, 40).At(anchor::kTopLeft)`.
/// A size that is not given is `kFill`. Names are what the driver taps and reads.
namespace kit {

inline constexpr Color kPlum = Color::Hex(0x2b1d3a), kNight = Color::Hex(0x3b2c55), kSlot = Color::Hex(0x4b3a70),
                       kViolet = Color::Hex(0x5a4a86), kPaper = Color::Hex(0xfdf0d5), kSand = Color::Hex(0xead7ad),
                       kGreen = Color::Hex(0x6cc95a), kOrange = Color::Hex(0xf08a34), kBlue = Color::Hex(0x3f86e8),
                       kRed = Color::Hex(0xf0505a), kGold = Color::Hex(0xffb52e), kLemon = Color::Hex(0xffe86b);
inline constexpr float kOutline = 4, kButtonHeight = 72;
inline constexpr Vec2 kButtonSize{260, kButtonHeight};
/// The largest window that fits a 4:3 screen, the one for a form or a card, and the one for a question.
inline constexpr Vec2 kLargeWindow{900, 620}, kMediumWindow{720, 480}, kSmallWindow{640, 420};

/// What a label says at first. A message is filled in when the label is first shown, so a label that a component
/// writes to must be given a string instead.
struct Caption {
    Caption(Msg message) : message(message) {}
    Caption(std::string text = {}) : text(std::move(text)) {}
    Caption(const char* text) : text(text) {}

    std::optional<Msg> message;
    std::string text;
};

/// "Icon/" followed by the name.
Picture Icon(std::string_view name);

// Containers. Children of kFill length share what the others leave.
Node& Row(Node& parent, float gap = 12, std::string name = {});
Node& Column(Node& parent, float gap = 12, std::string name = {});
/// Cells are as large as the first child, and fill rows from the top.
Node& Grid(Node& parent, float gap = 12, std::string name = {});
/// A sand-coloured area within a window.
Node& Well(Node& parent, std::string name = {});
/// A dark outlined plate, for things that lie over the world.
Node& Plate(Node& parent, std::string name = {}, Color color = kNight, float radius = 20);
/// A scrolling list; add the rows, columns (`Flow::Row` scrolls sideways) or cells to its `content`.
ScrollView& List(Node& parent, std::string name, Flow flow = Flow::Column, float gap = 12);

/// Plum text, for paper.
Label& Text(Node& parent, std::string name, Caption caption = {}, float size = 26);
/// White outlined text, for everywhere else.
Label& Heading(Node& parent, std::string name, Caption caption = {}, float size = 30);
Image& Illustration(Node& parent, std::string name, Picture picture = {}, float size = kFill);

/// Makes any widget a button that dips as a whole.
Button& Tappable(Node& node);
struct TextButtonParts {
    Button& button;
    Label& label;
    Node& row;  ///< Holds the icon and the label.
    Button* operator->() const { return &button; }
};
/// A glossy button of `kButtonSize`, with an icon before its caption if one is given.
TextButtonParts TextButton(Node& parent, std::string name, Caption caption, Color color = kGreen, Picture icon = {});
Button& RoundButton(Node& parent, std::string name, Picture icon, float size = 72, Color color = kViolet);
/// A check box with a caption beside it, one button high.
Toggle& Switch(Node& parent, std::string name, Caption caption);
/// One of a row of tabs; `page` is shown while it is on. Switch the first one on with `Set`.
Toggle& Tab(Node& row, std::string name, Caption caption, Node* page = nullptr);
InputField& Field(Node& parent, std::string name, Caption hint, InputField::Fits fits);

/// An outlined bar, 32 high. Add a `Heading` to its node for a caption.
Slider& Bar(Node& parent, std::string name, Color color = kGold);
/// An icon and an amount on a dark pill, 150 by 40. The label has the name; the pill is its node's parent.
Label& PriceTag(Node& parent, std::string name, Picture icon, Caption amount = {});

struct TileParts {
    Node& root;
    Panel& frame;  ///< Its `color` is the item's class.
    Image& icon;
    Label& caption;
};
/// A square slot for an item. `Tappable(tile.root)` makes it a button.
TileParts Tile(Node& parent, std::string name, Picture icon = {}, float size = 100);

/// Dims the screen and blocks what lies below it. Hidden at first.
Node& Scrim(Node& parent, std::string name, float darkness = 0.65f);
/// Makes a widget spring up whenever it is shown, also while the game is paused.
void PopIn(Node& node);

struct WindowParts {
    Node& root;   ///< Covers the screen, hidden at first. The window's component goes here.
    Node& frame;  ///< The paper.
    Node& body;   ///< A column within it.
    Label& title;
    Button& close;  ///< Named "close". It hides `root`, unless the window was made with `Closing::Custom`.
};
enum class Closing { Hides, Custom, Never };
WindowParts Window(Node& parent, std::string name, Caption title, Vec2 size = kLargeWindow,
                   Closing closing = Closing::Hides);

struct PromptParts {
    WindowParts window;
    Label& text;
    Button &yes, &no;  ///< Named "yes" and "no". Both hide the window, before any listener added later.
};
PromptParts Prompt(Node& parent, std::string name, Caption title, Caption text, Caption yes = Msg::Yes,
                   Caption no = Msg::No);

struct NoteParts {
    Node& paper;    ///< Hidden at first.
    Label& text;    ///< Named "NAME-text".
    Button& close;  ///< Named "NAME-close"; what it does is up to the caller.
};
/// A line or two at the top of the screen, clear of the arena's controls, with a button beside it.
NoteParts Note(Node& parent, const std::string& name);

}  // namespace kit

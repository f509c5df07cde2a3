/*
 * Composes every widget from a few primitives: nodes with a placement, panels, labels and images.
 * Small builders feed larger ones, so Window is made of Scrim, Plate, Column and RoundButton, and
 * Prompt is a Window with a row of TextButtons; a change to a small one shows up in all that use
 * it. Children are added from back to front and, in a row, from first to last, so the order of
 * calls is part of the look. Behaviour such as Button, Toggle or ScrollView is added to the node
 * once the parts it refers to exist.
 */
#include "scenes/kit/kit.h"

#include "engine/animation/animator.h"

namespace kit {
namespace {

// Overshoots slightly: from 0.88 of the size to 1.02 at 0.65 of the clip, then back to exactly 1.
const Clip kPopIn{0.18f, false, {{"", Channel::Scale, {{0, 0.88f}, {0.65f, 1.02f}, {1, 1}}}}};
constexpr Color kGloss = colors::kWhite.WithAlpha(0.4f);

Node& Container(Node& parent, Flow flow, float gap, std::string name) {
    Node& node = parent.Child(std::move(name));
    node.placement.flow = flow;
    node.placement.gap = gap;
    return node;
}

/// The raised, glossy body of a button. Returns its top.
Node& Slab(Node& node, Color color) {
    // This darker panel fills the whole node, and the top leaves 7 free at the lower edge, where
    // the dark colour shows as the button's side.
    node.Add<Panel>(color.Towards(kPlum, 0.35f), 20, kOutline);
    Node& top = node.Child().Margin({0, 0, 0, 7});
    top.Add<Panel>(color, 20, kOutline);
    top.Child().Size(kFill, 10).At(anchor::kTop).Margin({14, 9}).Add<Panel>(kGloss, 5);
    return top;
}

}  // namespace

Picture Icon(std::string_view name) { return Picture::Find("Icon/" + std::string(name)); }

Node& Row(Node& parent, float gap, std::string name) { return Container(parent, Flow::Row, gap, std::move(name)); }
Node& Column(Node& parent, float gap, std::string name) {
    return Container(parent, Flow::Column, gap, std::move(name));
}

Node& Grid(Node& parent, float gap, std::string name) {
    Node& grid = Container(parent, Flow::Grid, gap, std::move(name));
    grid.placement.gravity = anchor::kTop;
    return grid;
}

Node& Well(Node& parent, std::string name) { return parent.Child(std::move(name)).Add<Panel>(kSand, 18).node(); }

Node& Plate(Node& parent, std::string name, Color color, float radius) {
    return parent.Child(std::move(name)).Add<Panel>(color, radius, kOutline).node();
}

ScrollView& List(Node& parent, std::string name, Flow flow, float gap) {
    const bool sideways = flow == Flow::Row;
    Node& view = parent.Child(std::move(name));
    view.placement.clips = true;
    Node& content = Container(view, flow, gap, "content").At(sideways ? anchor::kLeft : anchor::kTop);
    // The content grows with what is added to it while the view keeps its size and clips, and that
    // difference is what can be scrolled.
    content.placement.hugs = true;
    content.placement.gravity = content.placement.anchor;
    // Keeps 14 free on the right for the scroll bar of a vertical list.
    if (!sideways) content.Margin({0, 0, 14, 0});
    auto& list = view.Add<ScrollView>(content, sideways);
    list.bar_color = Color::Hex(0xb89a68);
    return list;
}

Label& Text(Node& parent, std::string name, Caption caption, float size) {
    auto& label = parent.Child(std::move(name)).Add<Label>(std::move(caption.text), size);
    label.color = kPlum;
    // Only a message gets the component that fills in the text; a plain string is left to whoever
    // writes to the label.
    if (caption.message) label.node().Add<LanguaageSettext>(*caption.message);
    return label;
}

Label& Heading(Node& parent, std::string name, Caption caption, float size) {
    Label& label = Text(parent, std::move(name), std::move(caption), size);
    label.color = colors::kWhite;
    label.outline = 0.11f;
    return label;
}

Image& Illustration(Node& parent, std::string name, Picture picture, float size) {
    return parent.Child(std::move(name)).Size(size, size).Add<Image>(picture);
}

Button& Tappable(Node& node) {
    auto& button = node.Add<Button>();
    button.face = node;
    return button;
}

TextButtonParts TextButton(Node& parent, std::string name, Caption caption, Color color, Picture icon) {
    Node& node = parent.Child(name).Size(kButtonSize.x, kButtonSize.y);
    // The icon is added before the caption because a row lays out its children in that order. Both
    // go on the slab's top, so they stay clear of the darker edge.
    Node& row = Row(Slab(node, color), 4).Margin({14, 6});
    if (icon) Illustration(row, "icon", icon, 44);
    return {Tappable(node), Heading(row, std::move(name) + "-caption", std::move(caption), 28), row};
}

Button& RoundButton(Node& parent, std::string name, Picture icon, float size, Color color) {
    Node& node = parent.Child(std::move(name)).Size(size, size);
    // A corner radius as large as the button makes the panel round. This one is the drop shadow,
    // shifted down by a twentieth of the size: 3.6 for a button of 72.
    node.Child().At(anchor::kCentre, {0, size / 20}).Add<Panel>(kPlum.WithAlpha(0.6f), size);
    Plate(node, "disc", color, size);
    Illustration(node, "gloss", Picture::Find("Kit/gloss"));
    Illustration(node, "icon", icon, size * 0.64f);
    return Tappable(node);
}

Toggle& Switch(Node& parent, std::string name, Caption caption) {
    Node& row = Row(parent, 14, name).Size(kFill, 64);
    Node& box = Plate(row, "box", kSlot, 14).Size(56, 56);
    Text(row, std::move(name) + "-caption", std::move(caption)).Align(anchor::kLeft);
    auto& toggle = row.Add<Toggle>();
    toggle.face = box;
    toggle.shown_on = Illustration(box, "check", Icon("check"), 48).node();
    return toggle;
}

Toggle& Tab(Node& row, std::string name, Caption caption, Node* page) {
    Node& node = row.Child(name).Size(kFill, 64);
    Plate(node, "off", kViolet, 18);
    auto& toggle = node.Add<Toggle>();
    toggle.face = node;
    toggle.exclusive = true;
    // Lies over the "off" plate, which stays in place and is seen again when this one is hidden.
    // The caption comes after both so that neither covers it.
    toggle.shown_on = Plate(node, "on", kOrange, 18);
    Heading(node, std::move(name) + "-caption", std::move(caption), 26).node().Margin({10, 6});
    // The page is hidden right here and shown only from a change of the toggle, so a row of tabs
    // shows no page until one of them is switched on.
    if (page) toggle.on_change.Add(toggle, [&toggle, shown = Ref(page->Hide())] { shown->Show(toggle.IsOn()); });
    return toggle;
}

InputField& Field(Node& parent, std::string name, Caption hint, InputField::Fits fits) {
    Node& node = Plate(parent, name, colors::kWhite, 16).Size(kFill, 68);
    Label& text = Text(node, name + "-text", {}, 30);
    Label& prompt = Text(node, std::move(name) + "-hint", std::move(hint));
    text.node().Margin({14, 6});
    // Has the same margins as the text, so the hint stands where the typing will appear.
    prompt.node().Margin({14, 6}).tint.a = 0.45f;
    auto& field = node.Add<InputField>(text, std::move(fits));
    field.hint = prompt.node();
    return field;
}

Slider& Bar(Node& parent, std::string name, Color color) {
    Node& node = Plate(parent, std::move(name), kNight, 20).Size(kFill, 32);
    auto& fill = node.Child("fill").Margin(5).Add<Panel>(color, 16);
    fill.fill = 0;
    node.Child().Size(kFill, 5).At(anchor::kTop).Margin({16, 8}).Add<Panel>(kGloss.WithAlpha(0.25f), 3);
    return node.Add<Slider>(fill);
}

Label& PriceTag(Node& parent, std::string name, Picture icon, Caption amount) {
    Node& pill = Plate(parent, name + "-tag").Size(150, 40);
    Illustration(pill, "icon", icon, 46).node().At(anchor::kLeft, {-8, 0});
    Label& label = Heading(pill, std::move(name), std::move(amount), 24);
    label.node().Margin({36, 2, 10, 2});
    return label;
}

TileParts Tile(Node& parent, std::string name, Picture icon, float size) {
    Node& root = Plate(parent, name, kSlot, 18).Size(size, size);
    auto& frame = root.Child("frame").Margin(kOutline).Add<Panel>(kSlot, 14);
    // Leaves a band of 5 of the frame's colour around it and lets a little shine through. For a
    // tile of 100 the frame is 92 wide, this panel 82 and the icon 76.
    root.Child().Margin(kOutline + 5).Add<Panel>(kSlot.WithAlpha(0.78f), 10);
    Image& image = Illustration(root, "icon", icon, size * 0.76f);
    Label& caption = Heading(root, std::move(name) + "-caption", {}, 21);
    caption.node().Size(kFill, 26).At(anchor::kBottom, {0, -4});
    return {root, frame, image, caption};
}

Node& Scrim(Node& parent, std::string name, float darkness) {
    Node& scrim = parent.Child(std::move(name)).Hide();
    scrim.Add<Panel>(Color::Hex(0x1c1230, darkness));
    scrim.Add<Touchable>();
    return scrim;
}

void PopIn(Node& node) { node.Add<Animator>().Otherwise(kPopIn).unscaled = true; }

WindowParts Window(Node& parent, std::string name, Caption title, Vec2 size, Closing closing) {
    Node& root = Scrim(parent, name);
    Node& frame = Plate(root, "frame", kPaper, 30).Size(size.x, size.y).At(anchor::kCentre, {0, 14});
    // The paper springs up, not the root, so the dimming behind it covers the whole screen from
    // the first frame.
    PopIn(frame);
    Node& body = Column(frame, 14, "body").Margin({24, 50, 24, 22});

    Node& ribbon = Illustration(frame, "ribbon", Picture::Find("Kit/ribbon")).node();
    // Every standard window gets a ribbon of 460; one narrower than 590 gets less, so the ribbon
    // stays short of the corners. Raised by 36, half its height, it reaches 36 into the paper,
    // which the body's top margin of 50 clears.
    ribbon.Size(std::min(460.f, size.x - 130), 72).At(anchor::kTop, {0, -36});
    Label& heading = Heading(ribbon, std::move(name) + "-title", std::move(title), 36);
    heading.node().Margin({34, 6});

    Button& close = RoundButton(frame, "close", Icon("close"), 68, kRed);
    // The button is built even for Closing::Never and merely hidden, because WindowParts holds a
    // reference to it.
    close.node().At(anchor::kTopRight, {22, -24}).Show(closing != Closing::Never);
    if (closing == Closing::Hides) close.Closes(root);
    return {root, frame, body, heading, close};
}

NoteParts Note(Node& parent, const std::string& name) {
    // Below the second row of currency pills that a narrow screen has, clear of the top of the arena.
    Node& paper = Plate(parent, name, kPaper, 24).Size(700, 116).At(anchor::kTop, {0, 152}).Hide();
    PopIn(paper);
    paper.Add<Touchable>();
    Node& row = Row(paper).Margin({22, 10});
    Label& text = Text(row, name + "-text");
    return {paper, text, RoundButton(row, name + "-close", Icon("close"), 64, kRed)};
}

PromptParts Prompt(Node& parent, std::string name, Caption title, Caption text, Caption yes, Caption no) {
    const auto window = Window(parent, name, std::move(title), kSmallWindow);
    Label& label = Text(window.body, std::move(name) + "-text", std::move(text), 30);
    Node& answers = Row(window.body, 24).Size(kFill, kButtonHeight);
    // Built before "yes" so that it comes first in the row, although PromptParts lists it last.
    // The window's own close button hides the prompt as well, without running any listener of
    // "yes" or "no".
    Button& refuse = TextButton(answers, "no", std::move(no), kOrange)->Closes(window.root);
    return {window, label, TextButton(answers, "yes", std::move(yes))->Closes(window.root), refuse};
}

}  // namespace kit

/*
 * Builds the five event windows of the fight and hands them to one `StateFreeWindow`, which also
 * answers their close buttons. `Offer` lays out a window with one thing to take or leave; the
 * gift, spring, bargain and star panels add their own component to it and connect the take button,
 * while the wheel has a layout of its own. Each builder gives its component the widgets that it
 * has just made.
 */
#include "scenes/fight/event_panels.h"

#include "fight/items/event_windows.h"
#include "fight/items/roulette.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "scenes/kit/kit.h"

namespace {

kit::WindowParts EventWindow(Node& layer, StateFreeWindow& events, std::string name, Msg title, Vec2 size) {
    const auto window = kit::Window(layer, std::move(name), title, size, kit::Closing::Custom);
    // The Leave button in `Offer` calls the same handler, so both ways out of a panel behave
    // alike.
    window.close.OnTap(events, &StateFreeWindow::OnCloseWindow);
    return window;
}

/// A panel that shows one thing to take or leave.
struct OfferParts {
    Node& root;
    Image& icon;
    Label &name, &effect;
    Button& take;
};

OfferParts Offer(Node& layer, StateFreeWindow& events, std::string name, Msg title, Msg prompt, Picture icon = {}) {
    const auto window = EventWindow(layer, events, std::move(name), title, {700, 460});
    kit::Text(window.body, "prompt", prompt).node().Size(kFill, 70);
    Node& card = kit::Row(kit::Well(window.body), 20).Margin({24, 12});
    Image& image = kit::Tile(card, "offer", icon, 140).icon;
    Node& texts = kit::Column(card, 0);
    Label& heading = kit::Text(texts, "offer-name", {}, 32);
    heading.node().Size(kFill, 52);
    Label& effect = kit::Text(texts, "offer-effect", {}, 24);
    Node& answers = kit::Row(window.body, 24).Size(kFill, kit::kButtonHeight);
    kit::TextButton(answers, "leave", Msg::Leave, kit::kOrange)->OnTap(events, &StateFreeWindow::OnCloseWindow);
    // The take button has no handler yet: the component that answers it is added to the root by
    // the caller.
    return {window.root, image, heading, effect, kit::TextButton(answers, "take", Msg::Take).button};
}

// `take` is a method of the base `ItemOffer`, so `Kind` must derive from it. The same component
// can thus be taken on different terms, as the gift and the bargain are.
template <class Kind, class... Args>
ItemOffer& OfferItem(const OfferParts& parts, void (ItemOffer::*take)(), Args... args) {
    ItemOffer& offer = parts.root.Add<Kind>(args...);
    offer.IconImage = parts.icon;
    offer.NameText = parts.name;
    offer.FxText = parts.effect;
    parts.take.OnTap(offer, take);
    return offer;
}

Node& Spring(Node& layer, StateFreeWindow& events) {
    // The heart is set once here, so the component receives only the two texts and no icon to
    // change.
    const auto parts = Offer(layer, events, "spring", Msg::SpringTitle, Msg::SpringPrompt, kit::Icon("heart"));
    auto& heal = parts.root.Add<StateFreeHP>();
    heal.NameText = parts.name;
    heal.FxText = parts.effect;
    parts.take.OnTap(heal, &StateFreeHP::OnClick);
    return parts.root;
}

Node& Bargain(Node& layer, StateFreeWindow& events) {
    const auto parts = Offer(layer, events, "bargain", Msg::BargainTitle, Msg::BargainPrompt);
    OfferItem<StateFreeBTN>(parts, &ItemOffer::TakeForHalfHp, true);
    return parts.root;
}

Node& Stars(Node& layer, StateFreeWindow& events) {
    const auto parts = Offer(layer, events, "fallen-stars", Msg::StarsTitle, Msg::StarsPrompt, kit::Icon("star"));
    // The stars are a fixed amount that needs no name, so only the effect label shows, enlarged.
    parts.name.node().Hide();
    parts.effect.text = "+100";
    parts.effect.size = 64;
    auto& stars = parts.root.Add<StateFreeBTNAds>();
    Button& watch =
        kit::TextButton(*parts.take.node().Parent(), "watch", Msg::WatchAd, kit::kBlue, kit::Icon("ad")).button;
    // `Get` throws outside a `ServicesScope`, so the panels must be built within one.
    stars.appId = platform::Get().settings.ads.stars_unit;
    stars.AdsBtn = {watch.OnTap(stars, &StateFreeBTNAds::OnClick).node(),
                    parts.take.OnTap(stars, &StateFreeBTNAds::OnClaimClick).node()};
    events.adspreload = stars;
    return parts.root;
}

Node& Wheel(Node& layer, StateFreeWindow& events) {
    constexpr float kDiameter = 420, kPrizeRadius = 128;
    const auto window = EventWindow(layer, events, "wheel", Msg::Wheel, {580, 610});
    auto& wheel = window.root.Add<Roulette>();
    Node& stand = window.body.Child();
    wheel.RotTrans = kit::Illustration(stand, "disc", Picture::Find("Prop/wheel"), kDiameter).node();
    for (int k = 0; k < Roulette::kSectors; ++k) {
        // Clockwise from the pointer, so that turning the wheel by this angle brings the sector under it.
        const float angle = (static_cast<float>(k) + 0.5f) * Roulette::kSectorDegrees;
        Node& sector = kit::Column(*wheel.RotTrans, 0).Size(110, 92);
        // The vertical axis points down, hence the minus: an angle of 0 gives (0, -128), right
        // above the centre, and 90 gives (128, 0), to its right.
        sector.position = Vec2{std::sin(Radians(angle)), -std::cos(Radians(angle))} * kPrizeRadius;
        // Once the wheel has turned by `angle`, the two turns cancel and the prize stands upright
        // under the pointer.
        sector.rotation.angle = -angle;
        kit::Heading(sector, "prize-" + std::to_string(k));
        kit::Illustration(sector, "icon", {}, 52);
        wheel.RewardArray[k] = sector.Add<RouletteReward>();
    }
    // The pointer hangs from the stand and not from the disc, so it stays still while the prizes
    // turn.
    kit::Illustration(stand, "pointer", Picture::Find("Prop/wheel-pointer"), 64).node().At(anchor::kTop, {0, -12});
    wheel.SpinBtn = kit::TextButton(window.body, "spin", Msg::Spin)->OnTap(wheel, &Roulette::StartSpin);
    // `BuildBackKey` looks for this guard and lists it in `NoRunWindowArray`, so it must be set
    // before that runs.
    wheel.spin_guard = kit::Scrim(window.root, "spin-guard", 0);
    return window.root;
}

}  // namespace

void BuildEventPanels(const kit::Shell& shell) {
    Node& layer = shell.windows;
    auto& events = shell.managers.Add<StateFreeWindow>();
    // A braced list is evaluated from left to right, so the windows are built in the order in
    // which the array holds them. Moving an entry changes both that order and its index.
    events.WindowArray = {
        OfferItem<StateFreeBTN>(Offer(layer, events, "gift", Msg::GiftTitle, Msg::GiftPrompt), &ItemOffer::OnClick,
                                false)
            .node(),
        Spring(layer, events),
        Bargain(layer, events),
        Wheel(layer, events),
        Stars(layer, events),
    };
}

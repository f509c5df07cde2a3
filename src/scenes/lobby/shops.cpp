/*
 * Builds the lobby's shops: heroes, currency exchange, packs, boxes, item upgrades and the stat
 * roll, with the dialogs that open from them. The builders create a window, put the component that
 * runs it on the window's root, give it references to the nodes it will change and wire taps to
 * its methods. Main windows are listed in lobby.windows, and those built among the dialogs in
 * lobby.upper_windows. BuildShops is the entry point and first creates the two managers that the
 * shops share, one for the hero's look and one for purchases. HeroLook makes the callback that
 * redraws a hero figure when another hero is chosen.
 */
#include <memory>

#include "data/game_data_manager.h"
#include "lobby/shops/boxes.h"
#include "lobby/shops/hero_shop.h"
#include "lobby/shops/item_upgrade.h"
#include "lobby/shops/packs.h"
#include "lobby/shops/stat_roll.h"
#include "scenes/kit/figures.h"
#include "scenes/kit/kit.h"
#include "scenes/lobby/lobby_parts.h"

namespace {

using namespace kit;

constexpr float kHeroTile = 96, kSmallButton = 64;

// The swings widen from 8 to 12 and then die down to 0, so the box ends upright. The scale dips to
// 0.9 just before the end and finishes at 1.15, so the box is left larger than it began.
const Clip kShake{
    0.9f,
    false,
    {{"",
      Channel::Angle,
      {{0, 0}, {0.1f, -8}, {0.2f, 8}, {0.3f, -10}, {0.4f, 10}, {0.5f, -12}, {0.6f, 12}, {0.7f, -6}, {0.8f, 6}, {1, 0}}},
     {"", Channel::Scale, {{0, 1}, {0.8f, 1.08f}, {0.9f, 0.9f}, {1, 1.15f}}}}};
// The glow stays full until 0.7 of the clip and then fades out, while the cell swells to 1.12 and
// is back at 1 by the end. The name "lit" must match the plate that BuildStatRoll puts into the
// cells.
const Clip kSlotLit{
    0.3f,
    false,
    {{"lit", Channel::Alpha, {{0, 1}, {0.7f, 1}, {1, 0}}}, {"", Channel::Scale, {{0, 1}, {0.3f, 1.12f}, {1, 1}}}}};
// Keeps the glow at zero alpha from start to end, so a slot that is not being lit looks plain. It
// is the fallback clip of both animators in this code.
const Clip kSlotRest{1, true, {{"lit", Channel::Alpha, {{0, 0}, {1, 0}}}}};

/// A button of `kButtonSize` whose caption is an amount, after an icon.
TextButtonParts PriceButton(Node& parent, std::string name, Picture icon, Color color = kGreen) {
    // The caption starts empty. The caller writes the amount through the returned label, or hands
    // that label to a component that will.
    return TextButton(parent, std::move(name), std::string{}, color, icon);
}

/// The hero's card: name, level, damage, hit points and weapon.
CharactorInfoPrinter& HeroCard(Node& parent, std::string name) {
    // Used for both the hero shop and the level-up window. The inner nodes have the same names in
    // both, so reach them through the returned card and not by a search for the name.
    Node& column = Column(parent, 8, std::move(name));
    auto& card = column.Add<CharactorInfoPrinter>();
    Node& title = Row(column, 10).Size(kFill, 48);
    card.NameText = Text(title, "hero-name", {}, 34);
    card.LevelText = Text(title, "hero-level", {}, 28);
    card.LevelText->node().Size(110, kFill);
    // Builds one line of icon, caption and value, and returns the value's label, the one part that
    // changes. The caption has a fixed width of 128, so the values of the two lines start from the
    // same place.
    const auto line = [&](const std::string& line_name, Picture icon, Msg caption) -> Ref<Label> {
        Node& row = Row(Well(column), 8).Margin({10, 0});
        // The row fills its well, so the height of the line has to be set on the well, which is
        // the row's parent.
        row.Parent()->Size(kFill, 52);
        Illustration(row, line_name + "-icon", icon, 40);
        Text(row, line_name + "-caption", caption, 20).Align(anchor::kLeft).node().Size(128, kFill);
        return Text(row, line_name, {}, 24).Align(anchor::kRight);
    };
    card.DamageText = line("hero-damage", Picture::Find("StateImage/1"), Msg::Damage);
    card.HpText = line("hero-hp", Picture::Find("StateImage/0"), Msg::MaxHealth);
    // Taller than the lines above, 76 against 52, because the caption and the weapon's name stand
    // one above the other here.
    Node& weapon = Row(Well(column), 8).Margin({10, 0});
    weapon.Parent()->Size(kFill, 76);
    card.WeaponImage = Illustration(weapon, "hero-weapon-icon", {}, 56);
    Node& words = Column(weapon, 0);
    Text(words, "hero-weapon-caption", Msg::StartingWeapon, 20).Align(anchor::kLeft).node().Size(kFill, 28);
    card.WeaponText = Text(words, "hero-weapon", {}, 24).Align(anchor::kLeft);
    return card;
}

/// A bonus line with its lock.
SkinDetailProperty& BonusLine(Node& parent, const std::string& name) {
    Node& well = Well(parent, name).Size(kFill, 58);
    auto& line = well.Add<SkinDetailProperty>();
    Node& row = Row(well, 8).Margin({10, 0});
    line.PropertyImage = Illustration(row, name + "-icon", Icon("star"), 40);
    line.PropertyText = Text(row, name + "-text", {}, 22);
    line.PropertyText->Align(anchor::kLeft);
    // Kept as a node, unlike the property's picture, which is kept as an image.
    line.LockImage = Illustration(row, name + "-lock", Icon("lock"), 40).node();
    return line;
}

// Builds three windows that work together: the shop, the level-up dialog and the list of bonuses
// for a hero not yet owned. SkinShop runs the first and holds the CharactorUpgrade component of
// the second, which in turn holds the third.
void BuildHeroShop(LobbyParts& lobby, CharacterSelect& looks) {
    const auto window = Window(lobby.shell.windows, "hero-shop", Msg::Heroes);
    auto& shop = window.root.Add<SkinShop>();
    shop.Selecter = looks;
    Node& main = Row(window.body, 16);

    // Wide enough for three columns: 3 × 96 for the tiles, 2 × 12 for the gaps and 32 for the
    // edges, 344 in all. The two margins of 14 take 28 of those 32, so a wider margin or gap would
    // push the third tile out of the row.
    Node& list = Well(main, "hero-list").Size(3 * kHeroTile + 2 * 12 + 32, kFill);
    Node& grid = Grid(list, 12).Margin(14);
    grid.placement.gravity = anchor::kCentre;
    for (int hero = 0; hero < kHeroCount; ++hero) {
        const std::string name = "hero-" + std::to_string(hero);
        Node& tile = Plate(grid, name, colors::kWhite, 18).Size(kHeroTile, kHeroTile);
        auto& button = tile.Add<SkinShopBtn>();
        // Ties the tile to its hero; the tap handler below is given no argument.
        button.btnIndex = hero;
        button.BackOutLine = tile.Get<Panel>();
        // A ring as wide as the outline between the outline and the back shows which hero is on display.
        button.BackImage = tile.Child("back").Margin(2 * kOutline).Add<Panel>(kSlot, 14);
        Node& figure = Podium(tile, name + "-figure", 0.62f);
        // Leaves the figure 24 units clear, the height of the level text placed at the bottom of
        // the tile.
        figure.Parent()->Margin({0, 0, 0, 24});
        Hero(figure, hero);
        button.HeroImage = *figure.Parent();
        button.LevelText = Heading(tile, name + "-level", {}, 20);
        button.LevelText->node().Size(kFill, 24).At(anchor::kBottom, {0, -4});
        button.UpArrow = Illustration(tile, name + "-up", Icon("upgrade"), 34).node().At(anchor::kTopRight, {6, -6});
        Tappable(tile).OnTap(button, &SkinShopBtn::OnSelectClick);
        // Added in hero order, so the position in HeroButtons equals btnIndex.
        shop.HeroButtons.emplace_back(button);
    }

    Node& right = Column(main, 12);
    Node& top = Row(right, 12).Size(kFill, kFill);
    Node& stage = Well(top, "hero-stage").Size(150, kFill);
    Node& floor = Podium(stage, "hero-figure", 1.5f);
    floor.Parent()->Margin({0, 0, 0, 20});
    // The figure gets a node of its own under the podium, because HeroLook destroys that node and
    // spawns another under the same parent. Anything that has to survive a change of hero belongs
    // on the podium, not in here.
    Node& figure = floor.Child("figure");
    // Hero 0 is just the first drawing; the callback registered on the next line replaces it.
    Hero(figure, 0);
    looks.looks.push_back(HeroLook(figure));
    shop.MainCharactor = HeroCard(top, "hero-card");

    // This row holds the buttons for the different states of a hero side by side. BtnList gives
    // SkinShop a handle on them by slot, so the slot constants and the assignments below must
    // agree.
    Node& buttons = Row(right, 12, "hero-buttons").Size(kFill, kButtonHeight);
    buttons.placement.gravity = anchor::kRight;
    shop.BtnList[SkinShop::kSelect] =
        TextButton(buttons, "hero-select", Msg::Select)->OnTap(shop, &SkinShop::OnSelectHeroClick).node();
    shop.BtnList[SkinShop::kLevelUp] = TextButton(buttons, "hero-level-up", Msg::LevelUpButton, kBlue, Icon("upgrade"))
                                           ->OnTap(shop, &SkinShop::OnDetailClick)
                                           .node();
    const auto coins = PriceButton(buttons, "hero-buy-coins", Icon("coin"));
    // The coin, gem and free buttons share SkinBuyEvent and pass it nothing, so the shop has to
    // know from its own state which hero is being bought and how.
    coins->OnTap(shop, &SkinShop::SkinBuyEvent);
    shop.BtnList[SkinShop::kCoinPrice] = coins.button.node();
    shop.CoinPriceText = coins.label;
    const auto gems = PriceButton(buttons, "hero-buy-gems", Icon("gem"), kBlue);
    gems->OnTap(shop, &SkinShop::SkinBuyEvent);
    shop.BtnList[SkinShop::kGemPrice] = gems.button.node();
    shop.GemPriceText = gems.label;
    // Slot 4 has no button. A node of no size fills it, so that the entry still refers to
    // something and takes no room of its own in the row.
    shop.BtnList[4] = buttons.Child("unused").Size(0, 0);
    // A flat plate with a tick: a state, not a button.
    Node& in_use = Plate(buttons, "hero-in-use", kSlot, 20).Size(kButtonSize.x, kButtonHeight);
    Node& in_use_row = Row(in_use, 6).Margin({14, 6});
    Illustration(in_use_row, "hero-in-use-icon", Icon("check"), 44);
    Heading(in_use_row, "hero-in-use-caption", Msg::Selected, 28);
    shop.BtnList[SkinShop::kInUse] = in_use;
    // The counter is a slot of BtnList, from kFirstFree up to kButtons - 1, and not the number of
    // a hero.
    for (int hero = SkinShop::kFirstFree; hero < SkinShop::kButtons; ++hero) {
        shop.BtnList[hero] = TextButton(buttons, "hero-get-" + std::to_string(hero), Msg::Free, kOrange)
                                 ->OnTap(shop, &SkinShop::SkinBuyEvent)
                                 .node();
    }
    // Kept apart from BtnList. It leads to the list of bonuses, while the level-up button above
    // goes through OnDetailClick.
    shop.BonusBtn = TextButton(buttons, "hero-bonuses", Msg::LevelBonuses, kViolet)
                        ->OnTap(shop, &SkinShop::OnNoBuyDetailClick)
                        .node();

    // The level-up window.
    const auto upgrade = Window(lobby.shell.dialogs, "hero-level-up", Msg::LevelUp);
    auto& level_up = upgrade.root.Add<CharactorUpgrade>();
    // Refers to the component and not to the window's node, unlike the window references that hold
    // a root.
    shop.LevelUpWindow = level_up;
    Node& columns = Row(upgrade.body, 16);
    level_up.BaseInfo = HeroCard(columns, "level-up-card");
    Node& side = Column(columns, 8);
    Heading(side, "level-up-bonuses", Msg::LevelBonuses, 26).node().Size(kFill, 34);
    // The same kHeroBonusCount bounds this loop and the one for SkinProtperty2 below, so both
    // arrays need room for that many lines.
    for (int k = 0; k < kHeroBonusCount; ++k) level_up.SkinProtperty[k] = BonusLine(side, "bonus-" + std::to_string(k));
    // What the next level costs, beside the button that buys it.
    Node& costs = Row(upgrade.body, 24).Size(kFill, 44);
    level_up.LevelUpPriceText = PriceTag(costs, "level-up-price", Icon("coin"));
    // PriceTag returns the label; the tag around it is the label's parent, and that is what gets
    // the fixed size.
    level_up.LevelUpPriceText->node().Parent()->Size(200, 44);
    Node& scrolls = Row(costs, 6).Size(300, 44);
    Illustration(scrolls, "level-up-scroll-icon", Picture::Find("Scroll/5"), 44);
    level_up.LevelUpScrollText = Text(scrolls, "level-up-scrolls", {}, 26);
    level_up.LevelUpScrollText->Align(anchor::kLeft);
    Node& buy_row = Row(upgrade.body, 12).Size(kFill, kButtonHeight);
    // BuyObj[0] is the button and BuyObj[1] the plate that says the level is too low. The plate is
    // as large as a button, so it can take the button's place, but it has no tap handler.
    level_up.BuyObj[0] = TextButton(buy_row, "level-up-buy", Msg::LevelUpButton, kGreen, Icon("upgrade"))
                             ->OnTap(level_up, &CharactorUpgrade::SkinLevelUpClick)
                             .node();
    Node& locked = Plate(buy_row, "level-up-locked", kSlot, 20).Size(kButtonSize.x, kButtonHeight);
    Node& locked_row = Row(locked, 6).Margin({14, 6});
    Illustration(locked_row, "level-up-lock", Icon("lock"), 40);
    Heading(locked_row, "level-up-locked-caption", Msg::LevelTooLow, 20);
    level_up.BuyObj[1] = locked;

    // The bonuses of a hero not yet owned.
    const auto bonuses = Window(lobby.shell.dialogs, "hero-bonus-list", Msg::LevelBonuses, {700, 420}, Closing::Custom);
    // The window is made with Closing::Custom, and its close button is tied to the shop here, so
    // SkinShop decides what closing does.
    bonuses.close.OnTap(shop, &SkinShop::OnNoBuyDetailCloseState);
    // Held by the level-up component although the list is a window of its own, because that
    // component also holds the lines in it.
    level_up.Statewinobj = bonuses.root;
    for (int k = 0; k < kHeroBonusCount; ++k) {
        level_up.SkinProtperty2[k] = BonusLine(bonuses.body, "locked-bonus-" + std::to_string(k));
    }

    lobby.hero_shop = window.root;
    lobby.windows.push_back(window.root);
    lobby.upper_windows.push_back(upgrade.root);
    lobby.upper_windows.push_back(bonuses.root);
}

/// The lines of what a pack holds. The count follows its goods, "Gems ×30", so that no language has to bend the name
/// to fit a number before it.
std::string PackLines(const PackContents& pack) {
    std::string lines;
    const auto add = [&](int amount, const std::string& what) {
        // Goods with an amount of zero or less are left out, and the line break goes before a line
        // and not after it, so there is no blank line at either end. A pack of 80 gems, no coins
        // and 5 energy gives two lines; an empty pack gives an empty string.
        if (amount > 0) lines += (lines.empty() ? "" : "\n") + what + " ×" + std::to_string(amount);
    };
    add(pack.gems, GetMsg(Msg::Gems));
    add(pack.coins, GetMsg(Msg::Coins));
    add(pack.random_scrolls, GetMsg(Msg::RandomScrolls));
    add(pack.hero_scrolls, GetMsg(Msg::Sapphire));
    add(pack.energy, GetMsg(Msg::Energy));
    add(pack.keys[0], GetMsg(Msg::Key) + " (" + GetMsg(Msg::PlainBox) + ")");
    add(pack.keys[1], GetMsg(Msg::Key) + " (" + GetMsg(Msg::GoodBox) + ")");
    // The class name is looked up before the amount is tested, so relic_class must be a value
    // GetClassText accepts even in a pack without relics.
    add(pack.relics, GameDataManager::GetClassText(pack.relic_class) + " " + GetMsg(Msg::RandomRelic));
    return lines;
}

/// One offer of the package shop: a card with its title, picture and contents. Returns the column for its button.
Node& OfferCard(Node& list, const std::string& name, Picture picture, Msg title, std::string lines) {
    // The column is the card's direct child. Callers rely on this and take the card as the parent
    // of the returned column.
    Node& card = Plate(list, name, kSand, 22).Size(260, 460);
    Node& column = Column(card, 8, name + "-column").Margin(14);
    Heading(column, name + "-title", title, 28).node().Size(kFill, 40);
    Illustration(column, name + "-picture", picture, 120);
    // The contents take whatever height is left, which pushes the button that the caller adds next
    // to the foot of the card.
    Text(column, name + "-contents", std::move(lines), 22).node().Size(kFill, kFill);
    return column;
}

void BuildPackageShop(LobbyParts& lobby, InAppManager& grants) {
    const auto window = Window(lobby.shell.windows, "package-shop", Msg::Packs);
    auto& shop = window.root.Add<PackageShop>();
    // Lets the purchase manager reach this shop, as the buy buttons below call the manager
    // directly.
    grants.ShopPack = shop;
    Node& offers = *List(window.body, "offers", Flow::Row, 16).content;

    // The ad pack is described by a constant of the shop and claimed through the shop. The paid
    // packs below come from FindPack and go through the purchase manager.
    Node& ad = OfferCard(offers, "ad-pack", Picture::Find("Pack/ad"), Msg::AdPack,
                         PackLines(PackageShop::kAdPack) + "\n" + GetMsg(Msg::OncePerDay));
    TextButton(ad, "ad-pack-watch", Msg::WatchAd, kBlue, Icon("ad"))
        ->OnTap(shop, &PackageShop::OnAdsBuyClick)
        .node()
        .Size(kFill, kButtonHeight);
    shop.AdsPack = *ad.Parent();

    // The same kind and type pick the contents on the card and are bound to the buy button, so
    // what is shown and what is bought cannot drift apart. FindPack's result is dereferenced at
    // once, so the loops below must stay within the packs that exist for their kind.
    const auto offer = [&](PackKind kind, int type, const std::string& name, Picture picture, Msg title) -> Ref<Node> {
        Node& column = OfferCard(offers, name, picture, title, PackLines(*FindPack(kind, type)));
        TextButton(column, name + "-buy", Msg::Buy, kOrange)
            ->OnTap(grants, &InAppManager::OnBuyClick, kind, type)
            .node()
            .Size(kFill, kButtonHeight);
        // The whole card is returned, so the shop's reference covers the title, picture and button
        // together.
        return *column.Parent();
    };
    for (int pack = 0; pack < PackageShop::kOnePacks; ++pack) {
        shop.OnePack[pack] = offer(PackKind::OneTime, pack, "one-pack-" + std::to_string(pack),
                                   Picture::Find("Pack/", pack), Msg::OneTimePack);
    }
    for (int pack = 0; pack < PackageShop::kDayPacks; ++pack) {
        shop.DayPack[pack] =
            offer(PackKind::Day, pack, "day-pack-" + std::to_string(pack), Picture::Find("Pack/day"), Msg::DayPack);
    }
    for (int pack = 0; pack < PackageShop::kDailyPacks; ++pack) {
        // The pictures are borrowed from the gem packs, two places further on: daily pack 0 shows
        // gem picture 2 and daily pack 1 shows picture 3.
        shop.DayRandPack[pack] = offer(PackKind::Daily, pack, "daily-pack-" + std::to_string(pack),
                                       Picture::Find("GemPack/", pack + 2), Msg::DailyDeal);
    }
    lobby.package_shop = window.root;
    lobby.windows.push_back(window.root);
}

// Coins are bought with gems through ChangeCoin, which sits on this window; gems are bought
// through the purchase manager.
void BuildCurrencyShop(LobbyParts& lobby, InAppManager& grants) {
    const auto window = Window(lobby.shell.windows, "currency-shop", Msg::Exchange);
    auto& exchange = window.root.Add<ChangeCoin>();
    Heading(window.body, "exchange-coins", Msg::Coins, 28).node().Size(kFill, 34);
    Node& tiers = Row(window.body, 16).Size(kFill, 230);
    // The tier number selects the picture, the label, the price and the argument of the tap, so
    // these stay in step. The price is written once here, while the amount of coins is left for
    // ChangeCoin to fill in.
    for (int tier = 0; tier < ChangeCoin::kTiers; ++tier) {
        const std::string name = "exchange-" + std::to_string(tier);
        Node& card = Column(Well(tiers, name), 4).Margin(10);
        Illustration(card, name + "-picture", Picture::Find("CoinPack/", tier), 90);
        exchange.CoinText[tier] = Text(card, name + "-coins", {}, 30);
        exchange.CoinText[tier]->node().Size(kFill, 36);
        const auto buy = PriceButton(card, name + "-buy", Icon("gem"), kBlue);
        buy.label.text = std::to_string(ChangeCoin::GemPrice(tier));
        buy->OnTap(exchange, &ChangeCoin::OnClick, tier);
        buy.button.node().Size(kFill, kButtonHeight);
    }
    Heading(window.body, "exchange-gems", Msg::Gems, 28).node().Size(kFill, 34);
    Node& packs = Row(window.body, 12).Size(kFill, kFill);
    // The number of cards follows PackCount, so a gem pack added to the data gets a card without a
    // change here, and the cards have to share the width of the row.
    for (int type = 0; type < PackCount(PackKind::Gems); ++type) {
        const std::string name = "gem-pack-" + std::to_string(type);
        Node& card = Column(Well(packs, name), 2).Margin(8);
        Illustration(card, name + "-picture", Picture::Find("GemPack/", type), 64);
        Text(card, name + "-gems", std::to_string(FindPack(PackKind::Gems, type)->gems), 26).node().Size(kFill, 30);
        TextButton(card, name + "-buy", Msg::Buy, kOrange)
            ->OnTap(grants, &InAppManager::OnBuyClick, PackKind::Gems, type)
            .node()
            .Size(kFill, kSmallButton);
    }
    lobby.currency_shop = window.root;
    lobby.windows.push_back(window.root);
}

/// A buy button that shows an amount after an icon, and does what `tap` says.
Label& BuyButton(Node& parent, std::string name, Picture icon, Color color, RelicsGetWin& box, int price) {
    const auto button = PriceButton(parent, std::move(name), icon, color);
    // Despite its name, `price` is no amount: the callers pass one of the box window's ways to
    // pay, such as kPlainGems or kGoodKey. The amount on the button is written by the caller or by
    // a component, through the returned label.
    button->OnTap(box, &RelicsGetWin::GetItem, price);
    button.button.node().Size(kFill, kButtonHeight);
    return button.label;
}

// The component lives on the boxes window and is passed in, because the opening starts there and
// is merely shown here.
void BuildBoxResult(LobbyParts& lobby, RelicsGetWin& box) {
    // With Closing::Never, the OK button added at the end is the one tied to closing.
    const auto window = Window(lobby.shell.dialogs, "box-result", std::string{}, {640, 600}, Closing::Never);
    box.ResultWindow = window.root;
    box.TitleText = window.title;
    Node& stage = window.body.Child("box-stage").Size(kFill, kFill);
    box.BoxImage = Illustration(stage, "box-opening", {}, 260);
    // The state name "Shake" is what the animator is asked to play, so it must match the name used
    // by RelicsGetWin.
    box.BoxAnim = box.BoxImage->node().Add<Animator>().On("Shake", kShake).Otherwise(kSlotRest);
    // Both pictures of both boxes are looked up in advance and indexed by type: type 1 has "Box/1"
    // closed and "Box/1-open" open.
    for (int type = 0; type < 2; ++type) {
        box.ClosedBox[type] = Picture::Find("Box/", type);
        box.OpenBox[type] = Picture::Find("Box/" + std::to_string(type) + "-open");
    }
    Node& reveal = Column(stage, 6, "box-reveal");
    PopIn(reveal);
    // The relic's art, class, name and lines all hang under this one node, so they can be shown or
    // hidden together, apart from the box picture on the same stage.
    box.Reveal = reveal;
    Node& art = reveal.Child("box-relic").Size(kFill, 170);
    Illustration(art, "box-rays", Picture::Find("Fx/rays"), 200);
    box.ItemImage = Illustration(art, "box-relic-icon", {}, 140);
    box.ClassText = Heading(reveal, "box-relic-class", {}, 26);
    box.ClassText->node().Size(kFill, 32);
    box.ItemText = Heading(reveal, "box-relic-name", {}, 32);
    box.ItemText->node().Size(kFill, 40);
    box.ContantText = Text(Well(reveal, "box-relic-stats").Size(kFill, kFill), "box-relic-lines", {}, 22);
    box.ContantText->node().Margin({12, 6});

    Node& answers = Row(window.body, 20).Size(kFill, kButtonHeight);
    box.OpenBtn = TextButton(answers, "box-ok", Msg::Ok)->Closes(window.root).node();
    // A wrapper 40 wider than a normal button, since the caption holds both words and an amount.
    // ContinueBuy refers to the wrapper, so the offer is handled as a whole.
    Node& again = answers.Child("box-again").Size(kButtonSize.x + 40, kButtonHeight);
    const auto buy = PriceButton(again, "box-again-buy", Icon("gem"), kBlue);
    buy.button.node().Size(kFill, kButtonHeight);
    buy.label.text = GetMsg(Msg::OpenAnother) + " " + std::to_string(RelicsGetWin::kGoodBoxAgainGems);
    // Sends kGoodGemsAgain and not kGoodGems: another box in a row is a separate way to pay, with
    // its own price in kGoodBoxAgainGems.
    buy->OnTap(box, &RelicsGetWin::GetItem, RelicsGetWin::kGoodGemsAgain);
    box.ContinueBuy = again;
    lobby.upper_windows.push_back(window.root);
}

// Two components share the root of this window: BoxShopSetting holds the buttons and RelicsGetWin
// handles the opening. The second has a reference to the first in BoxRefreshObj.
void BuildBoxes(LobbyParts& lobby) {
    const auto window = Window(lobby.shell.windows, "boxes", Msg::Boxes);
    auto& buttons = window.root.Add<BoxShopSetting>();
    auto& box = window.root.Add<RelicsGetWin>();
    box.BoxRefreshObj = buttons;
    Node& row = Row(window.body, 20);
    /// A box's card with its gem and key buttons; `purchases` are the box window's ways to pay for them.
    struct Card {
        Node& buttons;
        Ref<Node> gem, key;
        Ref<Label> keys_left;
    };
    const auto card = [&](int type, Msg title, Msg hint, int gem_price, std::array<int, 2> purchases) {
        const std::string name = type == 0 ? "plain-box" : "good-box";
        Node& column = Column(Well(row, name), 10).Margin({16, 14});
        Heading(column, name + "-title", title, 32).node().Size(kFill, 42);
        Illustration(column, name + "-picture", Picture::Find("Box/", type), 220);
        Text(column, name + "-hint", hint, 24).node().Size(kFill, 64);
        // A plain node and not a row: the gem, key and ad buttons each fill it, so they lie in the
        // same place and are meant to be shown one at a time.
        Node& buttons = column.Child(name + "-buttons").Size(kFill, kButtonHeight);
        BuyButton(buttons, name + "-gems", Icon("gem"), kBlue, box, purchases[0]).text = std::to_string(gem_price);
        // BuyButton returns just the label, so the button's node is taken as the last child. This
        // must be read before the key button is added, since from then on the last child is the
        // key button.
        Node& gem = *buttons.Children().back();
        Label& keys_left =
            BuyButton(buttons, name + "-key", Icon("key-" + std::to_string(type)), kGreen, box, purchases[1]);
        return Card{buttons, gem, *buttons.Children().back(), keys_left};
    };
    const Card plain = card(0, Msg::PlainBox, Msg::PlainBoxHint, RelicsGetWin::kPlainBoxGems,
                            {RelicsGetWin::kPlainGems, RelicsGetWin::kPlainKey});
    buttons.Box1Gem = plain.gem;
    buttons.Box1Key = plain.key;
    buttons.Box1KeyText = plain.keys_left;
    // The plain box alone has a third way to open it. Its button joins the other two in the node
    // that the card returned.
    const auto ad = TextButton(plain.buttons, "plain-box-ad", Msg::WatchAd, kOrange, Icon("ad"));
    ad->OnTap(box, &RelicsGetWin::OnAdsClick);
    ad.button.node().Size(kFill, kButtonHeight);
    buttons.Box1AdsBtn = ad.button.node();

    const Card good = card(1, Msg::GoodBox, Msg::GoodBoxHint, RelicsGetWin::kGoodBoxGems,
                           {RelicsGetWin::kGoodGems, RelicsGetWin::kGoodKey});
    buttons.Box2Gem = good.gem;
    buttons.Box2Key = good.key;
    buttons.Box2KeyText = good.keys_left;

    BuildBoxResult(lobby, box);
    lobby.boxes = window.root;
    lobby.windows.push_back(window.root);
}

void BuildItemUpgrade(LobbyParts& lobby) {
    constexpr int kItems = 6;
    const auto window = Window(lobby.shell.windows, "item-upgrade", Msg::ItemUpgrade);
    auto& upgrade = window.root.Add<ItemUpgrade>();
    Node& row = Row(window.body, 16);
    // 2 × 120 for the tiles, 12 for the gap and 28 for the two margins make 280, so the six items
    // stand in two columns and three rows.
    Node& items = Grid(Well(row, "upgrade-items").Size(2 * 120 + 12 + 28, kFill), 12).Margin(14);
    items.placement.gravity = anchor::kCentre;
    // The chosen item wears a green outline, as the hero on display does.
    auto outlines = std::make_shared<std::vector<Ref<Panel>>>();
    // The copies of this function kept by the buttons outlive the builder, so the list of outlines
    // is shared and not local. Copies made early in the loop below also see the outlines added
    // later. The component is captured by reference and lives on the same window as the buttons.
    const auto mark = [outlines, &upgrade] {
        for (int item = 0; item < static_cast<int>(outlines->size()); ++item)
            (*outlines)[item]->color = item == upgrade.SelectEquipIndex ? kGreen : kSlot;
    };
    for (int item = 0; item < kItems; ++item) {
        const std::string name = "upgrade-item-" + std::to_string(item);
        const auto tile = Tile(items, name, Picture::Find("UpgradeItem/", item), 120);
        auto& button = tile.root.Add<EquipBtn>();
        button.BtnImage = tile.icon;
        button.BtnText = tile.caption;
        // OnClick comes before the marking, because the marking reads SelectEquipIndex and must
        // see the new choice.
        Tappable(tile.root).OnTap(button, &EquipBtn::OnClick).OnTap(mark);
        upgrade.EquipArray.emplace_back(button);
        outlines->emplace_back(tile.frame);
    }
    // Paints the first choice. It has to follow the loop, as the list of outlines is empty before
    // it.
    mark();
    Node& detail = Column(row, 12);
    Node& levels = Row(Well(detail, "upgrade-levels").Size(kFill, 200), 12).Margin(14);
    // Fills two fields of the component through the reference parameters, so one layout serves
    // both the present level and the next. The picture of item 0 is there just to start with.
    const auto level = [&](const std::string& name, Ref<Image>& image, Ref<Label>& text) {
        Node& column = Column(levels, 4);
        image = Illustration(column, name + "-icon", Picture::Find("UpgradeItem/0"), 120);
        text = Heading(column, name, {}, 32);
        text->node().Size(kFill, 40);
    };
    level("upgrade-now", upgrade.PreUpgradeImage, upgrade.PreUpgradeText);
    Illustration(levels, "upgrade-arrow", Icon("right"), 64);
    level("upgrade-next", upgrade.NextUpgradeImage, upgrade.NextUpgradeText);
    upgrade.SelectContantText = Text(Well(detail, "upgrade-stats").Size(kFill, kFill), "upgrade-stat-lines", {}, 24);
    upgrade.SelectContantText->node().Margin({14, 8});
    Node& buy = Row(detail, 16).Size(kFill, kButtonHeight);
    upgrade.UpgradePriceText = PriceTag(buy, "upgrade-price", Icon("coin"));
    upgrade.UpgradePriceText->node().Parent()->Size(200, 44);
    TextButton(buy, "upgrade-buy", Msg::Upgrade, kGreen, Icon("upgrade"))->OnTap(upgrade, &ItemUpgrade::UpGradeClick);
    lobby.item_upgrade = window.root;
    lobby.windows.push_back(window.root);
}

void BuildStatResult(LobbyParts& lobby, StateWindow& roll) {
    // Low enough that its ribbon stands clear of the training window's.
    const auto window = Window(lobby.shell.dialogs, "stat-result", Msg::LevelUp, {640, 440}, Closing::Never);
    // The result card has its own component on its own window; StateWindow gets that component,
    // not the node, as ResultWindow.
    auto& card = window.root.Add<RandStateWinResult>();
    roll.ResultWindow = card;
    Node& top = Row(window.body, 14).Size(kFill, 120);
    card.IconSprite = Illustration(top, "stat-result-icon", {}, 110);
    Node& words = Column(top, 4);
    card.NameText = Text(words, "stat-result-name", {}, 34);
    card.LevelText = Text(words, "stat-result-level", {}, 28);
    card.ConTentsText = Text(window.body, "stat-result-about", {}, 22);
    card.ConTentsText->node().Size(kFill, 50);
    Node& values = Row(Well(window.body, "stat-result-values").Size(kFill, 72), 12).Margin({20, 8});
    card.PreText = Text(values, "stat-result-before", {}, 34);
    Illustration(values, "stat-result-arrow", Icon("right"), 56);
    card.NextText = Text(values, "stat-result-after", {}, 34);
    // A darker green sets the new value apart from the old one to its left.
    card.NextText->color = kGreen.Towards(kPlum, 0.3f);
    card.TapBtn = TextButton(window.body, "stat-result-ok", Msg::Ok)->Closes(window.root).node();
    lobby.upper_windows.push_back(window.root);
}

void BuildStatRoll(LobbyParts& lobby) {
    const auto window = Window(lobby.shell.windows, "stat-roll", Msg::Training);
    auto& roll = window.root.Add<StateWindow>();
    Text(window.body, "stat-roll-hint", Msg::TrainingHint, 24).node().Size(kFill, 34);
    // Two rows of 180 and a gap of 12, 372 in all. The height is fixed, so more stats than two
    // rows can hold would need a change here.
    Node& slots = Grid(window.body, 12, "stat-slots").Size(kFill, 2 * 180 + 12);
    slots.placement.gravity = anchor::kCentre;
    // Sized before the loop because the labels are stored by stat and not by slot, so they do not
    // arrive in order and could not simply be appended.
    roll.StateText.resize(kStatLevelTypes);
    for (int slot = 0; slot < kStatLevelTypes; ++slot) {
        // The slots are laid out so that a roll, which ends on the slot before its stat's number, stops on its stat.
        const int type = StateWindow::SlotType(slot, kStatLevelTypes);
        const std::string name = "stat-slot-" + std::to_string(slot);
        Node& cell = Plate(slots, name, kSlot, 20).Size(190, 180);
        // The glow that the slot clips fade in and out by the name "lit". It is added before the
        // column, so that the icon and texts come after it.
        Plate(cell, "lit", kLemon, 20);
        Node& column = Column(cell, 2).Margin(10);
        Illustration(column, name + "-icon", Picture::Find("StateImage/", type), 80);
        Heading(column, name + "-name", GameDataManager::GetStateName(type), 22).node().Size(kFill, 30);
        roll.StateText[type] = Heading(column, name + "-level", {}, 24);
        roll.StateText[type]->node().Size(kFill, 30);
        // Indexed by slot, unlike StateText above, which is indexed by stat. Code that lights a
        // slot and then updates its level has to convert between the two with SlotType.
        roll.AnimSlotIndex.emplace_back(cell.Add<Animator>().On("Ac", kSlotLit).Otherwise(kSlotRest));
    }
    Node& bottom = Row(window.body, 16).Size(kFill, kButtonHeight);
    roll.UpgradeCountText = Text(bottom, "stat-roll-count", {}, 26);
    const auto buy = PriceButton(bottom, "stat-roll-buy", Icon("dice"), kGreen);
    buy->OnTap(roll, &StateWindow::StateBuy);
    roll.BuyButtonObj = buy.button.node();
    roll.BuyButtonText = buy.label;
    // The close button belongs to the window, so the component is given a reference to it here.
    roll.CloseButtonObj = window.close.node();
    // While the slots turn, nothing is tapped and the back key waits.
    roll.RollGuard = window.root.Child("stat-roll-guard").Hide();
    // This makes the guard take the taps itself while it is shown; a node without it would merely
    // cover the window.
    roll.RollGuard->Add<Touchable>();
    BuildStatResult(lobby, roll);
    lobby.stat_roll = window.root;
    lobby.windows.push_back(window.root);
    // The back key is held through this list, so the guard must be in it as well as on the window.
    lobby.back_key_holders.push_back(roll.RollGuard);
}

}  // namespace

std::function<void(int hero)> HeroLook(Node& figure) {
    // The figure must have a parent, which is dereferenced at once and has to live as long as the
    // callback. The current figure is kept behind a shared pointer for two reasons: a lambda that
    // is not mutable cannot assign to its own captures, and copies of the callback must agree on
    // which figure is to be removed.
    return [holder = Ref(*figure.Parent()), shown = std::make_shared<Ref<Node>>(figure), name = figure.name](int hero) {
        // The reference may be empty if the figure has been destroyed elsewhere; then there is
        // nothing to remove and the new one is simply spawned.
        if (*shown) (*shown)->Destroy();
        Node& fresh = holder->Spawn([hero](Node& node) { Hero(node, hero); });
        // The new node takes the old one's name, so a search by name still finds the figure after
        // a change.
        fresh.name = name;
        *shown = fresh;
    };
}

// The two managers are created before the builders that take them by reference. The order of the
// calls is also the order in which the windows enter lobby.windows.
void BuildShops(LobbyParts& lobby) {
    auto& looks = lobby.shell.managers.Add<CharacterSelect>();
    // Kept in LobbyParts so that other parts of the lobby can add their own callbacks to the same
    // look.
    lobby.hero_look = looks;
    auto& grants = lobby.shell.managers.Add<InAppManager>();
    BuildHeroShop(lobby, looks);
    BuildCurrencyShop(lobby, grants);
    BuildPackageShop(lobby, grants);
    BuildBoxes(lobby);
    BuildItemUpgrade(lobby);
    BuildStatRoll(lobby);
}

/*
 * Builds the equipment window and the dialogs that open over it. LobbyEquipWindow holds the worn
 * slots, the stat summary and the grid of owned relics, while one EquipSelectInfo on the detail
 * dialog serves the detail, chooser, dismantle and combine dialogs. BuildEquipment fills the
 * window first, then BuildDetail creates that EquipSelectInfo, which the three builders after it
 * take by reference. Relic tiles share one layout from RelicTile and differ in where a tap goes:
 * to the relic itself in the slots and the grid, to EquipSelectInfo in the choosers, and nowhere
 * in the combine row.
 */
#include <memory>

#include "lobby/equipment/relics.h"
#include "scenes/kit/figures.h"
#include "scenes/kit/kit.h"
#include "scenes/lobby/lobby_parts.h"

namespace {

using namespace kit;

constexpr float kSlotTile = 96, kGridTile = 88;
constexpr int kScrollKinds = 5;
constexpr int kCombinedShown = 3;

/// A relic tile: its class colours the frame, its type is marked in the corner and its level is written below.
RelicsItemBtn& RelicTile(Node& parent, const std::string& name, float size) {
    const auto tile = Tile(parent, name, {}, size);
    auto& relic = tile.root.Add<RelicsItemBtn>();
    relic.Frame = tile.frame;
    relic.EmptyColor = kSlot;
    relic.ItemImage = tile.icon;
    relic.ItemLevelText = tile.caption;
    // Room for "MAX LEVEL" on two lines, while a level alone keeps to the bottom.
    tile.caption.node().Size(kFill, 46).At(anchor::kBottom, {0, -4});
    tile.caption.Align(anchor::kBottom);
    // The type mark scales with the tile: 28.8 on a slot of 96, and 42 on a tile of 140, which
    // matches the mark that BuildDetail sets by hand.
    relic.ItemType = Illustration(tile.root, name + "-type", {}, size * 0.3f);
    relic.ItemType->node().At(anchor::kTopLeft, {6, 6});
    return relic;
}

/// A tile that opens the panel for the relic it shows.
RelicsItemBtn& RelicButton(Node& parent, const std::string& name, float size) {
    RelicsItemBtn& relic = RelicTile(parent, name, size);
    Tappable(relic.node()).OnTap(relic, &RelicsItemBtn::OnClick);
    return relic;
}

/// The hero's six totals in two columns of icons and values.
StatePrintWin& CompactSummary(Node& parent) {
    // Two columns of three rows: 3 * 30 for the cells and 2 * 4 for the gaps between them make 98.
    Node& grid = Grid(parent, 4, "relic-stats").Size(kFill, 3 * 30 + 8);
    grid.placement.gravity = anchor::kCentre;
    auto& summary = grid.Add<StatePrintWin>();
    for (int stat = 0; stat < StatePrintWin::kStats; ++stat) {
        Node& cell = Row(grid, 2).Size(84, 30);
        Illustration(cell, "relic-stat-icon-" + std::to_string(stat), Picture::Find("StateImage/", stat), 22);
        summary.StateText[stat] = Text(cell, "relic-stat-" + std::to_string(stat), {}, 20);
        summary.StateText[stat]->Align(anchor::kLeft);
    }
    return summary;
}

void BuildDetail(LobbyParts& lobby, LobbyEquipWindow& relics) {
    const auto window = Window(lobby.shell.dialogs, "relic-info", Msg::Relics);
    auto& info = window.root.Add<EquipSelectInfo>();
    // Set before the other dialogs are built, since BuildEquipment dereferences it to pass this
    // EquipSelectInfo to their builders.
    relics.EqipInfo = info;

    Node& top = Row(window.body, 16).Size(kFill, 150);
    const auto picture = Tile(top, "relic-info-picture", {}, 140);
    info.ItemImage = picture.icon;
    info.ItemTypeImage = Illustration(picture.root, "relic-info-type", {}, 42);
    info.ItemTypeImage->node().At(anchor::kTopLeft, {8, 8});
    Node& words = Column(top, 4);
    info.TitleText = Text(words, "relic-info-name", {}, 34);
    info.TitleText->Align(anchor::kLeft);
    Node& grade = Row(words, 12).Size(kFill, 36);
    info.TitleGrade = Heading(grade, "relic-info-class", {}, 26);
    info.TitleGrade->Align(anchor::kLeft);
    info.LevelText = Text(grade, "relic-info-level", {}, 26);
    info.ItemText = Text(words, "relic-info-about", {}, 22);
    info.ItemText->Align(anchor::kLeft);

    Node& middle = Row(window.body, 16);
    info.ItemPropertyText = Text(Well(middle, "relic-info-stats"), "relic-info-lines", {}, 22);
    info.ItemPropertyText->node().Margin({14, 8});
    // What the next level costs.
    Node& cost = Column(Well(middle, "relic-info-cost").Size(240, kFill), 6).Margin(12);
    Text(cost, "relic-info-cost-caption", Msg::Price, 24).node().Size(kFill, 30);
    info.ItemScrollImage = Illustration(cost, "relic-info-scroll-icon", {}, 56);
    info.ScrollText = Text(cost, "relic-info-scrolls", {}, 22);
    info.ScrollText->node().Size(kFill, 60);
    info.EquipUpgradeText = PriceTag(cost, "relic-info-price", Icon("coin"));
    info.EquipUpgradeText->node().Parent()->Size(200, 40);

    Node& buttons = Row(window.body, 12).Size(kFill, kButtonHeight);
    const auto wear = TextButton(buttons, "relic-equip", std::string{}, kOrange);
    wear->OnTap(info, &EquipSelectInfo::OnEquipClick);
    info.EquipMsgText = wear.label;
    // No icons: four captions share the row, which is narrow on a squarer screen.
    TextButton(buttons, "relic-upgrade", Msg::Upgrade, kGreen)->OnTap(info, &EquipSelectInfo::OnUpgradeClick);
    TextButton(buttons, "relic-dismantle", Msg::Dismantle, kRed)->OnTap(info, &EquipSelectInfo::OnDestroyClick);
    info.CombCompStartBtn =
        TextButton(buttons, "relic-combine", Msg::Combine, kBlue)->OnTap(info, &EquipSelectInfo::OnCombiClick).node();
    // Overrides the size that each button came with, so that the four share the width evenly at
    // one height.
    for (Node* button : buttons.Children()) button->Size(kFill, kButtonHeight);
}

void BuildChoosers(LobbyParts& lobby, EquipSelectInfo& info) {
    // Chooser 0 is for rings, 1 for pets and 2 for amulets; the slot arithmetic below relies on
    // this order.
    const Msg titles[EquipSelectInfo::kChoosers] = {Msg::TypeRing, Msg::TypePet, Msg::TypeAmulet};
    for (int chooser = 0; chooser < EquipSelectInfo::kChoosers; ++chooser) {
        const std::string name = "relic-chooser-" + std::to_string(chooser);
        const auto window = Window(lobby.shell.dialogs, name, titles[chooser], {560, 380});
        info.EquipClickObj[chooser] = window.root;
        Text(window.body, name + "-hint", Msg::Equip, 26).node().Size(kFill, 36);
        Node& slots = Row(window.body, 40);
        for (int side = 0; side < 2; ++side) {
            // Slots 0 and 1 have no chooser, hence the 2. Chooser 1 with side 1 gives 2 + 2 * 1 +
            // 1 = 5, the right-hand pet slot, and its button goes to index 3 of EquipClickButton,
            // which is the slot less 2.
            const int slot = 2 + 2 * chooser + side;
            // A plain tile rather than a RelicButton: the tap must tell EquipSelectInfo which slot
            // was chosen, not open the panel for the relic.
            RelicsItemBtn& button = RelicTile(slots, "relic-choose-" + std::to_string(slot), 140);
            button.EquipSlotNum = slot;
            Tappable(button.node()).OnTap(info, &EquipSelectInfo::OnEquipTwoTypeClick, slot);
            info.EquipClickButton[2 * chooser + side] = button;
        }
        lobby.upper_windows.push_back(window.root);
    }
}

void BuildDismantle(LobbyParts& lobby, EquipSelectInfo& info) {
    const auto window = Window(lobby.shell.dialogs, "relic-dismantle-prompt", Msg::Dismantle, kSmallWindow);
    info.DestroyWindow = window.root;
    Text(window.body, "relic-dismantle-text", Msg::DismantlePrompt, 28).node().Size(kFill, 90);
    Node& row = Row(window.body, 20).Size(kFill, kFill);
    const auto picture = Tile(row, "relic-dismantle-picture", {}, 140);
    info.DestroyItemImage = picture.icon;
    info.DestroyItemTypeImage = Illustration(picture.root, "relic-dismantle-type", {}, 40);
    info.DestroyItemTypeImage->node().At(anchor::kTopLeft, {8, 8});
    Node& refund = Column(row, 6).Size(260, kFill);
    info.DestroyItemlevel = Text(refund, "relic-dismantle-level", {}, 26);
    info.DestroyCoinPriceText = PriceTag(refund, "relic-dismantle-coins", Icon("coin"));
    info.DestroyCoinPriceText->node().Parent()->Size(200, 40);
    Node& scrolls = Row(refund, 8).Size(200, 48);
    info.DestroyScrollType = Illustration(scrolls, "relic-dismantle-scroll", {}, 44);
    info.ScrollCountText = Text(scrolls, "relic-dismantle-scrolls", {}, 28);
    Node& answers = Row(window.body, 24).Size(kFill, kButtonHeight);
    TextButton(answers, "no", Msg::Cancel, kOrange)->Closes(window.root);
    TextButton(answers, "yes", Msg::Dismantle, kRed, Icon("dismantle"))
        ->OnTap(info, &EquipSelectInfo::OnDestroyClickLast);
    lobby.upper_windows.push_back(window.root);
}

void BuildCombine(LobbyParts& lobby, EquipSelectInfo& info) {
    const auto window = Window(lobby.shell.dialogs, "relic-combine-window", Msg::Combine, {820, 420});
    info.CombWindow = window.root;
    Text(window.body, "relic-combine-hint", Msg::CombineHint, 24).node().Size(kFill, 60);
    Node& row = Row(window.body, 14).Size(kFill, 130);
    // Parts are appended from left to right, so the order in CombArray is the order on screen.
    // Three tiles, the arrow and the result need 3 * 120 + 64 + 120 + 4 * 14 = 600 of the window's
    // 820.
    for (int i = 0; i < kCombinedShown; ++i)
        info.CombArray.emplace_back(RelicTile(row, "relic-part-" + std::to_string(i), 120));
    Illustration(row, "relic-combine-arrow", Icon("right"), 64);
    info.CombReward = RelicTile(row, "relic-combined", 120);
    info.CombCompBtn = TextButton(window.body, "relic-combine-yes", Msg::Combine, kBlue, Icon("combine"))
                           ->OnTap(info, &EquipSelectInfo::OnCombiLastClick)
                           .node();
    lobby.upper_windows.push_back(window.root);
}

}  // namespace

void BuildEquipment(LobbyParts& lobby) {
    const auto window = Window(lobby.shell.windows, "relics", Msg::Equipment);
    auto& relics = window.root.Add<LobbyEquipWindow>();
    Node& main = Row(window.body, 16);

    // The eight slots stand about the hero: weapon, ring, pet and amulet on the left, the rest on the right.
    Node& worn = Row(Well(main, "relic-worn").Size(2 * kSlotTile + 176 + 2 * 12 + 28, kFill), 12).Margin(14);
    Node& left = Column(worn, 12).Size(kSlotTile, kFill);
    // Takes what the slot columns leave. The well is 2 * 96 + 176 + 24 + 28 = 420 wide; less the
    // margins of 14, the two gaps of 12 and the two columns of 96, that is 176, just enough for
    // two stat cells of 84 and their gap of 4.
    Node& hero = Column(worn, 8);
    Node& right = Column(worn, 12).Size(kSlotTile, kFill);
    // Even slots go left and odd ones right, so 2 and 3, the two rings, face each other in the
    // same row.
    for (int slot = 0; slot < kEquipmentSlots; ++slot) {
        RelicsItemBtn& button =
            RelicButton(slot % 2 == 0 ? left : right, "relic-slot-" + std::to_string(slot), kSlotTile);
        // Only the worn slots set this; the choosers' tiles have a slot number too but leave the
        // flag alone, as do the tiles of the grid.
        button.EquipBtn = true;
        button.EquipSlotNum = slot;
        relics.EquipSlotList[slot] = button;
    }
    Node& floor = Podium(hero, "relic-hero", 1.6f);
    // HeroLook rebuilds a hero in place of its node, so the hero gets a child of its own and the
    // podium is left as it is.
    Node& figure = floor.Child("figure");
    Hero(figure, 0);
    // hero_look has to be set before this runs; without it no look is registered here and the
    // figure stays hero 0.
    if (lobby.hero_look) lobby.hero_look->looks.push_back(HeroLook(figure));
    relics.Summary = CompactSummary(hero);

    Node& inventory = Well(main, "relic-inventory");
    ScrollView& list = List(inventory, "relic-list", Flow::Grid, 8);
    list.node().Margin({12, 14, 4, 14});
    list.content->placement.gravity = anchor::kTop;
    relics.ItemInvenTrans = *list.content;
    relics.NoRelics = Text(inventory, "relic-none", Msg::NoRelics, 26).node().Margin(30);
    // Shared, so that copies of the function below go on with one count. A counter held by value
    // would be duplicated with each copy and could give two cells the same name.
    auto count = std::make_shared<int>(0);
    relics.ItemPrefab = [count](Node& cell) {
        const std::string number = std::to_string((*count)++);
        cell.name = "relic-cell-" + number;
        cell.Size(kGridTile, kGridTile);
        RelicButton(cell, "relic-" + number, kGridTile);
    };

    Node& scrolls = Row(window.body, 10, "relic-scrolls").Size(kFill, 44);
    auto& counts = scrolls.Add<ScrollSlot>();
    // The kind numbers the picture and, by the order of appending, the entry in CountText, so the
    // loop must run upwards from 0.
    for (int kind = 0; kind < kScrollKinds; ++kind) {
        Node& pill = Row(scrolls, 4).Size(140, 44);
        Illustration(pill, "scroll-icon-" + std::to_string(kind), Picture::Find("Scroll/", kind), 44);
        // Each count sits against its own scroll, so that it is plain which scroll it counts.
        counts.CountText.emplace_back(
            Heading(pill, "scroll-count-" + std::to_string(kind), {}, 24).Align(anchor::kLeft));
    }

    BuildDetail(lobby, relics);
    BuildChoosers(lobby, *relics.EqipInfo);
    BuildDismantle(lobby, *relics.EqipInfo);
    BuildCombine(lobby, *relics.EqipInfo);
    // After the windows that open over it, so that the back key closes those first.
    lobby.upper_windows.push_back(relics.EqipInfo->node());
    // Kept so that the square can show this window, and listed below for the back key and for the
    // trophies that wait until it is closed.
    lobby.relics = window.root;
    lobby.windows.push_back(window.root);
}

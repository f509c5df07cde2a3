#include "scenes/fight/items.h"

#include "common/visual_helpers.h"
#include "data/play_data_manager.h"
#include "engine/graphics/particles.h"
#include "fight/combat/layers.h"
#include "fight/hero/player.h"
#include "fight/items/eat_item.h"
#include "fight/items/item_manager.h"
#include "fight/items/shops.h"
#include "fight/stage/stage_manager.h"
#include "platform/services.h"
#include "scenes/fight/event_panels.h"
#include "scenes/fight/hero.h"
#include "scenes/kit/figures.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/stat_summary.h"

namespace {

// The world: pickups, the chest and the rest room's stalls.

constexpr float kIconPixels = 96;

const Clip kChestPop{0.45f, false, {{{}, Channel::ScaleY, {{0, 1}, {0.3f, 1.3f}, {0.6f, 0.85f}, {1, 1}}}}};
const Clip kBob{2.4f, true, {{{}, Channel::Y, {{0, 0}, {0.5f, 6}, {1, 0}}}}};

void Sparkle(Node& node) {
    node.order = orders::kEffects;
    node.Add<Particles>(Burst{.picture = "Fx/sparkle", .count = 7, .life = 0.5f, .speed = 130, .color = kit::kLemon});
    node.Add<AutoDestroy>();
}

/// Something that the hero walks into, on the layer where it meets the hero's body and nothing else.
void Touchable(Node& node, std::string name, Vec2 size) {
    node.name = std::move(name);
    node.tag = tags::kPickup;
    node.layer = layers::kPickup;
    node.order = orders::kProps;
    node.Add<Collider>(size, Vec2{0, size.y / 2});
}

/// A picture of the icon sheet, standing on the node's origin and `pixels` high.
Sprite& StandingIcon(Node& node, Picture picture, float pixels) {
    Node& look = node.Child("look");
    const float scale = pixels / kIconPixels;
    look.scale = {scale, scale};
    look.position = FromDrawing({-pixels / 2, -pixels});
    return look.Add<Sprite>(picture);
}

Template FieldPickup(EatItem::Kind kind, std::string_view icon) {
    return [kind, icon](Node& node) {
        constexpr float kPixels = 48;
        Touchable(node, "pickup", Vec2{FromPixels(kPixels), FromPixels(kPixels)});
        node.order = orders::kProps + 1;
        StandingIcon(node, kit::Icon(icon), kPixels);
        auto& item = node.Add<EatItem>(kind);
        item.collider = *node.Get<Collider>();
        item.collider->Enable(false);  // It can be taken once it has landed.
        item.Effect = Sparkle;
    };
}

void ItemOnTheGround(Node& node) {
    constexpr float kPixels = 64;
    Touchable(node, "item-drop", Vec2{FromPixels(kPixels), FromPixels(kPixels)});
    auto& drop = node.Add<DropItem>();
    drop.ItemImage = StandingIcon(node, {}, kPixels);
    drop.collider = *node.Get<Collider>();
    drop.collider->Enable(false);
    drop.Effect = Sparkle;
}

void Chest(Node& node) {
    Touchable(node, "chest", {0.2f, 0.2f});
    kit::Shadow(node, 90);
    auto& box = node.Add<ItemBox>();
    Node& look = node.Child("look");
    look.scale = {0.8f, 0.8f};
    box.look = look.Add<Sprite>("Prop/chest");
    box.opened = Picture::Find("Prop/chest-open");
    box.anim = node.Add<Animator>().On("Open", kChestPop);
}

/// A rest-room object that opens a window, bobbing gently so that it looks like something to touch.
template <class Kind, class... Args>
Template Stand(std::string name, std::string_view art, Args... args) {
    return [name = std::move(name), art, args...](Node& node) {
        Touchable(node, name, {0.3f, 0.4f});
        kit::Shadow(node, 150);
        Node& look = node.Child("look");
        look.Add<Sprite>(art);
        look.Add<Animator>().Otherwise(kBob);
        node.Add<Kind>(args...);
    };
}

Template EventStall(std::string name, std::string_view art, EventPanel panel) {
    return Stand<RouletteShop>(std::move(name), art, static_cast<int>(panel));
}

// The windows.

/// A gold rim round a tile of that size, hidden at first.
Node& Rim(Node& tile, float size) {
    constexpr float kWidth = 6;
    Node& rim = tile.Child("picked").Hide();
    rim.Child().Size(size, kWidth).At(anchor::kTop).Add<Panel>(kit::kGold, kWidth / 2);
    rim.Child().Size(size, kWidth).At(anchor::kBottom).Add<Panel>(kit::kGold, kWidth / 2);
    rim.Child().Size(kWidth, size).At(anchor::kLeft).Add<Panel>(kit::kGold, kWidth / 2);
    rim.Child().Size(kWidth, size).At(anchor::kRight).Add<Panel>(kit::kGold, kWidth / 2);
    return rim;
}

InvenSlot& Slot(Node& parent, std::string name, float size) {
    const auto tile = kit::Tile(parent, std::move(name), {}, size);
    auto& slot = tile.root.Add<InvenSlot>();
    slot.IconImage = tile.icon;
    slot.picked = Rim(tile.root, size);
    return slot;
}

/// The detail panel's button leaves the longest name of an item its room beside it.
constexpr float kDetailButton = 140, kStoryHeight = 46;

/// What the detail panel shows of the item that was tapped, and what can be done with it.
void ItemDetails(Node& parent, ItemManager& items) {
    Node& place = parent.Child("details").Size(kFill, 244);
    kit::Text(place, "details-hint", Msg::SelectItem, 22);
    Node& panel = kit::Plate(place, "item-details", kit::kSand, 18);
    items.ContantWindow = panel.Hide();
    Node& column = kit::Column(panel, 4).Margin({12, 10});
    Node& top = kit::Row(column, 12).Size(kFill, 76);
    items.icon = kit::Tile(top, "item-icon", {}, 76).icon;
    items.Name = kit::Text(top, "item-name", {}, 26).Align(anchor::kLeft);
    Node& strip =
        kit::TextButton(top, "strip", Msg::Remove, kit::kOrange)->OnTap(items, &ItemManager::WeaponStrip).node();
    Node& sell = kit::TextButton(top, "sell", Msg::Discard, kit::kRed)->OnTap(items, &ItemManager::Sell).node();
    items.strip_button = strip.Size(kDetailButton, kit::kButtonHeight);
    items.sell_button = sell.Size(kDetailButton, kit::kButtonHeight);
    // A weapon's stats take four lines, and the longest story two.
    items.Contant = kit::Text(column, "item-stats", {}, 19).Align(anchor::kTopLeft);
    items.Story = kit::Text(column, "item-story", {}, 18).Align(anchor::kTopLeft);
    items.Story->node().Size(kFill, kStoryHeight);
}

void BuildInventory(Node& layer, ItemManager& items) {
    const auto window = kit::Window(layer, "inventory", Msg::Inventory, kit::kLargeWindow, kit::Closing::Custom);
    window.close.OnTap(items, &ItemManager::SetWindowActive);
    items.WindowObj = window.root;
    Node& columns = kit::Row(window.body, 18);

    Node& gear = kit::Column(kit::Well(columns).Size(320, kFill), 10).Margin(16);
    kit::Text(gear, "weapons-caption", Msg::Weapons, 24).node().Size(kFill, 30);
    Node& weapons = kit::Row(gear, 16).Size(kFill, 104);
    for (int i = 0; i < ItemManager::kWeaponSlots; ++i) {
        InvenSlot& slot = Slot(weapons, "weapon-" + std::to_string(i), 104);
        slot.SetSlotNum(i);
        kit::Tappable(slot.node()).OnTap(slot, &InvenSlot::OnItemClick);
        items.EqipSlot[i] = slot;
    }
    items.printState = kit::StatSummary(gear);

    Node& bag = kit::Column(kit::Well(columns), 8).Margin(14);
    kit::Text(bag, "items-caption", Msg::Items, 24).node().Size(kFill, 30);
    constexpr float kPlace = 70, kPlaceGap = 10, kPlacesPerRow = 5;
    Node& places = kit::Grid(bag, kPlaceGap, "places").Size(kPlacesPerRow * (kPlace + kPlaceGap) - kPlaceGap, 230);
    items.InvenObj = places;
    for (int i = 0; i < ItemManager::kInventoryPlaces; ++i) {
        InvenSlot& slot = Slot(places, "place-" + std::to_string(i), kPlace);
        kit::Tappable(slot.node()).OnTap(slot, &InvenSlot::OnItemClick);
    }
    ItemDetails(bag, items);
}

/// The panel on which a weapon in hand waits for one of the two slots.
void BuildWeaponChoice(Node& layer, ItemManager& items) {
    const auto window = kit::Window(layer, "weapon-choice", Msg::ChooseOne, {680, 440});
    window.root.Add<WeaponSelection>();
    items.WeaponSelectSlot = window.root;
    Node& in_hand = kit::Row(kit::Well(window.body).Size(kFill, 150), 16).Margin(14);
    items.in_hand_icon = kit::Tile(in_hand, "in-hand", {}, 120).icon;
    items.in_hand_text = kit::Text(in_hand, "in-hand-text", {}, 22).Align(anchor::kLeft);
    Node& slots = kit::Row(window.body, 60).Size(kFill, 190);
    for (int i = 0; i < ItemManager::kWeaponSlots; ++i) {
        Node& choice = kit::Column(slots, 8, "slot-" + std::to_string(i)).Size(130, kFill);
        InvenSlot& slot = Slot(choice, "choice-" + std::to_string(i), 110);
        kit::Tappable(slot.node()).OnTap(items, &ItemManager::WeaponEquipSelect, i);
        kit::TextButton(choice, "equip-" + std::to_string(i), Msg::Equip)
            ->OnTap(items, &ItemManager::WeaponEquipSelect, i)
            .node()
            .Size(130, kit::kButtonHeight);
        items.SelectSlot[i] = slot;
    }
}

/// A shop shows its four offers in two rows of two, below the row of its bonus chests: each card is wide enough for the
/// longest line of its texts, and the window is about as tall as a 4:3 screen allows, to hold them.
constexpr Vec2 kShopWindow{kit::kLargeWindow.x, 668}, kCard{414, 253};
constexpr float kTopRow = 64, kCardGap = 12, kCardPicture = 76;

/// The row above a shop's offers: the offer of bonus chests, and the stars that are left.
struct BonusOffer {
    BonusChests& bonus;
    Node& prompt;
};

void ShopTop(Node& parent, const BonusOffer& chests) {
    Node& row = kit::Row(parent, 0).Size(kFill, kTopRow);
    Node& offer = kit::TextButton(row, "bonus-chests", Msg::BonusChests, kit::kBlue, kit::Icon("ad"))
                      ->Opens(chests.prompt)
                      .node();
    chests.bonus.offers.emplace_back(offer.Size(300, kTopRow));
    row.Child();
    row.Add<StarPurse>().amount = kit::PriceTag(row, "stars-left", kit::Icon("star"));
}

BonusOffer BuildBonusPrompt(const kit::Shell& shell) {
    const auto prompt =
        kit::Prompt(shell.dialogs, "bonus-prompt", Msg::BonusChests, Msg::BonusChestsPrompt, Msg::WatchAd, Msg::Leave);
    auto& bonus = shell.managers.Add<BonusChests>();
    bonus.unit = platform::Get().settings.ads.stars_unit;
    prompt.yes.OnTap(bonus, &BonusChests::Watch);
    return {bonus, prompt.window.root};
}

/// The two rows of two cards in which a shop lays out its offers.
Node& Offers(Node& body, std::string name) {
    Node& offers = kit::Grid(body, kCardGap, std::move(name));
    offers.placement.gravity = anchor::kCentre;
    return offers;
}

/// A card of a shop's offers: its picture, and its name over its price beside it.
struct CardParts {
    Image& icon;
    Label &name, &price;
    Node& texts;  ///< A column below them, for what the offer does and its story.
};

CardParts Card(Node& card, const std::string& kind) {
    card.Size(kCard.x, kCard.y);
    Node& column = kit::Column(card, 4).Margin({12, 10});
    Node& top = kit::Row(column, 12).Size(kFill, 88);
    Image& icon = kit::Tile(top, kind + "-icon", {}, kCardPicture).icon;
    Node& beside = kit::Column(top, 4);
    Label& name = kit::Text(beside, kind + "-name", {}, 24).Align(anchor::kLeft);
    name.node().Size(kFill, 44);
    Label& price = kit::PriceTag(beside, "price", kit::Icon("star"));
    price.node().Parent()->At(anchor::kLeft, {8, 0});  // The star stands out of the pill.
    return {icon, name, price, column};
}

/// One offer of the star shop: a card that buys when it is tapped.
void ShopOffer(Node& node) {
    node.name = "offer";
    kit::Plate(node, "card", kit::kSand, 20);
    auto& offer = node.Add<ShopItemBtn>();
    const CardParts card = Card(node, "offer");
    offer.ItemImage = card.icon;
    offer.ItemName = card.name;
    offer.ItemPrice = card.price;
    offer.ContantsText = kit::Text(card.texts, "offer-stats", {}, 19).Align(anchor::kTopLeft);
    offer.StoryText = kit::Text(card.texts, "offer-story", {}, 18).Align(anchor::kLeft);
    offer.StoryText->node().Size(kFill, 46);
    // A veil without an outline, which would fill the box beneath it: the offer shows through.
    Node& sold = node.Child("sold-out").Hide();
    sold.Add<Panel>(kit::kPlum.WithAlpha(0.78f), 20);
    kit::Heading(sold, "sold-out-caption", Msg::SoldOut, 34).node().Margin(10);
    offer.SoldOutObj = sold;
    kit::Tappable(node).OnTap(offer, &ShopItemBtn::OnItemClick);
}

void BuildStarShop(Node& layer, ItemManager& items, const BonusOffer& chests) {
    const auto window = kit::Window(layer, "star-shop", Msg::StarShop, kShopWindow);
    items.ShopWindow = window.root;
    auto& sale = window.root.Add<ItemSale>();
    ShopTop(window.body, chests);
    sale.ItemList = Offers(window.body, "offers");
    sale.ItemPrefab = ShopOffer;
}

/// A food offer, of which the window shows four.
Node& FoodOffer(Node& parent, int food) {
    Node& node = kit::Plate(parent, "food-" + std::to_string(food), kit::kSand, 20);
    auto& offer = node.Add<FoodBtn>(food);
    const CardParts card = Card(node, "food");
    card.icon.picture = Picture::Find("Food/", food);
    offer.ItemName = card.name;
    offer.ItemPrice = card.price;
    offer.ItemFx = kit::Text(card.texts, "food-effect", {}, 22).Align(anchor::kLeft);
    offer.ItemFx->node().Size(kFill, 40);
    offer.ItemContents = kit::Text(card.texts, "food-story", {}, 18).Align(anchor::kTopLeft);
    kit::Tappable(node).OnTap(offer, &FoodBtn::OnItemClick);
    return node;
}

void BuildFoodShop(Node& layer, ItemManager& items, const BonusOffer& chests) {
    const auto window = kit::Window(layer, "food-shop", Msg::FoodShop, kShopWindow);
    items.FoodWindow = window.root;
    auto& foods = window.root.Add<UpgradeWindow>();
    ShopTop(window.body, chests);
    Node& offers = Offers(window.body, "foods");
    for (int food = 0; food < kFoodKinds; ++food) foods.BtnArray.emplace_back(FoodOffer(offers, food));
}

}  // namespace

void AddStageObjects(StageManager& stage) {
    using Kind = EatItem::Kind;
    stage.EatItemArray = {FieldPickup(Kind::Star, "star"), FieldPickup(Kind::Gem, "gem"),
                          FieldPickup(Kind::Coin, "coin"), FieldPickup(Kind::Heart, "heart")};
    stage.WeaponPrefab = ItemOnTheGround;
    stage.StagEndPrefabs.resize(StageManager::FreeStars + 1);
    auto& rest = stage.StagEndPrefabs;
    rest[StageManager::Chest] = Chest;
    rest[StageManager::AdBonus] = Chest;
    rest[StageManager::StarShop] = Stand<WeaponShop>("star-stall", "Prop/star-shop");
    rest[StageManager::FoodShop] = Stand<UpgradeShop>("food-stall", "Prop/food-shop");
    rest[StageManager::FreeWeapon] = EventStall("gift-stall", "Prop/free-weapon", EventPanel::Gift);
    rest[StageManager::Heal] = EventStall("spring-stall", "Prop/fountain", EventPanel::Spring);
    rest[StageManager::Bargain] = EventStall("bargain-stall", "Prop/altar", EventPanel::Bargain);
    rest[StageManager::Wheel] = EventStall("wheel-stall", "Prop/wheel-stand", EventPanel::Wheel);
    rest[StageManager::FreeStars] = EventStall("stars-stall", "Prop/star-well", EventPanel::Stars);
}

void BuildItems(const kit::Shell& shell, Player& player) {
    auto& items = shell.managers.Add<ItemManager>();
    items.player = player;
    items.weapon_template = WeaponTemplate;
    BuildInventory(shell.windows, items);
    const BonusOffer chests = BuildBonusPrompt(shell);
    BuildStarShop(shell.windows, items, chests);
    BuildFoodShop(shell.windows, items, chests);
    BuildEventPanels(shell);
    BuildWeaponChoice(shell.dialogs, items);
}

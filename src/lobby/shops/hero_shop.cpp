/*
 * Runs the hero shop: browsing, buying, putting in use and levelling up heroes.
 * SkinShop::OnRefresh is the hub: it records the hero on display in CurrentSelectHeroIndex and
 * redraws the list, the lobby figures, the action buttons and the card from the saved progress.
 * Clicks change the progress first and then call it again, so nothing on screen is updated by
 * hand. The hero on display and the hero in use are separate: a tap in the list changes the first,
 * and OnSelectHeroClick the second. CharactorUpgrade keeps its own currentSelectIndex, set when
 * its window is drawn.
 */
#include "lobby/shops/hero_shop.h"

#include "common/sound_manager.h"
#include "data/game_data_manager.h"
#include "data/item_data_manager.h"
#include "data/play_data_manager.h"
#include "lobby/shops/texts.h"
#include "text/msg_printer.h"

namespace {

constexpr Color kNotOwnedShade{0.3f, 0.3f, 0.3f, 1}, kLockedShade{0.5f, 0.5f, 0.5f, 1};
/// The ring around the hero on display, and around the others: the slots' own violet, so that only one stands out.
constexpr Color kShownOutline{0.42f, 0.79f, 0.35f, 1}, kRestingOutline = Color::Hex(0x4b3a70);
// Bonus k opens at level kBonusLevels[k]; the order must match the texts that GetSkinAddStateData
// returns.
constexpr int kBonusLevels[kHeroBonusCount] = {20, 40, 60, 80};

struct WayToGet {
    int type;
    int price;
};
/// Heroes 0 to 5; any other hero is free.
constexpr WayToGet kWaysToGet[] = {{SkinShop::kCoinType, 100}, {SkinShop::kCoinType, 800}, {SkinShop::kCoinType, 1000},
                                   {SkinShop::kGemType, 1200}, {SkinShop::kGemType, 1500}, {SkinShop::kGemType, 1800}};
// BuyPrice reports this for heroes outside the table, but their type is kFreeType, so SkinBuyEvent
// takes no payment for them.
constexpr int kOtherHeroPrice = 1000;

PlayDataManager& Progress() { return *PlayDataManager::current; }

}  // namespace

void CharacterSelect::Created() { SetChar(Progress().GetSkinNum()); }

void CharacterSelect::SetChar(int index) {
    // An unknown hero changes nothing, and the figures keep the look they have.
    if (!FindHero(index)) return;
    for (const auto& look : looks) look(index);
}

void CharactorInfoPrinter::OnRefreshHero(int index) {
    const int weapon = GameDataManager::SkinWeapon(index);
    WeaponText->text = ItemDataManager::GetItemName(weapon);
    WeaponImage->picture = ItemDataManager::current->GetItemImage(weapon);

    const int level = Progress().GetSkinLevel(index);
    ItemStateData stats = PlayDataManager::GetSkinData(index);
    int damage = 0, hp = 0, damage_step = 0, hp_step = 0;
    GameDataManager::SkinUpBase(index, level, damage, hp);
    // The same formula asked for level 1 yields the gain of a single level, which is printed
    // beside the current total.
    GameDataManager::SkinUpBase(index, 1, damage_step, hp_step);
    stats.DAMAGE += static_cast<float>(damage);
    stats.HP += static_cast<float>(hp);
    DamageText->text = WithGain(stats.DAMAGE, damage_step);
    HpText->text = WithGain(stats.HP, hp_step);
    NameText->text = GameDataManager::GetSkinlevel(index);
    LevelText->text = "Lv." + std::to_string(level);
}

void SkinDetailProperty::SetData(std::string text, bool active) {
    PropertyText->text = std::move(text);
    OnRefresh(active);
}

void SkinDetailProperty::OnRefresh(bool active) {
    LockImage->Show(!active);
    PropertyImage->color = active ? colors::kWhite : kLockedShade;
}

void CharactorUpgrade::OnRefresh(int index) {
    BaseInfo->OnRefreshHero(index);
    auto& progress = Progress();
    const int level = progress.GetSkinLevel(index);
    AddStateSetting(index, level);

    const int price = GameDataManager::GetLevelUpHeroPrice(level);
    LevelUpPriceText->text = "x" + Shortfall(std::to_string(price), progress.GetCoin() < price);
    const int have = progress.GetScrollCount(kHeroScroll);
    const int need = GameDataManager::GetLevelUpScrollCount(level);
    LevelUpScrollText->text = GetMsg(Msg::Sapphire) + (have < need ? " <color=red>" : " <color=lime>") +
                              std::to_string(have) + "/" + std::to_string(need) + "</color>";

    node().Show();
    // SkinLevelUpClick acts on this index, so the window must be drawn for a hero before its
    // button is used.
    currentSelectIndex = index;
    // A hero at the highest level has nothing more to buy, whatever the player's level.
    const bool can_rise = level < progress.GetPlayerLevel() && level < kMaxHeroLevel;
    // Exactly one of the two shows. A level 12 hero of a level 12 player gets the locked form;
    // once the player reaches 13, the level-up button appears.
    BuyObj[0]->Show(can_rise);
    BuyObj[1]->Show(!can_rise);
}

void CharactorUpgrade::SkinLevelUpClick() {
    auto& progress = Progress();
    const int hero = currentSelectIndex;
    const int level = progress.GetSkinLevel(hero);
    const int price = GameDataManager::GetLevelUpHeroPrice(level);
    const int need = GameDataManager::GetLevelUpScrollCount(level);
    if (!progress.GetSkinhave(hero)) return;
    if (level >= kMaxHeroLevel) return MsgPrinter::current->PrintMsg(Msg::CannotUpgrade);
    if (progress.GetCoin() < price) return MsgPrinter::current->PrintMsg(Msg::NotEnoughCoins);
    if (progress.GetScrollCount(kHeroScroll) < need) return MsgPrinter::current->PrintMsg(Msg::NotEnoughScrolls);
    // Every refusal lies above, so a refused tap spends nothing. The price and the scroll count
    // were read for the old level, before AddSkinLevel raises it.
    progress.AddScrollCount(kHeroScroll, -need);
    progress.AddCoin(-price);
    progress.AddSkinLevel(hero);
    // Redraws this window with the price of the next level, then the shop, whose list and card
    // show the level too.
    OnRefresh(hero);
    SkinShop::current->OnRefresh(hero);
}

void CharactorUpgrade::AddStateSetting(int heroindex, int herolevel) {
    ItemStateData unused;
    const auto texts = PlayDataManager::GetSkinAddStateData(heroindex, herolevel, unused, false);
    // A level 45 hero has the bonuses of 20 and 40 open and those of 60 and 80 locked.
    for (int k = 0; k < kHeroBonusCount; ++k) SkinProtperty[k]->SetData(texts[k], herolevel >= kBonusLevels[k]);
}

void CharactorUpgrade::CharInfo(int heroindex) {
    ItemStateData unused;
    // Level 0 is below every bonus level, so this preview lists all the bonuses as locked. It
    // fills SkinProtperty2, apart from the rows of the level-up window.
    const auto texts = PlayDataManager::GetSkinAddStateData(heroindex, 0, unused, false);
    for (int k = 0; k < kHeroBonusCount; ++k) SkinProtperty2[k]->SetData(texts[k], false);
    Statewinobj->Show();
}

void SkinShopBtn::OnSelectClick() {
    SounPlay(Sfx::Button);
    SkinShop::current->OnRefresh(btnIndex);
}

void SkinShopBtn::UsingSkin(int index) { BackOutLine->color = index == btnIndex ? kShownOutline : kRestingOutline; }

void SkinShopBtn::OnLockCheck(bool active) {
    const Color shade = active ? colors::kWhite : kNotOwnedShade;
    BackImage->node().tint = shade;
    HeroImage->tint = shade;
    UpArrow->Show(active);
}

void SkinShopBtn::PrintItemInfo(int index) {
    btnIndex = index;
    const int level = Progress().GetSkinLevel(index);
    const int player_level = Progress().GetPlayerLevel();
    LevelText->text = std::to_string(level) + "/" + std::to_string(player_level);
    // This only hides the arrow. OnLockCheck shows it for an owned hero and so has to run first,
    // as it does in SkinShop::OnRefresh; in the other order a hero level with the player would
    // keep its arrow.
    if (level >= player_level) UpArrow->Hide();
}

int SkinShop::BuyType(int hero) {
    // Hero 3 costs gems and BuyPrice gives 1200 for it; hero 6 lies past the table and is free. A
    // negative index also counts as free.
    return hero >= 0 && hero < static_cast<int>(std::size(kWaysToGet)) ? kWaysToGet[hero].type : kFreeType;
}

int SkinShop::BuyPrice(int hero) {
    return hero >= 0 && hero < static_cast<int>(std::size(kWaysToGet)) ? kWaysToGet[hero].price : kOtherHeroPrice;
}

void SkinShop::Enabled() { OnRefresh(Progress().GetSkinNum()); }

void SkinShop::Disabled() {
    // Browsing dresses the lobby figures as the hero on display, so closing the shop gives them
    // back the hero in use.
    if (Selecter) Selecter->OnRefresh(Progress().GetSkinNum());
}

void SkinShop::OnRefresh(int selectIndex) {
    auto& progress = Progress();
    CurrentSelectHeroIndex = selectIndex;
    for (int i = 0; i < static_cast<int>(HeroButtons.size()); ++i) {
        HeroButtons[i]->UsingSkin(CurrentSelectHeroIndex);
        HeroButtons[i]->OnLockCheck(progress.GetSkinhave(i));
        HeroButtons[i]->PrintItemInfo(i);
    }
    if (Selecter) Selecter->OnRefresh(CurrentSelectHeroIndex);
    // Hiding every button first lets the branches below show only what fits this hero, with
    // nothing left over from the one before.
    for (const auto& button : BtnList) button->Hide();
    BonusBtn->Show(!progress.GetSkinhave(CurrentSelectHeroIndex));

    const int hero = CurrentSelectHeroIndex;
    if (progress.GetSkinhave(hero)) {
        const bool in_use = hero == progress.GetSkinNum();
        BtnList[kSelect]->Show(!in_use);
        BtnList[kInUse]->Show(in_use);
        BtnList[kLevelUp]->Show();
    } else if (const int price = BuyPrice(hero); BuyType(hero) == kCoinType) {
        CoinPriceText->text = Shortfall(std::to_string(price), progress.GetCoin() < price);
        BtnList[kCoinPrice]->Show();
    } else if (BuyType(hero) == kGemType) {
        GemPriceText->text = Shortfall(std::to_string(price), progress.GetGem() < price);
        BtnList[kGemPrice]->Show();
    } else if (hero >= kFirstFree && hero < kButtons) {
        // A free hero has a button of its own, stored under the hero's number: hero 7 shows
        // BtnList[7]. The range check keeps other numbers from reading the wrong button or past
        // the array.
        BtnList[hero]->Show();
    }
    MainCharactor->OnRefreshHero(hero);
    // Closes the bonus window, which would otherwise still list the bonuses of the hero shown
    // before.
    LevelUpWindow->CloseState();
}

void SkinShop::SkinBuyEvent() {
    auto& progress = Progress();
    const int hero = CurrentSelectHeroIndex;
    // Only a hero that is not owned is for sale, so no order of taps pays twice.
    if (hero < 0 || hero >= kHeroCount || progress.GetSkinhave(hero)) return;
    const int price = BuyPrice(hero);
    // The balance is tested again here and a short one ends the purchase without a message. A free
    // hero matches neither branch and goes straight to SetSkinData.
    if (BuyType(hero) == kCoinType) {
        if (progress.GetCoin() < price) return;
        progress.AddCoin(-price);
    } else if (BuyType(hero) == kGemType) {
        if (progress.GetGem() < price) return;
        progress.AddGem(-price);
    }
    progress.SetSkinData(hero);
    OnRefresh(hero);
}

void SkinShop::OnSelectHeroClick() {
    auto& progress = Progress();
    // A hero can be on display without being owned, and such a hero must not be put in use.
    if (!progress.GetSkinhave(CurrentSelectHeroIndex)) return;
    progress.SetSkinNum(CurrentSelectHeroIndex);
    OnRefresh(progress.GetSkinNum());
}

/*
 * Sells the two relic boxes and plays the opening of the one bought. Each purchase runs through
 * GetItem, which refuses a full inventory or a short balance, draws a class and a kind, stores the
 * relic, takes the price and starts Opening. An ad box gets there by way of OnAdsClick and
 * HandleShowResult. The two class draws also set continue_buy_, which Opening reads at its end, so
 * the draw has to come before the animation. BoxShopSetting chooses the buy buttons from the keys,
 * the gems and the ad flag.
 */
#include "lobby/shops/boxes.h"

#include "common/sound_manager.h"
#include "common/top_ui_print.h"
#include "data/game_data_manager.h"
#include "data/play_data_manager.h"
#include "data/relic_code.h"
#include "engine/random.h"
#include "platform/services.h"
#include "text/image_manager.h"
#include "text/msg_printer.h"

namespace {

// Draws run from 0 to 999, so one point of a class limit is a tenth of a percent.
constexpr int kOdds = 1000;
constexpr int kCommon = 0, kNormal = 1, kRare = 2, kEpic = 3;
constexpr int kPlainBoxKey = 0, kGoodBoxKey = 1;

PlayDataManager& Progress() { return *PlayDataManager::current; }

bool IsGoodBox(int price) {
    return price == RelicsGetWin::kGoodGems || price == RelicsGetWin::kGoodGemsAgain || price == RelicsGetWin::kGoodKey;
}

/// Whether the player can pay for the box, before anything is drawn.
bool CanPay(int price) {
    auto& progress = Progress();
    switch (price) {
        case RelicsGetWin::kPlainGems: return progress.GetGem() >= RelicsGetWin::kPlainBoxGems;
        case RelicsGetWin::kGoodGems: return progress.GetGem() >= RelicsGetWin::kGoodBoxGems;
        case RelicsGetWin::kGoodGemsAgain: return progress.GetGem() >= RelicsGetWin::kGoodBoxAgainGems;
        case RelicsGetWin::kPlainKey: return progress.GetBoxKey(kPlainBoxKey) > 0;
        case RelicsGetWin::kGoodKey: return progress.GetBoxKey(kGoodBoxKey) > 0;
        // An ad has no balance to check, so kPlainAd passes here, and Pay takes nothing for it.
        default: return true;
    }
}

void Pay(int price) {
    auto& progress = Progress();
    switch (price) {
        case RelicsGetWin::kPlainGems: return progress.AddGem(-RelicsGetWin::kPlainBoxGems);
        case RelicsGetWin::kGoodGems: return progress.AddGem(-RelicsGetWin::kGoodBoxGems);
        case RelicsGetWin::kGoodGemsAgain: return progress.AddGem(-RelicsGetWin::kGoodBoxAgainGems);
        case RelicsGetWin::kPlainKey: progress.MinBoxKey(kPlainBoxKey); return;
        case RelicsGetWin::kGoodKey: progress.MinBoxKey(kGoodBoxKey); return;
        default: return;
    }
}

}  // namespace

void BoxShopSetting::OnRefresh() {
    auto& progress = Progress();
    const int plain_keys = progress.GetBoxKey(kPlainBoxKey);
    Box1Key->Show(plain_keys > 0);
    Box1KeyText->text = "x" + std::to_string(plain_keys);
    // Without keys, exactly one of the gem and ad buttons shows. With 40 gems that is the ad
    // button until AdsOne is set; afterwards, or from 60 gems on, it is the gem button.
    const bool by_gems = progress.GetGem() >= RelicsGetWin::kPlainBoxGems || AdsOne;
    Box1Gem->Show(plain_keys <= 0 && by_gems);
    Box1AdsBtn->Show(plain_keys <= 0 && !by_gems);

    const int good_keys = progress.GetBoxKey(kGoodBoxKey);
    Box2Key->Show(good_keys > 0);
    Box2KeyText->text = "x" + std::to_string(good_keys);
    Box2Gem->Show(good_keys <= 0);
}

int RelicsGetWin::PlainClass(int r) { return r < 350 ? kNormal : kCommon; }
// The limits nest, so the rarest class is tested first: 0 to 49 is epic (5%), 50 to 449 rare (40%)
// and 450 to 999 normal (55%). The plain box gives normal below 350 (35%) and common otherwise.
int RelicsGetWin::GoodClass(int r) { return r < 50 ? kEpic : r < 450 ? kRare : kNormal; }

int RelicsGetWin::GetClassDrop() {
    continue_buy_ = false;
    return PlainClass(Random::Int(0, kOdds));
}

int RelicsGetWin::GetGoodClassDrop() {
    continue_buy_ = true;
    return GoodClass(Random::Int(0, kOdds));
}

std::string RelicsGetWin::GetItemName(int index) { return GameDataManager::GetItemName(index); }

void RelicsGetWin::GetItem(int price) {
    auto& progress = Progress();
    if (progress.GetEmptyLBItem() == -1) return MsgPrinter::current->PrintMsg(Msg::InventoryFull);
    if (!CanPay(price)) return MsgPrinter::current->PrintMsg(Msg::NotEnoughGems);

    const bool good = IsGoodBox(price);
    const int rarity = price == kPlainGems || price == kPlainAd || price == kPlainKey ? GetClassDrop()
                       : good                                                         ? GetGoodClassDrop()
                                                                                      : kCommon;
    const int kind = Random::Int(0, kRelicKinds);
    const bool stored = progress.AddLBItem(kind, rarity);
    // The price is taken only once the relic has its slot, so a failed store costs nothing.
    if (stored) {
        TitleText->text = GetMsg(Msg::NewItem);
        Pay(price);
        if (price == kPlainAd || price == kPlainKey || price == kGoodKey) BoxRefreshObj->OnRefresh();
        if (TopUIPrint::current) TopUIPrint::current->OnRefresh();
    } else {
        TitleText->text = GetMsg(Msg::InventoryFull);
    }

    // The result is filled in before the animation starts; Opening hides Reveal first and shows it
    // when the box is open.
    ItemImage->picture = ImageManager::current->GetEquipImage(kind);
    ClassText->text = GameDataManager::GetClassText(rarity);
    ItemText->text = GetItemName(kind);
    ClassText->color = ItemText->color = GameDataManager::GetClassColor(rarity);
    // The lines describe the relic as it was drawn, class and all.
    ContantText->text = GameDataManager::ItemStateDataToString(RelicCode(kind, rarity));
    BoxRefreshObj->OnRefresh();
    // A box bought during an earlier opening starts the show afresh; two sequences at once would
    // switch the same pictures and buttons.
    Cancel("Opening");
    Run("Opening", Opening(good, stored));
}

Sequence RelicsGetWin::Opening(bool good_box, bool stored) {
    const int box = good_box ? 1 : 0;
    ResultWindow->Show();
    Reveal->Hide();
    OpenBtn->Hide();
    ContinueBuy->Hide();
    BoxImage->node().Show();
    BoxImage->picture = ClosedBox[box];
    SounPlay(Sfx::Open);
    BoxAnim->Trigger("Shake");
    co_await Seconds(kShakeSeconds);
    BoxImage->picture = OpenBox[box];
    SounPlay(Sfx::Chest);
    co_await Seconds(kOpenSeconds);
    BoxImage->node().Hide();
    Reveal->Show();
    OpenBtn->Show();
    // Another good box is offered only after a good box whose relic was stored.
    ContinueBuy->Show(continue_buy_ && stored);
}

void RelicsGetWin::OnAdsClick() {
    // The reward could not be stored, so the ad is not offered.
    if (Progress().GetEmptyLBItem() == -1) return MsgPrinter::current->PrintMsg(Msg::InventoryFull);
    auto& ads = platform::Get().ads;
    if (!ads.Ready("GoldBoxReward")) return;
    // The result arrives later, when this window may be gone, so the callback tests its Ref before
    // using it.
    ads.Play("GoldBoxReward", [box = Ref(*this)](platform::AdResult result) {
        if (box) box->HandleShowResult(result);
    });
}

void RelicsGetWin::HandleShowResult(platform::AdResult result) {
    if (result != platform::AdResult::Finished) return;
    // The flag is set first, so the buttons that GetItem refreshes already count the ad as taken.
    BoxRefreshObj->AdsComplate();
    GetItem(kPlainAd);
}

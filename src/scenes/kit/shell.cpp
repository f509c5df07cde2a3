/*
 * Lays out what a scene is built on: manager components on one node of the world, a stack of
 * canvas layers, the message pop-up with its banner, and the cards that stand in for adverts and
 * purchases. BuildShell hands back references to the layers, and later builders add their own
 * windows to them. The two pop-up builders differ in looks but fill the same two fields of one
 * MsgPrinter and wire the same closing handler, so code that prints a message need not know which
 * was chosen.
 */
#include "scenes/kit/shell.h"

#include "common/sound_manager.h"
#include "common/stand_in_cards.h"
#include "common/top_ui_print.h"
#include "data/game_data_manager.h"
#include "data/item_data_manager.h"
#include "data/play_data_manager.h"
#include "scenes/kit/kit.h"
#include "text/image_manager.h"
#include "text/msg_printer.h"

namespace kit {
namespace {

// The scrim itself is handed over as MsgObj, so showing or hiding it takes the dimming and the
// paper along together. The text stays empty until the printer fills it.
void BuildModalPopUp(Node& layer, MsgPrinter& printer) {
    printer.MsgObj = Scrim(layer, "message", 0.45f);
    Node& paper = Plate(*printer.MsgObj, "frame", kPaper, 30).Size(640, 320);
    PopIn(paper);
    Node& body = Column(paper).Margin(24);
    printer.MsgText = Text(body, "message-text", {}, 30);
    TextButton(body, "message-close", Msg::Ok)->OnTap(printer, &MsgPrinter::CloseClick);
}

// MsgObj is the note's own paper here, with no scrim behind it, so the printer shows and hides
// just the note.
void BuildFloatingPopUp(Node& layer, MsgPrinter& printer) {
    const NoteParts note = Note(layer, "message");
    printer.MsgObj = note.paper;
    printer.MsgText = note.text;
    note.close.OnTap(printer, &MsgPrinter::CloseClick);
}

/// The banner lies under the windows: one that opens while it shows covers it, and since windows pause the game, the
/// banner's time runs on once they close, so that news from a shop is read after it.
void BuildMessages(Node& layer, Node& hud, PopUp pop_up) {
    auto& printer = layer.Add<MsgPrinter>();
    Label& banner = Heading(hud, "banner", {}, 46);
    banner.color = kLemon;
    PopIn(banner.node().Size(860, 64).At(anchor::kTop, {0, 224}).Hide());
    printer.TopMsgText = banner;
    pop_up == PopUp::Modal ? BuildModalPopUp(layer, printer) : BuildFloatingPopUp(layer, printer);
}

void BuildStandIns(Node& layer) {
    auto& cards = layer.Add<StandInCards>();

    const auto ad = Window(layer, "ad", Msg::AdTitle, kMediumWindow, Closing::Never);
    Node& screen = Row(ad.body).Size(kFill, 130);
    Illustration(screen, "icon", Icon("ad"), 120);
    cards.ad_card = ad.root;
    cards.ad_seconds = Heading(screen, "ad-seconds", {}, 80);
    cards.ad_seconds->node().Size(100, kFill);
    Text(ad.body, "ad-text", Msg::AdStandIn);
    Text(ad.body, "ad-hint", Msg::AdSkipHint, 22).node().Size(kFill, 54);
    TextButton(ad.body, "ad-skip", Msg::Skip, kOrange)->OnTap(cards, &StandInCards::SkipAd);

    const auto purchase = Window(layer, "purchase", Msg::PurchaseTitle, kSmallWindow, Closing::Custom);
    cards.purchase_card = purchase.root;
    cards.purchase_title = Text(purchase.body, "purchase-name", {}, 36);
    Text(purchase.body, "purchase-text", Msg::PurchaseStandIn);
    Node& answers = Row(purchase.body, 24).Size(kFill, kButtonHeight);
    TextButton(answers, "purchase-cancel", Msg::Cancel, kOrange)->OnTap(cards, &StandInCards::CancelPurchase);
    TextButton(answers, "purchase-confirm", Msg::Buy)->OnTap(cards, &StandInCards::ConfirmPurchase);
    // Closing::Custom leaves the close button to be wired here, so that closing the card runs the
    // same handler as Cancel.
    purchase.close.OnTap(cards, &StandInCards::CancelPurchase);
}

}  // namespace

Shell BuildShell(Scene& scene, std::vector<std::string> music, PopUp pop_up) {
    Node& canvas = scene.canvas;
    const Shell shell{scene,
                      scene.world.Child("managers"),
                      canvas.Child("hud"),
                      canvas.Child("windows"),
                      canvas.Child("dialogs"),
                      canvas.Child("covers")};
    shell.managers.Add<LanguageMgr>();
    shell.managers.Add<GameDataManager>();
    shell.managers.Add<PlayDataManager>();
    shell.managers.Add<ItemDataManager>();
    shell.managers.Add<ImageManager>();
    shell.managers.Add<SoundManager>(std::move(music));
    BuildMessages(canvas.Child("messages"), shell.hud, pop_up);
    BuildStandIns(canvas.Child("stand-ins"));
    return shell;
}

Node& CurrencyBar(Node& parent, bool with_stars) {
    Node& row = Row(parent, kPillGap, "currencies").Size(0, 40);
    row.placement.hugs = true;
    auto& bar = row.Add<TopUIPrint>();
    bar.StarText = PriceTag(row, "stars", Icon("star"));
    bar.GemText = PriceTag(row, "gems", Icon("gem"));
    bar.CoinText = PriceTag(row, "coins", Icon("coin"));
    // A pill is the parent of its label, so size and visibility are set there. StarText is
    // assigned even when the stars are hidden. With them the row is 134 + 170 + 170 + 2 * 12 = 498
    // wide.
    bar.StarText->node().Parent()->Size(kStarPill, 40).Show(with_stars);
    bar.GemText->node().Parent()->Size(kBalancePill, 40);
    bar.CoinText->node().Parent()->Size(kBalancePill, 40);
    return row;
}

}  // namespace kit

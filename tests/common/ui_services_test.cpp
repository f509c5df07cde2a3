/*
 * Tests the message printer and the currency bars in one small scene that the fixture wires by
 * hand. The tests reach the components through their static current pointers, step the engine
 * through simulated seconds and read the labels. Log lines are collected, because a second bar is
 * refused as the singleton with a complaint and not with a failure.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "common/top_ui_print.h"
#include "data/play_data_manager.h"
#include "engine/engine.h"
#include "platform/log.h"
#include "support/headless_services.h"
#include "text/msg_printer.h"

namespace {

constexpr float kFrame = 1.0f / 60;

/// A scene with a progress manager, a pop-up with its banner and two currency bars.
class UiServices : public testing::Test, protected HeadlessServices {
protected:
    UiServices() {
        // The references of the printer and the bars are filled in while the scene is built,
        // before the first step can use them.
        engine.AddScene("ui", [this](Scene& scene) {
            scene.world.Child().Add<PlayDataManager>();
            Node& canvas = scene.canvas.Child();
            auto& printer = canvas.Add<MsgPrinter>();
            printer.MsgObj = canvas.Child().Hide();
            printer.MsgText = printer.MsgObj->Add<Label>();
            printer.TopMsgText = canvas.Child().Hide().Add<Label>();
            // A reference to the array's element, so that the assignment stores the bar in the
            // fixture for the tests.
            for (TopUIPrint*& bar : bars) {
                Node& node = canvas.Child();
                bar = &node.Add<TopUIPrint>();
                bar->StarText = node.Child().Add<Label>();
                bar->GemText = node.Child().Add<Label>();
                bar->CoinText = node.Child().Add<Label>();
            }
        });
        engine.LoadScene("ui");
        engine.Step(0);
    }
    void Seconds(float seconds) {
        // Rounds the number of frames, since 3.9 seconds should be 234 and a float quotient just
        // below that would be cut to 233.
        for (long i = 0; i < std::lround(seconds / kFrame); ++i) engine.Step(kFrame);
    }
    bool BannerShown() const { return MsgPrinter::current->TopMsgText->node().Shown(); }

    // The members exist before the constructor's body runs, so complaints made while the scene
    // loads are captured too.
    platform::LogCapture complaints{[this](platform::LogLevel, std::string_view line) { logged.emplace_back(line); }};
    std::vector<std::string> logged;
    Engine engine;
    TopUIPrint* bars[2] = {};
};

TEST_F(UiServices, APopUpShowsTheNewestTextUntilItIsClosed) {
    auto& printer = *MsgPrinter::current;
    printer.PrintMsg("a");
    printer.PrintMsg("b");
    // Well past the banner's four seconds, to show that the pop-up has no such timer.
    Seconds(10);
    EXPECT_TRUE(printer.MsgObj->Shown());
    EXPECT_EQ(printer.MsgText->text, "b");
    printer.CloseClick();
    EXPECT_FALSE(printer.MsgObj->Shown());
}

TEST_F(UiServices, ABannerHidesFourSecondsAfterTheNewestText) {
    auto& printer = *MsgPrinter::current;
    printer.PrintTopMsg("first");
    Seconds(3);
    printer.PrintTopMsg("second");
    // This is 6.9 seconds after the first text, whose own timer would have hidden the banner at 4.
    // The further 0.2 brings the second text to 4.1 seconds.
    Seconds(3.9f);
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(printer.TopMsgText->text, "second");
    Seconds(0.2f);
    EXPECT_FALSE(BannerShown());
}

TEST_F(UiServices, OnlyTheFirstCurrencyBarFollowsTheBalances) {
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("Not Single TopUIPrint")));
    // The first bar created stays current; the second exists but its labels don't follow the
    // balances.
    EXPECT_EQ(TopUIPrint::current.Get(), bars[0]);
    auto& play = *PlayDataManager::current;
    play.AddCoin(1250);
    play.AddGem(7);
    play.AddStar(-3);
    EXPECT_EQ(bars[0]->CoinText->text + " " + bars[0]->GemText->text + " " + bars[0]->StarText->text, "1250 7 -3");
    EXPECT_EQ(bars[1]->CoinText->text, "0");
}

}  // namespace

#include <gmock/gmock.h>

#include "platform/log.h"
#include "platform/services.h"

namespace {

using namespace platform;
using testing::ElementsAre;

TEST(StandInAds, APlacementFinishesOnlyWhenWatchedToTheEnd) {
    StandInAds ads;
    std::vector<AdResult> results;
    const auto play = [&] { ads.Play("EnergyReward", [&](AdResult result) { results.push_back(result); }); };
    play();  // Not started.
    ads.Start("game", false);
    play();
    ads.Advance(2.5f);
    ads.Skip();
    play();
    play();  // One is showing.
    // Completes the third placement. The fourth was refused at once, so its Failed comes before
    // this Finished, and the second Advance finds nothing left to report.
    ads.Advance(3);
    ads.Advance(3);
    EXPECT_THAT(results, ElementsAre(AdResult::Failed, AdResult::Skipped, AdResult::Failed, AdResult::Finished));
}

TEST(StandInAds, AUnitAdPaysOnceAndIsSilentWhenDestroyed) {
    StandInAds ads;
    std::string events;
    std::unique_ptr<UnitAd> ad;
    const auto play = [&] {
        ad = ads.Create("unit");
        ad->on_earned = [&] { events += "earned "; };
        ad->on_closed = [&] { events += "closed "; };
        EXPECT_FALSE(ad->Ready());
        ad->Fetch();
        ad->Play();
    };
    play();
    ads.Advance(3);
    EXPECT_FALSE(ad->Ready());
    play();
    ads.Skip();
    play();
    // The callback destroys the ad that is calling it. Advance has to survive that, and no
    // "closed" may follow: the two in the result come from the first two ads.
    ad->on_earned = [&] { ad.reset(); };
    ads.Advance(3);
    EXPECT_EQ(events, "earned closed closed ");
}

TEST(StandInPurchases, OnlyAConfirmationGrantsAndOnlyOnce) {
    StandInPurchases purchases;
    int granted = 0;
    purchases.Buy("Gems", [&] { granted += 100; });
    purchases.Cancel();
    purchases.Confirm();
    // The amounts tell the purchases apart: a cancelled one that still paid would add 100, and a
    // second confirmation would make this 2.
    purchases.Buy("Gems", [&] { ++granted; });
    purchases.Confirm();
    purchases.Confirm();
    EXPECT_EQ(granted, 1);
}

TEST(App, OpensWebAddressesAndNothingElse) {
    const LogCapture quiet([](auto, auto) {});
    HeadlessApp app;
    // The address with a space is refused although it starts with https.
    for (const char* url : {"file:///", "-x", "", "https://a.test/ b", "http://a.test/", "https://b.test/?id=1"}) {
        app.OpenUrl(url);
    }
    EXPECT_THAT(app.opened_urls, ElementsAre("http://a.test/", "https://b.test/?id=1"));
}

}  // namespace

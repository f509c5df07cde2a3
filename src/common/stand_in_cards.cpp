#include "common/stand_in_cards.h"

#include "engine/input/input.h"
#include "engine/scene/clock.h"
#include "platform/services.h"

bool StandInCards::Showing() { return platform::Get().ads.Playing() || platform::Get().purchases.Pending(); }

void StandInCards::SkipAd() { platform::Get().ads.Skip(); }
void StandInCards::ConfirmPurchase() { platform::Get().purchases.Confirm(); }
void StandInCards::CancelPurchase() { platform::Get().purchases.Cancel(); }

// Runs after every `Frame`, so that the scene's back-key handler still saw the card when the key went down.
void StandInCards::Animate() {
    auto& ads = platform::Get().ads;
    auto& purchases = platform::Get().purchases;
    if (Keys::Pressed(Key::Escape)) {
        SkipAd();
        CancelPurchase();
    }
    ads.Advance(Clock::UnscaledDelta());

    ad_card->Show(ads.Playing());
    if (ads.Playing()) ad_seconds->text = std::to_string(static_cast<int>(std::ceil(ads.SecondsLeft())));
    purchase_card->Show(purchases.Pending());
    if (purchases.Pending()) purchase_title->text = purchases.Title();
}

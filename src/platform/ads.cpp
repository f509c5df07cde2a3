/*
 * Simulates rewarded videos with one countdown card that both services share. Either way of
 * playing ends in Show, which stores a single callback, and a stored callback is what counts as
 * playing. Advance answers it with Finished when the time is up, Skip with Skipped. A unit ad
 * turns that answer into its own two listeners.
 */
#include "platform/ads.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

/// Takes a copy, since the listener may destroy the ad that holds it.
void Tell(std::function<void()> listener) {  // NOLINT(performance-unnecessary-value-param): the copy is the point.
    if (listener) listener();
}

class StandInUnitAd final : public UnitAd {
public:
    explicit StandInUnitAd(StandInAds& card) : card_(card) {}

    void Fetch() override { fetched_ = true; }
    bool Ready() const override { return fetched_ && !spent_ && !card_.Playing(); }

    void Play() override {
        if (!Ready()) return;
        spent_ = true;
        card_.Show([this, alive = std::weak_ptr(alive_)](AdResult result) {
            // Once the ad is destroyed `this` dangles, and the expired pointer keeps it from being
            // touched. The second check is needed because on_earned may itself destroy the ad.
            if (!alive.expired() && result == AdResult::Finished) Tell(on_earned);
            if (!alive.expired()) Tell(on_closed);
        });
    }

private:
    StandInAds& card_;
    bool fetched_ = false;
    bool spent_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>();
};

}  // namespace

std::unique_ptr<UnitAd> UnitAds::Fetch(std::string_view unit_id, std::function<void()> on_earned,
                                       std::function<void()> on_closed) {
    auto ad = Create(unit_id);
    ad->on_earned = std::move(on_earned);
    ad->on_closed = std::move(on_closed);
    ad->Fetch();
    return ad;
}

void StandInAds::Start(std::string_view, bool) { started_ = true; }
bool StandInAds::Ready(std::string_view) const { return started_ && !Playing(); }

void StandInAds::Play(std::string_view placement, std::function<void(AdResult)> done) {
    if (Ready(placement)) {
        Show(std::move(done));
    } else {
        done(AdResult::Failed);
    }
}

std::unique_ptr<UnitAd> StandInAds::Create(std::string_view) { return std::make_unique<StandInUnitAd>(*this); }

void StandInAds::Show(std::function<void(AdResult)> done) {
    seconds_left_ = kSeconds;
    done_ = std::move(done);
}

void StandInAds::Advance(float seconds) {
    seconds_left_ = std::max(0.0f, seconds_left_ - seconds);
    // done_ is emptied before the call, so the listener can put up another card at once. Without
    // the Playing check, an idle tick at zero would call an empty function.
    if (Playing() && seconds_left_ == 0) std::exchange(done_, nullptr)(AdResult::Finished);
}

void StandInAds::Skip() {
    if (Playing()) std::exchange(done_, nullptr)(AdResult::Skipped);
}

}  // namespace platform

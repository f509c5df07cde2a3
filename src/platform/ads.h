#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class AdResult { Failed, Skipped, Finished };

/// Rewarded videos addressed by a game id and placement names.
class PlacementAds {
public:
    virtual ~PlacementAds() = default;
    virtual void Start(std::string_view game_id, bool test_mode) = 0;
    virtual bool Ready(std::string_view placement) const = 0;
    virtual void Play(std::string_view placement, std::function<void(AdResult)> done) = 0;
};

/// One rewarded video of an ad unit. It is spent by one showing, and silent once it is destroyed.
class UnitAd {
public:
    virtual ~UnitAd() = default;
    virtual void Fetch() = 0;
    virtual bool Ready() const = 0;
    virtual void Play() = 0;

    std::function<void()> on_earned;
    std::function<void()> on_closed;  ///< Comes after `on_earned`, or alone when the video was skipped.
};

/// Rewarded videos addressed by an ad-unit id.
class UnitAds {
public:
    virtual ~UnitAds() = default;
    virtual std::unique_ptr<UnitAd> Create(std::string_view unit_id) = 0;
    /// Creates one with its listeners, and fetches it.
    std::unique_ptr<UnitAd> Fetch(std::string_view unit_id, std::function<void()> on_earned,
                                  std::function<void()> on_closed = {});
};

/// Stands in for both ad services with a three-second card, which the scenes draw while one is playing.
class StandInAds final : public PlacementAds, public UnitAds {
public:
    static constexpr float kSeconds = 3;

    void Start(std::string_view game_id, bool test_mode) override;
    bool Ready(std::string_view placement) const override;
    void Play(std::string_view placement, std::function<void(AdResult)> done) override;
    std::unique_ptr<UnitAd> Create(std::string_view unit_id) override;

    /// Puts up the card, for either service.
    void Show(std::function<void(AdResult)> done);
    bool Playing() const { return static_cast<bool>(done_); }
    float SecondsLeft() const { return seconds_left_; }
    void Advance(float seconds);
    void Skip();
    /// Forgets the card without an answer, for when whoever asked for it is gone.
    void Abandon() { done_ = nullptr; }

private:
    bool started_ = false;
    float seconds_left_ = 0;
    std::function<void(AdResult)> done_;
};

}  // namespace platform

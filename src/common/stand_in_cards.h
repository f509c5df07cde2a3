#pragma once

#include "engine/scene/node.h"
#include "engine/ui/label.h"

/// Shows the card that stands in for a video ad, and the confirmation that stands in for a payment, while they last.
class StandInCards : public Component {
public:
    Ref<Node> ad_card, purchase_card;
    Ref<Label> ad_seconds, purchase_title;

    /// While one is up, the back key is theirs.
    static bool Showing();

    void SkipAd();
    void ConfirmPurchase();
    void CancelPurchase();

private:
    void Animate() override;
};

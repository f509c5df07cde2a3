#pragma once

#include "engine/ui/controls.h"

/// Checks a typed code against the game's own list, then asks the server for the account's one coupon.
class CouponWin : public Component {
public:
    /// How long the wait text stands before it says that the server did not answer. An answer that comes later is
    /// still taken.
    static constexpr float kReplyPatience = 15;

    Ref<InputField> inputf;

    void SendSuc();

private:
    bool CheckString() const;
};

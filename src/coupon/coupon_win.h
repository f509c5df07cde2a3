#pragma once

#include "engine/ui/controls.h"

/// Checks a typed code against the game's own list, then asks the server for the account's one coupon.
class CouponWin : public Component {
public:
    Ref<InputField> inputf;

    void SendSuc();

private:
    bool CheckString() const;
};

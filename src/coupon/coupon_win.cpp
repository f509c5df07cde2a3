#include "coupon/coupon_win.h"

#include <algorithm>

#include "data/saved.h"
#include "net/ranking/packet_sender.h"
#include "text/msg_printer.h"

namespace {

constexpr int kCodeLength = 9;
constexpr char CodeList[][kCodeLength + 1] = {
#include "coupons.txt.inc"
};

}  // namespace

void CouponWin::SendSuc() {
    if (!saved::kCouponUsed.IsDefault()) return MsgPrinter::current->PrintMsg(Msg::CouponAlreadyUsed);
    if (!CheckString()) return MsgPrinter::current->PrintMsg(Msg::InvalidCoupon);
    MsgPrinter::current->PrintMsg(Msg::PleaseWait);
    // The wait text always ends: in the answer, or in the failure when nothing went out or nothing came back.
    if (!CPacketSender::SEND_COUPON_REQ()) return MsgPrinter::current->PrintMsg(Msg::ConnectionFailed);
    Cancel("ReplyTimeout");
    After("ReplyTimeout", kReplyPatience, [] {
        if (CPacketSender::AwaitsReply(GameServer::PROTOCOL::COUPON_REQ)) {
            MsgPrinter::current->PrintMsg(Msg::ConnectionFailed);
        }
    });
}

bool CouponWin::CheckString() const {
    return std::find(std::begin(CodeList), std::end(CodeList), inputf->Text()) != std::end(CodeList);
}

/*
 * Sets the text of a pop-up or of a timed banner and shows it.
 */
#include "text/msg_printer.h"

void MsgPrinter::PrintMsg(std::string msg) {
    MsgText->text = std::move(msg);
    MsgObj->Show();
}

void MsgPrinter::PrintTopMsg(std::string msg) {
    constexpr float kBannerSeconds = 4;
    if (!TopMsgText) return;
    // A hide still pending from an earlier banner would otherwise cut the new text short.
    Cancel("CloseActive");
    TopMsgText->text = std::move(msg);
    TopMsgText->node().Hide().Show();
    After("CloseActive", kBannerSeconds, [this] { CloseActive(); });
}

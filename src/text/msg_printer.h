#pragma once

#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "text/language_mgr.h"

/// The pop-up that stays until it is closed, and the banner that hides itself.
class MsgPrinter : public Singleton<MsgPrinter> {
public:
    Ref<Node> MsgObj;
    Ref<Label> MsgText;
    Ref<Label> TopMsgText;  ///< Optional. Its node is the banner.

    void PrintMsg(std::string msg);
    void PrintMsg(Msg msg) { PrintMsg(GetMsg(msg)); }
    void CloseClick() { MsgObj->Hide(); }
    void CloseMsgObj() { CloseClick(); }

    void PrintTopMsg(std::string msg);
    void CloseActive() { TopMsgText->node().Hide(); }

private:
    void Created() override { Register("MsgPrinter"); }
};

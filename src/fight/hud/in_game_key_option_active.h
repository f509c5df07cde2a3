#pragma once

#include <vector>

#include "engine/scene/node.h"

class ResurrectionWin;

/// The back key in a fight: it closes one window, or else opens or closes the options.
class InGameKeyOptionActive : public Component {
public:
    Ref<Node> OptionWindo, ItemWindow;
    Ref<Node> Message;  ///< The message pop-up, which a press closes before the window that it lies over.
    std::vector<Ref<Node>> ShopWindowArray;   ///< The event panels.
    std::vector<Ref<Node>> DialogArray;       ///< Windows that open over the others, so closed before them.
    std::vector<Ref<Node>> WindowArray;       ///< Other windows, the topmost first.
    std::vector<Ref<Node>> NoRunWindowArray;  ///< The key is ignored while one of these is shown.
    Ref<ResurrectionWin> Resurrection;
    /// The layer of loading covers and pop-ups: while anything on it is shown, the key does nothing.
    Ref<Node> Covers;

private:
    void Frame() override;
    bool AnyWindowShown() const;
};

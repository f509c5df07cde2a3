#pragma once

#include "engine/scene/node.h"

/// The lobby's back key: closes one window, else opens or closes the options.
class KeyOptionActive : public Component {
public:
    Ref<Node> OptionWindo;
    std::vector<Ref<Node>> WindowArray;
    /// Windows over those of `WindowArray`, closed first.
    std::vector<Ref<Node>> WindowArrayUp;
    /// While one of these is shown, the key does nothing.
    std::vector<Ref<Node>> NoRunWindowArray;

private:
    void Frame() override;
};

#pragma once

#include "engine/scene/node.h"

/// The back key of the title, the story and the lobby: closes one window, else opens or closes the options.
class KeyOptionActive : public Component {
public:
    Ref<Node> OptionWindo;
    std::vector<Ref<Node>> WindowArray;
    /// Windows over those of `WindowArray`, closed first.
    std::vector<Ref<Node>> WindowArrayUp;
    /// While one of these is shown, the key does nothing.
    std::vector<Ref<Node>> NoRunWindowArray;
    /// The layer of loading covers: while anything on it is shown, the key does nothing.
    Ref<Node> Covers;

private:
    void Frame() override;
};

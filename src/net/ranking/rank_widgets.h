#pragma once

#include "engine/scene/node.h"
#include "engine/ui/label.h"

/// One row of a leaderboard.
class RankContantUI : public Component {
public:
    Ref<Label> NameText;
    Ref<Label> RatingText;
    Ref<Label> MsgText;

    /// The name and the message come from other players: they are filtered, and shown as plain text in the letters
    /// that the typeface has.
    void SetRankContant(int Rank, std::string_view name, int Rating, std::string_view message);
};

/// The button that opens the ranking menu while there is a connection.
class RankMenuOpen : public Component {
public:
    Ref<Node> OfflineText;
    Ref<Node> Menuobj;

    void OnClick();
};

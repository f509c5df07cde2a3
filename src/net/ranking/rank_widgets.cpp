/*
 * Fills one leaderboard row with filtered text, and opens the ranking menu only while the offline
 * marker is hidden.
 */
#include "net/ranking/rank_widgets.h"

#include <fmt/core.h>

#include "engine/graphics/font.h"
#include "net/protocol/player_text.h"
#include "net/ranking/packet_sender.h"
#include "text/language_mgr.h"
#include "text/msg_printer.h"

void RankContantUI::SetRankContant(int Rank, std::string_view name, int Rating, std::string_view message) {
    const auto clean = [](std::string_view text) {
        // The word filter works on the plain line, before the glyph step can change any letters.
        return font::WithGlyphs(CPacketSender::CheckList(GameServer::PlainLine(text)));
    };
    // Switched off first, so tags in a player's name appear as typed.
    NameText->colour_tags = MsgText->colour_tags = false;
    NameText->text = fmt::format("{}.{}", Rank, clean(name));
    RatingText->text = fmt::format("{}{}", Rating, GetMsg(Msg::PointsUnit));
    MsgText->text = clean(message);
}

void RankMenuOpen::OnClick() {
    if (OfflineText->Shown()) return MsgPrinter::current->PrintMsg(Msg::NeedsConnection);
    Menuobj->Show();
}

/*
 * Turns saved values and the caller's arguments into request structs. They all leave through
 * `Send`, which makes a packet for the protocol id, writes the fields, passes the packet to the
 * network manager and notes that a reply is due. A result of true means that the manager took the
 * packet, not that the server has answered.
 */
#include "net/ranking/packet_sender.h"

#include "data/saved.h"
#include "data/security_player_prefs.h"
#include "net/protocol/codec.h"
#include "net/protocol/player_text.h"
#include "net/ranking/account_transfer.h"
#include "net/ranking/network_manager.h"

namespace {

using namespace GameServer;

// The request is noted only after the manager has taken the packet. Were it noted earlier, a
// failed send would leave a bit behind that lets in a reply nobody asked for.
bool Send(PROTOCOL id, const auto& message) {
    if (!CPacketSender::isNetManager()) return false;
    auto packet = Tidewire::CPacket::create(static_cast<std::int16_t>(id));
    Write(*packet, message);
    if (!CPacketSender::network_manager->send(std::move(packet))) return false;
    CPacketSender::network_manager->Awaits(id);
    return true;
}

bool SendAccountNumber(PROTOCOL id) { return Send(id, Number{saved::kAccountNumber.Get()}); }

}  // namespace

bool CPacketSender::AwaitsReply(PROTOCOL id) { return isNetManager() && network_manager->Waits(id); }

void CPacketSender::DisConnect() {
    if (isNetManager()) network_manager->Disconnect();
}

bool CPacketSender::SEND_FIRST_SN_REQ() {
    // Widened before the addition, because two large balances added as plain ints could overflow.
    const std::int64_t wealth = std::int64_t{saved::kCoin.Get()} + saved::kGem.Get();
    return Send(PROTOCOL::FIRST_SN_REQ, NewAccountRequest{.coins_and_gems = static_cast<std::int32_t>(wealth)});
}

bool CPacketSender::SEND_END_GAME_REQ(const std::string& RankMsg) {
    const ScoreRequest request{
        .account = saved::kAccountNumber.Get(),
        .score = saved::kRankPoint.Get(),
        .name = saved::kPlayerName.Get(),
        .message = FitsMessage(RankMsg) ? RankMsg : "",
        .coins = saved::kCoin.Get(),
        .gems = saved::kGem.Get(),
        .version = ClientVersion,
        .runs = saved::kPlayMinutes.Get(),
    };
    // An account or score of 0 stops the chain before `Send`, so the caller sees the same false as
    // when there is no network manager.
    return request.account != 0 && request.score != 0 && Send(PROTOCOL::END_GAME_REQ, request);
}

bool CPacketSender::SEND_RANK_LIST_REQ() { return SendAccountNumber(PROTOCOL::RANK_LIST_REQ); }
bool CPacketSender::SEND_RANK_NEAR_LIST_REQ() { return SendAccountNumber(PROTOCOL::RANK_NEAR_LIST_REQ); }
bool CPacketSender::SEND_MY_RANK_REQ() { return SendAccountNumber(PROTOCOL::MY_RANK_REQ); }
bool CPacketSender::SEND_REWARD_REQ() { return SendAccountNumber(PROTOCOL::REWARD_REQ); }
bool CPacketSender::SEND_COUPON_REQ() { return SendAccountNumber(PROTOCOL::COUPON_REQ); }
bool CPacketSender::SEND_LOAD_USER_REQ(int code) { return Send(PROTOCOL::LOAD_USER_REQ, Number{code}); }

bool CPacketSender::SEND_FIRST_NAME_REQ(const std::string& newname) {
    return Send(PROTOCOL::FIRST_NAME_REQ, NameRequest{NameToSend(newname)});
}

bool CPacketSender::SEND_SAVE_USER_REQ() {
    return Send(PROTOCOL::SAVE_USER_REQ, SaveRequest{ClientVersion, RecordOfProgress()});
}

// `newname` is only the fallback of the lookup. A player who already has a saved name therefore
// sends that one again, whatever was typed.
std::string CPacketSender::NameToSend(const std::string& newname) {
    return SecurityPlayerPrefs::GetString(saved::kPlayerName.name, newname);
}

#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/ref.h"
#include "net/protocol/messages.h"

class CNetworkManager;

/// Builds each request from saved progress and sends it. A builder returns false when nothing went out.
class CPacketSender {
public:
    CPacketSender() = delete;

    static constexpr std::int16_t ClientVersion = 4;
    static inline Ref<CNetworkManager> network_manager;

    static bool isNetManager() { return static_cast<bool>(network_manager); }
    /// Whether a request of that id has gone out and its reply has not come yet.
    static bool AwaitsReply(GameServer::PROTOCOL id);
    static void DisConnect();

    static bool SEND_FIRST_SN_REQ();
    /// Needs an account and a score. A message that is too long is left out.
    static bool SEND_END_GAME_REQ(const std::string& RankMsg);
    static bool SEND_RANK_LIST_REQ();
    static bool SEND_RANK_NEAR_LIST_REQ();
    static bool SEND_MY_RANK_REQ();
    /// Sends `NameToSend(newname)`.
    static bool SEND_FIRST_NAME_REQ(const std::string& newname);
    static bool SEND_REWARD_REQ();
    static bool SEND_SAVE_USER_REQ();
    static bool SEND_LOAD_USER_REQ(int code);
    static bool SEND_COUPON_REQ();
    static void PROGRAM_VER_REQ_SEND() {}

    /// The saved name if there is one, or else `newname`.
    static std::string NameToSend(const std::string& newname);
    /// Masks the banned words of a text that is about to be shown.
    static std::string CheckList(std::string msg);
};

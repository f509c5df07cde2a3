#pragma once

#include <chrono>
#include <vector>

#include "net/protocol/codec.h"
#include "server/address_limits.h"
#include "server/options.h"
#include "server/records.h"
#include "server/wrong_codes.h"

namespace server {

/// Answers the requests of one connection. It knows the rules and no socket.
class Conversation {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// With the peer at `address`.
    Conversation(Records& records, WrongCodes& wrong_codes, SaveLimit& saves, const Options& options,
                 std::string address)
        : records_(records),
          wrong_codes_(wrong_codes),
          saves_(saves),
          options_(options),
          address_(std::move(address)) {}

    /// How long the request is to wait before it is answered. Asked before each answer.
    std::chrono::steady_clock::duration Wait(const Tidewire::FrameBuffer& frame);
    /// The frames to send back, none or several. Throws if the request is malformed, if it would write while the disk
    /// is short of room, or if the records fail.
    Bytes Answer(const Tidewire::FrameBuffer& frame);
    /// True once the connection is to end after the last answer: it has tried too many transfer codes.
    bool Ended() const { return ended_; }

private:
    void Dispatch(GameServer::PROTOCOL id, Tidewire::CPacket& request);
    /// Throws if the request would make the records grow while their disk has less room free than it is to keep.
    void KeepRoom(GameServer::PROTOCOL id) const;
    void AnswerAccount(GameServer::PROTOCOL id);
    /// Takes the account that a request names as this connection's. False, after the push, if it is banned.
    bool Identify(int account);
    /// False, after the push, if the game is too old for the ranking.
    bool CheckVersion(int version);

    void RegisterName(const GameServer::NameRequest& request);
    void RegisterScore(const GameServer::ScoreRequest& request);
    void Save(GameServer::SaveRequest request);
    void Load(int code);
    GameServer::RankListReply OwnRow();
    GameServer::RankListReply TopList();
    GameServer::RankListReply NearList();
    GameServer::RewardReply WeeklyReward();

    void Send(GameServer::PROTOCOL id, const auto& message);

    Records& records_;
    WrongCodes& wrong_codes_;
    SaveLimit& saves_;
    const Options& options_;
    const std::string address_;
    int account_ = 0;  ///< The last one named; a name request carries none.
    int wrong_codes_sent_ = 0;
    WrongCodes::Turn load_turn_;  ///< Of the load about to be answered.
    bool ended_ = false;
    Bytes answer_;
};

}  // namespace server

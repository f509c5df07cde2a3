#pragma once

#include <vector>

#include "net/protocol/codec.h"
#include "server/options.h"
#include "server/records.h"
#include "server/wrong_codes.h"

namespace server {

/// Answers the requests of one connection. It knows the rules and no socket.
class Conversation {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// With the peer at `address`.
    Conversation(Records& records, WrongCodes& wrong_codes, const Options& options, std::string address)
        : records_(records), wrong_codes_(wrong_codes), options_(options), address_(std::move(address)) {}

    /// The frames to send back, none or several. Throws if the request is malformed or the records fail.
    Bytes Answer(const Tidewire::FrameBuffer& frame);
    /// True once the connection is to end after the last answer: it has tried too many transfer codes.
    bool Ended() const { return ended_; }

private:
    void Dispatch(GameServer::PROTOCOL id, Tidewire::CPacket& request);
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
    const Options& options_;
    const std::string address_;
    int account_ = 0;  ///< The last one named; a name request carries none.
    int wrong_codes_sent_ = 0;
    bool ended_ = false;
    Bytes answer_;
};

}  // namespace server

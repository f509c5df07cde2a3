#pragma once

#include <vector>

#include "net/protocol/codec.h"
#include "server/options.h"
#include "server/records.h"

namespace server {

/// Answers the requests of one connection. It knows the rules and no socket.
class Conversation {
public:
    using Bytes = std::vector<std::uint8_t>;

    Conversation(Records& records, const Options& options) : records_(records), options_(options) {}

    /// The frames to send back, none or several. Throws if the request is malformed or the records fail.
    Bytes Answer(const Tidewire::FrameBuffer& frame);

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
    const Options& options_;
    int account_ = 0;  ///< The last one named; a name request carries none.
    Bytes answer_;
};

}  // namespace server

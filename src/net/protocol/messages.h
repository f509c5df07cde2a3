#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Every message between the game and its server. A message's Fields lists its layout once, for reading and for
/// writing (see codec.h). A reply carries the id of its request.
namespace GameServer {

enum class PROTOCOL : std::int16_t {
    FIRST_SN_REQ,
    SAVE_USER_REQ,
    LOAD_USER_REQ,
    END_GAME_REQ,
    RANK_LIST_REQ,
    REWARD_REQ,
    PING_REQ,
    MY_RANK_REQ,
    RANK_NEAR_LIST_REQ,
    SN_USER_BAN,
    COUPON_REQ,
    FIRST_NAME_REQ,
    VERSION_CHECK_REQ,
    END,
};

inline constexpr std::string_view kNoName = "???";
inline constexpr int kMaxNameLength = 12;     ///< In characters.
inline constexpr int kMaxMessageLength = 20;  ///< In UTF-16 code units.
inline constexpr int kListRows = 10;          ///< Of a leaderboard page, besides the player's own.
inline constexpr std::uint8_t kYes = 1;
inline constexpr std::uint8_t kNo = 0;

/// The two pushes: a ban, and the notice that the game is too old.
struct NoFields {
    void Fields(auto&) {}
};

/// An account number, a transfer code or a position.
struct Number {
    std::int32_t value = 0;
    void Fields(auto& io) { io(value); }
};

/// The answer to a name or a coupon.
struct Verdict {
    std::uint8_t result = kNo;
    void Fields(auto& io) { io(result); }
};

struct NewAccountRequest {
    std::int32_t zero = 0;
    std::int32_t coins_and_gems = 0;
    void Fields(auto& io) { io(zero, coins_and_gems); }
};

struct NameRequest {
    std::string name;
    void Fields(auto& io) { io(name); }
};

struct ScoreRequest {
    std::int32_t account = 0;
    std::int32_t score = 0;
    std::string name;
    std::string message;
    std::int32_t coins = 0;
    std::int32_t gems = 0;
    std::int16_t version = 0;
    std::int32_t runs = 0;
    void Fields(auto& io) { io(account, score, name, message, coins, gems, version, runs); }
};

struct RankRow {
    std::string name;
    std::string message;
    std::int32_t rating = 0;
    void Fields(auto& io) { io(name, message, rating); }
};

/// The top list, or the list near the player. Positions count from 0.
struct RankListReply {
    std::uint8_t has_own_row = kNo;
    std::int32_t own_position = 0;
    RankRow own;
    std::vector<RankRow> rows;

    void Fields(auto& io) {
        io(has_own_row);
        if (has_own_row == kYes) io(own_position, own);
        io.Count(rows);
        for (auto& row : rows) io(row);
    }

    /// The rank of the near list's first row. The rows after it count down, to the top when the player is near it.
    int FirstNearRank() const {
        return own_position > kListRows ? own_position : std::min(static_cast<int>(rows.size()), kListRows);
    }
};

struct RewardReply {
    std::uint8_t result = kNo;
    std::int32_t rank = 0;
    std::int32_t coins = 0;
    std::int32_t gems = 0;

    void Fields(auto& io) {
        io(result);
        if (result == kYes) io(rank, coins, gems);
    }
};

/// The lasting progress that moves with an account.
struct TransferRecord {
    struct Item {
        std::uint8_t code = 0;
        std::uint8_t level = 0;
    };
    static constexpr std::size_t kMaxItems = 256;
    static constexpr int kItemCodes = 120;

    std::int32_t account = 0;
    std::string name;
    std::int32_t coins = 0;
    std::int32_t gems = 0;
    std::int32_t runs = 0;
    std::int64_t heroes = 0;
    std::array<std::int32_t, 9> hero_levels{};
    std::int32_t level = 0;
    std::int32_t experience = 0;
    std::int32_t energy = 0;
    std::array<std::int32_t, 4> event_tries{};
    std::array<std::int32_t, 2> box_keys{};
    std::array<std::int32_t, 2> stages_cleared{};
    std::int64_t shop_packs = 0;
    std::array<std::int32_t, 8> stat_levels{};
    std::array<std::int32_t, 6> scrolls{};
    std::vector<Item> items;

    /// Up to the count of the items, which follow differently in a save and in a load.
    void Fields(auto& io) {
        io(account, name, coins, gems, runs, heroes, hero_levels, level, experience, energy);
        io(event_tries, box_keys, stages_cleared, shop_packs, stat_levels, scrolls);
        io.Count(items);
    }

    bool FitsInventory() const {
        return items.size() <= kMaxItems &&
               std::all_of(items.begin(), items.end(), [](Item item) { return item.code < kItemCodes; });
    }
};

struct SaveRequest {
    std::int16_t version = 0;
    TransferRecord record;
    std::uint8_t status = 2;

    void Fields(auto& io) {
        io(version, record);
        for (auto& item : record.items) io(item.code, item.level);
        io(status);
    }
};

struct LoadReply {
    std::int32_t found = 0;
    TransferRecord record;
    std::uint8_t status = 0;

    void Fields(auto& io) {
        io(found);
        if (found == 0) return;
        io(record);
        for (auto& item : record.items) io(item.code);
        for (auto& item : record.items) io(item.level);
        io(status);
    }
};

}  // namespace GameServer

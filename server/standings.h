#pragma once

#include <vector>

namespace server {

/// Every ranked player in order, best first, so that a player's place and the player at a place are found without
/// walking the whole ranking. Kept in runs of a bounded length, each in order.
class Standings {
public:
    struct Entry {
        int score = 0;
        int arrival = 0;  ///< Unique; the earlier of two equal scores ranks first.
        int account = 0;

        bool operator<(const Entry& other) const {
            return score != other.score ? score > other.score : arrival < other.arrival;
        }
    };

    /// For entries that come in order, each after all the others.
    void Append(const Entry& entry);
    void Insert(const Entry& entry);
    /// The entry of that score and arrival, if there is one.
    void Erase(const Entry& entry);

    /// How many entries rank before it.
    int Position(const Entry& entry) const;
    /// The accounts from that position on, at most `count` of them.
    std::vector<int> Accounts(int first, int count) const;
    int Size() const { return size_; }

private:
    using Run = std::vector<Entry>;
    /// The run where the entry belongs: the first whose last entry does not rank before it, else the last.
    std::vector<Run>::iterator RunOf(const Entry& entry);

    std::vector<Run> runs_;
    int size_ = 0;
};

}  // namespace server

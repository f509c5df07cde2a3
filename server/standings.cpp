/*
 * Keeps the ranking as a list of sorted runs, each ranking wholly before the next, so a search can
 * pass over a run by its last entry or its length and then look inside just one. Insert splits a
 * run that has grown full and Erase drops one that has become empty, while both keep the total in
 * step.
 */
#include "server/standings.h"

#include <algorithm>

namespace server {
namespace {

constexpr std::size_t kRun = 512;  // Runs grow to twice this before they split.

}  // namespace

void Standings::Append(const Entry& entry) {
    // A run is left half full here, so that later inserts have room before it must split.
    if (runs_.empty() || runs_.back().size() >= kRun) runs_.emplace_back().reserve(2 * kRun);
    runs_.back().push_back(entry);
    ++size_;
}

std::vector<Standings::Run>::iterator Standings::RunOf(const Entry& entry) {
    const auto run = std::find_if(runs_.begin(), runs_.end(), [&](const Run& r) { return !(r.back() < entry); });
    return run == runs_.end() && !runs_.empty() ? std::prev(run) : run;
}

void Standings::Insert(const Entry& entry) {
    const auto run = RunOf(entry);
    if (run == runs_.end()) return Append(entry);
    run->insert(std::lower_bound(run->begin(), run->end(), entry), entry);
    ++size_;
    if (run->size() >= 2 * kRun) {
        // At 1024 entries the first 512 stay and the other 512 move to a new run straight after,
        // which keeps the order across runs.
        Run upper(run->begin() + kRun, run->end());
        upper.reserve(2 * kRun);
        run->resize(kRun);
        runs_.insert(std::next(run), std::move(upper));
    }
}

void Standings::Erase(const Entry& entry) {
    const auto run = RunOf(entry);
    if (run == runs_.end()) return;
    const auto place = std::lower_bound(run->begin(), run->end(), entry);
    if (place == run->end() || place->arrival != entry.arrival) return;
    run->erase(place);
    --size_;
    // RunOf and Position read the last entry of each run they pass, so no run may stay empty.
    if (run->empty()) runs_.erase(run);
}

// With runs of 512 and 300, the tenth entry of the second has position 512 + 9 = 521. An entry
// that ranks after all others gets the total.
int Standings::Position(const Entry& entry) const {
    int position = 0;
    for (const Run& run : runs_) {
        if (!(run.back() < entry)) {
            return position + static_cast<int>(std::lower_bound(run.begin(), run.end(), entry) - run.begin());
        }
        position += static_cast<int>(run.size());
    }
    return position;
}

std::vector<int> Standings::Accounts(int first, int count) const {
    std::vector<int> accounts;
    for (const Run& run : runs_) {
        if (std::ssize(accounts) >= count) break;
        // From position 700 with a first run of 512, the search enters the second run at 188.
        if (first >= std::ssize(run)) {
            first -= static_cast<int>(run.size());
            continue;
        }
        for (auto entry = run.begin() + first; entry != run.end() && std::ssize(accounts) < count; ++entry) {
            accounts.push_back(entry->account);
        }
        first = 0;
    }
    return accounts;
}

}  // namespace server

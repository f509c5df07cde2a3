#include "net/ranking/packet_sender.h"

namespace {

struct FilterStep {
    std::string_view word;
    std::string_view replacement;
};

/// The order matters: each step works on what the steps before it left.
constexpr FilterStep kFilterSteps[] = {
#include "filter.tsv.inc"
};

}  // namespace

std::string CPacketSender::CheckList(std::string msg) {
    for (const auto& [word, replacement] : kFilterSteps) {
        for (auto at = msg.find(word); at != std::string::npos; at = msg.find(word, at + replacement.size())) {
            msg.replace(at, word.size(), replacement);
        }
    }
    return msg;
}

/*
 * Keeps idle packets on one mutex-guarded stack: pop gives ownership away, push takes it back, and
 * a dry stack is refilled by the configured capacity.
 */
#include "net/tidewire/packet_pool.h"

#include <stdexcept>

namespace Tidewire {

void CPacketBufferManager::initialize(int capacity) {
    const std::lock_guard lock(cs_buffer);
    pool.clear();
    pool_capacity = capacity;
    allocate();
}

std::unique_ptr<CPacket> CPacketBufferManager::pop() {
    const std::lock_guard lock(cs_buffer);
    if (pool.empty()) allocate();
    if (pool.empty()) throw std::logic_error("The packet pool has no capacity.");
    auto packet = std::move(pool.back());
    pool.pop_back();
    return packet;
}

void CPacketBufferManager::push(std::unique_ptr<CPacket> packet) {
    const std::lock_guard lock(cs_buffer);
    pool.push_back(std::move(packet));
}

int CPacketBufferManager::IdleCount() {
    const std::lock_guard lock(cs_buffer);
    return static_cast<int>(pool.size());
}

// Expects cs_buffer to be held, as initialize and pop do. The mutex is not recursive, so locking
// it here again would deadlock.
void CPacketBufferManager::allocate() {
    for (int i = 0; i < pool_capacity; ++i) pool.push_back(std::make_unique<CPacket>());
}

}  // namespace Tidewire

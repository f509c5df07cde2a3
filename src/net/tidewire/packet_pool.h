#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "net/tidewire/packet.h"

namespace Tidewire {

/// The process's stack of idle packets, so that building a request allocates nothing.
class CPacketBufferManager {
public:
    /// Replaces the pool with one of `capacity` packets. It grows by as many whenever it runs dry.
    static void initialize(int capacity);
    /// Throws std::logic_error unless the pool was given a positive capacity.
    static std::unique_ptr<CPacket> pop();
    static void push(std::unique_ptr<CPacket> packet);
    static int IdleCount();

private:
    static void allocate();

    static inline std::mutex cs_buffer;
    static inline std::vector<std::unique_ptr<CPacket>> pool;
    static inline int pool_capacity = 0;
};

}  // namespace Tidewire

#pragma once

#include "net/tidewire/packet.h"

namespace Tidewire {

/// A value that is lent for reading, and only until the call that received it returns.
template <class T>
struct Const {
    const T& Value;
};

/// The owner of a connection. Its token calls on_message and on_removed, on the completion thread.
class IPeer {
public:
    virtual ~IPeer() = default;

    /// One whole frame, with zeros after it.
    virtual void on_message(Const<FrameBuffer> buffer) = 0;
    virtual void on_removed() = 0;
    virtual void send(const CPacket& msg) = 0;
    virtual void disconnect() {}
    virtual void process_user_operation(CPacket& /*msg*/) {}
};

}  // namespace Tidewire

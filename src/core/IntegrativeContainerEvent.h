#pragma once
// The host-bridge channel: the hosting page reports that its contest form has closed.
#include "network/events/EventChannel.h"

namespace Orvane::Events {

struct IntegrativeContainerEventTypes {
    enum class Type { ContestFormClosed = 0 };
    enum class Status { Ok = 0 };
    struct Response {
        Status status = Status::Ok;
        bool shown = false;
    };
};

class IntegrativeContainerEvent
    : public Network::Events::EventChannel<IntegrativeContainerEvent, IntegrativeContainerEventTypes::Type,
                                           IntegrativeContainerEventTypes::Response,
                                           Network::Events::WarningSink::Trace> {
public:
    using Status = IntegrativeContainerEventTypes::Status;
};

}  // namespace Orvane::Events

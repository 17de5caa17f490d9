#pragma once
#include "engine/core/Event.h"

namespace Mirubo::Mediation {

/// The start of a rewarded video. Both the rewarded-video client and the fallback's
/// delegate raise it; a shared virtual base makes it one event on the client that is both.
class AdStartedEvent {
public:
    virtual ~AdStartedEvent() = default;
    engine::Event<> OnAdStarted;
};

}  // namespace Mirubo::Mediation

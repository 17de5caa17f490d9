#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

/// The review request as the review policy sees it. The review dialog of the screens
/// derives from this; GameEvalute adds it to its own object when a request is due (see
/// GameEvalute::CreateDialogs), listens to OnResult and calls Show().
class IGameEvaluteDialogs : public engine::Component {
public:
    enum class ResultState { StartEvalute = 0, EvaluteIsLater = 1 };

    /// Raised once per shown request with the player's answer; the dialog drops every
    /// listener after raising it, so whoever wants the next answer subscribes again.
    engine::Event<ResultState> OnResult;

    /// Opens the request.
    virtual void Show() = 0;
};

/*
 * Keeps two flags for each kind of notice, so a message raised many times is handed out once.
 * raise() marks it, take() joins the pending texts with line breaks, and reset() clears both
 * flags.
 */
#include "game/persistence/SaveNotice.h"

namespace {
struct State {
    bool raised = false;
    bool shown = false;
};
State g_states[2];

State& of(SaveNotice::Kind kind) { return g_states[static_cast<int>(kind)]; }
}  // namespace

void SaveNotice::raise(Kind kind) { of(kind).raised = true; }

std::string SaveNotice::take() {
    std::string text;
    for (Kind kind : {Kind::KEPT_ASIDE, Kind::CANNOT_SAVE}) {
        State& s = of(kind);
        // raise() leaves shown alone, so a kind raised again later stays silent until reset().
        if (!s.raised || s.shown) continue;
        s.shown = true;
        if (!text.empty()) text += "\n";
        text += kind == Kind::KEPT_ASIDE ? KEPT_ASIDE_TEXT : CANNOT_SAVE_TEXT;
    }
    return text;
}

bool SaveNotice::wasRaised(Kind kind) { return of(kind).raised; }

void SaveNotice::reset() {
    for (State& s : g_states) s = State();
}

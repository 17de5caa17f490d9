#include "engine/app/StopSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace engine {

namespace {
volatile std::sig_atomic_t g_requested = 0;

extern "C" void onStopSignal(int) { g_requested = 1; }
}  // namespace

void StopSignals::install() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Back to the system's handling once it has come: a second signal ends the app at once.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool StopSignals::requested() { return g_requested != 0; }

void StopSignals::reset() { g_requested = 0; }

}  // namespace engine

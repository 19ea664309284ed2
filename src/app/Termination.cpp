/*
 * Turns SIGTERM and SIGINT into a flag that loops can poll: the handler does nothing but store to
 * a volatile sig_atomic_t, and nothing here clears the flag again.
 */
#include "app/Termination.h"

#include <signal.h>

#include <atomic>
#include <csignal>

namespace sg::app {

namespace {

volatile std::sig_atomic_t g_requested = 0;
std::atomic<bool> g_installed{false};

extern "C" void OnTerminationSignal(int) {
    g_requested = 1;
}

}  // namespace

void CatchTerminationRequests() {
    // exchange returns the previous value, so only the first caller goes on to install the
    // handlers.
    if (g_installed.exchange(true)) return;
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool TerminationRequested() {
    return g_requested != 0;
}

}  // namespace sg::app

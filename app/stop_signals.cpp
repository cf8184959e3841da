// The stop signals (stop_signals.h).
#include "app/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace {

// The type the C and C++ standards let a signal handler write; volatile makes each read fetch the
// current value.
volatile std::sig_atomic_t g_received = 0;

void NoteSignal(int signal) {
    // A later signal replaces an earlier one.
    g_received = signal;
}

} // namespace

void InstallStopSignals() {
    for (int signal : {SIGHUP, SIGINT, SIGTERM, SIGQUIT}) {
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = NoteSignal;
        sigemptyset(&action.sa_mask);
        // Lets many interrupted system calls resume instead of failing with EINTR.
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

int StopSignalReceived() {
    return g_received;
}

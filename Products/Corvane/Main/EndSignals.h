#pragma once
// SIGTERM and SIGINT end the program as a quit would: the handler only
// writes the signal's number into a pipe, and a thread of its own reads it
// and asks the program to end (on its user-interface thread). Where nothing
// can take the request, or the program has not ended within the grace time
// (a modal box over the main window, a call that nothing cuts short), or a
// second signal comes, the process ends at once.

#include <atomic>
#include <functional>
#include <thread>

namespace Corvane {

class CEndSignals {
public:
    // `askToEnd` runs on the watching thread with the signal's number; false
    // when nothing could take the request.
    using AskToEnd = std::function<bool(int signal)>;

    static constexpr unsigned int kGraceMs = 4000;

    explicit CEndSignals(AskToEnd askToEnd);
    // Gives the signals their default actions back and ends the watching thread.
    ~CEndSignals();
    CEndSignals(const CEndSignals&) = delete;
    CEndSignals& operator=(const CEndSignals&) = delete;

    // The first signal received, 0 for none.
    int Received() const { return m_nReceived.load(); }
    // The exit code of a process ended by `signal`, as a shell reports it.
    static int ExitCodeOf(int signal) { return 128 + signal; }

private:
    void Watch();
    // Waits for the next byte of the pipe up to `timeoutMs` (-1: no bound):
    // a signal's number, 0 for the end of the watch, -1 when the time passed.
    int NextByte(int timeoutMs) const;

    AskToEnd m_fnAskToEnd;
    int m_nPipe[2] = {-1, -1};
    std::atomic<int> m_nReceived{0};
    std::thread m_Watcher;
};

}  // namespace Corvane

#include "Products/Corvane/Main/EndSignals.h"

#include <cerrno>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace Corvane {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};
constexpr unsigned char kEndOfWatch = 0;

// The pipe's writing end, for the handler; one watcher at a time.
std::atomic<int> g_nSignalPipe{-1};

// Only what is safe in a handler: one write, errno kept.
extern "C" void OnEndSignal(int signal)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    const int fd = g_nSignalPipe.load();
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

}

CEndSignals::CEndSignals(AskToEnd askToEnd) : m_fnAskToEnd(std::move(askToEnd))
{
    if (::pipe2(m_nPipe, O_CLOEXEC) != 0)
        return;
    ::fcntl(m_nPipe[1], F_SETFL, O_NONBLOCK);
    g_nSignalPipe.store(m_nPipe[1]);
    m_Watcher = std::thread([this] { Watch(); });
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

CEndSignals::~CEndSignals()
{
    if (!m_Watcher.joinable())
        return;
    for (const int signal : kSignals)
        std::signal(signal, SIG_DFL);
    g_nSignalPipe.store(-1);
    [[maybe_unused]] const ssize_t written = ::write(m_nPipe[1], &kEndOfWatch, 1);
    m_Watcher.join();
    ::close(m_nPipe[0]);
    ::close(m_nPipe[1]);
}

void CEndSignals::Watch()
{
    const int signal = NextByte(-1);
    if (signal <= 0)
        return;
    m_nReceived.store(signal);
    if (!m_fnAskToEnd(signal))
        ::_exit(ExitCodeOf(signal));
    // The program ends normally and ends this watch on its way; a second
    // signal or the grace time passing end the process where it stands.
    if (NextByte(static_cast<int>(kGraceMs)) != kEndOfWatch)
        ::_exit(ExitCodeOf(signal));
}

int CEndSignals::NextByte(int timeoutMs) const
{
    pollfd readable{m_nPipe[0], POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&readable, 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return -1;
        unsigned char byte = 0;
        const ssize_t got = ::read(m_nPipe[0], &byte, 1);
        if (got == 1)
            return byte;
        if (got < 0 && errno == EINTR)
            continue;
        return kEndOfWatch;
    }
}

}  // namespace Corvane

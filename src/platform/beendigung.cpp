/*
 * Carries termination signals into the event loop through a non-blocking pipe. The signal function
 * writes one byte per signal to one end; a notifier on the other end wakes the loop, which drains
 * the pipe and calls the handler for each byte. The pipe and the saved signal actions are shared
 * by the process, so a second object stays inactive while the first one holds them.
 */
#include "platform/beendigung.h"

#include <QSocketNotifier>

#include <iterator>

#ifndef Q_OS_WIN
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

#ifndef Q_OS_WIN
namespace {
int rohr[2] = {-1, -1};
constexpr int Signale[] = {SIGTERM, SIGHUP, SIGINT};
struct sigaction vorher[std::size(Signale)];

extern "C" void Signalempfang(int signal)
{
    // The interrupted code may not have looked at its errno yet, and write() can overwrite it.
    const int gemerkt = errno;
    const unsigned char nummer = static_cast<unsigned char>(signal);
    [[maybe_unused]] const auto n = ::write(rohr[1], &nummer, 1);
    errno = gemerkt;
}
}  // namespace

Beendigungssignale::Beendigungssignale(std::function<void(int)> handler) : handler_(std::move(handler))
{
    if (rohr[0] >= 0 || ::pipe(rohr) != 0)
        return;  // one receiver per process
    // Non-blocking, so that the read loop below ends on an empty pipe and a full one cannot stall
    // the signal function.
    for (int fd : rohr) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    notifier_ = std::make_unique<QSocketNotifier>(rohr[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        unsigned char nummer = 0;
        while (::read(rohr[0], &nummer, 1) == 1)
            if (handler_)
                handler_(nummer);
    });
    struct sigaction sa {};
    sa.sa_handler = Signalempfang;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(Signale); ++i)
        ::sigaction(Signale[i], &sa, &vorher[i]);
}

Beendigungssignale::~Beendigungssignale()
{
    if (!notifier_)
        return;
    // Before the pipe is closed: a signal arriving later must not write to a closed or reused
    // descriptor.
    for (std::size_t i = 0; i < std::size(Signale); ++i)
        ::sigaction(Signale[i], &vorher[i], nullptr);
    notifier_.reset();
    ::close(rohr[0]);
    ::close(rohr[1]);
    rohr[0] = rohr[1] = -1;
}
#else
// The desktop ends a program there by closing its windows and the session.
Beendigungssignale::Beendigungssignale(std::function<void(int)> handler) : handler_(std::move(handler)) {}
Beendigungssignale::~Beendigungssignale() = default;
#endif

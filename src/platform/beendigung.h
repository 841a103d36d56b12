#pragma once
// Termination signals (SIGTERM, SIGHUP, SIGINT) reach the event loop as a
// call of the handler: the signal handler itself only writes the signal's
// number to a pipe, which is all it may safely do.

#include <functional>
#include <memory>

class QSocketNotifier;

class Beendigungssignale {
public:
    // handler runs in the event loop, once per signal received.
    explicit Beendigungssignale(std::function<void(int signal)> handler);
    // Gives the signals their previous handling back.
    ~Beendigungssignale();
    Beendigungssignale(const Beendigungssignale&) = delete;
    Beendigungssignale& operator=(const Beendigungssignale&) = delete;

    bool aktiv() const { return notifier_ != nullptr; }

private:
    std::function<void(int)> handler_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

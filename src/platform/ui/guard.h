#pragma once
// No exception crosses the event loop: a failing command shows its message in
// a box, as the platform's default handler did, and the program runs on.

#include <QApplication>
#include <exception>
#include <stdexcept>
#include <utility>

void ShowException(const std::exception& e);

template <class F>
bool Guarded(F&& f)
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
    return false;
}

class RazuApplication : public QApplication {
public:
    RazuApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

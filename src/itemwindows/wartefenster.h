#pragma once
// A small progress window that stays on top while a long step runs. It is
// shown without being modal and has no language section.

#include <QWidget>

class QProgressBar;

class TWaitwindow : public QWidget {
    Q_OBJECT
public:
    explicit TWaitwindow(QWidget* owner = nullptr);

    QProgressBar* Fortschritt = nullptr;

    // Range 0..maximum, position 0.
    void Bereich(int maximum);
    void Position(int wert);
    // One step further; the bar is redrawn only when its look changes.
    void Schritt();
    int Stand() const { return stand_; }
    int Maximum() const { return maximum_; }

private:
    void FormCreate();
    int stand_ = 0;
    int maximum_ = 100;
    int gezeigt_ = -1;  // permille shown last
};

// Shows a progress window for the lifetime of the scope, then closes and
// frees it.
class Warteanzeige {
public:
    Warteanzeige(QWidget* owner, int maximum);
    ~Warteanzeige();
    Warteanzeige(const Warteanzeige&) = delete;
    Warteanzeige& operator=(const Warteanzeige&) = delete;
    TWaitwindow* operator->() const { return fenster_; }
    TWaitwindow* fenster() const { return fenster_; }

private:
    TWaitwindow* fenster_;
};

/*
 * Shows the progress of counted work in a window tied to a scope. Bereich and Schritt both go
 * through Position, which clamps the value and skips updates too small to see.
 */
#include "itemwindows/wartefenster.h"

#include <QApplication>
#include <QProgressBar>
#include <QVBoxLayout>

TWaitwindow::TWaitwindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Waitwindow"));
    setWindowTitle(QStringLiteral("Arbeite. Bitte warten..."));
    auto* layout = new QVBoxLayout(this);
    Fortschritt = new QProgressBar(this);
    Fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    Fortschritt->setRange(0, 100);
    Fortschritt->setValue(0);
    layout->addWidget(Fortschritt);
    setFixedSize(320, 60);
    FormCreate();
}

void TWaitwindow::FormCreate()
{
    setWindowTitle(QStringLiteral("Computing. Please wait..."));
}

void TWaitwindow::Bereich(int maximum)
{
    // At least 1, since Position divides by it and a range of 0 to 0 would show a busy bar.
    maximum_ = std::max(maximum, 1);
    stand_ = 0;
    // No permille equals -1, so the next Position call sets the bar.
    gezeigt_ = -1;
    Fortschritt->setRange(0, maximum_);
    Position(0);
}

void TWaitwindow::Position(int wert)
{
    stand_ = std::clamp(wert, 0, maximum_);
    // The product is 64-bit because an int overflows beyond about 2.1 million steps. With maximum
    // 5000, steps 1 to 4 give 0 and step 5 gives 1, so one step in five redraws.
    const int promille = int(std::int64_t(stand_) * 1000 / maximum_);
    if (promille == gezeigt_)
        return;
    gezeigt_ = promille;
    Fortschritt->setValue(stand_);
}

void TWaitwindow::Schritt()
{
    Position(stand_ + 1);
}

Warteanzeige::Warteanzeige(QWidget* owner, int maximum) : fenster_(new TWaitwindow(owner))
{
    fenster_->Bereich(maximum);
    fenster_->show();
    // Let the window appear before the work starts.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

Warteanzeige::~Warteanzeige()
{
    fenster_->close();
    delete fenster_;
}

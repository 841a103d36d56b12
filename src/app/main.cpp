#include "mainwindow/hauptfenster.h"
#include "pictures/pcx.h"
#include "platform/beendigung.h"
#include "platform/ui/guard.h"

#include <cstdlib>
#include <utility>

namespace {
// Qt ends the process with exit() when the connection to the display
// breaks; what can still be saved is saved on the way out.
THauptfenster* beimExit = nullptr;
void Notausgang()
{
    if (THauptfenster* w = std::exchange(beimExit, nullptr))
        w->Notausgang();
}
}  // namespace

int main(int argc, char** argv)
{
    RazuApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Razu"));
    PCXAnmelden();  // picture dialogs and icons read PCX through Qt from here on
    QStringList argumente = app.arguments();
    argumente.removeFirst();
    THauptfenster fenster(argumente);
    beimExit = &fenster;
    std::atexit(Notausgang);
    const Beendigungssignale signale([&fenster](int) { fenster.Beendigungssignal(); });
    fenster.show();
    const int ergebnis = app.exec();
    fenster.Ausklang();
    beimExit = nullptr;
    return ergebnis;
}

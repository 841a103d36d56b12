#include "mainwindow/hauptfenster.h"
#include "pictures/pcx.h"
#include "platform/guard.h"
#include "settings/optionen.h"

int main(int argc, char** argv)
{
    RazuApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Razu"));
    PCXAnmelden();  // picture dialogs and icons read PCX through Qt from here on
    QStringList argumente = app.arguments();
    argumente.removeFirst();
    THauptfenster fenster(argumente);
    // The settings form lives for the whole run; start-up reads into it.
    TOptionen optionen;
    Optionen = &optionen;
    fenster.show();
    const int ergebnis = app.exec();
    Optionen = nullptr;
    return ergebnis;
}

#include "mainwindow/hauptfenster.h"
#include "platform/guard.h"

int main(int argc, char** argv)
{
    RazuApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Razu"));
    app.setApplicationDisplayName(QString());
    QStringList argumente = app.arguments();
    argumente.removeFirst();
    THauptfenster Hauptfenster(argumente);
    Hauptfenster.show();
    return app.exec();
}

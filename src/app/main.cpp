#include "model/texte.h"
#include "platform/guard.h"

#include <QMainWindow>

int main(int argc, char** argv)
{
    RazuApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Razu"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("%1 %2").arg(QLatin1String(Produktname), QLatin1String(Versionstext)));
    w.resize(900, 600);
    w.show();
    return app.exec();
}

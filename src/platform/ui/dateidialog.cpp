#include "platform/ui/dateidialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTemporaryDir>

QIcon TDateisymbole::icon(const QFileInfo& info) const
{
    if (info.isRoot())
        return icon(Drive);
    return icon(info.isDir() ? Folder : File);
}

QString TDateisymbole::type(const QFileInfo& info) const
{
    if (info.isDir())
        return QStringLiteral("Folder");
    // by the name alone: the database opens no file then
    const QMimeType m = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    return m.comment().isEmpty() ? m.name() : m.comment();
}

namespace {
QString& ZuletztGezeigt()
{
    static QString ordner;
    return ordner;
}
}  // namespace

std::unique_ptr<QFileDialog> DateidialogErzeugen(QWidget* parent, const QString& titel, const QString& ordner,
                                                 const QString& filter)
{
    // One for the whole run: the dialogs' listing threads may still ask it
    // while a dialog goes.
    static TDateisymbole symbole;
    // A new dialog lists its first folder at once, before it can be given
    // the icons: it starts over an empty folder and moves on from there.
    const QTemporaryDir leer;
    auto dlg = std::make_unique<QFileDialog>(parent, titel, leer.isValid() ? leer.path() : QString(), filter);
    dlg->setOption(QFileDialog::DontUseNativeDialog);
    dlg->setIconProvider(&symbole);
    QString ziel = ordner.isEmpty() ? ZuletztGezeigt() : ordner;
    if (ziel.isEmpty() || !QFileInfo(ziel).isDir())
        ziel = ordner.isEmpty() ? QDir::currentPath() : ordner;
    dlg->setDirectory(ziel);
    dlg->setHistory({});
    QFileDialog* d = dlg.get();
    QObject::connect(d, &QDialog::finished, d, [d] { ZuletztGezeigt() = d->directory().absolutePath(); });
    return dlg;
}

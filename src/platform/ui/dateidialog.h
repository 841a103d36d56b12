#pragma once
// The file dialog behind RunFileDialog: Qt's own, never the desktop's, with
// icons and type names by an entry's kind and name only. Qt's own icon
// provider reads a file's first bytes to find its type, and a file whose
// reading never ends (a pipe, /proc/kmsg) would hold the dialog, and the
// program with it, for good.

#include <QAbstractFileIconProvider>
#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

class TDateisymbole final : public QAbstractFileIconProvider {
public:
    using QAbstractFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

// The dialog over ordner (empty: the folder a file dialog showed last, else
// the working folder), listing with TDateisymbole from its first entry on.
std::unique_ptr<QFileDialog> DateidialogErzeugen(QWidget* parent, const QString& titel, const QString& ordner,
                                                 const QString& filter);

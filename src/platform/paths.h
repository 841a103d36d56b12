#pragma once
// Program folder and path conventions. Stored paths may use "\" (written on
// Windows); here it is read as the platform separator. Paths keep their case.

#include <QFileDevice>
#include <QString>

// Folder of the executable with a trailing separator; tests may point it elsewhere.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);  // empty restores the real one
// Per-user data folder for files the program writes when its own folder is read-only.
QString UserDataFolder();
// "\" becomes "/" (Qt's separator on every platform).
QString NativePath(const QString& stored);
// True when the name holds a folder of its own (absolute, or a drive part).
bool HasDrivePart(const QString& path);
// Case rule of the file system: Windows compares paths without regard to case.
bool SamePathText(const QString& a, const QString& b);
// The file-name part of a stored name: what follows the last "/" or "\".
QString BareFileName(const QString& stored);
// True when a relative stored name stays inside the folder it is joined to:
// no ".." part (separators of either platform), not absolute, not empty.
bool StaysInsideFolder(const QString& relative);
// The access a newly created file gets: read and write for everyone less
// the process's file-creation mask.
QFileDevice::Permissions NewFilePermissions();
// The n-th choice of a name for a new file beside others: name, name_2.ext,
// name_3.ext ... (a bare file name; the number goes before the last dot).
QString NterDateiname(const QString& name, int n);
// The file a chain of symbolic links leads to (the name itself when it is no
// link); empty when the chain does not end (a loop).
QString FinalLinkTarget(const QString& path);

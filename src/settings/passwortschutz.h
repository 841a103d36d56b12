#pragma once
// Per-user protection of the stored proxy password. On Windows the system's
// per-user data protection; elsewhere a random key in a file only the user may
// read (mode 0600) and libsodium's authenticated secretbox.

#include <QByteArray>
#include <QString>
#include <optional>

// nullopt when no protection is available (no key file can be made or the
// existing one is open to others): the caller then stores nothing.
std::optional<QByteArray> PasswortSchuetzen(const QString& passwort);
// nullopt when the bytes cannot be unprotected (another user's key, damage).
std::optional<QString> PasswortEntschuetzen(const QByteArray& geschuetzt);

// Key file of the current user; tests point it elsewhere (empty restores).
QString Schluesseldatei();
void SetzeSchluesseldatei(const QString& pfad);

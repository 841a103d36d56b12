#pragma once
// The program's settings key: the registry of the current user under
// "Software\Velmar\Trenvora\3.5" on Windows, an ini-format settings file
// elsewhere (~/.config/Razu/settings.ini: the key's values under [General],
// each sub-key a section; values carry their kind as "sz:", "dword:", "hex:",
// a line without one is text). Values have a kind (text, 32-bit number, raw bytes); reading a
// number of the wrong kind fails, a missing text reads as empty.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class QSettings;

class Einstellungsspeicher {
public:
    enum class Art { Fehlt, Text, Zahl, Bytes };

    // Opens the key (or its sub-key "Tools" etc.); anlegen = false leaves a
    // missing sub-key missing (offen() is then false).
    explicit Einstellungsspeicher(const QString& unterschluessel = {}, bool anlegen = true);
    ~Einstellungsspeicher();
    Einstellungsspeicher(const Einstellungsspeicher&) = delete;
    Einstellungsspeicher& operator=(const Einstellungsspeicher&) = delete;

    bool offen() const { return offen_; }

    Art art(const QString& name) const;
    // Missing text -> empty; another kind -> nullopt.
    std::optional<QString> text(const QString& name) const;
    // Missing or another kind -> nullopt.
    std::optional<std::int32_t> zahl(const QString& name) const;
    std::optional<bool> schalter(const QString& name) const;
    std::optional<QByteArray> bytes(const QString& name) const;
    // Value names of this key, in the store's order.
    QStringList namen() const;

    // False when the store refuses the value; the caller ends its writing.
    bool schreibeText(const QString& name, const QString& wert);
    bool schreibeZahl(const QString& name, std::int32_t wert);
    bool schreibeSchalter(const QString& name, bool wert) { return schreibeZahl(name, wert ? 1 : 0); }
    bool schreibeBytes(const QString& name, const QByteArray& wert);
    void entferne(const QString& name);
    // Writes pending values out; false on failure.
    bool sichern();

    // Tests (and portable runs) point the store at an ini file of their own;
    // an empty path restores the default store.
    static void SetzeDatei(const QString& pfad);
    static QString Datei();

private:
    std::unique_ptr<QSettings> s_;
    bool offen_ = false;
    bool nativ_ = false;
    QString pfad_;  // registry path of the key (Windows)
};

// Key path below the user's root, as the registry names it.
inline constexpr const char* Einstellungsschluessel = "Software\\Velmar\\Trenvora\\3.5";

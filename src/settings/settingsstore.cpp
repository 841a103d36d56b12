/*
 * Reads and writes named values together with their kind through one QSettings object. The
 * constructor picks the backend: the registry on Windows unless a file was set, otherwise an ini
 * file. nativ_ records that choice and offen_ whether the key may be used. The typed readers ask
 * art() first and convert only when the kind fits. SetzeDatei must run before an object is
 * constructed to have an effect on it.
 */
#include "settings/settingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
QString& dateiOverride()
{
    static QString p;
    return p;
}

// In the ini file every value carries its kind, as the registry does.
const QString PrefixText = QStringLiteral("sz:");
// The digits after this prefix are decimal: 16 is stored as "dword:16".
const QString PrefixZahl = QStringLiteral("dword:");
// The bytes 01 and FF are stored as "hex:01ff".
const QString PrefixBytes = QStringLiteral("hex:");

#ifdef Q_OS_WIN
// The registry's own kinds; Qt reads raw bytes values as text, so the kind
// and the bytes come straight from the registry.
DWORD registryArt(const QString& pfad, const QString& name, QByteArray* daten)
{
    DWORD typ = REG_NONE;
    DWORD groesse = 0;
    const auto p = reinterpret_cast<LPCWSTR>(pfad.utf16());
    const auto n = reinterpret_cast<LPCWSTR>(name.utf16());
    // Without a buffer the call only reports kind and size. RRF_NOEXPAND keeps %NAME% parts of a
    // text as stored.
    if (RegGetValueW(HKEY_CURRENT_USER, p, n, RRF_RT_ANY | RRF_NOEXPAND, &typ, nullptr, &groesse) != ERROR_SUCCESS)
        return REG_NONE;
    if (daten) {
        daten->resize(qsizetype(groesse));
        if (RegGetValueW(HKEY_CURRENT_USER, p, n, RRF_RT_ANY | RRF_NOEXPAND, &typ, daten->data(), &groesse)
            != ERROR_SUCCESS)
            return REG_NONE;
        // The second call sets groesse to the bytes really delivered, so the array is cut to that.
        daten->resize(qsizetype(groesse));
    }
    return typ;
}
#endif

// Parsing in 64 bits lets the range test see values beyond 32 bits: "2147483648" parses but is
// refused. out is written only on success.
bool gueltigeZahl(const QString& s, std::int32_t& out)
{
    bool ok = false;
    const qlonglong v = s.toLongLong(&ok, 10);
    if (!ok || v < INT32_MIN || v > INT32_MAX)
        return false;
    out = std::int32_t(v);
    return true;
}
}

void Einstellungsspeicher::SetzeDatei(const QString& pfad)
{
    dateiOverride() = pfad;
}

QString Einstellungsspeicher::Datei()
{
    if (!dateiOverride().isEmpty())
        return dateiOverride();
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Razu/settings.ini");
}

Einstellungsspeicher::Einstellungsspeicher(const QString& unterschluessel, bool anlegen)
{
    QString gruppe = QString::fromLatin1(Einstellungsschluessel);
    if (!unterschluessel.isEmpty())
        gruppe += QLatin1Char('\\') + unterschluessel;
#ifdef Q_OS_WIN
    // A file set through SetzeDatei wins over the registry, on Windows too.
    if (dateiOverride().isEmpty()) {
        nativ_ = true;
        pfad_ = gruppe;
        // The parent's groups are searched, so a missing sub-key is found without opening it.
        // Returning here leaves s_ null, which is why the other methods test offen_ before they
        // touch s_.
        if (!anlegen) {
            QSettings eltern(QStringLiteral("HKEY_CURRENT_USER\\") + QString::fromLatin1(Einstellungsschluessel),
                             QSettings::NativeFormat);
            if (!unterschluessel.isEmpty() && !eltern.childGroups().contains(unterschluessel, Qt::CaseInsensitive))
                return;
        }
        s_ = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\") + gruppe, QSettings::NativeFormat);
        offen_ = s_->status() == QSettings::NoError;
        return;
    }
#endif
    const QString datei = Datei();
    if (anlegen)
        QDir().mkpath(QFileInfo(datei).absolutePath());
    s_ = std::make_unique<QSettings>(datei, QSettings::IniFormat);
    if (s_->status() != QSettings::NoError)
        return;
    // The file is the program's key: its values under [General], each
    // sub-key ("Tools", "Bars") a section of its own.
    if (!unterschluessel.isEmpty()) {
        s_->beginGroup(unterschluessel);
        // An ini section has no existence apart from its contents, so one without keys and groups
        // counts as missing.
        if (!anlegen && s_->childKeys().isEmpty() && s_->childGroups().isEmpty())
            return;
    }
    offen_ = true;
}

Einstellungsspeicher::~Einstellungsspeicher() = default;

Einstellungsspeicher::Art Einstellungsspeicher::art(const QString& name) const
{
    if (!offen_ || !s_->contains(name))
        return Art::Fehlt;
#ifdef Q_OS_WIN
    if (nativ_) {
        switch (registryArt(pfad_, name, nullptr)) {
        case REG_SZ:
        case REG_EXPAND_SZ: return Art::Text;
        case REG_DWORD: return Art::Zahl;
        case REG_BINARY: return Art::Bytes;
        case REG_NONE: return Art::Fehlt;
        default: return Art::Text;  // another kind: not a number
        }
    }
#endif
    const QVariant v = s_->value(name);
    // QSettings splits an unquoted ini value at commas and returns a list.
    if (v.metaType().id() != QMetaType::QString)
        return Art::Text;  // a hand-edited list or such: not a number
    const QString s = v.toString();
    std::int32_t n;
    // "dword:abc" or "dword:4000000000" is no valid 32-bit number and counts as text; text() then
    // returns it with its prefix.
    if (s.startsWith(PrefixZahl))
        return gueltigeZahl(s.mid(PrefixZahl.size()), n) ? Art::Zahl : Art::Text;
    if (s.startsWith(PrefixBytes))
        return Art::Bytes;
    return Art::Text;
}

std::optional<QString> Einstellungsspeicher::text(const QString& name) const
{
    switch (art(name)) {
    case Art::Fehlt: return QString();
    case Art::Text: break;
    default: return std::nullopt;
    }
    const QVariant v = s_->value(name);
    // A hand-written ini line "a, b" comes back as a list: keep its text.
    const QString s = v.metaType().id() == QMetaType::QStringList ? v.toStringList().join(QStringLiteral(", "))
                                                                  : v.toString();
    // One prefix is removed, once: the text "dword:5" is stored as "sz:dword:5", so it stays a
    // text and comes back unchanged.
    if (!nativ_ && s.startsWith(PrefixText))
        return s.mid(PrefixText.size());
    return s;
}

std::optional<std::int32_t> Einstellungsspeicher::zahl(const QString& name) const
{
    if (art(name) != Art::Zahl)
        return std::nullopt;
    const QVariant v = s_->value(name);
    // Narrowing from 64 bits keeps the low 32: 0xFFFFFFFF becomes -1, whether Qt delivers it
    // signed or unsigned.
    if (nativ_)
        return std::int32_t(v.toLongLong());
    std::int32_t n = 0;
    // The result can be ignored, since art() has already passed the same string through this
    // check.
    gueltigeZahl(v.toString().mid(PrefixZahl.size()), n);
    return n;
}

std::optional<bool> Einstellungsspeicher::schalter(const QString& name) const
{
    const auto n = zahl(name);
    if (!n)
        return std::nullopt;
    // Any number other than 0 is on, so -1 counts like 1.
    return *n != 0;
}

std::optional<QByteArray> Einstellungsspeicher::bytes(const QString& name) const
{
    if (art(name) != Art::Bytes)
        return std::nullopt;
#ifdef Q_OS_WIN
    if (nativ_) {
        QByteArray daten;
        registryArt(pfad_, name, &daten);
        return daten;
    }
#endif
    const QVariant v = s_->value(name);
    // fromHex skips characters that are not hex digits, so "hex:01 ff" also gives two bytes.
    return QByteArray::fromHex(v.toString().mid(PrefixBytes.size()).toLatin1());
}

QStringList Einstellungsspeicher::namen() const
{
    // Values of this key only; those inside sub-keys are not listed.
    return offen_ ? s_->childKeys() : QStringList();
}

bool Einstellungsspeicher::schreibeText(const QString& name, const QString& wert)
{
    if (!offen_ || !s_->isWritable())
        return false;
    // True means QSettings took the value, not that it has been stored; sichern() reports that.
    s_->setValue(name, nativ_ ? wert : PrefixText + wert);
    return true;
}

bool Einstellungsspeicher::schreibeZahl(const QString& name, std::int32_t wert)
{
    if (!offen_ || !s_->isWritable())
        return false;
    // Qt writes an int as REG_DWORD, the kind art() needs to recognise a number.
    if (nativ_)
        s_->setValue(name, int(wert));
    else
        s_->setValue(name, PrefixZahl + QString::number(wert));
    return true;
}

bool Einstellungsspeicher::schreibeBytes(const QString& name, const QByteArray& wert)
{
    if (!offen_ || !s_->isWritable())
        return false;
#ifdef Q_OS_WIN
    if (nativ_) {
        // The bytes go past QSettings so that the value gets the kind REG_BINARY, which art()
        // looks for. sync() first settles what QSettings still holds. Here the result is that of
        // the registry write itself.
        s_->sync();
        return RegSetKeyValueW(HKEY_CURRENT_USER, reinterpret_cast<LPCWSTR>(pfad_.utf16()),
                               reinterpret_cast<LPCWSTR>(name.utf16()), REG_BINARY, wert.constData(),
                               DWORD(wert.size()))
            == ERROR_SUCCESS;
    }
#endif
    s_->setValue(name, PrefixBytes + QString::fromLatin1(wert.toHex()));
    return true;
}

void Einstellungsspeicher::entferne(const QString& name)
{
    if (offen_)
        s_->remove(name);
}

bool Einstellungsspeicher::sichern()
{
    if (!offen_)
        return false;
    // sync() returns nothing, so a failed write shows only in status().
    s_->sync();
    return s_->status() == QSettings::NoError;
}

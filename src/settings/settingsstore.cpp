#include "settings/settingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
QString& dateiOverride()
{
    static QString p;
    return p;
}

// In the ini file every value carries its kind, as the registry does.
const QString PrefixText = QStringLiteral("sz:");
const QString PrefixZahl = QStringLiteral("dword:");
const QString PrefixBytes = QStringLiteral("hex:");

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

void Einstellungsspeicher::SetzeDatei(const QString& pfad) { dateiOverride() = pfad; }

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
    if (dateiOverride().isEmpty()) {
        nativ_ = true;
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
    gruppe.replace(QLatin1Char('\\'), QLatin1Char('/'));
    s_->beginGroup(gruppe);
    if (!anlegen && s_->childKeys().isEmpty() && s_->childGroups().isEmpty())
        return;
    offen_ = true;
}

Einstellungsspeicher::~Einstellungsspeicher() = default;

Einstellungsspeicher::Art Einstellungsspeicher::art(const QString& name) const
{
    if (!offen_ || !s_->contains(name))
        return Art::Fehlt;
    const QVariant v = s_->value(name);
    if (nativ_) {
        switch (v.metaType().id()) {
        case QMetaType::QString: return Art::Text;
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong: return Art::Zahl;
        case QMetaType::QByteArray: return Art::Bytes;
        default: return Art::Fehlt;
        }
    }
    if (v.metaType().id() != QMetaType::QString)
        return Art::Text;  // a hand-edited list or such: not a number
    const QString s = v.toString();
    std::int32_t n;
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
    const QString s = s_->value(name).toString();
    if (!nativ_ && s.startsWith(PrefixText))
        return s.mid(PrefixText.size());
    return s;
}

std::optional<std::int32_t> Einstellungsspeicher::zahl(const QString& name) const
{
    if (art(name) != Art::Zahl)
        return std::nullopt;
    const QVariant v = s_->value(name);
    if (nativ_)
        return std::int32_t(v.toLongLong());
    std::int32_t n = 0;
    gueltigeZahl(v.toString().mid(PrefixZahl.size()), n);
    return n;
}

std::optional<bool> Einstellungsspeicher::schalter(const QString& name) const
{
    const auto n = zahl(name);
    if (!n)
        return std::nullopt;
    return *n != 0;
}

std::optional<QByteArray> Einstellungsspeicher::bytes(const QString& name) const
{
    if (art(name) != Art::Bytes)
        return std::nullopt;
    const QVariant v = s_->value(name);
    if (nativ_)
        return v.toByteArray();
    return QByteArray::fromHex(v.toString().mid(PrefixBytes.size()).toLatin1());
}

QStringList Einstellungsspeicher::namen() const
{
    return offen_ ? s_->childKeys() : QStringList();
}

bool Einstellungsspeicher::schreibeText(const QString& name, const QString& wert)
{
    if (!offen_ || !s_->isWritable())
        return false;
    s_->setValue(name, nativ_ ? wert : PrefixText + wert);
    return true;
}

bool Einstellungsspeicher::schreibeZahl(const QString& name, std::int32_t wert)
{
    if (!offen_ || !s_->isWritable())
        return false;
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
    if (nativ_)
        s_->setValue(name, wert);
    else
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
    s_->sync();
    return s_->status() == QSettings::NoError;
}

#pragma once
// The check every form's language-file section gets: each text control has
// its key, and each key names the form, one of its controls or a message
// (Txt...).

#include "platform/inifile.h"
#include "settings/ui/locale.h"

#include <QObject>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

inline void ErwarteSprachabschnittPasst(QWidget* form, const IniFile& ini, const QStringList& ausgenommen = {})
{
    SCOPED_TRACE(form->objectName().toStdString());
    const QStringList fehlend = FehlendeUebersetzungen(form, ini, ausgenommen);
    EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(", ").toStdString();
    const IniFile::Section* s = ini.section(AnsiString::fromQString(form->objectName()));
    ASSERT_NE(s, nullptr);
    for (const IniFile::Entry& e : s->entries) {
        const QString key = e.key.toQString();
        // Txt keys are the form's messages, not controls.
        EXPECT_TRUE(key == form->objectName() || key.startsWith(QLatin1String("Txt")) || form->findChild<QObject*>(key))
            << key.toStdString();
    }
}

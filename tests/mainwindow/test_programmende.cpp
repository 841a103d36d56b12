// The ways the program ends: closing the window, the end of the session, a
// termination signal; what each keeps of a changed document, and what the
// next start offers.

#include "hauptfensterfixture.h"
#include "mainwindow/hauptfenster.h"

#include "model/dokument.h"
#include "platform/dialogs.h"
#include "support/testutil.h"

#include <QFile>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

class Programmende : public Programmordner {
protected:
    void SetUp() override
    {
        Programmordner::SetUp();
        ASSERT_TRUE(QFile::copy(SourceDir() + QStringLiteral("/resources/english.lng"), ordner_ + "english.lng"));
    }
};

// The status bar speaks the language file's English while the lookup lists
// are written at close.
TEST_F(Programmende, ClosingSaysInEnglishThatTheLookupListsAreSaved)
{
    THauptfenster& w = Starten();
    QStringList meldungen;
    QObject::connect(w.statusBar(), &QStatusBar::messageChanged, [&](const QString& m) {
        if (!m.isEmpty())
            meldungen << m;
    });
    ScriptedDialogs dialoge;
    ASSERT_TRUE(w.close());
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Saving the subsidiary databases, please wait...")))
        << meldungen.join(QLatin1Char('|')).toStdString();
    for (const QString& m : meldungen)
        EXPECT_FALSE(m.contains(QLatin1String("Speichere"))) << m.toStdString();
}

}  // namespace

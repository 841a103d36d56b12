#include "platform/dialogs.h"
#include "platform/exceptions.h"
#include "platform/guard.h"
#include "platform/shell.h"

#include <gtest/gtest.h>

TEST(Dialogs, ScriptedAnswersAreTakenInOrder)
{
    ScriptedDialogs s;
    s.answer(mrNo);
    EXPECT_EQ(MessageDlg(QStringLiteral("Save?"), MsgDlgType::Confirmation, mbYesNoCancel), mrNo);
    // Out of answers: the first button counts.
    EXPECT_EQ(MessageDlg(QStringLiteral("Sure?"), MsgDlgType::Confirmation, mbYesNo), mrYes);
    ASSERT_EQ(s.shown().size(), 2u);
    EXPECT_EQ(s.shown()[0].text, QStringLiteral("Save?"));
    EXPECT_EQ(s.shown()[0].buttons, mbYesNoCancel);
}

TEST(Dialogs, ExceptionsBecomeABoxNotACrash)
{
    ScriptedDialogs s;
    const bool ok = Guarded([] { throw EReadError(QStringLiteral("Stream read error")); });
    EXPECT_FALSE(ok);
    ASSERT_EQ(s.texts(), QStringList{QStringLiteral("Stream read error")});
    EXPECT_EQ(s.shown()[0].type, MsgDlgType::Error);
    EXPECT_TRUE(Guarded([] {}));
}

TEST(Dialogs, ShellOpenerCanBeReplaced)
{
    QStringList opened;
    ScopedShellOpener o([&](const QString& t) { opened << t; return true; });
    EXPECT_TRUE(ShellOpen(QStringLiteral("https://www.example.org")));
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://www.example.org")});
}

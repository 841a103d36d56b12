#include "platform/ui/dialogs.h"
#include "platform/exceptions.h"
#include "platform/ui/guard.h"
#include "platform/ui/shell.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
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
    ScopedShellOpener o([&](const QString& t) {
        opened << t;
        return true;
    });
    EXPECT_TRUE(ShellOpen(QStringLiteral("https://www.example.org")));
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://www.example.org")});
}

TEST(Dialogs, OpenDialogOffersTheReadOnlyBox)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath("a.swd");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    for (bool ankreuzen : {false, true}) {
        SCOPED_TRACE(ankreuzen);
        bool gefunden = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            if (auto* box = dlg->findChild<QCheckBox*>("NurLesen")) {
                gefunden = true;
                box->setChecked(ankreuzen);
            }
            dlg->selectFile(datei);
            static_cast<QDialog*>(dlg)->accept();
        });
        FileDialogRequest r;
        r.folder = dir.path();
        r.filter = "Data (*.swd)";
        r.readOnlyOption = true;
        const FileDialogResult e = RunFileDialog(nullptr, r);
        EXPECT_TRUE(gefunden);
        EXPECT_TRUE(e.accepted);
        EXPECT_EQ(QFileInfo(e.fileName).fileName(), "a.swd");
        EXPECT_EQ(e.readOnly, ankreuzen);
    }
}

// A box stands over the window that asked (the main window, or a dialog open
// over it), not in the middle of the screen; the answer is the button pressed.
TEST(Dialogs, ABoxStandsOverTheWindowThatAsked)
{
    QWidget haupt;
    haupt.setGeometry(20, 20, 320, 240);
    haupt.show();
    haupt.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt));
    QDialog dialog(&haupt);
    dialog.setGeometry(420, 300, 300, 200);

    for (bool ausDemDialog : {false, true}) {
        SCOPED_TRACE(ausDemDialog);
        QWidget* fragend = ausDemDialog ? static_cast<QWidget*>(&dialog) : &haupt;
        QRect boxOrt;
        QWidget* boxEltern = nullptr;
        const auto fragen = [&] {
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                boxOrt = box->frameGeometry();
                boxEltern = box->parentWidget();
                box->button(QMessageBox::No)->click();
            });
            return MessageDlg(QStringLiteral("Save the changes?"), MsgDlgType::Confirmation, mbYesNoCancel);
        };
        int antwort = 0;
        if (ausDemDialog) {
            QTimer::singleShot(0, [&] {
                antwort = fragen();
                dialog.accept();
            });
            dialog.exec();
        } else {
            antwort = fragen();
        }
        EXPECT_EQ(antwort, mrNo);
        EXPECT_EQ(boxEltern, fragend);
        const QPoint mitte = fragend->frameGeometry().center();
        EXPECT_LE((boxOrt.center() - mitte).manhattanLength(), 40) << boxOrt.center().x() << ',' << boxOrt.center().y();
    }
}

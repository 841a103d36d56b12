#include "platform/ui/dialogs.h"
#include "platform/exceptions.h"
#include "platform/ui/guard.h"
#include "platform/ui/shell.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <sys/stat.h>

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

namespace {
// Ends the test program when the scope is not left in time: a dialog that
// blocks the program for good would otherwise hold the whole run.
class Wachhund {
public:
    explicit Wachhund(const char* was) : was_(was)
    {
        faden_ = std::thread([this] {
            std::unique_lock l(m_);
            if (!fertig_cv_.wait_for(l, std::chrono::seconds(120), [this] { return fertig_; })) {
                std::fprintf(stderr, "FAILED: %s blocked the program\n", was_);
                std::_Exit(1);
            }
        });
    }
    ~Wachhund()
    {
        {
            std::lock_guard l(m_);
            fertig_ = true;
        }
        fertig_cv_.notify_all();
        faden_.join();
    }

private:
    const char* was_;
    std::mutex m_;
    std::condition_variable fertig_cv_;
    bool fertig_ = false;
    std::thread faden_;
};
}  // namespace

// The real file dialog over a folder holding pipes (one named like a
// picture), and over /proc: it opens and lists the folder, and typing the name of
// a pipe, of a folder and of /proc/kmsg (whose reading never ends) leaves
// the program answering. The dialog's icons and types come from names only.
TEST(Dialogs, FileDialogOverPipesAndProcNeverBlocks)
{
    QTemporaryDir dir;
    for (const char* rohr : {"rohr", "rohr.jpg"})
        ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(rohr)).constData(), 0600), 0);
    QFile liste(dir.filePath(QStringLiteral("liste.txt")));
    ASSERT_TRUE(liste.open(QIODevice::WriteOnly));
    liste.close();
    struct Fall {
        QString ordner;
        QString eintrag;      // listed in the dialog (a pipe is a system entry, not listed)
        QStringList getippt;  // typed into its name field, one after the other
    };
    std::vector<Fall> faelle{{dir.path(), "liste.txt", {"rohr", "rohr.jpg", "/proc/"}}};
    if (QFileInfo(QStringLiteral("/proc/self")).isDir())
        faelle.push_back({"/proc", "self", {"/proc/", "/proc/kmsg", "kmsg"}});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ordner.toStdString());
        const Wachhund hund("the file dialog");
        bool gelistet = false, getippt = false;
        int geprueft = 0;
        QTimer hand;
        hand.setInterval(20);
        QObject::connect(&hand, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            auto* model = dlg->findChild<QFileSystemModel*>();
            auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!model || !name) {
                ADD_FAILURE() << "not the dialog expected";
                dlg->reject();
                return;
            }
            if (!gelistet) {
                // the entry is listed once the folder has been read
                const QModelIndex i = model->index(f.ordner + QLatin1Char('/') + f.eintrag);
                gelistet = i.isValid() && model->rowCount(model->index(f.ordner)) > 0;
                if (gelistet)
                    EXPECT_FALSE(model->data(i, Qt::DisplayRole).toString().isEmpty());
                return;
            }
            if (!getippt) {
                getippt = true;
                for (const QString& t : f.getippt) {
                    name->setFocus();
                    name->clear();
                    QTest::keyClicks(name, t);
                    QApplication::processEvents();
                }
                return;
            }
            // a few rounds of the event loop with the typed names' listings under way
            if (++geprueft < 10)
                return;
            dlg->reject();
        });
        hand.start();
        FileDialogRequest r;
        r.folder = f.ordner;
        r.filter = "All (*)";
        const FileDialogResult e = RunFileDialog(nullptr, r);
        hand.stop();
        EXPECT_TRUE(gelistet);
        EXPECT_TRUE(getippt);
        EXPECT_FALSE(e.accepted);
    }
}

#pragma once
// Message boxes and file dialogs go through here, so tests read the text and
// give the answer without a screen (ScriptedDialogs).

#include "platform/modalresult.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

// How many boxes and file dialogs (of this file) are open now, scripted ones
// included: work that must not run under an open box (auto-save) asks here.
int OffeneBoxen();
// Counts one open box for its lifetime (other modal forms use it too).
class OffeneBox {
public:
    OffeneBox();
    ~OffeneBox();
    OffeneBox(const OffeneBox&) = delete;
    OffeneBox& operator=(const OffeneBox&) = delete;
};

// Without a user (the program is being ended by the system): every box is
// answered at once with its most careful answer (Cancel, No, Abort, OK), its
// text goes to the error output, and file dialogs count as cancelled.
void SetzeUnbeaufsichtigt(bool an);
bool Unbeaufsichtigt();

// Beep of the kind, then a modal box with the standard buttons; returns the
// button's result.
int MessageDlg(const QString& text, MsgDlgType type, int buttons, int helpContext = 0);
// Information box with OK, as the platform's ShowMessage.
void ShowMessage(const QString& text);
// A box's title for its kind (the language file's, set at start); an empty
// title brings back the English one.
void SetzeBoxtitel(MsgDlgType type, const QString& titel);
QString Boxtitel(MsgDlgType type);

struct FileDialogRequest {
    enum Kind { Open, Save } kind = Open;
    QString caption;
    QString folder;
    QString fileName;
    QString filter;         // "Data (*.swd);;All (*.*)"
    int filterIndex = 0;    // 0-based
    QString defaultSuffix;  // "swd", added to a name typed without one
    // Save: the extension of each filter (same order), added to a name typed
    // without one as the chosen filter says; overrides defaultSuffix.
    QStringList filterSuffixes;
    bool readOnlyOption = false;  // Open: offer an "Open read-only" check box
};
struct FileDialogResult {
    bool accepted = false;
    QString fileName;
    int filterIndex = 0;
    bool readOnly = false;  // the read-only box was ticked
};
FileDialogResult RunFileDialog(QWidget* parent, const FileDialogRequest& request);

// A recorded box; answers are taken in order.
struct ShownMessage {
    QString text;
    MsgDlgType type;
    int buttons;
};

// Replaces every box and file dialog while it lives. Answers run out -> the
// box's first button (mrOk/mrYes...) is taken and the test sees it in shown().
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void answer(int modalResult) { answers_.push_back(modalResult); }
    // Runs while each box or file dialog is "open", before its answer.
    void whileOpen(std::function<void()> f) { whileOpen_ = std::move(f); }
    void file(FileDialogResult r) { files_.push_back(std::move(r)); }
    void fileCancelled() { files_.push_back(FileDialogResult{}); }
    const std::vector<ShownMessage>& shown() const { return shown_; }
    const std::vector<FileDialogRequest>& fileRequests() const { return fileRequests_; }
    QStringList texts() const;
    bool unusedAnswers() const { return !answers_.empty() || !files_.empty(); }

    int takeAnswer(const ShownMessage& m);
    FileDialogResult takeFile(const FileDialogRequest& r);

private:
    std::deque<int> answers_;
    std::deque<FileDialogResult> files_;
    std::vector<ShownMessage> shown_;
    std::vector<FileDialogRequest> fileRequests_;
    std::function<void()> whileOpen_;
    ScriptedDialogs* previous_;
};

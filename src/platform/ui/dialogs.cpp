/*
 * Puts questions to the user through modal message boxes and file dialogs, or answers the same
 * calls without a screen. MessageDlg, ShowMessage and RunFileDialog look first at the unattended
 * flag, then for the innermost living ScriptedDialogs, and only then build a Qt dialog; being
 * unattended therefore wins over a script. Scripted and real dialogs hold an OffeneBox while they
 * wait, unattended ones do not. The flag, the counter, the script pointer and the set titles are
 * static and have no lock, so the calls belong on the GUI thread.
 */
#include "platform/ui/dialogs.h"

#include "platform/ui/aussentext.h"
#include "platform/ui/dateidialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <array>
#include <utility>

namespace {
// Null means real dialogs; returned by reference so that ScriptedDialogs can swap itself in and
// out.
ScriptedDialogs*& scripted()
{
    static ScriptedDialogs* s = nullptr;
    return s;
}

struct ButtonMap {
    int button;
    QMessageBox::StandardButton qt;
    int result;
};
// The order matters: firstResult and the lookup after exec take the first row that fits. mbAll and
// mbYesToAll share Qt's YesToAll button, so a click is told apart by what was asked for: with
// mbYesToAll alone the mbAll row is passed over and mrYesToAll comes back.
constexpr ButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
    {mbAll, QMessageBox::YesToAll, mrAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
};

// Holds one title per kind only while Custom has the highest value in MsgDlgType; a kind after it
// would index past the array.
constexpr int kArten = int(MsgDlgType::Custom) + 1;
std::array<QString, kArten>& gesetzteTitel()
{
    static std::array<QString, kArten> t;
    return t;
}

// First means first in kButtons, not the order the caller wrote: mbNo | mbYes gives mrYes. No
// known button gives mrOk, matching the OK button MessageDlg then shows.
int firstResult(int buttons)
{
    for (const ButtonMap& b : kButtons)
        if (buttons & b.button)
            return b.result;
    return mrOk;
}
}

namespace {
int& offen()
{
    static int n = 0;
    return n;
}
}  // namespace

int OffeneBoxen()
{
    return offen();
}

namespace {
bool& unbeaufsichtigt()
{
    static bool u = false;
    return u;
}

// Yes, No and Cancel together give mrCancel, Yes and No give mrNo; Retry and Ignore hold no
// refusal and fall through to firstResult, which gives mrRetry.
int VorsichtigsteAntwort(int buttons)
{
    for (const auto& [knopf, antwort] :
         {std::pair{mbCancel, mrCancel}, std::pair{mbNo, mrNo}, std::pair{mbAbort, mrAbort}})
        if (buttons & knopf)
            return antwort;
    return firstResult(buttons);
}
}  // namespace

void SetzeUnbeaufsichtigt(bool an)
{
    unbeaufsichtigt() = an;
}
bool Unbeaufsichtigt()
{
    return unbeaufsichtigt();
}
OffeneBox::OffeneBox()
{
    ++offen();
}
OffeneBox::~OffeneBox()
{
    --offen();
}

// Scripts nest: each remembers the one it covers and puts it back, so they must end in the reverse
// order of their creation.
ScriptedDialogs::ScriptedDialogs() : previous_(scripted())
{
    scripted() = this;
}
ScriptedDialogs::~ScriptedDialogs()
{
    scripted() = previous_;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList l;
    for (const ShownMessage& m : shown_)
        l << m.text;
    return l;
}

// The message is recorded before whileOpen_ runs and the answer is looked up after it, so the
// callback can see this box and still queue its answer. A box opened by the callback runs the
// callback again and takes its answer first.
int ScriptedDialogs::takeAnswer(const ShownMessage& m)
{
    shown_.push_back(m);
    if (whileOpen_)
        whileOpen_();
    if (answers_.empty())
        return firstResult(m.buttons);
    const int a = answers_.front();
    answers_.pop_front();
    return a;
}

FileDialogResult ScriptedDialogs::takeFile(const FileDialogRequest& r)
{
    fileRequests_.push_back(r);
    if (whileOpen_)
        whileOpen_();
    // A default result has accepted false, so a script without files left acts as a cancelled
    // dialog.
    if (files_.empty())
        return {};
    FileDialogResult f = files_.front();
    files_.pop_front();
    return f;
}

namespace {
// The window that asks: a box stands over it, not in the middle of the screen,
// and goes with it when the program is switched to.
QWidget* FragendesFenster()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w->window();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized() && w->windowType() == Qt::Window)
            return w;
    return nullptr;
}
}  // namespace

void SetzeBoxtitel(MsgDlgType type, const QString& titel)
{
    gesetzteTitel()[std::size_t(type)] = titel;
}

QString Boxtitel(MsgDlgType type)
{
    const QString& t = gesetzteTitel()[std::size_t(type)];
    if (!t.isEmpty())
        return t;
    switch (type) {
    case MsgDlgType::Warning: return QStringLiteral("Warning");
    case MsgDlgType::Error: return QStringLiteral("Error");
    case MsgDlgType::Information: return QStringLiteral("Information");
    case MsgDlgType::Confirmation: return QStringLiteral("Confirm");
    case MsgDlgType::Custom: break;
    }
    return QApplication::applicationName();
}

int MessageDlg(const QString& text, MsgDlgType type, int buttons, int /*helpContext*/)
{
    if (Unbeaufsichtigt()) {
        qWarning("%s", qPrintable(text));
        return VorsichtigsteAntwort(buttons);
    }
    const OffeneBox offen;
    if (ScriptedDialogs* s = scripted())
        return s->takeAnswer(ShownMessage{text, type, buttons});
    QApplication::beep();
    // On the heap: the window that asked may go while the box is open and
    // takes its children with it.
    QPointer<QMessageBox> box = new QMessageBox(FragendesFenster());
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    // a line quoting outside text could push the buttons off the screen
    const QString kurz = AussentextKuerzen(text, box->fontMetrics(), AussentextBreite(nullptr) - 120);
    box->setText(kurz);
    if (kurz != text)
        box->setToolTip(AussentextTooltip(text));
    // Left to guess, Qt could read text holding tags as markup.
    box->setTextFormat(Qt::PlainText);
    switch (type) {
    case MsgDlgType::Warning: box->setIcon(QMessageBox::Warning); break;
    case MsgDlgType::Error: box->setIcon(QMessageBox::Critical); break;
    case MsgDlgType::Information: box->setIcon(QMessageBox::Information); break;
    case MsgDlgType::Confirmation: box->setIcon(QMessageBox::Question); break;
    case MsgDlgType::Custom: break;
    }
    box->setWindowTitle(Boxtitel(type));
    QMessageBox::StandardButtons qb;
    for (const ButtonMap& b : kButtons)
        if (buttons & b.button)
            qb |= b.qt;
    if (!qb)
        qb = QMessageBox::Ok;
    box->setStandardButtons(qb);
    const int clicked = box->exec();
    // The QPointer is null if the parent already took the box along, and deleting null does
    // nothing.
    delete box.data();
    for (const ButtonMap& b : kButtons)
        if (clicked == b.qt && (buttons & b.button))
            return b.result;
    // Closing the box with Escape or the frame counts as Cancel where there is one.
    return (buttons & mbCancel) ? mrCancel : (buttons & mbNo) ? mrNo : mrOk;
}

// Uses up one queued answer under a script although the result is dropped, so a test must count
// these boxes too.
void ShowMessage(const QString& text)
{
    if (Unbeaufsichtigt()) {
        qWarning("%s", qPrintable(text));
        return;
    }
    if (ScriptedDialogs* s = scripted()) {
        const OffeneBox offen;
        s->takeAnswer(ShownMessage{text, MsgDlgType::Custom, mbOK});
        return;
    }
    MessageDlg(text, MsgDlgType::Custom, mbOK);
}

FileDialogResult RunFileDialog(QWidget* parent, const FileDialogRequest& r)
{
    if (Unbeaufsichtigt())
        return {};
    const OffeneBox offen;
    if (ScriptedDialogs* s = scripted())
        return s->takeFile(r);
    const std::unique_ptr<QFileDialog> dialog = DateidialogErzeugen(parent ? parent : FragendesFenster(), r.caption,
                                                                    r.folder, r.filter);
    QFileDialog& dlg = *dialog;
    dlg.setAcceptMode(r.kind == FileDialogRequest::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(r.kind == FileDialogRequest::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = r.filter.split(QStringLiteral(";;"));
    // An index out of range is ignored and the dialog keeps its own first choice.
    if (r.filterIndex >= 0 && r.filterIndex < filters.size())
        dlg.selectNameFilter(filters[r.filterIndex]);
    if (!r.fileName.isEmpty())
        dlg.selectFile(r.fileName);
    if (!r.defaultSuffix.isEmpty())
        dlg.setDefaultSuffix(r.defaultSuffix);
    if (!r.filterSuffixes.isEmpty()) {
        // A filter without an entry leaves the suffix as it was: with "Data (*.swd);;All (*.*)"
        // and the single suffix "swd", switching to All still adds "swd".
        const auto endungSetzen = [&dlg, &r, filters](const QString& filter) {
            const qsizetype i = filters.indexOf(filter);
            if (i >= 0 && i < r.filterSuffixes.size())
                dlg.setDefaultSuffix(r.filterSuffixes[i]);
        };
        // The starting filter was selected before the connection below exists, so its suffix is
        // set by hand; this replaces defaultSuffix.
        endungSetzen(dlg.selectedNameFilter());
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, endungSetzen);
    }
    QCheckBox* nurLesen = nullptr;
    if (r.readOnlyOption) {
        if (auto* raster = qobject_cast<QGridLayout*>(dlg.layout())) {
            nurLesen = new QCheckBox(QStringLiteral("Open read-only"), &dlg);
            nurLesen->setObjectName(QStringLiteral("NurLesen"));
            // A new row below Qt's own, across all columns.
            raster->addWidget(nurLesen, raster->rowCount(), 0, 1, -1);
        }
    }
    FileDialogResult res;
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return res;
    res.accepted = true;
    res.fileName = dlg.selectedFiles().first();
    // Becomes -1 when the selected filter is not among those requested.
    res.filterIndex = int(filters.indexOf(dlg.selectedNameFilter()));
    res.readOnly = nurLesen && nurLesen->isChecked();
    return res;
}

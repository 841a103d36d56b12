/*
 * Replaces the texts of a form with those of a language file, found by the object names of the
 * form and its components. TLocale must load the file first and then translate: loading checks and
 * reads it, translating picks the form's section and walks through the children.
 * FormularLokalisieren does both in one step and turns every exception into false. The message box
 * titles are read separately, without a TLocale. FehlendeUebersetzungen walks through a form in a
 * similar way but only lists the names that have no key.
 */
#include "settings/ui/locale.h"

#include "platform/ui/dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace {
// This text and the next are raised before any language file is loaded, so each carries its
// message in three languages.
const char* const TxtKeineSprachdatei =
    "No language file stated.\r\nKeine Sprachdatei angegeben.\r\nN'est pas donner un ensemble de langue.";
const char* const TxtSprachdateiFehlt =
    "Language file not found.\r\nSprachdatei nicht gefunden.\r\nN'est pas trouver l'ensemble de langue.";
const char* const TxtErstLaden = "Error: Please load language file first";
const char* const TxtNichtLokalisiert = "Error: Formular not localized";

// The tab widget whose page this widget is, or nullptr.
QTabWidget* tabsVon(QWidget* w)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so a page's parent is that stack and
    // the tab widget is one level higher. The indexOf check rules out widgets that merely sit in a
    // similar nesting.
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    if (!stack)
        return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    return (tabs && tabs->indexOf(w) >= 0) ? tabs : nullptr;
}

// Line edits that belong to a combo box or spin box are parts of those
// controls, not edits of the form.
bool teilEinesAnderen(QWidget* w)
{
    QWidget* p = w->parentWidget();
    return p && (p->inherits("QComboBox") || p->inherits("QAbstractSpinBox"));
}
}

void TLocale::SprachdateiLaden()
{
    if (LocaleFile.trimmed().isEmpty())
        throw ELocaleException(QString::fromLatin1(TxtKeineSprachdatei));
    if (!QFileInfo(LocaleFile).isFile())
        throw ELocaleException(QString::fromLatin1(TxtSprachdateiFehlt));
    // Loaded into a local first: if reading fails, the file and section loaded before stay usable.
    std::optional<IniFile> ini = IniFile::load(LocaleFile);
    if (!ini)
        throw EReadError(QStringLiteral("Cannot read file %1").arg(LocaleFile));
    ini_ = std::move(ini);
    // The old pointer led into the replaced file and would dangle. Until FormularUebersetzen picks
    // a section again, none is selected.
    aktuell_ = nullptr;
}

QStringList TLocale::LocaleSections() const
{
    QStringList names;
    if (ini_)
        for (const IniFile::Section& s : ini_->sections())
            names << s.name.toQString();
    return names;
}

QString TLocale::Wert(const QString& key, const QString& standard) const
{
    // Callers pass the control's present text as standard, so a control without a translation gets
    // its own text back.
    const AnsiString* t = Sprachtext(aktuell_, AnsiString::fromQString(key).view());
    return t ? t->toQString() : standard;
}

void TLocale::FormularUebersetzen(QWidget* form)
{
    if (!ini_)
        throw ELocaleException(QString::fromLatin1(TxtErstLaden));
    // Both checks come before the first change, so a form without a section is left untouched when
    // this throws.
    const IniFile::Section* s = ini_->section(AnsiString::fromQString(form->objectName()));
    if (!s)
        throw ELocaleException(QString::fromLatin1(TxtNichtLokalisiert));
    aktuell_ = s;

    // The caption's key is the form's own name inside its own section: key "Optionen" in section
    // [Optionen].
    form->setWindowTitle(Wert(form->objectName(), form->windowTitle()));

    const QList<QObject*> teile = form->findChildren<QObject*>();
    for (auto it = teile.crbegin(); it != teile.crend(); ++it) {
        QObject* o = *it;
        const QString name = o->objectName();
        // Without a name there is no key to look up, and names beginning with "qt_" belong to Qt's
        // internal parts.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        // OkBtn takes its text from "OkBtn" and its tool tip from "OkBtn_HINTENTRY".
        const QString hinweisName = name + QStringLiteral("_HINTENTRY");
        // An action is no QWidget and would be dropped by the cast below, so it is finished here.
        if (auto* a = qobject_cast<QAction*>(o)) {
            a->setText(Wert(name, a->text()));
            a->setToolTip(Wert(hinweisName, a->toolTip()));
            continue;
        }
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            continue;
        // Widgets that match no branch below keep their tool tip as well as their text.
        bool unterstuetzt = true;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->setText(Wert(name, b->text()));
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            // A language file must not bring rich text or links into a form.
            l->setTextFormat(Qt::PlainText);
            l->setText(Wert(name, l->text()));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (teilEinesAnderen(e))
                continue;
            // A password edit is denied only the text; its tool tip is still translated further
            // down.
            if (!MussLeerBeginnen(e))
                e->setText(Wert(name, e->text()));
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            g->setTitle(Wert(name, g->title()));
        } else if (auto* m = qobject_cast<QMenu*>(w)) {
            m->setTitle(Wert(name, m->title()));
        } else if (QTabWidget* tabs = tabsVon(w)) {
            const int i = tabs->indexOf(w);
            tabs->setTabText(i, Wert(name, tabs->tabText(i)));
            tabs->setTabToolTip(i, Wert(hinweisName, tabs->tabToolTip(i)));
            // The hint belongs to the tab alone. Going on would do nothing for the page itself,
            // whose own tool tip stays unchanged.
            continue;
        } else {
            unterstuetzt = false;
        }
        if (unterstuetzt)
            w->setToolTip(Wert(hinweisName, w->toolTip()));
    }
}

bool MussLeerBeginnen(const QLineEdit* edit)
{
    // Every echo mode but Normal counts, not just the password mode.
    return edit->echoMode() != QLineEdit::Normal;
}

bool FormularLokalisieren(QWidget* form)
{
    try {
        TLocale locale;
        locale.LocaleFile = Sprachdateipfad();
        locale.SprachdateiLaden();
        locale.FormularUebersetzen(form);
        return true;
    } catch (...) {
        // A missing or faulty language file leaves the design texts.
        return false;
    }
}

void BoxtitelLokalisieren()
{
    // Must live until the loop ends, because s and the texts found through it point into it.
    const std::optional<IniFile> ini = IniFile::load(Sprachdateipfad());
    const IniFile::Section* s = ini ? ini->section("MessageDlg") : nullptr;
    const struct {
        MsgDlgType art;
        const char* key;
    } titel[] = {{MsgDlgType::Warning, "Warning"},
                 {MsgDlgType::Error, "Error"},
                 {MsgDlgType::Information, "Information"},
                 {MsgDlgType::Confirmation, "Confirm"}};
    for (const auto& t : titel) {
        const AnsiString* text = Sprachtext(s, t.key);
        // A title without a translation is passed as an empty string, so all four kinds are set on
        // each call.
        SetzeBoxtitel(t.art, text ? text->toQString() : QString());
    }
}

QStringList FehlendeUebersetzungen(QWidget* form, const IniFile& ini, const QStringList& ausgenommen)
{
    QStringList fehlend;
    const AnsiString abschnitt = AnsiString::fromQString(form->objectName());
    auto pruefe = [&](const QString& name) {
        if (!ausgenommen.contains(name) && !ini.find(abschnitt, AnsiString::fromQString(name)))
            fehlend << name;
    };
    // The caption is checked even when it is empty, unlike the components below.
    pruefe(form->objectName());
    for (QObject* o : form->findChildren<QObject*>()) {
        const QString n = o->objectName();
        if (n.isEmpty() || n.startsWith(QLatin1String("qt_")))
            continue;
        // Only components that show text now are reported. Line edits are left out although
        // FormularUebersetzen would translate them, and a tab page counts even if its tab is
        // blank.
        bool hatText = false;
        if (auto* a = qobject_cast<QAction*>(o))
            hatText = !a->text().isEmpty() && !a->isSeparator();
        else if (auto* b = qobject_cast<QAbstractButton*>(o))
            hatText = !b->text().isEmpty();
        else if (auto* l = qobject_cast<QLabel*>(o))
            hatText = !l->text().isEmpty();
        else if (auto* g = qobject_cast<QGroupBox*>(o))
            hatText = !g->title().isEmpty();
        else if (auto* m = qobject_cast<QMenu*>(o))
            hatText = !m->title().isEmpty();
        else if (auto* w = qobject_cast<QWidget*>(o))
            hatText = tabsVon(w) != nullptr;
        if (hatText)
            pruefe(n);
    }
    return fehlend;
}

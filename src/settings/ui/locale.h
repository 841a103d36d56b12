#pragma once
// Translation of forms from the language file: one section per form (named
// like the form's objectName), one key per component name, "<name>_HINTENTRY"
// for its tool tip. Missing keys and empty values keep the design texts.

#include "platform/exceptions.h"
#include "platform/inifile.h"
#include "settings/sprachdatei.h"

#include <QString>
#include <QStringList>
#include <optional>

class QLineEdit;
class QWidget;

class ELocaleException : public Exception {
    using Exception::Exception;
};

class TLocale {
public:
    QString LocaleFile = QStringLiteral("english.lng");

    // Reads LocaleFile; throws ELocaleException when it is not stated or missing.
    void SprachdateiLaden();
    // Selects the form's section and translates the form and its children.
    void FormularUebersetzen(QWidget* form);
    // Value of the key in the current section, or the default when the key is
    // missing or its value empty.
    QString Wert(const QString& key, const QString& standard) const;

    // Section names in file order; empty until the first load.
    QStringList LocaleSections() const;
    bool geladen() const { return ini_.has_value(); }

private:
    std::optional<IniFile> ini_;
    const IniFile::Section* aktuell_ = nullptr;
};

// Edits that hold a secret (a password) start empty and never take their
// text from the language file: a key named like the edit, or like its form,
// would otherwise be typed into it.
bool MussLeerBeginnen(const QLineEdit* edit);

// The translation step every form takes: load "english.lng" from the program
// folder and translate the form; any failure leaves the design texts.
// Returns true when the form was translated.
bool FormularLokalisieren(QWidget* form);

// The message boxes' titles from the [MessageDlg] section of the language
// file; a missing file or key keeps the English title.
void BoxtitelLokalisieren();

// Names of the form's components that show a text of their own (buttons,
// check and radio boxes, labels, group boxes, tab pages, the form's caption)
// but have no key in the form's section. Tests use it so that a new control
// without an English text is caught.
QStringList FehlendeUebersetzungen(QWidget* form, const IniFile& ini, const QStringList& ausgenommen = {});

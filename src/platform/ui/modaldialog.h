#pragma once
// Every modal form of the document commands is shown through here, so tests
// can fill it in and press its buttons without a screen.

#include <functional>

class QDialog;

// Shows the dialog modally; returns its result.
int DialogAusfuehren(QDialog& dialog);

// Test seam: replaces showing the dialog while set (empty restores exec()).
using Dialogausfuehrung = std::function<int(QDialog& dialog)>;
void SetzeDialogausfuehrung(Dialogausfuehrung f);

// Sets the seam for the lifetime of a test scope.
class ScopedDialogausfuehrung {
public:
    explicit ScopedDialogausfuehrung(Dialogausfuehrung f) { SetzeDialogausfuehrung(std::move(f)); }
    ~ScopedDialogausfuehrung() { SetzeDialogausfuehrung({}); }
    ScopedDialogausfuehrung(const ScopedDialogausfuehrung&) = delete;
    ScopedDialogausfuehrung& operator=(const ScopedDialogausfuehrung&) = delete;
};

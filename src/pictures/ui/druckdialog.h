#pragma once
// The print dialog and the progress of a print run, as the windows that print
// show them. Tests replace the dialog so that no screen is needed.

#include <QString>
#include <cstddef>
#include <functional>
#include <memory>

class QPrinter;
class QProgressDialog;
class QWidget;
struct Druckbericht;

// Shows the print dialog for the printer; true when the user confirms it.
bool DruckdialogAusfuehren(QPrinter& drucker, QWidget* parent);
using Druckdialogfunktion = std::function<bool(QPrinter&, QWidget*)>;
// Replaces the dialog (tests); an empty function brings the real one back.
void SetzeDruckdialog(Druckdialogfunktion f);

// Tells the user of a printout that did not print: no printer, or a failure
// with its cause and what became of the file it was to go to. A cancel and
// a finished printout say nothing.
void DruckberichtZeigen(const Druckbericht& bericht, const QPrinter& drucker);
inline constexpr const char* TxtDruckerFehlt = "The printer could not be opened.";
inline constexpr const char* TxtDruckFehler = "The printout could not be finished: %1.";
inline constexpr const char* TxtDateiUnveraendert = "%1 was left as it was.";
inline constexpr const char* TxtKeinDruckDatei = "No file was written.";

// Progress of a print run with a cancel button; shown only when the run
// takes longer than a moment.
class TDruckfortschritt {
public:
    TDruckfortschritt(QWidget* parent, const QString& text);
    ~TDruckfortschritt();
    // false once the user has cancelled.
    bool operator()(std::size_t fertig, std::size_t gesamt);

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

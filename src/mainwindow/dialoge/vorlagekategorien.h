#pragma once
// Template categories the document lacks, adding the chosen ones, and
// standardising the document's categories against the template.
// Widget-free: the dialog only shows the names and returns the ticks.

#include "model/kategorie.h"

#include <vector>

inline constexpr const char* TxtDatenstrukturFrage =
    "If you do this, the fields of questions will be standardised. The extra fields will not be affected.\n\r"
    "NOTE: This routine will run a few seconds or minutes.\n\r\n\r"
    "Do you want to run this routine?";
inline constexpr const char* TxtAngleichenFertig =
    "The standardization is finished. Now you can work normally with this file and redefine the structure of "
    "fields shown on editing new articles by selecting the menu \"Extras/Define Categories\".";

// Copies of the template categories whose name no document category has
// (compared in upper case), from the template's last category to its first.
TKategorieArray FehlendeKategorienErmitteln(const TKategorieArray& vorlage, const TKategorieArray& dokument);

// Names for the dialog's rows: the missing ones from the last entry to the
// first, so the rows follow the template's order.
std::vector<AnsiString> ZufuegenZeilen(const TKategorieArray& fehlende);

// Appends a copy of each missing category whose row is ticked (rows as
// ZufuegenZeilen gives them) and renumbers every category by its position.
// Returns how many were added.
int KategorienZufuegen(const TKategorieArray& fehlende, const std::vector<bool>& angehakt, TKategorieArray& dokument);

// Standardises the document's categories against the template: every
// category named exactly like a template category takes that template
// category's definition (names, icon, switches, kind, layout) but keeps its
// number and its eleven extra fields (switches and captions). Items are not
// touched. Returns how many categories were standardised.
int KategorienAngleichen(TKategorieArray& kategorien, const TKategorieArray& vorlage);

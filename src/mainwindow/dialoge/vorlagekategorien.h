#pragma once
// Template categories the document lacks, and adding the chosen ones.
// Widget-free: the dialog only shows the names and returns the ticks.

#include "model/kategorie.h"

#include <vector>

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

#pragma once
// The item sheet's print command as its buttons and menu items run it: the
// printer set to portrait, the print dialog, the sheet's texts from the item,
// the printout with or without pictures, and a word about pictures that
// could not be printed.

#include "itemwindows/core/ansichtdruck.h"

class QWidget;

// False when the user cancelled the print dialog or nothing was printed.
// bildschirmschrift: the sheet's own font, used when the settings ask for it.
bool AnsichtBlattDrucken(const Dokument& dok, QWidget* parent, QPrinter& drucker, const TDaten& artikel,
                         const TKategorie& kategorie, bool mitBild, const QFont& bildschirmschrift,
                         const TAddressLists* adressen, const THilfsDBLists* hilfslisten);

// The print job's title: title prefix, sheet caption, "." and the number.
AnsiString AnsichtJobtitel(const Dokument& dok, const Ansichtblatt& blatt);

inline constexpr const char* TxtBilderNichtGedruckt = "These pictures could not be loaded and were not printed:";

#pragma once
// The field chooser's boxes and the layout it builds. No widgets here.

#include "model/feldcodes.h"
#include "model/kategorie.h"

#include <array>
#include <cstdint>
#include <vector>

struct Feldwahlbox {
    std::int32_t feldcode;
    const char* titel;  // design caption (Windows-1252)
    const char* name;   // component name
};

// The boxes in the dialog's order, which decides where newly chosen
// columns are appended. Codes 26, 36 and 37 have no box.
const std::array<Feldwahlbox, AnzahlWahlboxen>& Feldwahlboxen();

// The new layout: the old columns whose box is still checked keep their
// order and width (each code once), then every other checked box in box
// order at the default width. angehakt: per box of Feldwahlboxen().
TZellen FeldwahlLayout(const TZellen& alt, const std::array<bool, AnzahlWahlboxen>& angehakt);

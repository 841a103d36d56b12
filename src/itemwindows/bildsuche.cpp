#include "itemwindows/bildsuche.h"

namespace {
Bildsuchefabrik& fabrik()
{
    static Bildsuchefabrik f;
    return f;
}
Verbindungspruefung& pruefung()
{
    static Verbindungspruefung p;
    return p;
}
}

void SetzeBildsuchefabrik(Bildsuchefabrik f) { fabrik() = std::move(f); }
TBildsuche* BildsucheErzeugen(QObject* parent) { return fabrik() ? fabrik()(parent) : nullptr; }
void SetzeVerbindungspruefung(Verbindungspruefung p) { pruefung() = std::move(p); }
bool VerbindungFuerBildsuche() { return pruefung() ? pruefung()() : true; }

#include "mainwindow/core/feldwahl.h"

namespace {
constexpr std::array<Feldwahlbox, 100> kBoxen = {{
    {1, "Firma", "CheckBox1"},
    {2, "Vor-Nummer", "CheckBox2"},
    {3, "Nummer", "CheckBox3"},
    {5, "Kinematik", "CheckBox4"},
    {7,
     "St\xFC"
     "ckzahl",
     "CheckBox5"},
    {8, "H\xE4ndler", "CheckBox6"},
    {9, "Bahngesellschaft", "CheckBox7"},
    {10, "Baureihe", "CheckBox8"},
    {11, "Betriebsnummer", "CheckBox9"},
    {12, "Kurzbeschreibung", "CheckBox10"},
    {18, "Gesamtpreis", "CheckBox11"},
    {19, "Kaufpreis", "CheckBox12"},
    {20, "Kaufdatum", "CheckBox13"},
    {21, "Letzte Wartung", "CheckBox14"},
    {22, "Lieferbarkeit", "CheckBox15"},
    {23, "Lieferbar seit", "CheckBox16"},
    {24, "Lieferbar bis", "CheckBox17"},
    {25, "Modellart", "CheckBox18"},
    {13, "Art", "CheckBox21"},
    {14, "Tendertyp", "CheckBox22"},
    {15, "Stromabnehmertyp", "CheckBox23"},
    {16, "Farbgebung", "CheckBox24"},
    {78, "Auflage", "CheckBox25"},
    {27, "Achsfolge", "CheckBox26"},
    {28, "L\xE4nge", "CheckBox27"},
    {29, "Gewicht", "CheckBox28"},
    {30, "Epoche", "CheckBox29"},
    {17, "Katalogwert (Einzelpreis)", "CheckBox30"},
    {4, "Nach-Nummer", "CheckBox31"},
    {6, "Kollnummer", "CheckBox32"},
    {31, "Zugnummer", "CheckBox19"},
    {32, "Aufbewahrungsort", "CheckBox20"},
    {33, "Digitalschnittstelle", "CheckBox33"},
    {34, "Digitaldecoder", "CheckBox34"},
    {35, "Digitaladresse", "CheckBox35"},
    {38, "Originalverpackung", "CheckBox36"},
    {39, "Gealtert", "CheckBox37"},
    {40, "Rauchgenerator vorh.", "CheckBox38"},
    {41, "Innenbeleuchtung vorh.", "CheckBox39"},
    {42, "Schlusslicht vorh.", "CheckBox40"},
    {43, "Lichtwechsel", "CheckBox41"},
    {44, "Modellzustand", "CheckBox42"},
    {45, "Sch\xE4tzwert", "CheckBox43"},
    {46, "Wappen", "CheckBox44"},
    {47, "Name", "CheckBox45"},
    {48, "Seriennummer", "CheckBox46"},
    {49, "Innenbeleuchtung", "CheckBox47"},
    {50, "Ersatzbirne", "CheckBox48"},
    {51, "Schlussbeleuchtung", "CheckBox49"},
    {52, "Ersatzbirne f\xFCr Schlussb.", "CheckBox50"},
    {53, "Mittelschleifer", "CheckBox51"},
    {54, "Ersatzmotor", "CheckBox52"},
    {55, "Haftreifen", "CheckBox53"},
    {56, "Kohleb\xFCrsten", "CheckBox54"},
    {57, "Kupplung", "CheckBox55"},
    {58, "Platine", "CheckBox56"},
    {59, "Geh\xE4use", "CheckBox57"},
    {60, "Fahrgestell", "CheckBox58"},
    {61, "Bodenplatte", "CheckBox59"},
    {62, "Gewichte", "CheckBox60"},
    {63, "Fenstereinsatz", "CheckBox61"},
    {64, "Kardanwelle", "CheckBox62"},
    {65, "Getriebe", "CheckBox63"},
    {66, "Schnecken", "CheckBox64"},
    {67, "Radsatz", "CheckBox65"},
    {68, "Radsatz mit Haftreifen", "CheckBox66"},
    {69, "Drehgestell", "CheckBox67"},
    {70, "Kupplungskammer", "CheckBox68"},
    {71, "Stromabnehmer", "CheckBox69"},
    {72, "Rauchgenerator", "CheckBox70"},
    {73, "Reedkontakt", "CheckBox71"},
    {101, "Zusatzfeld 1", "Z1"},
    {102, "Zusatzfeld 2", "Z2"},
    {103, "Zusatzfeld 3", "Z3"},
    {104, "Zusatzfeld 4", "Z4"},
    {105, "Zusatzfeld 5", "Z5"},
    {106, "Zusatzfeld 6", "Z6"},
    {107, "Zusatzfeld 7", "Z7"},
    {108, "Zusatzfeld 8", "Z8"},
    {109, "Zusatzfeld 9", "Z9"},
    {110, "Zusatzfeld 10", "Z10"},
    {111, "Zusatzfeld 11", "Z11"},
    {75, "Kaufpreis gesamt", "CheckBox79"},
    {76, "Sch\xE4tzwert gesamt", "CheckBox80"},
    {74, "Wertsteigerung", "CheckBox81"},
    {77, "Achsfolge Tender", "CheckBox82"},
    {79, "Breite", "CheckBox83"},
    {80, "H\xF6he", "CheckBox84"},
    {83, "Modellverbesserungen", "Modellverbesserung"},
    {85, "Katalogjahr", "CheckBox85"},
    {86, "Katalogseite", "CheckBox86"},
    {89, "Ursprgl. Bahngesellsch.", "CheckBox87"},
    {90, "Ursprgl. Betriebsnummer", "CheckBox88"},
    {91, "Anzahl Haftreifen", "CheckBox89"},
    {92, "Kupplungsart", "CheckBox90"},
    {87, "Signalbegriffe", "CheckBox91"},
    {88, "Vorsignalbegriffe", "CheckBox92"},
    {81, "Anlagedatum", "CheckBox93"},
    {82, "\xC4nderungsdatum", "CheckBox94"},
    {84, "Inventarnummer", "CheckBox95"},
}};
}  // namespace

const std::array<Feldwahlbox, 100>& Feldwahlboxen()
{
    return kBoxen;
}

TZellen FeldwahlLayout(const TZellen& alt, const std::array<bool, 100>& angehakt)
{
    std::array<bool, 100> offen = angehakt;
    TZellen neu;
    for (const TZelle& z : alt) {
        for (std::size_t i = 0; i < kBoxen.size(); ++i) {
            if (offen[i] && kBoxen[i].feldcode == z.Feldcode) {
                neu.push_back({z.Feldcode, z.Breite, SpaltenAusrichtung(z.Feldcode)});
                offen[i] = false;
            }
        }
    }
    for (std::size_t i = 0; i < kBoxen.size(); ++i)
        if (offen[i])
            neu.push_back({kBoxen[i].feldcode, 100, SpaltenAusrichtung(kBoxen[i].feldcode)});
    return neu;
}

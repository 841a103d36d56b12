#include "vorlage.h"

#include "model/dokument.h"
#include "model/feldcodes.h"
#include "model/kategorie.h"
#include "platform/exceptions.h"
#include "platform/inifile.h"
#include "storage/datei.h"
#include "subsidiary/adressen.h"
#include "subsidiary/hilfsdb.h"
#include "subsidiary/hilfsdbdatei.h"

#include <map>
#include <string>

namespace {
[[noreturn]] void fehler(const QString& text)
{
    throw Exception(QStringLiteral("template table: ") + text);
}

// The reader's own signature of a current-format template.
const char* Vorlagekennung()
{
    for (const Datenkennung& k : Datenkennungen)
        if (k.vorlage && k.format == AktuellesFormat)
            return k.text;
    fehler(QStringLiteral("no template signature"));
}

struct Art {
    const char* name;
    std::int32_t bit;
};
constexpr Art kArten[] = {
    {"KatArtLok", KatArtLok},
    {"KatArtTriebwagen", KatArtTriebwagen},
    {"KatArtPersonenwagen", KatArtPersonenwagen},
    {"KatArtGueterwagen", KatArtGueterwagen},
    {"KatArtSonderfzg", KatArtSonderfzg},
    {"KatArtSchmalspur", KatArtSchmalspur},
    {"KatArtGleis", KatArtGleis},
    {"KatArtOberleitung", KatArtOberleitung},
    {"KatArtZubehoer", KatArtZubehoer},
    {"KatArtElektronik", KatArtElektronik},
    {"KatArtAutos", KatArtAutos},
    {"KatSignale", KatSignale},
    {"KatLaternen", KatLaternen},
};

std::vector<std::string> woerter(const AnsiString& text)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : text.view()) {
        if (c == ' ' || c == '\t') {
            if (!cur.empty())
                out.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty())
        out.push_back(cur);
    return out;
}

TZellen spalten(const AnsiString& text)
{
    TZellen z;
    for (const std::string& w : woerter(text)) {
        const std::size_t colon = w.find(':');
        if (colon == std::string::npos)
            fehler(QStringLiteral("column without width: %1").arg(QString::fromStdString(w)));
        bool codeOk = false, breiteOk = false;
        const int code = QByteArray::fromStdString(w.substr(0, colon)).toInt(&codeOk);
        const int breite = QByteArray::fromStdString(w.substr(colon + 1)).toInt(&breiteOk);
        if (!codeOk || !breiteOk || !FeldcodeGueltig(code) || breite <= 0)
            fehler(QStringLiteral("bad column %1").arg(QString::fromStdString(w)));
        z.push_back(TZelle{code, breite, SpaltenAusrichtung(code)});
    }
    return z;
}

int schalterZu(const std::string& name)
{
    for (int i = 0; i < AnzahlFeldschalter; ++i)
        if (name == FeldschalterName(i))
            return i;
    fehler(QStringLiteral("unknown field %1").arg(QString::fromStdString(name)));
}
}

QByteArray VorlageErzeugen(const QString& tabelle)
{
    const std::optional<IniFile> ini = IniFile::load(tabelle);
    if (!ini)
        fehler(QStringLiteral("cannot read %1").arg(tabelle));

    std::map<std::string, std::vector<std::string>> gruppen;
    if (const IniFile::Section* g = ini->section("Groups"))
        for (const IniFile::Entry& e : g->entries)
            gruppen[e.key.toStdString()] = woerter(e.value);

    Dokument z;
    z.Dateiwaehrung = ini->value("Document", "Waehrung", "EUR");
    z.Spurweitenname = ini->value("Document", "Spurweite", "H0/00");
    z.Mittelleiterunterstuetzung = ini->value("Document", "Mittelleiter", "1") == "1" ? 1 : 0;
    z.Sammlerkatalogunterstuetzung = ini->value("Document", "Sammlerkatalog", "1") == "1" ? 1 : 0;
    z.Spaltenliste = spalten(ini->value("Document", "Columns"));
    if (z.Spaltenliste.empty())
        StandardSpalten(z.Spaltenliste);
    z.AktuelleKategorie = 1;

    for (int n = 1;; ++n) {
        const std::string name = "Category" + std::to_string(n);
        const IniFile::Section* s = ini->section(name);
        if (!s)
            break;
        auto k = std::make_unique<TKategorie>();
        k->Nummer = n;
        k->Name = ini->value(name, "Name");
        k->Kurzname = ini->value(name, "Kurzname");
        k->Symboldatei = ini->value(name, "Symbol");
        k->Kategorieart = 0;
        for (const std::string& a : woerter(ini->value(name, "Art"))) {
            bool bekannt = false;
            for (const Art& art : kArten)
                if (a == art.name) {
                    k->Kategorieart |= art.bit;
                    bekannt = true;
                }
            if (!bekannt)
                fehler(QStringLiteral("unknown kind %1").arg(QString::fromStdString(a)));
        }
        k->Feldschalter.fill(0);
        for (const std::string& f : woerter(ini->value(name, "Fields"))) {
            if (!f.empty() && f[0] == '@') {
                auto g = gruppen.find(f.substr(1));
                if (g == gruppen.end())
                    fehler(QStringLiteral("unknown group %1").arg(QString::fromStdString(f)));
                for (const std::string& x : g->second)
                    k->Feldschalter[std::size_t(schalterZu(x))] = 1;
            } else {
                k->Feldschalter[std::size_t(schalterZu(f))] = 1;
            }
        }
        for (int i = 1; i <= 11; ++i) {
            const AnsiString caption = ini->value(name, "Extra" + std::to_string(i));
            k->Zusatznamen[std::size_t(i - 1)] = caption;
            if (!caption.empty())
                k->Feldschalter[std::size_t(fsZusatz1 + i - 1)] = 1;
        }
        k->Spalten = spalten(ini->value(name, "Columns"));
        if (k->Name.empty() || k->Spalten.empty())
            fehler(QStringLiteral("category %1 needs a name and columns").arg(n));
        z.Kategorien.push_back(std::move(k));
    }
    if (z.Kategorien.empty())
        fehler(QStringLiteral("no categories"));

    QByteArray daten = DateiDaten(z, nullptr, 250, QByteArray());
    daten.replace(0, 12, Vorlagekennung());
    return daten;
}

QByteArray LeereHilfsdatenbank()
{
    TAddressLists adressen;
    THilfsDBLists werte;
    StandardAdresslisten(adressen);
    StandardWertelisten(werte);
    return HilfsDBDateiinhalt(adressen, werte);
}

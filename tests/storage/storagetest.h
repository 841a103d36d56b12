#pragma once
// Shared pieces of the storage tests: a hand-made byte builder for expected
// files, a recording stand-in for the main window, and a fixture that holds
// a document.

#include "model/dokument.h"
#include "model/feldcodes.h"
#include "model/records.h"
#include "platform/ui/dialogs.h"
#include "storage/dokumentzustand.h"
#include "storage/leeredienste.h"
#include "support/dokumentbau.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

// Expected bytes, spelled out field by field from the format description.
struct Bytes {
    QByteArray b;
    Bytes& raw(std::string_view s)
    {
        b.append(s.data(), qsizetype(s.size()));
        return *this;
    }
    Bytes& u8(unsigned v)
    {
        b.append(char(v & 0xFF));
        return *this;
    }
    Bytes& i16(int v)
    {
        u8(unsigned(v));
        u8(unsigned(v) >> 8);
        return *this;
    }
    Bytes& i32(std::int64_t v)
    {
        const auto u = std::uint32_t(v);
        for (int i = 0; i < 4; ++i)
            u8(u >> (8 * i));
        return *this;
    }
    Bytes& f64(double d)
    {
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        for (int i = 0; i < 8; ++i)
            u8(unsigned(u >> (8 * i)));
        return *this;
    }
    // length + bytes (key 0: scrambled == plain)
    Bytes& s(std::string_view t)
    {
        i32(std::int64_t(t.size()));
        return raw(t);
    }
    Bytes& leer(int n)
    {
        for (int i = 0; i < n; ++i)
            i32(0);
        return *this;
    }
};

class FakeDienste : public LeereHauptfensterdienste {
public:
    explicit FakeDienste(Dokument& dokument) : dok(&dokument) {}
    Dokument* dok;  // what New fills
    QStringList aufrufe;
    QStringList statustexte;
    Passworteingabe passwort{2, {}};
    int neuAufrufe = 0;
    std::uint16_t abgefragterModus = 0;
    int passwortAbfragen = 0;
    std::int32_t gezeigteKategorie = -1;

    void StatuszeileEinzeltext(bool ein) override { aufrufe << (ein ? "Einzeltext an" : "Einzeltext aus"); }
    void Statustext(const QString& t) override { statustexte << t; }
    void KategorieMenueLeeren() override { aufrufe << "KategorieMenueLeeren"; }
    void KategorieMenueAufbauen() override { aufrufe << "KategorieMenueAufbauen"; }
    void ZeigeKategorie(std::int32_t k) override
    {
        aufrufe << QStringLiteral("ZeigeKategorie %1").arg(k);
        gezeigteKategorie = k;
    }
    void AktionenFreigeben() override { aufrufe << "AktionenFreigeben"; }
    void AktionenSperren() override { aufrufe << "AktionenSperren"; }
    void KatMarkenSetzen() override { aufrufe << "KatMarkenSetzen"; }
    void NeueKategorienPruefen() override { aufrufe << "NeueKategorienPruefen"; }
    void DatenstrukturAngleichen() override { aufrufe << "DatenstrukturAngleichen"; }
    void ZusatzfeldnamenPruefen() override { aufrufe << "ZusatzfeldnamenPruefen"; }
    // New from a template of ten categories.
    void Neu() override;
    Passworteingabe PasswortAbfragen(std::uint16_t modus) override
    {
        ++passwortAbfragen;
        abgefragterModus = modus;
        return passwort;
    }
};

// Puts every member of the document back as a new one has it, but in the
// current format: how the storage tests start.
void DokumentZuruecksetzen(Dokument& z);
// The same for the view and the work on it only (name, layout, sort, flags),
// keeping the file's values, categories and items.
void AnsichtZuruecksetzen(Dokument& z);

class DokumentTest : public ::testing::Test {
protected:
    void SetUp() override { DokumentZuruecksetzen(z); }
    Dokument z;
    FakeDienste d{z};
};

// Every member of an item set to a value derived from n (dates fixed).
void ArtikelFuellen(TDaten& a, int n);
// Every field of the field table (but those auslassen names) and the
// category number compare equal.
void ErwarteGleicheFelder(const TDaten& a, const TDaten& b, const std::function<bool(const FeldInfo&)>& auslassen = {});
// Every member that the record of the format carries compares equal.
void ErwarteGleicheArtikel(const TDaten& a, const TDaten& b, int format);
// Items of the document, in storage order.
std::vector<const TDaten*> ArtikelDesDokuments(const Dokument& z);

// Saves and loads a document of 100,000 typical items (about 20 filled texts
// each, with notes) and compares both with the raw floor: reading the same
// file's bytes and scanning them once.
#include "model/dokument.h"
#include "platform/dialogs.h"
#include "storage/datei.h"
#include "storage/leeredienste.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

class BenchDienste : public LeereHauptfensterdienste {
public:
    void Neu() override {}
    Passworteingabe PasswortAbfragen(std::uint16_t) override { return {mrOk, "Geheim"}; }
};

void Fuellen(TDaten& d, int i)
{
    const std::string n = std::to_string(i);
    d.Kategorienummer = 1 + i % 12;
    d.Inventarnummer = AnsiString(n);
    d.Firma = "Maehler";
    d.Nummer = AnsiString(std::to_string(30000 + i % 9000));
    d.Kurztext = AnsiString("Dampflok BR " + std::to_string(i % 100));
    d.Haendler = "Modellbahn Schmidt";
    d.Bahngesell = "DB";
    d.Baureihe = AnsiString(std::to_string(i % 300));
    d.Betriebsnr = AnsiString("01 " + n);
    d.Art = "Dampflok";
    d.Farbgebung = "schwarz/rot";
    d.Epoche = "III";
    d.Achsfolge = "2'C1'h2";
    d.Aufbewahrungsort = AnsiString("Regal " + std::to_string(i % 40));
    d.Digitalschnittstelle = "21MTC";
    d.Digitaldecoder = "mfx";
    d.Digitaladresse = AnsiString(std::to_string(i % 255));
    d.Bild1 = AnsiString("lok" + n + ".jpg");
    d.Kupplung = "Kurzkupplung";
    d.Modellname = "Baureihe 01";
    d.Zusatz1 = "Sammlerstueck";
    d.Katalogwert = 199.95 + i % 50;
    d.Kaufpreis = 149.5;
    d.Laenge = 280.0;
    d.NotizAnlegen()->Text = (i % 4 == 0) ? AnsiString("Vom Flohmarkt, Originalkarton leicht beschaedigt.") : AnsiString();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}

int main(int argc, char** argv)
{
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runden = 5;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bench.swd"));
    ScriptedDialogs dialoge;
    BenchDienste d;

    for (const char* passwort : {"", "Geheim"}) {
        Dokumentzustand z;
        Kategorien.clear();
        for (int i = 1; i <= 12; ++i) {
            Kategorien.push_back(std::make_unique<TKategorie>());
            Kategorien.back()->Nummer = i;
        }
        StandardSpalten(z.Spaltenliste);
        ArtikelHandle letzter = nullptr;
        for (int i = 0; i < anzahl; ++i) {
            auto* a = new TDaten();
            Fuellen(*a, i);
            if (letzter) ArtikelVerketten(letzter, a); else Artikelliste = a;
            letzter = a;
        }
        Artikelanzahl = anzahl;
        SetzeDateiname(z, d, name);
        SetzePasswort(d, passwort);
        Dateiversion = 250;

        std::vector<double> speichern, laden, boden, schreibboden, nurLesen;
        for (int r = 0; r < runden; ++r) {
            auto t0 = Clock::now();
            if (DateiSchreiben(z, d) != 0) {
                std::fprintf(stderr, "save failed\n");
                return 1;
            }
            auto t1 = Clock::now();
            speichern.push_back(ms(t0, t1));

            // raw floor: the file's bytes read and scanned once
            t0 = Clock::now();
            QFile f(name);
            f.open(QIODevice::ReadOnly);
            const QByteArray b = f.readAll();
            f.close();
            auto tr = Clock::now();
            std::uint64_t summe = 0;
            for (char c : b) summe += static_cast<unsigned char>(c);
            t1 = Clock::now();
            nurLesen.push_back(ms(t0, tr));
            boden.push_back(ms(t0, t1));
            if (summe == 42) std::puts("");

            // write floor: the same bytes through the same save sequence
            t0 = Clock::now();
            SicherSpeichern(name + QStringLiteral(".floor"), b);
            t1 = Clock::now();
            schreibboden.push_back(ms(t0, t1));

            ArtikelFreigeben(Artikelliste);
            Artikelliste = nullptr;
            Artikelanzahl = 0;
            t0 = Clock::now();
            DateiLesen(z, d, name);
            t1 = Clock::now();
            laden.push_back(ms(t0, t1));
            if (Artikelanzahl != anzahl) {
                std::fprintf(stderr, "load read %d items\n", Artikelanzahl);
                return 1;
            }
            SetzeDateiname(z, d, name);
        }
        const qint64 groesse = QFileInfo(name).size();
        const double s = Median(speichern), l = Median(laden), fl = Median(boden), wf = Median(schreibboden);
        std::printf("%d items, %s, file %.1f MB (median of %d)\n", anzahl,
                    passwort[0] ? "password (PBKDF2 100000 in save and load)" : "no password",
                    double(groesse) / 1e6, runden);
        std::printf("  raw floor (read + scan) %8.1f ms   (read alone %.1f ms)\n", fl, Median(nurLesen));
        std::printf("  load                    %8.1f ms   %.2fx floor\n", l, l / fl);
        std::printf("  save                    %8.1f ms   %.2fx floor   (%.2fx the bare temp+fsync+rename write of %0.1f ms)\n",
                    s, s / fl, s / wf, wf);
        ArtikelFreigeben(Artikelliste);
        Artikelliste = nullptr;
        Artikelanzahl = 0;
    }
    return 0;
}

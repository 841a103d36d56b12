// Saves and loads a document of typical items (about 20 filled texts each,
// notes on a quarter), the items always read back from a saved file first so
// they lie in memory as in a user's opened file. Every figure is printed as
// min / median / max of the runs beside floors measured in the same run:
// reading the file's bytes and scanning them once (load), and the same bytes
// through the bare temp + flush + rename write (save). Resident and peak
// memory of open and save are measured in a fresh process each run and given
// per item, beside the file's bytes read into memory in the same process;
// and so is the first open in a fresh process (a user's start with a file),
// beside the file read and scanned and as much fresh memory touched once.
//
//   bench_storage [items [runs]]   (default 100000 items, 5 runs;
//                                   1000000 is worth a run by hand)

#include "model/dokument.h"
#include "platform/binstream.h"
#include "platform/modalresult.h"
#include "storage/datei.h"
#include "storage/leeredienste.h"
#include "support/benchdokument.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

class BenchDienste : public LeereHauptfensterdienste {
public:
    explicit BenchDienste(const char* pw) : pw_(pw) {}
    void Neu() override {}
    Passworteingabe PasswortAbfragen(std::uint16_t) override { return {mrOk, pw_}; }

private:
    AnsiString pw_;
};

void Leeren(Dokument& z)
{
    z.ArtikelFreigebenAlle();
}

struct Spanne {
    double min, median, max;
};
Spanne Auswerten(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

void Zeile(const char* name, const std::vector<double>& werte, const std::vector<double>& boden, const char* bodenname)
{
    const Spanne w = Auswerten(werte), b = Auswerten(boden);
    std::printf("  %-10s min %8.1f  median %8.1f  max %8.1f ms   %-13s %7.1f / %7.1f / %7.1f ms   %.2fx\n", name, w.min,
                w.median, w.max, bodenname, b.min, b.median, b.max, w.median / b.median);
}

// kB from /proc/self/status
long Status(const char* feld)
{
    std::ifstream f("/proc/self/status");
    std::string zeile;
    const std::size_t n = std::strlen(feld);
    while (std::getline(f, zeile))
        if (zeile.compare(0, n, feld) == 0 && zeile.size() > n && zeile[n] == ':')
            return std::atol(zeile.c_str() + n + 1);
    return -1;
}

// Child: open (and save) the file once; appends resident and peak memory per
// item, and as floor the file's bytes read into memory, to the figures file.
int Speichermessung(const QString& name, const char* pw, int anzahl, bool speichern, const char* zahlen)
{
    BenchDienste d(pw);
    Dokument z;
    StandardSpalten(z.Spaltenliste);
    const long vorher = Status("VmRSS"), vorherAnon = Status("RssAnon");
    DateiEinlesen(z, name, bench::Umgebung(d));
    if (z.Artikelanzahl != anzahl)
        return 1;
    const long ruhe = Status("VmRSS"), spitzeLaden = Status("VmHWM");
    // RAZU_SPEICHER_DETAIL: the anonymous part apart from code pages touched
    if (std::getenv("RAZU_SPEICHER_DETAIL"))
        std::fprintf(stderr, "resting %.1f B/item, anonymous %.1f B/item\n", double(ruhe - vorher) * 1024.0 / anzahl,
                     double(Status("RssAnon") - vorherAnon) * 1024.0 / anzahl);
    long spitze = spitzeLaden;
    if (speichern) {
        // peak since here: the kernel resets the high-water mark on "5"
        std::ofstream("/proc/self/clear_refs") << "5";
        SetzeDateiname(z, d, name + QStringLiteral(".mem"));
        if (!DateiAblegen(z))
            return 1;
        spitze = Status("VmHWM");
    }
    const long vorDatei = Status("VmRSS");
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = f.readAll();
    const long mitDatei = Status("VmRSS");
    if (bytes.size() != f.size())
        return 1;
    const double proArtikel = 1024.0 / anzahl;
    std::ofstream(zahlen, std::ios::app) << double(ruhe - vorher) * proArtikel << ' '
                                         << double(spitze - vorher) * proArtikel << ' '
                                         << double(mitDatei - vorDatei) * proArtikel << '\n';
    return 0;
}

// Child: the first open in a fresh process, as a user's start with a file,
// and in the same process its floor: the file read through a buffer of the
// reader's size and scanned, and as many fresh bytes touched as the open
// left resident.
// Appends "open floor" in ms to the figures file.
int FrischesOeffnen(const QString& name, const char* pw, int anzahl, const char* zahlen)
{
    BenchDienste d(pw);
    Dokument z;
    StandardSpalten(z.Spaltenliste);
    const long vorher = Status("VmRSS");
    auto t0 = Clock::now();
    DateiEinlesen(z, name, bench::Umgebung(d));
    const double oeffnen = ms(t0, Clock::now());
    if (z.Artikelanzahl != anzahl)
        return 1;
    const std::size_t ruhe = std::size_t(std::max(0L, Status("VmRSS") - vorher)) * 1024;

    t0 = Clock::now();
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return 1;
    std::vector<char> puffer(BinReader::StandardPuffer);
    std::uint64_t summe = 0;
    for (qint64 n; (n = f.read(puffer.data(), qint64(puffer.size()))) > 0;)
        for (qint64 i = 0; i < n; ++i)
            summe += static_cast<unsigned char>(puffer[std::size_t(i)]);
    std::unique_ptr<char[]> frisch(new char[ruhe + 1]);
    for (std::size_t i = 0; i < ruhe; i += 4096)
        frisch[i] = char(summe);
    const double boden = ms(t0, Clock::now());
    if (frisch[ruhe / 2] == 42)
        std::puts("");
    std::ofstream(zahlen, std::ios::app) << oeffnen << ' ' << boden << '\n';
    return 0;
}

bool Kindprozess(const char* selbst, const std::vector<std::string>& argumente)
{
    std::vector<const char*> args{selbst};
    for (const std::string& a : argumente)
        args.push_back(a.c_str());
    args.push_back(nullptr);
    pid_t pid = 0;
    std::fflush(stdout);
    if (posix_spawn(&pid, selbst, nullptr, nullptr, const_cast<char**>(args.data()), environ) != 0) {
        std::printf("  (could not start %s)\n", selbst);
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Resident memory after open (and save) in fresh processes, runden times,
// beside the file's bytes in memory.
void Speicherzeile(const char* selbst, const QString& name, const char* pw, int anzahl, bool speichern, int runden,
                   const QString& zahlen)
{
    QFile::remove(zahlen);
    for (int r = 0; r < runden; ++r)
        if (!Kindprozess(selbst,
                         {"--speicher", name.toStdString(), pw[0] ? pw : "-", std::to_string(anzahl),
                          speichern ? "save" : "open", zahlen.toStdString()})) {
            std::printf("  (memory: measurement failed)\n");
            return;
        }
    std::vector<double> ruhe, spitze, datei;
    std::ifstream in(zahlen.toStdString());
    for (double r = 0, s = 0, d = 0; in >> r >> s >> d;) {
        ruhe.push_back(r);
        spitze.push_back(s);
        datei.push_back(d);
    }
    if (ruhe.empty())
        return;
    const Spanne r = Auswerten(ruhe), s = Auswerten(spitze), d = Auswerten(datei);
    std::printf("  %-10s resting %5.0f / %5.0f / %5.0f B/item   peak %5.0f / %5.0f / %5.0f B/item   "
                "file in memory %4.0f / %4.0f / %4.0f B/item   resting %.2fx file\n",
                speichern ? "save" : "open", r.min, r.median, r.max, s.min, s.median, s.max, d.min, d.median, d.max,
                r.median / d.median);
}

// The first open in fresh processes, runden times, beside its floor.
void FrischeProzesse(const char* selbst, const QString& name, const char* pw, int anzahl, int runden,
                     const QString& zahlen)
{
    QFile::remove(zahlen);
    for (int r = 0; r < runden; ++r)
        if (!Kindprozess(
                selbst,
                {"--frisch", name.toStdString(), pw[0] ? pw : "-", std::to_string(anzahl), zahlen.toStdString()})) {
            std::printf("  (fresh open: measurement failed)\n");
            return;
        }
    std::vector<double> oeffnen, boden;
    std::ifstream in(zahlen.toStdString());
    double o = 0, b = 0;
    while (in >> o >> b) {
        oeffnen.push_back(o);
        boden.push_back(b);
    }
    if (!oeffnen.empty())
        Zeile("fresh open", oeffnen, boden, "fresh floor");
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[1], "--frisch") == 0)
        return FrischesOeffnen(QString::fromStdString(argv[2]), std::strcmp(argv[3], "-") == 0 ? "" : argv[3],
                               std::atoi(argv[4]), argv[5]);
    if (argc == 7 && std::strcmp(argv[1], "--speicher") == 0)
        return Speichermessung(QString::fromStdString(argv[2]), std::strcmp(argv[3], "-") == 0 ? "" : argv[3],
                               std::atoi(argv[4]), std::strcmp(argv[5], "save") == 0, argv[6]);

    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runden = std::max(5, argc > 2 ? std::atoi(argv[2]) : 5);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bench.swd"));
    std::vector<double> ladenOhne, speichernOhne;

    for (const char* passwort : {"", "Geheim"}) {
        BenchDienste d(passwort);
        Dokument z;
        z.Kategorien.clear();
        bench::KategorienAnlegen(z, 12);
        StandardSpalten(z.Spaltenliste);
        bench::ArtikelErzeugen(z, anzahl, bench::TypischerArtikel);
        SetzePasswort(z, d, passwort);
        // the items as an opened file holds them
        if (!bench::SpeichernUndLesen(z, d, name, AktuellesFormat)) {
            std::fprintf(stderr, "the saved document did not read back\n");
            return 1;
        }

        std::vector<double> speichern, laden, boden, lesen, schreibboden, pbkdf2;
        std::vector<char> puffer;
        for (int r = 0; r < runden; ++r) {
            auto t0 = Clock::now();
            if (!DateiAblegen(z)) {
                std::fprintf(stderr, "save failed\n");
                return 1;
            }
            speichern.push_back(ms(t0, Clock::now()));

            // load floor: the file's bytes read and scanned once
            // (into a buffer touched before, so fresh pages do not count)
            QFile f(name);
            f.open(QIODevice::ReadOnly);
            puffer.resize(std::size_t(f.size()), 1);
            t0 = Clock::now();
            const qint64 gelesen = f.read(puffer.data(), qint64(puffer.size()));
            lesen.push_back(ms(t0, Clock::now()));
            std::uint64_t summe = 0;
            for (qint64 i = 0; i < gelesen; ++i)
                summe += static_cast<unsigned char>(puffer[std::size_t(i)]);
            boden.push_back(ms(t0, Clock::now()));
            f.close();
            const QByteArray b = QByteArray::fromRawData(puffer.data(), qsizetype(gelesen));
            if (summe == 42)
                std::puts("");

            // save floor: the same bytes through the same temp + flush + rename
            t0 = Clock::now();
            SicherSpeichern(name + QStringLiteral(".floor"), b);
            schreibboden.push_back(ms(t0, Clock::now()));

            t0 = Clock::now();
            Pruefwert("Geheim", QByteArray(Salzlaenge, 'x'), Pruefwertiterationen);
            pbkdf2.push_back(ms(t0, Clock::now()));

            Leeren(z);
            t0 = Clock::now();
            DateiEinlesen(z, name, bench::Umgebung(d));
            laden.push_back(ms(t0, Clock::now()));
            if (z.Artikelanzahl != anzahl) {
                std::fprintf(stderr, "load read %d items\n", z.Artikelanzahl);
                return 1;
            }
            SetzeDateiname(z, d, name);
        }
        const qint64 groesse = QFileInfo(name).size();
        std::printf("%d items, %s, file %.1f MB (%.0f B/item), %d runs\n", anzahl,
                    passwort[0] ? "password" : "no password", double(groesse) / 1e6, double(groesse) / anzahl, runden);
        Zeile("load", laden, boden, "read+scan");
        const Spanne nur = Auswerten(lesen);
        std::printf("  %-10s min %8.1f  median %8.1f  max %8.1f ms   (the floor's read alone)\n", "read", nur.min,
                    nur.median, nur.max);
        Zeile("save", speichern, schreibboden, "bare write");
        if (passwort[0]) {
            const Spanne p = Auswerten(pbkdf2);
            std::printf("  password on top (medians): load %+.1f ms, save %+.1f ms; one PBKDF2 (%d iterations) "
                        "%.1f / %.1f / %.1f ms\n",
                        Auswerten(laden).median - Auswerten(ladenOhne).median,
                        Auswerten(speichern).median - Auswerten(speichernOhne).median, Pruefwertiterationen, p.min,
                        p.median, p.max);
        } else {
            ladenOhne = laden;
            speichernOhne = speichern;
        }
        FrischeProzesse(argv[0], name, passwort, anzahl, runden, dir.filePath(QStringLiteral("frisch.txt")));
        const QString zahlen = dir.filePath(QStringLiteral("speicher.txt"));
        Speicherzeile(argv[0], name, passwort, anzahl, false, runden, zahlen);
        Speicherzeile(argv[0], name, passwort, anzahl, true, runden, zahlen);
        Leeren(z);
    }
    return 0;
}

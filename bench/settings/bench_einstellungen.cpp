// What start-up spends on the settings: the stored settings read straight
// into the values (as start-up does now) beside building the settings form
// and reading the store through it (what start-up did before), both from a
// settings file saved with every setting. The floor reads the same file's
// values once without interpreting them.
//
//   bench_einstellungen [runs]   (default 21)

#include "settings/einstellungsspeicherung.h"
#include "settings/ui/optionen.h"
#include "settings/passwortschutz.h"
#include "settings/programm.h"
#include "settings/settingsstore.h"

#include "support/benchdokument.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int runden = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("settings.ini"));
    Einstellungsspeicher::SetzeDatei(datei);
    SetzeSchluesseldatei(dir.filePath(QStringLiteral("keys/proxy.key")));

    // A store as a user's after some runs: every setting, a proxy with its
    // password, a few tools.
    {
        Einstellungswerte w;
        EinstellungsvorgabenSetzen(w);
        w.Proxy = {QStringLiteral("proxy.example.org"), QStringLiteral("3128"), QStringLiteral("anna"),
                   QStringLiteral("geheim")};
        w.Startdatei = QStringLiteral("/data/sammlung.swd");
        EinstellungenSpeichern(w);
        FensterpositionenSpeichern(w.Fensterpositionen);
        Einstellungsspeicher t(QStringLiteral("Tools"));
        for (int i = 0; i < 5; ++i)
            t.schreibeText(QStringLiteral("tool%1").arg(i), QStringLiteral("/usr/bin/tool%1 --arg").arg(i));
        t.sichern();
    }

    bench::Zahlen werte, form, boden;
    int schluessel = 0;
    for (int r = 0; r < runden; ++r) {
        auto t0 = bench::Clock::now();
        {
            QSettings s(datei, QSettings::IniFormat);
            for (const QString& k : s.allKeys())
                schluessel += s.value(k).isValid();
        }
        boden.messen(t0);

        t0 = bench::Clock::now();
        {
            Einstellungswerte w;
            FensterpositionenLaden(w.Fensterpositionen);
            EinstellungsvorgabenSetzen(w);
            EinstellungenLaden(w);
            Programmeinstellungen = w;
        }
        werte.messen(t0);

        t0 = bench::Clock::now();
        {
            TOptionen o;
            o.FensterpositionenLesen();
            o.EinstellungenLesen();
        }
        form.messen(t0);
    }
    const double b = boden.median();
    std::printf("settings at start-up, %d runs, %d stored values a run\n", runden, schluessel / runden);
    boden.drucken("floor: the file's values read raw", 0);
    werte.drucken("read into the values (now)", b);
    form.drucken("settings form built and read (before)", b);
    return 0;
}

// Moving the settings between the store and the settings form: one table of
// values in reading order with their read groups and failure actions.
#include "model/dokument.h"
#include "model/texte.h"
#include "platform/dialogs.h"
#include "settings/optionen.h"
#include "settings/passwortschutz.h"
#include "settings/settingsstore.h"
#include "settings/updown.h"
#include "settings/programm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {
using Lesen = std::function<bool(TOptionen&, const Einstellungsspeicher&, const QString&)>;
using Schreiben = std::function<bool(TOptionen&, Einstellungsspeicher&, const QString&)>;

// Group 0 is the tail: its first failure ends the reading.
constexpr int Schwanz = 0;

struct Wert {
    int gruppe;
    const char* name;
    Lesen lesen;
    Schreiben schreiben;  // empty: never written
};

const QString StandardHilfsdatenbanken = QStringLiteral("shared\\subsidiarydata.mbh");

Wert schalter(int gruppe, const char* name, QCheckBox* TOptionen::*box)
{
    return {gruppe, name,
            [box](TOptionen& o, const Einstellungsspeicher& s, const QString& n) {
                const auto v = s.schalter(n);
                if (v)
                    (o.*box)->setChecked(*v);
                return v.has_value();
            },
            [box](TOptionen& o, Einstellungsspeicher& s, const QString& n) {
                return s.schreibeSchalter(n, (o.*box)->isChecked());
            }};
}

Wert textEdit(int gruppe, const char* name, QLineEdit* TOptionen::*edit)
{
    return {gruppe, name,
            [edit](TOptionen& o, const Einstellungsspeicher& s, const QString& n) {
                const auto v = s.text(n);
                if (v)
                    (o.*edit)->setText(*v);
                return v.has_value();
            },
            [edit](TOptionen& o, Einstellungsspeicher& s, const QString& n) {
                return s.schreibeText(n, (o.*edit)->text());
            }};
}

Wert textCombo(int gruppe, const char* name, QComboBox* TOptionen::*box)
{
    return {gruppe, name,
            [box](TOptionen& o, const Einstellungsspeicher& s, const QString& n) {
                const auto v = s.text(n);
                if (v)
                    (o.*box)->setEditText(*v);
                return v.has_value();
            },
            [box](TOptionen& o, Einstellungsspeicher& s, const QString& n) {
                return s.schreibeText(n, (o.*box)->currentText());
            }};
}

Wert statistik(const char* name, int index)
{
    return {4, name,
            [index](TOptionen& o, const Einstellungsspeicher& s, const QString& n) {
                const auto v = s.schalter(n);
                if (v)
                    o.Statistikoptionen[std::size_t(index)] = *v;
                return v.has_value();
            },
            [index](TOptionen& o, Einstellungsspeicher& s, const QString& n) {
                return s.schreibeSchalter(n, o.Statistikoptionen[std::size_t(index)]);
            }};
}

// A number selecting one of two radio buttons (1 = the second).
Wert paar(int gruppe, const char* name, QRadioButton* TOptionen::*null, QRadioButton* TOptionen::*eins)
{
    return {gruppe, name,
            [null, eins](TOptionen& o, const Einstellungsspeicher& s, const QString& n) {
                const auto v = s.zahl(n);
                if (v)
                    (*v == 1 ? (o.*eins) : (o.*null))->setChecked(true);
                return v.has_value();
            },
            [eins](TOptionen& o, Einstellungsspeicher& s, const QString& n) {
                return s.schreibeZahl(n, (o.*eins)->isChecked() ? 1 : 0);
            }};
}

struct Code {
    int code;
    QRadioButton* TOptionen::*knopf;
};

// A number selecting one radio button by its code; unknown codes change
// nothing. Writing gives the first selected button's code, else the fallback.
Wert codiert(const char* name, std::vector<Code> codes, int sonst)
{
    return {Schwanz, name,
            [codes](TOptionen& o, const Einstellungsspeicher& s, const QString& n) {
                const auto v = s.zahl(n);
                if (!v)
                    return false;
                for (const Code& c : codes)
                    if (c.code == *v)
                        (o.*c.knopf)->setChecked(true);
                return true;
            },
            [codes, sonst](TOptionen& o, Einstellungsspeicher& s, const QString& n) {
                int w = sonst;
                for (const Code& c : codes)
                    if ((o.*c.knopf)->isChecked()) {
                        w = c.code;
                        break;
                    }
                return s.schreibeZahl(n, w);
            }};
}
}

struct EinstellungsTabelle {
    static const std::vector<Wert>& werte();
    static const std::map<int, std::function<void(TOptionen&)>>& fehler();
};

const std::vector<Wert>& EinstellungsTabelle::werte()
{
    using O = TOptionen;
    static const std::vector<Wert> t = {
        schalter(1, "Online_Bild_Neu", &O::OnlineBildsucheNeu),
        schalter(1, "Online_Bild_Aendern", &O::OnlineBildsucheAendern),
        {2, "Status_Price",
         [](O& o, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.zahl(n);
             if (v) o.StatusPreisModus = *v;
             return v.has_value();
         },
         [](O& o, Einstellungsspeicher& s, const QString& n) { return s.schreibeZahl(n, o.StatusPreisModus); }},
        {2, "Status_Count",
         [](O& o, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.zahl(n);
             if (v) o.StatusMengenModus = *v;
             return v.has_value();
         },
         [](O& o, Einstellungsspeicher& s, const QString& n) { return s.schreibeZahl(n, o.StatusMengenModus); }},
        {3, "Hilfsdatenbanken",
         [](O& o, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.text(n);
             if (v) o.Hilfsdatenbanken->setText(v->isEmpty() ? StandardHilfsdatenbanken : *v);
             return v.has_value();
         },
         [](O& o, Einstellungsspeicher& s, const QString& n) { return s.schreibeText(n, o.Hilfsdatenbanken->text()); }},
        statistik("Opt_Stueck", 0), statistik("Opt_Preis", 1), statistik("Opt_Schaetzwert", 2),
        statistik("Opt_Kaufpreis", 3), statistik("Opt_Wertsteig", 4), statistik("Opt_Laenge", 5),
        statistik("Opt_Zustand", 6), statistik("Opt_AUK", 7),
        {5, "Opt_MaxGrafikHoehe",
         [](O& o, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.zahl(n);
             if (v) o.MaxBildhoehe = std::clamp(*v, 0, 9999) * 10;
             return v.has_value();
         },
         [](O& o, Einstellungsspeicher& s, const QString& n) { return s.schreibeZahl(n, o.MaxBildhoehe / 10); }},
        schalter(5, "Opt_CheckIfOnline", &O::OnlineVerbindungNichtPruefen),
        textEdit(5, "Online_Proxy", &O::OnlineProxyServer),
        textEdit(5, "Online_Proxy_Port", &O::OnlineProxyPort),
        textEdit(5, "Online_Proxy_Username", &O::OnlineProxyUser),
        {5, "Online_Proxy_Password",
         [](O& o, const Einstellungsspeicher& s, const QString& n) {
             bool ok = true;
             o.ProxyPasswortLesen(s, ok);
             (void)n;
             return ok;
         },
         [](O& o, Einstellungsspeicher& s, const QString&) { return o.ProxyPasswortSchreiben(s); }},
        paar(6, "Kontinent", &O::Bahnen_Europa, &O::Bahnen_Amerika),
        paar(7, "Measure", &O::Laengen_Metrisch, &O::Laengen_Amerika),
        {8, "Intervall",
         [](O& o, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.text(n);
             if (v) o.Wartungsintervall = *v;
             return v.has_value();
         },
         [](O& o, Einstellungsspeicher& s, const QString& n) { return s.schreibeText(n, o.Wartungsintervall); }},
        {8, "ChkFzg",
         [](O& o, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.schalter(n);
             if (v) o.WartungNurFahrzeuge = *v;
             return v.has_value();
         },
         [](O& o, Einstellungsspeicher& s, const QString& n) { return s.schreibeSchalter(n, o.WartungNurFahrzeuge); }},
        {9, "URL",
         [](O&, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.text(n);
             if (v) Programmeinstellungen.Webadresse = AnsiString::fromQString(*v);
             return v.has_value();
         },
         {}},
        // Read only, like URL: a built-in default that the store may override.
        {9, "Bilddienstadresse",
         [](O& o, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.text(n);
             if (v) o.Bilddienstadresse = v->trimmed();
             return v.has_value();
         },
         {}},
        schalter(10, "KatGl", &O::KategorienGleich),
        schalter(10, "KatGlFrage", &O::KategorienGleichFrage),
        schalter(11, "AutoSaveEnd", &O::AutoSaveEnd),
        {11, "AutoSaveTime",
         [](O& o, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.text(n);
             if (v) {
                 // a number is held to the form's range, so its interval
                 // stays sane; other text stays as it is (10 minutes, off)
                 bool zahl = false;
                 const long long p = v->trimmed().toLongLong(&zahl);
                 if (zahl) {
                     const int m = AutoSpeicherMinutenBegrenzt(p);
                     o.AutoSaveTime->setText(QString::number(m));
                     o.AutoSaveTimeUpdown->setPosition(m);
                 } else {
                     o.AutoSaveTime->setText(*v);
                 }
             }
             return v.has_value();
         },
         [](O& o, Einstellungsspeicher& s, const QString& n) { return s.schreibeText(n, o.AutoSaveTime->text()); }},
        schalter(11, "AutoSave", &O::AutoSave),
        schalter(11, "Anfrage", &O::AnfrageProgrammEnde),
        schalter(12, "Printer_Font", &O::Bildschrift),
        schalter(13, "AutoDatei", &O::DateiAutoLaden),
        textEdit(13, "AutoDatei_Name", &O::Dateiname),
        textCombo(13, "DatumFormat", &O::DatumFormatBox),
        schalter(13, "DatumAuto", &O::DatumAusSystemsteuerung),
        schalter(14, "Printer_Pic_Top", &O::DruckGraphikOben),
        {15, "Printer_Font_Size",
         [](O& o, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.zahl(n);
             if (v) {
                 // At least the smallest size; above the up-down's end as
                 // stored (bounded only where the line height would overflow).
                 Programmeinstellungen.Druckschriftgroesse = std::clamp(*v, o.DruckerSchriftUD->Min(), DruckschriftHoechstwert);
                 o.DruckerSchrift->setText(QString::number(Programmeinstellungen.Druckschriftgroesse));
                 o.DruckerSchriftUD->setPosition(Programmeinstellungen.Druckschriftgroesse);
             }
             return v.has_value();
         },
         [](O&, Einstellungsspeicher& s, const QString& n) { return s.schreibeZahl(n, Programmeinstellungen.Druckschriftgroesse); }},
        textCombo(Schwanz, "Manufacturer", &O::Standardhersteller),
        textCombo(Schwanz, "Razu_1", &O::Standardbahngesellschaft),
        textCombo(Schwanz, "Epoche", &O::StandardEpoche),
        textCombo(Schwanz, "Sammelkatalog", &O::Sammlerkatalog),
        schalter(Schwanz, "BahninText", &O::RazuInText),
        schalter(Schwanz, "BRinText", &O::BRInText),
        schalter(Schwanz, "TypeInText", &O::TypeInText),
        schalter(Schwanz, "FarbeinText", &O::FarbeInText),
        schalter(Schwanz, "WappenInText", &O::WappenInText),
        schalter(Schwanz, "NameInText", &O::NameInText),
        {Schwanz, "Tipps_Letzter",
         [](O&, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.zahl(n);
             if (v) Programmeinstellungen.LetzterTipp = *v;
             return v.has_value();
         },
         [](O&, Einstellungsspeicher& s, const QString& n) { return s.schreibeZahl(n, Programmeinstellungen.LetzterTipp); }},
        schalter(Schwanz, "Tipps", &O::TippdesTages),
        schalter(16, "Graphik_Slideshow", &O::GraphikSlideshow),
        {Schwanz, "Graphik_Autoformat",
         [](O& o, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.text(n);
             if (v) o.GraphikAnzAutoGroesse->setChecked(*v != QLatin1String("000"));
             return v.has_value();
         },
         [](O& o, Einstellungsspeicher& s, const QString& n) {
             return s.schreibeText(n, o.GraphikAnzAutoGroesse->isChecked() ? QStringLiteral("001") : QStringLiteral("000"));
         }},
        schalter(Schwanz, "Graphik_Focus", &O::GraphikFocusInAnzeige),
        {Schwanz, "Graphik_Auto",
         [](O& o, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.text(n);
             if (v) {
                 if (*v == QLatin1String("000")) o.GraphikZeigeManuell->setChecked(true);
                 else if (*v == QLatin1String("001")) o.GraphikZeigeAutomatisch->setChecked(true);
                 else o.GraphikZeigeImmer->setChecked(true);
             }
             return v.has_value();
         },
         [](O& o, Einstellungsspeicher& s, const QString& n) {
             const char* w = o.GraphikZeigeManuell->isChecked() ? "000" : o.GraphikZeigeAutomatisch->isChecked() ? "001" : "002";
             return s.schreibeText(n, QString::fromLatin1(w));
         }},
        codiert("Graphik_Pos",
                {{1, &O::GraphikObenLinks}, {2, &O::GraphikAnzFrei}, {4, &O::GraphikAnzRechts},
                 {8, &O::GraphikAnzLinks}, {16, &O::GraphikAnzOben}, {32, &O::GraphikAnzUnten}},
                32),
        codiert("Graphik_Copy",
                {{1, &O::GraphikKopierenImmer}, {2, &O::GraphikKopierenNie}, {4, &O::GraphikKopierenAufforderung}}, 4),
    };
    return t;
}

const std::map<int, std::function<void(TOptionen&)>>& EinstellungsTabelle::fehler()
{
    static const std::map<int, std::function<void(TOptionen&)>> f = {
        {2, [](TOptionen& o) { o.StatusPreisModus = o.StatusMengenModus = 1; }},
        {3, [](TOptionen& o) { o.Hilfsdatenbanken->setText(StandardHilfsdatenbanken); }},
        {4, [](TOptionen& o) { o.Statistikoptionen = {true, true, false, true, true, true, false, false}; }},
        {5, [](TOptionen& o) {
             o.MaxBildhoehe = 700;
             o.OnlineVerbindungNichtPruefen->setChecked(false);
             for (QLineEdit* e : {o.OnlineProxyServer, o.OnlineProxyPort, o.OnlineProxyUser, o.OnlineProxyPasswort})
                 e->clear();
         }},
        {6, [](TOptionen& o) { o.Bahnen_Europa->setChecked(true); }},
        {7, [](TOptionen& o) { o.Laengen_Metrisch->setChecked(true); }},
        {8, [](TOptionen& o) {
             o.Wartungsintervall = QStringLiteral("180");
             o.WartungNurFahrzeuge = false;
         }},
        {12, [](TOptionen& o) { o.Bildschrift->setChecked(false); }},
        {14, [](TOptionen& o) { o.DruckGraphikOben->setChecked(true); }},
        // The edit follows the global, so a later OK does not change the size.
        {15, [](TOptionen& o) {
             Programmeinstellungen.Druckschriftgroesse = 8;
             o.DruckerSchrift->setText(QStringLiteral("8"));
             o.DruckerSchriftUD->setPosition(8);
         }},
        {16, [](TOptionen& o) { o.GraphikSlideshow->setChecked(false); }},
    };
    return f;
}

void TOptionen::ProxyPasswortLesen(const Einstellungsspeicher& s, bool& ok)
{
    const QString name = QStringLiteral("Online_Proxy_Password");
    switch (s.art(name)) {
    case Einstellungsspeicher::Art::Fehlt:
        OnlineProxyPasswort->clear();
        break;
    case Einstellungsspeicher::Art::Bytes: {
        // Another user's or a damaged value gives the empty password.
        const auto klar = PasswortEntschuetzen(s.bytes(name).value_or(QByteArray()));
        OnlineProxyPasswort->setText(klar.value_or(QString()));
        break;
    }
    case Einstellungsspeicher::Art::Text:
        // Stored in clear by an earlier version; the next writing replaces it.
        OnlineProxyPasswort->setText(s.text(name).value_or(QString()));
        break;
    case Einstellungsspeicher::Art::Zahl:
        ok = false;
        break;
    }
}

bool TOptionen::ProxyPasswortSchreiben(Einstellungsspeicher& s)
{
    const QString name = QStringLiteral("Online_Proxy_Password");
    const QString pw = OnlineProxyPasswort->text();
    if (pw.isEmpty()) {
        s.entferne(name);
        return true;
    }
    if (const auto geschuetzt = PasswortSchuetzen(pw))
        return s.schreibeBytes(name, *geschuetzt);
    // Never in clear: without protection nothing is kept, not even an old value.
    s.entferne(name);
    if (!passwortHinweisGezeigt_) {
        passwortHinweisGezeigt_ = true;
        MessageDlg(QString::fromLatin1(TxtProxyPasswortUngeschuetzt), MsgDlgType::Warning, mbOK);
    }
    return true;
}

void TOptionen::EinstellungenLesen()
{
    {
        Einstellungsspeicher s;
        if (!s.offen()) {
            QApplication::beep();
        } else {
            OnlineBildsucheNeu->setChecked(false);
            OnlineBildsucheAendern->setChecked(false);
            const auto& werte = EinstellungsTabelle::werte();
            const auto& fehler = EinstellungsTabelle::fehler();
            std::size_t i = 0;
            // Groups: a failure skips the rest of the group and runs its action.
            while (i < werte.size() && werte[i].gruppe >= 1 && werte[i].gruppe <= 15) {
                const int g = werte[i].gruppe;
                bool ok = true;
                for (; i < werte.size() && werte[i].gruppe == g; ++i)
                    if (ok)
                        ok = werte[i].lesen(*this, s, QString::fromLatin1(werte[i].name));
                if (!ok)
                    if (auto f = fehler.find(g); f != fehler.end())
                        f->second(*this);
                if (g == 9 && Programmeinstellungen.Webadresse.empty())
                    Programmeinstellungen.Webadresse = StandardWebadresse;
                if (g == 9 && Bilddienstadresse.isEmpty())
                    Bilddienstadresse = QString::fromLatin1(StandardBilddienstadresse);
            }
            // Tail: the first failure ends the reading.
            for (; i < werte.size(); ++i) {
                const Wert& w = werte[i];
                if (w.lesen(*this, s, QString::fromLatin1(w.name)))
                    continue;
                if (auto f = fehler.find(w.gruppe); w.gruppe != Schwanz && f != fehler.end()) {
                    f->second(*this);
                    continue;
                }
                Programmeinstellungen.LetzterTipp = 9999;
                break;
            }
        }
    }

    // External tools: read only; a missing sub-key gives no tools.
    Werkzeugliste.clear();
    Einstellungsspeicher tools(QStringLiteral("Tools"), false);
    if (tools.offen()) {
        for (const QString& name : tools.namen()) {
            // A value that is not text is left out; the other tools stay.
            if (tools.art(name) != Einstellungsspeicher::Art::Text)
                continue;
            Werkzeugliste << name + QLatin1Char('=') + tools.text(name).value_or(QString());
        }
        std::stable_sort(Werkzeugliste.begin(), Werkzeugliste.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
    }
    WerteUebernehmen();
}

void TOptionen::EinstellungenSchreiben()
{
    Einstellungsspeicher s;
    if (!s.offen()) {
        QApplication::beep();
        return;
    }
    for (const Wert& w : EinstellungsTabelle::werte())
        if (w.schreiben && !w.schreiben(*this, s, QString::fromLatin1(w.name)))
            return;
    if (!s.schreibeSchalter(QStringLiteral("Preispflicht"), PreisAlsKannFeld->isChecked()))
        return;
    if (!s.schreibeSchalter(QStringLiteral("Stueckpflicht"), StueckAlsKannFeld->isChecked()))
        return;
    s.sichern();
}

namespace {
struct Position {
    const char* name;
    std::int32_t TFensterpositionen::*feld;
    std::optional<std::int32_t> standard;  // none: the field keeps its value
};
using F = TFensterpositionen;
const Position Positionen[] = {
    {"Graphik_Oben", &F::Graphik_Oben, 22},     {"Graphik_Links", &F::Graphik_Links, 1},
    {"Graphik_Hoehe", &F::Graphik_Hoehe, {}},   {"Graphik_Breite", &F::Graphik_Breite, {}},
    {"Graphik2_Oben", &F::Graphik2_Oben, 22},   {"Graphik2_Links", &F::Graphik2_Links, 300},
    {"Graphik2_Hoehe", &F::Graphik2_Hoehe, {}}, {"Graphik2_Breite", &F::Graphik2_Breite, {}},
    {"WdObenAnzeige", &F::WdObenAnzeige, 22},   {"WdLinksAnzeige", &F::WdLinksAnzeige, 1},
    {"WdObenEingabe", &F::WdObenEingabe, 22},   {"WdLinksEingabe", &F::WdLinksEingabe, 1},
    {"WdObenUeber", &F::WdObenUeber, 70},       {"WdLinksUeber", &F::WdLinksUeber, 200},
    {"WdObenOptionen", &F::WdObenOptionen, 22}, {"WdLinksOptionen", &F::WdLinksOptionen, 1},
    {"WdGesamtOben", &F::WdGesamtOben, 1},      {"WdGesamtLinks", &F::WdGesamtLinks, 35},
    {"WdGesamtHoehe", &F::WdGesamtHoehe, 480},
};
}

void TOptionen::FensterpositionenLesen()
{
    Einstellungsspeicher s;
    if (!s.offen()) {
        QApplication::beep();
        return;
    }
    bool ok = true;
    for (const Position& p : Positionen) {
        const auto v = s.zahl(QString::fromLatin1(p.name));
        if (!v) {
            ok = false;
            break;
        }
        Fensterpositionen.*p.feld = *v;
    }
    if (!ok)
        for (const Position& p : Positionen)
            if (p.standard)
                Fensterpositionen.*p.feld = *p.standard;
    // The statistics window's width, kept apart from the group: a store
    // written before it was kept keeps its other places.
    Fensterpositionen.WdGesamtBreite = s.zahl(QStringLiteral("WdGesamtBreite")).value_or(0);
    FensterpositionAnwenden(this, Fensterpositionen.WdObenOptionen, Fensterpositionen.WdLinksOptionen);
}

void TOptionen::FensterpositionenSchreiben()
{
    Einstellungsspeicher s;
    if (!s.offen()) {
        QApplication::beep();
        return;
    }
    for (const Position& p : Positionen)
        if (!s.schreibeZahl(QString::fromLatin1(p.name), Fensterpositionen.*p.feld))
            return;
    if (!s.schreibeZahl(QStringLiteral("WdGesamtBreite"), Fensterpositionen.WdGesamtBreite))
        return;
    s.sichern();
}

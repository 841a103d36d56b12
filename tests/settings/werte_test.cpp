// The settings values moved to and from the store without any widget: a
// store written before the values left the settings form reads the same and is
// written back with the same keys, kinds and formats.
#include "settings/einstellungsspeicherung.h"
#include "settings/passwortschutz.h"
#include "settings/settingsstore.h"
#include "support/testutil.h"
#include "wertezeilen.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
// Points the store and the key file into a fresh temporary folder for each test. SetUp sets the
// two paths but writes neither file, so a test that puts nothing there runs as on a first start.
class Einstellungswertetest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Einstellungsspeicher::SetzeDatei(dir.filePath("settings.ini"));
        SetzeSchluesseldatei(dir.filePath("keys/proxy.key"));
    }
    void TearDown() override
    {
        // Both paths are set through functions outside the fixture object and would outlive it, so
        // they are cleared while the folder still exists; TearDown runs before dir is destroyed.
        Einstellungsspeicher::SetzeDatei({});
        SetzeSchluesseldatei({});
    }
    // The values as start-up reads them.
    static Einstellungswerte Start()
    {
        // EXPECT rather than ASSERT: a fatal check returns without a value and can't be used in a
        // function with a result. After a failed load the values are still returned and compared.
        Einstellungswerte w;
        EXPECT_TRUE(FensterpositionenLaden(w.Fensterpositionen));
        // The defaults have to be in place before the settings are read, because the reading can
        // stop early and what it does not reach keeps them. After the load they would overwrite
        // what was stored.
        EinstellungsvorgabenSetzen(w);
        EXPECT_TRUE(EinstellungenLaden(w));
        // Set here by hand, which is why the list of expected defaults begins with Geladen as 1.
        w.Geladen = true;
        return w;
    }
};

QString Daten(const char* name)
{
    return SourceDir() + "/tests/settings/data/" + name;
}

QStringList Zeilen(const QByteArray& text)
{
    QStringList z = QString::fromUtf8(text).split('\n');
    // A final newline leaves an empty last entry: "a\nb\n" splits into three and comes back as
    // two. Empty lines in the middle stay, and an empty text gives an empty list.
    while (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

// The stored lines of an ini file by section and key, as written.
QMap<QString, QString> Eintraege(const QByteArray& datei)
{
    QMap<QString, QString> m;
    QString abschnitt;
    for (const QString& z : Zeilen(datei)) {
        // The section line keeps its brackets and becomes the front part of the key, as in
        // "[General]Online_Proxy_Password". Only the first equals sign divides a line, so "k=a=b"
        // is stored under k with the value "a=b".
        if (z.startsWith('['))
            abschnitt = z;
        else if (!z.isEmpty())
            m.insert(abschnitt + z.section('=', 0, 0), z.section('=', 1));
    }
    return m;
}
}  // namespace

TEST_F(Einstellungswertetest, AStoreFromBeforeIsReadTheSameAndWrittenBackKeyByKey)
{
    const QByteArray vorher = ReadFileBytes(Daten("vorher.ini"));
    ASSERT_FALSE(vorher.isEmpty());
    ASSERT_TRUE(WriteFileBytes(dir.filePath("settings.ini"), vorher));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("keys")));
    // The key has to be there before Start() reads the store, since the stored proxy password is
    // to be read with this one and not with a newly made key.
    ASSERT_TRUE(WriteFileBytes(Schluesseldatei(), ReadFileBytes(Daten("proxy.key"))));
    ::chmod(QFile::encodeName(Schluesseldatei()).constData(), 0600);

    const Einstellungswerte w = Start();
    // The expected file holds one name=value line per setting in the order Wertezeilen writes
    // them, so a new member there needs its line at the same place.
    ZeilenGleich(Wertezeilen(w), Zeilen(ReadFileBytes(Daten("vorher-werte.txt"))));

    const Einstellungsspeicherergebnis e = EinstellungenSpeichern(w);
    EXPECT_TRUE(e.geschrieben);
    EXPECT_FALSE(e.passwortVerworfen);
    // Settings and window positions are saved by separate calls into the same file. Without this
    // one the comparison would not cover what it writes.
    EXPECT_TRUE(FensterpositionenSpeichern(w.Fensterpositionen));

    const auto alt = Eintraege(vorher);
    const auto neu = Eintraege(ReadFileBytes(dir.filePath("settings.ini")));
    // The loop below walks the old keys and would miss an added one, so the key lists are compared
    // first. QMap sorts them, which makes the order of lines in the file irrelevant.
    EXPECT_EQ(neu.keys().join(' ').toStdString(), alt.keys().join(' ').toStdString());
    for (auto it = alt.begin(); it != alt.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        if (it.key() == "[General]Online_Proxy_Password") {
            // Protected anew (a fresh nonce): the same kind and the same password.
            ASSERT_TRUE(neu.value(it.key()).startsWith("hex:"));
            // mid(4) drops the "hex:" in front and the rest is turned back into bytes. The plain
            // passwords are compared, because the stored bytes differ from one save to the next.
            EXPECT_EQ(PasswortEntschuetzen(QByteArray::fromHex(neu.value(it.key()).mid(4).toLatin1())),
                      PasswortEntschuetzen(QByteArray::fromHex(it.value().mid(4).toLatin1())));
        } else {
            EXPECT_EQ(neu.value(it.key()).toStdString(), it.value().toStdString());
        }
    }
    // Read again, nothing has moved.
    ZeilenGleich(Wertezeilen(Start()), Wertezeilen(w));
}

// What the first start (no settings file) runs with: the store's defaults
// and the read groups' fallbacks; the reading ends at the first missing
// switch of its last values.
TEST_F(Einstellungswertetest, DefaultsOfAnEmptyStore)
{
    // Compared by position with the output of Wertezeilen, so the order here must follow the order
    // there.
    const std::pair<const char*, const char*> erwartet[] = {
        {"Geladen", "1"},
        {"AutoSpeichernBeiEnde", "0"},
        {"AutoSpeichern", "0"},
        {"AutoSpeicherzeit", "10"},
        {"RueckfrageBeiEnde", "0"},
        {"KategorienGleich", "1"},
        {"KategorienGleichFrage", "1"},
        {"Standardhersteller", ""},
        {"Standardbahngesellschaft", ""},
        {"StandardEpoche", ""},
        {"Sammlerkatalog", ""},
        {"BahnenAmerikanisch", "0"},
        {"LaengenMetrisch", "1"},
        {"Bildanzeigemodus", "0"},
        {"Bildort", "2"},
        {"BildAutoGroesse", "1"},
        {"BildFokus", "0"},
        {"Slideshow", "0"},
        {"Bilder", "1"},
        {"MaxBildhoehe", "700"},
        {"DateiAutoLaden", "0"},
        {"Startdatei", ""},
        {"Hilfsdatenbanken", "shared\\subsidiarydata.mbh"},
        {"DatumAusSystem", "1"},
        {"Datumsmuster", ""},
        {"BildschriftFuerDruck", "0"},
        {"DruckGraphikOben", "1"},
        {"Druckschriftgroesse", "8"},
        {"TippdesTages", "1"},
        {"LetzterTipp", "9999"},
        {"Werkzeuge", ""},
        {"Webadresse", "https://www.example.org/razu"},
        {"Kurzbeschreibung0", "1"},
        {"Kurzbeschreibung1", "1"},
        {"Kurzbeschreibung2", "1"},
        {"Kurzbeschreibung3", "0"},
        {"Kurzbeschreibung4", "0"},
        {"Kurzbeschreibung5", "0"},
        {"BildsucheBeiNeu", "0"},
        {"BildsucheBeiAendern", "0"},
        {"VerbindungNichtPruefen", "0"},
        {"Proxy.Server", ""},
        {"Proxy.Port", ""},
        {"Proxy.Benutzer", ""},
        {"Proxy.Passwort", ""},
        {"Bilddienstadresse", "https://pictures.example.org"},
        {"Statistikoptionen0", "1"},
        {"Statistikoptionen1", "1"},
        {"Statistikoptionen2", "0"},
        {"Statistikoptionen3", "1"},
        {"Statistikoptionen4", "1"},
        {"Statistikoptionen5", "1"},
        {"Statistikoptionen6", "0"},
        {"Statistikoptionen7", "0"},
        {"Wartungsintervall", "180"},
        {"WartungNurFahrzeuge", "0"},
        {"StatusPreisModus", "1"},
        {"StatusMengenModus", "1"},
        {"Stueckpflicht", "1"},
        {"Preispflicht", "1"},
        {"Graphik_Oben", "22"},
        {"Graphik_Links", "1"},
        {"Graphik_Hoehe", "0"},
        {"Graphik_Breite", "0"},
        {"Graphik2_Oben", "22"},
        {"Graphik2_Links", "300"},
        {"Graphik2_Hoehe", "0"},
        {"Graphik2_Breite", "0"},
        {"WdObenAnzeige", "22"},
        {"WdLinksAnzeige", "1"},
        {"WdObenEingabe", "22"},
        {"WdLinksEingabe", "1"},
        {"WdObenUeber", "70"},
        {"WdLinksUeber", "200"},
        {"WdObenOptionen", "22"},
        {"WdLinksOptionen", "1"},
        {"WdGesamtOben", "1"},
        {"WdGesamtLinks", "35"},
        {"WdGesamtHoehe", "480"},
        {"WdGesamtBreite", "0"},
    };
    // The loads inside Start() are expected to succeed although no file exists: a missing store
    // counts as empty, not as a failure.
    const QStringList z = Wertezeilen(Start());
    // The loop indexes erwartet by the position in z, so a longer z must end the test here before
    // it reads past the array.
    ASSERT_EQ(z.size(), int(std::size(erwartet)));
    for (int i = 0; i < z.size(); ++i)
        EXPECT_EQ(z[i].toStdString(), std::string(erwartet[i].first) + "=" + erwartet[i].second);

    // Written out, every stored value is there to be read at the next start.
    Einstellungswerte w = Start();
    ASSERT_TRUE(EinstellungenSpeichern(w).geschrieben);
    ASSERT_TRUE(FensterpositionenSpeichern(w.Fensterpositionen));
    ZeilenGleich(Wertezeilen(Start()), Wertezeilen(w));
}

// A store that cannot be opened leaves the values as they were.
TEST_F(Einstellungswertetest, AnUnopenableStoreKeepsTheValues)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath("settings.ini")));  // a folder where the file should be
    Einstellungswerte w;
    // 123 and 9 differ from the defaults 700 and 480, so a load that set defaults before noticing
    // the failure would show up in the comparison.
    w.MaxBildhoehe = 123;
    w.Fensterpositionen.WdGesamtHoehe = 9;
    const QStringList vorher = Wertezeilen(w);
    EXPECT_FALSE(EinstellungenLaden(w));
    EXPECT_FALSE(FensterpositionenLaden(w.Fensterpositionen));
    ZeilenGleich(Wertezeilen(w), vorher);
    EXPECT_FALSE(EinstellungenSpeichern(w).geschrieben);
    EXPECT_FALSE(FensterpositionenSpeichern(w.Fensterpositionen));
}

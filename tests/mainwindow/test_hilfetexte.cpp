// The tips of the day and the help pages against the program. They write
// what the user reads in one notation, so that it can be checked:
//   - a menu path or a caption stands in double quotes ("File > Save as",
//     "Further article"); in a page <span class="menu"> and
//     <span class="button"> stand for the quotes;
//   - a key goes with the command it runs, either way round:
//     "Extras > Search" (Ctrl+F) or Ctrl+F ("Extras > Search").
// Menu paths are those of the main window as the language file names them;
// captions compare without the accelerator mark and the trailing dots.

#include "mainwindow/hauptfenster.h"

#include "platform/inifile.h"
#include "platform/paths.h"
#include "settings/settingsstore.h"
#include "settings/sprachdatei.h"
#include "settings/programm.h"
#include "support/testutil.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

// A caption as the user reads it: no accelerator mark ("&&" is a real
// ampersand), no dots that announce a dialog, no colon after a label.
QString Beschriftung(QString t)
{
    t.replace(QStringLiteral("&&"), QChar(0x1));
    t.remove(QLatin1Char('&'));
    t.replace(QChar(0x1), QLatin1Char('&'));
    t.remove(QStringLiteral("..."));
    t.remove(QChar(0x2026));
    t = t.simplified();
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

// What the texts may name: the main window's menu paths with their
// shortcuts, and every caption of the language file and of the window.
struct Programmtexte {
    std::map<QString, QList<QKeySequence>> befehle;  // "File > Save as"
    QSet<QString> beschriftungen;
};

void MenueSammeln(const QList<QAction*>& eintraege, const QString& vorn, Programmtexte& p)
{
    for (QAction* a : eintraege) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QString name = Beschriftung(a->text());
        const QString pfad = vorn.isEmpty() ? name : vorn + QStringLiteral(" > ") + name;
        p.befehle[pfad] = a->shortcuts();
        if (a->menu())
            MenueSammeln(a->menu()->actions(), pfad, p);
    }
}

// The main window built in a program folder of its own with the shipped
// language file, as the program starts it.
Programmtexte ProgrammtexteLesen()
{
    Programmtexte p;
    QTemporaryDir ordner;
    EXPECT_TRUE(ordner.isValid());
    const QString pfad = ordner.path() + QLatin1Char('/');
    EXPECT_TRUE(QFile::copy(SourceDir() + QStringLiteral("/resources/english.lng"), pfad + "english.lng"));
    SetProgramFolder(pfad);
    Programmverzeichnis.clear();
    Einstellungsspeicher::SetzeDatei(pfad + QStringLiteral("settings.ini"));
    {
        THauptfenster fenster;
        MenueSammeln(fenster.menuBar()->actions(), QString(), p);
        for (QAction* a : fenster.findChildren<QAction*>())
            p.beschriftungen.insert(Beschriftung(a->text()));
    }
    Einstellungsspeicher::SetzeDatei(QString());
    Programmverzeichnis.clear();
    SetProgramFolder(QString());

    const auto ini = IniFile::load(SourceDir() + QStringLiteral("/resources/english.lng"));
    EXPECT_TRUE(ini.has_value());
    if (ini)
        for (const IniFile::Section& s : ini->sections())
            for (const IniFile::Entry& e : s.entries)
                if (!e.key.toQString().endsWith(QLatin1String("_HINTENTRY")))
                    p.beschriftungen.insert(Beschriftung(e.value.toQString()));
    p.beschriftungen.remove(QString());
    return p;
}

const Programmtexte& Programm()
{
    static const Programmtexte p = ProgrammtexteLesen();
    return p;
}

// A page as the reader sees its text, with its menu paths and captions in
// quotes.
QString SeiteAlsText(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption));
    html.remove(QRegularExpression(QStringLiteral("<head>.*?</head>"), QRegularExpression::DotMatchesEverythingOption));
    html.replace(QRegularExpression(QStringLiteral(R"x(<span class="(menu|button)">(.*?)</span>)x"),
                                    QRegularExpression::DotMatchesEverythingOption),
                 QStringLiteral("\"\\2\""));
    html.replace(
        QRegularExpression(QStringLiteral(R"(</?(p|li|ul|ol|h\d|nav|div|br|body|html|table|tr|td|a)\b[^>]*>)")),
        QStringLiteral("\n"));
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html;
}

// Keys that a window handles itself rather than through a menu command;
// a text may name them alone.
const QStringList Fenstertasten = {
    QStringLiteral("Enter"),  // in the list: opens the item sheet
};

QString Tastentext(const QList<QKeySequence>& tasten)
{
    QStringList t;
    for (const QKeySequence& k : tasten)
        t << k.toString(QKeySequence::PortableText);
    return t.join(QStringLiteral(", "));
}

// The faults of one text: menu paths and captions that the program does
// not show, keys without their command or with another command's.
QStringList Pruefen(const QString& text, const Programmtexte& p)
{
    QStringList fehler;

    // Quoted parts, blanked in `frei` so that only the prose is searched
    // for keys and stray menu paths.
    struct Zitat {
        qsizetype anfang, ende;
        QString inhalt;
    };
    std::vector<Zitat> zitate;
    QString frei = text;
    for (qsizetype i = text.indexOf(QLatin1Char('"')); i >= 0; i = text.indexOf(QLatin1Char('"'), i)) {
        const qsizetype j = text.indexOf(QLatin1Char('"'), i + 1);
        if (j < 0) {
            fehler << QStringLiteral("a quote is not closed: %1").arg(text.mid(i).simplified().left(50));
            break;
        }
        zitate.push_back({i, j + 1, text.mid(i + 1, j - i - 1).simplified()});
        for (qsizetype k = i; k <= j; ++k)
            frei[k] = QLatin1Char(' ');
        i = j + 1;
    }
    if (const qsizetype stelle = frei.indexOf(QLatin1String(" > ")); stelle >= 0)
        fehler << QStringLiteral("a menu path outside quotes: \"%1\"")
                      .arg(text.mid(std::max<qsizetype>(0, stelle - 30), 60).simplified());

    for (const Zitat& z : zitate) {
        if (z.inhalt.contains(QLatin1String(" > "))) {
            if (!p.befehle.count(z.inhalt))
                fehler << QStringLiteral("\"%1\" is no menu command of the program").arg(z.inhalt);
        } else if (!p.beschriftungen.contains(z.inhalt)) {
            fehler << QStringLiteral("\"%1\" is no caption of the program").arg(z.inhalt);
        }
    }

    static const QRegularExpression taste(QStringLiteral(
        R"((?<![\w+])(?:(?:(?:Ctrl|Alt|Shift)\+)*(?:F(?:1[0-2]|[1-9])|Insert|Ins|Delete|Del|Enter|Return|Esc|Escape|Tab|Home|End|PgUp|PgDown|Backspace)|(?:(?:Ctrl|Alt|Shift)\+)+[A-Z0-9])(?![\w+]))"));
    static const QRegularExpression pfadDavor(QStringLiteral(R"lit("([^"]*)"\s*\(\s*$)lit"));
    static const QRegularExpression klammerDanach(QStringLiteral(R"(^\s*\))"));
    static const QRegularExpression pfadDanach(QStringLiteral(R"lit(^\s*\(\s*"([^"]*)"\s*\))lit"));
    for (auto it = taste.globalMatch(frei); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(0);
        const QString davor = text.left(m.capturedStart());
        const QString danach = text.mid(m.capturedEnd());
        QString pfad;
        bool gepaart = false;
        if (const auto v = pfadDavor.match(davor); v.hasMatch() && klammerDanach.match(danach).hasMatch()) {
            pfad = v.captured(1).simplified();
            gepaart = true;
        } else if (const auto n = pfadDanach.match(danach); n.hasMatch()) {
            pfad = n.captured(1).simplified();
            gepaart = true;
        }
        if (!gepaart) {
            if (!Fenstertasten.contains(name))
                fehler << QStringLiteral("%1 is named without the command it runs (\"Menu > Command\" (%1))").arg(name);
            continue;
        }
        const QKeySequence k = QKeySequence::fromString(name, QKeySequence::PortableText);
        const auto befehl = p.befehle.find(pfad);
        if (k.isEmpty() || k[0].key() == Qt::Key_unknown) {
            fehler << QStringLiteral("%1 is no key").arg(name);
        } else if (befehl == p.befehle.end() || !pfad.contains(QLatin1String(" > "))) {
            fehler << QStringLiteral("%1 goes with \"%2\", which is no menu command").arg(name, pfad);
        } else if (!befehl->second.contains(k)) {
            QString richtig;
            for (const auto& [andererPfad, tasten] : p.befehle)
                if (tasten.contains(k))
                    richtig = andererPfad;
            fehler << QStringLiteral("%1 is not the shortcut of \"%2\" (that is %3)%4")
                          .arg(name, pfad,
                               befehl->second.isEmpty() ? QStringLiteral("none") : Tastentext(befehl->second),
                               richtig.isEmpty() ? QString() : QStringLiteral("; %1 runs \"%2\"").arg(name, richtig));
        }
    }
    return fehler;
}

QString HilfeOrdner()
{
    return SourceDir() + QStringLiteral("/resources/help/");
}

QStringList Hilfeseiten()
{
    return QDir(HilfeOrdner()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

QString Lesen(const QString& datei)
{
    return QString::fromUtf8(ReadFileBytes(datei));
}

}  // namespace

TEST(Hilfetexte, CheckerTellsRealStatementsFromWrongOnes)
{
    enum Form { Tipp, Seite };
    struct Fall {
        Form form;
        const char* text;
        const char* befund;  // part of the fault it must find; nullptr: none
    };
    const Fall faelle[] = {
        // What the tips and the entry page said before they were mended.
        {Tipp,
         "Press Insert to enter a new item. After OK the window asks again, so a whole box of wagons goes in "
         "one after the other.",
         "Insert is named without the command"},
        {Tipp,
         "Press F12 or double-click an item to change it; F8 opens its sheet with every field, its picture and "
         "its notes.",
         "F8 is named without the command"},
        {Tipp, "Ctrl+T sorts the list by up to three fields.", "Ctrl+T is named without the command"},
        {Tipp, "Click a category to see only its items. \"All items\" shows the whole collection.",
         "\"All items\" is no caption"},
        {Tipp, "Manufacturers are shared. Extras > Edit lookup lists keeps them tidy.", "a menu path outside quotes"},
        {Seite, "<p><kbd>Insert</kbd> (Edit &gt; New item) opens the entry window.</p>", "a menu path outside quotes"},
        {Seite, "<p><kbd>F12</kbd> (Edit &gt; Change) or a double click changes the current item.</p>",
         "F12 is named without the command"},
        // A key that belongs to another command, or to none.
        {Tipp, "\"Edit > Change\" (F11) changes the item.",
         "F11 is not the shortcut of \"Edit > Change\" (that is F12); F11 runs \"Edit > Quick price change\""},
        {Tipp, "\"Extras > Search next\" (Ctrl+F) goes on.", "Ctrl+F is not the shortcut of \"Extras > Search next\""},
        {Tipp, "\"View > Displayed fields\" (Ctrl+F) chooses the columns.", "(that is none)"},
        {Tipp, "\"Extras > Filter\" (Ctrl+Shift+I) filters.", "Ctrl+Shift+I is not the shortcut"},
        {Seite, "<span class=\"menu\">File &gt; Print</span> (<kbd>Ctrl+P</kbd>) prints the list.",
         "Ctrl+P is not the shortcut of \"File > Print\" (that is Ctrl+D)"},
        // Paths and captions the program does not have.
        {Tipp, "Insert (\"Edit > New item\") opens the entry window.", "\"Edit > New item\" is no menu command"},
        {Tipp, "\"File > Save As\" copies the pictures.", "\"File > Save As\" is no menu command"},
        {Tipp, "\"Extras > Edit lookup lists\" keeps them tidy.", "is no menu command"},
        {Tipp, "\"Tools > Options\" holds the settings.", "is no menu command"},
        {Tipp, "\"Change\" (F12) changes the item.", "F12 goes with \"Change\", which is no menu command"},
        {Tipp, "\"Edit > Change (F12) changes the item.", "a quote is not closed"},
        {Seite, "<b>Edit &gt; Change</b> changes the item.", "a menu path outside quotes"},
        {Seite, "<span class=\"button\">Next article</span> goes on.", "\"Next article\" is no caption"},
        // Statements as they are meant to be written.
        {Tipp, "\"Edit > New article\" (Insert) opens the entry window; \"Further article\" stores the item.", nullptr},
        {Tipp, "Insert (\"Edit > New article\") opens the entry window.", nullptr},
        {Tipp, "A double click on an item, or Enter, opens \"View > Open article (detail view)\" (F8).", nullptr},
        {Tipp,
         "\"Category > All articles\" (Ctrl+A) shows everything; \"View > Status line > Total of purchase "
         "prices\" adds up what you paid.",
         nullptr},
        {Tipp, "\"Extras > Search\" (Ctrl+F), then \"Extras > Search next\" (F3).", nullptr},
        {Seite,
         "<p><span class=\"menu\">Edit &gt; Change</span> (<kbd>F12</kbd>) opens the item; "
         "<span class=\"button\">Further article</span> goes on.</p>",
         nullptr},
        {Seite, "<p><kbd>Del</kbd> (<span class=\"menu\">Edit &gt; Delete</span>) deletes it.</p>", nullptr},
    };
    for (const Fall& f : faelle) {
        const QString text = QString::fromUtf8(f.text);
        const QStringList fehler = Pruefen(f.form == Seite ? SeiteAlsText(text) : text, Programm());
        const QString alle = fehler.join(QStringLiteral("\n  "));
        if (f.befund)
            EXPECT_TRUE(alle.contains(QString::fromUtf8(f.befund))) << f.text << "\n  " << alle.toStdString();
        else
            EXPECT_TRUE(fehler.isEmpty()) << f.text << "\n  " << alle.toStdString();
    }
}

TEST(Hilfetexte, ShippedTipsNameRealKeysCommandsAndCaptions)
{
    const auto ini = IniFile::load(SourceDir() + QStringLiteral("/resources/tips.swb"));
    ASSERT_TRUE(ini.has_value());
    const IniFile::Section* tipps = ini->section("Tips");
    ASSERT_NE(tipps, nullptr);
    ASSERT_FALSE(tipps->entries.empty());
    for (const IniFile::Entry& e : tipps->entries) {
        const QStringList fehler = Pruefen(e.value.toQString(), Programm());
        EXPECT_TRUE(fehler.isEmpty()) << "tip " << e.key.toQString().toStdString() << ":\n  "
                                      << fehler.join(QStringLiteral("\n  ")).toStdString();
    }
}

TEST(Hilfetexte, ShippedPagesNameRealKeysCommandsAndCaptions)
{
    const QStringList seiten = Hilfeseiten();
    ASSERT_FALSE(seiten.isEmpty());
    for (const QString& seite : seiten) {
        const QStringList fehler = Pruefen(SeiteAlsText(Lesen(HilfeOrdner() + seite)), Programm());
        EXPECT_TRUE(fehler.isEmpty()) << seite.toStdString() << ":\n  "
                                      << fehler.join(QStringLiteral("\n  ")).toStdString();
    }
}

TEST(Hilfetexte, EveryLinkLeadsToAPageAndEveryPageIsReachedFromTheContents)
{
    static const QRegularExpression verweis(QStringLiteral(R"lit(href="([^"]*)")lit"));
    QSet<QString> erreicht{QStringLiteral("index.html")};
    QStringList offen{QStringLiteral("index.html")};
    while (!offen.isEmpty()) {
        const QString seite = offen.takeFirst();
        for (auto it = verweis.globalMatch(Lesen(HilfeOrdner() + seite)); it.hasNext();) {
            QString ziel = it.next().captured(1);
            if (ziel.contains(QLatin1Char(':')) || ziel.startsWith(QLatin1Char('#')))
                continue;  // a web address or a place on the same page
            ziel = ziel.section(QLatin1Char('#'), 0, 0);
            if (!QFile::exists(HilfeOrdner() + ziel)) {
                ADD_FAILURE() << seite.toStdString() << " links to " << ziel.toStdString() << ", which is not shipped";
                continue;
            }
            if (!erreicht.contains(ziel)) {
                erreicht.insert(ziel);
                offen << ziel;
            }
        }
    }
    for (const QString& seite : Hilfeseiten())
        EXPECT_TRUE(erreicht.contains(seite)) << seite.toStdString() << " cannot be reached from the contents";
}

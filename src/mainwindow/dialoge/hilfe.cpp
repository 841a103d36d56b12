/*
 * Hands web pages, feedback mail and local help pages to the desktop through ShellOpen. Web
 * addresses must first pass SichereSeite, and help contexts are mapped to a page by Hilfeseite. A
 * refused address or a help page that does not open is reported in a box.
 */
#include "mainwindow/dialoge/hilfe.h"

#include "platform/ui/dialogs.h"
#include "platform/format.h"
#include "platform/ui/shell.h"
#include "settings/ui/locale.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

QString SichereSeite(const AnsiString& adresse)
{
    const QString text = adresse.toQString().trimmed();
    // Outer white space is already trimmed, so a trailing line break does no harm, while one
    // inside the address refuses it.
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return {};
    const QUrl url(text, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (schema != QLatin1String("http") && schema != QLatin1String("https")))
        return {};
    // The encoded form is pure ASCII, so Latin-1 loses nothing.
    return QString::fromLatin1(url.toEncoded());
}

bool WebseiteOeffnen(const AnsiString& adresse)
{
    const QString ziel = SichereSeite(adresse);
    if (ziel.isEmpty()) {
        MessageDlg(Format(TxtKeineWebadresse, {adresse}), MsgDlgType::Warning, mbOK);
        return false;
    }
    return ShellOpen(ziel);
}

bool MailOeffnen(const char* betreff)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(QLatin1String(Feedbackadresse));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("subject"), QString::fromLatin1(betreff));
    url.setQuery(q);
    return ShellOpen(QString::fromLatin1(url.toEncoded()));
}

QString Hilfeseite(int kontext)
{
    const char* seite = "index.html";
    switch (kontext) {
    case HilfeNeuerArtikel:
    case HilfeAendern: seite = "eingabe.html"; break;
    case HilfeSuchen:
    case HilfeFilter: seite = "suchen.html"; break;
    case HilfeEinstellungen: seite = "einstellungen.html"; break;
    case HilfeKategorien: seite = "kategorien.html"; break;
    default:
        // Tested from the narrower range outwards: 1450 gives the search page, 1200 the entry
        // page. Contexts outside all ranges keep the contents page.
        if (kontext >= HilfeSuchoptionenVon && kontext <= HilfeEingabefelderBis)
            seite = "suchen.html";
        else if (kontext >= HilfeEingabefelderVon && kontext < HilfeSuchoptionenVon)
            seite = "eingabe.html";
        // What's This on a control of the settings form gives that control's
        // own number below the form's.
        else if (kontext > HilfeEinstellungen && kontext < HilfeKategorien)
            seite = "einstellungen.html";
        break;
    }
    return QDir(Programmordner()).filePath(QStringLiteral("help/") + QLatin1String(seite));
}

bool HilfeOeffnen(int kontext)
{
    const QString pfad = Hilfeseite(kontext);
    // A missing page and a failed start end in the same message.
    if (QFileInfo::exists(pfad) && ShellOpen(QUrl::fromLocalFile(QFileInfo(pfad).absoluteFilePath()).toString()))
        return true;
    MessageDlg(Format(TxtHilfeFehlt, {QDir::toNativeSeparators(pfad)}), MsgDlgType::Error, mbOK);
    return false;
}

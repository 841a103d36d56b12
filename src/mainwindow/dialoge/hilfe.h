#pragma once
// Help pages, web pages and mail links handed to the desktop. Only http and
// https pages and mailto links leave the program; anything else in a stored
// address is refused with a message.

#include "platform/ansistring.h"

#include <QString>

inline constexpr const char* Feedbackadresse = "feedback@example.org";
inline constexpr const char* TxtBetreffFeedback = "Feedback to QX Trenvora 3.8.6";
inline constexpr const char* TxtBetreffVerbesserung = "Improvement recommendation to QX Trenvora 3.8.6";
inline constexpr const char* TxtKeineWebadresse =
    "The web address \"%s\" was not opened: only addresses starting with http:// or https:// are opened.";
inline constexpr const char* TxtHilfeFehlt = "The help could not be opened: %s";

// Help contexts of the windows that have a help button.
inline constexpr int HilfeNeuerArtikel = 1001;
inline constexpr int HilfeAendern = 1002;
inline constexpr int HilfeSuchen = 1003;
inline constexpr int HilfeFilter = 1004;
inline constexpr int HilfeEinstellungen = 30000;
inline constexpr int HilfeKategorien = 40000;
// The entry window's pages and fields have contexts of their own: its
// search options lead to the search page, the rest to the entry page.
inline constexpr int HilfeEingabefelderVon = 1100;
inline constexpr int HilfeSuchoptionenVon = 1400;
inline constexpr int HilfeEingabefelderBis = 1499;

// The http or https address with a host; empty when it is anything else.
QString SichereSeite(const AnsiString& adresse);
// Opens a web page; a refused address is reported, a failing browser is not.
bool WebseiteOeffnen(const AnsiString& adresse);
// The feedback mail with its subject.
bool MailOeffnen(const char* betreff);

// The help page for a context (0: the contents) under the program folder.
QString Hilfeseite(int kontext);
// Opens that page; says so in a message when it cannot be opened.
bool HilfeOeffnen(int kontext = 0);

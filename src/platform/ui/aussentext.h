#pragma once
// Text that comes from outside (a file's contents, a stored description)
// shown in a window: one long line would push the window past the screen and
// its buttons out of reach, so each line is shortened to fit and the whole
// text goes into the tooltip.

#include <QString>

class QFontMetrics;
class QLabel;
class QWidget;

// The widest a line of text may be on the screen of w (or the primary one).
int AussentextBreite(const QWidget* w);
// Each line of text cut with "…" where it is wider than breite pixels.
QString AussentextKuerzen(const QString& text, const QFontMetrics& fm, int breite);
// The text for a tooltip: the whole text, broken into lines a screen holds.
QString AussentextTooltip(const QString& text);
// Shows text in the label shortened to fit the screen; the tooltip holds the
// whole text when anything was cut, and is empty otherwise.
void AussentextSetzen(QLabel* label, const QString& text);

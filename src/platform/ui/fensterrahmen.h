#pragma once
// Remembered window places are those of the outer frame (title bar and
// border included), as the user sees a window: a window is put by its frame
// and its frame is remembered. Stored values may be anything, so every frame
// is brought onto a screen before it is used.

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

#include <cstdint>

class QWidget;

// The frame links/oben/breite/hoehe brought onto the available areas of the
// screens: a frame lying wholly inside them stays as it is (it may span two
// screens); any other is fitted into the area nearest to it, no larger than
// that area and no smaller than mindest (or the area, when that is smaller).
// Without any area the frame only gets a sane size.
QRect RahmenEinpassen(std::int64_t links, std::int64_t oben, std::int64_t breite, std::int64_t hoehe,
                      const QList<QRect>& bereiche, QSize mindest);

// The available areas (without task bars and docks) of all screens.
QList<QRect> VerfuegbareBereiche();

// Puts a top-level window's frame at links/oben, with the frame size
// breite x hoehe (0 or less: the window keeps its own size), brought onto a
// screen. Where the frame is known only after the window is shown (X11), the
// window is put again as soon as it is known.
void RahmenSetzen(QWidget* fenster, std::int32_t links, std::int32_t oben, std::int32_t breite = 0,
                  std::int32_t hoehe = 0);

// A top-level window's frame in its normal state (what a maximised window
// goes back to, where a hidden window was last), to be remembered.
QRect RahmenVon(const QWidget* fenster);

// The margins of the frame a window wears in its normal state, or will wear
// once the window manager has framed it (then a guess from other windows).
QMargins RahmenRaender(const QWidget* fenster);

// Puts a window's frame at a remembered place, brought onto a screen; sizes
// of 0 or less leave its size.
void FensterpositionAnwenden(QWidget* fenster, std::int32_t oben, std::int32_t links, std::int32_t hoehe = 0,
                             std::int32_t breite = 0);
// Takes a window's frame place (and size) into remembered fields.
void FensterpositionMerken(const QWidget* fenster, std::int32_t& oben, std::int32_t& links);
void FenstergroesseMerken(const QWidget* fenster, std::int32_t& hoehe, std::int32_t& breite);

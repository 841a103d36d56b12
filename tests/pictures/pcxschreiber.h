#pragma once
// A small PCX writer for test fixtures: run-length encodes whole scan lines
// (all planes of a line one after another, as the format allows).

#include <QByteArray>
#include <QImage>
#include <QRgb>

#include <array>
#include <cstdint>
#include <vector>

struct PcxVorlage {
    int breite = 0;
    int hoehe = 0;
    bool sechzehn = false;   // 16 colours in four 1-bit planes, else 256 in one 8-bit plane
    int bytesProZeile = -1;  // -1: the least the width needs, rounded up to even
    int xmin = 0;            // signed offsets, as some writers use
    int ymin = 0;
    bool mitPalette = true;      // 256 colours: write the marker and the palette
    std::vector<uint8_t> pixel;  // colour indices, row by row, top row first
    std::array<QRgb, 256> palette{};
};

// Encodes count bytes the usual way: runs of up to 63, single bytes below 0xC0 as they are.
QByteArray RleKodieren(const uint8_t* daten, int count);
QByteArray PcxSchreiben(const PcxVorlage& v);
// A picture with a distinct colour per index and a pattern that shows shearing.
PcxVorlage Testvorlage(int breite, int hoehe, bool sechzehn);
// The pixels the file must give.
QImage Erwartet(const PcxVorlage& v);

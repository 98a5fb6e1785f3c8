// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>

#include <array>
#include <span>

// The geometry of the drawn short-form table, in canvas pixels at 96 dpi.
// The picture draws its lines from these numbers and the clickable cells take
// their rectangles from them, so the two cannot drift apart.
namespace kelvarion::layout {

inline constexpr int kCanvasWidth = 598;
inline constexpr int kCanvasHeight = 501;

// The outline around the main block and its header.
inline constexpr int kOutlineLeft = 9;
inline constexpr int kOutlineTop = 12;
inline constexpr int kOutlineRight = 589;
inline constexpr int kOutlineBottom = 358;

// clang-format off
// Column edges of the main block, groups I..VII then the four of group VIII.
inline constexpr int kColumnCount = 11;
inline constexpr std::array<int, kColumnCount + 1> kColumnEdges{28, 79, 130, 181, 232, 283,
                                                  334, 385, 436, 487, 538, 589};
inline constexpr int kGroupCount = 8;
inline constexpr int kFirstGroupEightColumn = 7;

inline constexpr int kRowCount = 10;

// Row edges of the main block; kRowEdges[0] is also the bottom of the header.
inline constexpr std::array<int, kRowCount + 1> kRowEdges{28, 61, 94, 127, 160, 193,
                                               226, 259, 292, 325, 358};

// Periods I..VII as ranges of rows, first and last included; IV, V and VI span two rows.
struct RowSpan { int first; int last; };
inline constexpr std::array<RowSpan, 7> kPeriodRows{
    RowSpan{0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 9}};

// The lanthanide and actinide strips below the main block.
inline constexpr std::array<int, 15> kSeriesColumnEdges{
    9, 50, 91, 132, 173, 214, 255, 296, 337, 378, 419, 460, 501, 542, 589};
inline constexpr int kSeriesLength = 14;
struct SeriesStrip { int top; int bottom; int firstNumber; int captionBaseline; };
inline constexpr std::array<SeriesStrip, 2> kSeriesStrips{
    SeriesStrip{396, 429, 58, 386}, // "* лантаноиды"
    SeriesStrip{460, 493, 90, 450}, // "** актиноиды"
};
inline constexpr int kCaptionCentreX = 296;

inline constexpr int kLastElement = 107;

// Atomic number at each place of the main block; 0 where the place holds no cell.
inline constexpr int kMainGrid[kRowCount][kColumnCount] = {
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
    {3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10},
    {11, 12, 13, 14, 15, 16, 17, 0, 0, 0, 18},
    {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 0},
    {29, 30, 31, 32, 33, 34, 35, 0, 0, 0, 36},
    {37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 0},
    {47, 48, 49, 50, 51, 52, 53, 0, 0, 0, 54},
    {55, 56, 57, 72, 73, 74, 75, 76, 77, 78, 0},
    {79, 80, 81, 82, 83, 84, 85, 0, 0, 0, 86},
    {87, 88, 89, 104, 105, 106, 107, 0, 0, 0, 0},
};
// clang-format on

} // namespace kelvarion::layout

namespace kelvarion {

enum class Block { S, P, D, F };

struct ElementPlace
{
    int number = 0;
    QRect cell; // from its left and top lines up to, not including, the right and bottom ones
    const char *drawnSymbol = ""; // as drawn: "Fe", "La*", "(Ku)"; empty for 106 and 107
    const char *cellName = ""; // the cell control's name: "cmdFe", "cmdKu", "cmd106"
    Block block = Block::S;
    bool inSeriesStrip = false; // lanthanides and actinides, whose cells are smaller
};

// Places of the elements 1..107, indexed by atomic number minus one.
std::span<const ElementPlace> elementPlaces();
const ElementPlace &elementPlace(int number);

// The element whose cell holds the point, or 0 for none. A point on a line
// between two cells belongs to the cell right of or below it.
int elementAt(QPoint point);

// The table on a screen of any device pixel ratio. Every line is as many
// whole device pixels thick as the ratio rounded (halves up, at least one),
// and starts on the device pixel nearest to where its logical pixel starts.
// The picture draws its lines here and clicks are mapped here, so what is
// drawn is what is hit.
int deviceLineWidth(qreal devicePixelRatio);
int deviceEdge(int logical, qreal devicePixelRatio);

// The device pixel under a pointer position given in logical pixels, as the
// toolkit reports it: a pointer on device pixel d arrives as d / ratio.
QPoint devicePixelAt(QPointF logical, qreal devicePixelRatio);

// elementAt for a device pixel: the lines on a cell's left and top belong to
// it, as at ratio 1.
int elementAtDevicePixel(QPoint pixel, qreal devicePixelRatio);

} // namespace kelvarion

// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>

#include <vector>

// What the program must hold, show and draw, typed in by hand from the
// reference tables of the element data and the table's layout. Nothing here
// is taken from the program's own tables, so that a mistake in those fails
// a test instead of moving the expectation along with it.
namespace kelvarion::reference {

// The client areas of the main window and an element's window, the table's
// picture at the top of the main window, Exit in the one and Close in the other.
inline constexpr QSize kMainWindowSize(596, 531);
inline constexpr QSize kInformationWindowSize(312, 169);
inline constexpr QSize kPictureSize(598, 501);
inline constexpr QRect kExitGeometry(10, 502, 89, 23);
inline constexpr QRect kCloseGeometry(16, 123, 65, 33);

// The three lists: lstCapName and lstName have 115 entries, lstMT 106.
inline constexpr int kNameCount = 115;
inline constexpr int kTemperatureCount = 106;
QString capName(int index); // lstCapName: "Fe Железо"
QString name(int index); // lstName: "Железо"
QString meltingTemperature(int index); // lstMT: "1808"; empty past its end

inline constexpr int kFirstElement = 1;
inline constexpr int kLastElement = 107;

// The main block: 10 rows of 11 places (groups I..VII, then the four of
// group VIII), each holding an atomic number or 0 for no cell.
inline constexpr int kRows = 10;
inline constexpr int kColumns = 11;
int mainGrid(int row, int column); // row and column from 0
const char *columnName(int column); // "I" .. "VII", "VIII-1" .. "VIII-4"

// The lines around a cell: its left and top lines belong to it, its right
// and bottom ones to its neighbours.
struct Lines
{
    int left, top, right, bottom;
    QRect cell() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
    QRect interior() const { return QRect(QPoint(left + 1, top + 1), QPoint(right - 1, bottom - 1)); }
};
Lines mainLines(int row, int column);

// The outline's left line, the header's top and bottom lines, the period
// column's right line; the lines between the groups I..VIII, the outline's
// right one last; and between the periods I..VII.
inline constexpr int kOutlineLeft = 9;
inline constexpr int kHeaderTop = 12;
inline constexpr int kHeaderBottom = 28;
inline constexpr int kPeriodColumnRight = 28;
inline constexpr int kGroupEdges[] = {28, 79, 130, 181, 232, 283, 334, 385, 589};
inline constexpr int kPeriodEdges[] = {28, 61, 94, 127, 193, 259, 325, 358};

// A stretch of the table at ratio 1: vertical at x `at` from y `from` to y
// `to`, or horizontal at y `at` from x `from` to x `to`, both ends included.
struct Segment
{
    QString name; // "x 79 from y 12"
    bool vertical;
    int at, from, to;
};
// Every line of the table, each as long as it runs unbroken.
const std::vector<Segment> &drawnLines();
// Where the table is undivided: a line's place, where the lines beside it
// would lead it on, holds no line over these pixels.
const std::vector<Segment> &undividedGaps();

// The contact labels below the table, left to right: text and geometry in
// the main window.
struct ContactLabel
{
    QString text;
    QRect geometry;
};
inline constexpr int kContactLabelCount = 3;
ContactLabel contactLabel(int index);
Lines linesOf(int number);
bool inSeriesStrip(int number); // the lanthanide and actinide rows

// The table's lines on a screen of another device pixel ratio: each as many
// device pixels thick as the ratio rounded, halves up (1 below 1.5), and
// beginning on the device pixel where its logical pixel begins, rounded the
// same way. For the ratios 1, 1.25, 4/3, 1.5, 1.75, 2, 2.25, 2.5, 3, 3.5 and
// 4, and the logical lines of the table (as x or as y); -1 for any other.
int deviceLineWidth(qreal ratio);
int deviceLine(int logical, qreal ratio);

// The element whose cell holds the point, or 0. A point on the line between
// two cells belongs to the cell right of or below it, as the program chooses.
int elementAt(QPoint point);

// The symbol as the table draws it ("Fe", "La*", "(Ku)"; empty for 106 and
// 107) and the cell control's name ("cmdFe", "cmdKu", "cmd106").
QString drawnSymbol(int number);
QString cellName(int number);

enum class Block { S, P, D, F, None }; // None: 106 and 107 draw no symbol
Block block(int number);
QRgb symbolColour(Block block);
inline constexpr QRgb kBackground = 0xffc0c0da; // RGB(192, 192, 218)
inline constexpr QRgb kBlack = 0xff000000;

// One row for each element of the table, named "cmdFe 26" and so on, in a
// column "number" that it adds: for the _data() functions of Qt Test.
void addElementRows();

// Where a point of the picture lies, for failure messages: "cmdFe 26",
// "header VIII", "period IV", "caption * лантаноиды", ...
QString areaAt(QPoint point);

} // namespace kelvarion::reference

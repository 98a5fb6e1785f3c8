// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "elements/periodic_layout.h"

#include <algorithm>
#include <cmath>

namespace kelvarion {
namespace {

using namespace layout;

// The fixed part of an ElementPlace. buildPlaces copies it and adds the rectangle; the pointers
// refer to string literals, so copying them is enough.
struct Drawn
{
    const char *symbol;
    const char *cellName;
    Block block;
};

// One-letter names keep the table below narrow enough to read several elements to a line.
constexpr Block S = Block::S, P = Block::P, D = Block::D, F = Block::F;

// Index is the atomic number.
// clang-format off
constexpr std::array<Drawn, kLastElement + 1> kDrawn{{
    {"", "", S},
    {"H", "cmdH", S}, {"He", "cmdHe", S},
    {"Li", "cmdLi", S}, {"Be", "cmdBe", S}, {"B", "cmdB", P}, {"C", "cmdC", P},
    {"N", "cmdN", P}, {"O", "cmdO", P}, {"F", "cmdF", P}, {"Ne", "cmdNe", P},
    {"Na", "cmdNa", S}, {"Mg", "cmdMg", S}, {"Al", "cmdAl", P}, {"Si", "cmdSi", P},
    {"P", "cmdP", P}, {"S", "cmdS", P}, {"Cl", "cmdCl", P}, {"Ar", "cmdAr", P},
    {"K", "cmdK", S}, {"Ca", "cmdCa", S}, {"Sc", "cmdSc", D}, {"Ti", "cmdTi", D},
    {"V", "cmdV", D}, {"Cr", "cmdCr", D}, {"Mn", "cmdMn", D}, {"Fe", "cmdFe", D},
    {"Co", "cmdCo", D}, {"Ni", "cmdNi", D}, {"Cu", "cmdCu", D}, {"Zn", "cmdZn", D},
    {"Ga", "cmdGa", P}, {"Ge", "cmdGe", P}, {"As", "cmdAs", P}, {"Se", "cmdSe", P},
    {"Br", "cmdBr", P}, {"Kr", "cmdKr", P},
    {"Rb", "cmdRb", S}, {"Sr", "cmdSr", S}, {"Y", "cmdY", D}, {"Zr", "cmdZr", D},
    {"Nb", "cmdNb", D}, {"Mo", "cmdMo", D}, {"Tc", "cmdTc", D}, {"Ru", "cmdRu", D},
    {"Rh", "cmdRh", D}, {"Pd", "cmdPd", D}, {"Ag", "cmdAg", D}, {"Cd", "cmdCd", D},
    {"In", "cmdIn", P}, {"Sn", "cmdSn", P}, {"Sb", "cmdSb", P}, {"Te", "cmdTe", P},
    {"I", "cmdI", P}, {"Xe", "cmdXe", P},
    {"Cs", "cmdCs", S}, {"Ba", "cmdBa", S}, {"La*", "cmdLa", D},
    {"Ce", "cmdCe", F}, {"Pr", "cmdPr", F}, {"Nd", "cmdNd", F}, {"Pm", "cmdPm", F},
    {"Sm", "cmdSm", F}, {"Eu", "cmdEu", F}, {"Gd", "cmdGd", F}, {"Tb", "cmdTb", F},
    {"Dy", "cmdDy", F}, {"Ho", "cmdHo", F}, {"Er", "cmdEr", F}, {"Tm", "cmdTm", F},
    {"Yb", "cmdYb", F}, {"Lu", "cmdLu", F},
    {"Hf", "cmdHf", D}, {"Ta", "cmdTa", D}, {"W", "cmdW", D}, {"Re", "cmdRe", D},
    {"Os", "cmdOs", D}, {"Ir", "cmdIr", D}, {"Pt", "cmdPt", D}, {"Au", "cmdAu", D},
    {"Hg", "cmdHg", D}, {"Tl", "cmdTl", P}, {"Pb", "cmdPb", P}, {"Bi", "cmdBi", P},
    {"Po", "cmdPo", P}, {"At", "cmdAt", P}, {"Rn", "cmdRn", P},
    {"Fr", "cmdFr", S}, {"Ra", "cmdRa", S}, {"Ac**", "cmdAc", D},
    {"Th", "cmdTh", F}, {"Pa", "cmdPa", F}, {"U", "cmdU", F}, {"Np", "cmdNp", F},
    {"Pu", "cmdPu", F}, {"Am", "cmdAm", F}, {"Cm", "cmdCm", F}, {"Bk", "cmdBk", F},
    {"Cf", "cmdCf", F}, {"Es", "cmdEs", F}, {"Fm", "cmdFm", F}, {"Md", "cmdMd", F},
    {"(No)", "cmdNo", F}, {"(Lr)", "cmdLr", F},
    {"(Ku)", "cmdKu", D}, {"(Ns)", "cmdNs", D},
    // The table draws only the numbers of 106 and 107, so their cells are named by them.
    {"", "cmd106", D}, {"", "cmd107", D},
}};
// clang-format on

std::array<ElementPlace, kLastElement> buildPlaces()
{
    // The grid and the two strips together must name each number from 1 to kLastElement once: the
    // strips fill the gaps 58..71 and 90..103 that kMainGrid leaves. A number found in neither
    // would keep a default entry with number 0, and one found twice would keep its later place.
    std::array<ElementPlace, kLastElement> places{};
    // kDrawn has a placeholder at 0 and places has none, so the two indexes differ by one: number
    // 26 reads kDrawn[26] and fills places[25].
    auto place = [&](int number, QRect cell, bool series) {
        const Drawn &drawn = kDrawn[std::size_t(number)];
        places[std::size_t(number - 1)] = {number, cell, drawn.symbol, drawn.cellName, drawn.block, series};
    };
    for (int row = 0; row < kRowCount; ++row) {
        for (int column = 0; column < kColumnCount; ++column) {
            // Zero marks a place without a cell. A QRect made from two points includes both, so
            // one is taken off the right and bottom edges, which belong to the next cells. Number
            // 26, in row 3 and column 7, covers x 385..435 and y 127..159.
            if (const int number = kMainGrid[row][column]) {
                place(number,
                      QRect(QPoint(kColumnEdges[column], kRowEdges[row]),
                            QPoint(kColumnEdges[column + 1] - 1, kRowEdges[row + 1] - 1)),
                      false);
            }
        }
    }
    for (const SeriesStrip &strip : kSeriesStrips) {
        // The numbers in a strip run on without gaps, so the first and the position give the
        // element: 58 + 13 = 71 in the last cell, which is wider than the others.
        for (int i = 0; i < kSeriesLength; ++i) {
            place(strip.firstNumber + i,
                  QRect(QPoint(kSeriesColumnEdges[i], strip.top),
                        QPoint(kSeriesColumnEdges[i + 1] - 1, strip.bottom - 1)),
                  true);
        }
    }
    return places;
}

// Index of the half-open interval [edges[i], edges[i + 1]) holding a device
// pixel, with the edges placed on the device pixel grid, or -1.
template<std::size_t N>
int intervalOf(const std::array<int, N> &edges, int pixel, qreal ratio)
{
    // The search below would give N - 1 for a pixel at or past the last edge, which is no interval
    // and would index outside the grid, so that case has to leave here.
    if (pixel < deviceEdge(edges.front(), ratio) || pixel >= deviceEdge(edges.back(), ratio))
        return -1;
    // Finds the first edge beyond the pixel; the interval starts one edge earlier. Edges must
    // ascend, and rounding keeps that order. At ratio 1.5 the column edges 28, 79 and 130 fall on
    // 42, 119 and 195, so pixel 118 gives column 0 and pixel 119 gives column 1.
    const auto after = std::upper_bound(edges.begin(), edges.end(), pixel,
                                        [ratio](int value, int edge) { return value < deviceEdge(edge, ratio); });
    return int(after - edges.begin()) - 1;
}

} // namespace

std::span<const ElementPlace> elementPlaces()
{
    // Built on the first call and kept until the program ends, so spans and references handed out
    // stay valid.
    static const std::array<ElementPlace, kLastElement> places = buildPlaces();
    return places;
}

const ElementPlace &elementPlace(int number)
{
    // The number must be 1..kLastElement, and nothing here checks it. The 0 that elementAt gives
    // for no element has to be sorted out by the caller first.
    return elementPlaces()[std::size_t(number - 1)];
}

int elementAt(QPoint point)
{
    // At ratio 1 deviceEdge returns the logical edge unchanged, so logical and device pixels are
    // the same here.
    return elementAtDevicePixel(point, 1);
}

int deviceLineWidth(qreal devicePixelRatio)
{
    // The whole number of pixels nearest to one logical pixel; halves go up,
    // so that at 1.5 and 2.5 the grid keeps the weight it has at ratio 1.
    return std::max(1, int(std::floor(devicePixelRatio + 0.5)));
}

int deviceEdge(int logical, qreal devicePixelRatio)
{
    // Rounds to the nearest pixel with halves going up: 79 at ratio 1.5 is 118.5 and becomes 119.
    // Cells that meet share one edge value, so rounding leaves neither gap nor overlap between
    // them.
    return int(std::floor(logical * devicePixelRatio + 0.5));
}

QPoint devicePixelAt(QPointF logical, qreal devicePixelRatio)
{
    // d / ratio * ratio may come back a hair below d.
    constexpr qreal kSlack = 1e-6;
    // Without the slack, pixel 119 at ratio 1.5 could come back as 118.9999999 and be floored to
    // 118, which is in the column to the left.
    return QPoint(int(std::floor(logical.x() * devicePixelRatio + kSlack)),
                  int(std::floor(logical.y() * devicePixelRatio + kSlack)));
}

int elementAtDevicePixel(QPoint pixel, qreal devicePixelRatio)
{
    const int column = intervalOf(kColumnEdges, pixel.x(), devicePixelRatio);
    const int row = intervalOf(kRowEdges, pixel.y(), devicePixelRatio);
    // Inside the main block the grid's answer is final, even a 0 for an empty place, because the
    // strips lie wholly below it.
    if (column >= 0 && row >= 0)
        return kMainGrid[row][column];

    for (const SeriesStrip &strip : kSeriesStrips) {
        if (pixel.y() >= deviceEdge(strip.top, devicePixelRatio)
            && pixel.y() < deviceEdge(strip.bottom, devicePixelRatio)) {
            // The strips do not overlap in height, so a miss from left to right ends the search.
            // At ratio 1 the point (60, 400) is in the first strip at index 1, which gives 58 + 1
            // = 59.
            const int index = intervalOf(kSeriesColumnEdges, pixel.x(), devicePixelRatio);
            return index < 0 ? 0 : strip.firstNumber + index;
        }
    }
    return 0;
}

} // namespace kelvarion

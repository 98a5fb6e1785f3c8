// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "reference_data.h"

#include <QTest>

#include <algorithm>
#include <iterator>

namespace kelvarion::reference {
namespace {

// Index, lstCapName, lstName, lstMT (nullptr past the end of lstMT).
struct ListRow
{
    // The accessors subscript kLists by position and do not search this field, so a row must stand
    // at the place its number gives.
    int index;
    const char *capName;
    const char *name;
    // Kept as text, with a decimal comma and sometimes a remark, as in row 85. "-" is an entry the
    // list really holds, while nullptr marks a row past the end of lstMT.
    const char *temperature;
};

// The array size is fixed by kNameCount, so a surplus row fails to compile, but a dropped one
// would shift every later lookup and leave null texts at the end. Row 26 must be iron because
// capName(26) reads kLists[26].
const ListRow kLists[kNameCount] = {
    {0, "0", "0", "0"},
    {1, "H Водород", "Водород", "14,01"},
    {2, "He Гелий", "Гелий", "0,95"},
    {3, "Li Литий", "Литий", "453,69"},
    {4, "Be Бериллий", "Бериллий", "1551"},
    {5, "B Бор", "Бор", "2573"},
    {6, "C Углерод", "Углерод", "3820"},
    {7, "N Азот", "Азот", "63,29"},
    {8, "O Кислород", "Кислород", "54,8"},
    {9, "F Фтор", "Фтор", "53,53"},
    {10, "Ne Неон", "Неон", "24,48"},
    {11, "Na Натрий", "Натрий", "370,96"},
    {12, "Mg Магний", "Магний", "922"},
    {13, "Al Алюминий", "Алюминий", "933,5"},
    {14, "Si Кремний", "Кремний", "1683"},
    {15, "P Фосфор", "Фосфор", "317,3"},
    {16, "S Сера", "Сера", "386"},
    {17, "Cl Хлор", "Хлор", "172,2"},
    {18, "Ar Аргон", "Аргон", "83,8"},
    {19, "K Калий", "Калий", "336,8"},
    {20, "Ca Кальций", "Кальций", "1112"},
    {21, "Sc Скандий", "Скандий", "1814"},
    {22, "Ti Титан", "Титан", "1933"},
    {23, "V Ванадий", "Ванадий", "2160"},
    {24, "Cr Хром", "Хром", "2130"},
    {25, "Mn Марганец", "Марганец", "1517"},
    {26, "Fe Железо", "Железо", "1808"},
    {27, "Co Кобальт", "Кобальт", "1768"},
    {28, "Ni Никель", "Никель", "1726"},
    {29, "Cu Медь", "Медь", "1356,6"},
    {30, "Zn Цинк", "Цинк", "692,73"},
    {31, "Ga Галлий", "Галлий", "302,93"},
    {32, "Ge Германий", "Германий", "1210,6"},
    {33, "As Мышьяк", "Мышьяк", "1090"},
    {34, "Se Селен", "Селен", "490"},
    {35, "Br Бром", "Бром", "265,9"},
    {36, "Kr Криптон", "Криптон", "116,6"},
    {37, "Rb Рубидий", "Рубидий", "312,2"},
    {38, "Sr Стронций", "Стронций", "1042"},
    {39, "Y Иттрий", "Иттрий", "1795"},
    {40, "Zr Цирконий", "Цирконий", "2125"},
    {41, "Nb Ниобий", "Ниобий", "2741"},
    {42, "Mo Молибден", "Молибден", "2890"},
    {43, "Tc Технеций", "Технеций", "2445"},
    {44, "Ru Рутений", "Рутений", "2583"},
    {45, "Rh Родий", "Родий", "2239"},
    {46, "Pd Палладий", "Палладий", "1825"},
    {47, "Ag Серебро", "Серебро", "1235,1"},
    {48, "Cd Кадмий", "Кадмий", "594,1"},
    {49, "In Индий", "Индий", "429,32"},
    {50, "Sn Олово", "Олово", "505,118"},
    {51, "Sb Сурьма", "Сурьма", "903,9"},
    {52, "Te Теллур", "Теллур", "722,7"},
    {53, "I Иод", "Иод", "386,7"},
    {54, "Xe Ксенон", "Ксенон", "161,3"},
    {55, "Cs Цезий", "Цезий", "302,6"},
    {56, "Ba Барий", "Барий", "1002"},
    {57, "La Лантан", "Лантан", "1194"},
    {58, "Ce Церий", "Церий", "1072"},
    {59, "Pr Празеодим", "Празеодим", "1204"},
    {60, "Nd Неодим", "Неодим", "1294"},
    {61, "Pm Прометий", "Прометий", "1441"},
    {62, "Sm Самарий", "Самарий", "1350"},
    {63, "Eu Европий", "Европий", "1095"},
    {64, "Gd Гадолиний", "Гадолиний", "1586"},
    {65, "Tb Тербий", "Тербий", "1629"},
    {66, "Dy Диспрозий", "Диспрозий", "1685"},
    {67, "Ho Гольмий", "Гольмий", "1747"},
    {68, "Er Эрбий", "Эрбий", "1802"},
    {69, "Tm Тулий", "Тулий", "1818"},
    {70, "Yb Иттербий", "Иттербий", "1097"},
    {71, "Lu Лютеций", "Лютеций", "1936"},
    {72, "Hf Гафний", "Гафний", "2503"},
    {73, "Ta Тантал", "Тантал", "3269"},
    {74, "W Вольфрам", "Вольфрам", "3680"},
    {75, "Re Рений", "Рений", "3453"},
    {76, "Os Осмий", "Осмий", "3327"},
    {77, "Ir Иридий", "Иридий", "2683"},
    {78, "Pt Платина", "Платина", "2045"},
    {79, "Au Золото", "Золото", "1337,58"},
    {80, "Hg Ртуть", "Ртуть", "234,28"},
    {81, "Tl Таллий", "Таллий", "576,6"},
    {82, "Pb Свинец", "Свинец", "600,65"},
    {83, "Bi Висмут", "Висмут", "544,5"},
    {84, "Po Полоний", "Полоний", "527"},
    {85, "At Астат", "Астат", "575 (расчет)"},
    {86, "Rn Радон", "Радон", "202"},
    {87, "Fr Франций", "Франций", "300"},
    {88, "Ra Радий", "Радий", "973"},
    {89, "Ac Актиний", "Актиний", "1320"},
    {90, "Th Торий", "Торий", "2023"},
    {91, "Pa Протактиний", "Протактиний", "2113"},
    {92, "U Уран", "Уран", "1405,5"},
    {93, "Np Нептуний", "Нептуний", "913"},
    {94, "Pu Плутоний", "Плутоний", "914"},
    {95, "Am Америций", "Америций", "1267"},
    {96, "Cm Кюрий", "Кюрий", "-"},
    {97, "Bk Берклий", "Берклий ", "-"}, // the name alone keeps a trailing blank
    {98, "Cf Калифорний", "Калифорний", "-"},
    {99, "Es Эйнштейний", "Эйнштейний", "-"},
    {100, "Fm Фермий", "Фермий", "-"},
    {101, "Md Менделевий", "Менделевий", "-"},
    {102, "No Нобелий", "Нобелий", "-"},
    {103, "Lr Лоуренсий", "Лоуренсий", "-"},
    {104, "Rf Резерфордий", "Резерфордий", "-"},
    {105, "Db Дубний", "Дубний", "-"},
    {106, "Sg Сиборгий", "Сиборгий", nullptr},
    {107, "Bh Борий", "Борий", nullptr},
    {108, "Hs Хассий", "Хассий", nullptr},
    {109, "Mt Мейтнерий", "Мейтнерий", nullptr},
    {110, "110 110", "110", nullptr},
    {111, "111 111", "111", nullptr},
    {112, "112 112", "112", nullptr},
    {113, "113 113", "113", nullptr},
    {114, "114 114", "114", nullptr},
};

// The main block, row by row; 0 where the place holds no cell.
constexpr int kMainGrid[kRows][kColumns] = {
    //  I   II  III   IV    V   VI  VII VIII-1 -2  -3  -4
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},         {3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10},
    {11, 12, 13, 14, 15, 16, 17, 0, 0, 0, 18}, {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 0},
    {29, 30, 31, 32, 33, 34, 35, 0, 0, 0, 36}, {37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 0},
    {47, 48, 49, 50, 51, 52, 53, 0, 0, 0, 54}, {55, 56, 57, 72, 73, 74, 75, 76, 77, 78, 0},
    {79, 80, 81, 82, 83, 84, 85, 0, 0, 0, 86}, {87, 88, 89, 104, 105, 106, 107, 0, 0, 0, 0},
};

// Indexed by grid column, not by group: group VIII takes the last four places, so column 7 is
// "VIII-1" and column 10 is "VIII-4".
const char *const kColumnNames[kColumns] = {"I",   "II",     "III",    "IV",     "V",     "VI",
                                            "VII", "VIII-1", "VIII-2", "VIII-3", "VIII-4"};
// Columns are 51 pixels wide, and a column's right line is the next one's left line: 28 + 51 = 79.
// Left and right arrays must be changed together, or spanOf finds gaps or overlaps between
// columns.
constexpr int kColumnLeft[kColumns] = {28, 79, 130, 181, 232, 283, 334, 385, 436, 487, 538};
constexpr int kColumnRight[kColumns] = {79, 130, 181, 232, 283, 334, 385, 436, 487, 538, 589};
// Rows are 33 pixels high, 28 + 33 = 61, and share their lines in the same way as the columns.
constexpr int kRowTop[kRows] = {28, 61, 94, 127, 160, 193, 226, 259, 292, 325};
constexpr int kRowBottom[kRows] = {61, 94, 127, 160, 193, 226, 259, 292, 325, 358};
// Ten rows make seven periods, since IV, V and VI take two rows each: rows 3 and 4 are both "IV".
const char *const kRowPeriod[kRows] = {"I", "II", "III", "IV", "IV", "V", "V", "VI", "VI", "VII"};

// The lanthanide and actinide rows: fourteen columns, the last one wider.
constexpr int kSeriesLength = 14;
// Strip columns are 41 pixels wide except the last, which runs 47 pixels from 542 to 589 so that
// the strip ends on the same right line as the main block.
constexpr int kSeriesLeft[kSeriesLength] = {9, 50, 91, 132, 173, 214, 255, 296, 337, 378, 419, 460, 501, 542};
constexpr int kSeriesRight[kSeriesLength] = {50, 91, 132, 173, 214, 255, 296, 337, 378, 419, 460, 501, 542, 589};
struct Strip
{
    // The strip covers y from top up to, not including, bottom. Column i holds element first + i,
    // so only the first atomic number is stored.
    int top, bottom, first;
};
// With fourteen columns the strips hold 58 to 71 and 90 to 103. Both lie below the main block,
// whose last line is y 358, so a point can't be in a strip and in the block.
constexpr Strip kStrips[2] = {{396, 429, 58}, {460, 493, 90}};

// Where each line begins in device pixels, worked out apart from the program
// (the logical line times the ratio, halves rounded up) and typed in: the
// line at x 79 begins at 98.75 -> 99 at 1.25, 118.5 -> 119 at 1.5, 138.25 ->
// 138 at 1.75, 177.75 -> 178 at 2.25, 197.5 -> 198 at 2.5, 276.5 -> 277 at 3.5.
constexpr int kLogicalLines[] = {9,   12,  28,  50,  61,  79,  91,  94,  127, 130, 132, 160, 173, 181,
                                 193, 214, 226, 232, 255, 259, 283, 292, 296, 325, 334, 337, 358, 378,
                                 385, 396, 419, 429, 436, 460, 487, 493, 501, 538, 542, 589};
// Gives every DeviceLines row its array length. A logical line added to kLogicalLines needs a
// value at the same position in each ratio's list; a list left short is filled up with zeros
// without a compile error.
constexpr int kLineCount = int(std::size(kLogicalLines));
struct DeviceLines
{
    // The lookup key, matched with qFuzzyCompare, so a ratio such as 4/3 need not be
    // bit-identical.
    qreal ratio;
    // Line thickness in device pixels: the ratio rounded with halves up, so 1.25 gives 1, 1.5
    // gives 2 and 2.5 gives 3.
    int width;
    int at[kLineCount];
};
// clang-format off
const DeviceLines kDeviceLines[] = {
    {1, 1, {9, 12, 28, 50, 61, 79, 91, 94, 127, 130, 132, 160, 173, 181, 193, 214, 226, 232, 255, 259,
            283, 292, 296, 325, 334, 337, 358, 378, 385, 396, 419, 429, 436, 460, 487, 493, 501, 538, 542, 589}},
    {1.25, 1, {11, 15, 35, 63, 76, 99, 114, 118, 159, 163, 165, 200, 216, 226, 241, 268, 283, 290, 319, 324,
               354, 365, 370, 406, 418, 421, 448, 473, 481, 495, 524, 536, 545, 575, 609, 616, 626, 673, 678, 736}},
    {4.0 / 3, 1, {12, 16, 37, 67, 81, 105, 121, 125, 169, 173, 176, 213, 231, 241, 257, 285, 301, 309, 340, 345,
                  377, 389, 395, 433, 445, 449, 477, 504, 513, 528, 559, 572, 581, 613, 649, 657, 668, 717, 723, 785}},
    {1.5, 2, {14, 18, 42, 75, 92, 119, 137, 141, 191, 195, 198, 240, 260, 272, 290, 321, 339, 348, 383, 389,
              425, 438, 444, 488, 501, 506, 537, 567, 578, 594, 629, 644, 654, 690, 731, 740, 752, 807, 813, 884}},
    {1.75, 2, {16, 21, 49, 88, 107, 138, 159, 165, 222, 228, 231, 280, 303, 317, 338, 375, 396, 406, 446, 453,
               495, 511, 518, 569, 585, 590, 627, 662, 674, 693, 733, 751, 763, 805, 852, 863, 877, 942, 949, 1031}},
    {2, 2, {18, 24, 56, 100, 122, 158, 182, 188, 254, 260, 264, 320, 346, 362, 386, 428, 452, 464, 510, 518,
            566, 584, 592, 650, 668, 674, 716, 756, 770, 792, 838, 858, 872, 920, 974, 986, 1002, 1076, 1084, 1178}},
    {2.25, 2, {20, 27, 63, 113, 137, 178, 205, 212, 286, 293, 297, 360, 389, 407, 434, 482, 509, 522, 574, 583,
               637, 657, 666, 731, 752, 758, 806, 851, 866, 891, 943, 965, 981, 1035, 1096, 1109, 1127, 1211, 1220,
               1325}},
    {2.5, 3, {23, 30, 70, 125, 153, 198, 228, 235, 318, 325, 330, 400, 433, 453, 483, 535, 565, 580, 638, 648,
              708, 730, 740, 813, 835, 843, 895, 945, 963, 990, 1048, 1073, 1090, 1150, 1218, 1233, 1253, 1345, 1355,
              1473}},
    {3, 3, {27, 36, 84, 150, 183, 237, 273, 282, 381, 390, 396, 480, 519, 543, 579, 642, 678, 696, 765, 777,
            849, 876, 888, 975, 1002, 1011, 1074, 1134, 1155, 1188, 1257, 1287, 1308, 1380, 1461, 1479, 1503, 1614,
            1626, 1767}},
    {3.5, 4, {32, 42, 98, 175, 214, 277, 319, 329, 445, 455, 462, 560, 606, 634, 676, 749, 791, 812, 893, 907,
              991, 1022, 1036, 1138, 1169, 1180, 1253, 1323, 1348, 1386, 1467, 1502, 1526, 1610, 1705, 1726, 1754,
              1883, 1897, 2062}},
    {4, 4, {36, 48, 112, 200, 244, 316, 364, 376, 508, 520, 528, 640, 692, 724, 772, 856, 904, 928, 1020, 1036,
            1132, 1168, 1184, 1300, 1336, 1348, 1432, 1512, 1540, 1584, 1676, 1716, 1744, 1840, 1948, 1972, 2004,
            2152, 2168, 2356}},
};
// clang-format on

const DeviceLines *deviceLinesAt(qreal ratio)
{
    // Only tabulated ratios are found; nothing is interpolated or computed. The pointer returned
    // refers to a static table, so it stays valid and must not be freed.
    for (const DeviceLines &lines : kDeviceLines) {
        if (qFuzzyCompare(lines.ratio, ratio))
            return &lines;
    }
    return nullptr;
}

// As drawn, by atomic number.
const char *const kDrawnSymbols[kLastElement + 1] = {
    "",   "H",  "He", "Li", "Be", "B",  "C",    "N",    "O",    "F",    "Ne", "Na", "Mg", "Al", "Si", "P",
    "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti",   "V",    "Cr",   "Mn",   "Fe", "Co", "Ni", "Cu", "Zn", "Ga",
    "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr",   "Y",    "Zr",   "Nb",   "Mo", "Tc", "Ru", "Rh", "Pd", "Ag",
    "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe",   "Cs",   "Ba",   "La*",  "Ce", "Pr", "Nd", "Pm", "Sm", "Eu",
    "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb",   "Lu",   "Hf",   "Ta",   "W",  "Re", "Os", "Ir", "Pt", "Au",
    "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn",   "Fr",   "Ra",   "Ac**", "Th", "Pa", "U",  "Np", "Pu", "Am",
    "Cm", "Bk", "Cf", "Es", "Fm", "Md", "(No)", "(Lr)", "(Ku)", "(Ns)", "",   "",
};

// Symbol colours by block, by the symbols as listed for each colour.
const char *const kSBlock[] = {"H", "He", "Li", "Be", "Na", "Mg", "K", "Ca", "Rb", "Sr", "Cs", "Ba", "Fr", "Ra"};
// Spelled without asterisks or parentheses, because block() looks symbols up after bareSymbol has
// stripped them. The same holds for the other two lists.
const char *const kPBlock[] = {"B",  "C",  "N",  "O",  "F",  "Ne", "Al", "Si", "P",  "S",
                               "Cl", "Ar", "Ga", "Ge", "As", "Se", "Br", "Kr", "In", "Sn",
                               "Sb", "Te", "I",  "Xe", "Tl", "Pb", "Bi", "Po", "At", "Rn"};
// La and Ac belong here although they are drawn as "La*" and "Ac**". They stand in the main block,
// not in the strips, and so lie outside the F ranges.
const char *const kDBlock[] = {"Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Y",
                               "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "La", "Hf",
                               "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Ac"};
// Matched by number, since their bare symbols "Ku" and "Ns" are in none of the symbol lists and
// would otherwise end as Block::None.
constexpr int kDBlockNumbers[] = {104, 105}; // drawn (Ku) and (Ns)
// Both ends are included, unlike the half-open pixel spans.
constexpr int kFBlockRanges[][2] = {{58, 71}, {90, 103}};

// The drawn symbol without its asterisks and parentheses.
QString bareSymbol(int number)
{
    // remove() takes out every occurrence, so "Ac**" becomes "Ac" and "(Ku)" becomes "Ku". A
    // number outside the table has an empty drawn symbol and stays empty here.
    QString symbol = drawnSymbol(number);
    symbol.remove(u'*').remove(u'(').remove(u')');
    return symbol;
}

// Taking the array by reference lets N be deduced, so a symbol list can grow without a separate
// count to maintain.
template<std::size_t N>
bool listed(const char *const (&symbols)[N], const QString &symbol)
{
    for (const char *s : symbols) {
        if (symbol == QLatin1String(s))
            return true;
    }
    return false;
}

// Index of the half-open span [left[i], right[i]) holding value, or -1.
template<std::size_t N>
int spanOf(const int (&left)[N], const int (&right)[N], int value)
{
    // Half-open spans give a shared line to the later cell: among the columns, 78 is in span 0 and
    // 79 in span 1. Both arrays must have the same length, which the single N enforces.
    for (std::size_t i = 0; i < N; ++i) {
        if (value >= left[i] && value < right[i])
            return int(i);
    }
    return -1;
}

} // namespace

// The texts hold Cyrillic letters and are decoded as UTF-8. An index outside 0..114 gives a null
// string instead of reading past the table.
QString capName(int index)
{
    return index >= 0 && index < kNameCount ? QString::fromUtf8(kLists[index].capName) : QString();
}

QString name(int index)
{
    return index >= 0 && index < kNameCount ? QString::fromUtf8(kLists[index].name) : QString();
}

// Bounded by the shorter list's own count, so the nullptr rows are not read: index 105 gives "-",
// index 106 an empty string.
QString meltingTemperature(int index)
{
    return index >= 0 && index < kTemperatureCount ? QString::fromUtf8(kLists[index].temperature) : QString();
}

// Row and column are not checked here; the caller must keep them within 0..9 and 0..10.
int mainGrid(int row, int column)
{
    return kMainGrid[row][column];
}

const char *columnName(int column)
{
    return kColumnNames[column];
}

// Neighbouring cells report the same line: row 0, column 0 gives left 28, top 28, right 79, bottom
// 61, and column 1 begins at that 79. The indices must be in range, as for mainGrid.
Lines mainLines(int row, int column)
{
    return {kColumnLeft[column], kRowTop[row], kColumnRight[column], kRowBottom[row]};
}

// The list is built once, on the first call, and the same vector is returned after that, so
// callers may keep the reference.
const std::vector<Segment> &drawnLines()
{
    static const std::vector<Segment> lines = [] {
        std::vector<Segment> l;
        // Horizontal and vertical lines differ only in the flag and in what the coordinates mean:
        // `at` is y here, with x0 and x1 along it, while v puts x in `at`.
        const auto h = [&](int y, int x0, int x1) {
            l.push_back({QStringLiteral("y %1 from x %2").arg(y).arg(x0), false, y, x0, x1});
        };
        const auto v = [&](int x, int y0, int y1) {
            l.push_back({QStringLiteral("x %1 from y %2").arg(x).arg(y0), true, x, y0, y1});
        };
        // These cross the whole width from the outline's left line at 9, period column included,
        // because a period begins or ends at each.
        for (int y : {12, 28, 61, 94, 127, 193, 259, 325, 358})
            h(y, 9, 589);
        for (int y : {160, 226, 292}) // no period ends here
            h(y, 28, 589);
        // These run unbroken from the header's top line to the block's bottom line.
        for (int x : {9, 28, 79, 130, 181, 232, 283, 334, 385, 589})
            v(x, 12, 358);
        // The lines inside group VIII exist only in the rows that hold its triads, such as Fe, Co
        // and Ni at y 127, so each is a separate piece one row high.
        for (int x : {436, 487})
            for (int top : {127, 193, 259})
                v(x, top, top + 33);
        // Starts below the header, since VIII is a single heading over four columns, and stops at
        // 325, since the last row has no cells beyond column VII.
        v(538, 28, 325);
        // Each strip is a closed box, 33 pixels high, with its own top, bottom and column lines.
        for (int top : {396, 460}) {
            h(top, 9, 589);
            h(top + 33, 9, 589);
            for (int x : {9, 50, 91, 132, 173, 214, 255, 296, 337, 378, 419, 460, 501, 542, 589})
                v(x, top, top + 33);
        }
        return l;
    }();
    return lines;
}

// The counterpart of drawnLines: a line drawn too far shows up here. The two lists must be kept in
// step, because a stretch that gains a line there has to leave this one.
const std::vector<Segment> &undividedGaps()
{
    static const std::vector<Segment> gaps = [] {
        std::vector<Segment> g;
        for (int x : {436, 487}) {
            // The seven rows in which x 436 and 487 carry no line, the rest of the ten having
            // their pieces in drawnLines. From top + 1 to top + 32 leaves out the horizontal lines
            // at top and top + 33.
            for (int top : {28, 61, 94, 160, 226, 292, 325})
                g.push_back({QStringLiteral("x %1 in the row from y %2").arg(x).arg(top), true, x, top + 1, top + 32});
            // Above the header "VIII", which stands on x 487.
            g.push_back({QStringLiteral("header at x %1").arg(x), true, x, 13, 15});
        }
        // Pixels 326 to 357 lie strictly between the horizontal lines at 325 and 358.
        g.push_back({QStringLiteral("row 10 at x 538"), true, 538, 326, 357});
        g.push_back({QStringLiteral("header at x 538"), true, 538, 13, 27});
        // Periods IV to VI span two rows; their numerals stand across the
        // middle, so only beside them is there room to look.
        for (int y : {160, 226, 292}) {
            // Two pixels at each side: 10 and 11 follow the outline's line at 9, and 26 and 27
            // precede the column's right line at 28.
            g.push_back({QStringLiteral("period column at y %1, left").arg(y), false, y, 10, 11});
            g.push_back({QStringLiteral("period column at y %1, right").arg(y), false, y, 26, 27});
        }
        return g;
    }();
    return gaps;
}

ContactLabel contactLabel(int index)
{
    static const ContactLabel labels[kContactLabelCount] = {
        {QStringLiteral("www.kelvarion.example"), QRect(114, 502, 121, 17)},
        {QStringLiteral("kv@kelvarion.example"), QRect(247, 502, 97, 17)},
        {QStringLiteral("tm@kelvarion.example"), QRect(357, 502, 97, 17)},
    };
    // An index outside the three labels gives an empty text and a null rectangle.
    return index >= 0 && index < kContactLabelCount ? labels[index] : ContactLabel{};
}

bool inSeriesStrip(int number)
{
    // La (57) and Ac (89) are left out: their cells are in the main block, just before 72 and 104.
    return (number >= 58 && number <= 71) || (number >= 90 && number <= 103);
}

// Looks in the strips first, then searches the grid. The number must be an atomic number, because
// 0 marks the grid's empty places.
Lines linesOf(int number)
{
    for (const Strip &strip : kStrips) {
        const int i = number - strip.first;
        if (i >= 0 && i < kSeriesLength)
            return {kSeriesLeft[i], strip.top, kSeriesRight[i], strip.bottom};
    }
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (kMainGrid[row][column] == number)
                return mainLines(row, column);
        }
    }
    // A number that has no cell, such as 108, gets four zeros.
    return {};
}

int deviceLineWidth(qreal ratio)
{
    const DeviceLines *lines = deviceLinesAt(ratio);
    // -1 tells the caller that the reference has no such ratio, so it can't be mistaken for a
    // thickness.
    return lines ? lines->width : -1;
}

int deviceLine(int logical, qreal ratio)
{
    const DeviceLines *lines = deviceLinesAt(ratio);
    // The position in kLogicalLines is the index into the ratio's own list. One table serves x and
    // y alike, so a coordinate means the same on either axis.
    const int *const found = std::find(std::begin(kLogicalLines), std::end(kLogicalLines), logical);
    // Both lookups must succeed: 79 at ratio 1.5 gives 119, but 80, which is no line, gives -1 at
    // every ratio.
    return lines && found != std::end(kLogicalLines) ? lines->at[found - std::begin(kLogicalLines)] : -1;
}

int elementAt(QPoint point)
{
    const int row = spanOf(kRowTop, kRowBottom, point.y());
    const int column = spanOf(kColumnLeft, kColumnRight, point.x());
    // A place without a cell returns its 0 directly. Point (79, 61) falls in row 1, column 1, and
    // gives 4.
    if (row >= 0 && column >= 0)
        return kMainGrid[row][column];
    for (const Strip &strip : kStrips) {
        if (point.y() >= strip.top && point.y() < strip.bottom) {
            const int i = spanOf(kSeriesLeft, kSeriesRight, point.x());
            // Beside the strip, left of 9 or from 589 on, there is no element. At x 542 in the
            // upper strip the index is 13, which gives 58 + 13 = 71.
            return i < 0 ? 0 : strip.first + i;
        }
    }
    return 0;
}

QString drawnSymbol(int number)
{
    // The array has a placeholder at 0 so that the atomic number is the subscript; the range check
    // keeps 0 and numbers above kLastElement from reaching it.
    return number >= kFirstElement && number <= kLastElement ? QString::fromLatin1(kDrawnSymbols[number]) : QString();
}

QString cellName(int number)
{
    const QString symbol = bareSymbol(number);
    // A cell without a symbol is named by its number, which keeps the names of such cells
    // distinct.
    return QStringLiteral("cmd") + (symbol.isEmpty() ? QString::number(number) : symbol);
}

// Numbers are tested before symbols, so the strips' elements and 104 and 105 are settled without a
// list entry. The remaining ones are looked up by bare symbol.
Block block(int number)
{
    for (const auto &range : kFBlockRanges) {
        if (number >= range[0] && number <= range[1])
            return Block::F;
    }
    for (int n : kDBlockNumbers) {
        if (number == n)
            return Block::D;
    }
    const QString symbol = bareSymbol(number);
    if (symbol.isEmpty())
        return Block::None;
    if (listed(kSBlock, symbol))
        return Block::S;
    if (listed(kPBlock, symbol))
        return Block::P;
    if (listed(kDBlock, symbol))
        return Block::D;
    return Block::None;
}

QRgb symbolColour(Block block)
{
    // Having no default lets a compiler warn when a new Block value is not handled. F and None
    // fall out of the switch to black.
    switch (block) {
    case Block::S: return qRgb(204, 0, 102);
    case Block::P: return qRgb(204, 0, 0);
    case Block::D: return qRgb(0, 0, 204);
    case Block::F:
    case Block::None: break;
    }
    return kBlack;
}

void addElementRows()
{
    // Qt Test needs the column before any row is added. The test that uses these rows must fetch
    // "number" as an int.
    QTest::addColumn<int>("number");
    for (int number = kFirstElement; number <= kLastElement; ++number)
        QTest::addRow("%s %d", qPrintable(cellName(number)), number) << number;
}

QString areaAt(QPoint p)
{
    // The checks go from the most specific to the least, and the later ones rely on the earlier
    // ones having failed.
    if (const int number = elementAt(p))
        return QStringLiteral("%1 %2").arg(cellName(number)).arg(number);
    const int row = spanOf(kRowTop, kRowBottom, p.y());
    const int column = spanOf(kColumnLeft, kColumnRight, p.x());
    // Inside the block but with no element, so the place is empty: (100, 40) gives "empty place
    // row 1 II". Rows are counted from 1 here, though the grid counts from 0.
    if (row >= 0 && column >= 0)
        return QStringLiteral("empty place row %1 %2").arg(row + 1).arg(kColumnNames[column]);
    if (p.y() >= 12 && p.y() < 28 && p.x() >= 28 && p.x() < 589) {
        static const char *const groups[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
        // The x range checked above lies wholly within the columns, so spanOf can't return -1
        // here. Columns 7 to 10 are all capped to 7, "VIII".
        return QStringLiteral("header %1").arg(groups[std::min(spanOf(kColumnLeft, kColumnRight, p.x()), 7)]);
    }
    // Reuses the row found above, so both rows of a two-row period give one numeral: y 200 is row
    // 5 and y 230 row 6, both "V".
    if (row >= 0 && p.x() >= 9 && p.x() < 28)
        return QStringLiteral("period %1").arg(kRowPeriod[row]);
    // Starts at 359 because 358 is the block's bottom line. Only y decides, so a point beside the
    // caption's text counts as caption too.
    if (p.y() >= 359 && p.y() < 396)
        return QStringLiteral("caption * лантаноиды");
    if (p.y() >= 429 && p.y() < 460)
        return QStringLiteral("caption ** актиноиды");
    if (p.y() >= 12 && p.y() < 28 && p.x() >= 9 && p.x() < 28)
        return QStringLiteral("corner above the periods");
    return QStringLiteral("outline and background");
}

} // namespace kelvarion::reference

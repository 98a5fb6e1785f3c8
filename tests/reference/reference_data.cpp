#include "reference_data.h"

#include <algorithm>

namespace kelvarion::reference {
namespace {

// Index, lstCapName, lstName, lstMT (nullptr past the end of lstMT).
struct ListRow
{
    int index;
    const char *capName;
    const char *name;
    const char *temperature;
};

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

const char *const kColumnNames[kColumns] = {"I",   "II",     "III",    "IV",     "V",     "VI",
                                            "VII", "VIII-1", "VIII-2", "VIII-3", "VIII-4"};
constexpr int kColumnLeft[kColumns] = {28, 79, 130, 181, 232, 283, 334, 385, 436, 487, 538};
constexpr int kColumnRight[kColumns] = {79, 130, 181, 232, 283, 334, 385, 436, 487, 538, 589};
constexpr int kRowTop[kRows] = {28, 61, 94, 127, 160, 193, 226, 259, 292, 325};
constexpr int kRowBottom[kRows] = {61, 94, 127, 160, 193, 226, 259, 292, 325, 358};
const char *const kRowPeriod[kRows] = {"I", "II", "III", "IV", "IV", "V", "V", "VI", "VI", "VII"};

// The lanthanide and actinide rows: fourteen columns, the last one wider.
constexpr int kSeriesLength = 14;
constexpr int kSeriesLeft[kSeriesLength] = {9, 50, 91, 132, 173, 214, 255, 296, 337, 378, 419, 460, 501, 542};
constexpr int kSeriesRight[kSeriesLength] = {50, 91, 132, 173, 214, 255, 296, 337, 378, 419, 460, 501, 542, 589};
struct Strip
{
    int top, bottom, first;
};
constexpr Strip kStrips[2] = {{396, 429, 58}, {460, 493, 90}};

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
const char *const kPBlock[] = {"B",  "C",  "N",  "O",  "F",  "Ne", "Al", "Si", "P",  "S",
                               "Cl", "Ar", "Ga", "Ge", "As", "Se", "Br", "Kr", "In", "Sn",
                               "Sb", "Te", "I",  "Xe", "Tl", "Pb", "Bi", "Po", "At", "Rn"};
const char *const kDBlock[] = {"Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Y",
                               "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "La", "Hf",
                               "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Ac"};
constexpr int kDBlockNumbers[] = {104, 105}; // drawn (Ku) and (Ns)
constexpr int kFBlockRanges[][2] = {{58, 71}, {90, 103}};

// The drawn symbol without its asterisks and parentheses.
QString bareSymbol(int number)
{
    QString symbol = drawnSymbol(number);
    symbol.remove(u'*').remove(u'(').remove(u')');
    return symbol;
}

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
    for (std::size_t i = 0; i < N; ++i) {
        if (value >= left[i] && value < right[i])
            return int(i);
    }
    return -1;
}

} // namespace

QString capName(int index)
{
    return index >= 0 && index < kNameCount ? QString::fromUtf8(kLists[index].capName) : QString();
}

QString name(int index)
{
    return index >= 0 && index < kNameCount ? QString::fromUtf8(kLists[index].name) : QString();
}

QString meltingTemperature(int index)
{
    return index >= 0 && index < kTemperatureCount ? QString::fromUtf8(kLists[index].temperature) : QString();
}

int mainGrid(int row, int column)
{
    return kMainGrid[row][column];
}

const char *columnName(int column)
{
    return kColumnNames[column];
}

Lines mainLines(int row, int column)
{
    return {kColumnLeft[column], kRowTop[row], kColumnRight[column], kRowBottom[row]};
}

bool inSeriesStrip(int number)
{
    return (number >= 58 && number <= 71) || (number >= 90 && number <= 103);
}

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
    return {};
}

int elementAt(QPoint point)
{
    const int row = spanOf(kRowTop, kRowBottom, point.y());
    const int column = spanOf(kColumnLeft, kColumnRight, point.x());
    if (row >= 0 && column >= 0)
        return kMainGrid[row][column];
    for (const Strip &strip : kStrips) {
        if (point.y() >= strip.top && point.y() < strip.bottom) {
            const int i = spanOf(kSeriesLeft, kSeriesRight, point.x());
            return i < 0 ? 0 : strip.first + i;
        }
    }
    return 0;
}

QString drawnSymbol(int number)
{
    return number >= kFirstElement && number <= kLastElement ? QString::fromLatin1(kDrawnSymbols[number]) : QString();
}

QString cellName(int number)
{
    const QString symbol = bareSymbol(number);
    return QStringLiteral("cmd") + (symbol.isEmpty() ? QString::number(number) : symbol);
}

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
    switch (block) {
    case Block::S: return qRgb(204, 0, 102);
    case Block::P: return qRgb(204, 0, 0);
    case Block::D: return qRgb(0, 0, 204);
    case Block::F:
    case Block::None: break;
    }
    return kBlack;
}

QString areaAt(QPoint p)
{
    if (const int number = elementAt(p))
        return QStringLiteral("%1 %2").arg(cellName(number)).arg(number);
    const int row = spanOf(kRowTop, kRowBottom, p.y());
    const int column = spanOf(kColumnLeft, kColumnRight, p.x());
    if (row >= 0 && column >= 0)
        return QStringLiteral("empty place row %1 %2").arg(row + 1).arg(kColumnNames[column]);
    if (p.y() >= 12 && p.y() < 28 && p.x() >= 28 && p.x() < 589) {
        static const char *const groups[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
        return QStringLiteral("header %1").arg(groups[std::min(spanOf(kColumnLeft, kColumnRight, p.x()), 7)]);
    }
    if (row >= 0 && p.x() >= 9 && p.x() < 28)
        return QStringLiteral("period %1").arg(kRowPeriod[row]);
    if (p.y() >= 359 && p.y() < 396)
        return QStringLiteral("caption * лантаноиды");
    if (p.y() >= 429 && p.y() < 460)
        return QStringLiteral("caption ** актиноиды");
    if (p.y() >= 12 && p.y() < 28 && p.x() >= 9 && p.x() < 28)
        return QStringLiteral("corner above the periods");
    return QStringLiteral("frame and background");
}

} // namespace kelvarion::reference

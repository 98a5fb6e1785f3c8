// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drawn table at ratio 1, pixel for pixel. Glyphs differ from one version
// of a face to the next, so there are two comparisons:
// - against the reviewed reference image of the face file the picture is
//   drawn in (tests/reference/table-pictures.txt lists them by the face's id),
//   skipped for a face with none;
// - for any face, against the lines and fills of a reviewed reference with
//   every text drawn in that face where the layout puts it, in its colour.
// With --update REFERENCE_DIR DIFF it writes the picture drawn now as the
// reference of its face, and an image of what changed, and says where: the
// deliberate way to change a reference or to make one for a new face.
#include "table_window/picture/table_picture.h"
#include "tests/reference/reference_data.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

using namespace kelvarion;
namespace ref = kelvarion::reference;

namespace {

const QString kReferenceDir = QStringLiteral(KELVARION_REFERENCE_DIR);
const QString kIndexName = QStringLiteral("table-pictures.txt");

// The face file the picture's texts are drawn from, as the toolkit loaded it.
struct Face
{
    QString family;
    QString style;
    QString version; // the face's own version string, "Version 2.1.5"
    QString id; // from the tables that shape and hint the glyphs

    QString name() const { return QStringLiteral("%1 %2, %3").arg(family, style, version); }
};

// Name record 5 (the version) of an sfnt 'name' table, in Windows Unicode or
// Macintosh Roman.
QString nameTableVersion(const QByteArray &table)
{
    const auto u16 = [&table](int at) {
        return at + 2 <= table.size() ? int(qFromBigEndian<quint16>(table.constData() + at)) : -1;
    };
    const int count = u16(2);
    const int strings = u16(4);
    for (int i = 0; i < count; ++i) {
        const int record = 6 + 12 * i;
        if (u16(record + 6) != 5)
            continue;
        const int platform = u16(record);
        const int length = u16(record + 8);
        const int offset = strings + u16(record + 10);
        if (length < 0 || offset + length > table.size())
            continue;
        const QByteArray text = table.mid(offset, length);
        if (platform == 3) {
            QString version;
            for (int c = 0; c + 1 < text.size(); c += 2)
                version += QChar(qFromBigEndian<quint16>(text.constData() + c));
            return version.trimmed();
        }
        if (platform == 1)
            return QString::fromLatin1(text).trimmed();
    }
    return QStringLiteral("no version");
}

Face pictureFace()
{
    const QRawFont raw = QRawFont::fromFont(TablePicture::typeface());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char *tag : {"head", "maxp", "cmap", "glyf", "loca", "hmtx", "hhea", "cvt ", "fpgm", "prep", "gasp",
                            "kern", "GPOS", "GSUB"}) {
        const QByteArray table = raw.fontTable(tag);
        hash.addData(QByteArray(tag) + QByteArray::number(table.size()) + ':');
        hash.addData(table);
    }
    return {raw.familyName(), raw.styleName(), nameTableVersion(raw.fontTable("name")),
            QString::fromLatin1(hash.result().toHex().left(16))};
}

// The reference images listed: "ID FILE DESCRIPTION", by id.
QMap<QString, QString> referenceImages()
{
    QMap<QString, QString> images;
    QFile index(kReferenceDir + u'/' + kIndexName);
    if (!index.open(QIODevice::ReadOnly | QIODevice::Text))
        return images;
    while (!index.atEnd()) {
        const QString line = QString::fromUtf8(index.readLine()).trimmed();
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (line.startsWith(u'#') || fields.size() < 2)
            continue;
        images.insert(fields[0], kReferenceDir + u'/' + fields[1]);
    }
    return images;
}

QImage loaded(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

QImage drawnNow()
{
    return TablePicture::image(1).convertToFormat(QImage::Format_RGB32);
}

struct Difference
{
    int pixels = 0;
    QMap<QString, int> areas; // differing pixels by cell, header, numeral or caption
    QImage image; // the reference faded, differing pixels in magenta

    // The areas, most changed first; a wholesale change names the first few.
    QString where() const
    {
        constexpr int kNamed = 20;
        QList<std::pair<int, QString>> byPixels;
        for (auto it = areas.cbegin(); it != areas.cend(); ++it)
            byPixels.append({-it.value(), it.key()});
        std::sort(byPixels.begin(), byPixels.end());
        QStringList parts;
        for (int i = 0; i < byPixels.size() && i < kNamed; ++i)
            parts << QStringLiteral("%1 (%2 px)").arg(byPixels[i].second).arg(-byPixels[i].first);
        if (byPixels.size() > kNamed)
            parts << QStringLiteral("and %1 more areas").arg(byPixels.size() - kNamed);
        return parts.join(QStringLiteral(", "));
    }
};

Difference compare(const QImage &reference, const QImage &drawn)
{
    Difference difference;
    difference.image = QImage(drawn.size(), QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const bool known = reference.valid(x, y);
            const QRgb was = known ? reference.pixel(x, y) : qRgb(255, 255, 255);
            if (known && was == drawn.pixel(x, y)) {
                const int grey = 160 + qGray(was) * 95 / 255;
                difference.image.setPixel(x, y, qRgb(grey, grey, grey));
                continue;
            }
            ++difference.pixels;
            ++difference.areas[ref::areaAt(QPoint(x, y))];
            difference.image.setPixel(x, y, qRgb(255, 0, 255));
        }
    }
    return difference;
}

// Saves the picture drawn now, what it was held to and the difference beside
// the test, and says where to look.
QString failureMessage(const Difference &difference, const QImage &drawn, const QImage &expected,
                       const QString &against, const QString &stem)
{
    const QString actualPath = QDir::current().absoluteFilePath(stem + QStringLiteral(".actual.png"));
    const QString expectedPath = QDir::current().absoluteFilePath(stem + QStringLiteral(".expected.png"));
    const QString diffPath = QDir::current().absoluteFilePath(stem + QStringLiteral(".diff.png"));
    drawn.save(actualPath);
    expected.save(expectedPath);
    difference.image.save(diffPath);
    return QStringLiteral("%1 pixels differ from %2, in %3. Drawn now: %4; expected: %5; what differs: %6.")
        .arg(difference.pixels)
        .arg(against, difference.where(), actualPath, expectedPath, diffPath);
}

// ---- The layout, typed in: where each text goes and how high its letters are.

using ref::kGroupEdges;
using ref::kHeaderBottom;
using ref::kHeaderTop;
using ref::kOutlineLeft;
using ref::kPeriodColumnRight;
using ref::kPeriodEdges;
const char *const kRomans[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};

struct Caption
{
    const char *text;
    int centreX;
    int baseline;
    QRect area; // the blank around it that nothing else is drawn in
};
const Caption kCaptions[] = {
    {"* лантаноиды", 296, 386, QRect(QPoint(150, 359), QPoint(442, 395))},
    {"** актиноиды", 296, 450, QRect(QPoint(150, 430), QPoint(442, 459))},
};

constexpr int kSymbolCapHeight = 12;
constexpr int kNumberDigitHeight = 8;
constexpr int kNumeralHeight = 9;
constexpr int kCaptionXHeight = 7;
constexpr int kSymbolGapLeft = 8; // blank pixels after the left line; 4 in the strips
constexpr int kSeriesSymbolGapLeft = 4;
constexpr int kSymbolBaselineAbove = 7; // blank rows between the letters and the bottom line
constexpr int kNumberGapRight = 5;
constexpr int kNumberGapAbove = 5; // 4 in the strips
constexpr int kSeriesNumberGapAbove = 4;

// Texts are drawn at whole pixels, nudged an eighth into the pixel.
QPointF at(int x, int y)
{
    return QPointF(x + 0.125, y + 0.125);
}

// The picture's face at the pixel size nearest the face's own estimate at
// which the sample letter's hinted ink is inkHeight high; none if no size
// near it is, a face the layout cannot be drawn in.
std::optional<QFont> withInkHeight(const QPaintDevice *device, int inkHeight, const QString &sample)
{
    QFont font = TablePicture::typeface();
    font.setPixelSize(100);
    const QFontMetricsF at100(font, device);
    const qreal perPixel = (sample == QLatin1String("H") ? at100.capHeight() : at100.xHeight()) / 100;
    const int estimate = qMax(1, qRound(inkHeight / perPixel));
    for (const int size : {estimate, estimate + 1, estimate - 1, estimate + 2, estimate - 2}) {
        font.setPixelSize(qMax(1, size));
        if (qRound(QFontMetricsF(font, device).tightBoundingRect(sample).height()) == inkHeight)
            return font;
    }
    return std::nullopt;
}

QRgb colourOf(int number)
{
    const ref::Block block = ref::block(number);
    return block == ref::Block::F || block == ref::Block::None ? ref::kBlack : ref::symbolColour(block);
}

// Centred in the blank between four lines, its letters moved closer when it
// is wider than the blank less a pixel either side.
void drawCentredIn(QPainter &painter, const QString &text, QRect lines)
{
    QFont font = painter.font();
    const qreal room = lines.width() - 4;
    QRectF ink = QFontMetricsF(font, painter.device()).tightBoundingRect(text);
    if (ink.width() > room && text.size() > 1) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, -std::ceil(ink.width() - room) / (text.size() - 1));
        ink = QFontMetricsF(font, painter.device()).tightBoundingRect(text);
    }
    const QPointF middle((lines.left() + 1 + lines.right()) / 2.0, (lines.top() + 1 + lines.bottom()) / 2.0);
    painter.save();
    painter.setFont(font);
    painter.drawText(at(qRound(middle.x() - ink.center().x()), qRound(middle.y() - ink.center().y())), text);
    painter.restore();
}

// The reference's lines and fills, with every place a text may take blanked
// and the texts drawn there anew in the picture's face.
QImage expectedInThisFace(const QImage &reference, QString *error)
{
    QImage expected = reference.copy();
    const std::optional<QFont> numeralFont = withInkHeight(&expected, kNumeralHeight, QStringLiteral("H"));
    const std::optional<QFont> captionFont = withInkHeight(&expected, kCaptionXHeight, QStringLiteral("x"));
    const std::optional<QFont> symbolFont = withInkHeight(&expected, kSymbolCapHeight, QStringLiteral("H"));
    const std::optional<QFont> numberFont = withInkHeight(&expected, kNumberDigitHeight, QStringLiteral("H"));
    if (!numeralFont || !captionFont || !symbolFont || !numberFont) {
        *error = QStringLiteral("no pixel size of the face gives letters %1, %2, %3 and %4 px high")
                     .arg(kNumeralHeight)
                     .arg(kCaptionXHeight)
                     .arg(kSymbolCapHeight)
                     .arg(kNumberDigitHeight);
        return {};
    }
    QPainter painter(&expected);
    const QColor background = QColor::fromRgb(ref::kBackground);

    QList<QRect> headers, periods;
    for (int group = 0; group < 8; ++group)
        headers << QRect(QPoint(kGroupEdges[group], kHeaderTop), QPoint(kGroupEdges[group + 1], kHeaderBottom));
    for (int period = 0; period < 7; ++period)
        periods << QRect(QPoint(kOutlineLeft, kPeriodEdges[period]),
                         QPoint(kPeriodColumnRight, kPeriodEdges[period + 1]));
    for (const QRect &lines : headers + periods)
        painter.fillRect(lines.adjusted(1, 1, -1, -1), background);
    for (const Caption &caption : kCaptions)
        painter.fillRect(caption.area, background);
    for (int number = ref::kFirstElement; number <= ref::kLastElement; ++number)
        painter.fillRect(ref::linesOf(number).interior(), background);

    painter.setPen(QColor::fromRgb(ref::kBlack));
    painter.setFont(*numeralFont);
    for (int i = 0; i < int(headers.size()); ++i)
        drawCentredIn(painter, QString::fromLatin1(kRomans[i]), headers[i]);
    for (int i = 0; i < int(periods.size()); ++i)
        drawCentredIn(painter, QString::fromLatin1(kRomans[i]), periods[i]);

    painter.setFont(*captionFont);
    for (const Caption &caption : kCaptions) {
        const QString text = QString::fromUtf8(caption.text);
        const QRectF ink = QFontMetricsF(painter.font(), &expected).tightBoundingRect(text);
        painter.drawText(at(qRound(caption.centreX - ink.center().x()), caption.baseline), text);
    }

    for (int number = ref::kFirstElement; number <= ref::kLastElement; ++number) {
        const ref::Lines lines = ref::linesOf(number);
        const bool inStrip = ref::inSeriesStrip(number);
        const QString symbol = ref::drawnSymbol(number);
        if (!symbol.isEmpty()) {
            const QRectF ink = QFontMetricsF(*symbolFont, &expected).tightBoundingRect(symbol);
            const int gap = inStrip ? kSeriesSymbolGapLeft : kSymbolGapLeft;
            painter.setFont(*symbolFont);
            painter.setPen(QColor::fromRgb(colourOf(number)));
            painter.drawText(at(qRound(lines.left + 1 + gap - ink.left()), lines.bottom - kSymbolBaselineAbove),
                             symbol);
        }
        const QString digits = QString::number(number);
        const QRectF ink = QFontMetricsF(*numberFont, &expected).tightBoundingRect(digits);
        const int gapAbove = inStrip ? kSeriesNumberGapAbove : kNumberGapAbove;
        painter.setFont(*numberFont);
        painter.setPen(QColor::fromRgb(ref::kBlack));
        painter.drawText(
            at(qRound(lines.right - kNumberGapRight - ink.right()), qRound(lines.top + 1 + gapAbove - ink.top())),
            digits);
    }
    return expected;
}

QString slug(const QString &text)
{
    return text.toLower().replace(QRegularExpression(QStringLiteral("[^a-z0-9.]+")), QStringLiteral("-"));
}

// Writes the picture drawn now as the reference of its face, listing a new
// face in the index.
int update(const QString &referenceDir, const QString &diffPath)
{
    const Face face = pictureFace();
    const QImage drawn = drawnNow();
    QString path = referenceImages().value(face.id);
    const bool listed = !path.isEmpty();
    if (!listed) {
        path = referenceDir
            + QStringLiteral("/table-picture-1-%1-%2.png")
                  .arg(slug(face.family + u' ' + face.style), slug(face.version.section(u' ', -1)));
    }
    // A new face is shown against the reference of another, glyph by glyph.
    const QMap<QString, QString> references = referenceImages();
    const QString against = listed || references.isEmpty() ? path : references.first();
    const Difference difference = compare(loaded(against), drawn);
    const bool unchanged = listed && difference.pixels == 0; // the file stays as it is, byte for byte
    if ((!unchanged && !drawn.save(path)) || !difference.image.save(diffPath)) {
        std::fprintf(stderr, "cannot write %s or %s\n", qPrintable(path), qPrintable(diffPath));
        return 1;
    }
    if (!listed) {
        QFile index(referenceDir + u'/' + kIndexName);
        const QString line = QStringLiteral("%1 %2 %3\n").arg(face.id, QFileInfo(path).fileName(), face.name());
        if (!index.open(QIODevice::Append | QIODevice::Text) || index.write(line.toUtf8()) < 0) {
            std::fprintf(stderr, "cannot add %s to %s\n", qPrintable(face.id), qPrintable(index.fileName()));
            return 1;
        }
        std::printf("a new face, %s (id %s), listed in %s\n", qPrintable(face.name()), qPrintable(face.id),
                    qPrintable(index.fileName()));
    }
    std::printf("%d pixels differ from %s%s%s\n%s %s\nwhat differs: %s\n", difference.pixels,
                qPrintable(QFileInfo(against).fileName()), difference.pixels ? ", in " : "",
                qPrintable(difference.where()), unchanged ? "kept" : "wrote", qPrintable(path), qPrintable(diffPath));
    return 0;
}

} // namespace

class TestPictureReference : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawnAsTheReferenceOfItsFace();
    void textsLinesAndFillsAsTheLayoutSays_data();
    void textsLinesAndFillsAsTheLayoutSays();

private:
    Face m_face;
    QMap<QString, QString> m_references;
    QImage m_drawn;
};

void TestPictureReference::initTestCase()
{
    m_face = pictureFace();
    m_references = referenceImages();
    QVERIFY2(!m_references.isEmpty(), qPrintable(kReferenceDir + u'/' + kIndexName));
    m_drawn = drawnNow();
    qInfo("The picture's face: %s, id %s", qPrintable(m_face.name()), qPrintable(m_face.id));
}

void TestPictureReference::drawnAsTheReferenceOfItsFace()
{
    const QString path = m_references.value(m_face.id);
    if (path.isEmpty()) {
        QSKIP(qPrintable(QStringLiteral("No reviewed reference image for the picture's face, %1 (id %2); the "
                                        "layout comparison still runs. To make one: cmake --build BUILD --target "
                                        "update-reference-picture, look at the image it writes and at "
                                        "BUILD/tests/table-picture-1.diff.png, and commit the image with its line "
                                        "in tests/reference/%3.")
                             .arg(m_face.name(), m_face.id, kIndexName)));
    }
    const QImage reference = loaded(path);
    QVERIFY2(!reference.isNull(), qPrintable(path));
    QCOMPARE(m_drawn.size(), reference.size());
    const Difference difference = compare(reference, m_drawn);
    if (difference.pixels != 0) {
        QFAIL(qPrintable(failureMessage(difference, m_drawn, reference, path, QStringLiteral("table-picture-1"))
                         + QStringLiteral(" If the change is meant: cmake --build BUILD --target "
                                          "update-reference-picture")));
    }
}

// Held to each reviewed reference's lines and fills in turn: they are the
// same whatever face the texts were drawn in.
void TestPictureReference::textsLinesAndFillsAsTheLayoutSays_data()
{
    QTest::addColumn<QString>("reference");
    for (const QString &path : m_references)
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void TestPictureReference::textsLinesAndFillsAsTheLayoutSays()
{
    QFETCH(QString, reference);
    const QImage lines = loaded(reference);
    QVERIFY2(!lines.isNull(), qPrintable(reference));
    QCOMPARE(m_drawn.size(), lines.size());
    QString error;
    const QImage expected = expectedInThisFace(lines, &error);
    QVERIFY2(error.isEmpty(), qPrintable(m_face.name() + QStringLiteral(": ") + error));
    const Difference difference = compare(expected, m_drawn);
    if (difference.pixels != 0) {
        QFAIL(qPrintable(failureMessage(
            difference, m_drawn, expected,
            QStringLiteral("the lines and fills of %1 with the texts in %2").arg(reference, m_face.name()),
            QStringLiteral("table-picture-1-layout"))));
    }
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--update") == 0)
        return update(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestPictureReference test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_picture_reference.moc"

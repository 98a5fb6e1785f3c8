// The drawn table, pixel for pixel at ratio 1, against a reviewed reference
// image, so that a changed text, colour or line shows wherever it is. With
// --update PNG DIFF it writes the picture drawn now as the new reference, and
// an image of what changed, and says where: the deliberate way to change it.
#include "table_window/picture/table_picture.h"
#include "tests/reference/reference_data.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace kelvarion;
namespace ref = kelvarion::reference;

namespace {

const QString kReference = QStringLiteral(KELVARION_REFERENCE_PICTURE);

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

QImage drawnNow()
{
    return TablePicture::image(1).convertToFormat(QImage::Format_RGB32);
}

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

int update(const QString &referencePath, const QString &diffPath)
{
    const QImage drawn = drawnNow();
    const Difference difference = compare(QImage(referencePath).convertToFormat(QImage::Format_RGB32), drawn);
    if (!drawn.save(referencePath) || !difference.image.save(diffPath)) {
        std::fprintf(stderr, "cannot write %s or %s\n", qPrintable(referencePath), qPrintable(diffPath));
        return 1;
    }
    std::printf("%d pixels changed%s%s\nwrote %s\nwhat changed: %s\n", difference.pixels,
                difference.pixels ? ", in " : "", qPrintable(difference.where()), qPrintable(referencePath),
                qPrintable(diffPath));
    return 0;
}

} // namespace

class TestPictureReference : public QObject
{
    Q_OBJECT

private slots:
    void drawnAsTheReference();
};

void TestPictureReference::drawnAsTheReference()
{
    const QImage reference = QImage(kReference).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!reference.isNull(), qPrintable(kReference));
    const QImage drawn = drawnNow();
    QCOMPARE(drawn.size(), reference.size());

    const Difference difference = compare(reference, drawn);
    if (difference.pixels == 0)
        return;
    const QString actualPath = QDir::current().absoluteFilePath(QStringLiteral("table-picture-1.actual.png"));
    const QString diffPath = QDir::current().absoluteFilePath(QStringLiteral("table-picture-1.diff.png"));
    drawn.save(actualPath);
    difference.image.save(diffPath);
    QFAIL(qPrintable(QStringLiteral("%1 pixels differ from %2, in %3. Drawn now: %4; what differs: %5. "
                                    "If the change is meant: cmake --build BUILD --target update-reference-picture")
                         .arg(difference.pixels)
                         .arg(kReference, difference.where(), actualPath, diffPath)));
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

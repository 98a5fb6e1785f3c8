// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own font set: the faces of its families alone, read from the
// system's caches and never scanned, the rendering its pictures are drawn in,
// and the system's configuration left to stand in, as said once, where the
// dialog face is not found.
#include "fonts/font_set.h"

#include <fontconfig/fontconfig.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <utime.h>

using namespace kelvarion;

namespace {

// Checks FontSet against fontconfig's own answers. One test compares its file list with what the
// system configuration lists for the same families and folders, and another makes a set current
// and asks fontconfig to match faces through it. The last builds a temporary font folder and cache
// folder for each data row, then checks the result of useOrFallBack and what it writes to the
// given stream. The helpers above the class convert paths, write caches and read that stream back.
const QStringList kFamilies = {
    QStringLiteral("Liberation Serif"),       QStringLiteral("Liberation Sans"),
    QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Mono"),
    QStringLiteral("DejaVu Serif"),           QStringLiteral("DejaVu Sans"),
    QStringLiteral("DejaVu Sans Mono"),       QStringLiteral("DejaVu Math TeX Gyre"),
};

// Compared whole with what useOrFallBack writes, so wording and the final newline must change in
// both places together.
const char kFallbackMessage[] = "kelvarion: the windows' texts are drawn in Liberation Sans, which this machine "
                                "lacks (the system's fonts stand in): install the Debian package fonts-liberation.\n";

std::vector<std::string> paths(const QStringList &list)
{
    std::vector<std::string> out;
    for (const QString &path : list)
        out.push_back(path.toStdString());
    return out;
}

// A set drops order and duplicates, so a file listed once for each face it holds counts once.
QSet<QString> fileSet(const std::vector<std::string> &files)
{
    QSet<QString> set;
    for (const std::string &file : files)
        set.insert(QString::fromStdString(file));
    return set;
}

// Writes fontconfig's cache of the folder into cacheFolder, as fc-cache does.
void cache(const QString &folder, const QString &cacheFolder)
{
    // A bare configuration, so the cache folder named in the XML is the only one it has and the
    // system's caches stay untouched.
    FcConfig *config = FcConfigCreate();
    const QByteArray xml = "<fontconfig><cachedir>" + cacheFolder.toUtf8() + "</cachedir></fontconfig>";
    QVERIFY(FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(xml.constData()), FcTrue));
    // The first FcTrue forces a scan even where a valid cache exists, and the scan leaves the
    // cache file in cacheFolder.
    FcCache *written = FcDirCacheRead(reinterpret_cast<const FcChar8 *>(folder.toUtf8().constData()), FcTrue, config);
    QVERIFY(written);
    // Releases only the copy in memory; the file on disk is what the tests need.
    FcDirCacheUnload(written);
    FcConfigDestroy(config);
}

// Returns everything written to the stream so far. It rewinds first because writing leaves the
// position at the end, and it leaves closing to the caller.
QString readAll(std::FILE *file)
{
    std::rewind(file);
    QByteArray text;
    char buffer[512];
    // A line longer than 511 bytes arrives in pieces; decoding waits until all are joined, so a
    // character split between two pieces survives.
    while (std::fgets(buffer, sizeof buffer, file))
        text += buffer;
    return QString::fromUtf8(text);
}

} // namespace

// Qt Test runs initTestCase before the other slots, and runs the fallback test once for each row
// of its _data slot.
class TestFontSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void takesItsFamiliesFromTheSystemsFolders();
    void drawsInDebiansRenderingAndNoSystemFile();
    void fallsBackWhereTheDialogFaceIsNotFound_data();
    void fallsBackWhereTheDialogFaceIsNotFound();
};

void TestFontSet::initTestCase()
{
    // Under a package build's SOURCE_DATE_EPOCH, fontconfig dates the caches
    // the test writes by it, and a folder made now never matches them.
    qunsetenv("SOURCE_DATE_EPOCH");
}

// Every face of its families in the system's folders, as the system's own
// configuration finds them, and none of another family.
void TestFontSet::takesItsFamiliesFromTheSystemsFolders()
{
    const FontSet set(FontSet::systemFolders(), FontSet::systemCacheFolders());
    const QSet<QString> taken = fileSet(set.files());
    // Without this, two empty sets would pass the comparison at the end on a machine lacking these
    // fonts.
    QVERIFY2(taken.contains(QStringLiteral(KELVARION_LIBERATION_SANS)), KELVARION_LIBERATION_SANS);

    // Loaded beside the current configuration, not made current, so it is destroyed here by its
    // owner.
    FcConfig *system = FcInitLoadConfigAndFonts();
    // An empty pattern matches every face, so the filtering is left to the loop below.
    FcPattern *all = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, nullptr);
    FcFontSet *listed = FcFontList(system, all, objects);
    QSet<QString> expected;
    for (int i = 0; listed && i < listed->nfont; ++i) {
        FcChar8 *file = nullptr;
        FcChar8 *family = nullptr;
        FcPatternGetString(listed->fonts[i], FC_FILE, 0, &file);
        const QString path = QString::fromUtf8(reinterpret_cast<const char *>(file));
        bool ours = false;
        // A face can carry several family names; one of ours among them is enough, so the index
        // runs on until fontconfig has no more.
        for (int f = 0; FcPatternGetString(listed->fonts[i], FC_FAMILY, f, &family) == FcResultMatch; ++f)
            ours = ours || kFamilies.contains(QString::fromUtf8(reinterpret_cast<const char *>(family)));
        bool inSystemFolder = false;
        // The added slash keeps a folder such as /a/fonts from claiming /a/fonts-old/x.ttf, while
        // files in its subfolders still count.
        for (const std::string &folder : FontSet::systemFolders())
            inSystemFolder = inSystemFolder || path.startsWith(QString::fromStdString(folder) + QLatin1Char('/'));
        if (ours && inSystemFolder)
            expected.insert(path);
    }
    FcFontSetDestroy(listed);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(all);
    FcConfigDestroy(system);
    QCOMPARE(taken, expected);
}

void TestFontSet::drawsInDebiansRenderingAndNoSystemFile()
{
    FontSet set(FontSet::systemFolders(), FontSet::systemCacheFolders());
    QVERIFY(set.makeCurrent());
    // A null configuration means the current one, here and in the matches below, so makeCurrent
    // must come first.
    FcStrList *files = FcConfigGetConfigFiles(nullptr);
    QCOMPARE(FcStrListNext(files), nullptr);
    FcStrListDone(files);

    // As Qt's font database asks for a face to draw with.
    const auto match = [](const char *family) {
        // The configuration's rules are applied before the defaults, which fill in only what is
        // still unset. The caller owns the returned pattern and must destroy it.
        FcPattern *pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern *matched = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        return matched;
    };
    FcPattern *dialog = match("Liberation Sans");
    QVERIFY(dialog);
    FcChar8 *family = nullptr;
    // Each starts at a value the checks below would reject, so a property that was never filled in
    // cannot pass.
    FcBool antialias = FcFalse, hinting = FcFalse, autohint = FcTrue;
    int hintstyle = -1, rgba = -1, lcdfilter = -1;
    QCOMPARE(FcPatternGetString(dialog, FC_FAMILY, 0, &family), FcResultMatch);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(family)), QByteArray("Liberation Sans"));
    QCOMPARE(FcPatternGetBool(dialog, FC_ANTIALIAS, 0, &antialias), FcResultMatch);
    QCOMPARE(antialias, FcTrue);
    QCOMPARE(FcPatternGetBool(dialog, FC_HINTING, 0, &hinting), FcResultMatch);
    QCOMPARE(hinting, FcTrue);
    QCOMPARE(FcPatternGetInteger(dialog, FC_HINT_STYLE, 0, &hintstyle), FcResultMatch);
    QCOMPARE(hintstyle, FC_HINT_SLIGHT);
    QCOMPARE(FcPatternGetBool(dialog, FC_AUTOHINT, 0, &autohint), FcResultMatch);
    QCOMPARE(autohint, FcFalse);
    QCOMPARE(FcPatternGetInteger(dialog, FC_RGBA, 0, &rgba), FcResultMatch);
    QCOMPARE(rgba, FC_RGBA_NONE);
    QCOMPARE(FcPatternGetInteger(dialog, FC_LCD_FILTER, 0, &lcdfilter), FcResultMatch);
    QCOMPARE(lcdfilter, FC_LCD_DEFAULT);
    FcPatternDestroy(dialog);

    // The generic families, for the face that stands in where one is missing.
    FcPattern *sans = match("sans-serif");
    QVERIFY(sans);
    QCOMPARE(FcPatternGetString(sans, FC_FAMILY, 0, &family), FcResultMatch);
    // The strings fontconfig hands out belong to the pattern, so the name is compared before the
    // pattern is destroyed.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(family)), QByteArray("DejaVu Sans"));
    FcPatternDestroy(sans);
}

void TestFontSet::fallsBackWhereTheDialogFaceIsNotFound_data()
{
    // The row's inputs come first: the font file to copy, where to put it, whether to write caches
    // and whether to outdate them. The last column is the expected return value.
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("subfolder");
    QTest::addColumn<bool>("cached");
    QTest::addColumn<bool>("stale");
    QTest::addColumn<bool>("taken");

    const QString liberation = QStringLiteral(KELVARION_LIBERATION_SANS);
    const QString dejavu = QStringLiteral(KELVARION_DEJAVU_SANS);
    QTest::newRow("no face") << QString() << QString() << true << false << false;
    QTest::newRow("DejaVu alone") << dejavu << QString() << true << false << false;
    QTest::newRow("the dialog face") << liberation << QString() << true << false << true;
    QTest::newRow("the dialog face in a subfolder")
        << liberation << QStringLiteral("liberation") << true << false << true;
    // The face is present here, but with no cache to read it must count as not found.
    QTest::newRow("the dialog face without a cache") << liberation << QString() << false << false << false;
    QTest::newRow("the dialog face, its cache stale") << liberation << QString() << true << true << false;
}

void TestFontSet::fallsBackWhereTheDialogFaceIsNotFound()
{
    QFETCH(QString, face);
    QFETCH(QString, subfolder);
    QFETCH(bool, cached);
    QFETCH(bool, stale);
    QFETCH(bool, taken);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(QStringLiteral("fonts"));
    const QString faceFolder = subfolder.isEmpty() ? folder : folder + QLatin1Char('/') + subfolder;
    const QString cacheFolder = root.filePath(QStringLiteral("cache"));
    QVERIFY(QDir().mkpath(faceFolder));
    QVERIFY(QDir().mkpath(cacheFolder));
    if (!face.isEmpty())
        QVERIFY(QFile::copy(face, faceFolder + QLatin1Char('/') + QFileInfo(face).fileName()));
    if (cached) {
        // Each folder has a cache file of its own, so a subfolder needs a separate call; the
        // condition avoids writing the same one twice.
        if (faceFolder != folder)
            cache(faceFolder, cacheFolder);
        cache(folder, cacheFolder);
    }
    // Taken after the test's own caches are written and before the call under test, so any later
    // difference comes from that call.
    const QStringList cachesBefore = QDir(cacheFolder).entryList(QDir::Files);
    if (stale) {
        // A face added after the cache was written, as a package installed
        // without its trigger leaves it.
        QVERIFY(QFile::copy(QStringLiteral(KELVARION_DEJAVU_SANS), folder + QStringLiteral("/DejaVuSans.ttf")));
        struct stat status;
        QCOMPARE(::stat(folder.toUtf8().constData(), &status), 0);
        // The copy may fall in the same second as the cache, so the folder's time is moved on
        // explicitly: a modification time of 1000 becomes 1010 and no longer matches the one
        // cached.
        const struct utimbuf later = {status.st_atime, status.st_mtime + 10};
        QCOMPARE(::utime(folder.toUtf8().constData(), &later), 0);
    }

    std::FILE *errors = std::tmpfile();
    QVERIFY(errors);
    const bool used = FontSet::useOrFallBack(paths({folder}), paths({cacheFolder}), errors);
    // Read before the stream is closed, and closed before the comparisons, which leave the
    // function when they fail.
    const QString said = readAll(errors);
    std::fclose(errors);
    QCOMPARE(used, taken);
    QCOMPARE(said, taken ? QString() : QString::fromLatin1(kFallbackMessage));
    // Nothing scanned into a cache of its own.
    QCOMPARE(QDir(cacheFolder).entryList(QDir::Files), cachesBefore);
}

// Runs without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestFontSet)
#include "test_font_set.moc"

// Build tool: draws the table picture at ratio 1 and writes its raw pixels,
// which the program then shows without drawing them again at every start.
#include "table_window/picture/table_frame.h"
#include "table_window/picture/table_picture.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    using namespace kelvarion;
    const QString family = QFontInfo(TablePicture::typeface()).family();
    if (family != QStringLiteral("Liberation Serif")) {
        std::fprintf(stderr,
                     "The table picture is drawn in Liberation Serif Bold, which this machine lacks "
                     "(fontconfig chose %s): install the Debian package fonts-liberation.\n",
                     qPrintable(family));
        return 1;
    }
    constexpr int kRatio = 1;
    const QImage image = TablePicture::image(kRatio);
    QFile file(QStringLiteral("%1/%2").arg(QString::fromLocal8Bit(argv[1]), TablePicture::frameName(kRatio)));
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()) != image.sizeInBytes()) {
        std::fprintf(stderr, "cannot write the frame\n");
        return 1;
    }
    return 0;
}

// Build tool: draws the table picture at the ratios most screens have and
// writes its raw pixels, which the program then shows without drawing them
// again at every start.
#include "table_window/table_picture.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR RATIO...\n", argv[0]);
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int ratio = std::atoi(argv[i]);
        const QImage image = kelvarion::TablePicture::image(ratio);
        QFile file(
            QStringLiteral("%1/%2").arg(QString::fromLocal8Bit(argv[1]), kelvarion::TablePicture::frameName(ratio)));
        if (!file.open(QIODevice::WriteOnly)
            || file.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes())
                != image.sizeInBytes()) {
            std::fprintf(stderr, "cannot write the frame at ratio %d\n", ratio);
            return 1;
        }
    }
    return 0;
}

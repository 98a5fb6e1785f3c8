// Build tool: draws the table picture at the ratios named and writes each as
// runs, which the program then shows without drawing them again at every start.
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
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR RATIO...\n", argv[0]);
        return 2;
    }
    using namespace kelvarion;
    const QString family = QFontInfo(TablePicture::typeface()).family();
    if (family != QStringLiteral("Liberation Serif")) {
        std::fprintf(stderr, "The table picture is drawn in Liberation Serif Bold, which this machine lacks "
                             "(fontconfig chose %s): install the Debian package fonts-liberation.\n",
                     qPrintable(family));
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const qreal ratio = QByteArray(argv[i]).toDouble();
        const QImage image = TablePicture::image(ratio);
        const TablePicture::Frame frame = TablePicture::Frame::encode(image);
        // Only a frame that gives back every pixel is built in.
        if (frame.isNull() || frame.toImage() != image) {
            std::fprintf(stderr, "the picture at ratio %s does not keep as runs\n", argv[i]);
            return 1;
        }
        QFile file(QStringLiteral("%1/%2").arg(QString::fromLocal8Bit(argv[1]), TablePicture::frameName(ratio)));
        if (!file.open(QIODevice::WriteOnly) || file.write(frame.data()) != frame.data().size()) {
            std::fprintf(stderr, "cannot write the frame at ratio %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}

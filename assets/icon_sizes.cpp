// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool: writes the 32 x 32 pixel-art icon at the hicolor theme's sizes.
// Whole multiples are scaled by repeating pixels, so the art stays crisp;
// smaller sizes are filtered down, and 48 repeats every other pixel.
#include <QDir>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s ICON.xpm OUTPUT_DIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    const QImage source = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (source.size() != QSize(32, 32)) {
        std::fprintf(stderr, "%s is not a 32 x 32 image\n", argv[1]);
        return 1;
    }
    const QString outputDir = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const Qt::TransformationMode mode = size < 32 ? Qt::SmoothTransformation : Qt::FastTransformation;
        const QImage scaled = source.scaled(size, size, Qt::IgnoreAspectRatio, mode);
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(outputDir).arg(size);
        if (!QDir().mkpath(dir) || !scaled.save(QStringLiteral("%1/%2.png").arg(dir, name))) {
            std::fprintf(stderr, "cannot write the %d px icon\n", size);
            return 1;
        }
    }
    return 0;
}

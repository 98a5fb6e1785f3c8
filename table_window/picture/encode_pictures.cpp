// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool: draws the table picture and the contact labels at the ratios
// named and writes each as a run-length image, which the program then shows
// without drawing it again at every start.
#include "table_window/contact_addresses.h"
#include "table_window/picture/built_in_pictures.h"
#include "table_window/picture/contact_label_picture.h"
#include "table_window/picture/table_picture.h"

#include "assets/appearance.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QProcess>

#include <cstdio>

namespace {

// Debian, or a derivative that says it is one, where the Debian package names
// hold: asked of scripts/common.sh, which the set-up and the package lists
// read the release through (KELVARION_OS_RELEASE or /etc/os-release), so that
// all of them take one release for Debian alike.
bool onDebian()
{
    QProcess shell;
    shell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    shell.start(QStringLiteral("bash"),
                {QStringLiteral("-c"), QStringLiteral("source \"$1\" && names_debian"), QStringLiteral("bash"),
                 QStringLiteral(KELVARION_COMMON_SCRIPT)});
    return shell.waitForFinished() && shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0;
}

// A picture drawn in a fallback face would ship inside the program. what says
// what is drawn, with its verb ("The contact labels are").
bool hasFace(const QFont &font, const char *family, const char *what, const char *package)
{
    const QString chosen = QFontInfo(font).family();
    if (chosen == QLatin1String(family))
        return true;
    const QByteArray instead = chosen.isEmpty() ? QByteArray("fontconfig found no face at all")
                                                : "fontconfig chose " + chosen.toUtf8() + " in its place";
    const QByteArray install = onDebian() ? QByteArray("install the Debian package ") + package
                                          : QByteArray("install the package of this system that holds ") + family;
    std::fprintf(stderr, "%s drawn in %s, which this machine lacks (%s): %s.\n", what, family, instead.constData(),
                 install.constData());
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR RATIO...\n", argv[0]);
        return 2;
    }
    using namespace kelvarion;
    if (!hasFace(TablePicture::typeface(), "Liberation Serif", "The table picture is", "fonts-liberation")
        || !hasFace(narrowDialogFont(), "Liberation Sans Narrow", "The contact labels are",
                    KELVARION_NARROW_FACE_PACKAGE))
        return 1;
    const QString outputDir = QString::fromLocal8Bit(argv[1]);
    // Only an image that gives back every pixel is built in.
    const auto write = [&outputDir](const QImage &image, const QString &name) {
        const RunLengthImage runs = RunLengthImage::encode(image);
        if (runs.isNull() || runs.toImage() != image) {
            std::fprintf(stderr, "%s does not keep as runs\n", qPrintable(name));
            return false;
        }
        QFile file(outputDir + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(runs.data()) != runs.data().size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return false;
        }
        return true;
    };
    for (int i = 2; i < argc; ++i) {
        const qreal ratio = QByteArray(argv[i]).toDouble();
        if (!write(TablePicture::image(ratio), BuiltInPictures::tableName(ratio)))
            return 1;
        for (int address = 0; address < int(kContactAddresses.size()); ++address) {
            const ContactAddress &contact = kContactAddresses[address];
            if (!write(ContactLabelPicture::image(QString::fromLatin1(contact.text), contact.geometry.size(), ratio),
                       BuiltInPictures::contactLabelName(address, ratio)))
                return 1;
        }
    }
    return 0;
}

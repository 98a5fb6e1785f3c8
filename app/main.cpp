// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/appearance.h"
#include "fonts/font_set.h"
#include "kelvarion_version.h"
#include "placement/placement_policy.h"
#include "table_window/frm_kelvarion_v01.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char kUsage[] = "Usage: kelvarion [QT-OPTION]...\n"
                      "Shows the short-form periodic table with Russian captions; click an element\n"
                      "to see its Russian name and melting temperature in kelvins. Without a pointer,\n"
                      "type an element's symbol, atomic number or the start of its Russian name on\n"
                      "the table (fe, 26 or жел for iron) and its window opens.\n"
                      "\n"
                      "  --help     print this help and exit\n"
                      "  --version  print the version and exit\n"
                      "\n"
                      "Any other option is left to Qt, such as -platform NAME, -display NAME or -reverse.\n";

// Answered before the toolkit starts, so that they need no display.
bool answeredOnTheCommandLine(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("kelvarion " KELVARION_VERSION "\n", stdout);
            return true;
        }
    }
    return false;
}

// Where no display can be opened, Qt ends the process through qFatal: an abort,
// a core dump and advice to reinstall. Until the toolkit has started its
// messages are held back. A fatal one after Qt's word that it could not
// connect gives way to one line that says what is wrong; any other fatal one
// (a platform plugin that is missing or cannot load) is passed on with what
// led to it, since only Qt's words name the cause. Both end with status 1.
struct HeldBackMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldBackMessage> heldBack;
QByteArray displayArgument;

void noDisplay()
{
    const QByteArray display = displayArgument.isEmpty() ? qgetenv("DISPLAY") : displayArgument;
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty() && wayland.isEmpty())
        std::fputs("kelvarion: no display to show the periodic table on: DISPLAY and WAYLAND_DISPLAY are not set; "
                   "start it in a desktop session\n",
                   stderr);
    else
        std::fprintf(stderr,
                     "kelvarion: cannot open the display %s to show the periodic table on: "
                     "start it in a desktop session, or name a display that answers\n",
                     (display.isEmpty() ? wayland : display).constData());
    std::fflush(stderr);
    std::_Exit(1);
}

QtMessageHandler defaultHandler = nullptr;

void passOnHeldBack()
{
    for (const HeldBackMessage &message : heldBack)
        defaultHandler(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()),
                       message.text);
    heldBack.clear();
}

void holdBack(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        heldBack.push_back({type, QByteArray(context.category), text});
        return;
    }
    // Qt's words for an X display (xcb) and a Wayland one that do not answer.
    for (const HeldBackMessage &message : heldBack) {
        if (message.text.startsWith(QLatin1String("could not connect to display"))
            || message.text.startsWith(QLatin1String("Failed to create wl_display")))
            noDisplay();
    }
    passOnHeldBack();
    defaultHandler(QtCriticalMsg, context, text);
    std::fflush(stderr);
    std::_Exit(1);
}

// With no session bus, libdbus would autolaunch a bus daemon (through
// dbus-launch) for the toolkit's accessibility and theme look-ups, and it
// would outlive the program. Where neither the environment nor the user's
// runtime folder names a bus, there is none: an address that connects
// nowhere keeps libdbus from launching one.
void keepFromLaunchingASessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(QDir(runtime).filePath(QStringLiteral("bus"))).exists())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef M_ARENA_MAX
    // The program's few threads (the toolkit's, and the one the frame
    // question is prepared on) allocate little: in one arena, what one frees
    // another reuses, where an arena for each kept its freed pages (40 KiB
    // or more).
    mallopt(M_ARENA_MAX, 1);
#endif
    // A Wayland compositor does not let a program place its windows, and both
    // windows open centred: take XWayland where there is one, unless the user
    // chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    if (answeredOnTheCommandLine(argc, argv))
        return 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-display") == 0)
            displayArgument = argv[i + 1];
    }

    keepFromLaunchingASessionBus();
    // Before the toolkit's font database reads fontconfig's configuration:
    // then it reads only the faces the program draws with, however many the
    // desktop has, and none of the system's configuration files.
    kelvarion::FontSet::useOrFallBack(kelvarion::FontSet::systemFolders(), kelvarion::FontSet::systemCacheFolders(),
                                      stderr);

    defaultHandler = qInstallMessageHandler(holdBack);
    QApplication app(argc, argv);
    qInstallMessageHandler(defaultHandler);
    passOnHeldBack();
    // While the table is built, the manager is found for its frame question.
    kelvarion::prepareFrameQuestion();
    QApplication::setApplicationName(QStringLiteral("Kelvarion"));
    QApplication::setApplicationVersion(QStringLiteral(KELVARION_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(KELVARION_APP_ID));
    // Each window sets the dialog face itself; as the application's default
    // too, it spares the first information window loading a second face for
    // the text that a line edit lays out before it takes its font.
    QApplication::setFont(kelvarion::dialogFont());

    kelvarion::frmKelvarionV01 window;
    window.centreOnScreen();
    window.show();
    return app.exec();
}

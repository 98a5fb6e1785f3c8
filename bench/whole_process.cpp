// Whole-process timings on a private X display without a window manager.
//
//   kelvarion_whole_process RUNS PROGRAM FLOOR
//
// Runs PROGRAM and FLOOR alternately RUNS times each, and FLOOR --text, the
// floor with one push button, for reference. For each run it times
// the spawn to the first frame with the table's background painted (one pixel
// read until it shows RGB(192, 192, 218)), and reads the process's
// proportional set size once the frame is there. For PROGRAM it then clicks
// the iron cell (XTest) and times the click to the information window's first
// painted frame. It prints medians, minimum and maximum, and the ratios.
#include "pss.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr unsigned long kBackground = 0xC0C0DA; // RGB(192, 192, 218)
constexpr int kProbeX = 4, kProbeY = 4; // background in both windows
constexpr int kIronX = 410, kIronY = 143;
constexpr auto kTimeout = std::chrono::seconds(20);

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::optional<long> windowPid(Display *display, Window window)
{
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            != Success
        || !data)
        return std::nullopt;
    const long pid = count ? long(*reinterpret_cast<unsigned long *>(data)) : -1;
    XFree(data);
    return pid;
}

// The mapped top-level windows of pid, other than those in ignore.
std::vector<Window> windowsOf(Display *display, pid_t pid, const std::vector<Window> &ignore = {})
{
    std::vector<Window> found;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        if (windowPid(display, children[i]) == long(pid)
            && std::find(ignore.begin(), ignore.end(), children[i]) == ignore.end())
            found.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return found;
}

std::optional<unsigned long> pixelAt(Display *display, Window window, int x, int y)
{
    XImage *image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

int ignoreXErrors(Display *, XErrorEvent *)
{
    return 0;
}

struct Run
{
    double firstFrameMs = 0;
    long pssKiB = 0;
    double clickToWindowMs = -1;
};

std::optional<Run> measure(Display *display, const char *program, bool click, const char *argument = nullptr)
{
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, argument, static_cast<char *>(nullptr));
        _exit(127);
    }
    Run run;
    Window window = 0;
    bool painted = false;
    while (!painted) {
        if (Clock::now() - start > kTimeout)
            break;
        if (!window) {
            const auto windows = windowsOf(display, pid);
            if (!windows.empty())
                window = windows.front();
        }
        if (window && pixelAt(display, window, kProbeX, kProbeY) == kBackground)
            painted = true;
        else
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (painted) {
        run.firstFrameMs = millisecondsSince(start);
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let start-up settle
        run.pssKiB = kelvarion::bench::pssKiB(std::to_string(pid));
    }
    if (painted && click) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        Window child;
        int x = 0, y = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), kIronX, kIronY, &x, &y, &child);
        XTestFakeMotionEvent(display, -1, x, y, 0);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const Clock::time_point clicked = Clock::now();
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        XSync(display, False);
        while (Clock::now() - clicked < kTimeout) {
            const auto windows = windowsOf(display, pid, {window});
            // Unpainted, the window shows the black root behind it.
            if (!windows.empty()) {
                const auto pixel = pixelAt(display, windows.front(), 4, 4);
                if (pixel && *pixel != 0) {
                    run.clickToWindowMs = millisecondsSince(clicked);
                    break;
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!painted || (click && run.clickToWindowMs < 0))
        return std::nullopt;
    return run;
}

struct Summary
{
    double median, min, max;
};

Summary summarise(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

void print(const char *what, const Summary &s, const char *unit)
{
    std::printf("%-44s median %9.2f %s   min %9.2f   max %9.2f\n", what, s.median, unit, s.min, s.max);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM FLOOR\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreXErrors); // windows may vanish while they are read

    std::vector<double> programFrames, floorFrames, clicks, programPss, floorPss, textFrames, textPss;
    for (int i = 0; i < runs; ++i) {
        const auto program = measure(display, argv[2], true);
        const auto floor = measure(display, argv[3], false);
        const auto text = measure(display, argv[3], false, "--text");
        if (!program || !floor || !text) {
            std::fprintf(stderr, "run %d: a window did not show its first frame in time\n", i);
            return 1;
        }
        programFrames.push_back(program->firstFrameMs);
        clicks.push_back(program->clickToWindowMs);
        programPss.push_back(double(program->pssKiB));
        floorFrames.push_back(floor->firstFrameMs);
        floorPss.push_back(double(floor->pssKiB));
        textFrames.push_back(text->firstFrameMs);
        textPss.push_back(double(text->pssKiB));
    }

    std::printf("%d runs of each, alternating\n", runs);
    const Summary programFrame = summarise(programFrames), floorFrame = summarise(floorFrames);
    const Summary programMemory = summarise(programPss), floorMemory = summarise(floorPss);
    print("kelvarion: spawn to first painted frame", programFrame, "ms");
    print("floor:     spawn to first painted frame", floorFrame, "ms");
    print("floor with a button: spawn to first frame", summarise(textFrames), "ms");
    print("kelvarion: click to information window", summarise(clicks), "ms");
    print("kelvarion: Pss after start-up", programMemory, "KiB");
    print("floor:     Pss after start-up", floorMemory, "KiB");
    print("floor with a button: Pss after start-up", summarise(textPss), "KiB");
    std::printf("start-up ratio (medians)  %.3f   target <= 1.25\n", programFrame.median / floorFrame.median);
    std::printf("Pss ratio (medians)       %.3f   target <= 1.2\n", programMemory.median / floorMemory.median);
    std::printf("against the floor with a button: start-up %.3f, Pss %.3f\n",
                programFrame.median / summarise(textFrames).median, programMemory.median / summarise(textPss).median);
    XCloseDisplay(display);
    return 0;
}

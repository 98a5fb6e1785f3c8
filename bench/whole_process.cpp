// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole-process timings on a private X display, without a window manager
// unless the script starts one.
//
//   kelvarion_whole_process RUNS PROGRAM FLOOR [RATIO...]
//
// At each device pixel ratio (QT_SCALE_FACTOR; 1, 1.5 and 2 unless named), runs
// PROGRAM, FLOOR, FLOOR --text (the floor with one captioned push button) and
// FLOOR --dialog alternately RUNS times each. For each run it times the spawn
// to the first paint: for PROGRAM, the first paint with the table drawn, read
// where the outline's left line crosses a row (both the line and the background
// must show); for the floors, their background. It also reads the processor
// time the process has used by then, which a busy machine disturbs far less
// than the time on the clock. Once start-up has settled it reads the process's
// Private_Dirty and Pss. In PROGRAM it then clicks the iron cell (XTest) and
// times the click to the information window's first paint, presses Close, and
// times a few later clicks the same way; FLOOR --dialog, which opens a bare
// dialog on a click, is timed alike. It prints medians, minimum and maximum,
// and the median of the pairwise start-up ratios.
#include "elements/periodic_layout.h"
#include "info_window/form1.h"
#include "table_window/picture/table_picture.h"

#include "pss.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(20);
constexpr int kLaterClicks = 3;
constexpr unsigned long kLineColour = 0x000000;

unsigned long backgroundPixel()
{
    return kelvarion::TablePicture::kBackground.rgb() & 0xFFFFFF;
}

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

// Appends the mapped top-level windows of pid under parentWindow to found:
// children of the root, or under a window manager, of its frames (kwin nests
// them twice).
void collectWindows(Display *display, Window parentWindow, pid_t pid, int depth, std::vector<Window> &found)
{
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parentWindow, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        // A frame may bear its client's pid (kwin): the client inside it counts.
        const std::size_t before = found.size();
        if (depth < 3)
            collectWindows(display, children[i], pid, depth + 1, found);
        if (found.size() == before && windowPid(display, children[i]) == long(pid))
            found.push_back(children[i]);
    }
    if (children)
        XFree(children);
}

// The mapped top-level windows of pid, other than those in ignore.
std::vector<Window> windowsOf(Display *display, pid_t pid, const std::vector<Window> &ignore = {})
{
    std::vector<Window> all, found;
    collectWindows(display, DefaultRootWindow(display), pid, 0, all);
    for (const Window window : all)
        if (std::find(ignore.begin(), ignore.end(), window) == ignore.end())
            found.push_back(window);
    return found;
}

// The pixels of a device-pixel rectangle of a window, read at one instant.
std::vector<unsigned long> pixelsAt(Display *display, Window window, int x, int y, int width, int height)
{
    std::vector<unsigned long> pixels;
    XImage *image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            pixels.push_back(XGetPixel(image, i, j) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

bool shows(const std::vector<unsigned long> &pixels, unsigned long pixel)
{
    return std::find(pixels.begin(), pixels.end(), pixel) != pixels.end();
}

// Whether the table is drawn: a strip across the outline's left line, halfway
// down the second row, holds both the line and the background. An unpainted
// window shows the black root, so the line alone would not tell.
bool tableDrawn(Display *display, Window window, double ratio)
{
    using namespace kelvarion::layout;
    const int y = int(std::lround((kRowEdges[1] + kRowEdges[2]) / 2.0 * ratio));
    const int x0 = int(std::floor((kOutlineLeft - 3) * ratio));
    const int x1 = int(std::ceil((kOutlineLeft + 4) * ratio));
    const auto pixels = pixelsAt(display, window, x0, y, x1 - x0, 1);
    return shows(pixels, backgroundPixel()) && shows(pixels, kLineColour);
}

bool backgroundPainted(Display *display, Window window, double ratio)
{
    const int at = int(std::lround(4 * ratio));
    return shows(pixelsAt(display, window, at, at, 1, 1), backgroundPixel());
}

// Processor time of all the process's threads, in milliseconds.
double cpuMilliseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    double nanoseconds = 0;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu)
            nanoseconds += onCpu;
    }
    closedir(dir);
    return nanoseconds / 1e6;
}

int ignoreXErrors(Display *, XErrorEvent *)
{
    return 0;
}

struct Subject
{
    const char *name;
    const char *program;
    const char *argument; // or null
    bool isProgram;
    bool clicks; // opens a window on a click, and is timed doing so
};

struct Run
{
    double firstPaintMs = 0;
    double cpuMs = 0; // by the first paint
    long privateDirtyKiB = 0;
    long pssKiB = 0;
    double firstClickMs = -1;
    std::vector<double> laterClicksMs;
    std::vector<double> clicksCpuMs; // processor time of each click, first included
};

// Clicks at a logical point of a window; returns the time of the press.
Clock::time_point clickAt(Display *display, Window window, QPoint logical, double ratio)
{
    Window child;
    int x = 0, y = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), int(std::lround(logical.x() * ratio)),
                          int(std::lround(logical.y() * ratio)), &x, &y, &child);
    XTestFakeMotionEvent(display, -1, x, y, 0);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the pointer's arrival is not part of the click
    const Clock::time_point pressed = Clock::now();
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XSync(display, False);
    return pressed;
}

// Clicks iron and waits for the information window's first paint;
// returns the milliseconds from the click, or -1.
double clickIron(Display *display, pid_t pid, Window main, double ratio, Window *shown, Run &run)
{
    const double cpuBefore = cpuMilliseconds(pid);
    const Clock::time_point clicked = clickAt(display, main, kelvarion::elementPlace(26).cell.center(), ratio);
    const int at = int(std::lround(4 * ratio));
    while (Clock::now() - clicked < kTimeout) {
        const auto windows = windowsOf(display, pid, {main});
        // Unpainted, the window shows the black root behind it.
        if (!windows.empty()) {
            const auto pixel = pixelsAt(display, windows.front(), at, at, 1, 1);
            if (!pixel.empty() && pixel.front() != 0) {
                *shown = windows.front();
                const double ms = millisecondsSince(clicked);
                run.clicksCpuMs.push_back(cpuMilliseconds(pid) - cpuBefore);
                return ms;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return -1;
}

bool closeInformationWindow(Display *display, pid_t pid, Window main, Window information, double ratio)
{
    clickAt(display, information, kelvarion::Form1::kCloseGeometry.center(), ratio);
    const Clock::time_point clicked = Clock::now();
    while (Clock::now() - clicked < kTimeout) {
        if (windowsOf(display, pid, {main}).empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100)); // let the table settle
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

std::optional<Run> measure(Display *display, const Subject &subject, double ratio)
{
    const std::string scale = std::to_string(ratio);
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_SCALE_FACTOR", scale.c_str(), 1);
        execl(subject.program, subject.program, subject.argument, static_cast<char *>(nullptr));
        _exit(127);
    }
    Run run;
    Window window = 0;
    bool painted = false;
    while (!painted && Clock::now() - start < kTimeout) {
        if (!window) {
            const auto windows = windowsOf(display, pid);
            if (!windows.empty())
                window = windows.front();
        }
        if (window)
            painted =
                subject.isProgram ? tableDrawn(display, window, ratio) : backgroundPainted(display, window, ratio);
        if (!painted)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    bool ok = painted;
    if (painted) {
        run.firstPaintMs = millisecondsSince(start);
        run.cpuMs = cpuMilliseconds(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let start-up settle
        run.privateDirtyKiB = kelvarion::bench::privateDirtyKiB(std::to_string(pid));
        run.pssKiB = kelvarion::bench::pssKiB(std::to_string(pid));
    }
    if (painted && subject.clicks) {
        Window information = 0;
        run.firstClickMs = clickIron(display, pid, window, ratio, &information, run);
        ok = run.firstClickMs >= 0;
        for (int i = 0; ok && i < kLaterClicks; ++i) {
            ok = closeInformationWindow(display, pid, window, information, ratio);
            const double ms = ok ? clickIron(display, pid, window, ratio, &information, run) : -1;
            ok = ms >= 0;
            run.laterClicksMs.push_back(ms);
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!ok)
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

void print(const std::string &what, const Summary &s, const char *unit)
{
    std::printf("  %-46s median %9.2f %s   min %9.2f   max %9.2f\n", what.c_str(), s.median, unit, s.min, s.max);
}

struct Series
{
    std::vector<double> paints, cpu, privateDirty, pss, firstClicks, laterClicks, clicksCpu;

    void add(const Run &run)
    {
        paints.push_back(run.firstPaintMs);
        cpu.push_back(run.cpuMs);
        privateDirty.push_back(double(run.privateDirtyKiB));
        pss.push_back(double(run.pssKiB));
        if (run.firstClickMs >= 0)
            firstClicks.push_back(run.firstClickMs);
        laterClicks.insert(laterClicks.end(), run.laterClicksMs.begin(), run.laterClicksMs.end());
        clicksCpu.insert(clicksCpu.end(), run.clicksCpuMs.begin(), run.clicksCpuMs.end());
    }
};

std::vector<double> pairwiseRatios(const std::vector<double> &a, const std::vector<double> &b)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < a.size(); ++i)
        ratios.push_back(a[i] / b[i]);
    return ratios;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM FLOOR [RATIO...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<double> ratios;
    for (int i = 4; i < argc; ++i)
        ratios.push_back(std::atof(argv[i]));
    if (ratios.empty())
        ratios = {1, 1.5, 2};
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreXErrors); // windows may vanish while they are read
    // Pages of a binary linked a moment ago count as dirty until they are written back.
    sync();

    const Subject subjects[] = {{"kelvarion", argv[2], nullptr, true, true},
                                {"floor", argv[3], nullptr, false, false},
                                {"floor --text", argv[3], "--text", false, false},
                                {"floor --dialog", argv[3], "--dialog", false, true}};
    constexpr int kSubjects = int(std::size(subjects));
    std::printf("%d runs of each, alternating\n", runs);
    for (const double ratio : ratios) {
        // One run of each first, unmeasured: page cache and font caches.
        for (const Subject &subject : subjects)
            measure(display, subject, ratio);
        Series series[kSubjects];
        for (int i = 0; i < runs; ++i) {
            for (int s = 0; s < kSubjects; ++s) {
                const auto run = measure(display, subjects[s], ratio);
                if (!run) {
                    std::fprintf(stderr, "ratio %g, run %d: %s did not paint in time\n", ratio, i, subjects[s].name);
                    return 1;
                }
                series[s].add(*run);
            }
        }
        std::printf("ratio %g\n", ratio);
        for (int s = 0; s < kSubjects; ++s) {
            const std::string name = subjects[s].name;
            print(name + ": spawn to first paint", summarise(series[s].paints), "ms");
            print(name + ": processor time by then", summarise(series[s].cpu), "ms");
            print(name + ": Private_Dirty", summarise(series[s].privateDirty), "KiB");
            print(name + ": Pss", summarise(series[s].pss), "KiB");
        }
        print("kelvarion: first click to information window", summarise(series[0].firstClicks), "ms");
        print("kelvarion: later clicks to information window", summarise(series[0].laterClicks), "ms");
        print("floor --dialog: first click to its dialog", summarise(series[3].firstClicks), "ms");
        print("floor --dialog: later clicks to its dialog", summarise(series[3].laterClicks), "ms");
        print("kelvarion: processor time of a click", summarise(series[0].clicksCpu), "ms");
        print("floor --dialog: processor time of a click", summarise(series[3].clicksCpu), "ms");
        const Summary againstText = summarise(pairwiseRatios(series[0].paints, series[2].paints));
        const Summary againstBare = summarise(pairwiseRatios(series[0].paints, series[1].paints));
        std::printf("  start-up against floor --text: median of pairwise ratios %.3f (min %.3f, max %.3f)\n",
                    againstText.median, againstText.min, againstText.max);
        std::printf("  start-up against the bare floor: %.3f\n", againstBare.median);
        std::printf("  processor time against floor --text: median of pairwise ratios %.3f\n",
                    summarise(pairwiseRatios(series[0].cpu, series[2].cpu)).median);
        std::printf("  Private_Dirty against floor --text: %.3f; against the bare floor: %.3f\n",
                    summarise(series[0].privateDirty).median / summarise(series[2].privateDirty).median,
                    summarise(series[0].privateDirty).median / summarise(series[1].privateDirty).median);
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}

// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

// In-process benchmarks on Qt's offscreen platform: building the table
// picture, repainting the main window, clicking a cell through to the
// information window painted, and the private dirty memory over 1,000
// open/close cycles.
#include "assets/appearance.h"
#include "info_window/form1.h"
#include "table_window/element_cell.h"
#include "table_window/frm_kelvarion_v01.h"
#include "table_window/picture/built_in_pictures.h"
#include "table_window/picture/table_picture.h"

#include "pss.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

using namespace kelvarion;
using kelvarion::bench::privateDirtyKiB;

namespace {

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A press and a release on the iron cell, as the window system delivers them:
// to the window, which finds the cell under the pointer.
void clickIron(frmKelvarionV01 &window)
{
    auto *cell = window.findChild<ElementCell *>(QStringLiteral("cmdFe"));
    const QPointF centre = QRectF(cell->geometry()).center();
    const QPointF global = window.mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    QApplication::sendEvent(&window, &release);
}

// The click on iron until the information window's first paint.
void clickToPainted(frmKelvarionV01 &window)
{
    clickIron(window);
    QCoreApplication::processEvents();
    Form1::current()->repaint();
}

void close()
{
    Form1::current()->cmdClose_Click();
    QCoreApplication::processEvents();
    flushDeletes();
}

struct ShownWindow
{
    ShownWindow()
    {
        window.show();
        QCoreApplication::processEvents();
        window.repaint();
    }
    frmKelvarionV01 window;
};

// The first click of the process: it also loads what the information window
// alone uses. Runs once, before anything else opens that window.
void BM_FirstClickToInformationWindow(benchmark::State &state)
{
    ShownWindow shown;
    for (auto _ : state) {
        clickToPainted(shown.window);
        state.PauseTiming();
        close();
        state.ResumeTiming();
    }
}
// Only one repetition can be the process's first.
BENCHMARK(BM_FirstClickToInformationWindow)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

void BM_LaterClickToInformationWindow(benchmark::State &state)
{
    ShownWindow shown;
    clickToPainted(shown.window);
    close();
    for (auto _ : state) {
        clickToPainted(shown.window);
        state.PauseTiming();
        close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaterClickToInformationWindow)->Unit(benchmark::kMillisecond);

// Drawing the picture and keeping it as runs, as at a ratio without one built
// in (3, say).
void BM_BuildPicture(benchmark::State &state)
{
    const qreal ratio = qreal(state.range(0)) / 100;
    TablePicture::image(ratio); // fonts are chosen once per process
    for (auto _ : state)
        benchmark::DoNotOptimize(RunLengthImage::encode(TablePicture::image(ratio)));
    state.counters["runs_KiB"] = double(RunLengthImage::encode(TablePicture::image(ratio)).data().size()) / 1024;
}
BENCHMARK(BM_BuildPicture)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);

// What start-up does at a ratio with the picture built in.
void BM_LoadBuiltPicture(benchmark::State &state)
{
    const qreal ratio = qreal(state.range(0)) / 100;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuiltInPictures::builtInTable(ratio));
}
BENCHMARK(BM_LoadBuiltPicture)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);

// The whole main window: the picture painted from its runs, the strip, Exit
// and the labels.
void BM_RepaintWholeWindow(benchmark::State &state)
{
    frmKelvarionV01 window;
    window.show();
    QCoreApplication::processEvents();
    QImage target(window.size(), QImage::Format_RGB32);
    window.render(&target); // the first paint picks the runs
    for (auto _ : state)
        window.render(&target);
}
BENCHMARK(BM_RepaintWholeWindow)->Unit(benchmark::kMicrosecond);

void BM_ThousandOpenCloseCyclesPrivateDirty(benchmark::State &state)
{
    ShownWindow shown;
    for (int i = 0; i < 50; ++i) { // caches the first cycles fill are not growth
        clickToPainted(shown.window);
        close();
    }
    long growth = 0;
    for (auto _ : state) {
        const long before = privateDirtyKiB();
        for (int i = 0; i < 1000; ++i) {
            clickToPainted(shown.window);
            close();
        }
        growth = privateDirtyKiB() - before;
    }
    state.counters["private_dirty_growth_KiB"] = double(growth);
}
BENCHMARK(BM_ThousandOpenCloseCyclesPrivateDirty)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(dialogFont()); // as the program's main does
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

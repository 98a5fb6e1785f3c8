// In-process benchmarks on Qt's offscreen platform: building the table
// picture, repainting the main window from its cache, and opening and closing
// an element's window, with the proportional set size over 1,000 cycles.
#include "info_window/form1.h"
#include "table_window/frm_kelvarion_v01.h"
#include "table_window/picture/table_frame.h"
#include "table_window/picture/table_picture.h"

#include "pss.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <benchmark/benchmark.h>

using namespace kelvarion;
using kelvarion::bench::pssKiB;

namespace {

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the event loop does for one click on iron and one on Close.
void openAndClose(frmKelvarionV01 &window)
{
    window.Elements(26);
    Form1 *form = Form1::current();
    QCoreApplication::processEvents();
    form->repaint(); // the window's first frame
    form->cmdClose_Click();
    QCoreApplication::processEvents();
    flushDeletes();
}

// Drawing the picture, as at a ratio without a frame built in (1.5, say).
void BM_BuildPicture(benchmark::State &state)
{
    const qreal ratio = qreal(state.range(0));
    TablePicture::image(ratio); // fonts are chosen once per process
    for (auto _ : state)
        benchmark::DoNotOptimize(QPixmap::fromImage(TablePicture::image(ratio)));
}
BENCHMARK(BM_BuildPicture)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// What start-up does at ratio 1: the frame built in at build time.
void BM_LoadBuiltPicture(benchmark::State &state)
{
    const qreal ratio = qreal(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(TablePicture::pixmap(ratio));
}
BENCHMARK(BM_LoadBuiltPicture)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RepaintFromCache(benchmark::State &state)
{
    frmKelvarionV01 window;
    window.show();
    QCoreApplication::processEvents();
    QImage frame(window.size(), QImage::Format_RGB32);
    window.render(&frame); // builds the cached picture
    for (auto _ : state)
        window.render(&frame);
}
BENCHMARK(BM_RepaintFromCache)->Unit(benchmark::kMicrosecond);

void BM_ElementsShowThenClose(benchmark::State &state)
{
    frmKelvarionV01 window;
    window.show();
    window.repaint();
    openAndClose(window);
    for (auto _ : state)
        openAndClose(window);
}
BENCHMARK(BM_ElementsShowThenClose)->Unit(benchmark::kMillisecond);

void BM_ThousandOpenCloseCyclesPss(benchmark::State &state)
{
    frmKelvarionV01 window;
    window.show();
    window.repaint();
    for (int i = 0; i < 50; ++i) // caches the first cycles fill are not growth
        openAndClose(window);
    long growth = 0;
    for (auto _ : state) {
        const long before = pssKiB();
        for (int i = 0; i < 1000; ++i)
            openAndClose(window);
        growth = pssKiB() - before;
    }
    state.counters["pss_growth_KiB"] = double(growth);
}
BENCHMARK(BM_ThousandOpenCloseCyclesPss)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Loading a large text file through the load dialog with automatic generation on: from OK to
// the transcription shown in the main window, and the resident memory it takes on the way.
#include "bench/BenchSupport.h"
#include "dialogs/FileDialog.h"
#include "mainwindow/AppState.h"
#include "mainwindow/MainWindow.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>

namespace veldrask::bench {
namespace {

// The process's resident memory from /proc, in bytes: "VmRSS" now or "VmHWM" its peak.
double ResidentBytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::stod(line.substr(field.size() + 1)) * 1024;
    return 0;
}

// Sets the resident peak back to what is resident now (Linux).
void ResetResidentPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void LoadTextFileWithAutomaticGeneration(benchmark::State& state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0)) * MiB;
    QTemporaryDir dir;
    QFile ini(dir.filePath("veldrask.ini"));
    QFile text(dir.filePath("large.txt"));
    if (!ini.open(QIODevice::WriteOnly) || !text.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the sample files");
        return;
    }
    ini.write("[Generering]\r\nAutomatisk=1\r\n");
    ini.close();
    text.write(SampleText(size).data(), static_cast<qint64>(size));
    text.close();
    ResetApp();
    App().iniPath = ini.fileName().toStdString();
    const QString startDirectory = QDir::currentPath();
    QDir::setCurrent(dir.path());
    MainWindow window;
    window.show();
    QCoreApplication::processEvents();
    double peakGrowth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FileDialog dialog(
            App().settings,
            [&window](std::string loaded) { window.loadInputText(std::move(loaded)); }, &window);
        dialog.show();
        dialog.findChild<QLineEdit*>("Text1")->setText("large.txt");
        MessageBox::clear();
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        QCoreApplication::processEvents();
        ResetResidentPeak();
        const double resident = ResidentBytes("VmRSS:");
        state.ResumeTiming();
        dialog.findChild<QPushButton*>("cmdOK")->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        peakGrowth = std::max(peakGrowth, ResidentBytes("VmHWM:") - resident);
        if (!MessageBox::shown().empty())
            state.SkipWithError(MessageBox::shown().front().text.toStdString().c_str());
        else if (window.tengwarText().empty())
            state.SkipWithError("nothing was transcribed");
        window.setInputText({});
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    QDir::setCurrent(startDirectory);
    // Against the file's size: the memory the loaded text, its document and its codes take.
    state.counters["peak_resident_growth_per_file_byte"] = peakGrowth / double(size);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(LoadTextFileWithAutomaticGeneration)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
} // namespace veldrask::bench

// Loading a large text file through the load dialog with automatic generation on: from OK to
// the transcription shown in the main window.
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

namespace veldrask::bench {
namespace {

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
    for (auto _ : state) {
        state.PauseTiming();
        FileDialog dialog(
            App().settings, [&window](const std::string& loaded) { window.setInputText(loaded); },
            &window);
        dialog.show();
        dialog.findChild<QLineEdit*>("Text1")->setText("large.txt");
        MessageBox::clear();
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        dialog.findChild<QPushButton*>("cmdOK")->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!MessageBox::shown().empty())
            state.SkipWithError(MessageBox::shown().front().text.toStdString().c_str());
        else if (window.tengwarText().empty())
            state.SkipWithError("nothing was transcribed");
        window.setInputText({});
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    QDir::setCurrent(startDirectory);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(LoadTextFileWithAutomaticGeneration)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
} // namespace veldrask::bench

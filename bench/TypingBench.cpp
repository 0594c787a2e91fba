// Typing one character into a large input pane with automatic generation on: from the key
// press to the Tengwar pane repainted, in the real main window (offscreen).
#include "bench/BenchSupport.h"
#include "mainwindow/AppState.h"
#include "mainwindow/MainWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace veldrask::bench {
namespace {

void Key(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

void TypeOneCharacterWithAutomaticGeneration(benchmark::State& state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0)) * MiB;
    QTemporaryDir dir;
    QFile ini(dir.filePath("veldrask.ini"));
    if (!ini.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    ini.write("[Generering]\r\nAutomatisk=1\r\n");
    ini.close();
    ResetApp();
    App().iniPath = ini.fileName().toStdString();
    MainWindow window;
    window.resize(900, 700);
    window.show();
    window.setInputText(SampleText(size));
    auto* input = window.findChild<QPlainTextEdit*>("txtText");
    input->setFocus();
    QTextCursor middle = input->textCursor();
    middle.setPosition(static_cast<int>(input->document()->characterCount() / 2));
    input->setTextCursor(middle);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        Key(input, Qt::Key_A, QStringLiteral("a"));
        QCoreApplication::processEvents(); // the panes repaint
        state.PauseTiming();
        if (window.tengwarText().size() < size / 2)
            state.SkipWithError("the Tengwar pane was not updated");
        Key(input, Qt::Key_Backspace, QString());
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(TypeOneCharacterWithAutomaticGeneration)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace
} // namespace veldrask::bench

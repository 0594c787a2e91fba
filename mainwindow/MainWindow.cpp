#include "mainwindow/MainWindow.h"

#include "dialogs/AboutBox.h"
#include "dialogs/DialogKit.h"
#include "dialogs/ExportDialog.h"
#include "dialogs/FileDialog.h"
#include "dialogs/PrintDialog.h"
#include "dialogs/PrintPreviewDialog.h"
#include "dialogs/SettingsTrouble.h"
#include "engine/Cp1252.h"
#include "mainwindow/AppState.h"
#include "mainwindow/EditMenu.h"
#include "mainwindow/InputBox.h"
#include "mainwindow/InputEdits.h"
#include "mainwindow/MenuItems.h"
#include "mainwindow/TengwarPane.h"
#include "platform/Help.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "settings/MainWindowKeys.h"
#include "settings/SettingsFile.h"
#include "settings/dialogs/FontsDialog.h"
#include "settings/dialogs/TranscriptionSettingsDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <thread>
#include <vector>

namespace veldrask {

namespace {

// Lengths in twips: where the window starts, and the controls whose sizes the layout uses.
constexpr int DesignClientLeft = 1635;
constexpr int DesignClientTop = 1380;
constexpr int InputTop = 360;
constexpr int SeparatorHeight = 72;
constexpr int ButtonBarHeight = 495;
constexpr int SizeBoxWidth = 732;
constexpr int SizeBoxHeight = 288;
constexpr int ScrollWidth = 255;
constexpr int ButtonWidth = 1752;
constexpr int ButtonHeight = 372;
constexpr int SizeLimit = 100; // size box entries must lie below it
constexpr double MillimetresPerInch = 25.4;

QString Caption(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Every screen's free area in pixels; Qt lists the primary screen first.
std::vector<WindowFrame> AvailableScreenAreas() {
    std::vector<WindowFrame> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        areas.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    return areas;
}

int WidthInTwips(const QWidget* w) {
    return PixelsToTwipsX(w->width());
}
int HeightInTwips(const QWidget* w) {
    return PixelsToTwipsY(w->height());
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Veldrask"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/veldrask.png")));
    createControls();
    createMenus();
    loadHandling();
}

void MainWindow::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    client->setAutoFillBackground(true);
    client->setBackgroundRole(QPalette::Button);
    setCentralWidget(client);

    inputLabel_ = new QLabel(Caption("Write your te&xt here:"), client);
    inputLabel_->setObjectName(QStringLiteral("Label1"));
    inputLabel_->setFont(DesignTextFont(true));

    inputBox_ = new InputBox(client);
    inputBox_->setObjectName(QStringLiteral("txtText"));
    inputBox_->setFont(DesignTextFont(true));
    inputBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    inputBox_->setTabChangesFocus(true);
    inputLabel_->setBuddy(inputBox_);

    // The separator bar: a white and a shadow-coloured line give it a raised look.
    separator_ = new QFrame(client);
    separator_->setObjectName(QStringLiteral("picDragLine"));
    separator_->setAutoFillBackground(true);
    separator_->setBackgroundRole(QPalette::Button);
    separatorLight_ = new QFrame(separator_);
    separatorLight_->setObjectName(QStringLiteral("Line1"));
    separatorLight_->setAutoFillBackground(true);
    separatorLight_->setPalette(QPalette(Qt::white));
    separatorShadow_ = new QFrame(separator_);
    separatorShadow_->setObjectName(QStringLiteral("Line2"));
    separatorShadow_->setAutoFillBackground(true);
    separatorShadow_->setBackgroundRole(QPalette::Dark);

    tengwarLabel_ = new QLabel(Caption("Tengwar:"), client);
    tengwarLabel_->setObjectName(QStringLiteral("Label2"));
    tengwarLabel_->setFont(DesignTextFont(true));
    sizeLabel_ = new QLabel(Caption("Fontsize:"), client);
    sizeLabel_->setObjectName(QStringLiteral("Label3"));
    sizeLabel_->setFont(DesignTextFont(true));

    sizeBox_ = new QComboBox(client);
    sizeBox_->setObjectName(QStringLiteral("Combo1"));
    sizeBox_->setEditable(true);
    sizeBox_->setInsertPolicy(QComboBox::NoInsert);
    sizeBox_->setFont(DesignTextFont(false));
    connect(sizeBox_, &QComboBox::currentTextChanged, this, &MainWindow::sizeBoxChanged);

    paneContainer_ = new QFrame(client);
    paneContainer_->setObjectName(QStringLiteral("picTengwarContainer"));
    paneContainer_->setFrameStyle(QFrame::Box | QFrame::Plain);
    paneContainer_->setLineWidth(1);

    // The pane and its bar lie inside the container's border, which they never cover.
    paneClient_ = new QWidget(paneContainer_);
    paneClient_->setObjectName(QStringLiteral("picTengwarContainerClient"));

    tengwarPane_ = new TengwarPane(paneClient_);
    tengwarPane_->setObjectName(QStringLiteral("txtTengwar"));
    tengwarPane_->setBackgroundRole(QPalette::Button);
    tengwarPane_->setFont(DesignTengwarFont(TextPoints));
    tengwarPane_->installEventFilter(this);
    connect(tengwarPane_, &TengwarPane::codesChanged, this, &MainWindow::RefreshTengwarPane);

    paneScrollBar_ = new QScrollBar(Qt::Vertical, paneClient_);
    paneScrollBar_->setObjectName(QStringLiteral("VScroll1"));
    paneScrollBar_->setSingleStep(1);
    paneScrollBar_->setPageStep(1);
    paneScrollBar_->setRange(0, 0);
    paneScrollBar_->setEnabled(false);
    // A tab stop after the buttons, so that the pane can be read line by line without a mouse.
    paneScrollBar_->setFocusPolicy(Qt::TabFocus);
    connect(paneScrollBar_, &QScrollBar::valueChanged, this, &MainWindow::ScrollTengwarPane);
    // The text never runs under the bar that lies over the pane's right end, and a small
    // margin on the left keeps signs that reach back over their tengwa inside the pane.
    tengwarPane_->setContentsMargins(TwipsToPixelsX(60), 0, TwipsToPixelsX(ScrollWidth), 0);

    buttonBar_ = new QWidget(client);
    buttonBar_->setObjectName(QStringLiteral("Picture1"));
    buttonBar_->setAutoFillBackground(true);
    buttonBar_->setBackgroundRole(QPalette::Button);
    settingsButton_ = new QPushButton(Caption("&Settings..."), buttonBar_);
    settingsButton_->setObjectName(Caption("cmdInställningar"));
    settingsButton_->setFont(DesignTextFont(false));
    PlaceTwips(settingsButton_, {60, 60, ButtonWidth, ButtonHeight});
    generateButton_ = new QPushButton(Caption("&Generate Tengwar"), buttonBar_);
    generateButton_->setObjectName(QStringLiteral("cmdGenereraTengwar"));
    generateButton_->setFont(DesignTextFont(true));
    PlaceTwips(generateButton_, {1860, 60, ButtonWidth, ButtonHeight});
    connect(settingsButton_, &QPushButton::clicked, this, &MainWindow::openSettingsDialog);
    connect(generateButton_, &QPushButton::clicked, this, &MainWindow::GenerateTengwar);

    inputEdits_ = new InputEdits(inputBox_->document(), this);
    connect(inputBox_, &QPlainTextEdit::textChanged, this, &MainWindow::inputChanged);

    for (QWidget* w : std::initializer_list<QWidget*>{inputLabel_, tengwarLabel_, sizeLabel_})
        w->adjustSize();
    inputLabel_->move(TwipsToPixelsX(120), TwipsToPixelsY(120));
    tengwarLabel_->move(TwipsToPixelsX(120), TwipsToPixelsY(1740));
    sizeLabel_->move(TwipsToPixelsX(1380), TwipsToPixelsY(1740));
    PlaceTwips(inputBox_, {0, InputTop, 4755, 1155});
    PlaceTwips(separator_, {0, 1530, 2832, SeparatorHeight});
    separatorLight_->setGeometry(0, 0, TwipsToPixelsX(2820), 1);
    separatorShadow_->setGeometry(0, TwipsToPixelsY(60), TwipsToPixelsX(2820), 1);
    PlaceTwips(sizeBox_, {2040, 1680, SizeBoxWidth, SizeBoxHeight});
    PlaceTwips(paneContainer_, {0, 1980, 4755, 3075});
    paneClient_->setGeometry(paneContainer_->contentsRect());
    PlaceTwips(tengwarPane_, {0, 0, 2715, 3615});
    PlaceTwips(paneScrollBar_, {4440, 0, ScrollWidth, 2955});

    setTabOrder(inputBox_, sizeBox_);
    setTabOrder(sizeBox_, settingsButton_);
    setTabOrder(settingsButton_, generateButton_);
    setTabOrder(generateButton_, paneScrollBar_);
}

void MainWindow::createMenus() {
    fileMenu_ = menuBar()->addMenu(Caption("&File"));
    fileMenu_->setObjectName(QStringLiteral("mnuArkiv"));
    loadTextAction_ = AddMenuItem(fileMenu_, "mnuLaddaText", "&Load text...");
    saveTengwarAction_ = AddMenuItem(fileMenu_, "mnuSparaTengwar", "Sa&ve tengwar...");
    saveUnicodeAction_ = AddMenuItem(fileMenu_, "mnuSparaUnicode", "Save tengwar as &Unicode...");
    exportAction_ = AddMenuItem(fileMenu_, "mnuExportera", "Expor&t...");
    AddMenuSeparator(fileMenu_, "mnuStreck1");
    previewAction_ = AddMenuItem(fileMenu_, "mnuFörhandsgranska", "Print previe&w...");
    printAction_ = AddMenuItem(fileMenu_, "mnuSkrivUt", "&Print...");
    // Each has something to draw only once either pane has text.
    for (QAction* action : {exportAction_, previewAction_, printAction_})
        action->setEnabled(false);
    AddMenuSeparator(fileMenu_, "mnuStreck");
    exitAction_ = AddMenuItem(fileMenu_, "mnuAvsluta", "E&xit");

    editMenu_ = new EditMenu(menuBar(), inputBox_, tengwarPane_);

    optionsMenu_ = menuBar()->addMenu(Caption("&Options"));
    optionsMenu_->setObjectName(Caption("mnuInställningar"));
    environmentAction_ = AddMenuItem(optionsMenu_, "mnuInstMiljö", "&Environment...");
    tengwarSettingsAction_ = AddMenuItem(optionsMenu_, "mnuInstTengwar", "&Tengwar...");

    helpMenu_ = menuBar()->addMenu(Caption("&Help"));
    helpMenu_->setObjectName(Caption("mnuHjälp"));
    helpContentsAction_ = AddMenuItem(helpMenu_, "mnuHjälpInnehåll", "&Contents");
    AddMenuSeparator(helpMenu_, "mnuStreck2");
    aboutAction_ = AddMenuItem(helpMenu_, "mnuOm", "&About...");

    connect(loadTextAction_, &QAction::triggered, this, &MainWindow::openLoadDialog);
    connect(saveTengwarAction_, &QAction::triggered, this,
            [this] { openSaveDialog(TengwarFileForm::FontCodes); });
    connect(saveUnicodeAction_, &QAction::triggered, this,
            [this] { openSaveDialog(TengwarFileForm::Unicode); });
    connect(exportAction_, &QAction::triggered, this, &MainWindow::openExportDialog);
    connect(previewAction_, &QAction::triggered, this, &MainWindow::openPrintPreview);
    connect(printAction_, &QAction::triggered, this, &MainWindow::openPrintDialog);
    connect(exitAction_, &QAction::triggered, this, &QWidget::close);
    connect(environmentAction_, &QAction::triggered, this, &MainWindow::openEnvironmentDialog);
    connect(tengwarSettingsAction_, &QAction::triggered, this, &MainWindow::openSettingsDialog);
    connect(helpContentsAction_, &QAction::triggered, this, &MainWindow::openHelp);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::openAbout);
}

// ---- Load and closing handling ----

void MainWindow::loadHandling() {
    Settings& settings = App().settings;
    const StoredWindow stored = ReadMainWindowKeys(settings, IniReader(App().iniPath));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const WindowFrame placed =
        FitOnScreen({.left = TwipsToPixelsX(stored.left.value_or(DesignClientLeft)),
                     .top = TwipsToPixelsY(stored.top.value_or(DesignClientTop)),
                     .width = stored.width ? TwipsToPixelsX(*stored.width) : screen.width() / 2,
                     .height = TwipsToPixelsY(stored.height)},
                    AvailableScreenAreas());
    move(placed.left, placed.top);
    pendingOuterSize_ = QSize(placed.width, placed.height);
    resize(pendingOuterSize_);
    if (stored.state == WindowState::Minimised)
        setWindowState(Qt::WindowMinimized);
    else if (stored.state == WindowState::Maximised)
        setWindowState(Qt::WindowMaximized);

    sizeBox_->setEditText(FromCp1252(stored.sizeBoxText));
    setTengwarPanePointSize(stored.paneSize);
    if (stored.automaticKnown)
        setGenerateButtonVisible(settings.Automatisk == 0);

    const QString typed = sizeBox_->currentText();
    {
        const QSignalBlocker blocker(sizeBox_);
        for (int size = 10; size <= 80; size += 2)
            sizeBox_->addItem(QStringLiteral(" %1").arg(size));
        sizeBox_->setEditText(typed);
    }

    ApplyWindowFonts();
    LayoutMainWindow();
}

void MainWindow::closingHandling() {
    const bool minimised = windowState() & Qt::WindowMinimized;
    const QRect frame = minimised ? normalGeometry() : frameGeometry();
    const IniStatus written =
        WriteMainWindowKeys(App().iniPath, {.sizeBoxText = ToCp1252(sizeBox_->currentText()),
                                            .minimised = minimised,
                                            .maximised = bool(windowState() & Qt::WindowMaximized),
                                            .frame = {.left = PixelsToTwipsX(frame.x()),
                                                      .top = PixelsToTwipsY(frame.y()),
                                                      .width = PixelsToTwipsX(frame.width()),
                                                      .height = PixelsToTwipsY(frame.height())}});
    if (!written)
        ReportSettingsTrouble(this, QString::fromStdString(written.message));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        closing_ = true;
        closingHandling();
        // Closing the main window ends the program: every other window goes with it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible())
                w->close();
        QCoreApplication::quit();
    }
    event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    fitOuterSize();
    LayoutMainWindow();
}

// The window manager may report a restored window's size before its new state.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        fitOuterSize();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    fitOuterSize();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A normal window that leaves the stored size, by the user's or the window manager's hand,
    // keeps the size it was given.
    if (windowState() == Qt::WindowNoState && event->oldSize() == pendingOuterSize_ &&
        event->size() != pendingOuterSize_)
        pendingOuterSize_ = QSize();
    fitOuterSize();
    LayoutMainWindow();
}

// The stored size is the outer size, but the window manager's frame is known only some time
// after the window is shown. Once it is, the window shrinks by it, unless its size has been
// changed meanwhile. A window that starts maximised or minimised waits until it is restored.
void MainWindow::fitOuterSize() {
    if (!pendingOuterSize_.isValid() || windowState() != Qt::WindowNoState ||
        size() != pendingOuterSize_)
        return;
    const QSize frame = frameGeometry().size() - size();
    if (frame.isNull())
        return;
    const QSize outer = pendingOuterSize_;
    pendingOuterSize_ = QSize();
    resize(outer - frame);
}

// ---- Transcription and the panes ----

// After an edit of a long text only the pieces the edit touched are walked again, and only the
// lines of the Tengwar pane that changed are wrapped again.
void MainWindow::GenerateTengwar() {
    WaitCursor hourglass;
    AppState& app = App();
    const Followed followed = followInputEdits();
    if (followed == Followed::No) {
        transcribeWholeText();
        return;
    }
    const auto change = transcription_.Update(app.engine, app.settings);
    if (followed == Followed::Replaced)
        tengwarPane_->setCodes(app.engine.TengwarText);
    else if (change)
        tengwarPane_->replaceCodes(change->begin, change->removed, change->inserted);
}

// Takes the input pane's edits into the engine's text, unless they cannot be told.
MainWindow::Followed MainWindow::followInputEdits() {
    AppState& app = App();
    auto edits = inputEdits_->Take();
    if (!edits)
        return Followed::No;
    auto edit = edits->begin();
    const bool replaced = edit != edits->end() && edit->removedCharacters == InputEdits::WholeText;
    if (replaced) {
        app.engine.SourceText = std::move(edit++->inserted);
        transcription_.Reset(app.engine, app.settings);
    } else if (!transcription_.Describes(app.engine)) {
        return Followed::No;
    }
    for (; edit != edits->end(); ++edit) {
        const auto removed =
            BytesOfCharacters(app.engine.SourceText, edit->at, edit->removedCharacters);
        if (!removed || !transcription_.Edit(app.engine, edit->at, *removed, edit->inserted))
            return Followed::No;
    }
    return replaced ? Followed::Replaced : Followed::Edited;
}

void MainWindow::transcribeWholeText() {
    AppState& app = App();
    QString text = RawText(inputBox_->document());
    inputEdits_->Restart(text);
    app.engine.SourceText = ToEngineText(text);
    text.clear();
    transcription_.Reset(app.engine, app.settings);
    tengwarPane_->setCodes(app.engine.TengwarText);
}

void MainWindow::pressGenerateButton() {
    generateButton_->click();
}

void MainWindow::setGenerateButtonVisible(bool visible) {
    generateButton_->setVisible(visible);
}

void MainWindow::inputChanged() {
    if (!inputBox_->document()->isEmpty() || !tengwarPane_->codes().empty())
        for (QAction* action : {exportAction_, previewAction_, printAction_})
            action->setEnabled(true);
    if (App().settings.Automatisk != 0)
        pressGenerateButton();
}

std::string MainWindow::inputText() const {
    // The raw text keeps no-break spaces, which the plain text turns into spaces.
    return ToEngineText(RawText(inputBox_->document()));
}

namespace {

// From this length on a text's lines are kept in paragraphs of many lines.
constexpr std::size_t LongText = std::size_t{1} << 20;

// A piece of the text of `length` bytes, with every line break CR LF, as the input box's text.
QString InputBoxText(std::string_view piece, std::size_t length, Paragraphs& paragraphs) {
    return length >= LongText ? FromEngineTextInParagraphs(piece, paragraphs)
                              : FromEngineText(piece);
}

} // namespace

void MainWindow::setInputText(std::string_view text) {
    std::string engineText = CrLfLineEnds(text);
    Paragraphs paragraphs;
    const QString plainText = InputBoxText(engineText, engineText.size(), paragraphs);
    inputEdits_->Replace(std::move(engineText), [&] {
        inputBox_->setPlainText(plainText);
        MarkEndsInSpace(inputBox_->document(), paragraphs.endingInSpace);
    });
}

namespace {

constexpr std::size_t LoadStep = std::size_t{1} << 20;
constexpr unsigned TranscribingThreads = 4;
constexpr int ProgressSteps = 1000;

// The end of the piece of `text` from `at` that is converted in one step: never between the CR
// and the LF of a line break, which would make two.
std::size_t StepEnd(std::string_view text, std::size_t at) {
    std::size_t end = std::min(text.size(), at + LoadStep);
    while (end < text.size() && text[end - 1] == '\r')
        ++end;
    return end;
}

} // namespace

// The loaded text's document is built aside, piece by piece under a progress dialog, and takes
// the input pane's place only when it is complete. With automatic generation on, the text is
// transcribed meanwhile on a thread of its own, which reads the text as the document does and
// writes only its codes.
bool MainWindow::loadInputText(std::string text) {
    Engine loaded{.SourceText = std::move(text), .TengwarText = {}};
    IncrementalTranscription transcription;
    std::thread transcribing;
    if (App().settings.Automatisk != 0)
        transcribing = std::thread([&, settings = App().settings] {
            transcription.Reset(loaded, settings, TranscribingThreads);
        });
    QTextDocument* const document = buildInputDocument(loaded.SourceText);
    if (transcribing.joinable())
        transcribing.join();
    if (!document)
        return false;
    // The input box deletes the document it made itself, not those it was given.
    const QPointer<QTextDocument> previous = inputBox_->document();
    inputEdits_->setDocument(document);
    if (transcription.Describes(loaded)) {
        App().engine = std::move(loaded);
        transcription_ = std::move(transcription);
        tengwarPane_->setCodes(App().engine.TengwarText);
        inputEdits_->Replace(std::nullopt, [&] { inputBox_->setDocument(document); });
    } else {
        inputEdits_->Replace(std::move(loaded.SourceText),
                             [&] { inputBox_->setDocument(document); });
    }
    delete previous.data();
    return true;
}

// The input box's document for `text`, or nothing when the user cancelled.
QTextDocument* MainWindow::buildInputDocument(std::string_view text) {
    auto document = std::make_unique<QTextDocument>(inputBox_);
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
    document->setDefaultFont(inputBox_->document()->defaultFont());
    document->setUndoRedoEnabled(false);
    QProgressDialog progress(Caption("Loading the text..."), Caption("&Cancel"), 0, ProgressSteps,
                             this);
    progress.setObjectName(QStringLiteral("loadProgress"));
    progress.setWindowTitle(QStringLiteral("Veldrask"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    QTextCursor cursor(document.get());
    Paragraphs paragraphs;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = StepEnd(text, at);
        cursor.insertText(InputBoxText(text.substr(at, end - at), text.size(), paragraphs));
        at = end;
        progress.setValue(static_cast<int>(double(at) / double(text.size()) * (ProgressSteps - 1)));
        // The window repaints and the dialog comes up when it is due; the user's input waits
        // until the dialog is there to take it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (progress.wasCanceled())
            return nullptr;
    }
    MarkEndsInSpace(document.get(), paragraphs.endingInSpace);
    document->setUndoRedoEnabled(true);
    return document.release();
}

void MainWindow::appendInputText(std::string_view text) {
    QTextCursor cursor(inputBox_->document());
    cursor.movePosition(QTextCursor::End);
    InsertUnmarked(cursor, FromEngineText(text));
}

const std::string& MainWindow::tengwarText() const {
    return tengwarPane_->codes();
}

void MainWindow::RefreshTengwarPane() {
    // Every displayed line counts, wrapped ones too, so no text is ever out of reach.
    const int lines = tengwarPane_->displayedLineCount();
    if (lines > 1) {
        paneScrollBar_->setEnabled(true);
        paneScrollBar_->setRange(0, lines - 1);
    } else {
        // An empty range: a disabled bar shows no thumb.
        paneScrollBar_->setEnabled(false);
        paneScrollBar_->setRange(0, 0);
    }
    ScrollTengwarPane();
}

void MainWindow::ScrollTengwarPane() {
    tengwarPane_->setFirstLine(paneScrollBar_->value());
}

void MainWindow::sizeBoxChanged(const QString& text) {
    const int size = IniNumber(ToCp1252(text));
    if (size <= 0 || size >= SizeLimit)
        return;
    setTengwarPanePointSize(size);
    App().settings.TengwarFontSz = static_cast<int16_t>(size);
}

// ---- Fonts and layout ----

void MainWindow::setTengwarPanePointSize(int size) {
    QFont font = tengwarPane_->font();
    font.setPointSize(size);
    tengwarPane_->setFont(font);
    paneContainer_->setFont(font);
    RefreshTengwarPane();
}

void MainWindow::setTengwarPaneFont(const QString& family) {
    QFont font = tengwarPane_->font();
    font.setFamily(family);
    tengwarPane_->setFont(font);
    RefreshTengwarPane();
}

void MainWindow::setInputPanePointSize(int size) {
    QFont font = inputBox_->font();
    font.setPointSize(size);
    inputBox_->setFont(font);
}

void MainWindow::setSizeBoxText(const QString& text) {
    sizeBox_->setEditText(text);
}

void MainWindow::ApplyWindowFonts() {
    const QString textFont = FromCp1252(App().settings.TextFont);
    for (QWidget* w :
         std::initializer_list<QWidget*>{inputBox_, inputLabel_, tengwarLabel_, sizeLabel_,
                                         sizeBox_, generateButton_, settingsButton_}) {
        QFont font = w->font();
        font.setFamily(textFont);
        w->setFont(font);
    }
    for (QLabel* label : {inputLabel_, tengwarLabel_, sizeLabel_})
        label->adjustSize();
    setTengwarPaneFont(FromCp1252(App().settings.TengwarFont));
}

MainWindowLayoutInput MainWindow::currentLayoutInput() const {
    const QRect frame = frameGeometry();
    const int frameSide = (frame.width() - width()) / 2;
    MainWindowLayoutInput in;
    in.width = PixelsToTwipsX(frame.width());
    in.height = PixelsToTwipsY(frame.height());
    in.metrics.frameWidth = PixelsToTwipsX(frameSide);
    in.metrics.frameHeight = PixelsToTwipsY(frameSide);
    in.metrics.captionHeight = PixelsToTwipsY(frame.height() - height() - 2 * frameSide);
    in.metrics.menuHeight = PixelsToTwipsY(menuBar()->isVisible() ? menuBar()->height()
                                                                  : menuBar()->sizeHint().height());
    in.metrics.pixelWidth = PixelsToTwipsX(1);
    in.metrics.pixelHeight = PixelsToTwipsY(1);
    in.separatorHeight = HeightInTwips(separator_);
    in.tengwarLabelHeight = HeightInTwips(tengwarLabel_);
    in.buttonBarHeight = ButtonBarHeight;
    in.buttonBarWidth = PixelsToTwipsX(centralWidget()->width());
    in.inputTop = InputTop;
    in.sizeBoxWidth = WidthInTwips(sizeBox_);
    in.sizeLabelWidth = WidthInTwips(sizeLabel_);
    in.scrollWidth = WidthInTwips(paneScrollBar_);
    return in;
}

void MainWindow::LayoutMainWindow() {
    QWidget* client = centralWidget();
    buttonBar_->setGeometry(0, client->height() - TwipsToPixelsY(ButtonBarHeight), client->width(),
                            TwipsToPixelsY(ButtonBarHeight));
    applyLayout(ComputeMainWindowLayout(currentLayoutInput()));
}

void MainWindow::applyLayout(const MainWindowLayout& layout) {
    const int separatorTop = TwipsToPixelsY(layout.separatorTop);
    separator_->setGeometry(0, separatorTop, TwipsToPixelsX(layout.separatorWidth),
                            separator_->height());
    separatorLight_->resize(separator_->width(), 1);
    separatorShadow_->resize(separator_->width(), 1);
    tengwarLabel_->move(tengwarLabel_->x(), TwipsToPixelsY(layout.labelTop));
    sizeLabel_->move(sizeLabel_->x(), TwipsToPixelsY(layout.labelTop));
    sizeBox_->move(sizeBox_->x(), TwipsToPixelsY(layout.sizeBoxTop));

    if (layout.inputWidth)
        inputBox_->resize(TwipsToPixelsX(*layout.inputWidth), inputBox_->height());
    if (layout.inputHeight)
        inputBox_->resize(inputBox_->width(), TwipsToPixelsY(*layout.inputHeight));
    if (layout.containerWidth)
        paneContainer_->resize(TwipsToPixelsX(*layout.containerWidth), paneContainer_->height());
    if (layout.containerTop)
        paneContainer_->move(0, TwipsToPixelsY(*layout.containerTop));
    if (layout.containerHeight)
        paneContainer_->resize(paneContainer_->width(), TwipsToPixelsY(*layout.containerHeight));
    paneClient_->setGeometry(paneContainer_->contentsRect());
    if (layout.paneWidth)
        tengwarPane_->resize(TwipsToPixelsX(*layout.paneWidth), tengwarPane_->height());
    if (layout.paneHeight)
        tengwarPane_->resize(tengwarPane_->width(), TwipsToPixelsY(*layout.paneHeight));
    if (layout.scrollHeight) {
        paneScrollBar_->setGeometry(TwipsToPixelsX(*layout.scrollLeft), 0, paneScrollBar_->width(),
                                    TwipsToPixelsY(*layout.scrollHeight));
        paneScrollBar_->setEnabled(false);
    }
    if (!layout.complete)
        return;
    RefreshTengwarPane();
    sizeBox_->move(TwipsToPixelsX(*layout.sizeBoxLeft), sizeBox_->y());
    sizeLabel_->move(TwipsToPixelsX(*layout.sizeLabelLeft), sizeLabel_->y());
}

// ---- Dialogs and help ----

void MainWindow::openSettingsDialog() {
    TranscriptionSettingsDialog dialog(App().settings, App().iniPath, this);
    connect(&dialog, &TranscriptionSettingsDialog::settingsApplied, this,
            &MainWindow::transcriptionSettingsApplied);
    dialog.exec();
    WaitCursor hourglass;
    ApplyWindowFonts();
    inputBox_->setFocus();
}

// The mode or the options may have changed: the input is transcribed again with them.
void MainWindow::transcriptionSettingsApplied() {
    setGenerateButtonVisible(App().settings.Automatisk == 0);
    pressGenerateButton();
}

void MainWindow::openEnvironmentDialog() {
    FontsDialog dialog(App().settings, App().iniPath, this);
    dialog.exec();
    WaitCursor hourglass;
    ApplyWindowFonts();
    LayoutMainWindow();
    inputBox_->setFocus();
}

void MainWindow::openLoadDialog() {
    ShowLoadDialog(this, App().settings,
                   [this](std::string text) { loadInputText(std::move(text)); });
    inputBox_->setFocus();
}

void MainWindow::openSaveDialog(TengwarFileForm form) {
    ShowSaveDialog(this, App().settings, tengwarText(), form);
    inputBox_->setFocus();
}

void MainWindow::openExportDialog() {
    const double paneWidthMm =
        tengwarPane_->contentsRect().width() * MillimetresPerInch / tengwarPane_->logicalDpiX();
    ShowExportDialog(this, App().settings, tengwarText(), inputText(), paneWidthMm);
    inputBox_->setFocus();
}

void MainWindow::openPrintPreview() {
    ShowPrintPreview(this, App().settings, tengwarText(), inputText());
    inputBox_->setFocus();
}

void MainWindow::openPrintDialog() {
    ShowPrintDialog(this, App().settings, tengwarText(), inputText());
    inputBox_->setFocus();
}

void MainWindow::openAbout() {
    AboutBox about(App().settings, this);
    about.exec();
    inputBox_->setFocus();
}

void MainWindow::openHelp() {
    ShowHelpContents(this, QStringLiteral("VELDRASK.HLP"));
}

// ---- Events ----

// The mouse wheel over the Tengwar pane scrolls it line by line, as its scroll bar does.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tengwarPane_ && event->type() == QEvent::Wheel) {
        QCoreApplication::sendEvent(paneScrollBar_, event);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace veldrask

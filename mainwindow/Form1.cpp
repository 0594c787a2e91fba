#include "mainwindow/Form1.h"

#include "mainwindow/AppState.h"
#include "mainwindow/DialogHooks.h"
#include "mainwindow/TengwarPane.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "settings/SettingsFile.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <utility>

namespace veldrask {

namespace {

// Design lengths in twips.
constexpr int DesignClientLeft = 1635;
constexpr int DesignClientTop = 1380;
constexpr int InputTop = 360;
constexpr int SeparatorHeight = 72;
constexpr int Picture1Height = 495;
constexpr int Combo1Width = 732;
constexpr int Combo1Height = 288;
constexpr int ScrollWidth = 255;
constexpr int ButtonWidth = 1752;
constexpr int ButtonHeight = 372;
constexpr int DefaultHeight = 6000;
constexpr int SizeLimit = 100; // size box entries must lie below it

QString Caption(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width),
                 TwipsToPixelsY(height));
}

int WidthInTwips(const QWidget* w) {
    return PixelsToTwipsX(w->width());
}
int HeightInTwips(const QWidget* w) {
    return PixelsToTwipsY(w->height());
}

// The design's plain-text font: "MS Sans Serif" 8.25 point, bold unless stated otherwise.
QFont DesignFont(bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

QAction* AddItem(QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(Caption(caption));
    action->setObjectName(Caption(name));
    return action;
}

void AddSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(Caption(name));
}

} // namespace

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Veldrask"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/veldrask.png")));
    createMenus();
    createControls();
    loadHandling();
}

void Form1::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    client->setAutoFillBackground(true);
    client->setBackgroundRole(QPalette::Button);
    setCentralWidget(client);

    Label1 = new QLabel(Caption("Write your te&xt here:"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(DesignFont(true));

    txtText = new QPlainTextEdit(client);
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->setFont(DesignFont(true));
    txtText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtText->setTabChangesFocus(true);
    txtText->setContextMenuPolicy(Qt::CustomContextMenu);
    txtText->installEventFilter(this);
    Label1->setBuddy(txtText);

    // The separator bar: a white and a shadow-coloured line give it a raised look.
    picDragLine = new QFrame(client);
    picDragLine->setObjectName(QStringLiteral("picDragLine"));
    picDragLine->setAutoFillBackground(true);
    picDragLine->setBackgroundRole(QPalette::Button);
    Line1 = new QFrame(picDragLine);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setAutoFillBackground(true);
    Line1->setPalette(QPalette(Qt::white));
    Line2 = new QFrame(picDragLine);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setAutoFillBackground(true);
    Line2->setBackgroundRole(QPalette::Dark);

    Label2 = new QLabel(Caption("Tengwar:"), client);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(DesignFont(true));
    Label3 = new QLabel(Caption("Fontsize:"), client);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(DesignFont(true));

    Combo1 = new QComboBox(client);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setFont(DesignFont(false));
    connect(Combo1, &QComboBox::currentTextChanged, this, &Form1::sizeBoxChanged);

    picTengwarContainer = new QFrame(client);
    picTengwarContainer->setObjectName(QStringLiteral("picTengwarContainer"));
    picTengwarContainer->setFrameStyle(QFrame::Box | QFrame::Plain);
    picTengwarContainer->setLineWidth(1);

    txtTengwar = new TengwarPane(picTengwarContainer);
    txtTengwar->setObjectName(QStringLiteral("txtTengwar"));
    txtTengwar->setBackgroundRole(QPalette::Button);
    QFont tengwarFont(QStringLiteral("Tengwar Quenya"));
    tengwarFont.setPointSizeF(8.25);
    txtTengwar->setFont(tengwarFont);
    txtTengwar->setContextMenuPolicy(Qt::CustomContextMenu);
    txtTengwar->installEventFilter(this);
    connect(txtTengwar, &TengwarPane::codesChanged, this, &Form1::RefreshTengwarPane);

    VScroll1 = new QScrollBar(Qt::Vertical, picTengwarContainer);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setRange(0, 0);
    VScroll1->setEnabled(false);
    // A tab stop after the buttons, so that the pane can be read line by line without a mouse.
    VScroll1->setFocusPolicy(Qt::TabFocus);
    connect(VScroll1, &QScrollBar::valueChanged, this, &Form1::ScrollTengwarPane);
    // The text never runs under the bar that lies over the pane's right end, and a small
    // margin on the left keeps signs that reach back over their tengwa inside the pane.
    txtTengwar->setContentsMargins(TwipsToPixelsX(60), 0, TwipsToPixelsX(ScrollWidth), 0);

    Picture1 = new QWidget(client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    Picture1->setBackgroundRole(QPalette::Button);
    cmdInstallningar = new QPushButton(Caption("&Settings..."), Picture1);
    cmdInstallningar->setObjectName(Caption("cmdInställningar"));
    cmdInstallningar->setFont(DesignFont(false));
    cmdInstallningar->setGeometry(TwipsRect(60, 60, ButtonWidth, ButtonHeight));
    cmdGenereraTengwar = new QPushButton(Caption("&Generate Tengwar"), Picture1);
    cmdGenereraTengwar->setObjectName(QStringLiteral("cmdGenereraTengwar"));
    cmdGenereraTengwar->setFont(DesignFont(true));
    cmdGenereraTengwar->setGeometry(TwipsRect(1860, 60, ButtonWidth, ButtonHeight));
    connect(cmdInstallningar, &QPushButton::clicked, this, &Form1::openSettingsDialog);
    connect(cmdGenereraTengwar, &QPushButton::clicked, this, &Form1::GenerateTengwar);

    connect(txtText, &QPlainTextEdit::textChanged, this, &Form1::inputChanged);
    // The menu bar takes the keyboard focus while its menus are opened with Alt; the Edit menu
    // asks about the control that had it before.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != menuBar() && now->window() == this)
            inputHadFocus_ = now == txtText;
    });
    connect(txtText, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popUpEditMenu(txtText->mapToGlobal(at)); });
    connect(txtTengwar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popUpEditMenu(txtTengwar->mapToGlobal(at)); });

    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label3})
        w->adjustSize();
    Label1->move(TwipsToPixelsX(120), TwipsToPixelsY(120));
    Label2->move(TwipsToPixelsX(120), TwipsToPixelsY(1740));
    Label3->move(TwipsToPixelsX(1380), TwipsToPixelsY(1740));
    txtText->setGeometry(TwipsRect(0, InputTop, 4755, 1155));
    picDragLine->setGeometry(TwipsRect(0, 1530, 2832, SeparatorHeight));
    Line1->setGeometry(0, 0, TwipsToPixelsX(2820), 1);
    Line2->setGeometry(0, TwipsToPixelsY(60), TwipsToPixelsX(2820), 1);
    Combo1->setGeometry(QRect(TwipsToPixelsX(2040), TwipsToPixelsY(1680),
                              TwipsToPixelsX(Combo1Width),
                              std::max(TwipsToPixelsY(Combo1Height), Combo1->sizeHint().height())));
    picTengwarContainer->setGeometry(TwipsRect(0, 1980, 4755, 3075));
    Combo1->raise(); // the box is taller than designed and may reach over the pane's border
    txtTengwar->setGeometry(TwipsRect(0, 0, 2715, 3615));
    VScroll1->setGeometry(TwipsRect(4440, 0, ScrollWidth, 2955));

    setTabOrder(txtText, Combo1);
    setTabOrder(Combo1, cmdInstallningar);
    setTabOrder(cmdInstallningar, cmdGenereraTengwar);
    setTabOrder(cmdGenereraTengwar, VScroll1);
}

void Form1::createMenus() {
    mnuArkiv = menuBar()->addMenu(Caption("&File"));
    mnuArkiv->setObjectName(QStringLiteral("mnuArkiv"));
    mnuLaddaText = AddItem(mnuArkiv, "mnuLaddaText", "&Load text...");
    mnuSparaTengwar = AddItem(mnuArkiv, "mnuSparaTengwar", "Sa&ve tengwar...");
    AddSeparator(mnuArkiv, "mnuStreck1");
    mnuSkrivUt = AddItem(mnuArkiv, "mnuSkrivUt", "&Print...");
    mnuSkrivUt->setEnabled(false);
    AddSeparator(mnuArkiv, "mnuStreck");
    mnuAvsluta = AddItem(mnuArkiv, "mnuAvsluta", "E&xit");

    mnuRedigera = menuBar()->addMenu(Caption("&Edit"));
    mnuRedigera->setObjectName(QStringLiteral("mnuRedigera"));
    mnuKlippUt = AddItem(mnuRedigera, "mnuKlippUt", "Cu&t");
    mnuKopiera = AddItem(mnuRedigera, "mnuKopiera", "&Copy");
    mnuKlistraIn = AddItem(mnuRedigera, "mnuKlistraIn", "&Paste");
    AddSeparator(mnuRedigera, "mnuLine");
    mnuKopieraTengwar = AddItem(mnuRedigera, "mnuKopieraTengwar", "Copy &Tengwar");
    AddSeparator(mnuRedigera, "mnuStreck0");
    mnuTaBort = AddItem(mnuRedigera, "mnuTaBort", "Cl&ear");

    mnuInstallningar = menuBar()->addMenu(Caption("&Options"));
    mnuInstallningar->setObjectName(Caption("mnuInställningar"));
    mnuInstMiljo = AddItem(mnuInstallningar, "mnuInstMiljö", "&Environment...");
    mnuInstTengwar = AddItem(mnuInstallningar, "mnuInstTengwar", "&Tengwar...");

    mnuHjalp = menuBar()->addMenu(Caption("&Help"));
    mnuHjalp->setObjectName(Caption("mnuHjälp"));
    mnuHjalpInnehall = AddItem(mnuHjalp, "mnuHjälpInnehåll", "&Contents");
    AddSeparator(mnuHjalp, "mnuStreck2");
    mnuOm = AddItem(mnuHjalp, "mnuOm", "&About...");

    connect(mnuLaddaText, &QAction::triggered, this, &Form1::openLoadDialog);
    connect(mnuSparaTengwar, &QAction::triggered, this, &Form1::openSaveDialog);
    connect(mnuSkrivUt, &QAction::triggered, this, &Form1::openPrintDialog);
    connect(mnuAvsluta, &QAction::triggered, this, &QWidget::close);
    connect(mnuRedigera, &QMenu::aboutToShow, this, &Form1::updateEditMenu);
    connect(mnuKlippUt, &QAction::triggered, this, &Form1::cut);
    connect(mnuKopiera, &QAction::triggered, this, &Form1::copy);
    connect(mnuKlistraIn, &QAction::triggered, this, &Form1::paste);
    connect(mnuKopieraTengwar, &QAction::triggered, this, &Form1::copyTengwar);
    connect(mnuTaBort, &QAction::triggered, this, &Form1::clear);
    connect(mnuInstMiljo, &QAction::triggered, this, &Form1::openEnvironmentDialog);
    connect(mnuInstTengwar, &QAction::triggered, this, &Form1::openSettingsDialog);
    connect(mnuHjalpInnehall, &QAction::triggered, this, &Form1::openHelp);
    connect(mnuOm, &QAction::triggered, this, &Form1::openAbout);
}

// ---- Load and closing handling ----

void Form1::loadHandling() {
    Settings& settings = App().settings;
    const IniReader reader(App().iniPath);
    auto read = [&](SettingKey id) { return ReadSettingText(reader, id); };

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QPoint position(TwipsToPixelsX(DesignClientLeft), TwipsToPixelsY(DesignClientTop));
    if (const std::string x = read(SettingKey::PositionX); !x.empty())
        position.setX(TwipsToPixelsX(IniNumber(x)));
    if (const std::string y = read(SettingKey::PositionY); !y.empty())
        position.setY(TwipsToPixelsY(IniNumber(y)));
    const int status = IniNumber(read(SettingKey::PositionStatus));
    const int width = IniNumber(read(SettingKey::PositionWidth));
    const int height = IniNumber(read(SettingKey::PositionHeight));
    pendingOuterSize_ = QSize(width > 1000 ? TwipsToPixelsX(width) : screen.width() / 2,
                              TwipsToPixelsY(height > 1000 ? height : DefaultHeight));
    move(position);
    resize(pendingOuterSize_);
    if (status == 1)
        setWindowState(Qt::WindowMinimized);
    else if (status == 2)
        setWindowState(Qt::WindowMaximized);

    const std::string size = read(SettingKey::TengwarFontSz);
    if (IniNumber(size) > 0) {
        Combo1->setEditText(FromCp1252(size));
        SetTengwarPanePointSize(IniNumber(size));
        settings.TengwarFontSz = IniNumber16(size);
    } else {
        Combo1->setEditText(QStringLiteral("12"));
        SetTengwarPanePointSize(12);
        settings.TengwarFontSz = 12;
    }

    const std::string automatic = read(SettingKey::Automatisk);
    settings.Automatisk = automatic == "1" ? 1 : 0;
    if (!automatic.empty())
        SetGenerateButtonVisible(settings.Automatisk == 0);

    const QString typed = Combo1->currentText();
    {
        const QSignalBlocker blocker(Combo1);
        for (int size = 10; size <= 80; size += 2)
            Combo1->addItem(QStringLiteral(" %1").arg(size));
        Combo1->setEditText(typed);
    }

    ApplyWindowFonts();
    LayoutMainWindow();
}

void Form1::closingHandling() {
    const std::string sizeText = ToCp1252(Combo1->currentText());
    const bool minimised = windowState() & Qt::WindowMinimized;
    const bool maximised = windowState() & Qt::WindowMaximized;
    const std::string status = minimised ? "1" : maximised ? "2" : "0";
    std::vector<SettingText> texts = {{SettingKey::TengwarFontSz, sizeText},
                                      {SettingKey::PositionStatus, status}};
    std::string x, y, width, height;
    if (!maximised) {
        const QRect frame = minimised ? normalGeometry() : frameGeometry();
        x = std::to_string(PixelsToTwipsX(frame.x()));
        y = std::to_string(PixelsToTwipsY(frame.y()));
        width = std::to_string(PixelsToTwipsX(frame.width()));
        height = std::to_string(PixelsToTwipsY(frame.height()));
        texts.insert(texts.end(), {{SettingKey::PositionX, x},
                                   {SettingKey::PositionY, y},
                                   {SettingKey::PositionWidth, width},
                                   {SettingKey::PositionHeight, height}});
    }
    const IniStatus written = WriteSettingTexts(App().iniPath, texts);
    if (!written && !std::exchange(App().settingsFileTroubleShown, true))
        MessageBox::show(this, QString::fromStdString(written.message));
}

void Form1::closeEvent(QCloseEvent* event) {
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

void Form1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    fitOuterSize();
    LayoutMainWindow();
}

// The window manager may report a restored window's size before its new state.
void Form1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        fitOuterSize();
}

void Form1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    fitOuterSize();
}

void Form1::resizeEvent(QResizeEvent* event) {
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
void Form1::fitOuterSize() {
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

void Form1::GenerateTengwar() {
    WaitCursor hourglass;
    AppState& app = App();
    veldrask::GenerateTengwar(app.engine, InputText(), app.settings);
    txtTengwar->setCodes(app.engine.TengwarText);
}

void Form1::PressGenerateButton() {
    cmdGenereraTengwar->click();
}

void Form1::SetGenerateButtonVisible(bool visible) {
    cmdGenereraTengwar->setVisible(visible);
}

void Form1::inputChanged() {
    if (!txtText->document()->isEmpty() || !txtTengwar->codes().empty())
        mnuSkrivUt->setEnabled(true);
    if (App().settings.Automatisk != 0)
        PressGenerateButton();
}

std::string Form1::InputText() const {
    // The raw text keeps no-break spaces, which the plain text turns into spaces.
    QString text = txtText->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return ToEngineText(text);
}

void Form1::SetInputText(std::string_view text) {
    txtText->setPlainText(FromEngineText(text));
}

void Form1::AppendInputText(std::string_view text) {
    QTextCursor cursor(txtText->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(FromEngineText(text));
}

std::string Form1::TengwarText() const {
    return txtTengwar->codes();
}

void Form1::RefreshTengwarPane() {
    // Every displayed line counts, wrapped ones too, so no text is ever out of reach.
    const int lines = txtTengwar->displayedLineCount();
    if (lines > 1) {
        VScroll1->setEnabled(true);
        VScroll1->setRange(0, lines - 1);
    } else {
        VScroll1->setEnabled(false);
        VScroll1->setValue(0);
    }
    ScrollTengwarPane();
}

void Form1::ScrollTengwarPane() {
    txtTengwar->setFirstLine(VScroll1->value());
}

void Form1::sizeBoxChanged(const QString& text) {
    const int size = IniNumber(ToCp1252(text));
    if (size <= 0 || size >= SizeLimit)
        return;
    SetTengwarPanePointSize(size);
    App().settings.TengwarFontSz = static_cast<int16_t>(size);
}

// ---- Fonts and layout ----

void Form1::SetTengwarPanePointSize(int size) {
    QFont font = txtTengwar->font();
    font.setPointSize(size);
    txtTengwar->setFont(font);
    picTengwarContainer->setFont(font);
    RefreshTengwarPane();
}

void Form1::SetTengwarPaneFont(const QString& family) {
    QFont font = txtTengwar->font();
    font.setFamily(family);
    txtTengwar->setFont(font);
    RefreshTengwarPane();
}

void Form1::SetInputPanePointSize(int size) {
    QFont font = txtText->font();
    font.setPointSize(size);
    txtText->setFont(font);
}

void Form1::SetSizeBoxText(const QString& text) {
    Combo1->setEditText(text);
}

void Form1::ApplyWindowFonts() {
    const QString textFont = FromCp1252(App().settings.TextFont);
    for (QWidget* w : std::initializer_list<QWidget*>{txtText, Label1, Label2, Label3, Combo1,
                                                      cmdGenereraTengwar, cmdInstallningar}) {
        QFont font = w->font();
        font.setFamily(textFont);
        w->setFont(font);
    }
    for (QLabel* label : {Label1, Label2, Label3})
        label->adjustSize();
    SetTengwarPaneFont(FromCp1252(App().settings.TengwarFont));
}

MainWindowLayoutInput Form1::CurrentLayoutInput() const {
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
    in.separatorHeight = HeightInTwips(picDragLine);
    in.label2Height = HeightInTwips(Label2);
    in.picture1Height = Picture1Height;
    in.picture1Width = PixelsToTwipsX(centralWidget()->width());
    in.inputTop = InputTop;
    in.combo1Width = WidthInTwips(Combo1);
    in.label3Width = WidthInTwips(Label3);
    in.scrollWidth = WidthInTwips(VScroll1);
    return in;
}

void Form1::LayoutMainWindow() {
    QWidget* client = centralWidget();
    Picture1->setGeometry(0, client->height() - TwipsToPixelsY(Picture1Height), client->width(),
                          TwipsToPixelsY(Picture1Height));
    applyLayout(ComputeMainWindowLayout(CurrentLayoutInput()));
}

void Form1::applyLayout(const MainWindowLayout& layout) {
    const int separatorTop = TwipsToPixelsY(layout.separatorTop);
    picDragLine->setGeometry(0, separatorTop, TwipsToPixelsX(layout.separatorWidth),
                             picDragLine->height());
    Line1->resize(picDragLine->width(), 1);
    Line2->resize(picDragLine->width(), 1);
    Label2->move(Label2->x(), TwipsToPixelsY(layout.labelTop));
    Label3->move(Label3->x(), TwipsToPixelsY(layout.labelTop));
    Combo1->move(Combo1->x(), TwipsToPixelsY(layout.combo1Top));

    if (layout.inputWidth)
        txtText->resize(TwipsToPixelsX(*layout.inputWidth), txtText->height());
    if (layout.inputHeight)
        txtText->resize(txtText->width(), TwipsToPixelsY(*layout.inputHeight));
    if (layout.containerWidth)
        picTengwarContainer->resize(TwipsToPixelsX(*layout.containerWidth),
                                    picTengwarContainer->height());
    if (layout.containerTop)
        picTengwarContainer->move(0, TwipsToPixelsY(*layout.containerTop));
    if (layout.containerHeight)
        picTengwarContainer->resize(picTengwarContainer->width(),
                                    TwipsToPixelsY(*layout.containerHeight));
    if (layout.paneWidth)
        txtTengwar->resize(TwipsToPixelsX(*layout.paneWidth), txtTengwar->height());
    if (layout.paneHeight)
        txtTengwar->resize(txtTengwar->width(), TwipsToPixelsY(*layout.paneHeight));
    if (layout.scrollHeight) {
        VScroll1->setGeometry(TwipsToPixelsX(*layout.scrollLeft), 0, VScroll1->width(),
                              TwipsToPixelsY(*layout.scrollHeight));
        VScroll1->setEnabled(false);
    }
    if (!layout.complete)
        return;
    RefreshTengwarPane();
    Combo1->move(TwipsToPixelsX(*layout.combo1Left), Combo1->y());
    Label3->move(TwipsToPixelsX(*layout.label3Left), Label3->y());
}

// ---- Dialogs and help ----

void Form1::openSettingsDialog() {
    OpenTranscriptionSettingsDialog(*this);
    WaitCursor hourglass;
    ApplyWindowFonts();
    txtText->setFocus();
}

void Form1::openEnvironmentDialog() {
    OpenFontsDialog(*this);
    WaitCursor hourglass;
    ApplyWindowFonts();
    LayoutMainWindow();
    txtText->setFocus();
}

void Form1::openLoadDialog() {
    OpenLoadTextDialog(*this);
    txtText->setFocus();
}

void Form1::openSaveDialog() {
    App().TengwarToSave = TengwarText();
    OpenSaveDialog(*this);
    txtText->setFocus();
}

void Form1::openPrintDialog() {
    OpenPrintDialog(*this);
    txtText->setFocus();
}

void Form1::openAbout() {
    OpenAboutBox(*this);
    txtText->setFocus();
}

void Form1::openHelp() {
    ShowHelpContents(this, QStringLiteral("VELDRASK.HLP"));
}

// ---- The Edit menu ----

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtText && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F12 && key->modifiers() == Qt::ControlModifier) {
            popUpEditMenu(txtText->mapToGlobal(QPoint(0, 0)));
            return true;
        }
    }
    if (watched == txtTengwar && event->type() == QEvent::Wheel) {
        QCoreApplication::sendEvent(VScroll1, event);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::popUpEditMenu(const QPoint& globalPosition) {
    mnuRedigera->popup(globalPosition);
}

void Form1::updateEditMenu() {
    const bool inputFocused = QApplication::focusWidget() == menuBar()
                                  ? inputHadFocus_
                                  : QApplication::focusWidget() == txtText;
    for (QAction* item : {mnuKlippUt, mnuKopiera, mnuKlistraIn, mnuKopieraTengwar, mnuTaBort})
        item->setEnabled(false);
    if (!inputFocused)
        return;
    mnuKlistraIn->setVisible(true);
    mnuKlistraIn->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    const bool hasText = !txtText->document()->isEmpty();
    mnuKlippUt->setEnabled(hasText);
    mnuKopiera->setEnabled(hasText);
    mnuTaBort->setEnabled(hasText);
    mnuKopieraTengwar->setEnabled(!txtTengwar->codes().empty());
}

namespace {

// The selection of the box, or its whole text when nothing is selected.
QTextCursor SelectionOrAll(QPlainTextEdit* box) {
    QTextCursor cursor = box->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::Document);
    return cursor;
}

} // namespace

void Form1::cut() {
    QTextCursor cursor = SelectionOrAll(txtText);
    QGuiApplication::clipboard()->setText(cursor.selection().toPlainText());
    cursor.removeSelectedText();
}

void Form1::copy() {
    QGuiApplication::clipboard()->setText(SelectionOrAll(txtText).selection().toPlainText());
}

void Form1::paste() {
    // Text from other programs may end its lines with CR LF; the box wants one break each.
    QString text = QGuiApplication::clipboard()->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    txtText->insertPlainText(text);
    txtText->setFocus();
}

void Form1::copyTengwar() {
    QGuiApplication::clipboard()->setText(FromCp1252(txtTengwar->codes()));
}

void Form1::clear() {
    SelectionOrAll(txtText).removeSelectedText();
}

} // namespace veldrask

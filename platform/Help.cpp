#include "platform/Help.h"

#include "platform/MessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>

namespace veldrask {

QString FindHelpDocument(const QString& helpFile) {
    const QString base = QFileInfo(helpFile).completeBaseName().toLower();
    if (base.isEmpty())
        return {};
    const QString document = QStringLiteral(":/help/%1.html").arg(base);
    return QFile::exists(document) ? document : QString();
}

void ShowHelpContents(QWidget* parent, const QString& helpFile) {
    const QString document = FindHelpDocument(helpFile);
    if (document.isEmpty()) {
        MessageBox::show(parent, QStringLiteral("Cannot find the help file %1.").arg(helpFile),
                         MessageBox::DefaultTitle, MessageBox::Buttons::Ok,
                         MessageBox::Icon::Exclamation);
        return;
    }
    // One help window for the whole run, reused on every call.
    static QPointer<QTextBrowser> window;
    if (!window) {
        window = new QTextBrowser;
        window->setObjectName(QStringLiteral("HelpWindow"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setOpenExternalLinks(true);
        window->setWindowTitle(QStringLiteral("Veldrask Help"));
        window->resize(640, 560);
        // A reading window closes as a viewer does, on Esc as well as on the desktop's close key.
        QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
        for (const QKeySequence& keys :
             {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
            if (!closeKeys.contains(keys))
                closeKeys << keys;
        auto* closing = new QShortcut(window);
        closing->setKeys(closeKeys);
        QObject::connect(closing, &QShortcut::activated, window, &QWidget::close);
    }
    window->setSource(QUrl(QStringLiteral("qrc") + document));
    window->home();
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace veldrask

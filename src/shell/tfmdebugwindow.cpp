#include "shell/tfmdebugwindow.h"

#include "data/debuglog.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <mutex>

namespace {

// The window the listener posts to. Writer threads read it under the lock,
// and FreeDebugWindow() clears it under the lock before deleting the window,
// so no thread can post to a window that is going away.
std::mutex windowLock;
TFmDebugWindow *debugWindow = nullptr;

} // namespace

TFmDebugWindow::TFmDebugWindow()
    : QWidget(nullptr, Qt::Window)
    , m_memo1(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("FmDebugWindow"));
    setWindowIcon(QApplication::windowIcon());
    // Only the program's other windows decide when it quits.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_memo1);
    resize(640, 400);
}

void TFmDebugWindow::appendLine(const QString &text)
{
    if (text.isEmpty())
        return;
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_memo1->appendPlainText(lines);
}

void TFmDebugWindow::showEvent(QShowEvent *event)
{
    if (windowTitle().isEmpty())
        setWindowTitle(QStringLiteral("Debug Window: ") + DebugLog().LogFilename());
    QWidget::showEvent(event);
}

void ShowDebugWindow()
{
    TFmDebugWindow *window = nullptr;
    {
        const std::lock_guard lock(windowLock);
        if (debugWindow)
            return;
        window = new TFmDebugWindow;
        debugWindow = window;
    }
    DebugLog().RegisterListener(&DebugWindowListener);
    window->show();

    static bool freedAtQuit = false;
    if (!freedAtQuit) {
        freedAtQuit = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &FreeDebugWindow);
    }
}

TFmDebugWindow *DebugWindow()
{
    const std::lock_guard lock(windowLock);
    return debugWindow;
}

void DebugWindowListener(const QString &text)
{
    const std::lock_guard lock(windowLock);
    if (!debugWindow)
        return;
    TFmDebugWindow *window = debugWindow;
    QMetaObject::invokeMethod(window, [window, text] { window->appendLine(text); }, Qt::QueuedConnection);
}

void FreeDebugWindow()
{
    DebugLog().RegisterListener(&DebugWindowListener, true);
    TFmDebugWindow *window = nullptr;
    {
        const std::lock_guard lock(windowLock);
        window = debugWindow;
        debugWindow = nullptr;
    }
    delete window;
}

#include "features/query/ui/managerwindowweb.h"

#include "features/query/ui/tbasemanagermediator.h"
#include "features/query/ui/tfmmanager.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

void ManagerWindowWeb::Connect()
{
    using Command = ManagerPage::BrowserCommand;
    const auto command = [this](const char *name, Command action, bool swallow) {
        auto *button = m_window.tbWeb->findChild<QPushButton *>(QLatin1String(name));
        QObject::connect(button, &QPushButton::clicked, &m_window, [this, action, swallow] { webCommand(action, swallow); });
    };
    command("btnWebBack", Command::Back, true);
    command("btnWebNext", Command::Forward, true);
    command("btnWebStop", Command::Stop, false);
    command("btnWebHome", Command::Home, true);
    command("btnWebPrint", Command::Print, false);
    const auto refresh = [this] {
        try {
            m_window.RefreshView();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(&m_window, messageOf(error));
        }
    };
    QObject::connect(m_window.tbWeb->findChild<QPushButton *>(QStringLiteral("btnWebRefresh")), &QPushButton::clicked, &m_window, refresh);
    QObject::connect(m_window.btnGoWeb, &QPushButton::clicked, &m_window, refresh);
    QObject::connect(m_window.cbInternetAddr->lineEdit(), &QLineEdit::returnPressed, &m_window, refresh);
    QObject::connect(m_window.cbInternetAddr->lineEdit(), &QLineEdit::textEdited, &m_window, [this] {
        if (ManagerPage *page = m_window.activePage(); page && page->HasBrowser())
            page->Mediator().UnselectFolder();
    });
}

ManagerPage &ManagerWindowWeb::activeBrowserPage() const
{
    ManagerPage *page = m_window.activePage();
    if (!page || !page->HasBrowser())
        throw Exception(QStringLiteral("Manager is not valid"));
    return *page;
}

void ManagerWindowWeb::webCommand(ManagerPage::BrowserCommand command, bool swallowBrowserErrors)
{
    try {
        ManagerPage &page = activeBrowserPage();
        try {
            page.Browse(command);
        } catch (const std::exception &) {
            // Back, forward and home with nowhere to go are no error for the user.
            if (!swallowBrowserErrors)
                throw;
        }
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(&m_window, messageOf(error));
    }
}

void ManagerWindowWeb::GotoWebPage(const QString &url)
{
    m_window.ShowManager(ActiveManagerWindow::Kind::Internet);
    ManagerPage *internet = m_window.pageOf(TManager::mInternet);
    if (!internet || m_window.pcMain->currentWidget() != m_window.tabInternet)
        return;
    internet->SetAddress(url);
    m_window.RefreshView();
}

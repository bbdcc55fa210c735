/*
 * Connects the two frames of a web tab with each other and with the window's address box. Setting
 * a frame also registers this mediator with it, after which commands from the tree reach the
 * browser frame through here, and the browser frame's requests reach the tree. The frames and the
 * box are held in QPointers, which turn null when the widget is deleted, so later calls do nothing
 * or return an empty value. The environment is a plain pointer and must stay alive while it is
 * set.
 */
#include "features/dashboard/ui/twebmanagermediator.h"

#include "features/dashboard/ui/tfrwebmanager.h"
#include "features/dashboard/ui/tfrwebviews.h"
#include "platform/exception.h"
#include "util/ksenvironment.h"

#include <QComboBox>
#include <QLineEdit>

// --- the address box ---------------------------------------------------------------------------

QString TBaseWebManagerMediator::AddressText() const
{
    return m_addresses ? m_addresses->currentText() : QString();
}

void TBaseWebManagerMediator::SetAddressText(const QString &text)
{
    if (m_addresses)
        m_addresses->setEditText(text);
}

void TBaseWebManagerMediator::FillAddresses()
{
    if (!m_addresses)
        return;
    // Clearing and refilling an editable combo box changes its edit text too, so the text is saved
    // here and put back last.
    const QString text = m_addresses->currentText();
    QStringList urls;
    if (m_environment)
        m_environment->GetWebSiteURLs(urls);
    // Keeps listeners of the box from taking the refill for a choice by the user.
    const QSignalBlocker block(m_addresses);
    m_addresses->clear();
    m_addresses->addItems(urls);
    m_addresses->setEditText(text);
}

void TBaseWebManagerMediator::AddVisitedAddress(const QString &url)
{
    // Saved before the refill, which reads the list back from the environment.
    if (m_environment)
        m_environment->SaveWebSiteURL(url);
    FillAddresses();
    if (m_addresses && m_addresses->lineEdit())
        m_addresses->lineEdit()->selectAll();
}

// --- the pair ------------------------------------------------------------------------------------

TfrWebViews *TWebManagerMediator::ViewFrame() const
{
    return m_viewFrame;
}

void TWebManagerMediator::SetViewFrame(TfrWebViews *frame)
{
    m_viewFrame = frame;
    if (frame)
        frame->SetWebMediator(this);
}

TfrWebManager *TWebManagerMediator::ManagerFrame() const
{
    return m_managerFrame;
}

void TWebManagerMediator::SetManagerFrame(TfrWebManager *frame)
{
    m_managerFrame = frame;
    if (frame)
        frame->SetMediator(this);
}

QTreeWidget *TWebManagerMediator::tvViews() const
{
    return m_viewFrame ? m_viewFrame->tvViews() : nullptr;
}

TManager TWebManagerMediator::Manager() const
{
    // Checked on each call, since the frames can be set in either order and replaced later; with
    // only one set, that one decides.
    if (m_managerFrame && m_viewFrame && m_managerFrame->Manager() != m_viewFrame->Manager())
        throw Exception(ManagerTypesDiffer);
    if (m_managerFrame)
        return m_managerFrame->Manager();
    if (m_viewFrame)
        return m_viewFrame->Manager();
    return TManager::mNone;
}

EmbeddedBrowser *TWebManagerMediator::WebBrowser() const
{
    return m_managerFrame ? m_managerFrame->WebBrowser : nullptr;
}

void TWebManagerMediator::UnselectFolder()
{
    if (m_viewFrame)
        m_viewFrame->UnselectFolder();
}

void TWebManagerMediator::RebuildTree()
{
    if (m_viewFrame)
        m_viewFrame->RebuildTree();
}

void TWebManagerMediator::ClearTree()
{
    if (m_viewFrame)
        m_viewFrame->ClearTree();
}

void TWebManagerMediator::SetQueryControlsEnabled(bool enabled)
{
    if (m_managerFrame)
        m_managerFrame->SetQueryControlsEnabled(enabled);
}

// The views frame calls this from RunSelectedNode; without a manager frame nothing is opened.
void TWebManagerMediator::RunNodeQuery(bool runQuery, QTreeWidgetItem *node)
{
    if (m_managerFrame)
        m_managerFrame->RunNodeQuery(runQuery, node);
}

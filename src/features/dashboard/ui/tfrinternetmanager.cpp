/*
 * Provides two browser tabs on top of TfrWebManager: one limited to a single live instance, and
 * one that opens a partner home page. For the latter, GoHome asks its source for the page,
 * HomeRequest turns it into a URL with or without sign-in fields, and the presence of fields
 * chooses between a POST and a plain load.
 */
#include "features/dashboard/ui/tfrinternetmanager.h"

#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QPointer<TfrInternetManager> g_internetManager;

} // namespace

// --- Internet ------------------------------------------------------------------------------------

TfrInternetManager::TfrInternetManager(QWidget *parent) : TfrWebManager(parent)
{
    // Checked before registering: when this throws, the destructor body does not run and the first
    // instance stays registered.
    if (g_internetManager)
        throw Exception(QStringLiteral("FfrInternetManager already exists"));
    setObjectName(QStringLiteral("frInternetManager"));
    g_internetManager = this;
}

TfrInternetManager::~TfrInternetManager()
{
    if (g_internetManager == this)
        g_internetManager = nullptr;
}

TfrInternetManager *TfrInternetManager::Instance()
{
    return g_internetManager;
}

void TfrInternetManager::InitControls()
{
    TfrWebManager::InitControls();
    SetWebColors(0x00722671, 0x00CDB8CC, 0x00722671);
}

// --- Home ----------------------------------------------------------------------------------------

void TfrPrivateLabelManager::InitControls()
{
    TfrWebManager::InitControls();
    SetWebColors(0x00999933, 0x00DDDCCA, 0x00DDDCCA);
}

void TfrPrivateLabelManager::DoRefreshView()
{
    WebBrowser->Refresh();
}

PartnerHomeRequest TfrPrivateLabelManager::HomeRequest(const PartnerHomePage &home, const QString &user,
                                                       const QString &password)
{
    PartnerHomeRequest request;
    // An address without a scheme normally becomes http here, so it fails the https test below and
    // opens without credentials.
    request.url = QUrl::fromUserInput(home.address.trimmed());
    // Returning with no fields makes IsPost() false, which GoHome takes as a plain load.
    if (!home.sendLogin || home.edition == TPrivateLabelID::privQuillon)
        return request;
    // Credentials travel only over TLS; any other scheme opens the page without them.
    if (request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return request;
    // The name of the user field depends on the edition. privUnknown, the default of
    // PartnerHomePage, sends "username"; editions not listed send "LoginID".
    QString userField = QStringLiteral("LoginID");
    switch (home.edition) {
    case TPrivateLabelID::privUnknown:
    case TPrivateLabelID::privVELOR:
    case TPrivateLabelID::privOskelXib:
    case TPrivateLabelID::privCorvane:
        userField = QStringLiteral("username");
        break;
    default:
        break;
    }
    request.fields = {{userField, user}, {QStringLiteral("password"), password}};
    return request;
}

void TfrPrivateLabelManager::GoHome()
{
    // Without a source, or with a blank address, the browser keeps what it shows.
    if (!m_homePage)
        return;
    const PartnerHomePage home = m_homePage();
    if (home.address.trimmed().isEmpty())
        return;
    // Without a login both values are empty, yet the fields still exist, so an edition that asks
    // for sign-in over https still gets a POST.
    const PartnerHomeRequest request = HomeRequest(home, m_login ? m_login->PrivLabWebUserName() : QString(),
                                                   m_login ? m_login->PrivLabWebPassword() : QString());
    if (request.IsPost())
        WebBrowser->PostForm(request.url, request.fields);
    else
        WebBrowser->Navigate(request.url);
}

#pragma once

#include "features/dashboard/ui/tfrwebmanager.h"
#include "features/reference/client/tprivatelabelid.h"
#include "ui/embeddedbrowser.h"

#include <functional>

class TLoginSecurity;

/**
 * The Internet tab's browser. There is at most one in the process: other
 * screens take the current page from Instance().
 */
class TfrInternetManager : public TfrWebManager
{
    Q_OBJECT

public:
    /// Raises "FfrInternetManager already exists" while another one lives.
    explicit TfrInternetManager(QWidget *parent = nullptr);
    ~TfrInternetManager() override;

    static TfrInternetManager *Instance();
    TManager Manager() const override { return TManager::mInternet; }

protected:
    void InitControls() override;
};

/// The edition's partner home page, as the agency's edition row gives it.
struct PartnerHomePage
{
    QString label;
    QString address;
    /// The edition's settings ask for the user's partner web login.
    bool sendLogin = false;
    TPrivateLabelID edition = TPrivateLabelID::privUnknown;
};

/// How the home page is opened: a plain load, or a form POST carrying the sign-in fields.
struct PartnerHomeRequest
{
    QUrl url;
    QList<WebFormField> fields;
    bool IsPost() const { return !fields.isEmpty(); }
};

/// The Home tab's browser: the edition's partner home page, signed in when the edition asks for it.
class TfrPrivateLabelManager : public TfrWebManager
{
    Q_OBJECT

public:
    using TfrWebManager::TfrWebManager;

    TManager Manager() const override { return TManager::mPrivLabHome; }
    /// Where the home page comes from; asked at each GoHome.
    void SetHomePageSource(std::function<PartnerHomePage()> source) { m_homePage = std::move(source); }
    /// The user whose partner web login signs in; not owned.
    void SetLogin(const TLoginSecurity *login) { m_login = login; }

    void GoHome() override;

    /**
     * The request that opens `home` for a user with partner web login `user`
     * and `password`. The credentials go only to an https address, as a form
     * POST; an edition that does not ask for them, privQuillon, or any other
     * scheme gets a plain load of the address.
     */
    static PartnerHomeRequest HomeRequest(const PartnerHomePage &home, const QString &user, const QString &password);

protected:
    void InitControls() override;
    /// Reloads the shown page.
    void DoRefreshView() override;

private:
    std::function<PartnerHomePage()> m_homePage;
    const TLoginSecurity *m_login = nullptr;
};

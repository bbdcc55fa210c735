#include "features/suppliers/ui/groupinventorysessionwindows.h"

#include "features/suppliers/client/tidewirereadback.h"
#include "features/suppliers/ui/tfmtidewire.h"

#include <QPointer>

namespace {

/// A session window the agent may close at any time: every call checks that it is still there.
class TidewireGroupInventorySession final : public GroupInventorySession
{
public:
    explicit TidewireGroupInventorySession(TfmTidewire *window) : m_window(window) {}

    ~TidewireGroupInventorySession() override
    {
        if (m_window)
            m_window->deleteLater();
    }

    void PostSignOn(const QString &post, const TWProviderRec &provider) override
    {
        if (m_window)
            m_window->RecPost(post, QString(), provider);
    }

    void Authenticate(const TWProviderRec &provider) override
    {
        if (!m_window)
            return;
        m_window->SetAuthNo(provider.Auth);
        m_window->SetDefaultURL(provider.AuthURL.isEmpty() ? provider.URL : provider.AuthURL);
    }

    QString ContractXML() override
    {
        if (!m_window)
            return {};
        QString unused;
        m_window->GetGenericXML(QString(), unused);
        return m_window ? TidewireReadBack::UpperCaseElementNames(m_window->TWXML()) : QString();
    }

    void Close() override
    {
        if (m_window)
            m_window->close();
    }

private:
    QPointer<TfmTidewire> m_window;
};

} // namespace

std::unique_ptr<GroupInventorySession> GroupInventorySessionWindows::Open(QWidget *owner,
                                                                          std::function<void()> onImport)
{
    auto *window = new TfmTidewire(owner);
    window->SetFormMode(TfmTidewire::TFormMode::iGroupInventory);
    window->SetImportHandler(std::move(onImport));
    window->SetShowNavButtons(true);
    window->SetEnableMultiPage(false);
    window->SetShowProfileInfo(false);
    window->show();
    return std::make_unique<TidewireGroupInventorySession>(window);
}

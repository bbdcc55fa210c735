/*
 * Puts a callback into the ProfileCommandOpeners singleton and, when it is called, builds a
 * receipt window for the given profile. The callback captures this object, so it must not stay
 * registered after the object is gone.
 */
#include "features/accounting/ui/receiptwindows.h"

#include "features/profiles/client/profilecommandopeners.h"
#include "features/profiles/client/profileopener.h"

#include <QMdiArea>

ReceiptWindows::ReceiptWindows(std::function<ReceiptFormContext()> makeContext, TDMAppServerClient *manager,
                               QMdiArea *mdiArea, QMenu *windowsMenu)
    : m_makeContext(std::move(makeContext))
    , m_manager(manager)
    , m_mdiArea(mdiArea)
    , m_windowsMenu(windowsMenu)
{
}

ReceiptWindows::~ReceiptWindows()
{
    // An object that never installed itself leaves the shared slot as it is.
    if (m_installed)
        ProfileCommandOpeners::instance().receipt = nullptr;
}

void ReceiptWindows::Install()
{
    ProfileCommandOpeners::instance().receipt = [this](QWidget *, qint64 profileNo, const QString &name,
                                                       const QString &type, const QString &businessNo) {
        OpenReceipt(profileNo, name, type, businessNo);
    };
    m_installed = true;
}

TfmReceipt *ReceiptWindows::OpenReceipt(qint64 profileNo, const QString &name, const QString &type,
                                        const QString &businessNo)
{
    // The profile window's own check brings it forward with its message.
    if (ProfileOpener::IsAvailable() && ProfileOpener::Instance()->ProfileHasUnsavedChanges(profileNo))
        return nullptr;
    // The context is made anew for every window; without a factory the window gets a
    // default-constructed one.
    auto *form = new TfmReceipt(m_manager, m_makeContext ? m_makeContext() : ReceiptFormContext(), m_mdiArea,
                                m_windowsMenu);
    // The window frees itself when closed, so the returned pointer must not be used after that.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->ShowNewRecordMDIChild();
    form->SetProfile(profileNo, name, type, businessNo);
    return form;
}

/*
 * Runs the quick entry as a modal dialog for a look-up that needs a new profile. CanCreate checks
 * the login's right for the type letter; CreateProfile builds the form from the shared cache,
 * prepares its record, fills in the typed name and blocks until the dialog ends. The result is the
 * saved profile's number, or 0 when there is no cache, rights close the form, nothing is saved or
 * an exception is reported.
 */
#include "features/profiles/ui/quickentrynewprofileopener.h"

#include "client/tkscache.h"
#include "features/profiles/ui/tfmprofquickentrydsp.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QMdiArea>
#include <QTimer>

#include <memory>

QuickEntryNewProfileOpener::QuickEntryNewProfileOpener(QMdiArea *mdiArea, QMenu *windowsMenu)
    : m_mdiArea(mdiArea)
    , m_windowsMenu(windowsMenu)
{
}

bool QuickEntryNewProfileOpener::CanCreate(const QString &typeLetter) const
{
    TKSCache *cache = Cache();
    if (!cache)
        return false;
    const TLoginSecurity &login = cache->MyLogin();
    // An empty letter becomes the null character and falls to the default, so it is refused like
    // an unknown one.
    switch (typeLetter.isEmpty() ? u'\0' : typeLetter.at(0).unicode()) {
    case u'I': return login.AddIndividualProfileEnabled();
    case u'C': return login.AddCommercialProfileEnabled();
    case u'V': return login.AddVendorProfileEnabled();
    case u'A': return login.AddAgentProfileEnabled();
    case u'O': return login.AddOtherProfileEnabled();
    default: return false;
    }
}

qint64 QuickEntryNewProfileOpener::CreateProfile(QWidget *parent, const QString &typeLetter, const QString &name)
{
    TKSCache *cache = Cache();
    if (!cache)
        return 0;
    ProfileFormContext context;
    context.connection = &cache->DMAppServerClient();
    context.login = &cache->MyLogin();
    context.globalSettings = &cache->GlobalSettings();
    context.environment = &cache->KSPEnviron();
    try {
        std::unique_ptr<TfmProfQuickEntryDSP> form(TfmBaseProfile::NewProfile<TfmProfQuickEntryDSP>(
            context, typeLetter, QuickEntrySources::fromCache(*cache), m_mdiArea.data(), m_windowsMenu.data()));
        // A dialog over the asking window: that window waits for the profile it asked for.
        form->SetIsModal(true);
        if (QWidget *owner = parent ? parent->window() : (m_mdiArea ? m_mdiArea->window() : nullptr))
            form->setParent(owner, Qt::Dialog);
        form->SetOpenProfileAfterSave(false);
        form->InitializeNewRecord();
        if (form->ClosedForRights())
            return 0;
        form->SetTypedName(name);
        // Comes after SetTypedName, so that the prefilled name alone does not count as a change by
        // the user.
        form->SetRecordChanged(false);
        // Fires once exec() runs its event loop; with the form as context it is dropped if the
        // form dies first.
        QTimer::singleShot(0, form.get(), &TfmProfQuickEntryDSP::SetInitialFocus);
        form->exec();
        return form->SaveOccurred() ? form->SavedProfileNo() : 0;
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(parent, messageOf(error));
        return 0;
    }
}

// The profile of a res card: its number and addresses, whether the login may view it, and
// going to it or to its travelers.
#include "features/rescards/ui/rescardwindowprofile.h"

#include "features/rescards/ui/tfmrescard.h"

#include "features/rescards/ui/rescardwindowdocuments.h"
#include "features/rescards/ui/rescardwindowmerge.h"
#include "features/rescards/ui/rescardwindowsave.h"
#include "features/rescards/ui/rescardwindowtabs.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfrresreservations.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/rescardinvoices.h"
#include "features/profiles/client/nameaddresslines.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/profileopener.h"
#include "ui/editcontrols.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/reference/client/tdmregionclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/reference/client/tdmrescardmandatoryclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "ui/tibbranchcombobox.h"
#include "features/rescards/client/cachedrescardservices.h"
#include "features/rescards/client/rescardinvoicedtotals.h"
#include "features/rescards/client/rescardprompts.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/client/tksdatasetlist.h"
#include "features/rescards/ui/newprofilelookup.h"
#include "features/rescards/ui/rescardinfoforreservation.h"
#include "features/rescards/ui/rescardtotalsband.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/reference/client/tdmgrouptypesettingsclient.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

// Puts the number into the profile edit, then sets the Go To button and the profile type. A
// failure in the edit is shown, and the later steps still run with the number that was passed in.
void RescardWindowProfile::setProfileNo(qint64 profileNo)
{
    try {
        // The edit is written only when its number differs, and a number of 0 or less leaves it as
        // it stands.
        if (profileNo > 0 && m_w.edProfile->ProfileNo() != profileNo)
            m_w.edProfile->SetProfileNo(profileNo);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(&m_w, messageOf(error));
    }
    // The sign is tested first because canViewProfile answers true for any number not above 0;
    // without the test, -1 would enable the button.
    m_w.btnGoTo->setEnabled(profileNo >= 0 && canViewProfile(profileNo));
    // This look-up stands outside the try block, so its errors reach the caller. Without a profile
    // or a look-up module the type is an empty string.
    m_w.m_profileType = profileNo > 0 && m_w.m_context.selectProfile ? m_w.m_context.selectProfile->GetProfileType(profileNo)
                                                             : QString();
}

void RescardWindowProfile::readProfileAddresses()
{
    // Cleared before anything else, so a window without a profile, or a query that throws, does
    // not keep the previous profile's address.
    m_w.m_address = {};
    const qint64 profileNo = m_w.GetProfileNo();
    if (profileNo <= 0 || !m_w.m_context.selectProfile)
        return;
    TBillShipAddresses found;
    m_w.m_context.selectProfile->QueryBillShipAddresses(profileNo, found);
    m_w.m_address.profType = found.ProfType;
    m_w.m_address.companyName = found.CompanyName;
    m_w.m_address.profName = found.ProfName;
    m_w.m_address.addlName = found.PAddlName;
    // Both arrays list their seven parts in the same order, since AddressBlock gets either of them
    // in the same position. std::copy checks no bounds, so the target arrays need room for seven
    // strings.
    const QString bill[7] = {found.BAddr1, found.BAddr2, found.BApt, found.BCity, found.BST, found.BZip, found.BCountry};
    const QString ship[7] = {found.SAddr1, found.SAddr2, found.SApt, found.SCity, found.SST, found.SZip, found.SCountry};
    std::copy(std::begin(bill), std::end(bill), m_w.m_address.bill);
    std::copy(std::begin(ship), std::end(ship), m_w.m_address.ship);
}

// Builds the memos from m_address as readProfileAddresses last left it and queries nothing itself,
// so that method has to run first after a profile change. Each flag replaces the whole text of its
// memo.
void RescardWindowProfile::loadAddressMemos(bool shipTo, bool billTo)
{
    const TfmRescard::LoadingScope loading(m_w);
    if (shipTo)
        m_w.mmShipTo->setPlainText(NameAddressLines::AddressBlock(m_w.m_address.profType, m_w.m_address.companyName,
                                                              m_w.m_address.profName, m_w.m_address.addlName, m_w.m_address.ship));
    if (billTo)
        m_w.mmBillTo->setPlainText(NameAddressLines::AddressBlock(m_w.m_address.profType, m_w.m_address.companyName,
                                                              m_w.m_address.profName, m_w.m_address.addlName, m_w.m_address.bill));
}

bool RescardWindowProfile::OkViewProfileNo(qint64 profileNo)
{
    const TLoginSecurity *login = m_w.m_context.login;
    const LookupList *own = m_w.m_context.branches;
    // A missing or empty branch list counts as no limit. Otherwise only the lengths are compared:
    // 3 branches out of 5 are a limit, 5 out of 5 are not.
    const bool allBranches =
        !own || own->isEmpty() || (m_w.m_context.allBranches && own->count() >= m_w.m_context.allBranches->count());
    const bool ownProfilesOnly = login && login->ViewOwnProfilesOnly();
    if (allBranches && !ownProfilesOnly)
        return true;
    // The profile is loaded into a module of its own that goes at the end of the method, so the
    // window's data is not touched.
    auto profile = CreateClientDM<TdmProfileClient>(m_w.m_context.connection);
    profile->LoadProfile(profileNo, false);
    const DataSet &row = profile->GetMainQueryDataset();
    const Field *branch = row.findField(ProfilesTables::ProfileCols::Branch_LinkNo);
    bool passes = true;
    // A profile without a branch passes. With own branches 2 and 4, branch 4 passes, while branch
    // 3 or a negative number fails.
    if (!allBranches && branch && !branch->isNull())
        passes = branch->asLargeInt() >= 0 && own->indexOfObject(branch->asLargeInt()) >= 0;
    const Field *type = row.findField(ProfilesTables::ProfileCols::ProfileType_LinkCode);
    const QString letter = type ? type->asString() : QString();
    // For the other profile types the agent is not looked at, even for a login limited to its own
    // profiles; the branch result alone decides.
    if (!ownProfilesOnly || (letter != u"I" && letter != u"C"))
        return passes;
    const Field *agent = row.findField(ProfilesTables::ProfileCols::PrimaryAgent_LinkNo);
    // Here a missing or null agent refuses, unlike a missing branch above. login cannot be null at
    // this point, as ownProfilesOnly is true only with a login.
    return passes && agent && !agent->isNull() && login->CanAccessAgent(agent->asLargeInt());
}

bool RescardWindowProfile::canViewProfile(qint64 profileNo)
{
    if (profileNo <= 0)
        return true;
    try {
        return OkViewProfileNo(profileNo);
    } catch (const std::exception &) {
        // The error is dropped because this answer only sets a button. goToProfile asks
        // OkViewProfileNo itself and shows what goes wrong.
        return false;
    }
}

void RescardWindowProfile::goToProfile()
{
    const qint64 profileNo = m_w.GetProfileNo();
    if (profileNo <= 0)
        return;
    try {
        // Asked again at the click, whatever the button showed. The refusal is thrown so that it
        // takes the same path to the user as a failure to read or open the profile.
        if (!OkViewProfileNo(profileNo))
            throw Exception(m_w.tr("You do not have access rights to this profile."));
        // Kept so that refreshProfileRescards can have this window read its res cards again after
        // a save.
        m_w.m_profileWindow = ProfileOpener::OpenProfile(profileNo);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(&m_w, messageOf(error));
    }
}

void RescardWindowProfile::openTravelers()
{
    RescardTravelersOpener *opener = RescardTravelersOpener::Instance();
    if (!opener)
        return;
    // Remembered for RescardPassengersOpenedAndEdited, which looks at this window for unsaved
    // changes.
    m_w.m_travelersWindow = opener->ShowResCardTravelers(m_w);
}

bool RescardWindowProfile::RescardPassengersOpenedAndEdited()
{
    RescardTravelersOpener *opener = RescardTravelersOpener::Instance();
    if (!m_w.m_travelersWindow || !opener)
        return false;
    // A travelers window without changes is closed and counts as not open, so the caller can go
    // on.
    if (!opener->HasUnsavedChanges(m_w.m_travelersWindow)) {
        m_w.m_travelersWindow->close();
        return false;
    }
    // True tells the caller to stop. The window is raised and activated so the user can finish
    // there first.
    MessagePresenter::instance().showInformation(&m_w, m_w.tr("Passengers form is still open."));
    m_w.m_travelersWindow->raise();
    m_w.m_travelersWindow->activateWindow();
    return true;
}

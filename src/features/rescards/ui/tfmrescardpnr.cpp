#include "features/rescards/ui/tfmrescard.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "client/tdmbaselocaldatasnap.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "ui/tvlprofileedit.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "ui/tibbranchcombobox.h"
#include "features/rescards/client/rescardbookingservice.h"
#include "features/rescards/client/rescardclientservices.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// Writing an imported booking (a PNR read from a reservation system or a supplier site) into the open res card:
// the window's edits go into its module first, the booking service lands the booking there and the window shows
// what it answers; the agent saves as usual.

void TfmRescard::writePnrHeader()
{
    // The tabs' edits first, so the row holds what the window shows.
    writeRecordTabs();
    DataSet &row = m_module->GetMainQueryDataset();
    // The res card's own remarks: as the window holds them while it is being edited, else as stored without
    // surrounding blanks; the booking's remarks follow directly.
    QString remarks = row.fieldByName(RescardsTables::RescardCols::AGENTREMARKS).asString();
    if (!RecordChanged())
        remarks = remarks.trimmed();

    writeHeaderControls(row);
    // The free-flow combo's text, also while the check list stands in its place.
    row.fieldByName(RescardsTables::RescardCols::DESTINATIONBYREGION).setAsString(cbDestination->currentText());
    row.fieldByName(RescardsTables::RescardCols::AGENTREMARKS).setAsString(remarks);
    row.post();
}

bool TfmRescard::CreditLimitAllowsContinue()
{
    const TKSGlobalSettings *settings = m_context.globalSettings;
    const qint64 profileNo = GetProfileNo();
    if (IsNewRecord() || !settings || !settings->CreditLimitPrompting() || profileNo <= 0 || !m_context.connection)
        return true;
    auto profile = CreateClientDM<TdmProfileClient>(m_context.connection);
    const qint64 limit = profile->GetProfileCreditLimit(profileNo);
    if (limit <= 0 || limit - profile->GetProfileOpenBalance(profileNo) >= 0)
        return true;
    return MessagePresenter::instance().askYesNo(
        this, tr("This profile has exceeded their credit limit.") + QStringLiteral("\r\n") + tr("Continue?"));
}

void TfmRescard::SavePNR(TPnrRescard &P, bool DefResPass, bool TravelersMatched)
{
    if (!m_module)
        return;
    if (!m_module->Services())
        throw Exception(tr("The res card has no new-res-card defaults."));
    writePnrHeader();

    RescardBookingService::Options options;
    options.EveryTravelerOnEachReservation = DefResPass;
    options.TravelersMatched = TravelersMatched;
    options.SupplierBooking = TWBooking;
    options.MoreFieldCats = m_context.moreFieldCats;
    options.NewRescard = IsNewRecord();
    options.LoginName = m_context.login ? m_context.login->LoginName() : QString();
    const RescardBookingService::Landed landed = RescardBookingService(*m_module).Write(P, options);
    if (!landed.CutNotice.isEmpty())
        MessagePresenter::instance().showInformation(this, landed.CutNotice);

    m_pnrImport = true;
    RefreshRescardPassengers();
    DoAssignControlValues();
    SetRecordChanged(true);
    recalcTripDates();
}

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
#include "features/rescards/client/rescardclientservices.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// Writing an imported booking (a PNR read from a reservation system or a supplier site) into the open res card.

namespace {

QDateTime pnrReservationDate(const DataSet &rows, const char *column)
{
    const Field &field = rows.fieldByName(QLatin1String(column));
    return field.isNull() ? QDateTime() : field.asDateTime();
}

const TRescardMoreFieldCat *moreFieldCategoryOfUdid(const TRescardMoreFieldsCats *categories, int udidNo)
{
    if (!categories)
        return nullptr;
    for (int i = 0; i < categories->Count(); ++i)
        if (categories->GetItems(i)->UDIDLink() == udidNo)
            return categories->GetItems(i);
    return nullptr;
}

} // namespace

void TfmRescard::writePnrHeader(const TPnrRescard &P)
{
    // The tabs' edits first, so the row holds what the window shows.
    writeRecordTabs();
    DataSet &row = m_module->GetMainQueryDataset();
    // The res card's own remarks: as the window holds them while it is being edited, else as stored without
    // surrounding blanks; the booking's remarks follow directly.
    QString remarks = row.fieldByName(QStringLiteral("AGENTREMARKS")).asString();
    if (!RecordChanged())
        remarks = remarks.trimmed();
    remarks += P.AgentRemarks;
    if (edTripLocator->text().isEmpty())
        edTripLocator->setText(P.RecordLocator);

    writeHeaderControls(row);
    // The free-flow combo's text, also while the check list stands in its place.
    row.fieldByName(QStringLiteral("DESTINATIONBYREGION")).setAsString(cbDestination->currentText());
    row.fieldByName(QStringLiteral("AGENTREMARKS")).setAsString(remarks);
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

void TfmRescard::SavePNR(TPnrRescard &P, bool DefResPass)
{
    if (!m_module)
        return;
    RescardClientServices *services = m_module->Services();
    if (!services)
        throw Exception(tr("The res card has no new-res-card defaults."));
    writePnrHeader(P);

    DataSet &values = m_module->cdsMoreField();
    for (const TPnrUdid &udid : P.UDIDs) {
        if (const TRescardMoreFieldCat *category = moreFieldCategoryOfUdid(m_context.moreFieldCats, udid.UdidNo)) {
            m_module->WritePNRUdid(category->CategoryNo(), udid);
            values.post();
        }
    }

    m_module->AssignPassengerNumber(P.Passengers);
    for (TPnrPassenger &passenger : P.Passengers)
        if (passenger.PassNo == -1)
            m_module->WritePNRPassengers(passenger);
    RefreshRescardPassengers();

    DataSet &reservations = m_module->cdsResvtn();
    const bool overwrite = reservations.isActive() && !reservations.isEmpty();
    for (TPnrReservation &R : P.Reservations)
        m_module->CheckPNRReservationExist(R, overwrite);
    const bool reminders = m_context.newRescardDefaults && m_context.newRescardDefaults->AutoReminderTWPNR;
    const QString loginName = m_context.login ? m_context.login->LoginName() : QString();
    for (TPnrReservation &R : P.Reservations) {
        const bool appended = m_module->WritePNRReservation(R, P.Passengers, int(GetProfileNo()), DefResPass, false,
                                                            TWBooking, services->dmNewRescardDefault());
        if (reminders)
            m_module->CreateRescardReminders(GetRescardNo(), false, IsNewRecord(), appended, loginName,
                                             pnrReservationDate(reservations, "DEPOSITDUEDATE"),
                                             pnrReservationDate(reservations, "FINALPYMNTDUEDATE"));
    }

    DataSet &row = m_module->GetMainQueryDataset();
    if (row.state() == DataSetState::Browse)
        row.edit();
    row.fieldByName(QStringLiteral("RESCARDNO")).setAsLargeInt(GetRescardNo());
    if (const QString cut = m_module->TakePnrCutNotice(); !cut.isEmpty())
        MessagePresenter::instance().showInformation(this, cut);

    m_pnrImport = true;
    DoAssignControlValues();
    SetRecordChanged(true);
    recalcTripDates();
}

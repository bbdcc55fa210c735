/*
 * Checks a res card window's entries, writes them into the module's datasets, applies those and
 * brings the window back in line with what was stored. In SaveRecord the tabs write first, then
 * the mandatory checks run, then the header is written and the updates are applied; the checks
 * read both controls and the row, so this order matters. ApplyChanges adds the cached reminders,
 * and ApplyAndRefresh adds the refresh of totals, tabs and profile window. SavePNR takes another
 * path: it puts the window's edits into the module, has a booking written over them and leaves the
 * record marked as changed.
 */
#include "features/rescards/ui/rescardwindowsave.h"

#include "features/rescards/ui/tfmrescard.h"
#include "features/rescards/client/rescardformhost.h"
#include "ui/tfrbaserecord.h"
#include "features/rescards/ui/rescardwindowtabs.h"
#include "features/rescards/ui/rescardwindowtrip.h"
#include "features/rescards/model/rescardscolumns.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/profileformhost.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/manditoryfields.h"
#include "features/query/model/tmorefieldscat.h"
#include "ui/tibbranchcombobox.h"
#include "features/rescards/client/rescardinvoices.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/client/tksdatasetlist.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/messagepresenterconfirm.h"
#include "ui/veloredits.h"
#include "util/displaytexts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include "client/tdmbaselocaldatasnap.h"
#include "ui/mandatoryfieldchecks.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/client/rescardbookingservice.h"
#include "features/rescards/client/rescardclientservices.h"
#include "features/rescards/model/pnr/tpnrrescard.h"

namespace {

// Starts with a blank because the field's caption is put directly before it.
const QString &mandatoryText()
{
    static const QString text = QStringLiteral(" field is mandatory and must be completed before saving this record.");
    return text;
}

// With the caption "Res Card More Field (Meals)" the user reads "Res Card More Field (Meals) field
// is not completed. Save Res Card anyway?"
QString optionalQuestion()
{
    return QStringLiteral(" field is not completed. Save % anyway?").replace(u'%', QStringLiteral("Res Card"));
}

void setNullableDate(Field &field, const QDate &date)
{
    // An invalid date and 30 December 1899 or earlier clear the field to null; 31 December 1899 is
    // the first day that is written, at midnight.
    if (date.isValid() && date > QDate(1899, 12, 30))
        field.setAsDateTime(QDateTime(date, QTime(0, 0)));
    else
        field.clear();
}

} // namespace

// Callers say whether a value is there, but CheckFieldRule takes the opposite, so the flag is
// turned round here. False means the save has to stop.
bool RescardWindowSave::checkRule(QWidget *control, const QString &caption, const QString &rule, bool hasValue)
{
    return ManditoryFieldGUIFuncs::CheckFieldRule(caption, QStringLiteral("Res Card"), control, rule, !hasValue,
                                                  ManditoryFieldGUIFuncs::FocusWhen::WhenFocusable, &m_w);
}

// Goes through the more-field rules in list order and stops at the first one that fails. It moves
// the cursors of the more-field and reservation datasets and does not put them back.
bool RescardWindowSave::checkMoreFieldRules()
{
    const TResMandatoryField *rules = m_w.m_context.rules;
    // Without a rule set there is nothing to enforce, so the check passes.
    if (!rules)
        return true;
    const TResManditoryMFList &list = rules->ResMoreFieldList();
    DataSet &values = m_w.m_module->cdsMoreField();
    DataSet &reservations = m_w.m_module->cdsResvtn();
    for (int i = 0; i < list.Count(); ++i) {
        const TResMandatoryMF &rule = list.GetItem(i);
        const TMoreFieldsCat *category =
            m_w.m_context.moreFieldCats ? m_w.m_context.moreFieldCats->GetMoreFieldCatByCategoryNo(rule.FieldNo()) : nullptr;
        // Only the categories the More Fields tab shows are checked.
        if (!category || !category->IsActive())
            continue;
        QString value;
        // Only rows that belong to the res card itself count, which are those with a null
        // reservation number. For field 5, a row with "A" and no reservation plus a row with "B"
        // for reservation 9 give "A". If several rows fit, the last one wins.
        if (values.isActive())
            for (values.first(); !values.eof(); values.next())
                if (values.fieldByName(RescardsTables::RescardMoreFieldCols::RESCARDMOREFIELDCAT_LINKNO).asLargeInt() == rule.FieldNo()
                    && values.fieldByName(RescardsTables::RescardMoreFieldCols::RESERVATION_LINKNO).isNull())
                    value = values.fieldByName(RescardsTables::RescardMoreFieldCols::FIELDVALUE).asString();
        // A value made of blanks counts as not filled in.
        if (!value.trimmed().isEmpty())
            continue;
        const QString caption = m_w.tr("Res Card More Field") + QStringLiteral(" (") + category->CategoryName() + u')';
        // With Required set the rule applies once per reservation of one of its travel categories.
        int matches = 1;
        // Without Required the count stays 1 and the reservations are not read. With it, two
        // reservations in the rule's categories and one outside them give 2.
        if (rule.Required()) {
            matches = 0;
            if (reservations.isActive())
                for (reservations.first(); !reservations.eof(); reservations.next())
                    if (rule.TravelCats().Contains(
                            int(reservations.fieldByName(RescardsTables::RescardReservationCols::TRAVELCATEGORY_LINKNO).asLargeInt())))
                        ++matches;
        }
        // No reservation falls under the rule, so an empty value is accepted.
        if (matches == 0)
            continue;
        // A mandatory field stops the save with one message, however many reservations matched.
        if (rule.OpType() == QLatin1String("M")) {
            MessagePresenter::instance().showInformation(&m_w, caption + mandatoryText());
            return false;
        }
        // An optional field is asked about once per match: with 2 matches the user must say Yes
        // twice, and the first No stops the save. A rule with another type code lets the empty
        // value pass.
        if (rule.OpType() == QLatin1String("O"))
            for (int n = 0; n < matches; ++n)
                if (!MessagePresenter::instance().askYesNo(&m_w, caption + optionalQuestion()))
                    return false;
    }
    return true;
}

// Runs the checks in a fixed order and returns at the first failure, so the user deals with one
// problem at a time. The tabs must have written their data to the row before this is called, as
// the last checks read it from there.
bool RescardWindowSave::ProcessMandatoryFields()
{
    if (m_w.cbAgent->text().trimmed().isEmpty()) {
        m_w.cbAgent->setFocus();
        MessagePresenter::instance().showInformation(&m_w, m_w.tr("Agent cannot be blank."));
        return false;
    }
    // The edit can hold text without a profile number behind it; such an agent is refused with the
    // same words as a blank one.
    if (m_w.cbAgent->ProfileNo() <= 0) {
        m_w.cbAgent->setFocus();
        MessagePresenter::instance().showError(&m_w, m_w.tr("Agent cannot be blank."));
        return false;
    }
    // Stands in when the context has no rules, so the code below needs no null test. It is static,
    // and the reference binds to one object or the other without copying the rules.
    static const TResMandatoryField noRules;
    const TResMandatoryField &rules = m_w.m_context.rules ? *m_w.m_context.rules : noRules;
    // The visible text decides, not the selected index, so text typed into an editable combo
    // counts as a value.
    auto comboRule = [&](QComboBox *box, const QString &caption, ResField field) {
        return checkRule(box, caption, rules.Flag(field), !box->currentText().isEmpty());
    };
    if (!comboRule(m_w.cbResCycle, m_w.tr("Reservation Cycle"), ResField::ResCycle)
        || !comboRule(m_w.cbSource, m_w.tr("Marketing Source"), ResField::SourceBooking)
        || !comboRule(m_w.cbGroup, m_w.tr("Group"), ResField::GroupName))
        return false;
    // Branch number 0 is accepted and only a negative one is refused, whereas the profile below
    // needs a number above 0.
    if (m_w.edBranchNo->CurrentBranchNo() < 0) {
        m_w.edBranchNo->setFocus();
        MessagePresenter::instance().showInformation(&m_w, m_w.tr("Branch No cannot be blank."));
        return false;
    }
    if (m_w.GetProfileNo() <= 0) {
        m_w.edProfile->setFocus();
        MessagePresenter::instance().showInformation(&m_w, m_w.tr("No profile selected!"));
        return false;
    }
    if (!checkRule(m_w.edTripName, m_w.tr("Trip Name"), rules.Flag(ResField::TripName), !m_w.edTripName->text().isEmpty())
        || !checkRule(m_w.edTripLocator, m_w.tr("Locator No."), rules.Flag(ResField::LocatorNo),
                      !m_w.edTripLocator->text().isEmpty())
        || !comboRule(m_w.cbRegion, m_w.tr("Region"), ResField::Region))
        return false;
    if (m_w.m_allowDestFreeFlow && !comboRule(m_w.cbDestination, m_w.tr("Destination"), ResField::Destination))
        return false;
    if (!checkRule(m_w.cbDestinationList, m_w.tr("Destination"), rules.Flag(ResField::Destination),
                   !m_w.m_chosenDestinations.isEmpty()))
        return false;
    // A memo holding only blanks or empty lines counts as empty.
    auto memoRule = [&](QPlainTextEdit *memo, const QString &caption, ResField field) {
        return checkRule(memo, caption, rules.Flag(field), !memo->toPlainText().trimmed().isEmpty());
    };
    if (!memoRule(m_w.mmShipTo, m_w.tr("Client Ship To Address"), ResField::ClientShipTo)
        || !memoRule(m_w.mmBillTo, m_w.tr("Client Bill To Address"), ResField::ClientBillTo))
        return false;
    // The rules read the row, which the remarks tabs wrote before the checks.
    const DataSet &row = m_w.m_module->GetMainQueryDataset();
    // No control is passed for these two, since their values come from the row and not from a
    // header widget.
    if (!checkRule(nullptr, m_w.tr("Agent Remarks"), rules.Flag(ResField::AgentRemarks),
                   !row.fieldByName(RescardsTables::RescardCols::AGENTREMARKS).asString().trimmed().isEmpty())
        || !checkRule(nullptr, m_w.tr("Client Feedback "), rules.Flag(ResField::ClientFeedback),
                      !row.fieldByName(RescardsTables::RescardCols::CLIENTFEEDBACK).asString().trimmed().isEmpty()))
        return false;
    return checkMoreFieldRules();
}

// Shared by the normal save and the booking import. It leaves the row in its edit state without
// posting, so each caller can add its own fields and must then call post().
void RescardWindowSave::writeHeaderControls(DataSet &row)
{
    // A row that is already being edited or inserted stays in that state; only a browsed one has
    // to be opened for editing.
    if (row.state() == DataSetState::Browse)
        row.edit();
    row.fieldByName(RescardsTables::RescardCols::RESCARDNO).setAsLargeInt(m_w.GetRescardNo());
    row.fieldByName(RescardsTables::RescardCols::PROFILE_LINKNO).setAsLargeInt(m_w.GetProfileNo());
    // The create date is the server's clock: only a day the user typed over it is sent (a new res card's
    // edit shows today until then).
    Field &created = row.fieldByName(RescardsTables::RescardCols::CREATEDATE);
    // Only the day is compared. If the row holds 3 May 14:20 and the edit shows 3 May, the field
    // keeps its time; if the user types 2 May, it becomes the start of 2 May.
    const QDate typed = m_w.dpCreateDate->Date();
    if (typed.isValid() && typed != (created.isNull() ? QDate::currentDate() : created.asDateTime().date()))
        created.setAsDateTime(typed.startOfDay());
    row.fieldByName(RescardsTables::RescardCols::CREATEAGENT_LINKNO).setAsLargeInt(m_w.cbAgent->ProfileNo());
    // The position in the list is what gets stored, so reordering the combo's items would change
    // the meaning of saved rows.
    row.fieldByName(RescardsTables::RescardCols::STATUS).setAsInteger(m_w.cbStatus->currentIndex());
    row.fieldByName(RescardsTables::RescardCols::RESCYCLE).setAsString(m_w.cbResCycle->currentText());
    row.fieldByName(RescardsTables::RescardCols::TRIPSOURCE).setAsString(m_w.cbSource->currentText());
    row.fieldByName(RescardsTables::RescardCols::GROUPNAME).setAsString(m_w.cbGroup->currentText());
    row.fieldByName(RescardsTables::RescardCols::BRANCH_LINKNO).setAsLargeInt(m_w.edBranchNo->CurrentBranchNo());
    row.fieldByName(RescardsTables::RescardCols::TRIPTITLE).setAsString(m_w.edTripName->text());
    row.fieldByName(RescardsTables::RescardCols::TRIPLOCATOR).setAsString(m_w.edTripLocator->text());
    // The trip dates may be missing, so an empty edit clears the field.
    setNullableDate(row.fieldByName(RescardsTables::RescardCols::TRIPSTARTDATE), m_w.dTripStartDate->Date());
    setNullableDate(row.fieldByName(RescardsTables::RescardCols::TRIPENDDATE), m_w.dTripEndDate->Date());
    row.fieldByName(RescardsTables::RescardCols::SHIPTOADDRESS).setAsString(m_w.mmShipTo->toPlainText());
    row.fieldByName(RescardsTables::RescardCols::BILLTOADDRESS).setAsString(m_w.mmBillTo->toPlainText());
    using Display_Activity::BoolToYN;
    row.fieldByName(RescardsTables::RescardCols::ALLOWTRACKFOREIGNCURR).setAsString(BoolToYN(m_w.m_trackForeignCurrency));
    row.fieldByName(RescardsTables::RescardCols::USEPROFBILLTO).setAsString(BoolToYN(m_w.ckUseProfBillTo->isChecked()));
    row.fieldByName(RescardsTables::RescardCols::USEPROFSHIPTO).setAsString(BoolToYN(m_w.ckUseProfShipTo->isChecked()));
}

void RescardWindowSave::DoAssignFieldValues()
{
    DataSet &row = m_w.m_module->GetMainQueryDataset();
    writeHeaderControls(row);
    Field &region = row.fieldByName(RescardsTables::RescardCols::REGION_LINKNO);
    // Index -1 (nothing selected) and index 0 both store a null region. From index 1 on, the
    // region number comes from the item's data.
    if (m_w.cbRegion->currentIndex() < 1)
        region.clear();
    else
        region.setAsLargeInt(m_w.cbRegion->currentData().toLongLong());
    // The header row is posted before the destinations are written, so it is no longer in edit
    // state when m_trip starts.
    row.post();
    m_w.m_trip->writeDestinations();
}

// Saves the window's record and shows it again. False means the save was held back by the
// travelers window or a check, after the user was told; a failed update leaves by exception, so
// nothing after ApplyUpdates runs then.
bool RescardWindowSave::SaveRecord()
{
    // Comes first, so a travelers window with open changes stops the save before anything is
    // written.
    if (m_w.RescardPassengersOpenedAndEdited())
        return false;
    // Kept as the number to load again in case the module reports none after the update.
    const qint64 rescardNo = m_w.GetRescardNo();
    {
        // The lock lasts for this block only, so it is released, also on an early return or
        // exception, before the record is loaded again below.
        const DataSetControlLock lock(m_w.m_module->GetMainQueryDataset(), false);
        // The tabs write before the checks because agent remarks and client feedback are checked
        // in the row. If a check fails, what the tabs wrote stays there.
        m_w.m_tabs->writeRecordTabs();
        if (!ProcessMandatoryFields())
            return false;
        // Has to come before ApplyUpdates, so the new sort numbers are part of the same update.
        if (m_w.m_module->ReservationSorted)
            TdmRescardClient::RenumberSort(m_w.m_module->cdsResvtn(), RescardsTables::RescardReservationCols::SORTNO);
        m_w.m_module->UpdateModifiedAttachments();
        // The header controls reach the row only after every check has passed.
        DoAssignFieldValues();
        // The module raises "Error Saving Res Card: " with the server's reason and keeps the changes.
        m_w.m_module->ApplyUpdates(m_w.tr("Res Card"));
    }
    if (TKSGlobalSettings *settings = m_w.m_context.globalSettings)
        if (settings->CopyTable == TCopyTable::ctResCardReservation && settings->CopyRecNo < 0)
            settings->CopyRecNo = 0;
    // After the update the module's number wins when it is above 0. For example, if the module
    // reports 5120, then 5120 is loaded; if it reports 0, the number read at the start is used.
    const qint64 saved = m_w.m_module->recNo() > 0 ? m_w.m_module->recNo() : rescardNo;
    // From here on RescardWindows::OpenWindow finds this window by its number.
    m_w.SetIsNewRecord(false);
    m_w.doPrepareViewRecord(saved, false);
    {
        const TfmRescard::LoadingScope loading(m_w);
        m_w.DoAssignControlValues();
    }
    // Runs after the record is stored, so a failed replay is reported but does not undo the save.
    replayCommissionTrack();
    // Comes after the controls were filled again, so any change mark set on the way is removed.
    m_w.SetRecordChanged(false);
    // Reset only after success: when ApplyUpdates throws, the flag stays set and the next attempt
    // renumbers again.
    m_w.m_module->ReservationSorted = false;
    // The menu text is made again because the save may have changed what it shows, such as a new
    // record's number.
    if (QAction *item = m_w.WindowMenuItem())
        item->setText(m_w.GetDefaultMenuItemText());
    return true;
}

void RescardWindowSave::replayCommissionTrack()
{
    // Emptied first, so the list holds only the failures of this save, also when there is nothing
    // to replay.
    m_w.m_commissionFailures.clear();
    DataSet &queue = m_w.m_module->cdsInvUpdate();
    // The invoices object is asked for only when the queue has rows, so an ordinary save does not
    // touch it.
    RescardInvoices *invoices = queue.isActive() && !queue.isEmpty() ? m_w.Invoices() : nullptr;
    if (!invoices)
        return;
    MessagePresenterConfirm confirm(&m_w);
    // Without global settings the replay runs as not US.
    const bool us = m_w.m_context.globalSettings && m_w.m_context.globalSettings->DBCountryCode() == TCountryCodeType::Ver_US;
    // Failures come back as a list of texts. They are kept in the window and shown one after the
    // other.
    m_w.m_commissionFailures = invoices->ReplayCommissionTrack(confirm, *m_w.m_module, us);
    for (const QString &reason : std::as_const(m_w.m_commissionFailures))
        MessagePresenter::instance().showError(&m_w, reason);
}

bool RescardWindowSave::ApplyChanges()
{
    if (!SaveRecord())
        return false;
    // Cached reminders follow only a successful save; after a held-back one they stay in the
    // cache. Without a login they are applied under an empty name.
    if (!m_w.m_module->CachedReminderList().isEmpty())
        m_w.m_module->ApplyCachedReminders(m_w.m_context.login ? m_w.m_context.login->LoginName() : QString());
    return true;
}

bool RescardWindowSave::ApplyAndRefresh()
{
    if (!ApplyChanges())
        return false;
    // The refresh is left out when the save was held back, so the user's entries stay in the
    // controls as typed.
    doAfterApplyChanges();
    return true;
}

void RescardWindowSave::refreshProfileRescards()
{
    // The cast gives null when there is no profile window or it is of another kind, and the
    // refresh is then skipped.
    if (auto *host = dynamic_cast<ProfileFormHost *>(m_w.m_profileWindow.data()))
        host->RefreshRescardsDataset();
}

// Brings everything around the saved record up to date: totals, the profile's list, the tabs and
// the controls. It expects the save to have succeeded and checks nothing itself.
void RescardWindowSave::doAfterApplyChanges()
{
    m_w.RecalcTotals();
    refreshProfileRescards();
    m_w.SetRecordChanged(false);
    // These pages and the Remind button are shown after each successful save, so a res card that
    // was new until now gets them without being opened again.
    m_w.setTabShown(TfmRescard::Tab::Activities, true);
    m_w.setTabShown(TfmRescard::Tab::Attachments, true);
    m_w.setTabShown(TfmRescard::Tab::EditHistory, true);
    m_w.btnRemind->setVisible(true);
    // Only a frame that was already made is told; one made later has no earlier state to bring up
    // to date.
    if (auto *tab = dynamic_cast<RescardHostedTab *>(m_w.m_activitiesTab))
        tab->RescardSaved();
    {
        const TfmRescard::LoadingScope loading(m_w);
        m_w.DoAssignControlValues();
    }
    // Cleared a second time because the refill above comes after the first call and must not leave
    // the record marked as changed.
    m_w.SetRecordChanged(false);
}




// Writing an imported booking (a PNR read from a reservation system or a supplier site) into the open res card:
// the window's edits go into its module first, the booking service lands the booking there and the window shows
// what it answers; the agent saves as usual.

void RescardWindowSave::writePnrHeader()
{
    // The tabs' edits first, so the row holds what the window shows.
    m_w.m_tabs->writeRecordTabs();
    // The remarks are read before writeHeaderControls touches the row and are written back after
    // it.
    DataSet &row = m_w.m_module->GetMainQueryDataset();
    // The res card's own remarks: as the window holds them while it is being edited, else as stored without
    // surrounding blanks; the booking's remarks follow directly.
    QString remarks = row.fieldByName(RescardsTables::RescardCols::AGENTREMARKS).asString();
    // In an unchanged window " Late arrival " becomes "Late arrival"; in a changed one the text
    // keeps its blanks as typed.
    if (!m_w.RecordChanged())
        remarks = remarks.trimmed();

    writeHeaderControls(row);
    // The free-flow combo's text, also while the check list stands in its place.
    row.fieldByName(RescardsTables::RescardCols::DESTINATIONBYREGION).setAsString(m_w.cbDestination->currentText());
    row.fieldByName(RescardsTables::RescardCols::AGENTREMARKS).setAsString(remarks);
    // Posted here, so the booking service starts from a finished row and not from one still in
    // edit.
    row.post();
}

// Asks whether to go on when the profile owes more than its credit limit. True means continue,
// also in the cases where the limit does not apply.
bool RescardWindowSave::CreditLimitAllowsContinue()
{
    const TKSGlobalSettings *settings = m_w.m_context.globalSettings;
    const qint64 profileNo = m_w.GetProfileNo();
    // A new record, prompting switched off, no profile or no connection each skip the check before
    // a query is made.
    if (m_w.IsNewRecord() || !settings || !settings->CreditLimitPrompting() || profileNo <= 0 || !m_w.m_context.connection)
        return true;
    auto profile = CreateClientDM<TdmProfileClient>(m_w.m_context.connection);
    const qint64 limit = profile->GetProfileCreditLimit(profileNo);
    // A limit of 0 or less means no limit. With a limit of 1000, an open balance of 1000 leaves 0
    // and passes, while 1200 leaves -200 and brings up the question.
    if (limit <= 0 || limit - profile->GetProfileOpenBalance(profileNo) >= 0)
        return true;
    return MessagePresenter::instance().askYesNo(
        &m_w, m_w.tr("This profile has exceeded their credit limit.") + QStringLiteral("\r\n") + m_w.tr("Continue?"));
}

void RescardWindowSave::SavePNR(TPnrRescard &P, bool DefResPass, bool TravelersMatched)
{
    if (!m_w.m_module)
        return;
    // Thrown before the header is written, so a refused import leaves the row as it was.
    if (!m_w.m_module->Services())
        throw Exception(m_w.tr("The res card has no new-res-card defaults."));
    // The window's edits must be in the module first: DoAssignControlValues below fills the
    // controls again from there, and entries not written yet would be lost.
    writePnrHeader();

    RescardBookingService::Options options;
    options.EveryTravelerOnEachReservation = DefResPass;
    options.TravelersMatched = TravelersMatched;
    options.SupplierBooking = m_w.TWBooking;
    options.MoreFieldCats = m_w.m_context.moreFieldCats;
    options.NewRescard = m_w.IsNewRecord();
    options.LoginName = m_w.m_context.login ? m_w.m_context.login->LoginName() : QString();
    // The service works directly on the window's own module, so the booking lands beside the edits
    // just written.
    const RescardBookingService::Landed landed = RescardBookingService(*m_w.m_module).Write(P, options);
    if (!landed.CutNotice.isEmpty())
        MessagePresenter::instance().showInformation(&m_w, landed.CutNotice);

    m_w.m_pnrImport = true;
    m_w.RefreshRescardPassengers();
    m_w.DoAssignControlValues();
    // Set after the controls are filled, so the record stays marked as changed and the user is
    // still asked to save the imported booking.
    m_w.SetRecordChanged(true);
    // Comes last, when the booking's reservations are in the module and the controls show the
    // imported record.
    m_w.m_trip->recalcTripDates();
}

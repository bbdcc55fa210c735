/*
 * Saves the res card window: it checks the mandatory fields, writes the controls into the module's
 * row, sends the changes to the server and reloads the window from the saved record.
 * ApplyAndRefresh calls ApplyChanges, which calls SaveRecord, and a false from one stops the ones
 * above it. The checks come before the header is written, so a refused save leaves the header row
 * as it was apart from what the record tabs wrote. Commission updates, cached reminders and the
 * refresh of the profile window follow only after the server has taken the record.
 */
#include "features/rescards/ui/tfmrescard.h"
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

namespace {

const QString &mandatoryText()
{
    static const QString text = QStringLiteral(" field is mandatory and must be completed before saving this record.");
    return text;
}

// The placeholder is filled in here, so the question ends in "Save Res Card anyway?". The leading
// blank lets the caller put the caption straight in front.
QString optionalQuestion()
{
    return QStringLiteral(" field is not completed. Save % anyway?").replace(u'%', QStringLiteral("Res Card"));
}

// An invalid date, or one up to and including 30 December 1899, is stored as null; 31 December
// 1899 is the first day that is kept.
void setNullableDate(Field &field, const QDate &date)
{
    if (date.isValid() && date > QDate(1899, 12, 30))
        field.setAsDateTime(QDateTime(date, QTime(0, 0)));
    else
        field.clear();
}

} // namespace

// True means that saving may go on. Rule "M" refuses an empty field, "O" leaves it to the user,
// and other rules pass. The control may be null for a field without one to focus, and then the
// rule still applies.
bool TfmRescard::checkRule(QWidget *control, const QString &caption, const QString &rule, bool hasValue)
{
    // isHidden tells whether the control itself was hidden. A control on a tab that is merely not
    // in front still counts as shown, so its rule is checked.
    if ((control && control->isHidden()) || rule.isEmpty() || hasValue)
        return true;
    if (rule != QLatin1String("M") && rule != QLatin1String("O"))
        return true;
    // Focus moves before the message appears, so the user is on the empty field once it closes.
    if (control && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus();
    if (rule == QLatin1String("M")) {
        MessagePresenter::instance().showInformation(this, caption + mandatoryText());
        return false;
    }
    return MessagePresenter::instance().askYesNo(this, caption + optionalQuestion());
}

// Checks the res card's own more fields against their rules. It reads the module's datasets rather
// than the controls and moves their cursors, which are left at the end after a full pass.
bool TfmRescard::checkMoreFieldRules()
{
    const TResMandatoryField *rules = m_context.rules;
    if (!rules)
        return true;
    const TResManditoryMFList &list = rules->ResMoreFieldList();
    DataSet &values = m_module->cdsMoreField();
    DataSet &reservations = m_module->cdsResvtn();
    for (int i = 0; i < list.Count(); ++i) {
        const TResMandatoryMF &rule = list.GetItem(i);
        const TMoreFieldsCat *category =
            m_context.moreFieldCats ? m_context.moreFieldCats->GetMoreFieldCatByCategoryNo(rule.FieldNo()) : nullptr;
        // Only the categories the More Fields tab shows are checked.
        if (!category || !category->IsActive())
            continue;
        QString value;
        // Rows linked to a reservation are passed over, since the rule is about the res card's own
        // value. If several rows match, the last one counts.
        if (values.isActive())
            for (values.first(); !values.eof(); values.next())
                if (values.fieldByName(RescardsTables::RescardMoreFieldCols::RESCARDMOREFIELDCAT_LINKNO).asLargeInt() == rule.FieldNo()
                    && values.fieldByName(RescardsTables::RescardMoreFieldCols::RESERVATION_LINKNO).isNull())
                    value = values.fieldByName(RescardsTables::RescardMoreFieldCols::FIELDVALUE).asString();
        if (!value.trimmed().isEmpty())
            continue;
        const QString caption = tr("Res Card More Field") + QStringLiteral(" (") + category->CategoryName() + u')';
        // With Required set the rule applies once per reservation of one of its travel categories.
        int matches = 1;
        // With reservations of travel categories 2, 5 and 2 and a rule for category 2, matches
        // becomes 2. An "O" rule then asks twice, while an "M" rule shows its message once and
        // stops. With no such reservation the rule is dropped.
        if (rule.Required()) {
            matches = 0;
            if (reservations.isActive())
                for (reservations.first(); !reservations.eof(); reservations.next())
                    if (rule.TravelCats().Contains(
                            int(reservations.fieldByName(RescardsTables::RescardReservationCols::TRAVELCATEGORY_LINKNO).asLargeInt())))
                        ++matches;
        }
        if (matches == 0)
            continue;
        if (rule.OpType() == QLatin1String("M")) {
            MessagePresenter::instance().showInformation(this, caption + mandatoryText());
            return false;
        }
        // The first "no" ends the whole check and with it the save.
        if (rule.OpType() == QLatin1String("O"))
            for (int n = 0; n < matches; ++n)
                if (!MessagePresenter::instance().askYesNo(this, caption + optionalQuestion()))
                    return false;
    }
    return true;
}

// Stops at the first field that fails, so the user sees one problem at a time. Agent, branch and
// profile are required whatever the rules say; the other fields depend on their flag.
bool TfmRescard::ProcessMandatoryFields()
{
    if (cbAgent->text().trimmed().isEmpty()) {
        cbAgent->setFocus();
        MessagePresenter::instance().showInformation(this, tr("Agent cannot be blank."));
        return false;
    }
    // Catches text in the agent edit that does not stand for a profile: the edit is not blank, but
    // it has no profile number to store.
    if (cbAgent->ProfileNo() <= 0) {
        cbAgent->setFocus();
        MessagePresenter::instance().showError(this, tr("Agent cannot be blank."));
        return false;
    }
    // Stands in when the context has no rules, so the code below can ask for flags without testing
    // for null.
    static const TResMandatoryField noRules;
    const TResMandatoryField &rules = m_context.rules ? *m_context.rules : noRules;
    auto comboRule = [&](QComboBox *box, const QString &caption, ResField field) {
        return checkRule(box, caption, rules.Flag(field), !box->currentText().isEmpty());
    };
    if (!comboRule(cbResCycle, tr("Reservation Cycle"), ResField::ResCycle)
        || !comboRule(cbSource, tr("Marketing Source"), ResField::SourceBooking)
        || !comboRule(cbGroup, tr("Group"), ResField::GroupName))
        return false;
    // Only a negative number means that no branch is chosen; branch 0 is accepted.
    if (edBranchNo->CurrentBranchNo() < 0) {
        edBranchNo->setFocus();
        MessagePresenter::instance().showInformation(this, tr("Branch No cannot be blank."));
        return false;
    }
    if (GetProfileNo() <= 0) {
        edProfile->setFocus();
        MessagePresenter::instance().showInformation(this, tr("No profile selected!"));
        return false;
    }
    if (!checkRule(edTripName, tr("Trip Name"), rules.Flag(ResField::TripName), !edTripName->text().isEmpty())
        || !checkRule(edTripLocator, tr("Locator No."), rules.Flag(ResField::LocatorNo),
                      !edTripLocator->text().isEmpty())
        || !comboRule(cbRegion, tr("Region"), ResField::Region))
        return false;
    if (m_allowDestFreeFlow && !comboRule(cbDestination, tr("Destination"), ResField::Destination))
        return false;
    // The list is tested whether or not free flow is allowed. While it is hidden, checkRule lets
    // it pass.
    if (!checkRule(cbDestinationList, tr("Destination"), rules.Flag(ResField::Destination),
                   !m_chosenDestinations.isEmpty()))
        return false;
    // A memo holding only blanks counts as empty here, whereas in the combos and line edits above
    // a blank counts as a value.
    auto memoRule = [&](QPlainTextEdit *memo, const QString &caption, ResField field) {
        return checkRule(memo, caption, rules.Flag(field), !memo->toPlainText().trimmed().isEmpty());
    };
    if (!memoRule(mmShipTo, tr("Client Ship To Address"), ResField::ClientShipTo)
        || !memoRule(mmBillTo, tr("Client Bill To Address"), ResField::ClientBillTo))
        return false;
    // The rules read the row, which the remarks tabs wrote before the checks.
    const DataSet &row = m_module->GetMainQueryDataset();
    // These two pass no control, so they are checked without a hidden test and without moving the
    // focus.
    if (!checkRule(nullptr, tr("Agent Remarks"), rules.Flag(ResField::AgentRemarks),
                   !row.fieldByName(RescardsTables::RescardCols::AGENTREMARKS).asString().trimmed().isEmpty())
        || !checkRule(nullptr, tr("Client Feedback "), rules.Flag(ResField::ClientFeedback),
                      !row.fieldByName(RescardsTables::RescardCols::CLIENTFEEDBACK).asString().trimmed().isEmpty()))
        return false;
    return checkMoreFieldRules();
}

// Fills the row but does not post it; the caller must do that, as DoAssignFieldValues and
// writePnrHeader do. Both the save and the import of a booking come through here, so a field added
// here changes both.
void TfmRescard::writeHeaderControls(DataSet &row)
{
    // A row already being inserted or edited is left in that state; only a browsing row has to be
    // opened first.
    if (row.state() == DataSetState::Browse)
        row.edit();
    row.fieldByName(RescardsTables::RescardCols::RESCARDNO).setAsLargeInt(GetRescardNo());
    row.fieldByName(RescardsTables::RescardCols::PROFILE_LINKNO).setAsLargeInt(GetProfileNo());
    // The create date is the server's clock: only a day the user typed over it is sent (a new res card's
    // edit shows today until then).
    Field &created = row.fieldByName(RescardsTables::RescardCols::CREATEDATE);
    // Only the day is compared. If the row holds 5 March 14:20 and the edit shows 5 March, nothing
    // is written and the time survives; typing 6 March stores 6 March at midnight.
    const QDate typed = dpCreateDate->Date();
    if (typed.isValid() && typed != (created.isNull() ? QDate::currentDate() : created.asDateTime().date()))
        created.setAsDateTime(typed.startOfDay());
    row.fieldByName(RescardsTables::RescardCols::CREATEAGENT_LINKNO).setAsLargeInt(cbAgent->ProfileNo());
    // The status is stored as the position in the combo, so the order of its items must keep
    // matching the stored numbers.
    row.fieldByName(RescardsTables::RescardCols::STATUS).setAsInteger(cbStatus->currentIndex());
    row.fieldByName(RescardsTables::RescardCols::RESCYCLE).setAsString(cbResCycle->currentText());
    row.fieldByName(RescardsTables::RescardCols::TRIPSOURCE).setAsString(cbSource->currentText());
    row.fieldByName(RescardsTables::RescardCols::GROUPNAME).setAsString(cbGroup->currentText());
    row.fieldByName(RescardsTables::RescardCols::BRANCH_LINKNO).setAsLargeInt(edBranchNo->CurrentBranchNo());
    row.fieldByName(RescardsTables::RescardCols::TRIPTITLE).setAsString(edTripName->text());
    row.fieldByName(RescardsTables::RescardCols::TRIPLOCATOR).setAsString(edTripLocator->text());
    setNullableDate(row.fieldByName(RescardsTables::RescardCols::TRIPSTARTDATE), dTripStartDate->Date());
    setNullableDate(row.fieldByName(RescardsTables::RescardCols::TRIPENDDATE), dTripEndDate->Date());
    row.fieldByName(RescardsTables::RescardCols::SHIPTOADDRESS).setAsString(mmShipTo->toPlainText());
    row.fieldByName(RescardsTables::RescardCols::BILLTOADDRESS).setAsString(mmBillTo->toPlainText());
    using Display_Activity::BoolToYN;
    row.fieldByName(RescardsTables::RescardCols::ALLOWTRACKFOREIGNCURR).setAsString(BoolToYN(m_trackForeignCurrency));
    row.fieldByName(RescardsTables::RescardCols::USEPROFBILLTO).setAsString(BoolToYN(ckUseProfBillTo->isChecked()));
    row.fieldByName(RescardsTables::RescardCols::USEPROFSHIPTO).setAsString(BoolToYN(ckUseProfShipTo->isChecked()));
}

void TfmRescard::DoAssignFieldValues()
{
    DataSet &row = m_module->GetMainQueryDataset();
    writeHeaderControls(row);
    // The region is written here and not in writeHeaderControls, so importing a booking does not
    // write it. The first item, like no selection at all, means no region and is stored as null.
    Field &region = row.fieldByName(RescardsTables::RescardCols::REGION_LINKNO);
    if (cbRegion->currentIndex() < 1)
        region.clear();
    else
        region.setAsLargeInt(cbRegion->currentData().toLongLong());
    row.post();
    writeDestinations();
}

// Returns false when the travelers window has unsaved edits or a mandatory check fails. If
// ApplyUpdates throws, the steps after it are skipped, so the window is not marked as saved.
bool TfmRescard::SaveRecord()
{
    if (RescardPassengersOpenedAndEdited())
        return false;
    const qint64 rescardNo = GetRescardNo();
    {
        const DataSetControlLock lock(m_module->GetMainQueryDataset(), false);
        // The tabs must be written first, because the mandatory checks read the remarks from the
        // row and not from the controls.
        writeRecordTabs();
        if (!ProcessMandatoryFields())
            return false;
        // Sort numbers are redone only after the reservations were re-sorted. The flag is cleared
        // at the end of a successful save, so a failed one renumbers again next time.
        if (m_module->ReservationSorted)
            TdmRescardClient::RenumberSort(m_module->cdsResvtn(), RescardsTables::RescardReservationCols::SORTNO);
        m_module->UpdateModifiedAttachments();
        DoAssignFieldValues();
        // The module raises "Error Saving Res Card: " with the server's reason and keeps the changes.
        m_module->ApplyUpdates(tr("Res Card"));
    }
    // A negative CopyRecNo for a copied reservation is set to 0 once the save has gone through;
    // other values are left alone.
    if (TKSGlobalSettings *settings = m_context.globalSettings)
        if (settings->CopyTable == TCopyTable::ctResCardReservation && settings->CopyRecNo < 0)
            settings->CopyRecNo = 0;
    // The module's number is taken after the save; the number read beforehand serves if the module
    // has no positive one.
    const qint64 saved = m_module->recNo() > 0 ? m_module->recNo() : rescardNo;
    SetIsNewRecord(false);
    doPrepareViewRecord(saved, false);
    {
        const LoadingScope loading(*this);
        DoAssignControlValues();
    }
    replayCommissionTrack();
    SetRecordChanged(false);
    m_module->ReservationSorted = false;
    // The menu text is built again, since the saved values may differ from those it was made from.
    if (QAction *item = WindowMenuItem())
        item->setText(GetDefaultMenuItemText());
    return true;
}

// Clears the failures of the former save first, so the list holds those of this one. Invoices() is
// asked for only when updates are queued. Failures are shown one after another and do not turn the
// save into a failed one.
void TfmRescard::replayCommissionTrack()
{
    m_commissionFailures.clear();
    DataSet &queue = m_module->cdsInvUpdate();
    RescardInvoices *invoices = queue.isActive() && !queue.isEmpty() ? Invoices() : nullptr;
    if (!invoices)
        return;
    MessagePresenterConfirm confirm(this);
    const bool us = m_context.globalSettings && m_context.globalSettings->DBCountryCode() == TCountryCodeType::Ver_US;
    m_commissionFailures = invoices->ReplayCommissionTrack(confirm, *m_module, us);
    for (const QString &reason : std::as_const(m_commissionFailures))
        MessagePresenter::instance().showError(this, reason);
}

bool TfmRescard::ApplyChanges()
{
    if (!SaveRecord())
        return false;
    // Reminders wait until the record is saved, so a refused save keeps them cached. Without a
    // login they are applied under an empty name.
    if (!m_module->CachedReminderList().isEmpty())
        m_module->ApplyCachedReminders(m_context.login ? m_context.login->LoginName() : QString());
    return true;
}

bool TfmRescard::ApplyAndRefresh()
{
    if (!ApplyChanges())
        return false;
    doAfterApplyChanges();
    return true;
}

void TfmRescard::refreshProfileRescards()
{
    // A null window, or one that is not a ProfileFormHost, makes the cast null, and then nothing
    // is refreshed.
    if (auto *host = dynamic_cast<ProfileFormHost *>(m_profileWindow.data()))
        host->RefreshRescardsDataset();
}

// Brings the window into the state of a stored res card: totals are recalculated, and the tabs for
// activities, attachments and edit history and the reminder button are shown.
void TfmRescard::doAfterApplyChanges()
{
    RecalcTotals();
    refreshProfileRescards();
    SetRecordChanged(false);
    setTabShown(Tab::Activities, true);
    setTabShown(Tab::Attachments, true);
    setTabShown(Tab::EditHistory, true);
    btnRemind->setVisible(true);
    // The activities tab is told only if it offers RescardHostedTab; a null or different tab is
    // skipped.
    if (auto *tab = dynamic_cast<RescardHostedTab *>(m_activitiesTab))
        tab->RescardSaved();
    {
        const LoadingScope loading(*this);
        DoAssignControlValues();
    }
    // Repeated as the last step so that the window ends unchanged, whatever the tab or the
    // refilled controls marked in between.
    SetRecordChanged(false);
}

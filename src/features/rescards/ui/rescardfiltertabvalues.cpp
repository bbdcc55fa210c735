/*
 * Carries the filter tab's values between the frame's controls and a tab buffer, in both
 * directions. SaveToTab reads the controls and stores a value for each filter, often with an
 * operation that tells whether the filter is in use; LoadFromTab puts the stored values back. The
 * small helpers above them come largely in pairs, one per direction, and the two halves must agree
 * on how blank, zero and "no choice" are stored. Amounts travel as whole hundredths in text form,
 * and CentsOf is the shared reading of an amount edit.
 */
#include "features/rescards/ui/rescardfiltertabvalues.h"

#include "features/rescards/ui/tfrproffilterrescard.h"
#include "ui/tvlprofileedit.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "ui/tibbranchcombobox.h"
#include "ui/hyperlabel.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "data/currency.h"
#include "features/rescards/model/rescardtabbuffer.h"
#include "features/query/model/tabbufferfuncs.h"
#include "ui/comboboxfuncs.h"
#include "util/lookuplist.h"
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLocale>
#include <QSignalBlocker>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>
#include <utility>

// ---- buffer

namespace {

using TabValues::Date;

// Stores one of three forms: nothing for a blank edit, the raw text for an entry containing '=',
// or a real date. The raw form is kept as typed, with day number 0, so it is not frozen into the
// date it means today.
void dateToValue(TVlDateEdit *edit, Date &value)
{
    const QString text = edit->text();
    if (text.isEmpty())
        value.Reset();
    else if (text.contains(u'=')) {
        value.text = text;
        value.dayNumber = 0;
    } else
        value.SetDate(edit->Date());
}

// Decides by the stored text and not by the day number, which is 0 for an '=' entry too. Such an
// entry is shown again as text, while an ordinary date goes through the edit's own date setter.
void valueToDate(const Date &value, TVlDateEdit *edit)
{
    if (value.text.isEmpty())
        edit->clear();
    else if (value.text.startsWith(u'='))
        edit->setText(value.text);
    else
        edit->SetDate(value.DateValue());
}

// One filled end switches the pair on; foEqual here marks it as in use and does not say that the
// ends are equal. The operation may be null for a pair that has none, as with the invoice dates.
void datePair(TVlDateEdit *from, TVlDateEdit *to, Date &fromValue, Date &toValue, TabValues::Op *op)
{
    dateToValue(from, fromValue);
    dateToValue(to, toValue);
    if (op)
        op->op = from->text().isEmpty() && to->text().isEmpty() ? foNoOp : foEqual;
}

/// An amount edit's whole hundredths; blank is 0.
qint64 centsOf(TDecimalEdit *edit)
{
    return ResCardFilterTabValues::CentsOf(edit);
}

/// The hundredths a number value holds ("123450"), read without a double.
qint64 centsOf(const TabValues::Number &value)
{
    bool ok = false;
    const qint64 whole = value.text.toLongLong(&ok);
    // Whole-number text is taken as it stands, so "123450" is 123450 hundredths, or 1234.50.
    if (ok)
        return whole;
    // Other text is parsed as a decimal, on a copy in which the locale's decimal point becomes
    // '.'. Text that fails here as well gives 0, which the callers treat as blank.
    const Currency parsed = Currency::fromString(QString(value.text).replace(QLocale().decimalPoint(), QStringLiteral(".")), &ok);
    return ok ? Currency::fromRaw(parsed.raw()).roundedToCents().raw() / Currency::Scale : 0;
}

// An edit with 12.50 beside a blank one is stored as "1250" and an empty text, with the operation
// foEqual. Zero is stored as empty, so a typed 0 is the same as no bound, and two zeros switch the
// filter off.
void amountPair(TDecimalEdit *from, TDecimalEdit *to, TabValues::Number &fromValue, TabValues::Number &toValue,
                TabValues::Op &op)
{
    const qint64 a = centsOf(from);
    const qint64 b = centsOf(to);
    fromValue.text = a == 0 ? QString() : QString::number(a);
    toValue.text = b == 0 ? QString() : QString::number(b);
    op.op = a == 0 && b == 0 ? foNoOp : foEqual;
}

// Takes hundredths, the same unit amountPair writes, so "1250" comes back as 12.50. A zero clears
// the edit and does not show 0.00.
void valueToAmount(const TabValues::Number &value, TDecimalEdit *edit)
{
    const qint64 cents = centsOf(value);
    if (cents == 0)
        edit->clear();
    else
        edit->SetValue(cents);
}

// Keeps the text exactly as typed, without parsing. Unlike an amount, a typed "0" is therefore a
// value and switches the pair on.
void textPair(const QLineEdit *from, const QLineEdit *to, TabValues::Number &fromValue, TabValues::Number &toValue,
              TabValues::Op &op)
{
    fromValue.text = from->text();
    toValue.text = to->text();
    op.op = fromValue.text.isEmpty() && toValue.text.isEmpty() ? foNoOp : foEqual;
}

// The operation is set on each call, so clearing an edit also switches off a filter saved earlier
// in the same buffer.
void text(const QLineEdit *edit, TabValues::Text &value, TabValues::Op &op, TFieldOperation when = foStartsWith)
{
    value.text = edit->text();
    op.op = value.text.isEmpty() ? foNoOp : when;
}

// Works from the visible text and not the current index, since the user may type something that is
// not in the list. Such text is stored with the id -1.
void typed(const QComboBox *combo, TabValues::OpCombo &value, TabValues::Op *op, bool withIds = false)
{
    value.Reset();
    const QString t = combo->currentText();
    if (!t.isEmpty()) {
        qint64 id = -1;
        if (withIds) {
            // MatchFixedString ignores case, so a typed "abc" still finds the id of the entry
            // "ABC".
            const int at = combo->findText(t, Qt::MatchFixedString);
            if (at >= 0)
                id = combo->itemData(at).toLongLong();
        }
        value.Add(t, id);
    }
    if (op)
        op->op = t.isEmpty() ? foNoOp : foStartsWith;
}

// Order matters: setting the index to -1 clears the edit text, so the saved text has to go in
// afterwards. Without that step the index could still point at an entry chosen earlier. The
// combo's signals are blocked so that neither step sets off its reactions.
void showTyped(const TabValues::OpCombo &value, QComboBox *combo)
{
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(-1);
    combo->setEditText(value.Text());
}

// For lists whose first entry means no filter: an index of 0 or -1 leaves the value reset. The
// entry's number is kept only on request and is -1 otherwise.
void listToOpCombo(const QComboBox *combo, TabValues::OpCombo &value, bool withNumber)
{
    value.Reset();
    const int index = combo->currentIndex();
    if (index > 0)
        value.Add(combo->currentText(), withNumber ? combo->itemData(index).toLongLong() : -1);
}

// Text that is not in the list selects nothing (-1). The save side treats -1 and 0 alike, so an
// unknown or empty text means no filter the next time it is saved.
void selectFilterText(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
}

// Copies up to the shorter of the two lengths, so a stored list and a drop-down of different sizes
// cannot run past each other. Flags beyond the drop-down keep what Reset gave them.
void checks(const TVLComboCheckList *list, TabValues::CheckList &value)
{
    value.Reset();
    for (int i = 0; i < value.checked.size() && i < list->Items().size(); ++i)
        value.checked[i] = list->GetChecked(i);
}

// Unchecks the whole list first, so entries with no stored flag do not keep a check from the
// previous tab.
void showChecks(const TabValues::CheckList &value, TVLComboCheckList *list)
{
    list->SetAllChecked(false);
    for (int i = 0; i < value.checked.size() && i < list->Items().size(); ++i)
        list->SetChecked(i, value.checked.at(i));
}

// Only a valid profile with a positive number is stored, with its name beside it; a half-typed
// name resets the value.
void profileToValue(TVLProfileEdit *edit, TabValues::RecordNo &value)
{
    if (!edit->IsInvalid() && edit->Value() > 0) {
        value.recordNo = edit->Value();
        value.text = edit->text();
    } else
        value.Reset();
}

// Passes the stored name along with the number, so the edit is given both; a number of 0 or less
// is shown as no profile.
void valueToProfile(const TabValues::RecordNo &value, TVLProfileEdit *edit)
{
    if (value.recordNo > 0)
        edit->SetProfileNameAndNo(value.text, value.recordNo);
    else
        edit->SetProfileNo(0);
}

// Blank, zero and unreadable text all clear the edit, so a stored "0" comes back as an empty box.
void numberEdit(const TabValues::Number &value, TNumEdit *edit)
{
    bool ok = false;
    const qint64 n = value.text.toLongLong(&ok);
    if (ok && n != 0)
        edit->SetValue(n);
    else
        edit->clear();
}

/// The more-field rows by category: the tab's row i stands for category i + 1.
void moreFieldsToRows(const TMoreFieldsBox &box, TabValues::MoreFieldRows &value)
{
    // Old criteria are cleared first, so a category that has no box in this frame does not keep an
    // earlier value.
    value.ClearCriteria();
    for (int i = 0; i < box.Count(); ++i) {
        const QString text = box.ComboBoxes(i)->currentText();
        // Rows are addressed by category number and not by position, so the boxes may stand in any
        // order on screen. Empty boxes are written too, with foNoOp and their label.
        value.SetCategory(box.MoreFieldsCatNo().at(i), text.isEmpty() ? foNoOp : foEqual, text, box.Labels(i)->text());
    }
}

// A category without a stored row, or with its operation off, blanks its box, so no value from the
// previous tab remains.
void rowsToMoreFields(const TabValues::MoreFieldRows &value, TMoreFieldsBox &box)
{
    for (int i = 0; i < box.Count(); ++i) {
        const TabValues::MoreFieldRows::Row *row = value.RowOfCategory(box.MoreFieldsCatNo().at(i));
        box.ComboBoxes(i)->setEditText(row && row->op != foNoOp ? row->text : QString());
    }
}

} // namespace

// Overwrites the buffer's filters section by section from the controls. A new filter control needs
// a line here and its counterpart in LoadFromTab, or its value is lost on the way.
void ResCardFilterTabValues::SaveToTab(TResCardTabBuffer2 &t)
{
    // Res card
    datePair(m_frame.deFromCreateDate, m_frame.deToCreateDate, t.deFromResCreateDate, t.deToResCreateDate, &t.fbResCreateDate);
    typed(m_frame.cbGroup, t.cbGroup, &t.fbGroup);
    typed(m_frame.cbRegionOfTrip, t.cbRegionOfTrip, &t.fbRegionOfTrip);
    text(m_frame.edTripName, t.edTripName, t.fbTripName);
    text(m_frame.edTripLocator, t.edTripLocator, t.fbTripLocator);
    typed(m_frame.cbSource, t.cbSource, &t.fbSource);
    // The buffer holds one check per status while the frame offers a single choice, so the chosen
    // text is compared with each status name, ignoring case. With nothing chosen, all checks are
    // off.
    t.cbStatus.Reset();
    for (int i = 0; i < t.cbStatus.Items().size(); ++i)
        t.cbStatus.checked[i] = m_frame.cbStatus->currentIndex() > 0
            && t.cbStatus.Items().at(i).compare(m_frame.cbStatus->currentText(), Qt::CaseInsensitive) == 0;
    profileToValue(m_frame.cbAgent, t.cbAgent);
    // Derived from the value just stored, so an agent name that did not resolve cannot leave the
    // filter on.
    t.fbAgent.op = t.cbAgent.recordNo > 0 ? foEqual : foNoOp;
    typed(m_frame.cbResCycle, t.cbResCycle, &t.fbResCycle);
    // An index of -1, for no selection, is stored as 0, the first entry. The other index-valued
    // lists below follow the same rule.
    t.cbCheckActivities.value = std::max(0, m_frame.cbCheckActivities->currentIndex());
    // Zero counts as a real branch number, so the test is for negative values. Value and operation
    // are set together in both branches.
    const qint64 branchNo = m_frame.cbResBranch->CurrentBranchNo();
    if (branchNo >= 0) {
        t.cbResBranch.recordNo = branchNo;
        t.cbResBranch.text = m_frame.cbResBranch->currentText();
        t.fbResBranch.Set(foEqual);
    } else {
        t.cbResBranch.Reset();
        t.fbResBranch.Set(foNoOp);
    }
    datePair(m_frame.deFromTripStartDt, m_frame.deToTripStartDt, t.deFromTripStartDt, t.deToTripStartDt, &t.fbTripStartDt);
    datePair(m_frame.deFromTripEndDt, m_frame.deToTripEndDt, t.deFromTripEndDt, t.deToTripEndDt, &t.fbTripEndDt);
    amountPair(m_frame.edResCardFareFrom, m_frame.edResCardFareTo, t.edResCardFareFrom, t.edResCardFareTo, t.fbResCardFare);
    amountPair(m_frame.edResCardCommFrom, m_frame.edResCardCommTo, t.edResCardCommFrom, t.edResCardCommTo, t.fbResCardComm);
    moreFieldsToRows(*m_frame.mfResCardMoreFields, t.ResCardMoreFieldItems);
    textPair(m_frame.neResCardRecNoFrom, m_frame.neResCardRecNoTo, t.neResCardNoFrom, t.neResCardNoTo, t.fbResCardNo);
    text(m_frame.edPassName, t.edResCardPassName, t.fbResCardPassName);
    // The region's number is kept with its text, although loading selects the region by text.
    listToOpCombo(m_frame.cbRegion, t.cbRegion, true);

    // Reservation
    checks(m_frame.ccTravCats, t.ccRsvnTravCats);
    profileToValue(m_frame.vlVendor, t.vlVendor);
    datePair(m_frame.deFromResDate, m_frame.deToResDate, t.deFromResDate, t.deToResDate, &t.fbResDate);
    // The entry's id is stored too, so a known status carries its number and a freely typed one
    // carries -1.
    typed(m_frame.ccResStatus, t.ccResStatus, &t.fbResStatus, true);
    text(m_frame.edConfirmationNo, t.edConfirmationNo, t.fbConfirmationNo);
    text(m_frame.edRecordLocator, t.edRecordLocator, t.fbRecordLocator);
    typed(m_frame.cbSourceOfBooking, t.cbSourceOfBooking, &t.fbSourceOfBooking, true);
    textPair(m_frame.edFromDuration, m_frame.edToDuration, t.edFromResDuration, t.edToResDuration, t.fbResDuration);
    textPair(m_frame.edFromNoUnit, m_frame.edToNoUnit, t.edFromNoUnit, t.edToNoUnit, t.fbNoUnit);
    textPair(m_frame.edFromNoPax, m_frame.edToNoPax, t.edFromNoPax, t.edToNoPax, t.fbNoPax);
    t.cbCheckBookings.value = std::max(0, m_frame.cbCheckBookings->currentIndex());
    datePair(m_frame.dpDepDueDateFrom, m_frame.dpDepDueDateTo, t.dpDepDueDateFrom, t.dpDepDueDateTo, &t.fbDepDueDate);
    datePair(m_frame.dpFinPayDateFrom, m_frame.dpFinPayDateTo, t.dpFinPayDateFrom, t.dpFinPayDateTo, &t.fbFinPayDate);
    listToOpCombo(m_frame.cbConfStatus, t.cbConfStatus, true);
    t.cbInvOutKSP.value = std::max(0, m_frame.cbInvOutKSP->currentIndex());
    amountPair(m_frame.edResvFareFrom, m_frame.edResvFareTo, t.edResvFareFrom, t.edResvFareTo, t.fbResvFare);
    amountPair(m_frame.edResvCommFrom, m_frame.edResvCommTo, t.edResvCommFrom, t.edResvCommTo, t.fbResvComm);
    text(m_frame.edInventoryID, t.edInventoryID, t.fbInventoryID);
    // A blank edit is stored as 0 without asking for its value, and 0 leaves the operation off.
    // The detail number below works the same way.
    t.edInvenNo.value = m_frame.edInvenNo->text().isEmpty() ? 0 : int(m_frame.edInvenNo->Value());
    t.fbInvenNo.op = t.edInvenNo.value != 0 ? foEqual : foNoOp;
    t.edInvenDtlNo.value = m_frame.edInvenDtlNo->text().isEmpty() ? 0 : int(m_frame.edInvenDtlNo->Value());
    t.fbInvenDtlNo.op = t.edInvenDtlNo.value != 0 ? foEqual : foNoOp;
    // This pair has no operation of its own, hence the null pointer; only the two dates are
    // stored.
    datePair(m_frame.deInvDateFrom, m_frame.deInvDateTo, t.deInvDateFrom, t.deInvDateTo, nullptr);
    listToOpCombo(m_frame.cbIndicator, t.cbIndicator, false);
    t.neInvNumFrom.text = m_frame.neInvNumFrom->text();
    t.neInvNumTo.text = m_frame.neInvNumTo->text();
    text(m_frame.edPromoID, t.edPromoID, t.fbPromoID);
    listToOpCombo(m_frame.cbHost, t.cbHost, true);
    // The host has a separate operation beside its entry list, so it is set here from the same
    // index test that listToOpCombo uses.
    t.fbHost.op = m_frame.cbHost->currentIndex() > 0 ? foEqual : foNoOp;
    moreFieldsToRows(*m_frame.mfResMoreFields, t.ResMoreFieldItems);
    text(m_frame.edGroupID, t.edGroupID, t.fbGroupID);
    text(m_frame.edRateCode, t.edRateCode, t.fbRateCode);
    t.cbPulledFromInv.value = std::max(0, m_frame.cbPulledFromInv->currentIndex());

    // Service provider
    checks(m_frame.ccSPTravCats, t.ccSPTravCats);
    datePair(m_frame.dpSPStartDateFrom, m_frame.dpSPStartDateTo, t.dpSPStartDateFrom, t.dpSPStartDateTo, &t.fbSPStartDate);
    datePair(m_frame.dpSPEndDateFrom, m_frame.dpSPEndDateTo, t.dpSPEndDateFrom, t.dpSPEndDateTo, &t.fbSPEndDate);
    // The code's number comes from the combo's own ObjectNo and not from a search of its entries,
    // so this does not go through typed().
    t.cbSPCode.Reset();
    if (!m_frame.cbSPCode->currentText().isEmpty())
        t.cbSPCode.Add(m_frame.cbSPCode->currentText(), m_frame.cbSPCode->ObjectNo());
    t.fbSPCode.op = m_frame.cbSPCode->currentText().isEmpty() ? foNoOp : foStartsWith;
    t.cbSPProvider.Reset();
    // Number and text are stored together, because LoadFromTab falls back to the text when the
    // number selects nothing.
    if (!m_frame.cbSPProvider->currentText().isEmpty()) {
        t.cbSPProvider.objectNo = m_frame.cbSPProvider->ObjectNo();
        t.cbSPProvider.text = m_frame.cbSPProvider->currentText();
    }
    t.fbSPProvider.op = m_frame.cbSPProvider->currentText().isEmpty() ? foNoOp : foStartsWith;
    text(m_frame.edSPCategory, t.edSPCategory, t.fbSPCategory);
    text(m_frame.edSPDescription, t.edSPDescription, t.fbSPDescription);
    text(m_frame.edSPDeck, t.edSPDeck, t.fbSPDeck);
    text(m_frame.edSPCabinRoom, t.edSPCabinRoom, t.fbSPCabinRoom);
    // Written out by hand because the text() helper takes a line edit and this control is a combo
    // box.
    t.edSPDining.text = m_frame.edSPDining->currentText();
    t.fbSPDining.op = t.edSPDining.text.isEmpty() ? foNoOp : foStartsWith;
    t.cbSPSmoking.value = std::max(0, m_frame.cbSPSmoking->currentIndex());
    // Cities are stored as an exact match, not as "starts with" like most of the other typed
    // texts.
    const auto city = [](const QComboBox *combo, TabValues::Text &value, TabValues::Op &op) {
        value.text = combo->currentText();
        op.op = value.text.isEmpty() ? foNoOp : foEqual;
    };
    city(m_frame.edDepartCityCode, t.edDepartCityCode, t.fbDepartCityCode);
    city(m_frame.edDepartCityName, t.edDepartCityName, t.fbDepartCityName);
    city(m_frame.edArriveCityCode, t.edArriveCityCode, t.fbArriveCityCode);
    city(m_frame.edArriveCityName, t.edArriveCityName, t.fbArriveCityName);
    amountPair(m_frame.edServFareFrom, m_frame.edServFareTo, t.edServFareFrom, t.edServFareTo, t.fbServFare);
    amountPair(m_frame.edServCommFrom, m_frame.edServCommTo, t.edServCommFrom, t.edServCommTo, t.fbServComm);

    // The main filter type is 1 as soon as the frame's summary has a line, and 0 otherwise. It
    // depends on the summary and not on the operations stored above, so a change to what the
    // summary leaves out also changes this value.
    QStringList lines;
    m_frame.FiltersToStrings(lines);
    t.cbMainFilterType.value = lines.isEmpty() ? 0 : 1;
}

void ResCardFilterTabValues::LoadFromTab(const TResCardTabBuffer2 &t)
{
    // The scope object lives until the method returns, so it covers the setters below and the two
    // control updates at the end.
    TfrProfFilterResCard::LoadingScope loading(m_frame);
    valueToDate(t.deFromResCreateDate, m_frame.deFromCreateDate);
    valueToDate(t.deToResCreateDate, m_frame.deToCreateDate);
    showTyped(t.cbGroup, m_frame.cbGroup);
    showTyped(t.cbRegionOfTrip, m_frame.cbRegionOfTrip);
    m_frame.edTripName->setText(t.edTripName.text);
    m_frame.edTripLocator->setText(t.edTripLocator.text);
    showTyped(t.cbSource, m_frame.cbSource);
    // The combo has an extra first entry ahead of the statuses, so check i belongs to index i + 1:
    // a check at position 1 selects index 2. This relies on both lists having the same order. The
    // first check wins, since the combo can show just one.
    m_frame.cbStatus->setCurrentIndex(0);
    for (int i = 0; i < t.cbStatus.checked.size(); ++i)
        if (t.cbStatus.checked.at(i)) {
            m_frame.cbStatus->setCurrentIndex(i + 1);
            break;
        }
    valueToProfile(t.cbAgent, m_frame.cbAgent);
    showTyped(t.cbResCycle, m_frame.cbResCycle);
    // The stored index is limited to the entries present, so a value of 9 in a list of three
    // selects index 2. The list must be filled before loading: with no entries the upper limit
    // would be -1, below the lower one, which std::clamp does not allow.
    m_frame.cbCheckActivities->setCurrentIndex(std::clamp(t.cbCheckActivities.value, 0, m_frame.cbCheckActivities->count() - 1));
    // The number alone does not decide, as 0 is a valid branch; the value must also have left its
    // initial state. Otherwise the first entry is selected, or nothing if the list is empty.
    if (t.cbResBranch.recordNo >= 0 && !t.cbResBranch.IsInitialState())
        m_frame.cbResBranch->SetCurrentBranchNo(t.cbResBranch.recordNo);
    else
        m_frame.cbResBranch->setCurrentIndex(m_frame.cbResBranch->count() > 0 ? 0 : -1);
    valueToDate(t.deFromTripStartDt, m_frame.deFromTripStartDt);
    valueToDate(t.deToTripStartDt, m_frame.deToTripStartDt);
    valueToDate(t.deFromTripEndDt, m_frame.deFromTripEndDt);
    valueToDate(t.deToTripEndDt, m_frame.deToTripEndDt);
    valueToAmount(t.edResCardFareFrom, m_frame.edResCardFareFrom);
    valueToAmount(t.edResCardFareTo, m_frame.edResCardFareTo);
    valueToAmount(t.edResCardCommFrom, m_frame.edResCardCommFrom);
    valueToAmount(t.edResCardCommTo, m_frame.edResCardCommTo);
    rowsToMoreFields(t.ResCardMoreFieldItems, *m_frame.mfResCardMoreFields);
    // These go through numberEdit although they were saved as raw text, so a stored "0" appears as
    // blank.
    numberEdit(t.neResCardNoFrom, m_frame.neResCardRecNoFrom);
    numberEdit(t.neResCardNoTo, m_frame.neResCardRecNoTo);
    m_frame.edPassName->setText(t.edResCardPassName.text);
    selectFilterText(m_frame.cbRegion, t.cbRegion.Text());

    showChecks(t.ccRsvnTravCats, m_frame.ccTravCats);
    valueToProfile(t.vlVendor, m_frame.vlVendor);
    valueToDate(t.deFromResDate, m_frame.deFromResDate);
    valueToDate(t.deToResDate, m_frame.deToResDate);
    showTyped(t.ccResStatus, m_frame.ccResStatus);
    m_frame.edConfirmationNo->setText(t.edConfirmationNo.text);
    m_frame.edRecordLocator->setText(t.edRecordLocator.text);
    showTyped(t.cbSourceOfBooking, m_frame.cbSourceOfBooking);
    m_frame.edFromDuration->setText(t.edFromResDuration.text);
    m_frame.edToDuration->setText(t.edToResDuration.text);
    m_frame.edFromNoUnit->setText(t.edFromNoUnit.text);
    m_frame.edToNoUnit->setText(t.edToNoUnit.text);
    m_frame.edFromNoPax->setText(t.edFromNoPax.text);
    m_frame.edToNoPax->setText(t.edToNoPax.text);
    m_frame.cbCheckBookings->setCurrentIndex(std::clamp(t.cbCheckBookings.value, 0, m_frame.cbCheckBookings->count() - 1));
    valueToDate(t.dpDepDueDateFrom, m_frame.dpDepDueDateFrom);
    valueToDate(t.dpDepDueDateTo, m_frame.dpDepDueDateTo);
    valueToDate(t.dpFinPayDateFrom, m_frame.dpFinPayDateFrom);
    valueToDate(t.dpFinPayDateTo, m_frame.dpFinPayDateTo);
    selectFilterText(m_frame.cbConfStatus, t.cbConfStatus.Text());
    m_frame.cbInvOutKSP->setCurrentIndex(std::clamp(t.cbInvOutKSP.value, 0, m_frame.cbInvOutKSP->count() - 1));
    valueToAmount(t.edResvFareFrom, m_frame.edResvFareFrom);
    valueToAmount(t.edResvFareTo, m_frame.edResvFareTo);
    valueToAmount(t.edResvCommFrom, m_frame.edResvCommFrom);
    valueToAmount(t.edResvCommTo, m_frame.edResvCommTo);
    m_frame.edInventoryID->setText(t.edInventoryID.text);
    // The edit is cleared when no number is stored, so it does not display a 0 that would look
    // like a filter.
    if (t.edInvenNo.value > 0)
        m_frame.edInvenNo->SetValue(t.edInvenNo.value);
    else
        m_frame.edInvenNo->clear();
    if (t.edInvenDtlNo.value > 0)
        m_frame.edInvenDtlNo->SetValue(t.edInvenDtlNo.value);
    else
        m_frame.edInvenDtlNo->clear();
    valueToDate(t.deInvDateFrom, m_frame.deInvDateFrom);
    valueToDate(t.deInvDateTo, m_frame.deInvDateTo);
    selectFilterText(m_frame.cbIndicator, t.cbIndicator.Text());
    numberEdit(t.neInvNumFrom, m_frame.neInvNumFrom);
    numberEdit(t.neInvNumTo, m_frame.neInvNumTo);
    m_frame.edPromoID->setText(t.edPromoID.text);
    // The host is found by its stored number and not its text, skipping the first entry. It is
    // selected only when there is exactly one hit across all stored entries; with none, or with
    // two hosts stored, the combo returns to index 0, because it cannot show several.
    int host = 0;
    int hostHits = 0;
    for (const auto &entry : t.cbHost.entries)
        for (int i = 1; i < m_frame.cbHost->count(); ++i)
            if (m_frame.cbHost->itemData(i).toLongLong() == entry.recNo) {
                host = i;
                ++hostHits;
            }
    m_frame.cbHost->setCurrentIndex(hostHits == 1 ? host : 0);
    rowsToMoreFields(t.ResMoreFieldItems, *m_frame.mfResMoreFields);
    m_frame.edGroupID->setText(t.edGroupID.text);
    m_frame.edRateCode->setText(t.edRateCode.text);
    m_frame.cbPulledFromInv->setCurrentIndex(std::clamp(t.cbPulledFromInv.value, 0, m_frame.cbPulledFromInv->count() - 1));

    showChecks(t.ccSPTravCats, m_frame.ccSPTravCats);
    valueToDate(t.dpSPStartDateFrom, m_frame.dpSPStartDateFrom);
    valueToDate(t.dpSPStartDateTo, m_frame.dpSPStartDateTo);
    valueToDate(t.dpSPEndDateFrom, m_frame.dpSPEndDateFrom);
    valueToDate(t.dpSPEndDateTo, m_frame.dpSPEndDateTo);
    showTyped(t.cbSPCode, m_frame.cbSPCode);
    {
        // Signals stay blocked until the end of this inner block, so they are on again for the
        // controls that follow. A negative number means the provider was typed freely and just its
        // text is restored.
        const QSignalBlocker block(m_frame.cbSPProvider);
        if (t.cbSPProvider.objectNo < 0)
            m_frame.cbSPProvider->setEditText(t.cbSPProvider.text);
        else {
            m_frame.cbSPProvider->SetDesiredNo(t.cbSPProvider.objectNo);
            // The stored number may have no entry in the list; the saved text is then shown, so
            // the filter does not silently look empty.
            if (m_frame.cbSPProvider->currentIndex() < 0)
                m_frame.cbSPProvider->setEditText(t.cbSPProvider.text);
        }
    }
    m_frame.edSPCategory->setText(t.edSPCategory.text);
    m_frame.edSPDescription->setText(t.edSPDescription.text);
    m_frame.edSPDeck->setText(t.edSPDeck.text);
    m_frame.edSPCabinRoom->setText(t.edSPCabinRoom.text);
    m_frame.edSPDining->setEditText(t.edSPDining.text);
    m_frame.cbSPSmoking->setCurrentIndex(std::clamp(t.cbSPSmoking.value, 0, m_frame.cbSPSmoking->count() - 1));
    // The first pair spells out its type so that the remaining braces can be converted to it. The
    // combos are listed in the same order as in SaveToTab.
    for (auto [combo, value] : {std::pair<QComboBox *, const TabValues::Text *>{m_frame.edDepartCityCode, &t.edDepartCityCode},
                                {m_frame.edDepartCityName, &t.edDepartCityName},
                                {m_frame.edArriveCityCode, &t.edArriveCityCode},
                                {m_frame.edArriveCityName, &t.edArriveCityName}})
        ComboBoxFuncs::SelectComboItemByText(combo, value->text, true);
    valueToAmount(t.edServFareFrom, m_frame.edServFareFrom);
    valueToAmount(t.edServFareTo, m_frame.edServFareTo);
    valueToAmount(t.edServCommFrom, m_frame.edServCommFrom);
    valueToAmount(t.edServCommTo, m_frame.edServCommTo);
    // Both updates come last, once the controls they may look at hold the loaded values and not a
    // mix of old and new.
    m_frame.UpdateInventoryControls();
    m_frame.UpdateInvoiceControls();
}

// Gives the edit's amount in whole hundredths, so 12.50 is 1250. A blank edit and a typed zero
// both give 0; a caller that must tell them apart has to look at the text itself.
qint64 ResCardFilterTabValues::CentsOf(TDecimalEdit *edit)
{
    // Blank text, including plain spaces, is answered before Value() is asked, so the result does
    // not depend on what the edit reports when it is empty.
    if (edit->text().trimmed().isEmpty())
        return 0;
    return Currency::fromCents(edit->Value()).toCents();
}

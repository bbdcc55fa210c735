/*
 * Copies the criteria of the res card filter tab between the frame's controls and a
 * TResCardTabBuffer2, one direction per method. SaveToTab reads each control into its buffer
 * field, and LoadFromTab puts the fields back in a fixed order: filter type, more-field rows,
 * operators, values, then the states that depend on those values. The file-local helpers translate
 * the kinds of value that need more than a plain copy, namely operator combos, numbers and
 * more-field rows. Numeric range ends travel as text so that a blank end stays different from
 * zero. A control added to one method needs its counterpart in the other, or its criterion is lost
 * on a round trip.
 */
#include "features/rescards/ui/l3rescardfiltertabvalues.h"

#include "features/rescards/ui/tfrl3proffilterrescard.h"
#include "features/query/client/bufferobjs.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/rescards/model/rescardtabbuffer.h"
#include "features/query/ui/filtervalueadapters.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/tabvaluecontrols.h"
#include "features/query/ui/tfieldopbox.h"
#include "ui/hyperlabel.h"
#include "ui/tibbranchcombobox.h"
#include "ui/opcombochecklist.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/lookuplist.h"
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Goes through a temporary TOpComboCheckObj, because the FilterValueAdapters call used here fills
// that type and not the buffer's own OpCombo. Mode, texts and record numbers are then copied
// across in list order.
void l3ResCardToOpCombo(const TOpComboCheckList &combo, TabValues::OpCombo &value)
{
    TOpComboCheckObj obj(QStringLiteral("VALUE"), 0);
    FilterValueAdapters::GetControlValues(obj, combo);
    // Clears the entries of an earlier save first; the loop below only adds, so without this a
    // second save would pile its entries on top of the old ones.
    value.Reset();
    value.mode = obj.Mode();
    for (int i = 0; i < obj.Count(); ++i)
        value.Add(obj.GetComboText(i), obj.GetRecNo(i));
}

// The reverse trip through the same kind of temporary object: mode and entries are collected
// first, then handed to the combo in one call.
void l3ResCardFromOpCombo(const TabValues::OpCombo &value, TOpComboCheckList &combo)
{
    TOpComboCheckObj obj(QStringLiteral("VALUE"), 0);
    obj.SetMode(value.mode);
    for (const auto &entry : value.entries)
        obj.Add(entry.text, entry.recNo);
    FilterValueAdapters::SetControlValues(obj, combo);
}

/// A number edit as the whole number it holds; empty when blank.
QString l3ResCardWhole(TNumEdit *edit)
{
    // Blank and zero stay apart: an untouched box gives an empty string while a typed 0 gives "0".
    // On load, l3ResCardShowNumber clears the edit for the first and shows 0 for the second.
    return edit->text().trimmed().isEmpty() ? QString() : QString::number(edit->Value());
}

/// A two-decimal amount edit as whole hundredths; empty when blank.
QString l3ResCardCents(TDecimalEdit *edit)
{
    // Value() already counts hundredths, so no scaling happens here: 12.50 in the edit is saved as
    // "1250", and loading passes 1250 straight back to SetValue.
    return edit->text().trimmed().isEmpty() ? QString() : QString::number(edit->Value());
}

// Shows a saved number in either kind of number edit, which is why it is a template. Text that
// does not parse as a whole number clears the edit: "1250" sets 1250, while an empty string or
// "12.50" leaves it blank. For a TDecimalEdit the number is in hundredths, matching
// l3ResCardCents.
template<typename Edit>
void l3ResCardShowNumber(const QString &text, Edit *edit)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (ok)
        edit->SetValue(n);
    else
        edit->clear();
}

/// Moves the more-field rows into the buffer: the buffer's row i holds category i + 1.
void l3ResCardRowsToValue(const TFilterMoreFieldsBox &box, TabValues::MoreFieldRows &value)
{
    // Drops the criteria of an earlier save before the rows are written again.
    value.ClearCriteria();
    for (int i = 0; i < box.Count(); ++i) {
        const TFieldOperation op = box.FieldOpBoxes(i)->GetFieldOp();
        // A row whose operator is foNoOp is saved with empty text, even if something is still
        // typed in its box. The category number, not the position on screen, tells the buffer
        // which row is meant, and the label's caption is stored along with it.
        value.SetCategory(box.MoreFieldsCatNo().at(i), op, op == foNoOp ? QString() : box.ComboBoxes(i)->text(),
                          box.Labels(i)->text());
    }
}

// Fills the rows from the buffer. It walks over the box's rows, not the buffer's, so a saved
// category that the box does not show is passed over.
void l3ResCardValueToRows(const TabValues::MoreFieldRows &value, TFilterMoreFieldsBox &box)
{
    for (int i = 0; i < box.Count(); ++i) {
        // The lookup is by category number, so the box may list its categories in any order. A
        // null result means that nothing is saved for the category, and the row is then reset to
        // foNoOp with empty text instead of keeping what it showed before.
        const TabValues::MoreFieldRows::Row *row = value.RowOfCategory(box.MoreFieldsCatNo().at(i));
        box.FieldOpBoxes(i)->SetFieldOp(row ? row->op : foNoOp);
        box.ComboBoxes(i)->setText(row ? row->text : QString());
    }
}

} // namespace

// Captions of the activity choices, where the position in the list is the number kept in the
// buffer: 0 is the blank choice and 3 is "Has open Reminders". Reordering or inserting entries
// would change the meaning of numbers already saved. Both methods match the combo by caption, so
// its own rows need not follow this order.
const QStringList &L3ResCardFilterTabValues::ActivityCaptions()
{
    // Built once, on the first call; the returned reference stays valid for the rest of the
    // program's run.
    static const QStringList captions{QString(),
                                      QStringLiteral("Has Activities"),
                                      QStringLiteral("Not have Activities"),
                                      QStringLiteral("Has open Reminders"),
                                      QStringLiteral("Not have open Reminders"),
                                      QStringLiteral("Has closed Reminders"),
                                      QStringLiteral("Not have closed Reminders")};
    return captions;
}

// Takes over the whole tab. Apart from the more-field rows, values are saved whatever their
// operator is, so text typed beside an unset operator is still in the buffer.
void L3ResCardFilterTabValues::SaveToTab(TResCardTabBuffer2 &t)
{
    using TabValueControls::ToValue;
    // An always-included tab is saved as type 1 whatever the combo shows. Otherwise the row is
    // saved, and a combo without a selection, whose index is -1, counts as 0.
    t.cbMainFilterType.value = m_frame.m_alwaysInclude ? 1 : std::max(0, m_frame.cbMainFilterType->currentIndex());
    l3ResCardRowsToValue(*m_frame.mfMoreFields, t.ResCardMoreFieldItems);
    l3ResCardRowsToValue(*m_frame.mfResMoreFields, t.ResMoreFieldItems);

    // The small lambdas from here on each save an operator together with the value controls beside
    // it; they differ only in how the value is read.
    const auto op = [](const TFieldOpBox *box, TabValues::Op &value) { value.op = box->GetFieldOp(); };
    const auto range = [&op](const TFieldOpBox *box, TabValues::Op &value, TVlDateEdit *from, TabValues::Date &f,
                             TVlDateEdit *to, TabValues::Date &tv) {
        op(box, value);
        ToValue(*from, f);
        ToValue(*to, tv);
    };
    // For amount ranges: both ends are saved as whole hundredths, and either one may be blank.
    const auto cents = [&op](const TFieldOpBox *box, TabValues::Op &value, TDecimalEdit *from,
                             TabValues::Number &f, TDecimalEdit *to, TabValues::Number &tv) {
        op(box, value);
        f.text = l3ResCardCents(from);
        tv.text = l3ResCardCents(to);
    };
    const auto text = [&op](const TFieldOpBox *box, TabValues::Op &value, const QLineEdit *edit,
                            TabValues::Text &v) {
        op(box, value);
        v.text = edit->text();
    };
    const auto list = [&op](const TFieldOpBox *box, TabValues::Op &value, const TOpComboCheckList *combo,
                            TabValues::OpCombo &v) {
        op(box, value);
        l3ResCardToOpCombo(*combo, v);
    };
    // Reads the text of the combo and not its row, so a typed entry that is not in the list is
    // saved as well. The dining field uses it too.
    const auto city = [&op](const TFieldOpBox *box, TabValues::Op &value, const QComboBox *combo,
                            TabValues::Text &v) {
        op(box, value);
        v.text = combo->currentText();
    };

    // Res card
    range(m_frame.fbResCreateDate, t.fbResCreateDate, m_frame.deFromResCreateDate, t.deFromResCreateDate, m_frame.deToResCreateDate,
          t.deToResCreateDate);
    op(m_frame.fbAgent, t.fbAgent);
    ToValue(*m_frame.cbAgent, t.cbAgent);
    ToValue(*m_frame.cbStatus, t.cbStatus);
    list(m_frame.fbResCycle, t.fbResCycle, m_frame.cbResCycle, t.cbResCycle);
    text(m_frame.fbTripName, t.fbTripName, m_frame.edTripName, t.edTripName);
    text(m_frame.fbTripLocator, t.fbTripLocator, m_frame.edTripLocator, t.edTripLocator);
    list(m_frame.fbGroup, t.fbGroup, m_frame.cbGroup, t.cbGroup);
    // The region list has no separate operator box; its mode travels inside the OpCombo value.
    l3ResCardToOpCombo(*m_frame.cbRegion, t.cbRegion);
    list(m_frame.fbRegionOfTrip, t.fbRegionOfTrip, m_frame.cbRegionOfTrip, t.cbRegionOfTrip);
    // Turns the shown caption into its number in ActivityCaptions, so "Has open Reminders" gives 3
    // at whatever row it stands. A caption that is not in the list gives -1 from indexOf, which is
    // saved as 0, the blank choice.
    t.cbCheckActivities.value = std::max(0, int(ActivityCaptions().indexOf(m_frame.cbCheckActivities->currentText())));
    list(m_frame.fbSource, t.fbSource, m_frame.cbSource, t.cbSource);
    // This operator is stored through Set, which reports whether it accepted it; if not, the field
    // falls back to foNoOp instead of keeping the operator of an earlier save.
    if (!t.fbResBranch.Set(m_frame.fbResBranch->GetFieldOp()))
        t.fbResBranch.Set(foNoOp);
    // Reset first, then filled only for a branch number of 0 or more. With a negative number the
    // field stays in its reset state, and the shown text is not saved either.
    t.cbResBranch.Reset();
    if (m_frame.cbResBranch->CurrentBranchNo() >= 0) {
        t.cbResBranch.recordNo = m_frame.cbResBranch->CurrentBranchNo();
        t.cbResBranch.text = m_frame.cbResBranch->currentText();
    }
    range(m_frame.fbTripStartDt, t.fbTripStartDt, m_frame.deFromTripStartDt, t.deFromTripStartDt, m_frame.deToTripStartDt,
          t.deToTripStartDt);
    range(m_frame.fbTripEndDt, t.fbTripEndDt, m_frame.deFromTripEndDt, t.deFromTripEndDt, m_frame.deToTripEndDt, t.deToTripEndDt);
    cents(m_frame.fbResCardFare, t.fbResCardFare, m_frame.edResCardFareFrom, t.edResCardFareFrom, m_frame.edResCardFareTo,
          t.edResCardFareTo);
    cents(m_frame.fbResCardComm, t.fbResCardComm, m_frame.edResCardCommFrom, t.edResCardCommFrom, m_frame.edResCardCommTo,
          t.edResCardCommTo);
    op(m_frame.fbResCardNo, t.fbResCardNo);
    t.neResCardNoFrom.text = l3ResCardWhole(m_frame.neResCardNoFrom);
    t.neResCardNoTo.text = l3ResCardWhole(m_frame.neResCardNoTo);
    text(m_frame.fbResCardPassName, t.fbResCardPassName, m_frame.edResCardPassName, t.edResCardPassName);

    // Reservation
    ToValue(*m_frame.ccRsvnTravCats, t.ccRsvnTravCats);
    ToValue(*m_frame.vlVendor, t.vlVendor);
    text(m_frame.fbVendorID, t.fbVendorID, m_frame.edVendorID, t.edVendorID);
    range(m_frame.fbResDate, t.fbResDate, m_frame.deFromResDate, t.deFromResDate, m_frame.deToResDate, t.deToResDate);
    text(m_frame.fbConfirmationNo, t.fbConfirmationNo, m_frame.edConfirmationNo, t.edConfirmationNo);
    text(m_frame.fbRecordLocator, t.fbRecordLocator, m_frame.edRecordLocator, t.edRecordLocator);
    list(m_frame.fbSourceOfBooking, t.fbSourceOfBooking, m_frame.cbSourceOfBooking, t.cbSourceOfBooking);
    // For the duration, unit and passenger ranges: keeps the typed characters, only trimmed, where
    // l3ResCardWhole writes the number out anew. On load the text is parsed again, and an end that
    // is not a whole number comes back blank.
    const auto typedRange = [&op](const TFieldOpBox *box, TabValues::Op &value, const QLineEdit *from,
                                  TabValues::Number &f, const QLineEdit *to, TabValues::Number &tv) {
        op(box, value);
        f.text = from->text().trimmed();
        tv.text = to->text().trimmed();
    };
    typedRange(m_frame.fbResDuration, t.fbResDuration, m_frame.edFromResDuration, t.edFromResDuration, m_frame.edToResDuration,
               t.edToResDuration);
    typedRange(m_frame.fbNoUnit, t.fbNoUnit, m_frame.edFromNoUnit, t.edFromNoUnit, m_frame.edToNoUnit, t.edToNoUnit);
    typedRange(m_frame.fbNoPax, t.fbNoPax, m_frame.edFromNoPax, t.edFromNoPax, m_frame.edToNoPax, t.edToNoPax);
    range(m_frame.fbDepDueDate, t.fbDepDueDate, m_frame.dpDepDueDateFrom, t.dpDepDueDateFrom, m_frame.dpDepDueDateTo, t.dpDepDueDateTo);
    range(m_frame.fbFinPayDate, t.fbFinPayDate, m_frame.dpFinPayDateFrom, t.dpFinPayDateFrom, m_frame.dpFinPayDateTo, t.dpFinPayDateTo);
    list(m_frame.fbResStatus, t.fbResStatus, m_frame.ccResStatus, t.ccResStatus);
    cents(m_frame.fbResvFare, t.fbResvFare, m_frame.edResvFareFrom, t.edResvFareFrom, m_frame.edResvFareTo, t.edResvFareTo);
    cents(m_frame.fbResvComm, t.fbResvComm, m_frame.edResvCommFrom, t.edResvCommFrom, m_frame.edResvCommTo, t.edResvCommTo);
    // As with the other plain choice combos here, the row number itself is saved, and no selection
    // (-1) becomes row 0. The order of the combo's rows is therefore part of the saved data.
    t.cbInvOutKSP.value = std::max(0, m_frame.cbInvOutKSP->currentIndex());
    l3ResCardToOpCombo(*m_frame.cbConfStatus, t.cbConfStatus);
    l3ResCardToOpCombo(*m_frame.cbIndicator, t.cbIndicator);
    text(m_frame.fbPromoID, t.fbPromoID, m_frame.edPromoID, t.edPromoID);
    t.cbCheckBookings.value = std::max(0, m_frame.cbCheckBookings->currentIndex());
    ToValue(*m_frame.deInvDateFrom, t.deInvDateFrom);
    ToValue(*m_frame.deInvDateTo, t.deInvDateTo);
    t.neInvNumFrom.text = l3ResCardWhole(m_frame.neInvNumFrom);
    t.neInvNumTo.text = l3ResCardWhole(m_frame.neInvNumTo);
    t.cbPulledFromInv.value = std::max(0, m_frame.cbPulledFromInv->currentIndex());
    text(m_frame.fbInventoryID, t.fbInventoryID, m_frame.edInventoryID, t.edInventoryID);
    op(m_frame.fbInvenNo, t.fbInvenNo);
    // These two inventory numbers are integers in the buffer, not text. toLongLong gives 0 for an
    // empty string, so a blank box is stored as 0, unlike the range ends, which keep blank as
    // empty text.
    t.edInvenNo.value = int(l3ResCardWhole(m_frame.edInvenNo).toLongLong());
    op(m_frame.fbInvenDtlNo, t.fbInvenDtlNo);
    t.edInvenDtlNo.value = int(l3ResCardWhole(m_frame.edInvenDtlNo).toLongLong());
    list(m_frame.fbHost, t.fbHost, m_frame.cbHost, t.cbHost);
    text(m_frame.fbGroupID, t.fbGroupID, m_frame.edGroupID, t.edGroupID);
    text(m_frame.fbRateCode, t.fbRateCode, m_frame.edRateCode, t.edRateCode);

    // Service provider
    ToValue(*m_frame.ccSPTravCats, t.ccSPTravCats);
    range(m_frame.fbSPStartDate, t.fbSPStartDate, m_frame.dpSPStartDateFrom, t.dpSPStartDateFrom, m_frame.dpSPStartDateTo,
          t.dpSPStartDateTo);
    range(m_frame.fbSPEndDate, t.fbSPEndDate, m_frame.dpSPEndDateFrom, t.dpSPEndDateFrom, m_frame.dpSPEndDateTo, t.dpSPEndDateTo);
    list(m_frame.fbSPCode, t.fbSPCode, m_frame.cbSPCode, t.cbSPCode);
    op(m_frame.fbSPProvider, t.fbSPProvider);
    // The provider is kept as object number plus text, and both are saved only when the box shows
    // something. An emptied box leaves the field reset, even if the control still reports a
    // number.
    t.cbSPProvider.Reset();
    if (!m_frame.cbSPProvider->currentText().isEmpty()) {
        t.cbSPProvider.objectNo = m_frame.cbSPProvider->ObjectNo();
        t.cbSPProvider.text = m_frame.cbSPProvider->currentText();
    }
    text(m_frame.fbSPCategory, t.fbSPCategory, m_frame.edSPCategory, t.edSPCategory);
    text(m_frame.fbSPDescription, t.fbSPDescription, m_frame.edSPDescription, t.edSPDescription);
    text(m_frame.fbSPDeck, t.fbSPDeck, m_frame.edSPDeck, t.edSPDeck);
    text(m_frame.fbSPCabinRoom, t.fbSPCabinRoom, m_frame.edSPCabinRoom, t.edSPCabinRoom);
    city(m_frame.fbSPDining, t.fbSPDining, m_frame.edSPDining, t.edSPDining);
    t.cbSPSmoking.value = std::max(0, m_frame.cbSPSmoking->currentIndex());
    cents(m_frame.fbServFare, t.fbServFare, m_frame.edServFareFrom, t.edServFareFrom, m_frame.edServFareTo, t.edServFareTo);
    cents(m_frame.fbServComm, t.fbServComm, m_frame.edServCommFrom, t.edServCommFrom, m_frame.edServCommTo, t.edServCommTo);
    city(m_frame.fbDepartCityCode, t.fbDepartCityCode, m_frame.edDepartCityCode, t.edDepartCityCode);
    city(m_frame.fbDepartCityName, t.fbDepartCityName, m_frame.edDepartCityName, t.edDepartCityName);
    city(m_frame.fbArriveCityCode, t.fbArriveCityCode, m_frame.edArriveCityCode, t.edArriveCityCode);
    city(m_frame.fbArriveCityName, t.fbArriveCityName, m_frame.edArriveCityName, t.edArriveCityName);
}

// Shows a saved tab in the controls. The order of the steps matters: several later ones read or
// could overwrite what earlier ones have set.
void L3ResCardFilterTabValues::LoadFromTab(TResCardTabBuffer2 &t)
{
    using TabValueControls::FromValue;
    // Lives until the function returns, so all the control changes below, including the final
    // updates, happen inside the loading scope.
    TfrL3ProfFilterResCard::LoadingScope loading(m_frame);
    // Has to come before the next line, which reads m_alwaysInclude to choose the filter type.
    m_frame.SetAlwaysInclude(t.AlwaysInclude());
    // The clamp keeps an out-of-range saved number on an existing choice: 5 becomes 2 and -1
    // becomes 0.
    m_frame.cbMainFilterType->setCurrentIndex(m_frame.m_alwaysInclude ? 1 : std::clamp(t.cbMainFilterType.value, 0, 2));
    // Called directly because Qt emits no index change signal when the combo already stands on the
    // wanted row.
    m_frame.ApplyFilterType();
    l3ResCardValueToRows(t.ResCardMoreFieldItems, *m_frame.mfMoreFields);
    l3ResCardValueToRows(t.ResMoreFieldItems, *m_frame.mfResMoreFields);

    // Operators first: they decide whether a value list takes one value or several.
    const std::pair<TFieldOpBox *, const TabValues::Op *> ops[] = {
        {m_frame.fbResCreateDate, &t.fbResCreateDate}, {m_frame.fbAgent, &t.fbAgent}, {m_frame.fbResCycle, &t.fbResCycle},
        {m_frame.fbTripName, &t.fbTripName}, {m_frame.fbTripLocator, &t.fbTripLocator}, {m_frame.fbGroup, &t.fbGroup},
        {m_frame.fbRegionOfTrip, &t.fbRegionOfTrip}, {m_frame.fbSource, &t.fbSource}, {m_frame.fbResBranch, &t.fbResBranch},
        {m_frame.fbTripStartDt, &t.fbTripStartDt}, {m_frame.fbTripEndDt, &t.fbTripEndDt}, {m_frame.fbResCardFare, &t.fbResCardFare},
        {m_frame.fbResCardComm, &t.fbResCardComm}, {m_frame.fbResCardNo, &t.fbResCardNo}, {m_frame.fbResCardPassName, &t.fbResCardPassName},
        {m_frame.fbVendorID, &t.fbVendorID}, {m_frame.fbResDate, &t.fbResDate}, {m_frame.fbConfirmationNo, &t.fbConfirmationNo},
        {m_frame.fbRecordLocator, &t.fbRecordLocator}, {m_frame.fbSourceOfBooking, &t.fbSourceOfBooking},
        {m_frame.fbResDuration, &t.fbResDuration}, {m_frame.fbNoUnit, &t.fbNoUnit}, {m_frame.fbNoPax, &t.fbNoPax},
        {m_frame.fbDepDueDate, &t.fbDepDueDate}, {m_frame.fbFinPayDate, &t.fbFinPayDate}, {m_frame.fbResStatus, &t.fbResStatus},
        {m_frame.fbResvFare, &t.fbResvFare}, {m_frame.fbResvComm, &t.fbResvComm}, {m_frame.fbPromoID, &t.fbPromoID},
        {m_frame.fbInventoryID, &t.fbInventoryID}, {m_frame.fbInvenNo, &t.fbInvenNo}, {m_frame.fbInvenDtlNo, &t.fbInvenDtlNo},
        {m_frame.fbHost, &t.fbHost}, {m_frame.fbGroupID, &t.fbGroupID}, {m_frame.fbRateCode, &t.fbRateCode},
        {m_frame.fbSPStartDate, &t.fbSPStartDate}, {m_frame.fbSPEndDate, &t.fbSPEndDate}, {m_frame.fbSPCode, &t.fbSPCode},
        {m_frame.fbSPProvider, &t.fbSPProvider}, {m_frame.fbSPCategory, &t.fbSPCategory}, {m_frame.fbSPDescription, &t.fbSPDescription},
        {m_frame.fbSPDeck, &t.fbSPDeck}, {m_frame.fbSPCabinRoom, &t.fbSPCabinRoom}, {m_frame.fbSPDining, &t.fbSPDining},
        {m_frame.fbServFare, &t.fbServFare}, {m_frame.fbServComm, &t.fbServComm}, {m_frame.fbDepartCityCode, &t.fbDepartCityCode},
        {m_frame.fbDepartCityName, &t.fbDepartCityName}, {m_frame.fbArriveCityCode, &t.fbArriveCityCode},
        {m_frame.fbArriveCityName, &t.fbArriveCityName}};
    // Sets every operator box listed above. An operator box missing from that table would go on
    // showing the operator of the filter displayed before.
    for (const auto &[box, value] : ops)
        box->SetFieldOp(value->op);
    // Runs once all operators are in and before any value is loaded, so the value boxes are
    // already set up for their operators when they are filled.
    m_frame.UpdateValueBoxes();

    const auto dates = [](const TabValues::Date &f, TVlDateEdit *from, const TabValues::Date &tv, TVlDateEdit *to) {
        FromValue(f, *from);
        FromValue(tv, *to);
    };
    const auto amounts = [](const TabValues::Number &f, TDecimalEdit *from, const TabValues::Number &tv,
                            TDecimalEdit *to) {
        l3ResCardShowNumber(f.text, from);
        l3ResCardShowNumber(tv.text, to);
    };
    const auto wholes = [](const TabValues::Number &f, TNumEdit *from, const TabValues::Number &tv, TNumEdit *to) {
        l3ResCardShowNumber(f.text, from);
        l3ResCardShowNumber(tv.text, to);
    };
    // Shows saved text in an editable combo with its signals blocked, so its change handlers do
    // not run. The selection is dropped first, because setCurrentIndex(-1) also empties the edit
    // line; done the other way round, it would wipe the text just set.
    const auto city = [](const TabValues::Text &value, QComboBox *combo) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(-1);
        combo->setEditText(value.text);
    };

    // Res card
    dates(t.deFromResCreateDate, m_frame.deFromResCreateDate, t.deToResCreateDate, m_frame.deToResCreateDate);
    FromValue(t.cbAgent, *m_frame.cbAgent);
    FromValue(t.cbStatus, *m_frame.cbStatus);
    l3ResCardFromOpCombo(t.cbResCycle, *m_frame.cbResCycle);
    FromValue(t.edTripName, *m_frame.edTripName);
    FromValue(t.edTripLocator, *m_frame.edTripLocator);
    l3ResCardFromOpCombo(t.cbGroup, *m_frame.cbGroup);
    l3ResCardFromOpCombo(t.cbRegion, *m_frame.cbRegion);
    // Must stand between the two region lists: it reacts to the region just loaded, and the saved
    // trip regions are written after it, so they have the last word.
    m_frame.cbRegionChange();
    l3ResCardFromOpCombo(t.cbRegionOfTrip, *m_frame.cbRegionOfTrip);
    // Goes from number to caption to combo row. A saved 3 looks for "Has open Reminders" wherever
    // the combo has it; 0 or a number outside the list looks for the empty caption. If the combo
    // does not hold the caption, findText gives -1 and row 0 is selected.
    const int activity = t.cbCheckActivities.value;
    const QString activityCaption =
        activity > 0 && activity < ActivityCaptions().size() ? ActivityCaptions().at(activity) : QString();
    m_frame.cbCheckActivities->setCurrentIndex(std::max(0, m_frame.cbCheckActivities->findText(activityCaption)));
    l3ResCardFromOpCombo(t.cbSource, *m_frame.cbSource);
    // The branch is found by its record number, since rows can differ from the time of saving. The
    // search stops at the first match; if no row has the number, the index stays -1 and nothing is
    // selected.
    if (t.cbResBranch.recordNo >= 0) {
        int at = -1;
        for (int i = 0; i < m_frame.cbResBranch->count() && at < 0; ++i)
            if (m_frame.cbResBranch->BranchNos(i) == t.cbResBranch.recordNo)
                at = i;
        m_frame.cbResBranch->setCurrentIndex(at);
    } else {
        // With no branch saved, a combo whose first line stands for all branches shows that line,
        // and otherwise it is left without a selection. The count is tested first, so an empty
        // combo also ends at -1.
        m_frame.cbResBranch->setCurrentIndex(m_frame.cbResBranch->count() > 0 && m_frame.cbResBranch->FirstLineAllItem() ? 0 : -1);
    }
    dates(t.deFromTripStartDt, m_frame.deFromTripStartDt, t.deToTripStartDt, m_frame.deToTripStartDt);
    dates(t.deFromTripEndDt, m_frame.deFromTripEndDt, t.deToTripEndDt, m_frame.deToTripEndDt);
    // The saved hundredths go back unscaled, so "1250" is shown as 12.50.
    amounts(t.edResCardFareFrom, m_frame.edResCardFareFrom, t.edResCardFareTo, m_frame.edResCardFareTo);
    amounts(t.edResCardCommFrom, m_frame.edResCardCommFrom, t.edResCardCommTo, m_frame.edResCardCommTo);
    wholes(t.neResCardNoFrom, m_frame.neResCardNoFrom, t.neResCardNoTo, m_frame.neResCardNoTo);
    FromValue(t.edResCardPassName, *m_frame.edResCardPassName);

    // Reservation
    FromValue(t.ccRsvnTravCats, *m_frame.ccRsvnTravCats);
    FromValue(t.vlVendor, *m_frame.vlVendor);
    FromValue(t.edVendorID, *m_frame.edVendorID);
    dates(t.deFromResDate, m_frame.deFromResDate, t.deToResDate, m_frame.deToResDate);
    FromValue(t.edConfirmationNo, *m_frame.edConfirmationNo);
    FromValue(t.edRecordLocator, *m_frame.edRecordLocator);
    l3ResCardFromOpCombo(t.cbSourceOfBooking, *m_frame.cbSourceOfBooking);
    wholes(t.edFromResDuration, m_frame.edFromResDuration, t.edToResDuration, m_frame.edToResDuration);
    wholes(t.edFromNoUnit, m_frame.edFromNoUnit, t.edToNoUnit, m_frame.edToNoUnit);
    wholes(t.edFromNoPax, m_frame.edFromNoPax, t.edToNoPax, m_frame.edToNoPax);
    dates(t.dpDepDueDateFrom, m_frame.dpDepDueDateFrom, t.dpDepDueDateTo, m_frame.dpDepDueDateTo);
    dates(t.dpFinPayDateFrom, m_frame.dpFinPayDateFrom, t.dpFinPayDateTo, m_frame.dpFinPayDateTo);
    l3ResCardFromOpCombo(t.ccResStatus, *m_frame.ccResStatus);
    amounts(t.edResvFareFrom, m_frame.edResvFareFrom, t.edResvFareTo, m_frame.edResvFareTo);
    amounts(t.edResvCommFrom, m_frame.edResvCommFrom, t.edResvCommTo, m_frame.edResvCommTo);
    TabValueControls::SelectIndex(*m_frame.cbInvOutKSP, t.cbInvOutKSP.value);
    l3ResCardFromOpCombo(t.cbConfStatus, *m_frame.cbConfStatus);
    l3ResCardFromOpCombo(t.cbIndicator, *m_frame.cbIndicator);
    FromValue(t.edPromoID, *m_frame.edPromoID);
    TabValueControls::SelectIndex(*m_frame.cbCheckBookings, t.cbCheckBookings.value);
    dates(t.deInvDateFrom, m_frame.deInvDateFrom, t.deInvDateTo, m_frame.deInvDateTo);
    wholes(t.neInvNumFrom, m_frame.neInvNumFrom, t.neInvNumTo, m_frame.neInvNumTo);
    TabValueControls::SelectIndex(*m_frame.cbPulledFromInv, t.cbPulledFromInv.value);
    FromValue(t.edInventoryID, *m_frame.edInventoryID);
    l3ResCardShowNumber(t.edInvenNo.Text(), m_frame.edInvenNo);
    l3ResCardShowNumber(t.edInvenDtlNo.Text(), m_frame.edInvenDtlNo);
    l3ResCardFromOpCombo(t.cbHost, *m_frame.cbHost);
    FromValue(t.edGroupID, *m_frame.edGroupID);
    FromValue(t.edRateCode, *m_frame.edRateCode);

    // Service provider
    FromValue(t.ccSPTravCats, *m_frame.ccSPTravCats);
    dates(t.dpSPStartDateFrom, m_frame.dpSPStartDateFrom, t.dpSPStartDateTo, m_frame.dpSPStartDateTo);
    dates(t.dpSPEndDateFrom, m_frame.dpSPEndDateFrom, t.dpSPEndDateTo, m_frame.dpSPEndDateTo);
    l3ResCardFromOpCombo(t.cbSPCode, *m_frame.cbSPCode);
    {
        // Blocks the provider combo's signals until the end of this inner block, so neither the
        // number nor the fallback text triggers its handlers.
        const QSignalBlocker block(m_frame.cbSPProvider);
        m_frame.cbSPProvider->SetDesiredNo(t.cbSPProvider.objectNo);
        // If the combo did not take on the saved number, or shows no text for it, the saved text
        // is put in the edit line. The user then still sees the provider's name, for instance when
        // the list has no such entry.
        if (m_frame.cbSPProvider->ObjectNo() != t.cbSPProvider.objectNo || m_frame.cbSPProvider->currentText().isEmpty())
            m_frame.cbSPProvider->setEditText(t.cbSPProvider.text);
    }
    FromValue(t.edSPCategory, *m_frame.edSPCategory);
    FromValue(t.edSPDescription, *m_frame.edSPDescription);
    FromValue(t.edSPDeck, *m_frame.edSPDeck);
    FromValue(t.edSPCabinRoom, *m_frame.edSPCabinRoom);
    city(t.edSPDining, m_frame.edSPDining);
    TabValueControls::SelectIndex(*m_frame.cbSPSmoking, t.cbSPSmoking.value);
    amounts(t.edServFareFrom, m_frame.edServFareFrom, t.edServFareTo, m_frame.edServFareTo);
    amounts(t.edServCommFrom, m_frame.edServCommFrom, t.edServCommTo, m_frame.edServCommTo);
    city(t.edDepartCityCode, m_frame.edDepartCityCode);
    city(t.edDepartCityName, m_frame.edDepartCityName);
    city(t.edArriveCityCode, m_frame.edArriveCityCode);
    city(t.edArriveCityName, m_frame.edArriveCityName);

    // Called only now because the dependent groups follow from values loaded above.
    m_frame.UpdateDependentGroups();
    // A filter with an inventory criterion but no "Pulled From Inventory?" choice shows that choice as "Yes".
    if (m_frame.cbPulledFromInv->currentIndex() <= 0
        && (t.fbInventoryID.IsSet() || t.fbInvenNo.IsSet() || t.fbInvenDtlNo.IsSet()))
        m_frame.cbPulledFromInv->setCurrentIndex(1);
    // Repeated because the inventory choice may just have been switched to "Yes" after the first
    // call, and the groups have to follow it.
    m_frame.UpdateDependentGroups();
    // Comes last so that the control states are worked out from the final operators, values and
    // groups.
    m_frame.UpdateControlStates();
}

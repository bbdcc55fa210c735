/*
 * Builds the res card tab of the level-3 profile filter and moves its criteria between the
 * controls and a TResCardTabBuffer2. Creation fills the lists from m_sources and then connects the
 * change handlers; after that an operator change refits its value list, locks or unlocks the value
 * controls and empties the locked ones. The main filter type decides which operators and choices
 * are offered, so loading and clearing apply it before they set anything else. Code that sets
 * controls itself opens a LoadingScope, which keeps the filter from being marked as changed by the
 * user.
 */
#include "features/query/ui/tfrl3proffilterrescard.h"

#include "features/query/client/bufferobjs.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/model/rescardtabbuffer.h"
#include "features/query/ui/contentscrollarea.h"
#include "features/query/ui/filtervalueadapters.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/tabvaluecontrols.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/query/ui/uppercaseinput.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/query/model/tmorefielditemslist.h"
#include "ui/tibbranchcombobox.h"
#include "client/loginrights.h"
#include "client/tkscache.h"
#include "ui/hyperlabel.h"
#include "ui/manditoryfieldguifuncs.h"
#include "ui/messagepresenter.h"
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

/// Lays a group box out row by row: caption, operator box, one value or a from/to pair.
class L3ResCardRows
{
public:
    // Passing the box to the QGridLayout installs the layout on it, so the widgets added later
    // become children of the box. That is why operator boxes and value controls can be created
    // without a parent.
    explicit L3ResCardRows(QGroupBox *box) : m_box(box), m_grid(new QGridLayout(box)) {}

    // The grid has five columns: 0 for the caption, 1 for the operator box and 2 to 4 for the
    // value. A single value spans the last three, so it lines up with the from/to pairs of
    // range().
    template<typename W>
    W *add(W *value, const QString &name, QWidget *caption, TFieldOpBox *op = nullptr)
    {
        value->setObjectName(name);
        place(caption, op);
        m_grid->addWidget(value, m_row, 2, 1, 3);
        ++m_row;
        return value;
    }

    // Puts `from` in column 2, the word "to" in column 3 and `to` in column 4 of one row. The pair
    // comes back in that order so that the caller can assign both members with std::tie; swapping
    // the arguments would swap the bounds in every later save and load.
    template<typename W>
    std::pair<W *, W *> range(W *from, const QString &fromName, W *to, const QString &toName, QWidget *caption,
                              TFieldOpBox *op)
    {
        from->setObjectName(fromName);
        to->setObjectName(toName);
        place(caption, op);
        m_grid->addWidget(from, m_row, 2);
        m_grid->addWidget(new QLabel(QObject::tr("to"), m_box), m_row, 3);
        m_grid->addWidget(to, m_row, 4);
        ++m_row;
        return {from, to};
    }

    /// A sub-panel spanning the row, laid out by its own rows.
    QGroupBox *panel(const QString &name)
    {
        // The panel takes all five columns and no caption. Its content is laid out by a second
        // L3ResCardRows built on the returned box, which counts its own rows from 0 and leaves
        // this m_row alone.
        auto *sub = new QGroupBox(m_box);
        sub->setObjectName(name);
        sub->setFlat(true);
        m_grid->addWidget(sub, m_row, 0, 1, 5);
        ++m_row;
        return sub;
    }

    QLabel *label(const QString &text) const { return new QLabel(text, m_box); }

private:
    void place(QWidget *caption, TFieldOpBox *op)
    {
        // The THyperLabel captions are made without a parent, so the box takes them over here.
        // With a null `op`, column 1 stays empty and the value keeps its column.
        caption->setParent(m_box);
        m_grid->addWidget(caption, m_row, 0);
        if (op)
            m_grid->addWidget(op, m_row, 1);
    }

    QGroupBox *m_box;
    QGridLayout *m_grid;
    // The next free row; add(), range() and panel() each move it on by one after placing their
    // widgets.
    int m_row = 0;
};

// The label has no parent yet. It must be handed to an add() or range() call as its caption, which
// gives it a place and an owner.
THyperLabel *l3ResCardHyper(const QString &name, const QString &caption, int bufferId)
{
    auto *label = new THyperLabel;
    label->setObjectName(name);
    label->setText(caption);
    label->SetBufferID(bufferId);
    return label;
}

// The position in this list is the number SaveToTab() stores for the activities choice, whatever
// the combo shows at the time, so the order must not change. For example, "Has open Reminders" is
// 3. The odd positions 1, 3 and 5 hold the "Has" captions, which ApplyFilterType() picks out for
// the "Does NOT Have" type.
const QStringList &l3ActivityCaptions()
{
    static const QStringList captions{QString(),
                                      QStringLiteral("Has Activities"),
                                      QStringLiteral("Not have Activities"),
                                      QStringLiteral("Has open Reminders"),
                                      QStringLiteral("Not have open Reminders"),
                                      QStringLiteral("Has closed Reminders"),
                                      QStringLiteral("Not have closed Reminders")};
    return captions;
}

// Wraps plain texts for controls that expect a LookupList. Each entry gets record number 0, so
// these lists are told apart by text alone.
LookupList l3ResCardList(const QStringList &texts)
{
    LookupList list;
    for (const QString &text : texts)
        list.add(text, 0);
    return list;
}

/// `source` without its leading blank entry.
LookupList l3ResCardWithoutBlank(const LookupList *source)
{
    // A null source gives an empty list. Just an empty text at position 0 is dropped; an empty
    // text further down is kept, and each record number stays with its text.
    LookupList list;
    if (source)
        for (qsizetype i = 0; i < source->count(); ++i)
            if (i > 0 || !source->text(i).isEmpty())
                list.add(source->text(i), source->object(i));
    return list;
}

// Goes through a temporary TOpComboCheckObj because FilterValueAdapters reads the control into
// that type. The value is reset before its mode and entries are filled, so entries of an earlier
// save do not pile up.
void l3ResCardToOpCombo(const TOpComboCheckList &combo, TabValues::OpCombo &value)
{
    TOpComboCheckObj obj(QStringLiteral("VALUE"), 0);
    FilterValueAdapters::GetControlValues(obj, combo);
    value.Reset();
    value.mode = obj.Mode();
    for (int i = 0; i < obj.Count(); ++i)
        value.Add(obj.GetComboText(i), obj.GetRecNo(i));
}

// The reverse of l3ResCardToOpCombo(). The operator should be set and the list's mode fitted
// before this runs, which is why LoadFromTab() calls UpdateValueBoxes() ahead of the values.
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
    // The blank test comes first because a blank edit has to stay apart from a typed 0: blank
    // gives an empty string, 0 gives "0".
    return edit->text().trimmed().isEmpty() ? QString() : QString::number(edit->Value());
}

/// A two-decimal amount edit as whole hundredths; empty when blank.
QString l3ResCardCents(TDecimalEdit *edit)
{
    // Value() is already in units of the last decimal, so no scaling is done here: 12.50 is stored
    // as "1250", and l3ResCardShowNumber() hands 1250 back to the edit unchanged.
    return edit->text().trimmed().isEmpty() ? QString() : QString::number(edit->Value());
}

// Serves both whole-number and amount edits, since both take their value as an integer. Text that
// is empty or not a whole number fails toLongLong() and leaves the edit blank instead of showing
// 0.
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
    // Resets every stored row first, so a category that has no row in the box, for instance one
    // the user may not read, ends up without a criterion. The captions are kept.
    for (auto &row : value.rows) {
        row.op = foNoOp;
        row.text.clear();
    }
    for (int i = 0; i < box.Count(); ++i) {
        const int catNo = box.MoreFieldsCatNo().at(i);
        if (catNo < 1)
            continue;
        // Rows are addressed by category number, not by their place in the box. For category 3 in
        // an empty buffer the loop appends three rows and the criterion goes to index 2; the two
        // before it stay blank. Numbers below 1 were skipped above because they would give a
        // negative index.
        while (value.rows.size() < catNo)
            value.rows.append(TabValues::MoreFieldRows::Row{});
        auto &row = value.rows[catNo - 1];
        row.op = box.FieldOpBoxes(i)->GetFieldOp();
        // Text beside an empty operator is no criterion, so it is not stored.
        row.text = row.op == foNoOp ? QString() : box.ComboBoxes(i)->text();
        if (row.caption.isEmpty())
            row.caption = box.Labels(i)->text();
    }
}

// Looks each box row up by its category number, so the box may show fewer categories than the
// buffer holds, or others. A number outside 1 to rows.size() clears the row instead of leaving
// what an earlier filter put there.
void l3ResCardValueToRows(const TabValues::MoreFieldRows &value, TFilterMoreFieldsBox &box)
{
    for (int i = 0; i < box.Count(); ++i) {
        const int catNo = box.MoreFieldsCatNo().at(i);
        const bool has = catNo >= 1 && catNo <= value.rows.size();
        box.FieldOpBoxes(i)->SetFieldOp(has ? value.rows.at(catNo - 1).op : foNoOp);
        box.ComboBoxes(i)->setText(has ? value.rows.at(catNo - 1).text : QString());
    }
}

} // namespace

TfrL3ProfFilterResCard::TfrL3ProfFilterResCard(QWidget *parent) : TfrBaseL3Filter(parent)
{
    setObjectName(QStringLiteral("frL3ProfFilterResCard"));
    buildControls();
}

// Creates each control once, with its object name, and leaves the lists empty; DoOnCreateFrame()
// fills and connects them. An operator box added here also has to go into opComboPairs() or
// valuePairs(), setFilterTypeKinds(), SaveToTab() and the table in LoadFromTab(), since none of
// these finds it by itself.
void TfrL3ProfFilterResCard::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Label27 = new QLabel(this);
    Label27->setObjectName(QStringLiteral("Label27"));
    cbMainFilterType = new QComboBox(this);
    AddFilterTypeRow(*outer, Label27, cbMainFilterType, QStringLiteral("Res Card"));
    Bevel5 = new QFrame(this);
    Bevel5->setObjectName(QStringLiteral("Bevel5"));
    Bevel5->setFrameShape(QFrame::HLine);
    outer->addWidget(Bevel5);

    sbFilters = new ContentScrollArea(this);
    sbFilters->setObjectName(QStringLiteral("sbFilters"));
    sbFilters->setWidgetResizable(true);
    outer->addWidget(sbFilters, 1);
    // Holds every criterion apart from the filter type row. Hiding this one box therefore hides
    // them all, and connectChanges() and ClearFrame() search its children for the controls they
    // handle.
    gbMainResCard = new QGroupBox(tr("Res Cards"));
    gbMainResCard->setObjectName(QStringLiteral("gbMainResCard"));
    sbFilters->setWidget(gbMainResCard);
    auto *column = new QVBoxLayout(gbMainResCard);
    gbResCard = new QGroupBox(tr("Res Card"), gbMainResCard);
    gbResCard->setObjectName(QStringLiteral("gbResCard"));
    gbReservation = new QGroupBox(tr("Reservation"), gbMainResCard);
    gbReservation->setObjectName(QStringLiteral("gbReservation"));
    gbServProv = new QGroupBox(tr("Service Provider"), gbMainResCard);
    gbServProv->setObjectName(QStringLiteral("gbServProv"));
    column->addWidget(gbResCard);
    column->addWidget(gbReservation);
    column->addWidget(gbServProv);
    // Takes up spare height, so the three groups stay together at the top.
    column->addStretch(1);

    hlResCycle = l3ResCardHyper(QStringLiteral("hlResCycle"), tr("Reservation Cycle"), 26);
    hlGroup = l3ResCardHyper(QStringLiteral("hlGroup"), tr("Group"), 42);
    lbResRegion = l3ResCardHyper(QStringLiteral("lbResRegion"), tr("Destination"), 20);
    hlSourceBook = l3ResCardHyper(QStringLiteral("hlSourceBook"), tr("Marketing Source"), 27);
    hcResSourceofBook = l3ResCardHyper(QStringLiteral("hcResSourceofBook"), tr("Booking Method"), 44);
    HyperLabel2 = l3ResCardHyper(QStringLiteral("HyperLabel2"), tr("Dining"), 11);
    HyperLabel3 = l3ResCardHyper(QStringLiteral("HyperLabel3"), tr("Reservation Status"), 40);
    hcMoreFields = new THyperControler(this);
    hcMoreFields->setObjectName(QStringLiteral("hcMoreFields"));

    // The object name is given here because add() and range() name just the value controls. The
    // box has no parent until place() puts it into the grid.
    const auto op = [](const char *name) {
        auto *box = new TFieldOpBox;
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    const auto date = [] { return new TVlDateEdit; };
    const auto money = [] {
        auto *e = new TDecimalEdit;
        e->SetDecimals(TDecimalEdit::CurrencyDecimals);
        e->SetBlankZero(true);
        return e;
    };
    const auto number = [] { return new TNumEdit; };
    const auto opCombo = [] { return new TOpComboCheckList; };
    const auto upper = [](QLineEdit *e) {
        SetUpperCaseInput(e, true);
        return e;
    };
    // Making the combo editable here also creates its line edit, which the upper-case setup of the
    // city codes needs further down, and lets connectChanges() see that it must follow typed text
    // too.
    const auto typed = [] {
        auto *c = new TVlComboBox;
        c->setEditable(true);
        return c;
    };
    // These lists have no operator box, so UpdateValueBoxForOp() never runs on them; the mode that
    // accepts several values is set here once and stays.
    const auto checkList = [](const QStringList &items) {
        auto *l = new TOpComboCheckList;
        l->SetItems(l3ResCardList(items));
        l->SetMode(TComboCheckMode::ccmCheckListComboBox);
        l->SetStyle(TOpComboCheckStyle::occsListOnly);
        return l;
    };

    // Res card
    L3ResCardRows rc(gbResCard);
    fbResCreateDate = op("fbResCreateDate");
    std::tie(deFromResCreateDate, deToResCreateDate) =
        rc.range(date(), QStringLiteral("deFromResCreateDate"), date(), QStringLiteral("deToResCreateDate"),
                 rc.label(tr("Create Date")), fbResCreateDate);
    fbAgent = op("fbAgent");
    cbAgent = rc.add(new TVLProfileEdit, QStringLiteral("cbAgent"), rc.label(tr("Agent Name")), fbAgent);
    cbAgent->SetProfileTypes(int(ProfileTypeValue::prAgent));
    cbStatus = rc.add(new TVLComboCheckList, QStringLiteral("cbStatus"), rc.label(tr("Res Card Status")));
    fbResCycle = op("fbResCycle");
    cbResCycle = rc.add(opCombo(), QStringLiteral("cbResCycle"), hlResCycle, fbResCycle);
    fbTripName = op("fbTripName");
    edTripName = rc.add(new QLineEdit, QStringLiteral("edTripName"), rc.label(tr("Trip Name")), fbTripName);
    fbTripLocator = op("fbTripLocator");
    edTripLocator = rc.add(upper(new QLineEdit), QStringLiteral("edTripLocator"), rc.label(tr("Res Card Locator")),
                           fbTripLocator);
    fbGroup = op("fbGroup");
    cbGroup = rc.add(opCombo(), QStringLiteral("cbGroup"), hlGroup, fbGroup);
    SetUpperCaseInput(cbGroup, true);
    // Starts empty because the regions come from the sources; fillLists() supplies them later.
    cbRegion = rc.add(checkList({}), QStringLiteral("cbRegion"), rc.label(tr("Region")));
    cbRegion->SetSorted(true);
    fbRegionOfTrip = op("fbRegionOfTrip");
    cbRegionOfTrip = rc.add(opCombo(), QStringLiteral("cbRegionOfTrip"), lbResRegion, fbRegionOfTrip);
    cbCheckActivities =
        rc.add(new QComboBox, QStringLiteral("cbCheckActivities"), rc.label(tr("Activities?")));
    fbSource = op("fbSource");
    cbSource = rc.add(opCombo(), QStringLiteral("cbSource"), hlSourceBook, fbSource);
    fbResBranch = op("fbResBranch");
    cbResBranch = rc.add(new TIBBranchComboBox, QStringLiteral("cbResBranch"), rc.label(tr("Res Card Branch")),
                         fbResBranch);
    fbTripStartDt = op("fbTripStartDt");
    std::tie(deFromTripStartDt, deToTripStartDt) =
        rc.range(date(), QStringLiteral("deFromTripStartDt"), date(), QStringLiteral("deToTripStartDt"),
                 rc.label(tr("Trip Start Date")), fbTripStartDt);
    fbTripEndDt = op("fbTripEndDt");
    std::tie(deFromTripEndDt, deToTripEndDt) =
        rc.range(date(), QStringLiteral("deFromTripEndDt"), date(), QStringLiteral("deToTripEndDt"),
                 rc.label(tr("Trip End Date")), fbTripEndDt);
    fbResCardFare = op("fbResCardFare");
    std::tie(edResCardFareFrom, edResCardFareTo) =
        rc.range(money(), QStringLiteral("edResCardFareFrom"), money(), QStringLiteral("edResCardFareTo"),
                 rc.label(tr("Confirmed Total Fare")), fbResCardFare);
    fbResCardComm = op("fbResCardComm");
    std::tie(edResCardCommFrom, edResCardCommTo) =
        rc.range(money(), QStringLiteral("edResCardCommFrom"), money(), QStringLiteral("edResCardCommTo"),
                 rc.label(tr("Confirmed Total Commission")), fbResCardComm);
    mfMoreFields = rc.add(new TFilterMoreFieldsBox, QStringLiteral("mfMoreFields"), rc.label(tr("More Fields")));
    fbResCardNo = op("fbResCardNo");
    std::tie(neResCardNoFrom, neResCardNoTo) =
        rc.range(number(), QStringLiteral("neResCardNoFrom"), number(), QStringLiteral("neResCardNoTo"),
                 rc.label(tr("Res Card Record Number")), fbResCardNo);
    fbResCardPassName = op("fbResCardPassName");
    edResCardPassName = rc.add(new QLineEdit, QStringLiteral("edResCardPassName"),
                               rc.label(tr("Res Card Traveler Name")), fbResCardPassName);

    // Reservation
    L3ResCardRows rv(gbReservation);
    ccRsvnTravCats = rv.add(new TVLComboCheckList, QStringLiteral("ccRsvnTravCats"), rv.label(tr("Travel Category")));
    vlVendor = rv.add(new TVLProfileEdit, QStringLiteral("vlVendor"), rv.label(tr("Reservation Vendor")));
    vlVendor->SetProfileTypes(int(ProfileTypeValue::prVendor));
    fbVendorID = op("fbVendorID");
    QLabel *vendorIdLabel = rv.label(tr("(VendorID)"));
    edVendorID = rv.add(upper(new QLineEdit), QStringLiteral("edVendorID"), vendorIdLabel, fbVendorID);
    edVendorID->setMaxLength(10);
    // The row is hidden but stays in use: fbVendorID and edVendorID are still filled by
    // LoadFromTab() and written by SaveToTab(), so a vendor ID already in a filter lasts through a
    // load and a save.
    for (QWidget *w : std::initializer_list<QWidget *>{vendorIdLabel, fbVendorID, edVendorID})
        w->hide();
    fbResDate = op("fbResDate");
    std::tie(deFromResDate, deToResDate) = rv.range(date(), QStringLiteral("deFromResDate"), date(),
                                                    QStringLiteral("deToResDate"), rv.label(tr("Date Reserved")),
                                                    fbResDate);
    fbConfirmationNo = op("fbConfirmationNo");
    edConfirmationNo = rv.add(new QLineEdit, QStringLiteral("edConfirmationNo"), rv.label(tr("Confirmation #")),
                              fbConfirmationNo);
    fbRecordLocator = op("fbRecordLocator");
    edRecordLocator = rv.add(new QLineEdit, QStringLiteral("edRecordLocator"), rv.label(tr("Record Locator")),
                             fbRecordLocator);
    fbSourceOfBooking = op("fbSourceOfBooking");
    cbSourceOfBooking = rv.add(opCombo(), QStringLiteral("cbSourceOfBooking"), hcResSourceofBook, fbSourceOfBooking);
    fbResDuration = op("fbResDuration");
    std::tie(edFromResDuration, edToResDuration) =
        rv.range(number(), QStringLiteral("edFromResDuration"), number(), QStringLiteral("edToResDuration"),
                 rv.label(tr("Duration")), fbResDuration);
    fbNoUnit = op("fbNoUnit");
    std::tie(edFromNoUnit, edToNoUnit) = rv.range(number(), QStringLiteral("edFromNoUnit"), number(),
                                                  QStringLiteral("edToNoUnit"), rv.label(tr("No. of Units")),
                                                  fbNoUnit);
    fbNoPax = op("fbNoPax");
    std::tie(edFromNoPax, edToNoPax) = rv.range(number(), QStringLiteral("edFromNoPax"), number(),
                                                QStringLiteral("edToNoPax"), rv.label(tr("No. of Travelers")),
                                                fbNoPax);
    fbDepDueDate = op("fbDepDueDate");
    std::tie(dpDepDueDateFrom, dpDepDueDateTo) =
        rv.range(date(), QStringLiteral("dpDepDueDateFrom"), date(), QStringLiteral("dpDepDueDateTo"),
                 rv.label(tr("Deposit Due Date")), fbDepDueDate);
    fbFinPayDate = op("fbFinPayDate");
    std::tie(dpFinPayDateFrom, dpFinPayDateTo) =
        rv.range(date(), QStringLiteral("dpFinPayDateFrom"), date(), QStringLiteral("dpFinPayDateTo"),
                 rv.label(tr("Final Payment Due Date")), fbFinPayDate);
    fbResStatus = op("fbResStatus");
    ccResStatus = rv.add(opCombo(), QStringLiteral("ccResStatus"), HyperLabel3, fbResStatus);
    fbResvFare = op("fbResvFare");
    std::tie(edResvFareFrom, edResvFareTo) = rv.range(money(), QStringLiteral("edResvFareFrom"), money(),
                                                      QStringLiteral("edResvFareTo"), rv.label(tr("Total Fare")),
                                                      fbResvFare);
    fbResvComm = op("fbResvComm");
    std::tie(edResvCommFrom, edResvCommTo) =
        rv.range(money(), QStringLiteral("edResvCommFrom"), money(), QStringLiteral("edResvCommTo"),
                 rv.label(tr("Total Commission")), fbResvComm);
    cbInvOutKSP = rv.add(new QComboBox, QStringLiteral("cbInvOutKSP"), rv.label(tr("Invoiced Outside KS")));
    cbConfStatus = rv.add(checkList({}), QStringLiteral("cbConfStatus"), rv.label(tr("Booking Status")));
    {
        // Built by hand because these entries need record numbers 1 to 3, whereas checkList()
        // would give each of them 0.
        LookupList statuses;
        statuses.add(tr("Quoted"), 1);
        statuses.add(tr("Confirmed"), 2);
        statuses.add(tr("Cancelled"), 3);
        cbConfStatus->SetItems(statuses);
    }
    cbIndicator = rv.add(checkList({QStringLiteral("<none>"), tr("Domestic"), tr("International"), tr("Transborder")}),
                         QStringLiteral("cbIndicator"), rv.label(tr("Dom/Int'l")));
    fbPromoID = op("fbPromoID");
    edPromoID = rv.add(upper(new QLineEdit), QStringLiteral("edPromoID"), rv.label(tr("Promo ID")), fbPromoID);
    cbCheckBookings = rv.add(new QComboBox, QStringLiteral("cbCheckBookings"), rv.label(tr("Invoiced?")));
    {
        // The panel sits directly under the choice that governs it: UpdateDependentGroups() shows
        // it while cbCheckBookings stands on its entry 1. The null operators leave the operator
        // column empty, as these two ranges have none.
        QGroupBox *invoiced = rv.panel(QStringLiteral("gbInvoiced"));
        gbInvoiced = invoiced;
        L3ResCardRows inv(invoiced);
        std::tie(deInvDateFrom, deInvDateTo) = inv.range(date(), QStringLiteral("deInvDateFrom"), date(),
                                                         QStringLiteral("deInvDateTo"),
                                                         inv.label(tr("Invoiced Date")), nullptr);
        std::tie(neInvNumFrom, neInvNumTo) = inv.range(number(), QStringLiteral("neInvNumFrom"), number(),
                                                       QStringLiteral("neInvNumTo"), inv.label(tr("Invoice #")),
                                                       nullptr);
    }
    cbPulledFromInv =
        rv.add(new QComboBox, QStringLiteral("cbPulledFromInv"), rv.label(tr("Pulled From Inventory?")));
    {
        // Works like gbInvoiced, with cbPulledFromInv as the governing choice. Unlike there, these
        // three criteria have operator boxes, which LoadFromTab() uses to decide whether the panel
        // must be opened.
        QGroupBox *inventory = rv.panel(QStringLiteral("gInventory"));
        gInventory = inventory;
        L3ResCardRows inv(inventory);
        fbInventoryID = op("fbInventoryID");
        edInventoryID = inv.add(upper(new QLineEdit), QStringLiteral("edInventoryID"), inv.label(tr("Inventory ID")),
                                fbInventoryID);
        edInventoryID->setMaxLength(20);
        fbInvenNo = op("fbInvenNo");
        edInvenNo = inv.add(number(), QStringLiteral("edInvenNo"), inv.label(tr("Inventory Record #")), fbInvenNo);
        fbInvenDtlNo = op("fbInvenDtlNo");
        edInvenDtlNo = inv.add(number(), QStringLiteral("edInvenDtlNo"), inv.label(tr("Inventory Detail Record #")),
                               fbInvenDtlNo);
    }
    fbHost = op("fbHost");
    cbHost = rv.add(opCombo(), QStringLiteral("cbHost"), rv.label(tr("Host")), fbHost);
    mfResMoreFields =
        rv.add(new TFilterMoreFieldsBox, QStringLiteral("mfResMoreFields"), rv.label(tr("More Fields")));
    fbGroupID = op("fbGroupID");
    edGroupID = rv.add(new QLineEdit, QStringLiteral("edGroupID"), rv.label(tr("Group ID")), fbGroupID);
    edGroupID->setMaxLength(128);
    fbRateCode = op("fbRateCode");
    edRateCode = rv.add(new QLineEdit, QStringLiteral("edRateCode"), rv.label(tr("Rate Code")), fbRateCode);
    edRateCode->setMaxLength(128);

    // Service provider
    L3ResCardRows sp(gbServProv);
    ccSPTravCats =
        sp.add(new TVLComboCheckList, QStringLiteral("ccSPTravCats"), sp.label(tr("Provider Travel Category")));
    fbSPStartDate = op("fbSPStartDate");
    std::tie(dpSPStartDateFrom, dpSPStartDateTo) =
        sp.range(date(), QStringLiteral("dpSPStartDateFrom"), date(), QStringLiteral("dpSPStartDateTo"),
                 sp.label(tr("Start Date")), fbSPStartDate);
    fbSPEndDate = op("fbSPEndDate");
    std::tie(dpSPEndDateFrom, dpSPEndDateTo) =
        sp.range(date(), QStringLiteral("dpSPEndDateFrom"), date(), QStringLiteral("dpSPEndDateTo"),
                 sp.label(tr("End Date")), fbSPEndDate);
    fbSPCode = op("fbSPCode");
    cbSPCode = sp.add(opCombo(), QStringLiteral("cbSPCode"), sp.label(tr("Air Code")), fbSPCode);
    fbSPProvider = op("fbSPProvider");
    cbSPProvider =
        sp.add(new TLookupComboBox, QStringLiteral("cbSPProvider"), sp.label(tr("Service Provider")), fbSPProvider);
    cbSPProvider->setEditable(true); // a name may be typed as well as picked
    fbSPCategory = op("fbSPCategory");
    edSPCategory = sp.add(new QLineEdit, QStringLiteral("edSPCategory"), sp.label(tr("Category")), fbSPCategory);
    fbSPDescription = op("fbSPDescription");
    edSPDescription =
        sp.add(new QLineEdit, QStringLiteral("edSPDescription"), sp.label(tr("Description")), fbSPDescription);
    fbSPDeck = op("fbSPDeck");
    edSPDeck = sp.add(new QLineEdit, QStringLiteral("edSPDeck"), sp.label(tr("Deck")), fbSPDeck);
    fbSPCabinRoom = op("fbSPCabinRoom");
    edSPCabinRoom = sp.add(new QLineEdit, QStringLiteral("edSPCabinRoom"), sp.label(tr("Cabin/Room")), fbSPCabinRoom);
    fbSPDining = op("fbSPDining");
    edSPDining = sp.add(typed(), QStringLiteral("edSPDining"), HyperLabel2, fbSPDining);
    cbSPSmoking = sp.add(new QComboBox, QStringLiteral("cbSPSmoking"), sp.label(tr("Smoking")));
    fbServFare = op("fbServFare");
    std::tie(edServFareFrom, edServFareTo) =
        sp.range(money(), QStringLiteral("edServFareFrom"), money(), QStringLiteral("edServFareTo"),
                 sp.label(tr("Allocated Total Fare")), fbServFare);
    fbServComm = op("fbServComm");
    std::tie(edServCommFrom, edServCommTo) =
        sp.range(money(), QStringLiteral("edServCommFrom"), money(), QStringLiteral("edServCommTo"),
                 sp.label(tr("Allocated Total Commission")), fbServComm);
    fbDepartCityCode = op("fbDepartCityCode");
    edDepartCityCode =
        sp.add(typed(), QStringLiteral("edDepartCityCode"), sp.label(tr("Depart City Code")), fbDepartCityCode);
    // lineEdit() is null on a combo that is not editable; typed() has made this one editable.
    SetUpperCaseInput(edDepartCityCode->lineEdit(), true);
    fbDepartCityName = op("fbDepartCityName");
    edDepartCityName =
        sp.add(typed(), QStringLiteral("edDepartCityName"), sp.label(tr("Depart City Name")), fbDepartCityName);
    fbArriveCityCode = op("fbArriveCityCode");
    edArriveCityCode =
        sp.add(typed(), QStringLiteral("edArriveCityCode"), sp.label(tr("Arrive City Code")), fbArriveCityCode);
    SetUpperCaseInput(edArriveCityCode->lineEdit(), true);
    fbArriveCityName = op("fbArriveCityName");
    edArriveCityName =
        sp.add(typed(), QStringLiteral("edArriveCityName"), sp.label(tr("Arrive City Name")), fbArriveCityName);

    // The custom kind goes with an item list that setFilterTypeKinds() writes itself: blank, equal
    // and, except under "Does NOT Have", not equal.
    fbInvenNo->SetDataKind(dkCustom);
    fbInvenDtlNo->SetDataKind(dkCustom);
}

// ---- sources and lists

void TfrL3ProfFilterResCard::SetSources(const ResCardFilterSources &sources)
{
    // Must run before DoOnCreateFrame() to take effect there, since creation is what fills the
    // lists. The flag keeps creation from replacing these sources with the ones from the cache.
    m_sources = sources;
    m_sourcesSet = true;
}

// Callers pass 0 when no region is chosen. Without a destinations source the list becomes empty.
void TfrL3ProfFilterResCard::fillDestinations(qint64 regionNo)
{
    cbRegionOfTrip->SetItems(l3ResCardList(m_sources.destinations ? m_sources.destinations(regionNo) : QStringList()));
}

// Fills each list from m_sources and puts up with any source that is null or unset: most lists are
// then emptied, while the branch combo and the profile pickers are left untouched. It runs before
// connectChanges(), so the change handlers do not see this first fill.
void TfrL3ProfFilterResCard::fillLists()
{
    const auto fillCombo = [](QComboBox *combo, const QStringList &items) {
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(items);
        // An editable combo starts with nothing selected so that its text is blank; a fixed list
        // starts on its first entry, which is the blank one in the lists below.
        combo->setCurrentIndex(combo->isEditable() ? -1 : 0);
    };
    cbStatus->SetItems(TResCardTabBuffer2::StatusItems());
    ccRsvnTravCats->SetItems(TResCardTabBuffer2::TravelCategoryItems());
    ccSPTravCats->SetItems(TResCardTabBuffer2::TravelCategoryItems());
    fillCombo(cbCheckActivities, l3ActivityCaptions());
    fillCombo(cbInvOutKSP, {QString(), tr("Invoiced from outside of KS"),
                            tr("NOT Invoiced from outside of KS (Invoice from inside of KS)")});
    fillCombo(cbCheckBookings,
              {QString(), tr("Reservation has been Invoiced"), tr("Reservation has NOT been Invoiced")});
    fillCombo(cbPulledFromInv, {QString(), tr("Yes"), tr("No")});
    fillCombo(cbSPSmoking, {QString(), tr("Smoking"), tr("Non-Smoking")});

    cbResCycle->SetItems(m_sources.resCycles ? *m_sources.resCycles : LookupList());
    cbSource->SetItems(m_sources.resCardSources ? *m_sources.resCardSources : LookupList());
    cbSourceOfBooking->SetItems(m_sources.bookingMethods ? *m_sources.bookingMethods : LookupList());
    // Its leading blank is dropped because nothing checked already means no choice; the same goes
    // for the regions and the hosts.
    ccResStatus->SetItems(l3ResCardWithoutBlank(m_sources.resStatuses));
    cbRegion->SetItems(l3ResCardWithoutBlank(m_sources.regions));
    fillDestinations(0);
    cbHost->SetItems(l3ResCardWithoutBlank(m_sources.hosts));
    cbGroup->SetItems(l3ResCardList(m_sources.groups ? m_sources.groups() : QStringList()));
    cbSPCode->SetItems(l3ResCardList(m_sources.airCodes ? m_sources.airCodes() : QStringList()));
    {
        const QSignalBlocker block(edSPDining);
        TabValueControls::SetComboItems(edSPDining,
                                        m_sources.diningItems ? m_sources.diningItems->texts() : QStringList());
    }
    {
        const QSignalBlocker block(cbSPProvider);
        cbSPProvider->clear();
        // Each name is added with its record number, so that ObjectNo() can later give the number
        // for the provider that was picked.
        if (m_sources.vendors)
            for (const auto &[name, no] : m_sources.vendors())
                cbSPProvider->addLookupItem(name, no);
        cbSPProvider->setCurrentIndex(-1);
    }
    if (m_sources.branches) {
        const QSignalBlocker block(cbResBranch);
        cbResBranch->SetBranchBuffer(m_sources.branches);
        // Selects the first line just when it is the entry for all branches. Otherwise nothing is
        // selected, so that the first real branch does not become a criterion by accident.
        cbResBranch->setCurrentIndex(cbResBranch->count() > 0 && cbResBranch->FirstLineAllItem() ? 0 : -1);
    }
    if (m_sources.profileLookup) {
        cbAgent->SetDataset(m_sources.profileLookup);
        vlVendor->SetDataset(m_sources.profileLookup);
    }
}

// Rebuilds the rows of both more-field boxes from the same categories. The boxes are cleared
// first, so a repeated call does not double the rows; without categories both stay empty.
void TfrL3ProfFilterResCard::addMoreFieldRows()
{
    const TRescardMoreFieldsCats *cats = m_sources.moreFieldCats;
    for (TFilterMoreFieldsBox *box : {mfMoreFields, mfResMoreFields}) {
        box->Clear();
        if (!cats)
            continue;
        for (int p = 0; p < cats->Count(); ++p) {
            const TMoreFieldsCat *cat = cats->GetItems(p);
            // A category without read access gets no row at all; one without write access gets a
            // row that is locked.
            if (!cat->Access().testFlag(TSecAccessType::atRead))
                continue;
            const bool readOnly = !cat->Access().testFlag(TSecAccessType::atWrite);
            // The number in the caption is the category's position, counted with the skipped ones:
            // if the second of three categories may not be read, the captions start with "1. " and
            // "3. ". Saving goes by CategoryNo() and not by this number.
            box->Add(QString::number(p + 1) + QStringLiteral(". ") + cat->CategoryName(), cat->CategoryNo(), readOnly);
            const int row = box->Count() - 1;
            TOpComboCheckList *values = box->ComboBoxes(row);
            // The limit has to be in place before an operator is applied: UpdateValueBoxForOp()
            // remembers it when one of the "Any" operators lifts it.
            values->SetMaxLength(cat->MaxLength());
            values->setEnabled(!readOnly);
            if (m_sources.moreFieldItems) {
                const int at = m_sources.moreFieldItems->IndexOfCatNo(cat->CategoryNo());
                if (at >= 0)
                    values->SetItems(m_sources.moreFieldItems->GetMoreFieldItems(at));
            }
            box->Labels(row)->SetMasterControler(hcMoreFields);
            // Both boxes show the same categories: an edited pick list is read again for both rows.
            box->Labels(row)->SetOnMasterReturn([this, catNo = cat->CategoryNo()](THyperLabel *, QStringList &) {
                // The category number is captured instead of the index, so the place in the item
                // list is looked up afresh each time. If the category is gone, both pick lists
                // stay as they are.
                const int at = m_sources.moreFieldItems ? m_sources.moreFieldItems->IndexOfCatNo(catNo) : -1;
                if (at < 0)
                    return;
                for (TFilterMoreFieldsBox *b : {mfMoreFields, mfResMoreFields}) {
                    const int i = b->IndexOfCatNo(catNo);
                    if (i >= 0)
                        b->ComboBoxes(i)->SetItems(m_sources.moreFieldItems->GetMoreFieldItems(at));
                }
            });
            TFieldOpBox *rowOp = box->FieldOpBoxes(row);
            connect(values, &QLineEdit::textChanged, this, &TfrL3ProfFilterResCard::MarkFilterChanged);
            // The rows need their own connection, because connectChanges() passes over operator
            // boxes that are not in its two pair lists. `box` is captured as a pointer, so the
            // handler goes through the rows the box has at the time of the change.
            connect(rowOp, &QComboBox::currentIndexChanged, this, [this, box] {
                SetFilterChanged(true);
                UpdateControlStates();
                for (int i = 0; i < box->Count(); ++i)
                    UpdateValueBoxForOp(box->FieldOpBoxes(i), box->ComboBoxes(i));
            });
        }
    }
}

// The operators whose value control is a list that switches between one value and several. On a
// change they need UpdateValueBoxForOp() as well as the locking, which is all that the controls in
// valuePairs() need. The more-field rows are missing here since their number depends on the
// categories, so callers go through those separately.
QList<QPair<TFieldOpBox *, TOpComboCheckList *>> TfrL3ProfFilterResCard::opComboPairs() const
{
    return {{fbResCycle, cbResCycle},       {fbSource, cbSource}, {fbGroup, cbGroup},
            {fbRegionOfTrip, cbRegionOfTrip}, {fbSourceOfBooking, cbSourceOfBooking}, {fbHost, cbHost},
            {fbSPCode, cbSPCode},           {fbResStatus, ccResStatus}};
}

// The operators whose value controls are just locked or unlocked, with both ends of a range under
// one operator. A box listed in neither this nor opComboPairs() would not mark the filter as
// changed, because connectChanges() skips it in its general loop.
QList<QPair<TFieldOpBox *, QList<QWidget *>>> TfrL3ProfFilterResCard::valuePairs() const
{
    return {
        {fbResCreateDate, {deFromResCreateDate, deToResCreateDate}},
        {fbAgent, {cbAgent}},
        {fbTripName, {edTripName}},
        {fbTripLocator, {edTripLocator}},
        {fbResBranch, {cbResBranch}},
        {fbTripStartDt, {deFromTripStartDt, deToTripStartDt}},
        {fbTripEndDt, {deFromTripEndDt, deToTripEndDt}},
        {fbResCardFare, {edResCardFareFrom, edResCardFareTo}},
        {fbResCardComm, {edResCardCommFrom, edResCardCommTo}},
        {fbResCardNo, {neResCardNoFrom, neResCardNoTo}},
        {fbResCardPassName, {edResCardPassName}},
        {fbVendorID, {edVendorID}},
        {fbResDate, {deFromResDate, deToResDate}},
        {fbConfirmationNo, {edConfirmationNo}},
        {fbRecordLocator, {edRecordLocator}},
        {fbResDuration, {edFromResDuration, edToResDuration}},
        {fbNoUnit, {edFromNoUnit, edToNoUnit}},
        {fbNoPax, {edFromNoPax, edToNoPax}},
        {fbDepDueDate, {dpDepDueDateFrom, dpDepDueDateTo}},
        {fbFinPayDate, {dpFinPayDateFrom, dpFinPayDateTo}},
        {fbResvFare, {edResvFareFrom, edResvFareTo}},
        {fbResvComm, {edResvCommFrom, edResvCommTo}},
        {fbPromoID, {edPromoID}},
        {fbInventoryID, {edInventoryID}},
        {fbInvenNo, {edInvenNo}},
        {fbInvenDtlNo, {edInvenDtlNo}},
        {fbGroupID, {edGroupID}},
        {fbRateCode, {edRateCode}},
        {fbSPStartDate, {dpSPStartDateFrom, dpSPStartDateTo}},
        {fbSPEndDate, {dpSPEndDateFrom, dpSPEndDateTo}},
        {fbSPProvider, {cbSPProvider}},
        {fbSPCategory, {edSPCategory}},
        {fbSPDescription, {edSPDescription}},
        {fbSPDeck, {edSPDeck}},
        {fbSPCabinRoom, {edSPCabinRoom}},
        {fbSPDining, {edSPDining}},
        {fbServFare, {edServFareFrom, edServFareTo}},
        {fbServComm, {edServCommFrom, edServCommTo}},
        {fbDepartCityCode, {edDepartCityCode}},
        {fbDepartCityName, {edDepartCityName}},
        {fbArriveCityCode, {edArriveCityCode}},
        {fbArriveCityName, {edArriveCityName}},
    };
}

// Runs once the lists are filled. The paired operator boxes get handlers of their own and are
// collected in opBoxes; the remaining edits and combos inside gbMainResCard are then found by
// search and merely mark the filter as changed.
void TfrL3ProfFilterResCard::connectChanges()
{
    QSet<QObject *> opBoxes;
    for (const auto &[box, list] : opComboPairs()) {
        opBoxes.insert(box);
        // The init captures copy the two pointers, because the names bound by the loop cannot be
        // captured directly in C++17. The list is refitted before the states are updated, so that
        // its mode already suits the operator when it is locked or unlocked.
        connect(box, &QComboBox::currentIndexChanged, this, [this, box = box, list = list] {
            SetFilterChanged(true);
            UpdateValueBoxForOp(box, list);
            UpdateControlStates();
        });
    }
    for (const auto &pair : valuePairs()) {
        TFieldOpBox *box = pair.first;
        opBoxes.insert(box);
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            SetFilterChanged(true);
            UpdateControlStates();
        });
    }
    for (QLineEdit *e : gbMainResCard->findChildren<QLineEdit *>()) {
        // The line edit inside a combo is skipped, as the combo loop below follows its text
        // through editTextChanged.
        if (qobject_cast<QComboBox *>(e->parent()))
            continue;
        connect(e, &QLineEdit::textChanged, this, &TfrL3ProfFilterResCard::MarkFilterChanged);
    }
    for (QComboBox *c : gbMainResCard->findChildren<QComboBox *>()) {
        if (opBoxes.contains(c) || qobject_cast<TFieldOpBox *>(c))
            continue;
        connect(c, &QComboBox::currentIndexChanged, this, &TfrL3ProfFilterResCard::MarkFilterChanged);
        // Typing in an editable combo need not change its index, so the text has its own
        // connection; otherwise a typed city would go unnoticed.
        if (c->isEditable())
            connect(c, &QComboBox::editTextChanged, this, &TfrL3ProfFilterResCard::MarkFilterChanged);
    }
    // Besides their text, the profile pickers report a newly picked value through a signal of
    // their own.
    for (TVLProfileEdit *e : {cbAgent, vlVendor})
        connect(e, &TVLBaseComboEdit::OnValueChanged, this, &TfrL3ProfFilterResCard::MarkFilterChanged);
    // This combo lies outside gbMainResCard, so the search above did not reach it. The change is
    // marked before ApplyFilterType(), which works inside a LoadingScope where marks are ignored.
    connect(cbMainFilterType, &QComboBox::currentIndexChanged, this, [this] {
        SetFilterChanged(true);
        ApplyFilterType();
    });
    connect(cbRegion, &QLineEdit::textChanged, this, [this] { cbRegionChange(); });
    // A second handler beside the general one: that one marks the change, this one shows or hides
    // the panel under the choice.
    connect(cbCheckBookings, &QComboBox::currentIndexChanged, this, [this] { UpdateDependentGroups(); });
    connect(cbPulledFromInv, &QComboBox::currentIndexChanged, this, [this] { UpdateDependentGroups(); });
    for (QComboBox *c : std::initializer_list<QComboBox *>{edDepartCityCode, edDepartCityName, edArriveCityCode,
                                                           edArriveCityName})
        c->installEventFilter(this);

    // After the user edited the list behind a caption, the list beside it is read again.
    const auto onReturn = [this](THyperLabel *label, QWidget *focus, std::function<void()> reload) {
        // `focus` and `reload` are captured by value because the label calls this long after
        // connectChanges() has returned. The list is read again before the focus moves, and a
        // disabled control is not given the focus.
        label->SetOnMasterReturn([this, focus, reload](THyperLabel *, QStringList &) {
            reload();
            if (focus->isEnabled())
                focus->setFocus();
        });
    };
    onReturn(hlResCycle, cbResCycle, [this] {
        cbResCycle->SetItems(m_sources.resCycles ? *m_sources.resCycles : LookupList());
    });
    onReturn(hlGroup, cbGroup,
             [this] { cbGroup->SetItems(l3ResCardList(m_sources.groups ? m_sources.groups() : QStringList())); });
    onReturn(lbResRegion, cbRegionOfTrip, [this] { fillDestinations(0); });
    onReturn(hlSourceBook, cbSource, [this] {
        cbSource->SetItems(m_sources.resCardSources ? *m_sources.resCardSources : LookupList());
    });
    onReturn(hcResSourceofBook, cbSourceOfBooking, [this] {
        cbSourceOfBooking->SetItems(m_sources.bookingMethods ? *m_sources.bookingMethods : LookupList());
    });
    onReturn(HyperLabel2, edSPDining, [this] {
        TabValueControls::SetComboItems(edSPDining,
                                        m_sources.diningItems ? m_sources.diningItems->texts() : QStringList());
    });
    onReturn(HyperLabel3, ccResStatus, [this] { ccResStatus->SetItems(l3ResCardWithoutBlank(m_sources.resStatuses)); });
}

// A filter sees the event before the combo does, so the lists are already there when a click opens
// the drop-down. The event is passed on to the base and not swallowed, so the combo still takes
// the focus or the click.
bool TfrL3ProfFilterResCard::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
        && (watched == edDepartCityCode || watched == edDepartCityName || watched == edArriveCityCode
            || watched == edArriveCityName))
        LoadCityLists();
    return TfrBaseL3Filter::eventFilter(watched, event);
}

void TfrL3ProfFilterResCard::LoadCityLists()
{
    // Reads the cities once per creation of the frame. The flag is set at the very end, so while
    // no source is present a later focus tries again.
    if (m_cityNamesCodesLoaded || !m_sources.cities)
        return;
    QStringList codes;
    QStringList names;
    m_sources.cities(codes, names);
    // The user has merely entered the control, so filling the lists must not mark the filter as
    // changed; the signal blockers also keep the combos' handlers from running for each of the
    // four.
    LoadingScope loading(*this);
    for (auto [combo, items] : {std::pair<QComboBox *, QStringList *>{edDepartCityCode, &codes},
                                {edArriveCityCode, &codes}, {edDepartCityName, &names}, {edArriveCityName, &names}}) {
        const QSignalBlocker block(combo);
        TabValueControls::SetComboItems(combo, *items);
    }
    m_cityNamesCodesLoaded = true;
}

// Offers the destinations of the chosen regions. LoadFromTab() calls it directly as well, inside
// its LoadingScope, where the change mark has no effect.
void TfrL3ProfFilterResCard::cbRegionChange()
{
    SetFilterChanged(true);
    const QStringList names = TOpComboCheckList::ReadValueList(cbRegion->text());
    if (names.isEmpty()) {
        fillDestinations(0);
        return;
    }
    LookupList destinations;
    destinations.setDuplicates(LookupList::Duplicates::Ignore);
    const LookupList &regions = cbRegion->Items();
    for (const QString &name : names) {
        const qsizetype at = regions.indexOf(name);
        // A name that is not among the region items adds nothing. If none of the names is known,
        // the destination list ends up empty; it does not fall back to the list for no region.
        if (at < 0 || !m_sources.destinations)
            continue;
        // A destination shared by several regions is added once: two chosen regions that both list
        // Rome give one Rome. The first region's order comes first.
        for (const QString &destination : m_sources.destinations(regions.object(at)))
            if (destinations.indexOf(destination) < 0)
                destinations.add(destination, 0);
    }
    cbRegionOfTrip->SetItems(destinations);
}

// ---- creation, clearing, states

void TfrL3ProfFilterResCard::SetAlwaysInclude(bool value)
{
    // When set, the tab's criteria apply without a choice of type: the filter type row is hidden
    // and the type held at index 1, "Does Have". SaveToTab() then writes 1 whatever the combo
    // says.
    m_alwaysInclude = value;
    for (QWidget *w : std::initializer_list<QWidget *>{Label27, cbMainFilterType, Bevel5})
        w->setVisible(!value);
    // The LoadingScope keeps this forced step from counting as a user's change. Once the handlers
    // are connected, the new index still runs ApplyFilterType(), so the operators follow it.
    if (value && cbMainFilterType->currentIndex() != 1) {
        LoadingScope loading(*this);
        cbMainFilterType->setCurrentIndex(1);
    }
    // Index 0 is the blank type, under which no criteria are shown; 1 and 2 show them.
    gbMainResCard->setVisible(value || cbMainFilterType->currentIndex() > 0);
}

// Order matters here: the sources first, then the rows and lists built from them, then the
// connections, and last the filter type and the states. The LoadingScope lasts to the end of the
// method, so a newly created tab does not count as changed.
void TfrL3ProfFilterResCard::DoOnCreateFrame()
{
    if (!m_sourcesSet && Cache())
        SetSources(ResCardFilterSources::fromCache(*Cache()));
    // Needed for the saved rows, whose CONTROLID is this number plus the control's tag.
    SetFrameGroupNo(GroupNo);
    if (Cache() && Cache()->hcUserDefine())
        for (THyperLabel *l : {hlGroup, hlResCycle, lbResRegion, hlSourceBook, hcResSourceofBook, HyperLabel2,
                               HyperLabel3})
            l->SetMasterControler(Cache()->hcUserDefine());
    TfrBaseL3Filter::DoOnCreateFrame();
    for (QWidget *w : std::initializer_list<QWidget *>{edResCardPassName, vlVendor, cbAgent, cbSPProvider})
        ManditoryFieldGUIFuncs::SetTextCompLength(w, 150);
    LoadingScope loading(*this);
    SetAlwaysInclude(m_alwaysInclude);
    m_cityNamesCodesLoaded = false;
    addMoreFieldRows();
    fillLists();
    connectChanges();
    // Gives each operator box a defined start, its first entry, or no selection while it has no
    // entries. ApplyFilterType() then assigns the operator lists that belong to the filter type.
    for (TFieldOpBox *box : findChildren<TFieldOpBox *>())
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    ApplyFilterType();
    UpdateValueBoxes();
    UpdateControlStates();
}

void TfrL3ProfFilterResCard::Translate()
{
    LoadTranslations(QStringLiteral("frL3ProfFilterResCard"));
    TfrBaseL3Filter::Translate();
}

// Empties the tab in the order the parts depend on each other: the filter type, then the values,
// then the operators, and last the panels, modes and locks that follow from them.
void TfrL3ProfFilterResCard::ClearFrame()
{
    TfrBaseL3Filter::ClearFrame();
    LoadingScope loading(*this);
    sbFilters->ensureVisible(0, 0);
    cbMainFilterType->setCurrentIndex(m_alwaysInclude ? 1 : 0);
    // Called outright because the combo sends no signal when its index was already the wanted one.
    ApplyFilterType();
    for (TFilterMoreFieldsBox *box : {mfMoreFields, mfResMoreFields}) {
        for (int i = 0; i < box->Count(); ++i) {
            box->FieldOpBoxes(i)->SetFieldOp(foNoOp);
            box->ComboBoxes(i)->clear();
        }
    }
    // Takes the plain edits and the value lists. The inner edits of combos, the check lists and
    // the profile pickers are left out because they hold more than their text; they are reset
    // through their own setters below.
    for (QLineEdit *e : gbMainResCard->findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parent()) && !qobject_cast<TVLComboCheckList *>(e)
            && !qobject_cast<TVLBaseComboEdit *>(e))
            e->clear();
    for (TVLProfileEdit *e : {cbAgent, vlVendor})
        e->SetProfileNo(0);
    // An empty filter must not ask for reservations with a travel category, so nothing is checked.
    for (TVLComboCheckList *l : {cbStatus, ccRsvnTravCats, ccSPTravCats})
        l->SetAllChecked(false);
    for (QComboBox *c : {cbCheckActivities, cbInvOutKSP, cbCheckBookings, cbSPSmoking, cbPulledFromInv})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    cbResBranch->setCurrentIndex(cbResBranch->count() > 0 && cbResBranch->FirstLineAllItem() ? 0 : -1);
    for (QComboBox *c : std::initializer_list<QComboBox *>{edDepartCityCode, edDepartCityName, edArriveCityCode,
                                                           edArriveCityName, edSPDining, cbSPProvider}) {
        // Both steps are needed: index -1 removes a picked item, and the empty edit text removes
        // what was typed without picking. With the signals blocked, the handlers do not run for
        // these steps.
        const QSignalBlocker block(c);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    cbSPProvider->SetDesiredNo(-1);
    fillDestinations(0);
    // The search covers the whole frame, so the operator boxes inside the more-field boxes are
    // included.
    for (TFieldOpBox *box : findChildren<TFieldOpBox *>())
        box->SetFieldOp(foNoOp);
    UpdateDependentGroups();
    UpdateValueBoxes();
    // This also brings back the login's limit: the chain through ClearInactiveValues() ends in
    // ProcessMyLogin(), which selects the agent again for a user confined to own res cards.
    UpdateControlStates();
}

void TfrL3ProfFilterResCard::UpdateDependentGroups()
{
    // Entry 1 is "has been Invoiced" here and "Yes" below. It keeps that position in the shorter
    // lists of the "Does NOT Have" type, so the test holds for both. Just the visibility changes;
    // the values in the panels stay.
    gbInvoiced->setVisible(cbCheckBookings->currentIndex() == 1);
    gInventory->setVisible(cbPulledFromInv->currentIndex() == 1);
}

// When the login is limited to certain branches, the operator box keeps its first two entries.
// Entries are taken off the end: with five of them, 4, 3 and 2 go, and 0 and 1 remain. The signals
// are blocked because removing the selected entry would otherwise run the change handler halfway
// through.
void TfrL3ProfFilterResCard::limitBranchOperators()
{
    if (m_sources.branchesAllowed.isEmpty())
        return;
    const QSignalBlocker block(fbResBranch);
    while (fbResBranch->count() > 2)
        fbResBranch->removeItem(fbResBranch->count() - 1);
}

// Gives each operator box the operator list that fits the filter type. Boxes that share a kind are
// named together; fbRegionOfTrip and fbVendorID have the same kind under both types.
void TfrL3ProfFilterResCard::setFilterTypeKinds(bool doesNotHave)
{
    const auto kind = [doesNotHave](std::initializer_list<TFieldOpBox *> boxes, TDataKind have, TDataKind notHave) {
        for (TFieldOpBox *box : boxes)
            box->SetDataKind(doesNotHave ? notHave : have);
    };
    kind({fbResCreateDate, fbTripStartDt, fbTripEndDt, fbResCardFare, fbResCardComm, fbResCardNo, fbResDate,
          fbResDuration, fbNoUnit, fbNoPax, fbDepDueDate, fbFinPayDate, fbResvFare, fbResvComm, fbSPStartDate,
          fbSPEndDate, fbServFare, fbServComm},
         dkRange, dkRange2);
    kind({fbAgent, fbResBranch, fbDepartCityCode, fbDepartCityName, fbArriveCityCode, fbArriveCityName}, dkLinkNo,
         dkLinkNo2);
    kind({fbResCycle, fbGroup, fbSource, fbSourceOfBooking, fbResStatus, fbSPCode}, dkString3, dkString4);
    kind({fbRegionOfTrip}, dkString4, dkString4);
    kind({fbTripName, fbTripLocator, fbResCardPassName, fbConfirmationNo, fbRecordLocator, fbPromoID, fbInventoryID,
          fbGroupID, fbRateCode, fbSPProvider, fbSPCategory, fbSPDescription, fbSPDeck, fbSPCabinRoom, fbSPDining},
         dkString, dkString2);
    kind({fbVendorID}, dkString, dkString);
    kind({fbHost}, dkLinkNo5, dkLinkNo6);
    for (TFilterMoreFieldsBox *box : {mfMoreFields, mfResMoreFields})
        box->SetFieldOpDataKind(doesNotHave ? dkString4 : dkString3);
    // The inventory numbers offer a fixed list of their own.
    const QString equal = FieldOpBoxes::FieldOpCaption(foEqual);
    const QString notEqual = FieldOpBoxes::FieldOpCaption(foNotEqual);
    for (TFieldOpBox *box : {fbInvenNo, fbInvenDtlNo}) {
        // The operator is read before clear() discards it and is selected again once the new items
        // are in. Under "Does NOT Have" the list is just blank and equal.
        const TFieldOperation op = box->GetFieldOp();
        box->clear();
        box->addItem(QString());
        box->addItem(equal);
        if (!doesNotHave)
            box->addItem(notEqual);
        box->SetFieldOp(op);
    }
    // Last, because the kinds set above decide the branch box's list, and this cuts that list
    // down.
    limitBranchOperators();
}

// Refits the tab to the filter type: shorter choice lists under "Does NOT Have", matching
// operators, and then the panels, value modes and locks. It is also called directly by creation,
// clearing and loading, as an unchanged index sends no signal.
void TfrL3ProfFilterResCard::ApplyFilterType()
{
    bool reset = false;
    {
        LoadingScope loading(*this);
        const bool notHave = cbMainFilterType->currentIndex() == 2;
        // Keeps the selected position if the new list still has it, and otherwise goes to the
        // blank entry. With "No" chosen at index 2 of cbPulledFromInv, a switch to "Does NOT Have"
        // leaves two entries, so the combo goes to 0 and `reset` is noted. This works by position
        // because the shorter lists drop their last entry.
        const auto refill = [&reset](QComboBox *combo, const QStringList &items) {
            const int index = combo->currentIndex();
            combo->clear();
            combo->addItems(items);
            if (index >= 0 && index < items.size()) {
                combo->setCurrentIndex(index);
            } else {
                combo->setCurrentIndex(0);
                reset = reset || index > 0;
            }
        };
        const QString blank;
        refill(cbSPSmoking, notHave ? QStringList{blank, tr("Smoking")}
                                    : QStringList{blank, tr("Smoking"), tr("Non-Smoking")});
        refill(cbInvOutKSP, notHave ? QStringList{blank, tr("Invoiced from outside of KS")}
                                    : QStringList{blank, tr("Invoiced from outside of KS"),
                                                  tr("NOT Invoiced from outside of KS (Invoice from inside of KS)")});
        refill(cbCheckBookings, notHave ? QStringList{blank, tr("Reservation has been Invoiced")}
                                        : QStringList{blank, tr("Reservation has been Invoiced"),
                                                      tr("Reservation has NOT been Invoiced")});
        refill(cbPulledFromInv, notHave ? QStringList{blank, tr("Yes")} : QStringList{blank, tr("Yes"), tr("No")});

        // The activities choice keeps its meaning, not its position.
        const QString chosen = cbCheckActivities->currentText();
        QStringList activities = l3ActivityCaptions();
        if (notHave)
            activities = {blank, activities.at(1), activities.at(3), activities.at(5)};
        cbCheckActivities->clear();
        cbCheckActivities->addItems(activities);
        const int at = activities.indexOf(chosen);
        cbCheckActivities->setCurrentIndex(std::max(0, at));
        reset = reset || (at < 0 && !chosen.isEmpty());

        setFilterTypeKinds(notHave);
        UpdateDependentGroups();
        // Setting the kinds may have changed operators, so the value lists are refitted first and
        // then locked or emptied to match.
        UpdateValueBoxes();
        UpdateControlStates();
        gbMainResCard->setVisible(m_alwaysInclude || cbMainFilterType->currentIndex() > 0);
    }
    // Stands after the block because the inner LoadingScope must be closed before LoadingFrame()
    // can be 0. If it is still above 0, a caller is creating, clearing or loading the frame, and
    // the user is not bothered with a message.
    if (reset && LoadingFrame() == 0)
        MessagePresenter::instance().showInformation(
            this, tr("This option has reset some of your filters. Please review your filters."));
}

// Fits the lists for all pairs at once, for callers that cannot rely on the operator handlers
// because an operator may have kept its value and sent no signal.
void TfrL3ProfFilterResCard::UpdateValueBoxes()
{
    for (const auto &[box, list] : opComboPairs())
        UpdateValueBoxForOp(box, list);
    for (TFilterMoreFieldsBox *box : {mfMoreFields, mfResMoreFields})
        for (int i = 0; i < box->Count(); ++i)
            UpdateValueBoxForOp(box->FieldOpBoxes(i), box->ComboBoxes(i));
}

// Locks or unlocks every value control by its operator and then empties the locked ones. Values
// must therefore not be set while their operator still takes none, or this call wipes them.
void TfrL3ProfFilterResCard::UpdateControlStates()
{
    for (TFilterMoreFieldsBox *box : {mfMoreFields, mfResMoreFields})
        for (int i = 0; i < box->Count(); ++i)
            if (box->FieldOpBoxes(i)->isEnabled()) // a category the login may only read stays locked
                SetReadOnlyByOp(box->FieldOpBoxes(i), {box->ComboBoxes(i)});
    for (const auto &[box, controls] : valuePairs())
        for (QWidget *control : controls)
            SetReadOnlyByOp(box, {control});
    for (const auto &[box, list] : opComboPairs())
        SetReadOnlyByOp(box, {list});
    // Has to follow all the locking above, since it recognises inactive controls by their
    // read-only or disabled state. It also ends in ProcessMyLogin(), which may lock the agent
    // again.
    ClearInactiveValues();
}

void TfrL3ProfFilterResCard::ProcessMyLogin()
{
    TfrBaseL3Filter::ProcessMyLogin();
    TKSCache *cache = Cache();
    // The agent is fixed when all of this holds: the query belongs to the res card manager, the
    // user may view own res cards only, and no more than a single agent is allowed. Without a
    // cache no limit is applied.
    const bool ownOnly = cache && OwnerManagerType() == TManager::mResCard && cache->MyLoginUser().ViewOwnResCardsOnly()
        && !cache->MyLoginUser().HasMultipleAgentsAllowed();
    if (ownOnly) {
        // Blocking the signal prevents a loop: the handler of fbAgent calls UpdateControlStates(),
        // which leads back here through ClearInactiveValues().
        const QSignalBlocker block(fbAgent);
        fbAgent->SetFieldOp(foEqual);
        fbAgent->setEnabled(false);
        // foEqual takes a value, so UpdateControlStates() has just unlocked this picker by its
        // operator. The lock is therefore put back on each pass, and the allowed agent is entered
        // again.
        SetControlReadOnly(cbAgent, true);
        cbAgent->SetProfileNo(cache->MyLoginUser().SingleAgentAllowedValue());
        cbAgent->setEnabled(false);
    } else {
        // Undoes an earlier limit and then locks the picker by its operator, as for any other
        // criterion.
        fbAgent->setEnabled(true);
        cbAgent->setEnabled(true);
        SetControlReadOnly(cbAgent, TakesNoValue(fbAgent->GetFieldOp()));
    }
}

// Reports a picker that holds text but is marked invalid; an empty one is no error. The vendor is
// checked before the agent, so if both fail and the base found nothing, the focus goes to the
// vendor.
void TfrL3ProfFilterResCard::ValidateFrame(FilterErrors &errors)
{
    TfrBaseL3Filter::ValidateFrame(errors);
    if (vlVendor->IsInvalid() && !vlVendor->text().isEmpty())
        errors.add(tr("No Matching Vendor Profiles Found."), vlVendor);
    if (cbAgent->IsInvalid() && !cbAgent->text().isEmpty())
        errors.add(tr("No Matching Agent Profiles Found."), cbAgent);
}

// ---- buffer

TResCardTabBuffer2 *TfrL3ProfFilterResCard::tabOf(TManagerQueryBuffer &buffer)
{
    // dynamic_cast gives null when the buffer has no such tab or one of another class.
    // SaveToBuffer() and LoadFromBuffer() then do nothing and leave the controls as they are.
    return dynamic_cast<TResCardTabBuffer2 *>(buffer.GetTabBufferByClass(QStringLiteral("TResCardTabBuffer2")));
}

void TfrL3ProfFilterResCard::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    if (TResCardTabBuffer2 *tab = tabOf(buffer))
        SaveToTab(*tab);
}

void TfrL3ProfFilterResCard::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    if (TResCardTabBuffer2 *tab = tabOf(buffer))
        LoadFromTab(*tab);
}

// Copies every criterion into the tab buffer, values as well as operators, including those in
// panels that are hidden at the moment. Field names match the control names, so a new control
// needs a line here and its counterpart in LoadFromTab().
void TfrL3ProfFilterResCard::SaveToTab(TResCardTabBuffer2 &t)
{
    using TabValueControls::ToValue;
    // std::max turns the index -1 of a combo without a selection into 0, the blank type. The other
    // choice combos below are stored in the same way.
    t.cbMainFilterType.value = m_alwaysInclude ? 1 : std::max(0, cbMainFilterType->currentIndex());
    l3ResCardRowsToValue(*mfMoreFields, t.ResCardMoreFieldItems);
    l3ResCardRowsToValue(*mfResMoreFields, t.ResMoreFieldItems);

    const auto op = [](const TFieldOpBox *box, TabValues::Op &value) { value.op = box->GetFieldOp(); };
    const auto range = [&op](const TFieldOpBox *box, TabValues::Op &value, TVlDateEdit *from, TabValues::Date &f,
                             TVlDateEdit *to, TabValues::Date &tv) {
        op(box, value);
        ToValue(*from, f);
        ToValue(*to, tv);
    };
    // Amounts are stored as text in hundredths: a range from 12.50 to 20.00 becomes "1250" and
    // "2000", and a blank end stays an empty string.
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
    // Takes the shown text and not the selected item, because these combos are editable and what
    // was typed need not be in their lists.
    const auto city = [&op](const TFieldOpBox *box, TabValues::Op &value, const QComboBox *combo,
                            TabValues::Text &v) {
        op(box, value);
        v.text = combo->currentText();
    };

    // Res card
    range(fbResCreateDate, t.fbResCreateDate, deFromResCreateDate, t.deFromResCreateDate, deToResCreateDate,
          t.deToResCreateDate);
    op(fbAgent, t.fbAgent);
    ToValue(*cbAgent, t.cbAgent);
    ToValue(*cbStatus, t.cbStatus);
    list(fbResCycle, t.fbResCycle, cbResCycle, t.cbResCycle);
    text(fbTripName, t.fbTripName, edTripName, t.edTripName);
    text(fbTripLocator, t.fbTripLocator, edTripLocator, t.edTripLocator);
    list(fbGroup, t.fbGroup, cbGroup, t.cbGroup);
    l3ResCardToOpCombo(*cbRegion, t.cbRegion);
    list(fbRegionOfTrip, t.fbRegionOfTrip, cbRegionOfTrip, t.cbRegionOfTrip);
    // Looks the caption up in the full list and does not use the combo's index, since under "Does
    // NOT Have" the positions differ: "Has closed Reminders" is then at 3 in the combo but is
    // stored as 5. A text that is not found is stored as 0.
    t.cbCheckActivities.value = std::max(0, int(l3ActivityCaptions().indexOf(cbCheckActivities->currentText())));
    list(fbSource, t.fbSource, cbSource, t.cbSource);
    // Set() can turn an operator down, and in that case the branch criterion is stored with no
    // operator at all.
    if (!t.fbResBranch.Set(fbResBranch->GetFieldOp()))
        t.fbResBranch.Set(foNoOp);
    // The reset comes first, so that with no branch selected, when the number is negative, nothing
    // from an earlier save remains.
    t.cbResBranch.Reset();
    if (cbResBranch->CurrentBranchNo() >= 0) {
        t.cbResBranch.recordNo = cbResBranch->CurrentBranchNo();
        t.cbResBranch.text = cbResBranch->currentText();
    }
    range(fbTripStartDt, t.fbTripStartDt, deFromTripStartDt, t.deFromTripStartDt, deToTripStartDt,
          t.deToTripStartDt);
    range(fbTripEndDt, t.fbTripEndDt, deFromTripEndDt, t.deFromTripEndDt, deToTripEndDt, t.deToTripEndDt);
    cents(fbResCardFare, t.fbResCardFare, edResCardFareFrom, t.edResCardFareFrom, edResCardFareTo,
          t.edResCardFareTo);
    cents(fbResCardComm, t.fbResCardComm, edResCardCommFrom, t.edResCardCommFrom, edResCardCommTo,
          t.edResCardCommTo);
    op(fbResCardNo, t.fbResCardNo);
    t.neResCardNoFrom.text = l3ResCardWhole(neResCardNoFrom);
    t.neResCardNoTo.text = l3ResCardWhole(neResCardNoTo);
    text(fbResCardPassName, t.fbResCardPassName, edResCardPassName, t.edResCardPassName);

    // Reservation
    ToValue(*ccRsvnTravCats, t.ccRsvnTravCats);
    ToValue(*vlVendor, t.vlVendor);
    text(fbVendorID, t.fbVendorID, edVendorID, t.edVendorID);
    range(fbResDate, t.fbResDate, deFromResDate, t.deFromResDate, deToResDate, t.deToResDate);
    text(fbConfirmationNo, t.fbConfirmationNo, edConfirmationNo, t.edConfirmationNo);
    text(fbRecordLocator, t.fbRecordLocator, edRecordLocator, t.edRecordLocator);
    list(fbSourceOfBooking, t.fbSourceOfBooking, cbSourceOfBooking, t.cbSourceOfBooking);
    // Unlike the record number ranges, these keep what was typed, trimmed, instead of going
    // through Value(): " 7 " is stored as "7".
    const auto typedRange = [&op](const TFieldOpBox *box, TabValues::Op &value, const QLineEdit *from,
                                  TabValues::Number &f, const QLineEdit *to, TabValues::Number &tv) {
        op(box, value);
        f.text = from->text().trimmed();
        tv.text = to->text().trimmed();
    };
    typedRange(fbResDuration, t.fbResDuration, edFromResDuration, t.edFromResDuration, edToResDuration,
               t.edToResDuration);
    typedRange(fbNoUnit, t.fbNoUnit, edFromNoUnit, t.edFromNoUnit, edToNoUnit, t.edToNoUnit);
    typedRange(fbNoPax, t.fbNoPax, edFromNoPax, t.edFromNoPax, edToNoPax, t.edToNoPax);
    range(fbDepDueDate, t.fbDepDueDate, dpDepDueDateFrom, t.dpDepDueDateFrom, dpDepDueDateTo, t.dpDepDueDateTo);
    range(fbFinPayDate, t.fbFinPayDate, dpFinPayDateFrom, t.dpFinPayDateFrom, dpFinPayDateTo, t.dpFinPayDateTo);
    list(fbResStatus, t.fbResStatus, ccResStatus, t.ccResStatus);
    cents(fbResvFare, t.fbResvFare, edResvFareFrom, t.edResvFareFrom, edResvFareTo, t.edResvFareTo);
    cents(fbResvComm, t.fbResvComm, edResvCommFrom, t.edResvCommFrom, edResvCommTo, t.edResvCommTo);
    t.cbInvOutKSP.value = std::max(0, cbInvOutKSP->currentIndex());
    l3ResCardToOpCombo(*cbConfStatus, t.cbConfStatus);
    l3ResCardToOpCombo(*cbIndicator, t.cbIndicator);
    text(fbPromoID, t.fbPromoID, edPromoID, t.edPromoID);
    t.cbCheckBookings.value = std::max(0, cbCheckBookings->currentIndex());
    ToValue(*deInvDateFrom, t.deInvDateFrom);
    ToValue(*deInvDateTo, t.deInvDateTo);
    t.neInvNumFrom.text = l3ResCardWhole(neInvNumFrom);
    t.neInvNumTo.text = l3ResCardWhole(neInvNumTo);
    t.cbPulledFromInv.value = std::max(0, cbPulledFromInv->currentIndex());
    text(fbInventoryID, t.fbInventoryID, edInventoryID, t.edInventoryID);
    op(fbInvenNo, t.fbInvenNo);
    // A blank edit gives an empty string, which toLongLong() reads as 0, so blank is stored as 0.
    t.edInvenNo.value = int(l3ResCardWhole(edInvenNo).toLongLong());
    op(fbInvenDtlNo, t.fbInvenDtlNo);
    t.edInvenDtlNo.value = int(l3ResCardWhole(edInvenDtlNo).toLongLong());
    list(fbHost, t.fbHost, cbHost, t.cbHost);
    text(fbGroupID, t.fbGroupID, edGroupID, t.edGroupID);
    text(fbRateCode, t.fbRateCode, edRateCode, t.edRateCode);

    // Service provider
    ToValue(*ccSPTravCats, t.ccSPTravCats);
    range(fbSPStartDate, t.fbSPStartDate, dpSPStartDateFrom, t.dpSPStartDateFrom, dpSPStartDateTo,
          t.dpSPStartDateTo);
    range(fbSPEndDate, t.fbSPEndDate, dpSPEndDateFrom, t.dpSPEndDateFrom, dpSPEndDateTo, t.dpSPEndDateTo);
    list(fbSPCode, t.fbSPCode, cbSPCode, t.cbSPCode);
    op(fbSPProvider, t.fbSPProvider);
    // Both the record number and the text are stored, because the name may have been typed without
    // picking a provider. With an empty text the reset value is left as it is, whatever number the
    // combo still holds.
    t.cbSPProvider.Reset();
    if (!cbSPProvider->currentText().isEmpty()) {
        t.cbSPProvider.objectNo = cbSPProvider->ObjectNo();
        t.cbSPProvider.text = cbSPProvider->currentText();
    }
    text(fbSPCategory, t.fbSPCategory, edSPCategory, t.edSPCategory);
    text(fbSPDescription, t.fbSPDescription, edSPDescription, t.edSPDescription);
    text(fbSPDeck, t.fbSPDeck, edSPDeck, t.edSPDeck);
    text(fbSPCabinRoom, t.fbSPCabinRoom, edSPCabinRoom, t.edSPCabinRoom);
    // The dining combo is editable like the city combos, so the same helper takes its text.
    city(fbSPDining, t.fbSPDining, edSPDining, t.edSPDining);
    t.cbSPSmoking.value = std::max(0, cbSPSmoking->currentIndex());
    cents(fbServFare, t.fbServFare, edServFareFrom, t.edServFareFrom, edServFareTo, t.edServFareTo);
    cents(fbServComm, t.fbServComm, edServCommFrom, t.edServCommFrom, edServCommTo, t.edServCommTo);
    city(fbDepartCityCode, t.fbDepartCityCode, edDepartCityCode, t.edDepartCityCode);
    city(fbDepartCityName, t.fbDepartCityName, edDepartCityName, t.edDepartCityName);
    city(fbArriveCityCode, t.fbArriveCityCode, edArriveCityCode, t.edArriveCityCode);
    city(fbArriveCityName, t.fbArriveCityName, edArriveCityName, t.edArriveCityName);
}

// Shows a stored filter. The steps depend on each other: the filter type sets which operators
// exist, the operators set how the value lists behave, and the values come after both. The
// LoadingScope covers the whole method, so loading neither marks the filter as changed nor brings
// up the reset message.
void TfrL3ProfFilterResCard::LoadFromTab(TResCardTabBuffer2 &t)
{
    using TabValueControls::FromValue;
    LoadingScope loading(*this);
    SetAlwaysInclude(t.AlwaysInclude());
    // Keeps a stored number inside the three entries: 7 becomes 2 and -1 becomes 0.
    cbMainFilterType->setCurrentIndex(m_alwaysInclude ? 1 : std::clamp(t.cbMainFilterType.value, 0, 2));
    ApplyFilterType();
    l3ResCardValueToRows(t.ResCardMoreFieldItems, *mfMoreFields);
    l3ResCardValueToRows(t.ResMoreFieldItems, *mfResMoreFields);

    // Operators first: they decide whether a value list takes one value or several.
    const std::pair<TFieldOpBox *, const TabValues::Op *> ops[] = {
        {fbResCreateDate, &t.fbResCreateDate}, {fbAgent, &t.fbAgent}, {fbResCycle, &t.fbResCycle},
        {fbTripName, &t.fbTripName}, {fbTripLocator, &t.fbTripLocator}, {fbGroup, &t.fbGroup},
        {fbRegionOfTrip, &t.fbRegionOfTrip}, {fbSource, &t.fbSource}, {fbResBranch, &t.fbResBranch},
        {fbTripStartDt, &t.fbTripStartDt}, {fbTripEndDt, &t.fbTripEndDt}, {fbResCardFare, &t.fbResCardFare},
        {fbResCardComm, &t.fbResCardComm}, {fbResCardNo, &t.fbResCardNo}, {fbResCardPassName, &t.fbResCardPassName},
        {fbVendorID, &t.fbVendorID}, {fbResDate, &t.fbResDate}, {fbConfirmationNo, &t.fbConfirmationNo},
        {fbRecordLocator, &t.fbRecordLocator}, {fbSourceOfBooking, &t.fbSourceOfBooking},
        {fbResDuration, &t.fbResDuration}, {fbNoUnit, &t.fbNoUnit}, {fbNoPax, &t.fbNoPax},
        {fbDepDueDate, &t.fbDepDueDate}, {fbFinPayDate, &t.fbFinPayDate}, {fbResStatus, &t.fbResStatus},
        {fbResvFare, &t.fbResvFare}, {fbResvComm, &t.fbResvComm}, {fbPromoID, &t.fbPromoID},
        {fbInventoryID, &t.fbInventoryID}, {fbInvenNo, &t.fbInvenNo}, {fbInvenDtlNo, &t.fbInvenDtlNo},
        {fbHost, &t.fbHost}, {fbGroupID, &t.fbGroupID}, {fbRateCode, &t.fbRateCode},
        {fbSPStartDate, &t.fbSPStartDate}, {fbSPEndDate, &t.fbSPEndDate}, {fbSPCode, &t.fbSPCode},
        {fbSPProvider, &t.fbSPProvider}, {fbSPCategory, &t.fbSPCategory}, {fbSPDescription, &t.fbSPDescription},
        {fbSPDeck, &t.fbSPDeck}, {fbSPCabinRoom, &t.fbSPCabinRoom}, {fbSPDining, &t.fbSPDining},
        {fbServFare, &t.fbServFare}, {fbServComm, &t.fbServComm}, {fbDepartCityCode, &t.fbDepartCityCode},
        {fbDepartCityName, &t.fbDepartCityName}, {fbArriveCityCode, &t.fbArriveCityCode},
        {fbArriveCityName, &t.fbArriveCityName}};
    // Setting an operator can run its handler, which empties controls whose operator takes no
    // value. Any value loaded before this loop could be lost that way.
    for (const auto &[box, value] : ops)
        box->SetFieldOp(value->op);
    // Needed in addition to the handlers, since an operator that already had the stored value
    // sends no signal and its list would keep the old mode or length.
    UpdateValueBoxes();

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
    // Deselects first, so that no item stays picked under a different text, and then shows the
    // stored text. This works even when the city lists have not been read yet, as the text need
    // not be an item.
    const auto city = [](const TabValues::Text &value, QComboBox *combo) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(-1);
        combo->setEditText(value.text);
    };

    // Res card
    dates(t.deFromResCreateDate, deFromResCreateDate, t.deToResCreateDate, deToResCreateDate);
    FromValue(t.cbAgent, *cbAgent);
    FromValue(t.cbStatus, *cbStatus);
    l3ResCardFromOpCombo(t.cbResCycle, *cbResCycle);
    FromValue(t.edTripName, *edTripName);
    FromValue(t.edTripLocator, *edTripLocator);
    l3ResCardFromOpCombo(t.cbGroup, *cbGroup);
    l3ResCardFromOpCombo(t.cbRegion, *cbRegion);
    // Called outright because an unchanged region text sends no signal. It has to stand between
    // the two lists: it replaces the items of cbRegionOfTrip, so the stored destinations are put
    // in afterwards, when the matching items are there.
    cbRegionChange();
    l3ResCardFromOpCombo(t.cbRegionOfTrip, *cbRegionOfTrip);
    // Turns the stored position in the full caption list back into a caption and finds that in the
    // combo. Under "Does NOT Have", 5 gives "Has closed Reminders" at index 3, while 4 names a
    // caption that is not offered there and falls back to the blank entry. A number out of range
    // also ends on the blank.
    const int activity = t.cbCheckActivities.value;
    const QString activityCaption =
        activity > 0 && activity < l3ActivityCaptions().size() ? l3ActivityCaptions().at(activity) : QString();
    cbCheckActivities->setCurrentIndex(std::max(0, cbCheckActivities->findText(activityCaption)));
    l3ResCardFromOpCombo(t.cbSource, *cbSource);
    // Finds the branch by its number, as the stored value does not say where it stands in the
    // list; the loop ends at the first match. A branch that is no longer listed leaves `at` at -1,
    // so nothing is selected. A negative stored number means no branch, which is shown as in an
    // empty filter.
    if (t.cbResBranch.recordNo >= 0) {
        int at = -1;
        for (int i = 0; i < cbResBranch->count() && at < 0; ++i)
            if (cbResBranch->BranchNos(i) == t.cbResBranch.recordNo)
                at = i;
        cbResBranch->setCurrentIndex(at);
    } else {
        cbResBranch->setCurrentIndex(cbResBranch->count() > 0 && cbResBranch->FirstLineAllItem() ? 0 : -1);
    }
    dates(t.deFromTripStartDt, deFromTripStartDt, t.deToTripStartDt, deToTripStartDt);
    dates(t.deFromTripEndDt, deFromTripEndDt, t.deToTripEndDt, deToTripEndDt);
    amounts(t.edResCardFareFrom, edResCardFareFrom, t.edResCardFareTo, edResCardFareTo);
    amounts(t.edResCardCommFrom, edResCardCommFrom, t.edResCardCommTo, edResCardCommTo);
    wholes(t.neResCardNoFrom, neResCardNoFrom, t.neResCardNoTo, neResCardNoTo);
    FromValue(t.edResCardPassName, *edResCardPassName);

    // Reservation
    FromValue(t.ccRsvnTravCats, *ccRsvnTravCats);
    FromValue(t.vlVendor, *vlVendor);
    FromValue(t.edVendorID, *edVendorID);
    dates(t.deFromResDate, deFromResDate, t.deToResDate, deToResDate);
    FromValue(t.edConfirmationNo, *edConfirmationNo);
    FromValue(t.edRecordLocator, *edRecordLocator);
    l3ResCardFromOpCombo(t.cbSourceOfBooking, *cbSourceOfBooking);
    wholes(t.edFromResDuration, edFromResDuration, t.edToResDuration, edToResDuration);
    wholes(t.edFromNoUnit, edFromNoUnit, t.edToNoUnit, edToNoUnit);
    wholes(t.edFromNoPax, edFromNoPax, t.edToNoPax, edToNoPax);
    dates(t.dpDepDueDateFrom, dpDepDueDateFrom, t.dpDepDueDateTo, dpDepDueDateTo);
    dates(t.dpFinPayDateFrom, dpFinPayDateFrom, t.dpFinPayDateTo, dpFinPayDateTo);
    l3ResCardFromOpCombo(t.ccResStatus, *ccResStatus);
    amounts(t.edResvFareFrom, edResvFareFrom, t.edResvFareTo, edResvFareTo);
    amounts(t.edResvCommFrom, edResvCommFrom, t.edResvCommTo, edResvCommTo);
    TabValueControls::SelectIndex(*cbInvOutKSP, t.cbInvOutKSP.value);
    l3ResCardFromOpCombo(t.cbConfStatus, *cbConfStatus);
    l3ResCardFromOpCombo(t.cbIndicator, *cbIndicator);
    FromValue(t.edPromoID, *edPromoID);
    TabValueControls::SelectIndex(*cbCheckBookings, t.cbCheckBookings.value);
    dates(t.deInvDateFrom, deInvDateFrom, t.deInvDateTo, deInvDateTo);
    wholes(t.neInvNumFrom, neInvNumFrom, t.neInvNumTo, neInvNumTo);
    TabValueControls::SelectIndex(*cbPulledFromInv, t.cbPulledFromInv.value);
    FromValue(t.edInventoryID, *edInventoryID);
    // These two are stored as numbers, not as text, so Text() supplies what the helper parses; if
    // that is no whole number, the edit is cleared.
    l3ResCardShowNumber(t.edInvenNo.Text(), edInvenNo);
    l3ResCardShowNumber(t.edInvenDtlNo.Text(), edInvenDtlNo);
    l3ResCardFromOpCombo(t.cbHost, *cbHost);
    FromValue(t.edGroupID, *edGroupID);
    FromValue(t.edRateCode, *edRateCode);

    // Service provider
    FromValue(t.ccSPTravCats, *ccSPTravCats);
    dates(t.dpSPStartDateFrom, dpSPStartDateFrom, t.dpSPStartDateTo, dpSPStartDateTo);
    dates(t.dpSPEndDateFrom, dpSPEndDateFrom, t.dpSPEndDateTo, dpSPEndDateTo);
    l3ResCardFromOpCombo(t.cbSPCode, *cbSPCode);
    {
        const QSignalBlocker block(cbSPProvider);
        cbSPProvider->SetDesiredNo(t.cbSPProvider.objectNo);
        // If the stored number did not select a record, or left the text empty, the stored name is
        // shown instead. This covers a provider that was typed freely or is missing from the
        // vendor list.
        if (cbSPProvider->ObjectNo() != t.cbSPProvider.objectNo || cbSPProvider->currentText().isEmpty())
            cbSPProvider->setEditText(t.cbSPProvider.text);
    }
    FromValue(t.edSPCategory, *edSPCategory);
    FromValue(t.edSPDescription, *edSPDescription);
    FromValue(t.edSPDeck, *edSPDeck);
    FromValue(t.edSPCabinRoom, *edSPCabinRoom);
    city(t.edSPDining, edSPDining);
    TabValueControls::SelectIndex(*cbSPSmoking, t.cbSPSmoking.value);
    amounts(t.edServFareFrom, edServFareFrom, t.edServFareTo, edServFareTo);
    amounts(t.edServCommFrom, edServCommFrom, t.edServCommTo, edServCommTo);
    city(t.edDepartCityCode, edDepartCityCode);
    city(t.edDepartCityName, edDepartCityName);
    city(t.edArriveCityCode, edArriveCityCode);
    city(t.edArriveCityName, edArriveCityName);

    UpdateDependentGroups();
    // A filter with an inventory criterion but no "Pulled From Inventory?" choice shows that choice as "Yes".
    if (cbPulledFromInv->currentIndex() <= 0
        && (t.fbInventoryID.IsSet() || t.fbInvenNo.IsSet() || t.fbInvenDtlNo.IsSet()))
        cbPulledFromInv->setCurrentIndex(1);
    // Repeated because the choice may have just become "Yes", which has to open the inventory
    // panel so that its criteria can be seen.
    UpdateDependentGroups();
    // Comes after all values are in: it unlocks the controls whose operator takes a value, empties
    // the others and lets the login's limits overrule the stored agent.
    UpdateControlStates();
}

/*
 * Builds the widgets of the res card filter in code: a filter-type row, a dividing line and a
 * scroll area with group boxes for res card, reservation and service provider. The helper
 * L3ResCardRows places one criterion per grid row, and small lambdas in buildControls() make the
 * widget kinds that recur. The results are stored in fields of m_frame, through which other code
 * reaches them. Order matters: a group box must exist before its row helper, and hyper labels and
 * operator boxes before the row that places them. No criteria values are read or saved here.
 */
#include "features/rescards/ui/l3rescardfilterlayout.h"

#include "features/rescards/ui/tfrl3proffilterrescard.h"
#include "features/query/client/bufferobjs.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/rescards/model/rescardtabbuffer.h"
#include "ui/contentscrollarea.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/query/ui/uppercaseinput.h"
#include "ui/tibbranchcombobox.h"
#include "ui/hyperlabel.h"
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
    // The grid becomes the layout of `box` and belongs to it, so a box can have just one such
    // helper. The helper itself may be a local variable: when it goes, the grid and its widgets
    // stay.
    explicit L3ResCardRows(QGroupBox *box) : m_box(box), m_grid(new QGridLayout(box)) {}

    // Places a single value across columns 2 to 4, which makes it as wide as a from/to pair in
    // another row. The widget may be created without a parent, because adding it to the grid gives
    // it to the box. The same pointer comes back in its own type, so the caller can create, place
    // and store a widget in one statement.
    template<typename W>
    W *add(W *value, const QString &name, QWidget *caption, TFieldOpBox *op = nullptr)
    {
        value->setObjectName(name);
        place(caption, op);
        m_grid->addWidget(value, m_row, 2, 1, 3);
        ++m_row;
        return value;
    }

    // Places a pair of values in one row: `from` in column 2, the word "to" in column 3 and `to`
    // in column 4. Both pointers come back as a pair, which callers unpack into two fields with
    // std::tie.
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
        // The new box covers columns 0 to 4 and has no layout yet; the caller wraps it in an
        // L3ResCardRows of its own, whose rows count from 0 again.
        auto *sub = new QGroupBox(m_box);
        sub->setObjectName(name);
        sub->setFlat(true);
        m_grid->addWidget(sub, m_row, 0, 1, 5);
        ++m_row;
        return sub;
    }

    // Makes a caption without placing it; it appears in a row once it is passed to add() or
    // range().
    QLabel *label(const QString &text) const { return new QLabel(text, m_box); }

private:
    // Fills columns 0 and 1 of the current row and leaves m_row alone, so add() and range() must
    // place their values before they step on. Without an operator box column 1 stays empty and the
    // values still begin in column 2, which keeps the rows aligned.
    void place(QWidget *caption, TFieldOpBox *op)
    {
        // The hyper labels are created without a parent; from here on the box owns them.
        caption->setParent(m_box);
        m_grid->addWidget(caption, m_row, 0);
        if (op)
            m_grid->addWidget(op, m_row, 1);
    }

    QGroupBox *m_box;
    QGridLayout *m_grid;
    // The next free row: add(), range() and panel() each use it and raise it by one, so the order
    // of the calls is the order on screen.
    int m_row = 0;
};

// Makes a caption of the hyper label kind. It has no parent until it is passed to a row, so a
// label made here must also be used in one, or nothing would own it.
THyperLabel *l3ResCardHyper(const QString &name, const QString &caption, int bufferId)
{
    auto *label = new THyperLabel;
    label->setObjectName(name);
    label->setText(caption);
    label->SetBufferID(bufferId);
    return label;
}

} // namespace

// Each entry gets the number 0, so entries made here can be told apart by their text but not by
// their number. An empty list of texts gives an empty LookupList.
LookupList L3ResCardFilterLayout::TextItems(const QStringList &texts)
{
    LookupList list;
    for (const QString &text : texts)
        list.add(text, 0);
    return list;
}

// To be called once, on a frame that has no layout yet, since it installs the outer one. Code that
// uses the widget fields of m_frame has to wait until this has run.
void L3ResCardFilterLayout::buildControls()
{
    auto *outer = new QVBoxLayout(&m_frame);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame.Label27 = new QLabel(&m_frame);
    m_frame.Label27->setObjectName(QStringLiteral("m_frame.Label27"));
    m_frame.cbMainFilterType = new QComboBox(&m_frame);
    m_frame.AddFilterTypeRow(*outer, m_frame.Label27, m_frame.cbMainFilterType, QStringLiteral("Res Card"));
    m_frame.Bevel5 = new QFrame(&m_frame);
    m_frame.Bevel5->setObjectName(QStringLiteral("m_frame.Bevel5"));
    m_frame.Bevel5->setFrameShape(QFrame::HLine);
    outer->addWidget(m_frame.Bevel5);

    m_frame.sbFilters = new ContentScrollArea(&m_frame);
    m_frame.sbFilters->setObjectName(QStringLiteral("m_frame.sbFilters"));
    // Lets the content follow the width of the scroll area; without it the group box would keep
    // its own size when the frame is resized.
    m_frame.sbFilters->setWidgetResizable(true);
    // The stretch of 1 gives the scroll area the height that the filter-type row and the line
    // leave over.
    outer->addWidget(m_frame.sbFilters, 1);
    // Created without a parent because setWidget() below takes ownership of it.
    m_frame.gbMainResCard = new QGroupBox(TfrL3ProfFilterResCard::tr("Res Cards"));
    m_frame.gbMainResCard->setObjectName(QStringLiteral("m_frame.gbMainResCard"));
    m_frame.sbFilters->setWidget(m_frame.gbMainResCard);
    auto *column = new QVBoxLayout(m_frame.gbMainResCard);
    m_frame.gbResCard = new QGroupBox(TfrL3ProfFilterResCard::tr("Res Card"), m_frame.gbMainResCard);
    m_frame.gbResCard->setObjectName(QStringLiteral("m_frame.gbResCard"));
    m_frame.gbReservation = new QGroupBox(TfrL3ProfFilterResCard::tr("Reservation"), m_frame.gbMainResCard);
    m_frame.gbReservation->setObjectName(QStringLiteral("m_frame.gbReservation"));
    m_frame.gbServProv = new QGroupBox(TfrL3ProfFilterResCard::tr("Service Provider"), m_frame.gbMainResCard);
    m_frame.gbServProv->setObjectName(QStringLiteral("m_frame.gbServProv"));
    column->addWidget(m_frame.gbResCard);
    column->addWidget(m_frame.gbReservation);
    column->addWidget(m_frame.gbServProv);
    // Takes up spare height at the bottom, so the three groups stay together at the top instead of
    // being pulled apart in a tall window.
    column->addStretch(1);

    // These labels serve as captions in rows further down and are made first because those rows
    // take the finished pointers. They end up in different groups: HyperLabel3, for example, goes
    // to the reservation and HyperLabel2 to the service provider.
    m_frame.hlResCycle = l3ResCardHyper(QStringLiteral("m_frame.hlResCycle"), TfrL3ProfFilterResCard::tr("Reservation Cycle"), 26);
    m_frame.hlGroup = l3ResCardHyper(QStringLiteral("m_frame.hlGroup"), TfrL3ProfFilterResCard::tr("Group"), 42);
    m_frame.lbResRegion = l3ResCardHyper(QStringLiteral("m_frame.lbResRegion"), TfrL3ProfFilterResCard::tr("Destination"), 20);
    m_frame.hlSourceBook = l3ResCardHyper(QStringLiteral("m_frame.hlSourceBook"), TfrL3ProfFilterResCard::tr("Marketing Source"), 27);
    m_frame.hcResSourceofBook = l3ResCardHyper(QStringLiteral("m_frame.hcResSourceofBook"), TfrL3ProfFilterResCard::tr("Booking Method"), 44);
    m_frame.HyperLabel2 = l3ResCardHyper(QStringLiteral("m_frame.HyperLabel2"), TfrL3ProfFilterResCard::tr("Dining"), 11);
    m_frame.HyperLabel3 = l3ResCardHyper(QStringLiteral("m_frame.HyperLabel3"), TfrL3ProfFilterResCard::tr("Reservation Status"), 40);
    // Not a caption like the labels above: it is placed in no row and belongs to the frame
    // directly.
    m_frame.hcMoreFields = new THyperControler(&m_frame);
    m_frame.hcMoreFields->setObjectName(QStringLiteral("m_frame.hcMoreFields"));

    // Makes an operator box without a parent; the row that receives it gives it one. It is stored
    // in its field first and then passed to add() or range(), so that the field and the row hold
    // the same box.
    const auto op = [](const char *name) {
        auto *box = new TFieldOpBox;
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    const auto date = [] { return new TVlDateEdit; };
    // The fare and commission boxes of all three groups come from here, so a change to the
    // decimals or to the blank zero reaches each of them.
    const auto money = [] {
        auto *e = new TDecimalEdit;
        e->SetDecimals(TDecimalEdit::CurrencyDecimals);
        e->SetBlankZero(true);
        return e;
    };
    const auto number = [] { return new TNumEdit; };
    // A box with its default mode and style, in contrast to checkList() below, which sets both.
    const auto opCombo = [] { return new TOpComboCheckList; };
    // Returns the edit it was given, so the call can be wrapped around a new edit right inside
    // add(). It takes a QLineEdit; the combo boxes that need the same setting get it separately
    // after they are placed.
    const auto upper = [](QLineEdit *e) {
        SetUpperCaseInput(e, true);
        return e;
    };
    // Being editable matters beyond typing: a combo box has a lineEdit() only while it is
    // editable, and the city code rows below rely on that.
    const auto typed = [] {
        auto *c = new TVlComboBox;
        c->setEditable(true);
        return c;
    };
    // Makes a box whose entries are picked from a list and not typed. The entries go through
    // TextItems() and so carry the number 0; called with {} it gives a box that still has to be
    // filled.
    const auto checkList = [](const QStringList &items) {
        auto *l = new TOpComboCheckList;
        l->SetItems(TextItems(items));
        l->SetMode(TComboCheckMode::ccmCheckListComboBox);
        l->SetStyle(TOpComboCheckStyle::occsListOnly);
        return l;
    };

    // Res card
    L3ResCardRows rc(m_frame.gbResCard);
    // The pattern for the rows that follow, traced for row 0: "Create Date" goes to column 0, this
    // operator box to column 1, the two date edits to columns 2 and 4 with "to" between them.
    // std::tie then stores the returned pair in the two fields, and the next call works in row 1.
    m_frame.fbResCreateDate = op("m_frame.fbResCreateDate");
    std::tie(m_frame.deFromResCreateDate, m_frame.deToResCreateDate) =
        rc.range(date(), QStringLiteral("m_frame.deFromResCreateDate"), date(), QStringLiteral("m_frame.deToResCreateDate"),
                 rc.label(TfrL3ProfFilterResCard::tr("Create Date")), m_frame.fbResCreateDate);
    m_frame.fbAgent = op("m_frame.fbAgent");
    m_frame.cbAgent = rc.add(new TVLProfileEdit, QStringLiteral("m_frame.cbAgent"), rc.label(TfrL3ProfFilterResCard::tr("Agent Name")), m_frame.fbAgent);
    // Sets the profile type to agents; the vendor edit in the reservation group is the same kind
    // of widget set to vendors.
    m_frame.cbAgent->SetProfileTypes(int(ProfileTypeValue::prAgent));
    // No operator box is passed, so the default nullptr leaves column 1 of this row empty.
    m_frame.cbStatus = rc.add(new TVLComboCheckList, QStringLiteral("m_frame.cbStatus"), rc.label(TfrL3ProfFilterResCard::tr("Res Card Status")));
    m_frame.fbResCycle = op("m_frame.fbResCycle");
    m_frame.cbResCycle = rc.add(opCombo(), QStringLiteral("m_frame.cbResCycle"), m_frame.hlResCycle, m_frame.fbResCycle);
    m_frame.fbTripName = op("m_frame.fbTripName");
    m_frame.edTripName = rc.add(new QLineEdit, QStringLiteral("m_frame.edTripName"), rc.label(TfrL3ProfFilterResCard::tr("Trip Name")), m_frame.fbTripName);
    m_frame.fbTripLocator = op("m_frame.fbTripLocator");
    m_frame.edTripLocator = rc.add(upper(new QLineEdit), QStringLiteral("m_frame.edTripLocator"), rc.label(TfrL3ProfFilterResCard::tr("Res Card Locator")),
                           m_frame.fbTripLocator);
    m_frame.fbGroup = op("m_frame.fbGroup");
    m_frame.cbGroup = rc.add(opCombo(), QStringLiteral("m_frame.cbGroup"), m_frame.hlGroup, m_frame.fbGroup);
    // Applied to the combo box itself after it is placed, because upper() accepts a plain line
    // edit only.
    SetUpperCaseInput(m_frame.cbGroup, true);
    // Starts without entries, and nothing further down in this method adds them; here the box is
    // merely told to keep its list sorted.
    m_frame.cbRegion = rc.add(checkList({}), QStringLiteral("m_frame.cbRegion"), rc.label(TfrL3ProfFilterResCard::tr("Region")));
    m_frame.cbRegion->SetSorted(true);
    m_frame.fbRegionOfTrip = op("m_frame.fbRegionOfTrip");
    m_frame.cbRegionOfTrip = rc.add(opCombo(), QStringLiteral("m_frame.cbRegionOfTrip"), m_frame.lbResRegion, m_frame.fbRegionOfTrip);
    // Gets no entries in this method. The same goes for the other plain QComboBox rows, such as
    // "Invoiced?" and "Smoking".
    m_frame.cbCheckActivities =
        rc.add(new QComboBox, QStringLiteral("m_frame.cbCheckActivities"), rc.label(TfrL3ProfFilterResCard::tr("Activities?")));
    m_frame.fbSource = op("m_frame.fbSource");
    m_frame.cbSource = rc.add(opCombo(), QStringLiteral("m_frame.cbSource"), m_frame.hlSourceBook, m_frame.fbSource);
    m_frame.fbResBranch = op("m_frame.fbResBranch");
    m_frame.cbResBranch = rc.add(new TIBBranchComboBox, QStringLiteral("m_frame.cbResBranch"), rc.label(TfrL3ProfFilterResCard::tr("Res Card Branch")),
                         m_frame.fbResBranch);
    m_frame.fbTripStartDt = op("m_frame.fbTripStartDt");
    std::tie(m_frame.deFromTripStartDt, m_frame.deToTripStartDt) =
        rc.range(date(), QStringLiteral("m_frame.deFromTripStartDt"), date(), QStringLiteral("m_frame.deToTripStartDt"),
                 rc.label(TfrL3ProfFilterResCard::tr("Trip Start Date")), m_frame.fbTripStartDt);
    m_frame.fbTripEndDt = op("m_frame.fbTripEndDt");
    std::tie(m_frame.deFromTripEndDt, m_frame.deToTripEndDt) =
        rc.range(date(), QStringLiteral("m_frame.deFromTripEndDt"), date(), QStringLiteral("m_frame.deToTripEndDt"),
                 rc.label(TfrL3ProfFilterResCard::tr("Trip End Date")), m_frame.fbTripEndDt);
    m_frame.fbResCardFare = op("m_frame.fbResCardFare");
    std::tie(m_frame.edResCardFareFrom, m_frame.edResCardFareTo) =
        rc.range(money(), QStringLiteral("m_frame.edResCardFareFrom"), money(), QStringLiteral("m_frame.edResCardFareTo"),
                 rc.label(TfrL3ProfFilterResCard::tr("Confirmed Total Fare")), m_frame.fbResCardFare);
    m_frame.fbResCardComm = op("m_frame.fbResCardComm");
    std::tie(m_frame.edResCardCommFrom, m_frame.edResCardCommTo) =
        rc.range(money(), QStringLiteral("m_frame.edResCardCommFrom"), money(), QStringLiteral("m_frame.edResCardCommTo"),
                 rc.label(TfrL3ProfFilterResCard::tr("Confirmed Total Commission")), m_frame.fbResCardComm);
    m_frame.mfMoreFields = rc.add(new TFilterMoreFieldsBox, QStringLiteral("m_frame.mfMoreFields"), rc.label(TfrL3ProfFilterResCard::tr("More Fields")));
    m_frame.fbResCardNo = op("m_frame.fbResCardNo");
    std::tie(m_frame.neResCardNoFrom, m_frame.neResCardNoTo) =
        rc.range(number(), QStringLiteral("m_frame.neResCardNoFrom"), number(), QStringLiteral("m_frame.neResCardNoTo"),
                 rc.label(TfrL3ProfFilterResCard::tr("Res Card Record Number")), m_frame.fbResCardNo);
    // The last row of the res card group. `rc` is not used after it, so a new res card criterion
    // belongs above the start of the reservation group.
    m_frame.fbResCardPassName = op("m_frame.fbResCardPassName");
    m_frame.edResCardPassName = rc.add(new QLineEdit, QStringLiteral("m_frame.edResCardPassName"),
                               rc.label(TfrL3ProfFilterResCard::tr("Res Card Traveler Name")), m_frame.fbResCardPassName);

    // Reservation
    L3ResCardRows rv(m_frame.gbReservation);
    // A fresh helper on another box, so this row is row 0 of the reservation grid however many
    // rows the res card group has.
    m_frame.ccRsvnTravCats = rv.add(new TVLComboCheckList, QStringLiteral("m_frame.ccRsvnTravCats"), rv.label(TfrL3ProfFilterResCard::tr("Travel Category")));
    m_frame.vlVendor = rv.add(new TVLProfileEdit, QStringLiteral("m_frame.vlVendor"), rv.label(TfrL3ProfFilterResCard::tr("Reservation Vendor")));
    m_frame.vlVendor->SetProfileTypes(int(ProfileTypeValue::prVendor));
    m_frame.fbVendorID = op("m_frame.fbVendorID");
    // Kept in a variable, unlike the other captions, because it has to be hidden together with its
    // row.
    QLabel *vendorIdLabel = rv.label(TfrL3ProfFilterResCard::tr("(VendorID)"));
    m_frame.edVendorID = rv.add(upper(new QLineEdit), QStringLiteral("m_frame.edVendorID"), vendorIdLabel, m_frame.fbVendorID);
    // Limits the input to ten characters; an eleventh is not accepted.
    m_frame.edVendorID->setMaxLength(10);
    // Hides caption, operator box and value together, for a single one left visible would show as
    // a stray widget. The row keeps its number in the grid but takes up no widget space, so the
    // rows after it need no adjustment. The list names QWidget as its type because the three
    // pointers are of different classes.
    for (QWidget *w : std::initializer_list<QWidget *>{vendorIdLabel, m_frame.fbVendorID, m_frame.edVendorID})
        w->hide();
    m_frame.fbResDate = op("m_frame.fbResDate");
    std::tie(m_frame.deFromResDate, m_frame.deToResDate) = rv.range(date(), QStringLiteral("m_frame.deFromResDate"), date(),
                                                    QStringLiteral("m_frame.deToResDate"), rv.label(TfrL3ProfFilterResCard::tr("Date Reserved")),
                                                    m_frame.fbResDate);
    m_frame.fbConfirmationNo = op("m_frame.fbConfirmationNo");
    m_frame.edConfirmationNo = rv.add(new QLineEdit, QStringLiteral("m_frame.edConfirmationNo"), rv.label(TfrL3ProfFilterResCard::tr("Confirmation #")),
                              m_frame.fbConfirmationNo);
    m_frame.fbRecordLocator = op("m_frame.fbRecordLocator");
    m_frame.edRecordLocator = rv.add(new QLineEdit, QStringLiteral("m_frame.edRecordLocator"), rv.label(TfrL3ProfFilterResCard::tr("Record Locator")),
                             m_frame.fbRecordLocator);
    m_frame.fbSourceOfBooking = op("m_frame.fbSourceOfBooking");
    // The caption is a hyper label made near the top of this method, so this row needs no call to
    // label().
    m_frame.cbSourceOfBooking = rv.add(opCombo(), QStringLiteral("m_frame.cbSourceOfBooking"), m_frame.hcResSourceofBook, m_frame.fbSourceOfBooking);
    m_frame.fbResDuration = op("m_frame.fbResDuration");
    std::tie(m_frame.edFromResDuration, m_frame.edToResDuration) =
        rv.range(number(), QStringLiteral("m_frame.edFromResDuration"), number(), QStringLiteral("m_frame.edToResDuration"),
                 rv.label(TfrL3ProfFilterResCard::tr("Duration")), m_frame.fbResDuration);
    m_frame.fbNoUnit = op("m_frame.fbNoUnit");
    std::tie(m_frame.edFromNoUnit, m_frame.edToNoUnit) = rv.range(number(), QStringLiteral("m_frame.edFromNoUnit"), number(),
                                                  QStringLiteral("m_frame.edToNoUnit"), rv.label(TfrL3ProfFilterResCard::tr("No. of Units")),
                                                  m_frame.fbNoUnit);
    m_frame.fbNoPax = op("m_frame.fbNoPax");
    std::tie(m_frame.edFromNoPax, m_frame.edToNoPax) = rv.range(number(), QStringLiteral("m_frame.edFromNoPax"), number(),
                                                QStringLiteral("m_frame.edToNoPax"), rv.label(TfrL3ProfFilterResCard::tr("No. of Travelers")),
                                                m_frame.fbNoPax);
    m_frame.fbDepDueDate = op("m_frame.fbDepDueDate");
    std::tie(m_frame.dpDepDueDateFrom, m_frame.dpDepDueDateTo) =
        rv.range(date(), QStringLiteral("m_frame.dpDepDueDateFrom"), date(), QStringLiteral("m_frame.dpDepDueDateTo"),
                 rv.label(TfrL3ProfFilterResCard::tr("Deposit Due Date")), m_frame.fbDepDueDate);
    m_frame.fbFinPayDate = op("m_frame.fbFinPayDate");
    std::tie(m_frame.dpFinPayDateFrom, m_frame.dpFinPayDateTo) =
        rv.range(date(), QStringLiteral("m_frame.dpFinPayDateFrom"), date(), QStringLiteral("m_frame.dpFinPayDateTo"),
                 rv.label(TfrL3ProfFilterResCard::tr("Final Payment Due Date")), m_frame.fbFinPayDate);
    m_frame.fbResStatus = op("m_frame.fbResStatus");
    // This is the row captioned "Reservation Status"; the fixed Quoted/Confirmed/Cancelled choice
    // is the separate "Booking Status" box further down.
    m_frame.ccResStatus = rv.add(opCombo(), QStringLiteral("m_frame.ccResStatus"), m_frame.HyperLabel3, m_frame.fbResStatus);
    m_frame.fbResvFare = op("m_frame.fbResvFare");
    std::tie(m_frame.edResvFareFrom, m_frame.edResvFareTo) = rv.range(money(), QStringLiteral("m_frame.edResvFareFrom"), money(),
                                                      QStringLiteral("m_frame.edResvFareTo"), rv.label(TfrL3ProfFilterResCard::tr("Total Fare")),
                                                      m_frame.fbResvFare);
    m_frame.fbResvComm = op("m_frame.fbResvComm");
    std::tie(m_frame.edResvCommFrom, m_frame.edResvCommTo) =
        rv.range(money(), QStringLiteral("m_frame.edResvCommFrom"), money(), QStringLiteral("m_frame.edResvCommTo"),
                 rv.label(TfrL3ProfFilterResCard::tr("Total Commission")), m_frame.fbResvComm);
    m_frame.cbInvOutKSP = rv.add(new QComboBox, QStringLiteral("m_frame.cbInvOutKSP"), rv.label(TfrL3ProfFilterResCard::tr("Invoiced Outside KS")));
    m_frame.cbConfStatus = rv.add(checkList({}), QStringLiteral("m_frame.cbConfStatus"), rv.label(TfrL3ProfFilterResCard::tr("Booking Status")));
    {
        // Unlike entries from TextItems(), these carry distinct numbers, so a choice can be
        // recognised without its translated caption: "Confirmed" is 2 in whatever language it is
        // shown. That is why the box is made with an empty list and given its entries here. New
        // entries need a number of their own.
        LookupList statuses;
        statuses.add(TfrL3ProfFilterResCard::tr("Quoted"), 1);
        statuses.add(TfrL3ProfFilterResCard::tr("Confirmed"), 2);
        statuses.add(TfrL3ProfFilterResCard::tr("Cancelled"), 3);
        m_frame.cbConfStatus->SetItems(statuses);
    }
    m_frame.cbIndicator = rv.add(checkList({QStringLiteral("<none>"), TfrL3ProfFilterResCard::tr("Domestic"), TfrL3ProfFilterResCard::tr("International"), TfrL3ProfFilterResCard::tr("Transborder")}),
                         QStringLiteral("m_frame.cbIndicator"), rv.label(TfrL3ProfFilterResCard::tr("Dom/Int'l")));
    m_frame.fbPromoID = op("m_frame.fbPromoID");
    m_frame.edPromoID = rv.add(upper(new QLineEdit), QStringLiteral("m_frame.edPromoID"), rv.label(TfrL3ProfFilterResCard::tr("Promo ID")), m_frame.fbPromoID);
    m_frame.cbCheckBookings = rv.add(new QComboBox, QStringLiteral("m_frame.cbCheckBookings"), rv.label(TfrL3ProfFilterResCard::tr("Invoiced?")));
    {
        // The panel takes the row right below "Invoiced?" and holds the date and number criteria
        // in a grid of its own. The surrounding braces end the life of `inv`, so the inventory
        // block below can use the same name for its helper.
        QGroupBox *invoiced = rv.panel(QStringLiteral("m_frame.gbInvoiced"));
        m_frame.gbInvoiced = invoiced;
        L3ResCardRows inv(invoiced);
        std::tie(m_frame.deInvDateFrom, m_frame.deInvDateTo) = inv.range(date(), QStringLiteral("m_frame.deInvDateFrom"), date(),
                                                         QStringLiteral("m_frame.deInvDateTo"),
                                                         inv.label(TfrL3ProfFilterResCard::tr("Invoiced Date")), nullptr);
        // Both ranges of this panel pass nullptr for the operator box, so they have from and to
        // values but no operator to choose.
        std::tie(m_frame.neInvNumFrom, m_frame.neInvNumTo) = inv.range(number(), QStringLiteral("m_frame.neInvNumFrom"), number(),
                                                       QStringLiteral("m_frame.neInvNumTo"), inv.label(TfrL3ProfFilterResCard::tr("Invoice #")),
                                                       nullptr);
    }
    m_frame.cbPulledFromInv =
        rv.add(new QComboBox, QStringLiteral("m_frame.cbPulledFromInv"), rv.label(TfrL3ProfFilterResCard::tr("Pulled From Inventory?")));
    {
        // Built like the invoice panel, right below "Pulled From Inventory?", but its rows are
        // single values with operator boxes instead of ranges.
        QGroupBox *inventory = rv.panel(QStringLiteral("m_frame.gInventory"));
        m_frame.gInventory = inventory;
        L3ResCardRows inv(inventory);
        m_frame.fbInventoryID = op("m_frame.fbInventoryID");
        m_frame.edInventoryID = inv.add(upper(new QLineEdit), QStringLiteral("m_frame.edInventoryID"), inv.label(TfrL3ProfFilterResCard::tr("Inventory ID")),
                                m_frame.fbInventoryID);
        m_frame.edInventoryID->setMaxLength(20);
        m_frame.fbInvenNo = op("m_frame.fbInvenNo");
        // Inventory numbers are matched by one value each, so this uses add() with a number edit
        // where the record number of the res card uses range().
        m_frame.edInvenNo = inv.add(number(), QStringLiteral("m_frame.edInvenNo"), inv.label(TfrL3ProfFilterResCard::tr("Inventory Record #")), m_frame.fbInvenNo);
        m_frame.fbInvenDtlNo = op("m_frame.fbInvenDtlNo");
        m_frame.edInvenDtlNo = inv.add(number(), QStringLiteral("m_frame.edInvenDtlNo"), inv.label(TfrL3ProfFilterResCard::tr("Inventory Detail Record #")),
                               m_frame.fbInvenDtlNo);
    }
    // Back in the reservation grid: panel() used up one row of `rv`, so this criterion lands below
    // the inventory panel.
    m_frame.fbHost = op("m_frame.fbHost");
    m_frame.cbHost = rv.add(opCombo(), QStringLiteral("m_frame.cbHost"), rv.label(TfrL3ProfFilterResCard::tr("Host")), m_frame.fbHost);
    m_frame.mfResMoreFields =
        rv.add(new TFilterMoreFieldsBox, QStringLiteral("m_frame.mfResMoreFields"), rv.label(TfrL3ProfFilterResCard::tr("More Fields")));
    m_frame.fbGroupID = op("m_frame.fbGroupID");
    m_frame.edGroupID = rv.add(new QLineEdit, QStringLiteral("m_frame.edGroupID"), rv.label(TfrL3ProfFilterResCard::tr("Group ID")), m_frame.fbGroupID);
    // Limited to 128 characters, as is the rate code below; neither is set to upper case, in
    // contrast to the promo and inventory IDs.
    m_frame.edGroupID->setMaxLength(128);
    m_frame.fbRateCode = op("m_frame.fbRateCode");
    m_frame.edRateCode = rv.add(new QLineEdit, QStringLiteral("m_frame.edRateCode"), rv.label(TfrL3ProfFilterResCard::tr("Rate Code")), m_frame.fbRateCode);
    m_frame.edRateCode->setMaxLength(128);

    // Service provider
    L3ResCardRows sp(m_frame.gbServProv);
    // The third helper, again starting at row 0. It is used to the end of the method, so a new
    // provider criterion can be added after the last city row.
    m_frame.ccSPTravCats =
        sp.add(new TVLComboCheckList, QStringLiteral("m_frame.ccSPTravCats"), sp.label(TfrL3ProfFilterResCard::tr("Provider Travel Category")));
    m_frame.fbSPStartDate = op("m_frame.fbSPStartDate");
    std::tie(m_frame.dpSPStartDateFrom, m_frame.dpSPStartDateTo) =
        sp.range(date(), QStringLiteral("m_frame.dpSPStartDateFrom"), date(), QStringLiteral("m_frame.dpSPStartDateTo"),
                 sp.label(TfrL3ProfFilterResCard::tr("Start Date")), m_frame.fbSPStartDate);
    m_frame.fbSPEndDate = op("m_frame.fbSPEndDate");
    std::tie(m_frame.dpSPEndDateFrom, m_frame.dpSPEndDateTo) =
        sp.range(date(), QStringLiteral("m_frame.dpSPEndDateFrom"), date(), QStringLiteral("m_frame.dpSPEndDateTo"),
                 sp.label(TfrL3ProfFilterResCard::tr("End Date")), m_frame.fbSPEndDate);
    m_frame.fbSPCode = op("m_frame.fbSPCode");
    m_frame.cbSPCode = sp.add(opCombo(), QStringLiteral("m_frame.cbSPCode"), sp.label(TfrL3ProfFilterResCard::tr("Air Code")), m_frame.fbSPCode);
    m_frame.fbSPProvider = op("m_frame.fbSPProvider");
    m_frame.cbSPProvider =
        sp.add(new TLookupComboBox, QStringLiteral("m_frame.cbSPProvider"), sp.label(TfrL3ProfFilterResCard::tr("Service Provider")), m_frame.fbSPProvider);
    m_frame.cbSPProvider->setEditable(true); // a name may be typed as well as picked
    m_frame.fbSPCategory = op("m_frame.fbSPCategory");
    m_frame.edSPCategory = sp.add(new QLineEdit, QStringLiteral("m_frame.edSPCategory"), sp.label(TfrL3ProfFilterResCard::tr("Category")), m_frame.fbSPCategory);
    m_frame.fbSPDescription = op("m_frame.fbSPDescription");
    m_frame.edSPDescription =
        sp.add(new QLineEdit, QStringLiteral("m_frame.edSPDescription"), sp.label(TfrL3ProfFilterResCard::tr("Description")), m_frame.fbSPDescription);
    m_frame.fbSPDeck = op("m_frame.fbSPDeck");
    m_frame.edSPDeck = sp.add(new QLineEdit, QStringLiteral("m_frame.edSPDeck"), sp.label(TfrL3ProfFilterResCard::tr("Deck")), m_frame.fbSPDeck);
    m_frame.fbSPCabinRoom = op("m_frame.fbSPCabinRoom");
    m_frame.edSPCabinRoom = sp.add(new QLineEdit, QStringLiteral("m_frame.edSPCabinRoom"), sp.label(TfrL3ProfFilterResCard::tr("Cabin/Room")), m_frame.fbSPCabinRoom);
    m_frame.fbSPDining = op("m_frame.fbSPDining");
    // Placed under the hyper label "Dining" made earlier. The text is kept as typed, since no
    // upper-case setting follows as it does for the city codes.
    m_frame.edSPDining = sp.add(typed(), QStringLiteral("m_frame.edSPDining"), m_frame.HyperLabel2, m_frame.fbSPDining);
    m_frame.cbSPSmoking = sp.add(new QComboBox, QStringLiteral("m_frame.cbSPSmoking"), sp.label(TfrL3ProfFilterResCard::tr("Smoking")));
    m_frame.fbServFare = op("m_frame.fbServFare");
    std::tie(m_frame.edServFareFrom, m_frame.edServFareTo) =
        sp.range(money(), QStringLiteral("m_frame.edServFareFrom"), money(), QStringLiteral("m_frame.edServFareTo"),
                 sp.label(TfrL3ProfFilterResCard::tr("Allocated Total Fare")), m_frame.fbServFare);
    m_frame.fbServComm = op("m_frame.fbServComm");
    std::tie(m_frame.edServCommFrom, m_frame.edServCommTo) =
        sp.range(money(), QStringLiteral("m_frame.edServCommFrom"), money(), QStringLiteral("m_frame.edServCommTo"),
                 sp.label(TfrL3ProfFilterResCard::tr("Allocated Total Commission")), m_frame.fbServComm);
    m_frame.fbDepartCityCode = op("m_frame.fbDepartCityCode");
    m_frame.edDepartCityCode =
        sp.add(typed(), QStringLiteral("m_frame.edDepartCityCode"), sp.label(TfrL3ProfFilterResCard::tr("Depart City Code")), m_frame.fbDepartCityCode);
    // The setting goes to the inner line edit, which exists because typed() made the box editable.
    // Only the two city code boxes get it: a code typed as "yul" is meant to be upper case,
    // whereas a city name keeps its own spelling.
    SetUpperCaseInput(m_frame.edDepartCityCode->lineEdit(), true);
    m_frame.fbDepartCityName = op("m_frame.fbDepartCityName");
    m_frame.edDepartCityName =
        sp.add(typed(), QStringLiteral("m_frame.edDepartCityName"), sp.label(TfrL3ProfFilterResCard::tr("Depart City Name")), m_frame.fbDepartCityName);
    m_frame.fbArriveCityCode = op("m_frame.fbArriveCityCode");
    m_frame.edArriveCityCode =
        sp.add(typed(), QStringLiteral("m_frame.edArriveCityCode"), sp.label(TfrL3ProfFilterResCard::tr("Arrive City Code")), m_frame.fbArriveCityCode);
    SetUpperCaseInput(m_frame.edArriveCityCode->lineEdit(), true);
    m_frame.fbArriveCityName = op("m_frame.fbArriveCityName");
    m_frame.edArriveCityName =
        sp.add(typed(), QStringLiteral("m_frame.edArriveCityName"), sp.label(TfrL3ProfFilterResCard::tr("Arrive City Name")), m_frame.fbArriveCityName);

    // These two operator boxes are the only ones given a data kind here; the others keep the one
    // they were created with. The calls must stay below the rows of the inventory panel, where the
    // two boxes are created.
    m_frame.fbInvenNo->SetDataKind(dkCustom);
    m_frame.fbInvenDtlNo->SetDataKind(dkCustom);
}

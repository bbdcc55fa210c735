/*
 * Builds the basic res card filter tab and carries its criteria between the controls, the query's
 * tab buffer and the rows of a saved view. DoOnCreateFrame takes the list sources, adds the
 * more-field rows, fills the lists and connects the change signals last. buildControls gives the
 * criteria controls numeric tags, and saving and reading view rows both identify a control by its
 * tag. Buffer transfer is handed to ResCardFilterTabValues and the text summary to
 * ResCardFilterSummary, both working on this frame. The "Invoiced?" and "Pulled From Inventory?"
 * lists decide whether their dependent fields are shown and saved.
 */
#include "features/rescards/ui/tfrproffilterrescard.h"
#include "features/rescards/ui/rescardfiltersummary.h"
#include "features/rescards/ui/rescardfiltertabvalues.h"

#include "ui/tvlprofileedit.h"
#include "ui/contentscrollarea.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/query/ui/uppercaseinput.h"
#include "ui/tibbranchcombobox.h"
#include "ui/hyperlabel.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"

#include "data/currency.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/rescards/model/rescardtabbuffer.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/query/model/tmorefielditemslist.h"
#include "client/groupnames.h"
#include "client/loginrights.h"
#include "client/lookupitemlists.h"
#include "client/profilepicklists.h"
#include "client/referencepicklists.h"
#include "features/query/client/morefieldlists.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/comboboxfuncs.h"
#include "ui/manditoryfieldguifuncs.h"
#include "ui/messagepresenter.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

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

namespace SV = SaveViewDatasetFuncs;

namespace {

/// Places controls row by row in a group box: a caption, then one control or a from/to pair.
class RowPlacer
{
public:
    // Installs the grid as the box's layout, so a box gets one placer. The caption map is kept by
    // reference: the three placers fill the same map, which must outlive them, while a placer
    // itself can be a local variable.
    RowPlacer(QGroupBox *box, QHash<QWidget *, QLabel *> &captions)
        : m_box(box), m_grid(new QGridLayout(box)), m_captions(captions)
    {
    }

    // Puts the caption in column 0 and stretches the control over columns 1 to 3, so that it lines
    // up with the from, "to" and to columns of pair(). Returns the control with its own type, so
    // that the caller can assign it straight to a member.
    template<typename W>
    W *one(W *w, const QString &name, int tag, QLabel *caption)
    {
        prepare(w, name, tag);
        placeCaption(caption, w);
        m_grid->addWidget(w, m_row, 1, 1, 3);
        ++m_row;
        return w;
    }

    template<typename W>
    W *one(W *w, const QString &name, int tag, const QString &caption)
    {
        return one(w, name, tag, new QLabel(caption, m_box));
    }

    // Both edits are entered in the caption map under the same label, so either one finds its
    // caption. When a group list is passed, the caption, both edits and the "to" label are
    // appended to it, which lets the caller hide the whole row; leaving out a label would leave it
    // standing alone.
    template<typename W>
    std::pair<W *, W *> pair(W *from, const QString &fromName, int fromTag, W *to, const QString &toName, int toTag,
                             const QString &caption, QList<QWidget *> *group = nullptr)
    {
        prepare(from, fromName, fromTag);
        prepare(to, toName, toTag);
        auto *label = new QLabel(caption, m_box);
        placeCaption(label, from);
        m_captions.insert(to, label);
        auto *toLabel = new QLabel(QObject::tr("to"), m_box);
        m_grid->addWidget(from, m_row, 1);
        m_grid->addWidget(toLabel, m_row, 2);
        m_grid->addWidget(to, m_row, 3);
        if (group)
            *group << label << from << toLabel << to;
        ++m_row;
        return {from, to};
    }

    // Takes a tall control with its caption aligned to the top. Unlike one() and pair(), it sets
    // no object name or tag; the caller must do that itself, or the control has no identity in
    // saved views.
    void whole(QWidget *w, const QString &caption)
    {
        auto *label = new QLabel(caption, m_box);
        m_grid->addWidget(label, m_row, 0, Qt::AlignTop);
        m_grid->addWidget(w, m_row, 1, 1, 3);
        m_captions.insert(w, label);
        ++m_row;
    }

    QGroupBox *box() const { return m_box; }

private:
    void prepare(QWidget *w, const QString &name, int tag)
    {
        w->setObjectName(name);
        SV::SetControlTag(w, tag);
    }
    // The hyperlink captions arrive without a parent, so they are given to the box here.
    void placeCaption(QLabel *caption, QWidget *w)
    {
        caption->setParent(m_box);
        m_grid->addWidget(caption, m_row, 0);
        m_captions.insert(w, caption);
    }

    QGroupBox *m_box;
    QGridLayout *m_grid;
    QHash<QWidget *, QLabel *> &m_captions;
    // The next free grid row; each placing method advances it by one, however many widgets it put
    // in the row.
    int m_row = 0;
};

// Makes the label without a parent. It has to be passed on to RowPlacer::one(), which gives it to
// a group box, or nothing owns it.
THyperLabel *hyper(const QString &name, const QString &caption)
{
    auto *label = new THyperLabel;
    label->setObjectName(name);
    label->setText(caption);
    return label;
}

} // namespace

TfrProfFilterResCard::TfrProfFilterResCard(QWidget *parent) : TfrBaseFilter(parent)
{
    setObjectName(QStringLiteral("frProfFilterResCard"));
    buildControls();
}

// Tags are unique over all three groups, not just within one, because ReadControlsFromDataSet keys
// its loaders by tag alone and a repeated tag would replace the earlier loader. They are also
// stored in saved views: a renumbered control would no longer find the rows written under its old
// tag. A new control therefore takes an unused number, and the order on screen is free to differ
// from the tag order.
void TfrProfFilterResCard::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    sbFilters = new ContentScrollArea(this);
    sbFilters->setObjectName(QStringLiteral("sbFilters"));
    sbFilters->setWidgetResizable(true);
    outer->addWidget(sbFilters);
    auto *inner = new QWidget(sbFilters);
    auto *column = new QVBoxLayout(inner);
    sbFilters->setWidget(inner);

    gbResCard = new QGroupBox(tr("Res Card"), inner);
    gbResCard->setObjectName(QStringLiteral("gbResCard"));
    gbReservation = new QGroupBox(tr("Reservation"), inner);
    gbReservation->setObjectName(QStringLiteral("gbReservation"));
    gbServiceProvider = new QGroupBox(tr("Service Provider"), inner);
    gbServiceProvider->setObjectName(QStringLiteral("gbServiceProvider"));
    column->addWidget(gbResCard);
    column->addWidget(gbReservation);
    column->addWidget(gbServiceProvider);
    column->addStretch(1);

    hlResCycle = hyper(QStringLiteral("hlResCycle"), tr("Reservation Cycle"));
    hlResGroup = hyper(QStringLiteral("hlResGroup"), tr("Group"));
    lbResRegion = hyper(QStringLiteral("lbResRegion"), tr("Destination"));
    hlSourceBook = hyper(QStringLiteral("hlSourceBook"), tr("Marketing Source"));
    hcResSourceofBook = hyper(QStringLiteral("hcResSourceofBook"), tr("Booking Method"));
    lbResStatus = hyper(QStringLiteral("lbResStatus"), tr("Reservation Status"));
    lbSPDining = hyper(QStringLiteral("lbSPDining"), tr("Dining"));
    hcMoreFields = new THyperControler(this);
    hcMoreFields->setObjectName(QStringLiteral("hcMoreFields"));

    // Editable, so that a criterion may be a text that is not in the list.
    const auto typed = [](QWidget *parent) {
        auto *c = new TVlComboBox(parent);
        c->setEditable(true);
        return c;
    };
    const auto money = [](QWidget *parent) {
        auto *e = new TDecimalEdit(parent);
        e->SetDecimals(TDecimalEdit::CurrencyDecimals);
        e->SetBlankZero(true);
        return e;
    };
    // Returns the edit it was given, so that it can wrap a constructor call inside a placing call.
    const auto upper = [](QLineEdit *e) {
        SetUpperCaseInput(e, true);
        return e;
    };

    // Res card
    RowPlacer rc(gbResCard, m_captions);
    // The parent for new controls; it is switched to the next box before each group, so that the
    // controls become children of the box that lays them out.
    QWidget *b = gbResCard;
    std::tie(deFromCreateDate, deToCreateDate) =
        rc.pair(new TVlDateEdit(b), QStringLiteral("deFromCreateDate"), 1, new TVlDateEdit(b),
                QStringLiteral("deToCreateDate"), 2, tr("Create Date"));
    std::tie(deFromTripStartDt, deToTripStartDt) =
        rc.pair(new TVlDateEdit(b), QStringLiteral("deFromTripStartDt"), 45, new TVlDateEdit(b),
                QStringLiteral("deToTripStartDt"), 46, tr("Trip Start Date"));
    std::tie(deFromTripEndDt, deToTripEndDt) =
        rc.pair(new TVlDateEdit(b), QStringLiteral("deFromTripEndDt"), 47, new TVlDateEdit(b),
                QStringLiteral("deToTripEndDt"), 48, tr("Trip End Date"));
    cbAgent = rc.one(new TVLProfileEdit(b), QStringLiteral("cbAgent"), 9, tr("Agent Name"));
    cbStatus = rc.one(new QComboBox(b), QStringLiteral("cbStatus"), 8, tr("Res Card Status"));
    cbResCycle = rc.one(typed(b), QStringLiteral("cbResCycle"), 10, hlResCycle);
    cbSource = rc.one(typed(b), QStringLiteral("cbSource"), 7, hlSourceBook);
    edTripName = rc.one(new QLineEdit(b), QStringLiteral("edTripName"), 5, tr("Trip Name"));
    cbGroup = rc.one(typed(b), QStringLiteral("cbGroup"), 3, hlResGroup);
    cbRegion = rc.one(new QComboBox(b), QStringLiteral("cbRegion"), 80, tr("Region"));
    cbRegionOfTrip = rc.one(typed(b), QStringLiteral("cbRegionOfTrip"), 4, lbResRegion);
    edTripLocator = rc.one(upper(new QLineEdit(b)), QStringLiteral("edTripLocator"), 6, tr("Res Card Locator"));
    cbCheckActivities = rc.one(new QComboBox(b), QStringLiteral("cbCheckActivities"), 38, tr("Activities?"));
    cbResBranch = rc.one(new TIBBranchComboBox(b), QStringLiteral("cbResBranch"), 44, tr("Res Card Branch"));
    edPassName = rc.one(new QLineEdit(b), QStringLiteral("edPassName"), 71, tr("Res Card Traveler Name (Last/First)"));
    std::tie(edResCardFareFrom, edResCardFareTo) =
        rc.pair(money(b), QStringLiteral("edResCardFareFrom"), 51, money(b), QStringLiteral("edResCardFareTo"), 52,
                tr("Confirmed Total Fare"));
    std::tie(edResCardCommFrom, edResCardCommTo) =
        rc.pair(money(b), QStringLiteral("edResCardCommFrom"), 53, money(b), QStringLiteral("edResCardCommTo"), 54,
                tr("Confirmed Total Commission"));
    std::tie(neResCardRecNoFrom, neResCardRecNoTo) =
        rc.pair(new TNumEdit(b), QStringLiteral("neResCardRecNoFrom"), 67, new TNumEdit(b),
                QStringLiteral("neResCardRecNoTo"), 68, tr("Res Card Record Number"));
    mfResCardMoreFields = new TMoreFieldsBox(b);
    mfResCardMoreFields->setObjectName(QStringLiteral("mfResCardMoreFields"));
    SV::SetControlTag(mfResCardMoreFields, 66);
    rc.whole(mfResCardMoreFields, tr("More Fields"));

    // Reservation
    RowPlacer rv(gbReservation, m_captions);
    b = gbReservation;
    cbConfStatus = rv.one(new QComboBox(b), QStringLiteral("cbConfStatus"), 49, tr("Booking Status"));
    cbInvOutKSP = rv.one(new QComboBox(b), QStringLiteral("cbInvOutKSP"), 50, tr("Invoice Outside KS"));
    ccTravCats = rv.one(new TVLComboCheckList(b), QStringLiteral("ccTravCats"), 11, tr("Travel Category"));
    vlVendor = rv.one(new TVLProfileEdit(b), QStringLiteral("vlVendor"), 12, tr("Reservation Vendor"));
    edConfirmationNo = rv.one(new QLineEdit(b), QStringLiteral("edConfirmationNo"), 16, tr("Confirmation #"));
    edRecordLocator = rv.one(new QLineEdit(b), QStringLiteral("edRecordLocator"), 17, tr("Record Locator"));
    edPromoID = rv.one(upper(new QLineEdit(b)), QStringLiteral("edPromoID"), 79, tr("Promo ID"));
    cbSourceOfBooking = rv.one(typed(b), QStringLiteral("cbSourceOfBooking"), 18, hcResSourceofBook);
    edGroupID = rv.one(new QLineEdit(b), QStringLiteral("edGroupID"), 83, tr("Group ID"));
    edRateCode = rv.one(new QLineEdit(b), QStringLiteral("edRateCode"), 84, tr("Rate Code"));
    cbHost = rv.one(new QComboBox(b), QStringLiteral("cbHost"), 81, tr("Host"));
    ccResStatus = rv.one(typed(b), QStringLiteral("ccResStatus"), 15, lbResStatus);
    std::tie(edFromDuration, edToDuration) = rv.pair(new QLineEdit(b), QStringLiteral("edFromDuration"), 19,
                                                     new QLineEdit(b), QStringLiteral("edToDuration"), 20,
                                                     tr("Duration"));
    std::tie(edFromNoUnit, edToNoUnit) = rv.pair(new QLineEdit(b), QStringLiteral("edFromNoUnit"), 21,
                                                 new QLineEdit(b), QStringLiteral("edToNoUnit"), 22,
                                                 tr("No. of Units"));
    std::tie(edFromNoPax, edToNoPax) = rv.pair(new QLineEdit(b), QStringLiteral("edFromNoPax"), 23, new QLineEdit(b),
                                               QStringLiteral("edToNoPax"), 24, tr("No. of Travelers"));
    cbIndicator = rv.one(new QComboBox(b), QStringLiteral("cbIndicator"), 72, tr("Dom/Int'l"));
    cbCheckBookings = rv.one(new QComboBox(b), QStringLiteral("cbCheckBookings"), 39, tr("Invoiced?"));
    // This row and the invoice number row append four widgets each, so m_invoiceControls ends up
    // with eight widgets that UpdateInvoiceControls shows or hides together.
    std::tie(deInvDateFrom, deInvDateTo) =
        rv.pair(new TVlDateEdit(b), QStringLiteral("deInvDateFrom"), 69, new TVlDateEdit(b),
                QStringLiteral("deInvDateTo"), 70, tr("Invoiced Date"), &m_invoiceControls);
    std::tie(neInvNumFrom, neInvNumTo) = rv.pair(new TNumEdit(b), QStringLiteral("neInvNumFrom"), 73,
                                                 new TNumEdit(b), QStringLiteral("neInvNumTo"), 74, tr("Invoice #"),
                                                 &m_invoiceControls);
    std::tie(deFromResDate, deToResDate) =
        rv.pair(new TVlDateEdit(b), QStringLiteral("deFromResDate"), 13, new TVlDateEdit(b),
                QStringLiteral("deToResDate"), 14, tr("Date Reserved"));
    std::tie(dpDepDueDateFrom, dpDepDueDateTo) =
        rv.pair(new TVlDateEdit(b), QStringLiteral("dpDepDueDateFrom"), 40, new TVlDateEdit(b),
                QStringLiteral("dpDepDueDateTo"), 41, tr("Deposit Due Date"));
    std::tie(dpFinPayDateFrom, dpFinPayDateTo) =
        rv.pair(new TVlDateEdit(b), QStringLiteral("dpFinPayDateFrom"), 42, new TVlDateEdit(b),
                QStringLiteral("dpFinPayDateTo"), 43, tr("Final Payment Due Date"));
    cbPulledFromInv = rv.one(new QComboBox(b), QStringLiteral("cbPulledFromInv"), 130, tr("Pulled From Inventory?"));
    edInventoryID = rv.one(upper(new QLineEdit(b)), QStringLiteral("edInventoryID"), 63, tr("Inventory ID"));
    edInvenNo = rv.one(new TNumEdit(b), QStringLiteral("edInvenNo"), 64, tr("Inventory Record #"));
    edInvenDtlNo = rv.one(new TNumEdit(b), QStringLiteral("edInvenDtlNo"), 65, tr("Inventory Detail Record #"));
    // Collected after the three fields were placed, because m_captions yields null for a control
    // it does not know yet and UpdateInventoryControls uses each entry without a check. A new
    // inventory field needs both its caption and itself in this list.
    m_inventoryControls = {m_captions.value(edInventoryID), edInventoryID, m_captions.value(edInvenNo), edInvenNo,
                           m_captions.value(edInvenDtlNo), edInvenDtlNo};
    std::tie(edResvFareFrom, edResvFareTo) = rv.pair(money(b), QStringLiteral("edResvFareFrom"), 55, money(b),
                                                     QStringLiteral("edResvFareTo"), 56, tr("Total Fare"));
    std::tie(edResvCommFrom, edResvCommTo) = rv.pair(money(b), QStringLiteral("edResvCommFrom"), 57, money(b),
                                                     QStringLiteral("edResvCommTo"), 58, tr("Total Commission"));
    mfResMoreFields = new TMoreFieldsBox(b);
    mfResMoreFields->setObjectName(QStringLiteral("mfResMoreFields"));
    SV::SetControlTag(mfResMoreFields, 82);
    rv.whole(mfResMoreFields, tr("More Fields"));

    // Service provider
    RowPlacer sp(gbServiceProvider, m_captions);
    b = gbServiceProvider;
    ccSPTravCats = sp.one(new TVLComboCheckList(b), QStringLiteral("ccSPTravCats"), 25, tr("Provider Travel Category"));
    std::tie(dpSPStartDateFrom, dpSPStartDateTo) =
        sp.pair(new TVlDateEdit(b), QStringLiteral("dpSPStartDateFrom"), 26, new TVlDateEdit(b),
                QStringLiteral("dpSPStartDateTo"), 27, tr("Start Date"));
    std::tie(dpSPEndDateFrom, dpSPEndDateTo) =
        sp.pair(new TVlDateEdit(b), QStringLiteral("dpSPEndDateFrom"), 28, new TVlDateEdit(b),
                QStringLiteral("dpSPEndDateTo"), 29, tr("End Date"));
    std::tie(edDepartCityCode, edDepartCityName) = sp.pair(typed(b), QStringLiteral("edDepartCityCode"), 75, typed(b),
                                                           QStringLiteral("edDepartCityName"), 76, tr("Depart City"));
    std::tie(edArriveCityCode, edArriveCityName) = sp.pair(typed(b), QStringLiteral("edArriveCityCode"), 77, typed(b),
                                                           QStringLiteral("edArriveCityName"), 78, tr("Arrive City"));
    cbSPCode = sp.one(new TLookupComboBox(b), QStringLiteral("cbSPCode"), 30, tr("Air Code"));
    cbSPProvider = sp.one(new TLookupComboBox(b), QStringLiteral("cbSPProvider"), 31, tr("Service Provider"));
    // Both take typed text as well as a pick.
    cbSPCode->setEditable(true);
    cbSPProvider->setEditable(true);
    edSPCategory = sp.one(new QLineEdit(b), QStringLiteral("edSPCategory"), 32, tr("Category"));
    edSPDescription = sp.one(new QLineEdit(b), QStringLiteral("edSPDescription"), 33, tr("Description"));
    edSPDeck = sp.one(new QLineEdit(b), QStringLiteral("edSPDeck"), 34, tr("Deck"));
    edSPCabinRoom = sp.one(new QLineEdit(b), QStringLiteral("edSPCabinRoom"), 35, tr("Cabin/Room"));
    edSPDining = sp.one(typed(b), QStringLiteral("edSPDining"), 36, lbSPDining);
    cbSPSmoking = sp.one(new QComboBox(b), QStringLiteral("cbSPSmoking"), 37, tr("Smoking"));
    std::tie(edServFareFrom, edServFareTo) = sp.pair(money(b), QStringLiteral("edServFareFrom"), 59, money(b),
                                                     QStringLiteral("edServFareTo"), 60, tr("Allocated Total Fare"));
    std::tie(edServCommFrom, edServCommTo) =
        sp.pair(money(b), QStringLiteral("edServCommFrom"), 61, money(b), QStringLiteral("edServCommTo"), 62,
                tr("Allocated Total Commission"));
}

// Returns null for a control that was never placed, so callers have to check the result.
QLabel *TfrProfFilterResCard::captionOf(QWidget *control) const { return m_captions.value(control); }

// The seven controls with hyperlink captions are answered from the hyperlink labels themselves;
// the others go through the caption map. A control without a caption gives an empty string.
QString TfrProfFilterResCard::captionText(QWidget *control) const
{
    if (control == cbResCycle)
        return hlResCycle->text();
    if (control == cbGroup)
        return hlResGroup->text();
    if (control == cbRegionOfTrip)
        return lbResRegion->text();
    if (control == cbSource)
        return hlSourceBook->text();
    if (control == cbSourceOfBooking)
        return hcResSourceofBook->text();
    if (control == ccResStatus)
        return lbResStatus->text();
    if (control == edSPDining)
        return lbSPDining->text();
    QLabel *label = captionOf(control);
    return label ? label->text() : QString();
}

// ---- sources and lists

ResCardFilterSources ResCardFilterSources::fromCache(TKSCache &cache)
{
    // Most lists are handed over as pointers to shared objects, not as copies, so those objects
    // must outlive the frame that uses them. The function members are called later, which lets
    // costly lists be read when they are first needed. When one of the shared instances does not
    // exist, its members keep their defaults and fillLists leaves the matching controls without
    // items.
    ResCardFilterSources s;
    ReferencePickLists *reference = ReferencePickLists::Instance();
    ProfilePickLists *profiles = ProfilePickLists::Instance();
    if (reference) {
        s.branches = &reference->Branches();
        s.regions = &reference->Regions();
        // The lambdas capture the instance pointer, not its contents, so each call reads the data
        // as it stands at that moment.
        s.destinations = [reference](qint64 regionNo) { return reference->DestinationsOf(regionNo); };
        s.hosts = &reference->HostCodes();
        s.cities = [reference](QStringList &codes, QStringList &names) { reference->Cities(codes, names); };
    }
    s.branchesAllowed = cache.MyLoginUser().BranchesAllowed();
    if (profiles) {
        s.profileLookup = profiles->ProfileLookup();
        s.airCodes = [profiles] { return profiles->AirCodes(); };
        s.vendors = [profiles] { return profiles->Vendors(); };
    }
    using List = LookupItemLists::List;
    s.resCycles = &LookupItemLists::Of(List::ResCycle);
    s.resCardSources = &LookupItemLists::Of(List::SourceOfBooking);
    s.bookingMethods = &LookupItemLists::Of(List::ResSourceOfBooking);
    s.resStatuses = &LookupItemLists::Of(List::ResStatus);
    s.diningItems = &LookupItemLists::Of(List::CruiseDining);
    s.groups = [] { return GroupNames::Of(GroupNames::Kind::ResCard); };
    if (MoreFieldLists *moreFields = MoreFieldLists::Instance()) {
        s.moreFieldCats = &moreFields->ResCardCategories();
        s.moreFieldItems = &moreFields->ResCardItems();
    }
    return s;
}

// Has to be called before DoOnCreateFrame, which fills the lists from these sources. The flag also
// keeps DoOnCreateFrame from replacing them with the ones from the cache.
void TfrProfFilterResCard::SetSources(const ResCardFilterSources &sources)
{
    m_sources = sources;
    m_sourcesSet = true;
}

namespace {

// Qt selects the first item when an empty combo box receives items. For an editable box that would
// turn the first entry into a criterion nobody typed, so it is set back to -1; a plain drop-down
// list rests on item 0, which its callers make blank. The signals are blocked so that filling does
// not count as a change by the user.
void fillCombo(QComboBox *combo, const QStringList &items)
{
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(combo->isEditable() ? -1 : 0);
}

// A missing list gives no texts, which lets fillLists run with incomplete sources.
QStringList textsOf(const LookupList *list)
{
    QStringList texts;
    if (list)
        for (qsizetype i = 0; i < list->count(); ++i)
            texts << list->text(i);
    return texts;
}

/// A list whose items carry the list's numbers as data.
void fillNumbered(QComboBox *combo, const LookupList *list, bool blankFirst)
{
    // With blankFirst the list starts with an empty item that carries 0, standing for no choice.
    const QSignalBlocker block(combo);
    combo->clear();
    if (blankFirst)
        combo->addItem(QString(), qint64(0));
    if (list)
        for (qsizetype i = 0; i < list->count(); ++i) {
            // Some lists bring their own blank first entry, and this avoids showing two. Both {"",
            // "East", "West"} and {"East", "West"} end up as blank, East, West. A blank further
            // down the list is kept.
            if (blankFirst && i == 0 && list->text(i).isEmpty())
                continue;
            combo->addItem(list->text(i), list->object(i));
        }
    combo->setCurrentIndex(combo->isEditable() ? -1 : 0);
}

} // namespace

void TfrProfFilterResCard::fillLists()
{
    // The positions matter: invoicedYes() and pulledYes() test for index 1, and index 0 means no
    // criterion. New entries may only go at the end.
    const QStringList yesNo{QString(), tr("Yes"), tr("No")};
    fillCombo(cbStatus, QStringList{QString()} + QStringList{tr("Active"), tr("Departed"), tr("Cancelled")});
    fillCombo(cbIndicator, {QString(), tr("Domestic"), tr("International"), tr("Transborder")});
    const QStringList travCats{tr("Air"),  tr("Hotel"), tr("Car"),  tr("Cruise"),      tr("Insurance"),
                               tr("Miscellaneous"), tr("Rail"), tr("Tour"), tr("Service Fee"), tr("Transportation")};
    ccTravCats->SetItems(travCats);
    ccSPTravCats->SetItems(travCats);
    {
        const QSignalBlocker block(cbConfStatus);
        cbConfStatus->clear();
        cbConfStatus->addItem(QString(), qint64(0));
        cbConfStatus->addItem(tr("Quoted"), qint64(1));
        cbConfStatus->addItem(tr("Confirmed"), qint64(2));
        cbConfStatus->addItem(tr("Cancelled"), qint64(3));
    }
    fillCombo(cbInvOutKSP, yesNo);
    fillCombo(cbCheckBookings, yesNo);
    fillCombo(cbPulledFromInv, yesNo);
    fillCombo(cbSPSmoking, {QString(), tr("Smoking"), tr("Non-Smoking")});
    fillCombo(cbCheckActivities, {QString(), tr("Has Activities"), tr("Not have Activities"), tr("Has open Reminders"),
                                  tr("Not have open Reminders"), tr("Has closed Reminders"),
                                  tr("Not have closed Reminders")});
    // The item data holds the region number, which cbRegionChange reads back to choose the
    // destinations.
    fillNumbered(cbRegion, m_sources.regions, true);
    // Region 0 stands for no region chosen, the same value cbRegionChange passes when the region
    // goes back to blank.
    fillCombo(cbRegionOfTrip, m_sources.destinations ? m_sources.destinations(0) : QStringList());
    fillCombo(cbResCycle, textsOf(m_sources.resCycles));
    fillCombo(cbSource, textsOf(m_sources.resCardSources));
    fillCombo(cbSourceOfBooking, textsOf(m_sources.bookingMethods));
    // No blank item is added, because this box is editable and an empty text already means no
    // criterion.
    fillNumbered(ccResStatus, m_sources.resStatuses, false);
    fillCombo(edSPDining, textsOf(m_sources.diningItems));
    fillCombo(cbGroup, m_sources.groups ? m_sources.groups() : QStringList());
    fillNumbered(cbHost, m_sources.hosts, true);
    if (m_sources.branches)
        cbResBranch->SetBranchBuffer(m_sources.branches);
    if (m_sources.profileLookup) {
        cbAgent->SetDataset(m_sources.profileLookup);
        vlVendor->SetDataset(m_sources.profileLookup);
    }
}

void TfrProfFilterResCard::addMoreFieldRows()
{
    // Emptied first, so that a second run replaces the rows and does not add them again. Without
    // categories both boxes stay empty.
    mfResCardMoreFields->Clear();
    mfResMoreFields->Clear();
    const TRescardMoreFieldsCats *cats = m_sources.moreFieldCats;
    if (!cats)
        return;
    mfResCardMoreFields->SetCategories(cats);
    mfResMoreFields->SetCategories(cats);
    for (int p = 0; p < cats->Count(); ++p) {
        const TMoreFieldsCat *cat = cats->GetItems(p);
        // A category the user may not read gets no row in either box, so it can't be used as a
        // criterion here.
        if (!cat->Access().testFlag(TSecAccessType::atRead))
            continue;
        // Numbered by the position in the full category list, not by the rows shown. If the second
        // of three categories is unreadable, the captions start with "1. " and "3. ", so a
        // category has the same number for users with different rights.
        const QString caption = QString::number(p + 1) + QStringLiteral(". ") + cat->CategoryName();
        const bool readOnly = !cat->Access().testFlag(TSecAccessType::atWrite);
        // The res card and the reservation box get the same rows, one for each readable category.
        for (TMoreFieldsBox *box : {mfResCardMoreFields, mfResMoreFields}) {
            box->Add(caption, cat->CategoryNo(), readOnly);
            // Add() appends, so the new row is the last one.
            const int row = box->Count() - 1;
            QComboBox *combo = box->ComboBoxes(row);
            combo->setMaxVisibleItems(20);
            if (combo->lineEdit())
                combo->lineEdit()->setMaxLength(cat->MaxLength());
            if (m_sources.moreFieldItems) {
                // A negative position means that there are no items for this category; the row
                // then stays without a pick list.
                const int at = m_sources.moreFieldItems->IndexOfCatNo(cat->CategoryNo());
                if (at >= 0)
                    box->SetPickList(row, textsOf(&m_sources.moreFieldItems->GetMoreFieldItems(at)));
            }
            box->Labels(row)->SetMasterControler(hcMoreFields);
            connect(combo, &QComboBox::currentTextChanged, this, &TfrProfFilterResCard::MarkFilterChanged);
        }
    }
}

// Finds edits and combo boxes by type, so a control added to the frame reports its changes without
// a line here. It must run after addMoreFieldRows, or the combo boxes of those rows are not found.
// Each call adds another set of connections.
void TfrProfFilterResCard::connectChanges()
{
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        // The inner line edit of an editable combo box is skipped, because the box reports its
        // text through its own signal below.
        if (e->parent() && qobject_cast<QComboBox *>(e->parent()))
            continue;
        connect(e, &QLineEdit::textChanged, this, &TfrProfFilterResCard::MarkFilterChanged);
    }
    for (QComboBox *c : findChildren<QComboBox *>()) {
        // The index signal covers a pick from the list, and editTextChanged covers typing that
        // selects no item.
        connect(c, &QComboBox::currentIndexChanged, this, &TfrProfFilterResCard::MarkFilterChanged);
        if (c->isEditable())
            connect(c, &QComboBox::editTextChanged, this, &TfrProfFilterResCard::MarkFilterChanged);
    }
    // These criteria count through the chosen profile number and not the text, so the value signal
    // is needed beside textChanged.
    for (TVLProfileEdit *e : {cbAgent, vlVendor})
        connect(e, &TVLBaseComboEdit::OnValueChanged, this, &TfrProfFilterResCard::MarkFilterChanged);
    connect(cbRegion, &QComboBox::currentIndexChanged, this, &TfrProfFilterResCard::cbRegionChange);
    connect(cbPulledFromInv, &QComboBox::currentIndexChanged, this, &TfrProfFilterResCard::UpdateInventoryControls);
    connect(cbCheckBookings, &QComboBox::currentIndexChanged, this, &TfrProfFilterResCard::UpdateInvoiceControls);
    // The filter lets eventFilter fill these lists when the user first goes to them, which spares
    // opening the frame the cost of loading them.
    for (QComboBox *c : {static_cast<QComboBox *>(edDepartCityCode), static_cast<QComboBox *>(edDepartCityName),
                         static_cast<QComboBox *>(edArriveCityCode), static_cast<QComboBox *>(edArriveCityName)})
        c->installEventFilter(this);
    cbSPCode->installEventFilter(this);
    cbSPProvider->installEventFilter(this);
}

bool TfrProfFilterResCard::eventFilter(QObject *watched, QEvent *event)
{
    // Only fills lists on the way; the event itself always goes on to the base class, so the
    // control still takes the focus or opens its list.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        if (watched == edDepartCityCode || watched == edDepartCityName || watched == edArriveCityCode
            || watched == edArriveCityName)
            LoadCityLists();
        else if (watched == cbSPCode && event->type() == QEvent::MouseButtonPress && m_sources.airCodes) {
            // The codes are read again at each press. clear() also drops what the user typed, so
            // the text is kept and put back, and the blocker stops this round trip from being
            // reported as a change.
            const QString text = cbSPCode->currentText();
            const QSignalBlocker block(cbSPCode);
            cbSPCode->clear();
            for (const QString &code : m_sources.airCodes())
                cbSPCode->addLookupItem(code, 0);
            cbSPCode->setEditText(text);
        } else if (watched == cbSPProvider && event->type() == QEvent::MouseButtonPress && cbSPProvider->count() == 0
                   && m_sources.vendors) {
            // Loaded while the list is empty, so normally once; a source that returned nothing is
            // asked again at the next press. Each name carries its profile number, where the air
            // codes above carry 0.
            const QString text = cbSPProvider->currentText();
            const QSignalBlocker block(cbSPProvider);
            for (const auto &[name, no] : m_sources.vendors())
                cbSPProvider->addLookupItem(name, no);
            cbSPProvider->setEditText(text);
        }
    }
    return TfrBaseFilter::eventFilter(watched, event);
}

// The order matters. The group number is set before the base class creates the frame, the
// more-field rows exist before connectChanges looks for combo boxes, and the lists are filled
// before the dependent fields are shown or hidden by them.
void TfrProfFilterResCard::DoOnCreateFrame()
{
    // Sources given by the caller take precedence. With neither sources nor a cache the frame
    // still opens, but its source-driven lists have no items.
    if (!m_sourcesSet && Cache())
        SetSources(ResCardFilterSources::fromCache(*Cache()));
    SetFrameGroupNo(GroupNo);
    if (Cache())
        for (THyperLabel *l : {hlResCycle, hlResGroup, lbResRegion, hlSourceBook, hcResSourceofBook, lbResStatus,
                               lbSPDining})
            l->SetMasterControler(Cache()->hcUserDefine());
    TfrBaseFilter::DoOnCreateFrame();
    // Lets the city lists be loaded again for the newly created frame.
    m_cityNamesCodesLoaded = false;
    for (QWidget *w : std::initializer_list<QWidget *>{edPassName, vlVendor, cbAgent, cbSPProvider})
        ManditoryFieldGUIFuncs::SetTextCompLength(w, 150);
    LoadingScope loading(*this);
    addMoreFieldRows();
    fillLists();
    UpdateInvoiceControls();
    UpdateInventoryControls();
    // Connected last, so that setting up the lists can't run handlers such as cbRegionChange,
    // which marks the filter as changed.
    connectChanges();
}

void TfrProfFilterResCard::Translate()
{
    LoadTranslations(QStringLiteral("frProfFilterResCard"));
    TfrBaseFilter::Translate();
}

// Resets each kind of control in its own way, because an empty text does not clear them all:
// profile edits hold a number, check lists hold ticks, and drop-down lists rest on a blank first
// item. A new plain line edit is covered by the search below, but a new combo box has to be added
// to one of the lists.
void TfrProfFilterResCard::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
    sbFilters->ensureVisible(0, 0);
    // Skips the line edits inside combo boxes as well as the check lists and profile edits, which
    // are line edits by type but keep a value beside their text. They are reset separately further
    // down.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parent()) && !qobject_cast<TVLComboCheckList *>(e)
            && !qobject_cast<TVLBaseComboEdit *>(e))
            e->clear();
    // Profile number 0 means none; the CheckInclude methods count values above 0.
    for (TVLProfileEdit *e : {cbAgent, vlVendor})
        e->SetProfileNo(0);
    for (TLookupComboBox *c : {cbSPCode, cbSPProvider}) {
        // A lookup box keeps a wanted number, an index and a text. All three are reset, as a text
        // left behind would still make CheckIncludeProvider return true.
        const QSignalBlocker block(c);
        c->SetDesiredNo(-1);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    // Back to the blank first item, or to -1 when the list was never filled. Signals are not
    // blocked here, so a region that was set runs cbRegionChange, which brings back the
    // destinations of region 0.
    for (QComboBox *c : {cbStatus, cbIndicator, cbConfStatus, cbInvOutKSP, cbCheckBookings, cbPulledFromInv, cbSPSmoking,
                         cbCheckActivities, cbRegion, cbHost})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    for (QComboBox *c : std::initializer_list<QComboBox *>{cbResCycle, cbSource, cbGroup, cbRegionOfTrip,
                                                           edDepartCityCode, edDepartCityName, edArriveCityCode,
                                                           edArriveCityName, edSPDining, cbSourceOfBooking,
                                                           ccResStatus}) {
        const QSignalBlocker block(c);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    ccTravCats->SetAllChecked(false);
    ccSPTravCats->SetAllChecked(false);
    // Item 0 means no restriction only when the list starts with the line for all branches.
    // Otherwise it is a real branch, and selecting it would add a criterion, so nothing is
    // selected.
    cbResBranch->setCurrentIndex(cbResBranch->count() > 0 && cbResBranch->FirstLineAllItem() ? 0 : -1);
    // Called directly, since the index signal comes only when the index really changed; this way
    // the dependent rows match the lists in any case.
    UpdateInvoiceControls();
    UpdateInventoryControls();
    for (TMoreFieldsBox *box : {mfResCardMoreFields, mfResMoreFields})
        for (int i = 0; i < box->Count(); ++i)
            box->ComboBoxes(i)->setEditText(QString());
}

// ---- dependent groups

bool TfrProfFilterResCard::invoicedYes() const { return cbCheckBookings->currentIndex() == 1; }
// Position 1 is Yes in fillLists. Blank (0), No (2) and an unfilled list (-1) all give false.
bool TfrProfFilterResCard::pulledYes() const { return cbPulledFromInv->currentIndex() == 1; }

// Hides the rows but leaves their values in place, so switching away from Yes and back shows them
// again. SaveControlsToDataSet therefore asks invoicedYes() again before it writes them.
void TfrProfFilterResCard::UpdateInvoiceControls()
{
    for (QWidget *w : m_invoiceControls)
        w->setVisible(invoicedYes());
}

void TfrProfFilterResCard::UpdateInventoryControls()
{
    for (QWidget *w : m_inventoryControls)
        w->setVisible(pulledYes());
}

// Handles a view that holds inventory fields but no row for the list itself. Without this step the
// loaded values would sit in hidden fields and be left out at the next save.
void TfrProfFilterResCard::PulledFromInvFromFields()
{
    // Covers blank (0) and no selection (-1); a stored No has index 2 and is not overridden.
    if (cbPulledFromInv->currentIndex() <= 0
        && (!edInventoryID->text().isEmpty() || !edInvenNo->text().isEmpty() || !edInvenDtlNo->text().isEmpty()))
        cbPulledFromInv->setCurrentIndex(1);
}

// Fills the four city boxes from one call, the first time one of them is reached. Without a city
// source it does nothing and leaves the flag false, so a later call can still load them.
void TfrProfFilterResCard::LoadCityLists()
{
    if (m_cityNamesCodesLoaded || !m_sources.cities)
        return;
    QStringList codes;
    QStringList names;
    m_sources.cities(codes, names);
    for (auto [combo, items] : {std::pair<QComboBox *, QStringList *>{edDepartCityCode, &codes},
                                {edArriveCityCode, &codes}, {edDepartCityName, &names}, {edArriveCityName, &names}}) {
        // A loaded view or the user may already have put a text here, and clear() would lose it.
        // The index goes to -1 before the text is put back, so that the first city is not left
        // selected.
        const QString text = combo->currentText();
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(*items);
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
    // Set after the boxes are filled, so that an exception from the source leaves the next attempt
    // open.
    m_cityNamesCodesLoaded = true;
}

void TfrProfFilterResCard::cbRegionChange()
{
    const int index = cbRegion->currentIndex();
    // The blank item (0) and no selection (-1) both become region 0; any other item gives the
    // number stored with it.
    const qint64 regionNo = index > 0 ? cbRegion->itemData(index).toLongLong() : 0;
    if (m_sources.destinations) {
        // The typed destination is put back even when the new region's list does not contain it,
        // because the box accepts free text.
        const QString typed = cbRegionOfTrip->currentText();
        const QSignalBlocker block(cbRegionOfTrip);
        cbRegionOfTrip->clear();
        cbRegionOfTrip->addItems(m_sources.destinations(regionNo));
        cbRegionOfTrip->setCurrentIndex(-1);
        cbRegionOfTrip->setEditText(typed);
    }
    SetFilterChanged(true);
}

// ---- published queries

bool TfrProfFilterResCard::boxHasText(const TMoreFieldsBox &box) const
{
    for (int i = 0; i < box.Count(); ++i)
        if (!box.ComboBoxes(i)->currentText().isEmpty())
            return true;
    return false;
}

namespace {

// Takes date, amount and number edits as well, since they are line edits too; any text in them
// counts, whether or not it is a valid value.
bool anyText(std::initializer_list<const QLineEdit *> edits)
{
    for (const QLineEdit *e : edits)
        if (!e->text().isEmpty())
            return true;
    return false;
}

bool anyComboText(std::initializer_list<const QComboBox *> combos)
{
    for (const QComboBox *c : combos)
        if (!c->currentText().isEmpty())
            return true;
    return false;
}

// For lists with a blank first item: 0 is the blank and -1 an empty list, so a real choice starts
// at 1.
bool anyPastFirst(std::initializer_list<const QComboBox *> combos)
{
    for (const QComboBox *c : combos)
        if (c->currentIndex() > 0)
            return true;
    return false;
}

} // namespace

bool TfrProfFilterResCard::CheckIncludeResCard() const
{
    // The two number tests differ on purpose of their values: a profile number counts from 1 up,
    // while branch number 0 is a branch of its own and only a negative one means none.
    return anyText({deFromCreateDate, deToCreateDate, deFromTripStartDt, deToTripStartDt, deFromTripEndDt,
                    deToTripEndDt, edTripName, edTripLocator, edResCardFareFrom, edResCardFareTo, edResCardCommFrom,
                    edResCardCommTo, neResCardRecNoFrom, neResCardRecNoTo, edPassName})
        || anyComboText({cbGroup, cbRegionOfTrip, cbSource, cbResCycle})
        || anyPastFirst({cbStatus, cbCheckActivities, cbRegion}) || cbAgent->Value() > 0
        || cbResBranch->CurrentBranchNo() >= 0 || boxHasText(*mfResCardMoreFields);
}

// A traveler name makes CheckIncludeResCard true as well, so this never holds without the res
// card.
bool TfrProfFilterResCard::CheckIncludeResCardPassenger() const { return !edPassName->text().isEmpty(); }

bool TfrProfFilterResCard::CheckIncludeReservation() const
{
    // For "Invoiced?" only Yes counts, while "Pulled From Inventory?" counts with Yes and with No.
    // The invoice dates and numbers are not tested, because they apply only under Yes, which is
    // already enough by itself.
    return anyText({deFromResDate, deToResDate, edConfirmationNo, edRecordLocator, edFromDuration, edToDuration,
                    edFromNoUnit, edToNoUnit, edFromNoPax, edToNoPax, dpDepDueDateFrom, dpDepDueDateTo,
                    dpFinPayDateFrom, dpFinPayDateTo, edResvFareFrom, edResvFareTo, edResvCommFrom, edResvCommTo,
                    edInventoryID, edInvenNo, edInvenDtlNo, edPromoID, edGroupID, edRateCode})
        || anyComboText({ccResStatus, cbSourceOfBooking})
        || anyPastFirst({cbConfStatus, cbInvOutKSP, cbIndicator, cbHost, cbPulledFromInv}) || invoicedYes()
        || ccTravCats->SomethingChecked() || vlVendor->Value() > 0 || boxHasText(*mfResMoreFields);
}

bool TfrProfFilterResCard::CheckIncludeProvider() const
{
    // The air code and the provider count by their text, so a typed name that matches no list item
    // is a criterion too.
    return anyText({dpSPStartDateFrom, dpSPStartDateTo, dpSPEndDateFrom, dpSPEndDateTo, edSPCategory, edSPDescription,
                    edSPDeck, edSPCabinRoom, edServFareFrom, edServFareTo, edServCommFrom, edServCommTo})
        || anyComboText({cbSPCode, cbSPProvider, edSPDining, edDepartCityCode, edDepartCityName, edArriveCityCode,
                         edArriveCityName})
        || anyPastFirst({cbSPSmoking}) || ccSPTravCats->SomethingChecked();
}


// Gives null when the query has no such tab or the object found is of another type. SaveToBuffer
// and LoadFromBuffer then do nothing, so the frame can be used with a query that lacks this tab.
TResCardTabBuffer2 *TfrProfFilterResCard::tabOf(TManagerQueryBuffer &buffer)
{
    return dynamic_cast<TResCardTabBuffer2 *>(buffer.GetTabBufferByClass(QStringLiteral("TResCardTabBuffer2")));
}

void TfrProfFilterResCard::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    if (TResCardTabBuffer2 *tab = tabOf(buffer))
        SaveToTab(*tab);
}

void TfrProfFilterResCard::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    if (TResCardTabBuffer2 *tab = tabOf(buffer))
        LoadFromTab(*tab);
}

void TfrProfFilterResCard::SaveToTab(TResCardTabBuffer2 &t)
{
    ResCardFilterTabValues(*this).SaveToTab(t);
}

void TfrProfFilterResCard::LoadFromTab(const TResCardTabBuffer2 &t)
{
    ResCardFilterTabValues(*this).LoadFromTab(t);
}

// ---- saved-view rows

void TfrProfFilterResCard::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo)
{
    // The id stored in a view is the frame's group number plus the control's tag. If the group
    // were 5000, the trip name with tag 5 would be stored as 5005; the group keeps equal tags of
    // different frames apart.
    const auto id = [this](const QObject *control) { return FrameGroupNo() + SV::ControlTag(control); };
    // The parameter type of each helper decides which SaveControlToView overload is called. A date
    // edit passed to line() would go through the QLineEdit overload, so a new control has to use
    // the helper of its own kind.
    const auto date = [&](TVlDateEdit *e) { SV::SaveControlToView(*e, controls, dialogLinkNo, id(e)); };
    const auto line = [&](const QLineEdit *e) { SV::SaveControlToView(*e, controls, dialogLinkNo, id(e)); };
    const auto combo = [&](const QComboBox *c) { SV::SaveControlToView(*c, controls, dialogLinkNo, id(c)); };
    // A drop-down list is a criterion only past its empty first item.
    const auto list = [&](const QComboBox *c) {
        if (c->currentIndex() > 0)
            SV::SaveControlToView(*c, controls, dialogLinkNo, id(c));
    };
    const auto profile = [&](const TVLProfileEdit *e) {
        SV::SaveControlToView(static_cast<const TVLBaseComboEdit &>(*e), controls, dialogLinkNo, id(e));
    };
    const auto checks = [&](const TVLComboCheckList *l) { SV::SaveControlToView(*l, controls, dialogLinkNo, id(l)); };
    const auto number = [&](TNumEdit *e) { SV::SaveControlToView(*e, controls, dialogLinkNo, id(e)); };
    // A zero amount writes no row, so after loading the view it can't be told from an amount that
    // was never entered.
    const auto amount = [&](TDecimalEdit *e) {
        if (ResCardFilterTabValues::CentsOf(e) != 0)
            SV::SaveControlToView(*e, controls, dialogLinkNo, id(e));
    };
    const auto more = [&](const TMoreFieldsBox *b) { SV::SaveControlToView(*b, controls, dialogLinkNo, id(b)); };

    for (TVlDateEdit *e : {deFromCreateDate, deToCreateDate, deFromTripStartDt, deToTripStartDt, deFromTripEndDt,
                           deToTripEndDt})
        date(e);
    combo(cbGroup);
    list(cbRegion);
    combo(cbRegionOfTrip);
    line(edTripName);
    line(edTripLocator);
    combo(cbSource);
    list(cbStatus);
    profile(cbAgent);
    combo(cbResCycle);
    list(cbCheckActivities);
    list(cbConfStatus);
    list(cbInvOutKSP);
    checks(ccTravCats);
    profile(vlVendor);
    date(deFromResDate);
    date(deToResDate);
    for (const QLineEdit *e : {edConfirmationNo, edRecordLocator, edPromoID, edGroupID, edRateCode})
        line(e);
    combo(cbSourceOfBooking);
    // The host goes through the ComboObject pair of functions, here and in
    // ReadControlsFromDataSet. Both sides have to change together, or stored hosts are no longer
    // read back.
    SV::SaveComboObjectToView(*cbHost, controls, dialogLinkNo, id(cbHost));
    combo(ccResStatus);
    for (const QLineEdit *e : {edFromDuration, edToDuration, edFromNoUnit, edToNoUnit, edFromNoPax, edToNoPax})
        line(e);
    list(cbIndicator);
    list(cbCheckBookings);
    // The hidden fields may still hold earlier values, so they are written only while the list
    // says Yes.
    if (invoicedYes()) {
        date(deInvDateFrom);
        date(deInvDateTo);
        number(neInvNumFrom);
        number(neInvNumTo);
    }
    checks(ccSPTravCats);
    for (TVlDateEdit *e : {dpSPStartDateFrom, dpSPStartDateTo, dpSPEndDateFrom, dpSPEndDateTo})
        date(e);
    for (const QComboBox *c : std::initializer_list<const QComboBox *>{edDepartCityCode, edDepartCityName,
                                                                       edArriveCityCode, edArriveCityName})
        combo(c);
    combo(cbSPCode);
    combo(cbSPProvider);
    for (const QLineEdit *e : {edSPCategory, edSPDescription, edSPDeck, edSPCabinRoom})
        line(e);
    combo(edSPDining);
    list(cbSPSmoking);
    for (TVlDateEdit *e : {dpDepDueDateFrom, dpDepDueDateTo, dpFinPayDateFrom, dpFinPayDateTo})
        date(e);
    list(cbPulledFromInv);
    // Same rule as for the invoice fields. On loading, PulledFromInvFromFields turns the list to
    // Yes when any of these three has a value.
    if (pulledYes()) {
        line(edInventoryID);
        number(edInvenNo);
        number(edInvenDtlNo);
    }
    number(neResCardRecNoFrom);
    number(neResCardRecNoTo);
    SV::SaveControlToView(*cbResBranch, controls, dialogLinkNo, id(cbResBranch));
    for (TDecimalEdit *e : {edResCardFareFrom, edResCardFareTo, edResCardCommFrom, edResCardCommTo, edResvFareFrom,
                            edResvFareTo, edResvCommFrom, edResvCommTo, edServFareFrom, edServFareTo, edServCommFrom,
                            edServCommTo})
        amount(e);
    more(mfResCardMoreFields);
    more(mfResMoreFields);
    line(edPassName);
}

void TfrProfFilterResCard::ReadControlsFromDataSet(DataSet &controls)
{
    const int group = FrameGroupNo();
    // Maps a tag to the function that loads its control, so the saved rows may come in any order.
    // The loaders refer to the dataset by reference and are used only within this call.
    QHash<int, std::function<void()>> loaders;
    const auto add = [&](QObject *control, std::function<void()> load) {
        loaders.insert(SV::ControlTag(control), std::move(load));
    };
    // Date, amount and number edits are found by type, so a new one is picked up here. Plain line
    // edits and combo boxes are listed by name below; one that is missing there is saved but its
    // row is skipped on loading.
    for (TVlDateEdit *e : findChildren<TVlDateEdit *>())
        add(e, [e, &controls, group] { SV::LoadControlFromView(*e, controls, group); });
    for (TDecimalEdit *e : findChildren<TDecimalEdit *>())
        add(e, [e, &controls, group] { SV::LoadControlFromView(*e, controls, group); });
    for (TNumEdit *e : findChildren<TNumEdit *>())
        add(e, [e, &controls, group] { SV::LoadControlFromView(*e, controls, group); });
    for (QLineEdit *e : {edTripName, edTripLocator, edConfirmationNo, edRecordLocator, edPromoID, edGroupID,
                         edRateCode, edFromDuration, edToDuration, edFromNoUnit, edToNoUnit, edFromNoPax, edToNoPax,
                         edSPCategory, edSPDescription, edSPDeck, edSPCabinRoom, edInventoryID, edPassName})
        add(e, [e, &controls, group] { SV::LoadControlFromView(*e, controls, group); });
    for (QComboBox *c : std::initializer_list<QComboBox *>{
             cbGroup, cbRegion, cbRegionOfTrip, cbSource, cbStatus, cbResCycle, cbCheckActivities, cbConfStatus,
             cbInvOutKSP, cbSourceOfBooking, ccResStatus, cbIndicator, cbCheckBookings, edDepartCityCode,
             edDepartCityName, edArriveCityCode, edArriveCityName, edSPDining, cbSPSmoking, cbPulledFromInv})
        add(c, [c, &controls, group] { SV::LoadControlFromView(*c, controls, group); });
    for (QComboBox *c : std::initializer_list<QComboBox *>{cbSPCode, cbSPProvider})
        add(c, [c, &controls, group] { SV::LoadControlFromView(*c, controls, group); });
    add(cbHost, [this, &controls, group] { SV::LoadComboObjectFromView(*cbHost, controls, group); });
    for (TVLProfileEdit *e : {cbAgent, vlVendor})
        add(e, [this, e, &controls, group] {
            // A failure with one profile, such as the agent, is shown as a message and ends here,
            // so the remaining rows of the view are still loaded.
            try {
                SV::LoadControlFromView(static_cast<TVLBaseComboEdit &>(*e), controls, group);
            } catch (const Exception &error) {
                MessagePresenter::instance().showInformation(this, error.message());
            }
        });
    for (TVLComboCheckList *l : {ccTravCats, ccSPTravCats})
        add(l, [l, &controls, group] { SV::LoadControlFromView(*l, controls, group); });
    add(cbResBranch, [this, &controls, group] { SV::LoadControlFromView(*cbResBranch, controls, group); });
    for (TMoreFieldsBox *b : {mfResCardMoreFields, mfResMoreFields})
        add(b, [b, &controls, group] { SV::LoadControlFromView(*b, controls, group); });

    ReadControlRows(controls, [&](int tag) {
        // A row whose tag has no loader is passed over, so a view with a tag this frame doesn't
        // know still loads the rest.
        if (const auto it = loaders.constFind(tag); it != loaders.constEnd())
            (*it)();
    });
    // Has to wait until all rows are read, since it looks at the list and the three inventory
    // fields together, and has to precede the visibility update that depends on its result.
    PulledFromInvFromFields();
    UpdateInventoryControls();
    UpdateInvoiceControls();
}






void TfrProfFilterResCard::FiltersToStrings(QStringList &l)
{
    ResCardFilterSummary(*this).FiltersToStrings(l);
}

void TfrProfFilterResCard::ValidateFrame(FilterErrors &errors)
{
    // Problems are collected in errors and not thrown, so the base class findings, the vendor and
    // the agent can be reported together. These two edits need the check because the CheckInclude
    // methods look at their profile number alone, and a typed name without a profile would not
    // count there.
    TfrBaseFilter::ValidateFrame(errors);
    errors.addUnmatched(vlVendor, tr("No Matching Vendor Profiles Found."));
    errors.addUnmatched(cbAgent, tr("No Matching Agent Profiles Found."));
}

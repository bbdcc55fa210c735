/*
 * Builds the reservation filter form in code: a scroll area holding three group boxes, each filled
 * row by row through its own RowPlacer. Every row gives its controls an object name and a numeric
 * tag and records which label captions them. The three placers write to one caption map owned by
 * the frame, which captionOf() and captionText() read afterwards. The constructor runs the whole
 * build, so the control pointers and the map are filled before any other method can be called.
 */
#include "features/query/ui/tfrproffilterrescard.h"

#include "features/profiles/ui/tvlprofileedit.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/query/ui/uppercaseinput.h"
#include "features/reference/ui/tibbranchcombobox.h"
#include "ui/hyperlabel.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

/// Places controls row by row in a group box: a caption, then one control or a from/to pair.
class RowPlacer
{
public:
    // Creating the grid with the box as parent installs it as the box's layout. A widget can have
    // only one layout, so use one placer per box. The caption map is held by reference and must
    // outlive the placer.
    RowPlacer(QGroupBox *box, QHash<QWidget *, QLabel *> &captions)
        : m_box(box), m_grid(new QGridLayout(box)), m_captions(captions)
    {
    }

    // Places one control on a row of its own under an existing label. It returns the pointer with
    // its own type, so a caller can create, register and store a control in one statement.
    template<typename W>
    W *one(W *w, const QString &name, int tag, QLabel *caption)
    {
        prepare(w, name, tag);
        placeCaption(caption, w);
        // Column 0 holds the caption. The control spans columns 1 to 3, the width that pair()
        // divides between its two editors and the word between them, so single and paired rows
        // line up.
        m_grid->addWidget(w, m_row, 1, 1, 3);
        ++m_row;
        return w;
    }

    // Chosen when the caption is text: it makes a plain label and goes on to the overload above.
    // Captions made by hyper() are labels already and go there directly.
    template<typename W>
    W *one(W *w, const QString &name, int tag, const QString &caption)
    {
        return one(w, name, tag, new QLabel(caption, m_box));
    }

    // Places two controls of the same type on one row and returns them in the order given, ready
    // for std::tie. If group is given, all four widgets of the row are added to it, so that the
    // row can be handled as a unit.
    template<typename W>
    std::pair<W *, W *> pair(W *from, const QString &fromName, int fromTag, W *to, const QString &toName, int toTag,
                             const QString &caption, QList<QWidget *> *group = nullptr)
    {
        prepare(from, fromName, fromTag);
        prepare(to, toName, toTag);
        auto *label = new QLabel(caption, m_box);
        placeCaption(label, from);
        // placeCaption() has registered only the first control. This entry gives the second the
        // same label, so asking for the caption of either end of a range gives the same text.
        m_captions.insert(to, label);
        auto *toLabel = new QLabel(QObject::tr("to"), m_box);
        m_grid->addWidget(from, m_row, 1);
        m_grid->addWidget(toLabel, m_row, 2);
        m_grid->addWidget(to, m_row, 3);
        // Appends and never clears, so several rows can share one list. With a null group the row
        // is simply not collected.
        if (group)
            *group << label << from << toLabel << to;
        ++m_row;
        return {from, to};
    }

    // For a control that needs the full width. Unlike one() and pair() it does not call prepare(),
    // so the caller must set the object name and tag itself.
    void whole(QWidget *w, const QString &caption)
    {
        auto *label = new QLabel(caption, m_box);
        // Top alignment keeps the caption level with the first line of a tall control instead of
        // centring it.
        m_grid->addWidget(label, m_row, 0, Qt::AlignTop);
        m_grid->addWidget(w, m_row, 1, 1, 3);
        m_captions.insert(w, label);
        ++m_row;
    }

    QGroupBox *box() const { return m_box; }

private:
    // Gives a control its two identities: the object name, and the number stored through
    // SaveViewDatasetFuncs.
    void prepare(QWidget *w, const QString &name, int tag)
    {
        w->setObjectName(name);
        SaveViewDatasetFuncs::SetControlTag(w, tag);
    }
    void placeCaption(QLabel *caption, QWidget *w)
    {
        // Labels from hyper() arrive without a parent. From here on the group box owns them and
        // deletes them.
        caption->setParent(m_box);
        m_grid->addWidget(caption, m_row, 0);
        m_captions.insert(w, caption);
    }

    QGroupBox *m_box;
    QGridLayout *m_grid;
    // Refers to the frame's own map, so the entries stay after the placer is gone.
    QHash<QWidget *, QLabel *> &m_captions;
    // Next free grid row. Each placing method uses it and then advances it by one, so the order of
    // calls is the order on screen.
    int m_row = 0;
};

// Makes a named hyperlink label that has no parent yet. Each one must be passed to
// RowPlacer::one(), which hands it to a group box; otherwise nothing would own it.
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

// Works in a fixed order: the scrolling shell and the group boxes, then the hyperlink captions,
// then the rows that use both. It is meant to run once per frame, since a second run would create
// every widget again and append to the invoice list twice.
void TfrProfFilterResCard::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    sbFilters = new QScrollArea(this);
    sbFilters->setObjectName(QStringLiteral("sbFilters"));
    // Lets the inner widget follow the width of the viewport. Without it the form would keep its
    // own size and not stretch with the tab.
    sbFilters->setWidgetResizable(true);
    outer->addWidget(sbFilters);
    auto *inner = new QWidget(sbFilters);
    auto *column = new QVBoxLayout(inner);
    // Qt wants the widget's layout to exist before this call, otherwise the widget does not become
    // visible. The group boxes can still be added to that layout later.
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
    // The stretch takes up spare height, so the boxes stay at the top instead of spreading apart.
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

    // Combo that also accepts typed text. The parent is an argument because all three boxes use
    // this helper.
    const auto typed = [](QWidget *parent) {
        auto *c = new TVlComboBox(parent);
        c->setEditable(true);
        return c;
    };
    // Shared setup for the fare and commission editors, so all six ranges use the same number of
    // decimals and the same treatment of zero.
    const auto money = [](QWidget *parent) {
        auto *e = new TDecimalEdit(parent);
        e->SetDecimals(TDecimalEdit::CurrencyDecimals);
        e->SetBlankZero(true);
        return e;
    };
    // Turns on upper-case input and returns the same editor, so the call can be nested inside
    // one().
    const auto upper = [](QLineEdit *e) {
        SetUpperCaseInput(e, true);
        return e;
    };

    // Res card
    RowPlacer rc(gbResCard, m_captions);
    // Parent for the controls of the current section. It is changed together with the placer, so b
    // and the placer in use must always name the same box.
    QWidget *b = gbResCard;
    // The last number of each control is its tag, which is independent of its place on the form:
    // Create Date has 1 and 2, while Trip Start Date right below it has 45 and 46. Tags are unique
    // across all three boxes, running from 1 to 84 plus 130, so a new control needs an unused
    // number and a moved row keeps its own.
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
    // The caption here is a label from hyper(), so the row uses the overload that takes an
    // existing label.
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
    // Set by hand because whole() leaves name and tag to its caller. The box in the reservation
    // section is treated the same way, with tag 82.
    SaveViewDatasetFuncs::SetControlTag(mfResCardMoreFields, 66);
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
    // This row and the invoice number row below are also collected in m_invoiceControls. Each adds
    // its caption, first editor, separator and second editor, so the list ends up with eight
    // widgets in row order.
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
    // Has to come after the three rows above, because placing them is what puts their captions
    // into the map; before that, value() would return null. The list alternates caption and editor
    // for the three inventory fields, six entries in all. The cbPulledFromInv combo is not part of
    // it.
    m_inventoryControls = {m_captions.value(edInventoryID), edInventoryID, m_captions.value(edInvenNo), edInvenNo,
                           m_captions.value(edInvenDtlNo), edInvenDtlNo};
    std::tie(edResvFareFrom, edResvFareTo) = rv.pair(money(b), QStringLiteral("edResvFareFrom"), 55, money(b),
                                                     QStringLiteral("edResvFareTo"), 56, tr("Total Fare"));
    std::tie(edResvCommFrom, edResvCommTo) = rv.pair(money(b), QStringLiteral("edResvCommFrom"), 57, money(b),
                                                     QStringLiteral("edResvCommTo"), 58, tr("Total Commission"));
    mfResMoreFields = new TMoreFieldsBox(b);
    mfResMoreFields->setObjectName(QStringLiteral("mfResMoreFields"));
    SaveViewDatasetFuncs::SetControlTag(mfResMoreFields, 82);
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

// Returns null for a control that was never placed through a RowPlacer, because QHash::value()
// gives a default-constructed pointer for a missing key. The lookup does not add an entry.
QLabel *TfrProfFilterResCard::captionOf(QWidget *control) const { return m_captions.value(control); }

// Gives the label's current text, or an empty string for a control without a caption. For
// deToCreateDate it returns the same text as for deFromCreateDate, since both map to the Create
// Date label.
QString TfrProfFilterResCard::captionText(QWidget *control) const
{
    QLabel *label = captionOf(control);
    return label ? label->text() : QString();
}

void TfrProfFilterResCard::DoOnCreateFrame() { TfrBaseFilter::DoOnCreateFrame(); }
void TfrProfFilterResCard::SaveControlsToDataSet(DataSet &, qint64) {}
void TfrProfFilterResCard::ReadControlsFromDataSet(DataSet &) {}
void TfrProfFilterResCard::FiltersToStrings(QStringList &) {}
void TfrProfFilterResCard::ValidateFrame(FilterErrors &) {}
void TfrProfFilterResCard::SaveToBuffer(TManagerQueryBuffer &) {}
void TfrProfFilterResCard::LoadFromBuffer(TManagerQueryBuffer &) {}
void TfrProfFilterResCard::Translate() { TfrBaseFilter::Translate(); }
void TfrProfFilterResCard::SaveToTab(TResCardTabBuffer2 &) {}
void TfrProfFilterResCard::LoadFromTab(const TResCardTabBuffer2 &) {}
bool TfrProfFilterResCard::CheckIncludeResCard() const { return false; }
bool TfrProfFilterResCard::CheckIncludeResCardPassenger() const { return false; }
bool TfrProfFilterResCard::CheckIncludeReservation() const { return false; }
bool TfrProfFilterResCard::CheckIncludeProvider() const { return false; }
void TfrProfFilterResCard::UpdateInventoryControls() {}
void TfrProfFilterResCard::UpdateInvoiceControls() {}
void TfrProfFilterResCard::PulledFromInvFromFields() {}
void TfrProfFilterResCard::LoadCityLists() {}
void TfrProfFilterResCard::ClearFrame() { TfrBaseFilter::ClearFrame(); }
void TfrProfFilterResCard::cbRegionChange() {}

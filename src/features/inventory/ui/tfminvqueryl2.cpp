/*
 * Builds the level-2 inventory filter window and its variant for pulls. Filter frames are made on
 * demand, one per tab, and kept in m_frames; the criteria live in the query buffer, which the
 * frames are loaded from and saved to. A change of travel category on the general frame runs
 * ApplyTravelCategory, which prepares the frames and has m_sheets show the tabs for that category.
 * The pull variant lays its presets over a loaded or cleared filter, then shows the window and
 * hands the accepted filter back as a stream.
 */
#include "features/inventory/ui/tfminvqueryl2.h"

#include "features/inventory/client/inventoryfilterbuffer.h"
#include "features/inventory/ui/invcategorylayout.h"
#include "features/inventory/ui/invfiltersheets.h"
#include "features/query/model/tabvalues.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/ui/managerstyle.h"
#include "ui/messagepresenter.h"
#include "util/useroptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfmInvQueryL2::TfmInvQueryL2(InvFilterLists lists, QWidget *parent)
    : TfmBaseQueryL2(parent)
    , m_lists(std::move(lists))
{
    setObjectName(u"fmInvQueryL2"_s);
    setWindowTitle(tr("Inventory Query Level 2"));
    m_sheets.AddTo(pcTabs);
    tabInventory = m_sheets.sheetOf(InvFilterTab::General);
    tabItinerary = m_sheets.sheetOf(InvFilterTab::Itinerary);
    tabFlightInfo = m_sheets.sheetOf(InvFilterTab::FlightInfo);
    tabAddress = m_sheets.sheetOf(InvFilterTab::Address);
    tabInventoryDetails = m_sheets.sheetOf(InvFilterTab::Details);
    ManagerView::StyleManagerControl(pcTabs);
}

TfmInvQueryL2::~TfmInvQueryL2() = default;

// Returns the tab's frame, making it on first use. The slot is a QPointer, so it turns null if the
// frame is destroyed and the next call makes a new one.
TfrL2InvFilter *TfmInvQueryL2::frame(InvFilterTab tab)
{
    QPointer<TfrL2InvFilter> &slot = m_frames[int(tab)];
    if (!slot) {
        auto *made = new TfrL2InvFilter(tab, m_lists);
        // Filled before the frame is wired and added, so that a call to frame() for the same tab
        // during those steps finds this frame and does not make a second.
        slot = made;
        if (tab == InvFilterTab::General)
            connect(made, &TfrL2InvFilter::TravelCategoryChanged, this, [this] {
                GetfrInvGen()->SetFilterChanged(true);
                ApplyTravelCategory();
            });
        AddFilterFrame(made, m_sheets.sheetOf(tab));
    }
    return slot;
}

TfrL2InvFilter *TfmInvQueryL2::GetfrInvGen() { return frame(InvFilterTab::General); }
TfrL2InvFilter *TfmInvQueryL2::GetfrInvItin() { return frame(InvFilterTab::Itinerary); }
TfrL2InvFilter *TfmInvQueryL2::GetfrInvFlt() { return frame(InvFilterTab::FlightInfo); }
TfrL2InvFilter *TfmInvQueryL2::GetfrInvAddr() { return frame(InvFilterTab::Address); }
TfrL2InvFilter *TfmInvQueryL2::GetfrInvDtl() { return frame(InvFilterTab::Details); }

void TfmInvQueryL2::FormCreate()
{
    TfmBaseQueryL2::FormCreate();
    pcTabs->setCurrentWidget(tabInventory);
    GetfrInvGen();
}

void TfmInvQueryL2::ClearForm()
{
    TfmBaseQueryL2::ClearForm();
    ApplyTravelCategory();
}

std::unique_ptr<TManagerQueryBuffer> TfmInvQueryL2::CreateQueryBuffer()
{
    return InventoryFilterBuffer::Make();
}

void TfmInvQueryL2::ShowActiveTab(QWidget *tabSheet)
{
    InvFilterTab tab;
    if (m_sheets.tabOn(tabSheet, tab))
        frame(tab);
}

void TfmInvQueryL2::ApplyTravelCategory()
{
    int category = int(InventoryFilterBuffer::Whole(QueryBuffer(), u"TInvGenTabBuffer"_s, u"cbInvTravCat"_s));
    TfrL2InvFilter *general = GetfrInvGen();
    // A choice on the general frame wins over the buffer, 0 included: with 3 in the buffer and 0
    // chosen, 0 is passed on; with -1 the buffer's 3 stands.
    if (general->ChosenTravelCategory() >= 0)
        category = general->ChosenTravelCategory();
    category = InvCategoryLayout::LaidOutCategory(category);
    // The getters make the frames still missing, so after this all five exist.
    for (TfrL2InvFilter *tab : {GetfrInvAddr(), GetfrInvDtl(), GetfrInvFlt(), general, GetfrInvItin()})
        tab->PrepareCategory(category);
    m_sheets.ShowCategory(category);
}

bool TfmInvQueryL2::CanAcceptQuery()
{
    TfrL2InvFilter *details = GetfrInvDtl();
    // The price test below reads the buffer, so the operators on the details frame are brought
    // into it first.
    details->RefreshFieldOps(QueryBuffer());
    TfrL2InvFilter *general = GetfrInvGen();
    MessagePresenter &messages = MessagePresenter::instance();
    bool accepted = true;
    const auto &price = InventoryFilterBuffer::Get<TabValues::Op>(QueryBuffer(), u"TInvDetailTabBuffer"_s,
                                                                   u"fbPrice"_s);
    if (price.IsSet() && general->ChosenTravelCategory() <= 0) {
        pcTabs->setCurrentWidget(tabInventory);
        if (QWidget *combo = general->Control(u"cbInvTravCat"_s))
            combo->setFocus(Qt::OtherFocusReason);
        messages.showError(this, tr("Price filter requires a specified Travel Type for the Inventory"));
        accepted = false;
    }
    // Checked even when the price was refused: both messages can appear in one attempt, and the
    // focus then ends on the vendor.
    if (general->VendorUnknown()) {
        messages.showError(this, tr("No Matching Vendor Profiles Found."));
        pcTabs->setCurrentWidget(tabInventory);
        if (QWidget *vendor = general->Control(u"vlVendor"_s))
            vendor->setFocus(Qt::OtherFocusReason);
        accepted = false;
    }
    return accepted;
}

void TfmInvQueryL2::ReadControlsFromDataset(DataSet &controls)
{
    QueryBuffer().ReadControlsFromDataset(controls);
    // Frames that exist already would go on showing the old filter, so each is reset and refilled
    // from the buffer. The loading scope covers both steps, so they are not taken for changes by
    // the user.
    for (TfrBase *made : FilterFrames())
        if (auto *filter = qobject_cast<TfrBaseFilter *>(made)) {
            const TfrBase::LoadingScope loading(*filter);
            filter->ResetFrame();
            filter->LoadFromBuffer(QueryBuffer());
        }
    ApplyTravelCategory();
}

void TfmInvQueryL2::WriteControlsToDataset(DataSet &controls, qint64 dialogLinkNo)
{
    QueryBuffer().WriteControlsToDataset(controls, dialogLinkNo);
}

void TfmInvQueryL2::GenComments(QStringList &lines)
{
    SummaryLines summary;
    QueryBuffer().GenComments(summary, false);
    lines = summary.texts();
}

void TfmInvQueryL2::DecodeLevel1Query(const QString &, const QString &, const QString &, const QString &)
{
    SaveFramesToBuffer();
}

void TfmInvQueryL2::FillCommentsFrameOrder(QStringList &order)
{
    order = {u"TfrL2InvFilter"_s};
}

void TfmInvQueryL2::GetAllRecordsComment(QString &text)
{
    text = tr("All Inventory");
}

// ---- the pull filter

TfmInvQueryL2Pull::TfmInvQueryL2Pull(InvFilterLists lists, UserOptions *options, QWidget *parent)
    : TfmInvQueryL2(std::move(lists), parent)
    , m_options(options)
{
    setObjectName(u"fmInvQueryL2Pull"_s);
    Label1 = new QLabel(tr("Default Inventory Filter:"), this);
    Label1->setObjectName(u"Label1"_s);
    cbInvFilter = new QComboBox(this);
    cbInvFilter->setObjectName(u"cbInvFilter"_s);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Label1);
    row->addWidget(cbInvFilter);
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, row);
    Label1->hide();
    cbInvFilter->hide();
    fillInvFilter();
    // okClicked calls btnOkClick itself, so leaving the base connection in place would run it
    // twice per click.
    disconnect(btnOk, &QPushButton::clicked, this, &TfmBaseQuery::btnOkClick);
    connect(btnOk, &QPushButton::clicked, this, &TfmInvQueryL2Pull::okClicked);
    connect(cbInvFilter, &QComboBox::activated, this, &TfmInvQueryL2Pull::invFilterChanged);
}

// Fills the choice with data 0 and 1, which the other methods test instead of the texts, since the
// first text is blank for a res card. No item is left selected.
void TfmInvQueryL2Pull::fillInvFilter()
{
    const QSignalBlocker blocker(cbInvFilter);
    cbInvFilter->clear();
    cbInvFilter->addItem(m_fromRescard ? QString() : tr("Reservation Travel Category"), 0);
    cbInvFilter->addItem(tr("Res Card Group Name"), 1);
    cbInvFilter->setCurrentIndex(-1);
}

// Refilling drops the current choice, so this belongs before ShowPullInvFilter, which selects one.
void TfmInvQueryL2Pull::SetFromRescard(bool fromRescard)
{
    m_fromRescard = fromRescard;
    fillInvFilter();
}

void TfmInvQueryL2Pull::ClearForm()
{
    TfmInvQueryL2::ClearForm();
    ApplyPullPresets();
}

void TfmInvQueryL2Pull::ApplyPullPresets()
{
    TfrL2InvFilter *details = GetfrInvDtl();
    {
        // The presets show the pull's defaults; the user has not changed anything yet.
        const TfrBase::LoadingScope loading(*details);
        details->Combo(u"cbAnyAvail"_s)->setCurrentIndex(1);
        details->Edit(u"edAvailFrom"_s)->setText(u"1"_s);
    }
    if (Lists().syncGuidNo > 0)
        details->SetAllocatedTo(Lists().syncGuidNo, false);
}

// Stores the choice as the user's default before btnOkClick runs, so it is kept however that ends.
// With nothing chosen or no options object, nothing is stored.
void TfmInvQueryL2Pull::okClicked()
{
    if (cbInvFilter->currentIndex() >= 0 && m_options)
        m_options->WriteRegistryInvInvPullDef(cbInvFilter->currentData().toInt());
    btnOkClick();
}

// Runs on a choice by the user only, since activated is not emitted for setCurrentIndex. The form
// is reset first so that criteria from the previous choice do not mix with the new ones.
void TfmInvQueryL2Pull::invFilterChanged(int index)
{
    ResetForm();
    const int choice = index >= 0 ? cbInvFilter->itemData(index).toInt() : -1;
    if (choice == 0 && m_defTravelCat != -1) {
        GetfrInvGen()->ChooseTravelCategory(m_defTravelCat);
        GetfrInvGen()->SetVendorNo(m_defVendorNo);
    } else if (choice == 1 && !m_defGroupName.isEmpty()) {
        GetfrInvGen()->Edit(u"edGrouping"_s)->setText(m_defGroupName);
    }
    ApplyPullPresets();
}

bool TfmInvQueryL2Pull::ShowPullInvFilter(QByteArray &queryFilter, int travelCat, const QString &rateCode,
                                          const QString &groupID, const QString &groupName, int overrideDefFilter,
                                          qint64 vendorNo)
{
    Label1->show();
    cbInvFilter->show();
    m_defTravelCat = travelCat;
    m_defGroupName = groupName;
    m_defVendorNo = vendorNo;
    const int wanted = overrideDefFilter == -1 ? (m_options ? m_options->ReadRegistryInvInvPullDef() : 0)
                                               : overrideDefFilter;
    // findData gives -1 for a number that is not in the list; the combo is then left without a
    // choice and neither preset block below applies.
    cbInvFilter->setCurrentIndex(cbInvFilter->findData(wanted));
    const int choice = cbInvFilter->currentIndex() >= 0 ? cbInvFilter->currentData().toInt() : -1;

    // The stored filter goes in first, so the presets below override it where both set the same
    // control.
    if (!queryFilter.isEmpty())
        LoadFromStream(queryFilter);
    ApplyTravelCategory();
    TfrL2InvFilter *general = GetfrInvGen();
    general->SetFromInvPull(true);
    ApplyPullPresets();

    if (choice == 0 && m_defTravelCat != -1) {
        general->ChooseTravelCategory(m_defTravelCat);
        ApplyTravelCategory();
        general->SetVendorNo(m_defVendorNo);
        general->Edit(u"edGroupID"_s)->setText(groupID);
        GetfrInvDtl()->Edit(u"edRateCode"_s)->setText(rateCode);
    }
    if (choice == 1 && !m_defGroupName.isEmpty()) {
        general->Edit(u"edGrouping"_s)->setText(m_defGroupName);
        okClicked();
        queryFilter = SaveToStream();
        return true;
    }
    const int answer = runModal ? runModal(*this) : exec();
    // On cancel queryFilter keeps the value the caller passed in.
    if (answer != QDialog::Accepted)
        return false;
    queryFilter = SaveToStream();
    return true;
}

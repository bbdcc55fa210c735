/*
 * Builds the level-3 inventory filter window, one filter frame per tab, each made when first
 * needed and kept in m_frames. The travel category is taken from the general frame if it exists
 * and has a choice, else from the query buffer; it decides how the frames are prepared and which
 * tabs m_sheets shows. A user's choice, clearing the form and a login all end in
 * ApplyTravelCategory. OK runs through OkClicked, which reports failures.
 */
#include "features/inventory/ui/tfminvqueryl3.h"

#include "features/inventory/client/inventoryfilterbuffer.h"
#include "features/inventory/ui/invcategorylayout.h"
#include "features/inventory/ui/invfiltersheets.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/model/tabvalues.h"
#include "features/query/ui/managerstyle.h"
#include "features/query/ui/tfieldopbox.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

TfmInvQueryL3::TfmInvQueryL3(InvFilterLists lists, QWidget *parent)
    : TfmBaseQueryL3(parent)
    , m_lists(std::move(lists))
{
    setObjectName(u"fmInvQueryL3"_s);
    setWindowTitle(tr("Inventory Query Level 3"));
    disconnect(btnOk, &QPushButton::clicked, this, &TfmBaseQuery::btnOkClick);
    connect(btnOk, &QPushButton::clicked, this, &TfmInvQueryL3::OkClicked);
    // The sheets go in before EnsureCreated, because FormCreate selects tabInventory and makes a
    // frame for its sheet.
    m_sheets.AddTo(pcTabs);
    tabInventory = m_sheets.sheetOf(InvFilterTab::General);
    tabItinerary = m_sheets.sheetOf(InvFilterTab::Itinerary);
    tabFlightInfo = m_sheets.sheetOf(InvFilterTab::FlightInfo);
    tabAddress = m_sheets.sheetOf(InvFilterTab::Address);
    tabInventoryDetails = m_sheets.sheetOf(InvFilterTab::Details);
    ManagerView::StyleManagerControl(pcTabs);
    // The manager loads a stored filter before the first show: the form must be complete by then.
    EnsureCreated();
}

TfmInvQueryL3::~TfmInvQueryL3() = default;

TfrL2InvFilter *TfmInvQueryL3::frame(InvFilterTab tab)
{
    QPointer<TfrL2InvFilter> &slot = m_frames[int(tab)];
    if (!slot) {
        auto *made = new TfrL2InvFilter(tab, m_lists, nullptr, TfrL2InvFilter::Level::Three);
        // Set before the steps below: GetTravelCategory reads m_frames, so a new general frame
        // already has its say in its own preparation.
        slot = made;
        if (tab == InvFilterTab::General)
            connect(made, &TfrL2InvFilter::TravelCategoryChanged, this, [this] {
                GetfrInvGen()->SetFilterChanged(true);
                ApplyTravelCategory();
            });
        AddFilterFrame(made, m_sheets.sheetOf(tab));
        made->PrepareCategory(InvCategoryLayout::LaidOutCategory(GetTravelCategory()));
    }
    return slot;
}

void TfmInvQueryL3::FormCreate()
{
    TfmBaseQueryL3::FormCreate();
    pcTabs->setCurrentWidget(tabInventory);
    GetfrInvGen();
    setSizeGripEnabled(true);
}

void TfmInvQueryL3::ClearForm()
{
    TfmBaseQueryL3::ClearForm();
    ApplyTravelCategory();
}

void TfmInvQueryL3::ProcessMyLogin()
{
    TfmBaseQueryL3::ProcessMyLogin();
    ApplyTravelCategory();
}

std::unique_ptr<TManagerQueryBuffer> TfmInvQueryL3::CreateQueryBuffer()
{
    return InventoryFilterBuffer::Make();
}

void TfmInvQueryL3::ShowActiveTab(QWidget *tabSheet)
{
    // Stays unset for a foreign sheet, so it is used only after tabOn reports a match.
    InvFilterTab tab;
    if (m_sheets.tabOn(tabSheet, tab))
        frame(tab);
}

int TfmInvQueryL3::GetTravelCategory()
{
    int category = int(InventoryFilterBuffer::Whole(QueryBuffer(), u"TInvGenTabBuffer"_s, u"cbInvTravCat"_s));
    // Looks into m_frames directly, because GetfrInvGen would make the general frame merely to ask
    // it. A choice of 0 still beats the buffer; a negative one does not.
    if (TfrL2InvFilter *general = m_frames[int(InvFilterTab::General)]; general && general->ChosenTravelCategory() >= 0)
        category = general->ChosenTravelCategory();
    return category;
}

void TfmInvQueryL3::ApplyTravelCategory()
{
    const int category = InvCategoryLayout::LaidOutCategory(GetTravelCategory());
    // Only the frames made so far: a frame made later is prepared as it is made.
    for (TfrL2InvFilter *made : m_frames)
        if (made)
            made->PrepareCategory(category);
    m_sheets.ShowCategory(category);
}

bool TfmInvQueryL3::CanAcceptQuery()
{
    TfrL2InvFilter *details = GetfrInvDtl();
    TfrL2InvFilter *general = GetfrInvGen();
    const TFieldOpBox *price = details->OpBox(u"fbPrice"_s);
    // The operator is read from the control, not the buffer, so it counts before the frames are
    // saved. Zero and negative categories both count as none.
    if (price && price->GetFieldOp() != foNoOp && general->ChosenTravelCategory() <= 0) {
        pcTabs->setCurrentWidget(tabInventory);
        if (QWidget *combo = general->Control(u"cbInvTravCat"_s))
            combo->setFocus(Qt::OtherFocusReason);
        MessagePresenter::instance().showError(this, tr("Price filter requires a specified Travel Type for the Inventory"));
        return false;
    }
    return true;
}

void TfmInvQueryL3::OkClicked()
{
    // Qt does not support exceptions leaving a slot, so none derived from std::exception gets past
    // here into the event loop.
    try {
        btnOkClick();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

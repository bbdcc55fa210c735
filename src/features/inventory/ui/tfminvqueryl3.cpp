#include "features/inventory/ui/tfminvqueryl3.h"

#include "features/inventory/client/inventoryfilterbuffer.h"
#include "features/inventory/ui/invcategorylayout.h"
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
    const auto addTab = [this](QWidget *&sheet, const char *name, const QString &caption) {
        sheet = new QWidget;
        sheet->setObjectName(QLatin1String(name));
        pcTabs->addTab(sheet, caption);
    };
    addTab(tabInventory, "tabInventory", tr("Inventory"));
    addTab(tabItinerary, "tabItinerary", tr("Itinerary"));
    addTab(tabFlightInfo, "tabFlightInfo", tr("Flight Info"));
    addTab(tabAddress, "tabAddress", tr("Address"));
    addTab(tabInventoryDetails, "tabInventoryDetails", tr("Details"));
    ManagerView::StyleManagerControl(pcTabs);
    // The manager loads a stored filter before the first show: the form must be complete by then.
    EnsureCreated();
}

TfmInvQueryL3::~TfmInvQueryL3() = default;

QWidget *TfmInvQueryL3::sheetOf(InvFilterTab tab) const
{
    switch (tab) {
    case InvFilterTab::General: return tabInventory;
    case InvFilterTab::Itinerary: return tabItinerary;
    case InvFilterTab::FlightInfo: return tabFlightInfo;
    case InvFilterTab::Address: return tabAddress;
    case InvFilterTab::Details: return tabInventoryDetails;
    }
    return nullptr;
}

TfrL2InvFilter *TfmInvQueryL3::frame(InvFilterTab tab)
{
    QPointer<TfrL2InvFilter> &slot = m_frames[int(tab)];
    if (!slot) {
        auto *made = new TfrL2InvFilter(tab, m_lists, nullptr, TfrL2InvFilter::Level::Three);
        slot = made;
        if (tab == InvFilterTab::General)
            connect(made, &TfrL2InvFilter::TravelCategoryChanged, this, [this] {
                GetfrInvGen()->SetFilterChanged(true);
                ApplyTravelCategory();
            });
        AddFilterFrame(made, sheetOf(tab));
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
    for (int tab = 0; tab < 5; ++tab) {
        if (sheetOf(InvFilterTab(tab)) == tabSheet)
            frame(InvFilterTab(tab));
    }
}

void TfmInvQueryL3::setTabShown(QWidget *sheet, bool shown)
{
    pcTabs->setTabVisible(pcTabs->indexOf(sheet), shown);
}

int TfmInvQueryL3::GetTravelCategory()
{
    int category = int(InventoryFilterBuffer::Whole(QueryBuffer(), u"TInvGenTabBuffer"_s, u"cbInvTravCat"_s));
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
    const InvCategoryTabs shown = InvCategoryLayout::TabsOf(category);
    setTabShown(tabAddress, shown.address);
    setTabShown(tabFlightInfo, shown.flightInfo);
    setTabShown(tabItinerary, shown.itinerary);
    if (category == InvCategory::None || category == InvCategory::Air || category == InvCategory::Rail)
        pcTabs->setTabText(pcTabs->indexOf(tabFlightInfo),
                           category == InvCategory::Rail ? tr("Train Info") : tr("Flight Info"));
}

bool TfmInvQueryL3::CanAcceptQuery()
{
    TfrL2InvFilter *details = GetfrInvDtl();
    TfrL2InvFilter *general = GetfrInvGen();
    const TFieldOpBox *price = details->OpBox(u"fbPrice"_s);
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
    try {
        btnOkClick();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

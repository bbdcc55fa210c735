/*
 * Lists the travelers a service provider serves and opens one of two dialogs to change them. The
 * list on the page is only a copy of names taken from the client module, so it is refilled after
 * an accepted dialog instead of being edited in place. The travel category on the General page
 * decides which dialog opens. A save point on the provider-traveler dataset is kept beside the
 * list, and the choice dialog can hand over its own point when none was held before it opened.
 */
#include "features/rescards/ui/tfrresspassdet.h"

#include "data/dataset/dataset.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmprovpassengerlist.h"
#include "features/rescards/ui/tfrreservationdelvsppassengers.h"
#include "features/rescards/ui/tfrreservationsp.h"
#include "features/rescards/ui/tfrresspgeneral.h"
#include "ui/messagepresenter.h"
#include "features/rescards/ui/tfrmdataentrylistview.h"
#include "util/lookuplist.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrResSPPassDet::TfrResSPPassDet(QWidget *parent)
    : TfrBaseResSP(parent)
{
    setObjectName(QStringLiteral("frResSPPassDet"));
    bSPPassenger = new QPushButton(tr("Travelers"), this);
    bSPPassenger->setObjectName(QStringLiteral("bSPPassenger"));
    gProvPassengers = new QListWidget(this);
    gProvPassengers->setObjectName(QStringLiteral("gProvPassengers"));
    auto *main = new QHBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->addWidget(gProvPassengers, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(bSPPassenger);
    buttons->addStretch();
    main->addLayout(buttons);
}

void TfrResSPPassDet::DoOnCreateFrame(QWidget *sender)
{
    TfrBaseResSP::DoOnCreateFrame(sender);
    // A save point left from before would make openChoice tell its dialog not to take over the
    // start point, so the frame begins with none.
    m_savePoint.Clear();
    if (OwnerFrame())
        m_general = OwnerFrame()->frSPGeneral();
    connect(bSPPassenger, &QPushButton::clicked, this, [this] { bSPPassengerClick(); });
    LoadFrameFromData();
}

void TfrResSPPassDet::SetSavePoint()
{
    TdmRescardClient *module = ResData();
    m_savePoint.Set(module ? &module->cdsProvPass() : nullptr);
}

void TfrResSPPassDet::RestoreSavePoint(bool forceRestore)
{
    TdmRescardClient *module = ResData();
    m_savePoint.Restore(module ? &module->cdsProvPass() : nullptr, forceRestore);
}

void TfrResSPPassDet::LoadFrameFromData()
{
    gProvPassengers->clear();
    TdmRescardClient *module = ResData();
    if (!module)
        return;
    LookupList travelers;
    module->GetProviderPassengersList(travelers);
    for (const LookupList::Item &traveler : travelers)
        gProvPassengers->addItem(traveler.text);
}

void TfrResSPPassDet::SetColors(const QColor &color)
{
    colorOwnedEdits(color);
}

void TfrResSPPassDet::bSPPassengerClick()
{
    TdmRescardClient *module = ResData();
    if (!module)
        return;
    // An inactive dataset counts as having no travelers, and it is tested first so that isEmpty is
    // asked only of an open one.
    if (!module->cdsResvtnPass().isActive() || module->cdsResvtnPass().isEmpty()) {
        MessagePresenter::instance().showInformation(this, tr("There are no travelers attached to the Reservation."));
        return;
    }
    TfrResSPGeneral *general = m_general ? m_general.data() : (OwnerFrame() ? OwnerFrame()->frSPGeneral() : nullptr);
    // With no General page, or no category chosen there, this is -1, which matches neither number
    // below and so leads to openChoice.
    const int category = general ? general->GetProviderTravelCategoryNo() : -1;
    if (category == 1 || category == 6)
        openSeatEditor();
    else
        openChoice();
}

void TfrResSPPassDet::openSeatEditor()
{
    TfrmDataEntryListView dialog(this);
    TfrReservationDELVSPPassengers *editor = nullptr;
    dialog.LoadFrame([this, &editor](QWidget *parent) -> TfrDataEntryListView * {
        // The pointer is captured by reference because the dialog, not this method, supplies the
        // parent; the editor is used again below, after LoadFrame has returned.
        editor = new TfrReservationDELVSPPassengers(parent);
        editor->listview->SortBy = m_passengerSort;
        return editor;
    });
    editor->listview->SortBy = m_passengerSort;
    editor->LoadFrameFromData();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Read back before the result is looked at, so a sort order picked in a cancelled dialog is
    // still there at the next opening.
    m_passengerSort = editor->listview->SortBy;
    if (accepted) {
        SetRecordChanged(true);
        LoadFrameFromData();
    }
}

void TfrResSPPassDet::openChoice()
{
    TfmProvPassengerList dialog(ResData(), this);
    // A point that is already held is the older state. Clearing the dialog's flag lets the test at
    // the end skip Adopt, so a later restore still goes back to the older point.
    if (m_savePoint.IsHeld())
        dialog.SetOverrideStartSavingPoint(false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SetRecordChanged(true);
    LoadFrameFromData();
    if (dialog.OverrideStartSavingPoint())
        m_savePoint.Adopt(dialog.StartSavingPoint());
}

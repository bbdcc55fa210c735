/*
 * Builds a panel with two buttons and eight label and check-list pairs, plus a tree beside the
 * panel, and leaves the frame's life cycle and row reading to TfrBaseFilter.
 */
#include "features/query/ui/tfrproffiltermarketing.h"

#include "features/profiles/ui/markrzchecklistboxlist.h"
#include "features/reference/client/tmarketinglist.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

TfrProfFilterMarketing::TfrProfFilterMarketing(QWidget *parent)
    : TfrBaseFilter(parent), pnMarketing(new QWidget(this)), btnUp(new QPushButton(pnMarketing)),
      btnDown(new QPushButton(pnMarketing)), tvMarketing(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("frProfFilterMarketing"));
    SetFrameGroupNo(4000);
    // The bound must match the size of both arrays, whose pointers are null until this loop fills
    // them.
    for (int i = 0; i < 8; ++i) {
        lbMarketing[i] = new QLabel(pnMarketing);
        cbMarketing[i] = new TMarkRzCheckListBox(pnMarketing);
        // Tag keeps the box's slot, 0 to 7, which is also the index of its label in lbMarketing.
        cbMarketing[i]->Tag = i;
    }
}

// Defined here because the unique_ptr member needs the full TMarketingList type to delete it, and
// the header only forward-declares that class.
TfrProfFilterMarketing::~TfrProfFilterMarketing() = default;

void TfrProfFilterMarketing::DoOnCreateFrame()
{
    TfrBaseFilter::DoOnCreateFrame();
}

void TfrProfFilterMarketing::DoOnDestroyFrame()
{
    TfrBaseFilter::DoOnDestroyFrame();
}

void TfrProfFilterMarketing::Translate() {}

void TfrProfFilterMarketing::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
}

void TfrProfFilterMarketing::SaveControlsToDataSet(DataSet &, qint64) {}

void TfrProfFilterMarketing::ReadControlsFromDataSet(DataSet &controls)
{
    ReadControlRows(controls, [](int) {});
}

void TfrProfFilterMarketing::FiltersToStrings(QStringList &) {}

void TfrProfFilterMarketing::SaveToBuffer(TManagerQueryBuffer &) {}

void TfrProfFilterMarketing::LoadFromBuffer(TManagerQueryBuffer &) {}

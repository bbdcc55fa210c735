/*
 * Builds two group boxes, each with a number combo and a name combo, and leaves frame creation,
 * clearing and row reading to TfrBaseFilter.
 */
#include "features/query/ui/tfrproffilterlumrseg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

// The group boxes are parents of the widgets that follow them, so the header must go on declaring
// each box before its children: members are initialised in declaration order, whatever the order
// written here.
TfrProfFilterLumrSeg::TfrProfFilterLumrSeg(QWidget *parent)
    : TfrBaseFilter(parent), gbLumrSeg(new QGroupBox(this)), lbLumrSegNo(new QLabel(gbLumrSeg)),
      cbLumrSegNo(new QComboBox(gbLumrSeg)), lbLumrSegName(new QLabel(gbLumrSeg)),
      cbLumrSegName(new QComboBox(gbLumrSeg)), gbMarkAs(new QGroupBox(this)), lbMarkAsSegNum(new QLabel(gbMarkAs)),
      cbMarkAsSegNum(new QComboBox(gbMarkAs)), lbMarkAsSegName(new QLabel(gbMarkAs)),
      cbMarkAsSegName(new QComboBox(gbMarkAs))
{
    setObjectName(QStringLiteral("frProfFilterLumrSeg"));
    // The tab's CONTROL ids, 9001 and 9002, lie just above this group number.
    SetFrameGroupNo(9000);
}

void TfrProfFilterLumrSeg::DoOnCreateFrame()
{
    TfrBaseFilter::DoOnCreateFrame();
}

void TfrProfFilterLumrSeg::Translate() {}

void TfrProfFilterLumrSeg::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
}

void TfrProfFilterLumrSeg::SaveControlsToDataSet(DataSet &, qint64) {}

void TfrProfFilterLumrSeg::ReadControlsFromDataSet(DataSet &controls)
{
    ReadControlRows(controls, [](int) {});
}

void TfrProfFilterLumrSeg::FiltersToStrings(QStringList &) {}

void TfrProfFilterLumrSeg::SaveToBuffer(TManagerQueryBuffer &) {}

void TfrProfFilterLumrSeg::LoadFromBuffer(TManagerQueryBuffer &) {}

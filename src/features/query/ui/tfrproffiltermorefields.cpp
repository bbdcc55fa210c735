/*
 * Creates the more-fields box and its hyperlink controller as children of the frame, and leaves
 * frame creation, clearing and row reading to TfrBaseFilter.
 */
#include "features/query/ui/tfrproffiltermorefields.h"

#include "features/query/ui/morefieldsboxes.h"
#include "ui/hyperlabel.h"

TfrProfFilterMoreFields::TfrProfFilterMoreFields(QWidget *parent)
    : TfrBaseFilter(parent), mfMoreFields(new TMoreFieldsBox(this)), hcMoreFields(new THyperControler(this))
{
    setObjectName(QStringLiteral("frProfFilterMoreFields"));
    // The tab's single CONTROL id, 5001, lies just above this group number.
    SetFrameGroupNo(5000);
}

void TfrProfFilterMoreFields::DoOnCreateFrame()
{
    TfrBaseFilter::DoOnCreateFrame();
}

void TfrProfFilterMoreFields::Translate() {}

void TfrProfFilterMoreFields::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
}

void TfrProfFilterMoreFields::SaveControlsToDataSet(DataSet &, qint64) {}

void TfrProfFilterMoreFields::ReadControlsFromDataSet(DataSet &controls)
{
    // The callback ignores its int, so nothing is done here per call.
    ReadControlRows(controls, [](int) {});
}

void TfrProfFilterMoreFields::FiltersToStrings(QStringList &) {}

void TfrProfFilterMoreFields::SaveToBuffer(TManagerQueryBuffer &) {}

void TfrProfFilterMoreFields::LoadFromBuffer(TManagerQueryBuffer &) {}

/*
 * Creates the labels and editors of the card filter tab and passes frame creation, clearing and
 * row reading on to TfrBaseFilter. Construction also fixes the object name and the frame group
 * number. The widgets are held by plain pointers, and the frame owns them as their Qt parent.
 */
#include "features/query/ui/tfrproffiltercards.h"

#include "ui/velorctl.h"
#include "ui/veloredits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// No widget here is the parent of another, so the order in which they are created has no effect on
// ownership.
TfrProfFilterCards::TfrProfFilterCards(QWidget *parent)
    : TfrBaseFilter(parent), lbCardType(new QLabel(this)), cbCardType(new QComboBox(this)),
      lbCardDescription(new QLabel(this)), cbCardDescription(new QComboBox(this)), lbCardNumber(new QLabel(this)),
      edCardNumber(new QLineEdit(this)), lbExpire(new QLabel(this)), deExpireFrom(new TVlDateEdit(this)),
      deExpireTo(new TVlDateEdit(this)), lbNameOnCard(new QLabel(this)), edNameOnCard(new QLineEdit(this)),
      lbAproxMiles(new QLabel(this)), edAproxMilesFrom(new TNumEdit(this)), edAproxMilesTo(new TNumEdit(this)),
      lbCardLimit(new QLabel(this)), edCardLimitFrom(new TDecimalEdit(this)), edCardLimitTo(new TDecimalEdit(this)),
      lbIssuedBy(new QLabel(this)), edIssuedBy(new QLineEdit(this)), lbCardCode(new QLabel(this)),
      cbCardCode(new QComboBox(this))
{
    setObjectName(QStringLiteral("frProfFilterCards"));
    SetFrameGroupNo(2000);
}

void TfrProfFilterCards::DoOnCreateFrame()
{
    TfrBaseFilter::DoOnCreateFrame();
}

void TfrProfFilterCards::Translate() {}

void TfrProfFilterCards::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
}

void TfrProfFilterCards::SaveControlsToDataSet(DataSet &, qint64) {}

void TfrProfFilterCards::ReadControlsFromDataSet(DataSet &controls)
{
    // The callback ignores its int, so this frame adds no step of its own to the base's reading.
    ReadControlRows(controls, [](int) {});
}

void TfrProfFilterCards::FiltersToStrings(QStringList &) {}

void TfrProfFilterCards::SaveToBuffer(TManagerQueryBuffer &) {}

void TfrProfFilterCards::LoadFromBuffer(TManagerQueryBuffer &) {}

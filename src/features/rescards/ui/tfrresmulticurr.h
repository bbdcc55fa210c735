#pragma once

#include "features/rescards/ui/tfrbaserescard.h"

class QComboBox;
class QLabel;

/**
 * The res card window's Multi Currency tab: whether the res card's balances
 * are tracked in the foreign currency (index 0) or the agency currency
 * (index 1). The choice is the window's flag; it is locked once the res card
 * has an invoice. Turning to the foreign currency asks before clearing
 * expanded fares, itemization or traveler pricing that foreign-currency
 * reservations hold.
 */
class TfrResMultiCurr : public TfrBaseRescard
{
    Q_OBJECT

public:
    explicit TfrResMultiCurr(QWidget *parent = nullptr);

    QLabel *lbTrackResBal = nullptr;
    QComboBox *cbTrackResBal = nullptr;

    void LoadFrameFromData() override;
    void cbTrackResBalChange();

protected:
    void ClearFrame() override;
    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;

private:
    void attachHandler();
    void detachHandler();
    bool hasInvoice() const;

    QMetaObject::Connection m_changeHandler;
};

#pragma once

#include "features/merge/ui/tfremailsettings.h"

class QCheckBox;
class QGroupBox;
class TTimeEdit;
class TVlDateEdit;

/**
 * The Outlook transport's deferred delivery: when the box is checked, the
 * messages are not delivered before the chosen date and time.
 */
class TfrEmailSettingsOutlook : public TfrEmailSettings
{
    Q_OBJECT

public:
    explicit TfrEmailSettingsOutlook(QWidget *parent = nullptr);

    QGroupBox *gbDeferredDelivery = nullptr;
    QCheckBox *chkDeferredDelivery = nullptr;
    TVlDateEdit *dpDeliveryDate = nullptr;
    TTimeEdit *teDeliveryTime = nullptr;

protected:
    bool IsValidEmailClass(const TKSCustomEmail &email) const override;
    /// A moment later than now, when the box is checked, becomes the object's deferred delivery time.
    void DoApplyGUIToEmail() override;

private:
    void deferredDeliveryToggled(bool checked);
};

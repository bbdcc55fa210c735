#pragma once

#include "features/settings/ui/agencyswitchdialog.h"

class QCheckBox;

/**
 * "Res Card Auto Update Settings": whether active res cards whose trip has
 * ended are offered to be marked Departed (setting 2052, "Y"/"N").
 */
class TfmResAutoUpdate final : public AgencySwitchDialog
{
    Q_OBJECT

public:
    explicit TfmResAutoUpdate(const Sources &sources, QWidget *parent = nullptr);

    /// "Automatically Update Res Card Status Based on Travel Date" is ticked.
    bool UpdatesOnTravelDates() const;

protected:
    void store() override;

private:
    QCheckBox *m_statusOnDates = nullptr;
};

#pragma once

#include "features/settings/ui/agencyswitchdialog.h"

#include <array>

class QComboBox;

/**
 * "Automatic Query Settings": whether each manager and profile tab queries
 * as it opens, for the agency (settings 2003 to 2009, 1 enabled, 0
 * disabled). These are what a workstation's "Use Global Setting" follows. A
 * setting never stored shows "Enabled".
 */
class TfmAutoQuerySettings final : public AgencySwitchDialog
{
    Q_OBJECT

public:
    explicit TfmAutoQuerySettings(const Sources &sources, QWidget *parent = nullptr);

    /// The combo boxes in the order they are shown and stored.
    static constexpr int BoxCount = 7;

protected:
    void store() override;

private:
    std::array<QComboBox *, BoxCount> m_boxes{};
};

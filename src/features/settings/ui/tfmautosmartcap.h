#pragma once

#include "features/settings/ui/agencyswitchdialog.h"

#include <vector>

class QCheckBox;
class QTabWidget;

/**
 * "Auto-Case Converter Settings": per name and address field of profiles,
 * their addresses and travelers, whether the editors capitalise what agents
 * type (agency settings 2500 to 2514, "T" ticked, "F" not). OK stores all
 * fifteen switches in one apply; Cancel stores nothing. On a synchronised
 * copy the switches are only shown.
 */
class TfmAutoSmartCap final : public AgencySwitchDialog
{
    Q_OBJECT

public:
    explicit TfmAutoSmartCap(const Sources &sources, QWidget *parent = nullptr);
    ~TfmAutoSmartCap() override;

    QTabWidget *Pages() const { return m_pages; }
    /// The check box of agency setting `settingNo`; nullptr for a number the dialog does not show.
    QCheckBox *BoxOf(int settingNo) const;

protected:
    void store() override;

private:
    struct SwitchBox
    {
        int settingNo;
        QCheckBox *box;
    };

    QWidget *buildPage(int page);
    void showSwitches();

    QTabWidget *m_pages = nullptr;
    std::vector<SwitchBox> m_boxes;
};

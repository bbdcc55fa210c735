#pragma once

#include "features/accounting/ui/tfrbaseressettings.h"

#include <array>

class QComboBox;
class QTabWidget;
class SectionViewerPane;
class TIBBranchComboBox;

/**
 * The invoice header and footer page: the branch whose designs print, the
 * four designs of that branch shown as they print and its page header and
 * footer print indicators (display only).
 */
class TfrResHeaderFooter : public TfrBaseResSettings
{
    Q_OBJECT

public:
    explicit TfrResHeaderFooter(QWidget *parent = nullptr);

    TIBBranchComboBox *cbBranch = nullptr;
    QComboBox *cbHeaderPrint = nullptr;
    QComboBox *cbFooterPrint = nullptr;
    QTabWidget *pcDesign = nullptr;
    /// Report header, report footer, page header, page footer; none while no viewer is installed.
    std::array<SectionViewerPane *, 4> Designs{};

    /// Both print lists filled and disabled; the branch combo selects HeaderFooterBranch (may raise its error).
    void DoPrepareFrame() override;
    /// The selected branch's invoice designs and indicators.
    void LoadFrameFromData() override;
    /// HeaderFooterBranch = the selected branch (-1 when none).
    void WriteFrameToData() override;
};

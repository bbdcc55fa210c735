#pragma once

#include "features/settings/ui/tfrbasebranch.h"

#include <QStringList>

#include <array>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QTabWidget;
class SectionDesignerPane;

/// Which document a header/footer page serves.
struct BranchHeaderFooterSetup
{
    DataSet *dataSet = nullptr;
    int setupInd = 0;
    /// The use-global column of the print-settings row.
    QString globalFieldName;
};

/**
 * The "Header and Footer" page of one document: its page header, page
 * footer, report header and report footer designed with merge fields, the
 * page margins (the designs are 8.5 inches less the side margins wide), on
 * which pages the page header and footer print, and the use-global flag.
 * Writing the page also writes the four designs into the files printing
 * reads them from, reusing the branch's files of that document.
 */
class TfrBaseHeaderFooter : public TfrBaseBranch
{
    Q_OBJECT

public:
    /// The four designs in the order of the designers: page header, page footer, report header, report footer.
    enum Design { PageHeader, PageFooter, ReportHeader, ReportFooter, DesignCount };

    explicit TfrBaseHeaderFooter(QWidget *parent = nullptr);

    virtual BranchHeaderFooterSetup GetSetupInfo() const = 0;

    void DoOnCreateFrame(QWidget *form) override;
    void LoadFrameFromData() override;
    void SaveFrameToRecord() override;
    void WriteFrameToData() override;

    /// 8.5 inches less the left and right margins, in every designer.
    void SetPageWidths();
    /// Writes the four designs into the branch's design files of the document.
    void RefreshCachedDesigns(const std::array<QByteArray, DesignCount> &designs);
    /// Once the branch is applied: the designs written to the record go into the branch's design files, so
    /// that a failed save leaves the printed designs as they were.
    void AfterApply();
    void AddPictureControl();
    const QStringList &MergeFieldList() const { return m_mergeFieldList; }
    /// The designer of `design`; nullptr when the program offers no designer.
    SectionDesignerPane *Designer(Design design) const { return m_designers[design]; }

    QTabWidget *pcHeaderFooter = nullptr;
    QComboBox *cbHeaderPrint = nullptr;
    QComboBox *cbFooterPrint = nullptr;
    QPushButton *bAddText = nullptr;
    QPushButton *btnAddBmpFile = nullptr;
    QPushButton *btnAddRtf = nullptr;
    QDoubleSpinBox *edLeft = nullptr;
    QDoubleSpinBox *edRight = nullptr;
    QDoubleSpinBox *edTop = nullptr;
    QDoubleSpinBox *edBottom = nullptr;
    QCheckBox *cbHFUseGlobal = nullptr;

protected:
    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;

private:
    void buildForm();
    void buildMergeFieldList();
    /// The designer of the visible tab.
    SectionDesignerPane *visibleDesigner() const;
    void changed();
    static void selectPrintCode(QComboBox *list, const Field &code);

    BranchHeaderFooterSetup m_setup;
    /// The designs written to the record and not yet into the design files.
    std::optional<std::array<QByteArray, DesignCount>> m_unappliedDesigns;
    std::array<SectionDesignerPane *, DesignCount> m_designers{};
    QStringList m_mergeFieldList;
};

/// The invoice's header and footer.
class TfrBranchInvHF final : public TfrBaseHeaderFooter
{
    Q_OBJECT

public:
    using TfrBaseHeaderFooter::TfrBaseHeaderFooter;
    BranchHeaderFooterSetup GetSetupInfo() const override;
};

/// The itinerary's header and footer.
class TfrBranchItinHF final : public TfrBaseHeaderFooter
{
    Q_OBJECT

public:
    using TfrBaseHeaderFooter::TfrBaseHeaderFooter;
    BranchHeaderFooterSetup GetSetupInfo() const override;
};

/// The trip statement's header and footer.
class TfrBranchTripStmtHF final : public TfrBaseHeaderFooter
{
    Q_OBJECT

public:
    using TfrBaseHeaderFooter::TfrBaseHeaderFooter;
    BranchHeaderFooterSetup GetSetupInfo() const override;
};

/// The receipt's header and footer.
class TfrBranchRcptHF final : public TfrBaseHeaderFooter
{
    Q_OBJECT

public:
    using TfrBaseHeaderFooter::TfrBaseHeaderFooter;
    BranchHeaderFooterSetup GetSetupInfo() const override;
};

/// The trip proposal's header and footer.
class TfrBranchPropHF final : public TfrBaseHeaderFooter
{
    Q_OBJECT

public:
    using TfrBaseHeaderFooter::TfrBaseHeaderFooter;
    BranchHeaderFooterSetup GetSetupInfo() const override;
};

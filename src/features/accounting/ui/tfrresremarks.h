#pragma once

#include "features/accounting/ui/tfrbaseressettings.h"

#include <array>

class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

/**
 * The remarks page: per remark kind (branch, agent, vendor, client) a grid
 * of the remark rows with a select box and a preview of the selected
 * remarks. Toggling a row adds its remark to the preview or takes it out;
 * the marks reach the remark rows' ALWAYSINCLUDE only on WriteFrameToData,
 * and only after a toggle.
 */
class TfrResRemarks : public TfrBaseResSettings
{
    Q_OBJECT

public:
    enum Kind { Branch, Agent, Vendor, Client };

    explicit TfrResRemarks(QWidget *parent = nullptr);

    QTabWidget *pcRemarks = nullptr;
    std::array<QWidget *, 4> Tabs{};
    std::array<QTableWidget *, 4> Grids{};
    std::array<QPlainTextEdit *, 4> Memos{};

    /// The rows shown; set before DoPrepareFrame.
    PrintRemarkSets Remarks;

    /// Hides the tab of `kind` (receipts have no vendor remarks).
    void HideTab(Kind kind);
    /// The grids from the remark rows; in reprint mode the branch tab goes and the agent tab shows first.
    void DoPrepareFrame() override;
    /// A non-empty remark list of the settings replaces its preview.
    void LoadFrameFromData() override;
    /// After a toggle: each row's ALWAYSINCLUDE is 'Y' when marked, else 'N'.
    void WriteFrameToData() override;
    /// Marks or unmarks grid row `row` of `kind` and follows it in the preview.
    void ToggleRow(Kind kind, int row);
    /// The preview's lines (without a trailing empty line).
    QStringList PreviewLines(Kind kind) const;
    bool Toggled() const { return m_toggled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DataSet *rowsOf(Kind kind) const;
    void fillGrid(Kind kind);
    int kindOfGrid(const QObject *object) const;

    bool m_toggled = false;
    bool m_boxClicked = false;
};

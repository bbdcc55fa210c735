#pragma once

#include "features/templates/ui/sections/placementsetup.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TNumEdit;
class TSDElement;
class TSDGrid;
class TSectionDesigner;

/**
 * The dialog of a grid placeholder: the source table's name ("Grid Name", free text), a "Properties"
 * page with the placement panel, "Max Rows", "Coulmns" and "Tab Order", and a "Fields" page of two
 * field lists ("Field" and "Width") with the buttons that move fields between them; the grid's own
 * dialog gives those no behaviour. Read-only locks the placement and the name.
 */
class TfmGridDesigner : public TfmElementSetup
{
    Q_OBJECT

public:
    /// The source tables offered by name.
    static const QStringList &TableNames();

    explicit TfmGridDesigner(QWidget *parent = nullptr);

    int MaxRows() const;
    void SetMaxRows(int rows);
    int Columns() const;
    void SetColumns(int columns);
    int TabOrder() const;
    void SetTabOrder(int order);
    bool GridNameReadOnly() const { return m_gridNameReadOnly; }
    void SetGridNameReadOnly(bool readOnly);
    void SetReadOnly(bool readOnly) override;

    QLabel *lbGridName = nullptr;
    QComboBox *edGridName = nullptr;
    QTabWidget *pcPages = nullptr;
    TNumEdit *edMaxRows = nullptr;
    TNumEdit *edColumns = nullptr;
    TNumEdit *edTabOrder = nullptr;
    QTableWidget *veAvailFields = nullptr;
    QTableWidget *veSelectedFields = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QToolButton *SpeedButton6 = nullptr;

protected:
    void readValues() override;

private:
    bool m_gridNameReadOnly = false;
};

/// What a grid or list-view designer gives back on OK besides the placement.
struct GridDesignerCounts
{
    int maxRows = 0;
    int tabOrder = 0;
    int columns = 0;
};

/// The hand-over grids and list views share: the read-only locks, the maximum rows and the tab order go into
/// the dialog, which runs (`prepare` first) with the placement hand-over; the counts come back on OK only.
std::optional<GridDesignerCounts> RunGridDesigner(TSDElement &element, TSectionDesigner *designer,
                                                  TfmGridDesigner &dialog, bool readOnly, bool gridNameReadOnly,
                                                  int maxRows, int tabOrder, const std::function<void()> &prepare);

/// The set-up of a grid: caption, placement, maximum rows, tab order and column count in, and back on OK
/// (a negative maximum is stored as 0). Cancel changes nothing.
bool ShowGridSetup(TSDGrid &element, TSectionDesigner *designer, bool readOnly, bool gridNameReadOnly,
                   QWidget *parent, const std::function<void(TfmGridDesigner &)> &prepare = {});

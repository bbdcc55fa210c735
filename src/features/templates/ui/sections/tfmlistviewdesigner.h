#pragma once

#include "features/templates/client/sections/tlistviewfieldsstrings.h"
#include "features/templates/ui/sections/tfmgriddesigner.h"

class TSDListView;

/**
 * The "ListView Desinger": the grid designer's pages over a working copy of a list view's field
 * definitions. The name box offers the definitions' tables; choosing another stores the two lists of
 * the table shown until then and shows the new one, so each table keeps its own edits. "<<", "<", ">",
 * ">>" move fields between the available and the shown list, "U" and "D" reorder the shown list. A
 * width that is not a whole number is refused with its cell focused before anything is stored.
 */
class TfmListViewDesigner : public TfmGridDesigner
{
    Q_OBJECT

public:
    explicit TfmListViewDesigner(QWidget *parent = nullptr);

    /// Copies the definitions in, offers their tables and shows the selected one.
    void LoadFromListViewFields(const TListViewFieldsStrings &fields);
    /// Copies the working copy (lines and selected table) out.
    void SaveToListViewFields(TListViewFieldsStrings &fields) const;
    /// Shows the fields of a table: its shown fields in the right list, the others in the left one.
    void ShowTableFields(const QString &tableName);
    /// Stores the lists into the table shown until now, then shows the table named in the name box; false
    /// (nothing stored, the name box back on the table shown) when a width is not a whole number.
    bool SwitchTable();

    void AllToAvailable();
    void CurrentToAvailable();
    void CurrentToShown();
    void AllToShown();
    void MoveShownUp();
    void MoveShownDown();

public slots:
    void accept() override;

private:
    /// The rows of a list with their widths read; none, with the cell focused and the user told, when a
    /// width is not a whole number.
    std::optional<QList<TListViewFieldsStrings::FieldRow>> readRows(QTableWidget *list);
    void addRow(QTableWidget *list, int row, const QString &displayName, const QString &width);
    void sortAvailable();

    TListViewFieldsStrings m_fields;
    bool m_showing = false;
};

enum class ListViewSetupKind { Designer, Viewer };

/// The set-up of a list view: its definitions, caption, placement, maximum rows and (in the designer) tab
/// order in, and back on OK; Cancel leaves the element as it was. The viewer's item puts its caption into
/// the name box and leaves the tab order alone.
bool ShowListViewSetup(TSDListView &element, TSectionDesigner *designer, bool readOnly, bool gridNameReadOnly,
                       QWidget *parent, const std::function<void(TfmListViewDesigner &)> &prepare = {},
                       ListViewSetupKind kind = ListViewSetupKind::Designer);

#pragma once

#include <QHeaderView>
#include <QStringList>
#include <QTableView>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class DataSet;
class Field;
class TTranslationLookupList;

/// One column a TCDSListView may show: the field and how its text is made.
class TCDSListColumn
{
public:
    /// (definition, text, index): fills `text` for the dataset's current row.
    using GetTextHandler = std::function<void(const TCDSListColumn &column, QString &text, int index)>;

    Qt::Alignment Alignment = Qt::AlignLeft;
    int Tag = 0;
    QString Caption;
    /// Pixels; 0 sizes the column to its header and content in the default layout.
    int Width = 0;
    int ColType = 0;
    GetTextHandler OnGetText;
    /// The field value shown by the first lookup line.
    int LookupStringIndex = 0;
    /// Scratch position while the columns are rebuilt; -1 when not shown.
    int ColSeq = -1;
    const TTranslationLookupList *LookupDictionary = nullptr;

    const QString &FieldName() const { return m_fieldName; }
    /// Also gives an empty caption the field name.
    void SetFieldName(const QString &name);
    /// Lines of texts for an integer field; a non-empty text replaces the
    /// list and sets LookupStringIndex to 1, an empty one changes nothing.
    void SetLookupString(const QString &text);
    bool HasLookupList() const { return m_hasLookupList; }
    const QStringList &LookupStringList() const { return m_lookupStringList; }
    QString DisplayName() const;

private:
    QString m_fieldName;
    QStringList m_lookupStringList;
    bool m_hasLookupList = false;
};

/// The column definitions of one list view.
class TCDSListColumns
{
public:
    TCDSListColumn &Add(const QString &caption, const QString &fieldName, int colType = 0);
    int Count() const { return int(m_items.size()); }
    TCDSListColumn &Items(int index) { return m_items.at(size_t(index)); }
    const TCDSListColumn &Items(int index) const { return m_items.at(size_t(index)); }
    /// The first definition of that field, ignoring case; nullptr when none.
    TCDSListColumn *ColumnByFieldName(const QString &fieldName);
    /// Every field name followed by ",".
    QString CommaList() const;
    void Clear() { m_items.clear(); }

private:
    std::vector<TCDSListColumn> m_items;
};

using TSortByArray = std::array<int, 5>;

/**
 * The read-only list of one dataset's rows that list screens show. Row i is
 * record i + 1. Columns come from the definitions (DefinedColumns()); the
 * layout the user arranged is restored and stored per user under a settings
 * key. The list asks for rows as it paints them: while the dataset still has
 * rows to fetch it claims 10,000 more items than it holds, fetches packets as
 * rows beyond them are wanted, and trims the count at the end. Up to five
 * header columns sort the dataset through one index; typing searches the
 * first sort column (or the first column).
 */
class TCDSListView : public QTableView
{
    Q_OBJECT

public:
    static constexpr int ItemStep = 10000;

    /// (field tag, text): fills the text of a column with no own rule.
    using GetFieldTextHandler = std::function<void(int fieldTag, QString &text)>;

    explicit TCDSListView(QWidget *parent = nullptr);
    ~TCDSListView() override;

    DataSet *Dataset() const { return m_dataSet; }
    /// Binds the dataset; an open one is handled as opened at once.
    void SetDataset(DataSet *dataSet);

    TCDSListColumns &DefinedColumns() { return m_columns; }
    const TCDSListColumns &QueryColFields() const { return m_columns; }
    void SetDefinedColumns(const TCDSListColumns &columns) { m_columns = columns; }

    GetFieldTextHandler OnGetFieldText;
    std::function<void()> OnAfterCreateColumns;

    bool ControlsDisabled() const { return m_controlsDisabled; }
    bool SelectFirstRowOnOpen = false;
    bool AddMissingColumns = false;
    std::set<int> ExcludedColumns;
    bool AllowSort = true;
    bool AutoCreateCols = true;
    TSortByArray SortBy{0, 0, 0, 0, 0};
    QString SearchKey;

    int CurrentRecNo() const { return m_currentRecNo; }
    /// Remembers `recNo` and moves the dataset there.
    void SetCurrentRecNo(int recNo);

    /// Single (the default) or extended row selection.
    void SetMultiSelect(bool multi);
    bool MultiSelect() const;

    int ItemCount() const;
    void SetItemCount(int count);
    /// The definition index shown by visible column `column`; -1 when none.
    int ColumnTag(int column) const;
    int VisibleColumnCount() const;
    int VisibleColumnWidth(int column) const;
    QString VisibleColumnCaption(int column) const;
    /// The selected rows, ascending.
    QList<int> SelectedRows() const;
    void SelectRow(int row);
    int FocusedRow() const;

    void OnOpenDataset();
    void OnCloseDataset();
    void AppendToDataset();
    void DeleteFromDataset(int itemIndex);
    void EnableControls();
    void DisableControls();
    bool SelectNext();
    void SelectPrev();

    /// The text of visible column `column` for the dataset's current row.
    void GetFieldText(int column, QString &text);
    bool FindKey(const QString &key);
    void SortCDS();
    void OnColumnClickProc(int column);

    void LoadColumnSettings(const QString &regKey);
    void SaveColumnSettings(const QString &regKey);
    /// Writes the visible columns; "," quotes every value (inner quotes
    /// doubled), any other delimiter writes them plain. UTF-8, CR LF.
    void ExportToFile(const QString &fileName, bool onlySelected, bool withHeader, const QString &delimiter);
    void BuildRecNoList(bool onlySelected, const QString &fieldName, std::vector<qint64> &recNos);

    /// Reads the rows again (texts of rows already shown may have changed).
    void Repaint();

signals:
    /// A double click on the list while some row is selected.
    void rowDoubleClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyboardSearch(const QString &search) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    class Model;
    class Header;
    class Watcher;
    friend class Model;
    friend class Header;

    struct VisibleColumn
    {
        int tag = 0;
        int width = 50;
        Qt::Alignment alignment = Qt::AlignLeft;
        QString caption;
    };

    void stateChanged();
    void rebuildAfterDrag();
    void setVisibleColumns(std::vector<VisibleColumn> columns);
    void applyColumnWidths();
    /// A column's width as defined, at least its caption's.
    int definedWidth(const TCDSListColumn &definition) const;
    void applyLegacyOrder(const QString &fields, const QString &widths);
    bool ensureRow(int row);
    void fetchUpTo(int row);
    void queueFetch(int row);
    /// Text of visible column `column` at row `row`; the cursor moves only for handlers.
    QString cellText(int row, int column);
    QString columnText(int column, int row);
    void selectOnly(int row);
    int visibleColumnOfTag(int tag) const;
    /// The field visible column `column` shows as it is (no handler, no lookup); nullptr otherwise.
    const Field *plainTextField(int column) const;
    /// The text type-ahead compares at row `row` of visible column `column`, read through `plain` when given:
    /// a stored text in place, any other text made into `made`.
    QStringView searchedText(int row, int column, const Field *plain, QString &made);
    /// A row type-ahead lands on (-1 when none), and whether it starts with the key.
    struct KeyRow
    {
        int row = -1;
        bool equal = false;
    };
    /// Where type-ahead lands for `key` (in capitals) from row `from`: in a list
    /// sorted on the column the first row at or after it, else the first that starts with it.
    KeyRow firstRowFrom(int from, int column, const QString &key, bool sorted);
    /// Whether every row is here in the order of `plain`'s stored text, the first sort key.
    bool rowsInOrderOf(const Field *plain) const;
    /// The first row whose stored text of `field` is at or after `key`, halving the sorted rows.
    int firstStoredAtOrAfter(const Field &field, const QString &key) const;

    DataSet *m_dataSet = nullptr;
    std::unique_ptr<Watcher> m_watcher;
    Model *m_model = nullptr;
    Header *m_header = nullptr;
    TCDSListColumns m_columns;
    std::vector<VisibleColumn> m_visible;
    int m_lastState = 0;
    int m_currentRecNo = -1;
    bool m_controlsDisabled = false;
    bool m_columnsInitialised = false;
    bool m_rebuilding = false;
    bool m_fetchQueued = false;
};

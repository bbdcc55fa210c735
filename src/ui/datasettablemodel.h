#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>

class DataSet;
class Field;

/**
 * A table model over one dataset cursor: one row per row the cursor shows, in
 * its index and filter order, and one column per visible field, in field
 * order. Rows are read by position, so painting never moves the business
 * cursor; only setData() does, to edit the row it writes.
 *
 * Qt::DisplayRole is the field's display text (its get-text handler
 * included), RawValueRole the value for a proxy to sort by, Qt::EditRole the
 * value as text in the fixed form that setData() reads back. The raw value is
 * the held form (see FieldValue) except that money comes as its count of
 * ten-thousandths (qlonglong): Qt's sorting proxy compares types it does not
 * know by their text. The horizontal header shows the display labels.
 *
 * The model follows the dataset's notices: a full reset when the rows change
 * as a whole (open, close, load, filter, index), rows inserted, removed or
 * moved when the dataset tells of them one by one (a post, a delete, rows
 * fetched on demand), so that a view keeps its selection and scroll
 * position, and dataChanged() for the row being edited. While the dataset's controls are
 * disabled the model reads nothing (cells are empty, the row count stays) and
 * enabling them resets it once. Hiding, showing or moving fields sends no
 * notice; call refresh() afterwards.
 *
 * While the dataset has rows still to fetch from its row source, the model
 * answers canFetchMore(), and fetchMore() fetches the next packet. When the
 * source is reading its rows elsewhere and has none ready, fetchMore() asks
 * the source to say when it has, and fetches then.
 *
 * The dataset must outlive the model, or be replaced (setDataSet(nullptr))
 * before it goes.
 */
class DataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        RawValueRole = Qt::UserRole + 1, ///< the value in a form that sorts as the value
    };

    explicit DataSetTableModel(QObject *parent = nullptr);
    ~DataSetTableModel() override;

    DataSet *dataSet() const { return m_dataSet; }
    void setDataSet(DataSet *dataSet);
    /// The field shown in `column`; nullptr when there is none or controls are disabled.
    Field *field(int column) const;
    /// Reads columns and rows again (a reset), unless controls are disabled.
    void refresh();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /// Writes the value through edit and post on the row, moving the cursor to it.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    /// A column title (until the columns are read again).
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    /// setData() failed and the edit was cancelled; `message` is the user's text.
    void editFailed(const QString &message);
    /// Fetching more rows on demand failed; `message` is the user's text.
    void fetchFailed(const QString &message);

private:
    class Listener;

    // How the model's rows map onto the dataset's between the begin and the
    // end of an insert, remove or move: the dataset has changed already,
    // while the view must still see the rows as they were.
    struct Pending
    {
        enum class Kind { None, Insert, Remove, Move } kind = Kind::None;
        int first = 0;
        int count = 0; // rows inserted or removed; for a move, the row's new place
    };

    void reset();
    void readLayout();
    void rowEdited(const Field *field);
    void rowsInserted(int first, int last);
    void rowsRemoved(int first, int last);
    void rowMoved(int from, int to);
    void rowsReady();
    bool canRead() const;
    /// The dataset row shown at model row `row`; -1 for a row being removed.
    int dataSetRow(int row) const;

    DataSet *m_dataSet = nullptr;
    std::unique_ptr<Listener> m_listener;
    // Names and labels of the visible fields, kept so that nothing needs the
    // dataset between resets (its fields go away when it closes).
    QStringList m_fieldNames;
    QStringList m_labels;
    int m_rowCount = 0;
    Pending m_pending;
    bool m_fetchWanted = false;
    bool m_announcing = false;
};

#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QStringList>

#include <functional>

class DataSet;
class QAction;
class QGroupBox;
class QPushButton;
class QTableView;
class TDMBaseLocalDatasnap;

/**
 * The record lookup dialog: filter fields built from descriptors
 * ("<type>;<parameter>;<options>;<caption>", type S text, D date text,
 * I whole number, F decimal, B yes/no; the option UPPER upper-cases a text),
 * a Search button that runs the module's query with the filled fields as
 * parameters, and a grid of the display columns ("<field>;<title>", the first
 * being the record number) from which OK takes the current row.
 */
class TfmVlLookupRecord : public QDialog
{
    Q_OBJECT

public:
    explicit TfmVlLookupRecord(QWidget *parent = nullptr);
    ~TfmVlLookupRecord() override;

    qint64 RecordNo() const { return m_recordNo; }
    QStringList DisplayColumns() const { return m_displayColumns; }
    void SetDisplayColumns(const QStringList &columns) { m_displayColumns = columns; }
    QString SortBy() const { return m_sortBy; }
    void SetSortBy(const QString &fields) { m_sortBy = fields; }
    std::function<void(TDMBaseLocalDatasnap &)> OnSetParams;
    std::function<void(DataSet &)> AfterOpen;

    /// Builds the filter fields; nothing is shown yet.
    void SetUpFilters(TDMBaseLocalDatasnap *dataset, const QStringList &filters, const QString &parentLinkName,
                      qint64 parentLinkNo);
    /// SetUpFilters, then the dialog modally; true when the user confirmed a row.
    bool ShowFilters(TDMBaseLocalDatasnap *dataset, const QStringList &filters, const QString &parentLinkName,
                     qint64 parentLinkNo);

    /// Runs the query with the filled fields (a parameter the query lacks throws).
    void Search();
    /// The editor of filter `index` (a QLineEdit, TNumEdit, TDecimalEdit or QComboBox).
    QWidget *FilterEditor(int index) const { return m_editors.value(index); }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *SearchButton() const { return m_search; }
    QTableView *Results() const { return m_grid; }

private:
    void takeCurrentRow();

    qint64 m_recordNo = -1;
    TDMBaseLocalDatasnap *m_dataset = nullptr;
    QString m_parentLinkName;
    qint64 m_parentLinkNo = 0;
    QStringList m_filters;
    QStringList m_displayColumns;
    QString m_sortBy;
    QList<QWidget *> m_editors;
    QGroupBox *m_filterGroup = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_search = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

/**
 * An edit holding the number of a record chosen from a query, showing a text
 * for it; its button opens the lookup dialog over the same query. Backspace
 * or Delete on a held record asks "Clear value to ?".
 */
class TVlLookupRecord : public QLineEdit
{
    Q_OBJECT

public:
    explicit TVlLookupRecord(QWidget *parent = nullptr);

    qint64 RecordNo() const { return m_recordNo; }
    /**
     * 0 or -1 empties the edit without a query; another number is looked up
     * by "LookupValue": found, the text is the OnAfterSetRecordNo text (else
     * the row's first field); not found, the edit is emptied and a positive
     * number throws "Invalid Record Number".
     */
    void SetRecordNo(qint64 recordNo);
    bool FoundRecordNo() const { return m_foundRecordNo; }
    qint64 FilterLinkNo() const { return m_filterLinkNo; }
    /// The lookup button is shown only for a parent record (above 0).
    void SetFilterLinkNo(qint64 linkNo);
    QString FilterLinkName() const { return m_filterLinkName; }
    void SetFilterLinkName(const QString &name) { m_filterLinkName = name; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    QString LookupFilterCaption() const { return m_caption; }
    void SetLookupFilterCaption(const QString &caption) { m_caption = caption; }
    QStringList LookupFilterFields() const { return m_filters; }
    void SetLookupFilterFields(const QStringList &filters) { m_filters = filters; }
    QStringList DisplayColumns() const { return m_displayColumns; }
    void SetDisplayColumns(const QStringList &columns) { m_displayColumns = columns; }
    QString SortBy() const { return m_sortBy; }
    void SetSortBy(const QString &fields) { m_sortBy = fields; }
    TDMBaseLocalDatasnap *Dataset() const { return m_dataset; }
    void SetDataset(TDMBaseLocalDatasnap *dataset) { m_dataset = dataset; }
    QAction *Button() const { return m_button; }

    std::function<void(QString &)> OnAfterSetRecordNo;
    std::function<void(TDMBaseLocalDatasnap &)> OnSetParams;
    std::function<void(DataSet &)> AfterOpen;

    /// Opens the lookup dialog: OK takes its record, Cancel re-reads the one held.
    void Lookup();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void clearRecord();

    qint64 m_recordNo = -1;
    qint64 m_filterLinkNo = 0;
    bool m_foundRecordNo = false;
    bool m_readOnly = false;
    QString m_filterLinkName;
    QString m_caption;
    QStringList m_filters;
    QStringList m_displayColumns;
    QString m_sortBy;
    TDMBaseLocalDatasnap *m_dataset = nullptr;
    QAction *m_button = nullptr;
};

#pragma once

#include "data/dataset/fieldtype.h"
#include "render/renderengine.h"
#include "render/reportfont.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DataSet;
class TReportTable;
class TTranslationLookupList;

/**
 * One column of a report table: the field it shows, its heading, its width, how a row's
 * field becomes its text, and its sums. Money is whole cents in IntValue and the totals.
 */
class TReportTableColumn
{
public:
    using PrintEvent = std::function<void(TReportTable &, TReportTableColumn &)>;
    using SetTextEvent = std::function<void(TReportTable &, TReportTableColumn &, QString &)>;
    using SetIntEvent = std::function<void(TReportTable &, TReportTableColumn &, qint64 &)>;
    using SetFloatEvent = std::function<void(TReportTable &, TReportTableColumn &, double &)>;

    /// Draws the column itself instead of the standard output.
    PrintEvent OnColumnPrint;
    SetTextEvent OnColumnSetFieldValue;
    SetIntEvent OnColumnSetFieldIntValue;
    SetFloatEvent OnColumnSetFieldFloatValue;

    /// The display texts chosen by the field's whole-number value; none when not set.
    const std::optional<QStringList> &LookupStringList() const { return m_lookupStringList; }
    /// The lines of `text` become the lookup list, the value 1 showing the first; empty changes nothing.
    void SetLookupString(const QString &text);
    /// The field value that shows the first line of the lookup list.
    int LookupStringIndex = 0;
    /// Translates the field's text; not owned.
    const TTranslationLookupList *LookupDictionary = nullptr;

    /// The field name in upper case: the key FindColumn looks for.
    QString Name;
    /// May hold several lines separated by line breaks.
    QString Heading;
    QString FieldName;
    /// A number pattern, a date pattern or an edit mask, by the column's type.
    QString DisplayFormat;
    /// Left edge in inches from the left margin plus the table's indent (set by the layout).
    double Position = 0;
    double ActualWidth = 0;
    double DesiredWidth = 0;
    /// The gap after the column in inches.
    double Padding = 0;
    ColumnJustification Justification = ColumnJustification::Left;
    /// The font of the column's text; none means the report's font with FontStyle. Not owned.
    const ReportFont *Font = nullptr;
    int FontStyle = NoStyle;
    /// Neither laid out nor printed; its value and totals are still computed.
    bool Hidden = false;
    bool WordWrap = false;
    /// The row's value was set explicitly and is not fetched.
    bool ValueAssigned = false;
    /// Takes a share of spare page width.
    bool Stretch = false;
    /// May be narrowed when the table is too wide.
    bool Shrink = true;
    bool PrintSubTotal = false;
    bool PrintGrandTotal = false;
    QString StrValue;
    /// Whole cents for a currency column.
    qint64 IntValue = 0;
    double FloatValue = 0;
    /// ftInteger, ftCurrency, ftFloat, ftDateTime, or any other for text.
    FieldType Type = ftUnknown;
    qint64 SubTotal = 0, GrandTotal = 0;
    double SubTotalFloat = 0, GrandTotalFloat = 0;
    bool BlankZero = false;
    bool BlankNull = false;

    /// The text as given; numeric columns also read it as a number typed on screen ("12.50" is 1250).
    void SetValue(const QString &value);
    /// Cents shown "#,##0.00" for a currency column, else the decimal text.
    void SetIntValue(qint64 value);
    /// The value times 100 in DisplayFormat when there is one, else its general text.
    void SetFloatValue(double value);
    /// The row value emptied (text, numbers, the assigned mark).
    void ClearRowValue();
    bool IsNumeric() const { return Type == ftInteger || Type == ftCurrency || Type == ftFloat; }
    /// A whole-number value as a source other than the dataset gives it: the decimal text
    /// without a format, cents divided by 100 for currency, else the value in DisplayFormat.
    QString IntText(qint64 value) const;

private:
    std::optional<QStringList> m_lookupStringList;
};

/**
 * A band of rows of a table-based report, fed by a dataset or by its events, printed
 * through its columns. Laying it out and printing it is the report's work.
 */
class TReportTable
{
public:
    using PrintEvent = std::function<void(TReportTable &)>;
    using AnswerEvent = std::function<bool(TReportTable &)>;
    using SetTextEvent = std::function<void(TReportTable &, TReportTableColumn &, QString &)>;

    TReportTable(const QString &name, DataSet *dataset);
    TReportTable(const TReportTable &) = delete;
    TReportTable &operator=(const TReportTable &) = delete;
    ~TReportTable();

    PrintEvent OnBeforePrintRow, OnAfterPrintRow, OnBeforePrintTable, OnAfterPrintTable;
    /// Replaces the dataset's step to its next record.
    PrintEvent OnNextRecord;
    /// Supplies the text of any column that has no value source of its own.
    SetTextEvent OnRowSetFieldValue;
    /// Replaces the dataset's end test: true when there are no more rows.
    AnswerEvent OnGetTableEOF;
    /// False skips the current row.
    AnswerEvent OnValidateRow;
    PrintEvent OnBeforePrintSubTotals, OnPrintSubTotals;
    /// False skips the whole table.
    AnswerEvent OnValidateTable;

    /// The fill colour (0x00BBGGRR) of a band behind every printed row line; 0 none.
    unsigned Shading = 0;
    QString Name;
    std::vector<std::unique_ptr<TReportTableColumn>> Columns;
    /// The rows; not owned; may be none.
    DataSet *Dataset = nullptr;
    /// The table whose rows this table details; none for a top-level table.
    TReportTable *ParentTable = nullptr;
    bool Hidden = false;
    /// Inches added to the left margin for this table's columns.
    double Indent = 0;
    /// Blank lines before the table (or its single row) and after each row.
    int RowsBefore = 0, RowsAfter = 0;
    /// A title line printed instead of the column headings.
    QString Heading;
    /// When the headings print: 0 never, 1 at the top of every page, 2 once when the table
    /// starts, 3 when the table starts together with those of its child tables.
    int PrintHeader = 0;
    /// Copied to new columns; none means the report's font.
    std::unique_ptr<ReportFont> Font;
    int FontStyle = NoStyle;
    bool PrintSubTotal = false, PrintGrandTotal = false;
    int RowsPrinted = 0;
    /// A new page before every row but the first.
    bool PageBreakOnNewRow = false;

    /// Appends a column; a heading with "%" has its keys substituted; padding 0 means 0.1 inch.
    TReportTableColumn &AddColumn(const QString &fieldName, const QString &heading, double width,
                                  const QString &displayFormat, ColumnJustification justification, bool wordWrap,
                                  double padding, bool stretch, FieldType type, bool printSubTotal);
    TReportTableColumn &AddIntegerColumn(const QString &fieldName, const QString &heading, double width,
                                         bool printSubTotal);
    /// A date column never shrinks.
    TReportTableColumn &AddDateColumn(const QString &fieldName, const QString &heading, double width);
    /// Cents shown "#,##0.00"; a currency column never shrinks.
    TReportTableColumn &AddCurrencyColumn(const QString &fieldName, const QString &heading, double width,
                                          bool printSubTotal);
    /// Rates and other decimals that are not money, which takes a currency column.
    TReportTableColumn &AddFloatColumn(const QString &fieldName, const QString &heading, double width,
                                       bool printSubTotal);
    TReportTableColumn &AddWordWrapColumn(const QString &fieldName, const QString &heading, double width,
                                          bool stretch);
    /// Half an inch wide, "##0.0%".
    TReportTableColumn &AddPercentageColumn(const QString &fieldName, const QString &heading);

    /// The column of that name in any case; raises "Column Not Found: " and the upper-cased name.
    TReportTableColumn &FindColumn(const QString &name) const;
    void SetColumnValue(const QString &name, const QString &value);
    void SetColumnIntValue(const QString &name, qint64 value);
    void SetColumnFloatValue(const QString &name, double value);
    /// Fetches the column's text for the current row from the first value source there is.
    void SetFieldValue(TReportTableColumn &column);
    QString GetFieldValue(const TReportTableColumn &column) const { return column.StrValue; }
    /// Every column takes the table's font.
    void SetFont();
    void SetFontStyle(int fontStyle);

    /// No more rows: OnGetTableEOF when set, else the dataset's end; true without a dataset.
    bool Eof() const;
    void Next();
    bool ValidateRow();
    /// Whether the table prints at all: some row from the current one on is valid. The
    /// dataset's position is kept.
    bool DoValidateTable();
    /// Row values and sub-totals cleared (grand totals kept), then OnBeforePrintTable.
    void DoBeforePrintTable();
    void DoBeforePrintRow();
    void DoAfterPrintRow();
    void DoAfterPrintTable();

private:
    void setFieldValueFromDataset(TReportTableColumn &column);
};

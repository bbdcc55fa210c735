#pragma once

#include "client/tdmlocalbasedataset.h"

#include <QString>
#include <QStringList>

/**
 * Client base of the modules that feed a report: its queries can always be cancelled, and its
 * rows export as a mail-merge text file (a header line of upper-cased captions, then one line
 * per row). Each step of the export can be replaced by a module: the column specification
 * (empty here: every visible field but the nested datasets), the dataset exported (the main
 * one), how a value, the header and a row read, and when the export ends (a module that
 * exports a detail dataset moves its master on there).
 */
class TDMLocalBaseDatasetReport : public TDMLocalBaseDataset
{
public:
    explicit TDMLocalBaseDatasetReport(TDMAppServerClient *ParamDMAppServerClient);

    /// The base preparation, then "allowCancel" set.
    void PrepareQuery() override;

    /// The separator of the program's merge files: a tab, where values stand bare ("," quotes them).
    static QString MergeSeparator();

    /// The text of `FieldName` on the current row: empty for null, "0.00" for currency and float, else up to its first line end.
    virtual void FormatFieldValue(DataSet &DataSet, const QString &FieldName, QString &Text,
                                  const QString &TypeOverride = {});
    virtual void BuildMergeHeader(DataSet &DataSet, QString &Line);
    /// The line of the current row (or of `Values`, trimmed, when given); the dataset then moves to its next row.
    virtual void BuildMergeRow(DataSet &DataSet, const QStringList &Values, QString &Line);
    /// "FIELD[:TYPE][\Caption]" items separated by tabs, or by commas (quoted when they hold one).
    virtual QString GetMergeColumns() { return {}; }
    virtual DataSet &GetMergeDataset() { return MainCDS(); }
    /**
     * Whether the export is done: not while `DataSet` (the merge dataset when none) has rows left;
     * then a given detail dataset moves on and its end decides; else the export of the main
     * dataset ends, and the export of a detail moves the main dataset on.
     */
    virtual bool MergeAtEnd(DataSet *DataSet, ::DataSet *DetailDataSet = nullptr);
    /**
     * Writes the header and, from the first row of `Dataset` (the merge dataset when none) on,
     * one line per row into `FileName`. The file keeps what was written also when a row fails,
     * and the failure goes on to the caller; a file that cannot be written raises.
     */
    void GenerateMailmerge(const QString &FileName, ::DataSet *Dataset = nullptr);

    /// The separator this module's lines are joined with; MergeSeparator() unless a caller sets another.
    QString Separator = MergeSeparator();
};

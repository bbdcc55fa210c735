/*
 * Exports a dataset as mail-merge text, one header line and then one line per row, with formatting
 * and joining left to MailMergeExport. GenerateMailmerge drives the loop: MergeAtEnd decides
 * whether to go on, and BuildMergeRow writes a line and moves the dataset forward. The loop itself
 * never calls next(), so the two virtual methods must provide all the movement between them.
 * Header and rows read GetMergeColumns and Separator separately, so neither should change during
 * an export.
 */
#include "client/tdmlocalbasedatasetreport.h"

#include "client/mailmergeexport.h"
#include "data/dataset/field.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

TDMLocalBaseDatasetReport::TDMLocalBaseDatasetReport(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseDataset(ParamDMAppServerClient)
{
}

void TDMLocalBaseDatasetReport::PrepareQuery()
{
    TDMLocalBaseDataset::PrepareQuery();
    ParamByName(QStringLiteral("allowCancel")).setValue(true);
}

QString TDMLocalBaseDatasetReport::MergeSeparator()
{
    return MailMergeExport::DefaultSeparator();
}

void TDMLocalBaseDatasetReport::FormatFieldValue(DataSet &DataSet, const QString &FieldName, QString &Text,
                                                 const QString &TypeOverride)
{
    Text = MailMergeExport::FormatFieldValue(DataSet.fieldByName(FieldName), TypeOverride);
}

void TDMLocalBaseDatasetReport::BuildMergeHeader(DataSet &DataSet, QString &Line)
{
    Line = MailMergeExport::HeaderLine(DataSet, MailMergeExport::ParseColumns(GetMergeColumns()), Separator);
}

// Given `Values` replace the fields entirely: they bypass FormatFieldValue and the column list,
// but the dataset still advances.
void TDMLocalBaseDatasetReport::BuildMergeRow(DataSet &DataSet, const QStringList &Values, QString &Line)
{
    QStringList texts;
    if (!Values.isEmpty()) {
        // Carriage returns go first, then outer white space, so " Smith\r\n" becomes "Smith".
        for (const QString &value : Values)
            texts << QString(value).remove(u'\r').trimmed();
    } else {
        const QList<MailMergeExport::Column> columns = MailMergeExport::ParseColumns(GetMergeColumns());
        if (columns.isEmpty()) {
            for (int i = 0; i < DataSet.fieldCount(); ++i) {
                const Field &field = DataSet.field(i);
                if (field.isVisible() && field.dataType() != ftDataSet) {
                    QString text;
                    FormatFieldValue(DataSet, field.fieldName(), text);
                    texts << text;
                }
            }
        } else {
            for (const MailMergeExport::Column &column : columns) {
                QString text;
                FormatFieldValue(DataSet, column.fieldName, text, column.typeName);
                texts << text;
            }
        }
    }
    Line = MailMergeExport::JoinValues(texts, Separator);
    // GenerateMailmerge relies on this step; an override that leaves it out would write the same
    // row again and again.
    DataSet.next();
}

// This is more than a test: once the rows are used up, it moves a detail or the main dataset, so
// call it once per loop turn. The parameter `DataSet` hides the type of that name, hence
// `::DataSet`.
bool TDMLocalBaseDatasetReport::MergeAtEnd(DataSet *DataSet, ::DataSet *DetailDataSet)
{
    ::DataSet &rows = DataSet ? *DataSet : GetMergeDataset();
    if (!rows.eof())
        return false;
    if (DetailDataSet) {
        DetailDataSet->next();
        return DetailDataSet->eof();
    }
    if (&rows == &MainCDS())
        return true;
    // If the exported dataset follows its master, and the main rows have 2 and 0 details, two
    // lines are written, the main dataset moves to its second row, and the next call moves it past
    // the end and answers true.
    MainCDS().next();
    return MainCDS().eof();
}

void TDMLocalBaseDatasetReport::GenerateMailmerge(const QString &FileName, ::DataSet *Dataset)
{
    ::DataSet &rows = Dataset ? *Dataset : GetMergeDataset();
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw Exception(QCoreApplication::translate("TDMLocalBaseDatasetReport", "The file \"%1\" could not be written.")
                            .arg(FileName));
    QTextStream out(&file);
    // The stream buffers its text, so a failed write may show only after the flush; both stream
    // and file are then checked.
    auto written = [&out, &file, &FileName] {
        out.flush();
        if (out.status() != QTextStream::Ok || file.error() != QFileDevice::NoError)
            throw Exception(QCoreApplication::translate("TDMLocalBaseDatasetReport",
                                                        "The file \"%1\" could not be written.")
                                .arg(FileName));
    };
    try {
        QString line;
        BuildMergeHeader(rows, line);
        out << line << u'\n';
        rows.first();
        while (!MergeAtEnd(&rows)) {
            // A detail dataset may stand at its end while its master moves on.
            if (rows.eof())
                continue;
            BuildMergeRow(rows, {}, line);
            out << line << u'\n';
        }
    } catch (...) {
        // The lines written so far stay in the file.
        out.flush();
        throw;
    }
    // Checked only on the success path, so that a row's own exception is not replaced by a write
    // error.
    written();
}

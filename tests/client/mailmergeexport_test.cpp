/*
 * Checks the text file that the mail merge export writes for a small dataset, once per combination
 * of separator and field specification. One helper builds the rows, another exports them to a
 * temporary directory and reads the lines back. Without a specification the visible fields are
 * exported under their captions; with one, its own fields, order and types decide.
 */
#include "client/mailmergeexport.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// Two invoices: a name with a comma and a quote, an amount in hundredths, a memo of two lines,
/// a hidden key and nested rows, none of which is exported.
void invoices(DataSet &rows)
{
    FieldDefs defs;
    defs.add(QStringLiteral("InvoiceNo"), ftLargeint);
    defs.add(QStringLiteral("ClientName"), ftString, 80);
    defs.add(QStringLiteral("Total"), ftCurrency);
    defs.add(QStringLiteral("Remarks"), ftMemo);
    defs.add(QStringLiteral("Booking"), ftDataSet);
    defs.childDefs(4)->add(QStringLiteral("BookingNo"), ftLargeint);
    rows.setFieldDefs(defs);
    rows.createDataSet();
    // Hidden fields are left out only when no specification is given; the cases that name
    // InvoiceNo still export it.
    rows.fieldByName(QStringLiteral("InvoiceNo")).setVisible(false);
    rows.fieldByName(QStringLiteral("ClientName")).setDisplayLabel(QStringLiteral("Client"));
    // Currency values are whole hundredths, so 123456 is exported as 1234.56 and -5 as -0.05. As a
    // STRING field the same value stays 123456.
    const struct
    {
        qint64 key;
        const char *name;
        qint64 total;
        const char *remarks;
    } values[] = {{7, "Smith, \"Jo\"", 123456, "first line\r\nsecond line"}, {8, "Ann", -5, nullptr}};
    for (const auto &v : values) {
        rows.append();
        rows.fieldByName(QStringLiteral("InvoiceNo")).setValue(v.key);
        rows.fieldByName(QStringLiteral("ClientName")).setValue(QString::fromUtf8(v.name));
        rows.fieldByName(QStringLiteral("Total")).setValue(v.total);
        // Without remarks the field is never set, which must give an empty last column and not a
        // missing one.
        if (v.remarks)
            rows.fieldByName(QStringLiteral("Remarks")).setValue(QString::fromUtf8(v.remarks));
        rows.post();
    }
}

// The directory is deleted on return, so the file is read in full first. Text mode turns line ends
// into a single newline, and empty parts are skipped to drop the one after the last line.
QStringList exportedLines(DataSet &rows, const QString &specification, const QString &separator)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("merge.txt"));
    EXPECT_TRUE(MailMergeExport::Generate(fileName, rows, specification, separator));
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(MailMergeExport, TheRowsAreExportedWithTheirCaptionsBareOrQuoted)
{
    DataSet rows;
    invoices(rows);
    struct Case
    {
        const char *what;
        QString specification;
        QString separator;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"tab: the visible fields bare, currency in units, a memo's first line", {}, QStringLiteral("\t"),
         {"CLIENT\tTOTAL\tREMARKS", "Smith, \"Jo\"\t1234.56\tfirst line", "Ann\t-0.05\t"}},
        {"comma: every value quoted, its quotes doubled", {}, QStringLiteral(","),
         {"\"CLIENT\",\"TOTAL\",\"REMARKS\"", "\"Smith, \"\"Jo\"\"\",\"1234.56\",\"first line\"",
          "\"Ann\",\"-0.05\",\"\""}},
        {"a specification: its fields, types and captions", QStringLiteral("InvoiceNo,Total:STRING\\Amount,ClientName"),
         QStringLiteral("\t"), {"INVOICENO\tAMOUNT\tCLIENTNAME", "7\t123456\tSmith, \"Jo\"", "8\t-5\tAnn"}},
        {"a tab specification may hold commas in captions", QStringLiteral("Total:CURRENCY\\Sum, due\tInvoiceNo"),
         QStringLiteral(","), {"\"SUM, DUE\",\"INVOICENO\"", "\"1234.56\",\"7\"", "\"-0.05\",\"8\""}},
    };
    // The same rows serve every case, so an export must start at the first row wherever the one
    // before it left the cursor.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(exportedLines(rows, c.specification, c.separator), c.expected);
    }
}

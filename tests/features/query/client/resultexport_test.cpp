/*
 * Checks the text export of result rows by writing to memory and, for most cases, parsing the
 * output again with a small independent reader. The fixture supplies three awkward rows: quotes,
 * commas, line breaks, an accented letter and a formula-like name. Display texts come from
 * functions the features register, so registration must precede any export. Further tests cover
 * row selection, failed writes, output beyond one write, unposted edits and single field values.
 */
#include "features/query/client/resultexport.h"

#include "features/activities/client/activityexporttexts.h"
#include "features/profiles/client/profileexporttexts.h"
#include "features/rescards/client/rescardexporttexts.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "platform/exception.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// A minimal RFC 4180 reader: the fields of each record.
QList<QStringList> readDelimited(const QString &text, QChar delimiter)
{
    // Three levels build up: characters into field, fields into record, records into the result.
    // Only a CR LF pair outside quotes closes a record; a lone line feed is ordinary text.
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote stands for one, and the extra increment consumes its
            // partner: "a""b" reads as a"b. This test must precede the single-quote test, or the
            // field would end too early.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"')
                field += text.at(++i);
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == delimiter) {
            record << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            record << field;
            records << record;
            record.clear();
            field.clear();
            // Steps over the line feed that belongs to this carriage return.
            ++i;
        } else {
            field += c;
        }
    }
    // A last record without its CR LF is not returned, so a writer that left out the final line
    // end would fail the record comparison.
    return records;
}

} // namespace

class ResultExportTest : public ::testing::Test
{
protected:
    // The column texts the features register at start-up.
    static void SetUpTestSuite()
    {
        RegisterProfileExportTexts();
        RegisterActivityExportTexts();
        RegisterRescardExportTexts();
    }

    void SetUp() override
    {
        // Runs before each test, so edits, handlers and added rows in one test do not reach the
        // next.
        FieldDefs defs;
        defs.add("PROFILETYPE_LINKCODE", ftString, 1);
        defs.add("SERVICEPROVIDERONLY", ftString, 1);
        defs.add("NAME", ftString, 60);
        defs.add("BILLTOADDRESS", ftMemo);
        defs.add("BALANCE", ftInteger);
        rows.setFieldDefs(defs);
        rows.createDataSet();
        // These three rows are numbers 0, 1 and 2 in the row lists the tests pass to Write.
        addRow("I", "N", "Smith, \"Jr\" é", "1 Main St\r\nSuite 4\r\nMiami, FL 33101", -12);
        addRow("V", "S", "=1+1", "", 7);
        addRow("C", "N", "Line one\nline two", "", 0);
    }

    void addRow(const char *type, const char *spOnly, const QString &name, const char *billTo, int balance)
    {
        rows.append();
        rows.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).setAsString(QLatin1String(type));
        rows.fieldByName(QStringLiteral("SERVICEPROVIDERONLY")).setAsString(QLatin1String(spOnly));
        rows.fieldByName(QStringLiteral("NAME")).setAsString(name);
        rows.fieldByName(QStringLiteral("BILLTOADDRESS")).setAsString(QLatin1String(billTo));
        rows.fieldByName(QStringLiteral("BALANCE")).setAsInteger(balance);
        rows.post();
    }

    QList<ResultExportWriter::Column> shownColumns()
    {
        // Columns point at fields of the fixture's dataset, which must therefore outlive the
        // writer. The heading "-Balance" starts with a minus on purpose, to show that headings are
        // guarded like cell texts.
        return {{&rows.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")), QStringLiteral("Type")},
                {&rows.fieldByName(QStringLiteral("NAME")), QStringLiteral("Name")},
                {&rows.fieldByName(QStringLiteral("BILLTOADDRESS")), QStringLiteral("Bill To")},
                {&rows.fieldByName(QStringLiteral("BALANCE")), QStringLiteral("-Balance")}};
    }

    DataSet rows;
};

TEST_F(ResultExportTest, a_csv_parser_reads_back_what_the_grid_shows)
{
    for (QChar delimiter : {QChar(u','), QChar(u'\t')}) {
        SCOPED_TRACE(delimiter == u',' ? "comma" : "tab");
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ResultExportWriter writer(rows, shownColumns(), delimiter);
        // The heading line is written but not counted, so the result is 3.
        EXPECT_EQ(writer.Write(out, true), 3);
        const QList<QStringList> records = readDelimited(QString::fromUtf8(out.data()), delimiter);
        const QList<QStringList> expected{
            {"Type", "Name", "Bill To", "'-Balance"},
            {"L", "Smith, \"Jr\" é", "1 Main St Suite 4 Miami, FL 33101", "-12"},
            {"S", "'=1+1", "", "7"},
            {"C", "Line one\nline two", "", "0"},
        };
        EXPECT_EQ(records, expected);
    }
}

TEST_F(ResultExportTest, only_the_chosen_rows_in_their_order_and_a_failed_write_is_reported)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // mid(1, 1) keeps the Name column alone.
    ResultExportWriter writer(rows, shownColumns().mid(1, 1), u',');
    // Row 2 is written before row 0: the list sets the order as well as the choice.
    EXPECT_EQ(writer.Write(out, false, QList<int>{2, 0}), 2);
    // The bytes c3 a9 are é in UTF-8. Both fields need quotes, one for its line feed and the other
    // for its comma and inner quotes.
    EXPECT_EQ(out.data(), QByteArray("\"Line one\nline two\"\r\n\"Smith, \"\"Jr\"\" \xc3\xa9\"\r\n"));

    QTemporaryDir dir;
    QFile readOnly(dir.filePath(QStringLiteral("export.txt")));
    // Opening for writing creates the file; it is then reopened read-only so that the write must
    // fail.
    ASSERT_TRUE(readOnly.open(QIODevice::WriteOnly));
    readOnly.close();
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    EXPECT_THROW(writer.Write(readOnly, true), Exception);
}

TEST_F(ResultExportTest, a_long_export_keeps_every_row_across_its_writes_and_a_handlers_text_wins)
{
    // Enough rows for several writes of gathered lines, with a multi-byte character in each.
    for (int i = 0; i < 5000; ++i)
        addRow("C", "N", QStringLiteral("Müller, row %1").arg(i), "", i);
    // The field's own text handler changes only the Müller rows, so the three fixture rows show
    // that other texts pass through unchanged.
    rows.fieldByName(QStringLiteral("NAME")).setOnGetText([](const Field &field, QString &text, bool) {
        text = field.asString().startsWith(u"Müller") ? field.asString().toUpper() : field.asString();
    });
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ResultExportWriter writer(rows, shownColumns().mid(1, 1), u',');
    EXPECT_EQ(writer.Write(out, false), 5003);
    // Makes sure the output is long enough for the test to mean something: a four-digit row takes
    // 21 bytes, so 5000 rows come to roughly 100 KB.
    ASSERT_GT(out.data().size(), 64 * 1024);
    const QList<QStringList> records = readDelimited(QString::fromUtf8(out.data()), u',');
    ASSERT_EQ(records.size(), 5003);
    EXPECT_EQ(records[0], QStringList{QStringLiteral("Smith, \"Jr\" é")});
    // Offset 3 skips the fixture rows. FAIL leaves at the first mismatch instead of reporting
    // thousands.
    for (int i = 0; i < 5000; ++i) {
        if (records[3 + i] != QStringList{QStringLiteral("MÜLLER, ROW %1").arg(i)})
            FAIL() << "row " << i << ": " << records[3 + i].join(u'|').toStdString();
    }
}

TEST_F(ResultExportTest, a_row_being_edited_is_written_with_its_edits)
{
    rows.first();
    // The edit is never posted, so the writer has to take "Jones" from the row as it is being
    // edited.
    rows.edit();
    rows.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Jones"));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ResultExportWriter writer(rows, shownColumns().mid(1, 1), u',');
    EXPECT_EQ(writer.Write(out, false, QList<int>{0, 1}), 2);
    // Neither text holds a delimiter, quote or line break, so no quotes are added.
    EXPECT_EQ(out.data(), QByteArray("Jones\r\n'=1+1\r\n"));
}

TEST(ResultExportTexts, the_features_columns_are_written_in_their_words)
{
    // This test has no fixture and registers the texts itself. In a process where the fixture's
    // suite has already run, this is a repeated registration and has to be accepted.
    RegisterProfileExportTexts();
    RegisterActivityExportTexts();
    RegisterRescardExportTexts();
    FieldDefs defs;
    defs.add("ACTTYPE_LINKNO", ftInteger);
    defs.add("PRIORITY", ftInteger);
    defs.add("PRIVATE", ftString, 1);
    defs.add("SHIPTOADDRESS", ftMemo);
    defs.add("CREATEAGENT_LINKNO", ftLargeint);
    defs.add("PRIMARYAGENT_LINKNO", ftLargeint);
    defs.add("PRIMAGT1_NAMEUPPER", ftString, 60);
    DataSet rows;
    rows.setFieldDefs(defs);
    rows.createDataSet();
    rows.append();
    rows.fieldByName(QStringLiteral("ACTTYPE_LINKNO")).setAsInteger(2);
    rows.fieldByName(QStringLiteral("PRIORITY")).setAsInteger(0);
    rows.fieldByName(QStringLiteral("PRIVATE")).setAsString(QStringLiteral("1"));
    rows.fieldByName(QStringLiteral("SHIPTOADDRESS")).setAsString(QStringLiteral("1 Main St\r\nMiami"));
    rows.fieldByName(QStringLiteral("CREATEAGENT_LINKNO")).setAsLargeInt(42);
    rows.fieldByName(QStringLiteral("PRIMARYAGENT_LINKNO")).setAsLargeInt(7);
    rows.fieldByName(QStringLiteral("PRIMAGT1_NAMEUPPER")).setAsString(QStringLiteral("JONES/ANN"));
    rows.post();

    // No columns are needed, because FieldValue is asked directly.
    ResultExportWriter writer(rows, {}, u',');
    // Stands in for a name look-up by number, so 42 becomes "Agent 42".
    writer.SetProfileNameOf([](qint64 profileNo) { return QStringLiteral("Agent %1").arg(profileNo); });
    const struct
    {
        const char *field;
        QString text;
    } cases[] = {{"ACTTYPE_LINKNO", QStringLiteral("M")},
                 {"PRIORITY", QStringLiteral("High")},
                 {"PRIVATE", QStringLiteral("Yes")},
                 {"SHIPTOADDRESS", QStringLiteral("1 Main St Miami")},
                 {"CREATEAGENT_LINKNO", QStringLiteral("Agent 42")},
                 {"PRIMARYAGENT_LINKNO", QStringLiteral("JONES/ANN")}};
    // PRIMARYAGENT_LINKNO holds 7 but gives JONES/ANN: the name already in the row is used ahead
    // of the look-up, which would give "Agent 7".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(writer.FieldValue(0, rows.fieldByName(QString::fromLatin1(c.field))), c.text);
    }
}

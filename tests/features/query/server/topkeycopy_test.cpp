/*
 * Runs ManagerResults::CopyTopKeys on small data sets and reads back which rows arrived. Rows
 * carry a one-letter NAME, so a whole result compares as one string such as "AABCDEE". The first
 * test limits by key alone; the second also passes a value column, so that keys tied with the last
 * one come along.
 */
#include "features/query/server/topkeycopy.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"

#include <gtest/gtest.h>

namespace {

// Equal letters get equal keys, so "AABCDEEF" makes eight rows with six distinct keys. An empty
// string leaves a created set without rows.
void makeRows(DataSet &ds, const QString &letters)
{
    FieldDefs defs;
    defs.add(QStringLiteral("PROFILENO"), ftLargeint);
    defs.add(QStringLiteral("NAME"), ftString, 10);
    ds.setFieldDefs(defs);
    ds.createDataSet();
    for (QChar letter : letters) {
        ds.append();
        // Keys beyond 32 bits: the letter's place above 2^32.
        ds.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(4294967296LL + letter.unicode());
        ds.fieldByName(QStringLiteral("NAME")).setAsString(QString(letter));
        ds.post();
    }
}

// Leaves the cursor at the end, so current-row values must be read before this call.
QString namesOf(DataSet &ds)
{
    QString names;
    for (ds.first(); !ds.eof(); ds.next())
        names += ds.fieldByName(QStringLiteral("NAME")).asString();
    return names;
}

} // namespace

TEST(TopKeyCopyTest, the_copy_keeps_every_row_of_the_last_key)
{
    const struct
    {
        // The limit counts distinct keys, not rows: 5 takes A to E, which is seven rows. A
        // negative limit copies everything, 0 copies nothing.
        int keys;
        const char *expected;
    } cases[] = {{5, "AABCDEE"}, {1, "AA"}, {-1, "AABCDEEF"}, {6, "AABCDEEF"}, {20, "AABCDEEF"}, {0, ""}};
    for (const auto &c : cases) {
        DataSet source;
        makeRows(source, QStringLiteral("AABCDEEF"));
        source.first();
        source.next();
        source.next(); // on B: the copy leaves the source where it was
        DataSet target;
        ManagerResults::CopyTopKeys(source, target, QStringLiteral("PROFILENO"), c.keys);
        EXPECT_EQ(source.fieldByName(QStringLiteral("NAME")).asString(), "B") << c.keys;
        EXPECT_EQ(namesOf(target), QString::fromLatin1(c.expected)) << c.keys;
    }
    DataSet empty;
    makeRows(empty, QString());
    DataSet target;
    ManagerResults::CopyTopKeys(empty, target, QStringLiteral("PROFILENO"), 5);
    EXPECT_EQ(target.recordCount(), 0);
}

TEST(TopKeyCopyTest, keys_tied_with_the_last_one_are_copied_too)
{
    DataSet source;
    FieldDefs defs;
    defs.add(QStringLiteral("PROFILENO"), ftLargeint);
    defs.add(QStringLiteral("NAME"), ftString, 10);
    defs.add(QStringLiteral("SUM"), ftLargeint);
    source.setFieldDefs(defs);
    source.createDataSet();
    // Sales in descending order: C and D tie with B; F has none.
    const std::pair<const char *, qint64> rows[] = {{"A", 900}, {"B", 500}, {"C", 500}, {"D", 500},
                                                     {"E", 100}, {"F", 0}};
    for (const auto &[name, sales] : rows) {
        source.append();
        source.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(QChar::fromLatin1(name[0]).unicode());
        source.fieldByName(QStringLiteral("NAME")).setAsString(QString::fromLatin1(name));
        // F's SUM stays null rather than 0.
        if (sales > 0)
            source.fieldByName(QStringLiteral("SUM")).setAsLargeInt(sales);
        source.post();
    }
    const struct
    {
        // With 2 the last counted key is B at 500, so C and D follow; with 3 it is C, and D still
        // follows.
        int keys;
        const char *expected;
    } cases[] = {{2, "ABCD"}, {3, "ABCD"}, {1, "A"}, {5, "ABCDE"}, {6, "ABCDEF"}};
    for (const auto &c : cases) {
        DataSet target;
        ManagerResults::CopyTopKeys(source, target, QStringLiteral("PROFILENO"), c.keys, {}, QStringLiteral("SUM"));
        EXPECT_EQ(namesOf(target), QString::fromLatin1(c.expected)) << c.keys;
    }
}

/*
 * Feeds encoded code conditions to WhereBuilder and runs the clause it builds against stored
 * PROFILE rows, so both the clause text and the rows it selects are checked. The suite setup
 * commits the rows once; the first test then goes through the matching helper, which puts the
 * condition in a request parameter, joins the built clause to a query and binds the collected
 * values. The second test needs no query and looks at what the builder refuses or skips.
 */
#include "server/wherebuilder.h"

#include "data/dataset/params.h"
#include "platform/exception.h"
#include "util/codecondition.h"

#include "server/servermodulefixture.h"

#include <gtest/gtest.h>

namespace {

class CodeConditionQuery : public ServerModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        const struct
        {
            qint64 no;
            const char *code;
            // Row 201 repeats code A under agency 2. The query in matching is limited to agency 1,
            // so "only A" must give 101 and not 201.
            qint64 agency;
        } rows[] = {{101, "A", 1}, {102, "B", 1}, {103, "O'K", 1}, {104, "C", 1}, {201, "A", 2}};
        for (const auto &row : rows) {
            // The rows are committed because matching reads them in a transaction of its own,
            // which does not see uncommitted work of another one.
            FbTransaction transaction(database());
            FbStatement insert(database(), transaction,
                               "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AGENCY_LINKNO) "
                               "values (:No, 'C', 'Coded', :Code, :Agency)");
            insert.bindValue("No", row.no);
            insert.bindValue("Code", QString::fromUtf8(row.code));
            insert.bindValue("Agency", row.agency);
            insert.execute(transaction);
            transaction.commit();
        }
    }

    /// The profiles of agency 1 the encoded condition selects on INTERFACEID.
    static QList<qint64> matching(const QString &encoded)
    {
        Params request;
        request.createParam(ftString, "Codes").setAsString(encoded);
        WhereBuilder where;
        where.start(&request);
        EXPECT_TRUE(where.addCodeCondition("P.INTERFACEID", "Codes"));
        // No quote may appear in the clause, not even for O'K: the codes travel as bound values.
        EXPECT_FALSE(where.conditions().first().contains(u'\''));
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement select(database(), transaction,
                           "select PROFILENO from PROFILE P where P.AGENCY_LINKNO=:Agency and P.PROFILENO>100 and "
                               + where.conditions().first() + " order by PROFILENO");
        select.bindValue("Agency", qint64(1));
        where.values().bindTo(select);
        select.execute(transaction);
        QList<qint64> numbers;
        while (select.next())
            numbers << select.value(0).toLongLong();
        return numbers;
    }
};

TEST_F(CodeConditionQuery, the_server_binds_every_code_of_a_checked_set)
{
    // The third code is written in double quotes while the stored value is the bare O'K, so
    // finding row 103 shows that the quotes are taken off on the way.
    const QStringList codes{"A", "B", "\"O'K\"", "C"};
    struct Case
    {
        const char *name;
        QList<bool> checked;
        QList<qint64> expected;
    } const cases[] = {
        {"all but B", {true, false, true, true}, {101, 103, 104}},
        {"only A", {true, false, false, false}, {101}},
        {"a code holding a quote", {false, false, true, false}, {103}},
        {"two of four", {true, true, false, false}, {101, 102}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(matching(BuildCodeCondition(codes, c.checked, true).encode()), c.expected);
    }
}

TEST_F(CodeConditionQuery, text_of_another_form_is_refused_and_an_empty_one_adds_nothing)
{
    Params request;
    request.createParam(ftString, "Codes").setAsString("In ('A') or 1=1");
    request.createParam(ftString, "None").setAsString("");
    WhereBuilder where;
    where.start(&request);
    EXPECT_THROW(where.addCodeCondition("P.INTERFACEID", "Codes"), ConversionError);
    EXPECT_FALSE(where.addCodeCondition("P.INTERFACEID", "None"));
    // Still zero after both calls: the refused text left no half-built condition behind.
    EXPECT_EQ(where.count(), 0);
}

} // namespace

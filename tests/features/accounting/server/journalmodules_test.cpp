/*
 * Runs one set of journal-entry tests against two modules that follow the same rules but are
 * written to and read in different ways. JournalModuleWay hides that difference: `apply` writes
 * what InsertJE and Insert_JEDtl appended, `load` reads an entry back and `lines` names its nested
 * rows. Every test starts from emptied journal and ledger tables with zero balances for agency 1,
 * appends through the module, applies, and checks the stored rows with SQL. A test has to call
 * `apply` before it looks at the database.
 */
#include "features/accounting/server/tdmserverje.h"
#include "features/accounting/server/tdmservernewje.h"

#include "common/failureof.h"
#include "server/recordmoduletest.h"

#include <QDate>

namespace {

const qint64 ModulesAgency = 1;
// Above 2^31 again, so a key cut to 32 bits would miss its account.
const qint64 ModulesCash = 5000000011;
const qint64 ModulesSales = 5000000012;
const qint64 ModulesBranch = 9;
const QDate ModulesDay(2026, 4, 30);

/// How each generation writes what InsertJE and Insert_JEDtl appended, and names its lines.
template <class Module>
struct JournalModuleWay;

// The general template is declared but not defined, so a module without its own specialization
// fails to compile. `load` ignores its last parameter, which is there to match the other module's
// signature.
template <>
struct JournalModuleWay<TdmServerNewJE>
{
    static constexpr const char *lines = "JEDtl";
    static void apply(TdmServerNewJE &module)
    {
        // If ApplyUpdates throws, the close below is skipped and the refused rows stay in the
        // module. The tests therefore make a refused apply the module's last write.
        DataSet delta;
        delta.loadDelta(module.MainCDSQuery());
        module.ApplyUpdates(delta);
        // Written: the next InsertJE starts a new set of rows.
        module.MainCDSQuery().close();
    }
    static DataSet &load(TdmServerNewJE &module, qint64 jeNo, DataSet &) { return module.GetDataForRecNo(jeNo); }
};

// This module keeps its appended rows until CommitTransaction. Loading fills the caller's `rows`,
// which must outlive the returned reference.
template <>
struct JournalModuleWay<TdmServerJE>
{
    static constexpr const char *lines = "JEDtlQuery";
    static void apply(TdmServerJE &module) { module.CommitTransaction(); }
    static DataSet &load(TdmServerJE &module, qint64 jeNo, DataSet &rows)
    {
        // The record number goes into the module's own provider parameters, so the query is
        // limited to that one entry.
        Params params = module.GetProviderParams();
        params.paramByName(QStringLiteral("RecNo")).setValue(jeNo);
        module.GetRecords(params, rows);
        return rows;
    }
};

} // namespace

/// The same rules through both journal-entry modules.
template <class Module>
class JournalModulesTest : public RecordModuleTest<Module>
{
protected:
    using Way = JournalModuleWay<Module>;

    void SetUp() override
    {
        // The base class depends on the template parameter, so its members are found only through
        // `this->` or a qualified name.
        RecordModuleTest<Module>::SetUp();
        this->m_session = this->makeSession(ModulesAgency);
        // Journal entries are the administrator's to keep.
        this->m_session->SetUserAuthorization(0);
        this->m_module.SetDatabaseDM(this->m_session.get());
        for (const char *table : {"JEDTL", "JE", "GLDETAIL", "GL"})
            this->run(QStringLiteral("delete from ") + QLatin1String(table));
        // The branch is passed as text so that "null" can go into the statement unquoted. Cash
        // gets a row without branch and one for branch 9, sales just the former.
        for (const auto &[glNo, branch] : {std::pair<qint64, QString>{ModulesCash, QStringLiteral("null")},
                                           {ModulesCash, QString::number(ModulesBranch)},
                                           {ModulesSales, QStringLiteral("null")}})
            this->run(QStringLiteral("insert into GLDETAIL (GLDETAILNO, GL_LINKNO, GLBRANCH_LINKNO, BALANCE, "
                                     "AGENCY_LINKNO) values (gen_id(GLDETAILNO_GENERATOR, 1), %1, %2, 0, 1)")
                          .arg(glNo)
                          .arg(branch));
        this->run(QStringLiteral("insert into GL (GLNO, GLNAME, AGENCY_LINKNO) values (%1, 'Cash', 1)").arg(ModulesCash));
        // Sales is left without a name on purpose: loading must still return its line, with an
        // empty GLName.
        this->run(QStringLiteral("insert into GL (GLNO, AGENCY_LINKNO) values (%1, 1)").arg(ModulesSales));
    }

    qint64 balanceOf(qint64 glNo, const QString &branchCondition)
    {
        // The caller supplies operator and value together, such as "=9" or "is null", because null
        // cannot be matched with =.
        return this->count(QStringLiteral("select BALANCE from GLDETAIL where GL_LINKNO=%1 and GLBRANCH_LINKNO %2")
                               .arg(glNo)
                               .arg(branchCondition));
    }
};

using JournalModules = ::testing::Types<TdmServerNewJE, TdmServerJE>;
// Each TYPED_TEST below runs once per module in this list.
TYPED_TEST_SUITE(JournalModulesTest, JournalModules);

TYPED_TEST(JournalModulesTest, AnEntryInsertedAsPostedIsWrittenWithOneSidedLinesAndPostedInTheSameApply)
{
    this->m_session->SetAllowBranch(3);
    const qint64 jeNo = this->m_module.InsertJE(1, ModulesDay, QStringLiteral("Deposit"), false, 0, 0, true);
    int indexNo = 0;
    // A credit of -500 is stored as a debit of 500. The next call has two zero sides and takes no
    // number, and a debit of -500 becomes a credit of 500, so `indexNo` ends at 2.
    this->m_module.Insert_JEDtl(jeNo, indexNo, QStringLiteral("Cash"), ModulesCash, ModulesBranch, 0, -500, {});
    this->m_module.Insert_JEDtl(jeNo, indexNo, {}, ModulesSales, -1, 0, 0, {});
    this->m_module.Insert_JEDtl(jeNo, indexNo, {}, ModulesSales, -1, -500, 0, {});
    EXPECT_EQ(indexNo, 2);
    TestFixture::Way::apply(this->m_module);

    EXPECT_EQ(this->value(QStringLiteral("select POSTEDBYBRANCH from JE where JERECORDNO=%1").arg(jeNo)).toString(),
              QStringLiteral("Y"));
    EXPECT_EQ(this->count(QStringLiteral("select count(*) from JE where POSTDATE is null")), 0);
    EXPECT_EQ(this->balanceOf(ModulesCash, QStringLiteral("=%1").arg(ModulesBranch)), 500);
    EXPECT_EQ(this->balanceOf(ModulesSales, QStringLiteral("is null")), -500);
    // Joins the lines in index order as debit/credit=amount. A null side would turn the whole
    // concatenation into null, hence the '-' in its place.
    EXPECT_EQ(this->value(QStringLiteral("select list(coalesce(cast(DEBITAMOUNT as varchar(20)), '-') || '/' || "
                                         "coalesce(cast(CREDITAMOUNT as varchar(20)), '-') || '=' || AMOUNT, ' ') "
                                         "from (select * from JEDTL order by INDEXNO)"))
                  .toString(),
              QStringLiteral("500/-=500 -/500=-500"));

    // Filled by the module that loads into a caller's data set; the other one leaves it empty and
    // returns its own.
    DataSet packet;
    DataSet &loaded = TestFixture::Way::load(this->m_module, jeNo, packet);
    EXPECT_EQ(text(loaded, "Remarks"), QStringLiteral("Deposit"));
    auto lines = nested(loaded, TestFixture::Way::lines);
    EXPECT_EQ(column(*lines, "GLName"), QStringList({QStringLiteral("Cash"), QString()}));
}

TYPED_TEST(JournalModulesTest, TheFirstEndOfPeriodEntryOpensTheChainAndASecondOnItsDateIsRefused)
{
    this->m_module.InsertJE(2, ModulesDay, QStringLiteral("Close April"), false, 0, 0, false);
    TestFixture::Way::apply(this->m_module);
    // April 29 is the day before the entry, where the opening one is expected.
    EXPECT_EQ(this->count(QStringLiteral("select count(*) from JE where JETYPE_LINKNO=2 and CREATIONDATE='%1'")
                              .arg(ModulesDay.addDays(-1).toString(Qt::ISODate))),
              1);
    // The same module can be used again because the successful apply left it without pending rows.
    this->m_module.InsertJE(2, ModulesDay, QStringLiteral("Again"), false, 0, 0, false);
    // The provider-style module names the failing row before the reason.
    const QString failure = failureOf<Exception>([&] { TestFixture::Way::apply(this->m_module); });
    EXPECT_TRUE(failure.endsWith(QStringLiteral("An End Of Period already exists for this date range.")))
        << failure.toStdString();
    EXPECT_EQ(this->count(QStringLiteral("select count(*) from JE")), 2);
}

TYPED_TEST(JournalModulesTest, AnEntryOfAPayablePointsThatPayableOfTheAgencyAtItself)
{
    // SetUp does not clear this table, so rows from elsewhere could clash with the keys inserted
    // here.
    this->run(QStringLiteral("delete from PAYABLE"));
    // Payable 5000000701 is the agency's own, 5000000702 another agency's.
    for (const auto &[payableNo, agency] : {std::pair{qint64(5000000701), 1}, {qint64(5000000702), 2}})
        this->run(QStringLiteral("insert into PAYABLE (PAYABLENO, AMOUNT, AGENCY_LINKNO) values (%1, 900, %2)")
                      .arg(payableNo)
                      .arg(agency));
    const struct
    {
        const char *name;
        qint64 payableNo;
        bool linked;
    } cases[] = {{"own payable", 5000000701, true}, {"another agency's payable", 5000000702, false}};
    // The linked case has to come first, because the refused entry of the second stays pending in
    // the module.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 jeNo = this->m_module.InsertJE(1, ModulesDay, QStringLiteral("Bill"), false, 0, c.payableNo, false);
        int indexNo = 0;
        this->m_module.Insert_JEDtl(jeNo, indexNo, {}, ModulesCash, -1, 0, 900, {});
        if (!c.linked) {
            // An entry of another agency's payable is refused whole, as every link to another agency's row.
            EXPECT_THAT(failureOf<Exception>([&] { TestFixture::Way::apply(this->m_module); }).toStdString(),
                        ::testing::HasSubstr("The linked record does not exist."));
            // Refusal covers both directions: no entry is stored, and the foreign payable gets no
            // link to one.
            EXPECT_EQ(this->value(QStringLiteral("select count(*) from JE where JERECORDNO=%1").arg(jeNo)).toInt(), 0);
            EXPECT_TRUE(this->value(QStringLiteral("select JERECORD_LINKNO from PAYABLE where PAYABLENO=%1")
                                        .arg(c.payableNo))
                            .isNull());
            continue;
        }
        TestFixture::Way::apply(this->m_module);
        // The link is held on the payable's row, so applying the entry has to update PAYABLE as
        // well as insert into JE.
        const QVariant link =
            this->value(QStringLiteral("select JERECORD_LINKNO from PAYABLE where PAYABLENO=%1").arg(c.payableNo));
        EXPECT_EQ(link.isNull() ? 0 : link.toLongLong(), c.linked ? jeNo : 0);
        DataSet packet;
        DataSet &loaded = TestFixture::Way::load(this->m_module, jeNo, packet);
        EXPECT_EQ(loaded.fieldByName(QStringLiteral("PayableNo")).isNull() ? 0 : number(loaded, "PayableNo"),
                  c.linked ? c.payableNo : 0);
    }
}

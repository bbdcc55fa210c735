/*
 * Exercises TdmServerNewProfile against a Firebird database: its field definitions, the check
 * before a delete, loading and JSON export, then saving, deleting and card decryption. Three
 * stacked fixtures carry the tests: the first clears tables and gives m_module a session with full
 * profile rights, the second adds child and traveler seeds, the third adds a client round trip. In
 * that round trip a loaded record is copied, edited with change logging on, reduced to a delta and
 * passed to ApplyUpdates. Rows are seeded by raw SQL under fixed keys, so the tests depend on
 * SetUp having emptied the tables. Nested rows are reached through a DataSet bound to a field of
 * the parent, which shows the children of the parent's current row.
 */
#include "data/dataset/dataset.h"
#include "data/tdatabaseinfo.h"
#include "data/userpermissions.h"
#include "features/profiles/server/profilewebpassword.h"
#include "features/profiles/server/tdmservernewprofile.h"

#include "server/recordmoduletest.h"

#include "data/json/datasetjsonconverter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace {

// The agency of the sessions made here. The SQL seeds write the same number as a literal 1, so
// changing it here alone would hide the seeded rows from the module. Rows seeded with agency 2
// play the part of another agency's data.
const qint64 NewProfileAgency = 1;
const TSecAccessTypes EveryRight = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
// Lacks only the delete right, so a test that passes it shows that deleting is judged apart from
// reading and writing.
const TSecAccessTypes ReadAndWrite = TSecAccessType::atRead | TSecAccessType::atWrite;

// Gives the session full rights as a starting point. Tests then lower a single right, so that a
// refusal can be put down to that right and nothing else.
void grantAllProfileRights(TKSUserPermissions &rights)
{
    rights.SetIndProfileAccessRights(EveryRight);
    rights.SetComProfileAccessRights(EveryRight);
    rights.SetVenProfileAccessRights(EveryRight);
    rights.SetVenProvProfileAccessRights(EveryRight);
    rights.SetAgentProfileAccessRights(EveryRight);
    rights.SetOthProfileAccessRights(EveryRight);
    rights.SetMailerAccessRights(EveryRight);
    rights.SetNotesAccessRights(EveryRight);
    rights.SetReminderAccessRights(EveryRight);
}

/// Whether a definition of `type` can hold the column Firebird declares as `declared`.
bool typeFits(FieldType type, int size, const QString &declared)
{
    // Reads the declared length: for "VARCHAR(40)" the part after the first parenthesis is "40)",
    // and without its last character that is 40. The text must have a parenthesised length, since
    // there has to be a character to drop; the lambda is called only once the CHAR or VARCHAR
    // prefix has matched.
    const auto length = [&] { return declared.section(u'(', 1).chopped(1).toInt(); };
    switch (type) {
    case ftString:
        // The length must be equal, not merely large enough: a definition of size 40 fails against
        // VARCHAR(50) as well as VARCHAR(30), so a schema change on either side shows up.
        return (declared.startsWith(QLatin1String("VARCHAR")) || declared.startsWith(QLatin1String("CHAR")))
               && length() == size;
    // The two integer definitions are interchangeable here; the width of the column is not
    // compared.
    case ftInteger:
    case ftLargeint:
        return declared == QLatin1String("INTEGER") || declared == QLatin1String("BIGINT")
               || declared == QLatin1String("SMALLINT");
    case ftDate:
    case ftDateTime:
        return declared == QLatin1String("TIMESTAMP") || declared == QLatin1String("DATE");
    case ftFloat:
        return declared == QLatin1String("DOUBLE PRECISION");
    // Currency has four decimals, so of the NUMERIC columns only the exact text NUMERIC(18,4) is
    // accepted.
    case ftCurrency:
        return declared == QLatin1String("NUMERIC(18,4)") || declared == QLatin1String("BIGINT");
    // A memo needs the text subtype, while ftBlob below takes a blob of whatever subtype, text
    // included.
    case ftMemo:
        return declared == QLatin1String("BLOB SUB_TYPE TEXT");
    case ftBlob:
        return declared.startsWith(QLatin1String("BLOB"));
    // A field type that has no rule yet fails the test instead of slipping through unchecked.
    default:
        return false;
    }
}

// Lists the nested datasets in the order of their definitions, so comparing the result with a list
// checks the order as well as the names.
QStringList childNames(const TVelorFieldDefs &defs)
{
    QStringList names;
    for (int i = 0; i < defs.count(); ++i) {
        if (defs.at(i).DataType() == ftDataSet)
            names << defs.at(i).Name();
    }
    return names;
}

// Gives the position of a field among its siblings, or -1. The tests use it to check that one
// field directly follows another; if both were absent, -1 would be compared with -1 + 1 = 0 and
// the check would still fail.
int fieldIndex(const TVelorFieldDefs &defs, const QString &name)
{
    for (int i = 0; i < defs.count(); ++i) {
        if (defs.at(i).Name() == name)
            return i;
    }
    return -1;
}

} // namespace

class TdmServerNewProfileTest : public RecordModuleTest<TdmServerNewProfile>
{
protected:
    void SetUp() override
    {
        RecordModuleTest::SetUp();
        // Rows that point to a profile through a link column go first and PROFILE goes last, so no
        // step leaves a row linked to a profile that is already deleted.
        for (const char *table : {"RESCARDRESERVATION", "RESCARD", "LUMRPUB", "INVENTORY", "PAYMENT", "INVOICE",
                                  "BOOKING", "AGENTBKG", "ACTIVITY", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Removes just the logins that name a default agent, which is the kind the agent test
        // inserts under fixed numbers. Other logins are left in place.
        run("delete from USERPROFILE where KSPDEFAGENTPROFILE_LINKNO is not null");
        // A new session for each test, so that rights and authorization changed by one test do not
        // reach the next.
        m_session = makeSession(NewProfileAgency);
        grantAllProfileRights(m_session->KSUserPermissions());
        // The module is handed a plain pointer, so the fixture must keep the session alive for as
        // long as the module uses it.
        m_module.SetDatabaseDM(m_session.get());
    }

    // Inserts a profile named "Profile <number>", a name the expected messages rely on. The extra
    // columns and values are spliced in behind the fixed lists, so both must begin with a comma,
    // as in ", PRIMARYAGENT_LINKNO" with ", 10".
    static void profile(qint64 profileNo, const char *type, const QString &extraColumns = {},
                        const QString &extraValues = {}, qint64 agency = NewProfileAgency)
    {
        // Each arg() call fills the lowest-numbered marker still left, so the calls must stay in
        // the order %1 to %5. Marker %2 occurs twice and puts the number into both the key and the
        // name.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO%1) "
                           "values (%2, '%3', 'Profile %2', %4%5)")
                .arg(extraColumns)
                .arg(profileNo)
                .arg(QLatin1String(type))
                .arg(agency)
                .arg(extraValues));
    }

    // Holds the two texts that CheckDeleteProfile hands back through its reference parameters:
    // reasons that block the delete, and the question to put to the user.
    struct Answer
    {
        QString error;
        QString warning;
    };

    Answer check(qint64 profileNo)
    {
        // Both texts start as "stale" so that the check has to overwrite them. With empty strings
        // to begin with, an expected empty error would pass even if the module never touched it.
        Answer answer{QStringLiteral("stale"), QStringLiteral("stale")};
        m_module.CheckDeleteProfile(profileNo, answer.error, answer.warning);
        return answer;
    }

    // The closing question of the warning. It is expected even when the error text lists reasons
    // against the delete, because the two texts are filled independently.
    static QString question(const QString &name)
    {
        return QStringLiteral("Associated activities will be deleted with the profile. Linked travelers/contacts "
                              "will be unlinked.\r\n\r\nDelete profile %1?")
            .arg(name);
    }
};

// ---------------------------------------------------------------------------
// Field definitions

TEST_F(TdmServerNewProfileTest, EveryWrittenDefinitionIsAColumnOfItsTableWithAFittingType)
{
    // Compares the definitions the module writes with the columns the database really has, so a
    // misspelt column, a wrong table or a wrong length is found here and not in a failing
    // statement at run time.
    m_module.BuildVelorFieldDefs();
    int checked = 0;
    // A std::function rather than auto, because the lambda has to call itself by name for the
    // nested datasets.
    std::function<void(const TVelorFieldDefs &)> walk = [&](const TVelorFieldDefs &defs) {
        for (int i = 0; i < defs.count(); ++i) {
            const TVelorFieldDef &def = defs.at(i);
            if (def.DataType() == ftDataSet) {
                // A nested dataset is no column itself. Its own definitions carry their own table
                // name, so the check starts afresh one level down.
                walk(*def.ChildDefs());
                continue;
            }
            // Calculated and select-only fields are filled by the load and do not have to be
            // columns of this table, so they are left out of the comparison.
            if (def.Flags() & (tffCalculated | tffSelectOnly))
                continue;
            // Custom columns live in the link table of their row.
            QString table = defs.TableName().toUpper();
            // The choice rests on passenger and attachment being the two datasets with custom
            // columns. For example, passenger's relationship is looked up in PROFILEPASSENGER, not
            // in the traveler's own table. A custom column in a further dataset would need its own
            // branch here.
            if (def.Flags() & tffCustom)
                table = defs.Name() == QLatin1String("passenger") ? QStringLiteral("PROFILEPASSENGER")
                                                                   : QStringLiteral("ATTACHMENTPROFILE");
            SCOPED_TRACE((defs.Name() + u'.' + def.Name() + QStringLiteral(" in ") + table).toStdString());
            const QMap<QString, QString> columns = declaredTypes(table);
            // Firebird keeps unquoted names in upper case, so profileNo has to be looked up as
            // PROFILENO.
            const QString column = def.Name().toUpper();
            // Inside the lambda a failed ASSERT returns from this level of the walk only; the
            // outer levels carry on. This is also why the lambda returns nothing, as ASSERT needs
            // a void function.
            ASSERT_TRUE(columns.contains(column));
            EXPECT_TRUE(typeFits(def.DataType(), def.Size(), columns.value(column))) << columns.value(column).toStdString();
            ++checked;
        }
    };
    walk(m_module.VelorFieldDefs());
    // Guards against an empty pass: if the definitions were not built or the walk skipped too
    // much, no comparison would fail. The limit is a floor, so adding fields does not disturb it.
    EXPECT_GT(checked, 300);
}

TEST_F(TdmServerNewProfileTest, TheRecordNestsItsTablesInOrder)
{
    // The definitions exist once this call has run, so it comes before the reference to the root
    // is used.
    m_module.BuildVelorFieldDefs();
    const TVelorFieldDefs &root = m_module.VelorFieldDefs();
    EXPECT_EQ(childNames(root),
              QStringList({"card", "comm", "address", "specialDate", "marketing", "travelCategory", "attachment",
                           "agentRate", "passenger", "profileMarketing", "profMoreField", "itinInvRemarks",
                           "vendorTidewire", "profProvLink", "profilePNREntry", "agent"}));
    // The reference points into the definitions the module owns, so it may be used only while the
    // module keeps them.
    const TVelorFieldDefs &traveler = *root.FindField("passenger")->ChildDefs();
    EXPECT_EQ(childNames(traveler), QStringList({"passengerAddr", "passengerComm", "passengerCard", "pasPrefVendor",
                                                 "passengerPNREntry"}));
    EXPECT_EQ(childNames(*root.FindField("address")->ChildDefs()), QStringList({"addressInstance"}));
    EXPECT_EQ(childNames(*root.FindField("itinInvRemarks")->ChildDefs()), QStringList({"itinInvRemInstance"}));
    // Firebird has no SPModDateTime.
    EXPECT_EQ(root.FindField("SPModDateTime"), nullptr);
    EXPECT_EQ(root.FindField("SPModDateTime", "passenger"), nullptr);
}

// Checks the Oracle form of the definitions without an Oracle server, by changing the database
// type that the session reports.
TEST_F(TdmServerNewProfileTest, OracleAddsTheSyncStampAtBothLevels)
{
    SessionTestFixture::Session oracle = makeSession(NewProfileAgency);
    // This is a copy, so the changed type takes effect only when it is set back on the identity,
    // and that has to happen before the definitions are built.
    TDatabaseInfo info = oracle->Identity().DatabaseInfo();
    info.fDBType = TDatabaseInfo::DBTypeOracle;
    oracle->Identity().SetDatabaseInfo(info);
    TdmServerNewProfile module;
    // Only the definitions are asked for: no Oracle connection is opened.
    module.SetAutoConnectDatabase(false);
    module.SetDatabaseDM(oracle.get());
    module.BuildVelorFieldDefs();

    const TVelorFieldDefs &root = module.VelorFieldDefs();
    // The stamp must follow syncModDateTime directly in the profile row, and PCC directly in the
    // traveler row, so its position is checked as well as its presence.
    EXPECT_EQ(fieldIndex(root, "SPModDateTime"), fieldIndex(root, "syncModDateTime") + 1);
    const TVelorFieldDefs &traveler = *root.FindField("passenger")->ChildDefs();
    EXPECT_EQ(fieldIndex(traveler, "SPModDateTime"), fieldIndex(traveler, "PCC") + 1);
    EXPECT_EQ(traveler.FindField("SPModDateTime")->DataType(), ftDateTime);
}

// Pins the flags that steer the generated SQL and what a client gets to see. A change in one of
// them alters how a column is read or written.
TEST_F(TdmServerNewProfileTest, KeysLinksAndCustomColumnsCarryTheirFlags)
{
    m_module.BuildVelorFieldDefs();
    const TVelorFieldDefs &root = m_module.VelorFieldDefs();
    // The flags of a column that ties a child row to its parent: required, set on insert only, and
    // a foreign key of a nested dataset.
    const TVelorFieldFlagsSet link = tffRequired | tffInsertOnly | tffFKField | tffNested;
    struct Case
    {
        const char *table; ///< empty: the profile row
        const char *field;
        TVelorFieldFlagsSet flags;
    };
    // The card rows show the pattern for a table shared by two parents: under the profile,
    // profile_LinkNo is the link and passenger_LinkNo is only selected, and under the traveler the
    // two change places.
    const Case cases[] = {
        {"", "profileNo", tffPKField | tffInsertOnly | tffAutoAssign},
        {"", "profileType_LinkCode", tffRequired},
        {"", "webPassword", tffNoSelect | tffHidden | tffUpdateCustom},
        {"", "unappliedBalance", tffReadOnly},
        {"card", "profile_LinkNo", link},
        {"card", "passenger_LinkNo", tffSelectOnly},
        {"card", "CCDataMasked", tffInsertOnly},
        {"card", "numberEncrypt", tffHidden | tffEncrypted},
        {"passengerCard", "profile_LinkNo", tffSelectOnly},
        {"passengerCard", "passenger_LinkNo", link},
        {"passengerAddr", "profile_LinkNo", tffRequired | tffInsertOnly | tffFKField | tffSelectOnly},
        {"passengerAddr", "passenger_LinkNo", link | tffCalculated},
        {"addressInstance", "address_LinkNo", link},
        {"addressInstance", "addrType_LinkNo", tffInsertOnly | tffPKField},
        {"profileMarketing", "profile_LinkNo", tffPKField},
        {"profileMarketing", "code_LinkNo", tffRequired | tffPKField},
        {"pasPrefVendor", "passenger_LinkNo", tffPKField},
        {"pasPrefVendor", "vendor_LinkNo", tffPKField},
        {"itinInvRemInstance", "itinInvRemarks_LinkNo", tffPKField},
        {"passenger", "profile_LinkNo", link | tffCustom},
        {"passenger", "passenger_LinkNo", tffHidden | tffCustom},
        {"passenger", "relationship", tffCustom},
        {"passenger", "isPrimary", tffCustom},
        {"passenger", "address_LinkNo", tffSelectOnly},
        {"attachment", "profile_LinkNo", link | tffCustom},
        {"profProvLink", "name", tffCalculated},
        {"profMoreField", "agency_LinkNo", tffInsertOnly | tffHidden | tffPKField},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + '.' + c.field);
        // The second argument names the nested dataset to search; an empty name looks in the
        // profile row itself.
        const TVelorFieldDef *def = root.FindField(QLatin1String(c.field), QLatin1String(c.table));
        // Ends the test at once when a field is not found, because the next line follows the
        // pointer.
        ASSERT_NE(def, nullptr);
        // The sets are compared for equality, so a flag too many fails just like one too few.
        EXPECT_EQ(def->Flags(), c.flags);
    }
    EXPECT_EQ(root.FindField("isPrimary", "passenger")->DisplayName(), "ProfilePassenger_IsPrimary");
    EXPECT_EQ(root.FindField("isPrimary", "passenger")->DefaultValue(), "N");
    EXPECT_EQ(root.FindField("KSNotesBlobType_LinkNo")->DefaultValue(), "2");
}

TEST_F(TdmServerNewProfileTest, TravelerStatementsNeverWriteTheLinkRow)
{
    // A traveler row mixes columns of two tables: its own, and those of the link to the profile
    // such as relationship and isPrimary. The statements built for the traveler must leave the
    // second kind out, or they would name columns that the traveler's table is not meant to
    // receive.
    m_module.BuildVelorFieldDefs();
    const TVelorFieldDefs &traveler = *m_module.VelorFieldDefs().FindField("passenger")->ChildDefs();
    const QString insert = m_module.BuildInsertSQLFromFieldDefs(&traveler);
    const QString update = m_module.BuildUpdateSQLFromFieldDefs(&traveler);
    for (const QString &statement : {insert, update}) {
        SCOPED_TRACE(statement.toStdString());
        EXPECT_TRUE(statement.contains(QLatin1String("passenger"), Qt::CaseInsensitive));
        // Searched as whole words in any letter case, so that a short name such as dept is not
        // found inside a longer column name. The column address_LinkNo is in the list because it
        // is select-only for the traveler.
        for (const char *column : {"relationship", "dept", "isPrimary", "profile_LinkNo", "sortNo",
                                   "linkedProfileCount", "commValue_Fax", "address_LinkNo"})
            EXPECT_FALSE(statement.contains(
                QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(column)),
                                   QRegularExpression::CaseInsensitiveOption)))
                << column;
    }
    // A positive check beside the negative ones: an insert statement without any columns would
    // satisfy the loop above.
    EXPECT_TRUE(insert.contains(QLatin1String("knownTravNo")));
}

// ---------------------------------------------------------------------------
// Delete check

TEST_F(TdmServerNewProfileTest, DeleteCheckGathersTheReasonsOfEachProfileType)
{
    // Reasons are separated by a blank line, and the closing advice differs: the client is offered
    // the anonymous setting, the vendor is told only to resolve the conditions.
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    struct Case
    {
        const char *name;
        const char *type;
        std::vector<const char *> seeds; ///< %1 is the profile's number
        QString error;
    };
    // These names follow from the loop below: the number starts at 10 and grows by 10 before use,
    // so the first case is profile 20 and the second is 30. Moving the cases about would break the
    // expected texts.
    const QString client = QStringLiteral("Profile 20");
    const QString vendor = QStringLiteral("Profile 30");
    // The last two cases hold rows that must not block: a res card that names a service provider
    // in its profile column, and a payment that belongs to agency 2 although its profile belongs
    // to agency 1.
    const Case cases[] = {
        {"client with res cards, invoices and payments",
         "C",
         {"insert into RESCARD (RESCARDNO, PROFILE_LINKNO, AGENCY_LINKNO) values (%1, %1, 1)",
          "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
          "CLIENT_LINKNO, AGENCY_LINKNO) values (%1, '2026-01-05', 1, 0, 'S', %1, 1)",
          "insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, AGENCY_LINKNO) values (%1, %1, 1)"},
         client + QStringLiteral(" cannot be deleted for the following reasons: ") + crlf2 + "Res Cards exist for Client "
             + client + "." + crlf2 + "Invoices exist for Client " + client + "." + crlf2 + "Payments exist for "
             + client + "." + crlf2
             + "Consider making this profile \"anonymous\" to remove personally identifiable information or "
               "resolve conditions above to delete."},
        {"vendor with inventory",
         "V",
         {"insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, AGENCY_LINKNO) values (%1, %1, 1)"},
         vendor + QStringLiteral(" cannot be deleted for the following reasons: ") + crlf2 + "Inventories exist for Vendor "
             + vendor + "." + crlf2 + "Resolve conditions above to delete."},
        {"service provider with a res card of another role", "S",
         {"insert into RESCARD (RESCARDNO, PROFILE_LINKNO, AGENCY_LINKNO) values (%1, %1, 1)"}, QString()},
        {"client whose payment is of another agency", "I",
         {"insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, AGENCY_LINKNO) values (%1, %1, 2)"}, QString()},
    };
    qint64 profileNo = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        profileNo += 10;
        profile(profileNo, c.type);
        // The profile's number takes the place of each %1, so it serves both as the key of the
        // seeded row and as its link to the profile.
        for (const char *seed : c.seeds)
            run(QString::fromLatin1(seed).arg(profileNo));
        const Answer answer = check(profileNo);
        EXPECT_EQ(answer.error, c.error);
        // The question is the same for each case, whether or not there are reasons against the
        // delete.
        EXPECT_EQ(answer.warning, question(QStringLiteral("Profile %1").arg(profileNo)));
    }
}

TEST_F(TdmServerNewProfileTest, AnAgentListsEveryLoginItIsTheDefaultAgentOf)
{
    profile(10, "A");
    // Client 11 names profile 10 as its primary agent, which gives the first reason.
    profile(11, "C", QStringLiteral(", PRIMARYAGENT_LINKNO"), QStringLiteral(", 10"));
    run("insert into USERPROFILE (USERPROFILENO, LOGINNAME, KSPDEFAGENTPROFILE_LINKNO, AGENCY_LINKNO) "
        "values (901, 'ZOE', 10, 1)");
    run("insert into USERPROFILE (USERPROFILENO, LOGINNAME, KSPDEFAGENTPROFILE_LINKNO, AGENCY_LINKNO) "
        "values (902, 'ADAM', 10, 1)");
    // Points to the same agent but belongs to agency 2, so it must not appear among the reasons.
    run("insert into USERPROFILE (USERPROFILENO, LOGINNAME, KSPDEFAGENTPROFILE_LINKNO, AGENCY_LINKNO) "
        "values (903, 'OTHERAGENCY', 10, 2)");
    const Answer answer = check(10);
    const QStringList lines = answer.error.split(QStringLiteral("\r\n\r\n"));
    // Five parts are expected: the heading, the primary agent reason, two logins and the advice.
    // The test stops here on another number, since the lines below index into the list.
    ASSERT_EQ(lines.size(), 5) << answer.error.toStdString();
    EXPECT_EQ(lines[0], "Profile 10 cannot be deleted for the following reasons: ");
    EXPECT_EQ(lines[1], "Profile 10 is listed as the primary agent in one or more client profiles.");
    // Takes entries 2 and 3, the two login lines, and sorts them, so the test does not depend on
    // the order in which the database returns the logins.
    QStringList logins = lines.mid(2, 2);
    logins.sort();
    EXPECT_EQ(logins, QStringList({"Profile 10 is currently assigned to user ADAM.",
                                   "Profile 10 is currently assigned to user ZOE."}));
    EXPECT_EQ(lines[4], "Resolve conditions above to delete.");
}

TEST_F(TdmServerNewProfileTest, ASyncedClientIsAdvisedToBeMadeInactive)
{
    // The value in SPUNIQUEID marks the profile as synced. That adds advice in front of the usual
    // question but does not block the delete, so the error stays empty.
    profile(10, "I", QStringLiteral(", SPUNIQUEID"), QStringLiteral(", 'SP-1'"));
    const Answer answer = check(10);
    EXPECT_EQ(answer.error, QString());
    EXPECT_EQ(answer.warning, QStringLiteral("Profile 10 is syncing with Teskar Profiles.\r\n\r\nWe recommend that you "
                                             "set Profile 10 to inactive status.\r\n\r\n")
                                  + question(QStringLiteral("Profile 10")));
}

TEST_F(TdmServerNewProfileTest, ActivitiesBlockOnlyAUserWhoMayNotDeleteThem)
{
    profile(10, "O");
    run("insert into ACTIVITY (ACTIVITYNO, PROFILE_LINKNO, AGENCY_LINKNO) values (1, 10, 1)");
    // The expected text when the user lacks the right to delete the activity; a single reason is
    // followed by the advice for a profile that is not a client.
    const QString blocked = QStringLiteral("Profile 10 cannot be deleted for the following reasons: \r\n\r\nActivities "
                                           "exist for Profile 10.\r\n\r\nResolve conditions above to delete.");
    struct Case
    {
        const char *name;
        int authorization;
        TSecAccessTypes reminderRights;
        QString error;
    };
    // The mailer and notes rights stay complete from SetUp, so lowering the reminder right alone
    // is enough to block. Authorization 2, the administrator, passes with the same lowered right.
    const Case cases[] = {
        {"may delete every activity", 1, EveryRight, QString()},
        {"may not delete reminders", 1, ReadAndWrite, blocked},
        {"administrator", 2, ReadAndWrite, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are set on every pass because the session is shared by the cases. The module
        // is shared as well, so it has to read the rights anew for each check and not remember
        // them.
        m_session->SetUserAuthorization(c.authorization);
        m_session->KSUserPermissions().SetReminderAccessRights(c.reminderRights);
        EXPECT_EQ(check(10).error, c.error);
    }
}

TEST_F(TdmServerNewProfileTest, DeleteCheckRefusalsBecomeTheErrorText)
{
    // Type S is the one governed by the provider right that the cases vary. Profile 11 belongs to
    // agency 2 and so must look as if it did not exist.
    profile(10, "S");
    profile(11, "C", {}, {}, 2);
    const QString refusal = QStringLiteral("No permission to delete profiles.");
    struct Case
    {
        const char *name;
        int appType;
        int authorization;
        int backOfficeLevel;
        TSecAccessTypes providerRights;
        qint64 profileNo;
        QString error;
    };
    // Which rule applies depends on the program. In this product the type's delete right or an
    // administrator will do; in the back office the permission level decides, and being an
    // administrator does not help at level 1; in another program only the administrator passes.
    const Case cases[] = {
        {"this product without the type's delete right", 2000, 1, 0, ReadAndWrite, 10, refusal},
        {"this product with it", 2000, 1, 0, EveryRight, 10, QString()},
        {"this product's administrator", 2000, 2, 0, ReadAndWrite, 10, QString()},
        {"back office at level 2", 1, 1, 2, ReadAndWrite, 10, QString()},
        {"back office at level 1", 1, 2, 1, EveryRight, 10, refusal},
        {"another program, not an administrator", 3, 1, 2, EveryRight, 10, refusal},
        {"another program's administrator", 3, 2, 0, ReadAndWrite, 10, QString()},
        {"a profile of another agency", 2000, 2, 0, EveryRight, 11, QStringLiteral("Record Not Found.")},
        {"no such profile", 2000, 2, 0, EveryRight, 99, QStringLiteral("Record Not Found.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The program is fixed when a session is made, so each case needs its own session and its
        // own module.
        SessionTestFixture::Session session = makeSession(NewProfileAgency, c.appType);
        TKSUserPermissions &rights = session->KSUserPermissions();
        grantAllProfileRights(rights);
        rights.SetVenProvProfileAccessRights(c.providerRights);
        session->SetUserAuthorization(c.authorization);
        // Set for every case, although it counts only in the back office: the other program's
        // ordinary user has level 2 and is still refused.
        session->VQZUserPermissions().SetProfilePermissions(c.backOfficeLevel);
        // Declared after the session, so it is destroyed first and its pointer to the session
        // stays valid until the end of the pass.
        TdmServerNewProfile module;
        module.SetDatabaseDM(session.get());
        QString error;
        QString warning;
        // Neither a refusal nor an unknown profile may escape as an exception here; both come back
        // as the error text.
        module.CheckDeleteProfile(c.profileNo, error, warning);
        EXPECT_EQ(error, c.error);
    }
}

// ---------------------------------------------------------------------------
// Loading

namespace {

/// Runs `check` on each row of the current row's nested dataset `name`; answers the number of rows.
int forEachNested(DataSet &parent, const char *name, const std::function<void(DataSet &)> &check = {})
{
    DataSet nested;
    // Binds the dataset to the children of the parent's current row, so the parent has to stand on
    // the wanted row before the call.
    nested.setDataSetField(&parent.fieldByName(QLatin1String(name)));
    int rows = 0;
    for (nested.first(); !nested.eof(); nested.next()) {
        ++rows;
        // An empty std::function counts as false, so callers that want just the number of rows can
        // leave the callback out. The callback gets the walking dataset itself and must not move
        // its cursor, or the count would be wrong.
        if (check)
            check(nested);
    }
    return rows;
}

} // namespace

class TdmServerNewProfileLoadTest : public TdmServerNewProfileTest
{
protected:
    void SetUp() override
    {
        // Runs before the base SetUp, which deletes the profiles these rows point to. Within the
        // list, link rows go before what they link: PROFILEPASSENGER before PASSENGER,
        // ADDRINSTANCE and PASSENGER before ADDRESS, ATTACHMENTPROFILE before ATTACHMENT,
        // ITININVREMINSTANCE before ITININVREMARKS.
        for (const char *table : {"CC", "COMMUNICATION", "PASPREFVENDOR", "PNRENTRY", "PROFILEPASSENGER", "PASSENGER",
                                  "ADDRINSTANCE", "ADDRESS", "SPECIALDATE", "MARKETING", "PROFILETRVLCAT",
                                  "ATTACHMENTPROFILE", "ATTACHMENT", "PROFAGENTRATEBYTT", "PROFILEMARKETING",
                                  "PROFMOREFIELD", "ITININVREMINSTANCE", "ITININVREMARKS", "VENDORTIDEWIRE",
                                  "PROFPROVLINK", "CLIENTAGENT"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        TdmServerNewProfileTest::SetUp();
    }

    // Runs the statements in the order given, with the key in place of each %1. Later statements
    // may therefore refer to rows that earlier ones inserted.
    static void seedRows(qint64 key, std::initializer_list<const char *> statements)
    {
        for (const char *sql : statements)
            run(QString::fromLatin1(sql).arg(key));
    }

    /// A row in every child table of profile `profileNo`.
    static void seedProfileChildren(qint64 profileNo)
    {
        // The profile's number is also the key of its children, so a test can address card 10 of
        // profile 10. The address has two uses, types 1 and 2. The provider and the agent are "%1
        // + 1", worked out by the database: for profile 10 they are profile 11, which a test must
        // insert itself if it needs the name. The text 'cipher' is a marker that must not turn up
        // in loaded or exported data.
        seedRows(profileNo,
                 {"insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, NUMBERENCRYPT, CARDTYPE_LINKNO, AGENCY_LINKNO) "
                  "values (%1, %1, 'XXXX-1111', 'cipher', 0, 1)",
                  "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
                  "values (%1, %1, 2, '555-0100', 1)",
                  "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, CITY, AGENCY_LINKNO) values (%1, %1, 'Town', 1)",
                  "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                  "values (%1, 1, %1, 1)",
                  "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                  "values (%1, 2, %1, 1)",
                  "insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, MONTHDAY, AGENCY_LINKNO) "
                  "values (%1, %1, '0101', 1)",
                  "insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGTYPE_LINKNO, MARKETINGVALUE, "
                  "AGENCY_LINKNO) values (%1, %1, 1, 'GOLFERS', 1)",
                  "insert into PROFILETRVLCAT (PROFILE_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values (%1, 1, 1)",
                  "insert into ATTACHMENT (ATTACHNO, FILENAME, AGENCY_LINKNO) values (%1, 'passport.pdf', 1)",
                  "insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) values (%1, %1, 1)",
                  "insert into PROFAGENTRATEBYTT (PROFILE_LINKNO, TRAVELTYPE_LINKNO, INSIDERATE, AGENCY_LINKNO) "
                  "values (%1, 1, 1000, 1)",
                  "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) "
                  "values (%1, 7, 'Y', 1)",
                  "insert into PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, PROFILE_LINKNO, FIELDVALUE, "
                  "AGENCY_LINKNO) values (%1, 1, %1, 'value', 1)",
                  "insert into ITININVREMARKS (ITININVREMARKSNO, DESCRIPTION, PROFILE_LINKNO, AGENCY_LINKNO) "
                  "values (%1, 'Remark', %1, 1)",
                  "insert into ITININVREMINSTANCE (ITININVREMARKS_LINKNO, RESREMARKSTYPE_LINKNO, AGENCY_LINKNO) "
                  "values (%1, 1, 1)",
                  "insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) "
                  "values (%1, 1, 'CODE', 1)",
                  "insert into PROFPROVLINK (PROFILE_LINKNO, PROVIDER_LINKNO, AGENCY_LINKNO) values (%1, %1 + 1, 1)",
                  "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, ENTRY, AGENCY_LINKNO) values (%1, %1, 'RM*X', 1)",
                  "insert into CLIENTAGENT (RECNO, CLIENT_LINKNO, AGENT_LINKNO, AGENCY_LINKNO) values (%1, %1, %1 + 1, 1)"});
    }

    /// Traveler `passengerNo` with an address, a card, a communication, a preferred vendor and a PNR entry.
    static void seedTraveler(qint64 passengerNo)
    {
        // A traveler's address has no profile; the traveler row points to it, so it is inserted
        // first. Tests number travelers from 100 upwards because cards, addresses, communications
        // and entries share their key columns with the rows of a profile, which use numbers such
        // as 10.
        seedRows(passengerNo,
                 {"insert into ADDRESS (ADDRESSNO, CITY, AGENCY_LINKNO) values (%1, 'Home', 1)",
                  "insert into PASSENGER (PASSENGERNO, NAME, ADDRESS_LINKNO, AGENCY_LINKNO) values (%1, 'Traveler %1', "
                  "%1, 1)",
                  "insert into CC (CCNO, PASSENGER_LINKNO, CCNUMBER, NUMBERENCRYPT, CARDTYPE_LINKNO, AGENCY_LINKNO) "
                  "values (%1, %1, 'XXXX-2222', 'cipher', 0, 1)",
                  "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
                  "values (%1, %1, 3, 'mail@example.com', 1)",
                  "insert into PASPREFVENDOR (PASSENGER_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) "
                  "values (%1, 31, 1, 1)",
                  "insert into PNRENTRY (ENTRYNO, PASSENGER_LINKNO, ENTRY, AGENCY_LINKNO) values (%1, %1, 'SSR', 1)"});
    }

    // Ties a traveler to a profile through the link table. The relationship is stored on this
    // link, not on the traveler, so the same traveler may have a different one for each profile.
    static void linkTraveler(qint64 passengerNo, qint64 profileNo)
    {
        run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, RELATIONSHIP, AGENCY_LINKNO) "
                           "values (%1, %2, 'Self', 1)")
                .arg(profileNo)
                .arg(passengerNo));
    }
};

TEST_F(TdmServerNewProfileLoadTest, AProfileLoadsWithEveryChildAndItsTravelersNested)
{
    profile(10, "C", QStringLiteral(", WEBPASSWORD"), QStringLiteral(", 'secret'"));
    // Serves twice: as the second profile of traveler 101, and as the agent that the seeds of
    // profile 10 point to.
    profile(11, "C");
    seedProfileChildren(10);
    seedTraveler(100);
    seedTraveler(101);
    linkTraveler(100, 10);
    linkTraveler(101, 10);
    linkTraveler(101, 11);

    DataSet &record = m_module.GetDataForRecNo(10);
    ASSERT_EQ(record.recordCount(), 1);
    record.first();
    EXPECT_EQ(record.fieldByName("name").asString(), "Profile 10");
    // The password is stored but the column is not selected, so the loaded record shows null
    // instead of 'secret'.
    EXPECT_TRUE(record.fieldByName("webPassword").isNull());
    // Rows were seeded in all these child tables, also those that do not suit a client. A zero
    // therefore shows that the load leaves them out by type, not that there was nothing to load.
    const std::pair<const char *, int> children[] = {
        {"card", 1}, {"comm", 1}, {"address", 1}, {"specialDate", 1}, {"marketing", 1}, {"travelCategory", 1},
        {"attachment", 1}, {"profileMarketing", 1}, {"profMoreField", 1}, {"itinInvRemarks", 1},
        {"profilePNREntry", 1}, {"agent", 1}, {"passenger", 2},
        // Only a vendor has supplier codes and providers, only an agent rates.
        {"vendorTidewire", 0}, {"profProvLink", 0}, {"agentRate", 0}};
    for (const auto &[name, rows] : children) {
        SCOPED_TRACE(name);
        EXPECT_EQ(forEachNested(record, name), rows);
    }
    // The masked number is loaded, while the enciphered one stays null although the seed stored a
    // text in it.
    forEachNested(record, "card", [](DataSet &card) {
        EXPECT_EQ(card.fieldByName("CCNumber").asString(), "XXXX-1111");
        EXPECT_TRUE(card.fieldByName("numberEncrypt").isNull());
    });
    forEachNested(record, "address", [](DataSet &address) { EXPECT_EQ(forEachNested(address, "addressInstance"), 2); });
    forEachNested(record, "itinInvRemarks", [](DataSet &remark) {
        EXPECT_EQ(forEachNested(remark, "itinInvRemInstance"), 1);
        // The seed names no such column, so this value does not come from the insert above.
        EXPECT_EQ(remark.fieldByName("incItin").asString(), "X");
    });
    forEachNested(record, "passenger", [](DataSet &traveler) {
        const qint64 passengerNo = traveler.fieldByName("passengerNo").asLargeInt();
        SCOPED_TRACE(passengerNo);
        // Counts the links of a traveler over all its profiles: 101 is linked to 10 and 11 and
        // gives 2, while 100 is linked to 10 alone and gives 1.
        EXPECT_EQ(traveler.fieldByName("linkedProfileCount").asInteger(), passengerNo == 101 ? 2 : 1);
        EXPECT_EQ(traveler.fieldByName("relationship").asString(), "Self");
        // Two travelers are loaded with one row of each kind. One row apiece shows that the
        // children were dealt out to their own traveler and not all shown under both.
        for (const char *child : {"passengerAddr", "passengerComm", "passengerCard", "pasPrefVendor",
                                  "passengerPNREntry"}) {
            SCOPED_TRACE(child);
            EXPECT_EQ(forEachNested(traveler, child), 1);
        }
        forEachNested(traveler, "passengerCard", [](DataSet &card) {
            EXPECT_EQ(card.fieldByName("CCNumber").asString(), "XXXX-2222");
            EXPECT_TRUE(card.fieldByName("numberEncrypt").isNull());
        });
    });
}

namespace {

/// Every member name of the document, at any depth.
void collectKeys(const QJsonValue &value, QSet<QString> &keys)
{
    // Objects add their keys and are searched further, arrays are searched item by item, and plain
    // values end the recursion. The result is a set, so a name repeated in several rows counts
    // once.
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            keys.insert(it.key());
            collectKeys(it.value(), keys);
        }
    } else if (value.isArray()) {
        for (const QJsonValue &item : value.toArray())
            collectKeys(item, keys);
    }
}

} // namespace

// Plants recognisable values in columns that must not be exported, then looks for both the column
// names and the values in the text. Afterwards the document is read back, to show that leaving
// them out did not spoil the rest.
TEST_F(TdmServerNewProfileLoadTest, AProfileExportLeavesOutTravelersHiddenAndSecretColumnsAndReadsBack)
{
    // Ledger keys lie above 2^31 like every key.
    profile(10, "C", QStringLiteral(", WEBPASSWORD, BANKACCOUNTNO, GL_LINKNO, GL2_LINKNO"),
            QStringLiteral(", 'secret', 'XXXX-6789', 5000000044, 5000000045"));
    seedProfileChildren(10);
    // The general seed has no security code, so one is added here; otherwise there would be
    // nothing for the export to hold back.
    run("update CC set SECURITYCODE = '123' where CCNO = 10");
    seedTraveler(100);
    linkTraveler(100, 10);

    const QString text = m_module.ProfileToJSON(10);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    const QJsonObject dataset = document.object().value("dataset").toObject();
    EXPECT_EQ(dataset.value("name").toString(), "Profile");
    EXPECT_EQ(dataset.value("tableName").toString(), "profile");
    // The pairs of the dataset object keep their order in the text.
    qsizetype last = -1;
    // The order has to be checked in the raw text, because QJsonObject sorts its keys and would
    // hide it. Each name must be found behind the one before; a name that is absent gives -1,
    // which is not greater than the last position and so fails too.
    for (const char *pair : {"\"name\"", "\"tableName\"", "\"flags\"", "\"metaData\"", "\"data\""}) {
        const qsizetype at = text.indexOf(QLatin1String(pair));
        EXPECT_GT(at, last) << pair;
        last = at;
    }
    const QJsonArray rows = dataset.value("data").toObject().value("profile").toArray();
    ASSERT_EQ(rows.size(), 1);
    // True for a JSON null but not for an absent key, which Qt reports as undefined.
    EXPECT_TRUE(rows.at(0).toObject().value("notes").isNull());
    EXPECT_TRUE(rows.at(0).toObject().contains("notes")) << "nulls are written";
    QSet<QString> keys;
    // Starts at the row and not at the document, so that column names listed under metaData are
    // not taken for exported values.
    collectKeys(rows.at(0), keys);
    EXPECT_TRUE(keys.contains("card"));
    EXPECT_TRUE(keys.contains("addressInstance"));
    for (const char *left : {"passenger", "webPassword", "securityCode", "numberEncrypt", "bankAccountNoEncrypt",
                             "agency_LinkNo"})
        EXPECT_FALSE(keys.contains(QLatin1String(left))) << left;
    // Searches the whole text, metadata included, because a secret value must not show up under
    // some other name either.
    EXPECT_FALSE(text.contains("secret"));
    EXPECT_FALSE(text.contains("cipher"));

    // The dataset reader turns the document back into the loaded rows.
    DataSet readBack;
    TDatasetJSONConverter::JSONToDataset(text, readBack);
    ASSERT_EQ(readBack.recordCount(), 1);
    readBack.first();
    EXPECT_EQ(readBack.fieldByName("name").asString(), "Profile 10");
    EXPECT_EQ(readBack.fieldByName("bankAccountNo").asString(), "XXXX-6789");
    // 5000000044 is above the 32-bit limit of 2147483647, so a reader that narrowed the key would
    // return another number. It is far below 2^53, so even a JSON number held as a double keeps it
    // exactly.
    EXPECT_EQ(readBack.fieldByName("GL_LinkNo").asLargeInt(), 5000000044);
    EXPECT_EQ(readBack.fieldByName("GL2_LinkNo").asLargeInt(), 5000000045);
    EXPECT_EQ(forEachNested(readBack, "card"), 1);
    EXPECT_EQ(forEachNested(readBack, "address"), 1);
}

TEST_F(TdmServerNewProfileLoadTest, ATravelerExportHoldsOnlyThatTravelerOfTheProfile)
{
    // Two profiles with one traveler each, so that asking profile 10 for traveler 200 tests the
    // link and not merely whether the traveler exists.
    profile(10, "C");
    profile(11, "C");
    seedTraveler(100);
    seedTraveler(200);
    linkTraveler(100, 10);
    linkTraveler(200, 11);

    // A request that matches nothing still yields a complete document with an empty row list, even
    // for a profile that does not exist; it is not an error.
    const struct
    {
        const char *name;
        qint64 profileNo;
        qint64 travelerNo;
        int rows;
    } cases[] = {
        {"a traveler of the profile", 10, 100, 1},
        {"a traveler of another profile", 10, 200, 0},
        {"a profile that does not exist", 99, 100, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = m_module.TravelerToJSON(c.profileNo, c.travelerNo);
        const QJsonObject dataset = QJsonDocument::fromJson(text.toUtf8()).object().value("dataset").toObject();
        EXPECT_EQ(dataset.value("name").toString(), "Passenger");
        // Kept as a value so that its type can be checked first. Turning an absent entry straight
        // into an array would give an empty one and satisfy the cases that expect 0 rows.
        const QJsonValue rows = dataset.value("data").toObject().value("passenger");
        ASSERT_TRUE(rows.isArray()) << text.toStdString();
        ASSERT_EQ(rows.toArray().size(), c.rows);
        if (c.rows == 1) {
            const QJsonObject row = rows.toArray().at(0).toObject();
            EXPECT_EQ(row.value("passengerNo").toInteger(), c.travelerNo);
            // The link number is hidden and stays out of the export, while the traveler's own
            // children come along.
            EXPECT_FALSE(row.contains("passenger_LinkNo"));
            EXPECT_TRUE(row.contains("passengerCard"));
        }
    }
    // The filter is off again: the loaded record shows its traveler.
    m_module.TravelerToJSON(10, 200);
    DataSet &record = m_module.MainCDSQuery();
    record.first();
    EXPECT_EQ(forEachNested(record, "passenger"), 1);
}

TEST_F(TdmServerNewProfileLoadTest, AnExportIsRefusedAsTheLoadIs)
{
    profile(10, "V");
    auto clerk = makeSession(NewProfileAgency);
    // A read right for a different type than the vendor seeded above, so loading profile 10 is
    // refused by type.
    clerk->KSUserPermissions().SetComProfileAccessRights(TSecAccessType::atRead);
    TdmServerNewProfile module;
    module.SetDatabaseDM(clerk.get());
    const QString loadRefusal = failureOf<EViewPermissionException>([&] { module.GetDataForRecNo(10); });
    EXPECT_FALSE(loadRefusal.isEmpty());
    // Both exports must fail with the very text of the load, so they cannot be used to read a
    // profile that the user may not open.
    EXPECT_EQ(failureOf<EViewPermissionException>([&] { module.ProfileToJSON(10); }), loadRefusal);
    EXPECT_EQ(failureOf<EViewPermissionException>([&] { module.TravelerToJSON(10, 1); }), loadRefusal);

    // A User login exports nothing, whatever it may read.
    clerk->KSUserPermissions().SetVenProfileAccessRights(TSecAccessType::atRead);
    clerk->SetUserAuthorization(1);
    const QString userRefusal = QStringLiteral("Your user login does not have sufficient rights to export profiles.");
    EXPECT_EQ(failureOf<EViewPermissionException>([&] { module.ProfileToJSON(10); }), userRefusal);
    EXPECT_EQ(failureOf<EViewPermissionException>([&] { module.TravelerToJSON(10, 1); }), userRefusal);
    // Takes the module off the session while that session still exists.
    module.SetDatabaseDM(nullptr);
}

TEST_F(TdmServerNewProfileLoadTest, EachTypeLoadsOnlyItsOwnChildren)
{
    struct Case
    {
        const char *type;
        int agents, supplierCodes, providers, agentRates;
    };
    const Case cases[] = {
        {"S", 0, 0, 0, 0}, {"O", 0, 0, 0, 0}, {"V", 0, 1, 1, 0}, {"A", 0, 0, 0, 1}, {"I", 1, 0, 0, 0}};
    qint64 profileNo = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        profileNo += 10;
        profile(profileNo, c.type);
        // The provider that the seeds link to the profile just inserted. Steps of 10 in the loop
        // leave this neighbouring number free.
        profile(profileNo + 1, "S");
        seedProfileChildren(profileNo);
        DataSet &record = m_module.GetDataForRecNo(profileNo);
        ASSERT_EQ(record.recordCount(), 1);
        record.first();
        EXPECT_EQ(forEachNested(record, "agent"), c.agents);
        EXPECT_EQ(forEachNested(record, "vendorTidewire"), c.supplierCodes);
        EXPECT_EQ(forEachNested(record, "profProvLink"), c.providers);
        EXPECT_EQ(forEachNested(record, "agentRate"), c.agentRates);
        EXPECT_EQ(forEachNested(record, "card"), 1);
        // The provider's name is calculated from the linked profile. For vendor 40, the third
        // case, it has to read "Profile 41".
        if (c.providers)
            forEachNested(record, "profProvLink", [&](DataSet &provider) {
                EXPECT_EQ(provider.fieldByName("name").asString(), QStringLiteral("Profile %1").arg(profileNo + 1));
            });
    }
}

TEST_F(TdmServerNewProfileLoadTest, LoadsInTurnThroughOneModuleAnswerWhatAFreshModuleAnswers)
{
    // A module keeps its load statements and what their copies work out between requests: records of other
    // shapes and other requested columns in between must not show in the next one.
    profile(10, "C");
    profile(20, "V");
    profile(21, "S");
    seedProfileChildren(10);
    seedProfileChildren(20);
    seedTraveler(100);
    seedTraveler(101);
    linkTraveler(100, 10);
    linkTraveler(101, 10);
    linkTraveler(101, 20);
    // Makes the request with explicit parameters and renders the result as text, so that whole
    // records can be compared at once. Both parameters are set on every call because the module
    // keeps them between requests.
    const auto recordText = [](TdmServerNewProfile &module, qint64 profileNo, const char *excludeCols) {
        Params &params = module.GetParams();
        params.paramByName(QStringLiteral("RecNo")).setValue(profileNo);
        params.paramByName(QStringLiteral("excludeCols")).setValue(QLatin1String(excludeCols));
        // A refused request answers its reason.
        try {
            DataSet rows;
            CopyToClientDataset(module.GetData(&params), rows);
            return TDatasetJSONConverter::DatasetToJSON(rows, QStringLiteral("Profile"), true, true).toJson();
        } catch (const std::exception &error) {
            return QString::fromUtf8(error.what());
        }
    };
    // Plain requests for 10 and 20 come back after requests with excluded columns and after a
    // different type. If anything of the third request were kept, the fifth, again profile 10
    // without exclusions, would differ from a fresh module.
    const std::pair<qint64, const char *> requests[] = {
        {10, ""}, {20, ""}, {10, "name,commValue"}, {21, ""}, {10, ""}, {20, "CCNumber"}, {20, ""}};
    for (const auto &[profileNo, excludeCols] : requests) {
        SCOPED_TRACE(QStringLiteral("%1 without %2").arg(profileNo).arg(QLatin1String(excludeCols)).toStdString());
        // A module with no history gives the expected text, so the test needs no list of columns
        // and stays valid when the record gains new ones.
        TdmServerNewProfile fresh;
        fresh.SetDatabaseDM(m_session.get());
        const QString expected = recordText(fresh, profileNo, excludeCols);
        fresh.SetDatabaseDM(nullptr);
        EXPECT_EQ(recordText(m_module, profileNo, excludeCols), expected);
    }
}

TEST_F(TdmServerNewProfileLoadTest, ARecordLoadedAgainShowsWhatChangedInItsNestedRowsMeanwhile)
{
    // Loaded again, the rows of a traveler's or an address's children go straight to the rows already there:
    // rows added, removed or moved to another traveler between the loads must show as a fresh module shows them.
    profile(10, "C");
    seedProfileChildren(10);
    seedTraveler(100);
    seedTraveler(101);
    seedTraveler(102);
    linkTraveler(100, 10);
    linkTraveler(101, 10);
    // Copies the record out of the module before rendering it, so the text describes this load
    // even after the module loads again.
    const auto recordText = [](TdmServerNewProfile &module) {
        DataSet rows;
        CopyToClientDataset(module.GetDataForRecNo(10), rows);
        return TDatasetJSONConverter::DatasetToJSON(rows, QStringLiteral("Profile"), true, true).toJson();
    };
    // The yardstick: the same record through a module that has no earlier rows to reuse.
    const auto freshText = [&] {
        TdmServerNewProfile fresh;
        fresh.SetDatabaseDM(m_session.get());
        const QString text = recordText(fresh);
        fresh.SetDatabaseDM(nullptr);
        return text;
    };
    // Loads the record again through the reused module and counts one traveler's cards. A traveler
    // who is not linked to the profile gives 0.
    const auto cardsOf = [&](qint64 passengerNo) {
        int cards = 0;
        DataSet &record = m_module.GetDataForRecNo(10);
        record.first();
        forEachNested(record, "passenger", [&](DataSet &traveler) {
            if (traveler.fieldByName("passengerNo").asLargeInt() == passengerNo)
                cards = forEachNested(traveler, "passengerCard");
        });
        return cards;
    };
    // The changes build on one another, since each stays in the database for the next: card 201
    // must have been added before it can move. Their order also decides the totals checked at the
    // end.
    const std::pair<const char *, std::vector<const char *>> changes[] = {
        {"as seeded", {}},
        {"cards added to both travelers, the second one's before the first one's",
         {"insert into CC (CCNO, PASSENGER_LINKNO, CCNUMBER, CARDTYPE_LINKNO, AGENCY_LINKNO) "
          "values (201, 101, 'XXXX-3333', 0, 1)",
          "insert into CC (CCNO, PASSENGER_LINKNO, CCNUMBER, CARDTYPE_LINKNO, AGENCY_LINKNO) "
          "values (202, 100, 'XXXX-4444', 0, 1)",
          "insert into CC (CCNO, PASSENGER_LINKNO, CCNUMBER, CARDTYPE_LINKNO, AGENCY_LINKNO) "
          "values (203, 101, 'XXXX-5555', 0, 1)"}},
        {"a card moved to the other traveler, a communication removed",
         {"update CC set PASSENGER_LINKNO = 100 where CCNO = 201", "delete from COMMUNICATION where COMMNO = 101"}},
        {"a traveler linked, another unlinked",
         {"delete from PROFILEPASSENGER where PASSENGER_LINKNO = 100", "insert into PROFILEPASSENGER "
          "(PROFILE_LINKNO, PASSENGER_LINKNO, RELATIONSHIP, AGENCY_LINKNO) values (10, 102, 'Child', 1)"}},
        {"an address use added, the remarks' uses removed",
         {"insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
          "values (10, 3, 10, 1)",
          "delete from ITININVREMINSTANCE"}},
    };
    for (const auto &[change, statements] : changes) {
        SCOPED_TRACE(change);
        for (const char *sql : statements)
            run(QLatin1String(sql));
        // Taken after the change and before the reused module loads, so both read the same state
        // of the database.
        const QString expected = freshText();
        EXPECT_EQ(recordText(m_module), expected);
        // And once more with nothing changed.
        EXPECT_EQ(recordText(m_module), expected);
    }
    // Traveler 101 starts with card 101, gains 201 and 203, then loses 201 to traveler 100, which
    // leaves 2. Traveler 102 has just its seeded card.
    EXPECT_EQ(cardsOf(101), 2);
    EXPECT_EQ(cardsOf(102), 1);
}

TEST_F(TdmServerNewProfileLoadTest, NothingIsLoadedWithoutAKeyOrFromAnotherAgency)
{
    profile(10, "C", {}, {}, 2);
    // A request without parameters gives an empty dataset and no exception. The same holds below
    // for another agency's profile, which the load treats as not found, whereas the delete check
    // reports an error text.
    EXPECT_EQ(m_module.GetData(nullptr).recordCount(), 0);
    EXPECT_EQ(m_module.GetDataForRecNo(10).recordCount(), 0);
}

TEST_F(TdmServerNewProfileLoadTest, TheViewRightsOfEachProgramDecideTheLoad)
{
    // Client 10 belongs to agent 50, client 11 has no primary agent, and 12 is of type O. The
    // cases about own profiles depend on these differences.
    profile(10, "I", QStringLiteral(", PRIMARYAGENT_LINKNO"), QStringLiteral(", 50"));
    profile(50, "A");
    profile(11, "C");
    profile(12, "O");
    const QString refusal = QStringLiteral("No permission to view profiles.");
    const QString notOwn = QStringLiteral("You do not have permission to view this Profile.");
    const QString noOther = QStringLiteral("No permissions to view profiles of type Other");
    struct Case
    {
        const char *name;
        int appType;
        int authorization;
        int backOfficeLevel;
        TSecAccessTypes leisureRights;
        // With this on, a client is compared by its primary agent and an agent by its own number.
        // Agent 60 is refused client 10, whose agent is 50, and also agent 50; agent 50 may open
        // both. A client without an agent and type O stay open.
        bool ownOnly;
        qint64 ownAgent;
        qint64 profileNo;
        QString failure; ///< empty: it loads
        // Has a default so that just the cases about type O need to mention it.
        bool otherBarred = false;
    };
    // In the back office the level decides alone: level 3 bars the view even with authorization 2,
    // and level 1 allows it with an empty right for the type. In this product an administrator
    // passes both the empty right and the limit to own profiles.
    const Case cases[] = {
        {"back office at level 3", 1, 2, 3, EveryRight, false, 0, 10, refusal},
        {"back office at level 1", 1, 1, 1, {}, false, 0, 10, QString()},
        {"another program, no administrator", 3, 1, 0, EveryRight, false, 0, 10, refusal},
        {"another program's administrator", 3, 2, 0, {}, false, 0, 10, QString()},
        {"this product without the read right", 2000, 1, 0, TSecAccessType::atWrite, false, 0, 10, refusal},
        {"this product with it", 2000, 1, 0, EveryRight, false, 0, 10, QString()},
        {"own profiles of another agent", 2000, 1, 0, EveryRight, true, 60, 10, notOwn},
        {"own profiles: a client without a primary agent", 2000, 1, 0, EveryRight, true, 60, 11, QString()},
        {"own profiles: any other-type profile", 2000, 1, 0, EveryRight, true, 60, 12, QString()},
        {"type Other barred", 2000, 1, 0, EveryRight, false, 0, 12, noOther, true},
        {"type Other barred, a client still loads", 2000, 1, 0, EveryRight, false, 0, 10, QString(), true},
        {"own profiles of this agent", 2000, 1, 0, EveryRight, true, 50, 10, QString()},
        {"own profiles: an agent is its own", 2000, 1, 0, EveryRight, true, 50, 50, QString()},
        {"own profiles: another agent", 2000, 1, 0, EveryRight, true, 60, 50, notOwn},
        {"this product's administrator", 2000, 2, 0, {}, true, 60, 10, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SessionTestFixture::Session session = makeSession(NewProfileAgency, c.appType);
        TKSUserPermissions &rights = session->KSUserPermissions();
        grantAllProfileRights(rights);
        rights.SetIndProfileAccessRights(c.leisureRights);
        rights.SetViewOwnProfilesOnly(c.ownOnly);
        rights.SetDisableViewProfilesTypeOther(c.otherBarred);
        rights.SetDefAgentProfile_LinkNo(c.ownAgent);
        session->SetUserAuthorization(c.authorization);
        session->VQZUserPermissions().SetProfilePermissions(c.backOfficeLevel);
        TdmServerNewProfile module;
        module.SetDatabaseDM(session.get());
        const QString failure = failureOf<EViewPermissionException>([&] { module.GetDataForRecNo(c.profileNo); });
        // failureOf answers "(no failure)" when the call does not throw, so an empty expectation
        // is translated into that text.
        EXPECT_EQ(failure, c.failure.isEmpty() ? QStringLiteral("(no failure)") : c.failure);
    }
}

// ---------------------------------------------------------------------------
// Saving and deleting

namespace {

/// Appends a row to `parent`'s nested dataset `name` with `values`.
void addNested(DataSet &parent, const char *name, std::initializer_list<std::pair<const char *, QVariant>> values)
{
    DataSet nested;
    // The new row joins the children of the parent's current row, so the parent must already be
    // posted and positioned. Callers leave out the link column; the save tests then find it filled
    // in the database.
    nested.setDataSetField(&parent.fieldByName(QLatin1String(name)));
    nested.append();
    for (const auto &[field, value] : values)
        nested.fieldByName(QLatin1String(field)).setValue(value);
    // The row counts as a change only once it is posted; without this the delta would not carry
    // it.
    nested.post();
}

/// Edits the nested row of `name` whose `keyField` is `key`.
void editNested(DataSet &parent, const char *name, const char *keyField, qint64 key,
                std::initializer_list<std::pair<const char *, QVariant>> values)
{
    DataSet nested;
    nested.setDataSetField(&parent.fieldByName(QLatin1String(name)));
    for (nested.first(); !nested.eof(); nested.next()) {
        // Looks for the row by key because the order of nested rows is not something a test should
        // rely on.
        if (nested.fieldByName(QLatin1String(keyField)).asLargeInt() != key)
            continue;
        nested.edit();
        for (const auto &[field, value] : values)
            nested.fieldByName(QLatin1String(field)).setValue(value);
        nested.post();
        // Stops after the first match, so the walk does not go on from a row that has just been
        // changed.
        return;
    }
    // Records the failure and leaves this function only; the calling test goes on. FAIL needs a
    // void function, which is why nothing is returned.
    FAIL() << "no nested row " << key;
}

void deleteNested(DataSet &parent, const char *name, const char *keyField, qint64 key)
{
    DataSet nested;
    nested.setDataSetField(&parent.fieldByName(QLatin1String(name)));
    for (nested.first(); !nested.eof(); nested.next()) {
        if (nested.fieldByName(QLatin1String(keyField)).asLargeInt() == key) {
            // Leaves right after the delete: the cursor then stands on a neighbouring row, and a
            // further next() would skip it.
            nested.deleteRow();
            return;
        }
    }
    FAIL() << "no nested row " << key;
}

} // namespace

class TdmServerNewProfileSaveTest : public TdmServerNewProfileLoadTest
{
protected:
    /// The record of `profileNo` as a client holds it, its changes logged.
    void open(DataSet &client, qint64 profileNo)
    {
        // The copy is independent of the module's own dataset, so edits stay with the client until
        // they are saved.
        CopyToClientDataset(m_module.GetDataForRecNo(profileNo), client);
        // Turned on after the copy, so that the loaded rows count as the original state and not as
        // inserts. Only later edits then reach the delta.
        client.setLogChanges(true);
        client.first();
    }

    // Sends only the logged changes, as a client would, and returns the profile's key. For a new
    // profile that is the number the save assigned, not the temporary one.
    qint64 save(DataSet &client)
    {
        DataSet delta;
        delta.loadDelta(client);
        return m_module.ApplyUpdates(delta);
    }

    // Returns the message of a refused save, or "(no failure)" when it succeeds, so that a test
    // can compare either outcome as text.
    QString saveFailure(DataSet &client)
    {
        return failureOf<Exception>([&] { save(client); });
    }
};

TEST_F(TdmServerNewProfileSaveTest, ANewProfileGetsGeneratorKeysAndItsChildrenFollowThem)
{
    // Creates the empty record with its nested datasets; nothing is loaded, since the profile does
    // not exist yet.
    m_module.CreateMainDataset();
    DataSet client;
    CopyToClientDataset(m_module.MainCDSQuery(), client);
    client.setLogChanges(true);
    client.append();
    // Negative numbers are placeholders that the save replaces with generated keys. They differ
    // from one another so that the rows of the delta can be told apart.
    client.fieldByName("profileNo").setAsLargeInt(-1);
    client.fieldByName("profileType_LinkCode").setAsString("I");
    client.fieldByName("name").setAsString("Newcomer");
    client.fieldByName("PCC").setAsString("ABC");
    // Posted before the children are added, because they attach to the parent's current row.
    client.post();
    addNested(client, "card", {{"CCNo", -2}, {"CCNumber", "4111111111111111"}, {"cardType_LinkNo", 0}});
    addNested(client, "card", {{"CCNo", -8}, {"CCNumber", "123456789"}, {"cardType_LinkNo", 6}});
    addNested(client, "comm", {{"commNo", -3}, {"commType_LinkNo", 2}, {"commValue", "555-0100"}});
    addNested(client, "address", {{"addressNo", -4}, {"city", "Town"}});
    addNested(client, "passenger", {{"passengerNo", -5}, {"name", "Kid"}, {"relationship", "Child"}});
    {
        // A second level of nesting: the traveler dataset must stand on its row before the card
        // and address are added, so that they become the traveler's and not the profile's.
        DataSet traveler;
        traveler.setDataSetField(&client.fieldByName("passenger"));
        traveler.first();
        addNested(traveler, "passengerCard", {{"CCNo", -6}, {"CCNumber", "5500000000000004"}, {"cardType_LinkNo", 3}});
        addNested(traveler, "passengerAddr", {{"addressNo", -7}, {"city", "Campus"}});
    }

    const qint64 profileNo = save(client);
    ASSERT_GT(profileNo, 0);
    EXPECT_EQ(value(QStringLiteral("select MODIFYBY from PROFILE where PROFILENO = %1").arg(profileNo)).toString(),
              value(QStringLiteral("select CREATEBY from PROFILE where PROFILENO = %1").arg(profileNo)).toString());
    // The client sets none of these columns, so the save has to supply the dates, the zero balance
    // and the session's agency.
    EXPECT_EQ(count(QStringLiteral("select count(*) from PROFILE where PROFILENO = %1 and CREATIONDATE is not null "
                                   "and MODIFYDATETIME is not null and UNAPPLIEDBALANCE = 0 and AGENCY_LINKNO = 1")
                        .arg(profileNo)),
              1);
    // Exactly one row in each table. The traveler's Campus address must not carry the profile's
    // number, or ADDRESS would count 2.
    for (const char *table : {"COMMUNICATION", "ADDRESS"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where PROFILE_LINKNO = %2 and AGENCY_LINKNO = 1")
                            .arg(QLatin1String(table))
                            .arg(profileNo)),
                  1);
    }
    // A credit card and a bank account are both stored masked beside their enciphered number.
    EXPECT_EQ(count(QStringLiteral("select count(*) from CC where PROFILE_LINKNO = %1 and NUMBERENCRYPT is not null "
                                   "and CCNUMBER not in ('4111111111111111', '123456789')")
                        .arg(profileNo)),
              2);
    // Of 123456789 the last four digits stay readable behind a fixed prefix.
    EXPECT_EQ(value(QStringLiteral("select CCNUMBER from CC where PROFILE_LINKNO = %1 and CARDTYPE_LINKNO = 6")
                        .arg(profileNo))
                  .toString(),
              "XXXX-6789");
    // The relationship was set on the traveler's row but belongs to the link. Finding the traveler
    // through it shows that the save wrote the link row too, with both new keys.
    const qint64 passengerNo =
        value(QStringLiteral("select PASSENGER_LINKNO from PROFILEPASSENGER where PROFILE_LINKNO = %1 and "
                             "RELATIONSHIP = 'Child'")
                  .arg(profileNo))
            .toLongLong();
    ASSERT_GT(passengerNo, 0);
    EXPECT_EQ(value(QStringLiteral("select CCNUMBER from CC where PASSENGER_LINKNO = %1").arg(passengerNo)).toString()
                  .endsWith("0004"),
              true);
    // A card of type 3 is enciphered, not masked; a credit card is masked.
    EXPECT_EQ(count(QStringLiteral("select count(*) from CC where PASSENGER_LINKNO = %1 and NUMBERENCRYPT is not null "
                                   "and CCNUMBER = '5500000000000004'")
                        .arg(passengerNo)),
              1);
    // The traveler points to the address and not the other way round, so the save has to carry the
    // address's new key into the traveler's row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from PASSENGER p join ADDRESS a on a.ADDRESSNO = p.ADDRESS_LINKNO "
                                   "where p.PASSENGERNO = %1 and a.CITY = 'Campus'")
                        .arg(passengerNo)),
              1);
}

TEST_F(TdmServerNewProfileSaveTest, OnePrimaryPhonePerLevelAndOneAddressPerUse)
{
    profile(10, "C");
    seedProfileChildren(10);
    seedTraveler(100);
    linkTraveler(100, 10);
    // Both the profile and its traveler begin with a primary phone of type 2, to show that the
    // rule works within each of them and not across the two.
    run("update COMMUNICATION set ISPRIMARY = 'Y' where COMMNO = 10");
    run("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, AGENCY_LINKNO) "
        "values (11, 100, 2, '555-0111', 'Y', 1)");
    run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, CITY, AGENCY_LINKNO) values (12, 10, 'Billing', 1)");

    DataSet again;
    open(again, 10);
    // The client marks the new phone as primary but leaves the old one as it was, so it is the
    // save that must clear the old mark.
    addNested(again, "comm", {{"commNo", -1}, {"commType_LinkNo", 2}, {"commValue", "555-0199"}, {"isPrimary", "Y"}});
    ASSERT_GT(save(again), 0);
    EXPECT_EQ(count("select count(*) from COMMUNICATION where PROFILE_LINKNO = 10 and ISPRIMARY = 'Y'"), 1);
    EXPECT_EQ(value("select COMMVALUE from COMMUNICATION where PROFILE_LINKNO = 10 and ISPRIMARY = 'Y'").toString(),
              "555-0199");
    // The traveler's primary phone is another level's.
    EXPECT_EQ(count("select count(*) from COMMUNICATION where PASSENGER_LINKNO = 100 and ISPRIMARY = 'Y'"), 1);

    // Frees use 2 from address 10 before giving it to address 12, so the profile has one address
    // for that use when the client loads it.
    run("delete from ADDRINSTANCE where PROFILE_LINKNO = 10 and ADDRTYPE_LINKNO = 2");
    run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (10, 2, 12, 1)");
    DataSet billTo;
    open(billTo, 10);
    {
        DataSet addresses;
        addresses.setDataSetField(&billTo.fieldByName("address"));
        // The position of this dataset decides which address gets the new use, so the row is added
        // while the cursor stands on address 10.
        for (addresses.first(); !addresses.eof(); addresses.next()) {
            if (addresses.fieldByName("addressNo").asLargeInt() == 10)
                addNested(addresses, "addressInstance", {{"addrType_LinkNo", 2}});
        }
    }
    ASSERT_GT(save(billTo), 0);
    // Use 2 has moved from address 12 to 10. The client only added it to 10; taking it from 12 is
    // the work of the save.
    EXPECT_EQ(value("select ADDRESS_LINKNO from ADDRINSTANCE where PROFILE_LINKNO = 10 and ADDRTYPE_LINKNO = 2")
                  .toLongLong(),
              10);
}

TEST_F(TdmServerNewProfileSaveTest, RemovingASharedTravelerRemovesOnlyThisLink)
{
    profile(10, "C");
    profile(11, "C");
    seedTraveler(100);
    seedTraveler(101);
    // Traveler 100 belongs to profile 10 alone, and 101 is shared with 11. The client deletes both
    // in the same way, so the save has to find out which of them is still in use elsewhere.
    linkTraveler(100, 10);
    linkTraveler(101, 10);
    linkTraveler(101, 11);
    DataSet client;
    open(client, 10);
    deleteNested(client, "passenger", "passengerNo", 100);
    deleteNested(client, "passenger", "passengerNo", 101);
    ASSERT_EQ(saveFailure(client), "(no failure)");
    EXPECT_EQ(count("select count(*) from PROFILEPASSENGER where PROFILE_LINKNO = 10"), 0);
    EXPECT_EQ(count("select count(*) from PASSENGER where PASSENGERNO = 100"), 0);
    // The address belongs to the deleted traveler through a link in the traveler's row, so it has
    // to be removed along with it.
    EXPECT_EQ(count("select count(*) from ADDRESS where ADDRESSNO = 100"), 0);
    EXPECT_EQ(count("select count(*) from PASSENGER where PASSENGERNO = 101"), 1);
    EXPECT_EQ(count("select count(*) from PROFILEPASSENGER where PROFILE_LINKNO = 11"), 1);
}

TEST_F(TdmServerNewProfileSaveTest, ALinkRowRemovedMeanwhileFailsTheWholeSave)
{
    profile(10, "C");
    seedTraveler(100);
    linkTraveler(100, 10);
    DataSet client;
    open(client, 10);
    client.edit();
    client.fieldByName("notes").setAsString("changed");
    client.post();
    // One edit that touches two tables: dept is a column of the link, notes one of the traveler.
    editNested(client, "passenger", "passengerNo", 100, {{"dept", "Sales"}, {"notes", "changed too"}});
    // Done after the client has loaded, so the save tries to update a link row that is no longer
    // there.
    run("delete from PROFILEPASSENGER where PROFILE_LINKNO = 10");
    EXPECT_EQ(saveFailure(client), "Error Updating ProfilePassenger");
    // Neither the profile's nor the traveler's notes may be stored. The save is one unit, and a
    // failure in the link row must take back what was written before it.
    EXPECT_EQ(count("select count(*) from PROFILE where PROFILENO = 10 and NOTES is null"), 1);
    EXPECT_EQ(count("select count(*) from PASSENGER where PASSENGERNO = 100 and NOTES is null"), 1);
}

TEST_F(TdmServerNewProfileSaveTest, StampsSyncAndSecretsOfAModifiedProfile)
{
    // SPUNIQUEID marks the profile as synced, and the password is stored as plain seed text to
    // make it easy to recognise afterwards.
    profile(10, "C", QStringLiteral(", SPUNIQUEID, WEBPASSWORD"), QStringLiteral(", 'SP-1', 'secret'"));
    DataSet client;
    open(client, 10);
    client.edit();
    client.fieldByName("notes").setAsString("changed");
    client.post();
    ASSERT_GT(save(client), 0);
    // No PCC: the profile no longer syncs; the password the client never saw stays.
    EXPECT_EQ(count("select count(*) from PROFILE where PROFILENO = 10 and SPUNIQUEID is null and "
                    "WEBPASSWORD = 'secret' and MODIFYDATETIME is not null and NOTES = 'changed'"),
              1);

    // Loaded again so that the second edit starts from what the first save stored.
    DataSet second;
    open(second, 10);
    second.edit();
    second.fieldByName("webPassword").setAsString("renewed");
    second.fieldByName("bankAccountNo").setAsString("123456789");
    second.post();
    ASSERT_GT(save(second), 0);
    const QString stored = value("select WEBPASSWORD from PROFILE where PROFILENO = 10").toString();
    EXPECT_NE(stored, "renewed") << "kept only enciphered";
    // Deciphering needs the key of the session that saved it. A different stored text alone would
    // not show that the password can still be recovered.
    EXPECT_EQ(ProfileWebPassword::decipher(stored, m_session->CipherKey128()), "renewed");
    // The account number is kept masked beside its enciphered twin.
    EXPECT_EQ(count("select count(*) from PROFILE where PROFILENO = 10 and BANKACCOUNTNO = 'XXXX-6789' and "
                    "BANKACCOUNTNOENCRYPT is not null"),
              1);
}

TEST_F(TdmServerNewProfileSaveTest, TheWriteRightGuardsTheStoredAndTheNewType)
{
    // Changing a profile's type needs the write right for both types. The first attempt lacks it
    // for the new type I, the second for the stored type V.
    profile(10, "V");
    TKSUserPermissions &rights = m_session->KSUserPermissions();
    rights.SetIndProfileAccessRights(TSecAccessType::atRead);
    DataSet client;
    open(client, 10);
    client.edit();
    client.fieldByName("profileType_LinkCode").setAsString("I");
    client.post();
    EXPECT_EQ(saveFailure(client), "No permission to insert/update profiles.");
    // Swaps the two rights. The same client is saved again, so the requested change is identical
    // and only the rights differ.
    rights.SetIndProfileAccessRights(EveryRight);
    rights.SetVenProfileAccessRights(TSecAccessType::atRead);
    EXPECT_EQ(saveFailure(client), "No permission to insert/update profiles.");
    // Checked after both attempts: the stored type must have survived each of them.
    EXPECT_EQ(value("select PROFILETYPE_LINKCODE from PROFILE where PROFILENO = 10").toString(), "V");
}

TEST_F(TdmServerNewProfileSaveTest, ARefusedDeleteChangesNothingAnAcceptedOneLeavesNoChildRow)
{
    profile(10, "C");
    profile(11, "C");
    seedProfileChildren(10);
    seedTraveler(100);
    seedTraveler(101);
    linkTraveler(100, 10);
    linkTraveler(101, 10);
    linkTraveler(101, 11);
    run("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, AGENCY_LINKNO) values (10, 10, 1)");
    // DoDeleteRecord repeats the delete check itself and throws its reasons, so a caller that did
    // not ask first is stopped as well.
    const QString refused = failureOf<Exception>([&] { m_module.DoDeleteRecord(10); });
    EXPECT_TRUE(refused.contains("Payments exist for Profile 10.")) << refused.toStdString();
    EXPECT_EQ(count("select count(*) from PROFILE where PROFILENO = 10"), 1);

    // Removes the one reason against the delete, so the next call differs from the refused one in
    // nothing else.
    run("delete from PAYMENT");
    // An empty text means that the profile was deleted.
    EXPECT_EQ(m_module.DeleteRecord(10), QString());
    EXPECT_EQ(count("select count(*) from PROFILE where PROFILENO = 10"), 0);
    for (const char *table : {"CC", "COMMUNICATION", "ADDRESS", "SPECIALDATE", "MARKETING", "PROFILETRVLCAT",
                              "ATTACHMENTPROFILE", "PROFAGENTRATEBYTT", "PROFILEMARKETING", "PROFMOREFIELD",
                              "ITININVREMARKS", "VENDORTIDEWIRE", "PROFPROVLINK", "PNRENTRY", "PROFILEPASSENGER"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where PROFILE_LINKNO = 10").arg(QLatin1String(table))),
                  0);
    }
    // Checked apart from the loop because these tables have other columns: an agent link names the
    // profile as CLIENT_LINKNO, and an attachment is tied to it only through ATTACHMENTPROFILE.
    EXPECT_EQ(count("select count(*) from CLIENTAGENT where CLIENT_LINKNO = 10"), 0);
    EXPECT_EQ(count("select count(*) from ATTACHMENT where ATTACHNO = 10"), 0);
    // As when travelers are removed by a save, the one nobody else uses goes with the profile, and
    // the one shared with profile 11 stays.
    EXPECT_EQ(count("select count(*) from PASSENGER where PASSENGERNO = 100"), 0);
    EXPECT_EQ(count("select count(*) from PASSENGER where PASSENGERNO = 101"), 1);
}

TEST_F(TdmServerNewProfileSaveTest, ViewingATravelersFullCardNumberIsLoggedForProfileCardAndTraveler)
{
    profile(10, "C");
    seedTraveler(100);
    linkTraveler(100, 10);
    run("delete from CHANGELOG");
    // The right to see full card numbers is set on the back office permissions, so the test works
    // with a session of that program instead of m_session.
    SessionTestFixture::Session backOffice = makeSession(NewProfileAgency, 1);
    backOffice->VQZUserPermissions().SetProfilePermissions(1);
    TdmServerNewProfile module;
    module.SetDatabaseDM(backOffice.get());
    // Enciphered the way a save stores it.
    DataSet client;
    CopyToClientDataset(module.GetDataForRecNo(10), client);
    client.setLogChanges(true);
    client.first();
    {
        DataSet travelers;
        travelers.setDataSetField(&client.fieldByName("passenger"));
        travelers.first();
        // The seeded text 'cipher' is no real cipher text, so a number is saved first to give the
        // decryption something it can read.
        editNested(travelers, "passengerCard", "CCNo", 100, {{"CCNumber", "4111111111111111"}});
    }
    DataSet delta;
    delta.loadDelta(client);
    ASSERT_GT(module.ApplyUpdates(delta), 0);
    // Cleared again because the save may have logged changes of its own; the counts below concern
    // the viewing alone.
    run("delete from CHANGELOG");

    EXPECT_EQ(failureOf<Exception>([&] { module.DecryptCCNo(100, 10); }), "No Permission To View Full CC Number");
    // A refused request leaves no entry, since nothing was shown.
    EXPECT_EQ(count("select count(*) from CHANGELOG"), 0);
    backOffice->VQZUserPermissions().SetEnableViewFullCCNo(true);
    EXPECT_EQ(module.DecryptCCNo(100, 10), "4111111111111111");
    // Entries are expected for profile 10, card 100 and traveler 100. The logged value must end in
    // 1111 yet differ from the full number, so that the log does not give away what it records.
    // The text goes in without arg(), which would read %11 as a marker.
    EXPECT_EQ(count("select count(*) from CHANGELOG where LOGACTION = 'View Encrypted Field' and FIELDNAME = 'CC No' "
                    "and OLDVALUE like '%1111' and OLDVALUE <> '4111111111111111' and ((TABLENAME = 'PROFILE' and "
                    "RECNO = 10) or (TABLENAME = 'CC' and RECNO = 100) or (TABLENAME = 'PASSENGER' and RECNO = 100))"),
              3);
    // Another agency's card is not there for this session.
    run("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, AGENCY_LINKNO) values (200, null, 'XXXX-9999', 2)");
    // The right to see full numbers is on by now, so the refusal comes from the agency alone.
    EXPECT_EQ(failureOf<Exception>([&] { module.DecryptCCNo(200, 0); }), "Record Not Found.");
}

TEST_F(TdmServerNewProfileSaveTest, AnotherAgencysProfileIsNeitherSavedNorDeleted)
{
    // The profile, its traveler and the link between them belong to agency 2, while the module's
    // session works for agency 1.
    profile(10, "C", {}, {}, 2);
    run("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (10, 'Other', 2)");
    run("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) values (10, 10, 2)");
    EXPECT_NE(failureOf<Exception>([&] { m_module.DeleteRecord(10); }), "(no failure)");
    QString error;
    QString warning;
    m_module.CheckDeleteProfile(10, error, warning);
    EXPECT_EQ(error, "Record Not Found.");

    // A delta naming the other agency's profile finds no row of this agency to change.
    profile(11, "C");
    DataSet client;
    open(client, 11);
    client.edit();
    // The client loads its own profile 11 and then puts another key into the row, so the delta
    // claims to change profile 10.
    client.fieldByName("profileNo").setAsLargeInt(10);
    client.fieldByName("notes").setAsString("hijacked");
    client.post();
    EXPECT_NE(saveFailure(client), "(no failure)");
    // The other agency's row must still have empty notes: the save has to limit its update by
    // agency and not by key alone.
    EXPECT_EQ(count("select count(*) from PROFILE where PROFILENO = 10 and AGENCY_LINKNO = 2 and NOTES is null"), 1);
    // The link row also has to outlast the refused delete above, so no child may be removed before
    // the profile itself has been found.
    EXPECT_EQ(count("select count(*) from PROFILEPASSENGER where PROFILE_LINKNO = 10"), 1);
}

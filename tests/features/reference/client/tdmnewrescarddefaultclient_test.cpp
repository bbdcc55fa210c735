/*
 * Runs TdmNewRescardDefaultClient over a connected client. Rows go into NEWRESCARDDEFAULT and
 * NEWRESMOREFIELDDEFAULT by SQL, the module loads them, and summary and moreFields turn the loaded
 * object into text that a test can compare. In the other direction the tests change the module's
 * datasets, call SaveNewRescardDefault and read the tables back through storedSettings and
 * storedMoreFields. Settings row and more-field rows are saved as one unit: when one of them
 * fails, both tables keep their former content and the changes wait in the datasets.
 */
#include "features/reference/client/tdmnewrescarddefaultclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmnewrescardmorefielddefaultclient.h"
#include "features/reference/client/tnewrescarddefaults.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// The loaded values that differ between the cases, as one line.
QString summary(const TNewRescardDefaults &d)
{
    const auto onOff = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    // Each half numbers its placeholders from %1 and is filled before the two are joined. Applied
    // to the joined text, the first arg would fill both places marked %1.
    return QStringLiteral("tab %1, status %2, category %3, itemize %4, host %5, ")
               .arg(d.DefResTab)
               .arg(d.BookingStatus)
               .arg(d.TravelCategory)
               .arg(d.ItemPrintOption)
               .arg(d.DefHostCode)
        + QStringLiteral("alarms %1 at %2, auto %3, cycle '%4', transport %5")
              .arg(onOff(d.CreatePaymentRemindersWithAlarms), d.PaymentReminderTime.toString(QStringLiteral("HH:mm")),
                   onOff(d.AutoReminderTWPNR), d.ResCycle, onOff(d.PrintItinAddrTrans));
}

/// The res card more-field defaults as "category=value/print" texts.
QStringList moreFields(const TNewRescardDefaults &d)
{
    QStringList fields;
    // Keeps the order of ResMoreField, so the comparisons also check the order in which the rows
    // were loaded.
    for (int i = 0; i < d.ResMoreField.Count(); ++i) {
        const TResMoreFieldDefault &field = d.ResMoreField.GetItem(i);
        // The number is filled in first, then both texts together: 3, "Web" and false become
        // "3=Web/N".
        fields << QStringLiteral("%1=%2/%3")
                      .arg(field.FieldNo())
                      .arg(field.DefVal(), field.PrinInvVal() ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    return fields;
}

} // namespace

class TdmNewRescardDefaultClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Both tables are emptied before the module exists, so a test starts without a settings
        // row unless it inserts one itself.
        run("delete from NEWRESCARDDEFAULT");
        run("delete from NEWRESMOREFIELDDEFAULT");
        connectClient(1);
        m_module = CreateClientDM<TdmNewRescardDefaultClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The module was created from m_manager, so it is released before the client disconnects.
        m_module.reset();
        disconnectClient();
    }

    // Can be called repeatedly on one module; each call reads the tables again, which the case
    // loop of the loading test relies on.
    void load()
    {
        m_module->PrepareQuery();
        m_module->LoadNewRescardDefault();
    }

    static QString storedSettings()
    {
        // In SQL a null operand makes the whole concatenation null and list skips it, so coalesce
        // puts '-' for an empty column. A row with number 1, option 1 and nothing else reads
        // "1:1:-:-".
        return value("select list(NEWRESCARDDEFAULTNO || ':' || coalesce(ITEMIZEPRINTOPTION, '-') || ':' || "
                     "coalesce(PAYMENTREMINDERTIME, '-') || ':' || coalesce(AUTOREMINDERTW, '-')) "
                     "from NEWRESCARDDEFAULT")
            .toString();
    }

    static QString storedMoreFields()
    {
        // The inner select fixes the order, since list joins the rows as they arrive. The columns
        // have no coalesce here: a row with a null in one of them would drop out of the text.
        return value("select list(RESCARDMOREFIELDCAT_LINKNO || '=' || DEFAULTVALUE || '/' || PRINTONINVOICE) from "
                     "(select * from NEWRESMOREFIELDDEFAULT order by RESCARDMOREFIELDCAT_LINKNO)")
            .toString();
    }

    std::unique_ptr<TdmNewRescardDefaultClient> m_module;
};

TEST_F(TdmNewRescardDefaultClientTest, LoadingReadsTheStoredRowOrKeepsTheResetValues)
{
    struct Case
    {
        const char *name;
        // RESCYCLE, DEFAULTTAB, BOOKINGSTATUS, TRAVELCATEGORY, ITEMIZEPRINTOPTION, DEFHOMEHOST_LINKNO,
        // PAYMENTREMINDERTIME, AUTOREMINDERTW, PRINTITINADDRTRANSPO; none for no stored row
        const char *row;
        const char *expected;
    };
    // All cases use the same module, so a value left from the case before would show: the last one
    // expects alarms off and an empty cycle right after a case that had both set. Host 4294967301
    // is 2^32 + 5 and would come back as 5 if it passed through 32 bits.
    const Case cases[] = {
        {"no stored row: the reset values", nullptr,
         "tab -1, status -1, category -1, itemize -1, host -1, alarms off at 09:00, auto on, cycle '', transport off"},
        {"a row of nulls: numbers 0, alarms off at midnight, automatic reminders off",
         "null, null, null, null, null, null, null, null, null",
         "tab 0, status 0, category 0, itemize 0, host 0, alarms off at 00:00, auto off, cycle '', transport off"},
        {"a stored time switches the alarms on", "'Spring', 2, 3, 4, 5, 4294967301, '14:30:00', 'Y', 'Y'",
         "tab 2, status 3, category 4, itemize 5, host 4294967301, alarms on at 14:30, auto on, cycle 'Spring', "
         "transport on"},
        {"only an exact Y sets a flag", "null, null, null, null, null, null, null, 'y', 'y'",
         "tab 0, status 0, category 0, itemize 0, host 0, alarms off at 00:00, auto off, cycle '', transport off"},
    };
    // Category 7 goes in before 3 while 3 is expected first, so the order must come from loading
    // and not from insertion.
    run("insert into NEWRESMOREFIELDDEFAULT values (7, 'Sales', 'Y')");
    run("insert into NEWRESMOREFIELDDEFAULT values (3, 'Web', 'N')");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from NEWRESCARDDEFAULT");
        // A null row means no insert at all, which differs from a row of nulls: the first leaves
        // the tab at -1 and the reminder at 09:00, the second gives 0 and 00:00.
        if (c.row) {
            run(QStringLiteral("insert into NEWRESCARDDEFAULT (NEWRESCARDDEFAULTNO, RESCYCLE, DEFAULTTAB, BOOKINGSTATUS, "
                               "TRAVELCATEGORY, ITEMIZEPRINTOPTION, DEFHOMEHOST_LINKNO, PAYMENTREMINDERTIME, "
                               "AUTOREMINDERTW, PRINTITINADDRTRANSPO) values (1, %1)")
                    .arg(QLatin1String(c.row)));
        }
        load();
        EXPECT_EQ(summary(m_module->NewRescardDefaults()), c.expected);
        EXPECT_EQ(moreFields(m_module->NewRescardDefaults()), (QStringList{"3=Web/N", "7=Sales/Y"}))
            << "the more-field defaults load with or without a settings row";
    }
}

TEST_F(TdmNewRescardDefaultClientTest, SavingStoresTheSettingsAsRowOneWithTheMoreFieldsAndReloads)
{
    load();
    // The new row has a negative key until it is saved; storedSettings then shows it under number
    // 1.
    const qint64 temporaryKey = m_module->InsertNewRescardDefault();
    EXPECT_LT(temporaryKey, 0);
    DataSet &settings = m_module->GetMainQueryDataset();
    settings.fieldByName(QStringLiteral("ITEMIZEPRINTOPTION")).setAsInteger(2);
    settings.fieldByName(QStringLiteral("PAYMENTREMINDERTIME")).setValue(QTime(14, 30));
    settings.fieldByName(QStringLiteral("AUTOREMINDERTW")).setAsString(QStringLiteral("N"));
    TdmNewResCardMoreFieldDefaultClient &fields = m_module->dmNewResCardMoreFieldDefault();
    fields.InsertNewResCardMoreField();
    DataSet &field = fields.GetMainQueryDataset();
    field.fieldByName(QStringLiteral("RESCARDMOREFIELDCAT_LINKNO")).setAsLargeInt(4);
    field.fieldByName(QStringLiteral("DEFAULTVALUE")).setAsString(QStringLiteral("Golf"));
    field.fieldByName(QStringLiteral("PRINTONINVOICE")).setAsString(QStringLiteral("Y"));

    m_module->SaveNewRescardDefault();
    // The time contains colons too. The text reads as number 1, option 2, time 14:30:00.0000, flag
    // N.
    EXPECT_EQ(storedSettings(), "1:2:14:30:00.0000:N");
    EXPECT_EQ(storedMoreFields(), "4=Golf/Y");
    // The columns left unset come back as 0 instead of the reset value -1, which shows that the
    // object was reloaded from the stored row.
    EXPECT_EQ(summary(m_module->NewRescardDefaults()),
              "tab 0, status 0, category 0, itemize 2, host 0, alarms on at 14:30, auto off, cycle '', transport off");
    EXPECT_EQ(moreFields(m_module->NewRescardDefaults()), QStringList{"4=Golf/Y"});

    // Saved again, the row is updated; when another workstation removed it meanwhile, it is written anew.
    struct Again
    {
        const char *when;
        int itemize;
        const char *stored;
    };
    for (const Again &again : {Again{"stored", 3, "1:3:14:30:00.0000:N"},
                               Again{"removed meanwhile", 4, "1:4:14:30:00.0000:N"}}) {
        SCOPED_TRACE(again.when);
        // The value 4 doubles as the mark of the second round, so it has to change here whenever
        // it changes in the list above.
        if (again.itemize == 4)
            run("delete from NEWRESCARDDEFAULT");
        // The reference taken before the first save is used again, so saving and reloading must
        // keep the same dataset object.
        settings.edit();
        settings.fieldByName(QStringLiteral("ITEMIZEPRINTOPTION")).setAsInteger(again.itemize);
        m_module->SaveNewRescardDefault();
        // Just ITEMIZEPRINTOPTION was edited, yet the row written anew has its time and flag as
        // well: they come from the values the client still holds.
        EXPECT_EQ(storedSettings(), again.stored);
        EXPECT_EQ(m_module->NewRescardDefaults().ItemPrintOption, again.itemize);
    }
}

TEST_F(TdmNewRescardDefaultClientTest, AFailingMoreFieldDefaultStoresNothingOfTheSave)
{
    run("insert into NEWRESCARDDEFAULT (NEWRESCARDDEFAULTNO, ITEMIZEPRINTOPTION) values (1, 1)");
    run("insert into NEWRESMOREFIELDDEFAULT values (4, 'Golf', 'Y')");
    load();
    DataSet &settings = m_module->GetMainQueryDataset();
    settings.edit();
    settings.fieldByName(QStringLiteral("ITEMIZEPRINTOPTION")).setAsInteger(5);
    TdmNewResCardMoreFieldDefaultClient &fields = m_module->dmNewResCardMoreFieldDefault();
    fields.InsertNewResCardMoreField();
    DataSet &field = fields.GetMainQueryDataset();
    // Category 4 has its default already: the insert breaks the table's key.
    field.fieldByName(QStringLiteral("RESCARDMOREFIELDCAT_LINKNO")).setAsLargeInt(4);
    field.fieldByName(QStringLiteral("DEFAULTVALUE")).setAsString(QStringLiteral("Tennis"));
    field.fieldByName(QStringLiteral("PRINTONINVOICE")).setAsString(QStringLiteral("N"));

    const QString message = failureOf<Exception>([&] { m_module->SaveNewRescardDefault(); });
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("Error Saving changes.  Reason: Error Inserting NEWRESMOREFIELDDEFAULT RESCARDMOREFIELDCAT_LINKNO=4")))
        << message.toStdString();
    EXPECT_EQ(storedSettings(), "1:1:-:-") << "the settings row of the same save is not stored";
    EXPECT_EQ(storedMoreFields(), "4=Golf/Y");
    // The dataset already holds 5, but the loaded object keeps the 1 from load until a save
    // succeeds.
    EXPECT_EQ(m_module->NewRescardDefaults().ItemPrintOption, 1) << "not reloaded";

    // The changes stay pending: once the category is mended, the same save stores both.
    field.edit();
    field.fieldByName(QStringLiteral("RESCARDMOREFIELDCAT_LINKNO")).setAsLargeInt(5);
    // Option 5 and the text Tennis are not set again; they are still pending from before the
    // failure.
    m_module->SaveNewRescardDefault();
    EXPECT_EQ(storedSettings(), "1:5:-:-");
    EXPECT_EQ(storedMoreFields(), "4=Golf/Y,5=Tennis/N");
}

TEST_F(TdmNewRescardDefaultClientTest, DeletingASettingsRowAnotherWorkstationRemovedFailsWithTheRowsError)
{
    run("insert into NEWRESCARDDEFAULT (NEWRESCARDDEFAULTNO, ITEMIZEPRINTOPTION) values (1, 1)");
    load();
    // The row disappears after loading, so the pending delete finds nothing to remove. An edit in
    // the same situation writes the row anew, whereas a delete is an error.
    run("delete from NEWRESCARDDEFAULT");
    m_module->GetMainQueryDataset().deleteRow();
    EXPECT_EQ(failureOf<Exception>([&] { m_module->SaveNewRescardDefault(); }),
              "Error Saving changes.  Reason: Error Deleting NEWRESCARDDEFAULT NEWRESCARDDEFAULTNO=1: Error Deleting "
              "record");
}

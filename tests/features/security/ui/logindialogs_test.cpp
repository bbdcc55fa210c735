#include "features/security/ui/tfmpnrimportusersettings.h"
#include "features/security/ui/tfmtidewireuser.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"

#include "ui/recordingmessagepresenter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// A login's PNR import rows, as the login editor holds them; `crs` of 0 leaves the dataset empty.
std::unique_ptr<DataSet> pnrRows(qint64 crs, const QString &sine = {}, const QString &pool = {})
{
    auto rows = std::make_unique<DataSet>();
    FieldDefs defs;
    defs.add(QStringLiteral("CRS_LINKNO"), ftLargeint);
    defs.add(QStringLiteral("LOGINNAME"), ftString, 20);
    defs.add(QStringLiteral("CRSPASSWORD"), ftString, 128);
    rows->setFieldDefs(defs);
    rows->createDataSet();
    if (crs != 0) {
        rows->append();
        rows->fieldByName(QStringLiteral("CRS_LINKNO")).setAsLargeInt(crs);
        rows->fieldByName(QStringLiteral("LOGINNAME")).setAsString(sine);
        rows->fieldByName(QStringLiteral("CRSPASSWORD")).setAsString(pool);
        rows->post();
    }
    return rows;
}

} // namespace

TEST(PnrImportUserSettingsTest, ANewRowIsRefusedWithoutAGdsOrForAGdsAlreadyListed)
{
    struct Case
    {
        const char *name;
        qint64 existing;
        bool clearGds;
        QString expected; // empty: the row is appended
    };
    const Case cases[] = {
        {"first Worldspan row", 0, false, {}},
        {"second Worldspan row", TfmPnrImportUserSettings::WorldspanNo, false,
         QStringLiteral("PNR Import Settings for this GDS already exist. Please Modify existing settings.")},
        {"no GDS chosen", 0, true, QStringLiteral("CRS Required")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessagePresenter messages;
        auto rows = pnrRows(c.existing, QStringLiteral("OLD"), QStringLiteral("POOLA"));
        TfmPnrImportUserSettings dialog;
        dialog.SetIsNew(true);
        dialog.SetDataSet(rows.get());
        dialog.show();
        EXPECT_EQ(dialog.cbCrs()->currentText(), QStringLiteral("Worldspan"));
        if (c.clearGds)
            dialog.cbCrs()->setCurrentIndex(-1);
        dialog.eUserName()->setText(QStringLiteral("AB12"));
        dialog.ePoolName()->setText(QStringLiteral("POOLB"));
        dialog.btnOK()->click();
        const int before = c.existing != 0 ? 1 : 0;
        if (c.expected.isEmpty()) {
            EXPECT_EQ(messages.errors, QStringList());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            ASSERT_EQ(rows->recordCount(), before + 1);
            EXPECT_EQ(rows->fieldByName(QStringLiteral("CRS_LINKNO")).asLargeInt(), 4);
            EXPECT_EQ(rows->fieldByName(QStringLiteral("LOGINNAME")).asString(), QStringLiteral("AB12"));
            EXPECT_EQ(rows->fieldByName(QStringLiteral("CRSPASSWORD")).asString(), QStringLiteral("POOLB"));
        } else {
            EXPECT_EQ(messages.errors, QStringList({c.expected}));
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(rows->recordCount(), before);
        }
    }
}

TEST(PnrImportUserSettingsTest, AnExistingRowShowsItsValuesAndKeepsItsGds)
{
    auto rows = pnrRows(TfmPnrImportUserSettings::WorldspanNo, QStringLiteral("XY99"), QStringLiteral("POOLA"));
    rows->first();
    TfmPnrImportUserSettings dialog;
    dialog.SetIsNew(false);
    dialog.SetDataSet(rows.get());
    dialog.show();
    EXPECT_FALSE(dialog.cbCrs()->isEnabled());
    EXPECT_TRUE(dialog.btnOK()->isEnabled());
    EXPECT_EQ(dialog.eUserName()->text(), QStringLiteral("XY99"));
    EXPECT_EQ(dialog.ePoolName()->text(), QStringLiteral("POOLA"));
    dialog.ePoolName()->setText(QStringLiteral("POOLC"));
    dialog.btnOK()->click();
    EXPECT_EQ(rows->recordCount(), 1);
    EXPECT_EQ(rows->fieldByName(QStringLiteral("CRS_LINKNO")).asLargeInt(), TfmPnrImportUserSettings::WorldspanNo);
    EXPECT_EQ(rows->fieldByName(QStringLiteral("CRSPASSWORD")).asString(), QStringLiteral("POOLC"));
}

class TidewireUserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::pair<qint64, const char *> providers[] = {
            {4, "Sabre Cruises"},  {6, "Six"},          {11, "Eleven"},
            {12, "Twelve"},       {13, "Thirteen"},     {14, "Fourteen"},
            {30, "Amadeus Cruise"}, {31, "GOGO Worldwide Vacations"}, {32, "Somewhere Else"},
            {33, "Cover Plus - cover.example"},
        };
        for (const auto &[number, caption] : providers)
            m_dialog.cbProvider()->addItem(QLatin1String(caption), number);
    }

    void select(qint64 number) { m_dialog.cbProvider()->setCurrentIndex(m_dialog.cbProvider()->findData(number)); }

    TfmTidewireUser m_dialog;
};

TEST_F(TidewireUserTest, EachProviderEnablesItsOwnFields)
{
    TfmTidewireUser::SetTravelProtectionDomain(QStringLiteral("cover.example"));
    struct Case
    {
        qint64 provider;
        bool userName, password, accountNo, misc;
        const char *userCaption;
        const char *miscCaption;
    };
    const Case cases[] = {
        {4, true, false, true, false, "User Name", "Agency Code"},
        {6, true, true, true, false, "User Name", "Agency Code"},
        {11, false, false, true, false, "User Name", "Agency Code"},
        {12, true, true, false, false, "User Name", "Agency Code"},
        {13, true, true, true, false, "User Name", "Agency Code"},
        {14, false, false, true, true, "User Name", "Account Type"},
        {30, true, false, false, true, "Agent Sign", "Duty Code"},
        {31, true, true, true, false, "User Name", "Agency Code"},
        {32, true, true, true, true, "User Name", "Agency Code"},
        {33, false, false, true, true, "User Name", "Account Type"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.provider);
        select(c.provider);
        EXPECT_EQ(m_dialog.eUserName()->isEnabled(), c.userName);
        EXPECT_EQ(m_dialog.lUserName()->isEnabled(), c.userName);
        EXPECT_EQ(m_dialog.ePassword()->isEnabled(), c.password);
        EXPECT_EQ(m_dialog.eAccountNo()->isEnabled(), c.accountNo);
        EXPECT_EQ(m_dialog.cbMisc()->isEnabled(), c.misc);
        EXPECT_EQ(m_dialog.lUserName()->text(), QLatin1String(c.userCaption));
        EXPECT_EQ(m_dialog.lMisc()->text(), QLatin1String(c.miscCaption));
        EXPECT_EQ(m_dialog.lPassword()->text(), QStringLiteral("Password"));
        EXPECT_EQ(m_dialog.lAccountNo()->text(), QStringLiteral("Account Number"));
    }
    TfmTidewireUser::SetTravelProtectionDomain({});
}

TEST_F(TidewireUserTest, TheAccountTypeListKeepsATypedValueThatIsOneOfItsEntries)
{
    for (const char *typed : {"ACCAM", "CLIA", "IATA", "ARC", "OTHER"}) {
        SCOPED_TRACE(typed);
        select(32);
        m_dialog.cbMisc()->setEditText(QLatin1String(typed));
        select(14);
        QStringList entries;
        for (int i = 0; i < m_dialog.cbMisc()->count(); ++i)
            entries << m_dialog.cbMisc()->itemText(i);
        EXPECT_EQ(entries, QStringList({"ACCAM", "CLIA", "IATA", "ARC"}));
        EXPECT_FALSE(m_dialog.cbMisc()->isEditable());
        EXPECT_EQ(m_dialog.cbMisc()->currentText(), entries.contains(QLatin1String(typed)) ? QLatin1String(typed)
                                                                                             : QLatin1String(""));
    }
}

TEST_F(TidewireUserTest, OkStaysDisabledUntilSomethingChanges)
{
    select(6);
    m_dialog.EnableProvFields();
    m_dialog.eUserName()->setText(QStringLiteral("agent"));
    m_dialog.show();
    EXPECT_FALSE(m_dialog.btnOK()->isEnabled());
    EXPECT_FALSE(m_dialog.Changed());
    m_dialog.eAccountNo()->setText(QStringLiteral("12345"));
    EXPECT_TRUE(m_dialog.btnOK()->isEnabled());
    EXPECT_TRUE(m_dialog.Changed());
}

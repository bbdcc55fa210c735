#include "features/security/ui/tfmpurgeccnumber.h"
#include "features/security/ui/tfmpurgeccsecuritycode.h"
#include "features/security/ui/tfmpurgecreditcards.h"

#include "features/profiles/client/tdmpurgeclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "ui/veloredits.h"

#include "client/clientmodulefixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const qint64 CardAgency = 1;
const qint64 OtherCardAgency = 2;

QString sqlDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

/*
 * The card-data dialogs on a real agency database with the card functions,
 * through the in-process purge client, as an administrator.
 */
class CardDataFormsTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        connectClient(CardAgency);
        m_session->SetUserAuthorization(2);
        m_purge = CreateClientDM<TdmPurgeClient>(m_manager.get());
        for (qint64 agency : {CardAgency, OtherCardAgency})
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                               "values (%1, 'I', 'Profile', %1)")
                    .arg(agency));
    }

    void TearDown() override
    {
        m_purge.reset();
        disconnectClient();
        for (const char *table : {"PAYMENT", "CC", "PROFILE", "CHANGELOG"})
            run(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        run(QStringLiteral("delete from VELOR_SETTINGS where FIELDNO = 2045"));
    }

    void seedPayment(qint64 no, const QDate &date, qint64 agency = CardAgency)
    {
        run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PAYMETHOD_LINKNO, PAYMENTDATE, CKCCNO, CCDATAMASKED, "
                           "AGENCY_LINKNO) values (%1, 3, '%2', '41-XXXX-1111', 'N', %3)")
                .arg(no)
                .arg(sqlDate(date))
                .arg(agency));
    }

    // A credit card (type 0); a null date leaves the expiration blank.
    void seedCard(qint64 no, const QDate &expires, qint64 agency = CardAgency)
    {
        run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CARDTYPE_LINKNO, EXPDATE, SECURITYCODE, "
                           "AGENCY_LINKNO) values (%1, %2, 0, %3, '123', %2)")
                .arg(no)
                .arg(agency)
                .arg(expires.isValid() ? u'\'' + sqlDate(expires) + u'\'' : QStringLiteral("null")));
    }

    static int systemRows()
    {
        return value(QStringLiteral("select count(*) from CHANGELOG where TABLENAME = 'System'")).toInt();
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmPurgeClient> m_purge;
};

TEST_F(CardDataFormsTest, the_mask_list_offers_only_reservation_deposits_when_the_back_office_shares_the_database)
{
    const struct
    {
        bool shared;
        QStringList items;
    } cases[] = {
        {false,
         {QStringLiteral("Payments (CC, CC Merchant)"), QStringLiteral("Booking Comm Track CC Numbers"),
          QStringLiteral("Reservation Deposit CC Numbers")}},
        {true, {QStringLiteral("Reservation Deposit CC Numbers")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shared);
        TfmPurgeCCNumber form(*m_purge, c.shared);
        QStringList items;
        for (int i = 0; i < form.cbRecordType()->count(); ++i)
            items << form.cbRecordType()->itemText(i);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(form.cbRecordType()->currentIndex(), 0);
    }
    TfmPurgeCCNumber form(*m_purge, false);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Mask Credit Card Numbers"));
    EXPECT_EQ(form.lPurgeDate()->text(), QStringLiteral("Purge As Of (Payment Date)"));
    form.cbRecordType()->setCurrentIndex(2);
    EXPECT_EQ(form.lPurgeDate()->text(), QStringLiteral("Purge As Of (Deposit Due Date)"));
}

TEST_F(CardDataFormsTest, masking_refuses_no_date_and_tomorrow_accepts_today_and_a_second_run_masks_nothing)
{
    const QDate today = QDate::currentDate();
    seedPayment(1, today);
    seedPayment(2, today, OtherCardAgency);
    TfmPurgeCCNumber form(*m_purge, false);

    const struct
    {
        QDate date;
        QString error;
    } refused[] = {
        {QDate(), QStringLiteral("Enter Mask As Of Date")},
        {today.addDays(1), QStringLiteral("Mask As Of Date cannot be later than today.")},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.error.toStdString());
        m_messages.errors.clear();
        form.dePurgeDate()->SetDate(c.date);
        form.btnPurge()->click();
        EXPECT_EQ(m_messages.errors, QStringList{c.error});
    }
    EXPECT_TRUE(m_messages.questions.isEmpty());
    EXPECT_EQ(systemRows(), 0);

    form.dePurgeDate()->SetDate(today);
    m_messages.answer = QMessageBox::No;
    form.btnPurge()->click();
    EXPECT_EQ(m_messages.questions,
              QStringList{QStringLiteral("Payments (CC, CC Merchant) with Payment Date as of ")
                          + form.dePurgeDate()->text() + QStringLiteral(" will be masked. Continue?")});
    EXPECT_TRUE(m_messages.informations.isEmpty());

    m_messages.answer = QMessageBox::Yes;
    form.btnPurge()->click();
    form.btnPurge()->click();
    EXPECT_EQ(m_messages.informations,
              (QStringList{QStringLiteral("1 records masked."), QStringLiteral("0 records masked.")}));
    EXPECT_EQ(value(QStringLiteral("select CCDATAMASKED from PAYMENT where PAYMENTNO = 2")).toString(),
              QStringLiteral("N"))
        << "another agency's payment stays";
    EXPECT_EQ(systemRows(), 2) << "one change-log row per run";
}

TEST_F(CardDataFormsTest, purging_cards_takes_blank_expirations_only_with_the_box_checked)
{
    const QDate today = QDate::currentDate();
    const struct
    {
        bool blank;
        QString question;
        QString purged;
        QString remaining;
    } cases[] = {
        {false, QStringLiteral("Profile Credit Cards with Expiration Date as of "), QStringLiteral("1 records purged."),
         QStringLiteral("2,3,4")},
        {true, QStringLiteral("Profile Credit Cards with blank Expiration Date or Expiration Date as of "),
         QStringLiteral("2 records purged."), QStringLiteral("3,4")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.blank);
        run(QStringLiteral("delete from CC"));
        run(QStringLiteral("delete from CHANGELOG"));
        m_messages.questions.clear();
        m_messages.informations.clear();
        seedCard(1, today.addDays(-1));
        seedCard(2, QDate());
        seedCard(3, today.addDays(30));
        seedCard(4, today.addDays(-1), OtherCardAgency);
        TfmPurgeCreditCards form(*m_purge, false);
        form.ckPurgeBlank()->setChecked(c.blank);
        form.dePurgeDate()->SetDate(today);
        form.btnPurge()->click();
        EXPECT_EQ(m_messages.questions,
                  QStringList{c.question + form.dePurgeDate()->text() + QStringLiteral(" will be deleted. Continue?")});
        EXPECT_EQ(m_messages.informations, QStringList{c.purged});
        EXPECT_EQ(value(QStringLiteral("select list(CCNO, ',') from (select CCNO from CC order by CCNO)")).toString(),
                  c.remaining);
        EXPECT_EQ(systemRows(), 1);
    }
}

TEST_F(CardDataFormsTest, purging_refuses_no_date_and_a_future_one_and_a_sync_copy_disables_it)
{
    TfmPurgeCreditCards form(*m_purge, false);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Purge Profile Credit Cards"));
    form.btnPurge()->click();
    form.dePurgeDate()->SetDate(QDate::currentDate().addDays(1));
    form.btnPurge()->click();
    EXPECT_EQ(m_messages.errors, (QStringList{QStringLiteral("Enter Purge As Of Date."),
                                              QStringLiteral("Expiration date cannot be later than current date.")}));
    EXPECT_TRUE(m_messages.questions.isEmpty());

    TfmPurgeCreditCards copy(*m_purge, true);
    EXPECT_FALSE(copy.btnPurge()->isEnabled());
    EXPECT_FALSE(copy.dePurgeDate()->isEnabled());
    EXPECT_FALSE(copy.ckPurgeBlank()->isEnabled());
    EXPECT_FALSE(copy.lPurgeDate()->isEnabled());
    EXPECT_TRUE(copy.btnClose()->isEnabled());
}

TEST_F(CardDataFormsTest, the_security_code_setting_is_written_only_when_changed_and_clearing_asks_first)
{
    auto settings = CreateClientDM<TdmVelorSettingsClient>(m_manager.get());
    seedCard(1, QDate(2030, 1, 1));
    const QString settingRow = QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 2045 and "
                                              "AGENCY_LINKNO = 1");
    {
        TfmPurgeCCSecurityCode form(*m_purge, *settings, false, false);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Credit Card Settings"));
        EXPECT_FALSE(form.chkCCSecCodeEnabled()->isChecked());
        form.btnOK()->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_TRUE(value(settingRow).isNull()) << "unchanged: nothing written";
    }
    {
        TfmPurgeCCSecurityCode form(*m_purge, *settings, false, false);
        form.chkCCSecCodeEnabled()->setChecked(true);
        form.btnOK()->click();
        EXPECT_EQ(value(settingRow).toString(), QStringLiteral("TRUE"));
    }

    TfmPurgeCCSecurityCode form(*m_purge, *settings, true, false);
    const QString warning = QStringLiteral("This WILL remove all Credit Card Security Code entries from your database."
                                           "\n\nDo you want to continue?");
    m_messages.answer = QMessageBox::No;
    form.btnClearCCSecCodes()->click();
    EXPECT_EQ(value(QStringLiteral("select SECURITYCODE from CC where CCNO = 1")).toString(), QStringLiteral("123"));
    m_messages.answer = QMessageBox::Yes;
    form.btnClearCCSecCodes()->click();
    EXPECT_EQ(m_messages.questions, (QStringList{warning, warning}));
    EXPECT_EQ(m_messages.informations,
              QStringList{QStringLiteral("All Credit Card Security Code entries have been cleared.")});
    EXPECT_TRUE(value(QStringLiteral("select SECURITYCODE from CC where CCNO = 1")).isNull());
    EXPECT_EQ(systemRows(), 1);

    TfmPurgeCCSecurityCode copy(*m_purge, *settings, true, true);
    EXPECT_FALSE(copy.chkCCSecCodeEnabled()->isEnabled());
    EXPECT_FALSE(copy.btnClearCCSecCodes()->isEnabled());
    EXPECT_FALSE(copy.btnOK()->isEnabled());
}

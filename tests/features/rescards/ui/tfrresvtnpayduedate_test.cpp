/*
 * Drives the reservation window's payment and due date page through its own widgets and checks
 * what ends up in the reservation row, the reminder list and the change log. SetUp seeds the cards
 * and a second agency's reservation, then hands the module a cache and a recorder for its prompts.
 * A test typically writes a deposit with storeDeposit(), opens the window, acts on tab() and goes
 * through okAndApply(), so that its checks see saved values and not widget contents. The login's
 * masking right, the edition and the log are shared state that tests change midway, so the order
 * of steps inside a test matters.
 */
#include "reservationfixture.h"

#include "common/failureof.h"
#include "data/cardnumbers.h"
#include "data/rijndaelcipher.h"
#include "data/userpermissions.h"
#include "features/profiles/client/tdmselectprofilecardsclient.h"
#include "features/rescards/client/rescardprompts.h"
#include "features/rescards/ui/tfrresvtnpayduedate.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QTabWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The mask has the same sixteen characters as the number and keeps its last four digits, so the
// two constants can stand for one card: the mask in the number column, the whole number in the
// cipher.
const char *const WholeNumber = "4111111111111111";
const char *const Mask = "XXXXXXXXXXXX1111";

} // namespace

/// The res card module's notices, recorded; every question is answered Yes.
class PayDueRecordingPrompts final : public RescardPrompts
{
public:
    bool confirm(const QString &text) override
    {
        // Questions and notices go into one list in the order they come, so a test that compares
        // the whole list also proves that nothing else was asked or said.
        shown << text;
        return true;
    }
    void inform(const QString &text) override { shown << text; }
    QStringList shown;
};

/**
 * The reservation of the fixture with the client's stored card 300 (its
 * cipher holds the whole number), a card 302 of another agency under the
 * same profile key, and a reservation 900 of agency 2 with a cipher of its own.
 */
class ReservationPayDueDate : public ReservationFixture
{
protected:
    void SetUp() override
    {
        // The base class supplies the run() and m_session used below, so its setup comes first.
        ReservationFixture::SetUp();
        // Starts from an empty card table, so that profile 100 has just the two cards inserted
        // below and a test can count on a list of exactly one entry.
        run("delete from CC");
        run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, NUMBERENCRYPT, CARDTYPE_LINKNO, "
                           "CARDCODE, CARDDESCRIPTION, AGENCY_LINKNO) values (300, 100, '%1', x'%2', 0, 'VI', 'Visa', 1)")
                .arg(QLatin1String(Mask), cipherHex(WholeNumber)));
        // Only the agency sets this card apart from card 300: the profile link is 100 for both, so
        // a lookup by profile alone would wrongly list or accept it.
        run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, NUMBERENCRYPT, CARDTYPE_LINKNO, "
                           "AGENCY_LINKNO) values (302, 100, 'XXXXXXXXXXXX2222', x'%1', 0, 2)")
                .arg(cipherHex("5500000000002222")));
        // Reservations link to their res card, so they are deleted before it, and the inserts
        // below go the other way round: 899 first, then 900, which refers to it.
        run("delete from RESCARDRESERVATION where AGENCY_LINKNO = 2");
        run("delete from RESCARD where AGENCY_LINKNO = 2");
        run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, AGENCY_LINKNO) values (899, 100, 0, 2)");
        run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, PAY1PAYMETHOD_LINKNO, "
                           "PAY1CHECKCCNO, PAY1CHECKCCNOENCRYPT, AGENCY_LINKNO) values (900, 899, 3, "
                           "'XXXXXXXXXXXX3333', x'%1', 2)")
                .arg(cipherHex("4000000000003333")));
        m_cache = makeCache(
            {{TKSCache::Item::MyLogin,
              [] {
                  auto login = std::make_unique<TLoginSecurity>();
                  login->SetLoginName(QStringLiteral("AGENT1"));
                  return TKSCache::made<TLoginSecurity>(std::move(login));
              }},
             {TKSCache::Item::SelectProfileCards, [this] {
                  return TKSCache::made<TdmSelectProfileCardsClient>(
                      CreateClientDM<TdmSelectProfileCardsClient>(m_factory->dmDBConnection()));
              }}});
        // The recorder answers at once, so a click that leads to a question or a notice does not
        // leave the test waiting for a user.
        module->SetPrompts(&prompts);
    }

    // Encrypts with the session's own key, the one the module's deciphering has to match, and
    // returns hex digits that fit into an x'...' literal in the SQL above.
    QString cipherHex(const char *number) const
    {
        QBuffer cipher;
        cipher.open(QIODevice::ReadWrite);
        EncryptStringToStream(QLatin1String(number), m_session->CipherKey128(), cipher);
        return QString::fromLatin1(cipher.data().toHex());
    }

    /// The reservation's deposit as stored, reloaded into the module.
    void storeDeposit(int form, const QString &number, const char *cipherOf = nullptr)
    {
        // Without cipherOf the cipher column is set to null and does not keep the cipher of an
        // earlier case. That also allows a card deposit that has a number but no cipher behind it.
        run(QStringLiteral("update RESCARDRESERVATION set PAY1PAYMETHOD_LINKNO = %1, PAY1CHECKCCNO = '%2', "
                           "PAY1CHECKCCNOENCRYPT = %3 where RESERVATIONNO = %4")
                .arg(form)
                .arg(number, cipherOf ? QStringLiteral("x'%1'").arg(cipherHex(cipherOf)) : QStringLiteral("null"))
                .arg(reservationNo));
        // The update above went straight to the database, so the module has to load the res card
        // again before a window shows the new deposit.
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
    }

    // Looks the page up through the window on each call, so tests can use it again after opening
    // the reservation anew.
    TfrResvtnPayDueDate &tab() { return *window->frResPayDueDate(); }

    // Finds the entry by its form code and not by its position, because the list differs by
    // edition. A form that is not listed gives index -1, which leaves the box with no selection.
    void selectForm(int form)
    {
        QComboBox *box = tab().cbPaymentForm;
        box->setCurrentIndex(box->findData(form));
    }

    /// OK, then the res card applied and loaded again.
    void okAndApply()
    {
        window->bOK->click();
        module->ApplyUpdates(QStringLiteral("Res Card"));
        // Loading again replaces the module's rows with what the database holds, so later checks
        // and windows cannot pass on edits that were never written.
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
    }

    // The action and field name limit the count to views of the card number, so other log entries
    // about the reservation do not disturb it.
    qint64 viewsLogged()
    {
        return value(QStringLiteral("select count(*) from CHANGELOG where TABLENAME = 'RESERVATION' and "
                                    "LOGACTION = 'View Encrypted Field' and FIELDNAME = 'CC No' and RECNO = %1")
                         .arg(reservationNo))
            .toLongLong();
    }

    PayDueRecordingPrompts prompts;
};

// Check and card numbers share the column PAY1CHECKCCNO, so each case checks both entries: the
// stored text must appear in the one that fits the form and the other must stay empty. Forms 0, 1
// and 2 show the check entry, enabled for 2 only; forms 3, 5 and 6 show the card entry instead.
TEST_F(ReservationPayDueDate, EachFormOfPaymentLoadsItsNumberIntoItsOwnEntry)
{
    struct Case
    {
        const char *name;
        TCountryCodeType edition;
        int form;
        const char *stored;
        bool checkShown;
        bool checkEnabled;
        const char *checkText;
        bool cardShown;
        const char *cardText;
        bool cardList;
    } const cases[] = {
        {"check", TCountryCodeType::Ver_Canada, 2, "CHK 100", true, true, "CHK 100", false, "", false},
        {"cash", TCountryCodeType::Ver_Canada, 1, "", true, false, "", false, "", false},
        {"none", TCountryCodeType::Ver_Canada, 0, "", true, false, "", false, "", false},
        {"credit card", TCountryCodeType::Ver_Canada, 3, Mask, false, true, "", true, Mask, true},
        {"card merchant", TCountryCodeType::Ver_US, 5, Mask, false, true, "", true, Mask, true},
        {"Canadian debit card: no stored cards", TCountryCodeType::Ver_Canada, 6, Mask, false, true, "", true, Mask,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the window opens, because the forms offered depend on the edition.
        settings.values.dbCountryCode = c.edition;
        storeDeposit(c.form, QLatin1String(c.stored));
        openExisting();
        TfrResvtnPayDueDate &page = tab();
        EXPECT_EQ(page.cbPaymentForm->currentData().toInt(), c.form);
        // Runs for every case, so the Ver_US row also proves the absence: findData() gives -1
        // there and both sides are false, while for Ver_Canada both are true.
        EXPECT_EQ(page.cbPaymentForm->findData(int(TfrResvtnPayDueDate::DebitCard)) >= 0,
                  c.edition == TCountryCodeType::Ver_Canada);
        // isHidden() reports the entry's own state. isVisible() would also be false whenever the
        // page is not the current tab, whatever the form of payment.
        EXPECT_EQ(!page.edCheckNumber->isHidden(), c.checkShown);
        EXPECT_EQ(page.edCheckNumber->isEnabled(), c.checkEnabled);
        EXPECT_EQ(page.edCheckNumber->text(), QLatin1String(c.checkText));
        EXPECT_EQ(!page.cbCCNumber->isHidden(), c.cardShown);
        EXPECT_EQ(page.cbCCNumber->text(), QLatin1String(c.cardText));
        if (c.cardShown) {
            // After this call forms 3 and 5 must have a button and an open list, while form 6
            // takes a typed card number and has neither.
            page.cbCCNumber->ResolveText();
            EXPECT_EQ(page.cbCCNumber->ButtonVisible(), c.cardList);
            EXPECT_EQ(page.cbCCNumber->List() && page.cbCCNumber->List()->isVisible(), c.cardList);
            // Escape closes the popup without choosing a card, so the check below that nothing
            // changed still holds.
            if (page.cbCCNumber->List() && page.cbCCNumber->List()->isVisible())
                QTest::keyClick(page.cbCCNumber->List(), Qt::Key_Escape);
        }
        // Loading a deposit and looking at the card list are not edits.
        EXPECT_FALSE(window->RecordChanged());
        window->close();
    }
}

// Each case stores a deposit, optionally types a check number, switches to newForm and saves. The
// first one starts with form 2 and CHK 100, types CHK 200, then picks cash: form 1 is stored and
// the number is empty, so neither the old nor the typed text survives.
TEST_F(ReservationPayDueDate, TheFormOfPaymentDecidesWhatTheNumberColumnKeeps)
{
    struct Case
    {
        const char *name;
        int storedForm;
        const char *storedNumber;
        int newForm;
        const char *typed;
        const char *form; ///< as stored; "" for none
        const char *number;
    } const cases[] = {
        {"cash after a typed check number", 2, "CHK 100", 1, "CHK 200", "1", ""},
        {"none", 2, "CHK 100", 0, nullptr, "", ""},
        {"a check number", 1, "", 2, "CHK 300", "2", "CHK 300"},
        {"an untouched card keeps its number", 3, Mask, 3, nullptr, "3", Mask},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only a card deposit gets a cipher; a check number is stored in the clear alone.
        storeDeposit(c.storedForm, QLatin1String(c.storedNumber), c.storedForm == 3 ? WholeNumber : nullptr);
        openExisting();
        // The check entry is enabled for form 2 only, and key clicks on a disabled entry would be
        // lost, so that form is chosen before typing.
        if (c.typed) {
            selectForm(2);
            tab().edCheckNumber->clear();
            QTest::keyClicks(tab().edCheckNumber, QLatin1String(c.typed));
        }
        // The box is left alone when the form stays the same and nothing was typed. In the
        // untouched card case the page therefore sees no choice of form at all, only a new amount.
        if (c.newForm != c.storedForm || c.typed)
            selectForm(c.newForm);
        // Gives every case something new to save. For the untouched card it proves that the row
        // was written and that the number stayed although the row was saved.
        tab().edAmount->SetValue(12550);
        window->SetRecordChanged(true);
        okAndApply();
        EXPECT_EQ(stored("PAY1TAMT").toLongLong(), 12550);
        EXPECT_EQ(stored("PAY1PAYMETHOD_LINKNO"), QLatin1String(c.form));
        EXPECT_EQ(stored("PAY1CHECKCCNO"), QLatin1String(c.number));
    }
    // The card kept its cipher through the saves that did not touch it.
    m_session->KSUserPermissions().SetMaskCreditCardNos(false);
    // The last case left only the mask in the number column, so the whole number can come from
    // nowhere but the cipher. Masking has to be lifted first, because the request is refused for a
    // login that sees masked numbers.
    EXPECT_EQ(module->ViewDepositCardNumber(reservationNo, 0), QLatin1String(WholeNumber));
}

TEST_F(ReservationPayDueDate, AStoredCardIsSavedAsItsMaskWithThatCardsCipher)
{
    // Starts as cash with an empty number and no cipher, so a cipher found after the save must
    // have come from the card chosen below.
    storeDeposit(1, {});
    openExisting();
    selectForm(TfrResvtnPayDueDate::CreditCard);
    TDepositCardEdit *card = tab().cbCCNumber;
    card->SetAutoItemIndex(0);
    ASSERT_NE(card->List(), nullptr);
    ASSERT_EQ(card->List()->count(), 1) << "another agency's card is not listed";
    QTest::keyClick(card->List(), Qt::Key_Return);
    EXPECT_EQ(card->text(), QLatin1String(Mask));
    // The text is only a mask, so the card's record number is what ties the entry to card 300 and
    // its cipher.
    EXPECT_EQ(card->ChosenCardNo(), 300);
    EXPECT_TRUE(tab().CardNumChanged());
    EXPECT_TRUE(window->RecordChanged());
    okAndApply();

    EXPECT_EQ(stored("PAY1CHECKCCNO"), QLatin1String(Mask));
    EXPECT_EQ(stored("CCDATAMASKED"), "N");
    m_session->KSUserPermissions().SetMaskCreditCardNos(false);
    // The row had no cipher at the start of the test, so getting the whole number back shows that
    // the cipher of card 300 reached the deposit.
    EXPECT_EQ(module->ViewDepositCardNumber(reservationNo, 0), QLatin1String(WholeNumber));
    // Reloaded, the tab shows the mask again.
    openExisting();
    EXPECT_EQ(tab().cbCCNumber->text(), QLatin1String(Mask));
    window->close();

    // A card of another agency is refused by the apply, and nothing is written.
    DataSet &row = module->cdsResvtn();
    // The page does not list card 302, so the row is edited directly to put the check made by the
    // apply to the test.
    row.edit();
    row.fieldByName("PAY1CHECKCCNO").setAsString("XXXXXXXXXXXX2222");
    row.fieldByName("DEPOSITCARDNO").setAsLargeInt(302);
    row.post();
    EXPECT_EQ(failureOf<Exception>([&] { module->ApplyUpdates(QStringLiteral("Res Card")); }).contains(
                  "The card does not belong to this profile."),
              true);
    EXPECT_EQ(stored("PAY1CHECKCCNO"), QLatin1String(Mask));
}

TEST_F(ReservationPayDueDate, TheWholeNumberComesFromTheServerOnlyForALoginThatMaySeeIt)
{
    storeDeposit(3, QLatin1String(Mask), WholeNumber);
    // Empties the log so that counting starts at 0 and the later query for OLDVALUE, which names
    // no record, finds a single row.
    run("delete from CHANGELOG");
    openExisting();
    TfrResvtnPayDueDate &page = tab();
    EXPECT_TRUE(page.btnViewFullNo->isVisibleTo(&page));

    // Masked for this login: refused, nothing logged, the mask stays.
    page.btnViewFullNo->click();
    EXPECT_EQ(messages.shown, QStringList{"No Permission To View Full CC Number"});
    EXPECT_EQ(page.cbCCNumber->text(), QLatin1String(Mask));
    EXPECT_EQ(viewsLogged(), 0);

    // The page stays open while the right changes, so this shows that the right is consulted at
    // each click and not just when the page loads.
    m_session->KSUserPermissions().SetMaskCreditCardNos(false);
    page.btnViewFullNo->click();
    EXPECT_EQ(page.cbCCNumber->text(), QLatin1String(WholeNumber));
    EXPECT_TRUE(page.FullCCShowing());
    EXPECT_EQ(viewsLogged(), 1);
    // The entry records which card was viewed by its mask, so the log does not become a second
    // place where the whole number can be read.
    EXPECT_EQ(value(QStringLiteral("select OLDVALUE from CHANGELOG where TABLENAME = 'RESERVATION'")).toString(),
              QLatin1String(Mask));
    page.btnViewFullNo->click();
    EXPECT_EQ(viewsLogged(), 1) << "a second click while the number shows does nothing";
    // Swapping the mask for the whole number is display only and must not mark the record as
    // edited.
    EXPECT_FALSE(window->RecordChanged());
    window->close();

    // A retyped masked number is no stored card.
    openExisting();
    messages.shown.clear();
    tab().cbCCNumber->clear();
    // This text still looks masked but matches no stored number, so the button asks for a card
    // from the list and the count of views stays at 1.
    QTest::keyClicks(tab().cbCCNumber, QStringLiteral("XXXX9"));
    tab().btnViewFullNo->click();
    EXPECT_EQ(messages.shown, QStringList{"Select Card from dropdown."});
    EXPECT_EQ(viewsLogged(), 1);
    window->SetRecordChanged(false);
    window->close();

    // Another agency's reservation is not there for this session.
    EXPECT_EQ(failureOf<Exception>([&] { module->ViewDepositCardNumber(900, 0); }).contains("Record Not Found."), true);
    // Card 302 exists but belongs to agency 2. The answer is the same as for a record that does
    // not exist, so it does not reveal the card.
    EXPECT_EQ(failureOf<Exception>([&] { module->ViewDepositCardNumber(reservationNo, 302); })
                  .contains("Record Not Found."),
              true);
    EXPECT_EQ(viewsLogged(), 1);

    // A res card of a branch the login may not see keeps its number.
    run(QStringLiteral("update RESCARD set BRANCH_LINKNO = 77 where RESCARDNO = %1").arg(rescardNo));
    TKSUserPermissions &rights = m_session->KSUserPermissions();
    // The res card now belongs to branch 77 while the login may see only branch 78, so the request
    // is refused even though the masking right would allow it.
    rights.SetUseBranchRestrictions(true);
    rights.SetAllowedBranches({78});
    EXPECT_EQ(failureOf<Exception>([&] { module->ViewDepositCardNumber(reservationNo, 0); }),
              "You do not have permission to view this Res Card");
    EXPECT_EQ(viewsLogged(), 1);
    // Lifted before the next step, which loads this res card again while it still belongs to
    // branch 77.
    rights.SetUseBranchRestrictions(false);

    // A number kept without its cipher is shown whole but logged masked.
    run("delete from CHANGELOG");
    // With no cipherOf the cipher is null, so the number column itself has to supply the whole
    // number. The log can then no longer copy that column as it did before and needs a mask made
    // from the number.
    storeDeposit(3, QLatin1String(WholeNumber));
    EXPECT_EQ(module->ViewDepositCardNumber(reservationNo, 0), QLatin1String(WholeNumber));
    const QString logged = value(QStringLiteral("select OLDVALUE from CHANGELOG where TABLENAME = 'RESERVATION'")).toString();
    EXPECT_NE(logged, QLatin1String(WholeNumber));
    EXPECT_TRUE(IsMaskedCardNumber(logged)) << logged.toStdString();
}

TEST_F(ReservationPayDueDate, BothDatesGiveTwoRemindersAndTheButtonFollowsTheDates)
{
    openExisting();
    window->IsNewRescard = true;
    TfrResvtnPayDueDate &page = tab();
    EXPECT_FALSE(page.btnCreateReminder->isEnabled());
    page.vlDepositDueDate->SetDate(QDate(2027, 2, 1));
    // One of the two dates is enough to enable the button.
    EXPECT_TRUE(page.btnCreateReminder->isEnabled());
    EXPECT_TRUE(window->RecordChanged());
    page.vlFinalDueDate->SetDate(QDate(2027, 2, 15));
    // A single click covers both dates: the deposit reminder comes first, the final payment
    // second, each on its own date, with one notice for the two.
    page.btnCreateReminder->click();
    ASSERT_EQ(module->CachedReminderList().size(), 2);
    EXPECT_EQ(module->CachedReminderList().at(0).Subject, "Deposit Due");
    EXPECT_EQ(module->CachedReminderList().at(0).ReminderDate.date(), QDate(2027, 2, 1));
    EXPECT_EQ(module->CachedReminderList().at(1).Subject, "Final Payment Due");
    EXPECT_EQ(module->CachedReminderList().at(1).ReminderDate.date(), QDate(2027, 2, 15));
    EXPECT_EQ(prompts.shown, QStringList{"Reminder(s) created."});

    okAndApply();
    // The cast drops any time of day, so only the dates are compared.
    EXPECT_EQ(value(QStringLiteral("select cast(DEPOSITDUEDATE as date) from RESCARDRESERVATION where "
                                   "RESERVATIONNO = %1")
                        .arg(reservationNo))
                  .toDate(),
              QDate(2027, 2, 1));
    openExisting();
    EXPECT_TRUE(tab().btnCreateReminder->isEnabled());
    // An invalid QDate empties the entry. Both have to be emptied before the button goes off,
    // since either date alone keeps it enabled, and the save must then store no date in either
    // column.
    tab().vlDepositDueDate->SetDate(QDate());
    tab().vlFinalDueDate->SetDate(QDate());
    EXPECT_FALSE(tab().btnCreateReminder->isEnabled());
    okAndApply();
    EXPECT_TRUE(stored("DEPOSITDUEDATE").isEmpty());
    EXPECT_TRUE(stored("FINALPYMNTDUEDATE").isEmpty());
}

// Until a form of payment is chosen neither a check nor a card number can be entered, and with no
// stored number there is nothing for the view button to show.
TEST_F(ReservationPayDueDate, ANewReservationStartsWithTheNumberEntriesDisabled)
{
    openNew(HotelVendor, TfrResvtnGeneral::Hotel);
    TfrResvtnPayDueDate &page = tab();
    // The blank form is an entry of the list whose text is one space, not a box without a
    // selection.
    EXPECT_EQ(page.cbPaymentForm->currentText(), " ");
    EXPECT_FALSE(page.edCheckNumber->isEnabled());
    EXPECT_FALSE(page.cbCCNumber->isEnabled());
    EXPECT_TRUE(page.btnViewFullNo->isHidden());
    window->SetRecordChanged(false);
    window->close();
}

// Saves a picture of the filled page in a folder next to the test program. It checks that an image
// was taken and written, not what it looks like.
TEST_F(ReservationPayDueDate, ScreenshotOfACardDepositWithBothDates)
{
    storeDeposit(3, QLatin1String(Mask), WholeNumber);
    openExisting();
    // Brings the page to the front, since the grab shows only the current tab.
    window->pcReservation()->setCurrentIndex(3);
    tab().vlDepositDueDate->SetDate(QDate(2027, 2, 1));
    tab().vlFinalDueDate->SetDate(QDate(2027, 2, 15));
    tab().edAmount->SetValue(25000);
    window->resize(980, 620);
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    const QImage image = window->grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(folder + QStringLiteral("/reservation-payment-due-date.png")));
    // The dates and amount were entered only for the picture, so the change mark is dropped before
    // closing.
    window->SetRecordChanged(false);
    window->close();
}

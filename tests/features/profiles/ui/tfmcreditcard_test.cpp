/*
 * Drives the card dialog through its real widgets and checks the messages shown, where the focus
 * lands and what is stored. Each test hands over an action, which a timer runs once the modal
 * dialog is up, while the call that opened the dialog is still waiting for it to close. Ok puts
 * the card into the client module's dataset, and ApplyProfileUpdates then writes it to the CC
 * table, so tests read whichever of the two they are about. The fixture shares its message
 * recorder, card lists and login with the dialog, and a test may change them between one opening
 * and the next.
 */
#include "features/profiles/ui/tfmcreditcard.h"

#include "client/tdmbaselocaldatasnap.h"
#include "common/settingssandbox.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/worddate.h"
#include "features/profiles/client/parentrecordinfo.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/ui/cardexpiryedit.h"
#include "features/profiles/ui/tfmconfirmationmsg.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "profiletabhost.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/veloredits.h"
#include "util/ksenvironment.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace creditcardtest {

/// Runs `act` on the next modal dialog of class `T` once it shows (the caller then opens it).
template <typename T>
void whenDialogShows(std::function<void(T *dialog)> act)
{
    // The timer lives on the heap because it must outlast this function: it fires later, inside
    // the event loop that the modal dialog runs. The caller has to open a T afterwards, since the
    // timer keeps polling until one is the active modal window.
    auto *timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // The cast gives null both when no dialog is up and when another type is on top. An action
        // armed from inside the card dialog therefore waits until its own dialog opens over it.
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Stopped before the action runs, because the action may itself process events by
            // waiting for a window or opening a second dialog, and a running timer would then
            // start it again.
            timer->stop();
            // Deletion is deferred because this lambda belongs to the timer's own connection and
            // is still executing.
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

/// The program's locale for dates while it lives; the C locale again after.
class DateLocale
{
public:
    // Leaving the scope sets the C locale and not the one that was in force before, so nested
    // instances would not restore the outer one.
    explicit DateLocale(const QLocale &locale) { use(locale); }
    ~DateLocale() { use(QLocale::c()); }
    DateLocale(const DateLocale &) = delete;
    DateLocale &operator=(const DateLocale &) = delete;

    static void use(const QLocale &locale)
    {
        // Both settings change together: Qt's default locale and the one the word-date functions
        // use, so that reading and showing dates agree.
        QLocale::setDefault(locale);
        setWordDateLocale(locale);
    }
};

/// Types `text` into the card's Expiration as a user does, then leaves it with Tab.
void typeExpiry(TfmCreditCard *dialog, const QString &text)
{
    // Without an active window the click and the keys would not produce the focus changes that
    // make the field take its text.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    QTest::mouseClick(dialog->deExpire, Qt::LeftButton);
    dialog->deExpire->selectAll();
    // Clears whatever date the field holds, so the typed text stands alone.
    QTest::keyClick(dialog->deExpire, Qt::Key_Delete);
    QTest::keyClicks(dialog->deExpire, text);
    // Leaving the field is what makes it read the text: it either rewrites it as a full date or
    // refuses it.
    QTest::keyClick(dialog->deExpire, Qt::Key_Tab);
}

// Asks the dialog and not the application, so the answer is the child that has the focus within
// this window. Empty when there is none.
QString focusName(QWidget *dialog)
{
    return dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
}

} // namespace creditcardtest

using namespace creditcardtest;

/**
 * Corporate profile 100 with traveler 201 (Ann Lee); card lists with one
 * frequent-flyer program. The card dialog edits the profile's cards in a
 * profile client module of the real database.
 */
class CardDialog : public ProfileTabFixture
{
protected:
    void SetUp() override
    {
        ProfileTabFixture::SetUp();
        // CC and PROFILEPASSENGER hold links to PASSENGER and PROFILE, so they are named ahead of
        // the tables they point to.
        clear({"CHANGELOG", "CC", "PROFILEPASSENGER", "PASSENGER", "PROFILE"});
        seedProfile(100, "C", "ACME");
        run("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) values "
            "(201, 'Lee/Ann', 'Ann', 'Lee', 1)");
        run("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, AGENCY_LINKNO) "
            "values (100, 201, 'Y', 1, 1)");
        // Codes and descriptions are paired by position, so AC belongs to Aeroplan. The entry
        // numbered 1 serves the Frequent Flyer type.
        sources.codes[1] = QStringList{QStringLiteral("AC")};
        sources.descriptions[1] = QStringList{QStringLiteral("Aeroplan")};
        sources.login = &login;
        sources.environment = &environment;
        environment.SetLoginName(QStringLiteral("AGENT1"));
        // The lambda reads the member at the time it is called, so a test can alter sources after
        // SetUp and the next dialog follows it.
        TfmCreditCard::SetSourcesProvider([this] { return sources; });
        reload();
    }

    void TearDown() override
    {
        // The provider holds a pointer to this fixture and must go before the fixture does.
        TfmCreditCard::SetSourcesProvider({});
        // The module was created from the base fixture's manager, so it is released before the
        // base tears down.
        data.reset();
        ProfileTabFixture::TearDown();
    }

    void reload()
    {
        // Replaces the whole client module, which drops edits not yet applied and picks up what
        // SQL or the server changed. A DataSet reference taken earlier belongs to the old module
        // and must be fetched again.
        data = CreateClientDM<TdmProfileClient>(m_manager.get());
        data->LoadProfile(100, false);
        profile.SetRecordNo(100);
    }

    /// Opens the dialog on a profile card (`ccNo` -1: a new one), runs `act` inside it; answers ShowCardForm's result.
    bool editProfileCard(qint64 ccNo, std::function<void(TfmCreditCard *)> act)
    {
        // Armed first because ShowCardForm returns only after the dialog has closed. For the same
        // reason the action must end by closing it, through an accepted Ok or cancel().
        whenDialogShows<TfmCreditCard>(std::move(act));
        DataSet &cards = data->dsProfileCCFF();
        if (ccNo != -1)
            cards.locate(QStringLiteral("CCNO"), {ccNo});
        // A ccNo of -1 doubles as the flag for a new card. An accepted card goes to the dataset
        // only; the database sees it after ApplyProfileUpdates.
        return ShowCardForm(nullptr, ccNo == -1, ccNo, false, &profile, data.get(), &cards);
    }

    /// A new profile card of type position `type` with `number`, saved to the database; answers its CCNO.
    qint64 storeCard(int type, const QString &number)
    {
        EXPECT_TRUE(editProfileCard(-1, [&](TfmCreditCard *dialog) {
            dialog->cbCardTypeNew->setCurrentIndex(type);
            dialog->edCardNo->setText(number);
            dialog->deExpire->SetDate(QDate(2031, 5, 31));
            dialog->btnOk->click();
        }));
        data->ApplyProfileUpdates();
        // Takes the highest key as the card just added, which relies on new keys being larger than
        // existing ones.
        const qint64 ccNo = value("select max(CCNO) from CC").toLongLong();
        // Loads the card back as the database holds it, so that later dialogs open on the masked
        // number and not on the one typed here.
        reload();
        return ccNo;
    }

    /// Cancels the dialog, declining to save what was typed.
    void cancel(TfmCreditCard *dialog)
    {
        // reject() asks whether to save. The answer is switched to No for that one question and
        // then put back, so a test's own choice of answer survives.
        const QMessageBox::StandardButton answer = messages.answer;
        messages.answer = QMessageBox::No;
        dialog->reject();
        messages.answer = answer;
        const QString question = QStringLiteral("Save changes before closing?");
        // Takes the closing question out of both records, so tests can compare them exactly with
        // the messages they expect. Nothing happens if the question was not asked.
        messages.questions.removeAll(question);
        messages.shown.removeAll(question);
    }

    SettingsSandbox sandbox;
    RecordingMessagePresenter messages;
    CreditCardSources sources;
    TProfileInfo profile;
    std::unique_ptr<TdmProfileClient> data;
};

// Each row breaks one rule and satisfies the others, so the single message and the focus can be
// traced to that rule. Only the last row uses type 0, the credit card; type 1 does not need an
// expiry.
TEST_F(CardDialog, ok_checks_each_field_in_order_with_its_message_and_focus)
{
    struct Case
    {
        const char *name;
        int type;
        const char *number;
        bool expiry;
        const char *miles;
        const char *limit;
        const char *message;
        const char *focus;
    };
    const Case cases[] = {
        {"miles with a blank", 1, "AC1", false, "12 34", "", "Invalid Mileage value.  Please re-enter a numerical value only.",
         "edAproxMiles"},
        {"a limit that is no number", 1, "AC1", false, "1234", "12,5x",
         "Invalid Card Limit value.  Please re-enter a decimal value only.", "edCardLimit"},
        {"no number", 1, "   ", false, "", "", "Card number must have a value.", "edCardNo"},
        {"a credit card without expiry", 0, "4111111111111111", false, "", "",
         "Expiration date required for credit card entry.", "deExpire"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        QString focus;
        const bool saved = editProfileCard(-1, [&](TfmCreditCard *dialog) {
            dialog->cbCardTypeNew->setCurrentIndex(c.type);
            dialog->edCardNo->setText(QString::fromLatin1(c.number));
            if (c.expiry)
                dialog->deExpire->SetDate(QDate(2031, 1, 31));
            dialog->edAproxMiles->setText(QString::fromLatin1(c.miles));
            dialog->edCardLimit->setText(QString::fromLatin1(c.limit));
            dialog->btnOk->click();
            EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
            // Read before cancel(), because the dialog is not available once ShowCardForm has
            // returned.
            focus = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
            // A refused Ok leaves the modal loop running, so the dialog has to be closed here for
            // the test to go on.
            cancel(dialog);
        });
        EXPECT_FALSE(saved);
        EXPECT_EQ(messages.shown, QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(focus, QString::fromLatin1(c.focus));
    }
    // Decimals in the limit and digits in the miles pass.
    const bool saved = editProfileCard(-1, [&](TfmCreditCard *dialog) {
        // No expiry is set: a frequent-flyer card is saved without one, where a credit card was
        // refused above.
        dialog->cbCardTypeNew->setCurrentIndex(1);
        dialog->edCardNo->setText(QStringLiteral("AC123X"));
        dialog->edAproxMiles->setText(QStringLiteral("25000"));
        dialog->edCardLimit->setText(QStringLiteral("1500.75"));
        dialog->btnOk->click();
    });
    EXPECT_TRUE(saved);
    DataSet &cards = data->dsProfileCCFF();
    ASSERT_TRUE(cards.locate(QStringLiteral("CCNUMBER"), {QStringLiteral("AC123X")}));
    EXPECT_EQ(cards.fieldByName(QStringLiteral("CARDLIMIT")).asCurrency(), Currency::fromString(QStringLiteral("1500.75")));
    EXPECT_EQ(cards.fieldByName(QStringLiteral("FFMILES")).asLargeInt(), 25000);
}

TEST_F(CardDialog, typed_expiry_forms_are_stored_as_the_cards_expiry)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale uk(QLocale::English, QLocale::UnitedKingdom);
    // A month and year without a day means the last day of that month: 2/28 becomes 29 February
    // 2028, a leap year, and not 28 February. A full date keeps its day, as 6/15/2027 does. The
    // month-and-year reading is the same under the UK locale, where 12/28 is still December 2028;
    // the locale decides the order of day and month in full dates and how the result is shown.
    const struct
    {
        const char *typed;
        QLocale locale;
        QDate stored;
        const char *shown;
    } cases[] = {
        {"12/2028", us, QDate(2028, 12, 31), "12/31/2028"},
        {"12/28", us, QDate(2028, 12, 31), "12/31/2028"},
        {"2/28", us, QDate(2028, 2, 29), "2/29/2028"},
        {"12-2028", us, QDate(2028, 12, 31), "12/31/2028"},
        {"1228", us, QDate(2028, 12, 31), "12/31/2028"},
        {"2028-12", us, QDate(2028, 12, 31), "12/31/2028"},
        {"12/31/2028", us, QDate(2028, 12, 31), "12/31/2028"},
        {"6/15/2027", us, QDate(2027, 6, 15), "6/15/2027"},
        {"2028-12-31", us, QDate(2028, 12, 31), "12/31/2028"},
        {"31 Dec 2028", us, QDate(2028, 12, 31), "12/31/2028"},
        {"12/28", uk, QDate(2028, 12, 31), "31/12/2028"},
        {"31/12/2028", uk, QDate(2028, 12, 31), "31/12/2028"},
        {"2028-06-15", uk, QDate(2028, 6, 15), "15/06/2028"},
        {"12/2028", QLocale::c(), QDate(2028, 12, 31), "31 Dec 2028"},
    };
    int row = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 in %2").arg(QLatin1String(c.typed), c.locale.name()).toStdString());
        const DateLocale locale(c.locale);
        messages.shown.clear();
        // The cards share one number, so a numbered holder name is what identifies each row's
        // card, here in the dataset and later in the table.
        const QString holder = QStringLiteral("HOLDER %1").arg(++row);
        QString shown;
        const bool saved = editProfileCard(-1, [&](TfmCreditCard *dialog) {
            // The type is left as the dialog preselects it, which is the credit card; the count at
            // the end depends on that, since it looks for CARDTYPE_LINKNO 0.
            QTest::keyClicks(dialog->edCardNo, QStringLiteral("4111111111111111"));
            dialog->edNameOnCard->setText(holder);
            typeExpiry(dialog, QString::fromLatin1(c.typed));
            shown = dialog->deExpire->text();
            // The focus moves on to the next field only if the expiry was accepted; a refusal
            // would have pulled it back.
            EXPECT_EQ(focusName(dialog), QStringLiteral("edNameOnCard")) << "the expiry was left";
            QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
            // If Ok was refused the dialog would wait forever, so it is cancelled and the row
            // fails on its result instead.
            if (dialog->isVisible())
                cancel(dialog);
        });
        EXPECT_TRUE(saved) << messages.shown.join(u'|').toStdString();
        EXPECT_EQ(messages.shown, QStringList());
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        DataSet &cards = data->dsProfileCCFF();
        ASSERT_TRUE(cards.locate(QStringLiteral("NAMEONACCT"), {holder}));
        EXPECT_EQ(cards.fieldByName(QStringLiteral("EXPDATE")).value().toDateTime().date(), c.stored);
    }
    // One call writes the cards of all rows, after which row equals the number of cases, 14.
    data->ApplyProfileUpdates();
    EXPECT_EQ(value("select count(*) from CC where CARDTYPE_LINKNO = 0 and EXPDATE is not null").toInt(), row);
    EXPECT_EQ(value("select cast(EXPDATE as date) from CC where NAMEONACCT = 'HOLDER 1'").toDate(), QDate(2028, 12, 31));
    // HOLDER 8 is the 6/15/2027 row, which proves that a given day reaches the database unchanged
    // and is not moved to the end of the month.
    EXPECT_EQ(value("select cast(EXPDATE as date) from CC where NAMEONACCT = 'HOLDER 8'").toDate(), QDate(2027, 6, 15));
}

// The refused texts cover a month above 12, a month of zero, trailing characters after a readable
// date, and a day that its month does not have.
TEST_F(CardDialog, a_refused_expiry_is_said_once_kept_for_correcting_and_refused_by_ok)
{
    const DateLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString refusal = QStringLiteral("Invalid Date. Please enter again. (MM/YYYY or MM/DD/YYYY)");
    const struct
    {
        const char *typed;
    } refused[] = {{"13/2028"}, {"12/2028x"}, {"2028-02-30"}, {"00/28"}};
    for (const auto &c : refused) {
        SCOPED_TRACE(c.typed);
        messages.shown.clear();
        const bool saved = editProfileCard(-1, [&](TfmCreditCard *dialog) {
            QTest::keyClicks(dialog->edCardNo, QStringLiteral("4111111111111111"));
            typeExpiry(dialog, QString::fromLatin1(c.typed));
            // The first Tab gives one message and returns the focus to the field with the text
            // untouched.
            EXPECT_EQ(messages.shown, QStringList{refusal});
            EXPECT_EQ(dialog->deExpire->text(), QString::fromLatin1(c.typed)) << "what was typed stays";
            EXPECT_EQ(focusName(dialog), QStringLiteral("deExpire"));

            // Leaving again without a change says nothing more.
            QTest::keyClick(dialog->deExpire, Qt::Key_Tab);
            // The same text is not reported twice on leaving, so the second Tab gets through and
            // the user is not trapped in the field.
            EXPECT_EQ(messages.shown.size(), 1);
            EXPECT_EQ(focusName(dialog), QStringLiteral("edNameOnCard"));

            // Ok from elsewhere says it again and goes back to the field.
            QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
            // Ok checks again by itself, so a text that was left standing still cannot be saved.
            // The count goes from one to two.
            EXPECT_EQ(messages.shown, (QStringList{refusal, refusal}));
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(focusName(dialog), QStringLiteral("deExpire"));
            cancel(dialog);
        });
        EXPECT_FALSE(saved);
    }

    // Ok pressed while still in a field it refuses: leaving the field says it once, Ok adds nothing.
    messages.shown.clear();
    const bool saved = editProfileCard(-1, [&](TfmCreditCard *dialog) {
        QTest::keyClicks(dialog->edCardNo, QStringLiteral("4111111111111111"));
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        QTest::mouseClick(dialog->deExpire, Qt::LeftButton);
        QTest::keyClicks(dialog->deExpire, QStringLiteral("13/28"));
        // The click takes the focus from the field and presses Ok at once. Both would refuse the
        // text, yet the user must see only one message.
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
        EXPECT_EQ(messages.shown, QStringList{refusal});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(focusName(dialog), QStringLiteral("deExpire"));
        // Corrected, Ok stores it.
        dialog->deExpire->selectAll();
        // Typing replaces the selected text. 11/28 is then read as the click on Ok leaves the
        // field, and is stored as 30 November 2028.
        QTest::keyClicks(dialog->deExpire, QStringLiteral("11/28"));
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(saved) << messages.shown.join(u'|').toStdString();
    // No locate here: the dataset is expected to stand on the card that was just saved.
    EXPECT_EQ(data->dsProfileCCFF().fieldByName(QStringLiteral("EXPDATE")).value().toDateTime().date(), QDate(2028, 11, 30));
}

TEST_F(CardDialog, a_day_picked_in_the_calendar_is_the_cards_expiry)
{
    const DateLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    QDate picked;
    QString shown;
    const bool saved = editProfileCard(-1, [&](TfmCreditCard *dialog) {
        QTest::keyClicks(dialog->edCardNo, QStringLiteral("4111111111111111"));
        dialog->deExpire->DropDown();
        QCalendarWidget *calendar = dialog->deExpire->Calendar();
        ASSERT_NE(calendar, nullptr);
        // Brings the calendar to March 2029 with a day other than the 15th selected, so the click
        // below makes a real change.
        calendar->setSelectedDate(QDate(2029, 3, 1));
        auto *days = calendar->findChild<QAbstractItemView *>();
        ASSERT_NE(days, nullptr);
        QModelIndex fifteenth;
        // Row 0 holds the names of the weekdays. Day 15 occurs once on a month's page, because
        // days of the neighbouring months appear only before the 1st and after the last.
        for (int row = 1; row < days->model()->rowCount() && !fifteenth.isValid(); ++row)
            for (int column = 0; column < days->model()->columnCount(); ++column)
                if (days->model()->index(row, column).data().toString() == u"15")
                    fifteenth = days->model()->index(row, column);
        ASSERT_TRUE(fifteenth.isValid());
        // The cells are drawn in the view's viewport, so the click goes there at the centre of the
        // cell, as a user's would.
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(fifteenth).center());
        EXPECT_EQ(dialog->deExpire->Calendar(), nullptr) << "the pick closes the calendar";
        shown = dialog->deExpire->text();
        picked = dialog->deExpire->Date();
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
        if (dialog->isVisible())
            cancel(dialog);
    });
    EXPECT_TRUE(saved) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(shown, QStringLiteral("3/15/2029"));
    EXPECT_EQ(picked, QDate(2029, 3, 15));
    EXPECT_EQ(data->dsProfileCCFF().fieldByName(QStringLiteral("EXPDATE")).value().toDateTime().date(), QDate(2029, 3, 15));
}

// The Luhn sum of a valid card number is a multiple of ten. The first number gives 30 and passes,
// blanks included; the second gives 31 and brings up the question. The third gives 21, yet is
// expected to pass unasked because its middle digits are zeros.
TEST_F(CardDialog, the_card_number_check_asks_only_for_a_changed_credit_card_number)
{
    struct Case
    {
        const char *name;
        const char *number;
        bool asked;
    };
    const Case cases[] = {
        {"a public test number", "4111 1111 1111 1111", false},
        {"a mistyped number", "4111 1111 1111 1112", true},
        {"a number with its middle zeroed", "4111110000001111", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.questions.clear();
        // With No as the answer, a question keeps the dialog open, so whether the card was saved
        // also tells whether the question was asked.
        messages.answer = QMessageBox::No;
        QString focus;
        bool open = false;
        const bool saved = editProfileCard(-1, [&](TfmCreditCard *dialog) {
            dialog->edCardNo->setText(QString::fromLatin1(c.number));
            dialog->deExpire->SetDate(QDate(2031, 1, 31));
            dialog->btnOk->click();
            open = dialog->isVisible();
            focus = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
            if (open)
                cancel(dialog);
        });
        // cancel() has already removed its own question, so only the one about the number is
        // counted.
        EXPECT_EQ(messages.questions.size(), c.asked ? 1 : 0);
        EXPECT_EQ(saved, !c.asked) << "No keeps the dialog open";
        if (c.asked) {
            EXPECT_EQ(messages.questions.value(0),
                      QStringLiteral("The credit card number entered appears to have a typographical error or it is not "
                                     "a valid credit card.\nDo you want to continue saving this record?"));
            EXPECT_EQ(focus, QStringLiteral("edCardNo"));
        }
    }
    // Yes saves the mistyped number.
    messages.answer = QMessageBox::Yes;
    EXPECT_TRUE(editProfileCard(-1, [](TfmCreditCard *dialog) {
        dialog->edCardNo->setText(QStringLiteral("4111111111111112"));
        dialog->deExpire->SetDate(QDate(2031, 1, 31));
        dialog->btnOk->click();
    }));

    // A stored card is masked and not checked again when only its name changes.
    const qint64 stored = storeCard(0, QStringLiteral("4111111111111111"));
    messages.questions.clear();
    QString shown;
    bool numberEditable = true;
    EXPECT_TRUE(editProfileCard(stored, [&](TfmCreditCard *dialog) {
        shown = dialog->edCardNo->text();
        numberEditable = dialog->edCardNo->isEnabled();
        dialog->edNameOnCard->setText(QStringLiteral("ANN LEE"));
        dialog->btnOk->click();
    }));
    EXPECT_TRUE(messages.questions.isEmpty());
    EXPECT_FALSE(shown.contains(QStringLiteral("41111111"))) << shown.toStdString();
    EXPECT_EQ(shown, value(QStringLiteral("select CCNUMBER from CC where CCNO = %1").arg(stored)).toString());
    // The masked text cannot be edited, so it cannot be saved over the real number by mistake.
    EXPECT_FALSE(numberEditable);
}

TEST_F(CardDialog, types_store_their_codes_and_ok_without_changes_saves_nothing)
{
    // The position in the list and the stored code are different numbers: Other is at 5 but stored
    // as 4, and Cruise Program is at 4 but stored as 5. IndexOfCardType must lead from the code
    // back to the position.
    const struct { const char *caption; int index; qint64 stored; } cases[] = {
        {"Other", 5, 4}, {"Cruise Program", 4, 5}, {"Discount Card", 6, 7}, {"Frequent Flyer", 1, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_TRUE(editProfileCard(-1, [&](TfmCreditCard *dialog) {
            EXPECT_EQ(dialog->cbCardTypeNew->itemText(c.index), QString::fromLatin1(c.caption));
            dialog->cbCardTypeNew->setCurrentIndex(c.index);
            EXPECT_FALSE(dialog->cbMergeToPNR->isVisibleTo(dialog)) << "merge-to-PNR is for credit cards only";
            // The first three letters give OTH, CRU, DIS and FRE, which differ, so each card can
            // be found again by its number.
            dialog->edCardNo->setText(QString::fromLatin1(c.caption).left(3).toUpper());
            dialog->btnOk->click();
        }));
        DataSet &cards = data->dsProfileCCFF();
        ASSERT_TRUE(cards.locate(QStringLiteral("CCNUMBER"), {QString::fromLatin1(c.caption).left(3).toUpper()}));
        EXPECT_EQ(cards.fieldByName(QStringLiteral("CARDTYPE_LINKNO")).asLargeInt(), c.stored);
        EXPECT_EQ(TfmCreditCard::IndexOfCardType(c.stored), c.index);
    }
    // The dataset still stands on the last card located, the FRE one. Ok on an unchanged card
    // closes the dialog but answers false.
    const qint64 ccNo = data->dsProfileCCFF().fieldByName(QStringLiteral("CCNO")).asLargeInt();
    EXPECT_FALSE(editProfileCard(ccNo, [](TfmCreditCard *dialog) { dialog->btnOk->click(); }));
    // The code of a program fills its description.
    EXPECT_TRUE(editProfileCard(-1, [](TfmCreditCard *dialog) {
        dialog->cbCardTypeNew->setCurrentIndex(1);
        // The code is typed and not picked from the list, so the description has to follow the
        // text itself.
        dialog->cbCardCode->setEditText(QStringLiteral("AC"));
        EXPECT_EQ(dialog->cbCardDescription->currentText(), QStringLiteral("Aeroplan"));
        dialog->edCardNo->setText(QStringLiteral("555"));
        dialog->btnOk->click();
    }));
}

TEST_F(CardDialog, a_card_moved_from_the_profile_to_a_traveler_keeps_its_place)
{
    const qint64 ccNo = storeCard(1, QStringLiteral("MOVE1"));
    // Written straight to the table, so the reload is needed for the client to know of it. A 7
    // that is still there after the move shows that the place was carried over.
    run(QStringLiteral("update CC set SORTNO = 7 where CCNO = %1").arg(ccNo));
    reload();
    EXPECT_TRUE(editProfileCard(ccNo, [](TfmCreditCard *dialog) {
        // The first entry stands for the profile itself and the second for its one traveler.
        // Choosing the traveler also fills in the name on the card, as Ann Lee and not in the
        // Lee/Ann form of the list.
        ASSERT_EQ(dialog->cbTraveler->count(), 2);
        EXPECT_EQ(dialog->cbTraveler->itemText(1), QStringLiteral("Lee/Ann"));
        dialog->cbTraveler->setCurrentIndex(1);
        EXPECT_EQ(dialog->edNameOnCard->text(), QStringLiteral("Ann Lee"));
        dialog->btnOk->click();
    }));
    data->ApplyProfileUpdates();
    EXPECT_EQ(value("select count(*) from CC where PROFILE_LINKNO = 100 and PASSENGER_LINKNO is null").toInt(), 0);
    // Finds the card by traveler and number, so the test holds whether or not the card keeps its
    // CCNO.
    EXPECT_EQ(value("select SORTNO from CC where PASSENGER_LINKNO = 201 and CCNUMBER = 'MOVE1'").toInt(), 7);
}

TEST_F(CardDialog, the_whole_number_is_shown_only_to_a_login_with_the_right_and_each_view_is_logged)
{
    const qint64 ccNo = storeCard(0, QStringLiteral("4111111111111111"));
    // Storing the card may have logged something, so the log is emptied and the counts below are
    // about views alone.
    run("delete from CHANGELOG");
    EXPECT_EQ(value(QStringLiteral("select CCNUMBER from CC where CCNO = %1").arg(ccNo)).toString().indexOf(
                  QStringLiteral("11111111")),
              -1)
        << "stored masked";

    // A login that sees numbers masked has no button, and the server refuses it anyway.
    login.SetFlag(TLoginSecurity::Restriction::MaskCreditCardNos, true);
    m_session->KSUserPermissions().SetMaskCreditCardNos(true);
    bool offered = true;
    editProfileCard(ccNo, [&](TfmCreditCard *dialog) {
        offered = dialog->btnViewFullNumber->isVisibleTo(dialog);
        cancel(dialog);
    });
    EXPECT_FALSE(offered);
    // Stays empty if nothing is thrown, so the comparison below also fails when the call succeeds.
    QString refusal;
    try {
        data->ViewCardNumber(100, ccNo);
    } catch (const Exception &error) {
        refusal = error.message();
    }
    EXPECT_EQ(refusal, QStringLiteral("No Permission To View Full CC Number"));
    EXPECT_EQ(value("select count(*) from CHANGELOG").toInt(), 0);

    // No with "Do not prompt me again": nothing shown, and the question is not asked again.
    login.SetFlag(TLoginSecurity::Restriction::MaskCreditCardNos, false);
    m_session->KSUserPermissions().SetMaskCreditCardNos(false);
    environment.AskViewFullCC = true;
    QString shown;
    editProfileCard(ccNo, [&](TfmCreditCard *dialog) {
        EXPECT_TRUE(dialog->btnViewFullNumber->isVisibleTo(dialog));
        EXPECT_EQ(dialog->btnViewFullNumber->text(), QStringLiteral("« View Full Number"));
        // Armed before the click, because the click returns only after the confirmation has
        // closed. The card dialog is the active modal window until then and is passed over for its
        // type.
        whenDialogShows<TfmConfirmationMsg>([](TfmConfirmationMsg *confirm) {
            EXPECT_TRUE(confirm->lbMsg->text().startsWith(QStringLiteral("Do you really need to see the full credit card number?")));
            confirm->chPrompt->setChecked(true);
            confirm->btnNo->click();
        });
        dialog->btnViewFullNumber->click();
        shown = dialog->edCardNo->text();
        cancel(dialog);
    });
    EXPECT_NE(shown, QStringLiteral("4111111111111111"));
    EXPECT_FALSE(environment.AskViewFullCC);
    // A second environment object reads the stored settings for the same login, which shows that
    // the choice was saved and not just kept in memory.
    TKSEnvironment stored;
    stored.SetLoginName(QStringLiteral("AGENT1"));
    stored.WorkstationLoadFromReg();
    EXPECT_FALSE(stored.AskViewFullCC) << "kept for the next session";

    // Now the number shows at once, with one change-log row naming the masked number.
    editProfileCard(ccNo, [&](TfmCreditCard *dialog) {
        // The earlier No refused that one view only. With the prompt switched off, the click goes
        // straight to the number and makes the field editable.
        dialog->btnViewFullNumber->click();
        shown = dialog->edCardNo->text();
        EXPECT_TRUE(dialog->edCardNo->isEnabled());
        cancel(dialog);
    });
    EXPECT_EQ(shown, QStringLiteral("4111111111111111"));
    EXPECT_EQ(value("select count(*) from CHANGELOG").toInt(), 1);
    // RECNO is the profile's number, 100, and not the card's CCNO.
    EXPECT_EQ(value("select TABLENAME || '|' || FIELDNAME || '|' || RECNO || '|' || LOGACTION from CHANGELOG").toString(),
              QStringLiteral("PROFILE|CC No|100|View Encrypted Field"));
    // The log holds the masked form, so the whole number does not end up in CHANGELOG.
    EXPECT_EQ(value("select OLDVALUE from CHANGELOG").toString(),
              value(QStringLiteral("select CCNUMBER from CC where CCNO = %1").arg(ccNo)).toString());
}

TEST_F(CardDialog, the_security_code_is_asked_for_but_never_stored)
{
    sources.enableSecurityCode = true;
    EXPECT_TRUE(editProfileCard(-1, [](TfmCreditCard *dialog) {
        EXPECT_TRUE(dialog->edSecCode->isVisibleTo(dialog));
        dialog->edCardNo->setText(QStringLiteral("4111111111111111"));
        dialog->edSecCode->setText(QStringLiteral("123"));
        dialog->deExpire->SetDate(QDate(2031, 1, 31));
        dialog->btnOk->click();
    }));
    data->ApplyProfileUpdates();
    // Shows that the card itself was saved; otherwise the absence of a security code would prove
    // nothing.
    EXPECT_EQ(value("select count(*) from CC").toInt(), 1);
    EXPECT_EQ(value("select count(*) from CC where SECURITYCODE is not null").toInt(), 0);
    sources.enableSecurityCode = false;
    editProfileCard(-1, [this](TfmCreditCard *dialog) {
        EXPECT_FALSE(dialog->edSecCode->isVisibleTo(dialog));
        cancel(dialog);
    });
}

TEST_F(CardDialog, screenshot_of_the_card_dialog)
{
    editProfileCard(-1, [this](TfmCreditCard *dialog) {
        // Chosen first because it fills in the name on the card, which should be visible in the
        // picture.
        dialog->cbTraveler->setCurrentIndex(1);
        dialog->edCardNo->setText(QStringLiteral("4111111111111111"));
        dialog->deExpire->SetDate(QDate(2031, 1, 31));
        dialog->edIssuedBy->setText(QStringLiteral("Northern Bank"));
        const QImage image = dialog->grab().toImage();
        EXPECT_FALSE(image.isNull());
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        // save() does not create folders. mkpath succeeds as well when the folder is already
        // there, so repeated runs overwrite the picture.
        QDir().mkpath(folder);
        EXPECT_TRUE(image.save(folder + QStringLiteral("/card-dialog.png")));
        cancel(dialog);
    });
}

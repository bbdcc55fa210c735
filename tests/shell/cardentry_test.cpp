/*
 * Takes the desktop program from first login to a saved credit card with simulated keys and
 * clicks, then reads the row back over a separate database attachment. A modal dialog holds up the
 * call that opened it, so its answers are arranged beforehand: hooks on the main window for login,
 * a polling timer for message boxes and a callback for the card dialog. What the callback sees
 * goes into locals of the test, which are compared after the dialog has closed.
 */
#include "shell/tfmmain.h"
#include "shell/tfmwarnprompt.h"

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/tdatabaseconnectionpool.h"
#include "features/profiles/ui/cardexpiryedit.h"
#include "features/profiles/ui/tfmcreditcard.h"
#include "modaldriver.h"
#include "shell/freshhome.h"
#include "shell/demodatabase.h"
#include "shell/startup.h"
#include "shell/tfmlogin.h"
#include "shell/tfmnewpassword.h"
#include "ui/cdslistview.h"
#include "util/stringfuncs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

/// Answers each message box the program shows, as a user reading it would, and keeps its text.
class MessageBoxes
{
public:
    MessageBoxes()
    {
        // With interval 0 the timer fires on each pass of the event loop, including the nested
        // loop a modal box runs, so a box is answered while the code that raised it still waits.
        // The timer is a member, so the connection that captures `this` ends with the object.
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // The text is kept before the click, since the click closes the box.
            texts << box->text();
            QAbstractButton *button = box->button(answer);
            // With `answer` at Yes, a box that offers only OK has no such button and falls through
            // to its default, or else to its first button.
            if (!button)
                button = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
            button->click();
        });
        m_timer.start();
    }

    QStringList texts;
    /// The button a question gets; a box without it gets its default.
    QMessageBox::StandardButton answer = QMessageBox::Yes;

private:
    QTimer m_timer;
};

/// The visible window or child of the program called `name`, once it shows.
QWidget *shownWidget(const char *name)
{
    // Stays null if nothing matches before the wait times out, so callers check the result. When
    // several visible widgets share the name, the last one visited wins.
    QWidget *found = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->objectName() == QLatin1String(name))
                found = top;
            for (QWidget *child : top->findChildren<QWidget *>(QString::fromLatin1(name)))
                if (child->isVisible())
                    found = child;
        }
        return found != nullptr;
    });
    return found;
}

// Looks once, without waiting, and gives null when nothing matches. The caption must be equal in
// full: a text of "&Next" would not match "Next".
QPushButton *buttonCaptioned(QWidget *parent, const char *caption)
{
    for (QPushButton *button : parent->findChildren<QPushButton *>())
        if (button->text() == QLatin1String(caption) && button->isVisible())
            return button;
    return nullptr;
}

/// The first card's expiry and number as stored in the database at `path`.
QString storedCard(const QString &path)
{
    // A separate attachment sees only what the program has committed, so a row found here was
    // really saved.
    FbAttachment attachment;
    attachment.attach(path, DatabaseCreator::defaultLogin());
    FbTransaction transaction(attachment);
    // The result looks like "2028-12-31|" followed by the stored number, or is empty when there is
    // no such row. There is no ordering, so "first" is only definite while a single card exists.
    FbStatement card(attachment, transaction,
                     QStringLiteral("select cast(EXPDATE as date), CCNUMBER from CC where PASSENGER_LINKNO is not null"));
    card.execute(transaction);
    QString found;
    if (card.next())
        found = card.value(0).toDate().toString(Qt::ISODate) + u'|' + card.value(1).toString();
    card.close();
    transaction.commit();
    attachment.detach();
    return found;
}

} // namespace

/**
 * A new user's way to a card: File > New > Individual Profile, the names, Next
 * and OK; the profile window opens; Travelers, the primary traveler, Modify;
 * Cards, Add. The expiry is typed as printed on the card, the number fails its
 * check digit.
 */
TEST(CardEntry, a_new_user_stores_a_card_typed_as_printed)
{
    // Declared first, so it is destroyed last, after the main window and the message box timer.
    FreshHome home;
    InitializeProgram();
    const QString databasePath = DefaultDatabasePath();
    ASSERT_NO_THROW(EnsureDefaultDatabase(databasePath));
    ASSERT_TRUE(EnsureDemoAlias(databasePath));

    auto main = std::make_unique<TfmMain>();
    main->SetAskToClose([](QWidget *) { return true; });
    main->SetWarningRunner([](TfmWarnPrompt &) { return int(QDialog::Accepted); });
    main->SetOnLoginDialogReady([](TfmLogin &dialog) {
        // The zero timer puts the typing off until the dialog's event loop runs. With the dialog
        // as context, the call is dropped if the dialog goes first.
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.edLoginName()->setText(QStringLiteral("ADMIN"));
            dialog.edPassword()->setText(QStringLiteral("Admin#2468"));
            dialog.btnOk()->click();
        });
    });
    main->SetOnNewPasswordDialogReady([](TfmNewLoginPassword &dialog) {
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.edNewPassword()->setText(QStringLiteral("Kestro2468"));
            dialog.edConfirmNewPassword()->setText(QStringLiteral("Kestro2468"));
            dialog.btnOk()->click();
        });
    });
    main->show();
    main->RunInitialLogin();
    ASSERT_TRUE(main->LoggedIn());
    // Starts only after login, so `texts` holds nothing from the login steps.
    MessageBoxes boxes;

    main->MenuItem(QStringLiteral("IndividualProfile1"))->trigger();
    QWidget *quickEntry = shownWidget("fmProfQuickEntryDSP");
    ASSERT_NE(quickEntry, nullptr);
    QTest::keyClicks(quickEntry->findChild<QLineEdit *>(QStringLiteral("edFirstName")), QStringLiteral("Ann"));
    QTest::keyClicks(quickEntry->findChild<QLineEdit *>(QStringLiteral("edLastName")), QStringLiteral("Lee"));
    QTest::mouseClick(buttonCaptioned(quickEntry, "Next"), Qt::LeftButton);
    QPushButton *ok = buttonCaptioned(quickEntry, "OK");
    ASSERT_NE(ok, nullptr) << boxes.texts.join(u'|').toStdString();
    QTest::mouseClick(ok, Qt::LeftButton);

    QWidget *profile = shownWidget("fmProfileDSP");
    ASSERT_NE(profile, nullptr) << boxes.texts.join(u'|').toStdString();
    auto *notebook = profile->findChild<QTabWidget *>(QStringLiteral("pcNotebook"));
    // If no tab has this caption the page stays as it was, and the wait for the travelers frame
    // below fails the test.
    for (int i = 0; i < notebook->count(); ++i)
        if (notebook->tabText(i) == u"Travelers")
            notebook->setCurrentIndex(i);
    QWidget *travelers = shownWidget("frProfTravelerDSP");
    ASSERT_NE(travelers, nullptr);
    auto *list = travelers->findChild<TCDSListView *>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 1);
    // An item view takes its mouse events on the viewport, and visualRect gives viewport
    // coordinates. The click picks the row before Modify is pressed.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    QTest::mouseClick(buttonCaptioned(travelers, "Modify"), Qt::LeftButton);
    QWidget *traveler = shownWidget("fmTravelerDSP");
    ASSERT_NE(traveler, nullptr) << boxes.texts.join(u'|').toStdString();
    QWidget *cardsPage = traveler->findChild<QWidget *>(QStringLiteral("tabCCFF"));
    traveler->findChild<QTabWidget *>(QStringLiteral("pcTraveller"))->setCurrentWidget(cardsPage);
    auto *add = cardsPage->findChild<QPushButton *>(QStringLiteral("btnAdd"));
    ASSERT_NE(add, nullptr);

    QStringList atRefusal;
    QString shownExpiry;
    QString question;
    QString focusAfterNo;
    bool openAfterNo = false;
    // Set up before the click on Add that opens the dialog. An ASSERT in here leaves only the
    // callback, not the test.
    whenModal<TfmCreditCard>([&](TfmCreditCard *dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        // Doubling every second digit from the right gives a sum of 31, which is not a multiple of
        // 10, so the check digit fails; a final 1 would give 30.
        QTest::keyClicks(dialog->edCardNo, QStringLiteral("4111111111111112"));
        QTest::mouseClick(dialog->deExpire, Qt::LeftButton);
        QTest::keyClicks(dialog->deExpire, QStringLiteral("13/2028"));
        // Leaving the field triggers the date check, and there is no month 13.
        QTest::keyClick(dialog->deExpire, Qt::Key_Tab);
        // The box has closed; the dialog is the active window again.
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        atRefusal = boxes.texts;
        atRefusal << dialog->deExpire->text();
        // Without the selection the new text would be added to the refused "13/2028", which stays
        // in the field.
        dialog->deExpire->selectAll();
        QTest::keyClicks(dialog->deExpire, QStringLiteral("12/28"));
        QTest::keyClick(dialog->deExpire, Qt::Key_Tab);
        shownExpiry = dialog->deExpire->text();

        // Cleared so that `question` holds just what OK raises. Answering No must leave the dialog
        // open with the focus on the card number.
        boxes.texts.clear();
        boxes.answer = QMessageBox::No;
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
        question = boxes.texts.join(u'|');
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        openAfterNo = dialog->isVisible();
        focusAfterNo = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
        boxes.answer = QMessageBox::Yes;
        // The same question comes up again and is now answered Yes; its text is why the list is
        // cleared before the traveler is saved.
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(add, Qt::LeftButton);

    // One message plus the field's text makes two entries. This must stop the test, because the
    // at() calls below need both.
    ASSERT_EQ(atRefusal.size(), 2) << atRefusal.join(u'|').toStdString();
    EXPECT_TRUE(atRefusal.at(0).startsWith(QStringLiteral("Invalid Date. Please enter again. (MM/YYYY or ")))
        << atRefusal.at(0).toStdString();
    EXPECT_EQ(atRefusal.at(1), QStringLiteral("13/2028")) << "the typed text stays";
    // A month and year become the last day of that month, so 12/28 turns into 31 December 2028,
    // shown as a full date.
    EXPECT_EQ(shownExpiry, QLocale().toString(QDate(2028, 12, 31), StringFuncs::ShortDateFormat()));
    EXPECT_EQ(question, QStringLiteral("The credit card number entered appears to have a typographical error or it is "
                                       "not a valid credit card.\nDo you want to continue saving this record?"));
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(focusAfterNo, QStringLiteral("edCardNo"));

    boxes.texts.clear();
    QTest::mouseClick(traveler->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
    EXPECT_EQ(boxes.texts, QStringList());
    QTest::mouseClick(profile->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
    EXPECT_EQ(boxes.texts, QStringList()) << "the profile saves";
    const QString stored = storedCard(databasePath);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("2028-12-31|"))) << stored.toStdString();
    // These are the first eight digits typed, so a number stored in full would contain them.
    EXPECT_FALSE(stored.contains(QStringLiteral("41111111"))) << "kept masked";

    main.reset();
    TDatabaseConnectionPool &pool = IBDatabaseModPool();
    // The count is read once, before the loop, so a pool that shrinks as it releases does not cut
    // the loop short.
    for (int members = pool.Count(); members > 0; --members)
        pool.ReleaseTag(QStringLiteral("*"));
}

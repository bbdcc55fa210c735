// Windows of one feature opened from another's: the client's res card opened from her profile's Res Cards tab
// takes an attachment in the profile's attachment dialog and searches travelers in the profile's search.

#include "agentsday.h"

#include <QAbstractItemView>

using namespace journey;

TEST_F(Journey, the_res_card_from_the_profile_takes_attachments_and_searches_travelers)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Res Cards"));
    QWidget *rescards = waitForShown(QStringLiteral("frProfResCardsDSP"));
    ASSERT_NE(rescards, nullptr);
    auto *list = rescards->findChild<QAbstractItemView *>(QStringLiteral("listview"));
    ASSERT_NE(list, nullptr);
    // The rows may arrive after the tab is shown, so this waits for a model with at least one row.
    // Without it the click on row 0 could find nothing.
    ASSERT_TRUE(waitUntil([list] { return list->model() && list->model()->rowCount() > 0; }))
        << "the client's res cards are listed";
    clickRow(list, 0);
    click(child<QAbstractButton>(rescards, QStringLiteral("btnModify")));
    QWidget *rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();

    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Attachments"));
    QWidget *attachments = waitForShown(QStringLiteral("frResAttachment"));
    ASSERT_NE(attachments, nullptr);
    bool entryShown = false;
    // Waiting before btnAdd is clicked, as that click opens the dialog. Cancel closes it again
    // without an attachment being entered.
    whenDialog(QStringLiteral("fmAttachmentEntry"), [&](QWidget *entry) {
        entryShown = true;
        click(child<QAbstractButton>(entry, QStringLiteral("btnCancel")));
    });
    click(child<QAbstractButton>(attachments, QStringLiteral("btnAdd")));
    // The flag proves that the dialog came up. The check after it says only that none is showing
    // now, which would also be so if it had never opened.
    EXPECT_TRUE(waitUntil([&] { return entryShown; })) << "Add opens the attachment dialog";
    EXPECT_TRUE(waitForGone(QStringLiteral("fmAttachmentEntry")));

    click(child<QAbstractButton>(rescard, QStringLiteral("btnAddTraveler")));
    QWidget *travelers = waitForShown(QStringLiteral("fmResCardPassengers"));
    ASSERT_NE(travelers, nullptr);
    bool searchShown = false;
    // Same pattern as for the attachment: set up first, then btnLink opens the search, and Cancel
    // returns to the travelers window with no one linked.
    whenDialog(QStringLiteral("fmTravelerSearch"), [&](QWidget *search) {
        searchShown = true;
        click(child<QAbstractButton>(search, QStringLiteral("btnCancel")));
    });
    click(child<QAbstractButton>(travelers, QStringLiteral("btnLink")));
    EXPECT_TRUE(waitUntil([&] { return searchShown; })) << "Search opens the traveler search";
    EXPECT_TRUE(waitForGone(QStringLiteral("fmTravelerSearch")));
    screenshot(travelers->window(), QStringLiteral("crossui_res_card_travelers"));
    // Neither dialog may have caused a message on the way.
    EXPECT_EQ(day.messages.seen(), QStringList());
}

// Merge to e-mail as the agent reaches it: the profile manager's selected client through "Merge To > E-mail", the
// recipients walked one by one in the window's header, and her profile window's E-mail command. The addresses the
// window shows are the ones the database holds for her and her travelers.

#include "agentsday.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace journey;

namespace {

// Every valid e-mail address of the client's profiles and of their travelers, sorted.
QStringList clientAddressesInDatabase()
{
    QStringList addresses;
    for (const QVariantList &row :
         rows(QStringLiteral("select c.COMMVALUE from COMMUNICATION c where c.COMMTYPE_LINKNO = 3 and "
                             "coalesce(c.ISVALID, 'Y') <> 'N' and (c.PROFILE_LINKNO in (select PROFILENO from PROFILE "
                             "where LASTNAME = :LAST and PROFILETYPE_LINKCODE = 'I') or c.PASSENGER_LINKNO in (select "
                             "pp.PASSENGER_LINKNO from PROFILEPASSENGER pp join PROFILE p on p.PROFILENO = "
                             "pp.PROFILE_LINKNO where p.LASTNAME = :LAST and p.PROFILETYPE_LINKCODE = 'I'))"),
              {{QStringLiteral("LAST"), Client.lastName}}))
        addresses << row.at(0).toString().trimmed();
    addresses.sort();
    addresses.removeDuplicates();
    return addresses;
}

// Walks the window's recipients with ">" until the count is known; the addresses shown, in order.
QStringList walkRecipients(QWidget *window)
{
    auto *to = child<QLineEdit>(window, QStringLiteral("edTo"));
    auto *count = child<QLabel>(window, QStringLiteral("lbCount"));
    QStringList walked{to->text()};
    for (int step = 0; step < 20 && count->text().endsWith(u'?'); ++step) {
        click(child<QPushButton>(window, QStringLiteral("btnNext")));
        if (!walked.contains(to->text()))
            walked << to->text();
    }
    return walked;
}

} // namespace

TEST_F(Journey, merge_to_email_walks_the_found_clients_addresses_and_her_profile_window_opens_it_on_her_address)
{
    Day day;
    const QStringList inDatabase = clientAddressesInDatabase();
    ASSERT_TRUE(inDatabase.contains(Client.email)) << inDatabase.join(u',').toStdString();

    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    clickRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), row);
    QStringList walked;
    QString count;
    bool opened = false;
    whenDialog(QStringLiteral("fmMergeEmailParam"), [&](QWidget *options) {
        click(child<QRadioButton>(options, QStringLiteral("rbSelected")));
        chooseItem(child<QComboBox>(options, QStringLiteral("cbEmailOpt")), QStringLiteral("All (Profile and Traveler)"));
        whenDialog(QStringLiteral("fmMergeEmail"), [&](QWidget *window) {
            opened = true;
            EXPECT_EQ(window->windowTitle().left(16), QStringLiteral("Merge to E-mail "));
            walked = walkRecipients(window);
            count = child<QLabel>(window, QStringLiteral("lbCount"))->text();
            screenshot(window, QStringLiteral("merge_to_email_from_the_profile_manager"));
            click(child<QPushButton>(window, QStringLiteral("btnClose")));
        });
        click(child<QPushButton>(options, QStringLiteral("btnOK")));
    });
    choose(*day.main, {QStringLiteral("Merge To"), QStringLiteral("E-mail")});
    ASSERT_TRUE(waitUntil([&opened] { return opened; })) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(waitForGone(QStringLiteral("fmMergeEmail")));
    EXPECT_EQ(day.messages.seen(), QStringList());
    EXPECT_TRUE(walked.contains(Client.email)) << walked.join(u',').toStdString();
    for (const QString &address : walked)
        EXPECT_TRUE(inDatabase.contains(address)) << address.toStdString();
    EXPECT_EQ(count, QStringLiteral("%1 of %1").arg(walked.size())) << "the end of the selected rows is known";

    // Her profile window's E-mail command: her one address needs no choice.
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *email = child<QToolButton>(profile, QStringLiteral("btnEmail"));
    ASSERT_TRUE(waitUntil([email] { return email->isEnabled(); }));
    QString shownTo;
    bool fromProfile = false;
    whenDialog(QStringLiteral("fmMergeEmail"), [&](QWidget *window) {
        fromProfile = true;
        shownTo = child<QLineEdit>(window, QStringLiteral("edTo"))->text();
        click(child<QPushButton>(window, QStringLiteral("btnClose")));
    });
    click(email);
    ASSERT_TRUE(waitUntil([&fromProfile] { return fromProfile; })) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(waitForGone(QStringLiteral("fmMergeEmail")));
    EXPECT_TRUE(inDatabase.contains(shownTo)) << shownTo.toStdString();
}

// The agent changes her client's profile and applies it twice from the same window: the window shows the
// stamp and the login the save stored, which the profile shows again when it is opened anew.

#include "agentsday.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace journey;

namespace {

// Edits the salutation, presses Apply, and after each press compares the window with the client's
// PROFILE row, which this helper reads by last name. The column name is put into the SQL text
// because a column cannot be a bound parameter, while the last name is bound. The profile is then
// closed and opened again to compare the stamp it shows with the one shown after the last Apply.
QVariant storedOfClient(const char *column)
{
    return value(QStringLiteral("select %1 from PROFILE where LASTNAME = :LAST").arg(QLatin1String(column)),
                 {{QStringLiteral("LAST"), Client.lastName}});
}

} // namespace

TEST_F(Journey, the_agent_applies_her_clients_profile_twice_and_sees_the_stored_stamp)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("General Info"));
    // Taken once before the loop, so both passes are compared with the stamp that preceded the
    // first Apply.
    const QDateTime before = storedOfClient("MODIFYDATETIME").toDateTime();

    // The two values differ, so the second pass has a real change to apply.
    for (const QString &salutation : {QStringLiteral("Dear Nora"), QStringLiteral("Dear Ms Whitaker")}) {
        SCOPED_TRACE(salutation.toStdString());
        auto *edit = child<QLineEdit>(profile, QStringLiteral("edSalutation"));
        edit->clear();
        typeInto(edit, salutation);
        click(child<QAbstractButton>(profile, QStringLiteral("btnApply")));
        EXPECT_EQ(day.messages.seen(), QStringList());
        EXPECT_EQ(storedOfClient("SALUTATION").toString(), salutation);
        EXPECT_GT(storedOfClient("MODIFYDATETIME").toDateTime(), before);
        EXPECT_EQ(child<QLabel>(profile, QStringLiteral("lbLastModAgent"))->text(),
                  storedOfClient("MODIFYBY").toString());
        EXPECT_EQ(storedOfClient("MODIFYBY").toString(), AgentLogin);
        // Apply goes grey once the change is stored; the next pass has to enable it again by
        // typing.
        EXPECT_FALSE(child<QAbstractButton>(profile, QStringLiteral("btnApply"))->isEnabled());
    }
    const QString shownStamp = child<QLabel>(profile, QStringLiteral("lbModifyDate"))->text();
    EXPECT_FALSE(shownStamp.isEmpty());

    click(child<QAbstractButton>(profile, QStringLiteral("btnCancel")));
    // Without this wait the old window could be taken for the reopened one.
    ASSERT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));
    profile = openClient(day);
    ASSERT_NE(profile, nullptr);
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("General Info"));
    EXPECT_EQ(child<QLabel>(profile, QStringLiteral("lbModifyDate"))->text(), shownStamp)
        << "the stamp shown after Apply is the one stored";
    EXPECT_EQ(child<QLineEdit>(profile, QStringLiteral("edSalutation"))->text(), QStringLiteral("Dear Ms Whitaker"));
    EXPECT_EQ(day.messages.seen(), QStringList());
}

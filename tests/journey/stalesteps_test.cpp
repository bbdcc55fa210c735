// Two agents on one client: agent B has the client's profile and res card open with changes typed while
// agent A, in a second start of the program on the same shared database, saves both. B's save is then
// refused with the record kind's message, and what B typed stays in B's windows.

#include "agentsday.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTabWidget>

using namespace journey;

namespace {

const QString SecondAgentVariable = QStringLiteral("KV_JOURNEY_SECOND_AGENT");
const QString SavedByA = QStringLiteral("Ann");
const QString TypedByB = QStringLiteral("Bea");
const QString TripByA = QStringLiteral("Lisbon by A");
const QString TripByB = QStringLiteral("Lisbon by B");


/// Types the client's middle name on the General Info tab of her profile window.
void typeIntoGeneralInfo(QWidget *profile, const QString &middleName)
{
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("General Info"));
    typeInto(child<QLineEdit>(profile, QStringLiteral("edMiddleName")), middleName);
}

/// The same profile and res card as agent A, saved with OK, in a program started in a process of its own.
bool secondAgentSaves(QString &output)
{
    QProcess agentA;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(SecondAgentVariable, QStringLiteral("1"));
    agentA.setProcessEnvironment(environment);
    agentA.setProcessChannelMode(QProcess::MergedChannels);
    agentA.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=Journey.the_other_agent_saves_the_client_and_her_res_card")});
    const bool ended = agentA.waitForFinished(240000);
    output = QString::fromLocal8Bit(agentA.readAll());
    return ended && agentA.exitStatus() == QProcess::NormalExit && agentA.exitCode() == 0
           && output.contains(QLatin1String("[  PASSED  ] 1 test"));
}

} // namespace

// Agent A's part, run only by the step below as a second start of the program.
TEST_F(Journey, the_other_agent_saves_the_client_and_her_res_card)
{
    if (qEnvironmentVariableIsEmpty(qPrintable(SecondAgentVariable)))
        GTEST_SKIP() << "agent A's part of two_agents_save_the_same_client_and_res_card, started by that step";
    Day day;
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    typeInto(child<QLineEdit>(rescard, QStringLiteral("edTripName")), TripByA);
    click(child<QAbstractButton>(rescard, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));

    ASSERT_TRUE(activate(profile->window()));
    typeIntoGeneralInfo(profile, SavedByA);
    click(child<QAbstractButton>(profile, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));
    EXPECT_EQ(day.messages.seen(), QStringList());
}

TEST_F(Journey, two_agents_save_the_same_client_and_res_card)
{
    if (!onServer())
        GTEST_SKIP() << "two starts of the program share a database only on a Firebird server: the embedded "
                        "engine opens the file for one process at a time";
    Day day(AgentLogin, AgentFirstPassword);
    // Changes not saved when the step ends are left behind.
    day.messages.answerWith(QStringLiteral("Save changes"), QMessageBox::No);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    typeInto(child<QLineEdit>(rescard, QStringLiteral("edTripName")), TripByB);
    ASSERT_TRUE(activate(profile->window()));
    typeIntoGeneralInfo(profile, TypedByB);

    QString agentA;
    ASSERT_TRUE(secondAgentSaves(agentA)) << agentA.toStdString();
    ASSERT_EQ(value(QStringLiteral("select MIDDLEINIT from PROFILE where LASTNAME = :LAST"),
                    {{QStringLiteral("LAST"), Client.lastName}})
                  .toString(),
              SavedByA);

    // B saves the profile: refused with the profile's message, B's typing still in the window.
    ASSERT_TRUE(activate(profile->window()));
    click(child<QAbstractButton>(profile, QStringLiteral("btnApply")));
    EXPECT_TRUE(day.messages.waitFor(QStringLiteral(
        "This profile has been modified by another user while you were making changes! You will need to cancel "
        "your changes and reopen the profile.")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(child<QLineEdit>(profile, QStringLiteral("edMiddleName"))->text(), TypedByB);
    EXPECT_EQ(value(QStringLiteral("select MIDDLEINIT from PROFILE where LASTNAME = :LAST"),
                    {{QStringLiteral("LAST"), Client.lastName}})
                  .toString(),
              SavedByA);
    screenshot(profile, QStringLiteral("16_profile_changed_by_another_agent"));

    // B saves the res card: refused with the res card's message, B's trip name still typed.
    day.messages.clear();
    ASSERT_TRUE(activate(rescard->window()));
    click(child<QAbstractButton>(rescard, QStringLiteral("btnApply")));
    EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Error Saving Res Card: ")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(day.messages.seen().join(u'\n').contains(QLatin1String("Record not found or changed by another user")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(child<QLineEdit>(rescard, QStringLiteral("edTripName"))->text(), TripByB);
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARD where TRIPTITLE = :TRIP"),
                    {{QStringLiteral("TRIP"), TripByA}})
                  .toInt(),
              1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARD where TRIPTITLE = :TRIP"),
                    {{QStringLiteral("TRIP"), TripByB}})
                  .toInt(),
              0);
    screenshot(rescard, QStringLiteral("16_res_card_changed_by_another_agent"));
}

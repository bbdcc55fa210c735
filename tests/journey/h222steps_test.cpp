// The administrator sets the agency's required fields from Global Defaults > General Setup > Required Fields:
// a rule on leisure profiles stops a profile saved without the field until it is filled, and the res card and
// reminder rules are stored for every workstation. Each step takes its rules away again.

#include "agentsday.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace journey;

namespace {

const QStringList RequiredFieldsMenu{QStringLiteral("Global Defaults"), QStringLiteral("General Setup"),
                                     QStringLiteral("Required Fields")};

QStringList menuPath(const QStringList &rest)
{
    return RequiredFieldsMenu + rest;
}

// Opens the rules window from `path`, picks `choice` in the list named `list` and presses OK; false when the
// window did not come.
bool setRule(Day &day, const QStringList &path, const QString &window, const QString &list, const QString &choice)
{
    bool seen = false;
    whenDialog(window, [&](QWidget *dialog) {
        seen = true;
        auto *rule = child<QComboBox>(dialog, list);
        if (rule)
            chooseItem(rule, choice);
        click(child<QAbstractButton>(dialog, QStringLiteral("btnOK")));
    });
    choose(*day.main, path);
    return waitUntil([&] { return seen; }) && waitForGone(window);
}

QString leisureRule(const char *column)
{
    return value(QStringLiteral("select trim(coalesce(%1, '')) from PROFMANDATORY where PROFILETYPE_LINKCODE = 'I'")
                     .arg(QLatin1String(column)))
        .toString();
}

QVariant clientsWebID()
{
    return value(QStringLiteral("select WEBID from PROFILE where LASTNAME = :LAST"),
                 {{QStringLiteral("LAST"), Client.lastName}});
}

} // namespace

TEST_F(Journey, a_required_leisure_profile_field_stops_the_clients_save_until_it_is_filled)
{
    Day day;
    const QStringList leisure = menuPath({QStringLiteral("Profile Fields"), QStringLiteral("Required Leisure Profile Fields")});
    ASSERT_TRUE(setRule(day, leisure, QStringLiteral("fmProfMandatory"), QStringLiteral("cbWebID"),
                        QStringLiteral("Required")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(leisureRule("WEBID"), QStringLiteral("M"));
    EXPECT_EQ(day.messages.seen(), QStringList());

    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("General Info"));
    auto *webID = child<QLineEdit>(profile, QStringLiteral("edWebID"));
    ASSERT_NE(webID, nullptr);
    // Typed and taken back: the profile has changed, its web ID is empty.
    typeInto(webID, QStringLiteral("x"));
    webID->clear();
    click(child<QAbstractButton>(profile, QStringLiteral("btnApply")));
    ASSERT_TRUE(day.messages.waitFor(QStringLiteral("field is mandatory")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(day.messages.seen().join(u'\n').contains(QStringLiteral("Web ID")));
    EXPECT_TRUE(clientsWebID().toString().isEmpty()) << "nothing was saved";

    day.messages.clear();
    typeInto(webID, QStringLiteral("nwhitaker"));
    click(child<QAbstractButton>(profile, QStringLiteral("btnApply")));
    EXPECT_TRUE(waitUntil([] { return clientsWebID().toString() == QStringLiteral("nwhitaker"); }));
    EXPECT_EQ(day.messages.seen(), QStringList());
    click(child<QAbstractButton>(profile, QStringLiteral("btnCancel")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));

    // The rule goes again: the other steps save profiles without a web ID.
    ASSERT_TRUE(setRule(day, leisure, QStringLiteral("fmProfMandatory"), QStringLiteral("cbWebID"), QString()));
    EXPECT_EQ(leisureRule("WEBID"), QString());
}

TEST_F(Journey, the_res_card_and_reminder_rules_are_stored_from_their_windows_and_shown_again)
{
    Day day;
    const QStringList resCard = menuPath({QStringLiteral("Res Card Fields")});
    ASSERT_TRUE(setRule(day, resCard, QStringLiteral("fmResMandatory"), QStringLiteral("cbRegion"),
                        QStringLiteral("Optional")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(value("select trim(NEWREGION) || '/' || trim(coalesce(REGION, '')) from RESMANDATORY where "
                    "APPTYPE_LINKNO = 2000")
                  .toString(),
              QStringLiteral("O/"))
        << "the Region rule is kept in its own column";

    const QStringList reminders =
        menuPath({QStringLiteral("Activity Fields"), QStringLiteral("Required Reminder Fields")});
    ASSERT_TRUE(setRule(day, reminders, QStringLiteral("fmActMandatory"), QStringLiteral("cmbReminderType"),
                        QStringLiteral("Optional")));
    EXPECT_EQ(value("select trim(REMINDERTYPE) from ACTMANDATORY where ACTTYPE_LINKNO = 0").toString(),
              QStringLiteral("O"));

    // Shown again as stored, then taken away.
    QString shownRegion;
    whenDialog(QStringLiteral("fmResMandatory"), [&](QWidget *dialog) {
        shownRegion = child<QComboBox>(dialog, QStringLiteral("cbRegion"))->currentText();
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbRegion")), QString());
        click(child<QAbstractButton>(dialog, QStringLiteral("btnOK")));
    });
    choose(*day.main, resCard);
    ASSERT_TRUE(waitUntil([&] { return !shownRegion.isEmpty(); }));
    EXPECT_EQ(shownRegion, QStringLiteral("Optional"));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmResMandatory")));
    EXPECT_EQ(value("select trim(coalesce(NEWREGION, '')) from RESMANDATORY where APPTYPE_LINKNO = 2000").toString(),
              QString());
    ASSERT_TRUE(setRule(day, reminders, QStringLiteral("fmActMandatory"), QStringLiteral("cmbReminderType"),
                        QString()));
    EXPECT_EQ(value("select trim(coalesce(REMINDERTYPE, '')) from ACTMANDATORY where ACTTYPE_LINKNO = 0").toString(),
              QString());
    EXPECT_EQ(day.messages.seen(), QStringList());
}

// What the agent reads every day, alike wherever it shows: the reservation's totals in the money format of
// its amount fields, the report window under its readable title, the password rules before a new password is
// refused, and the one colour of changed values.

#include "agentsday.h"

#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QTest>

using namespace journey;

namespace {

// The first row of the res card's Reservations tab whose base runs into the thousands; -1 when none does.
int rowOfAThousands(QAbstractItemView *reservations)
{
    const QString group = QLocale().groupSeparator();
    for (int row = 0; row < reservations->model()->rowCount(); ++row) {
        if (cellOf(reservations, row, QStringLiteral("Base")).contains(group))
            return row;
    }
    return -1;
}

// The colour of the asterisk that marks the required last name in File > New > Leisure Profile, which is
// cancelled again.
QColor requiredMarkColour(const QMainWindow &main, Messages &messages)
{
    choose(main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Leisure Profile")});
    QWidget *entry = waitForShown(QStringLiteral("fmProfQuickEntryDSP"));
    if (!entry)
        return {};
    const QColor colour = child<QWidget>(entry, QStringLiteral("lbManProfLastName"))->palette().color(QPalette::WindowText);
    messages.answerWith(QStringLiteral("Save"), QMessageBox::No);
    click(button(entry, QStringLiteral("Cancel")));
    return waitForGone(QStringLiteral("fmProfQuickEntryDSP")) ? colour : QColor();
}

QString backgroundOf(const QWidget *edit)
{
    return edit->palette().color(QPalette::Base).name();
}

} // namespace

TEST_F(Journey, the_agent_reads_totals_titles_password_rules_and_changes_in_one_form_each)
{
    Day day(AgentLogin, AgentFirstPassword);

    // The Profile Manager's current query results: the report window is titled in words.
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_GE(findClientInLevel1(manager), 0);
    whenDialog(QStringLiteral("fmCurrentQryDialog"), [](QWidget *options) { click(button(options, QStringLiteral("OK"))); });
    choose(*day.main, {QStringLiteral("Reports"), QStringLiteral("Profile Reports"), QStringLiteral("Current Query Results")});
    QWidget *report = waitForShown(QStringLiteral("fmCurrentQry"));
    ASSERT_NE(report, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Profile Manager Current Query Results Report"));
    click(child<QAbstractButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmCurrentQry")));

    // The reservation's totals panel shows its amounts as its amount fields do, grouped.
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsInvoicedRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Reservations"));
    auto *tab = child<QWidget>(rescard, QStringLiteral("frResReservations"));
    auto *reservations = tab->findChild<QAbstractItemView *>();
    ASSERT_TRUE(waitUntil([reservations] { return reservations->model()->rowCount() > 0; }));
    const int row = rowOfAThousands(reservations);
    ASSERT_GE(row, 0) << "the res card holds a reservation of a thousand or more";
    clickRow(reservations, row);
    click(child<QAbstractButton>(tab, QStringLiteral("btnModify")));
    QWidget *reservation = waitForShown(QStringLiteral("fmReservation"));
    ASSERT_NE(reservation, nullptr) << day.messages.seen().join(u'\n').toStdString();
    const QString base = child<QLineEdit>(reservation, QStringLiteral("edBase"))->text();
    EXPECT_TRUE(base.contains(QLocale().groupSeparator())) << base.toStdString();
    EXPECT_EQ(child<QLabel>(reservation, QStringLiteral("lTotalBase"))->text(), base);
    EXPECT_EQ(child<QLabel>(reservation, QStringLiteral("lTotalFare"))->text(),
              child<QLineEdit>(reservation, QStringLiteral("edFare"))->text());
    screenshot(reservation->window(), QStringLiteral("small_reservation_totals"));
    day.messages.answerWith(QStringLiteral("Save"), QMessageBox::No);
    click(child<QAbstractButton>(reservation, QStringLiteral("bCancel")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmReservation")));

    // An edit of the res card shows in the changed colour, which is not the colour of required marks.
    rescard = waitForShown(QStringLiteral("fmRescard"));
    const QColor required = requiredMarkColour(*day.main, day.messages);
    ASSERT_TRUE(required.isValid());
    ASSERT_TRUE(activate(rescard->window()));
    ASSERT_NE(rescard, nullptr);
    auto *tripName = child<QLineEdit>(rescard, QStringLiteral("edTripName"));
    auto *locator = child<QLineEdit>(rescard, QStringLiteral("edTripLocator"));
    // As loaded nothing is changed; one edit turns every field of the header to the one changed colour.
    const QString loaded = backgroundOf(tripName);
    EXPECT_EQ(backgroundOf(locator), loaded);
    typeInto(locator, QStringLiteral("CLR1"));
    const QString changed = backgroundOf(locator);
    EXPECT_NE(changed, loaded);
    EXPECT_EQ(backgroundOf(tripName), changed);
    EXPECT_NE(changed, required.name());
    screenshot(rescard, QStringLiteral("small_rescard_changed"));
    day.messages.answerWith(QStringLiteral("Save"), QMessageBox::No);
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARD where TRIPLOCATOR = 'CLR1'")).toInt(), 0);

    // My Login: the password rules show as soon as the agent starts on a new password.
    bool rulesShown = false;
    QString rules;
    whenDialog(QStringLiteral("fmUserSettings"), [&](QWidget *editor) {
        auto *rulesLabel = child<QLabel>(editor, QStringLiteral("lbPasswordRules"));
        ASSERT_NE(rulesLabel, nullptr);
        EXPECT_FALSE(rulesLabel->isVisible());
        QTest::mouseClick(child<QLineEdit>(editor, QStringLiteral("edDummyPassword")), Qt::LeftButton);
        waitUntil([rulesLabel] { return rulesLabel->isVisible(); }, 2000);
        settle();
        rulesShown = rulesLabel->isVisible();
        // Shown whole: the window grows to hold every line.
        EXPECT_GE(rulesLabel->height(), rulesLabel->sizeHint().height());
        EXPECT_GE(rulesLabel->width(), rulesLabel->sizeHint().width());
        rules = rulesLabel->text();
        screenshot(editor, QStringLiteral("small_my_login_password_rules"));
        click(child<QAbstractButton>(editor, QStringLiteral("btnCancel")));
    });
    choose(*day.main, {QStringLiteral("Utilities"), QStringLiteral("My Login")});
    EXPECT_TRUE(rulesShown);
    EXPECT_TRUE(rules.contains(QStringLiteral("A minimum of 7 characters"))) << rules.toStdString();
    EXPECT_TRUE(rules.contains(QStringLiteral("At least one numeric character (0-9)"))) << rules.toStdString();
    EXPECT_EQ(day.messages.seen().filter(QStringLiteral("Password")), QStringList()) << "nothing was refused";
}

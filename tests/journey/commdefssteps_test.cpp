// The administrator sets the agency's communication defaults and switches credit-limit prompting on from the
// Global Defaults menus: each window stores its settings, shows them again, and a phone the agent adds to a
// client afterwards starts with the stored codes and description. The step puts every setting back as it found it.

#include "agentsday.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace journey;

namespace {

// Each list is a menu path from the top menu down. The test opens each of the two windows twice,
// so both visits take the same path.
const QStringList CommDefaultsMenu{QStringLiteral("Global Defaults"), QStringLiteral("Profile Defaults"),
                                   QStringLiteral("Communication Defaults")};
const QStringList CreditLimitMenu{QStringLiteral("Global Defaults"), QStringLiteral("General Setup"),
                                  QStringLiteral("Credit Limit Prompting")};

// Used both to choose an entry and to compare it with a drop-down's current text, so these must
// match the window's entries letter for letter.
const QString NotAllowMarketing = QStringLiteral("Not allow Marketing Permission (unchecked)");
const QString AllowMarketing = QStringLiteral("Allow Marketing Permission (checked)");

// The window's code and description edits, and its permission drop-downs.
const char *const CommDefaultsEdits[] = {"edAC", "edCC", "edPhone", "edFAX", "edEmail", "edWeb", "edSocialMedia"};
// Reading, switching off and putting back all loop over these lists, so a name added here is
// covered by all three.
const char *const CommDefaultsPermissions[] = {"cbPhoneAllowMarkPerm", "cbFAXAllowMarkPerm", "cbEmailAllowMarkPerm",
                                               "cbSocialMediaAllowMarkPerm"};

// Reads the database rather than the window, so a check on it proves that OK stored the value. The
// result is text: a switch that is on compares as "1".
QString storedSetting(int number)
{
    return value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = :NO"),
                 {{QStringLiteral("NO"), number}})
        .toString();
}

// The old text is cleared first, so the result does not depend on what the edit held before.
void retypeEdit(QWidget *dialog, const char *name, const QString &text)
{
    auto *edit = child<QLineEdit>(dialog, QLatin1String(name));
    edit->clear();
    typeInto(edit, text);
}

// What the window shows: each edit's text and each drop-down's entry, by name.
using ShownCommDefaults = std::map<QString, QString>;

// Edits and drop-downs share one map keyed by object name, so a name must not stand in both lists:
// the later entry would overwrite the earlier one.
ShownCommDefaults shownCommDefaults(const QWidget *dialog)
{
    ShownCommDefaults shown;
    for (const char *name : CommDefaultsEdits)
        shown[QLatin1String(name)] = child<QLineEdit>(dialog, QLatin1String(name))->text();
    for (const char *name : CommDefaultsPermissions)
        shown[QLatin1String(name)] = child<QComboBox>(dialog, QLatin1String(name))->currentText();
    return shown;
}

// Needs a map filled by shownCommDefaults, because at() throws when a name is missing. It changes
// only what the window shows; the caller still has to click OK to store it.
void putCommDefaultsBack(QWidget *dialog, const ShownCommDefaults &shown)
{
    for (const char *name : CommDefaultsEdits)
        retypeEdit(dialog, name, shown.at(QLatin1String(name)));
    for (const char *name : CommDefaultsPermissions)
        chooseItem(child<QComboBox>(dialog, QLatin1String(name)), shown.at(QLatin1String(name)));
}

// The country and area code `login` keeps of its own (USERPROFILE): they win over the agency's in a new phone.
std::pair<QString, QString> ownPhoneCodes(const QString &login)
{
    const QList<QVariantList> found =
        rows(QStringLiteral("select COUNTRYCODE, AREACODE from USERPROFILE where LOGINNAME = :LOGIN"),
             {{QStringLiteral("LOGIN"), login}});
    // first() must not be called on an empty list. A login without a row gives two empty texts,
    // and a null column also turns into an empty text, so the caller can treat both as "no code of
    // her own".
    if (found.isEmpty())
        return {};
    return {found.first().at(0).toString(), found.first().at(1).toString()};
}

} // namespace

TEST_F(Journey, the_communication_defaults_and_credit_limit_prompting_are_stored_from_their_windows_and_used_again)
{
    Day day;
    // Every kind's permission set to "Not allow" hides the privacy warning; the phone's "Allow" shows it.
    ShownCommDefaults before;
    // Both flags start as the opposite of what is expected below, so they pass only if the code
    // working on the dialog has really set them.
    bool warningWithoutPermission = true;
    bool warningWithPhonePermission = false;
    ASSERT_TRUE(inMenuDialog(day, CommDefaultsMenu, QStringLiteral("fmCommDefs"), [&](QWidget *dialog) {
        // Taken before anything is changed: this is the state that the last visit to the window
        // puts back.
        before = shownCommDefaults(dialog);
        auto *warning = child<QLabel>(dialog, QStringLiteral("lbWarning"));
        // The other three kinds stay on "Not allow" from here on, so when the warning appears
        // later, the phone's permission alone has brought it up.
        for (const char *name : CommDefaultsPermissions)
            chooseItem(child<QComboBox>(dialog, QLatin1String(name)), NotAllowMarketing);
        warningWithoutPermission = warning->isVisible();
        // Measured while the warning should be hidden. The window has to be taller once it shows,
        // so a label that is visible without the window growing for it does not pass.
        const int heightWithout = dialog->height();
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbPhoneAllowMarkPerm")), AllowMarketing);
        warningWithPhonePermission = warning->isVisible() && dialog->height() > heightWithout;
        retypeEdit(dialog, "edCC", QStringLiteral("1"));
        retypeEdit(dialog, "edAC", QStringLiteral("416"));
        retypeEdit(dialog, "edPhone", QStringLiteral("Mobile"));
        retypeEdit(dialog, "edWeb", QStringLiteral("Agency Site"));
        screenshot(dialog, QStringLiteral("communication_defaults"));
        // The new defaults stay in force from this OK until the last block, and the phone entry in
        // between relies on them.
        click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_FALSE(warningWithoutPermission);
    EXPECT_TRUE(warningWithPhonePermission);
    // Typed texts are stored as they stand and permissions as "1" or "0". One drop-down was left
    // on "Allow" and three on "Not allow", which gives one "1" and three "0" in the last row.
    const std::pair<int, const char *> stored[] = {{33, "1"},    {32, "416"},  {2025, "Mobile"}, {2029, "Agency Site"},
                                                   {2041, "1"}, {2042, "0"}, {2043, "0"},      {2057, "0"}};
    for (const auto &[number, text] : stored)
        EXPECT_EQ(storedSetting(number), QLatin1String(text)) << number;
    EXPECT_EQ(day.messages.seen(), QStringList());

    // A phone added to the client now starts with the stored description and allows marketing; its codes are the
    // administrator's own where she keeps them, else the stored ones.
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    // The client's row is clicked before "Go To", which has to open the profile of the client
    // chosen in the list.
    clickRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), row);
    click(button(day.main, QStringLiteral("Go To")));
    QWidget *profile = waitForShown(QStringLiteral("fmProfileDSP"));
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Communications"));
    QWidget *communications = waitForShown(QStringLiteral("frProfCommunications"));
    ASSERT_NE(communications, nullptr);
    QString countryCode;
    QString areaCode;
    QString description;
    bool allowsMarketing = false;
    // Set up before btnAdd is clicked, because that click opens the dialog and the code for it
    // must already be waiting. The results are copied into locals, as the dialog is closed by the
    // time they are checked.
    whenDialog(QStringLiteral("fmCommunEntry"), [&](QWidget *entry) {
        // The kind is chosen before anything is read, since the description and permission checked
        // below are the ones for a phone.
        chooseItem(child<QComboBox>(entry, QStringLiteral("cbType")), QStringLiteral("Phone"));
        countryCode = child<QLineEdit>(entry, QStringLiteral("edCC"))->text();
        areaCode = child<QLineEdit>(entry, QStringLiteral("edAC"))->text();
        description = child<QComboBox>(entry, QStringLiteral("cbDescription"))->currentText();
        allowsMarketing = child<QCheckBox>(entry, QStringLiteral("chAllowMarket"))->isChecked();
        // Cancel leaves the client without a new phone; only the values offered matter here.
        click(child<QAbstractButton>(entry, QStringLiteral("btnCancel")));
    });
    click(child<QAbstractButton>(communications, QStringLiteral("btnAdd")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmCommunEntry")));
    const auto [ownCountryCode, ownAreaCode] = ownPhoneCodes(AdminLogin);
    // Each code falls back by itself. An administrator with country code "44" and no area code of
    // her own would get "44" and "416".
    EXPECT_EQ(countryCode, ownCountryCode.isEmpty() ? QStringLiteral("1") : ownCountryCode);
    EXPECT_EQ(areaCode, ownAreaCode.isEmpty() ? QStringLiteral("416") : ownAreaCode);
    EXPECT_EQ(description, QStringLiteral("Mobile"));
    EXPECT_TRUE(allowsMarketing);
    click(child<QAbstractButton>(profile, QStringLiteral("btnCancel")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));

    // Credit-limit prompting switched on, shown again, and put back.
    const QString promptingBefore = storedSetting(2046);
    ASSERT_TRUE(inMenuDialog(day, CreditLimitMenu, QStringLiteral("fmCreditLimitPrompting"), [&](QWidget *dialog) {
        auto *prompt = child<QCheckBox>(dialog, QStringLiteral("chCredLimitPrompt"));
        // A click toggles the box, so one that is already ticked must be left alone or it would be
        // switched off. Either way OK stores "1".
        if (!prompt->isChecked())
            click(prompt);
        screenshot(dialog, QStringLiteral("credit_limit_prompting"));
        click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(storedSetting(2046), QStringLiteral("1"));
    bool shownTicked = false;
    ASSERT_TRUE(inMenuDialog(day, CreditLimitMenu, QStringLiteral("fmCreditLimitPrompting"), [&](QWidget *dialog) {
        auto *prompt = child<QCheckBox>(dialog, QStringLiteral("chCredLimitPrompt"));
        shownTicked = prompt->isChecked();
        // The box is ticked at this point, so one click clears it. When prompting was on before,
        // no click is needed and OK stores "1" again.
        if (promptingBefore != u"1")
            click(prompt);
        click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
    }));
    EXPECT_TRUE(shownTicked);
    // Not compared with promptingBefore itself: an unticked box is stored as "0", so an earlier
    // empty text also ends as "0".
    EXPECT_EQ(storedSetting(2046), promptingBefore == u"1" ? QStringLiteral("1") : QStringLiteral("0"));

    // The communication defaults show what was stored; then they go back as they were.
    ShownCommDefaults again;
    ASSERT_TRUE(inMenuDialog(day, CommDefaultsMenu, QStringLiteral("fmCommDefs"), [&](QWidget *dialog) {
        // Must come before the edits are put back, otherwise it would read the old values instead
        // of the stored ones.
        again = shownCommDefaults(dialog);
        putCommDefaultsBack(dialog, before);
        click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
    }));
    EXPECT_EQ(again.at(QStringLiteral("edPhone")), QStringLiteral("Mobile"));
    EXPECT_EQ(again.at(QStringLiteral("cbPhoneAllowMarkPerm")), AllowMarketing);
    EXPECT_EQ(again.at(QStringLiteral("cbFAXAllowMarkPerm")), NotAllowMarketing);
    // Compares the database with the texts first shown, which proves that the restored values were
    // stored and not just typed.
    EXPECT_EQ(storedSetting(2025), before.at(QStringLiteral("edPhone")));
    EXPECT_EQ(storedSetting(33), before.at(QStringLiteral("edCC")));
    EXPECT_EQ(day.messages.seen(), QStringList());
}

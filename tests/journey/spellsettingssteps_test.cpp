// The spelling settings from the main menu: "Workstation Defaults > Spell Checker" shows the administrator's
// dictionary folder of her own with USERDICT.DIC in it and checking as you type on; she turns it off,
// and the next day the window and the settings file the program keeps for her both still say so.

#include "agentsday.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace journey;

namespace {

const QStringList SpellCheckerMenu{QStringLiteral("Workstation Defaults"), QStringLiteral("Spell Checker")};

struct ShownSettings
{
    QString language;
    bool asYouType = false;
    QString userDictionary;
    QString folder;
};

// Opens "Spell Checker" from the menu, reads what it shows, lets `act` work in it and waits until it is gone.
ShownSettings visitSpellChecker(const QMainWindow &main, std::function<void(QWidget *dialog)> act)
{
    ShownSettings shown;
    whenDialog(QStringLiteral("fmSpellCheckerSettings"), [&shown, act = std::move(act)](QWidget *dialog) {
        shown = {child<QComboBox>(dialog, QStringLiteral("cbLanguage"))->currentText(),
                 child<QCheckBox>(dialog, QStringLiteral("cbSpellAsYouGo"))->isChecked(),
                 child<QLineEdit>(dialog, QStringLiteral("edUserDictionary"))->text(),
                 child<QLabel>(dialog, QStringLiteral("lbDictionaryFolder"))->text()};
        act(dialog);
    });
    choose(main, SpellCheckerMenu);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmSpellCheckerSettings")));
    return shown;
}

const QString SpellingKey = QStringLiteral("Software\\VELOR\\Dictionary");

} // namespace

TEST_F(Journey, the_spell_checker_settings_keep_the_language_and_checking_as_you_type_turned_off_for_the_next_day)
{
    ShownSettings first;
    {
        Day day;
        first = visitSpellChecker(*day.main, [](QWidget *dialog) {
            screenshot(dialog, QStringLiteral("spell_checker_settings"));
            chooseItem(child<QComboBox>(dialog, QStringLiteral("cbLanguage")), QStringLiteral("English-General"));
            click(child<QCheckBox>(dialog, QStringLiteral("cbSpellAsYouGo")));
            click(child<QPushButton>(dialog, QStringLiteral("btnOk")));
        });
        EXPECT_EQ(day.messages.seen(), QStringList());
    }
    EXPECT_EQ(first.language, QStringLiteral("English-General"));
    EXPECT_TRUE(first.asYouType) << "a dictionary is installed: checking as you type is on at first";
    EXPECT_TRUE(QFileInfo(first.folder).isDir()) << first.folder.toStdString();
    EXPECT_TRUE(first.folder.startsWith(qEnvironmentVariable("KV_JOURNEY_HOME"))) << "a folder of the user's own";
    EXPECT_EQ(first.userDictionary, QDir(first.folder).filePath(QStringLiteral("USERDICT.DIC")));

    EXPECT_EQ(userSetting(SpellingKey, QStringLiteral("Language")), QStringLiteral("English-General"));
    EXPECT_EQ(userSetting(SpellingKey, QStringLiteral("Options")), QStringLiteral("0"))
        << "checking as you type (64) is off";
    EXPECT_EQ(userSetting(SpellingKey, QStringLiteral("InitialDir")), first.folder);

    Day nextDay;
    const ShownSettings again = visitSpellChecker(*nextDay.main, [](QWidget *dialog) {
        click(child<QPushButton>(dialog, QStringLiteral("btnCancel")));
    });
    EXPECT_EQ(again.language, QStringLiteral("English-General"));
    EXPECT_FALSE(again.asYouType);
    EXPECT_EQ(again.userDictionary, first.userDictionary);
    EXPECT_EQ(userSetting(SpellingKey, QStringLiteral("Options")), QStringLiteral("0"));
}

// The administrator's profile switches from Global Defaults > Profile Defaults: she stops the automatic
// capitals of a profile's last name, and the next client typed keeps the last name as typed while the first
// name is still capitalised; she gives the membership ID a format and shows it on the profiles. Each window
// shows again what it stored, and the step puts both back as it found them.

#include "agentsday.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>

using namespace journey;

namespace {

// The captions run from the outermost menu inwards. The two paths below are built from this list
// when the program starts, and objects in one source file are initialised from top to bottom, so
// it has to stay above them.
const QStringList ProfileDefaultsMenu{QStringLiteral("Global Defaults"), QStringLiteral("Profile Defaults")};
const QStringList CaseConverterMenu = ProfileDefaultsMenu + QStringList{QStringLiteral("Auto-Case Converter Settings")};
const QStringList MembershipMenu = ProfileDefaultsMenu + QStringList{QStringLiteral("Membership ID Fields")};

// Reads the stored value from the database instead of a window, so that a check on it proves the
// dialog's OK reached the table.
QString setting(int number)
{
    return value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = :NO and AGENCY_LINKNO = 1"),
                 {{QStringLiteral("NO"), number}})
        .toString();
}

// Ticks or unticks the profile's "Last Name" switch; answers whether it was ticked before.
bool setLastNameConverted(Day &day, bool converted)
{
    bool wasTicked = false;
    // The dialog is worked inside the lambda, which leaves the former state in wasTicked for the
    // return after it has closed. The messages seen are printed on failure, since an unexpected
    // message can be what kept the dialog from opening or closing.
    EXPECT_TRUE(inMenuDialog(*day.main, CaseConverterMenu, QStringLiteral("fmAutoSmartCap"), [&](QWidget *dialog) {
        chooseTab(child<QTabWidget>(dialog, QStringLiteral("pcFields")), QStringLiteral("Profile"));
        auto *lastName = child<QCheckBox>(dialog, QStringLiteral("chProfLName"));
        wasTicked = lastName->isChecked();
        // A click flips the box, so it is clicked only when its state differs from the wanted one.
        // Asking for false on a ticked box clicks once, and asking for it on an unticked box
        // leaves it alone. OK is pressed in both cases.
        if (wasTicked != converted)
            click(lastName);
        click(child<QAbstractButton>(dialog, QStringLiteral("btnOk")));
    })) << day.messages.seen().join(u'\n').toStdString();
    return wasTicked;
}

// What the membership ID window shows.
struct ShownIDFields
{
    // Formats and lengths are kept as the text on screen, so that a snapshot taken by shownIn can
    // be handed straight back to enterIDFields to restore the window.
    QString membershipFormat;
    QString membershipLength;
    bool membershipShown = false;
    QString associateFormat;
    QString associateLength;
    bool associateShown = false;
};

ShownIDFields shownIn(const QWidget *dialog)
{
    // The values fill the struct by position, membership first and associate second. The
    // neighbouring strings have the same type, so changing the order of the fields without
    // changing it here would still compile and swap the values.
    return {child<QComboBox>(dialog, QStringLiteral("cbProfIDFieldType"))->currentText(),
            child<QLineEdit>(dialog, QStringLiteral("edProfIDMaxLen"))->text(),
            child<QCheckBox>(dialog, QStringLiteral("ckDispMembershipId"))->isChecked(),
            child<QComboBox>(dialog, QStringLiteral("cbTravIDFieldType"))->currentText(),
            child<QLineEdit>(dialog, QStringLiteral("edTravIDMaxLen"))->text(),
            child<QCheckBox>(dialog, QStringLiteral("ckDispAssociateId"))->isChecked()};
}

// Enters `fields` and presses OK; the OK button is off until something changed.
void enterIDFields(QWidget *dialog, const ShownIDFields &fields)
{
    auto *ok = child<QAbstractButton>(dialog, QStringLiteral("btnOK"));
    // This has to be checked before the first field is touched. It also means the fields passed in
    // must differ from what the window shows: with equal values OK would stay off and the click at
    // the end would not close the window.
    EXPECT_FALSE(ok->isEnabled()) << "nothing changed yet";
    chooseItem(child<QComboBox>(dialog, QStringLiteral("cbProfIDFieldType")), fields.membershipFormat);
    typeInto(child<QLineEdit>(dialog, QStringLiteral("edProfIDMaxLen")), fields.membershipLength);
    chooseItem(child<QComboBox>(dialog, QStringLiteral("cbTravIDFieldType")), fields.associateFormat);
    typeInto(child<QLineEdit>(dialog, QStringLiteral("edTravIDMaxLen")), fields.associateLength);
    // Pairs each box's name with its wanted state and clicks where the two differ, since a click
    // toggles.
    for (const auto &[name, shown] : {std::pair{QStringLiteral("ckDispMembershipId"), fields.membershipShown},
                                      std::pair{QStringLiteral("ckDispAssociateId"), fields.associateShown}}) {
        auto *box = child<QCheckBox>(dialog, name);
        if (box->isChecked() != shown)
            click(box);
    }
    click(ok);
}

} // namespace

TEST_F(Journey, the_profile_switches_keep_a_new_clients_last_name_as_typed_and_give_the_membership_id_its_format)
{
    Day day;
    // The returned state is the one before the change, so this both switches the conversion off
    // and checks that it was on.
    EXPECT_TRUE(setLastNameConverted(day, false)) << "never switched off: converted";
    EXPECT_EQ(setting(2501), QStringLiteral("F"));
    // The range 2500 to 2514 includes both ends and so covers fifteen numbers. Number 2501 has
    // just become F, which leaves 14 rows with T. A lower count means that saving this one switch
    // changed another.
    EXPECT_EQ(value("select count(*) from VELOR_SETTINGS where FIELDNO between 2500 and 2514 and FIELDSTRVALUE = 'T' "
                    "and AGENCY_LINKNO = 1")
                  .toInt(),
              14)
        << "the other fourteen switches are stored as they were";

    // The entry window is opened after the switch was stored, so it is created under the new
    // setting.
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Leisure Profile")});
    QWidget *entry = waitForShown(QStringLiteral("fmProfQuickEntryDSP"));
    ASSERT_NE(entry, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *lastName = child<QLineEdit>(entry, QStringLiteral("edLastName"));
    auto *firstName = child<QLineEdit>(entry, QStringLiteral("edFirstName"));
    // Both names are typed in small letters, so a capital in either field can only come from the
    // converter. The first name serves as the control: it shows that the converter still runs and
    // that just the last name is exempt.
    typeInto(lastName, QStringLiteral("okonkwo"));
    typeInto(firstName, QStringLiteral("ada"));
    EXPECT_EQ(lastName->text(), QStringLiteral("okonkwo")) << "the last name is no longer capitalised";
    EXPECT_EQ(firstName->text(), QStringLiteral("Ada")) << "the first name still is";
    // The answer must be in place before Cancel is clicked, because that click brings up the
    // question.
    day.messages.answerWith(QStringLiteral("cancel creating the Profile"), QMessageBox::Yes);
    click(child<QAbstractButton>(entry, QStringLiteral("btnCancel")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmProfQuickEntryDSP")));
    // Messages and prepared answers are both dropped here. The question just answered would
    // otherwise show up in the empty list expected after the membership window, and its Yes would
    // stay in force for the rest of the test.
    day.messages.clear();
    day.messages.clearAnswers();

    // One call does two jobs: false as the former state shows that the reopened window read back
    // what was stored, and passing true puts the switch back on.
    EXPECT_FALSE(setLastNameConverted(day, true)) << "shown again as stored";
    EXPECT_EQ(setting(2501), QStringLiteral("T"));

    ShownIDFields before;
    // The two formats and lengths differ from each other, and one ID is shown while the other is
    // not, so values mixed up between membership and associate would be noticed in the checks
    // below.
    const ShownIDFields chosen{QStringLiteral("Numbers Only"), QStringLiteral("9"), true,
                               QStringLiteral("Letters and Numbers Only"), QStringLiteral("12"), false};
    // The snapshot is taken before anything is typed, as it is what the second visit restores. An
    // assert is used because without it there would be nothing to put back.
    ASSERT_TRUE(inMenuDialog(*day.main, MembershipMenu, QStringLiteral("fmClientIDFields"), [&](QWidget *dialog) {
        before = shownIn(dialog);
        screenshot(dialog, QStringLiteral("membership_id_fields"));
        enterIDFields(dialog, chosen);
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(day.messages.seen(), QStringList());
    // The format is stored as a short code and followed by the length, so "Numbers Only" with 9
    // begins "N;9;" and "Letters and Numbers Only" with 12 begins "AN;12;". What comes after the
    // second semicolon is left unchecked.
    EXPECT_TRUE(setting(2053).startsWith(QStringLiteral("N;9;"))) << setting(2053).toStdString();
    EXPECT_TRUE(setting(2054).startsWith(QStringLiteral("AN;12;"))) << setting(2054).toStdString();
    EXPECT_EQ(setting(2058), QStringLiteral("Y"));
    EXPECT_EQ(setting(2059), QStringLiteral("N"));

    ShownIDFields again;
    // The second visit reads first and restores afterwards. Reversing the two would compare the
    // old values with the chosen ones.
    ASSERT_TRUE(inMenuDialog(*day.main, MembershipMenu, QStringLiteral("fmClientIDFields"), [&](QWidget *dialog) {
        again = shownIn(dialog);
        enterIDFields(dialog, before);
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(again.membershipFormat, chosen.membershipFormat);
    EXPECT_EQ(again.membershipLength, chosen.membershipLength);
    EXPECT_TRUE(again.membershipShown);
    EXPECT_EQ(again.associateFormat, chosen.associateFormat);
    EXPECT_EQ(again.associateLength, chosen.associateLength);
    // The stored flag is checked against the state found at the start instead of a fixed letter,
    // so the check holds whichever way the box stood.
    EXPECT_EQ(setting(2058), before.membershipShown ? QStringLiteral("Y") : QStringLiteral("N"));
    EXPECT_EQ(day.messages.seen(), QStringList());
}

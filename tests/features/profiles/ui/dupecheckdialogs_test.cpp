/*
 * Drives the dialogs of the duplicate profile check: the search options, the auto-merge choice and
 * the merge sections. Some tests build a dialog directly and click its controls without a modal
 * loop; others go through MakeDupeCheckDialogs() and queue a step that operates the dialog once it
 * is open. The option tests follow values from the controls into the search parameters, the
 * summary lines and a byte stream that carries them to the next run. The merge tests follow them
 * from the stored settings into the boxes, then into a TMergeSection and back to the registry.
 */
#include "features/profiles/ui/dupecheckdialogs.h"
#include "features/profiles/ui/tfmcheckprofiledupe.h"
#include "features/profiles/ui/tfmcheckprofiledupeautomergeoptions.h"
#include "features/profiles/ui/tfmmergeprofile.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/registry.h"
#include "ui/kspenviron.h"
#include "ui/velorctl.h"
#include "util/ksenvironment.h"

#include "common/settingssandbox.h"
#include "ui/recordingmessagepresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

/// Runs `step` on the modal dialog of type T as soon as it is open.
template <typename T>
void dupeWhenOpen(std::function<void(T &)> step)
{
    // The zero timer fires in the event loop of the modal dialog, so this must be called before
    // the Run call that opens it. That call returns once the dialog closes, so a step has to end
    // by clicking a button or rejecting. The step is captured by copy because this function has
    // returned by the time it runs.
    QTimer::singleShot(0, [step] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        step(*dialog);
    });
}

// Writes the picture beside the test program under the given name, replacing one from an earlier
// run. A picture that cannot be saved fails the test.
void dupeSaveShot(QWidget &dialog, const QString &name)
{
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(dialog.grab().save(file)) << file.toStdString();
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// The options dialog

class DupeCheckOptionsTest : public ::testing::Test
{
protected:
    // Keeps the informations and errors that the dialog reports, so that a test can compare their
    // text or count them.
    RecordingMessagePresenter messages;
    // Dialogs that get this through SetDupeParams hold on to its address and write to it later, so
    // it has to outlive them. As a fixture member it is new for each test.
    TDupeCheckParams params;
};

TEST_F(DupeCheckOptionsTest, the_scope_and_the_filter_box_decide_whether_the_field_panel_shows)
{
    // One row of the table: the scope picked, an optional click on the filter box, and the state
    // expected afterwards.
    struct Case
    {
        int scope;
        bool uncheckFilters; // then the user unchecks "Disable Dupe Check Filters"
        bool panelShown;
        bool boxChecked;
        bool boxEnabled;
    };
    // Scope 0 shows the field panel and leaves the box unchecked and locked. Scopes 1 to 3 check
    // the box and hide the panel, but the user may uncheck it: the last row does so for scope 2
    // and gets the panel back while the box stays enabled.
    const Case cases[] = {
        {0, false, true, false, false}, {1, false, false, true, true}, {2, false, false, true, true},
        {3, false, false, true, true},  {2, true, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "scope " << c.scope << " uncheck " << c.uncheckFilters);
        TfmCheckProfileDupe dialog(nullptr);
        // A combo box reports no change when it is set to the index it already has. Scope 0 is
        // therefore reached from 1, and the others from 0, so that the change handling really
        // runs.
        dialog.cbFilterData->setCurrentIndex(c.scope == 0 ? 1 : 0); // come from the other kind of scope
        dialog.cbFilterData->setCurrentIndex(c.scope);
        if (c.uncheckFilters)
            dialog.chDoNotFilter->click();
        // The dialog is never shown, which makes isVisible() false for all its children.
        // isHidden() tells whether the panel itself was hidden.
        EXPECT_EQ(!dialog.pnFilters->isHidden(), c.panelShown);
        EXPECT_EQ(dialog.chDoNotFilter->isChecked(), c.boxChecked);
        EXPECT_EQ(dialog.chDoNotFilter->isEnabled(), c.boxEnabled);
    }

    TfmCheckProfileDupe preset(nullptr);
    // A scope preset by code has to give the same box and panel state as one picked by the user.
    preset.SetDefCheckDupeIn(3);
    EXPECT_EQ(preset.DefCheckDupeIn(), 3);
    EXPECT_TRUE(preset.chDoNotFilter->isChecked());
    EXPECT_TRUE(preset.pnFilters->isHidden());
}

TEST_F(DupeCheckOptionsTest, the_controls_become_the_search_parameters)
{
    TfmCheckProfileDupe dialog(nullptr);
    dialog.SetDupeParams(&params);
    // These are the values in place before any control is touched: two profile types, the full
    // name compared on 10 characters, and a limit of 5000 records. A length of 0 means that the
    // field takes no part in the search.
    EXPECT_TRUE(params.IndvType() && params.CommType() && !params.VendType() && !params.OtherType());
    EXPECT_EQ(params.FullNameLen(), 10);
    EXPECT_EQ(params.LastNameLen(), 0);
    EXPECT_FALSE(params.DoNotFilter());
    EXPECT_EQ(params.MaxRecords(), 5000);
    EXPECT_FALSE(dialog.neLastName->isEnabled()) << "an unchecked row cannot be edited";

    dialog.chLastName->click();
    EXPECT_TRUE(dialog.neLastName->isEnabled());
    EXPECT_TRUE(dialog.cbLastName->isEnabled());
    dialog.neLastName->setText(QStringLiteral("3"));
    dialog.cbLastName->setCurrentIndex(1);
    EXPECT_EQ(dialog.cbLastName->currentText(), QStringLiteral("Right to Left"));
    dialog.chEmail->click();
    dialog.chFullName->click();
    dialog.chVendor->click();
    dialog.chGroupICTypes->click();
    dialog.neMaxSearch->setText(QStringLiteral("250"));
    // A length carries its direction in its sign: 3 with "Right to Left" becomes -3, while the
    // e-mail row, checked but otherwise untouched, gives 40. The full name was unchecked by its
    // click and so drops from 10 to 0.
    dialog.WriteDupeParams(params);
    EXPECT_EQ(params.LastNameLen(), -3);
    EXPECT_EQ(params.EmailLen(), 40);
    EXPECT_EQ(params.FullNameLen(), 0);
    EXPECT_TRUE(params.VendType());
    EXPECT_TRUE(params.GroupICTypes());
    EXPECT_EQ(params.MaxRecords(), 250);
}

// Walks through OK three times on one dialog: refused for want of a type, refused for a bad
// length, then accepted. A refusal leaves the dialog open, and the parameters are still as they
// were after the first one.
TEST_F(DupeCheckOptionsTest, ok_without_a_profile_type_keeps_the_dialog_open)
{
    TfmCheckProfileDupe dialog(nullptr);
    dialog.SetDupeParams(&params);
    // Shown without a modal loop, so the test carries on while isVisible() can tell whether OK
    // closed the dialog.
    dialog.show();
    // These two types are checked from the start, so the clicks leave no type at all.
    for (QCheckBox *box : {dialog.chInd, dialog.chComm})
        box->click();
    dialog.chLastName->click();
    dialog.btnOk->click();
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Please select the profile types to search.")});
    EXPECT_TRUE(dialog.isVisible());
    // The result is also 0 before a dialog has ended, so this goes together with the visibility
    // check above.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(params.LastNameLen(), 0) << "nothing was written";

    // With a type chosen again, OK gets as far as the length check, where 51 is too much for the
    // last name.
    dialog.chOther->click();
    dialog.neLastName->setText(QStringLiteral("51"));
    dialog.btnOk->click();
    EXPECT_EQ(messages.errors.size(), 1) << "a length out of its range is refused";
    EXPECT_TRUE(dialog.isVisible());

    dialog.neLastName->setText(QStringLiteral("5"));
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // WriteDupeParams is not called here: OK itself writes to the parameters given through
    // SetDupeParams.
    EXPECT_TRUE(params.OtherType());
    EXPECT_EQ(params.LastNameLen(), 5);
}

// The restriction locks OK and also clears and locks the type boxes and the interface ID box. A
// login without the flag keeps the defaults, and the other tests pass a null login, which
// restricts nothing either.
TEST_F(DupeCheckOptionsTest, a_login_without_the_profile_manager_cannot_confirm)
{
    TLoginSecurity login;
    login.SetFlag(TLoginSecurity::Restriction::DisableProfileManager, true);
    TfmCheckProfileDupe dialog(&login);
    EXPECT_FALSE(dialog.btnOk->isEnabled());
    for (QCheckBox *box : {dialog.chInd, dialog.chComm, dialog.chVendor, dialog.chOther, dialog.chInterfaceID}) {
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    }

    TLoginSecurity allowed;
    TfmCheckProfileDupe other(&allowed);
    EXPECT_TRUE(other.btnOk->isEnabled());
    EXPECT_TRUE(other.chInd->isChecked());
}

// The summary describes what the search will do, so options that have no effect leave no line.
// Lengths appear without a sign and the direction is spelled out, unlike in the search parameters.
TEST_F(DupeCheckOptionsTest, the_summary_lists_the_options_in_their_order)
{
    TfmCheckProfileDupe dialog(nullptr);
    EXPECT_EQ(dialog.GenComments(),
              (QStringList{QStringLiteral("Check for duplicate profiles in: Entire Database"),
                           QStringLiteral("Include Profile Types: [Leisure, Corporate]"),
                           QStringLiteral("Profile Full Name, 10, Left to Right"),
                           QStringLiteral("Ignore Profile if ALL filter fields (above) are BLANK"),
                           QStringLiteral("Active Profiles Only"),
                           QStringLiteral("Maximum Number of Profiles Returned Per Search [5000]")}));

    // The first two clicks remove both types and with them the whole type line. The zip code is
    // switched on, the active-only line goes away, and the grouping line takes its place ahead of
    // the maximum.
    dialog.chInd->click();
    dialog.chComm->click();
    dialog.chZip->click();
    dialog.cbZip->setCurrentIndex(1);
    dialog.chActiveProfOnly->click();
    dialog.chGroupICTypes->click();
    EXPECT_EQ(dialog.GenComments(),
              (QStringList{QStringLiteral("Check for duplicate profiles in: Entire Database"),
                           QStringLiteral("Profile Full Name, 10, Left to Right"),
                           QStringLiteral("Primary Zip Code, 5, Right to Left"),
                           QStringLiteral("Ignore Profile if ALL filter fields (above) are BLANK"),
                           QStringLiteral("Group Leisure and Corporate Types Together"),
                           QStringLiteral("Maximum Number of Profiles Returned Per Search [5000]")}))
        << "no type line without a type";

    // A level scope disables the filters, so even the zip code, still checked from before, is left
    // out and two lines remain.
    dialog.SetDefCheckDupeIn(2);
    EXPECT_EQ(dialog.GenComments(),
              (QStringList{QStringLiteral("Check for duplicate profiles in: Current Results in Level 2 Query"),
                           QStringLiteral("Disable Dupe Check Filters")}));
}

TEST_F(DupeCheckOptionsTest, reopening_shows_the_last_options)
{
    SettingsSandbox sandbox;
    // Input and output of RunOptions: it starts empty, which gives the default options, and an
    // accepted run leaves the chosen ones in it for the next.
    QByteArray stream;
    auto dialogs = MakeDupeCheckDialogs();
    ASSERT_NE(dialogs, nullptr);

    dupeWhenOpen<TfmCheckProfileDupe>([](TfmCheckProfileDupe &dialog) {
        dialog.chVendor->click();
        dialog.chEmail->click();
        dialog.neEmail->setText(QStringLiteral("12"));
        dialog.cbEmail->setCurrentIndex(1);
        dialog.chInterfaceID->click();
        dialog.chIgnoreBlanks->click();
        dialog.neMaxSearch->setText(QStringLiteral("300"));
        dupeSaveShot(dialog, QStringLiteral("dupecheck_options"));
        dialog.btnOk->click();
    });
    // The second argument says whether to show the dialog, the third presets the scope. The call
    // blocks until the queued step has clicked OK.
    DupeCheckOptionsResult first = dialogs->RunOptions(nullptr, true, 0, params, stream);
    ASSERT_TRUE(first.Accepted);
    EXPECT_EQ(first.Scope, 0);
    EXPECT_EQ(params.EmailLen(), -12);
    EXPECT_EQ(params.InterfaceIDLen(), 10);
    EXPECT_FALSE(stream.isEmpty());

    // Shown again: the controls are as they were left; Cancel changes nothing kept.
    const QByteArray kept = stream;
    dupeWhenOpen<TfmCheckProfileDupe>([](TfmCheckProfileDupe &dialog) {
        EXPECT_TRUE(dialog.chVendor->isChecked());
        EXPECT_TRUE(dialog.chEmail->isChecked());
        EXPECT_TRUE(dialog.neEmail->isEnabled());
        EXPECT_EQ(dialog.neEmail->text(), QStringLiteral("12"));
        EXPECT_EQ(dialog.cbEmail->currentIndex(), 1);
        EXPECT_FALSE(dialog.chIgnoreBlanks->isChecked());
        EXPECT_FALSE(dialog.neLastName->isEnabled());
        EXPECT_EQ(dialog.neMaxSearch->text(), QStringLiteral("300"));
        dialog.btnCancel->click();
    });
    EXPECT_FALSE(dialogs->RunOptions(nullptr, true, 0, params, stream).Accepted);
    EXPECT_EQ(stream, kept);

    // Not shown: the kept options are the search's, a level preset disables the filters.
    TDupeCheckParams again;
    // Nothing is queued here because no dialog opens. The options go from the stream straight into
    // a fresh parameter object, which proves that they come from the stream and not from the
    // earlier run.
    DupeCheckOptionsResult silent = dialogs->RunOptions(nullptr, false, 0, again, stream);
    ASSERT_TRUE(silent.Accepted);
    EXPECT_EQ(again.EmailLen(), -12);
    EXPECT_TRUE(again.VendType());
    EXPECT_FALSE(again.IgnoreBlanks());
    EXPECT_EQ(again.MaxRecords(), 300);
    EXPECT_EQ(silent.Summary.last(), QStringLiteral("Maximum Number of Profiles Returned Per Search [300]"));
    EXPECT_TRUE(silent.Summary.contains(QStringLiteral("Profile Primary E-mail, 12, Right to Left")));

    DupeCheckOptionsResult level = dialogs->RunOptions(nullptr, false, 2, again, stream);
    EXPECT_EQ(level.Scope, 2);
    EXPECT_TRUE(again.DoNotFilter());
    EXPECT_EQ(level.Summary.size(), 2);
    // A preset of 0 does not override the kept scope: the run before it stored scope 2 in the
    // stream, and that one is used.
    EXPECT_EQ(dialogs->RunOptions(nullptr, false, 0, again, stream).Scope, 2) << "the level scope was kept";
}

// Loading is all or nothing. The streams below hold a checked vendor box and e-mail box, yet after
// a refused load both are unchecked and the parameters still have their defaults.
TEST_F(DupeCheckOptionsTest, kept_options_that_are_cut_short_or_make_no_search_leave_the_options_as_they_were)
{
    // Options a search takes, kept as the dialog keeps them.
    TfmCheckProfileDupe source(nullptr);
    source.chVendor->click();
    source.chEmail->click();
    source.neEmail->setText(QStringLiteral("12"));
    source.neMaxSearch->setText(QStringLiteral("300"));
    QByteArray good;
    {
        QDataStream out(&good, QIODevice::WriteOnly);
        source.SaveToStream(out);
    }
    // Builds a stream that is well formed but holds one bad value: the good bytes are loaded into
    // a new dialog, one control is changed, and the result is saved again. Saving has to let such
    // values through, so it is up to loading to refuse them.
    const auto keptWith = [&](const std::function<void(TfmCheckProfileDupe &)> &change) {
        TfmCheckProfileDupe changed(nullptr);
        QDataStream in(good);
        changed.LoadFromStream(in);
        change(changed);
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        changed.SaveToStream(out);
        return bytes;
    };
    struct Case
    {
        const char *name;
        QByteArray stream;
    };
    // The first stream ends three bytes early. The other two can be read to the end but hold
    // values that no search takes, such as 5001 against a maximum of 5000.
    const Case cases[] = {
        {"cut short", good.left(good.size() - 3)},
        {"a length that is no number", keptWith([](TfmCheckProfileDupe &d) { d.neEmail->setText(QStringLiteral("x")); })},
        {"a maximum above the limit",
         keptWith([](TfmCheckProfileDupe &d) { d.neMaxSearch->setText(QStringLiteral("5001")); })},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfmCheckProfileDupe dialog(nullptr);
        dialog.SetDupeParams(&params);
        QDataStream in(c.stream);
        EXPECT_NO_THROW(dialog.LoadFromStream(in));
        EXPECT_FALSE(dialog.chVendor->isChecked());
        EXPECT_FALSE(dialog.chEmail->isChecked());
        EXPECT_EQ(params.EmailLen(), 0);
        EXPECT_EQ(params.MaxRecords(), 5000);
    }
    // The unchanged bytes do load, so the refusals above come from the changes. A successful load
    // also updates the linked parameters at once: the length is 12, positive because the direction
    // was left alone.
    TfmCheckProfileDupe dialog(nullptr);
    dialog.SetDupeParams(&params);
    QDataStream in(good);
    dialog.LoadFromStream(in);
    EXPECT_TRUE(dialog.chVendor->isChecked());
    EXPECT_EQ(params.EmailLen(), 12);
    EXPECT_EQ(params.MaxRecords(), 300);
}

// The result is the position of the chosen button, counted from 0, so the third button gives 2.
// Since 0 is a real choice, and the preselected one, cancelling needs a value of its own.
TEST_F(DupeCheckOptionsTest, the_auto_merge_choice_or_minus_one_on_cancel)
{
    auto dialogs = MakeDupeCheckDialogs();
    dupeWhenOpen<TfmCheckProfileDupeAutoMergeOptions>([](TfmCheckProfileDupeAutoMergeOptions &dialog) {
        const QList<QRadioButton *> items = dialog.rgUsing->findChildren<QRadioButton *>();
        ASSERT_EQ(items.size(), 4);
        EXPECT_EQ(items.at(0)->text(), QStringLiteral("Earliest Creation Date"));
        EXPECT_TRUE(items.at(0)->isChecked());
        EXPECT_EQ(items.at(3)->text(), QStringLiteral("Latest Modified Date"));
        items.at(2)->click();
        dupeSaveShot(dialog, QStringLiteral("dupecheck_automerge"));
        dialog.btnOK->click();
    });
    EXPECT_EQ(dialogs->RunAutoMergeOptions(nullptr), 2);

    dupeWhenOpen<TfmCheckProfileDupeAutoMergeOptions>(
        [](TfmCheckProfileDupeAutoMergeOptions &dialog) { dialog.btnCancel->click(); });
    EXPECT_EQ(dialogs->RunAutoMergeOptions(nullptr), -1);
    // QDialog answers the Escape key by calling reject(), so calling it directly takes the same
    // way out.
    dupeWhenOpen<TfmCheckProfileDupeAutoMergeOptions>(
        [](TfmCheckProfileDupeAutoMergeOptions &dialog) { dialog.reject(); });
    EXPECT_EQ(dialogs->RunAutoMergeOptions(nullptr), -1) << "Escape cancels too";
}

// ---------------------------------------------------------------------------------------------------------
// The merge dialog

class MergeProfileDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { environment.SetLoginName(QStringLiteral("agent1")); }

    // Reads a flag straight from the registry, past the settings classes, so a test sees what was
    // really stored. A value that does not exist gives an empty string, which differs from a
    // stored "N".
    QString storedFlag(const char *name) const
    {
        const auto value = Registry::readValue(HKEY_CURRENT_USER, environment.GetDUPECHECKERKEY() + QStringLiteral("\\PROFILE"),
                                               QString::fromLatin1(name));
        return value ? value->text : QString();
    }

    // Declared first, so it is set up before the environment and goes away after it.
    SettingsSandbox sandbox;
    TKSEnvironment environment;
    TLoginSecurity login;
};

// The master types decide which section boxes exist, how they are captioned and which of them are
// locked. Each row writes its stored settings, opens a new dialog on them and compares boxes,
// sections and the choice for the merged profiles.
TEST_F(MergeProfileDialogTest, the_boxes_follow_the_master_types)
{
    using Flag = bool TMergeSection::*;
    struct Box
    {
        const char *name;
        const char *caption;
        bool enabled;
    };
    struct Case
    {
        const char *types;
        qint64 syncGuidNo;
        bool disableStatus;
        int storedAfterMerge;
        const char *masters;
        int boxCount;
        QList<Box> boxes;
        QList<Flag> forced;
        bool deleteEnabled;
        TAfterMerge afterMerge;
    };
    const Case cases[] = {
        {"I", 0, false, 1, "I", 14,
         {{"chkAddresses", "Profile Addresses", true},
          {"chkCards", "Profile Cards", true},
          {"chkPassengers", "Travelers/Contacts (including Addresses, Cards, Communications, and PNR)", true},
          {"chkActivities", "Activities", false},
          {"chkResCards", "Res Cards (including Attachments)", false}},
         {&TMergeSection::Activities, &TMergeSection::MarketingCodes, &TMergeSection::ResCards,
          &TMergeSection::Invoices, &TMergeSection::Payments, &TMergeSection::UnappliedBalances},
         true, amInactive},
        {"V", 0, false, 0, "V", 12,
         {{"chkTidewireProviders", "Tide Wire Providers", true},
          {"chkPassengers", "Contacts (including Addresses, Cards, Communications, and PNR)", true},
          {"chkBookings", "Bookings", false},
          {"chkInventory", "Inventory", false}},
         {&TMergeSection::Activities, &TMergeSection::Bookings, &TMergeSection::ResCards, &TMergeSection::Inventory,
          &TMergeSection::Payments, &TMergeSection::UnappliedBalances},
         true, amDelete},
        {"VCI", 0, false, 0, "IV", 17,
         {{"chkAddresses", "Profile Addresses", true},
          {"chkCards", "Profile Cards (Client Profiles Only)", true},
          {"chkTidewireProviders", "Tide Wire Providers (Vendor Profiles Only)", true},
          {"chkPassengers", "Travelers/Contacts (including Addresses, Cards, Communications, and PNR)", true},
          {"chkMarketingCodes", "Marketing (Client Profiles Only)", false},
          {"chkBookings", "Bookings (Vendor Profiles Only)", false},
          {"chkPayments", "Payments", false}},
         {&TMergeSection::MarketingCodes, &TMergeSection::Invoices, &TMergeSection::Bookings,
          &TMergeSection::Inventory},
         true, amDelete},
        {"OA", 0, false, 0, "AO", 10,
         {{"chkPNREntries", "Profile PNR Entries (Agent Profiles Only)", true},
          {"chkPassengers", "Travelers/Contacts (including Addresses, Cards, Communications, and PNR)", true},
          {"chkResCards", "Res Cards (including Attachments) (Agent Profiles Only)", false}},
         {&TMergeSection::Activities, &TMergeSection::ResCards, &TMergeSection::LumrPub, &TMergeSection::Payments},
         true, amDelete},
        {"I", 7, true, 0, "I", 14, {}, {}, false, amInactive},
        {"C", 0, true, 1, "I", 14, {}, {}, false, amDelete},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.types << " sync " << c.syncGuidNo << " status " << c.disableStatus);
        ProfileDupeCheckerSettings stored;
        // The settings and the login flag must be in place before the dialog is built and loaded,
        // as both shape what it shows.
        stored.AfterMerge = c.storedAfterMerge;
        environment.Options().WriteProfileDupeCheckerSettings(stored);
        login.SetFlag(TLoginSecurity::Restriction::DisableProfileStatus, c.disableStatus);
        TMergeSection section;
        TfmMergeProfile dialog(&environment, &login, c.syncGuidNo);
        dialog.LoadOptions(QString::fromLatin1(c.types), &section);
        // Called by hand because the dialog is never shown in this test.
        dialog.FormShow();

        EXPECT_EQ(dialog.MasterProfileTypes(), QString::fromLatin1(c.masters));
        EXPECT_EQ(dialog.SectionBoxes().size(), c.boxCount);
        EXPECT_EQ(dialog.ChkProfiles().size(), c.boxCount);
        for (const Box &expected : c.boxes) {
            const QCheckBox *box = dialog.SectionBox(QString::fromLatin1(expected.name));
            ASSERT_NE(box, nullptr) << expected.name;
            EXPECT_EQ(box->text(), QString::fromUtf8(expected.caption));
            EXPECT_EQ(box->isEnabled(), expected.enabled) << expected.name;
        }
        for (Flag flag : c.forced)
            EXPECT_TRUE(section.*flag);
        // Goes over all the boxes, not just those listed in the row: a locked box must not suggest
        // that its section stays behind.
        for (const QCheckBox *box : dialog.SectionBoxes()) {
            if (!box->isEnabled()) {
                EXPECT_TRUE(box->isChecked()) << "a section that always moves shows checked";
            }
        }
        // Remarks have a stored setting but no box for any of these types.
        EXPECT_EQ(dialog.SectionBox(QStringLiteral("chkRemarks")), nullptr);
        EXPECT_EQ(dialog.rgDelete->isEnabled(), c.deleteEnabled);
        EXPECT_EQ(section.AfterMerge, c.afterMerge);
        EXPECT_EQ(dialog.rbInactive->isChecked(), c.afterMerge == amInactive);
        // One picture is enough, and this mix has the most boxes, 17.
        if (qstrcmp(c.types, "VCI") == 0)
            dupeSaveShot(dialog, QStringLiteral("dupecheck_merge"));
    }
}

TEST_F(MergeProfileDialogTest, the_choices_become_the_next_merges_defaults)
{
    // Remarks are switched on because they have no box: their value must reach the section from
    // the settings alone.
    ProfileDupeCheckerSettings stored;
    stored.MergeCards = true;
    stored.MergeAddresses = true;
    stored.MergeRemarks = true;
    environment.Options().WriteProfileDupeCheckerSettings(stored);

    TMergeSection section;
    {
        TfmMergeProfile dialog(&environment, &login, 0);
        dialog.LoadOptions(QStringLiteral("I"), &section);
        dialog.FormShow();
        QCheckBox *cards = dialog.SectionBox(QStringLiteral("chkCards"));
        ASSERT_NE(cards, nullptr);
        EXPECT_TRUE(cards->isChecked());
        // Cards were stored as on, so this click turns them off, and the next one turns groups on.
        // One change in each direction shows that both "N" and "Y" are written back.
        cards->click();
        dialog.SectionBox(QStringLiteral("chkGroups"))->click();
        dialog.rbInactive->click();
        dialog.btnOKClick();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    }
    EXPECT_FALSE(section.Cards);
    EXPECT_TRUE(section.Groups);
    EXPECT_TRUE(section.Remarks) << "no box: the stored value holds";
    EXPECT_EQ(section.AfterMerge, amInactive);
    EXPECT_EQ(storedFlag("MERGECARDS"), QStringLiteral("N"));
    EXPECT_EQ(storedFlag("MERGEGROUPS"), QStringLiteral("Y"));

    // The next merge opens with them, through the dialogs the tab uses; Cancel keeps nothing.
    SetKSPEnviron(&environment);
    auto dialogs = MakeDupeCheckDialogs();
    TMergeSection next;
    dupeWhenOpen<TfmMergeProfile>([](TfmMergeProfile &dialog) {
        EXPECT_FALSE(dialog.SectionBox(QStringLiteral("chkCards"))->isChecked());
        EXPECT_TRUE(dialog.SectionBox(QStringLiteral("chkGroups"))->isChecked());
        EXPECT_TRUE(dialog.rbInactive->isChecked());
        // Turns addresses off and then cancels. The stored flag must still be "Y" afterwards.
        dialog.SectionBox(QStringLiteral("chkAddresses"))->click();
        dialog.btnCancel->click();
    });
    EXPECT_FALSE(dialogs->RunMergeProfile(nullptr, QStringLiteral("I"), next));
    EXPECT_EQ(storedFlag("MERGEADDRESSES"), QStringLiteral("Y"));

    // An agent-only merge keeps its choices as well.
    dupeWhenOpen<TfmMergeProfile>([](TfmMergeProfile &dialog) {
        // Agents have no cards section, so this merge offers no box for it. The "N" stored for
        // cards by the first merge has to survive the OK, as the last check confirms.
        EXPECT_EQ(dialog.SectionBox(QStringLiteral("chkCards")), nullptr);
        dialog.SectionBox(QStringLiteral("chkAddresses"))->click();
        dialog.btnOK->click();
    });
    EXPECT_TRUE(dialogs->RunMergeProfile(nullptr, QStringLiteral("A"), next));
    SetKSPEnviron(nullptr);
    EXPECT_FALSE(next.Addresses);
    EXPECT_EQ(storedFlag("MERGEADDRESSES"), QStringLiteral("N"));
    EXPECT_EQ(storedFlag("MERGECARDS"), QStringLiteral("N"));
}

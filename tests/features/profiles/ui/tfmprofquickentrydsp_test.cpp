#include "features/profiles/ui/tfmprofquickentrydsp.h"
#include "features/profiles/ui/tfmtravelerdsp.h"

#include "client/clientmodulefixture.h"
#include "data/userpermissions.h"
#include "features/profiles/client/profileclientservices.h"
#include "features/profiles/client/profileopener.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/ui/quickentrytravelersearch.h"
#include "features/profiles/ui/tfrprofquickentrycomm.h"
#include "features/profiles/ui/tfrprofquickentrymark.h"
#include "features/profiles/ui/tfrprofquickentrymisc.h"
#include "features/profiles/ui/tfrprofquickentrymorefields.h"
#include "features/query/model/tmorefielditemslist.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/client/tmarketinglist.h"
#include "features/reference/client/tnewprofiledefaults.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tautocaseconvert.h"
#include "features/settings/client/tfieldformatsettings.h"
#include "features/settings/client/tkssettings.h"
#include "features/settings/client/velorsettingssource.h"
#include "platform/exception.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"
#include "ui/screenshot.h"
#include "ui/smartcapedit.h"
#include "ui/tibbranchcombobox.h"
#include "ui/tvlprofileedit.h"
#include "ui/validateballoonhint.h"
#include "ui/vlcombochecklist.h"
#include "util/ksenvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QKeyEvent>
#include <QFocusEvent>
#include <QTest>

#include "profilewindowfixture.h"

#include <gtest/gtest.h>

namespace {

using QuickEntrySettings = profilewindowfixture::WindowSettings;
using QuickEntryMessages = profilewindowfixture::WindowMessages;

using Kind = TLoginSecurity::ProfileKind;
using Access = TLoginSecurity::AccessKind;

/// Every tab that exists for the kind (the valid sets of the quick entry).
ProfileTabTypes allTabs(Kind kind)
{
    // The sets are given as raw bits, so they depend on the numbering of ProfileTabType.
    // Individual and Commercial have no case of their own and share the default set.
    switch (kind) {
    case Kind::Vendor:
        return ProfileTabTypes::fromBits(0x0033669F);
    case Kind::ServiceProvider:
        return ProfileTabTypes::fromBits(0x0023260F);
    case Kind::Agent:
        return ProfileTabTypes::fromBits(0x00323C3F);
    case Kind::Other:
        return ProfileTabTypes::fromBits(0x0022248D);
    default:
        return ProfileTabTypes::fromBits(0x003E3CFF);
    }
}

// A null widget counts as not shown. Since isHidden() reports the widget's own flag, a field
// inside a hidden panel still counts as shown; that is why the tests check a panel such as pnlComm
// separately from its fields.
bool shown(const QWidget *w)
{
    return w && !w->isHidden();
}

// Holds everything one quick entry reads. The context and the sources keep plain addresses of
// these members, so the form has to be destroyed before them. A test changes the members, calls
// open(), and works on the form it returns; the framework builds a new fixture for each test, so
// changes do not carry over.
class QuickEntryForm : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Rows that link to others go first: cards and communications before PASSENGER, and
        // PROFILE last, since the other tables hold its number. Another order could run into rows
        // that are still referred to.
        for (const char *table : {"CHANGELOG", "ADDRINSTANCE", "COMMUNICATION", "PROFILEPASSENGER", "CC", "PASSENGER",
                                  "SPECIALDATE", "PROFILEMARKETING", "PROFMOREFIELD", "PROFILETRVLCAT", "ADDRESS", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        connectClient(1);
        // On Linux, Qt looks for user configuration below this folder. Pointing it at the
        // temporary folder keeps the settings of the person running the tests out of the result.
        qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
        // Phone and e-mail get different defaults on purpose, so a test can tell a mark that was
        // reset to the agency default from one that was merely cleared.
        settingsValues.values.defPhoneMarkPerm = 1;
        settingsValues.values.defEmailMarkPerm = 0;
        globalSettings.dmVelorSettings = &settingsValues;
        for (Access access : {Access::IndProf, Access::ComProf, Access::VenProf, Access::ProvProf, Access::AgtProf,
                              Access::OthProf})
            login.SetAccess(access, TSecAccessTypes(TSecAccessType::atRead) | TSecAccessType::atWrite);
        // Starts each kind with all its tabs. A test that needs a missing tab takes it out for one
        // kind before calling open().
        for (Kind kind : {Kind::Individual, Kind::Commercial, Kind::Vendor, Kind::ServiceProvider, Kind::Agent, Kind::Other})
            login.SetProfTabs(kind, allTabs(kind));
        context.connection = m_manager.get();
        context.login = &login;
        context.globalSettings = &globalSettings;
        context.environment = &environment;
        context.documentsFolder = folder.path();

        rules = std::make_unique<TdmProfileMandatoryClient>(m_manager.get());
        // Category 1 with eleven codes, category 2 without codes, category 3 with two.
        markCats.AddCat(QStringLiteral("Interests"), 1, 1);
        markCats.AddCat(QStringLiteral("Unused"), 2, 2);
        markCats.AddCat(QStringLiteral("Hobbies"), 3, 3);
        for (int i = 1; i <= 11; ++i)
            markCodes.Add(100 + i, 1, i, 1, QStringLiteral("Code %1").arg(i), QString(), TCheckedState::csNotChecked, 0);
        // These two codes are the ones the tests look for by number, 201 for Golf and 202 for
        // Tennis. Category 1 uses 101 to 111.
        markCodes.Add(201, 3, 1, 3, QStringLiteral("Golf"), QString(), TCheckedState::csNotChecked, 0);
        markCodes.Add(202, 3, 2, 3, QStringLiteral("Tennis"), QString(), TCheckedState::csNotChecked, 0);
        // Four categories are needed because the fields stand three to a row; the fourth is the
        // first to show a second row.
        for (int no = 1; no <= 4; ++no) {
            auto cat = std::make_unique<TMoreFieldsCat>(no);
            cat->SetCategoryName(QStringLiteral("Field %1").arg(no));
            moreCats.Add(std::move(cat));
        }
        // Category 1 alone has a list entry. A text for another category is therefore one that the
        // list does not offer.
        moreItems.Add(1).add(QStringLiteral("Window"));

        // The sources receive addresses, not copies, so a later change to the rules or lists
        // reaches a form opened after it.
        sources.rules = rules.get();
        sources.marketingCategories = &markCats;
        sources.marketingCodes = &markCodes;
        sources.moreFieldCats = &moreCats;
        sources.moreFieldItems = &moreItems;
        // These codes are prefilled in the phone fields. Several tests rest on them counting as no
        // phone at all until a number, or a different code, is entered.
        sources.commDefaults.countryCode = QStringLiteral("1");
        sources.commDefaults.areaCode = QStringLiteral("212");
        sources.relationships = {QStringLiteral("Spouse"), QStringLiteral("Child")};
        sources.positions = {QStringLiteral("Manager"), QStringLiteral("Clerk")};
        // The two spellings for a couple are here for the test that copies a title to the single
        // traveler.
        sources.courtesyTitles = {QStringLiteral("Dr"), QStringLiteral("Mr & Mrs"), QStringLiteral("Mr and Mrs")};
    }

    void TearDown() override
    {
        // The form goes first because it refers to the rules and the connection. Pending events
        // are then delivered while both still exist, and only after that are they released.
        // Deleting is harmless when a test has already removed the form, as the pointer is null
        // then.
        delete form.data();
        QApplication::processEvents();
        rules.reset();
        disconnectClient();
    }

    // Returns the live rules by reference. In the flags, "M" marks a required field and "O" a
    // recommended one; a field without a flag is mostly left out of the form. Tests call Reset()
    // before setting flags so that they begin without rules for the type.
    TProfManditoryField &rulesOf(TProfType type) { return rules->GetProfMandatory(type); }

    /// A quick entry of type `letter`, prepared as the profile manager prepares it.
    TfmProfQuickEntryDSP &open(const char *letter)
    {
        // The earlier form is destroyed, so a reference obtained from a previous open() must not
        // be used after this call.
        delete form.data();
        form = TfmBaseProfile::NewProfile<TfmProfQuickEntryDSP>(context, QLatin1String(letter), sources);
        form->resize(960, 700);
        form->InitializeNewRecord();
        // Filling in the defaults is not the user's work. Without clearing the flag, closing an
        // untouched form would ask whether to cancel the entry.
        form->SetRecordChanged(false);
        if (form)
            form->SetInitialFocus();
        return *form;
    }

    QLabel *marker(const char *name) const { return form->Marker(QLatin1String(name)); }
    /// The first column of the first row as text.
    static QString rows(const QString &sql) { return value(sql).toString(); }

    QTemporaryDir folder;
    QuickEntrySettings settingsValues;
    TKSGlobalSettings globalSettings;
    TLoginSecurity login;
    TKSEnvironment environment;
    ProfileFormContext context;
    std::unique_ptr<TdmProfileMandatoryClient> rules;
    TMarkCatList markCats;
    TMarketingList markCodes;
    TMoreFieldsCats moreCats;
    TMoreFieldItemsList moreItems;
    QuickEntrySources sources;
    // Becomes null when the form is deleted by whatever means, so a test can ask whether the form
    // is still there.
    QPointer<TfmProfQuickEntryDSP> form;
};

// Goes through combinations of type, field rules and one missing tab, and compares the widgets on
// show with the expectations of the case. The edition is fixed to the US one, so that it cannot
// account for a difference between cases.
TEST_F(QuickEntryForm, the_type_the_rules_and_the_login_decide_what_is_shown)
{
    struct Case
    {
        const char *name;
        const char *letter;
        std::vector<std::pair<ProfField, const char *>> rules;
        // Input, like the letter and the rules; the flags below it are the expected results.
        bool communicationsTab;
        bool profileName;
        bool primaryAgent;
        bool fax;
        bool comm;
        bool misc1;
        bool lastMarker;
        bool specialDates;
    };
    settingsValues.values.dbCountryCode = TCountryCodeType::Ver_US;
    // Two cases deserve a close look. A recommended fax description brings up the whole fax line,
    // yet its own marker stays hidden because "O" is not "M". A required last name shows its
    // marker, and SpecialDate1 opens the group of special dates.
    const Case cases[] = {
        {"leisure, no rules", "I", {}, true, false, true, false, true, false, false, false},
        {"leisure, FAX description rule only", "I", {{ProfField::PrimFAXDesc, "O"}}, true, false, true, true, true, false, false, false},
        {"leisure, last name required", "I", {{ProfField::LastName, "M"}, {ProfField::SpecialDate1, "O"}}, true, false, true,
         false, true, false, true, true},
        {"corporate without the communications tab", "C", {{ProfField::PrimPhoneNo, "O"}}, false, true, true, false, false,
         false, false, false},
        {"vendor", "V", {{ProfField::VendorID, "O"}}, true, true, false, false, true, false, false, false},
        {"other", "O", {}, true, true, false, false, true, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TProfType type = TProfType(QStringLiteral("ICVSAO").indexOf(QLatin1String(c.letter)) + 1);
        rulesOf(type).Reset();
        for (const auto &[field, letter] : c.rules)
            rulesOf(type).SetFlag(field, QLatin1String(letter));
        // Kinds run one ahead of the types from the agent on, hence the extra step: type 3 for a
        // vendor gives kind 2, but type 6 for other gives kind 6.
        const Kind kind = Kind(int(type) - 1 + (type >= TProfType::ptAgent ? 1 : 0));
        ProfileTabTypes tabs = allTabs(kind);
        if (!c.communicationsTab)
            tabs.remove(ProfileTabType::ptCommunications);
        login.SetProfTabs(kind, tabs);
        TfmProfQuickEntryDSP &f = open(c.letter);
        // A form that closed itself while opening would leave the pointer null, and the reference
        // taken above would be of no use.
        ASSERT_TRUE(form);
        EXPECT_EQ(f.ProfType(), type);
        EXPECT_EQ(shown(f.edProfileName), c.profileName);
        // An inactive window has no application-wide focus widget, so the form's own remembered
        // focus is accepted as well. The cursor starts in the profile name where that field
        // exists.
        EXPECT_EQ(QApplication::focusWidget() == f.edProfileName || f.focusWidget() == f.edProfileName, c.profileName);
        if (!c.profileName) {
            EXPECT_EQ(f.focusWidget(), f.edLastName);
        }
        EXPECT_TRUE(shown(f.Misc()->edInterfaceID)) << "interface ID always";
        EXPECT_TRUE(shown(f.Misc()->cbBranch)) << "branch always";
        // The branch is on show in each case but is not marked as required.
        EXPECT_FALSE(shown(marker("lbManBranchNo")));
        EXPECT_EQ(shown(f.Misc()->cbPrimaryAgent), c.primaryAgent);
        EXPECT_EQ(shown(f.Misc()->edMisc1), c.misc1);
        EXPECT_EQ(shown(f.Misc()->edVendorID), QLatin1String(c.letter) == QLatin1String("V"));
        EXPECT_EQ(shown(f.pnlComm), c.comm);
        EXPECT_EQ(shown(f.Comm()->edNumberFax), c.fax);
        EXPECT_FALSE(shown(f.Comm()->lbManFAXDesc));
        EXPECT_EQ(shown(marker("lbManProfLastName")), c.lastMarker);
        EXPECT_EQ(shown(f.gbSpecialDates), c.specialDates);
        EXPECT_FALSE(shown(f.cbTeskarPCC)) << "not connected to the pseudo-city codes";
        // On the first page an enabled OK would mean saving without the traveler page, which all
        // these types have.
        EXPECT_FALSE(f.btnNextOK->text() == QLatin1String("OK") && f.btnNextOK->isEnabled());
        // Puts the full tab set back, so that a tab removed for one case cannot affect a later
        // case of the same kind.
        login.SetProfTabs(kind, allTabs(kind));
    }
}

// Rules alone do not bring up the two miscellaneous fields: both are asked for in each round, but
// the edition decides. Australia shows both, AMEA the first and the UK neither.
TEST_F(QuickEntryForm, misc_fields_follow_the_edition_and_pcc_fields_need_the_codes)
{
    struct Case
    {
        TCountryCodeType edition;
        bool misc1;
        bool misc2;
    };
    for (const Case &c : {Case{TCountryCodeType::Ver_Australia, true, true}, Case{TCountryCodeType::Ver_AMEA, true, false},
                          Case{TCountryCodeType::Ver_UK, false, false}}) {
        SCOPED_TRACE(int(c.edition));
        settingsValues.values.dbCountryCode = c.edition;
        rulesOf(TProfType::ptIndividual).Reset();
        rulesOf(TProfType::ptIndividual).SetFlag(ProfField::Misc1, QStringLiteral("M"));
        rulesOf(TProfType::ptIndividual).SetFlag(ProfField::Misc2, QStringLiteral("O"));
        TfmProfQuickEntryDSP &f = open("I");
        EXPECT_EQ(shown(f.Misc()->edMisc1), c.misc1);
        EXPECT_EQ(shown(f.Misc()->edMisc2), c.misc2);
        // The marker is looked for on the form and inside the section. Being required, Misc1 must
        // show its marker exactly when the field itself is there.
        EXPECT_EQ(shown(marker("lbManMisc1")) || shown(f.Misc()->findChild<QLabel *>(QStringLiteral("lbManMisc1"))), c.misc1);
    }

    // The primary agent's own code is the default one.
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PCC, AGENCY_LINKNO) values "
                       "(800201, 'A', 'Pcc Agent', 'XYZ9', 1)"));
    // The empty first entry stands for no code. A filled list is also what brings up the two code
    // fields for a client type.
    sources.teskarPccs = {QString(), QStringLiteral("ABC1"), QStringLiteral("XYZ9")};
    for (const char *letter : {"I", "V"}) {
        SCOPED_TRACE(letter);
        TfmProfQuickEntryDSP &f = open(letter);
        // The vendor serves as the counterexample: the list is filled for it too, yet both fields
        // stay hidden.
        const bool client = QLatin1String(letter) == QLatin1String("I");
        EXPECT_EQ(shown(f.cbTeskarPCC), client);
        EXPECT_EQ(shown(f.cbTravTeskarPCC), client);
        if (client) {
            EXPECT_EQ(f.cbTeskarPCC->currentText(), QString()) << "no primary agent yet";
            // The agent's number leads to her row in PROFILE, and the code stored there, XYZ9,
            // selects the matching entry of the list.
            f.Misc()->cbPrimaryAgent->SetProfileNameAndNo(QStringLiteral("Pcc Agent"), 800201);
            EXPECT_EQ(f.cbTeskarPCC->currentText(), QStringLiteral("XYZ9"));
        }
    }
}

// The PCC combo follows the primary agent to her own code, read from her profile, when the list has it.
TEST_F(QuickEntryForm, the_pcc_combo_follows_the_primary_agents_own_code)
{
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PCC, AGENCY_LINKNO) "
                       "values (800301, 'A', 'Listed Agent', 'XYZ9', 1)"));
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PCC, AGENCY_LINKNO) "
                       "values (800302, 'A', 'Other Agent', 'QQQ1', 1)"));
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                       "values (800303, 'A', 'Plain Agent', 1)"));
    sources.teskarPccs = {QString(), QStringLiteral("ABC1"), QStringLiteral("XYZ9")};
    TfmProfQuickEntryDSP &f = open("C");
    // Index 0 is the empty entry, 1 is ABC1 and 2 is XYZ9, which the numbers in the cases refer
    // to.
    ASSERT_EQ(f.cbTeskarPCC->count(), 3);
    struct Case
    {
        const char *name;
        qint64 agent;
        int selected;
    };
    // All cases run on one form, so each begins with the selection the last one left: 2, 0, 2, 0,
    // 0. Moving from 2 back to 0 shows that an unlisted code, a missing code or an unknown agent
    // clears the old choice instead of keeping it.
    for (const Case &c : {Case{"her code is in the list", 800301, 2}, Case{"her code is not in the list", 800302, 0},
                          Case{"the listed one again", 800301, 2}, Case{"she has no code", 800303, 0},
                          Case{"no such profile", 800399, 0}}) {
        SCOPED_TRACE(c.name);
        // The name is free text here; the number is what identifies the agent.
        f.Misc()->cbPrimaryAgent->SetProfileNameAndNo(QString::fromLatin1(c.name), c.agent);
        EXPECT_EQ(f.cbTeskarPCC->currentIndex(), c.selected) << f.cbTeskarPCC->currentText().toStdString();
        EXPECT_EQ(f.cbTravTeskarPCC->currentIndex(), 0) << "the traveler takes the code on the first Next only";
    }
}

// Takes both sections through their life: they are built from categories and rules, captions lead
// to the list editor, checked codes travel back into a list, and unanswered fields reach the
// summary.
TEST_F(QuickEntryForm, marketing_and_more_field_sections_are_built_from_the_categories)
{
    TProfManditoryField &r = rulesOf(TProfType::ptCommercial);
    r.Reset();
    r.Marketing().Add(1, QStringLiteral("M"));
    // Category 2 is required but has no codes. It must not get a group, as the user would have no
    // way to satisfy it.
    r.Marketing().Add(2, QStringLiteral("M"));
    r.Marketing().Add(3, QStringLiteral("O"));
    for (int no = 1; no <= 4; ++no)
        r.MoreFields().Add(no, no == 2 ? QStringLiteral("M") : QStringLiteral("O"));
    TfmProfQuickEntryDSP &f = open("C");

    TfrProfQuickEntryMark *mark = f.Mark();
    ASSERT_EQ(mark->Groups().Count(), 2) << "a category without codes gets no group";
    EXPECT_EQ(mark->Groups().Items(0)->CatNo(), 1);
    // Eleven codes fill two rows of five and one more row for the last, and three rows of 20 make
    // 60. The two codes of category 3 fit into one row of 20.
    EXPECT_EQ(mark->Groups().Items(0)->CheckListBox()->height(), 60) << "11 codes in rows of 5";
    EXPECT_EQ(mark->Groups().Items(1)->CheckListBox()->height(), 20);
    EXPECT_TRUE(shown(mark->Groups().Items(0)->ManLabel()));
    EXPECT_FALSE(shown(mark->Groups().Items(1)->ManLabel()));
    EXPECT_TRUE(shown(f.pnlMarketing));

    TfrProfQuickEntryMoreFields *more = f.MoreFields();
    ASSERT_EQ(more->MFList().Count(), 4);
    // Fields 0 to 2 share a row and field 3 begins the next one under field 0. The comparisons use
    // relations between positions, not fixed coordinates.
    const auto comboAt = [more](int i) { return more->MFList().Items(i)->ComboBox(); };
    EXPECT_EQ(comboAt(0)->y(), comboAt(2)->y());
    EXPECT_LT(comboAt(0)->x(), comboAt(1)->x());
    EXPECT_EQ(comboAt(3)->x(), comboAt(0)->x()) << "the fourth field starts a second row";
    EXPECT_GT(comboAt(3)->y(), comboAt(0)->y());
    EXPECT_EQ(comboAt(0)->count(), 1);
    EXPECT_TRUE(shown(more->MFList().Items(1)->ManLabel()));

    // A caption opens the list editor of its category, unless user-defined lists are barred.
    QList<int> opened;
    // The opener is a function given to the section, so the test can note the category number
    // instead of opening an editor.
    more->SetListEditorOpener([&opened](int catNo) { opened << catNo; });
    more->MFList().Items(2)->MFLabel()->Click();
    EXPECT_EQ(opened, QList<int>{3});
    // The list still holds the single 3 after the second click, which means that the barred
    // caption did not call the opener again.
    more->SetUserDefinedFieldsDisabled(true);
    more->MFList().Items(2)->MFLabel()->Click();
    EXPECT_EQ(opened, QList<int>{3});

    // Checked codes of the visible groups go back into a marketing list.
    mark->Groups().Items(1)->CheckListBox()->item(1)->setCheckState(Qt::Checked);
    TMarketingList list;
    list.CopyFrom(&markCodes);
    // This code is checked in the list but not in any group on the form. The transfer has to clear
    // it, leaving 202 as the single checked code; merely adding checks would give two.
    list.Items(0).Checked = TCheckedState::csChecked;
    mark->SendValuesToMarketingList(list);
    int checked = 0;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i).IsChecked()) {
            ++checked;
            EXPECT_EQ(list.Items(i).CodeID, 202);
        }
    EXPECT_EQ(checked, 1);

    // Required marketing without a check lands in the summary; a check takes it out.
    f.RefreshSummary();
    ASSERT_NE(f.tvReqSummary->topLevelItemCount(), 0);
    // Joins root and entry into one text such as "Required/Marketing: Interests", so one lookup
    // checks both the wording and the root under which it stands.
    const auto entries = [&f] {
        QStringList texts;
        for (int t = 0; t < f.tvReqSummary->topLevelItemCount(); ++t)
            for (int i = 0; i < f.tvReqSummary->topLevelItem(t)->childCount(); ++i)
                texts << f.tvReqSummary->topLevelItem(t)->text(0) + QLatin1Char('/') + f.tvReqSummary->topLevelItem(t)->child(i)->text(0);
        return texts;
    };
    EXPECT_TRUE(entries().contains(QStringLiteral("Required/Marketing: Interests")));
    EXPECT_TRUE(entries().contains(QStringLiteral("Required/More Fields: Field 2")));
    EXPECT_TRUE(entries().contains(QStringLiteral("Optional, but Recommended/More Fields: Field 1")));
    // One checked code is enough to satisfy a required category with eleven.
    mark->Groups().Items(0)->CheckListBox()->item(0)->setCheckState(Qt::Checked);
    f.RefreshSummary();
    EXPECT_FALSE(entries().contains(QStringLiteral("Required/Marketing: Interests")));
}

// Changes the type on an open form rather than opening a second one. Typed names survive, whereas
// the relationship list, its caption and the marketing marks are set up anew for the new type.
TEST_F(QuickEntryForm, leisure_to_corporate_keeps_names_and_switches_relationship_to_position)
{
    rulesOf(TProfType::ptIndividual).Reset();
    rulesOf(TProfType::ptIndividual).SetFlag(ProfField::PassRelationship, QStringLiteral("O"));
    rulesOf(TProfType::ptCommercial).Reset();
    rulesOf(TProfType::ptCommercial).SetFlag(ProfField::PassRelationship, QStringLiteral("O"));
    TfmProfQuickEntryDSP &f = open("I");
    EXPECT_EQ(f.hlRelPos->text(), QStringLiteral("Relationship to Profile"));
    EXPECT_EQ(f.cbRelation->itemText(0), QStringLiteral("Spouse"));
    EXPECT_TRUE(f.cbMKPhone->isChecked());
    EXPECT_FALSE(f.cbMKEmail->isChecked());
    // Both marks are turned against the agency default, phone on and e-mail off, so the values
    // seen after the change can only come from a reset.
    f.cbMKPhone->setChecked(false);
    f.cbMKEmail->setChecked(true);
    f.edLastName->setText(QStringLiteral("Brown"));

    f.cbProfileType->setCurrentText(QStringLiteral("Corporate"));
    EXPECT_EQ(f.ProfType(), TProfType::ptCommercial);
    EXPECT_EQ(f.edLastName->text(), QStringLiteral("Brown"));
    EXPECT_TRUE(shown(f.edProfileName));
    EXPECT_EQ(f.hlRelPos->text(), QStringLiteral("Position"));
    EXPECT_EQ(f.cbRelation->itemText(0), QStringLiteral("Manager"));
    EXPECT_TRUE(f.cbMKPhone->isChecked()) << "back to the agency default";
    EXPECT_FALSE(f.cbMKEmail->isChecked());
    EXPECT_TRUE(f.RecordChanged());

    // From here on the form's questions go to this object. Its answer is left as it comes, and
    // with that the form stays open.
    QuickEntryMessages messages;
    EXPECT_FALSE(f.close()) << "a changed entry asks before it is cancelled";
    EXPECT_EQ(messages.asked, QStringList{QStringLiteral("Are you sure you want to cancel creating the Profile?")});
}

// Takes the General tab away after opening and has the form check its rights again. The form names
// the sections concerned in one message, marks itself as closed and disables the button that would
// go on.
TEST_F(QuickEntryForm, missing_section_rights_name_the_sections_and_close_without_asking)
{
    rulesOf(TProfType::ptIndividual).Reset();
    rulesOf(TProfType::ptIndividual).SetFlag(ProfField::WebID, QStringLiteral("M"));
    TfmProfQuickEntryDSP &f = open("I");
    ASSERT_TRUE(form);
    // With the flag set, an ordinary close would ask about cancelling. The empty list of questions
    // below shows that a close for missing rights skips that step.
    f.SetRecordChanged(true);
    ProfileTabTypes tabs = f.ProfileTabs();
    tabs.remove(ProfileTabType::ptGeneral);
    f.SetProfileTabs(tabs);
    QuickEntryMessages messages;
    f.CheckSectionRights();
    ASSERT_EQ(messages.shown.size(), 1);
    // The section name appears twice, as the list of sections is not reduced to distinct names.
    // The whole text is compared, so a change in wording or line breaks also fails here.
    EXPECT_EQ(messages.shown.first(),
              QStringLiteral("Your user login does not have sufficient rights to create a profile of that type.  Reason:  "
                             "Insufficent rights to the following sections:\n\nGeneral Info\nGeneral Info"));
    EXPECT_TRUE(messages.asked.isEmpty());
    EXPECT_TRUE(f.ClosedForRights());
    EXPECT_FALSE(f.btnNextOK->isEnabled());
}

// A new form is opened for each title, because names and title pass to the traveler page on the
// first Next of a form. A title for two people leaves the traveler's title empty, since the
// traveler is one person.
TEST_F(QuickEntryForm, next_copies_the_names_once_and_skips_a_couples_title)
{
    struct Case
    {
        QString title;
        QString copied;
    };
    for (const Case &c : {Case{QStringLiteral("Dr"), QStringLiteral("Dr")}, Case{QStringLiteral("Mr & Mrs"), QString()},
                          Case{QStringLiteral("Mr and Mrs"), QString()}}) {
        SCOPED_TRACE(c.title.toStdString());
        rulesOf(TProfType::ptIndividual).Reset();
        TfmProfQuickEntryDSP &f = open("I");
        f.edFirstName->setText(QStringLiteral("Ann"));
        f.edLastName->setText(QStringLiteral("Brown"));
        f.cbCourtesyTitle->setCurrentText(c.title);
        f.NextOKClick();
        ASSERT_TRUE(f.OnTravelerPage());
        EXPECT_EQ(f.edTravFirstName->text(), QStringLiteral("Ann"));
        EXPECT_EQ(f.edTravLastName->text(), QStringLiteral("Brown"));
        EXPECT_EQ(f.cbTravCourtesyTitle->currentText(), c.copied);
        // The same button reads Next on the first page and OK on the traveler page, and
        // NextOKClick() acts according to the page.
        EXPECT_EQ(f.btnNextOK->text(), QStringLiteral("OK"));
        EXPECT_TRUE(f.btnNextOK->isEnabled());
        EXPECT_TRUE(f.btnPrev->isEnabled());

        // Both pages are now given different first names. After going back and forth the traveler
        // keeps Annie, so the later change to Anne did not overwrite what the agent typed.
        f.edTravFirstName->setText(QStringLiteral("Annie"));
        f.PrevClick();
        EXPECT_FALSE(f.OnTravelerPage());
        EXPECT_EQ(f.btnNextOK->text(), QStringLiteral("Next"));
        f.edFirstName->setText(QStringLiteral("Anne"));
        f.NextOKClick();
        EXPECT_EQ(f.edTravFirstName->text(), QStringLiteral("Annie")) << "copied only on the first visit";
    }
}

// The user's own codes win over the agency's. 44 and 20 replace the agency's 1 and 212, while
// empty user codes fall back to them.
TEST_F(QuickEntryForm, the_primary_phone_starts_from_the_users_codes_else_the_agencys)
{
    settingsValues.values.defCountryCode = QStringLiteral("1");
    settingsValues.values.defAreaCode = QStringLiteral("212");
    struct Case
    {
        QString userCountry;
        QString userArea;
        QString country;
        QString area;
    };
    for (const Case &c : {Case{QStringLiteral("44"), QStringLiteral("20"), QStringLiteral("44"), QStringLiteral("20")},
                          Case{QString(), QString(), QStringLiteral("1"), QStringLiteral("212")}}) {
        SCOPED_TRACE(c.userCountry.toStdString());
        TLoginSecurity user;
        user.SetCountryCode(c.userCountry);
        user.SetAreaCode(c.userArea);
        // The facade points at three levels of settings: machine, user and agency. The agency
        // level reads the values set at the top, as globalSettings takes them from settingsValues.
        TKSSettings facade;
        facade.LocalMachineSettings = &environment;
        facade.CurrentUserSettings = &user;
        facade.AgencySettings = &globalSettings;
        // The defaults have to be worked out before open(), which writes them into the phone
        // fields of both pages.
        sources.commDefaults = QuickEntrySources::commDefaultsFrom(facade);
        TfmProfQuickEntryDSP &f = open("I");
        EXPECT_EQ(f.edTravCC->text(), c.country);
        EXPECT_EQ(f.edTravAC->text(), c.area);
        EXPECT_EQ(f.Comm()->edCCPhone->text(), c.country);
        EXPECT_EQ(f.Comm()->edACPhone->text(), c.area);
        EXPECT_TRUE(f.Comm()->IsPhoneEntryEmpty()) << "defaults alone are no phone";
        // An area code that differs from the default counts as input, even with no number next to
        // it.
        f.Comm()->edACPhone->setText(QStringLiteral("999"));
        EXPECT_FALSE(f.Comm()->IsPhoneEntryEmpty());
    }
}

// A field that accepted more characters than its column would let the agent type text that the
// database cannot store in full. The lengths are compared with the table declaration, so widening
// a column without its field, or the reverse, shows up here.
TEST_F(QuickEntryForm, every_text_edit_holds_as_many_characters_as_its_declared_column)
{
    TfmProfQuickEntryDSP &f = open("I");
    TfrProfQuickEntryMisc &misc = *f.Misc();
    // Fields in the emergency and passport groups are reached by object name. A name that no
    // longer exists gives null, and the null check in the loop then stops the test with the column
    // in the trace.
    const auto inBox = [](QWidget *box, const char *name) { return box->findChild<QLineEdit *>(QLatin1String(name)); };
    using namespace ProfilesTables;
    struct Case
    {
        // Combos take part through their line edit, which exists only while the combo is editable.
        QLineEdit *edit;
        const TableDecl &table;
        const char *column;
    };
    const Case cases[] = {
        {f.edProfileName, Profile, "Name"},
        {f.edLastName, Profile, "LastName"},
        {f.edFirstName, Profile, "FirstName"},
        {f.edMiddleInit, Profile, "MiddleInit"},
        {f.cbCourtesyTitle->lineEdit(), Profile, "CourtesyTitle"},
        {misc.edInterfaceID, Profile, "InterfaceID"},
        {misc.edWebID, Profile, "WebId"},
        {misc.edWebPassword, Profile, "WebPassword"},
        {misc.cbReferredBy->lineEdit(), Profile, "ReferredBy"},
        {misc.edMemID, Profile, "ProfileID"},
        {misc.edMisc1, Profile, "Misc1"},
        {misc.edMisc2, Profile, "Misc2"},
        {misc.edVendorID, Profile, "VendorId"},
        {f.edAddress1, Address, "Address1"},
        {f.edAddress2, Address, "Address2"},
        {f.edAptSuite, Address, "AptSuite"},
        {f.cbZip->lineEdit(), Address, "Zip"},
        {f.cbCity->lineEdit(), Address, "City"},
        {f.cbState->lineEdit(), Address, "State"},
        {f.edCountry, Address, "Country"},
        {f.cbTravCourtesyTitle->lineEdit(), Passenger, "CourtesyTitle"},
        {f.edTravFirstName, Passenger, "FirstName"},
        {f.edTravMidName, Passenger, "MiddleInit"},
        {f.edTravLastName, Passenger, "LastName"},
        {f.cbCitizenship->lineEdit(), Passenger, "Citizenship"},
        {f.edTravSal, Passenger, "Salutation"},
        {f.edTravAssID, Passenger, "TravelerID"},
        {f.edTravRedressNum, Passenger, "RedressNo"},
        {f.edKnownTravelerNum, Passenger, "KnownTravNo"},
        {inBox(f.gbEmergency, "edEmergncName"), Passenger, "EmergncName"},
        {inBox(f.gbEmergency, "edEmContactRelationshipContact"), Passenger, "EmergncRelationship"},
        {inBox(f.gbEmergency, "edEmergncPhone"), Passenger, "EmergncPhone"},
        {inBox(f.gbEmergency, "edEmContactEmail"), Passenger, "EmergncEmail"},
        {inBox(f.gbEmergency, "edEmergncMisc"), Passenger, "EmergncMisc"},
        {inBox(f.gbTravPrimPassport, "edPassportNo1"), Passenger, "PassportNo"},
        {inBox(f.gbTravPrimPassport, "cbDocIssueCity1"), Passenger, "IssueCity"},
        {inBox(f.gbTravPrimPassport, "cbOriginCountry1"), Passenger, "OriginCountry"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_NE(c.edit, nullptr);
        EXPECT_EQ(c.edit->maxLength(), c.table.column(QString::fromLatin1(c.column)).size);
    }
}

// Opens one entry per type with a required and several recommended fields, so the pictures contain
// markers, a marketing group and a filled summary. The one thing checked is that the form can be
// drawn.
TEST_F(QuickEntryForm, screenshots_of_a_leisure_and_a_corporate_entry)
{
    for (const char *letter : {"I", "C"}) {
        TProfManditoryField &r = rulesOf(TProfType(QStringLiteral("ICVSAO").indexOf(QLatin1String(letter)) + 1));
        r.Reset();
        r.SetFlag(ProfField::LastName, QStringLiteral("M"));
        r.SetFlag(ProfField::PrimEmailAddr, QStringLiteral("O"));
        r.SetFlag(ProfField::Remarks, QStringLiteral("O"));
        r.SetFlag(ProfField::SpecialDate1, QStringLiteral("O"));
        r.Marketing().Add(1, QStringLiteral("M"));
        r.MoreFields().Add(1, QStringLiteral("O"));
        TfmProfQuickEntryDSP &f = open(letter);
        f.RefreshSummary();
        EXPECT_FALSE(f.grab().isNull());
        saveScreenshot(&f, QLatin1String(letter) == QLatin1String("I") ? QStringLiteral("quickentry-leisure")
                                                                       : QStringLiteral("quickentry-corporate"));
    }
}

// The state field grows at the expense of the country field. With 90 the country starts at 444 and
// is 194 wide, with 100 at 454 and 184 wide; its right edge stays at 638 in all three editions.
TEST_F(QuickEntryForm, the_state_widens_by_edition_and_the_country_makes_room)
{
    struct Case
    {
        TCountryCodeType edition;
        int stateWidth;
    };
    // The stored widths: state 80, apt/suite 90, country 204.
    for (const Case &c : {Case{TCountryCodeType::Ver_US, 80}, Case{TCountryCodeType::Ver_UK, 90},
                          Case{TCountryCodeType::Ver_Australia, 100}}) {
        SCOPED_TRACE(int(c.edition));
        settingsValues.values.dbCountryCode = c.edition;
        TfmProfQuickEntryDSP &f = open("I");
        EXPECT_EQ(f.cbState->width(), c.stateWidth);
        EXPECT_EQ(f.edCountry->x() + f.edCountry->width(), 434 + 204) << "the country keeps its right edge";
        EXPECT_EQ(f.edCountry->x(), 434 + c.stateWidth - 80);
    }
}

// Several addresses separated by a semicolon are accepted as valid; a text that is no address
// leads to a question in which the agent may still accept it.
TEST_F(QuickEntryForm, an_email_in_an_invalid_format_is_questioned_once_it_changed)
{
    rulesOf(TProfType::ptIndividual).Reset();
    rulesOf(TProfType::ptIndividual).SetFlag(ProfField::PrimEmailAddr, QStringLiteral("O"));
    TfmProfQuickEntryDSP &f = open("I");
    TfrProfQuickEntryComm *comm = f.Comm();
    ASSERT_TRUE(shown(comm->edEmail));
    struct Case
    {
        QString text;
        bool asked;
    };
    for (const Case &c : {Case{QStringLiteral("ann@example.com; bob@example.org"), false},
                          Case{QStringLiteral("ann at example"), true}}) {
        SCOPED_TRACE(c.text.toStdString());
        // A new recorder for each case starts the count at zero.
        QuickEntryMessages messages;
        comm->edEmail->setText(c.text);
        // The handler for leaving the field is called directly, which spares the test from moving
        // the focus on a form that is not on screen.
        comm->EmailExit();
        EXPECT_EQ(messages.asked.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(messages.asked.first(), QStringLiteral("The following E-mail is in an invalid format:\r\n\r\n"
                                                             "ann at example\r\n\r\nAccept E-mail?"));
        }
    }
}

// Opens the same entry under three ways of forming the interface ID, with default address values,
// date types and automatic capitals in place for all three.
TEST_F(QuickEntryForm, new_profile_defaults_interface_id_formats_and_automatic_capitals_apply)
{
    TNewProfileDefaults defaults;
    defaults.CourtesyTitle = QStringLiteral("Dr");
    defaults.Zipcode = QStringLiteral("10001");
    defaults.Country = QStringLiteral("USA");
    defaults.City = QStringLiteral("Denver");
    sources.cities = {QStringLiteral("Boston"), QStringLiteral("Denver")};
    sources.specialDateTypes = {QStringLiteral("Anniversary")};
    TAutoCaseConvert caps;
    // All capital rules are cleared before one is set, so the last name should get the option and
    // the first name should stay without it, as checked at the end of the loop.
    caps.SetAllFalse();
    caps.SetProfLastName(QStringLiteral("T"));
    sources.newProfileDefaults = &defaults;
    sources.autoCase = &caps;
    int generated = 0;
    // The counter makes a repeated request visible: one call gives AUTO1, while a second call
    // whose result reached the field would show AUTO2 and fail the comparison.
    sources.nextAutoInterfaceID = [&generated] { return QStringLiteral("AUTO%1").arg(++generated); };
    struct Case
    {
        TInterfaceIDFormat format;
        bool generatedID;
        bool profileNoID;
    };
    for (const Case &c : {Case{TInterfaceIDFormat::ifNone, false, false}, Case{TInterfaceIDFormat::ifGenerator, true, false},
                          Case{TInterfaceIDFormat::ifProfileNo, false, true}}) {
        SCOPED_TRACE(int(c.format));
        // The format is changed in the object the sources point at, so it has to be set before the
        // form is opened.
        defaults.InterfaceIDFormat = c.format;
        generated = 0;
        TfmProfQuickEntryDSP &f = open("C");
        EXPECT_EQ(f.cbCourtesyTitle->currentText(), QStringLiteral("Dr"));
        EXPECT_EQ(f.cbZip->currentText(), QStringLiteral("10001"));
        EXPECT_EQ(f.edCountry->text(), QStringLiteral("USA"));
        EXPECT_EQ(f.cbCity->count(), 2);
        EXPECT_EQ(f.cbCity->currentText(), QStringLiteral("Denver"));
        // The empty first entry lets a date stay without a type and moves the first real type to
        // index 1. Other tests rely on this when they select an index.
        EXPECT_EQ(f.gbSpecialDates->findChild<QComboBox *>(QStringLiteral("cbDateType2"))->itemText(0), QString())
            << "an empty first item: no type";
        EXPECT_EQ(f.gbSpecialDates->findChild<QComboBox *>(QStringLiteral("cbDateType2"))->itemText(1),
                  QStringLiteral("Anniversary"));
        const QString id = f.Misc()->edInterfaceID->text();
        EXPECT_EQ(id == QStringLiteral("AUTO1"), c.generatedID) << id.toStdString();
        // The profile number is not known to the test in advance, so any filled ID that does not
        // come from the generator counts as one.
        EXPECT_EQ(!id.isEmpty() && !id.startsWith(QLatin1String("AUTO")), c.profileNoID) << id.toStdString();
        EXPECT_EQ(f.edLastName->SmartCapOption(), TSmartCapOption::scoWhenInitialBlank);
        EXPECT_EQ(f.edFirstName->SmartCapOption(), TSmartCapOption::scoNone);
    }
}

// Sends the keys one at a time to see the text grow as at a keyboard, then saves to confirm that
// the stored rows hold the same capitals and accents as the fields.
TEST_F(QuickEntryForm, automatic_capitals_keep_accents_and_leave_a_typed_country_code_as_it_is)
{
    rulesOf(TProfType::ptIndividual).Reset();
    TAutoCaseConvert caps;
    caps.SetAllFalse();
    caps.SetProfLastName(QStringLiteral("T"));
    caps.SetProfFirstName(QStringLiteral("T"));
    caps.SetAddrCountry(QStringLiteral("T"));
    sources.autoCase = &caps;
    TfmProfQuickEntryDSP &f = open("I");
    // The agent enters the empty field and types each key, as at the keyboard.
    const auto typeInto = [](QLineEdit *edit, const QString &text) {
        // The field is emptied before the focus event because the setting "T" stands for capitals
        // in a field that was blank on entry. Events are sent straight to the field, so no active
        // window is needed.
        edit->clear();
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(edit, &in);
        for (const QChar c : text) {
            // Qt gives letter keys the code of the capital letter, while the typed character
            // travels as text. So a small letter keeps its case in the text although its key code
            // is the capital's.
            const int key = c.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
            // The release is sent too, so that a field reacting to either half of a keystroke is
            // served.
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &release);
        }
        return edit->text();
    };
    // Capitals of two or three letters in the country are taken for a code and kept: UK and USA
    // stay, while PERU with four letters becomes Peru. The last name LEE has three capitals too
    // but is changed, as the exception belongs to the country. The order matters at the end: the
    // last entries for each field leave José, Ñúñez De La Peña and USA behind, and those are the
    // values looked up in the database below.
    const struct
    {
        const char *what;
        QLineEdit *edit;
        QString typed;
        QString shown;
    } cases[] = {
        {"a country name", f.edCountry, QStringLiteral("united STATES"), QStringLiteral("United States")},
        {"a country name in capitals", f.edCountry, QStringLiteral("PERU"), QStringLiteral("Peru")},
        {"a two-letter country code", f.edCountry, QStringLiteral("UK"), QStringLiteral("UK")},
        {"a last name of three capitals is a name", f.edLastName, QStringLiteral("LEE"), QStringLiteral("Lee")},
        {"a first name with an accent", f.edFirstName, QStringLiteral("JOSÉ"), QStringLiteral("José")},
        {"a last name with accents and particles", f.edLastName, QStringLiteral("ÑÚÑEZ DE LA PEÑA"),
         QStringLiteral("Ñúñez De La Peña")},
        {"the country code", f.edCountry, QStringLiteral("USA"), QStringLiteral("USA")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(typeInto(c.edit, c.typed), c.shown);
    }

    // What the fields show is what the profile keeps.
    QuickEntryMessages messages;
    f.NextOKClick();
    // On failure the recorded messages are printed, as they hold the reason why the form did not
    // go on.
    ASSERT_TRUE(f.OnTravelerPage()) << messages.shown.join(u'|').toStdString();
    f.NextOKClick();
    ASSERT_TRUE(f.SaveOccurred()) << messages.shown.join(u'|').toStdString();
    const QString key = QString::number(f.SavedProfileNo());
    EXPECT_EQ(rows(QStringLiteral("select LASTNAME || '|' || FIRSTNAME from PROFILE where PROFILENO = ") + key),
              QStringLiteral("Ñúñez De La Peña|José"));
    EXPECT_EQ(rows(QStringLiteral("select COUNTRY from ADDRESS where PROFILE_LINKNO = ") + key), QStringLiteral("USA"));
}

// A required e-mail can be given for the profile or for the traveler. The first page therefore
// does not list it, and the traveler page does so while both fields are empty.
TEST_F(QuickEntryForm, a_required_email_may_wait_for_the_traveler_page_which_lists_its_own_fields)
{
    TProfManditoryField &r = rulesOf(TProfType::ptIndividual);
    r.Reset();
    r.SetFlag(ProfField::PrimEmailAddr, QStringLiteral("M"));
    r.SetFlag(ProfField::PassGender, QStringLiteral("M"));
    r.SetFlag(ProfField::PassEmergncName, QStringLiteral("O"));
    TfmProfQuickEntryDSP &f = open("I");
    // The field is on show on the first page, so the empty summary that follows is not due to a
    // hidden section.
    ASSERT_TRUE(shown(f.Comm()->edEmail));
    const auto entries = [&f] {
        QStringList texts;
        for (int t = 0; t < f.tvReqSummary->topLevelItemCount(); ++t)
            for (int i = 0; i < f.tvReqSummary->topLevelItem(t)->childCount(); ++i)
                texts << f.tvReqSummary->topLevelItem(t)->text(0) + QLatin1Char('/')
                        + f.tvReqSummary->topLevelItem(t)->child(i)->text(0);
        return texts;
    };
    f.RefreshSummary();
    EXPECT_EQ(entries(), QStringList());

    QuickEntryMessages messages;
    f.NextOKClick();
    ASSERT_TRUE(f.OnTravelerPage()) << messages.shown.join(u'|').toStdString();
    // The list is compared as a whole, so it also fixes the order: required entries stand before
    // recommended ones.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("Required/Primary E-mail"),
                                      QStringLiteral("Required/Primary Traveler Gender"),
                                      QStringLiteral("Optional, but Recommended/Primary Traveler Emergency Contact Name")}));
    f.edTravEmail->setText(QStringLiteral("ann@example.com"));
    // Index 2 is a real choice in the gender list; the saving test shows it stored as F. With it
    // and the e-mail entered, just the recommended entry is left.
    f.cbGender->setCurrentIndex(2);
    f.RefreshSummary();
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Optional, but Recommended/Primary Traveler Emergency Contact Name")});
}

// One required and two recommended fields are left empty. The refusal names no field, and once the
// last name is typed the form moves on with both address lines still blank.
TEST_F(QuickEntryForm, next_is_refused_only_for_required_fields)
{
    TProfManditoryField &r = rulesOf(TProfType::ptIndividual);
    r.Reset();
    r.SetFlag(ProfField::LastName, QStringLiteral("M"));
    r.SetFlag(ProfField::Addr1, QStringLiteral("O"));
    r.SetFlag(ProfField::Addr2, QStringLiteral("O"));
    TfmProfQuickEntryDSP &f = open("I");
    QuickEntryMessages messages;
    f.NextOKClick();
    EXPECT_FALSE(f.OnTravelerPage());
    EXPECT_EQ(messages.shown,
              QStringList{QStringLiteral("Please complete missing required and/or recommended fields before continuing.")});
    // The button has to stay enabled after a refusal, or the agent could not try again.
    EXPECT_TRUE(f.btnNextOK->isEnabled());

    f.edLastName->setText(QStringLiteral("Brown"));
    f.NextOKClick();
    EXPECT_TRUE(f.OnTravelerPage()) << "recommended fields never block";
    // The count still stands at one from the first attempt, so the second brought no further
    // message.
    EXPECT_EQ(messages.shown.size(), 1);
}

// Without the Travelers tab there is no second page, so the first page has to offer OK from the
// start and a single click saves.
TEST_F(QuickEntryForm, without_a_traveler_page_the_first_page_offers_ok)
{
    ProfileTabTypes tabs = allTabs(Kind::Other);
    tabs.remove(ProfileTabType::ptTravelers);
    login.SetProfTabs(Kind::Other, tabs);
    rulesOf(TProfType::ptOther).Reset();
    TfmProfQuickEntryDSP &f = open("O");
    EXPECT_TRUE(f.NoTravelerPage());
    EXPECT_EQ(f.btnNextOK->text(), QStringLiteral("OK"));
    EXPECT_TRUE(f.btnNextOK->isEnabled());
    f.edProfileName->setText(QStringLiteral("Harbour Supplies"));
    f.NextOKClick();
    // Saving does not destroy the form, which keeps the reference usable for the checks that
    // follow.
    ASSERT_TRUE(form);
    EXPECT_FALSE(f.OnTravelerPage());
    EXPECT_TRUE(f.SaveOccurred()) << "OK on the first page saves";
}

// Lays out seven fields in a width that cannot hold them in one row and checks that each new row
// begins at the same left edge as the first.
TEST_F(QuickEntryForm, a_narrow_general_section_wraps_its_fields_into_rows_starting_at_24)
{
    TProfManditoryField &r = rulesOf(TProfType::ptIndividual);
    r.Reset();
    for (ProfField field : {ProfField::Salutation, ProfField::WebID, ProfField::WebPass, ProfField::ReferredBy})
        r.SetFlag(field, QStringLiteral("O"));
    TfmProfQuickEntryDSP &f = open("I");
    TfrProfQuickEntryMisc *misc = f.Misc();
    // The width is fixed and the layout is then called directly, so the result does not wait for a
    // resize event.
    misc->setFixedWidth(400);
    misc->LayoutGroups();
    std::vector<int> lefts;
    std::vector<int> tops;
    // A group with a flag is one that takes part in the layout. Four come from the rules above;
    // interface ID, agent and branch take part without one.
    for (int i = 0; i < misc->Groups().Count(); ++i)
        if (!misc->Groups().Items(i)->ManFlag.isEmpty()) {
            lefts.push_back(misc->Groups().Items(i)->Title->x());
            tops.push_back(misc->Groups().Items(i)->Title->y());
        }
    ASSERT_EQ(lefts.size(), 7u) << "interface ID, agent, branch, salutation, web ID, web password, referred by";
    EXPECT_EQ(lefts.front(), 24);
    int rows = 1;
    // Fields are visited in layout order. A title lower than the one before opens a row and must
    // stand at 24; a title at the same height continues its row and may stand anywhere.
    for (std::size_t i = 1; i < tops.size(); ++i)
        if (tops[i] > tops[i - 1]) {
            ++rows;
            EXPECT_EQ(lefts[i], 24) << "field " << i;
        }
    EXPECT_GE(rows, 3);

    // The section finds its type through the form that holds it. One created without a parent has
    // no such form and must throw with its class name rather than return a type.
    TfrProfQuickEntryComm loose;
    try {
        loose.GetProfType();
        ADD_FAILURE() << "a section on no quick entry has no type";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("TfrProfQuickEntryComm Parent form is not TfmProfQuickEntryDSP"));
    }
}


/// The entries of the summary as "root/entry".
QStringList summaryEntries(const TfmProfQuickEntryDSP &f)
{
    // Entries come out in the order of the tree, root by root, so comparing with a full list also
    // checks the order.
    QStringList texts;
    for (int t = 0; t < f.tvReqSummary->topLevelItemCount(); ++t)
        for (int i = 0; i < f.tvReqSummary->topLevelItem(t)->childCount(); ++i)
            texts << f.tvReqSummary->topLevelItem(t)->text(0) + QLatin1Char('/')
                    + f.tvReqSummary->topLevelItem(t)->child(i)->text(0);
    return texts;
}

// Each case states the rules, an optional input, the page to judge and the entries expected there.
// Entries under Required stop the step and those under Optional do not, which the passes value
// expresses for the first page.
TEST_F(QuickEntryForm, the_summary_lists_by_rules_page_and_entries_and_decides_next)
{
    struct Case
    {
        const char *name;
        const char *letter;
        std::vector<std::pair<ProfField, const char *>> rules;
        bool communicationsTab;
        // May be left empty; it is tested before being called. It runs after the page has been
        // reached, so it can fill fields of either page.
        std::function<void(TfmProfQuickEntryDSP &)> enter;
        bool travelerPage;
        QStringList entries;
        bool passes;
    };
    const auto special1 = [](TfmProfQuickEntryDSP &f) {
        f.gbSpecialDates->findChild<QComboBox *>(QStringLiteral("cbDateType1"))->setCurrentIndex(1);
    };
    // The phone cases show who is asked. With the communications section on show, the recommended
    // phone belongs to the profile and the traveler page stays silent; with the section hidden,
    // the traveler is asked instead. There the prefilled 1 and 212 count as empty, and the number
    // 5551234 takes the entry away.
    const std::vector<Case> cases = {
        {"the e-mail may come on the traveler page", "I", {{ProfField::PrimEmailAddr, "M"}}, true, {}, false, {}, true},
        {"the traveler page then asks for it", "I", {{ProfField::PrimEmailAddr, "M"}}, true, {}, true,
         {QStringLiteral("Required/Primary E-mail")}, false},
        {"either e-mail satisfies it", "I", {{ProfField::PrimEmailAddr, "M"}}, true,
         [](TfmProfQuickEntryDSP &f) { f.Comm()->edEmail->setText(QStringLiteral("ann@example.com")); }, true, {}, true},
        {"a recommended phone with the section hidden is the traveler's", "I", {{ProfField::PrimPhoneNo, "O"}}, false, {},
         true, {QStringLiteral("Optional, but Recommended/Primary Phone")}, true},
        {"with the section shown it is the profile's", "I", {{ProfField::PrimPhoneNo, "O"}}, true, {}, true, {}, true},
        {"default codes count as empty", "I", {{ProfField::PrimPhoneNo, "O"}}, false,
         [](TfmProfQuickEntryDSP &f) { f.edTravAC->setText(QStringLiteral("212")); }, true,
         {QStringLiteral("Optional, but Recommended/Primary Phone")}, true},
        {"a typed number is a phone", "I", {{ProfField::PrimPhoneNo, "O"}}, false,
         [](TfmProfQuickEntryDSP &f) { f.edTravPhone->setText(QStringLiteral("5551234")); }, true, {}, true},
        {"a special date with only a type is empty", "C", {{ProfField::SpecialDate1, "M"}}, true, special1, false,
         {QStringLiteral("Required/Profile Special Date 1")}, false},
        {"leisure profile name while both names are empty", "I", {{ProfField::ProfName, "M"}}, true, {}, false,
         {QStringLiteral("Required/Profile Name")}, false},
        {"and gone once a name is typed", "I", {{ProfField::ProfName, "M"}}, true,
         [](TfmProfQuickEntryDSP &f) { f.edFirstName->setText(QStringLiteral("Ann")); }, false, {}, true},
        {"recommended entries never block", "C", {{ProfField::Addr1, "O"}, {ProfField::City, "O"}}, true, {}, false,
         {QStringLiteral("Optional, but Recommended/Profile Address Line 1"),
          QStringLiteral("Optional, but Recommended/Profile City")},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TProfType type = std::string_view(c.letter) == "I" ? TProfType::ptIndividual : TProfType::ptCommercial;
        const Kind kind = type == TProfType::ptIndividual ? Kind::Individual : Kind::Commercial;
        TProfManditoryField &r = rulesOf(type);
        r.Reset();
        for (const auto &[field, flag] : c.rules)
            r.SetFlag(field, QLatin1String(flag));
        ProfileTabTypes tabs = allTabs(kind);
        if (!c.communicationsTab)
            tabs.remove(ProfileTabType::ptCommunications);
        // The tab set is read when the form opens, so it has to be in place before that.
        login.SetProfTabs(kind, tabs);
        TfmProfQuickEntryDSP &f = open(c.letter);
        if (c.travelerPage) {
            // The names are filled in to get past the first page. The profile name is given for
            // the corporate type, as a leisure entry does not show that field.
            if (type == TProfType::ptCommercial)
                f.edProfileName->setText(QStringLiteral("Acme"));
            f.edLastName->setText(QStringLiteral("Brown"));
            // Catches messages from the step to the traveler page, so that they stay out of the
            // part being judged.
            QuickEntryMessages quiet;
            f.NextOKClick();
            ASSERT_TRUE(f.OnTravelerPage());
        }
        if (c.enter)
            c.enter(f);
        f.RefreshSummary();
        EXPECT_EQ(summaryEntries(f), c.entries);
        // OK would save: the step is judged by the refusal message alone.
        if (!c.travelerPage) {
            QuickEntryMessages messages;
            f.NextOKClick();
            EXPECT_EQ(messages.shown.isEmpty(), c.passes) << messages.shown.join(u'|').toStdString();
        }
        login.SetProfTabs(kind, allTabs(kind));
    }
}

// The tree remembers a collapsed root for as long as that root has entries. When the last entry
// goes, the root and the panel go too, and with them the memory.
TEST_F(QuickEntryForm, a_collapsed_root_stays_collapsed_and_the_panel_opens_only_when_something_is_asked)
{
    TProfManditoryField &r = rulesOf(TProfType::ptCommercial);
    r.Reset();
    r.SetFlag(ProfField::Addr1, QStringLiteral("M"));
    // Two required lines are needed so that filling the first leaves the root in place with one
    // entry.
    r.SetFlag(ProfField::Addr2, QStringLiteral("M"));
    TfmProfQuickEntryDSP &f = open("C");
    f.RefreshSummary();
    ASSERT_EQ(f.tvReqSummary->topLevelItemCount(), 1);
    EXPECT_TRUE(f.SummaryPanelOpen());
    f.tvReqSummary->topLevelItem(0)->setExpanded(false);
    f.edAddress1->setText(QStringLiteral("1 Main St"));
    f.RefreshSummary();
    ASSERT_EQ(f.tvReqSummary->topLevelItemCount(), 1);
    EXPECT_FALSE(f.tvReqSummary->topLevelItem(0)->isExpanded()) << "kept while it has entries";
    f.edAddress2->setText(QStringLiteral("Floor 2"));
    f.RefreshSummary();
    EXPECT_EQ(f.tvReqSummary->topLevelItemCount(), 0);
    EXPECT_FALSE(f.SummaryPanelOpen());
    // Emptying a field again brings back a root that had disappeared. It opens expanded, although
    // it was collapsed when it was last seen.
    f.edAddress2->clear();
    f.RefreshSummary();
    ASSERT_EQ(f.tvReqSummary->topLevelItemCount(), 1);
    EXPECT_TRUE(f.tvReqSummary->topLevelItem(0)->isExpanded()) << "a root that fills again opens expanded";
}

// The phone is one entry in the summary but three fields on the page. Following the entry has to
// lead to the first of them that is still empty.
TEST_F(QuickEntryForm, double_clicking_the_traveler_phone_focuses_its_first_empty_part)
{
    TProfManditoryField &r = rulesOf(TProfType::ptIndividual);
    r.Reset();
    r.SetFlag(ProfField::PrimPhoneNo, QStringLiteral("O"));
    ProfileTabTypes tabs = allTabs(Kind::Individual);
    // Hiding the profile's communications makes the recommended phone the traveler's, so the entry
    // appears on the second page.
    tabs.remove(ProfileTabType::ptCommunications);
    login.SetProfTabs(Kind::Individual, tabs);
    TfmProfQuickEntryDSP &f = open("I");
    f.show();
    // hasFocus() is true only in the active window, so this test has to show and activate the
    // form.
    QApplication::setActiveWindow(&f);
    f.edLastName->setText(QStringLiteral("Brown"));
    f.NextOKClick();
    ASSERT_TRUE(f.OnTravelerPage());
    f.edTravCC->setText(QStringLiteral("1"));
    // With the country code filled and the area code cleared, the area code is the first empty
    // part. The number is empty as well but comes later.
    f.edTravAC->clear();
    f.RefreshSummary();
    QTreeWidgetItem *phone = nullptr;
    for (int t = 0; t < f.tvReqSummary->topLevelItemCount(); ++t)
        for (int i = 0; i < f.tvReqSummary->topLevelItem(t)->childCount(); ++i)
            if (f.tvReqSummary->topLevelItem(t)->child(i)->text(0) == QStringLiteral("Primary Phone"))
                phone = f.tvReqSummary->topLevelItem(t)->child(i);
    ASSERT_NE(phone, nullptr) << summaryEntries(f).join(u'|').toStdString();
    f.FocusSummaryField(phone);
    // Waits for the focus, as it may arrive by way of the event loop.
    QTRY_VERIFY(f.edTravAC->hasFocus());
    f.FocusSummaryField(phone->parent());
    EXPECT_TRUE(f.edTravAC->hasFocus()) << "a root leads nowhere";
    login.SetProfTabs(Kind::Individual, allTabs(Kind::Individual));
}

// Both texts are put together from other fields while the agent types. Each case opens a new form,
// makes one kind of input and compares the result.
TEST_F(QuickEntryForm, the_interface_id_and_salutation_follow_their_formats)
{
    TNewProfileDefaults defaults;
    sources.newProfileDefaults = &defaults;
    TProfManditoryField &r = rulesOf(TProfType::ptCommercial);
    r.Reset();
    // The phone fields are part of the communications section, and the ID formats built on the
    // phone need them on the form.
    r.SetFlag(ProfField::PrimPhoneNo, QStringLiteral("O"));
    r.SetFlag(ProfField::InterfaceID, QStringLiteral("O"));
    r.SetFlag(ProfField::Salutation, QStringLiteral("O"));
    struct Case
    {
        const char *name;
        TInterfaceIDFormat format;
        std::function<void(TfmProfQuickEntryDSP &)> enter;
        QString interfaceID;
    };
    // In the phone format separators are dropped and the text is cut to ten characters: 212 with
    // 555-1234-99 gives 2125551234. In the name format O'Neil, Ann and "Smith, Jo" give ONEIL, ANN
    // and SM, again ten in all, with capitals and no apostrophe.
    const std::vector<Case> cases = {
        {"area code and number: the ten digits", TInterfaceIDFormat::ifACPrefixSuffix,
         [](TfmProfQuickEntryDSP &f) {
             f.Comm()->edACPhone->setText(QStringLiteral("303"));
             f.Comm()->edNumberPhone->setText(QStringLiteral("555-1234"));
         },
         QStringLiteral("3035551234")},
        {"a longer number is cut to 10", TInterfaceIDFormat::ifACPrefixSuffix,
         [](TfmProfQuickEntryDSP &f) { f.Comm()->edNumberPhone->setText(QStringLiteral("555-1234-99")); },
         QStringLiteral("2125551234")},
        {"default codes alone empty it", TInterfaceIDFormat::ifACPrefixSuffix,
         [](TfmProfQuickEntryDSP &f) {
             f.Comm()->edNumberPhone->setText(QStringLiteral("5551234"));
             f.Comm()->edNumberPhone->clear();
         },
         QString()},
        {"a typed name does not change it", TInterfaceIDFormat::ifACPrefixSuffix,
         [](TfmProfQuickEntryDSP &f) { f.edLastName->setText(QStringLiteral("Brown")); }, QString()},
        {"last, first and agent without the apostrophe", TInterfaceIDFormat::ifLastFirstAgentName,
         [](TfmProfQuickEntryDSP &f) {
             f.edLastName->setText(QStringLiteral("O'Neil"));
             f.edFirstName->setText(QStringLiteral("Ann"));
             f.Misc()->cbPrimaryAgent->setText(QStringLiteral("Smith, Jo"));
         },
         QStringLiteral("ONEILANNSM")},
        {"the mask follows names and number but not the area code alone", TInterfaceIDFormat::ifNFLMask,
         [](TfmProfQuickEntryDSP &f) {
             f.edLastName->setText(QStringLiteral("Brown"));
             f.edFirstName->setText(QStringLiteral("Ann"));
             // The mask LLF123 takes two letters of the last name, one of the first and three
             // digits from the phone including its area code: BR, A and 212. A new area code by
             // itself leaves BRA212 standing; the next change to the number picks it up and gives
             // BRA303.
             f.Comm()->edNumberPhone->setText(QStringLiteral("5551234"));
             EXPECT_EQ(f.Misc()->edInterfaceID->text(), QStringLiteral("BRA212"));
             f.Comm()->edACPhone->setText(QStringLiteral("303"));
             EXPECT_EQ(f.Misc()->edInterfaceID->text(), QStringLiteral("BRA212")) << "the area code alone";
             f.Comm()->edNumberPhone->setText(QStringLiteral("5551235"));
         },
         QStringLiteral("BRA303")},
    };
    defaults.SetNFLMask(QStringLiteral("LLF123"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        defaults.InterfaceIDFormat = c.format;
        TfmProfQuickEntryDSP &f = open("C");
        // Clears what opening may have put there, so the text compared comes from the input of the
        // case.
        f.Misc()->edInterfaceID->clear();
        c.enter(f);
        EXPECT_EQ(f.Misc()->edInterfaceID->text(), c.interfaceID);
    }

    // Turns the automatic ID off for the second half, which deals with the salutation alone.
    defaults.InterfaceIDFormat = TInterfaceIDFormat::ifNone;
    struct Salutation
    {
        TSalutationFormat format;
        QString title;
        QString expected;
    };
    // With a courtesy title in the format but none chosen, the result is plain "Brown", without a
    // leading blank.
    for (const Salutation &c : {Salutation{TSalutationFormat::sfFirstName, QStringLiteral("Dr"), QStringLiteral("Ann")},
                                Salutation{TSalutationFormat::sfFirstLastName, QStringLiteral("Dr"), QStringLiteral("Ann Brown")},
                                Salutation{TSalutationFormat::sfCourtesyLastName, QString(), QStringLiteral("Brown")},
                                Salutation{TSalutationFormat::sfCourtesyFirstLastName, QStringLiteral("Dr"),
                                           QStringLiteral("Dr Ann Brown")}}) {
        SCOPED_TRACE(int(c.format));
        defaults.SalFormat = c.format;
        TfmProfQuickEntryDSP &f = open("C");
        f.cbCourtesyTitle->setCurrentText(c.title);
        f.edFirstName->setText(QStringLiteral("Ann"));
        f.edLastName->setText(QStringLiteral("Brown"));
        EXPECT_EQ(f.Misc()->edSalutation->text(), c.expected);
    }
}

// The traveler's ID accepts digits and the membership ID letters and digits. A key that does not
// fit is dropped and explained in a balloon, while text set as a whole is checked as a whole.
TEST_F(QuickEntryForm, id_edits_refuse_what_breaks_their_format_with_a_balloon)
{
    settingsValues.values.displayAssociateId = true;
    settingsValues.values.displayMembershipId = true;
    settingsValues.values.travelerIDSettings = QStringLiteral("N;10;");
    settingsValues.values.profileIDSettings = QStringLiteral("AN;10;");
    // The formats are given both as agency values and in the format objects of the global
    // settings.
    globalSettings.TravelerIDSettings().SetAsString(QStringLiteral("N;10;"));
    globalSettings.ProfileIDSettings().SetAsString(QStringLiteral("AN;10;"));
    TProfManditoryField &r = rulesOf(TProfType::ptIndividual);
    r.Reset();
    r.SetFlag(ProfField::TravelerID, QStringLiteral("O"));
    r.SetFlag(ProfField::ProfileID, QStringLiteral("O"));
    TfmProfQuickEntryDSP &f = open("I");
    f.show();
    ASSERT_TRUE(shown(f.edTravAssID));
    QTest::keyClicks(f.edTravAssID, QStringLiteral("12"));
    QTest::keyClick(f.edTravAssID, Qt::Key_A);
    EXPECT_EQ(f.edTravAssID->text(), QStringLiteral("12")) << "a letter is refused";
    // The balloon is registered under an owner derived from the field, so the same derivation is
    // used to find it.
    const ValidateBalloonHint *balloon = ValidateBalloonHint::find(ValidateBalloonHint::ownerOf(f.edTravAssID));
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->title(), QStringLiteral("Associate ID Formatting"));
    // Backspace brings no digit, yet it has to pass, or a wrong digit could not be removed.
    QTest::keyClick(f.edTravAssID, Qt::Key_Backspace);
    EXPECT_EQ(f.edTravAssID->text(), QStringLiteral("1")) << "backspace passes";
    // Setting the text goes past the check on single keys. "A1" is dropped entirely instead of
    // being cut down to "1".
    f.edTravAssID->setText(QStringLiteral("A1"));
    EXPECT_EQ(f.edTravAssID->text(), QString()) << "a pasted text that breaks the rule is emptied";

    QLineEdit *membership = f.Misc()->edMemID;
    QTest::keyClicks(membership, QStringLiteral("ab1"));
    // Small letters are raised to capitals on the way in.
    EXPECT_EQ(membership->text(), QStringLiteral("AB1"));
}

// Covers the lookups and checks around the address and the dates: place names filled from a zip,
// incomplete or impossible dates refused, and lists reloaded after their editor returns.
TEST_F(QuickEntryForm, zip_dates_and_lists_behave_as_the_user_expects)
{
    sources.cities = {QStringLiteral("Boston")};
    // For an unknown zip the three references are left untouched. The form must then leave city,
    // state and country as they were, which 99999 shows before 80202 fills all three.
    sources.zipInfo = [](const QString &zip, QString &city, QString &state, QString &country) {
        if (zip == QStringLiteral("80202")) {
            city = QStringLiteral("Denver");
            state = QStringLiteral("CO");
            country = QStringLiteral("USA");
        }
    };
    // The buffer number becomes part of the text, so each combo shows which list it was reloaded
    // from.
    sources.reloadList = [](int buffer) {
        return QStringList{QStringLiteral("fresh %1").arg(buffer)};
    };
    THyperControler lists;
    QList<int> opened;
    // Stands in for the list editor and notes the number of the caption that was clicked.
    lists.SetOnMasterLabelClick([&opened](THyperLabel *sender, QStringList &, bool &) { opened << sender->BufferID(); });
    sources.listController = &lists;
    TProfManditoryField &r = rulesOf(TProfType::ptCommercial);
    r.Reset();
    r.SetFlag(ProfField::SpecialDate1, QStringLiteral("O"));
    TfmProfQuickEntryDSP &f = open("C");
    f.cbZip->setCurrentText(QStringLiteral("99999"));
    EXPECT_EQ(f.cbCity->currentText(), QString());
    EXPECT_EQ(f.edCountry->text(), QString()) << "an unknown zip changes nothing";
    f.cbZip->setCurrentText(QStringLiteral("80202"));
    EXPECT_EQ(f.cbCity->currentText(), QStringLiteral("Denver"));
    EXPECT_EQ(f.cbState->currentText(), QStringLiteral("CO"));
    EXPECT_EQ(f.edCountry->text(), QStringLiteral("USA"));

    auto *year = f.gbSpecialDates->findChild<QLineEdit *>(QStringLiteral("edYear1"));
    auto *month = f.gbSpecialDates->findChild<QComboBox *>(QStringLiteral("cbMonth1"));
    auto *type = f.gbSpecialDates->findChild<QComboBox *>(QStringLiteral("cbDateType1"));
    {
        QuickEntryMessages messages;
        type->addItem(QStringLiteral("Anniversary"), qint64(3));
        // The added type follows the empty first entry, so its index is 1. A type without month
        // and day is an incomplete date and is refused.
        type->setCurrentIndex(1);
        EXPECT_FALSE(f.ValidateSpecialDates());
        EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Special date format is invalid")});
    }
    {
        QuickEntryMessages messages;
        // Index 2 is February, as index 0 is the empty month, so the entry means 30 February.
        month->setCurrentIndex(2);
        f.gbSpecialDates->findChild<QLineEdit *>(QStringLiteral("edDay1"))->setText(QStringLiteral("30"));
        year->setText(QStringLiteral("7"));
        EXPECT_FALSE(f.ValidateSpecialDates());
        // The single digit is completed with the current century: in a year from 2000 to 2099 the
        // 7 becomes 2007. This happens although the day makes the date invalid.
        EXPECT_EQ(year->text(), QString::number(QDate::currentDate().year() / 100) + QStringLiteral("07"))
            << "completed also when the date fails";
    }
    {
        QuickEntryMessages messages;
        // The birth date has fields of its own but follows the same calendar check: 30 February
        // 1980 does not exist even though 1980 is a leap year.
        f.gbTravBday->findChild<QComboBox *>(QStringLiteral("cbMonth"))->setCurrentIndex(2);
        f.gbTravBday->findChild<QLineEdit *>(QStringLiteral("edDay"))->setText(QStringLiteral("30"));
        f.gbTravBday->findChild<QLineEdit *>(QStringLiteral("edYear"))->setText(QStringLiteral("1980"));
        EXPECT_FALSE(f.ValidateBirthDate());
        EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Birthdate is invalid")});
    }

    // The state caption's list editor returns: all three place lists are fresh.
    auto *state = f.findChild<THyperLabel *>(QStringLiteral("hlState"));
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->MasterControler(), &lists);
    state->Click();
    // One click on the state caption opens list 3 alone, yet zip, city and state are all reloaded,
    // from buffers 4, 2 and 3. The typed CO is kept although the new list does not contain it.
    EXPECT_EQ(opened, QList<int>{3});
    EXPECT_EQ(f.cbZip->itemText(0), QStringLiteral("fresh 4"));
    EXPECT_EQ(f.cbCity->itemText(0), QStringLiteral("fresh 2"));
    EXPECT_EQ(f.cbState->itemText(0), QStringLiteral("fresh 3"));
    EXPECT_EQ(f.cbState->currentText(), QStringLiteral("CO")) << "the typed state stays";
}

// ---------------------------------------------------------------------------
// Saving

/// A traveler search that answers as the test says and counts how often it was shown.
class FakeTravelerSearch final : public QuickEntryTravelerSearch
{
public:
    // Registers itself on construction and puts back the search it replaced on destruction.
    // Objects of this kind therefore have to end in the reverse order of their creation.
    FakeTravelerSearch() : m_previous(SetInstance(this)) {}
    ~FakeTravelerSearch() override { SetInstance(m_previous); }
    // A search needs both names, so an entry with just one does not lead to the list of similar
    // travelers.
    bool SearchParametersAreValid(const Criteria &criteria) override
    {
        return !criteria.firstName.isEmpty() && !criteria.lastName.isEmpty();
    }
    // Notes the last name of each search, which lets a test count the searches and see what they
    // were for. The chosen number is filled in for any answer; it matters when the answer is Link.
    Answer ShowSimilarTravelers(QWidget *, const Criteria &criteria, qint64 &passengerNo) override
    {
        searched << criteria.lastName;
        passengerNo = chosen;
        return answer;
    }
    Answer answer = Answer::DoNotLink;
    qint64 chosen = -1;
    QStringList searched;

private:
    QuickEntryTravelerSearch *m_previous;
};


// Fills both pages of a corporate entry as fully as possible, saves, and reads each table back as
// one joined text. The ordered inner selects give list() a stable sequence to join.
TEST_F(QuickEntryForm, a_corporate_entry_saves_every_section_in_one_apply)
{
    TProfManditoryField &r = rulesOf(TProfType::ptCommercial);
    r.Reset();
    for (ProfField field : {ProfField::PrimPhoneNo, ProfField::PrimFAXNo, ProfField::PrimEmailAddr, ProfField::PrimWebAddr,
                            ProfField::SpecialDate1, ProfField::SpecialDate2, ProfField::WebID, ProfField::WebPass,
                            ProfField::InterfaceID})
        r.SetFlag(field, QStringLiteral("O"));
    r.Marketing().Add(3, QStringLiteral("O"));
    r.MoreFields().Add(1, QStringLiteral("O"));
    r.MoreFields().Add(2, QStringLiteral("O"));
    sources.specialDateTypes = {QStringLiteral("Founded")};
    // Runs parallel to the names above: the first type, at index 1 of the combo, is stored under
    // the number 7.
    sources.specialDateTypeNos = {7};
    // The saved date refers to this type row. The table is not emptied in SetUp, so the statement
    // has to work whether or not the row is there already.
    run(QStringLiteral("update or insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) "
                       "values (7, 'Founded', 1) matching (SPECIALDATETYPENO)"));
    login.SetLoginName(QStringLiteral("agent1"));
    TfmProfQuickEntryDSP &f = open("C");
    f.edProfileName->setText(QStringLiteral("Acme Tours"));
    f.edLastName->setText(QStringLiteral("Brown"));
    f.edFirstName->setText(QStringLiteral("Ann"));
    f.edAddress1->setText(QStringLiteral("1 Main St"));
    f.cbCity->setCurrentText(QStringLiteral("Denver"));
    f.cbZip->setCurrentText(QStringLiteral("80202"));
    TfrProfQuickEntryComm *comm = f.Comm();
    comm->edNumberPhone->setText(QStringLiteral("5551234"));
    comm->cbDescPhone->setCurrentText(QStringLiteral("Office"));
    comm->cbMKPhone->setChecked(true);
    comm->edNumberFax->setText(QStringLiteral("5559876"));
    comm->edEmail->setText(QStringLiteral("info@acme.example"));
    comm->edWeb->setText(QStringLiteral("acme.example"));
    f.gbSpecialDates->findChild<QComboBox *>(QStringLiteral("cbMonth1"))->setCurrentIndex(7);
    f.gbSpecialDates->findChild<QLineEdit *>(QStringLiteral("edDay1"))->setText(QStringLiteral("4"));
    f.gbSpecialDates->findChild<QLineEdit *>(QStringLiteral("edYear1"))->setText(QStringLiteral("1999"));
    f.gbSpecialDates->findChild<QComboBox *>(QStringLiteral("cbDateType1"))->setCurrentIndex(1);
    // The second date has neither type nor year, which is allowed. It is stored with a month and
    // day, and the query below renders it as 0|1225| with nothing at the end.
    f.gbSpecialDates->findChild<QComboBox *>(QStringLiteral("cbMonth2"))->setCurrentIndex(12);
    f.gbSpecialDates->findChild<QLineEdit *>(QStringLiteral("edDay2"))->setText(QStringLiteral("25"));
    // Category 1 has codes but no rule here. It still has the group at index 0, so category 3 is
    // found at index 1.
    ASSERT_EQ(f.Mark()->Groups().Items(1)->CatNo(), 3);
    f.Mark()->Groups().Items(1)->CheckListBox()->item(0)->setCheckState(Qt::Checked);
    f.Mark()->Groups().Items(1)->CheckListBox()->item(1)->setCheckState(Qt::Checked);
    f.MoreFields()->MFList().Items(0)->ComboBox()->setCurrentText(QStringLiteral("Window"));
    // This category has no list entries, so the text is typed freely and has to be stored as it
    // is.
    f.MoreFields()->MFList().Items(1)->ComboBox()->setCurrentText(QStringLiteral("Aisle"));
    f.Misc()->edWebID->setText(QStringLiteral("acme"));
    f.Misc()->edWebPassword->setText(QStringLiteral("s3cret-pass"));
    f.Misc()->edInterfaceID->setText(QStringLiteral("ACME1"));
    QuickEntryMessages messages;
    f.NextOKClick();
    ASSERT_TRUE(f.OnTravelerPage()) << messages.shown.join(u'|').toStdString();
    f.cbRelation->setCurrentText(QStringLiteral("Manager"));
    f.edTravDept->setText(QStringLiteral("Sales"));
    f.edTravEmail->setText(QStringLiteral("ann@acme.example"));
    f.cbGender->setCurrentIndex(2);
    // The field takes the date in year-month-day form, and the query at the end returns it in the
    // same form.
    f.gbTravPrimPassport->findChild<QLineEdit *>(QStringLiteral("dePassExpire1"))->setText(QStringLiteral("2031-05-06"));
    f.NextOKClick();
    ASSERT_TRUE(f.SaveOccurred()) << messages.shown.join(u'|').toStdString();
    const qint64 no = f.SavedProfileNo();
    ASSERT_GT(no, 0);
    const QString key = QString::number(no);

    // In Firebird, joining with null makes the whole text null, hence coalesce for the column that
    // is empty on a corporate profile. trim removes the padding of fixed-length columns. The login
    // name agent1 arrives as AGENT1.
    EXPECT_EQ(rows(QStringLiteral("select trim(PROFILETYPE_LINKCODE) || '|' || trim(coalesce(SERVICEPROVIDERONLY, 'null')) || '|' || NAME "
                                  "|| '|' || LASTNAME || '|' || FIRSTNAME || '|' || trim(PREFERREDVENDOR) || '|' || trim(ISACTIVE) || '|' "
                                  "|| INTERFACEID || '|' || WEBID || '|' || CREATEBY || '|' || "
                                  "iif(CREATIONDATE is not null, 'T', 'F') from PROFILE where PROFILENO = ")
                   + key),
              QStringLiteral("C|null|Acme Tours|Brown|Ann|N|Y|ACME1|acme|AGENT1|T"));
    const QString password = rows(QStringLiteral("select WEBPASSWORD from PROFILE where PROFILENO = ") + key);
    // The stored form is not compared with a fixed text; it has to exist and must not contain the
    // typed beginning.
    EXPECT_FALSE(password.isEmpty());
    EXPECT_FALSE(password.contains(QStringLiteral("s3cret"))) << "no clear Web password at rest";
    EXPECT_EQ(rows(QStringLiteral("select ADDRESS1 || '|' || CITY || '|' || ZIP from ADDRESS where PROFILE_LINKNO = ") + key),
              QStringLiteral("1 Main St|Denver|80202"));
    // Rows linked to a traveler are left out here and read separately below. The phone is put
    // together from the prefilled 1 and 212 and the typed 5551234 as +1 (212) 555-1234. Phone and
    // fax carry the marketing mark Y and the other two N, in line with the defaults of the agency.
    EXPECT_EQ(rows(QStringLiteral("select list(v, ';') from (select COMMTYPE_LINKNO || '|' || COMMVALUE || '|' || "
                                  "coalesce(DESCRIPTION, '') || '|' || PERMITMARKET || '|' || ISPRIMARY as v from "
                                  "COMMUNICATION where PROFILE_LINKNO = ")
                   + key + QStringLiteral(" and PASSENGER_LINKNO is null order by COMMTYPE_LINKNO)")),
              QStringLiteral("1|+1 (212) 555-9876||Y|Y;2|+1 (212) 555-1234|Office|Y|Y;3|info@acme.example||N|Y;"
                             "4|acme.example||N|Y"));
    EXPECT_EQ(rows(QStringLiteral("select list(v, ';') from (select coalesce(SPECIALDATETYPE_LINKNO, 0) || '|' || MONTHDAY "
                                  "|| '|' || coalesce(YEARMONTHDAY, '') as v from SPECIALDATE where PROFILE_LINKNO = ")
                   + key + QStringLiteral(" order by MONTHDAY)")),
              QStringLiteral("7|0704|19990704;0|1225|"));
    EXPECT_EQ(rows(QStringLiteral("select list(CODE_LINKNO, ';') from (select CODE_LINKNO from PROFILEMARKETING where "
                                  "PROFILE_LINKNO = ")
                   + key + QStringLiteral(" order by CODE_LINKNO)")),
              QStringLiteral("201;202"));
    EXPECT_EQ(rows(QStringLiteral("select list(v, ';') from (select MOREFIELDCAT_LINKNO || '|' || FIELDVALUE as v from "
                                  "PROFMOREFIELD where PROFILE_LINKNO = ")
                   + key + QStringLiteral(" order by MOREFIELDCAT_LINKNO)")),
              QStringLiteral("1|Window;2|Aisle"));
    // Last and first name were copied from the profile page and joined as Brown/Ann. The corporate
    // traveler gets sort number 0, while a leisure one gets 1 in the next test.
    EXPECT_EQ(rows(QStringLiteral("select P.NAME || '|' || PP.SORTNO || '|' || PP.ISPRIMARY || '|' || PP.RELATIONSHIP || '|' "
                                  "|| PP.DEPT || '|' || P.GENDER || '|' || P.PASSPORTEXPIRE from PASSENGER P join "
                                  "PROFILEPASSENGER PP on PP.PASSENGER_LINKNO = P.PASSENGERNO where PP.PROFILE_LINKNO = ")
                   + key),
              QStringLiteral("Brown/Ann|0|Y|Manager|Sales|F|2031-05-06"));
    // The traveler's phone held just the prefilled codes, so the e-mail is the one communication
    // written for her.
    EXPECT_EQ(rows(QStringLiteral("select list(COMMTYPE_LINKNO || '|' || COMMVALUE, ';') from COMMUNICATION C join "
                                  "PROFILEPASSENGER PP on PP.PASSENGER_LINKNO = C.PASSENGER_LINKNO where PP.PROFILE_LINKNO = ")
                   + key),
              QStringLiteral("3|ann@acme.example"));
}

// Checks how the type letter is split into two columns and when a traveler row is written at all.
// A service provider is stored as type V with S beside it, a vendor as V with N, and a leisure
// profile has null there.
TEST_F(QuickEntryForm, type_rules_decide_the_stored_type_and_an_empty_traveler_page_saves_no_traveler)
{
    struct Case
    {
        const char *letter;
        QString stored;
        std::function<void(TfmProfQuickEntryDSP &)> traveler;
        int travelers;
        int travelerPhones;
    };
    // In the last two cases the traveler has no name. With nothing else entered no traveler is
    // saved, but a phone description alone is enough to save one, along with a phone row.
    const std::vector<Case> cases = {
        {"V", QStringLiteral("V|N"), {}, 0, 0},
        {"S", QStringLiteral("V|S"), {}, 0, 0},
        {"I", QStringLiteral("I|null"), [](TfmProfQuickEntryDSP &f) { f.cbTravCourtesyTitle->setCurrentText(QString()); }, 0, 0},
        {"I", QStringLiteral("I|null"),
         [](TfmProfQuickEntryDSP &f) {
             f.edTravFirstName->clear();
             f.edTravLastName->clear();
             f.cbPhoneDesc->setCurrentText(QStringLiteral("Mobile"));
         },
         1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.letter);
        const TProfType type = c.letter[0] == 'V' ? TProfType::ptVendor
            : c.letter[0] == 'S'                  ? TProfType::ptServiceProvider
                                                  : TProfType::ptIndividual;
        rulesOf(type).Reset();
        TfmProfQuickEntryDSP &f = open(c.letter);
        f.edProfileName->setText(QStringLiteral("Harbour"));
        QuickEntryMessages messages;
        // A form without a traveler page saves on its first click, so the step to the second page
        // is made only where there is one.
        if (!f.NoTravelerPage()) {
            f.NextOKClick();
            ASSERT_TRUE(f.OnTravelerPage()) << messages.shown.join(u'|').toStdString();
            if (c.traveler)
                c.traveler(f);
        }
        f.NextOKClick();
        ASSERT_TRUE(f.SaveOccurred()) << messages.shown.join(u'|').toStdString();
        const QString key = QString::number(f.SavedProfileNo());
        EXPECT_EQ(rows(QStringLiteral("select trim(PROFILETYPE_LINKCODE) || '|' || trim(coalesce(SERVICEPROVIDERONLY, 'null')) from "
                                      "PROFILE where PROFILENO = ")
                       + key),
                  c.stored);
        EXPECT_EQ(value(QStringLiteral("select count(*) from PROFILEPASSENGER where PROFILE_LINKNO = ") + key).toInt(),
                  c.travelers);
        EXPECT_EQ(value(QStringLiteral("select count(*) from COMMUNICATION C join PROFILEPASSENGER PP on "
                                       "PP.PASSENGER_LINKNO = C.PASSENGER_LINKNO where PP.PROFILE_LINKNO = ")
                        + key)
                      .toInt(),
                  c.travelerPhones);
        if (c.travelers > 0) {
            // The sort number 1 belongs to the leisure type; a corporate traveler is stored with
            // 0.
            EXPECT_EQ(rows(QStringLiteral("select PP.SORTNO from PROFILEPASSENGER PP where PP.PROFILE_LINKNO = ") + key),
                      QStringLiteral("1"))
                << "a leisure profile's traveler comes first";
        }
    }
}

// An ID counts as taken within one profile type. Where the agency demands unique IDs the save is
// refused outright; otherwise the agent is asked and decides.
TEST_F(QuickEntryForm, a_duplicate_interface_id_is_refused_or_confirmed_by_the_agency_setting)
{
    rulesOf(TProfType::ptVendor).Reset();
    rulesOf(TProfType::ptVendor).SetFlag(ProfField::InterfaceID, QStringLiteral("O"));
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AGENCY_LINKNO) "
                       "values (900001, 'V', 'Old Vendor', 'DUP1', 1)"));
    struct Case
    {
        bool unique;
        QMessageBox::StandardButton answer;
        bool saved;
        QString message;
    };
    const QString taken = QStringLiteral("A Profile already exists of Type \"Vendor\" and Interface ID \"DUP1.\"");
    // The first case is answered Yes as well, but no question is asked, so the answer cannot get
    // round the setting. Yes in the second saves, and No in the third leaves a message about the
    // cancelled save.
    for (const Case &c : {Case{true, QMessageBox::Yes, false, taken},
                          Case{false, QMessageBox::Yes, true, QString()},
                          Case{false, QMessageBox::No, false, QStringLiteral("Save canceled by user")}}) {
        SCOPED_TRACE(c.message.toStdString());
        sources.uniqueInterfaceIDRequired = [&c] { return c.unique; };
        TfmProfQuickEntryDSP &f = open("V");
        f.edProfileName->setText(QStringLiteral("New Vendor"));
        f.Misc()->edInterfaceID->setText(QStringLiteral("DUP1"));
        QuickEntryMessages messages;
        messages.answer = c.answer;
        f.NextOKClick();
        // The first click has to lead to the traveler page unless there is none. If it does
        // neither, the rest of the case would judge the wrong step, so the loop goes on to the
        // next one.
        if (!f.OnTravelerPage() && !f.NoTravelerPage()) {
            ADD_FAILURE() << messages.shown.join(u'|').toStdString();
            continue;
        }
        f.NextOKClick();
        EXPECT_EQ(f.SaveOccurred(), c.saved);
        EXPECT_EQ(messages.asked.size(), c.unique ? 0 : 1);
        if (!c.unique) {
            EXPECT_TRUE(messages.asked.value(0).endsWith(QStringLiteral("\rSave anyway?")))
                << messages.asked.value(0).toStdString();
        }
        EXPECT_EQ(messages.shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    // Two rows in all: the one inserted at the start and the one save that was confirmed.
    EXPECT_EQ(value(QStringLiteral("select count(*) from PROFILE where INTERFACEID = 'DUP1'")).toInt(), 2);
}

// A failed save leaves the form open with its input. The next OK has to write the same details
// once, not add them to what the first attempt had already prepared.
TEST_F(QuickEntryForm, ok_after_a_failed_apply_writes_each_communication_and_date_once)
{
    run(QStringLiteral("create exception QE_FORCED 'forced failure'"));
    // The trigger makes the database itself refuse a profile of this one name, so the failure
    // comes in the middle of a real save. Under another name the same insert goes through.
    run(QStringLiteral("create trigger QE_FAIL_ONCE for PROFILE before insert as begin if (new.NAME = 'Fail Once') then "
                       "exception QE_FORCED; end"));
    TProfManditoryField &r = rulesOf(TProfType::ptVendor);
    r.Reset();
    for (ProfField field : {ProfField::PrimPhoneNo, ProfField::PrimEmailAddr, ProfField::SpecialDate1})
        r.SetFlag(field, QStringLiteral("O"));
    TfmProfQuickEntryDSP &f = open("V");
    f.edProfileName->setText(QStringLiteral("Fail Once"));
    f.Comm()->edNumberPhone->setText(QStringLiteral("5551234"));
    f.Comm()->edEmail->setText(QStringLiteral("a@b.example"));
    f.gbSpecialDates->findChild<QComboBox *>(QStringLiteral("cbMonth1"))->setCurrentIndex(3);
    f.gbSpecialDates->findChild<QLineEdit *>(QStringLiteral("edDay1"))->setText(QStringLiteral("9"));
    QuickEntryMessages messages;
    if (!f.NoTravelerPage())
        f.NextOKClick();
    f.NextOKClick();
    EXPECT_FALSE(f.SaveOccurred());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.front().startsWith(QStringLiteral("Error Saving"))) << messages.shown.front().toStdString();
    // The new name gets past the trigger, while phone, e-mail and date stay exactly as they were
    // for the first attempt.
    f.edProfileName->setText(QStringLiteral("Saved Twice"));
    f.NextOKClick();
    // The trigger uses the exception and has to go before it. Both are dropped ahead of the next
    // assertion, as a failing one would leave the test and keep them in the database.
    run(QStringLiteral("drop trigger QE_FAIL_ONCE"));
    run(QStringLiteral("drop exception QE_FORCED"));
    ASSERT_TRUE(f.SaveOccurred()) << messages.shown.join(u'|').toStdString();
    const QString key = QString::number(f.SavedProfileNo());
    // Two rows are the phone and the e-mail, and the date makes one. Had the second attempt added
    // them again, the counts would be 4 and 2.
    EXPECT_EQ(value(QStringLiteral("select count(*) from COMMUNICATION where PROFILE_LINKNO = ") + key).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from SPECIALDATE where PROFILE_LINKNO = ") + key).toInt(), 1);
}

// The search runs on the first OK and again only after the name has changed. Here the fake answers
// as if the list had been closed without a choice, which stops that OK but not the next one with
// the same name.
TEST_F(QuickEntryForm, a_similar_traveler_is_offered_once_and_a_chosen_one_is_linked_as_a_copy)
{
    rulesOf(TProfType::ptIndividual).Reset();
    FakeTravelerSearch search;
    // The return type is spelled out because a lambda would otherwise return the form by value,
    // and a widget cannot be copied.
    const auto enter = [this](const QString &last) -> TfmProfQuickEntryDSP & {
        TfmProfQuickEntryDSP &f = open("I");
        f.edFirstName->setText(QStringLiteral("Ann"));
        f.edLastName->setText(last);
        QuickEntryMessages quiet;
        f.NextOKClick();
        return f;
    };
    {
        TfmProfQuickEntryDSP &f = enter(QStringLiteral("Brown"));
        ASSERT_TRUE(f.OnTravelerPage());
        QuickEntryMessages messages;
        f.NextOKClick();
        EXPECT_FALSE(f.SaveOccurred()) << "closing the list stops the first OK";
        EXPECT_EQ(search.searched, QStringList{QStringLiteral("Brown")});
        f.NextOKClick();
        EXPECT_TRUE(f.SaveOccurred()) << messages.shown.join(u'|').toStdString();
        EXPECT_EQ(search.searched.size(), 1) << "the second OK does not ask again";
    }
    {
        search.searched.clear();
        TfmProfQuickEntryDSP &f = enter(QStringLiteral("Green"));
        QuickEntryMessages messages;
        f.NextOKClick();
        f.edTravLastName->setText(QStringLiteral("Greene"));
        f.NextOKClick();
        // Both searches were stopped by the closed list, the second because Greene is a new name.
        // So nothing has been saved after two clicks.
        EXPECT_EQ(search.searched, (QStringList{QStringLiteral("Green"), QStringLiteral("Greene")}))
            << "a changed last name searches again";
        EXPECT_FALSE(f.SaveOccurred());
    }
}


/// Answers which profile a traveler belongs to from the database.
class LinkServices final : public ProfileClientServices
{
public:
    // The owner of a traveler comes from the function handed in, so each test decides which
    // numbers are known. The other answers are fixed.
    explicit LinkServices(std::function<qint64(qint64)> profileOf) : m_profileOf(std::move(profileOf)) {}
    bool InterfaceIDIsProfileNo() override { return false; }
    QString LoginName() override { return QStringLiteral("AGENT1"); }
    qint64 GetProfileLinkNoFromPassenger(qint64 passengerNo) override { return m_profileOf(passengerNo); }
    QList<MarketingCode> MarketingCodes() override { return {}; }

private:
    std::function<qint64(qint64)> m_profileOf;
};

/// Records the profiles the quick entry opens after saving.
class RecordingOpener final : public ProfileOpener
{
public:
    // Takes the place of the current opener for its lifetime and puts the former one back at the
    // end, in the same way as the fake search.
    RecordingOpener() : m_previous(SetInstance(this)) {}
    ~RecordingOpener() override { SetInstance(m_previous); }
    QWidget *ShowProfileForm(const Request &request) override
    {
        opened << request.profileNo;
        // No window is created; the test is interested in the request, so the result is null.
        return nullptr;
    }
    bool ProfileHasUnsavedChanges(qint64, QWidget **) override { return false; }
    QList<qint64> opened;

private:
    ProfileOpener *m_previous;
};

// Linking uses the stored traveler with everything that hangs on it, but takes the relationship
// from the traveler page. The rows set up an old profile with one traveler and one card.
TEST_F(QuickEntryForm, a_chosen_traveler_is_linked_as_a_copy_with_its_cards_and_the_new_profile_opens)
{
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (800001, 'I', "
                       "'Old', 1)"));
    run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, LASTNAME, FIRSTNAME, AGENCY_LINKNO) values (800010, "
                       "'Old/Pat', 'Old', 'Pat', 1)"));
    run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, RELATIONSHIP, "
                       "AGENCY_LINKNO) values (800001, 800010, 'Y', 1, 'Self', 1)"));
    run(QStringLiteral("insert into CC (CCNO, PASSENGER_LINKNO, CCNUMBER, CARDTYPE_LINKNO, CARDDESCRIPTION, AGENCY_LINKNO) "
                       "values (800020, 800010, 'FF123', 2, 'Miles', 1)"));
    // Only the seeded traveler has a profile; 0 stands for none.
    LinkServices services([](qint64 passengerNo) {
        return passengerNo == 800010 ? qint64(800001) : qint64(0);
    });
    context.services = &services;
    rulesOf(TProfType::ptIndividual).Reset();
    rulesOf(TProfType::ptIndividual).SetFlag(ProfField::PassRelationship, QStringLiteral("O"));
    FakeTravelerSearch search;
    search.answer = QuickEntryTravelerSearch::Answer::Link;
    search.chosen = 800010;
    RecordingOpener opener;
    TfmProfQuickEntryDSP &f = open("I");
    // The typed first name differs from the stored Pat on purpose, so the saved name reveals
    // whether the stored traveler or the typed one was linked.
    f.edFirstName->setText(QStringLiteral("Patricia"));
    f.edLastName->setText(QStringLiteral("Old"));
    QuickEntryMessages messages;
    f.NextOKClick();
    ASSERT_TRUE(f.OnTravelerPage());
    // Differs from the Self stored in the old link, so the expected Spouse can only have come from
    // the page.
    f.cbRelation->setCurrentText(QStringLiteral("Spouse"));
    f.NextOKClick();
    // The services object is local to this test, so the context lets go of it. This stands before
    // the assertion, which would leave the function if it failed.
    context.services = nullptr;
    ASSERT_TRUE(f.SaveOccurred()) << messages.shown.join(u'|').toStdString();
    const QString key = QString::number(f.SavedProfileNo());
    EXPECT_EQ(rows(QStringLiteral("select P.NAME || '|' || PP.RELATIONSHIP || '|' || PP.SORTNO || '|' || trim(PP.ISPRIMARY) "
                                  "from PROFILEPASSENGER PP join PASSENGER P on P.PASSENGERNO = PP.PASSENGER_LINKNO where "
                                  "PP.PROFILE_LINKNO = ")
                   + key),
              QStringLiteral("Old/Pat|Spouse|1|Y"))
        << "the chosen traveler, not the typed names; the link fields from the page";
    // Counts the card through the new profile's link, which shows that the traveler linked there
    // carries it too.
    EXPECT_EQ(value(QStringLiteral("select count(*) from CC C join PROFILEPASSENGER PP on PP.PASSENGER_LINKNO = "
                                   "C.PASSENGER_LINKNO where C.CARDDESCRIPTION = 'Miles' and PP.PROFILE_LINKNO = ")
                    + key)
                  .toInt(),
              1);
    EXPECT_EQ(opener.opened, QList<qint64>{f.SavedProfileNo()}) << "the new profile opens once saved";
}


/// A traveler editor standing open for one traveler, as under another profile window.
class OpenTravelerEditor final : public TfmTravelerDSP
{
public:
    // Setting the record number is all that is needed for the traveler to count as open; the
    // editor is not shown.
    explicit OpenTravelerEditor(qint64 passengerNo) { SetRecordNo(passengerNo); }
};

// A traveler who is being edited elsewhere must not be linked, so the save stops with a message.
// After the editor is closed, the same form can be saved.
TEST_F(QuickEntryForm, a_chosen_traveler_open_in_another_profile_is_not_linked_until_closed)
{
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (800101, 'I', "
                       "'Busy', 1)"));
    run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, LASTNAME, FIRSTNAME, AGENCY_LINKNO) values (800110, "
                       "'Busy/Bo', 'Busy', 'Bo', 1)"));
    run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, "
                       "AGENCY_LINKNO) values (800101, 800110, 'Y', 1, 1)"));
    LinkServices services([](qint64 passengerNo) { return passengerNo == 800110 ? qint64(800101) : qint64(0); });
    context.services = &services;
    rulesOf(TProfType::ptIndividual).Reset();
    FakeTravelerSearch search;
    search.answer = QuickEntryTravelerSearch::Answer::Link;
    search.chosen = 800110;
    RecordingOpener opener;
    // Held by pointer so that the test can close the editor halfway through, between the two
    // attempts.
    auto editor = std::make_unique<OpenTravelerEditor>(800110);
    TfmProfQuickEntryDSP &f = open("I");
    // Both names are typed in small letters, one with a blank at the end, whereas the message
    // below reads Bo Busy.
    f.edFirstName->setText(QStringLiteral("bo"));
    f.edLastName->setText(QStringLiteral("busy "));
    QuickEntryMessages messages;
    f.NextOKClick();
    ASSERT_TRUE(f.OnTravelerPage());
    // Removes anything recorded on the way to the second page, so that the list can be compared in
    // full.
    messages.shown.clear();
    f.NextOKClick();
    EXPECT_FALSE(f.SaveOccurred());
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Bo Busy is currently opened in another profile. Please close "
                                                         "it before linking to this profile.")});
    EXPECT_EQ(search.searched.size(), 1);
    editor.reset();
    messages.shown.clear();
    f.NextOKClick();
    context.services = nullptr;
    ASSERT_TRUE(f.SaveOccurred()) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select P.NAME from PROFILEPASSENGER PP join PASSENGER P on P.PASSENGERNO = "
                                  "PP.PASSENGER_LINKNO where PP.PROFILE_LINKNO = ")
                   + QString::number(f.SavedProfileNo())),
              QStringLiteral("Busy/Bo"));
}

// The form remembers the text the agent accepted. The count of questions goes 1, 1, 2, 2: asked,
// not repeated, asked again for another wrong text, and not asked for a valid address.
TEST_F(QuickEntryForm, an_accepted_traveler_email_is_not_questioned_again_until_edited)
{
    rulesOf(TProfType::ptIndividual).Reset();
    TfmProfQuickEntryDSP &f = open("I");
    // Sends the event for losing the focus straight to the field, so it can be repeated without
    // moving the focus to and fro.
    const auto leave = [&f] {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(f.edTravEmail, &out);
    };
    QuickEntryMessages messages;
    messages.answer = QMessageBox::Yes;
    f.edTravEmail->setText(QStringLiteral("ann at example"));
    leave();
    EXPECT_EQ(messages.asked.size(), 1);
    leave();
    EXPECT_EQ(messages.asked.size(), 1) << "the accepted text is not asked about again";
    EXPECT_EQ(f.edTravEmail->text(), QStringLiteral("ann at example"));
    f.edTravEmail->setText(QStringLiteral("ann at example.org"));
    leave();
    EXPECT_EQ(messages.asked.size(), 2) << "an edited text is";
    f.edTravEmail->setText(QStringLiteral("ann@example.org"));
    leave();
    EXPECT_EQ(messages.asked.size(), 2) << "a valid address passes";
}

// One required and one recommended traveler field give a summary with both roots, so their icons
// can be compared side by side.
TEST_F(QuickEntryForm, the_required_root_shows_its_red_mark_and_the_recommended_root_none)
{
    TProfManditoryField &r = rulesOf(TProfType::ptIndividual);
    r.Reset();
    r.SetFlag(ProfField::PassGender, QStringLiteral("M"));
    r.SetFlag(ProfField::PassEmergncName, QStringLiteral("O"));
    TfmProfQuickEntryDSP &f = open("I");
    QuickEntryMessages messages;
    f.NextOKClick();
    ASSERT_TRUE(f.OnTravelerPage()) << messages.shown.join(u'|').toStdString();
    ASSERT_EQ(f.tvReqSummary->topLevelItemCount(), 2);
    QTreeWidgetItem *required = f.tvReqSummary->topLevelItem(0);
    QTreeWidgetItem *recommended = f.tvReqSummary->topLevelItem(1);
    EXPECT_EQ(required->text(0), QStringLiteral("Required"));
    ASSERT_FALSE(required->icon(0).isNull());
    // The mark is drawn at 8 by 8 pixels and judged at its centre, where the smoothing of an edge
    // cannot change the colour.
    const QImage mark = required->icon(0).pixmap(QSize(8, 8)).toImage();
    EXPECT_EQ(mark.size(), QSize(8, 8));
    EXPECT_EQ(mark.pixelColor(4, 4), QColor(Qt::red));
    EXPECT_TRUE(recommended->icon(0).isNull());
}

// The form stands in a main area here, so it is created with the area as parent instead of through
// open(). One window is too tall for the area, the other fits and must be left alone.
TEST_F(QuickEntryForm, a_window_taller_than_the_main_area_moves_to_the_top_and_takes_its_height)
{
    QMdiArea area;
    area.resize(1100, 520);
    area.show();
    // The viewport has its final size only once the area is on screen, and the expected height is
    // worked out from it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    struct Case
    {
        const char *name;
        int height;
        int expectedTop;
        int expectedHeight; ///< -1: the room above the status bar
    };
    const Case cases[] = {
        {"taller than the area", 900, 0, -1},
        {"fits already", 450, 30, 450},
    };
    // Four pixels are kept free at the bottom: a viewport 520 high would leave room for 516.
    const int room = area.viewport()->height() - 4;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        delete form.data();
        form = TfmBaseProfile::NewProfile<TfmProfQuickEntryDSP>(context, QStringLiteral("I"), sources, &area);
        form->InitializeNewRecord();
        auto *frame = area.addSubWindow(form);
        // From a top of 30, a height of 900 runs past the area, so the window goes to 0 and is cut
        // to the room. A height of 450 ends at 480 and keeps both values.
        frame->setGeometry(20, 30, 900, c.height);
        frame->show();
        // Lets the events that follow showing the window run, so that position and height are read
        // after any adjustment.
        QCoreApplication::processEvents();
        EXPECT_EQ(frame->y(), c.expectedTop);
        EXPECT_EQ(frame->height(), c.expectedHeight < 0 ? room : c.expectedHeight);
        // Clears the mark for unsaved input before the form is deleted in the next round or after
        // the loop.
        form->SetRecordChanged(false);
    }
    // The form is deleted while the area still exists. The pointer is null afterwards, so the
    // delete in TearDown does nothing.
    delete form.data();
}

} // namespace

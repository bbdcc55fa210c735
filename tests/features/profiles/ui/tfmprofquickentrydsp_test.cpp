#include "features/profiles/ui/tfmprofquickentrydsp.h"

#include "client/clientmodulefixture.h"
#include "data/userpermissions.h"
#include "features/profiles/ui/tfrprofquickentrycomm.h"
#include "features/profiles/ui/tfrprofquickentrymark.h"
#include "features/profiles/ui/tfrprofquickentrymisc.h"
#include "features/profiles/ui/tfrprofquickentrymorefields.h"
#include "features/profiles/ui/tvlprofileedit.h"
#include "features/reference/ui/tibbranchcombobox.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/client/tmarketinglist.h"
#include "features/reference/client/tnewprofiledefaults.h"
#include "features/settings/client/tautocaseconvert.h"
#include "features/reference/client/tmorefielditemslist.h"
#include "features/reference/client/tmorefieldscat.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tkssettings.h"
#include "features/settings/client/velorsettingssource.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/hyperlabel.h"
#include "ui/smartcapedit.h"
#include "ui/screenshot.h"
#include "util/ksenvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class QuickEntrySettings : public VelorSettingsSource
{
public:
    const VelorSettingsValues &velorSettingsValues() const override { return values; }
    VelorSettingsValues values;
};

class QuickEntryMessages final : public MessagePresenter
{
public:
    QuickEntryMessages() : m_previous(MessagePresenter::setInstance(this)) {}
    ~QuickEntryMessages() override { MessagePresenter::setInstance(m_previous); }
    void showError(QWidget *, const QString &text) override { shown << text; }
    void showInformation(QWidget *, const QString &text) override { shown << text; }
    QMessageBox::StandardButton askYesNoCancel(QWidget *, const QString &text) override
    {
        asked << text;
        return QMessageBox::No;
    }
    QStringList shown;
    QStringList asked;

private:
    MessagePresenter *m_previous;
};

using Kind = TLoginSecurity::ProfileKind;
using Access = TLoginSecurity::AccessKind;

/// Every tab that exists for the kind (the valid sets of the quick entry).
ProfileTabTypes allTabs(Kind kind)
{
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

bool shown(const QWidget *w)
{
    return w && !w->isHidden();
}

class QuickEntryForm : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        for (const char *table : {"CHANGELOG", "ADDRINSTANCE", "COMMUNICATION", "PROFILEPASSENGER", "ADDRESS", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        connectClient(1);
        qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
        settingsValues.values.defPhoneMarkPerm = 1;
        settingsValues.values.defEmailMarkPerm = 0;
        globalSettings.dmVelorSettings = &settingsValues;
        for (Access access : {Access::IndProf, Access::ComProf, Access::VenProf, Access::ProvProf, Access::AgtProf,
                              Access::OthProf})
            login.SetAccess(access, TSecAccessTypes(TSecAccessType::atRead) | TSecAccessType::atWrite);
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
        markCodes.Add(201, 3, 1, 3, QStringLiteral("Golf"), QString(), TCheckedState::csNotChecked, 0);
        markCodes.Add(202, 3, 2, 3, QStringLiteral("Tennis"), QString(), TCheckedState::csNotChecked, 0);
        for (int no = 1; no <= 4; ++no) {
            auto cat = std::make_unique<TMoreFieldsCat>(no);
            cat->SetCategoryName(QStringLiteral("Field %1").arg(no));
            moreCats.Add(std::move(cat));
        }
        moreItems.Add(1).add(QStringLiteral("Window"));

        sources.rules = rules.get();
        sources.marketingCategories = &markCats;
        sources.marketingCodes = &markCodes;
        sources.moreFieldCats = &moreCats;
        sources.moreFieldItems = &moreItems;
        sources.commDefaults.countryCode = QStringLiteral("1");
        sources.commDefaults.areaCode = QStringLiteral("212");
        sources.relationships = {QStringLiteral("Spouse"), QStringLiteral("Child")};
        sources.positions = {QStringLiteral("Manager"), QStringLiteral("Clerk")};
        sources.courtesyTitles = {QStringLiteral("Dr"), QStringLiteral("Mr & Mrs"), QStringLiteral("Mr and Mrs")};
    }

    void TearDown() override
    {
        delete form.data();
        QApplication::processEvents();
        rules.reset();
        disconnectClient();
    }

    TProfManditoryField &rulesOf(TProfType type) { return rules->GetProfMandatory(type); }

    /// A quick entry of type `letter`, prepared as the profile manager prepares it.
    TfmProfQuickEntryDSP &open(const char *letter)
    {
        delete form.data();
        form = TfmBaseProfile::NewProfile<TfmProfQuickEntryDSP>(context, QLatin1String(letter), sources);
        form->resize(960, 700);
        form->InitializeNewRecord();
        form->SetRecordChanged(false);
        if (form)
            form->SetInitialFocus();
        return *form;
    }

    QLabel *marker(const char *name) const { return form->Marker(QLatin1String(name)); }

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
    QPointer<TfmProfQuickEntryDSP> form;
};

TEST_F(QuickEntryForm, the_type_the_rules_and_the_login_decide_what_is_shown)
{
    struct Case
    {
        const char *name;
        const char *letter;
        std::vector<std::pair<ProfField, const char *>> rules;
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
        const Kind kind = Kind(int(type) - 1 + (type >= TProfType::ptAgent ? 1 : 0));
        ProfileTabTypes tabs = allTabs(kind);
        if (!c.communicationsTab)
            tabs.remove(ProfileTabType::ptCommunications);
        login.SetProfTabs(kind, tabs);
        TfmProfQuickEntryDSP &f = open(c.letter);
        ASSERT_TRUE(form);
        EXPECT_EQ(f.ProfType(), type);
        EXPECT_EQ(shown(f.edProfileName), c.profileName);
        EXPECT_EQ(QApplication::focusWidget() == f.edProfileName || f.focusWidget() == f.edProfileName, c.profileName);
        if (!c.profileName) {
            EXPECT_EQ(f.focusWidget(), f.edLastName);
        }
        EXPECT_TRUE(shown(f.Misc()->edInterfaceID)) << "interface ID always";
        EXPECT_TRUE(shown(f.Misc()->cbBranch)) << "branch always";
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
        EXPECT_FALSE(f.btnNextOK->text() == QLatin1String("OK") && f.btnNextOK->isEnabled());
        login.SetProfTabs(kind, allTabs(kind));
    }
}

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
        EXPECT_EQ(shown(marker("lbManMisc1")) || shown(f.Misc()->findChild<QLabel *>(QStringLiteral("lbManMisc1"))), c.misc1);
    }

    sources.teskarPccs = {QString(), QStringLiteral("ABC1"), QStringLiteral("XYZ9")};
    sources.defaultTeskarPcc = QStringLiteral("XYZ9");
    for (const char *letter : {"I", "V"}) {
        SCOPED_TRACE(letter);
        TfmProfQuickEntryDSP &f = open(letter);
        const bool client = QLatin1String(letter) == QLatin1String("I");
        EXPECT_EQ(shown(f.cbTeskarPCC), client);
        EXPECT_EQ(shown(f.cbTravTeskarPCC), client);
        if (client) {
            EXPECT_EQ(f.cbTeskarPCC->currentText(), QStringLiteral("XYZ9"));
        }
    }
}

TEST_F(QuickEntryForm, marketing_and_more_field_sections_are_built_from_the_categories)
{
    TProfManditoryField &r = rulesOf(TProfType::ptCommercial);
    r.Reset();
    r.Marketing().Add(1, QStringLiteral("M"));
    r.Marketing().Add(2, QStringLiteral("M"));
    r.Marketing().Add(3, QStringLiteral("O"));
    for (int no = 1; no <= 4; ++no)
        r.MoreFields().Add(no, no == 2 ? QStringLiteral("M") : QStringLiteral("O"));
    TfmProfQuickEntryDSP &f = open("C");

    TfrProfQuickEntryMark *mark = f.Mark();
    ASSERT_EQ(mark->Groups().Count(), 2) << "a category without codes gets no group";
    EXPECT_EQ(mark->Groups().Items(0)->CatNo(), 1);
    EXPECT_EQ(mark->Groups().Items(0)->CheckListBox()->height(), 60) << "11 codes in rows of 5";
    EXPECT_EQ(mark->Groups().Items(1)->CheckListBox()->height(), 20);
    EXPECT_TRUE(shown(mark->Groups().Items(0)->ManLabel()));
    EXPECT_FALSE(shown(mark->Groups().Items(1)->ManLabel()));
    EXPECT_TRUE(shown(f.pnlMarketing));

    TfrProfQuickEntryMoreFields *more = f.MoreFields();
    ASSERT_EQ(more->MFList().Count(), 4);
    const auto comboAt = [more](int i) { return more->MFList().Items(i)->ComboBox(); };
    EXPECT_EQ(comboAt(0)->y(), comboAt(2)->y());
    EXPECT_LT(comboAt(0)->x(), comboAt(1)->x());
    EXPECT_EQ(comboAt(3)->x(), comboAt(0)->x()) << "the fourth field starts a second row";
    EXPECT_GT(comboAt(3)->y(), comboAt(0)->y());
    EXPECT_EQ(comboAt(0)->count(), 1);
    EXPECT_TRUE(shown(more->MFList().Items(1)->ManLabel()));

    // A caption opens the list editor of its category, unless user-defined lists are barred.
    QList<int> opened;
    more->SetListEditorOpener([&opened](int catNo) { opened << catNo; });
    more->MFList().Items(2)->MFLabel()->Click();
    EXPECT_EQ(opened, QList<int>{3});
    more->SetUserDefinedFieldsDisabled(true);
    more->MFList().Items(2)->MFLabel()->Click();
    EXPECT_EQ(opened, QList<int>{3});

    // Checked codes of the visible groups go back into a marketing list.
    mark->Groups().Items(1)->CheckListBox()->item(1)->setCheckState(Qt::Checked);
    TMarketingList list;
    list.CopyFrom(&markCodes);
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
    mark->Groups().Items(0)->CheckListBox()->item(0)->setCheckState(Qt::Checked);
    f.RefreshSummary();
    EXPECT_FALSE(entries().contains(QStringLiteral("Required/Marketing: Interests")));
}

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

    QuickEntryMessages messages;
    EXPECT_FALSE(f.close()) << "a changed entry asks before it is cancelled";
    EXPECT_EQ(messages.asked, QStringList{QStringLiteral("Are you sure you want to cancel creating the Profile?")});
}

TEST_F(QuickEntryForm, missing_section_rights_name_the_sections_and_close_without_asking)
{
    rulesOf(TProfType::ptIndividual).Reset();
    rulesOf(TProfType::ptIndividual).SetFlag(ProfField::WebID, QStringLiteral("M"));
    TfmProfQuickEntryDSP &f = open("I");
    ASSERT_TRUE(form);
    f.SetRecordChanged(true);
    ProfileTabTypes tabs = f.ProfileTabs();
    tabs.remove(ProfileTabType::ptGeneral);
    f.SetProfileTabs(tabs);
    QuickEntryMessages messages;
    f.CheckSectionRights();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first(),
              QStringLiteral("Your user login does not have sufficient rights to create a profile of that type.  Reason:  "
                             "Insufficent rights to the following sections:\n\nGeneral Info\nGeneral Info"));
    EXPECT_TRUE(messages.asked.isEmpty());
    EXPECT_TRUE(f.ClosedForRights());
    EXPECT_FALSE(f.btnNextOK->isEnabled());
}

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
        EXPECT_EQ(f.btnNextOK->text(), QStringLiteral("OK"));
        EXPECT_FALSE(f.btnNextOK->isEnabled()) << "saving is not offered yet";
        EXPECT_TRUE(f.btnPrev->isEnabled());

        f.edTravFirstName->setText(QStringLiteral("Annie"));
        f.PrevClick();
        EXPECT_FALSE(f.OnTravelerPage());
        EXPECT_EQ(f.btnNextOK->text(), QStringLiteral("Next"));
        f.edFirstName->setText(QStringLiteral("Anne"));
        f.NextOKClick();
        EXPECT_EQ(f.edTravFirstName->text(), QStringLiteral("Annie")) << "copied only on the first visit";
    }
}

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
        TKSSettings facade;
        facade.LocalMachineSettings = &environment;
        facade.CurrentUserSettings = &user;
        facade.AgencySettings = &globalSettings;
        sources.commDefaults = QuickEntrySources::commDefaultsFrom(facade);
        TfmProfQuickEntryDSP &f = open("I");
        EXPECT_EQ(f.edTravCC->text(), c.country);
        EXPECT_EQ(f.edTravAC->text(), c.area);
        EXPECT_EQ(f.Comm()->edCCPhone->text(), c.country);
        EXPECT_EQ(f.Comm()->edACPhone->text(), c.area);
        EXPECT_TRUE(f.Comm()->IsPhoneEntryEmpty()) << "defaults alone are no phone";
        f.Comm()->edACPhone->setText(QStringLiteral("999"));
        EXPECT_FALSE(f.Comm()->IsPhoneEntryEmpty());
    }
}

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
        QuickEntryMessages messages;
        comm->edEmail->setText(c.text);
        comm->EmailExit();
        EXPECT_EQ(messages.asked.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(messages.asked.first(), QStringLiteral("The following E-mail is in an invalid format:\r\n\r\n"
                                                             "ann at example\r\n\r\nAccept E-mail?"));
        }
    }
}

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
    caps.SetAllFalse();
    caps.SetProfLastName(QStringLiteral("T"));
    sources.newProfileDefaults = &defaults;
    sources.autoCase = &caps;
    int generated = 0;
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
        defaults.InterfaceIDFormat = c.format;
        generated = 0;
        TfmProfQuickEntryDSP &f = open("C");
        EXPECT_EQ(f.cbCourtesyTitle->currentText(), QStringLiteral("Dr"));
        EXPECT_EQ(f.cbZip->currentText(), QStringLiteral("10001"));
        EXPECT_EQ(f.edCountry->text(), QStringLiteral("USA"));
        EXPECT_EQ(f.cbCity->count(), 2);
        EXPECT_EQ(f.cbCity->currentText(), QStringLiteral("Denver"));
        EXPECT_EQ(f.gbSpecialDates->findChild<QComboBox *>(QStringLiteral("cbDateType2"))->itemText(0),
                  QStringLiteral("Anniversary"));
        const QString id = f.Misc()->edInterfaceID->text();
        EXPECT_EQ(id == QStringLiteral("AUTO1"), c.generatedID) << id.toStdString();
        EXPECT_EQ(!id.isEmpty() && !id.startsWith(QLatin1String("AUTO")), c.profileNoID) << id.toStdString();
        EXPECT_EQ(f.edLastName->SmartCapOption(), TSmartCapOption::scoWhenInitialBlank);
        EXPECT_EQ(f.edFirstName->SmartCapOption(), TSmartCapOption::scoNone);
    }
}

TEST_F(QuickEntryForm, a_required_email_may_wait_for_the_traveler_page_which_lists_its_own_fields)
{
    TProfManditoryField &r = rulesOf(TProfType::ptIndividual);
    r.Reset();
    r.SetFlag(ProfField::PrimEmailAddr, QStringLiteral("M"));
    r.SetFlag(ProfField::PassGender, QStringLiteral("M"));
    r.SetFlag(ProfField::PassEmergncName, QStringLiteral("O"));
    TfmProfQuickEntryDSP &f = open("I");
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
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("Required/Primary E-mail"),
                                      QStringLiteral("Required/Primary Traveler Gender"),
                                      QStringLiteral("Optional, but Recommended/Primary Traveler Emergency Contact Name")}));
    f.edTravEmail->setText(QStringLiteral("ann@example.com"));
    f.cbGender->setCurrentIndex(2);
    f.RefreshSummary();
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Optional, but Recommended/Primary Traveler Emergency Contact Name")});
}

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
    EXPECT_TRUE(f.btnNextOK->isEnabled());

    f.edLastName->setText(QStringLiteral("Brown"));
    f.NextOKClick();
    EXPECT_TRUE(f.OnTravelerPage()) << "recommended fields never block";
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(QuickEntryForm, without_a_traveler_page_the_first_page_offers_ok)
{
    ProfileTabTypes tabs = allTabs(Kind::Other);
    tabs.remove(ProfileTabType::ptTravelers);
    login.SetProfTabs(Kind::Other, tabs);
    rulesOf(TProfType::ptOther).Reset();
    TfmProfQuickEntryDSP &f = open("O");
    EXPECT_TRUE(f.NoTravelerPage());
    EXPECT_EQ(f.btnNextOK->text(), QStringLiteral("OK"));
    EXPECT_FALSE(f.btnNextOK->isEnabled()) << "saving is not offered yet";
    f.NextOKClick();
    EXPECT_FALSE(f.OnTravelerPage());
}

TEST_F(QuickEntryForm, a_narrow_general_section_wraps_its_fields_into_rows_starting_at_24)
{
    TProfManditoryField &r = rulesOf(TProfType::ptIndividual);
    r.Reset();
    for (ProfField field : {ProfField::Salutation, ProfField::WebID, ProfField::WebPass, ProfField::ReferredBy})
        r.SetFlag(field, QStringLiteral("O"));
    TfmProfQuickEntryDSP &f = open("I");
    TfrProfQuickEntryMisc *misc = f.Misc();
    misc->setFixedWidth(400);
    misc->LayoutGroups();
    std::vector<int> lefts;
    std::vector<int> tops;
    for (int i = 0; i < misc->Groups().Count(); ++i)
        if (!misc->Groups().Items(i)->ManFlag.isEmpty()) {
            lefts.push_back(misc->Groups().Items(i)->Title->x());
            tops.push_back(misc->Groups().Items(i)->Title->y());
        }
    ASSERT_EQ(lefts.size(), 7u) << "interface ID, agent, branch, salutation, web ID, web password, referred by";
    EXPECT_EQ(lefts.front(), 24);
    int rows = 1;
    for (std::size_t i = 1; i < tops.size(); ++i)
        if (tops[i] > tops[i - 1]) {
            ++rows;
            EXPECT_EQ(lefts[i], 24) << "field " << i;
        }
    EXPECT_GE(rows, 3);

    TfrProfQuickEntryComm loose;
    try {
        loose.GetProfType();
        ADD_FAILURE() << "a section on no quick entry has no type";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("TfrProfQuickEntryComm Parent form is not TfmProfQuickEntryDSP"));
    }
}

} // namespace

/*
 * Drives the vendor windows of the PNR import against a seeded database, from a booked reservation
 * to the vendor number it ends up with. The fixture hands PnrImportDialogs to a TPNRImport as its
 * pickers, so ProcessFindVendor opens the real windows. Because a modal window blocks its caller,
 * a test queues a whenModal handler before the call that opens the window; the handler reads the
 * widgets, clicks, and copies out what is checked later. Messages go to a recording presenter,
 * which also supplies the answers to questions. The last two tests cover the desk app prompt
 * without the fixture.
 */
#include "features/pnrimport/ui/pnrimportdialogs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/pnrimport/client/deskappprompt.h"
#include "features/pnrimport/client/tpnrimport.h"
#include "features/pnrimport/client/travelermatching.h"
#include "features/pnrimport/ui/pnrimportwindowsregistration.h"
#include "features/pnrimport/ui/tfmprompterrormessageform.h"
#include "features/pnrimport/ui/tfmpnrtraveler.h"
#include "features/pnrimport/ui/tfmpnrvendor.h"
#include "features/pnrimport/ui/tfmpnrvendorquery.h"
#include "features/pnrimport/ui/tradiobuttonsbox.h"
#include "features/profiles/client/supplierconnectionproviders.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/ui/newvendorprofileeditorwindow.h"
#include "features/profiles/ui/profiletabhost.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "shell/modaldriver.h"
#include "ui/desktopfeatures.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/displaytexts.h"
#include "util/lookuplist.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Larger than a signed 32-bit integer can hold (2147483647), so a vendor number narrowed to int
// anywhere on the way would come back different.
const qint64 BigVendor = 3000000001LL;

} // namespace



class PnrImportDialogsTest : public ProfileTabFixture
{
protected:
    // GoogleTest runs this once for the whole suite, so the rows below are shared by its tests.
    // This static function hides the one in the base class, which therefore has to be called
    // explicitly, before the first insert.
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // The codes are chosen by how many vendors share them: ZZ and BN have one, TW, HY and SH
        // have two, and vendor 45 has none and can be found by its phone. Shared B is inserted
        // before Shared A so that a list in insertion order differs from one sorted by name.
        const struct
        {
            qint64 no;
            const char *name;
            const char *interfaceId;
        } vendors[] = {
            {40, "Sole Air", "ZZ"},        {41, "Twin Hotel", "TW"}, {42, "Twin Car", "TW"},
            {43, "Chain One", "HY"},       {44, "Chain Two", "HY"},  {45, "Phone Inn", ""},
            {47, "Shared B", "SH"},        {48, "Shared A", "SH"},   {BigVendor, "Big Number Lines", "BN"},
        };
        // The first arg call fills %1, then the two-string call fills %2, in both places, and %3
        // in one pass. The names go into the SQL unescaped, so a name with an apostrophe would
        // break the statement.
        for (const auto &v : vendors)
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NAMEUPPER, INTERFACEID, "
                               "RATE1, ISACTIVE, AGENCY_LINKNO) values (%1, 'V', '%2', upper('%2'), '%3', 1000, 'Y', 1)")
                    .arg(v.no)
                    .arg(QLatin1String(v.name), QLatin1String(v.interfaceId)));
        // These links are what tells the two TW vendors apart: category 2 is Hotel and category 3
        // is Car. Reservation types 1 and 2 in the tests stand for the same two, one lower than
        // the category number.
        run("insert into PROFILETRVLCAT (PROFILE_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values (41, 2, 1)");
        run("insert into PROFILETRVLCAT (PROFILE_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values (42, 3, 1)");
        // Number 7 is the provider that the supplier test links to; that test uses 99 as a number
        // without a row.
        run("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, ISACTIVE) values (7, 'Cruise Net', 'Y')");
        // The stored text equals the PhoneFormatted value in the phone case exactly, while the raw
        // Phone there is written differently.
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
            "values (900001, 45, 'Y', 2, '+1 (305) 555-1000', 1)");
    }

    // The base class comes first because the login, the context and the data module manager used
    // below belong to it.
    void SetUp() override
    {
        ProfileTabFixture::SetUp();
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        using A = TLoginSecurity::AccessKind;
        // Full rights are the starting point; a test about missing rights lowers them itself.
        for (A kind : {A::IndProf, A::ComProf, A::VenProf, A::ProvProf, A::AgtProf, A::OthProf})
            login.SetAccess(kind, all);
        login.SetProfTabs(TLoginSecurity::ProfileKind::Vendor, DefaultVendorProfileTabs);
        rules = std::make_unique<TdmProfileMandatoryClient>(m_manager.get());
        // The tab sources keep a plain pointer, while the fixture's rules member owns the object.
        general.rules = rules.get();
        // The list starts with category 1, so an index in it is one less than the category number:
        // Hotel, number 2, is at index 1.
        for (int category = 1; category <= 10; ++category)
            general.travelCategories.append(NumberedText{Display_Travelcategory::TravelCategoryText(category), category});
        // The factory captures the fixture and reads general when a frame is made, so frames must
        // be created while the fixture is alive.
        ProfileTabRegistry::instance().Register(ProfileTabType::ptGeneral, [this](QWidget *parent) -> TfrBaseRecord * {
            auto *frame = new TfrProfGenInfoDSP(parent);
            frame->SetSources(general);
            return frame;
        });
        profiles = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
        providers = CreateClientDM<TdmTidewireProvidersClient>(m_manager.get());
        // The profile windows' new-vendor editor, as their registration installs it.
        vendorEditor = std::make_unique<NewVendorProfileEditorWindow>([this] { return context; },
                                                                      [this] {
                                                                          TfmPNRVendorProfile::Lookups lookups;
                                                                          lookups.providers = providers.get();
                                                                          return lookups;
                                                                      });
        // The instance is process-wide. The previous one is kept so that TearDown can put it back.
        previousVendorEditor = NewVendorProfileEditor::SetInstance(vendorEditor.get());
        dialogs = std::make_unique<PnrImportDialogs>(MakeVendorQuerySources(context.connection, context.login));
    }

    void TearDown() override
    {
        // Users go before what they use. The global editor pointer is restored before the editor
        // it points to is destroyed, and the editor goes before providers, which its lookups
        // lambda reads. The base class is torn down last, since these objects were built from its
        // manager and context.
        dialogs.reset();
        NewVendorProfileEditor::SetInstance(previousVendorEditor);
        vendorEditor.reset();
        providers.reset();
        profiles.reset();
        rules.reset();
        ProfileTabFixture::TearDown();
    }

    /// One reservation of type `resType` from the PNR; `ProcessFindVendor` answers whether the import goes on.
    bool importVendor(TPnrReservation &r)
    {
        // A new import is built for each call and borrows its data module, pickers and card from
        // the fixture. The outcome is read from the reservation afterwards.
        TPNRImport import;
        import.dmSelectProfile = profiles.get();
        import.Pickers = dialogs.get();
        import.Rescard = &card;
        // ProcessFindVendor takes a provider along with the reservation, so an empty one is added
        // when the test has not set one up.
        return import.ProcessFindVendor(r, r.Providers.isEmpty() ? r.Providers.add() : r.Providers.at(0));
    }

    // Appends to the fixture's card and returns a reference into it, so a test can go on filling
    // the reservation and later read the vendor number that the import wrote. The defaults leave
    // the chain code empty, which keeps chain matching out of tests that do not ask for it.
    TPnrReservation &reservation(int resType, const char *code, const char *name = "GRAND PALMS HOTEL",
                                 const char *chain = "")
    {
        TPnrReservation &r = card.Reservations.add();
        r.ResType = resType;
        r.VendorCode = QString::fromLatin1(code);
        r.VendorName = QString::fromLatin1(name);
        r.VendorChainCode = QString::fromLatin1(chain);
        return r;
    }

    // Joins column 1 of the list, the vendor name, in the order of the model's rows, so one
    // comparison checks both the content and the sorting.
    static QString shownNames(TfrPNRVendorQuery *frame)
    {
        QStringList names;
        const QAbstractItemModel *model = frame->lvVendors->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 1).data().toString();
        return names.join(u',');
    }

    GeneralTabSources general;
    std::unique_ptr<TdmProfileMandatoryClient> rules;
    std::unique_ptr<TdmSelectProfileClient> profiles;
    std::unique_ptr<TdmTidewireProvidersClient> providers;
    std::unique_ptr<NewVendorProfileEditorWindow> vendorEditor;
    // Not owned; it is only held between SetUp and TearDown.
    NewVendorProfileEditor *previousVendorEditor = nullptr;
    std::unique_ptr<PnrImportDialogs> dialogs;
    TPnrRescard card;
    // Collects messages in shown, with questions and errors also readable separately. Tests that
    // leave answer alone rely on its default agreeing to the question, such as "Cancel Import?".
    RecordingMessagePresenter presenter;
};

// Cases in which a single vendor remains, so no window may open. No whenModal handler is queued
// for that reason. ZZ has one owner. TW has two, and type 1 (Hotel) leaves 41. The third case has
// no code and is found by phone, and BN checks the 64-bit number.
TEST_F(PnrImportDialogsTest, codes_that_decide_ask_nothing)
{
    struct Case
    {
        const char *name;
        int resType;
        const char *code;
        const char *phone;
        qint64 vendor;
    };
    const Case cases[] = {
        {"by interface ID", 0, "ZZ", "", 40},
        {"by travel category among two", 1, "TW", "", 41},
        {"a hotel by its phone", 1, "", "305 555 1000", 45},
        {"a number above 2^31", 0, "BN", "", BigVendor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPnrReservation &r = reservation(c.resType, c.code);
        // Only the phone case carries a number. The other cases get empty phone fields, so their
        // match has to come from the code.
        r.Providers.add().PhoneFormatted = *c.phone ? QStringLiteral("+1 (305) 555-1000") : QString();
        r.Providers.at(0).Phone = QString::fromLatin1(c.phone);
        EXPECT_TRUE(importVendor(r));
        EXPECT_EQ(r.VendorNo, c.vendor);
    }
    // Checked once after the loop, because the presenter keeps collecting across the cases.
    EXPECT_TRUE(presenter.shown.isEmpty());
}

TEST_F(PnrImportDialogsTest, several_vendors_open_the_query_filled_with_Use_this_Vendor_enabled)
{
    TPnrReservation &r = reservation(1, "SH", "SHARED");
    QString message;
    QString names;
    // Starts as the opposite of the expected value, so the check fails if the window never opens.
    bool useEnabled = false;
    // The texts are copied into locals here because the window is no longer available once
    // importVendor returns.
    whenModal<TfmPNRVendorQuery>([&](TfmPNRVendorQuery *dialog) {
        TfrPNRVendorQuery *frame = dialog->QueryFrame();
        message = frame->lMessage->text();
        names = shownNames(frame);
        useEnabled = frame->btnUseVendor->isEnabled();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("PNR Import"));
        EXPECT_TRUE(frame->btnCreateNew->isEnabled());
        saveScreenshot(dialog, QStringLiteral("pnr-vendor-query-multiple"));
        // Row 1 is the second row. The list is sorted by name, so this picks Shared B, number 47,
        // although it was inserted first.
        frame->lvVendors->selectRow(1);
        frame->lvVendors->setCurrentIndex(frame->lvVendors->model()->index(1, 0));
        QTest::mouseClick(frame->btnUseVendor, Qt::LeftButton);
    });
    EXPECT_TRUE(importVendor(r));
    EXPECT_EQ(message, QStringLiteral("Multiple Matches on Vendor Interface ID [SH] SHARED   Travel Category: Hotel"));
    EXPECT_EQ(names, QStringLiteral("Shared A,Shared B")) << "sorted by name";
    EXPECT_TRUE(useEnabled);
    EXPECT_EQ(r.VendorNo, 47);
    // The booking said "SHARED"; choosing a vendor replaces that with the name in the profile.
    EXPECT_EQ(r.VendorName, QStringLiteral("Shared B"));
}

// No vendor has the code XX9, so the chain code HY is tried and finds two vendors. The message has
// to say that they are only possible matches. Cancel asks first, and the presenter's agreement
// makes ProcessFindVendor return false.
TEST_F(PnrImportDialogsTest, a_chain_code_match_says_so_and_Cancel_ends_the_import)
{
    TPnrReservation &r = reservation(1, "XX9", "HYATT TOWN", "HY");
    QString message;
    QString names;
    whenModal<TfmPNRVendorQuery>([&](TfmPNRVendorQuery *dialog) {
        message = dialog->QueryFrame()->lMessage->text();
        names = shownNames(dialog->QueryFrame());
        saveScreenshot(dialog, QStringLiteral("pnr-vendor-query-chain"));
        QTest::mouseClick(dialog->QueryFrame()->btnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(importVendor(r));
    EXPECT_EQ(message, QStringLiteral("No match for Vendor Interface ID [XX9] HYATT TOWN. Possible match for chain code. "
                                      "Travel Category: Hotel"));
    EXPECT_EQ(names, QStringLiteral("Chain One,Chain Two"));
    EXPECT_EQ(presenter.questions, QStringList{QStringLiteral("Cancel Import?")});
}

TEST_F(PnrImportDialogsTest, an_unknown_code_leads_through_Vendor_to_the_query_by_the_names_first_letters)
{
    TPnrReservation &r = reservation(2, "NOPE", "TWINKLE CARS");
    QStringList vendorTexts;
    QString searchText;
    // Starts true because false is expected, so a query that never opens cannot pass as a disabled
    // button.
    bool useEnabled = true;
    whenModal<TfmPNRVendor>([&](TfmPNRVendor *dialog) {
        vendorTexts = {dialog->windowTitle(), dialog->lMess->text(), dialog->lIntId->text(), dialog->eName->text(),
                       dialog->eIntID->text(), dialog->edTravelCat->text()};
        saveScreenshot(dialog, QStringLiteral("pnr-vendor-not-found"));
        // Queued inside the outer handler and before the click on btnQuery, because that click
        // does not return until the query window has closed.
        whenModal<TfmPNRVendorQuery>([&](TfmPNRVendorQuery *query) {
            TfrPNRVendorQuery *frame = query->QueryFrame();
            // Read before Search is clicked, so it shows the text the window proposes: the first
            // four letters of "TWINKLE CARS".
            searchText = frame->eVendorName->text();
            useEnabled = frame->btnUseVendor->isEnabled();
            QTest::mouseClick(frame->btnSearch, Qt::LeftButton);
            saveScreenshot(query, QStringLiteral("pnr-vendor-query-by-name"));
            // The search lists Twin Car and then Twin Hotel, and row 1 is the hotel, number 41.
            // The reservation is for a car, so this also shows that the agent's choice is not
            // limited to the booked travel category.
            frame->lvVendors->setCurrentIndex(frame->lvVendors->model()->index(1, 0));
            QTest::mouseClick(frame->btnUseVendor, Qt::LeftButton);
        });
        QTest::mouseClick(dialog->btnQuery, Qt::LeftButton);
    });
    EXPECT_TRUE(importVendor(r));
    EXPECT_EQ(vendorTexts, (QStringList{QStringLiteral("Vendor"), QStringLiteral("Vendor's Interface ID was not found"),
                                        QStringLiteral("Interface ID:"), QStringLiteral("TWINKLE CARS"),
                                        QStringLiteral("NOPE"), QStringLiteral("Car")}));
    EXPECT_EQ(searchText, QStringLiteral("TWIN"));
    EXPECT_FALSE(useEnabled);
    EXPECT_EQ(r.VendorNo, 41) << "Twin Car, Twin Hotel: the second row";
    EXPECT_TRUE(presenter.shown.isEmpty());
}

// Calls ShowVendorQuery directly, without an import around it. A row either runs a search or
// clicks one named button. The rows also pin that true does not mean a vendor was chosen: "Use
// this Vendor" without a selection returns true and leaves VendorNo at -1, so a caller has to look
// at the number too.
TEST_F(PnrImportDialogsTest, the_query_answers_bad_input_with_its_messages)
{
    struct Case
    {
        const char *name;
        const char *search; ///< typed before Search; nullptr: no search
        bool canWriteVendors;
        const char *button;
        bool result;
        qint64 vendor;
        // The messages in the order they appear, without the extra one that the search path adds
        // further down.
        QStringList shown;
    };
    const Case cases[] = {
        {"a search without rows asks to create", "QQQ", true, nullptr, true, -1,
         {QStringLiteral("No matching profile found. Do you wish to create a new profile?")}},
        {"Use this Vendor on an empty list", nullptr, true, "btnUseVendor", true, -1,
         {QStringLiteral("Vendor not selected.")}},
        {"no right to build vendors", nullptr, false, "btnCreateNew", false, -1,
         {QStringLiteral("Your User Login does not have permission to build new Vendor profiles."),
          QStringLiteral("Cancel Import?")}},
        {"Cancel, Yes", nullptr, true, "btnCancel", false, -1, {QStringLiteral("Cancel Import?")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The presenter and the login outlive a single row, so messages, answer and rights are set
        // anew for each one.
        presenter.shown.clear();
        // No declines the offer to create a profile after the empty search, which keeps the editor
        // from opening.
        presenter.answer = QMessageBox::No;
        const TSecAccessTypes vendors = c.canWriteVendors ? TSecAccessType::atRead | TSecAccessType::atWrite
                                                          : TSecAccessTypes(TSecAccessType::atRead);
        login.SetAccess(TLoginSecurity::AccessKind::VenProf, vendors);
        TVendorInfo info;
        info.ClearFields(1);
        info.ResType = 1;
        info.VendorName = QStringLiteral("QUIET PLACE");
        whenModal<TfmPNRVendorQuery>([&](TfmPNRVendorQuery *dialog) {
            TfrPNRVendorQuery *frame = dialog->QueryFrame();
            if (c.search) {
                frame->eVendorName->setText(QString::fromLatin1(c.search));
                QTest::mouseClick(frame->btnSearch, Qt::LeftButton);
                EXPECT_TRUE(frame->btnCreateNew->isEnabled());
                EXPECT_FALSE(frame->btnUseVendor->isEnabled());
                // A disabled button ignores clicks. It is enabled by force so that the handling of
                // a missing selection is reached.
                frame->btnUseVendor->setEnabled(true);
                QTest::mouseClick(frame->btnUseVendor, Qt::LeftButton);
                // Rows with a search have no button name, so the lookup by name below must not run
                // for them.
                return;
            }
            frame->btnUseVendor->setEnabled(true);
            frame->btnCreateNew->setEnabled(true);
            // Yes confirms "Cancel Import?"; with No the window would stay open.
            presenter.answer = QMessageBox::Yes;
            QTest::mouseClick(frame->findChild<QPushButton *>(QString::fromLatin1(c.button)), Qt::LeftButton);
            // A refused action leaves the window open. Without rights, Create New only shows its
            // message, so Cancel follows, which adds the question and the result false.
            if (dialog->isVisible())
                QTest::mouseClick(frame->btnCancel, Qt::LeftButton);
        });
        PnrImportPickers::VendorQuery query;
        EXPECT_EQ(dialogs->ShowVendorQuery(info, query), c.result);
        EXPECT_EQ(info.VendorNo, c.vendor);
        QStringList expected = c.shown;
        // The search path also clicks "Use this Vendor" on the empty list, so this message follows
        // the offer to create a profile.
        if (c.search)
            expected << QStringLiteral("Vendor not selected.");
        EXPECT_EQ(presenter.shown, expected);
    }
}

// Follows the longest path: Vendor, the query, the new-vendor editor, then back through all three
// to the reservation. Each handler is queued inside the one before it because each window opens
// from a click in its parent. The booking's capitals become mixed case in the editor, so "MIAMI
// BEACH" turns into "Miami Beach", while the state "FL" and the code "GPH1" stay as they are.
TEST_F(PnrImportDialogsTest, the_agent_creates_the_vendor_from_the_booking_and_the_reservation_takes_its_number)
{
    TPnrReservation &r = reservation(1, "GPH1", "GRAND PALMS HOTEL");
    TPnrProvider &p = r.Providers.add();
    p.AddrLine1 = QStringLiteral("12 OCEAN DRIVE");
    p.AddrCity = QStringLiteral("MIAMI BEACH");
    p.AddrState = QStringLiteral("FL");
    p.AddrZip = QStringLiteral("33139");
    p.AddrCountry = QStringLiteral("UNITED STATES");
    p.Phone = QStringLiteral("+1 (305) 555-7000");
    QStringList prefilled;
    whenModal<TfmPNRVendor>([&](TfmPNRVendor *dialog) {
        whenModal<TfmPNRVendorQuery>([&](TfmPNRVendorQuery *query) {
            whenModal<TfmPNRVendorProfile>([&](TfmPNRVendorProfile *editor) {
                auto *generalTab = qobject_cast<TfrProfGenInfoDSP *>(editor->TabFrame(ProfileTabType::ptGeneral));
                ASSERT_TRUE(generalTab);
                prefilled = QStringList{generalTab->edProfileName->text(), generalTab->edAddress1->text(),
                             generalTab->cbCity->currentText(), generalTab->cbState->currentText(),
                             generalTab->edCountry->text(), generalTab->edInterfaceID->text(),
                             generalTab->deVenCommRate->text()};
                // The index counts from 0, so 1 is category 2, the number looked up in
                // PROFILETRVLCAT after saving.
                EXPECT_TRUE(generalTab->ccTravelCategory->GetChecked(1)) << "Hotel";
                // The General tab is laid out for a vendor: its company name shown, no leisure fields.
                EXPECT_EQ(generalTab->GetProfTypeChar(), QStringLiteral("V"));
                EXPECT_TRUE(generalTab->edProfileName->isVisibleTo(editor));
                EXPECT_FALSE(generalTab->edAddlName->isVisibleTo(editor));
                EXPECT_EQ(generalTab->cbProfileType->currentText(), QStringLiteral("Vendor"));
                EXPECT_EQ(generalTab->dpCreateDate->Date(), QDate::currentDate());
                saveScreenshot(editor, QStringLiteral("pnr-new-vendor-profile"));
                QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
                // An editor that refuses to save stays open and would block the test, so the
                // failure is recorded with the messages shown and the window is closed.
                if (editor->isVisible()) {
                    ADD_FAILURE() << "not saved: " << presenter.shown.join(u'|').toStdString();
                    editor->reject();
                }
            });
            // No vendor starts with "GRAN": the search offers the new vendor.
            EXPECT_FALSE(query->QueryFrame()->btnCreateNew->isEnabled());
            // This one click runs the search, asks whether to create a profile, gets the
            // presenter's agreement, and returns after the editor has closed.
            QTest::mouseClick(query->QueryFrame()->btnSearch, Qt::LeftButton);
            // Saving the new vendor is expected to close the query as well, with no further click.
            if (query->isVisible()) {
                ADD_FAILURE() << "the query stayed open: " << presenter.shown.join(u'|').toStdString();
                query->reject();
            }
        });
        QTest::mouseClick(dialog->btnQuery, Qt::LeftButton);
    });
    ASSERT_TRUE(importVendor(r));
    EXPECT_EQ(prefilled, (QStringList{QStringLiteral("Grand Palms Hotel"), QStringLiteral("12 Ocean Drive"),
                                      QStringLiteral("Miami Beach"), QStringLiteral("FL"), QStringLiteral("United States"),
                                      QStringLiteral("GPH1"), QString()}));
    // The number is read from the database rather than from the window, so the next checks prove
    // that the reservation points to the stored row.
    const qint64 saved = value("select PROFILENO from PROFILE where INTERFACEID = 'GPH1' and PROFILETYPE_LINKCODE = 'V'")
                             .toLongLong();
    EXPECT_GT(saved, 0);
    EXPECT_EQ(r.VendorNo, saved);
    EXPECT_EQ(r.VendorName, QStringLiteral("Grand Palms Hotel"));
    EXPECT_EQ(value(QStringLiteral("select COMMVALUE from COMMUNICATION where PROFILE_LINKNO = %1 and COMMTYPE_LINKNO = 2")
                        .arg(saved))
                  .toString(),
              QStringLiteral("+1 (305) 555-7000"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from PROFILETRVLCAT where PROFILE_LINKNO = %1 and "
                                   "TRAVELCATEGORY_LINKNO = 2")
                        .arg(saved))
                  .toInt(),
              1);
    // The whole path asks exactly one question; any further message would make the lists differ.
    EXPECT_EQ(presenter.shown, QStringList{QStringLiteral("No matching profile found. Do you wish to create a new profile?")});
}

// Runs the query twice for the same vendor information. With provider 99, which has no row, Create
// New reports the number and the query stays open until it is cancelled. With provider 7 the
// editor opens with the link already filled in, and saving it writes the VENDORTIDEWIRE row.
TEST_F(PnrImportDialogsTest, a_supplier_vendor_links_to_its_provider_and_a_vanished_provider_is_named)
{
    TVendorInfo info;
    info.ClearFields(2);
    info.ResType = 3;
    info.VendorID = QStringLiteral("CRZ9");
    info.VendorName = QStringLiteral("SEA LINES");
    info.TidewireNo = 99;
    whenModal<TfmPNRVendorQuery>([&](TfmPNRVendorQuery *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tide Wire"));
        // Clicked without a search before it, so Create New has to be enabled as soon as this
        // query opens.
        QTest::mouseClick(dialog->QueryFrame()->btnCreateNew, Qt::LeftButton);
        presenter.answer = QMessageBox::Yes;
        QTest::mouseClick(dialog->QueryFrame()->btnCancel, Qt::LeftButton);
    });
    PnrImportPickers::VendorQuery query;
    // With this flag the window title is "Tide Wire" instead of "PNR Import".
    query.fromSupplierConnection = true;
    query.multipleFound = true;
    EXPECT_FALSE(dialogs->ShowVendorQuery(info, query));
    EXPECT_EQ(presenter.errors, QStringList{QStringLiteral("TidewireProvider (TidewireNo=99) not found.")});

    info.TidewireNo = 7;
    // Tells an editor that never opened (-1) from one that opened without a link row (0).
    qint64 links = -1;
    whenModal<TfmPNRVendorQuery>([&](TfmPNRVendorQuery *dialog) {
        whenModal<TfmPNRVendorProfile>([&](TfmPNRVendorProfile *editor) {
            DataSet &tidewire = editor->dmProfile()->dsTidewire();
            links = tidewire.recordCount();
            // Moves to the first row so that the fields below are read from the prepared link.
            tidewire.first();
            EXPECT_EQ(tidewire.fieldByName(QStringLiteral("VENDORCODE")).asString(), QStringLiteral("CRZ9"));
            EXPECT_EQ(tidewire.fieldByName(QStringLiteral("TIDEWIRE_LINKNO")).asLargeInt(), 7);
            QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        QTest::mouseClick(dialog->QueryFrame()->btnCreateNew, Qt::LeftButton);
    });
    EXPECT_TRUE(dialogs->ShowVendorQuery(info, query));
    EXPECT_EQ(links, 1);
    EXPECT_EQ(value("select VENDORCODE from VENDORTIDEWIRE where TIDEWIRE_LINKNO = 7").toString(), QStringLiteral("CRZ9"));
    // The first call left no vendor behind, so a positive number comes from the profile saved in
    // the second.
    EXPECT_GT(info.VendorNo, 0);
}

// Both answers end with ProcessFindVendor returning false, so the difference lies in whether the
// window is still visible right after the click. With No it stays open, and the handler then
// closes it with reject, which asks nothing more: a single question is recorded in either case.
TEST_F(PnrImportDialogsTest, Cancel_in_Vendor_asks_and_Yes_ends_the_import)
{
    struct Case
    {
        QMessageBox::StandardButton answer;
        bool dialogClosed;
    };
    for (const Case &c : {Case{QMessageBox::No, false}, Case{QMessageBox::Yes, true}}) {
        SCOPED_TRACE(c.answer == QMessageBox::Yes ? "Yes" : "No");
        presenter.shown.clear();
        presenter.answer = c.answer;
        // No vendor has this code and no chain code is given, so the Vendor window opens first.
        TPnrReservation &r = reservation(1, "NONE1", "NOWHERE INN");
        bool closed = false;
        whenModal<TfmPNRVendor>([&](TfmPNRVendor *dialog) {
            QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
            closed = !dialog->isVisible();
            // Needed after No, because importVendor cannot return while the window is open.
            if (!closed)
                dialog->reject();
        });
        EXPECT_FALSE(importVendor(r));
        EXPECT_EQ(closed, c.dialogClosed);
        EXPECT_EQ(presenter.shown, QStringList{QStringLiteral("Cancel Import?")});
    }
}

// The sentence about the desk app is shown for every address, but it becomes an HTML link only for
// the https one. An empty address and a file address leave it as disabled plain text.
TEST(PromptErrorMessageForm, asks_for_the_desk_app_and_links_only_to_a_web_page)
{
    const struct
    {
        const char *address;
        bool linked;
    } addresses[] = {{"https://apps.example/desk-app", true}, {"", false}, {"file:///etc/passwd", false}};
    for (const auto &address : addresses) {
        SCOPED_TRACE(address.address);
        TfmPromptErrorMessageForm form{QUrl(QString::fromLatin1(address.address))};
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Info"));
        EXPECT_EQ(form.lbMessage->text(), QStringLiteral("Please make sure that you are logged into Deskline 3.0 and "
                                                         "have the PNR Integration Desk App installed."));
        EXPECT_TRUE(form.lbMessage->wordWrap());
        EXPECT_TRUE(form.lbLink->text().contains(QStringLiteral("Learn more about PNR Integration Desk App")));
        EXPECT_EQ(form.lbLink->isEnabled(), address.linked);
        EXPECT_EQ(form.lbLink->text().contains(QStringLiteral("<a ")), address.linked);
        // Queued before exec, which blocks until the handler clicks OK.
        whenModal<TfmPromptErrorMessageForm>([&address](TfmPromptErrorMessageForm *shown) {
            if (address.linked)
                saveScreenshot(shown, QStringLiteral("pnr-desk-app-prompt"));
            QTest::mouseClick(shown->btnOK, Qt::LeftButton);
        });
        EXPECT_EQ(form.exec(), QDialog::Accepted);
    }
}

// Checks how other features reach the prompt: they call DeskAppPrompt::Ask without knowing the
// form, and the registered desktop feature supplies it between install and uninstall.
TEST(PromptErrorMessageForm, the_pnr_import_windows_register_it_for_the_windows_of_other_features)
{
    // The smallest host that can be passed to install: it has no MDI area and no menus, so
    // installing must work without them.
    class NoDesktop final : public DesktopHost
    {
    public:
        QMdiArea *MdiArea() const override { return nullptr; }
        QMenu *WindowsMenu() const override { return nullptr; }
        bool CommandEnabled(const QString &) const override { return false; }
        void PostBringProfileToFront(qint64) override {}
        void OpenWebPage(const QString &) override {}
        void CheckForActiveAlarms() override {}
        void ShowAlarmCount(int) override {}
        const std::vector<MenuNode> &MenuTree() const override { return m_menu; }

    private:
        std::vector<MenuNode> m_menu;
    };

    RegisterPnrImportWindows();
    // Stays null if the name is not registered, and the assertion after the loop then stops the
    // test before the pointer is used.
    const DesktopFeature *feature = nullptr;
    for (const DesktopFeature &registered : DesktopFeatures::All()) {
        if (registered.name == QStringLiteral("pnrimport"))
            feature = &registered;
    }
    ASSERT_NE(feature, nullptr);
    // Both are called below, and calling an empty std::function would throw.
    ASSERT_TRUE(feature->install && feature->uninstall);
    NoDesktop desktop;
    feature->install(desktop);
    int shown = 0;
    // Counts the prompts, so that the same counter can show later that the second Ask opened
    // nothing.
    whenModal<TfmPromptErrorMessageForm>([&shown](TfmPromptErrorMessageForm *prompt) {
        ++shown;
        QTest::mouseClick(prompt->btnOK, Qt::LeftButton);
    });
    DeskAppPrompt::Ask(nullptr);
    EXPECT_EQ(shown, 1);
    // Once the windows are gone, asking shows nothing.
    feature->uninstall();
    // Uninstalling has to clear the instance, and Ask must accept that there is none; the count
    // therefore stays at 1.
    EXPECT_EQ(DeskAppPrompt::Instance(), nullptr);
    DeskAppPrompt::Ask(nullptr);
    EXPECT_EQ(shown, 1);
}

/*
 * Exercises the level-3 profile query dialog twice over. The first tests build the form directly,
 * write into its query buffer and check the tabs, the type rules and the messages. The later ones
 * run it inside a small query manager on a seeded database: a click on a manager button opens the
 * dialog, a queued callback plays the user, and OK turns the criteria into a numbered line that
 * can be summarized or run as part of a union. Session, cache, login and manager live in the
 * fixtures, and the login's branches must be set before the manager is first requested.
 */
#include "features/profiles/ui/tfmprofqueryl3.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/activities/ui/tfrl3proffilteractivity.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmselectprofileairlineclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/tdmprofilemanagerclient.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/query/ui/tfml3summary.h"
#include "features/profiles/ui/tfrl3proffiltercommunications2.h"
#include "features/profiles/ui/tfrl3proffiltergeninfo.h"
#include "features/rescards/ui/tfrl3proffilterrescard.h"
#include "features/profiles/ui/tfrl3proffiltertravhistory.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"
#include "ui/vlcombochecklist.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>

namespace l3profform {

// Both texts are compared whole with what the presenter recorded, so line breaks and indentation
// count as part of the expected message.
const QString TravelHistoryMixMessage = QStringLiteral(
    "You have selected Travel History filters but entered an invalid Profile Type.\r\n\r\n"
    "Please enter either:\r\n    Clients (Leisure and/or Corporate)\r\n    Vendor\r\n    Agent\r\n\r\n"
    "You CANNOT mix profile types.");
const QString SegmentationMixMessage = QStringLiteral(
    "You have selected Segmentation filters but entered an invalid Profile Type.\r\n\r\n"
    "Please enter either Leisure and/or Corporate\r\n\r\nAll other profile types are invalid.");

// Hidden pages are included, because count() and tabText() also cover tabs switched off with
// setTabVisible. A caption list can therefore show Segmentation even when the login may not see
// it.
QStringList tabCaptions(const QTabWidget &tabs)
{
    QStringList captions;
    for (int i = 0; i < tabs.count(); ++i)
        captions << tabs.tabText(i);
    return captions;
}

} // namespace l3profform

using namespace l3profform;

// Starts a session and builds the cache for the tests of the bare form. The manager fixture
// derives from it and replaces that cache with one that has its own makers.
class L3ProfFormTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        // The Activities and Res Cards tabs, as their features register them.
        RegisterActivityFilterTab();
        RegisterResCardFilterTab();
        startSession(1);
        m_cache = makeCache();
    }
};

TEST_F(L3ProfFormTest, eleven_tabs_and_segmentation_only_for_a_login_with_its_right)
{
    struct Case
    {
        const char *name;
        // With nullopt the login is left as constructed and SetProfTabs isn't called.
        std::optional<TLoginSecurity::ProfileKind> segRight;
        bool shown;
    };
    // The second case grants the right for a single profile kind, which is enough to show the tab:
    // it need not be held for every kind.
    const Case cases[] = {
        {"no segmentation right", std::nullopt, false},
        {"the right for agents only", TLoginSecurity::ProfileKind::Agent, true},
    };
    // An edition that offers segmentation at all; it is set while no login exists.
    m_cache.reset();
    // The number is static, so it outlives this test. The cache is dropped before the change and
    // rebuilt after it, so nothing cached under the old number is used below.
    TLoginSecurity::SetMyPrivateLabelNo(6);
    m_cache = makeCache();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLoginSecurity login;
        if (c.segRight)
            login.SetProfTabs(*c.segRight, {ProfileTabType::ptLumrSeg});
        // The form receives a pointer to the login, which is declared first and so is destroyed
        // after the form.
        TfmProfQueryL3 form(nullptr, &login);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Profile Query Level 3"));
        EXPECT_EQ(tabCaptions(*form.pcTabs),
                  (QStringList{"General Info", "Communication", "Marketing", "Segmentation", "Activities",
                               "Traveler/Contact", "Cards", "Res Cards", "More Fields", "Travel History",
                               "VQZ Marketing Fields"}));
        // The tab is present in both cases and only its visibility differs, which is why the index
        // is looked up and isTabVisible is asked.
        EXPECT_EQ(form.pcTabs->isTabVisible(form.pcTabs->indexOf(form.tabLumrSeg)), c.shown);
        // A form built without a query manager behind it reports -1, not 0.
        EXPECT_EQ(form.QueryBufferCount(), -1);
    }
    // Puts the static number back to 0 for the tests that follow. The checks in the loop are
    // non-fatal EXPECTs, so a failed one still reaches this clean-up.
    m_cache.reset();
    TLoginSecurity::SetMyPrivateLabelNo(0);
}

// The two rules on the profile types, on a buffer as the frames leave it at OK.
TEST_F(L3ProfFormTest, travel_history_and_segmentation_refuse_a_mix_of_profile_types)
{
    // One bit for each entry of profileTypes: bit n is index n. L | V is 1 + 4 = 5, binary 101,
    // which checks indexes 0 and 2; A is 16 and checks index 4.
    enum : unsigned { L = 1, C = 2, V = 4, S = 8, A = 16, O = 32 };
    struct Case
    {
        const char *name;
        unsigned types;
        // Position in the Filter Type list: 0 is no criterion, 1 is "Does Have", 2 is "Does NOT
        // Have". Both 1 and 2 count as a travel history filter.
        int historyType;
        bool segment;
        QString message; // empty: accepted
    };
    // With history, the accepted sets are leisure with corporate, vendor alone and agent alone; an
    // empty set is refused, not read as all types. The last case breaks both rules and expects one
    // message, so the history rule is tested first and ends the check.
    const Case cases[] = {
        {"history with leisure and corporate", L | C, 1, false, {}},
        {"history with leisure and vendor", L | V, 1, false, TravelHistoryMixMessage},
        {"history with nothing checked", 0, 1, false, TravelHistoryMixMessage},
        {"history with service provider only", S, 1, false, TravelHistoryMixMessage},
        {"history with other only", O, 1, false, TravelHistoryMixMessage},
        {"does NOT have history with vendor only", V, 2, false, {}},
        {"history with agent only", A, 1, false, {}},
        {"history with agent and vendor", A | V, 1, false, TravelHistoryMixMessage},
        {"no history, any mix", L | V | O, 0, false, {}},
        {"segment with leisure", L, 0, true, {}},
        {"segment with corporate and agent", C | A, 0, true, SegmentationMixMessage},
        {"segment with nothing checked", 0, 0, true, SegmentationMixMessage},
        {"both rules fail: only the history message", L | V, 1, true, TravelHistoryMixMessage},
    };
    TLoginSecurity login;
    TfmProfQueryL3 form(nullptr, &login);
    // The reference is taken once and used after every ResetForm, so the form has to clear this
    // buffer in place and not swap it for a new one.
    TProfManagerQueryL3Buffer &q = form.ProfileBuffer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new presenter for each case, so the recorded list holds this case's messages and none
        // from the case before.
        RecordingMessagePresenter messages;
        form.ResetForm();
        // Starts away from General Info. A refusal must then visibly move to that tab, and an
        // accepted query must leave the user on Cards.
        form.pcTabs->setCurrentWidget(form.tabCards);
        // Writes every flag, the false ones too. For C | A = 18, indexes 1 and 4 become true and
        // the others false.
        for (int type = 0; type < TProfGenInfoTabBuffer2::ProfileTypeCount; ++type)
            q.tabGenInfo().profileTypes[size_t(type)] = (c.types >> type) & 1;
        q.tabTravelHistory().cbMainFilterType.value = c.historyType;
        // One operator is enough to make the segmentation tab count as filled, since foIsNotBlank
        // needs no value; foNoOp leaves it without a criterion.
        q.tabLumrSeg().markAsSegOp = c.segment ? foIsNotBlank : foNoOp;
        // This call may record a message and change the current tab, so it has to come before the
        // two checks below.
        EXPECT_EQ(form.CanAcceptQuery(), c.message.isEmpty());
        EXPECT_EQ(messages.informations, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(form.pcTabs->currentWidget(), c.message.isEmpty() ? form.tabCards : form.tabGenInfo);
    }
}

// ---- the dialog as the profile manager's level 3 runs it, on a seeded agency

namespace l3profform {

/// The profile manager's frame over the real client and server modules with the real level-3 form.
class ProfileL3Manager final : public TfrQueryManager
{
public:
    // The client has to be set before the data module is requested, because CreateManagerDM builds
    // the module from AppServerClient().
    explicit ProfileL3Manager(TDMAppServerClient *client)
    {
        SetAppServerClient(client);
        resize(900, 700);
    }

    // The cast is unchecked. It holds as long as CreateQueryFormLevel3 creates a TfmProfQueryL3.
    TfmProfQueryL3 *form() { return static_cast<TfmProfQueryL3 *>(GetQueryFormLevel3()); }
    TManager Manager() const override { return TManager::mProfile; }
    int GetViewManagerID() const override { return 0; }
    // Must be the same buffer type that the level-3 form edits through ProfileBuffer().
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override
    {
        return std::make_unique<TProfManagerQueryL3Buffer>();
    }
    // Text of the last summary window, filled by ShowModalWindow; empty until one has been
    // requested.
    QString summary;

protected:
    void CloseRecordForm(qint64) override {}
    // Levels 1 and 2 have no frame or form here, so a test must stay on the level-3 page that
    // manager() selects.
    TfrBaseFilterLevel1 *CreateQueryFrameLevel1() override { return nullptr; }
    TfmBaseQueryL2 *CreateQueryFormLevel2() override { return nullptr; }
    TfmBaseQueryL3 *CreateQueryFormLevel3() override { return new TfmProfQueryL3; }
    std::unique_ptr<TdmManagerClient> CreateManagerDM() override
    {
        return CreateClientDM<TdmProfileManagerClient>(AppServerClient());
    }
    QString GetKeyFieldName() override { return QStringLiteral("PROFILENO"); }
    QString GetColumnsCaption() override { return QStringLiteral("Profile Columns"); }
    void LinkQueryFrameLevel1() override {}
    bool AutoQueryEnabled() override { return true; }
    void AddRecord(int, DataSet *) override {}
    void ModifyRecord(DataSet *) override {}
    void DeleteRecord() override {}
    // Takes the text and returns without running the window, so a click on Summarize doesn't block
    // the test. A window of another type is ignored. The query dialog must not come through here,
    // since pressWithDialog waits for it to be really open.
    void ShowModalWindow(QDialog &window) override
    {
        if (auto *shown = qobject_cast<TfmL3Summary *>(&window))
            summary = shown->mmSummary->toPlainText();
    }
};

// Reduces the rows to a sorted set of keys, so expectations depend neither on row order nor on a
// profile that occurs twice. Sorting comes first because std::unique drops only equal neighbours.
// Without a PROFILENO column the result is empty.
QList<qint64> profileKeys(DataSet &rows)
{
    QList<qint64> keys;
    const Field *key = rows.findField(QStringLiteral("PROFILENO"));
    for (int row = 0; key && row < rows.recordCount(); ++row)
        keys << rows.valueAt(row, *key).toLongLong();
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// The three filters of the union, as a user fills them in.
void fillSmiths(TfmProfQueryL3 &form)
{
    // Matches 1001 and 1007 in agency 1. The Smith of agency 2 fits the name too and must stay out
    // of the result.
    auto *gi = form.FrameAs<TfrL3ProfFilterGenInfo>(form.tabGenInfo);
    gi->fbLastName->SetFieldOp(foEqual);
    gi->edLastName->setText(QStringLiteral("Smith"));
}

void fillCorporateWithoutPhone(TfmProfQueryL3 &form)
{
    // Index 1 is Corporate, in the same order as the type bits of the rule test. Of the corporates
    // 1002, 1003 and 1004, the phone criterion below removes 1002.
    form.FrameAs<TfrL3ProfFilterGenInfo>(form.tabGenInfo)->ccProfileType->SetChecked(1, true);
    form.pcTabs->setCurrentWidget(form.tabCommunication);
    auto *comm = form.FrameAs<TfrL3ProfFilterCommunications2>(form.tabCommunication);
    // Index 2 is "Does NOT Have", so the criteria set on this tab describe the records a profile
    // must lack.
    comm->cbMainFilterType->setCurrentIndex(2);
    // Looked up by caption, so the position of the entry doesn't matter. If it were absent,
    // findText would give -1 and the box would be left without a selection.
    comm->cbCommType->setCurrentIndex(comm->cbCommType->findText(QStringLiteral("Phone")));
}

void fillTripsToRome(TfmProfQueryL3 &form)
{
    // Opens the tab as a user would; when the dialog appears, General Info is the only frame that
    // exists.
    form.pcTabs->setCurrentWidget(form.tabResCards);
    auto *rc = form.FrameAs<TfrL3ProfFilterResCard>(form.tabResCards);
    // Index 1 is "Does Have". With the trip name Rome it matches 1005; 1006 also has a res card,
    // but to Paris.
    rc->cbMainFilterType->setCurrentIndex(1);
    rc->fbTripName->SetFieldOp(foEqual);
    rc->edTripName->setText(QStringLiteral("Rome"));
}

} // namespace l3profform

// Agency 1, branch 1: Smith, Al (1001); Acme (1002, corporate, a phone); Gamma Corp (1004, corporate);
// Green, Di (1006, a res card to Paris). Branch 2: Beta Corp (1003, corporate); Brown, Cy (1005, a res card
// to Rome); Smith, Bo (1007). Agency 2: Smith, Zed (2001).
class L3ProfManagerTest : public L3ProfFormTest
{
protected:
    // Runs once for the suite, so all tests of this fixture share the rows. Their expected key
    // lists depend on exactly this data, and a new row can change them.
    static void SetUpTestSuite()
    {
        L3ProfFormTest::SetUpTestSuite();
        // The managers' columns are the groups their features register at start-up.
        RegisterProfilesClient();
        // The numbered markers are filled from the lowest up, so the order of the arg() calls
        // matters: key, then the three texts, then branch and agency. A null last name becomes the
        // bare word null: profile 1002 gives (1002, 'C', 'Acme', null, 1, 1). Names are put
        // between quotes as they are and must not contain a single quote.
        const auto profile = [](qint64 key, const char *type, const char *name, const char *last, int branch,
                                int agency) {
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, BRANCH_LINKNO, "
                               "AGENCY_LINKNO) values (%1, '%2', '%3', %4, %5, %6)")
                    .arg(key)
                    .arg(QLatin1String(type), QLatin1String(name),
                         last ? QStringLiteral("'%1'").arg(QLatin1String(last)) : QStringLiteral("null"))
                    .arg(branch)
                    .arg(agency));
        };
        profile(1001, "I", "Smith, Al", "Smith", 1, 1);
        profile(1002, "C", "Acme", nullptr, 1, 1);
        profile(1003, "C", "Beta Corp", nullptr, 2, 1);
        profile(1004, "C", "Gamma Corp", nullptr, 1, 1);
        profile(1005, "I", "Brown, Cy", "Brown", 2, 1);
        profile(1006, "I", "Green, Di", "Green", 1, 1);
        profile(1007, "I", "Smith, Bo", "Smith", 2, 1);
        profile(2001, "I", "Smith, Zed", "Smith", 1, 2);
        run(QStringLiteral("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, "
                           "AGENCY_LINKNO) values (1, 1002, 2, '+1 (305) 555-1234', 'Y', 1)"));
        run(QStringLiteral("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, AGENCY_LINKNO) "
                           "values (1, 1005, 'Rome', 1)"));
        // A second res card with another title, so a filter that checked only for the presence of
        // a card would wrongly return 1006.
        run(QStringLiteral("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, AGENCY_LINKNO) "
                           "values (2, 1006, 'Paris', 1)"));
    }

    void SetUp() override
    {
        L3ProfFormTest::SetUp();
        grantEveryRecordRight(*m_session);
        // The logged-in user: the branches of m_login as the test left them when the cache first asks.
        m_cache.reset();
        // The makers run when the cache is asked for an item, not here, and they capture this, so
        // they read the fixture as it is at that moment.
        m_cache = makeCache({{TKSCache::Item::MyLogin, [this] {
                                  auto login = std::make_unique<TLoginSecurity>();
                                  login->SetLoginName(QStringLiteral("ANN"));
                                  // Copies the branches out of m_login. A change to m_login after
                                  // the cache has made its login no longer reaches it.
                                  login->SetBranchesAllowed(m_login.BranchesAllowed());
                                  login->SetUseBranchRestrictions(m_login.UseBranchRestrictions());
                                  return TKSCache::made<TLoginSecurity>(std::move(login));
                              }},
                             {TKSCache::Item::SelectProfile, [this] {
                                  return TKSCache::made<TdmSelectProfileClient>(
                                      CreateClientDM<TdmSelectProfileClient>(m_factory->dmDBConnection()));
                              }},
                             {TKSCache::Item::SelectProfileAirline, [this] {
                                  auto airlines =
                                      CreateClientDM<TdmSelectProfileAirlineClient>(m_factory->dmDBConnection());
                                  // The query is prepared and the airlines are loaded before the
                                  // module is handed over, so whoever gets it from the cache finds
                                  // it filled.
                                  airlines->PrepareQuery();
                                  airlines->LoadProfileAirlines();
                                  return TKSCache::made<TdmSelectProfileAirlineClient>(std::move(airlines));
                              }}});
    }

    void TearDown() override
    {
        // The manager holds the factory's connection, so it goes before the base fixture takes its
        // parts down. Left to the member's destructor, it would outlive TearDown.
        m_frame.reset();
        L3ProfFormTest::TearDown();
    }

    ProfileL3Manager &manager()
    {
        // Built on the first call and reused afterwards, which gives a test time to set m_login
        // and the session rights. lines() and pressWithDialog use m_frame directly, so this must
        // have been called before them.
        if (!m_frame) {
            m_frame = std::make_unique<ProfileL3Manager>(m_factory->dmDBConnection());
            // The frame gets a pointer to the fixture's list, which therefore has to live longer
            // than the frame.
            m_frame->SetFieldDeletedList(&m_deleted);
            m_frame->show();
            // Index 2 is the third page, level 3, where the filter list and its buttons are.
            m_frame->pcFilterLevels->setCurrentIndex(2);
        }
        return *m_frame;
    }

    /// Presses `button` of the manager; `user` acts in the dialog it opens, which is cancelled when still open.
    void pressWithDialog(QPushButton *button, const std::function<void(TfmProfQueryL3 &)> &user)
    {
        bool acted = false;
        // Declared before it is assigned so that the lambda can capture it by reference and
        // schedule itself again.
        std::function<void()> whenOpen;
        whenOpen = [&] {
            // The cast gives null while no modal window is open or a different one is in front;
            // the callback then tries again after 10 ms.
            auto *form = qobject_cast<TfmProfQueryL3 *>(QApplication::activeModalWidget());
            if (!form) {
                QTimer::singleShot(10, m_frame.get(), whenOpen);
                return;
            }
            acted = true;
            user(*form);
            // After an accepted OK the dialog is already closed. It's still open when OK was
            // refused or when a failed ASSERT left the callback early, and without this reject the
            // click below would never return.
            if (form->isVisible())
                form->reject();
        };
        // Queued before the click, because the click stays inside the dialog's own event loop
        // until it closes. The callback runs in that loop.
        QTimer::singleShot(0, m_frame.get(), whenOpen);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(acted) << "no dialog opened";
    }

    // Clicks the real button, so the form's checks run; the dialog stays open if they refuse.
    static void pressOk(TfmProfQueryL3 &form) { QTest::mouseClick(form.btnOk, Qt::LeftButton); }

    QStringList lines() const
    {
        QStringList out;
        for (int i = 0; i < m_frame->boxQueriesL3->count(); ++i)
            out << m_frame->boxQueriesL3->item(i)->text();
        return out;
    }

    /// What the logged-in user may see.
    TLoginSecurity m_login;
    TFieldDeletedList m_deleted;
    std::unique_ptr<ProfileL3Manager> m_frame;
};

// Each tab of "has records" criteria opens with its Filter Type choices, worded with the records it looks at.
TEST_F(L3ProfManagerTest, each_record_tab_offers_its_filter_types)
{
    TfmProfQueryL3 form;
    // Seven of the eleven tabs are covered: Marketing, Segmentation, More Fields and VQZ Marketing
    // Fields are not in the list.
    const struct
    {
        QWidget *tab;
        const char *records;
    } cases[] = {{form.tabGenInfo, "Profile"},        {form.tabCommunication, "Communication"},
                 {form.tabActivity, "Activity"},      {form.tabTravelers, "Traveler/Contact"},
                 {form.tabCards, "Card"},             {form.tabResCards, "Res Card"},
                 {form.tabTravelHistory, "Travel History"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.records);
        TfrBaseFilter *frame = form.FrameOfTab(c.tab);
        ASSERT_NE(frame, nullptr);
        // Found by object name, since the frames are of different classes but give this box the
        // same name.
        auto *types = frame->findChild<QComboBox *>(QStringLiteral("cbMainFilterType"));
        ASSERT_NE(types, nullptr);
        QStringList items;
        for (int i = 0; i < types->count(); ++i)
            items << types->itemText(i);
        const QString records = QLatin1String(c.records);
        // The order matters as much as the wording, because other tests choose by index: 0 is the
        // empty entry for no criterion, 1 "Does Have", 2 "Does NOT Have".
        EXPECT_EQ(items, (QStringList{QString(), "Does Have " + records + " Records with the following criteria",
                                      "Does NOT Have " + records + " Records with the following criteria"}));
        const QList<QLabel *> labels = frame->findChildren<QLabel *>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [](const QLabel *l) { return l->text() == QStringLiteral("Filter Type:"); }));
    }
}

TEST_F(L3ProfManagerTest, three_filters_are_numbered_summarized_and_run_as_one_union)
{
    RecordingMessagePresenter messages;
    ProfileL3Manager &frame = manager();
    pressWithDialog(frame.btnAddFilter, [](TfmProfQueryL3 &form) {
        EXPECT_EQ(form.pcTabs->count(), 11);
        EXPECT_EQ(form.pcTabs->currentWidget(), form.tabGenInfo);
        // Inside the callback a failed ASSERT leaves only the lambda; pressWithDialog then cancels
        // the dialog and the test goes on to the count of lines.
        ASSERT_EQ(form.FilterFrames().size(), 1) << "only General Info is made at once";
        EXPECT_EQ(form.FilterFrames().first(), form.ExistingFrame(form.tabGenInfo));
        fillSmiths(form);
        pressOk(form);
    });
    pressWithDialog(frame.btnAddFilter, [](TfmProfQueryL3 &form) {
        fillCorporateWithoutPhone(form);
        pressOk(form);
    });
    pressWithDialog(frame.btnAddFilter, [](TfmProfQueryL3 &form) {
        fillTripsToRome(form);
        pressOk(form);
    });
    const QStringList added = lines();
    // If a filter was refused, the recorded messages are printed with the failure and tell why a
    // line is absent.
    ASSERT_EQ(added.size(), 3) << qPrintable(messages.shown.join(u'\n'));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(added.at(i).startsWith(QString::number(i + 1) + QStringLiteral(". "))) << qPrintable(added.at(i));
    EXPECT_TRUE(added.at(0).contains(QStringLiteral("Smith"))) << qPrintable(added.at(0));
    EXPECT_TRUE(added.at(2).contains(QStringLiteral("Rome"))) << qPrintable(added.at(2));

    QTest::mouseClick(frame.btnSummarize, Qt::LeftButton);
    for (const char *part : {"Smith", "Does NOT Have", "Rome"})
        EXPECT_TRUE(frame.summary.contains(QLatin1String(part))) << part << "\n" << qPrintable(frame.summary);

    QTest::mouseClick(frame.btnRefreshL3, Qt::LeftButton);
    ASSERT_NE(frame.CurrentDataSet(), nullptr);
    // The union of 1001 and 1007 (Smith), 1003 and 1004 (corporate without a phone) and 1005
    // (Rome). Acme has a phone, Green went to Paris and 2001 is in agency 2.
    EXPECT_EQ(profileKeys(*frame.CurrentDataSet()), (QList<qint64>{1001, 1003, 1004, 1005, 1007}));
    EXPECT_TRUE(messages.errors.isEmpty()) << qPrintable(messages.errors.join(u'\n'));
}

TEST_F(L3ProfManagerTest, a_branch_restricted_login_gets_no_profile_of_another_branch)
{
    RecordingMessagePresenter messages;
    // The restriction is set twice, in the session's permissions and in the login the cache gives
    // out, and both name branch 1. It has to happen before manager(), as the login is copied when
    // first requested.
    TKSUserPermissions &rights = m_session->KSUserPermissions();
    rights.SetAllowedBranches({1});
    rights.SetUseBranchRestrictions(true);
    m_login.SetBranchesAllowed({QStringLiteral("1")});
    m_login.SetUseBranchRestrictions(true);
    ProfileL3Manager &frame = manager();
    // The callback may hold fill by reference because pressWithDialog returns before the loop
    // moves on.
    for (const auto &fill : {fillSmiths, fillCorporateWithoutPhone, fillTripsToRome})
        pressWithDialog(frame.btnAddFilter, [&fill](TfmProfQueryL3 &form) {
            fill(form);
            pressOk(form);
        });
    ASSERT_EQ(lines().size(), 3) << qPrintable(messages.shown.join(u'\n'));
    QTest::mouseClick(frame.btnRefreshL3, Qt::LeftButton);
    ASSERT_NE(frame.CurrentDataSet(), nullptr);
    // Same filters, but 1007, 1003 and 1005 are in branch 2 and drop out. The Rome filter then
    // adds nothing, and the union still has to work.
    EXPECT_EQ(profileKeys(*frame.CurrentDataSet()), (QList<qint64>{1001, 1004}));
}

TEST_F(L3ProfManagerTest, top_x_belongs_to_the_only_filter_of_the_list)
{
    RecordingMessagePresenter messages;
    ProfileL3Manager &frame = manager();
    const auto history = [](TfmProfQueryL3 &form) {
        form.pcTabs->setCurrentWidget(form.tabTravelHistory);
        return form.FrameAs<TfrL3ProfFilterTravHistory>(form.tabTravelHistory);
    };
    pressWithDialog(frame.btnAddFilter, [&](TfmProfQueryL3 &form) {
        TfrL3ProfFilterTravHistory *th = history(form);
        // isHidden() reports the box's own state, so the answer doesn't depend on whether its tab
        // or window is on screen.
        EXPECT_FALSE(th->gbTopX->isHidden()) << "the first filter of an empty list";
        th->neTopX->setText(QStringLiteral("5"));
        pressOk(form);
        EXPECT_TRUE(form.HasTopX());
    });
    ASSERT_EQ(lines().size(), 1) << qPrintable(messages.shown.join(u'\n'));

    // A duplicate is a second filter: no Top X, whatever the original held.
    frame.boxQueriesL3->setCurrentRow(0);
    pressWithDialog(frame.btnDuplicateFilter, [&](TfmProfQueryL3 &form) {
        TfrL3ProfFilterTravHistory *th = history(form);
        EXPECT_TRUE(th->gbTopX->isHidden());
        // The copied 5 must be cleared as well as hidden; otherwise the second filter would carry
        // a limit the user can't see.
        EXPECT_TRUE(th->neTopX->text().isEmpty());
        pressOk(form);
        EXPECT_FALSE(form.HasTopX());
    });
    ASSERT_EQ(lines().size(), 2);

    // Modifying one filter of two: hidden; modifying the only one: shown with its value.
    frame.boxQueriesL3->setCurrentRow(0);
    pressWithDialog(frame.btnModifyFilter, [&](TfmProfQueryL3 &form) {
        EXPECT_TRUE(history(form)->gbTopX->isHidden());
        form.reject();
    });
    // Answers the question that Delete asks, so the filter is really removed.
    messages.answer = QMessageBox::Yes;
    // Row 1 is the duplicate. The original stays, which is why the 5 is expected again below.
    frame.boxQueriesL3->setCurrentRow(1);
    QTest::mouseClick(frame.btnDeleteFilter, Qt::LeftButton);
    ASSERT_EQ(lines().size(), 1);
    frame.boxQueriesL3->setCurrentRow(0);
    pressWithDialog(frame.btnModifyFilter, [&](TfmProfQueryL3 &form) {
        TfrL3ProfFilterTravHistory *th = history(form);
        EXPECT_FALSE(th->gbTopX->isHidden());
        // The value has survived the duplication, a cancelled change and the time its box was
        // hidden.
        EXPECT_EQ(th->neTopX->text(), QStringLiteral("5"));
        form.reject();
    });
}

// A user mixing profile types with travel history, then naming a vendor no profile has.
TEST_F(L3ProfManagerTest, ok_keeps_the_dialog_open_on_a_type_mix_and_on_an_unknown_vendor)
{
    RecordingMessagePresenter messages;
    ProfileL3Manager &frame = manager();
    pressWithDialog(frame.btnAddFilter, [&](TfmProfQueryL3 &form) {
        auto *gi = form.FrameAs<TfrL3ProfFilterGenInfo>(form.tabGenInfo);
        gi->ccProfileType->SetChecked(0, true); // Leisure
        gi->ccProfileType->SetChecked(2, true); // Vendor
        form.pcTabs->setCurrentWidget(form.tabTravelHistory);
        auto *th = form.FrameAs<TfrL3ProfFilterTravHistory>(form.tabTravelHistory);
        th->cbMainFilterType->setCurrentIndex(1);
        pressOk(form);
        // Leisure with Vendor is refused, and the user is taken to the tab and control where the
        // types can be corrected.
        EXPECT_EQ(messages.informations, QStringList{TravelHistoryMixMessage});
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.pcTabs->currentWidget(), form.tabGenInfo);
        EXPECT_EQ(form.focusWidget(), gi->ccProfileType);

        // Leaves Leisure alone, which travel history accepts, so the next OK gets past the type
        // rule to the vendor check.
        gi->ccProfileType->SetChecked(2, false);
        form.pcTabs->setCurrentWidget(form.tabTravelHistory);
        th->fbVendor->SetFieldOp(foEqual);
        th->edVendor->SetText(QStringLiteral("Nobody Travel"));
        // Goes back to General Info first, so that ending on Travel History can only be the work
        // of OK.
        form.pcTabs->setCurrentWidget(form.tabGenInfo);
        pressOk(form);
        EXPECT_EQ(messages.errors, QStringList{QStringLiteral("No Matching Vendor Profiles Found.")});
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.pcTabs->currentWidget(), form.tabTravelHistory);
        EXPECT_EQ(form.focusWidget(), th->edVendor);

        // Only the operator is cleared and the name stays in the edit: without an operator the
        // vendor is no criterion and isn't looked up.
        th->fbVendor->SetFieldOp(foNoOp);
        pressOk(form);
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(lines().size(), 1);
    // One information and one error from the two refused attempts; the accepted OK adds no
    // message.
    EXPECT_EQ(messages.shown.size(), 2);
}

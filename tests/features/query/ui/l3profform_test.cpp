/*
 * Checks the level-3 profile query form without showing it: which tabs it offers for a login's
 * rights, and which mixes of profile types it refuses. The first test builds a new form for each
 * login. The second keeps one form, writes straight into its query buffer and asks CanAcceptQuery
 * for the verdict. The cache from the fixture and the static private label number must be in place
 * before a form is built.
 */
#include "features/query/ui/tfmprofqueryl3.h"

#include "features/query/server/tprofmanagerqueryl3buffer.h"
#include "features/security/client/tloginsecurity.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <gtest/gtest.h>

#include <QTabWidget>

namespace l3profform {

// Compared with the shown message as a whole, so the blank lines and the \r\n breaks count as much
// as the words.
const QString TravelHistoryMixMessage = QStringLiteral(
    "You have selected Travel History filters but entered an invalid Profile Type.\r\n\r\n"
    "Please enter either:\r\n    Clients (Leisure and/or Corporate)\r\n    Vendor\r\n    Agent\r\n\r\n"
    "You CANNOT mix profile types.");
const QString SegmentationMixMessage = QStringLiteral(
    "You have selected Segmentation filters but entered an invalid Profile Type.\r\n\r\n"
    "Please enter either Leisure and/or Corporate\r\n\r\nAll other profile types are invalid.");

// QTabWidget counts hidden pages too, so the list is the same whether or not Segmentation is
// visible; its visibility needs a check of its own.
QStringList tabCaptions(const QTabWidget &tabs)
{
    QStringList captions;
    for (int i = 0; i < tabs.count(); ++i)
        captions << tabs.tabText(i);
    return captions;
}

} // namespace l3profform

using namespace l3profform;

class L3ProfFormTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1);
        m_cache = makeCache();
    }
};

TEST_F(L3ProfFormTest, eleven_tabs_and_segmentation_only_for_a_login_with_its_right)
{
    struct Case
    {
        const char *name;
        std::optional<TLoginSecurity::ProfileKind> segRight;
        bool shown;
    };
    // A right for a single profile kind is enough to show the tab.
    const Case cases[] = {
        {"no segmentation right", std::nullopt, false},
        {"the right for agents only", TLoginSecurity::ProfileKind::Agent, true},
    };
    // An edition that offers segmentation at all; it is set while no login exists.
    m_cache.reset();
    TLoginSecurity::SetMyPrivateLabelNo(6);
    m_cache = makeCache();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new login for each case, so that a right granted in one case does not carry over to
        // the next.
        TLoginSecurity login;
        if (c.segRight)
            login.SetProfTabs(*c.segRight, {ProfileTabType::ptLumrSeg});
        TfmProfQueryL3 form(nullptr, &login);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Profile Query Level 3"));
        EXPECT_EQ(tabCaptions(*form.pcTabs),
                  (QStringList{"General Info", "Communication", "Marketing", "Segmentation", "Activities",
                               "Traveler/Contact", "Cards", "Res Cards", "More Fields", "Travel History",
                               "VQZ Marketing Fields"}));
        EXPECT_EQ(form.pcTabs->isTabVisible(form.pcTabs->indexOf(form.tabLumrSeg)), c.shown);
        EXPECT_EQ(form.QueryBufferCount(), -1);
    }
    // The number is static and would outlive this test. The cache goes first, as it did before the
    // number was set above.
    m_cache.reset();
    TLoginSecurity::SetMyPrivateLabelNo(0);
}

// The two rules on the profile types, on a buffer as the frames leave it at OK.
TEST_F(L3ProfFormTest, travel_history_and_segmentation_refuse_a_mix_of_profile_types)
{
    // One bit per entry of profileTypes, the bit's position being the index: L | V is 5, which
    // sets entries 0 and 2 and clears the others.
    enum : unsigned { L = 1, C = 2, V = 4, S = 8, A = 16, O = 32 };
    struct Case
    {
        const char *name;
        unsigned types;
        int historyType;
        bool segment;
        QString message; // empty: accepted
    };
    // Vendor alone and agent alone pass the history rule, yet the two together fail it. In the
    // last case both rules are broken and one message is expected, so the history rule must be
    // tested first and end the check.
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
    TProfManagerQueryL3Buffer &q = form.ProfileBuffer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessagePresenter messages;
        form.ResetForm();
        // Starts away from General Info, so that a refusal shows as a jump to that tab and an
        // accepted query as no move at all.
        form.pcTabs->setCurrentWidget(form.tabCards);
        for (int type = 0; type < TProfGenInfoTabBuffer2::ProfileTypeCount; ++type)
            q.tabGenInfo().profileTypes[size_t(type)] = (c.types >> type) & 1;
        q.tabTravelHistory().cbMainFilterType.value = c.historyType;
        q.tabLumrSeg().markAsSegOp = c.segment ? foIsNotBlank : foNoOp;
        EXPECT_EQ(form.CanAcceptQuery(), c.message.isEmpty());
        EXPECT_EQ(messages.informations, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(form.pcTabs->currentWidget(), c.message.isEmpty() ? form.tabCards : form.tabGenInfo);
    }
}

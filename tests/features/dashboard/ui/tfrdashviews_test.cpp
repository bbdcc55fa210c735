/*
 * Checks the dashboard side frame: its greeting and date labels, when it shows or skips the stored
 * bulletin, when the bulletin label blinks, and how it refuses saved view operations. The fixture
 * gives the frame a connection, a login and a clock that reads m_now, so tests move time by
 * assigning that field. A test changes the DASHSETTINGS row, calls RebuildTree() and looks at the
 * widgets. The outcome depends on how the row's modification time compares with the time of the
 * last display, so the order of rebuilds matters.
 */
#include "features/dashboard/ui/tfrdashviews.h"

#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "util/stringfuncs.h"

#include "common/failureof.h"
#include "features/settings/client/cachesessionfixture.h"
#include "ui/screenshot.h"

#include <QLocale>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <functional>

#include <memory>

class TfrDashViewsTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("DASHSETTINGS")});
        m_login.SetUserName(QStringLiteral("Maria Lopez"));
        m_frame = std::make_unique<TfrDashViews>();
        m_frame->SetConnection(m_factory->dmDBConnection());
        m_frame->SetLogin(&m_login);
        // The lambda reads m_now at each call, so a later assignment takes effect without setting
        // the clock again.
        m_frame->SetClock([this] { return m_now; });
        m_frame->resize(260, 420);
    }

    void TearDown() override
    {
        // The frame uses the connection and points to m_login, so it is destroyed while both still
        // exist.
        m_frame.reset();
        CacheSessionFixture::TearDown();
    }

    // Leaves exactly one row, with a new key from the generator. Both values go in through one
    // arg() call, so a "%2" inside the bulletin text would not be taken for a placeholder.
    static void storeBulletin(const QString &html, const QDateTime &modified)
    {
        run(QStringLiteral("delete from DASHSETTINGS"));
        run(QStringLiteral("insert into DASHSETTINGS (DASHSETTINGSNO, AGENCYBULLETIN, MODIFYDATETIME, AGENCY_LINKNO) "
                           "values (gen_id(DASHSETTINGSNO_GENERATOR, 1), '%1', '%2', 1)")
                .arg(html, modified.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))));
    }

    QString shownBulletin() const { return m_frame->wbBulletin()->document()->toPlainText(); }

    TLoginSecurity m_login;
    // A Friday morning, fixed so that the labels and the time comparisons do not depend on the day
    // the tests run.
    QDateTime m_now{QDate(2026, 3, 6), QTime(8, 15)};
    std::unique_ptr<TfrDashViews> m_frame;
};

TEST_F(TfrDashViewsTest, a_rebuild_greets_the_login_and_shows_today)
{
    EXPECT_FALSE(m_frame->bgViews()->isVisibleTo(m_frame.get()));
    EXPECT_FALSE(m_frame->tvViews()->isEnabled());
    m_frame->RebuildTree();
    const QDate today = m_now.date();
    EXPECT_EQ(m_frame->lDashWelcome()->text(), QStringLiteral("Welcome Maria Lopez"));
    EXPECT_EQ(m_frame->lDashToday()->text(),
              QStringLiteral("Today is ") + QLocale().dayName(today.dayOfWeek(), QLocale::LongFormat));
    EXPECT_EQ(m_frame->lDashDate()->text(), today.toString(StringFuncs::ShortDateFormat()));
}

TEST_F(TfrDashViewsTest, the_bulletin_is_shown_first_and_then_only_when_saved_later)
{
    // No settings row yet: the first display shows an empty bulletin and blinks.
    m_frame->RebuildTree();
    // Even without a row, the rebuild counts as a display and records its time, which later saves
    // are measured against.
    EXPECT_TRUE(m_frame->LastBulletinUpdate().isValid());
    EXPECT_TRUE(m_frame->BulletinBlinking());
    EXPECT_EQ(shownBulletin(), QString());
    // Raises the label's signal directly, in place of a mouse click; this ends the blinking.
    m_frame->lDashBulletin()->clicked();
    EXPECT_FALSE(m_frame->BulletinBlinking());

    const QDateTime shown = m_frame->LastBulletinUpdate();
    EXPECT_EQ(shown, m_now);
    // With the first display at 08:15, the clock now stands at 10:15. The cases below save at
    // 07:15, before that display, and at 09:15, after it but not in the future.
    m_now = shown.addSecs(7200);
    const QString news = QStringLiteral("Fam trip\nCruise seminar Friday");
    // The cases build on each other and must stay in this order: the second changes the row stored
    // by the first, and the fourth changes the one stored by the third.
    const struct
    {
        const char *what;
        std::function<void()> change;
        QString expected;
    } cases[] = {
        {"saved before it was shown: nothing changes",
         [&] { storeBulletin(QStringLiteral("<p>Old news</p>"), shown.addSecs(-3600)); }, QString()},
        {"saved without a time: nothing changes",
         [] { run(QStringLiteral("update DASHSETTINGS set AGENCYBULLETIN='Timeless', MODIFYDATETIME=null")); },
         QString()},
        {"saved later: shown, without blinking",
         [&] {
             // The heading and the paragraph are separate blocks, which the plain text joins with
             // the line break seen in news.
             storeBulletin(QStringLiteral("<h3>Fam trip</h3><p>Cruise seminar Friday</p>"), shown.addSecs(3600));
         },
         news},
        {"a text changed under the same time: nothing changes",
         [] { run(QStringLiteral("update DASHSETTINGS set AGENCYBULLETIN='Other'")); }, news},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        m_frame->RebuildTree();
        EXPECT_EQ(shownBulletin(), c.expected);
        EXPECT_FALSE(m_frame->BulletinBlinking());
    }
}

TEST_F(TfrDashViewsTest, the_first_display_of_a_stored_bulletin_blinks_until_the_next_rebuild_and_loads_nothing_remote)
{
    storeBulletin(QStringLiteral("<p>Welcome back</p><img src=\"http://example.invalid/logo.png\">"
                                 "<img src=\"file:///etc/passwd\">"),
                  m_now.addDays(-2));
    m_frame->show();
    m_frame->RebuildTree();
    // Inline images leave placeholder characters in the plain text, so the comparison stops after
    // the 12 characters of "Welcome back".
    EXPECT_EQ(shownBulletin().trimmed().left(12), QStringLiteral("Welcome back"));
    EXPECT_TRUE(m_frame->BulletinBlinking());
    TDashBulletinBrowser *browser = m_frame->wbBulletin();
    // A web address, a local file and a relative name must all come back as an invalid value,
    // meaning that no image data was loaded.
    for (const char *address : {"http://example.invalid/logo.png", "file:///etc/passwd", "logo.png"})
        EXPECT_FALSE(browser->loadResource(QTextDocument::ImageResource, QUrl(QLatin1String(address))).isValid())
            << address;
    saveScreenshot(m_frame.get(), QStringLiteral("dashboard-views"));
    // Nobody clicked the label; the second rebuild alone ends the blinking.
    m_frame->RebuildTree();
    EXPECT_FALSE(m_frame->BulletinBlinking());
}

TEST_F(TfrDashViewsTest, every_saved_view_operation_is_refused_with_its_text)
{
    m_frame->RebuildTree();
    TManagerView view;
    QString title;
    const struct
    {
        const char *text;
        std::function<void()> operation;
    } cases[] = {
        {"Save Not Allowed with Dashboard", [&] { m_frame->SaveViewAs(); }},
        {"Replace Not Allowed with Dashboard", [&] { m_frame->SaveViewFrom(nullptr); }},
        {"Rename Not Allowed with Dashboard", [&] { m_frame->RenameView(view, title); }},
        {"Changing Sort No Not Allowed with Dashboard", [&] { m_frame->ChangeViewSortNo(nullptr, 1); }},
        {"Delete Tree Node Not Allowed with Dashboard", [&] { m_frame->DeleteView(nullptr); }},
        {"Delete Message Not Allowed with Dashboard", [&] { (void)m_frame->GetDeleteViewPrompt(); }},
        {"Select and Run Not Allowed with Dashboard", [&] { m_frame->RunSelectedNode(true); }},
    };
    // Null pointers and an empty view are enough as arguments, since the expected outcome is the
    // refusal text and not any work on them.
    for (const auto &c : cases)
        EXPECT_EQ(failureOf<Exception>(c.operation), QLatin1String(c.text));
    EXPECT_EQ(m_frame->Manager(), TManager::mDashboard);
}

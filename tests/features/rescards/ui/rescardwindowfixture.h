/*
 * Builds the session, the data rows and the form context on which res card windows are opened in
 * tests, and offers short ways to create, open and save them. SetUp() seeds the tables and fills
 * the member objects first, then ties them together in the context by pointer, so a test can still
 * change those members before it opens a window. Windows live in the MDI area and are removed in
 * TearDown() before the session ends. Tests read results from the window or, through stored(),
 * straight from the table.
 */
#pragma once

#include "reservationfixture.h"

#include "features/accounting/client/accountingclientregistration.h"
#include "features/activities/client/activitiesclientregistration.h"
#include "features/reference/client/manditoryfields.h"
#include "features/query/model/tmorefieldscat.h"
#include "ui/tibbranchcombobox.h"
#include "features/rescards/ui/rescardtotalsband.h"
#include "features/rescards/ui/tfmrescard.h"
#include "features/security/client/tloginsecurity.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabWidget>

/**
 * One agency's session with the application cache: client 100 (leisure,
 * travelers ANN and BEN SMITH), agent 300 of branch 5, the login's branches
 * 0, 5 and 7, and the defaults of a new res card (cycle "Booked", the
 * profile's travelers). The window's rules and more-field categories are
 * the test's own.
 */
class RescardWindowFixture : public CacheSessionFixture
{
protected:
    // SetUp() repeats these profile and branch numbers as literals in its SQL, so a change here
    // has to be made there too.
    static constexpr qint64 Client = 100;
    static constexpr qint64 Agent = 300;
    static constexpr qint64 AgentBranch = 5;
    static constexpr int VendorCodeCategory = 7;

    // This hides the base class's static function of the same name, so the base one has to be
    // called explicitly.
    static void SetUpTestSuite()
    {
        CacheSessionFixture::SetUpTestSuite();
        // A res card's reminders are saved as activities and its invoices read through what the activities and
        // the invoices features install, as the program registers them.
        RegisterActivitiesClient();
        RegisterAccountingClient();
    }

    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {"BOOKING", "ACTIVITY", "CHANGELOG", "RESCARDDESTINATION", "RESCARDMOREFIELD",
                         "RESCARDPASSENGERS", "RESCARDRESERVATION", "RESCARD", "PROFILEPASSENGER", "PASSENGER",
                         "PROFILE"});
        grantEveryRecordRight(*m_session);
        m_cache = makeCache(selectProfileCreator());
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (100, 'I', 'SMITH/ANN', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (300, 'A', 'AGENT/AMY', 5, 1)");
        // The third entry goes into ISPRIMARY: traveler 501 is the primary one of the profile, 502
        // is not.
        const char *travelers[][3] = {{"501", "ANN", "Y"}, {"502", "BEN", "N"}};
        for (const auto &t : travelers) {
            // The marker %2 occurs twice in the text and one arg() call fills both, giving
            // 'SMITH/ANN' and 'ANN' for the first row.
            run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, LASTNAME, FIRSTNAME, AGENCY_LINKNO) values "
                               "(%1, 'SMITH/%2', 'SMITH', '%2', 1)")
                    .arg(QLatin1String(t[0]), QLatin1String(t[1])));
            run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, "
                               "AGENCY_LINKNO) values (100, %1, '%2', 1)")
                    .arg(QLatin1String(t[0]), QLatin1String(t[2])));
        }
        settings.values.agencyCurrCode = QStringLiteral("USD");
        settings.values.dbCountryCode = TCountryCodeType::Ver_US;
        // Held by pointer, so a later change to settings.values is seen through globalSettings
        // without setting it again.
        globalSettings.dmVelorSettings = &settings;
        login.SetAccess(TLoginSecurity::AccessKind::ResCard,
                        TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete);
        login.SetDefAgentProfile_LinkNo(Agent);
        login.SetLoginName(QStringLiteral("AMY"));
        for (auto [name, no] : {std::pair{"Main", 0}, std::pair{"North", 5}, std::pair{"South", 7}})
            branches.add(QLatin1String(name), no);
        regions.add(QStringLiteral("Europe"), 3);
        regions.add(QStringLiteral("Asia"), 4);
        defaults.ResCycle = QStringLiteral("Booked");
        defaults.DefProfPass = true;
        auto category = std::make_unique<TRescardMoreFieldCat>(VendorCodeCategory);
        category->SetCategoryName(QStringLiteral("Vendor Code"));
        category->SetIsActive(true);
        // The category is filled in before this line because the move leaves the local pointer
        // null.
        moreFieldCats.Add(std::move(category));

        // FromCache() replaces the whole context, so it comes first. The assignments below then
        // override single entries with the test's own objects; calling it after them would lose
        // those.
        context = RescardFormContext::FromCache(*m_cache, &login);
        context.login = &login;
        context.globalSettings = &globalSettings;
        context.newRescardDefaults = &defaults;
        context.rules = &rules;
        context.moreFieldCats = &moreFieldCats;
        context.lookupItems = nullptr; // every list takes free text
        context.groupsFreeFlow = true;
        context.destinations = nullptr;
        context.regions = &regions;
        context.branches = &branches;
        mdi.resize(1200, 800);
        mdi.show();
    }

    void TearDown() override
    {
        // Windows closed by the test free their modules before the session goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // subWindowList() returns a list of its own, so deleting the children does not disturb the
        // loop.
        for (QMdiSubWindow *child : mdi.subWindowList())
            delete child;
        CacheSessionFixture::TearDown();
    }

    /// The profile look-up the desktop program gives the cache.
    std::map<TKSCache::Item, TKSCache::Creator> selectProfileCreator()
    {
        // Reads m_factory at once and captures only the connection pointer, so the session has to
        // be started before this is called and must outlast the cache that keeps the creator.
        TDMAppServerClient *connection = m_factory->dmDBConnection();
        return {{TKSCache::Item::SelectProfile, [connection] {
                     return TKSCache::made<TdmSelectProfileClient>(
                         CreateClientDM<TdmSelectProfileClient>(connection));
                 }}};
    }

    TfmRescard *createNew()
    {
        return TfmRescard::CreateNewRescard(context, &mdi, nullptr, Client);
    }

    TfmRescard *open(qint64 rescardNo)
    {
        return TfmRescard::ShowRescardForm(context, &mdi, nullptr, rescardNo);
    }

    /// A new res card with a trip name, saved; answers its number.
    qint64 savedRescard(const QString &tripName = QStringLiteral("SPRING IN ROME"))
    {
        TfmRescard *form = createNew();
        form->edTripName->setText(tripName);
        // Marks the record as changed explicitly before it is applied, so the save does not depend
        // on setText() having done so.
        form->SetRecordChanged(true);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return one.
        EXPECT_TRUE(form->ApplyAndRefresh());
        // The number is read after saving and before close(), while the window is still there to
        // ask.
        const qint64 no = form->GetRescardNo();
        form->close();
        return no;
    }

    QString stored(const char *column, qint64 rescardNo)
    {
        // The column name is put into the SQL as it stands, so it has to be a plain column name.
        // The first arg() fills %1 and the second %2.
        const QVariant v = value(QStringLiteral("select %1 from RESCARD where RESCARDNO = %2")
                                     .arg(QLatin1String(column))
                                     .arg(rescardNo));
        // A null column comes back as "<null>" so that a test can tell it from an empty text;
        // trimmed() drops the padding of fixed-width columns.
        return v.isNull() ? QStringLiteral("<null>") : v.toString().trimmed();
    }

public:
    // The case tables arrange the fixture through these.
    ReservationTestSettings settings;
    TKSGlobalSettings globalSettings;
    TLoginSecurity login;
    LookupList branches;
    LookupList regions;
    TNewRescardDefaults defaults;
    TResMandatoryField rules;
    TRescardMoreFieldsCats moreFieldCats;
    RescardFormContext context;
    // Declared after the context and the objects it points to. Members are destroyed in reverse
    // order, so the area and windows left in it go before the data they use.
    QMdiArea mdi;
    ReservationMessages messages;
};

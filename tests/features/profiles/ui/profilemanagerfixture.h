/*
 * Seeds profiles, travelers and a res card, then wires a real TfmManager to client data modules,
 * so that tests can query, mark rows and open profiles. SetUp prepares the sources but makes no
 * window: a test calls openWindow first, and frame(), level1(), result() and the helpers built on
 * them need that window. findProfiles runs a search, then numbers and rowOf read its result and
 * markRows selects in the grid. The sources hold plain pointers to objects the fixture owns, so
 * TearDown drops the window before those objects.
 */
#pragma once

#include "features/profiles/client/profileopener.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/query/client/tdmcolumnsclient.h"
#include "features/query/client/tdmviewsclient.h"
#include "features/query/ui/tfmmanager.h"
#include "features/profiles/ui/tfrprofilemanager.h"
#include "features/profiles/ui/tfrprofquerylevel1.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/settings/client/tkssettings.h"

#include "features/profiles/ui/profilewindowfixture.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

/**
 * The "Query Manager" window over a fresh agency database, logged in as a
 * Manager with every profile right, profile windows opening for real.
 *
 * Profiles: 10 "Smith, Anna" (Leisure, travelers 100 and 101, 101 also of
 * profile 12), 11 "Smithson Travel" (Corporate, contact 110), 12 "Jones, Carl"
 * (Leisure), 13 "Smirnov Group" (Corporate, a res card: it cannot be deleted).
 */
class ProfileManagerFixture : public ProfileWindowFixture
{
protected:
    static void SetUpTestSuite()
    {
        ProfileWindowFixture::SetUpTestSuite();
        // The managers' columns are the groups their features register at start-up.
        RegisterProfilesClient();
    }
    void SetUp() override
    {
        ProfileWindowFixture::SetUp();
        // The seeds below use fixed keys, so rows left by an earlier test would collide with them.
        clearManagerRows();
        // The last argument is a piece of SQL with four values (courtesy title, first, last and
        // additional name); it carries its own quotes so that null can be passed too.
        seedManagerProfile(10, "I", "Smith, Anna", "'Mrs', 'Anna', 'Smith', 'John Smith'");
        seedManagerProfile(11, "C", "Smithson Travel", "null, 'Bob', 'Lee', null");
        seedManagerProfile(12, "I", "Jones, Carl", "null, 'Carl', 'Jones', null");
        seedManagerProfile(13, "C", "Smirnov Group", "null, 'Ivan', 'Smirnov', null");
        seedManagerTraveler(100, "Smith/Anna", 10);
        seedManagerTraveler(101, "Smith/Tom", 10);
        // A second link for a traveler who already exists: three travelers end up with four links,
        // and 101 is found under both 10 and 12.
        linkManagerTraveler(101, 12);
        seedManagerTraveler(110, "Lee/Bob", 11);
        run(QStringLiteral("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, AGENCY_LINKNO) "
                           "values (500, 13, 'Rome', 1)"));

        // The sources get the addresses of login and settings, so a test can still change rights
        // or query modes between SetUp and openWindow.
        login.SetLoginName(QStringLiteral("AGENT1"));
        login.SetAuthorizationNo(TLoginSecurity::AuthorizationManager);
        login.SetAccess(TLoginSecurity::AccessKind::Inventory,
                        TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete);
        environment.AutoQueryProf = TLocalAutoQueryMode::aqEnabled;
        environment.AutoQueryAct = TLocalAutoQueryMode::aqEnabled;
        environment.AutoQueryResCard = TLocalAutoQueryMode::aqEnabled;
        settings.LocalMachineSettings = &environment;
        views = CreateClientDM<TdmViewsClient>(m_manager.get());
        columns = CreateClientDM<TdmColumnsClient>(m_manager.get());
        opener = std::make_unique<ProfileWindowOpener>(context, nullptr, nullptr);
        ProfileOpener::SetInstance(opener.get());
        sources.connection = m_manager.get();
        sources.login = &login;
        sources.settings = &settings;
        sources.views = views.get();
        sources.columns = columns.get();
        profileSources.login = &login;
        profileSources.globalSettings = &globalSettings;
        // These callbacks capture the fixture and read its members when called, so a test may
        // change context, openTravelers or syncPccs after SetUp and the new value is used.
        profileSources.profileFormContext = [this] { return context; };
        rules = std::make_unique<TdmProfileMandatoryClient>(m_manager.get());
        profileSources.quickEntrySources = [this] {
            QuickEntrySources quickEntry;
            quickEntry.rules = rules.get();
            return quickEntry;
        };
        // With openTravelers holding 101, this answers true for 101 and false for 100; the list
        // starts empty, so no traveler counts as open.
        profileSources.haveTravelerOpen = [this](qint64 passengerNo) { return openTravelers.contains(passengerNo); };
        profileSources.profileSyncPCCs = [this] { return syncPccs; };
    }

    void TearDown() override
    {
        // The window was built from pointers to the opener's neighbours released below, so it has
        // to go before them.
        window.reset();
        // Quick entry forms are top-level widgets and may outlive the window. They are collected
        // first and deleted in a second loop, because deleting one may take others with it; a
        // QPointer then turns null, and deleting null does nothing.
        QList<QPointer<QWidget>> quickEntries;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->inherits("TfmProfQuickEntryDSP"))
                quickEntries << top;
        for (const QPointer<QWidget> &form : std::as_const(quickEntries))
            delete form.data();
        opener.reset();
        rules.reset();
        columns.reset();
        views.reset();
        ProfileWindowFixture::TearDown();
        clearManagerRows();
    }

    static void clearManagerRows()
    {
        // The order matters: link and detail rows go before the rows they refer to, such as
        // PROFILEPASSENGER before PASSENGER. PROFILE is not in the list.
        for (const char *table : {"RESCARDPASSENGERS", "RESCARD", "ADDRINSTANCE", "ADDRESS", "PROFILEPASSENGER",
                                  "PASSENGER"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
    }

    /// Makes the window as the main window does after login.
    TfmManager &openWindow()
    {
        // One manager window at a time: its Internet tab exists once in the process.
        window.reset();
        // Copied here and not in SetUp, so that a test can replace profileSources.globalSettings
        // first and have the window and its profile tab share the same settings.
        sources.globalSettings = profileSources.globalSettings;
        sources.profiles = TfrProfileManager::Tab(profileSources);
        window = std::make_unique<TfmManager>(sources);
        window->resize(1100, 700);
        window->ProcessMyLogin();
        window->show();
        return *window;
    }

    // Needs openWindow first, since window is null until then.
    TfrProfileManager &frame() { return *qobject_cast<TfrProfileManager *>(window->ProfileManager()); }
    TfrProfQueryLevel1 &level1() { return *static_cast<TfrProfQueryLevel1 *>(frame().QueryFrameLevel1()); }
    DataSet &result() { return *frame().CurrentDataSet(); }

    /// Runs the level-1 name query at once.
    void findProfiles(const QString &name)
    {
        level1().edProfField1->setText(name);
        // Changing the text can leave a delayed quick query waiting. Stopping the timer keeps that
        // query from running a second time after the explicit refresh.
        window->tmQuickQuery->stop();
        window->RefreshView();
    }

    /// The column values of every row of the result.
    QList<qint64> numbers(const char *field)
    {
        QList<qint64> values;
        const Field &f = result().fieldByName(QLatin1String(field));
        for (int row = 0; row < result().recordCount(); ++row)
            values << result().valueAt(row, f).toLongLong();
        return values;
    }

    /// The grid row of the first result row with PROFILENO `profileNo`; -1 when none.
    int rowOf(qint64 profileNo)
    {
        // Takes the data set's row order as the grid's: with PROFILENO values 10, 12 the row of 12
        // is 1.
        return int(numbers("PROFILENO").indexOf(profileNo));
    }

    // Replaces the selection with exactly these rows and makes the first one listed current.
    // NoUpdate keeps that move from altering the selection. An empty list clears the selection and
    // leaves the current index to the grid.
    void markRows(const QList<int> &rows)
    {
        frame().gResults->clearSelection();
        for (int row : rows)
            frame().gResults->selectionModel()->select(frame().gResults->model()->index(row, 0),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (!rows.isEmpty())
            frame().gResults->selectionModel()->setCurrentIndex(frame().gResults->model()->index(rows.first(), 0),
                                                                QItemSelectionModel::NoUpdate);
    }

    /// Answers the next modal dialog once it shows.
    static void whenModalShows(std::function<void(QWidget &dialog)> answer)
    {
        // A modal dialog blocks its caller, so this must be called before the action that opens
        // it; the timer then fires inside the dialog's own event loop. It has no parent and
        // deletes itself once it has answered.
        auto *poll = new QTimer;
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                // Stopped before answering, because the answer may run an event loop in which the
                // timer would fire again. deleteLater keeps the timer alive until this call has
                // returned.
                poll->stop();
                poll->deleteLater();
                answer(*dialog);
            }
        });
        poll->start();
    }

    static void seedManagerProfile(qint64 profileNo, const char *type, const char *name, const char *nameParts)
    {
        // Type and name are quoted here, so they must not contain an apostrophe; the name parts go
        // in as they are. The three texts are filled in by one arg call, so a percent sign in one
        // is not taken as a placeholder for the next.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, COURTESYTITLE, FIRSTNAME, "
                           "LASTNAME, ADDITIONALNAME, BRANCH_LINKNO, AGENCY_LINKNO) values (%1, '%2', '%3', %4, 1, 1)")
                .arg(profileNo)
                .arg(QLatin1String(type), QLatin1String(name), QLatin1String(nameParts)));
    }

    // Inserts the traveler before the link that refers to it.
    static void seedManagerTraveler(qint64 passengerNo, const char *name, qint64 profileNo)
    {
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (%1, '%2', 1)")
                .arg(passengerNo)
                .arg(QLatin1String(name)));
        linkManagerTraveler(passengerNo, profileNo);
    }

    static void linkManagerTraveler(qint64 passengerNo, qint64 profileNo)
    {
        // The profile comes first in the row although it is the second parameter:
        // linkManagerTraveler(101, 12) inserts 12, 101. Links are all seeded as not primary, with
        // sort number 0.
        run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, "
                           "AGENCY_LINKNO) values (%1, %2, 'N', 0, 1)")
                .arg(profileNo)
                .arg(passengerNo));
    }

    static qint64 rows(const QString &sql) { return value(sql).toLongLong(); }

    RecordingMessagePresenter messages;
    TKSSettings settings;
    std::unique_ptr<TdmViewsClient> views;
    std::unique_ptr<TdmColumnsClient> columns;
    std::unique_ptr<ProfileWindowOpener> opener;
    std::unique_ptr<TdmProfileMandatoryClient> rules;
    TfmManager::Sources sources;
    ProfileManagerSources profileSources;
    // Null until openWindow is called, and again after TearDown.
    std::unique_ptr<TfmManager> window;
    QList<qint64> openTravelers;
    QString syncPccs;
};

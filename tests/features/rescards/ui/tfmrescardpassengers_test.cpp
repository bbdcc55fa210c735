/*
 * Drives the travelers window of a res card and checks its effects in up to three places: the
 * window's list, the datasets of the open res card window and, after ApplyAndRefresh, the
 * database. SetUp adds travelers, registers the search and the profile windows, installs the
 * travelers window and opens one saved res card, which travelers() then works on. Ticks live in
 * the window until it is saved, and the res card's datasets reach the database in a later step.
 * Search dialogs block their caller, so onNextDialog has to be armed before the call that opens
 * one. ProfileWindows takes the place of the real profile windows and records what they are asked
 * for.
 */
#include "rescardwindowfixture.h"

#include "features/profiles/client/profileopener.h"
#include "features/profiles/ui/tfmtravelersearch.h"
#include "features/profiles/ui/travelerwindowsregistration.h"
#include "features/profiles/client/rescardtravelersreturn.h"
#include "features/rescards/ui/tfmrescardpassengers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

/// Runs `act` on the next modal dialog once it shows (the caller then opens it).
void onNextDialog(std::function<void(QWidget *dialog)> act)
{
    // A modal dialog blocks its caller, so the action has to come out of the dialog's own event
    // loop. A timer with interval 0 fires on each pass of that loop and does nothing until a modal
    // widget is active. The caller must therefore open a dialog after this, or the timer goes on
    // waiting and takes the next one.
    auto *timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            // Stopped before the action runs, because the action may open an event loop of its own
            // in which the timer would fire again. deleteLater is needed since this code runs
            // inside the timer's own signal.
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

/// The profile windows the travelers window sees: profile 100's window is open while `open` is set.
class ProfileWindows final : public ProfileOpener
{
public:
    // Takes over as the current opener for the lifetime of this object and keeps the one it
    // replaces, which the destructor puts back.
    ProfileWindows() : m_previous(SetInstance(this)) {}
    ~ProfileWindows() override { SetInstance(m_previous); }
    QWidget *ShowProfileForm(const Request &request) override
    {
        // Recorded in order of arrival, so a test can check both how many windows were asked for
        // and with what. The returned window belongs to this object, so it must outlive its users.
        requests << request;
        return &window;
    }
    // Reports no changes for any profile, so a refusal in a test comes from the window that
    // OpenProfileForm returns and its own changed flag.
    bool ProfileHasUnsavedChanges(qint64, QWidget **) override { return false; }
    QWidget *OpenProfileForm(qint64 profileNo) override { return open && profileNo == 100 ? &window : nullptr; }

    QList<Request> requests;
    TfmKSBase window;
    bool open = false;

private:
    ProfileOpener *m_previous;
};

} // namespace

/**
 * Res card of client 100 (travelers ANN 501 primary, BEN 502, CAL 503) with
 * no travelers at first; DAN JONES 504 belongs to leisure profile 101.
 */
class ResCardPassengersTest : public RescardWindowFixture
{
protected:
    void SetUp() override
    {
        RescardWindowFixture::SetUp();
        // CAL is the third traveler of profile 100. The link row in PROFILEPASSENGER makes him
        // one; the PASSENGER row alone would not tie him to the profile.
        run("insert into PASSENGER (PASSENGERNO, NAME, LASTNAME, FIRSTNAME, AGENCY_LINKNO) values "
            "(503, 'SMITH/CAL', 'SMITH', 'CAL', 1)");
        run("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
            "values (100, 503, 'N', 1)");
        // A second leisure profile, so that a search can find a traveler who does not belong to
        // the res card's own profile.
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (101, 'I', 'JONES', 1)");
        run("insert into PASSENGER (PASSENGERNO, NAME, LASTNAME, FIRSTNAME, AGENCY_LINKNO) values "
            "(504, 'JONES/DAN', 'JONES', 'DAN', 1)");
        run("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
            "values (101, 504, 'Y', 1)");
        using K = TLoginSecurity::ProfileKind;
        using A = TLoginSecurity::AccessKind;
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        // Adding travelers needs both the travelers tab and write access for the profile type.
        // Individual covers type I, the type of profile 101.
        login.SetProfTabs(K::Individual, ProfileTabTypes{ProfileTabType::ptGeneral, ProfileTabType::ptTravelers});
        login.SetAccess(A::IndProf, all);
        TravelerSearchSources sources;
        sources.manager = context.connection;
        sources.login = &login;
        // The sources are captured by value because the local variable ends with SetUp, while the
        // search asks for them later. The login is held as a pointer, so rights changed in a test
        // take effect in the search as well.
        RegisterTravelerSearch([sources] { return sources; });
        RegisterTravelerWindows();
        TfmResCardPassengers::Install();
        // Has to be set before the res card is made and opened, so that it starts without
        // travelers and the lists begin unticked.
        defaults.DefProfPass = false;
        rescardNo = savedRescard();
        form = open(rescardNo);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests may
        // use the form without checking it again.
        ASSERT_NE(form.data(), nullptr);
        // Tests compare the whole list of messages, so whatever opening the res card showed must
        // not remain in it.
        messages.shown.clear();
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp, and before the base fixture takes down what the
        // registrations point to.
        TfmResCardPassengers::Uninstall();
        UnregisterTravelerWindows();
        UnregisterTravelerSearch();
        RescardWindowFixture::TearDown();
    }

    TfmResCardPassengers *travelers()
    {
        return TfmResCardPassengers::ShowResCardTravelers(*form);
    }

    static QStringList entries(TfmResCardPassengers &window)
    {
        QStringList texts;
        // One text per entry in list order, with the tick in front: a ticked ANN gives "[x]
        // SMITH/ANN". Comparing the lists thus checks order, names and ticks at once.
        for (int i = 0; i < window.EntryCount(); ++i)
            texts << (window.IsTicked(i) ? QStringLiteral("[x] ") : QStringLiteral("[ ] "))
                         + window.cblTravelers->item(i)->text();
        return texts;
    }

    QStringList storedTravelers()
    {
        QStringList rows;
        // Reads the open window's dataset, not the database, so it shows what the travelers window
        // handed over before anything is applied. The walk leaves the cursor at the end, and code
        // that needs a certain row must position it again.
        DataSet &pass = form->dmRes().cdsResPass();
        for (pass.first(); !pass.eof(); pass.next()) {
            const Field &link = pass.fieldByName(QStringLiteral("PASSENGER_LINKNO"));
            // A traveler without a passenger record has a null link, shown as "-". A new name thus
            // reads "- ZOOM/ZED Adult N", and a linked one "504 JONES/DAN Adult N".
            rows << (link.isNull() ? QStringLiteral("-") : link.asString()) + u' '
                        + pass.fieldByName(QStringLiteral("PASSNAME")).asString() + u' '
                        + pass.fieldByName(QStringLiteral("PASSTYPE")).asString() + u' '
                        + pass.fieldByName(QStringLiteral("PRIMARYPASSENGER")).asString();
        }
        return rows;
    }

    /// A reservation on which res card traveler `rescardPassNo` holds `ticket`.
    void onReservation(qint64 rescardPassNo, const QString &ticket)
    {
        TdmRescardClient &res = form->dmRes();
        // The reservation is made on the first call and reused afterwards, so two calls put two
        // travelers on the same reservation.
        if (res.cdsResvtn().isEmpty()) {
            res.cdsResvtn().append();
            res.cdsResvtn().post();
        }
        res.cdsResvtn().first();
        res.cdsResvtnPass().append();
        // Links to the traveler's row on the res card (RESCARDPASSENGERNO), not to the passenger
        // number such as 501. The traveler must therefore have been saved to the res card's
        // dataset first.
        res.cdsResvtnPass().fieldByName(QStringLiteral("RESCARDPASSENGER_LINKNO")).setAsLargeInt(rescardPassNo);
        res.cdsResvtnPass().fieldByName(QStringLiteral("STARTTICKETNUMBER")).setAsString(ticket);
        res.cdsResvtnPass().post();
    }

    qint64 rescardNo = -1;
    // Turns null by itself when the window is destroyed, unlike a plain pointer.
    QPointer<TfmRescard> form;
};

TEST_F(ResCardPassengersTest, ATravelerEditorReturningFromAnAppliedProfileRefreshesTheTravelersWindow)
{
    QPointer<TfmResCardPassengers> window = travelers();
    ASSERT_FALSE(window.isNull());
    RescardTravelersReturn *back = RescardTravelersReturn::Instance();
    ASSERT_NE(back, nullptr) << "installed with the travelers window";
    // DEE is written straight to the database while the window is open, so the window learns of
    // her only when it is told to refresh.
    run("insert into PASSENGER (PASSENGERNO, NAME, LASTNAME, FIRSTNAME, AGENCY_LINKNO) values "
        "(505, 'SMITH/DEE', 'SMITH', 'DEE', 1)");
    run("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
        "values (100, 505, 'N', 1)");
    back->ReturnToRescardTravelers(rescardNo, false);
    EXPECT_FALSE(window->RecordChanged());
    EXPECT_EQ(entries(*window), (QStringList{"[ ] SMITH/ANN", "[ ] SMITH/BEN", "[ ] SMITH/CAL"}))
        << "a profile closed unapplied changes nothing";
    // The same call with the applied flag set rereads the profile's travelers. The three known
    // entries keep their state, DEE is added ticked, and that pending tick is why the window now
    // counts as changed.
    back->ReturnToRescardTravelers(rescardNo, true);
    EXPECT_TRUE(window->RecordChanged());
    EXPECT_EQ(entries(*window), (QStringList{"[ ] SMITH/ANN", "[ ] SMITH/BEN", "[ ] SMITH/CAL", "[x] SMITH/DEE"}))
        << "the traveler the profile gained joins ticked";
}

TEST_F(ResCardPassengersTest, TheProfilesTravelersAreListedUntickedAndTheTickedOnesAreAppendedAtSaving)
{
    // The window deletes itself after closing, so it is held by a guarded pointer that shows when
    // it has gone.
    QPointer<TfmResCardPassengers> window = travelers();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(entries(*window), (QStringList{"[ ] SMITH/ANN", "[ ] SMITH/BEN", "[ ] SMITH/CAL"}));
    EXPECT_TRUE(window->CanAddTravelers());
    EXPECT_EQ(TfmResCardPassengers::HaveResCardPassengersOpen(rescardNo), window.data());
    EXPECT_EQ(travelers(), window.data()) << "one window per res card";

    // A linked entry's names are the traveler's; type and primary wait for the tick.
    window->SelectEntry(0);
    EXPECT_FALSE(window->edtLastName->isEnabled());
    EXPECT_FALSE(window->cbType->isEnabled());
    EXPECT_TRUE(window->btnModify->isEnabled());
    // ANN is the profile's primary traveler and becomes the res card's primary when ticked, as
    // long as nobody else is marked. That gives the check on Entry(0) below something to clear.
    window->SetTicked(0, true);
    window->SetTicked(2, true);
    EXPECT_TRUE(window->RecordChanged());
    window->SelectEntry(2);
    EXPECT_TRUE(window->cbType->isEnabled());
    window->cbType->setCurrentText(QStringLiteral("Child"));
    window->chkPrimary->setChecked(true);
    EXPECT_FALSE(window->Entry(0).IsPrimary) << "one primary, the tick on another clears it";
    EXPECT_TRUE(window->Entry(2).IsPrimary);

    QTest::mouseClick(window->btnOk, Qt::LeftButton);
    // Closing defers the deletion to the event loop, which a test does not return to. Sending the
    // pending delete events by hand carries it out, and without this the pointer would not be null
    // yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // BEN was left unticked and has no row. The type and primary mark set on CAL went with him.
    EXPECT_EQ(storedTravelers(), (QStringList{"501 SMITH/ANN Adult N", "503 SMITH/CAL Child Y"}));
    // Saving the travelers window fills the datasets of the res card window and marks it changed.
    // The database gets the rows from ApplyAndRefresh, which the count below confirms.
    EXPECT_TRUE(form->RecordChanged());
    EXPECT_EQ(form->gPassengers->count(), 2);
    ASSERT_TRUE(form->ApplyAndRefresh());
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDPASSENGERS where RESCARD_LINKNO = %1 and "
                                   "PASSENGER_LINKNO in (501, 503)")
                        .arg(rescardNo))
                  .toInt(),
              2);
}

TEST_F(ResCardPassengersTest, ATravelerWithTicketsStaysAndAnotherGoesWithItsReservationRows)
{
    {
        QPointer<TfmResCardPassengers> window = travelers();
        window->SetTicked(0, true);
        window->SetTicked(1, true);
        // Both travelers must have rows on the res card before a reservation can refer to them, so
        // a first window is saved and destroyed before the real check begins.
        window->SaveAndClose();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    DataSet &pass = form->dmRes().cdsResPass();
    ASSERT_EQ(pass.recordCount(), 2);
    // The rows stand in the order of the list, so the first is ANN and the next is BEN.
    pass.first();
    const qint64 ann = pass.fieldByName(QStringLiteral("RESCARDPASSENGERNO")).asLargeInt();
    pass.next();
    const qint64 ben = pass.fieldByName(QStringLiteral("RESCARDPASSENGERNO")).asLargeInt();
    // Both travel on one reservation and differ only in the ticket number. ANN's ticket holds her
    // on the res card, while BEN's empty one does not.
    onReservation(ann, QStringLiteral("0011234567890"));
    onReservation(ben, QString());

    QPointer<TfmResCardPassengers> window = travelers();
    EXPECT_EQ(entries(*window), (QStringList{"[x] SMITH/ANN", "[x] SMITH/BEN", "[ ] SMITH/CAL"}));
    window->SelectEntry(2);
    // Not the selected entry: the guard holds for every entry.
    window->SetTicked(0, false);
    EXPECT_TRUE(window->IsTicked(0));
    EXPECT_EQ(messages.shown,
              QStringList{QStringLiteral("Traveler Ticket/Amount exist. Delete Reservation Traveler first.")});
    // BEN has a reservation row but no ticket, so his tick can be removed without a message. His
    // reservation row goes when the window is saved.
    window->SetTicked(1, false);
    window->SaveAndClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(storedTravelers(), QStringList{"501 SMITH/ANN Adult Y"});
    QStringList onRes;
    DataSet &resPass = form->dmRes().cdsResvtnPass();
    for (resPass.first(); !resPass.eof(); resPass.next())
        onRes << resPass.fieldByName(QStringLiteral("RESCARDPASSENGER_LINKNO")).asString();
    // The one row left on the reservation is ANN's, so no row still refers to the removed
    // traveler.
    EXPECT_EQ(onRes, QStringList{QString::number(ann)});
}

TEST_F(ResCardPassengersTest, NoToTheCloseQuestionLeavesTheResCardTravelersAsTheyWere)
{
    QPointer<TfmResCardPassengers> window = travelers();
    window->SetTicked(1, true);
    // The answer to the question is set beforehand, since close() asks it and acts on it before
    // returning.
    messages.closeAnswer = QMessageBox::Yes;
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(storedTravelers(), QStringList{"502 SMITH/BEN Adult N"});

    window = travelers();
    // Travelers already on the res card come before the profile's remaining ones, so the indexes
    // have shifted: 0 is now BEN and 1 is ANN.
    EXPECT_EQ(entries(*window), (QStringList{"[x] SMITH/BEN", "[ ] SMITH/ANN", "[ ] SMITH/CAL"}));
    window->SetTicked(0, false);
    window->SetTicked(1, true);
    messages.closeAnswer = QMessageBox::Cancel;
    window->close();
    EXPECT_FALSE(window.isNull()) << "Cancel keeps the window";
    messages.closeAnswer = QMessageBox::No;
    // The swap of BEN for ANN is still pending after Cancel, so the question comes again. With No
    // it is dropped, and BEN stays the stored traveler.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(storedTravelers(), QStringList{"502 SMITH/BEN Adult N"});
    // One question for each of the three closes: Yes, Cancel and No.
    EXPECT_EQ(messages.shown.count(QStringLiteral("Save changes before closing?")), 3) << messages.shown.join(u'|').toStdString();
}

TEST_F(ResCardPassengersTest, AddToResCardTakesANewNameOrAFoundTravelerAndSearchRefusesOneAlreadyListed)
{
    QPointer<TfmResCardPassengers> window = travelers();
    struct Case
    {
        const char *name;
        const char *first;
        const char *last;
        bool linkToProfile;
        QStringList entries;
        QStringList shown;
    };
    // The cases share one window and build on each other, so their order matters: each expected
    // list starts from what the case before left, and the third needs DAN to be listed already.
    const Case cases[] = {
        {"a new name: unlinked, ticked, its names editable", "ZED", "ZOO", false,
         {"[ ] SMITH/ANN", "[ ] SMITH/BEN", "[ ] SMITH/CAL", "[x] ZOO/ZED"},
         {"No matching travelers found. Create a new traveler?"}},
        {"a traveler of another profile: linked, names read-only", "DAN", "JONES", false,
         {"[ ] SMITH/ANN", "[ ] SMITH/BEN", "[ ] SMITH/CAL", "[x] ZOO/ZED", "[x] JONES/DAN"},
         {}},
        {"searching again for the listed traveler", "DAN", "JONES", true,
         {"[ ] SMITH/ANN", "[ ] SMITH/BEN", "[ ] SMITH/CAL", "[x] ZOO/ZED", "[x] JONES/DAN"},
         {"Traveler is already linked to this Res Card."}},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        messages.shown.clear();
        // Armed before SearchAndAddTraveler, which does not return until the dialog is done. For
        // the same reason the reference to the case stays valid.
        onNextDialog([&testCase](QWidget *dialog) {
            auto *search = qobject_cast<TfmTravelerSearch *>(dialog);
            ASSERT_NE(search, nullptr);
            search->edtFirstName->setText(QLatin1String(testCase.first));
            search->edtLastName->setText(QLatin1String(testCase.last));
            search->SearchClick();
            // Without a match the search asks about a new traveler and the dialog is gone
            // afterwards. If it is still visible there are results, and the first row is linked.
            if (search->isVisible()) {
                search->frTravelerSearch->listview->SelectRow(0);
                QTest::mouseClick(search->btnLink, Qt::LeftButton);
            }
        });
        window->SearchAndAddTraveler(testCase.linkToProfile);
        EXPECT_EQ(entries(*window), testCase.entries);
        EXPECT_EQ(messages.shown, testCase.shown);
    }
    window->SelectEntry(3);
    EXPECT_TRUE(window->edtLastName->isEnabled());
    window->edtLastName->setText(QStringLiteral("ZOOM"));
    // The list text is built from the last and first name, so editing the last name changes
    // ZOO/ZED to ZOOM/ZED at once.
    EXPECT_EQ(window->cblTravelers->item(3)->text(), QStringLiteral("ZOOM/ZED"));
    window->SelectEntry(4);
    EXPECT_FALSE(window->edtLastName->isEnabled());
    // DAN is linked to a passenger record, which locks his names, but through profile 101 and not
    // through the res card's profile 100.
    EXPECT_TRUE(window->Entry(4).IsLinkedToPassenger());
    EXPECT_FALSE(window->Entry(4).PassengerIsLinkedToRescardProfile());

    window->SaveAndClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(storedTravelers(), (QStringList{"- ZOOM/ZED Adult N", "504 JONES/DAN Adult N"}));

    // Opened again, the other profile's traveler takes its names from the search by number.
    window = travelers();
    EXPECT_EQ(entries(*window),
              (QStringList{"[x] ZOOM/ZED", "[x] JONES/DAN", "[ ] SMITH/ANN", "[ ] SMITH/BEN", "[ ] SMITH/CAL"}));
    // Without rights on leisure profiles other than the res card's, the traveler is not opened.
    login.SetAccess(TLoginSecurity::AccessKind::IndProf, TSecAccessType::atRead);
    // Entry 1 is DAN, because saved travelers come first after reopening.
    window->SelectEntry(1);
    window->EditTraveler();
    // Looks at the last message, since the list still holds the one from the third search.
    EXPECT_EQ(messages.shown.last(), QStringLiteral("You do not have adequate rights to modify this record."))
        << messages.shown.join(u'|').toStdString();
}

TEST_F(ResCardPassengersTest, AddingThroughTheProfileWaitsOnlyForItsUnsavedChangesAndHandsOverWhatTheSearchFound)
{
    ProfileWindows profiles;
    TravelerSearchSources sources;
    sources.manager = context.connection;
    sources.login = &login;
    sources.countryCode = QStringLiteral("1");
    sources.areaCode = QStringLiteral("416");
    // Replaces the registration made in SetUp, so that the search knows a country and an area
    // code. TearDown removes this one in the same way.
    RegisterTravelerSearch([sources] { return sources; });
    QPointer<TfmResCardPassengers> window = travelers();
    struct Case
    {
        const char *name;
        bool open;
        bool changed;
        bool opened;
        QStringList shown;
    };
    // The first case sets the changed flag while no window is open, which shows that the flag
    // counts only on an open window of the profile.
    const Case cases[] = {
        {"no window of the profile", false, true, true, {}},
        {"its window without changes", true, false, true, {}},
        {"its window with changes", true, true, false, {"Please save changes to Profile before continuing."}},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        profiles.requests.clear();
        messages.shown.clear();
        profiles.open = testCase.open;
        profiles.window.SetRecordChanged(testCase.changed);
        window->miAddToResCardAndProfile->trigger();
        EXPECT_EQ(messages.shown, testCase.shown);
        // Fatal on purpose, because the checks below read the first request.
        ASSERT_EQ(profiles.requests.size(), testCase.opened ? 1 : 0);
        if (testCase.opened) {
            const ProfileOpener::Request &request = profiles.requests.first();
            EXPECT_EQ(request.profileNo, 100);
            EXPECT_EQ(request.gotoPassengerNo, -1);
            // The form name and the res card number tell the profile window where to return after
            // it closes.
            EXPECT_EQ(request.gotoFormAfterClose, QStringLiteral("TfmResCardPassengers"));
            EXPECT_EQ(request.gotoRecordNoAfterClose, rescardNo);
            EXPECT_FALSE(request.newTraveler.has_value());
        }
    }

    // Search: a new traveler asked for goes to the profile with the criteria, a found one with its number.
    profiles.open = false;
    // The pointers are captured by value and refer to string literals, so they are still valid
    // when the dialog opens after this function has returned.
    const auto searchFor = [](const char *first, const char *last, const char *number) {
        onNextDialog([first, last, number](QWidget *dialog) {
            auto *search = qobject_cast<TfmTravelerSearch *>(dialog);
            ASSERT_NE(search, nullptr);
            search->edtFirstName->setText(QLatin1String(first));
            search->edtLastName->setText(QLatin1String(last));
            search->edtNumber->setText(QLatin1String(number));
            search->SearchClick();
            if (search->isVisible()) {
                search->frTravelerSearch->listview->SelectRow(0);
                QTest::mouseClick(search->btnLink, Qt::LeftButton);
            }
        });
    };
    profiles.requests.clear();
    searchFor("ZED", "ZOO", "555-0199");
    // With true the result goes to the profile and not to the list. ZED matches nobody and is
    // passed on as a new traveler, while DAN is passed on by his number 504.
    window->SearchAndAddTraveler(true);
    searchFor("DAN", "JONES", "");
    window->SearchAndAddTraveler(true);
    ASSERT_EQ(profiles.requests.size(), 2);
    const ProfileOpener::Request &created = profiles.requests.at(0);
    EXPECT_EQ(created.gotoPassengerNo, -1);
    ASSERT_TRUE(created.newTraveler.has_value());
    EXPECT_EQ(created.newTraveler->firstName, QStringLiteral("ZED"));
    EXPECT_EQ(created.newTraveler->lastName, QStringLiteral("ZOO"));
    // The local number 555-0199 is completed with country code 1 and area code 416 from the
    // registered sources.
    EXPECT_EQ(created.newTraveler->phone, QStringLiteral("+1 (416) 555-0199"));
    const ProfileOpener::Request &found = profiles.requests.at(1);
    EXPECT_EQ(found.gotoPassengerNo, 504);
    EXPECT_FALSE(found.newTraveler.has_value());
    EXPECT_EQ(window->EntryCount(), 3) << "the list waits for the profile's traveler window";
}

TEST_F(ResCardPassengersTest, TheRightsOnTheProfileTypeDecideWhetherTravelersCanBeAdded)
{
    struct Case
    {
        const char *type;
        bool travelersTab;
        TSecAccessTypes access;
        bool can;
    };
    using A = TLoginSecurity::AccessKind;
    using K = TLoginSecurity::ProfileKind;
    // The travelers tab and write access are both needed, and read access alone is not enough.
    // Types I, V and S are known; X is refused although tab and access are granted.
    const Case cases[] = {
        {"I", true, TSecAccessType::atRead | TSecAccessType::atWrite, true},
        {"I", false, TSecAccessType::atRead | TSecAccessType::atWrite, false},
        {"I", true, TSecAccessType::atRead, false},
        {"V", true, TSecAccessType::atWrite, true},
        {"S", true, TSecAccessType::atWrite, true},
        {"X", true, TSecAccessType::atWrite, false},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.type);
        TLoginSecurity rights;
        // All three kinds get the same rights, so a difference between the types can come only
        // from how the type code is mapped.
        for (K kind : {K::Individual, K::Vendor, K::ServiceProvider})
            rights.SetProfTabs(kind, testCase.travelersTab ? ProfileTabTypes{ProfileTabType::ptTravelers}
                                                           : ProfileTabTypes{ProfileTabType::ptGeneral});
        for (A kind : {A::IndProf, A::VenProf, A::ProvProf})
            rights.SetAccess(kind, testCase.access);
        EXPECT_EQ(TfmResCardPassengers::CanEditTravelersOfProfileType(&rights, QLatin1String(testCase.type)),
                  testCase.can);
    }
    // Without a login there are no rights, and the answer is no.
    EXPECT_FALSE(TfmResCardPassengers::CanEditTravelersOfProfileType(nullptr, QStringLiteral("I")));
}

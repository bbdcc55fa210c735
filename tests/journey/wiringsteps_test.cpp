// What the program hands its windows at start-up, driven as a user meets it: the office manager exports a
// traveler, and once the agency synchronises its profiles with Teskar Profiles, the quick entry offers the
// agent's own pseudo-city code and deleting a synchronised traveler is questioned.

#include "agentsday.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

using namespace journey;

namespace {

// The agency's pseudo-city codes as the synchronisation service keeps them: code, enabled, valid.
const QString SyncedPccs = QStringLiteral("ABC1,Y,Y;XYZ9,Y,Y;OLD7,N,Y");
const QString AgentPcc = QStringLiteral("ABC1");
// The client the agent enters while the synchronisation runs.
const QString SyncedLastName = QStringLiteral("Okafor");
const QString SyncedFirstName = QStringLiteral("Adaeze");
const QString SyncQuestion = QStringLiteral(
    "Your database is syncing with Teskar Profiles. Deleting Travelers/Contacts is not recommended. Do you wish to "
    "delete anyway?");

// The synchronisation with Teskar Profiles is a service outside the program: it writes the agency's
// pseudo-city list (setting 2070) and the unique ids of the profiles it synchronised. The program has no
// window that writes either, so the step plays the service on the database.
void theServiceWritesThePccList(const QString &list)
{
    execute(QStringLiteral("update VELOR_SETTINGS set FIELDSTRVALUE = :LIST where FIELDNO = 2070 and AGENCY_LINKNO = 1"),
            {{QStringLiteral("LIST"), list}});
    if (value(QStringLiteral("select count(*) from VELOR_SETTINGS where FIELDNO = 2070 and AGENCY_LINKNO = 1")).toInt() == 0)
        execute(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) values "
                               "(2070, 'SPPCCINFO', :LIST, 1)"),
                {{QStringLiteral("LIST"), list}});
}

// The right click on a row of a list and the item of its pop-up menu chosen by caption; false when the
// menu or the item did not show or the item was disabled.
bool chooseFromPopup(QAbstractItemView *view, int row, const QString &caption)
{
    clickRow(view, row);
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    QMenu *menu = nullptr;
    if (!waitUntil([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }))
        return false;
    for (QAction *item : menu->actions()) {
        if (item->text().remove(u'&') != caption)
            continue;
        if (!item->isEnabled()) {
            menu->close();
            return false;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        return true;
    }
    menu->close();
    return false;
}

// The profile manager's Level 1 lists the profile whose `field` starts so; Go To opens it.
QWidget *openProfile(Day &day, const QString &field, const QString &start, const QString &shown)
{
    QWidget *manager = profileManager();
    if (!manager)
        return nullptr;
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 1"));
    chooseItem(child<QComboBox>(manager, QStringLiteral("cbProfFields1")), field);
    typeInto(child<QLineEdit>(manager, QStringLiteral("edProfField1")), start);
    auto *results = child<QAbstractItemView>(manager, QStringLiteral("gResults"));
    const int row = waitForRow(results, shown);
    if (row < 0)
        return nullptr;
    clickRow(results, row);
    click(button(day.main, QStringLiteral("Go To")));
    return waitForShown(QStringLiteral("fmProfileDSP"));
}

QWidget *travelersTab(QWidget *profile)
{
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Travelers"));
    return waitForShown(QStringLiteral("frProfTravelerDSP"));
}

qint64 syncedClientNo()
{
    return value(QStringLiteral("select PROFILENO from PROFILE where LASTNAME = :LAST"),
                 {{QStringLiteral("LAST"), SyncedLastName}})
        .toLongLong();
}

} // namespace

// The office manager sends the client her traveler record: the Travelers tab's Export Traveler, enabled for a
// manager while the main window's Export command is, writes the file after the privacy notice.
TEST_F(Journey, the_office_manager_exports_a_traveler)
{
    Day day(ManagerLogin, ManagerPassword);
    QAction *exportCommand = menuItem(*day.main, {QStringLiteral("File"), QStringLiteral("Export")});
    ASSERT_NE(exportCommand, nullptr);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *travelers = travelersTab(profile);
    ASSERT_NE(travelers, nullptr);
    auto *list = travelers->findChild<QAbstractItemView *>();
    const int row = waitForRow(list, Client.firstName);
    ASSERT_GE(row, 0);
    if (!exportCommand->isEnabled()) {
        // File > Export waits for its File Export window; while it is disabled a manager exports nothing.
        EXPECT_FALSE(chooseFromPopup(list, row, QStringLiteral("Export Traveler")));
        GTEST_SKIP() << "File > Export has no window yet, so the main window keeps it disabled and the Travelers "
                        "tab's Export Traveler follows it for a manager";
    }

    const QString file = QDir(qEnvironmentVariable("KV_JOURNEY_HOME")).filePath(QStringLiteral("nora-traveler.json"));
    QFile::remove(file);
    QString notice;
    whenDialog(QStringLiteral("fmExportProfileDetails"), [&](QWidget *dialog) {
        notice = dialog->windowTitle();
        click(button(dialog, QStringLiteral("Export File")));
    });
    whenFileDialog([&](QFileDialog *save) {
        auto *name = save->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        typeInto(name, file);
        QTest::keyClick(name, Qt::Key_Return);
    });
    ASSERT_TRUE(chooseFromPopup(list, row, QStringLiteral("Export Traveler"))) << "Export Traveler is offered and enabled";
    EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Traveler data saved.")));
    EXPECT_EQ(notice, QStringLiteral("Export Traveler Details"));

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the export wrote " << file.toStdString();
    const QString json = QString::fromUtf8(written.readAll());
    const QList<QVariantList> traveler =
        rows(QStringLiteral("select p.FIRSTNAME, p.LASTNAME from PASSENGER p join PROFILEPASSENGER pp on "
                            "pp.PASSENGER_LINKNO = p.PASSENGERNO join PROFILE f on f.PROFILENO = pp.PROFILE_LINKNO "
                            "where f.LASTNAME = :LAST and pp.ISPRIMARY = 'Y'"),
             {{QStringLiteral("LAST"), Client.lastName}});
    ASSERT_EQ(traveler.size(), 1);
    EXPECT_TRUE(json.contains(traveler.first().at(0).toString())) << json.left(400).toStdString();
    EXPECT_TRUE(json.contains(traveler.first().at(1).toString()));
    EXPECT_EQ(day.messages.seen(), QStringList{QStringLiteral("Traveler data saved.")});
}

// The agency starts synchronising its profiles with Teskar Profiles; the administrator gives the agent's
// profile its pseudo-city code on the General tab.
TEST_F(Journey, the_agent_gets_her_pseudo_city_code)
{
    theServiceWritesThePccList(SyncedPccs);
    Day day;
    QWidget *agent = openProfile(day, QStringLiteral("Profile Name/Company"), AgentName.left(5), AgentName);
    ASSERT_NE(agent, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *pcc = child<QComboBox>(agent, QStringLiteral("cmbPCC"));
    ASSERT_NE(pcc, nullptr);
    ASSERT_TRUE(pcc->isVisibleTo(agent->window())) << "an agent's PCC shows while the agency synchronises";
    QStringList offered;
    for (int i = 0; i < pcc->count(); ++i)
        offered << pcc->itemText(i);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Select PCC"), AgentPcc, QStringLiteral("XYZ9")}))
        << "the enabled and valid codes";
    chooseItem(pcc, AgentPcc);
    screenshot(agent->window(), QStringLiteral("wiring_agent_pcc"));
    click(child<QAbstractButton>(agent, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));
    EXPECT_EQ(day.messages.seen(), QStringList());
    EXPECT_EQ(value(QStringLiteral("select PCC from PROFILE where PROFILETYPE_LINKCODE = 'A' and NAME = :NAME"),
                    {{QStringLiteral("NAME"), AgentName}})
                  .toString(),
              AgentPcc);
}

// A new leisure client: the quick entry's Teskar PCC follows the primary agent the agent chooses, the
// traveler takes the same code, and both are saved.
TEST_F(Journey, quick_entry_offers_the_agents_pseudo_city_code)
{
    Day day(AgentLogin, AgentFirstPassword);
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Leisure Profile")});
    QWidget *entry = waitForShown(QStringLiteral("fmProfQuickEntryDSP"));
    ASSERT_NE(entry, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *pcc = child<QComboBox>(entry, QStringLiteral("cbTeskarPCC"));
    ASSERT_NE(pcc, nullptr);
    ASSERT_TRUE(pcc->isVisibleTo(entry->window())) << "the PCC shows while the agency synchronises";
    QStringList offered;
    for (int i = 0; i < pcc->count(); ++i)
        offered << pcc->itemText(i);
    EXPECT_EQ(offered, (QStringList{QString(), AgentPcc, QStringLiteral("XYZ9")}));

    pickProfile(child<QWidget>(entry, QStringLiteral("cbPrimaryAgent")), AgentName.left(5));
    EXPECT_EQ(pcc->currentText(), AgentPcc) << "the primary agent's own code";
    typeInto(child<QLineEdit>(entry, QStringLiteral("edLastName")), SyncedLastName);
    typeInto(child<QLineEdit>(entry, QStringLiteral("edFirstName")), SyncedFirstName);
    screenshot(entry->window(), QStringLiteral("wiring_quick_entry_pcc"));
    click(button(entry, QStringLiteral("Next")));
    auto *travelerPcc = child<QComboBox>(entry, QStringLiteral("cbTravTeskarPCC"));
    ASSERT_NE(travelerPcc, nullptr);
    EXPECT_TRUE(travelerPcc->isVisibleTo(entry->window()));
    EXPECT_EQ(travelerPcc->currentText(), AgentPcc) << "the traveler takes the profile's code";
    click(button(entry, QStringLiteral("OK")));
    ASSERT_NE(waitForShown(QStringLiteral("fmProfileDSP")), nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(day.messages.seen(), QStringList());

    EXPECT_EQ(value(QStringLiteral("select f.PCC || '|' || a.NAME from PROFILE f join PROFILE a on a.PROFILENO = "
                                   "f.PRIMARYAGENT_LINKNO where f.LASTNAME = :LAST"),
                    {{QStringLiteral("LAST"), SyncedLastName}})
                  .toString(),
              AgentPcc + u'|' + AgentName);
    EXPECT_EQ(value(QStringLiteral("select p.PCC from PASSENGER p join PROFILEPASSENGER pp on pp.PASSENGER_LINKNO = "
                                   "p.PASSENGERNO where pp.PROFILE_LINKNO = :NO"),
                    {{QStringLiteral("NO"), syncedClientNo()}})
                  .toString(),
              AgentPcc);
}

// Once the service has synchronised the new client's traveler, deleting it asks once more; No keeps it, Yes
// deletes it. The agency then stops synchronising.
TEST_F(Journey, deleting_a_synchronised_traveler_is_questioned)
{
    const qint64 profileNo = syncedClientNo();
    ASSERT_GT(profileNo, 0);
    const QString travelerCount =
        QStringLiteral("select count(*) from PROFILEPASSENGER where PROFILE_LINKNO = :NO");
    // The synchronisation service has taken the new client's traveler into Teskar Profiles: it writes the
    // traveler's unique id there, as no window of the program does.
    execute(QStringLiteral("update PASSENGER set SPUNIQUEID = 'TSK-100245' where PASSENGERNO in (select "
                           "PASSENGER_LINKNO from PROFILEPASSENGER where PROFILE_LINKNO = :NO)"),
            {{QStringLiteral("NO"), profileNo}});
    Day day;
    QWidget *profile = openProfile(day, QStringLiteral("Last Name"), SyncedLastName.left(4), SyncedLastName);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *travelers = travelersTab(profile);
    ASSERT_NE(travelers, nullptr);
    auto *list = travelers->findChild<QAbstractItemView *>();
    const QString onlyLinked = QStringLiteral("This Traveler is only linked to this Profile. Choosing to Unlink will "
                                              "delete the Traveler from the system entirely.\r\n Do you want to continue?");

    day.messages.answerWith(QStringLiteral("only linked to this Profile"), QMessageBox::Yes);
    day.messages.answerWith(SyncQuestion, QMessageBox::No);
    clickRow(list, waitForRow(list, SyncedFirstName));
    click(button(travelers, QStringLiteral("Unlink")));
    EXPECT_EQ(day.messages.seen(), (QStringList{onlyLinked, SyncQuestion}));
    EXPECT_GE(rowHolding(list, SyncedFirstName), 0) << "No keeps the traveler";
    day.messages.clear();

    day.messages.clearAnswers();
    day.messages.answerWith(QStringLiteral("only linked to this Profile"), QMessageBox::Yes);
    day.messages.answerWith(SyncQuestion, QMessageBox::Yes);
    click(button(travelers, QStringLiteral("Unlink")));
    EXPECT_EQ(day.messages.seen(), (QStringList{onlyLinked, SyncQuestion}));
    EXPECT_TRUE(waitUntil([&] { return rowHolding(list, SyncedFirstName) < 0; })) << "Yes deletes it";
    day.messages.clear();
    click(child<QAbstractButton>(profile, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));
    EXPECT_EQ(value(travelerCount, {{QStringLiteral("NO"), profileNo}}).toInt(), 0) << "the traveler is deleted";
    EXPECT_EQ(value(QStringLiteral("select count(*) from PASSENGER where SPUNIQUEID = 'TSK-100245'")).toInt(), 0);

    theServiceWritesThePccList(QString());
}

// A look-up link in an agent's day: the "Reminder Type" link of the Activity Manager's level-3 filter opens
// the agency's list of reminder types, where the administrator adds one; the filter offers it at once.

#include "agentsday.h"
#include "ui/opcombochecklist.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace journey;

TEST_F(Journey, the_reminder_type_link_of_the_activity_filter_adds_a_type_the_filter_then_offers)
{
    Day day;
    const QString stored = QStringLiteral("select count(*) from KSPLOOKUPITEM where KSPLOOKUPCAT_LINKNO = 20 and "
                                          "AGENCY_LINKNO = 1 and ITEMVALUE = 'Site Inspection'");
    ASSERT_EQ(value(stored).toInt(), 0);
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Activity Manager")});
    QWidget *manager = waitForShown(QStringLiteral("frActivityManager"));
    ASSERT_NE(manager, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 3"));

    QString editorTitle;
    QString editedList;
    QStringList offered;
    whenDialog(QStringLiteral("fmActQueryL3"), [&](QWidget *query) {
        auto *link = child<QLabel>(query, QStringLiteral("hlReminderType"));
        ASSERT_NE(link, nullptr);
        whenDialog(QStringLiteral("fmUserDefFields"), [&](QWidget *editor) {
            editorTitle = editor->windowTitle();
            editedList = child<QComboBox>(editor, QStringLiteral("cbFieldName"))->isVisible()
                ? QStringLiteral("(the Field drop-down shows)")
                : QStringLiteral("one list");
            whenDialog(QStringLiteral("fmInputField"), [](QWidget *entry) {
                typeInto(child<QLineEdit>(entry, QStringLiteral("edField")), QStringLiteral("Site Inspection"));
                screenshot(entry, QStringLiteral("lookup_link_add_reminder_type"));
                click(child<QPushButton>(entry, QStringLiteral("bOK")));
            });
            click(child<QPushButton>(editor, QStringLiteral("sbAdd")));
            screenshot(editor, QStringLiteral("lookup_link_reminder_types"));
            click(child<QPushButton>(editor, QStringLiteral("bOk")));
        });
        QTest::mouseClick(link, Qt::LeftButton);
        EXPECT_TRUE(waitForGone(QStringLiteral("fmUserDefFields")));
        auto *types = child<TOpComboCheckList>(query, QStringLiteral("cbReminderType"));
        ASSERT_NE(types, nullptr);
        offered = types->Items().texts();
        click(child<QPushButton>(query, QStringLiteral("btnCancel")));
    });
    click(child<QPushButton>(manager, QStringLiteral("btnAddFilter")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmActQueryL3")));

    EXPECT_EQ(editorTitle, QStringLiteral("User Defined Fields")) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(editedList, QStringLiteral("one list"));
    EXPECT_EQ(value(stored).toInt(), 1) << "the new type is the agency's";
    EXPECT_TRUE(offered.contains(QStringLiteral("Site Inspection"))) << offered.join(u'|').toStdString();
    EXPECT_EQ(day.messages.seen(), QStringList());
}

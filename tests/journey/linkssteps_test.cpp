// A look-up link in an agent's day: the "Reminder Type" link of the Activity Manager's level-3 filter opens
// the agency's list of reminder types, where the administrator adds one; the filter offers it at once.

#include "agentsday.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace journey;

// The handlers are armed from the outside in, each before the click that opens its window: the
// filter's before btnAddFilter, the list editor's before the link, the entry's before sbAdd. They
// carry what they saw out through captured locals, which are checked once the filter has gone.
TEST_F(Journey, the_reminder_type_link_of_the_activity_filter_adds_a_type_the_filter_then_offers)
{
    Day day;
    // Run before and after the steps: the count of 0 first is what makes the 1 at the end proof
    // that this run added the type.
    const QString stored = QStringLiteral("select count(*) from KSPLOOKUPITEM where KSPLOOKUPCAT_LINKNO = 20 and "
                                          "AGENCY_LINKNO = 1 and ITEMVALUE = 'Site Inspection'");
    ASSERT_EQ(value(stored).toInt(), 0);
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Activity Manager")});
    QWidget *manager = waitForShown(QStringLiteral("frActivityManager"));
    ASSERT_NE(manager, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 3"));

    // Filled by reference inside the handlers. If a handler never runs they stay empty, and the
    // comparisons at the end fail.
    QString editorTitle;
    QString editedList;
    QStringList offered;
    whenDialog(QStringLiteral("fmActQueryL3"), [&](QWidget *query) {
        auto *link = child<QLabel>(query, QStringLiteral("hlReminderType"));
        ASSERT_NE(link, nullptr);
        whenDialog(QStringLiteral("fmUserDefFields"), [&](QWidget *editor) {
            editorTitle = editor->windowTitle();
            // A visible child needs a visible window, so this is read while the editor is open.
            // The result is kept as words so that a failed comparison explains itself.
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
        // The editor must be closed before the filter's own boxes are used again.
        EXPECT_TRUE(waitForGone(QStringLiteral("fmUserDefFields")));
        // Under "Is Equal to Any" the box's button opens the check list of the types, a small window of its own
        // over the filter.
        chooseItem(child<QComboBox>(query, QStringLiteral("fbReminderType")), QStringLiteral("Is Equal to Any"));
        auto *types = child<QLineEdit>(query, QStringLiteral("cbReminderType"));
        ASSERT_NE(types, nullptr);
        bool checkListShown = false;
        // The check list is recognised by its kind of window, not by a name, so a zero-interval
        // timer looks through the top-level windows each time the event loop comes round.
        auto *watch = new QTimer(qApp);
        watch->setInterval(0);
        QObject::connect(watch, &QTimer::timeout, watch, [&, watch] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *list = qobject_cast<QDialog *>(top);
                auto *rows = list && list->isVisible() && list->windowType() == Qt::Tool
                    ? list->findChild<QListWidget *>()
                    : nullptr;
                if (!rows)
                    continue;
                // Stopped before the screenshot and the click, since another tick during them
                // could collect the rows a second time.
                watch->stop();
                watch->deleteLater();
                checkListShown = true;
                for (int r = 0; r < rows->count(); ++r)
                    offered << rows->item(r)->text().trimmed();
                screenshot(list, QStringLiteral("lookup_link_reminder_type_check_list"));
                click(button(list, QStringLiteral("Cancel")));
                return;
            }
        });
        // The handler deletes the timer once it has found the list, which clears this pointer. If
        // no list showed, the timer still lives and has to go here, because its lambda refers to
        // locals of this handler.
        const QPointer<QTimer> watching(watch);
        watch->start();
        clickDropDown(types);
        if (watching)
            watching->deleteLater();
        EXPECT_TRUE(checkListShown) << "the box's button shows the check list of the types";
        // Cancelling the filter does not undo the new type, which the editor's bOk has already
        // confirmed; the count below still expects 1.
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

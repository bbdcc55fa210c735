// File > Export over the client the profile manager found and counted: the agent keeps the general columns,
// writes a comma-delimited file of her selected client and the export is recorded in the change log.

#include "agentsday.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace journey;

// Selects one found client, exports her through the dialog and then checks the result in three
// places: the message, the bytes of the file and the change log. The count must be finished before
// the row is clicked and the export opened. The dialog's handler does the whole export and leaves
// its outcome in a flag that is checked once the menu call is through.
TEST_F(Journey, file_export_writes_the_selected_client_to_a_comma_file_and_records_it_in_the_change_log)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    // The export needs the result's count: she counts the found clients first.
    auto *count = child<QAbstractButton>(manager, QStringLiteral("btnCount"));
    ASSERT_NE(count, nullptr);
    click(count);
    // The count button hiding is taken as the end of counting. isVisibleTo(manager) asks about the
    // button's own state within the manager, whether or not the manager itself is on screen.
    ASSERT_TRUE(waitUntil([count, manager] { return !count->isVisibleTo(manager); }));
    clickRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), row);

    const QString fileName = QDir(QDir::tempPath()).filePath(QStringLiteral("kv-journey-file-export.csv"));
    // A file left by an earlier run would otherwise be read below as if this export had written
    // it.
    QFile::remove(fileName);
    const int loggedBefore = value(QStringLiteral("select count(*) from CHANGELOG where LOGACTION = 'File Export'")).toInt();
    bool exported = false;
    day.messages.clear();
    whenDialog(QStringLiteral("fmFileExport"), [&](QWidget *dialog) {
        typeInto(child<QLineEdit>(dialog, QStringLiteral("eFileName")), fileName);
        click(child<QRadioButton>(dialog, QStringLiteral("rCommaDel")));
        click(child<QRadioButton>(dialog, QStringLiteral("rbSelected")));
        click(child<QPushButton>(dialog, QStringLiteral("bOK")));
        // The dialog is cancelled only after the message has been waited for, so closing cannot
        // cut the export short.
        exported = day.messages.waitFor(QStringLiteral("records exported to"));
        click(child<QPushButton>(dialog, QStringLiteral("bCancel")));
    });
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("Export")});
    EXPECT_TRUE(exported) << day.messages.seen().join(u'\n').toStdString();
    // On a string list, contains() compares whole entries, so "11 records exported to ..." would
    // not pass.
    EXPECT_TRUE(day.messages.seen().contains(QStringLiteral("1 records exported to ") + fileName))
        << day.messages.seen().join(u'\n').toStdString();

    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Splitting "header\r\nclient\r\n" at the line feed gives "header\r", "client\r" and an empty
    // last part, hence three.
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    QFile::remove(fileName);
    ASSERT_EQ(lines.size(), 3) << "the header, the client, and nothing after the last line end";
    EXPECT_TRUE(lines.at(0).startsWith("PROFILE.Name,")) << lines.at(0).toStdString();
    // The file is opened without text translation, so the carriage return is still there to be
    // checked.
    EXPECT_TRUE(lines.at(0).endsWith("\r"));
    EXPECT_TRUE(lines.at(1).contains(Client.lastName.toLatin1())) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(1).contains(Client.address.toLatin1())) << lines.at(1).toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from CHANGELOG where LOGACTION = 'File Export' "
                                   "and DESCRIPTION = 'Profile General Info: 1 records'"))
                  .toInt(),
              loggedBefore + 1);
}

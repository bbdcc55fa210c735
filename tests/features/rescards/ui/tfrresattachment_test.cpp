/*
 * Tests the attachments tab of a res card window with real files in a temporary folder and rows in
 * the database. openWithAttachments saves a res card with the given files, applies it and shows
 * the tab; the tests then press the tab's buttons and check the disk, the client datasets and the
 * tables. Changes reach the tables only through ApplyAndRefresh, so the record-changed flag is set
 * before a save and cleared where a test ends with changes it does not want to keep.
 */
#include "features/rescards/ui/tfrresattachment.h"

#include "rescardwindowfixture.h"

#include "common/desktophandlersandbox.h"
#include "features/profiles/client/attachmentfiles.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "ui/cdslistview.h"
#include "util/lookuplist.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Permission bits of the file, or -1 if it cannot be examined, which equals no real mode.
int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// A file that cannot be opened reads as empty, so a comparison proves something only when the
// expected content is not empty.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ResAttachmentTab : public RescardWindowFixture
{
protected:
    void SetUp() override
    {
        RescardWindowFixture::SetUp();
        // With both tables empty, the tests can query them without a where clause and still know
        // which rows they get.
        run("delete from ATTACHMENTRESCARD");
        run("delete from ATTACHMENT");
    }

    void TearDown() override
    {
        // The chooser is static and would outlive the test, along with references to locals that
        // are gone. TearDown also runs when an ASSERT ends a test early.
        TfrResAttachment::SetSaveChooser({});
        RescardWindowFixture::TearDown();
    }

    QString file(const QString &name, const QByteArray &content)
    {
        const QString path = folder.filePath(name);
        QFile out(path);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one. The file is flushed and closed when `out` goes out of
        // scope, before the caller uses the path.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path;
    }

    /// A saved res card with the files attached (type, path, zipped), opened on its Attachments tab.
    TfrResAttachment *openWithAttachments(TfmRescard *&form, const QList<std::tuple<int, QString, bool>> &files)
    {
        form = open(savedRescard());
        for (const auto &[type, path, zipped] : files)
            AddAttachment(form->dmRes().cdsAttach(), type, path, {}, zipped, QFileInfo(path).fileName());
        // Rows were added straight to the dataset, not through the tab, so the form is told that
        // there is something to save.
        form->SetRecordChanged(true);
        EXPECT_TRUE(form->ApplyAndRefresh());
        form->pcRescard->setCurrentIndex(int(TfmRescard::Tab::Attachments));
        return form->AttachmentsTab();
    }

    QTemporaryDir folder;
};

TEST_F(ResAttachmentTab, a_zipped_file_opens_once_saves_unzipped_and_leaves_nothing_after_closing)
{
    const QByteArray original("Itinerary for the spring trip\n");
    TfmRescard *form = nullptr;
    TfrResAttachment *tab = openWithAttachments(form, {{1, file("plan.txt", original), true}});
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(value("select ISCOMPRESSED from ATTACHMENT").toString(), "Y");
    // Must exist before Open is pressed. The script that takes the place of the desktop's program
    // exits at once with success.
    DesktopHandlerSandbox handler(folder.path(), "#!/bin/sh\nexit 0\n");

    tab->listview->SelectRow(0);
    ASSERT_TRUE(tab->btnOpen->isEnabled());
    tab->btnOpen->click();
    // A reference to the live list, so the second click can be checked through the same name.
    const LookupList &copies = form->dmRes().TempFileNames();
    ASSERT_EQ(copies.count(), 1);
    const QString copy = copies.text(0);
    EXPECT_EQ(contentOf(copy), original);
    // Only the owner may read the unpacked copy, and only the owner may enter its folder.
    EXPECT_EQ(modeOf(copy), 0600);
    EXPECT_EQ(modeOf(QFileInfo(copy).absolutePath()), 0700);
    // The program may still hold it ("Attachment already open") or be done: either way the one copy serves.
    tab->btnOpen->click();
    ASSERT_EQ(copies.count(), 1);
    EXPECT_EQ(copies.text(0), copy);
    // Passes with no message at all as well, since the program may already have ended.
    for (const QString &text : messages.shown)
        EXPECT_EQ(text, "Attachment already open");

    const QString target = folder.filePath("saved-plan.txt");
    QString suggested;
    // Answers in place of a save dialog, which would block the test, and records the name the tab
    // proposes.
    TfrResAttachment::SetSaveChooser([&](QWidget *, const QString &name) {
        suggested = name;
        return target;
    });
    tab->miSaveAttachmentas->trigger();
    EXPECT_TRUE(suggested.endsWith("plan.txt")) << suggested.toStdString();
    EXPECT_EQ(contentOf(target), original);

    // The end of the program is noticed through the event loop, so events are processed until
    // nothing is open, for at most ten seconds.
    QDeadlineTimer deadline(10000);
    while (form->dmRes().AnyAttachmentsOpen() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    form->SetRecordChanged(false);
    form->close();
    // processEvents does not carry out deferred deletes unless it is called from a running event
    // loop, so they are sent here by hand. After this, use only `copy`, which is a string of its
    // own; `copies` belonged to the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(copy).absolutePath()));
}

TEST_F(ResAttachmentTab, the_blob_dataset_holds_the_stored_content_of_the_current_attachment)
{
    const QByteArray first("first file\n");
    const QByteArray second("second file\n");
    TfmRescard *form = nullptr;
    openWithAttachments(form, {{1, file("one.txt", first), false}, {1, file("two.txt", second), false}});
    DataSet &attachments = form->dmRes().cdsAttach();
    ASSERT_EQ(attachments.recordCount(), 2);
    for (attachments.first(); !attachments.eof(); attachments.next()) {
        const QString name = attachments.fieldByName("FILENAME").asString();
        SCOPED_TRACE(name.toStdString());
        // Fetched anew for each row, because its content follows the current row of the
        // attachments.
        DataSet &blob = form->dmRes().GetAttachBlobDataset();
        ASSERT_EQ(blob.recordCount(), 1);
        EXPECT_EQ(blob.fieldByName("ATTACHNO").asLargeInt(), attachments.fieldByName("ATTACHNO").asLargeInt());
        // The expected content is picked by file name, so the order of the rows does not matter.
        EXPECT_EQ(blob.fieldByName("DATA").value().toByteArray(), name == u"one.txt" ? first : second);
    }
    // A row not saved yet has nothing stored.
    AddAttachment(attachments, 1, file("three.txt", "new"), {}, false, QStringLiteral("three.txt"));
    EXPECT_TRUE(form->dmRes().GetAttachBlobDataset().isEmpty());
    // The third row was never saved, so the flag is cleared to let the window go without it.
    form->SetRecordChanged(false);
}

TEST_F(ResAttachmentTab, the_type_column_names_logos_and_delete_asks_first)
{
    TfmRescard *form = nullptr;
    TfrResAttachment *tab =
        openWithAttachments(form, {{2, file("logo.bmp", "BM"), false}, {1, file("note.txt", "n"), false}});
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->listview->ItemCount(), 2);
    const int typeColumn = 10;
    QStringList types;
    for (int row = 0; row < 2; ++row)
        types << tab->listview->model()->index(row, typeColumn).data().toString();
    // The row order is not fixed, so the names are sorted before they are compared.
    types.sort();
    EXPECT_EQ(types, (QStringList{"General", "Logo"}));

    tab->listview->SelectRow(0);
    // The first click is refused and must leave both rows and the selection alone, since the
    // second click does not select again.
    messages.yes = false;
    tab->btnDelete->click();
    EXPECT_EQ(messages.shown, QStringList{"Delete Attachment record?"});
    EXPECT_EQ(form->dmRes().cdsAttach().recordCount(), 2);
    messages.yes = true;
    tab->btnDelete->click();
    EXPECT_EQ(form->dmRes().cdsAttach().recordCount(), 1);
    EXPECT_TRUE(form->RecordChanged());
    // Until here the row is gone from the client dataset only; applying removes its link from the
    // table.
    ASSERT_TRUE(form->ApplyAndRefresh());
    EXPECT_EQ(value("select count(*) from ATTACHMENTRESCARD").toInt(), 1);
}

TEST_F(ResAttachmentTab, read_only_modify_is_open_and_files_still_open)
{
    TfmRescard *form = nullptr;
    TfrResAttachment *tab = openWithAttachments(form, {{1, file("note.txt", "n"), false}});
    ASSERT_NE(tab, nullptr);
    form->SetReadOnlyMode(true);
    tab->listview->SelectRow(0);
    EXPECT_FALSE(tab->btnAdd->isEnabled());
    EXPECT_FALSE(tab->btnDelete->isEnabled());
    // In read-only mode the button drops the caption "Modify" and shares its new one with the menu
    // item.
    EXPECT_EQ(tab->btnModify->text(), tab->miModify->text());
    EXPECT_NE(tab->btnModify->text(), "Modify");
    EXPECT_TRUE(tab->btnOpen->isEnabled());
    EXPECT_TRUE(tab->btnExtract->isEnabled());
}

/*
 * Exercises the attachments tab of a profile and its entry dialog: choosing a file, the rules for
 * logos, saving, extracting, opening in an external program and deleting. A replaced file chooser
 * returns the path held in the fixture, so a test sets that path, registers a handler for the next
 * dialog and only then calls AddRecord or ModifyRecord, which returns when the dialog has closed.
 * Opened files are tracked in the profile's list of temporary copies. Tests that start a program
 * poll for its effects while events keep being processed.
 */
#include "features/profiles/ui/tfmattachmententry.h"
#include "features/profiles/ui/tfrprofattachmentsdsp.h"

#include "profiletabfixture.h"

#include "common/desktophandlersandbox.h"
#include "ui/cdslistview.h"
#include "util/lookuplist.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Tries the condition at once and then again after each round of events, for up to ten seconds.
// The condition may be called many times, so any work done inside it must bear repeating.
bool waitFor(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(10000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // The 50 caps the milliseconds spent on events in one round, so a steady stream of them
        // cannot hold up the next try for long.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

} // namespace

class AttachmentsTab : public ProfileTabsFixture
{
protected:
    void SetUp() override
    {
        ProfileTabsFixture::SetUp();
        startTabs({"ATTACHMENTPROFILE", "ATTACHMENT", "PROFILE"});
        // Profile 700 is an agent, the kind on which the attachment type can be chosen; 701 is
        // not, so its dialog hides that choice.
        seedProfile(700, "A", "AGENT/ANNA");
        seedProfile(701, "I");
        login.SetLoginName("ANNA");
        // The chooser is set for the whole class and not for one dialog. It reads the chosen path
        // when called, so a test may change the path between dialogs, and it records each filter
        // it is given.
        TfmAttachmentEntry::SetFileChooser([this](QWidget *, const QString &, const QString &filter) {
            filters << filter;
            return chosen;
        });
    }

    void TearDown() override
    {
        // The installed chooser refers to this fixture object, so it must be removed before the
        // object goes away.
        TfmAttachmentEntry::SetFileChooser({});
        ProfileTabsFixture::TearDown();
    }

    QString file(const QString &name, const QByteArray &content = "attached text")
    {
        const QString path = QDir(folder.path()).filePath(name);
        QFile out(path);
        // An ASSERT cannot be used in a function that returns a value, hence EXPECT. The file is
        // closed when the function returns, so its content is on disk by then.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path;
    }

    /// Runs `act` on the next attachment dialog, then closes it with Cancel when it is still open.
    void onDialog(std::function<void(TfmAttachmentEntry &)> act)
    {
        // The handler runs after onDialog has returned, so act is copied into it. Locals that act
        // itself captured by reference must still exist when the dialog opens.
        onNextDialog([act](QWidget *widget) {
            auto *dialog = qobject_cast<TfmAttachmentEntry *>(widget);
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
            // A successful OK has already closed the dialog. One that is still open would keep
            // AddRecord or ModifyRecord waiting, so it is cancelled.
            if (dialog->isVisible())
                dialog->btnCancel->click();
        });
    }

    // Writes an uncompressed attachment and its profile link directly into the tables, with the
    // size taken from the content: "original" is stored with size 8. Name and content are pasted
    // in one after the other, so they must hold neither quote marks nor placeholders such as %4.
    static void seedAttachment(qint64 no, qint64 profileNo, const char *name, const char *content, int type = 1)
    {
        run(QStringLiteral("insert into ATTACHMENT (ATTACHNO, ATTACHTYPE, FILENAME, ORIGINALSIZE, DATA, ISCOMPRESSED, "
                           "DESCRIPTION, FILEDATETIME, AGENCY_LINKNO) values (%1, %2, '%3', %4, '%5', 'N', 'seeded', "
                           "'2020-01-01 10:00:00', 1)")
                .arg(no)
                .arg(type)
                .arg(QLatin1String(name))
                .arg(qstrlen(content))
                .arg(QLatin1String(content)));
        run(QStringLiteral("insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) values (%1, "
                           "%2, 1)")
                .arg(no)
                .arg(profileNo));
    }

    QString chosen;
    QStringList filters;
    TabMessages messages;
};

TEST_F(AttachmentsTab, logo_files_by_extension)
{
    const struct { const char *name; bool logo; } cases[] = {
        {"PHOTO.JPEG", true}, {"a.jpg", true}, {"b.Bmp", true},  {"c.ico", true},      {"d.emf", true},
        {"e.png", false},     {"noext", false}, {"f.jpg.txt", false}, {"/dir.jpg/file", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // What counts is the part after the last dot of the file name, in either case. "f.jpg.txt"
        // is therefore a txt file, and in "/dir.jpg/file" the dot belongs to the folder, so the
        // file has no extension.
        EXPECT_EQ(IsValidLogoFileName(QString::fromLatin1(c.name)), c.logo);
    }
}

TEST_F(AttachmentsTab, a_new_attachment_declined_with_no_leaves_no_row)
{
    auto *tab = openTab<TfrProfAttachmentsDSP>(form, 701, "I");
    chosen = file("letter.txt");
    // Both start values differ from the expected ones, so the test fails if the handler never
    // runs.
    int rowsWhileOpen = -1;
    bool typeShown = true;
    onDialog([&](TfmAttachmentEntry &dialog) {
        typeShown = dialog.cbAttachType->isVisibleTo(&dialog);
        dialog.btnBrowse->click();
        rowsWhileOpen = tab->GetDataSet()->recordCount();
        // Set inside the handler because Cancel is clicked right after it, and that click raises
        // the question about saving.
        messages.answer = QMessageBox::No;
    });
    EXPECT_FALSE(tab->AddRecord());
    EXPECT_FALSE(typeShown) << "the type is chosen on agent profiles only";
    EXPECT_EQ(rowsWhileOpen, 1) << "the file is stored when it is chosen";
    // The row existed while the dialog was open, so answering No has to take it out again.
    EXPECT_EQ(tab->GetDataSet()->recordCount(), 0);
    EXPECT_EQ(messages.shown, QStringList{"Save changes before closing?"});
    EXPECT_TRUE(filters.first().startsWith("All|*.*|Programs"));
}

TEST_F(AttachmentsTab, ok_needs_a_file_and_a_saved_profile_keeps_the_attachment_and_its_content)
{
    auto *tab = openTab<TfrProfAttachmentsDSP>(form, 701, "I");
    chosen = file("letter.txt", "dear client");
    onDialog([&](TfmAttachmentEntry &dialog) {
        // OK without a file shows the message and keeps the dialog open, so the same dialog can go
        // on to pick one.
        dialog.btnOk->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.btnBrowse->click();
        dialog.edDescription->setText("Contract");
        dialog.SetRecordChanged(true);
        dialog.btnOk->click();
    });
    EXPECT_TRUE(tab->AddRecord());
    EXPECT_EQ(messages.shown, QStringList{"Please select a file for attachment."});
    DataSet &rows = *tab->GetDataSet();
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.fieldByName("DESCRIPTION").asString(), "Contract");
    ASSERT_TRUE(form->SaveProfile());

    // The tab is opened again so that the row and the extracted content come from the database and
    // not from the edited dataset.
    auto *reloaded = openTab<TfrProfAttachmentsDSP>(form, 701, "I");
    ASSERT_EQ(reloaded->listview->ItemCount(), 1);
    // Who changed it last is the login the server saved it as.
    EXPECT_FALSE(reloaded->GetDataSet()->fieldByName("MODIFIEDBY").asString().isEmpty());
    reloaded->listview->SelectRow(0);
    QString saved = QDir(folder.path()).filePath("copy.txt");
    // The suggested name is the stored file name, without the folder the file was chosen from.
    TfrProfAttachmentsDSP::SetSaveChooser([&](QWidget *, const QString &suggested) {
        EXPECT_EQ(suggested, "letter.txt");
        return saved;
    });
    reloaded->btnExtract->click();
    // This chooser is also kept by the class and refers to local variables of the test, so it is
    // removed as soon as the extraction is done.
    TfrProfAttachmentsDSP::SetSaveChooser({});
    QFile copy(saved);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "dear client");
}

TEST_F(AttachmentsTab, logo_rules_on_an_agent_profile)
{
    auto *tab = openTab<TfrProfAttachmentsDSP>(form, 700, "A");
    // Tries to add one file as a logo. The type is chosen before browsing because it decides which
    // filter the chooser gets and which checks the file must pass. After a refusal OK cannot close
    // the dialog, so onDialog cancels it and AddRecord returns false.
    const auto addLogo = [&](const QString &path) {
        chosen = path;
        onDialog([&](TfmAttachmentEntry &dialog) {
            EXPECT_TRUE(dialog.cbAttachType->isVisibleTo(&dialog));
            dialog.cbAttachType->setCurrentIndex(1);
            dialog.btnBrowse->click();
            dialog.btnOk->click();
        });
        return tab->AddRecord();
    };
    EXPECT_FALSE(addLogo(file("logo.png")));
    // The refused file is not taken, so OK then asks for one.
    EXPECT_EQ(messages.shown,
              (QStringList{"Invalid Logo. Only *.jpg, *.jpeg, *.bmp, *.ico, or *.emf are currently supported.",
                           "Please select a file for attachment."}));
    EXPECT_TRUE(filters.last().startsWith("Pictures|*.bmp;*.jpg"));
    messages.shown.clear();
    EXPECT_TRUE(addLogo(file("LOGO.JPEG")));
    // Entry 1 of the type box is stored as 2, the value the list shows as Logo.
    EXPECT_EQ(tab->GetDataSet()->fieldByName("ATTACHTYPE").asInteger(), 2);
    QString shownType;
    tab->SetFocusToCurrentRecord();
    tab->GetFieldText(2, shownType);
    EXPECT_EQ(shownType, "Logo");
    // The extension is fine this time, but the profile already has a logo, so the file is refused
    // when it is chosen and no second row remains.
    EXPECT_FALSE(addLogo(file("second.jpg")));
    EXPECT_EQ(messages.shown, (QStringList{"Agent Logo already exist. Please modify existing Attachment.",
                                          "Please select a file for attachment."}));
    EXPECT_EQ(tab->GetDataSet()->recordCount(), 1);
}

TEST_F(AttachmentsTab, a_description_change_keeps_the_file_and_a_read_only_user_only_looks)
{
    seedAttachment(95001, 701, "note.txt", "original");
    auto *tab = openTab<TfrProfAttachmentsDSP>(form, 701, "I");
    // Pretends that the attachment was extracted earlier, so the test can see what a modification
    // does to the remembered copy.
    form->dmProfile()->TempFileNames().add(QDir(folder.path()).filePath("old-copy.txt"), 95001);
    tab->listview->SelectRow(0);
    bool browseShown = true;
    onDialog([&](TfmAttachmentEntry &dialog) {
        EXPECT_EQ(dialog.PageControl1->currentWidget(), dialog.tabAttachInfo);
        EXPECT_EQ(dialog.lbFileName->text(), "note.txt");
        EXPECT_EQ(dialog.lbOriginFileSize->text(), "8 bytes");
        browseShown = dialog.PageControl1->isTabVisible(dialog.PageControl1->indexOf(dialog.tabBrowseFile));
        dialog.edDescription->setText("renamed");
        dialog.SetRecordChanged(true);
        dialog.btnOk->click();
    });
    EXPECT_TRUE(tab->ModifyRecord());
    EXPECT_TRUE(browseShown);
    // The entry stays in the list under its attachment number; only its path is emptied.
    const LookupList &copies = form->dmProfile()->TempFileNames();
    ASSERT_EQ(copies.count(), 1);
    EXPECT_EQ(copies.text(0), "") << "the next Open extracts the file again";
    ASSERT_TRUE(form->SaveProfile());
    // Only the description may differ from the seeded row. Size 8 and the content "original" show
    // that an OK without browsing leaves the file alone.
    EXPECT_EQ(value("select DESCRIPTION || ':' || ORIGINALSIZE || ':' || cast(DATA as varchar(20)) from ATTACHMENT "
                    "where ATTACHNO = 95001")
                  .toString(),
              "renamed:8:original");

    tab = openTab<TfrProfAttachmentsDSP>(form, 701, "I");
    tab->SetReadOnlyMode(true);
    tab->listview->SelectRow(0);
    bool okEnabled = true;
    onDialog([&](TfmAttachmentEntry &dialog) {
        okEnabled = dialog.btnOk->isEnabled();
        browseShown = dialog.PageControl1->isTabVisible(dialog.PageControl1->indexOf(dialog.tabBrowseFile));
    });
    // With OK disabled the dialog can only be cancelled, so nothing is reported as modified.
    EXPECT_FALSE(tab->ModifyRecord());
    EXPECT_FALSE(okEnabled);
    EXPECT_FALSE(browseShown);
}

TEST_F(AttachmentsTab, a_copy_edited_by_its_program_is_read_back_and_a_large_key_is_tracked)
{
    // Keys beyond 32 bits travel through the open and the tracking unchanged.
    const qint64 attachNo = 3000000001LL;
    seedAttachment(attachNo, 701, "note.txt", "original");
    // The script stands in for the desktop program: it receives the path of the copy as its first
    // argument and appends to that file.
    DesktopHandlerSandbox handler(folder.path(), "#!/bin/sh\nprintf ' and edited' >> \"$1\"\n");
    auto *tab = openTab<TfrProfAttachmentsDSP>(form, 701, "I");
    tab->listview->SelectRow(0);
    ASSERT_TRUE(tab->btnOpen->isEnabled());
    tab->btnOpen->click();
    EXPECT_EQ(form->calls, QStringList{"ModifyCurrentAttachmentFile"});
    const LookupList &copies = form->dmProfile()->TempFileNames();
    ASSERT_EQ(copies.count(), 1);
    EXPECT_EQ(copies.object(0), attachNo);
    // The program writes in its own time, and the change is noticed only when
    // CheckAttachmentsChanged looks for it, so both steps are repeated until the form counts as
    // changed.
    ASSERT_TRUE(waitFor([&] {
        form->CheckAttachmentsChanged();
        return form->RecordChanged();
    }));
    DataSet &rows = *tab->GetDataSet();
    ASSERT_TRUE(rows.locate("ATTACHNO", {QVariant(attachNo)}));
    // The new size is 19: 8 bytes of "original" plus the 11 that the script appended.
    EXPECT_EQ(rows.fieldByName("ORIGINALSIZE").asLargeInt(), qstrlen("original and edited"));
    ASSERT_TRUE(form->SaveProfile());
    EXPECT_EQ(value(QStringLiteral("select cast(DATA as varchar(40)) from ATTACHMENT where ATTACHNO = %1").arg(attachNo))
                  .toString(),
              "original and edited");
}

TEST_F(AttachmentsTab, an_attachment_still_open_in_its_program_is_not_opened_twice)
{
    seedAttachment(95010, 701, "memo.txt", "memo");
    // The program runs until the test writes a line into the pipe beside the copy.
    DesktopHandlerSandbox handler(folder.path(), "#!/bin/sh\nmkfifo \"$1.fifo\"\nread line < \"$1.fifo\"\n");
    auto *tab = openTab<TfrProfAttachmentsDSP>(form, 701, "I");
    tab->listview->SelectRow(0);
    tab->btnOpen->click();
    const QString copy = form->dmProfile()->TempFileNames().text(0);
    // The pipe is created by the script itself, so its existence proves that the program is
    // running before Open is clicked again.
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(copy + ".fifo"); })) << "the program never started";
    tab->btnOpen->click();
    EXPECT_EQ(messages.shown, QStringList{"Attachment already open"});
    EXPECT_EQ(form->dmProfile()->TempFileNames().count(), 1) << "the same copy";
    QFile pipe(copy + ".fifo");
    // Opening a pipe for writing waits until there is a reader; here that is the script, which
    // goes on to read right after creating it.
    ASSERT_TRUE(pipe.open(QIODevice::WriteOnly));
    pipe.write("x\n");
    pipe.close();
    // The line ends the script's read and with it the script, after which the attachment must no
    // longer count as open.
    EXPECT_TRUE(waitFor([&] { return !form->dmProfile()->AnyAttachmentsOpen(); }));
}

TEST_F(AttachmentsTab, delete_asks_and_the_type_column_names_logo_and_general)
{
    seedAttachment(95002, 701, "a.txt", "a", 1);
    seedAttachment(95003, 701, "b.txt", "b", 2);
    seedAttachment(95004, 701, "c.txt", "c", 3);
    auto *tab = openTab<TfrProfAttachmentsDSP>(form, 701, "I");
    DataSet &rows = *tab->GetDataSet();
    // Only type 2 is shown as Logo; 3 is shown as General, just like 1.
    const struct { qint64 no; const char *type; } cases[] = {{95002, "General"}, {95003, "Logo"}, {95004, "General"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.no);
        ASSERT_TRUE(rows.locate("ATTACHNO", {QVariant(c.no)}));
        QString shown;
        tab->GetFieldText(2, shown);
        EXPECT_EQ(shown, c.type);
    }
    // Moves the list to the record the dataset stands on, 95004 after the loop, so that Delete has
    // a selected row to work on.
    tab->SetFocusToCurrentRecord();
    messages.answer = QMessageBox::No;
    tab->btnDelete->click();
    EXPECT_EQ(rows.recordCount(), 3);
    messages.answer = QMessageBox::Yes;
    // The row is selected again before the second click, which is the one that may remove it.
    tab->SetFocusToCurrentRecord();
    tab->btnDelete->click();
    EXPECT_EQ(rows.recordCount(), 2);
    // The refused deletion asked its question too, so the text appears twice for one deleted row.
    EXPECT_EQ(messages.shown, (QStringList{"Delete Attachment record?", "Delete Attachment record?"}));
}

TEST_F(AttachmentsTab, a_screenshot_shows_the_list)
{
    seedAttachment(95005, 701, "itinerary.pdf", "pdf", 1);
    seedAttachment(95006, 701, "passport.jpg", "jpg", 1);
    auto *tab = openTab<TfrProfAttachmentsDSP>(form, 701, "I");
    tab->resize(900, 260);
    const QString folderPath = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folderPath);
    // grab renders the widget without showing it on the screen. The test checks only that the
    // picture could be written, not what it looks like.
    EXPECT_TRUE(tab->grab().save(folderPath + "/profile-attachments-tab.png"));
}

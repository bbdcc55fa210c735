/*
 * Drives two modal dialogs of the group contract import through their static entry points and
 * checks what the caller gets back. Each test queues a whenModal callback before it makes the
 * blocking call; the callback plays the user on the dialog that opens and closes it, which lets
 * the call return. The group prompt depends on registration, so its test registers the dialog,
 * runs the cases and unregisters it.
 */
#include "features/inventory/ui/groupcontractimportwindows.h"
#include "features/profiles/ui/tfmgroupitem.h"

#include "shell/modaldriver.h"
#include "ui/screenshot.h"
#include "ui/veloredits.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(GroupContractGroupItem, OkTellsANewGroupFromAListedOneAndSkipLinksNothing)
{
    const struct
    {
        const char *typed;
        bool skip;
        bool accepted;
        const char *text;
        bool newGroup;
    } cases[] = {
        {"nordic fjords", false, true, "NORDIC FJORDS", true},
        {"baltic capitals", false, true, "BALTIC CAPITALS", false},
        {"nordic fjords", true, false, "", false},
    };
    // The group entry is the profile editor's, installed by the profile windows.
    EXPECT_FALSE(GroupEntryPrompt::Ask(GroupContractGroupItem::Request(nullptr)).accepted)
        << "nothing is chosen while no dialog is installed";
    RegisterGroupEntryPrompt();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        whenModal<TfmGroupItem>([&c](TfmGroupItem *shown) {
            EXPECT_EQ(shown->objectName(), QStringLiteral("fmGroupContractGroupItem"));
            EXPECT_EQ(shown->windowTitle(), QStringLiteral("Link to a Group"));
            EXPECT_TRUE(shown->lQuestion->isVisible());
            EXPECT_EQ(shown->lQuestion->text(),
                      QStringLiteral("Would you like to link this Group Inventory with an Inventory Group?"));
            EXPECT_EQ(shown->btnCancel->text(), QStringLiteral("Skip"));
            EXPECT_TRUE(shown->btnCancel->geometry().bottom() <= shown->height()) << "the buttons stay inside";
            // This one listed name decides isNewGroup: "baltic capitals" matches it despite the
            // lower case and comes back as an existing group, while "nordic fjords" comes back as
            // new.
            shown->cbGroup->addItem(QStringLiteral("BALTIC CAPITALS"));
            shown->cbGroup->setEditText(QString::fromLatin1(c.typed));
            saveScreenshot(shown, QStringLiteral("groupcontract_link_to_group"));
            (c.skip ? shown->btnCancel : shown->btnOk)->click();
        });
        const GroupEntryPrompt::Answer answer = GroupEntryPrompt::Ask(GroupContractGroupItem::Request(nullptr));
        EXPECT_EQ(answer.accepted, c.accepted);
        EXPECT_EQ(answer.text, QString::fromLatin1(c.text));
        EXPECT_EQ(answer.isNewGroup, c.newGroup);
    }
    // The check at the top of this test holds only while nothing is registered, so the
    // registration must not outlast the test.
    UnregisterGroupEntryPrompt();
}

TEST(GroupContractImportCommand, TheContractFileIsChosenInTheImportContractDialog)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("contract.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<INVENTORYLIST/>");
    file.close();
    // Filled in by the callback and compared after the call, so it stays empty and fails the test
    // if the callback never ran.
    QString seenName;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        seenName = dialog->objectName();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Import Contract"));
        dialog->selectFile(path);
        // QFileDialog makes accept() protected, so it is called through the base class; virtual
        // dispatch still runs the file dialog's version.
        static_cast<QDialog *>(dialog)->accept();
    });
    EXPECT_EQ(GroupContractImportCommand::ChooseContractFile(nullptr), path);
    EXPECT_EQ(seenName, QStringLiteral("dlgImportContract"));
}

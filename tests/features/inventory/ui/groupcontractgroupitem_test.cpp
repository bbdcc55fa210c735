#include "features/inventory/ui/groupcontractimportwindows.h"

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
        int result;
        bool newGroup;
    } cases[] = {
        {"nordic fjords", false, QDialog::Accepted, true},
        {"baltic capitals", false, QDialog::Accepted, false},
        {"nordic fjords", true, QDialog::Rejected, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        TfmGroupContractGroupItem dialog;
        dialog.SetGroupKind(GroupNames::Kind::Inventory);
        dialog.LoadGroupsDataSet(true, nullptr, QStringLiteral("INVMARKETINGNO"), QStringLiteral("MARKETINGVALUE"));
        dialog.cbGroup->addItem(QStringLiteral("BALTIC CAPITALS"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Link to a Group"));
        EXPECT_EQ(dialog.lQuestion->text(),
                  QStringLiteral("Would you like to link this Group Inventory with an Inventory Group?"));
        EXPECT_EQ(dialog.btnCancel->text(), QStringLiteral("Skip"));
        whenModal<TfmGroupContractGroupItem>([&c](TfmGroupContractGroupItem *shown) {
            shown->cbGroup->setEditText(QString::fromLatin1(c.typed));
            saveScreenshot(shown, QStringLiteral("groupcontract_link_to_group"));
            (c.skip ? shown->btnCancel : shown->btnOk)->click();
        });
        EXPECT_EQ(dialog.exec(), c.result);
        EXPECT_EQ(dialog.IsNewGroup(), c.newGroup);
    }
}

TEST(GroupContractImportCommand, TheContractFileIsChosenInTheImportContractDialog)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("contract.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<INVENTORYLIST/>");
    file.close();
    QString seenName;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        seenName = dialog->objectName();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Import Contract"));
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    });
    EXPECT_EQ(GroupContractImportCommand::ChooseContractFile(nullptr), path);
    EXPECT_EQ(seenName, QStringLiteral("dlgImportContract"));
}

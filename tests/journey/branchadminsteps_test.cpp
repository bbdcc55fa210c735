// The administrator keeps the agency's branches from Utilities > Branch: a branch added in its settings window
// with its next invoice number and an invoice remark, opened again from the list and changed, then another
// branch's settings pasted over it and dropped.

#include "agentsday.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace journey;

namespace {

const QStringList BranchMenu{QStringLiteral("Utilities"), QStringLiteral("Branch")};

// The settings window the administration just opened.
QWidget *branchSettings(Day &day)
{
    QWidget *window = waitForShown(QStringLiteral("fmBaseSettings"));
    day.messages.attend(window);
    return window;
}

// Types the next invoice number, and the remark as a new one or over the one shown, then saves with OK.
void enterNumberAndRemark(QWidget *window, const QString &nextInvoice, const QString &remark, bool insert)
{
    auto *general = child<QWidget>(window, QStringLiteral("frBranchGeneral"));
    typeInto(child<QLineEdit>(general, QStringLiteral("edNextInvNo")), nextInvoice);
    clickTreeNode(child<QTreeWidget>(window, QStringLiteral("tvSetting")), QStringLiteral("Invoice Settings"),
              QStringLiteral("Remarks"));
    auto *remarks = child<QWidget>(window, QStringLiteral("frBaseBranchRemarks"));
    ASSERT_TRUE(remarks && remarks->isVisible());
    typeInto(child<QLineEdit>(remarks, QStringLiteral("edDescription")), QStringLiteral("Deposit"));
    auto *text = child<QPlainTextEdit>(remarks, QStringLiteral("mRemarks"));
    text->selectAll();
    QTest::keyClicks(text, remark);
    click(child<QPushButton>(remarks, insert ? QStringLiteral("btnInsert") : QStringLiteral("btnUpdate")));
    screenshot(window, QStringLiteral("branch_settings_remarks"));
    click(child<QPushButton>(window, QStringLiteral("btnOK")));
}

QString storedBranch()
{
    return value(QStringLiteral("select B.NAME || ':' || coalesce(B.KSPINVOICENEXTNO, '-') || ':' "
                                "|| coalesce((select list(R.DESCRIPTION || '=' || R.REMARKS) from ITININVREMARKS R "
                                "where R.BRANCH_LINKNO = B.BRANCHNO and R.SETUPIND = 0), '-') from BRANCH B where "
                                "B.NAME = 'Harbour Office'"))
        .toString();
}

} // namespace

TEST_F(Journey, branch_administration_adds_a_branch_with_its_next_invoice_number_and_remark_and_changes_both)
{
    Day day;
    day.messages.attendNamed(QStringLiteral("fmBranchAdmin"));
    choose(*day.main, BranchMenu);
    QWidget *admin = waitForShown(QStringLiteral("fmBranchAdmin"));
    ASSERT_NE(admin, nullptr) << day.messages.seen().join(u'\n').toStdString();
    day.messages.attend(admin);
    auto *list = child<QAbstractItemView>(admin, QStringLiteral("gBranchList"));

    click(child<QPushButton>(admin, QStringLiteral("btnAdd")));
    {
        QWidget *window = branchSettings(day);
        ASSERT_NE(window, nullptr);
        typeInto(child<QLineEdit>(window, QStringLiteral("edBranchName")), QStringLiteral("Harbour Office"));
        enterNumberAndRemark(window, QStringLiteral("5000"), QStringLiteral("Deposit due at booking"), true);
        ASSERT_TRUE(waitForGone(QStringLiteral("fmBaseSettings"))) << day.messages.seen().join(u'\n').toStdString();
    }
    EXPECT_EQ(storedBranch(), "Harbour Office:5000:Deposit=Deposit due at booking");
    const int row = waitForRow(list, QStringLiteral("Harbour Office"));
    ASSERT_GE(row, 0);
    screenshot(admin, QStringLiteral("branch_administration"));

    // Opened again from the list, the branch takes a new number and remark text.
    doubleClickRow(list, row);
    {
        QWidget *window = branchSettings(day);
        ASSERT_NE(window, nullptr);
        enterNumberAndRemark(window, QStringLiteral("5100"), QStringLiteral("Deposit due in 7 days"), false);
        ASSERT_TRUE(waitForGone(QStringLiteral("fmBaseSettings"))) << day.messages.seen().join(u'\n').toStdString();
    }
    EXPECT_EQ(storedBranch(), "Harbour Office:5100:Deposit=Deposit due in 7 days");

    // The first branch's settings pasted over the new one, whose window is open with an unsaved name: that window
    // goes without asking, and the pasted one closed with No leaves both branches as they were.
    doubleClickRow(list, waitForRow(list, QStringLiteral("Harbour Office")));
    QPointer<QWidget> edited = branchSettings(day);
    ASSERT_FALSE(edited.isNull());
    typeInto(child<QLineEdit>(edited, QStringLiteral("edBranchName")), QStringLiteral("Not kept"));
    const QString before = value(QStringLiteral("select list(BRANCHNO || NAME || KSPINVOICENEXTNO, '|') from (select "
                                                "* from BRANCH order by BRANCHNO)"))
                               .toString();
    clickRow(list, 0);
    click(child<QPushButton>(admin, QStringLiteral("bCopy")));
    clickRow(list, waitForRow(list, QStringLiteral("Harbour Office")));
    day.messages.answerWith(QStringLiteral("You are about to overwrite all Branch"), QMessageBox::Yes);
    day.messages.answerWith(QStringLiteral("Save changes before closing?"), QMessageBox::No);
    auto *paste = child<QPushButton>(admin, QStringLiteral("bPaste"));
    ASSERT_TRUE(paste->isEnabled());
    paste->menu()->actions().first()->trigger();
    ASSERT_TRUE(waitUntil([&] { return edited.isNull() || !edited->isVisible(); }));
    QWidget *pasted = branchSettings(day);
    ASSERT_NE(pasted, nullptr);
    EXPECT_FALSE(day.messages.seen().join(u'\n').contains(QStringLiteral("Save changes before closing?")));
    EXPECT_NE(child<QLineEdit>(pasted, QStringLiteral("edBranchName"))->text(), QStringLiteral("Harbour Office"));
    click(child<QPushButton>(pasted, QStringLiteral("btnCancel")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmBaseSettings"))) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(day.messages.seen().join(u'\n').contains(QStringLiteral("Save changes before closing?")));
    EXPECT_EQ(value(QStringLiteral("select list(BRANCHNO || NAME || KSPINVOICENEXTNO, '|') from (select * from "
                                   "BRANCH order by BRANCHNO)"))
                  .toString(),
              before);
    click(child<QPushButton>(admin, QStringLiteral("btnOK")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmBranchAdmin")));
}

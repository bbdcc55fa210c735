/*
 * Checks a voucher edit field that drops down a list of vouchers from a data set, previews one row
 * as text and takes over the chosen number and balance. The test fills two rows in memory, opens
 * the list on the second and confirms it with Return.
 */
#include "features/accounting/ui/tvlvoucherlist.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"

#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(VoucherList, lists_the_owners_rows_and_previews_the_balance_in_currency)
{
    // The expected date 5/1/2024 and the comma in 12,345.67 depend on this default locale. It
    // applies to the whole process, so the test sets it back to C at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DataSet vouchers;
    FieldDefs defs;
    defs.add("VOUCHERNO", ftString, 20);
    defs.add("ISSUEDATE", ftDate);
    defs.add("BRANCHNO", ftLargeint);
    defs.add("INVOICEGROUP", ftString, 10);
    defs.add("BALANCE", ftLargeint);
    defs.add("REMARKS", ftString, 40);
    vouchers.setFieldDefs(defs);
    vouchers.createDataSet();
    // Balances are whole hundredths: 1234567 previews as 12,345.67 and 50 as 0.50.
    const auto add = [&](const char *no, qint64 balance, const char *group, const char *remarks) {
        vouchers.append();
        vouchers.fieldByName("VOUCHERNO").setAsString(no);
        vouchers.fieldByName("ISSUEDATE").setValue(QDate(2024, 5, 1));
        vouchers.fieldByName("BRANCHNO").setAsLargeInt(3);
        vouchers.fieldByName("INVOICEGROUP").setAsString(group);
        vouchers.fieldByName("BALANCE").setAsLargeInt(balance);
        vouchers.fieldByName("REMARKS").setAsString(remarks);
        vouchers.post();
    };
    add("V-100", 1234567, "", "");
    add("V-200", 50, "TOURS", "Half used");

    // Declared after the data set and so destroyed before it, along with the edit field it owns.
    QWidget form;
    form.resize(500, 300);
    auto *edit = new TVLVoucherList(&form);
    edit->setGeometry(10, 10, 150, 24);
    edit->SetRows(&vouchers);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // Opens the list with the row at zero-based index 1, V-200, as the current one.
    edit->SetAutoItemIndex(1);
    ASSERT_NE(edit->List(), nullptr);
    EXPECT_EQ(edit->List()->count(), 2);
    EXPECT_EQ(edit->List()->currentRow(), 1);
    // Empty group and remarks leave out their whole lines, so this text ends with the line break
    // after the balance.
    EXPECT_EQ(edit->PreviewOf(0), QStringLiteral("Issue Date: 5/1/2024\nBranch: 3\nVoucher Balance: 12,345.67\n"));
    EXPECT_EQ(edit->PreviewOf(1),
              QStringLiteral("Issue Date: 5/1/2024\nBranch: 3\nGroup: TOURS\nVoucher Balance: 0.50\nRemarks: Half used"));

    QTest::keyClick(edit->List(), Qt::Key_Return);
    EXPECT_FALSE(edit->IsInvalid());
    EXPECT_EQ(edit->text(), QStringLiteral("V-200"));
    // The balance comes back in stored hundredths, not in the formatted form of the preview.
    EXPECT_EQ(edit->VoucherBalance(), 50);
    QLocale::setDefault(QLocale::c());
}

} // namespace

/*
 * Drives the res remarks tab and its edit dialog against a seeded database. openTab() builds a
 * host form and a frame on it, and the tests then call the tab's add, modify and delete methods.
 * Those calls open modal dialogs, so each test registers a whenModal handler first; it inspects
 * the dialog, fills it in and closes it. Results are read from the form's two data sets, one for
 * remarks and one for their instances, and in one place from the database itself.
 */
#include "features/profiles/ui/tfrprofresremarksdsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/ui/tfmresremarks.h"
#include "profiletabhost.h"
#include "shell/modaldriver.h"
#include "ui/cdslistview.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

class ResRemarksTab : public ProfileTabFixture
{
protected:
    void SetUp() override
    {
        ProfileTabFixture::SetUp();
        clear({"ITININVREMINSTANCE", "ITININVREMARKS", "PROFILE"});
        seedProfile(950, "I", "REMARK/IND");
        seedProfile(951, "V", "REMARK/VENDOR");
    }

    void TearDown() override
    {
        // The form goes first, while the base fixture it was built on is still up.
        form.reset();
        ProfileTabFixture::TearDown();
    }

    // Each call replaces the form, so a frame or data set reference from an earlier call must not
    // be used afterwards. DoOnCreateFrame has to come before LoadFrameFromData.
    TfrProfResRemarksDSP *openTab(const char *type, qint64 profileNo)
    {
        form = hostFor(type, profileNo);
        auto *frame = new TfrProfResRemarksDSP(form.get());
        frame->DoOnCreateFrame(form.get());
        frame->LoadFrameFromData();
        return frame;
    }

    DataSet &remarks() { return form->dmProfile()->dsResRemarks(); }
    DataSet &instances() { return form->dmProfile()->dsResRemIns(); }

    // Returns the types in data set order, unsorted, so that callers can check the order in which
    // instances were written.
    QList<qint64> instanceTypes()
    {
        QList<qint64> types;
        for (int row = 0; row < instances().recordCount(); ++row)
            types << instances().valueAt(row, instances().fieldByName("RESREMARKSTYPE_LINKNO")).toLongLong();
        return types;
    }

    std::unique_ptr<TabHostForm> form;
};

TEST_F(ResRemarksTab, a_new_remark_starts_all_checked_and_writes_instances_in_document_order)
{
    TfrProfResRemarksDSP *tab = openTab("I", 950);
    bool allChecked = false;
    // Registered before DoAddRecord because that call returns only once the dialog is closed.
    whenModal<TfmResRemarks>([&allChecked](TfmResRemarks *dialog) {
        allChecked = dialog->ckPrint->isChecked() && dialog->ckIncInvoice->isChecked() && dialog->ckIncItin->isChecked()
                     && dialog->ckIncStatement->isChecked() && dialog->ckIncReceipt->isChecked()
                     && dialog->ckIncProposal->isChecked();
        dialog->edtDescription->setText("Visa note");
        dialog->mRemarks->setPlainText("line one\n  line two  ");
        dialog->btnOK->click();
    });
    EXPECT_TRUE(tab->DoAddRecord());
    EXPECT_TRUE(allChecked);
    ASSERT_EQ(remarks().recordCount(), 1);
    EXPECT_EQ(remarks().fieldByName("ALWAYSINCLUDE").asString(), "Y");
    // Six boxes were checked but five instances are expected. The order is not ascending, so a
    // sorted result would fail here.
    EXPECT_EQ(instanceTypes(), QList<qint64>({0, 6, 1, 2, 5}));
    for (const char *field : {"INCINV", "INCITIN", "INCSTMT", "INCRCPT", "INCPROP"})
        EXPECT_FALSE(remarks().fieldByName(field).asString().isEmpty()) << field;
    // The line break and the indent of the second line come out as two spaces together, and the
    // trailing spaces are gone.
    EXPECT_EQ(TfrProfResRemarksDSP::OneLineRemark(remarks().fieldByName("REMARKS").asString()), "line one  line two");

    // Unchecking every document leaves no instance and no "X".
    whenModal<TfmResRemarks>([](TfmResRemarks *dialog) {
        for (QCheckBox *box : {dialog->ckIncInvoice, dialog->ckIncItin, dialog->ckIncStatement, dialog->ckIncReceipt,
                               dialog->ckIncProposal})
            box->setChecked(false);
        dialog->btnOK->click();
    });
    // Works on the remark just added, which is still the current record.
    EXPECT_TRUE(tab->DoModifyRecord());
    EXPECT_TRUE(instanceTypes().isEmpty());
    QString text;
    tab->GetFieldText(3, text);
    EXPECT_EQ(text, "");

    // Saved with the profile, the remark and its instances are stored.
    form->dmProfile()->ApplyProfileUpdates();
    // Counts with SQL rather than through the data set, which shows that the remark reached the
    // table.
    EXPECT_EQ(value("select count(*) from ITININVREMARKS where PROFILE_LINKNO = 950").toInt(), 1);
}

TEST_F(ResRemarksTab, vendors_hide_receipt_read_only_shows_close_and_delete_asks_first)
{
    TfrProfResRemarksDSP *tab = openTab("V", 951);
    // This is the column index in the list. The instance type for the receipt is a different
    // number, the 5 checked below.
    const int receipt = 6;
    EXPECT_EQ(tab->listview->ExcludedColumns.count(receipt), 1u);
    bool receiptHidden = false;
    whenModal<TfmResRemarks>([&receiptHidden](TfmResRemarks *dialog) {
        receiptHidden = dialog->ckIncReceipt->isHidden();
        dialog->btnOK->click();
    });
    EXPECT_TRUE(tab->DoAddRecord());
    EXPECT_TRUE(receiptHidden);
    EXPECT_FALSE(instanceTypes().contains(5));

    // In read-only mode DoModifyRecord still opens the dialog, but OK is disabled and the result
    // is false.
    tab->SetReadOnlyMode(true);
    QString cancelCaption;
    bool okEnabled = true;
    whenModal<TfmResRemarks>([&](TfmResRemarks *dialog) {
        cancelCaption = dialog->btnCancel->text();
        okEnabled = dialog->btnOK->isEnabled();
        dialog->btnCancel->click();
    });
    EXPECT_FALSE(tab->DoModifyRecord());
    EXPECT_EQ(cancelCaption, "Close");
    EXPECT_FALSE(okEnabled);

    RecordingMessagePresenter messages;
    // The presenter gives this answer to each question and records the question. Two recorded
    // questions therefore show that the refused attempt asked as well.
    messages.answer = QMessageBox::No;
    EXPECT_FALSE(tab->DoDeleteRecord());
    messages.answer = QMessageBox::Yes;
    EXPECT_TRUE(tab->DoDeleteRecord());
    EXPECT_EQ(messages.questions, QStringList({"Delete Remark?", "Delete Remark?"}));
    EXPECT_EQ(remarks().recordCount(), 0);
}

TEST(ResRemarkText, a_long_remark_of_several_lines_shows_as_one_line)
{
    // The input has 50 + 2 + 50 = 102 characters. The result keeps 77 of them, namely 50 a's, two
    // spaces for the line break and 25 b's, and adds three dots to make 80.
    const QString longText = QString(50, u'a') + "\r\n" + QString(50, u'b');
    const QString shown = TfrProfResRemarksDSP::OneLineRemark(longText);
    EXPECT_EQ(shown.size(), 80);
    EXPECT_TRUE(shown.endsWith("..."));
    EXPECT_TRUE(shown.startsWith(QString(50, u'a') + "  b"));
    EXPECT_EQ(TfrProfResRemarksDSP::OneLineRemark(" short "), "short");
}

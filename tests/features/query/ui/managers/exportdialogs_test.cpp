/*
 * Exercises the two output dialogs of the managers. The file export tests fill an in-memory
 * result, show it in a grid, press the dialog's buttons and parse the written file back. The label
 * tests take their layouts from the LABELS table of the test database instead. Messages go to a
 * recording presenter, which also supplies the answer to the overwrite question.
 */
#include "features/query/ui/tfmfiledlg.h"
#include "features/query/ui/tfmlabeldialog.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "features/query/ui/topdbgrid.h"
#include "client/mailinglabels.h"
#include "features/reference/client/referencelookups.h"

#include "features/profiles/client/tdmprofileclienttest.h"
#include "features/rescards/client/rescardexporttexts.h"
#include "ui/recordingmessagepresenter.h"

#include "common/delimitedtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as an empty string, so a missing export fails the comparisons
// on its content rather than stopping here.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

/// A result grid of three profiles, as the manager shows it.
class ExportDialogTest : public ::testing::Test
{
protected:
    // The address columns are written on one line as the program's start-up registers it.
    static void SetUpTestSuite() { RegisterRescardExportTexts(); }

    // The definitions must be complete before createDataSet, and their order fixes the field
    // indexes 0 to 2 that addRow writes to.
    void SetUp() override
    {
        FieldDefs defs;
        defs.add(QStringLiteral("PROFILENO"), ftLargeint);
        defs.add(QStringLiteral("NAME"), ftString, 60);
        defs.add(QStringLiteral("BILLTOADDRESS"), ftString, 200);
        result.setFieldDefs(defs);
        result.createDataSet();
        // The rows hold text that is awkward in a delimited file: a comma with double quotes, line
        // breaks inside a field, and a value that begins like a spreadsheet formula.
        addRow(10, "SMITH, JOHN \"JJ\"", "1 Main St\r\nSuite 4\r\nMiami FL");
        addRow(11, "=1+1", "");
        addRow(12, "JONES/ANN", "");
        grid.SetDataSource(&result);
        dialog.SetCurrentGrid(&grid);
        path = dir.filePath(QStringLiteral("export.txt"));
        dialog.eFileName->setText(path);
    }

    void addRow(qint64 no, const char *name, const char *billTo)
    {
        result.append();
        result.field(0).setAsLargeInt(no);
        result.field(1).setAsString(QString::fromUtf8(name));
        result.field(2).setAsString(QString::fromUtf8(billTo));
        result.post();
    }

    // Members are destroyed from the last to the first, so the dialog goes before the grid it
    // refers to, and the grid before its data set.
    RecordingMessagePresenter messages;
    DataSet result;
    TOPDBGrid grid;
    TfmFileDlg dialog;
    QTemporaryDir dir;
    QString path;
};

// Parsing the file again, instead of comparing raw text, checks that quoting keeps the comma and
// the quotes within one field. Four rows are the titles and three records, while the message
// counts the records only.
TEST_F(ExportDialogTest, exported_rows_read_back_as_shown_and_the_count_is_reported)
{
    dialog.setModal(false);
    dialog.show();
    dialog.bOK->click();

    const QList<QStringList> rows = ParseDelimited(readAll(path), u',');
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].size(), 3);
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("10"), QStringLiteral("SMITH, JOHN \"JJ\""),
                                    QStringLiteral("1 Main St Suite 4 Miami FL")}));
    // A leading apostrophe is put before the equals sign, so the exported value differs from the
    // one in the grid.
    EXPECT_EQ(rows[2][1], QStringLiteral("'=1+1"));
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("3 records exported to ") + path});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ExportDialogTest, selected_rows_go_in_selection_order_under_tabs_without_titles)
{
    dialog.rTabDel->setChecked(true);
    dialog.cIncNames->setChecked(false);
    // Row 2 is selected before row 0. The Select flag adds to the selection without clearing it,
    // so the file should start with profile 12 and go on with profile 10.
    grid.selectionModel()->select(grid.model()->index(2, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid.selectionModel()->select(grid.model()->index(0, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dialog.rbSelected->click();
    EXPECT_EQ(dialog.lSelectedRows->text(), QStringLiteral("2 Row(s)"));
    dialog.bOK->click();

    const QList<QStringList> rows = ParseDelimited(readAll(path), u'\t');
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0], QStringLiteral("12"));
    EXPECT_EQ(rows[1][1], QStringLiteral("SMITH, JOHN \"JJ\""));
    EXPECT_FALSE(dialog.IsCurrentView());
}

TEST_F(ExportDialogTest, refused_names_and_files_keep_the_dialog_open_and_the_file_untouched)
{
    struct Case
    {
        const char *name;
        QString fileName;
        QMessageBox::StandardButton answer;
        QString message;
    };
    {
        // The inner block closes the file, which flushes the text to disk before the dialog meets
        // the same path.
        QFile existing(path);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("keep me");
    }
    // Where no overwrite question is expected the answer is Yes, so only the name or the folder
    // can be the cause of the refusal.
    const Case cases[] = {
        {"no name", QString(), QMessageBox::Yes, QStringLiteral("Enter export file name.")},
        {"No to overwrite", path, QMessageBox::No, QStringLiteral("File already exists. Overwrite?")},
        {"a folder that does not exist", dir.filePath(QStringLiteral("missing/export.txt")), QMessageBox::Yes,
         QStringLiteral("Invalid Directory/File Name.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        messages.answer = c.answer;
        dialog.eFileName->setText(c.fileName);
        // The dialog is shared by the cases and keeps its last result, so it is cleared before
        // each click.
        dialog.setResult(0);
        dialog.bOK->click();
        EXPECT_EQ(messages.shown, QStringList{c.message});
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(readAll(path), QStringLiteral("keep me"));
}

TEST_F(ExportDialogTest, record_choices_name_the_manager_and_run_leaves_the_current_view_off)
{
    dialog.SetCurrentManager(QStringLiteral("Profiles"));
    EXPECT_EQ(dialog.rbCurrentView->text(), QStringLiteral("Current Results in Profiles"));

    // Nothing selected: the current row becomes the selection.
    dialog.rbSelected->click();
    EXPECT_EQ(dialog.lSelectedRows->text(), QStringLiteral("1 Row(s)"));
    EXPECT_EQ(grid.SelectedRowCount(), 1);

    bool requeried = false;
    // The signal arrives during click(), so the flag can be read as soon as the click returns.
    QObject::connect(&dialog, &TfmBaseRepDialog::RunRequested, [&] { requeried = true; });
    dialog.rbReQuery->click();
    EXPECT_TRUE(dialog.lSelectedRows->text().isEmpty());
    ASSERT_TRUE(dialog.btnRun->isEnabled());
    dialog.btnRun->click();
    EXPECT_TRUE(requeried);
    EXPECT_FALSE(dialog.IsCurrentView());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

/// The label dialog reads the agency's default layout from the database.
class LabelDialogTest : public TdmProfileClientTest
{
protected:
    // The dialog gets a function, not a name. When no layout is marked as default, the missing
    // value becomes an empty caption.
    std::unique_ptr<TfmLabelDialog> newDialog()
    {
        // The layouts are read as the program's own registration reads them.
        InstallReferenceLookups();
        return std::make_unique<TfmLabelDialog>(
            [this] { return MailingLabels::Instance()->DefaultLabelName(*m_manager).value_or(QString()); });
    }

    // The first arg() fills %1; the second fills %2 and %3 in one pass, so a percent sign in the
    // name is not taken for a placeholder.
    void addLayout(qint64 no, const char *name, const char *isDefault)
    {
        run(QStringLiteral("insert into LABELS (LABELNO, LBLNAME, DEFAULTLBL, AGENCY_LINKNO) values (%1, '%2', '%3', 0)")
                .arg(no)
                .arg(QLatin1String(name), QLatin1String(isDefault)));
    }
};

TEST_F(LabelDialogTest, shows_the_default_layout_and_sorts_by_zip_unless_only_a_requery_is_offered)
{
    run(QStringLiteral("delete from LABELS"));
    // The default is the second layout, so a dialog that merely took the first row would show the
    // wrong name.
    addLayout(1, "Avery 5160", "F");
    addLayout(2, "Avery 5161", "T");
    auto dialog = newDialog();
    dialog->show();
    EXPECT_EQ(dialog->lLabel->text(), QStringLiteral("Avery 5161"));
    EXPECT_EQ(dialog->cbSortBy->count(), 9);
    EXPECT_EQ(dialog->cbSortBy->currentText(), QStringLiteral("Zip Code"));
    EXPECT_TRUE(dialog->ckIncMarkPermitOnly->isChecked());
    EXPECT_TRUE(dialog->rbCurrentView->isEnabled());

    bool requeried = false;
    QObject::connect(dialog.get(), &TfmBaseRepDialog::RunRequested, [&] { requeried = true; });
    dialog->SetOnlyReQuery(true);
    EXPECT_FALSE(dialog->rbCurrentView->isEnabled());
    EXPECT_FALSE(dialog->rbSelected->isEnabled());
    EXPECT_TRUE(dialog->rbReQuery->isChecked());
    // With only a requery on offer, OK itself asks for the run.
    dialog->bOK->click();
    EXPECT_TRUE(requeried);

    run(QStringLiteral("delete from LABELS"));
    // A second dialog is needed to see the emptied table; the first was filled while a default
    // still existed.
    auto noDefault = newDialog();
    noDefault->show();
    EXPECT_TRUE(noDefault->lLabel->text().isEmpty());
}

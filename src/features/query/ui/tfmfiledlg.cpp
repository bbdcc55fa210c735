/*
 * Exports the rows of a result grid to a delimited text file and closes once that file is in
 * place. OK runs bOKClick, which calls WriteExportFile; that method validates the input, picks the
 * delimiter, collects the visible columns and hands them to a ResultExportWriter. A refusal comes
 * back as false, while a missing result or file type is thrown and shown by bOKClick, so the
 * dialog stays open in both cases. The grid has to be set through SetCurrentGridImpl first, since
 * m_grid supplies the rows, the columns and the selection.
 */
#include "features/query/ui/tfmfiledlg.h"

#include "data/dataset/dataset.h"
#include "features/query/client/resultexport.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/query/ui/topdbgrid.h"
#include "platform/exception.h"
#include "ui/datasettablemodel.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <optional>

TfmFileDlg::TfmFileDlg(QWidget *parent)
    : TfmBaseRepDialog(parent), eFileName(new QLineEdit(this)), btnFileName(new QPushButton(QStringLiteral("..."), this)),
      rCommaDel(new QRadioButton(tr("Comma delimited"))), rTabDel(new QRadioButton(tr("Tab delimited"))),
      cIncNames(new QCheckBox(tr("Include Field Names"), this))
{
    setObjectName(QStringLiteral("fmFileDlg"));
    setWindowTitle(tr("File"));
    eFileName->setObjectName(QStringLiteral("eFileName"));
    btnFileName->setObjectName(QStringLiteral("btnFileName"));
    rCommaDel->setObjectName(QStringLiteral("rCommaDel"));
    rTabDel->setObjectName(QStringLiteral("rTabDel"));
    cIncNames->setObjectName(QStringLiteral("cIncNames"));
    rCommaDel->setChecked(true);
    cIncNames->setChecked(true);
    bOK->setText(tr("Export"));
    bCancel->setText(tr("Close"));
    // The base must not close the dialog on OK, because bOKClick accepts it itself after a
    // successful export.
    SetOkClosesDialog(false);

    auto *name = new QHBoxLayout;
    name->addWidget(new QLabel(tr("File Name:"), this));
    name->addWidget(eFileName, 1);
    name->addWidget(btnFileName);
    auto *fileType = new QGroupBox(tr("Ascii File Type"), this);
    fileType->setObjectName(QStringLiteral("GroupBox1"));
    auto *types = new QVBoxLayout(fileType);
    // The radio buttons were created without a parent. The layout makes them children of fileType,
    // and sharing that parent is what makes Qt treat them as an exclusive pair.
    types->addWidget(rCommaDel);
    types->addWidget(rTabDel);
    OptionsLayout()->addLayout(name);
    OptionsLayout()->addWidget(fileType);
    OptionsLayout()->addWidget(cIncNames);

    connect(btnFileName, &QPushButton::clicked, this, &TfmFileDlg::btnFileNameClick);
}

void TfmFileDlg::SetCurrentGridImpl(QTableView *grid)
{
    TfmBaseRepDialog::SetCurrentGridImpl(grid);
    // A grid of another type leaves m_grid null, and WriteExportFile then reports that there are
    // no results.
    m_grid = qobject_cast<TOPDBGrid *>(grid);
}

void TfmFileDlg::showEvent(QShowEvent *event)
{
    TfmBaseRepDialog::showEvent(event);
    eFileName->setFocus();
}

void TfmFileDlg::btnFileNameClick()
{
    QFileDialog dialog(this, tr("Export File"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A picked name without an extension gets one, so rows becomes rows.txt. A name typed straight
    // into eFileName is used as typed, apart from trimming.
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilter(QStringLiteral("*.txt"));
    // Overwriting is asked by Export itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        eFileName->setText(dialog.selectedFiles().constFirst());
}

void TfmFileDlg::bOKClick()
{
    TfmBaseRepDialog::bOKClick();
    try {
        if (WriteExportFile())
            accept();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}

QChar TfmFileDlg::delimiter() const
{
    if (rTabDel->isChecked())
        return u'\t';
    if (rCommaDel->isChecked())
        return u',';
    throw Exception(tr("No Ascii File Type Option selected."));
}

bool TfmFileDlg::validateExport()
{
    bool valid = true;
    // The merge list counts only when a merge to a re-query is on and a frame is set. A failure
    // here does not end the method, so the file name is still checked.
    if (m_mergeToReQuery && m_queryManagerFrame && m_queryManagerFrame->MergeToQuery()->isEmpty())
        valid = false;
    // Trimmed the same way as in WriteExportFile, so the name checked here is the name written
    // there. Blanks alone count as empty.
    const QString fileName = eFileName->text().trimmed();
    if (fileName.isEmpty()) {
        MessagePresenter::instance().showError(this, tr("Enter export file name."));
        valid = false;
    } else if (QFileInfo::exists(fileName)
               && !MessagePresenter::instance().askYesNo(this, tr("File already exists. Overwrite?"))) {
        valid = false;
    }
    return valid;
}

bool TfmFileDlg::WriteExportFile()
{
    if (!validateExport())
        return false;
    const QChar separator = delimiter();
    DataSet *rows = m_grid ? m_grid->DataSource() : nullptr;
    // Past this test m_grid is non-null too, because rows can only come from a grid; the code
    // below relies on that.
    if (!rows)
        throw Exception(tr("There are no results to export."));

    // The file replaces an existing one only once it is complete.
    const QString fileName = eFileName->text().trimmed();
    // QSaveFile writes to a temporary file, so a return or an exception before commit leaves an
    // existing file with its old content.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        MessagePresenter::instance().showError(this, tr("Invalid Directory/File Name."));
        return false;
    }

    QList<ResultExportWriter::Column> columns;
    const QHeaderView *header = m_grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // The loop runs over screen positions and translates each to a model column: if column 4
        // was dragged to the front, visual 0 gives 4 and it is exported first. Hidden state, field
        // and caption are all looked up by this logical number.
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        if (const Field *field = m_grid->Model()->field(column))
            columns.append({field, m_grid->Model()->headerData(column, Qt::Horizontal).toString()});
    }
    // Unset stands for the whole view. Once emplaced, the list means selected rows and stays
    // distinct from unset even if nothing is selected.
    std::optional<QList<int>> rowNumbers;
    if (!IsCurrentView()) {
        rowNumbers.emplace();
        for (const QModelIndex &index : m_grid->selectionModel()->selectedRows())
            rowNumbers->append(index.row());
    }

    ResultExportWriter writer(*rows, columns, separator);
    if (m_profileNameOf)
        writer.SetProfileNameOf(m_profileNameOf);
    // The writer reads rows by number: the grid's current row stays where it is.
    m_recordCount = writer.Write(file, cIncNames->isChecked(), rowNumbers);
    // Commit also fails if an earlier write to the file failed, so this check covers the whole
    // output.
    if (!file.commit()) {
        MessagePresenter::instance().showError(this, tr("Unable to write the export file: ") + file.errorString());
        return false;
    }
    MessagePresenter::instance().showInformation(
        this, QString::number(m_recordCount) + u' ' + tr("records exported to") + u' ' + fileName);
    return true;
}

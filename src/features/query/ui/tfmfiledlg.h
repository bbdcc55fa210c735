#pragma once

#include "ui/tfmbaserepdialog.h"

#include <functional>

class QCheckBox;
class QFileDialog;
class QLineEdit;
class TfrQueryManager;
class TOPDBGrid;

/**
 * "File": exports the rows of a manager's result grid to a delimited text
 * file — the shown columns in their order, as the grid shows them, the
 * current or only the selected rows, optionally with a title line. Export
 * keeps the dialog open on a refused name or file; it closes once the file
 * is written.
 */
class TfmFileDlg : public TfmBaseRepDialog
{
    Q_OBJECT

public:
    explicit TfmFileDlg(QWidget *parent = nullptr);

    /// The manager whose merge list a merge to a re-query needs.
    void SetQueryManagerFrame(TfrQueryManager *frame) { m_queryManagerFrame = frame; }
    TfrQueryManager *QueryManagerFrame() const { return m_queryManagerFrame; }
    /// The main window merges to a re-query: the manager's merge list must not be empty.
    void SetMergeToReQuery(bool merge) { m_mergeToReQuery = merge; }
    /// The name of a profile by number, for the "created by" column.
    void SetProfileNameOf(std::function<QString(qint64)> nameOf) { m_profileNameOf = std::move(nameOf); }
    /// Data lines of the last export.
    int RecordCount() const { return m_recordCount; }

    QLineEdit *eFileName = nullptr;
    QPushButton *btnFileName = nullptr;
    QRadioButton *rCommaDel = nullptr;
    QRadioButton *rTabDel = nullptr;
    QCheckBox *cIncNames = nullptr;

    void btnFileNameClick();
    void bOKClick() override;
    /// Validates, writes the file and reports the count; false when nothing was written.
    bool WriteExportFile();

protected:
    void SetCurrentGridImpl(QTableView *grid) override;
    void showEvent(QShowEvent *event) override;

private:
    bool validateExport();
    QChar delimiter() const;

    TOPDBGrid *m_grid = nullptr;
    TfrQueryManager *m_queryManagerFrame = nullptr;
    bool m_mergeToReQuery = false;
    int m_recordCount = 0;
    std::function<QString(qint64)> m_profileNameOf;
};

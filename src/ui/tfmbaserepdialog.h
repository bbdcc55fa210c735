#pragma once

#include "ui/tfmksbase.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class QVBoxLayout;

/**
 * Base of the option dialogs that start work on a manager's result: the
 * "Include Records" group asks whether the work covers the grid's current
 * results, only its selected rows, or a new query (Run performs the caller's
 * re-query and closes the dialog). Descendants add their own options above
 * the buttons (`OptionsLayout()`) and set the caption.
 */
class TfmBaseRepDialog : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmBaseRepDialog(QWidget *parent = nullptr);

    QTableView *CurrentGrid() const { return m_currentGrid; }
    void SetCurrentGrid(QTableView *grid) { SetCurrentGridImpl(grid); }
    /// Appends " " + `name` to the three record choices (again on every call).
    void SetCurrentManager(const QString &name);
    QString CurrentManager() const { return m_currentManager; }
    /// False after OK on "Selected Results in" and after Run; true after OK otherwise.
    bool IsCurrentView() const { return m_isCurrentView; }

    QGroupBox *gbIncludeRecords = nullptr;
    QLabel *lSelectedRows = nullptr;
    QRadioButton *rbCurrentView = nullptr;
    QRadioButton *rbSelected = nullptr;
    QRadioButton *rbReQuery = nullptr;
    QPushButton *btnRun = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

    /// True leaves only "Re-query" to choose, chosen (Run enabled); false enables the three choices.
    void RestrictToReQuery(bool only);

    void rbCurrentViewClick();
    void rbSelectedClick();
    void rbReQueryClick();
    /// Records which rows are meant, then OkClicked(); descendants that do more call it first.
    virtual void bOKClick();

signals:
    /// Run was pressed: the caller re-queries the manager.
    void RunRequested();

protected:
    virtual void SetCurrentGridImpl(QTableView *grid) { m_currentGrid = grid; }
    /// Where a descendant puts its options (above the record choice).
    QVBoxLayout *OptionsLayout() const { return m_options; }
    /// OK records the choice without closing; the descendant closes when its work is done.
    void SetOkClosesDialog(bool closes) { m_okCloses = closes; }

private:
    void runClick();

    QTableView *m_currentGrid = nullptr;
    QString m_currentManager;
    bool m_isCurrentView = false;
    bool m_okCloses = true;
    QVBoxLayout *m_options = nullptr;
};

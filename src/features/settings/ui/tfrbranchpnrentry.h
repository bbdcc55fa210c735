#pragma once

#include "data/dataset/bookmark.h"
#include "data/dataset/datasetobserver.h"
#include "features/settings/ui/tfrbasebranch.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TGridColReg;

/**
 * The "Branch PNR Entries" page: the branch's entries in a grid and one
 * entry at a time in the editor above it (GDS, description, the entry
 * text and its flags). The GDS's special characters are buttons that add
 * them to the entry. Insert, Update and Delete change the branch module's
 * rows at once; the window stores them with the branch.
 */
class TfrBranchPNREntry : public TfrBaseBranch, private DataSetObserver
{
    Q_OBJECT

public:
    static constexpr int SpecialKeyCount = 10;
    /// Typing stops once the entry holds more than this many characters.
    static constexpr int EntryTypingLimit = 60;

    explicit TfrBranchPNREntry(QWidget *parent = nullptr);
    ~TfrBranchPNREntry() override;

    void DoOnCreateFrame(QWidget *form) override;
    void LoadFrameFromData() override;
    /// Writes the editor into the current row (in insert or edit mode) and posts it.
    void WriteFrameToData() override;
    bool CanSaveFrame() override;
    bool CanCloseFrame() override;
    void LoadColumns() override;
    void SaveColumns() override;

    void ShowEntry();
    void ClearEntry();
    void SetupSpecialKeys();
    void SelectEntry();
    void InsertEntry();
    void UpdateEntry();
    void DeleteEntry();
    bool EntryRecChanged() const { return m_entryRecChanged; }

    QComboBox *cbCRS = nullptr;
    QLineEdit *edDescription = nullptr;
    QPlainTextEdit *mEntry = nullptr;
    QCheckBox *chAlwaysMove = nullptr;
    QCheckBox *chDispOnSelScreen = nullptr;
    QCheckBox *chAssignPosition = nullptr;
    QList<QPushButton *> FBtnList;
    QPushButton *btnInsert = nullptr;
    QPushButton *btnUpdate = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnNew = nullptr;
    QTableView *gPNR = nullptr;

protected:
    void SetControlsReadOnly(bool readOnly) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void fillCrsList();
    /// The workstation's GDS, or the edition's single one.
    void selectDefaultCrs();
    void editorChanged();
    void cursorMoved(DataSet &dataSet) override;
    DataSet &entries() const;

    Bookmark m_currentRec;
    bool m_disableDataSet = false;
    bool m_entryRecChanged = false;
    TGridColReg *m_gridLayout = nullptr;
};

#pragma once

#include "features/profiles/client/tdmprofiledupecheckclient.h"
#include "features/profiles/ui/dupecheckdialogs.h"
#include "features/query/model/managertypes.h"
#include "features/security/client/tloginsecurity.h"

#include <QByteArray>
#include <QString>

#include <memory>

class DataSet;
class QGroupBox;
class QModelIndex;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QStyleOptionViewItem;
class QWidget;
class TfrProfileManager;

/**
 * The profile manager's "Dupe Checker" tab: its page and buttons, the
 * duplicate search over the database or a level's results, the groups in the
 * result grid, their masters and the merging of each group into its master.
 */
class ProfileManagerDupeChecker final
{
public:
    explicit ProfileManagerDupeChecker(TfrProfileManager &frame) : m_f(frame) {}
    ~ProfileManagerDupeChecker();

    QWidget *tsDupeCheck = nullptr;
    QGroupBox *gbDupeCheck = nullptr;
    QPlainTextEdit *mmDupe = nullptr;
    QWidget *pnlButtonsDC = nullptr;
    QPushButton *btnDupeFilter = nullptr;
    QPushButton *btnDupeRefresh = nullptr;
    QPushButton *btnDupeReset = nullptr;
    QPushButton *btnDupeSetAsMaster = nullptr;
    QPushButton *btnDupeMerge = nullptr;
    QPushButton *btnDupeMergeAll = nullptr;
    QPushButton *btnDupeAutoSetMasters = nullptr;

    void buildDupeCheckTab();
    /// The module and the page, when the login may use the dupe checker.
    void setUpDupeCheck();
    TDupeCheckParams &DupeParams();
    QByteArray &dupeOptionStream();
    void setDupeButtonsEnabled(bool enabled);

    bool RunDupeCheckFilterDlgForDataset(bool ShowDlg, TTabLevel DefLevel);
    void RunDupeSearch(int Scope);
    void ResetDupeCheck();
    void SetDupeMaster();
    void AutoSetDupeMasters();
    bool syncActivated();
    TSecAccessTypes mergeRightsOf(const QString &type) const;
    bool CheckMergeRowRights(QString &Error);
    bool CheckMergeRights(DataSet &DataSet, bool All, QString &Error);
    bool CheckServiceProviderMerge(QString &Error);
    void MergeDupeGroup();
    void MergeAllDupeGroups();
    void RemoveDeletedFromDupeList(DataSet &DataSet);
    /// After profiles were deleted: their rows and the groups left invalid leave the dupe list.
    void DropDeletedProfiles();
    /// The cell painter of the dupe checker's groups; false for a cell it does not paint.
    bool DrawDupeCheckCell(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index);

    std::unique_ptr<TDupeCheckParams> FDupeParams;
    int FGroupNoIdx = -1;
    int FProfileNoIdx = -1;
    TMergeSection m_mergeSection;
    std::unique_ptr<TdmProfileDupeCheckClient> dmCheckProfileDupe;
    std::unique_ptr<IDupeCheckDialogs> m_dupeDialogs;
    /// The last options when the module keeps none (off the in-process path).
    QByteArray m_dupeOptionStream;

private:
    TfrProfileManager &m_f;
};

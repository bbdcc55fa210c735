#pragma once

#include "client/groupnames.h"
#include "ui/tfmksbase.h"

class DataSet;
class QLabel;
class QPushButton;
class THyperLabel;
class TVlComboBox;

/// The user-defined list buffer that edits the groups of `kind`.
int GroupListBuffer(GroupNames::Kind kind);

/**
 * The small dialog that picks one group for a group list: the active groups
 * of one kind (a profile's, an inventory's ...), refusing a blank entry and a
 * group the bound dataset already holds (the row being edited excepted).
 * Other features reach it through GroupEntryPrompt.
 */
class TfmGroupItem : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmGroupItem(QWidget *parent = nullptr);

    THyperLabel *hlGroup = nullptr;
    TVlComboBox *cbGroup = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    /// The question above the group (the group-contract import's "Link to a Group"); hidden while empty.
    QLabel *lQuestion = nullptr;

    /// Raises "GroupType not set." before SetGroupKind ran.
    GroupNames::Kind GroupKind() const;
    void SetGroupKind(GroupNames::Kind kind);
    QString GroupText() const;
    void SetGroupText(const QString &value);
    /// Shows `text` above the group's caption and list.
    void SetQuestion(const QString &text);
    /// True after OK with a name that is none of the listed groups.
    bool IsNewGroup() const { return m_isNewGroup; }

    void LoadGroupsDataSet(bool isNew, DataSet *dataSet, const QString &recNoFieldName, const QString &valueFieldName);
    /// Reads the group list again (the list editor closed).
    void hlGroupMasterReturn();
    void cbGroupExit();
    void btnOkClick();

protected:
    void SetControlsEnabled(bool enabled) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadGroups();
    bool accepted();

    GroupNames::Kind m_groupKind = GroupNames::Kind::Client;
    bool m_groupTypeSet = false;
    QString m_recNoFieldName;
    QString m_valueFieldName;
    QString m_curRecValue;
    qint64 m_curRecNo = -1;
    DataSet *m_groupsDataSet = nullptr;
    bool m_isNew = false;
    bool m_isNewGroup = false;
};

/// Installs the dialog as the program's GroupEntryPrompt (the profile windows' registration does).
void RegisterGroupEntryPrompt();
void UnregisterGroupEntryPrompt();

#pragma once

#include "features/query/ui/tfmbasequery.h"

#include "data/userpermissions.h"

#include <QPointer>

class TLoginSecurity;
class TfrBaseFilter;
class TfrProfFilterGenInfo;

/**
 * The level-2 activity query dialog: the activity's own criteria (Activity
 * tab) and those of the profile it belongs to (Profile tab). A login kept to
 * its own activities cannot change the login-name criterion, and one kept to
 * its agent's activities sees the profile's primary agent fixed; SYSDBA is
 * never restricted.
 */
class TfmActQueryL2 : public TfmBaseQueryL2
{
    Q_OBJECT

public:
    /// What a level-1 activity kind checks: the three types, the alarm and the "Completed/Responded" choice.
    struct KindChoice
    {
        bool matched = false;
        bool notes = false;
        bool reminders = false;
        bool mailers = false;
        bool alarm = false;
        QString completed;
    };
    /// The choices of a level-1 kind (its exact text); an unknown kind matches nothing and checks nothing.
    static KindChoice DecodeActivityKind(const QString &kind);

    explicit TfmActQueryL2(QWidget *parent = nullptr, const TLoginSecurity *login = nullptr);
    ~TfmActQueryL2() override;

    QWidget *tabActivity = nullptr;
    QWidget *tabProfile = nullptr;

    TfrProfFilterGenInfo *frProfFilterGenInfo1();
    /// The activity frame, when this build has it.
    TfrBaseFilter *frProfFilterActivity1();

    void SaveFrameToBuffer(TfrBase *frame) override;
    void ReadControlsFromDataset(DataSet &controls) override;
    /// The activity level-1 frame's four values: login name, kind, first and last date.
    void DecodeLevel1Query(const QString &userName, const QString &kind, const QString &fromDate,
                           const QString &toDate) override;

    /// OK as the dialog's button runs it: a refusal of the login's rights is shown, the dialog stays open.
    void OkClicked();

protected:
    void InitControls() override;
    void ClearForm() override;
    void ProcessMyLogin() override;
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override;
    void ShowActiveTab(QWidget *tabSheet) override;
    void FillCommentsFrameOrder(QStringList &order) override;
    void GetAllRecordsComment(QString &text) override;

private:
    bool isSysdba() const;

    const TLoginSecurity *m_login = nullptr;
    TKSUserPermissions m_permissions;
    QPointer<TfrBaseFilter> m_activityFrame;
    QPointer<TfrProfFilterGenInfo> m_genInfoFrame;
};

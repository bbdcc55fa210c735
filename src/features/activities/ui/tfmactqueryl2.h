#pragma once

#include "features/query/ui/profilerecordqueryl2.h"

#include <QPointer>

class TLoginSecurity;
class TfrBaseFilter;

/**
 * The level-2 activity query dialog: the activity's own criteria (Activity
 * tab) and those of the profile it belongs to (Profile tab). A login kept to
 * its own activities cannot change the login-name criterion, and one kept to
 * its agent's activities sees the profile's primary agent fixed; SYSDBA is
 * never restricted.
 */
class TfmActQueryL2 : public ProfileRecordQueryL2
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

    /// The activity frame, when this build has it.
    TfrBaseFilter *frProfFilterActivity1();

    void SaveFrameToBuffer(TfrBase *frame) override;
    void ReadControlsFromDataset(DataSet &controls) override;
    /// The activity level-1 frame's four values: login name, kind, first and last date.
    void DecodeLevel1Query(const QString &userName, const QString &kind, const QString &fromDate,
                           const QString &toDate) override;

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

    QPointer<TfrBaseFilter> m_activityFrame;
};

/// Makes this dialog the ActivityFilterForms of other features' screens.
void RegisterActivityFilterForms();
void UnregisterActivityFilterForms();

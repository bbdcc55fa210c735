#pragma once

#include "features/query/ui/tfrbasefilter.h"

#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class TLoginSecurity;
class TVlDateEdit;

/**
 * The Level 1 tab of the activity manager: whose activities (a login name),
 * which of them (one of twelve selections) and a date range. The manager
 * hands the four texts to the level-2 form, which turns them into its
 * criteria. A login kept to its own activities (ViewOwnActivitiesOnly 1)
 * sees its own name, which it cannot change; SYSDBA is never kept.
 */
class TfrActQueryLevel1 : public TfrBaseFilterLevel1
{
    Q_OBJECT

public:
    /// Saved-view group of the level-1 frames.
    static constexpr int GroupNo = 10000;
    static constexpr int OpenRemindersOnlyIndex = 4;

    /// `login`: the logged-in user (the cache's when not given); `loginNames`: the names the login box
    /// offers (unset: none).
    explicit TfrActQueryLevel1(const TLoginSecurity *login = nullptr,
                               std::function<QStringList()> loginNames = {}, QWidget *parent = nullptr);

    /// The twelve selections, in their order.
    static QStringList ActivitySelections();

    void DoOnCreateFrame() override;
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override;
    void ReadControlsFromDataSet(DataSet &controls) override;
    void Translate() override;

    /// The login may only see its own activities here.
    bool OwnActivitiesOnly() const;

    QLabel *Label1 = nullptr;
    QComboBox *edActionUserName = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *cbActSelect = nullptr;
    QLabel *Label2 = nullptr;
    TVlDateEdit *deActFromDate = nullptr;
    QLabel *Label3 = nullptr;
    TVlDateEdit *deActToDate = nullptr;
    QPushButton *btnActionRefresh = nullptr;
    QPushButton *btnResetFilters = nullptr;

protected:
    QString GetFieldName1() const override;
    QString GetFieldName2() const override;
    QString GetFieldValue1() const override;
    QString GetFieldValue2() const override;
    void ClearFrame() override;
    void ProcessMyLogin() override;
    void SetControlsReadOnly(bool readOnly) override;

private:
    QString myLoginName() const;
    void setLoginName(const QString &name);

    const TLoginSecurity *m_login = nullptr;
    std::function<QStringList()> m_loginNames;
};

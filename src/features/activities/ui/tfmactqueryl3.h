#pragma once

#include "features/query/ui/tfmbasequery.h"


#include <QPointer>

class TLoginSecurity;
class TfrL3ProfFilterActivity2;
class TfrBaseFilter;

/**
 * The dialog in which the user writes one filter of the activity manager's
 * level-3 list: the activity's criteria (always included) and those of the
 * profile it belongs to. A login kept to its own activities sees its login
 * name fixed; one kept to its agent's activities sees the primary agent
 * fixed or, with several agents, may not name an agent it cannot see.
 * SYSDBA is never restricted.
 */
class TfmActQueryL3 : public TfmBaseQueryL3
{
    Q_OBJECT

public:
    /// `login`: the logged-in user (the cache's when not given); without one nothing is restricted.
    explicit TfmActQueryL3(QWidget *parent = nullptr, const TLoginSecurity *login = nullptr);
    ~TfmActQueryL3() override;

    QWidget *tabActivity = nullptr;
    QWidget *tabGenInfo = nullptr;

    /// The tab's frames, made on first call.
    TfrL3ProfFilterActivity2 *FfrL3ProfFilterActivity1();
    /// The General Info tab's frame: the profile's general information, as the profiles feature registers it.
    TfrBaseFilter *FfrL3ProfFilterGenInfo1();

    /// OK as the dialog's button runs it: a failure is shown and the dialog stays open.
    void OkClicked();

protected:
    void FormCreate() override;
    void InitControls() override;
    void ProcessMyLogin() override;
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override;
    void ShowActiveTab(QWidget *tabSheet) override;

private:
    bool isSysdba() const;

    const TLoginSecurity *m_login = nullptr;
    QPointer<TfrL3ProfFilterActivity2> m_activityFrame;
    QPointer<TfrBaseFilter> m_genInfoFrame;
};

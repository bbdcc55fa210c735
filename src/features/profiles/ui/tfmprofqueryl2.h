#pragma once

#include "features/query/ui/tfmbasequery.h"

#include "data/userpermissions.h"

#include <QPointer>

#include <functional>
#include <vector>

class TLoginSecurity;
class TfrBaseFilter;
class TfrProfFilterGenInfo;

/**
 * The level-2 profile query dialog: nine tabs of criteria that must all
 * hold (General Info, Marketing, Segmentation, Activities, Traveler/Contact,
 * Cards, Res Cards, More Fields, Travel History). Each tab's frame is made
 * on first use. The Segmentation tab is offered only to a login with the
 * segmentation right on some profile type. Saved views reach a frame by the
 * thousand of their CONTROLID.
 */
class TfmProfQueryL2 : public TfmBaseQueryL2
{
    Q_OBJECT

public:
    /// `login`: the logged-in user (the cache's when not given); without one nothing is restricted.
    explicit TfmProfQueryL2(QWidget *parent = nullptr, const TLoginSecurity *login = nullptr);
    ~TfmProfQueryL2() override;

    QWidget *tabGenInfo = nullptr;
    QWidget *tabMarketing = nullptr;
    QWidget *tabLumrSeg = nullptr;
    QWidget *tabActivity = nullptr;
    QWidget *tabTravelers = nullptr;
    QWidget *tabCards = nullptr;
    QWidget *tabResCards = nullptr;
    QWidget *tabMoreFields = nullptr;
    QWidget *tabTravelHistory = nullptr;

    /// Made on first read.
    TfrProfFilterGenInfo *frProfFilterGenInfo1();
    /// The frame of `tabSheet`, made when needed; nullptr for a tab whose frame this build lacks.
    TfrBaseFilter *FrameOfTab(QWidget *tabSheet);
    /// The frame of that thousand of CONTROLIDs, made when needed.
    TfrBaseFilter *FrameOfGroup(int thousand);
    /// The frame already made for `tabSheet`, or nullptr.
    TfrBaseFilter *ExistingFrame(QWidget *tabSheet) const;

    bool CanAcceptQuery() override;
    void ReadControlsFromDataset(DataSet &controls) override;
    void DecodeLevel1Query(const QString &fieldName1, const QString &fieldValue1, const QString &fieldName2,
                           const QString &fieldValue2) override;
    void DecodeLevel1Field(const QString &caption, const QString &value);
    /// The travel-history frame exists and its Top X edit holds text.
    bool HasTopX();

    /// OK as the dialog's button runs it: a refusal of the login's rights is shown, the dialog stays open.
    void OkClicked();

protected:
    void FormCreate() override;
    void InitControls() override;
    void ProcessMyLogin() override;
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override;
    void ShowActiveTab(QWidget *tabSheet) override;
    void AfterFilterFrameCreated(TfrBase *frame) override;
    void FillCommentsFrameOrder(QStringList &order) override;
    void GetAllRecordsComment(QString &text) override;

private:
    struct Tab
    {
        QWidget *sheet = nullptr;
        int thousand = 0;
        QString frameClass;
        std::function<TfrBaseFilter *()> make;
        QPointer<TfrBaseFilter> frame;
    };
    void addTab(QWidget *&sheet, const char *name, const QString &caption, int thousand, const char *frameClass,
                std::function<TfrBaseFilter *()> make);
    Tab *tabOf(QWidget *sheet);
    void showProfileTypeMessage(const QString &message);

    const TLoginSecurity *m_login = nullptr;
    TKSUserPermissions m_permissions;
    std::vector<Tab> m_tabs;
};

/// Makes this dialog the ProfileFilterForms of other features' screens.
void RegisterProfileFilterForms();
void UnregisterProfileFilterForms();

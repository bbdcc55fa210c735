#pragma once

#include "features/query/ui/tfmbasequery.h"

#include "data/userpermissions.h"

#include <QPointer>

#include <functional>
#include <vector>

class TLoginSecurity;
class TProfManagerQueryL3Buffer;
class TfrBaseFilter;

/**
 * The dialog in which the user writes one filter of the profile manager's
 * level-3 list: eleven tabs whose criteria must all hold together. Each
 * tab's frame is made when the tab is first shown (General Info at once).
 * The Segmentation tab is offered only to a login with the segmentation
 * right on some profile type.
 *
 * Top X (the travel-history "Client Total" group) belongs to a filter that is
 * the only one of the list: the group shows only while QueryBufferCount() is
 * 0, and a hidden group holds no value.
 */
class TfmProfQueryL3 : public TfmBaseQueryL3
{
    Q_OBJECT

public:
    /// `login`: the logged-in user (the cache's when not given); without one nothing is restricted.
    explicit TfmProfQueryL3(QWidget *parent = nullptr, const TLoginSecurity *login = nullptr);
    ~TfmProfQueryL3() override;

    QWidget *tabGenInfo = nullptr;
    QWidget *tabMarketing = nullptr;
    QWidget *tabActivity = nullptr;
    QWidget *tabTravelers = nullptr;
    QWidget *tabCards = nullptr;
    QWidget *tabResCards = nullptr;
    QWidget *tabMoreFields = nullptr;
    QWidget *tabTravelHistory = nullptr;
    QWidget *tabZRDFields = nullptr;
    QWidget *tabLumrSeg = nullptr;
    QWidget *tabCommunication = nullptr;

    /// The frame of `tabSheet`, made on first call; nullptr for a sheet that is none of the form's tabs.
    TfrBaseFilter *FrameOfTab(QWidget *tabSheet);
    /// The frame already made for `tabSheet`, or nullptr.
    TfrBaseFilter *ExistingFrame(QWidget *tabSheet) const;
    /// The frame of `tabSheet` as its class, made on first call.
    template<typename Frame>
    Frame *FrameAs(QWidget *tabSheet)
    {
        return qobject_cast<Frame *>(FrameOfTab(tabSheet));
    }

    TProfManagerQueryL3Buffer &ProfileBuffer();
    /// The filter keeps the top X clients by sales.
    bool HasTopX();
    bool CanAcceptQuery() override;

    /// OK as the dialog's button runs it: a failure is shown and the dialog stays open.
    void OkClicked();

protected:
    void FormCreate() override;
    void InitControls() override;
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override;
    void ShowActiveTab(QWidget *tabSheet) override;
    /// Each dialog run starts with the Top X group fitted to the list.
    int RunModal() override;

private:
    struct Tab
    {
        QWidget *sheet = nullptr;
        std::function<TfrBaseFilter *()> make;
        QPointer<TfrBaseFilter> frame;
    };
    void addTab(QWidget *&sheet, const char *name, const QString &caption, std::function<TfrBaseFilter *()> make);
    void applyTopX();
    void showProfileTypeMessage(const QString &message);

    const TLoginSecurity *m_login = nullptr;
    TKSUserPermissions m_permissions;
    std::vector<Tab> m_tabs;
};

#pragma once

#include "ui/tfmksbase.h"

#include <functional>

class QPushButton;
class TfrListView;

/**
 * A dialog hosting one list frame, with Add, Modify and Delete and either OK
 * and Cancel (changes are applied on OK; closing a changed dialog otherwise
 * asks first) or one Close button (changes are the caller's, nothing asks).
 */
class TfrmListView : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfrmListView(QWidget *parent = nullptr);

    QWidget *pnlBottomButtons = nullptr;
    QWidget *pnlAMDButtons = nullptr;
    QWidget *pnlListViewFrame = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnModify = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnCancel = nullptr;

    TfrListView *frListView() const { return m_frame; }

    /// Creates the frame with `make` (given the dialog as parent) and places it;
    /// a second call raises "ListViewFrame already created".
    void LoadFrame(const std::function<TfrListView *(QWidget *parent)> &make);
    template<typename Frame>
    Frame *LoadFrame()
    {
        LoadFrame([](QWidget *parent) -> TfrListView * { return new Frame(parent); });
        return static_cast<Frame *>(m_frame);
    }

    bool OKCancelMode() const { return m_okCancelMode; }
    void SetOKCancelMode(bool on);
    bool AddModifyDeleteVisible() const { return m_amdVisible; }
    void SetAddModifyDeleteVisible(bool visible);

    void btnOkClick();
    void btnCancelClick();

    /// Whether the database is a synchronised copy (set once by the program
    /// after login); OK then needs a frame whose lists may change in a copy.
    static void SetSyncCopyQuery(std::function<bool()> query);

    virtual bool CanAcceptChanges() { return true; }
    virtual void AfterLoadFrame(TfrListView *frame) { Q_UNUSED(frame); }
    virtual void ApplyChanges();
    virtual void CancelChanges() {}
    virtual void DoApplyChanges() {}
    virtual bool SaveChanges() { return false; }

    void Translate() override;
    bool FormCloseQuery() override;

signals:
    /// Changes were applied: lists shown elsewhere should be read again.
    void changesApplied();

protected:
    void FormCreate() override;
    void SetControlsEnabled(bool enabled) override;
    void RecordChangedColors(bool changed) override;

private:
    TfrListView *m_frame = nullptr;
    bool m_okCancelMode = false;
    bool m_amdVisible = true;
    bool m_closePrompt = false;
};

#pragma once

#include "ui/tfrbaserecord.h"

#include <QPointer>

class TdmRescardClient;
class TfmRescard;

/**
 * Base of the res card window's field tabs (agent remarks, client feedback,
 * more fields, multi currency): a record frame that edits the datasets of
 * the owning TfmRescard's res card module and keeps no res card data of its
 * own.
 */
class TfrBaseRescard : public TfrBaseRecord
{
    Q_OBJECT

public:
    explicit TfrBaseRescard(QWidget *parent = nullptr);

    /// The owning res card window; nullptr when the frame is not on one.
    TfmRescard *RescardForm() const { return m_rescardForm.data(); }
    /// Keeps `form` when it is a res card window, else none.
    void SetRescardForm(QWidget *form);
    /// The res card module of RescardForm(); nullptr without a form.
    TdmRescardClient *ResData() const;
    /// RESCARDNO of ResData(); 0 without one.
    qint64 RescardNo() const;

    /// Places the frame on `sender` (the res card window that made it), then translates it.
    virtual void DoOnCreateFrame(QWidget *sender);
    void DoOnCreateFrame() override;

private:
    QPointer<TfmRescard> m_rescardForm;
};

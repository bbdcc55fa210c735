#pragma once

#include "ui/tfrlistview.h"

#include <QPointer>

class TdmRescardClient;
class TfmRescard;

/**
 * Base of the res card window's list tabs (reservations, invoices,
 * activities, attachments, edit history): a list frame that works on the
 * res card module of the TfmRescard it is placed on. The frame keeps no res
 * card data of its own.
 */
class TfrRescardListView : public TfrListView
{
    Q_OBJECT

public:
    explicit TfrRescardListView(QWidget *parent = nullptr);

    /// The owning res card window's module; nullptr when the frame is not on a res card window.
    TdmRescardClient *ResData() const;
    /// RESCARDNO of ResData(); 0 without one.
    qint64 RescardNo() const;
    /// The owning res card window, or nullptr.
    TfmRescard *RescardForm() const;

    QWidget *GetOwnerForm(QWidget *sender) override;

protected:
    /// A res card's lists may change rows in a synchronised copy of the database too.
    bool GetSyncCopyCanMakeChanges() override { return true; }
};

#pragma once

#include "ui/tfrlistview.h"

class TdmProfileClient;

/**
 * Base of the list tabs of a profile form, placed on the form itself or in
 * the profile list dialog; profile lists may change in a synchronised copy.
 */
class TfrProfileListView : public TfrListView
{
    Q_OBJECT

public:
    explicit TfrProfileListView(QWidget *parent = nullptr);

    /// The client module of the profile form behind the frame (directly, or
    /// behind the dialog that hosts it); nullptr when there is none.
    TdmProfileClient *ProfileData() const;

    QWidget *GetOwnerForm(QWidget *sender) override;
    bool GetSyncCopyCanMakeChanges() override { return true; }
};

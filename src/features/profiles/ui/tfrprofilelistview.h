#pragma once

#include "ui/tfrbuttonlistview.h"

class ProfileFormHost;
class TdmProfileClient;
class TfmBaseProfile;

/**
 * Base of the list tabs of a profile form, placed on the form itself or in
 * the profile list dialog; profile lists may change in a synchronised copy.
 * A tab with Add, Modify and Delete buttons makes them (TfrButtonListView).
 */
class TfrProfileListView : public TfrButtonListView
{
    Q_OBJECT

public:
    explicit TfrProfileListView(QWidget *parent = nullptr);

    /// The client module of the profile form behind the frame (directly, or
    /// behind the dialog that hosts it); nullptr when there is none.
    TdmProfileClient *ProfileData() const;
    /// The profile form behind the frame; nullptr when there is none.
    TfmBaseProfile *ProfileForm() const;
    /// The window operations of that profile form; nullptr when it offers none.
    ProfileFormHost *Host() const;

    /// Also settles Add, which may depend on the loaded profile.
    void LoadFrameFromData() override;
    QWidget *GetOwnerForm(QWidget *sender) override;
    bool GetSyncCopyCanMakeChanges() override { return true; }
};

#pragma once

#include "ui/tfrbaserecord.h"

#include <QPointer>

class ProfileFormHost;
class TdmProfileClient;
class TfmBaseProfile;
class QWidget;

/// The profile form that `widget` sits on, through dialogs and frames; nullptr when none.
TfmBaseProfile *ProfileFormOf(const QWidget *widget);

/// Base of the single-record tabs of a profile form.
class TfrBaseProfileDSP : public TfrBaseRecord
{
    Q_OBJECT

public:
    explicit TfrBaseProfileDSP(QWidget *parent = nullptr);

    TfmBaseProfile *ProfileForm() const { return m_profileForm; }
    /// The profile form's client module; nullptr when the frame is on no profile form.
    TdmProfileClient *ProfileData() const;
    /// The window operations of the profile form; nullptr when it offers none.
    ProfileFormHost *Host() const;

    /// Places the frame on `sender`, the form that hosts it.
    virtual void DoOnCreateFrame(QWidget *sender);
    void DoOnCreateFrame() override;

private:
    QPointer<TfmBaseProfile> m_profileForm;
};

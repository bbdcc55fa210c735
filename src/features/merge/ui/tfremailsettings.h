#pragma once

#include "ui/tfrbase.h"

class TKSCustomEmail;

/**
 * The settings frame of an e-mail transport: it shows and edits the settings
 * of the e-mail object its form holds (not owned) and tests them. Each
 * transport with settings has its own frame (CreateEmailSettingsFrame).
 */
class TfrEmailSettings : public TfrBase
{
    Q_OBJECT

public:
    explicit TfrEmailSettings(QWidget *parent = nullptr);

    TKSCustomEmail *Email() const { return m_email; }
    /// Raises "<class> is not a valid class for <frame class>" for an object
    /// of another transport; otherwise keeps it and shows its settings.
    void SetEmail(TKSCustomEmail *email);

    /// Writes the controls into the object.
    void ApplyGUIToEmail() { DoApplyGUIToEmail(); }
    /// False with the message and the control to focus when a required field is empty.
    virtual bool AreRequiredFieldsSet(QString &ErrorMsg, QWidget *&Control);
    /// Applies the controls and tests them with the transport; true when sending can work.
    virtual bool TestEmailSettings();

protected:
    virtual bool IsValidEmailClass(const TKSCustomEmail &email) const;
    virtual void LoadGUIFromEmail();
    virtual void DoApplyGUIToEmail();

private:
    TKSCustomEmail *m_email = nullptr;
};

/// The settings frame of `email`'s transport in `owner`, or nullptr for a transport without settings.
TfrEmailSettings *CreateEmailSettingsFrame(QWidget *owner, TKSCustomEmail *email);

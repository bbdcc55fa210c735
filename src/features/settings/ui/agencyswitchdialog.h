#pragma once

#include "ui/tfmksbase.h"

class QPushButton;
class TKSGlobalSettings;
class TdmVelorSettingsClient;

/**
 * Base of the small dialogs that switch one group of the agency's settings.
 * The dialog shows the stored values as the agency settings read them; OK
 * copies its controls into the agency settings module and saves their group
 * in one apply (a failed save shows "Error Saving changes.  Reason: ..." and
 * keeps the dialog open); Cancel stores nothing. On a synchronised copy OK and
 * the editing controls are disabled and the edits read-only in ReadOnlyColor.
 */
class AgencySwitchDialog : public TfmKSBase
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmVelorSettingsClient *settings = nullptr;
        const TKSGlobalSettings *agency = nullptr;
        bool syncCopy = false;
    };

    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

protected:
    /// `okName` and `cancelName` are the object names of the dialog's buttons.
    AgencySwitchDialog(const Sources &sources, const char *okName, const char *cancelName, QWidget *parent);

    /// Puts `body` above the buttons, then applies the synchronised-copy rule; called once the body shows the values.
    void finishLayout(QWidget *body);
    const TKSGlobalSettings &agency() const { return *m_sources.agency; }
    TdmVelorSettingsClient &settings() const { return *m_sources.settings; }
    /// Copies the controls into the settings module and saves their group.
    virtual void store() = 0;

    bool Validate() override;
    void SetColors(const QColor &color) override;
    void SetControlsEnabled(bool enabled) override;

private:
    Sources m_sources;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

#pragma once

#include "features/settings/ui/agencyswitchdialog.h"

class QCheckBox;
class QLabel;
class QSpinBox;

/**
 * "Global Reminder Alarm Settings": the agency's alarm checking, which a
 * workstation's "Use Global Settings" follows. "Check for alarms every"
 * stores polling (2001 = 2) with the interval in minutes (2002, 1 to 60),
 * unticked it stores disabled (0) and still the interval; a stored
 * mechanism other than disabled shows ticked. "Default New Reminders with
 * Alarms Turned On" is setting 2049 ("Y"/"N").
 */
class TfmGlobalReminderAlarmSettings final : public AgencySwitchDialog
{
    Q_OBJECT

public:
    explicit TfmGlobalReminderAlarmSettings(const Sources &sources, QWidget *parent = nullptr);

protected:
    void store() override;

private:
    void chCheckForAlarmsClick();

    QCheckBox *m_checkForAlarms = nullptr;
    QSpinBox *m_pollInterval = nullptr;
    QLabel *m_pollUnit = nullptr;
    QCheckBox *m_alarmOnByDefault = nullptr;
};

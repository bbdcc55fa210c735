/*
 * Shows the agency's reminder alarm settings and writes them back when the dialog stores. The
 * constructor fills the controls from one reading of agency().AlarmSettings(), and store() copies
 * them into the shared settings values before saving. The tick box also decides whether the
 * interval can be edited.
 */
#include "features/settings/ui/tfmglobalreminderalarmsettings.h"

#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "ui/formbuilder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace {

// The stored alarm mechanisms this dialog writes (2001).
constexpr int StoredAlarmsDisabled = 0;
// A ticked box is stored as this value whatever mechanism was there before.
constexpr int StoredAlarmsPolling = 2;

} // namespace

TfmGlobalReminderAlarmSettings::TfmGlobalReminderAlarmSettings(const Sources &sources, QWidget *parent)
    : AgencySwitchDialog(sources, "btnOK", "btnCancel", parent)
{
    setObjectName(QStringLiteral("fmGlobalReminderAlarmSettings"));
    setWindowTitle(tr("Global Reminder Alarm Settings"));
    auto *body = new QWidget;
    m_checkForAlarms = Named(new QCheckBox(tr("Check for alarms every"), body), "chCheckForAlarms");
    m_pollInterval = Named(new QSpinBox(body), "edPollInterval");
    // A whole number of minutes, never blank: what cannot be a number from 1 to 60 goes back to the last one.
    m_pollInterval->setRange(1, 60);
    m_pollInterval->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    m_pollUnit = Named(new QLabel(tr("minute(s)"), body), "lbPollMin");
    m_alarmOnByDefault =
        Named(new QCheckBox(tr("Default New Reminders with Alarms Turned On"), body), "ckDefAlarmCheck");
    auto *grid = new QGridLayout(body);
    grid->addWidget(m_checkForAlarms, 0, 0);
    grid->addWidget(m_pollInterval, 0, 1);
    grid->addWidget(m_pollUnit, 0, 2);
    grid->addWidget(m_alarmOnByDefault, 1, 0, 1, 3);
    grid->setColumnStretch(3, 1);

    const TAlarmSettings shown = agency().AlarmSettings();
    m_checkForAlarms->setChecked(shown.Mechanism != TAlarmMechanism::amDisabled);
    // The range is already set, so the spin box clamps a stored interval: 0 shows as 1 and 90 as
    // 60, and store() then writes the clamped number.
    m_pollInterval->setValue(shown.PollInterval);
    m_alarmOnByDefault->setChecked(shown.RemindAlarmCheck);
    connect(m_checkForAlarms, &QCheckBox::toggled, this, &TfmGlobalReminderAlarmSettings::chCheckForAlarmsClick);
    // The connection is made after the box was filled, so the interval's enabled state has to be
    // set once by hand.
    chCheckForAlarmsClick();
    finishLayout(body);
}

void TfmGlobalReminderAlarmSettings::chCheckForAlarmsClick()
{
    m_pollInterval->setEnabled(m_checkForAlarms->isChecked());
    m_pollUnit->setEnabled(m_checkForAlarms->isChecked());
}

void TfmGlobalReminderAlarmSettings::store()
{
    VelorSettingsValues &values = settings().Values();
    values.alarmMechanism = m_checkForAlarms->isChecked() ? StoredAlarmsPolling : StoredAlarmsDisabled;
    // A disabled spin box keeps its value, so unticking the alarms does not lose the interval.
    values.alarmPollInterval = m_pollInterval->value();
    values.remindAlarmCheck = m_alarmOnByDefault->isChecked();
    settings().AlarmSettings_Save();
}

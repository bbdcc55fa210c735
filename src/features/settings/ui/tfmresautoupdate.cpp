/*
 * Presents one agency switch as a check box, read from the agency object when the dialog is built
 * and written back through the settings in store.
 */
#include "features/settings/ui/tfmresautoupdate.h"

#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmvelorsettingsclient.h"

#include <QCheckBox>
#include <QVBoxLayout>

TfmResAutoUpdate::TfmResAutoUpdate(const Sources &sources, QWidget *parent)
    : AgencySwitchDialog(sources, "btnOK", "btnCancel", parent)
{
    setObjectName(QStringLiteral("fmResAutoUpdate"));
    setWindowTitle(tr("Res Card Auto Update Settings"));
    auto *body = new QWidget;
    m_statusOnDates = new QCheckBox(tr("Automatically Update Res Card Status Based on Travel Date"), body);
    m_statusOnDates->setObjectName(QStringLiteral("ckResStatusOnDates"));
    m_statusOnDates->setChecked(agency().ResUpdateStatusOnDates());
    auto *layout = new QVBoxLayout(body);
    layout->addWidget(m_statusOnDates);
    finishLayout(body);
}

bool TfmResAutoUpdate::UpdatesOnTravelDates() const
{
    return m_statusOnDates->isChecked();
}

// The value has to be set before the save call, which takes no argument; in the reverse order the
// new state of the box would not be part of that save.
void TfmResAutoUpdate::store()
{
    settings().Values().resUpdateStatusOnDates = m_statusOnDates->isChecked();
    settings().ResStatusUpdateOnDate_Save();
}

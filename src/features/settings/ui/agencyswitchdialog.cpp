/*
 * Gives the switch dialogs their buttons, layout and read-only handling, while the derived dialog
 * supplies the body and store(). The derived class calls finishLayout with the completed body,
 * which also locks the dialog on a synchronised copy.
 */
#include "features/settings/ui/agencyswitchdialog.h"

#include "ui/formbuilder.h"

#include <QPushButton>
#include <QVBoxLayout>

AgencySwitchDialog::AgencySwitchDialog(const Sources &sources, const char *okName, const char *cancelName,
                                       QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(sources)
{
    m_ok = NamedButton(this, okName, tr("OK"));
    m_ok->setDefault(true);
    m_cancel = NamedButton(this, cancelName, tr("Cancel"));
    connect(m_ok, &QPushButton::clicked, this, &AgencySwitchDialog::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void AgencySwitchDialog::finishLayout(QWidget *body)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(body, 1);
    layout->addLayout(ButtonRow({m_ok, m_cancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (m_sources.syncCopy) {
        SetReadOnlyMode(true);
        m_ok->setEnabled(false);
    }
}

bool AgencySwitchDialog::Validate()
{
    if (m_sources.syncCopy)
        return false;
    // Coming back normally counts as saved, so a failed save has to leave store() by an exception
    // to keep true from being returned.
    store();
    return true;
}

void AgencySwitchDialog::SetColors(const QColor &color)
{
    colorOwnedEdits(color);
}

void AgencySwitchDialog::SetControlsEnabled(bool enabled)
{
    setOwnedEditsReadOnly(!enabled);
}

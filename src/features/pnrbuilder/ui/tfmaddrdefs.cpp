/*
 * Edits one agency setting through a two-item list. The constructor shows the value held in the
 * settings client, and Validate writes the chosen position back into that client and saves it. The
 * client is borrowed, so it must outlive the dialog.
 */
#include "features/pnrbuilder/ui/tfmaddrdefs.h"

#include "features/settings/client/tdmvelorsettingsclient.h"
#include "ui/kspenviron.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

TfmAddrDefs::TfmAddrDefs(TdmVelorSettingsClient &settings, bool syncCopy, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("fmAddrDefs"));
    setWindowTitle(tr("Profile Address Defaults"));
    m_permission = new QComboBox;
    m_permission->setObjectName(QStringLiteral("cbMarketPerm"));
    // The position of an item is the value stored.
    m_permission->addItems({tr("Not allow Marketing Permission (unchecked)"), tr("Allow Marketing Permission (checked)")});
    m_permission->setCurrentIndex(1);
    m_ok = new QPushButton(tr("OK"));
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));

    auto *form = new QFormLayout;
    form->addRow(tr("Default Marketing Permission to:"), m_permission);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &TfmAddrDefs::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_permission->setEnabled(!syncCopy);
    QPalette palette = m_permission->palette();
    // Base and Button are both coloured because styles differ in which of them paints a combo box.
    palette.setColor(QPalette::Base, syncCopy ? ReadOnlyColor() : UnchangedColor());
    palette.setColor(QPalette::Button, syncCopy ? ReadOnlyColor() : UnchangedColor());
    m_permission->setPalette(palette);
    const int current = m_settings.velorSettingsValues().defAddrMarkPerm;
    // Any stored value but 0 shows as allowed: a 2 selects item 1, and a later save then writes 1.
    m_permission->setCurrentIndex(current == 0 ? 0 : 1);
}

TfmAddrDefs::~TfmAddrDefs() = default;

bool TfmAddrDefs::Validate()
{
    int &stored = m_settings.Values().defAddrMarkPerm;
    const int before = stored;
    // The save takes no argument, so the choice has to be in the held values first.
    stored = m_permission->currentIndex();
    try {
        m_settings.AdressDefaults_Save();
    } catch (...) {
        // The profile editors read the typed copy: it keeps what the database holds.
        stored = before;
        // The exception goes on, so true is returned only after a save. With 1 held, 0 chosen and
        // a failed save, 1 is held again.
        throw;
    }
    return true;
}

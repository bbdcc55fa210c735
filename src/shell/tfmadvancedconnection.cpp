#include "shell/tfmadvancedconnection.h"

#include "ui/formbuilder.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmAdvancedConnectionDlg::TfmAdvancedConnectionDlg(QWidget *parent)
    : TfmBaseDlg(parent, true)
    , m_labelConnectionType(new QLabel(tr("Connection Type"), this))
    , m_comboBoxConnectionType(new QComboBox(this))
    , m_labelRemoteServer(new QLabel(tr("Remote Server "), this))
    , m_editRemoteServer(new QComboBox(this))
    , m_btnOK(new QPushButton(tr("OK"), this))
    , m_btnCancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("fmAdvancedConnectionDlg"));
    setWindowTitle(tr("Advanced Connection Settings"));
    m_labelConnectionType->setObjectName(QStringLiteral("LabelConnectionType"));
    m_comboBoxConnectionType->setObjectName(QStringLiteral("ComboBoxConnectionType"));
    m_comboBoxConnectionType->addItems({tr("Local"), tr("Remote")});
    m_comboBoxConnectionType->setCurrentIndex(LocalIndex);
    m_labelRemoteServer->setObjectName(QStringLiteral("LabelRemoteServer"));
    m_editRemoteServer->setObjectName(QStringLiteral("EditRemoteServer"));
    m_editRemoteServer->setEditable(true);
    m_editRemoteServer->setInsertPolicy(QComboBox::NoInsert);
    m_btnOK->setObjectName(QStringLiteral("BtnOK"));
    m_btnOK->setDefault(true);
    m_btnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto *rows = new QFormLayout;
    m_labelConnectionType->setBuddy(m_comboBoxConnectionType);
    m_labelRemoteServer->setBuddy(m_editRemoteServer);
    rows->addRow(m_labelConnectionType, m_comboBoxConnectionType);
    rows->addRow(m_labelRemoteServer, m_editRemoteServer);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addLayout(ButtonRow({m_btnOK, m_btnCancel}));

    connect(m_btnOK, &QPushButton::clicked, this, &TfmBaseDlg::OkClicked);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_comboBoxConnectionType, &QComboBox::currentIndexChanged, this,
            &TfmAdvancedConnectionDlg::ComboBoxConnectionTypeChange);
    ComboBoxConnectionTypeChange();
}

QString TfmAdvancedConnectionDlg::AppServerName() const
{
    return m_comboBoxConnectionType->currentIndex() == RemoteIndex ? m_editRemoteServer->currentText() : QString();
}

void TfmAdvancedConnectionDlg::SetAppServerName(const QString &name)
{
    if (name.isEmpty())
        return;
    m_comboBoxConnectionType->setCurrentIndex(RemoteIndex);
    ComboBoxConnectionTypeChange();
    m_editRemoteServer->setEditText(name);
}

void TfmAdvancedConnectionDlg::ComboBoxConnectionTypeChange()
{
    const bool remote = m_comboBoxConnectionType->currentIndex() == RemoteIndex;
    m_labelRemoteServer->setEnabled(remote);
    m_editRemoteServer->setEnabled(remote);
}

bool TfmAdvancedConnectionDlg::Validate()
{
    if (m_comboBoxConnectionType->currentIndex() == RemoteIndex && m_editRemoteServer->currentText().isEmpty())
        ValidateError(tr("Remote Server Must Be Specified"), m_editRemoteServer);
    return true;
}

bool TfmAdvancedConnectionDlg::ShowAdvancedConnectionDialog(const QStringList &serverList, QString &serverName,
                                                            QWidget *parent)
{
    TfmAdvancedConnectionDlg dialog(parent);
    dialog.m_editRemoteServer->addItems(serverList);
    if (serverName.isEmpty()) {
        // Local stays chosen; the box offers the most recent server should the user switch.
        if (!serverList.isEmpty())
            dialog.m_editRemoteServer->setCurrentIndex(0);
    } else {
        dialog.SetAppServerName(serverName);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    serverName = dialog.AppServerName();
    return true;
}

#pragma once

#include "ui/tfmbasedlg.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

/**
 * Chooses how the login dialog connects: "Local" (a database alias of this
 * workstation) or "Remote" (through a named application server, typed or
 * picked from the servers used before).
 */
class TfmAdvancedConnectionDlg : public TfmBaseDlg
{
    Q_OBJECT

public:
    enum ConnectionTypeIndex { LocalIndex = 0, RemoteIndex = 1 };

    explicit TfmAdvancedConnectionDlg(QWidget *parent = nullptr);

    /// The server box text for Remote; empty for Local.
    QString AppServerName() const;
    /// A non-empty name chooses Remote and puts the name in the server box; an empty one changes nothing.
    void SetAppServerName(const QString &name);

    /**
     * Shows the dialog modally with `serverList` as the servers used before.
     * True when the user confirmed; `serverName` then holds the choice (empty
     * for Local). Otherwise `serverName` is unchanged.
     */
    static bool ShowAdvancedConnectionDialog(const QStringList &serverList, QString &serverName,
                                             QWidget *parent = nullptr);

    /// Remote needs a server name.
    bool Validate() override;

    QLabel *LabelConnectionType() const { return m_labelConnectionType; }
    QComboBox *ComboBoxConnectionType() const { return m_comboBoxConnectionType; }
    QLabel *LabelRemoteServer() const { return m_labelRemoteServer; }
    QComboBox *EditRemoteServer() const { return m_editRemoteServer; }
    QPushButton *BtnOK() const { return m_btnOK; }
    QPushButton *BtnCancel() const { return m_btnCancel; }

private:
    void ComboBoxConnectionTypeChange();

    QLabel *m_labelConnectionType;
    QComboBox *m_comboBoxConnectionType;
    QLabel *m_labelRemoteServer;
    QComboBox *m_editRemoteServer;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
};

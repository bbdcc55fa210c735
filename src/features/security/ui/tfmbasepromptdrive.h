#pragma once

#include "ui/tfmksbase.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

/**
 * Base of the two recovery-drive dialogs: a drive choice (the removable drives
 * of RecoveryDrives, refreshed each time the list opens), a picture of the
 * drive, an explanation, OK and Cancel.
 */
class TfmBasePromptDrive : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmBasePromptDrive(QWidget *parent = nullptr);

    QComboBox *cbTargetDrive() const { return m_cbTargetDrive; }
    QLabel *lbDrive() const { return m_lbDrive; }
    QPlainTextEdit *mmInstructions() const { return m_mmInstructions; }
    QPushButton *btnOk() const { return m_btnOk; }
    QPushButton *btnCancel() const { return m_btnCancel; }

    /// The chosen drive's folder; empty when none is chosen.
    QString ChosenDrive() const;
    /// Lists the drives again, keeping the choice when its drive is still there.
    void RefreshDrives();

protected:
    void setInstructions(const QStringList &lines);
    /// OK with a drive chosen (or none); stays open unless it accepts.
    virtual void OkWithDrive(const QString &drive) = 0;

private:
    void updatePicture();

    QLabel *m_lbDrive;
    QComboBox *m_cbTargetDrive;
    QLabel *m_imgDrive;
    QPlainTextEdit *m_mmInstructions;
    QPushButton *m_btnOk;
    QPushButton *m_btnCancel;
};

/// "Create Password Recovery Disk": archives a password on the chosen drive.
class TfmCreatePasswordRecoveryDisk : public TfmBasePromptDrive
{
    Q_OBJECT

public:
    explicit TfmCreatePasswordRecoveryDisk(QWidget *parent = nullptr);

    /// Shows the dialog for `password`; true when it was archived (closed with OK).
    bool ShowArchivePassword(const QString &password);
    void SetPassword(const QString &password) { m_password = password; }

protected:
    void OkWithDrive(const QString &drive) override;

private:
    QString m_password;
};

/// "Recover Password from Disk": reads the passwords archived on the chosen drive.
class TfmLoadPasswordRecoveryDisk : public TfmBasePromptDrive
{
    Q_OBJECT

public:
    explicit TfmLoadPasswordRecoveryDisk(QWidget *parent = nullptr);

    /// The passwords found, newest file first.
    QStringList GetPasswordList() const { return m_passwords; }

protected:
    void OkWithDrive(const QString &drive) override;

private:
    QStringList m_passwords;
};

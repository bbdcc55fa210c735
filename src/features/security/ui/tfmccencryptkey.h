#pragma once

#include "ui/tfmksbase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TDMLocalAppMethods;

/**
 * "Credit Card Encryption Key ": shows the agency's card key after the
 * key-display password, which the server checks (and logs); SYSDBA sets that
 * password here while there is none. The key never travels through an
 * application server.
 */
class TfmCCEncryptKey : public TfmKSBase
{
    Q_OBJECT

public:
    enum class Stage { SetPassword, Password, Key, Unavailable };

    TfmCCEncryptKey(TDMLocalAppMethods &methods, bool sysdba, bool overAppServer, QWidget *parent = nullptr);

    Stage CurrentStage() const { return m_stage; }
    QLabel *lPassword() const { return m_lPassword; }
    QLineEdit *edKey() const { return m_edKey; }
    QLineEdit *edConfirmKey() const { return m_edConfirmKey; }
    QLabel *lInstruction() const { return m_lInstruction; }
    QLabel *lExplanation() const { return m_lExplanation; }
    QPushButton *bOK() const { return m_bOK; }
    QPushButton *bCancel() const { return m_bCancel; }

public slots:
    void bOKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void enterStage(Stage stage);

    TDMLocalAppMethods &m_methods;
    const bool m_sysdba;
    Stage m_stage = Stage::Password;
    QLabel *m_lPassword;
    QLineEdit *m_edKey;
    QLabel *m_lConfirm;
    QLineEdit *m_edConfirmKey;
    QLabel *m_lInstruction;
    QLabel *m_lExplanation;
    QPushButton *m_bOK;
    QPushButton *m_bCancel;
};

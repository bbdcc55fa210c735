/*
 * Walks a dialog through stages that end with the card key on screen: set a password if there is
 * none, enter it, see the key. The constructor picks the first stage, bOKClick does the stage's
 * work through TDMLocalAppMethods, and enterStage changes the stage and the widgets together. One
 * line edit serves for the new password, the entered password and finally the key, so the order of
 * clearing, filling and changing the echo mode matters.
 */
#include "features/security/ui/tfmccencryptkey.h"

#include "features/security/client/tdmlocalappmethods.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The dialog keeps a reference to `methods`, which must outlive it.
TfmCCEncryptKey::TfmCCEncryptKey(TDMLocalAppMethods &methods, bool sysdba, bool overAppServer, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_methods(methods)
    , m_sysdba(sysdba)
    , m_lPassword(new QLabel(tr("Encryption Password"), this))
    , m_edKey(new QLineEdit(this))
    , m_lConfirm(new QLabel(tr("Confirm Encryption Password"), this))
    , m_edConfirmKey(new QLineEdit(this))
    , m_lInstruction(new QLabel(this))
    , m_lExplanation(new QLabel(this))
    , m_bOK(new QPushButton(tr("OK"), this))
    , m_bCancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("fmCCEncryptKey"));
    setWindowTitle(tr("Credit Card Encryption Key "));
    m_lPassword->setObjectName(QStringLiteral("lPassword"));
    m_edKey->setObjectName(QStringLiteral("edKey"));
    m_edConfirmKey->setObjectName(QStringLiteral("edConfirmKey"));
    m_lInstruction->setObjectName(QStringLiteral("lInstruction"));
    m_lExplanation->setObjectName(QStringLiteral("lExplanation"));
    m_bOK->setObjectName(QStringLiteral("bOK"));
    m_bCancel->setObjectName(QStringLiteral("bCancel"));
    m_edKey->setEchoMode(QLineEdit::Password);
    m_edConfirmKey->setEchoMode(QLineEdit::Password);
    m_edKey->setMinimumWidth(m_edKey->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 36);
    m_lInstruction->setWordWrap(true);
    m_lExplanation->setWordWrap(true);
    m_lExplanation->setText(
        tr("The card numbers in this database are encrypted. Other programs that read them need the encryption "
           "key. The key is shown only after the encryption password has been entered; your SYSDBA sets that "
           "password and gives it to those who need the key."));
    m_bOK->setDefault(true);

    auto *fields = new QWidget(this);
    auto *rows = new QFormLayout(fields);
    rows->addRow(m_lPassword, m_edKey);
    rows->addRow(m_lConfirm, m_edConfirmKey);
    m_lPassword->setBuddy(m_edKey);
    m_lConfirm->setBuddy(m_edConfirmKey);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lExplanation);
    layout->addWidget(m_lInstruction);
    layout->addWidget(fields);
    layout->addLayout(ButtonRow({m_bOK, m_bCancel}));

    connect(m_bOK, &QPushButton::clicked, this, &TfmCCEncryptKey::bOKClick);
    connect(m_bCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Unavailable stands unless HasCardKeyPassword returns an answer: it remains over an
    // application server, where the question is not asked, and when the question throws.
    Stage first = Stage::Unavailable;
    if (!overAppServer) {
        try {
            first = m_methods.HasCardKeyPassword() ? Stage::Password : Stage::SetPassword;
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
        }
    }
    enterStage(first);
    // enterStage writes no instruction for Unavailable, so the reason is put in here.
    if (overAppServer)
        m_lInstruction->setText(tr("The encryption key is not available through the application server."));
}

void TfmCCEncryptKey::enterStage(Stage stage)
{
    m_stage = stage;
    // The confirmation row is for SYSDBA setting a password. For another user with none set, the
    // row is hidden and both the key field and OK are disabled, which leaves Cancel.
    const bool setting = stage == Stage::SetPassword && m_sysdba;
    m_lConfirm->setVisible(setting);
    m_edConfirmKey->setVisible(setting);
    // Cleared on each change of stage, so that a confirmed password does not stay behind in the
    // hidden field.
    m_edConfirmKey->clear();
    switch (stage) {
    case Stage::SetPassword:
        m_lInstruction->setText(
            m_sysdba ? tr("No encryption password is set yet. Enter a new encryption password twice and press "
                          "<Ok> to set it.")
                     : tr("No encryption password is set yet. SYSDBA sets it here."));
        m_edKey->setEnabled(m_sysdba);
        m_bOK->setEnabled(m_sysdba);
        m_edKey->clear();
        break;
    case Stage::Password:
        m_lInstruction->setText(tr("Enter the encryption password below and press <Ok> to display the encryption key."));
        m_edKey->setEnabled(true);
        m_bOK->setEnabled(true);
        m_edKey->clear();
        break;
    case Stage::Key:
        // The field keeps its text here, unlike in the two password stages, because it already
        // holds the key. Nothing leads back from this stage: the other cases do not restore the
        // hidden widgets, the echo mode or the read-only state.
        m_lPassword->setVisible(false);
        m_bCancel->setVisible(false);
        m_edKey->setEchoMode(QLineEdit::Normal);
        m_edKey->setReadOnly(true);
        m_edKey->setFocus();
        m_edKey->selectAll();
        break;
    case Stage::Unavailable:
        m_edKey->setEnabled(false);
        m_bOK->setEnabled(false);
        break;
    }
}

void TfmCCEncryptKey::bOKClick()
{
    MessagePresenter &messages = MessagePresenter::instance();
    try {
        switch (m_stage) {
        case Stage::SetPassword:
            if (m_edKey->text().isEmpty()) {
                m_edKey->setFocus();
                messages.showError(this, tr("Enter the encryption password."));
                return;
            }
            if (m_edKey->text() != m_edConfirmKey->text()) {
                m_edKey->setFocus();
                messages.showError(this, tr("The encryption password confirmation did not pass."));
                return;
            }
            m_methods.SetCardKeyPassword(m_edKey->text());
            messages.showInformation(this, tr("The encryption password has been set."));
            // Setting the password does not reveal the key; the password has to be entered again
            // in the next stage.
            enterStage(Stage::Password);
            return;
        case Stage::Password: {
            const QString key = m_methods.ShowCardKey(m_edKey->text());
            // The key replaces the typed password while the field is still masked; enterStage then
            // makes the text readable. The other way round, the password would appear in plain
            // text.
            m_edKey->setText(key);
            enterStage(Stage::Key);
            return;
        }
        case Stage::Key:
            accept();
            return;
        case Stage::Unavailable:
            return;
        }
    } catch (const Exception &error) {
        // A call that throws leaves m_stage unchanged, so the user can type again in the same
        // stage.
        m_edKey->clear();
        m_edKey->setFocus();
        messages.showError(this, error.message());
    }
}

void TfmCCEncryptKey::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // The field is disabled when there is nothing to type, as in Unavailable; the focus is then
    // left where Qt puts it.
    if (m_edKey->isEnabled())
        m_edKey->setFocus();
}

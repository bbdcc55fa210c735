#include "features/merge/ui/tfremailsettingssmtp.h"

#include "features/merge/client/ksemailsmtp.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "ui/waitcursorscope.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

TfrEmailSettingsSMTP::TfrEmailSettingsSMTP(QWidget *parent)
    : TfrEmailSettings(parent)
{
    setObjectName(QStringLiteral("TfrEmailSettingsSMTP"));
    edUserEmail = Named(new QLineEdit(this), "edUserEmail");
    edSMTPServer = Named(new QLineEdit(this), "edSMTPServer");
    edSMTPPort = Named(new TNumEdit(this), "edSMTPPort");
    edSMTPPort->SetNumType(TVlNumType::vlntInteger);
    edSMTPPort->SetAllowBlank(true);
    edSMTPPort->SetMax(65535);
    cbAuthType = Named(new QComboBox(this), "cbAuthType");
    cbAuthType->addItems({tr("Default"), tr("None")});
    edAccount = Named(new QLineEdit(this), "edAccount");
    edPassword = Named(new QLineEdit(this), "edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    cbSecConn = Named(new QComboBox(this), "cbSecConn");
    cbSecConn->addItems({tr("None"), tr("TLS, if available"), tr("TLS"), tr("SSL")});
    mmSMTPTest = Named(new QPlainTextEdit(this), "mmSMTPTest");
    mmSMTPTest->setReadOnly(true);
    mmSMTPTest->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmSMTPTest->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmSMTPTest->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnTest = NamedButton(this, "btnTest", tr("Test"), ButtonKind::Panel);

    auto *fields = new QWidget(this);
    FieldRowBuilder(fields)
        .row(tr("From E-mail:"), edUserEmail)
        .row(tr("Outgoing Mail Server:"), edSMTPServer)
        .row(tr("Port:"), edSMTPPort)
        .row(tr("Authentication Type:"), cbAuthType)
        .row(tr("E-mail Account Login:"), edAccount)
        .row(tr("Password:"), edPassword)
        .row(tr("Secure Connection:"), cbSecConn);
    fields->setMinimumWidth(fields->sizeHint().width() + 120);
    auto *test = new QVBoxLayout;
    test->addWidget(mmSMTPTest, 1);
    test->addLayout(ButtonRow({btnTest}));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(fields, 0, Qt::AlignTop);
    layout->addLayout(test, 1);

    // Frame creation: no authentication and no secure connection until an object is shown.
    cbAuthType->setCurrentIndex(1);
    cbSecConn->setCurrentIndex(0);
    connect(cbSecConn, &QComboBox::currentIndexChanged, this, [this] { secureConnectionChanged(); });
    connect(btnTest, &QPushButton::clicked, this, [this] { TestEmailSettings(); });
}

TKSSMTPEmail *TfrEmailSettingsSMTP::smtp() const
{
    return dynamic_cast<TKSSMTPEmail *>(Email());
}

bool TfrEmailSettingsSMTP::IsValidEmailClass(const TKSCustomEmail &email) const
{
    return dynamic_cast<const TKSSMTPEmail *>(&email) != nullptr;
}

void TfrEmailSettingsSMTP::LoadGUIFromEmail()
{
    TKSSMTPEmail *email = smtp();
    if (!email)
        return;
    edUserEmail->setText(email->FromAddress());
    edSMTPServer->setText(email->Host());
    edSMTPPort->setText(email->Port() > 0 ? QString::number(email->Port()) : QString());
    const int auth = email->AuthType();
    cbAuthType->setCurrentIndex(auth == 0 ? 1 : auth == 1 ? 0 : -1);
    edAccount->setText(email->UserName());
    // A kept password stays where it is kept: the edit only says that there is one.
    edPassword->clear();
    edPassword->setModified(false);
    edPassword->setPlaceholderText(email->PasswordKept() ? tr("(kept)") : QString());
    cbSecConn->setEnabled(email->SecureConnectionAvailable());
    cbSecConn->setCurrentIndex(email->SecureConnectionType());
    // Tests from here include the sender's MX record.
    email->SetEnableVerifyMXRecord(true);
}

void TfrEmailSettingsSMTP::DoApplyGUIToEmail()
{
    TKSSMTPEmail *email = smtp();
    if (!email)
        return;
    email->SetFromAddress(edUserEmail->text());
    email->SetHost(edSMTPServer->text());
    email->SetPort(edSMTPPort->text().trimmed().toInt());
    email->SetAuthType(cbAuthType->currentIndex());
    email->SetUserName(edAccount->text());
    if (edPassword->isModified())
        email->SetPassword(edPassword->text());
    email->SetSecureConnectionType(cbSecConn->isEnabled() ? cbSecConn->currentIndex() : 0);
}

bool TfrEmailSettingsSMTP::AreRequiredFieldsSet(QString &ErrorMsg, QWidget *&Control)
{
    TfrEmailSettings::AreRequiredFieldsSet(ErrorMsg, Control);
    if (edUserEmail->text().trimmed().isEmpty()) {
        ErrorMsg = tr("Please provide a \"From E-mail\" address.");
        Control = edUserEmail;
    } else if (edSMTPServer->text().trimmed().isEmpty()) {
        ErrorMsg = tr("Please provide an Outgoing Mail Server.");
        Control = edSMTPServer;
    }
    return Control == nullptr;
}

bool TfrEmailSettingsSMTP::TestEmailSettings()
{
    TKSSMTPEmail *email = smtp();
    if (!email)
        return false;
    ApplyGUIToEmail();
    QString message;
    QWidget *control = nullptr;
    if (!AreRequiredFieldsSet(message, control)) {
        control->setFocus();
        MessagePresenter::instance().showError(this, message);
        return false;
    }
    QStringList lines;
    bool valid = false;
    {
        WaitCursorScope wait;
        valid = email->IsConnectionValid(lines);
    }
    mmSMTPTest->setPlainText(lines.join(u'\n'));
    return valid;
}

void TfrEmailSettingsSMTP::secureConnectionChanged()
{
    if (IsLoading())
        return;
    const QString port = edSMTPPort->text().trimmed();
    if (cbSecConn->currentIndex() == 0) {
        if (port.isEmpty() || port == u"465")
            edSMTPPort->setText(QStringLiteral("25"));
    } else if (port.isEmpty() || port == u"25") {
        edSMTPPort->setText(QStringLiteral("465"));
    }
}

#include "features/suppliers/ui/tfrtidewrgeneral.h"

#include "features/suppliers/ui/tidewiresessionsources.h"
#include "ui/formbuilder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int PasswordRow = 1;
constexpr int AccountRow = 2;

QToolButton *speedButton(QWidget *parent, const char *name, const QString &caption, const QString &hint = {})
{
    auto *button = Named(new QToolButton(parent), name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

TfrTidewrGeneral::TfrTidewrGeneral(QWidget *parent)
    : TfrBase(parent)
{
    setObjectName(QStringLiteral("frTidewrGeneral"));
    Label1 = Named(new QLabel(tr("Connect To:"), this), "Label1");
    cbProviders = Named(new QComboBox(this), "cbProviders");
    cbProviders->setEditable(false);
    lVendor = Named(new QLabel(this), "lVendor");
    lVendor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sbImportExistingRes = speedButton(this, "sbImportExistingRes", tr("Import existing reservation"),
                                      tr("Import existing reservation via confirmation number"));
    sbCreateReservation = speedButton(this, "sbCreateReservation", tr("Create new reservations"));
    sbSendItinerary = speedButton(this, "sbSendItinerary", tr("Send Itinerary"), tr("Send Itinerary"));
    sbSendItinerary->hide();

    GroupBox1 = Named(new QGroupBox(tr("Settings"), this), "GroupBox1");
    lUserName = Named(new QLabel(tr("User Name:"), GroupBox1), "lUserName");
    lPassword = Named(new QLabel(tr("Password:"), GroupBox1), "lPassword");
    lAccountNo = Named(new QLabel(tr("Account Number:"), GroupBox1), "lAccountNo");
    lAgencyCode = Named(new QLabel(tr("Agency Code: "), GroupBox1), "lAgencyCode");
    eUserName = Named(new QLineEdit(GroupBox1), "eUserName");
    ePassword = Named(new QLineEdit(GroupBox1), "ePassword");
    ePassword->setEchoMode(QLineEdit::Password);
    eAcctNo = Named(new QLineEdit(GroupBox1), "eAcctNo");
    eAgencyCode = Named(new QLineEdit(GroupBox1), "eAgencyCode");
    auto *settings = new QGridLayout(GroupBox1);
    settings->addWidget(lUserName, 0, 0);
    settings->addWidget(eUserName, 0, 1);
    settings->addWidget(lPassword, PasswordRow, 0);
    settings->addWidget(ePassword, PasswordRow, 1);
    settings->addWidget(lAccountNo, AccountRow, 0);
    settings->addWidget(eAcctNo, AccountRow, 1);
    settings->addWidget(lAgencyCode, 3, 0);
    settings->addWidget(eAgencyCode, 3, 1);

    auto *connectTo = new QHBoxLayout;
    connectTo->addWidget(Label1);
    connectTo->addWidget(cbProviders, 1);
    connectTo->addWidget(lVendor);
    auto *actions = new QHBoxLayout;
    actions->addWidget(sbImportExistingRes);
    actions->addWidget(sbCreateReservation);
    actions->addWidget(sbSendItinerary);
    actions->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(connectTo);
    layout->addLayout(actions);
    layout->addWidget(GroupBox1);
    layout->addStretch();

    // Picking a provider, as leaving the list, loads its login.
    connect(cbProviders, &QComboBox::activated, this, [this] { providerSelected(); });
    connect(eUserName, &QLineEdit::editingFinished, this, [this] { m_twUser.LoginName = eUserName->text(); });
    connect(ePassword, &QLineEdit::editingFinished, this, [this] { m_twUser.Password = ePassword->text(); });
    connect(eAcctNo, &QLineEdit::editingFinished, this, [this] {
        // On the duty-code row the box holds Misc.
        (m_dutyCodeRow ? m_twUser.Misc : m_twUser.AccountNo) = eAcctNo->text();
    });
    connect(eAgencyCode, &QLineEdit::editingFinished, this, [this] { m_twUser.Misc = eAgencyCode->text(); });
}

void TfrTidewrGeneral::DoOnCreateFrame()
{
    TfrBase::DoOnCreateFrame();
    if (!m_ownerForm)
        m_ownerForm = Owner();
}

void TfrTidewrGeneral::AddProvider(const QString &name, qint64 providerNo)
{
    cbProviders->addItem(name, providerNo);
}

qint64 TfrTidewrGeneral::SelectedProviderNo() const
{
    return cbProviders->currentIndex() < 0 ? 0 : cbProviders->currentData().toLongLong();
}

bool TfrTidewrGeneral::HidesAgencyCode(const QString &providerName, qint64 providerNo)
{
    static const QStringList names{QStringLiteral("Amadeus AgentNet VAX"), QStringLiteral("Amadeus AgentNet VAX - Dynamic"),
                                   QStringLiteral("CSA Travel Protection"), QStringLiteral("GOGO Worldwide Vacations"),
                                   QStringLiteral("Walt Disney Parks and Resorts")};
    return providerNo == 4 || providerNo == 11 || names.contains(providerName);
}

void TfrTidewrGeneral::providerSelected()
{
    GetTWUserForProvider();
    emit ProviderPicked(SelectedProviderNo(), cbProviders->currentText());
}

void TfrTidewrGeneral::placeAccountRow(bool onPasswordRow)
{
    auto *settings = static_cast<QGridLayout *>(GroupBox1->layout());
    settings->removeWidget(lAccountNo);
    settings->removeWidget(eAcctNo);
    const int row = onPasswordRow ? PasswordRow : AccountRow;
    settings->addWidget(lAccountNo, row, 0);
    settings->addWidget(eAcctNo, row, 1);
}

void TfrTidewrGeneral::GetTWUserForProvider()
{
    const qint64 providerNo = SelectedProviderNo();
    const QString name = cbProviders->currentText();
    const TidewireSessionSources sources = TidewireSessionSources::Current();
    m_twUser = TidewireUserRec();
    if (sources.loginDefaults)
        sources.loginDefaults(m_twUser, providerNo);
    const LoadingScope loading(*this);
    eUserName->setText(m_twUser.LoginName);
    ePassword->setText(m_twUser.Password);
    m_dutyCodeRow = name == QLatin1String("Amadeus Cruise");
    if (m_dutyCodeRow) {
        lAccountNo->setText(tr("Duty Code") + u':');
        eAcctNo->setText(m_twUser.Misc);
        lPassword->hide();
        ePassword->hide();
        lAgencyCode->hide();
        eAgencyCode->hide();
        placeAccountRow(true);
        return;
    }
    lAccountNo->setText(tr("Account Number") + u':');
    eAcctNo->setText(m_twUser.AccountNo);
    eAgencyCode->setText(m_twUser.Misc);
    lPassword->show();
    ePassword->show();
    placeAccountRow(false);
    const bool agencyCode = !HidesAgencyCode(name, providerNo);
    lAgencyCode->setVisible(agencyCode);
    eAgencyCode->setVisible(agencyCode);
}

TfmTidewireNewSession::TfmTidewireNewSession(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmTidewireNewSession"));
    setWindowTitle(tr("Tide Wire"));
    auto *pnlMain = Named(new QWidget(this), "pnlMain");
    auto *panel = new QVBoxLayout(pnlMain);
    panel->setContentsMargins(0, 0, 0, 0);
    m_frGeneral = new TfrTidewrGeneral(pnlMain);
    m_frGeneral->SetOwnerForm(this);
    panel->addWidget(m_frGeneral);
    m_frGeneral->DoOnCreateFrame();
    m_frGeneral->SetTWUser(m_twUser);
    m_frGeneral->sbImportExistingRes->hide();
    m_frGeneral->sbCreateReservation->hide();
    btnOK = NamedButton(this, "btnOK", tr("OK"));
    btnCancel = NamedButton(this, "btnCancel", tr("Cancel"));
    connect(btnOK, &QPushButton::clicked, this, &TfmTidewireNewSession::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlMain, 1);
    layout->addLayout(buttons);
}

void TfmTidewireNewSession::SetTWUser(const TidewireUserRec &user)
{
    m_twUser = user;
    m_frGeneral->SetTWUser(user);
}

void TfmTidewireNewSession::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // Selecting the first provider this way loads no login.
    if (m_frGeneral->cbProviders->count() > 0 && m_frGeneral->cbProviders->currentIndex() < 0)
        m_frGeneral->cbProviders->setCurrentIndex(0);
}

void TfmTidewireNewSession::accept()
{
    m_twUser.LoginName = m_frGeneral->eUserName->text();
    m_twUser.Password = m_frGeneral->ePassword->text();
    m_twUser.AccountNo = m_frGeneral->eAcctNo->text();
    m_twUser.Misc = m_frGeneral->eAgencyCode->text();
    TfmKSBase::accept();
}

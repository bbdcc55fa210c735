#include "shell/tfmautoupdates.h"

#include "features/settings/client/tdmvelorsettingsclient.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kFeatureCheck = 2062;
constexpr int kBetaMode = 2063;
constexpr int kNoFeatureCheckAtLogin = 2064;

/// A choice with its explanation indented below it.
QRadioButton *addChoice(QVBoxLayout *layout, QWidget *parent, const QString &name, const QString &caption,
                        const QString &explanation, QList<QWidget *> *explanations = nullptr)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    auto *label = new QLabel(explanation, parent);
    label->setObjectName(QStringLiteral("lb") + name.mid(2));
    label->setWordWrap(true);
    label->setContentsMargins(22, 0, 0, 6);
    layout->addWidget(button);
    layout->addWidget(label);
    if (explanations)
        explanations->append(label);
    return button;
}

} // namespace

TfmAutoUpdates::TfmAutoUpdates(TdmVelorSettingsClient &settings, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_settings(settings)
    , m_gbAutoUpdateOptions(new QGroupBox(tr("Auto Updates For Feature Enhancements (minor updates, no database changes)"), this))
    , m_gbBetaOptions(new QGroupBox(tr("Beta Options"), this))
    , m_btnOk(new QPushButton(tr("OK"), this))
    , m_btnCancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("TfmAutoUpdates"));
    setWindowTitle(tr("Auto Updates"));
    m_gbAutoUpdateOptions->setObjectName(QStringLiteral("gbAutoUpdateOptions"));
    m_gbBetaOptions->setObjectName(QStringLiteral("gbBetaOptions"));
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnOk->setDefault(true);

    auto *updates = new QVBoxLayout(m_gbAutoUpdateOptions);
    m_rbAlwaysCheck = addChoice(updates, m_gbAutoUpdateOptions, QStringLiteral("rbAlwaysCheck"),
        tr("Always check for updates at log in (recommended)"),
        tr("This agency and individual users will be prompted at log in each time Feature Enhancement updates "
           "become available. Individuals will be given the option to download and install updates or snooze them."));
    m_rbNeverCheck = addChoice(updates, m_gbAutoUpdateOptions, QStringLiteral("rbNeverCheck"),
        tr("DO NOT check for Feature Enhancement updates at log in. This agency will update manually at their "
           "discretion (not recommended)."),
        tr("This agency will rely on announcments for the latest updates and perform updates manually. Users will "
           "continue to receive notification of maintenance fixes."));
    auto *beta = new QVBoxLayout(m_gbBetaOptions);
    m_rbNoBeta = addChoice(beta, m_gbBetaOptions, QStringLiteral("rbNoBeta"),
        tr("Receive featured enhancements upon public release, no Beta testing."),
        tr("Users will only be prompted when Feature Enhancements are available. Users will not see prompts for Beta "
           "testing."));
    m_rbAllowOptInBeta = addChoice(beta, m_gbBetaOptions, QStringLiteral("rbAllowOptInBeta"),
        tr("Allow individual users to opt-in as Beta testers."),
        tr("Individual users will be prompted at log in to download and install Beta udpates including all Feature "
           "Enancement updates. However, they may choose not to be Beta testers."));
    m_rbMandatoryBeta = addChoice(beta, m_gbBetaOptions, QStringLiteral("rbMandatoryBeta"),
        tr("Require all users to become Beta testers."),
        tr("All users will be prompted at log in to download and install Beta updates including all Feature "
           "Enhancement updates."));
    m_rbAlwaysCheck->setChecked(true);
    m_rbNoBeta->setChecked(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_gbAutoUpdateOptions);
    layout->addWidget(m_gbBetaOptions);
    layout->addLayout(buttons);

    for (QRadioButton *button : {m_rbAlwaysCheck, m_rbNeverCheck, m_rbNoBeta, m_rbAllowOptInBeta, m_rbMandatoryBeta})
        connect(button, &QRadioButton::clicked, this, [this] {
            m_clicked = true;
            enableBeta();
        });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { save(); });
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    LoadSettings();
}

void TfmAutoUpdates::LoadSettings()
{
    const QString beta = m_settings.GetVelorSettingsValue(kBetaMode, QStringLiteral("N")).left(1);
    (beta == QLatin1String("Y") ? m_rbMandatoryBeta : beta == QLatin1String("O") ? m_rbAllowOptInBeta : m_rbNoBeta)
        ->setChecked(true);
    (m_settings.GetVelorSettingsValue(kNoFeatureCheckAtLogin, QStringLiteral("N")) == QLatin1String("N")
         ? m_rbAlwaysCheck
         : m_rbNeverCheck)
        ->setChecked(true);
    enableBeta();
}

void TfmAutoUpdates::showEvent(QShowEvent *event)
{
    LoadSettings();
    TfmKSBase::showEvent(event);
}

void TfmAutoUpdates::enableBeta()
{
    // The Beta choices matter only while users are prompted for feature updates.
    m_gbBetaOptions->setEnabled(m_rbAlwaysCheck->isChecked());
}

void TfmAutoUpdates::save()
{
    try {
        if (m_clicked) {
            if (m_rbAlwaysCheck->isChecked()) {
                m_settings.ModifyVelorSettings(kNoFeatureCheckAtLogin, QStringLiteral("N"), true);
                m_settings.ModifyVelorSettings(kFeatureCheck, QStringLiteral("Y"), true);
                m_settings.ModifyVelorSettings(kBetaMode,
                                               m_rbMandatoryBeta->isChecked()    ? QStringLiteral("Y")
                                               : m_rbAllowOptInBeta->isChecked() ? QStringLiteral("O")
                                                                                 : QStringLiteral("N"),
                                               true);
            } else {
                m_settings.ModifyVelorSettings(kNoFeatureCheckAtLogin, QStringLiteral("Y"), true);
            }
        }
        accept();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}

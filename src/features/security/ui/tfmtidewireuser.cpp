/*
 * Builds a dialog for a provider, user name, password, account number and one further value, and
 * fits the fields to the chosen provider. Choosing a provider runs EnableProvFields, which sets
 * the captions, the enabled state and the kind of the last box, and then markChanged, which
 * enables OK. Edits to the other fields go straight to markChanged. The m_adjusting flag keeps the
 * form's own rearranging from counting as an edit, and showEvent starts the tracking afresh, so
 * values filled in before the dialog appears don't count either.
 */
#include "features/security/ui/tfmtidewireuser.h"

#include "features/security/ui/okcancelrow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The travel-protection provider is known by the web domain its list caption ends in; none until set.
QString &travelProtectionDomain()
{
    // One value shared by all instances of the dialog; a change takes effect the next time
    // EnableProvFields runs.
    static QString domain;
    return domain;
}

struct Fields
{
    bool userName;
    bool password;
    bool accountNo;
    bool misc;
};

// Matches the whole caption, case included, unlike the domain test in EnableProvFields.
bool oneOf(const QString &caption, std::initializer_list<const char *> captions)
{
    for (const char *candidate : captions) {
        if (caption == QLatin1String(candidate))
            return true;
    }
    return false;
}

} // namespace

TfmTidewireUser::TfmTidewireUser(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmTidewireUser"));
    setWindowTitle(tr("Tide Wire User"));
    m_provider = new QComboBox(this);
    m_provider->setObjectName(QStringLiteral("cbProvider"));
    m_userName = new QLineEdit(this);
    m_userName->setObjectName(QStringLiteral("eUserName"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("ePassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_accountNo = new QLineEdit(this);
    m_accountNo->setObjectName(QStringLiteral("eAccountNo"));
    m_misc = new QComboBox(this);
    m_misc->setObjectName(QStringLiteral("cbMisc"));
    m_misc->setEditable(true);
    m_lUserName = new QLabel(this);
    m_lPassword = new QLabel(this);
    m_lAccountNo = new QLabel(this);
    m_lMisc = new QLabel(this);
    auto *form = new QFormLayout;
    form->addRow(tr("Tide Wire Provider"), m_provider);
    form->addRow(m_lUserName, m_userName);
    form->addRow(m_lPassword, m_password);
    form->addRow(m_lAccountNo, m_accountNo);
    form->addRow(m_lMisc, m_misc);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    m_ok = AddOkCancelRow(this, layout).ok;

    connect(m_ok, &QPushButton::clicked, this, &TfmTidewireUser::accept);
    // Connected only now because markChanged uses m_ok.
    for (QLineEdit *edit : {m_userName, m_password, m_accountNo})
        connect(edit, &QLineEdit::textChanged, this, &TfmTidewireUser::markChanged);
    connect(m_misc, &QComboBox::currentTextChanged, this, &TfmTidewireUser::markChanged);
    connect(m_provider, &QComboBox::currentIndexChanged, this, [this] {
        EnableProvFields();
        markChanged();
    });
    // The labels were created without text, and this first call gives them their captions.
    EnableProvFields();
}

TfmTidewireUser::~TfmTidewireUser() = default;

void TfmTidewireUser::SetTravelProtectionDomain(const QString &domain)
{
    travelProtectionDomain() = domain;
}

void TfmTidewireUser::markChanged()
{
    if (m_adjusting)
        return;
    m_changed = true;
    m_ok->setEnabled(true);
}

// Resets everything to the general layout first, so nothing from the previous provider remains,
// then applies the first case that matches. Numbers are tested before captions: a provider
// numbered 4 gets user name and account number whatever its caption.
void TfmTidewireUser::EnableProvFields()
{
    // Restoring the earlier value rather than false keeps an outer adjustment protected.
    const bool wasAdjusting = m_adjusting;
    m_adjusting = true;
    // Must be read before clear(), which would lose it.
    const QString typed = m_misc->currentText();
    m_lMisc->setText(tr("Agency Code"));
    m_misc->clear();
    m_misc->setEditable(true);
    m_misc->setEditText(typed);
    m_lUserName->setText(tr("User Name"));
    m_lPassword->setText(tr("Password"));
    m_lAccountNo->setText(tr("Account Number"));

    // With nothing selected the number is 0, which matches no numbered case.
    const qint64 number = m_provider->currentIndex() < 0 ? 0 : m_provider->currentData().toLongLong();
    const QString caption = m_provider->currentText();
    Fields fields{true, true, true, true};
    if (number == 4) {
        fields = {true, false, true, false};
    } else if (number == 6 || number == 13) {
        fields = {true, true, true, false};
    } else if (number == 11) {
        fields = {false, false, true, false};
    } else if (number == 12) {
        // An unset domain has to be ruled out first, as every caption ends with an empty string.
        fields = {true, true, false, false};
    } else if (number == 14
               || (!travelProtectionDomain().isEmpty()
                   && caption.endsWith(travelProtectionDomain(), Qt::CaseInsensitive))) {
        fields = {false, false, true, true};
        m_lMisc->setText(tr("Account Type"));
        m_misc->setEditable(false);
        m_misc->addItems({QStringLiteral("ACCAM"), QStringLiteral("CLIA"), QStringLiteral("IATA"), QStringLiteral("ARC")});
        // "IATA" selects index 2; text not in the list gives -1, which leaves the box without a
        // selection instead of on the first entry.
        m_misc->setCurrentIndex(m_misc->findText(typed));
    } else if (caption == QLatin1String("Amadeus Cruise")) {
        fields = {true, false, false, true};
        m_lUserName->setText(tr("Agent Sign"));
        m_lMisc->setText(tr("Duty Code"));
    } else if (oneOf(caption, {"Amadeus AgentNet VAX", "Amadeus AgentNet VAX - Dynamic", "CSA Travel Protection",
                               "GOGO Worldwide Vacations", "Walt Disney Parks and Resorts"})) {
        fields = {true, true, true, false};
    }
    // A disabled field keeps its content.
    const auto enable = [](QLabel *label, QWidget *field, bool on) {
        label->setEnabled(on);
        field->setEnabled(on);
    };
    enable(m_lUserName, m_userName, fields.userName);
    enable(m_lPassword, m_password, fields.password);
    enable(m_lAccountNo, m_accountNo, fields.accountNo);
    enable(m_lMisc, m_misc, fields.misc);
    m_adjusting = wasAdjusting;
}

void TfmTidewireUser::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimized window, and
    // must not discard the changed state.
    if (event->spontaneous())
        return;
    m_changed = false;
    m_ok->setEnabled(false);
}

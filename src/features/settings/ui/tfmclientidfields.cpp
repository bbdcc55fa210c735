/*
 * Shows two ID formats and two display switches from the global settings and writes them back on
 * OK. The constructor builds and fills the controls, and only then connects their change signals,
 * because those signals enable OK. Pressing OK first asks hidingRefusal whether a mandatory ID
 * would be hidden; only an empty answer leads to save. Saving changes the format objects inside
 * the global settings, passes their string form and the two switches to the settings client, and
 * drops the open query windows last.
 */
#include "features/settings/ui/tfmclientidfields.h"

#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "features/settings/client/tfieldformatsettings.h"
#include "platform/exception.h"
#include "ui/editcontrols.h"
#include "ui/formbuilder.h"
#include "ui/kspenviron.h"
#include "ui/mainmanagerwindow.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Whether a rule of individual or commercial profiles makes `field` mandatory.
bool requiredForClients(TdmProfileMandatoryClient &rules, ProfField field)
{
    for (const TProfType type : {TProfType::ptIndividual, TProfType::ptCommercial}) {
        if (ManditoryFields::IsMandatory(rules.GetProfMandatory(type).Flag(field)))
            return true;
    }
    return false;
}

void showFormat(const TFieldFormatSettings &format, QComboBox *type, QLineEdit *maxLength)
{
    type->setCurrentIndex(format.FormatType);
    maxLength->setText(QString::number(format.MaxLength));
}

void takeFormat(TFieldFormatSettings &format, const QComboBox *type, const QLineEdit *maxLength)
{
    // The combo index is stored as it is, so the order of the items added in buildIDGroup is part
    // of the stored format; inserting a type in the middle would shift the meaning of stored
    // values.
    format.FormatType = type->currentIndex();
    format.MaxLength = TfmClientIDFields::MaxLengthOf(maxLength->text());
}

} // namespace

TfmClientIDFields::TfmClientIDFields(const Sources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmClientIDFields"));
    setWindowTitle(tr("Membership ID Fields"));
    m_profGroup = buildIDGroup(tr("Membership ID"), "gbProfID", m_profType, "cbProfIDFieldType", m_profMaxLen,
                               "edProfIDMaxLen");
    m_travGroup = buildIDGroup(tr("Associate ID"), "gbTravID", m_travType, "cbTravIDFieldType", m_travMaxLen,
                               "edTravIDMaxLen");
    m_dispMembership = Named(new QCheckBox(tr("Display Membership ID")), "ckDispMembershipId");
    m_dispAssociate = Named(new QCheckBox(tr("Display Associate ID")), "ckDispAssociateId");
    m_ok = NamedButton(this, "btnOK", tr("OK"));
    m_ok->setDefault(true);
    m_cancel = NamedButton(this, "btnCancel", tr("Cancel"));
    connect(m_ok, &QPushButton::clicked, this, &TfmClientIDFields::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_profGroup);
    layout->addWidget(m_travGroup);
    layout->addWidget(m_dispMembership);
    layout->addWidget(m_dispAssociate);
    layout->addStretch();
    layout->addLayout(ButtonRow({m_ok, m_cancel}));

    showSettings();
    if (m_sources.syncCopy)
        SetReadOnlyMode(true);
    // Filling the controls counts as a change for a connected signal, so OK is switched off and
    // the signals are connected only once the stored values are in place. On a synchronised copy
    // nothing is connected and OK stays off.
    m_ok->setEnabled(false);
    enableOkOnChanges();
}

TfmClientIDFields::~TfmClientIDFields() = default;

int TfmClientIDFields::MaxLengthOf(const QString &typed)
{
    bool ok = false;
    // The C locale makes the point the decimal separator whatever the user's locale is, matching
    // the validator in buildIDGroup. Text that is no number, such as an empty field or a lone
    // point, gives 0, and so does a negative number.
    const double length = QLocale::c().toDouble(typed.trimmed(), &ok);
    if (!ok || !std::isfinite(length) || length < 0)
        return 0;
    // Adding a half before floor rounds half up: 12.5 becomes floor(13.0) = 13, and 12.49 becomes
    // floor(12.99) = 12.
    return int(std::floor(length + 0.5));
}

QGroupBox *TfmClientIDFields::buildIDGroup(const QString &title, const char *groupName, QComboBox *&type,
                                           const char *typeName, QLineEdit *&maxLength, const char *maxLengthName)
{
    QGroupBox *group = TitledGroup(title, QLatin1String(groupName));
    // The item index is the stored format type.
    type = Named(new QComboBox, typeName);
    type->addItems({tr("None"), tr("Letters and Numbers Only"), tr("Letters Only"), tr("Numbers Only")});
    maxLength = Named(new QLineEdit, maxLengthName);
    // Up to four digits and an optional fraction can be typed, which bounds what MaxLengthOf
    // returns: 9999.5 gives 10000. The edit is the validator's parent and deletes it.
    maxLength->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}([.]\\d*)?")), maxLength));
    maxLength->setAlignment(Qt::AlignRight);
    maxLength->setMaximumWidth(90);
    FieldRowBuilder(group).row(tr("Format Type"), type).row(tr("Max Length"), maxLength);
    return group;
}

void TfmClientIDFields::showSettings()
{
    TKSGlobalSettings &globals = *m_sources.globals;
    showFormat(globals.ProfileIDSettings(), m_profType, m_profMaxLen);
    showFormat(globals.TravelerIDSettings(), m_travType, m_travMaxLen);
    m_dispMembership->setChecked(globals.DisplayMembershipId());
    m_dispAssociate->setChecked(globals.DisplayAssociateId());
}

void TfmClientIDFields::enableOkOnChanges()
{
    if (m_sources.syncCopy)
        return;
    // A change signal from one of these six controls enables OK, and putting the old value back
    // does not disable it again.
    for (QWidget *control : std::initializer_list<QWidget *>{m_profType, m_profMaxLen, m_travType, m_travMaxLen,
                                                              m_dispMembership, m_dispAssociate})
        EditControls::ConnectChanged(control, this, [this] { m_ok->setEnabled(true); });
}

void TfmClientIDFields::SetColors(const QColor &color)
{
    colorOwnedEdits(color);
}

void TfmClientIDFields::SetControlsEnabled(bool enabled)
{
    setOwnedEditsReadOnly(!enabled);
}

QString TfmClientIDFields::hidingRefusal() const
{
    const TKSGlobalSettings &globals = *m_sources.globals;
    // Only a change from shown to hidden is tested. An ID whose stored switch is already off can
    // stay off even when a rule makes it mandatory. If both IDs are being hidden and both are
    // mandatory, only the membership message is returned.
    const bool hidingMembership = globals.DisplayMembershipId() && !m_dispMembership->isChecked();
    const bool hidingAssociate = globals.DisplayAssociateId() && !m_dispAssociate->isChecked();
    if (hidingMembership && requiredForClients(*m_sources.rules, ProfField::ProfileID))
        return tr("Cannot hide Membership ID. Mandatory field is set.");
    if (hidingAssociate && requiredForClients(*m_sources.rules, ProfField::TravelerID))
        return tr("Cannot hide Associate ID. Mandatory field is set.");
    return {};
}

void TfmClientIDFields::save()
{
    TKSGlobalSettings &globals = *m_sources.globals;
    // These are references into the global settings, so takeFormat changes the settings in memory.
    // GetAsString has to run after it, or the old format would be stored.
    TFieldFormatSettings &membership = globals.ProfileIDSettings();
    TFieldFormatSettings &associate = globals.TravelerIDSettings();
    takeFormat(membership, m_profType, m_profMaxLen);
    takeFormat(associate, m_travType, m_travMaxLen);
    VelorSettingsValues &values = m_sources.settings->Values();
    values.profileIDSettings = membership.GetAsString();
    values.travelerIDSettings = associate.GetAsString();
    values.displayMembershipId = m_dispMembership->isChecked();
    values.displayAssociateId = m_dispAssociate->isChecked();
    m_sources.settings->ClientIDs_Save();
    MainManagerWindow::FreeOpenQueryForms();
}

void TfmClientIDFields::okClicked()
{
    if (m_sources.syncCopy) {
        reject();
        return;
    }
    // Refused or failed, the dialog closes after telling why.
    try {
        // The refusal is worked out inside the try block because it reads the mandatory rules: an
        // Exception from there is shown like one from the save and does not leave the slot.
        const QString refusal = hidingRefusal();
        if (!refusal.isEmpty()) {
            MessagePresenter::instance().showError(this, refusal);
            reject();
            return;
        }
        save();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
        reject();
        return;
    }
    accept();
}

/*
 * Edits the agency's communication defaults: two dialling codes, five descriptions and four
 * marketing permissions. The build methods create the controls and put the drop-downs into
 * m_permissions, which showSettings, showEditable, layOutWarning and Validate then read, so no
 * slot may be empty once these run. A change of a drop-down runs layOutWarning, which shows or
 * hides the warning and adapts the height. Validate does the storing and refuses it on a
 * synchronised copy, while the country code is checked separately when the focus leaves its field.
 */
#include "features/settings/ui/tfmcommdefs.h"

#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "ui/editcontrols.h"
#include "ui/formbuilder.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

QLineEdit *namedEdit(const char *objectName)
{
    return Named(new QLineEdit, objectName);
}

// The stored permission is the position of the chosen entry.
QString permissionText(const QComboBox *dropDown)
{
    // An empty selection has index -1 and is stored as "0", the entry that does not allow
    // marketing.
    return QString::number(std::max(0, dropDown->currentIndex()));
}

} // namespace

TfmCommDefs::TfmCommDefs(const Sources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmCommDefs"));
    setWindowTitle(tr("Communication Defaults"));
    m_warning = Named(new QLabel(tr("Due to changing regulations around privacy, it's recommended that you allow your "
                                    "clients to opt in to marketing rather than opt out.")),
                      "lbWarning");
    m_warning->setWordWrap(true);
    m_warning->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_warning);
    layout->addWidget(buildCodes());
    layout->addWidget(buildRecordDefaults(), 1);
    m_ok = NamedButton(this, "bOK", tr("OK"));
    m_ok->setDefault(true);
    m_cancel = NamedButton(this, "bCancel", tr("Cancel"));
    connect(m_ok, &QPushButton::clicked, this, &TfmCommDefs::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(ButtonRow({m_ok, m_cancel}));

    // Selecting an allowing entry here already runs layOutWarning, so this must come after both
    // build methods and after the layout has been set.
    showSettings();
    showEditable(!m_sources.syncCopy);
    // The size without the warning, which layOutWarning() then enlarges; the warning wraps in that width.
    adjustSize();
    setMinimumWidth(width());
    // Called directly because loading may have changed no drop-down: with all four left at index
    // 0, no signal was sent and the warning was not laid out.
    layOutWarning();
    m_countryCode->installEventFilter(this);
}

TfmCommDefs::~TfmCommDefs() = default;

QWidget *TfmCommDefs::buildCodes()
{
    auto *codes = new QWidget;
    auto *grid = new QGridLayout(codes);
    grid->setContentsMargins(0, 0, 0, 0);
    m_countryCode = namedEdit("edCC");
    m_areaCode = namedEdit("edAC");
    grid->addWidget(Named(new QLabel(tr("Default Country Code")), "lbCC"), 0, 0);
    grid->addWidget(m_countryCode, 0, 1);
    grid->addWidget(Named(new QLabel(tr("Default Area Code")), "lbAC"), 1, 0);
    grid->addWidget(m_areaCode, 1, 1);
    grid->setColumnStretch(2, 1);
    return codes;
}

QWidget *TfmCommDefs::buildRecordDefaults()
{
    QGroupBox *records = TitledGroup(tr("Default Communication Settings for New Communication Records"),
                                     QStringLiteral("gbNewRecords"));
    auto *kinds = new QVBoxLayout(records);
    m_phone = namedEdit("edPhone");
    m_fax = namedEdit("edFAX");
    m_web = namedEdit("edWeb");
    m_email = namedEdit("edEmail");
    m_socialMedia = namedEdit("edSocialMedia");
    // Each entry makes one group box. The web site has no marketing permission, so its null
    // pointer leaves out the second row.
    const struct
    {
        QString title;
        const char *groupName;
        QLineEdit *description;
        QComboBox *permission;
    } made[] = {
        {tr("Phone"), "gbPhone", m_phone, permissionDropDown(PhonePermission, "cbPhoneAllowMarkPerm")},
        {tr("FAX"), "gbFAX", m_fax, permissionDropDown(FaxPermission, "cbFAXAllowMarkPerm")},
        {tr("Web Site"), "gbWeb", m_web, nullptr},
        {tr("E-mail"), "gbEmail", m_email, permissionDropDown(EmailPermission, "cbEmailAllowMarkPerm")},
        {tr("Social Media"), "gbSocialMedia", m_socialMedia,
         permissionDropDown(SocialMediaPermission, "cbSocialMediaAllowMarkPerm")},
    };
    for (const auto &kind : made) {
        QGroupBox *group = TitledGroup(kind.title, QLatin1String(kind.groupName));
        FieldRowBuilder rows(group);
        rows.row(tr("Default Description"), kind.description);
        if (kind.permission)
            rows.row(kind.permission);
        kinds->addWidget(group);
    }
    return records;
}

QComboBox *TfmCommDefs::permissionDropDown(PermissionKind kind, const char *objectName)
{
    auto *dropDown = Named(new QComboBox, objectName);
    // The items go in before the signal is connected. Adding the first item to an empty combo box
    // selects it and emits currentIndexChanged, and layOutWarning would then read slots of
    // m_permissions that are still null.
    dropDown->addItems({tr("Not allow Marketing Permission (unchecked)"), tr("Allow Marketing Permission (checked)")});
    connect(dropDown, &QComboBox::currentIndexChanged, this, [this] { layOutWarning(); });
    m_permissions[size_t(kind)] = dropDown;
    return dropDown;
}

void TfmCommDefs::showSettings()
{
    const TKSGlobalSettings &agency = *m_sources.agency;
    // The values must stand in the order of PermissionKind, as the loop uses one index for both
    // arrays. Only a stored 1 selects the allowing entry; 0 or another value selects the first.
    const int allowed[PermissionKinds] = {agency.DefPhoneMarkPerm(), agency.DefFAXMarkPerm(),
                                          agency.DefEmailMarkPerm(), agency.DefSocialMediaMarkPerm()};
    for (int kind = 0; kind < PermissionKinds; ++kind)
        m_permissions[size_t(kind)]->setCurrentIndex(allowed[kind] == 1 ? 1 : 0);
    m_countryCode->setText(agency.DefCountryCode());
    m_areaCode->setText(agency.DefAreaCode());
    m_phone->setText(agency.GlobalDefPhoneDesc());
    m_fax->setText(agency.GlobalDefFAXDesc());
    m_email->setText(agency.GlobalDefEmailDesc());
    m_web->setText(agency.GlobalDefWebDesc());
    m_socialMedia->setText(agency.GlobalDefSocialMediaDesc());
}

void TfmCommDefs::showEditable(bool editable)
{
    const QList<QWidget *> edits{m_countryCode, m_areaCode, m_phone, m_fax, m_email, m_web, m_socialMedia};
    EditControls::SetBackgrounds(edits, editable ? UnchangedColor() : ReadOnlyColor());
    for (QWidget *edit : edits)
        EditControls::SetReadOnly(edit, !editable);
    // A combo box has no read-only state of its own, so it is disabled instead.
    for (QComboBox *dropDown : m_permissions)
        dropDown->setEnabled(editable);
    // Nothing of the defaults may be stored on a synchronised copy.
    m_ok->setEnabled(editable);
}

void TfmCommDefs::layOutWarning()
{
    bool anyAllowed = false;
    for (const QComboBox *dropDown : m_permissions)
        anyAllowed = anyAllowed || dropDown->currentIndex() == 1;
    m_warning->setVisible(anyAllowed);
    // The form takes the height its layout needs at its width: it grows by the warning's lines and the
    // spacing above the codes, and gives them back when the warning hides.
    QLayout &rows = *layout();
    // The layout has to take in the changed visibility before it is asked for a size. A wrapped
    // label makes the height depend on the width, hence totalHeightForWidth; when nothing in the
    // layout does so, the plain size hint serves.
    rows.activate();
    resize(width(), rows.hasHeightForWidth() ? rows.totalHeightForWidth(width()) : rows.totalSizeHint().height());
}

// A spontaneous show event comes from the window system, for example when a minimised window is
// restored. It is passed over, so the height is worked out anew only when the program shows the
// form.
void TfmCommDefs::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // Before the window is shown its width is not yet the one the platform gives it.
    if (!event->spontaneous())
        layOutWarning();
}

bool TfmCommDefs::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_countryCode && event->type() == QEvent::FocusOut) {
        // Leaving for another field of the form is checked; the window losing the focus is not, nor OK and
        // Cancel taking it (the code is stored as typed). Checked once the focus has settled where it went.
        const QWidget *next = QApplication::focusWidget();
        if (next && next->window() == this && next != m_ok && next != m_cancel)
            QMetaObject::invokeMethod(this, &TfmCommDefs::checkCountryCode, Qt::QueuedConnection);
    }
    // The event goes on to the base class in either case, so the edit still handles its own loss
    // of focus.
    return TfmKSBase::eventFilter(watched, event);
}

void TfmCommDefs::checkCountryCode()
{
    // The call was queued, so the dialog may have closed in the meantime; then no message appears.
    // "044" is refused, while "44" and an empty field pass.
    if (!isVisible() || !m_countryCode->text().startsWith(u'0'))
        return;
    MessagePresenter::instance().showError(this, tr("Country Code cannot start with 0."));
    m_countryCode->setFocus();
}

bool TfmCommDefs::Validate()
{
    // OK is disabled on a synchronised copy, and returning here also keeps a call by another route
    // from writing.
    if (m_sources.syncCopy)
        return false;
    const std::pair<int, QString> writes[] = {
        {32, m_areaCode->text()},
        {33, m_countryCode->text()},
        {2025, m_phone->text()},
        {2018, m_fax->text()},
        {2016, m_email->text()},
        {2029, m_web->text()},
        {2055, m_socialMedia->text()},
        {2041, permissionText(m_permissions[PhonePermission])},
        {2042, permissionText(m_permissions[FaxPermission])},
        {2043, permissionText(m_permissions[EmailPermission])},
        {2057, permissionText(m_permissions[SocialMediaPermission])},
    };
    // One apply for all of them: only the last write saves, then the settings reload.
    const size_t last = std::size(writes) - 1;
    // Eleven entries make last 10, so the final argument is true for the social media permission
    // and false for the ten before it. An entry appended to the list takes over the saving write
    // without a change here.
    for (size_t i = 0; i <= last; ++i)
        m_sources.settings->ModifyVelorSettings(writes[i].first, writes[i].second, i == last);
    return true;
}

// Field behaviour of the quick entry: values derived while typing, the ID
// format filters, the phone and e-mail helpers, the zip look-up, the list
// reloads after the list editor, the date checks before a page is left and
// the summary's panel and double click.
#include "features/profiles/ui/tfmprofquickentrydsp.h"

#include "features/profiles/ui/quickentrytravelerlink.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/ui/partialdateedits.h"
#include "features/profiles/ui/tfrprofquickentrycomm.h"
#include "features/profiles/ui/tfrprofquickentrymisc.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/tnewprofiledefaults.h"
#include "ui/validateballoonhint.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tfieldformatsettings.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/smartcapedit.h"
#include "util/dateroutines.h"
#include "util/lookupstring.h"
#include "util/phonenumberfuncs.h"
#include "util/stringfuncs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

/// Copy, backspace, return, paste and undo reach the ID edits unchecked.
bool passThroughKey(const QString &text)
{
    if (text.size() != 1)
        return text.isEmpty();
    const ushort code = text.at(0).unicode();
    return code == 3 || code == 8 || code == 13 || code == 22 || code == 26;
}

QString lettersAndDigits(const QString &text, int maxLength)
{
    return StringFuncs::AlphaNumericOnly(text).left(maxLength).toUpper();
}

} // namespace

QString TfmProfQuickEntryDSP::GetPhoneNum(const QString &cc, const QString &ac, const QString &phoneNumber,
                                          const QString &defaultCC, const QString &defaultAC)
{
    return QuickEntryPhoneText(cc, ac, phoneNumber, defaultCC, defaultAC);
}

void TfmProfQuickEntryDSP::connectFieldBehaviour()
{
    connect(edFirstName, &QLineEdit::textChanged, this, &TfmProfQuickEntryDSP::nameChanged);
    connect(edLastName, &QLineEdit::textChanged, this, &TfmProfQuickEntryDSP::nameChanged);
    connect(edProfileName, &QLineEdit::textChanged, this, &TfmProfQuickEntryDSP::profileNameChanged);
    connect(cbCourtesyTitle, &QComboBox::currentTextChanged, this, &TfmProfQuickEntryDSP::courtesyTitleChanged);
    TfrProfQuickEntryComm *comm = Comm();
    connect(comm->edNumberPhone, &QLineEdit::textChanged, this, &TfmProfQuickEntryDSP::profilePhoneChanged);
    connect(comm->edCCPhone, &QLineEdit::textChanged, this, &TfmProfQuickEntryDSP::phoneOrAgentChanged);
    connect(comm->edACPhone, &QLineEdit::textChanged, this, &TfmProfQuickEntryDSP::phoneOrAgentChanged);
    TfrProfQuickEntryMisc *misc = Misc();
    connect(misc->cbPrimaryAgent, &QLineEdit::textChanged, this, &TfmProfQuickEntryDSP::phoneOrAgentChanged);
    connect(misc->cbPrimaryAgent, &TVLBaseComboEdit::OnValueChanged, this, &TfmProfQuickEntryDSP::PrimaryAgentChanged);
    for (QLineEdit *id : {edTravAssID, static_cast<QLineEdit *>(misc->edMemID)})
        id->installEventFilter(this);
    connect(edTravAssID, &QLineEdit::textChanged, this, [this] {
        idChanged(edTravAssID, m_captions.value(QStringLiteral("lbTravAssID"))->text(),
                  Context().globalSettings ? &Context().globalSettings->TravelerIDSettings() : nullptr);
        m_travelerLink->Forget();
    });
    connect(misc->edMemID, &QLineEdit::textChanged, this, [this] {
        idChanged(Misc()->edMemID, LookupString(QStringLiteral("MEMBERSHIPID"), QStringLiteral("Membership ID")),
                  Context().globalSettings ? &Context().globalSettings->ProfileIDSettings() : nullptr);
    });
    connect(edTravCC, &QLineEdit::textChanged, this, [this] { m_travelerLink->Forget(); });
    connect(edTravEmail, &QLineEdit::textChanged, this, [this] {
        m_travelerLink->Forget();
        m_travelEmailChanged = true;
    });
    edTravEmail->installEventFilter(this);
    gbEmergency->findChild<QLineEdit *>(QStringLiteral("edEmergncPhone"))->installEventFilter(this);
    connect(cbZip, &QComboBox::currentTextChanged, this, &TfmProfQuickEntryDSP::zipChanged);
}

bool TfmProfQuickEntryDSP::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == edTravAssID)
            return idKeyPress(edTravAssID, m_captions.value(QStringLiteral("lbTravAssID"))->text(),
                              Context().globalSettings ? &Context().globalSettings->TravelerIDSettings() : nullptr, key);
        if (m_misc && watched == m_misc->edMemID)
            return idKeyPress(m_misc->edMemID, LookupString(QStringLiteral("MEMBERSHIPID"), QStringLiteral("Membership ID")),
                              Context().globalSettings ? &Context().globalSettings->ProfileIDSettings() : nullptr, key);
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == edTravEmail)
            travelEmailExit();
        else if (watched->objectName() == QLatin1String("edEmergncPhone"))
            emergencyPhoneExit();
    }
    return TfmBaseProfile::eventFilter(watched, event);
}

bool TfmProfQuickEntryDSP::idKeyPress(QLineEdit *edit, const QString &caption, const TFieldFormatSettings *rule,
                                      QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        FreeValidateHint(edit);
        return false;
    }
    QString text = event->text();
    if (passThroughKey(text) || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Copy)
        || event->matches(QKeySequence::Undo))
        return false;
    if (text.size() == 1 && text.at(0) >= u'a' && text.at(0) <= u'z')
        text = text.toUpper();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int length = edit->hasSelectedText() ? edit->selectedText().size() : 0;
    const QString candidate = edit->text().left(start) + text + edit->text().mid(start + length);
    if (rule && !ShowValidateHint(edit, caption, rule->GetValidateStr(candidate).trimmed()))
        return true;
    // Typed here so that a lower-case letter arrives as its capital.
    edit->insert(text);
    return true;
}

void TfmProfQuickEntryDSP::idChanged(QLineEdit *edit, const QString &caption, const TFieldFormatSettings *rule)
{
    if (LoadingRecord() > 0)
        return;
    if (!edit->text().isEmpty() && rule && !ShowValidateHint(edit, caption, rule->GetValidateStr(edit->text()).trimmed())) {
        const QSignalBlocker quiet(edit);
        edit->clear();
    }
    QuickEntryControlChanged();
}

void TfmProfQuickEntryDSP::nameChanged()
{
    if (LoadingRecord() > 0)
        return;
    if (const TNewProfileDefaults *defaults = newProfileDefaults()) {
        if (defaults->InterfaceIDFormat == TInterfaceIDFormat::ifLastFirstAgentName)
            UpdateInterfaceID();
        else if (defaults->InterfaceIDFormat == TInterfaceIDFormat::ifNFLMask)
            updateInterfaceIDFromMask();
    }
    UpdateSalutation();
}

void TfmProfQuickEntryDSP::profileNameChanged()
{
    if (LoadingRecord() > 0)
        return;
    if (newProfileDefaults() && newProfileDefaults()->InterfaceIDFormat == TInterfaceIDFormat::ifNFLMask)
        updateInterfaceIDFromMask();
}

void TfmProfQuickEntryDSP::profilePhoneChanged()
{
    if (LoadingRecord() > 0 || !newProfileDefaults())
        return;
    const TInterfaceIDFormat format = newProfileDefaults()->InterfaceIDFormat;
    if (format == TInterfaceIDFormat::ifACPrefixSuffix || format == TInterfaceIDFormat::ifLastFirstAgentName)
        UpdateInterfaceID();
    else if (format == TInterfaceIDFormat::ifNFLMask)
        updateInterfaceIDFromMask();
}

void TfmProfQuickEntryDSP::phoneOrAgentChanged()
{
    if (LoadingRecord() > 0)
        return;
    UpdateInterfaceID();
}

void TfmProfQuickEntryDSP::courtesyTitleChanged()
{
    if (LoadingRecord() > 0)
        return;
    UpdateSalutation();
}

void TfmProfQuickEntryDSP::UpdateInterfaceID()
{
    if (!newProfileDefaults() || !m_misc || !m_comm)
        return;
    QLineEdit *id = m_misc->edInterfaceID;
    switch (newProfileDefaults()->InterfaceIDFormat) {
    case TInterfaceIDFormat::ifACPrefixSuffix:
        if (m_comm->IsPhoneEntryEmpty())
            id->clear();
        else
            id->setText(lettersAndDigits(m_comm->edACPhone->text() + m_comm->edNumberPhone->text(), id->maxLength()));
        break;
    case TInterfaceIDFormat::ifLastFirstAgentName:
        id->setText(lettersAndDigits(edLastName->text() + edFirstName->text() + m_misc->cbPrimaryAgent->text(),
                                     id->maxLength()));
        break;
    default:
        break;
    }
}

void TfmProfQuickEntryDSP::updateInterfaceIDFromMask()
{
    if (!newProfileDefaults() || !m_misc || !m_comm)
        return;
    const QuickEntryCommDefaults &defaults = m_sources.commDefaults;
    const QString comm = PhoneNumberFuncs::FormatInternationalPhone(defaults.countryCode, defaults.areaCode,
                                                                    m_comm->edCCPhone->text(), m_comm->edACPhone->text(),
                                                                    m_comm->edNumberPhone->text());
    m_misc->edInterfaceID->setText(newProfileDefaults()->GenInterfaceIDFromMask(
        edProfileName->text(), edFirstName->text(), edLastName->text(), comm, m_curProfType));
}

void TfmProfQuickEntryDSP::UpdateSalutation()
{
    if (!newProfileDefaults() || !m_misc)
        return;
    const QString first = edFirstName->text();
    const QString last = edLastName->text();
    const QString title = cbCourtesyTitle->currentText();
    QString salutation;
    switch (newProfileDefaults()->SalFormat) {
    case TSalutationFormat::sfNone:
        return;
    case TSalutationFormat::sfFirstName:
        salutation = first;
        break;
    case TSalutationFormat::sfFirstLastName:
        salutation = first + QLatin1Char(' ') + last;
        break;
    case TSalutationFormat::sfCourtesyLastName:
        salutation = title + QLatin1Char(' ') + last;
        break;
    case TSalutationFormat::sfCourtesyFirstLastName:
        salutation = title + QLatin1Char(' ') + first + QLatin1Char(' ') + last;
        break;
    }
    m_misc->edSalutation->setText(salutation.trimmed());
}

void TfmProfQuickEntryDSP::travelEmailExit()
{
    if (edTravEmail->isHidden() || !m_travelEmailChanged || edTravEmail->text().isEmpty())
        return;
    if (IsValidEmailList(edTravEmail->text()))
        return;
    const QString question =
        LookupString(QStringLiteral("ACCEPTINVALIDEMAILMSG"),
                     QStringLiteral("The following E-mail is in an invalid format:\r\n\r\n%1\r\n\r\nAccept E-mail?"))
            .arg(edTravEmail->text());
    if (MessagePresenter::instance().askYesNo(this, question))
        m_travelEmailChanged = false;
    else
        edTravEmail->setFocus();
}

void TfmProfQuickEntryDSP::emergencyPhoneExit()
{
    auto *phone = gbEmergency->findChild<QLineEdit *>(QStringLiteral("edEmergncPhone"));
    const QString typed = phone->text();
    if (typed.isEmpty())
        return;
    const QuickEntryCommDefaults &defaults = m_sources.commDefaults;
    QString formatted;
    QString extra;
    PhoneNumberFuncs::NormalizePhoneNumber(defaults.countryCode, defaults.areaCode, typed, formatted, extra);
    if (!formatted.trimmed().isEmpty())
        phone->setText(formatted);
    else if (typed.trimmed().isEmpty())
        phone->setText(formatted);
    // An unrecognised number keeps its text; the communication dialog would open here once it exists.
}

void TfmProfQuickEntryDSP::zipChanged()
{
    if (LoadingRecord() > 0 || !m_sources.zipInfo)
        return;
    QString city;
    QString state;
    QString country;
    m_sources.zipInfo(cbZip->currentText(), city, state, country);
    if (!city.isEmpty()) {
        const QSignalBlocker quiet(cbCity);
        const int index = cbCity->findText(city, Qt::MatchFixedString);
        if (index >= 0)
            cbCity->setCurrentIndex(index);
        else
            cbCity->setCurrentText(city);
    }
    if (!state.isEmpty())
        cbState->setCurrentText(state);
    if (!country.isEmpty())
        edCountry->setText(country);
    QuickEntryControlChanged();
}

void TfmProfQuickEntryDSP::MasterReturn(int buffer)
{
    if (!m_sources.reloadList)
        return;
    const auto refill = [](QComboBox *combo, const QStringList &items) {
        const QSignalBlocker quiet(combo);
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(items);
        const int index = combo->findText(text);
        if (index >= 0)
            combo->setCurrentIndex(index);
        else
            combo->setCurrentText(text);
    };
    const auto focus = [](QComboBox *combo) {
        if (combo->isEnabled())
            combo->setFocus();
    };
    switch (buffer) {
    case 1: {
        const QStringList titles = m_sources.reloadList(1);
        refill(cbCourtesyTitle, titles);
        refill(cbTravCourtesyTitle, titles);
        break;
    }
    case 2:
    case 3:
    case 4:
        refill(cbCity, m_sources.reloadList(2));
        refill(cbState, m_sources.reloadList(3));
        refill(cbZip, m_sources.reloadList(4));
        break;
    case 6:
        for (int row = 1; row <= 2; ++row) {
            QComboBox *types = specialDateCombo("cbDateType", row);
            refill(types, QStringList{QString()} + m_sources.reloadList(6));
            types->setToolTip(types->currentText());
        }
        break;
    case 7: {
        const QStringList descriptions = m_sources.reloadList(5);
        refill(cbPhoneDesc, descriptions);
        refill(cbEmailDesc, descriptions);
        focus(cbPhoneDesc);
        break;
    }
    case 9:
    case 24:
        refill(cbRelation, m_sources.reloadList(buffer));
        focus(cbRelation);
        break;
    default:
        break;
    }
}

QString TfmProfQuickEntryDSP::ProfilePCC(qint64 profileNo) const
{
    if (profileNo <= 0 || !Context().connection)
        return {};
    auto profile = CreateClientDM<TdmProfileClient>(Context().connection);
    profile->SetServices(Context().services);
    profile->SetGlobalSettings(Context().globalSettings);
    if (profile->LoadProfile(profileNo, false) <= 0)
        return {};
    return profile->GetMainQueryDataset().fieldByName(QStringLiteral("PCC")).asString();
}

QString TfmProfQuickEntryDSP::DefaultTeskarPCC(const QStringList &pccs) const
{
    if (pccs.isEmpty() || !m_misc)
        return {};
    const qint64 agent = m_misc->cbPrimaryAgent->ProfileNo();
    if (agent <= 0)
        return {};
    const QString pcc = ProfilePCC(agent);
    return pccs.contains(pcc) ? pcc : QString();
}

void TfmProfQuickEntryDSP::PrimaryAgentChanged()
{
    QStringList items;
    for (int i = 0; i < cbTeskarPCC->count(); ++i)
        items << cbTeskarPCC->itemText(i);
    if (!items.isEmpty())
        cbTeskarPCC->setCurrentIndex(qMax(0, items.indexOf(DefaultTeskarPCC(items))));
    phoneOrAgentChanged();
}

bool TfmProfQuickEntryDSP::ValidateSpecialDates()
{
    for (int row = 1; row <= 2; ++row) {
        QComboBox *month = specialDateCombo("cbMonth", row);
        QLineEdit *day = specialDateEdit("edDay", row);
        QLineEdit *year = specialDateEdit("edYear", row);
        QComboBox *type = specialDateCombo("cbDateType", row);
        if (month->isHidden())
            continue;
        year->setText(DateRoutines::ExpandYear(year->text()));
        bool failed = month->currentIndex() < 1 && day->text().trimmed().isEmpty() && year->text().trimmed().isEmpty()
            && !type->currentText().isEmpty();
        if (!failed) {
            try {
                SpecialDateEdits::ValidateSpecialDate(month, day, year);
            } catch (const Exception &) {
                failed = true;
                month->setFocus();
            }
        }
        if (failed) {
            MessagePresenter::instance().showError(
                this, LookupString(QStringLiteral("SPECIALDATEINVALIDMSG"), QStringLiteral("Special date format is invalid")));
            return false;
        }
    }
    return true;
}

bool TfmProfQuickEntryDSP::ValidateBirthDate()
{
    auto *month = gbTravBday->findChild<QComboBox *>(QStringLiteral("cbMonth"));
    try {
        SpecialDateEdits::ValidateSpecialDate(month, gbTravBday->findChild<QLineEdit *>(QStringLiteral("edDay")),
                                              gbTravBday->findChild<QLineEdit *>(QStringLiteral("edYear")));
    } catch (const Exception &) {
        month->setFocus();
        MessagePresenter::instance().showError(
            this, LookupString(QStringLiteral("FIELDINVALIDMSG"), QStringLiteral("%1 is invalid")).arg(gbTravBday->title()));
        return false;
    }
    return true;
}

bool TfmProfQuickEntryDSP::associateIDInvalid()
{
    if (edTravAssID->isHidden() || edTravAssID->text().isEmpty() || !Context().globalSettings)
        return false;
    const TFieldFormatSettings &rule = Context().globalSettings->TravelerIDSettings();
    const QString complaint = rule.GetValidateStr(edTravAssID->text());
    if (complaint.isEmpty())
        return false;
    MessagePresenter::instance().showError(this, m_captions.value(QStringLiteral("lbTravAssID"))->text()
                                                     + QStringLiteral(" Formatting\r\n") + complaint);
    return true;
}

void TfmProfQuickEntryDSP::showSummaryPanel(bool open)
{
    m_summaryPanelOpen = open;
    tvReqSummary->setVisible(open);
}

bool TfmProfQuickEntryDSP::SummaryPanelOpen() const
{
    return m_summaryPanelOpen;
}

void TfmProfQuickEntryDSP::FocusSummaryField(QTreeWidgetItem *item)
{
    if (!item || !item->parent())
        return;
    auto *control = static_cast<QWidget *>(item->data(0, Qt::UserRole).value<void *>());
    if (!control)
        return;
    QScrollArea *scroll = OnTravelerPage() ? m_travelerScroll : m_generalScroll;
    scroll->verticalScrollBar()->setValue(0);
    if (OnTravelerPage() && control == edTravCC) {
        // The first empty part of the phone.
        for (QLineEdit *part : {edTravCC, edTravAC, edTravPhone})
            if (part->text().trimmed().isEmpty()) {
                part->setFocus();
                return;
            }
        edTravPhone->setFocus();
        return;
    }
    if (m_comm && !OnTravelerPage()) {
        if (control == m_comm->edCCPhone)
            return m_comm->SetFocusPhone();
        if (control == m_comm->cbDescPhone)
            return m_comm->SetFocusPhoneDesc();
        if (control == m_comm->edCCFax)
            return m_comm->SetFocusFAX();
        if (control == m_comm->cbDescFax)
            return m_comm->SetFocusFAXDesc();
        if (control == m_comm->edEmail)
            return m_comm->SetFocusEmail();
        if (control == m_comm->edWeb)
            return m_comm->SetFocusWebsite();
    }
    control->setFocus();
}

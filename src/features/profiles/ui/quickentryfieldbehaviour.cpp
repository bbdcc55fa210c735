/*
 * Reacts to the quick entry form's signals and filtered events, and writes derived values back
 * into the same form. Most text handlers return at once while LoadingRecord() is above zero, so
 * that filling the form from a record does not overwrite stored values. The interface ID and
 * salutation are recomputed from the current edits at each change, under the formats in the new
 * profile defaults; without those defaults nothing is derived. ID edits are guarded twice, key by
 * key in the event filter and as a whole text after each change.
 */
#include "features/profiles/ui/quickentryfieldbehaviour.h"

#include "features/profiles/model/profilescolumns.h"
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
    // Keys without text, such as the arrows, pass; a text of several characters does not and goes
    // through the format check.
    if (text.size() != 1)
        return text.isEmpty();
    const ushort code = text.at(0).unicode();
    return code == 3 || code == 8 || code == 13 || code == 22 || code == 26;
}

// Filtering comes before the cut, so that dropped characters do not use up the allowed length.
QString lettersAndDigits(const QString &text, int maxLength)
{
    return StringFuncs::AlphaNumericOnly(text).left(maxLength).toUpper();
}

} // namespace

// Comm() and Misc() are dereferenced here without a check, so both pages have to exist by now. The
// connections name this object as receiver, so Qt ends them when it is destroyed.
QuickEntryFieldBehaviour::QuickEntryFieldBehaviour(TfmProfQuickEntryDSP &form) : m_form(form)
{
    connect(m_form.edFirstName, &QLineEdit::textChanged, this, &QuickEntryFieldBehaviour::nameChanged);
    connect(m_form.edLastName, &QLineEdit::textChanged, this, &QuickEntryFieldBehaviour::nameChanged);
    connect(m_form.edProfileName, &QLineEdit::textChanged, this, &QuickEntryFieldBehaviour::profileNameChanged);
    connect(
        m_form.cbCourtesyTitle, &QComboBox::currentTextChanged, this, &QuickEntryFieldBehaviour::courtesyTitleChanged);
    TfrProfQuickEntryComm *comm = m_form.Comm();
    // The number has a slot of its own because the mask format also depends on it.
    connect(comm->edNumberPhone, &QLineEdit::textChanged, this, &QuickEntryFieldBehaviour::profilePhoneChanged);
    connect(comm->edCCPhone, &QLineEdit::textChanged, this, &QuickEntryFieldBehaviour::phoneOrAgentChanged);
    connect(comm->edACPhone, &QLineEdit::textChanged, this, &QuickEntryFieldBehaviour::phoneOrAgentChanged);
    TfrProfQuickEntryMisc *misc = m_form.Misc();
    // The agent's edit is followed by two signals: the text feeds the interface ID, while a new
    // value also selects the PCC.
    connect(misc->cbPrimaryAgent, &QLineEdit::textChanged, this, &QuickEntryFieldBehaviour::phoneOrAgentChanged);
    connect(
        misc->cbPrimaryAgent, &TVLBaseComboEdit::OnValueChanged, this, &QuickEntryFieldBehaviour::PrimaryAgentChanged);
    // The filter sees single key presses; text that arrives in other ways, such as a paste, is
    // checked by the textChanged connections below.
    for (QLineEdit *id : {m_form.edTravAssID, static_cast<QLineEdit *>(misc->edMemID)})
        id->installEventFilter(this);
    // The caption and the rule are looked up at each change rather than once, so the current label
    // and settings apply. Without global settings the rule is null and any text is accepted.
    connect(m_form.edTravAssID, &QLineEdit::textChanged, this, [this] {
        idChanged(m_form.edTravAssID, m_form.m_captions.value(QStringLiteral("lbTravAssID"))->text(),
            m_form.Context().globalSettings ? &m_form.Context().globalSettings->TravelerIDSettings() : nullptr);
        // The remembered link is dropped whenever the ID changes, as it is for the country code
        // and the e-mail below.
        m_form.m_travelerLink->Forget();
    });
    connect(misc->edMemID, &QLineEdit::textChanged, this, [this] {
        idChanged(m_form.Misc()->edMemID, LookupString(QStringLiteral("MEMBERSHIPID"), QStringLiteral("Membership ID")),
            m_form.Context().globalSettings ? &m_form.Context().globalSettings->ProfileIDSettings() : nullptr);
    });
    connect(m_form.edTravCC, &QLineEdit::textChanged, this, [this] { m_form.m_travelerLink->Forget(); });
    connect(m_form.edTravEmail, &QLineEdit::textChanged, this, [this] {
        m_form.m_travelerLink->Forget();
        // Lets travelEmailExit pass over an address whose text has not changed.
        m_travelEmailChanged = true;
    });
    m_form.edTravEmail->installEventFilter(this);
    // Found by object name, here and in emergencyPhoneExit; renaming the edit in the form breaks
    // both, as neither checks the result.
    m_form.gbEmergency->findChild<QLineEdit *>(QStringLiteral("edEmergncPhone"))->installEventFilter(this);
    connect(m_form.cbZip, &QComboBox::currentTextChanged, this, &QuickEntryFieldBehaviour::zipChanged);
}

// Returning true swallows the event. Only the ID edits' key presses can end that way; focus events
// go on to the base class, so an edit still does its own work on losing focus.
bool QuickEntryFieldBehaviour::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_form.edTravAssID)
            return idKeyPress(m_form.edTravAssID, m_form.m_captions.value(QStringLiteral("lbTravAssID"))->text(),
                m_form.Context().globalSettings ? &m_form.Context().globalSettings->TravelerIDSettings() : nullptr,
                key);
        // The page pointer is tested because events can arrive while there is no such page.
        if (m_form.m_misc && watched == m_form.m_misc->edMemID)
            return idKeyPress(m_form.m_misc->edMemID,
                LookupString(QStringLiteral("MEMBERSHIPID"), QStringLiteral("Membership ID")),
                m_form.Context().globalSettings ? &m_form.Context().globalSettings->ProfileIDSettings() : nullptr, key);
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == m_form.edTravEmail)
            travelEmailExit();
        else if (watched->objectName() == QLatin1String("edEmergncPhone"))
            emergencyPhoneExit();
    }
    return QObject::eventFilter(watched, event);
}

// Tests the text the edit would hold after this key before letting the key in. True means that the
// key has been dealt with here, whether inserted or refused; false leaves it to the edit.
bool QuickEntryFieldBehaviour::idKeyPress(
    QLineEdit *edit, const QString &caption, const TFieldFormatSettings *rule, QKeyEvent *event)
{
    // Escape removes the edit's hint and still reaches the edit.
    if (event->key() == Qt::Key_Escape) {
        FreeValidateHint(edit);
        return false;
    }
    QString text = event->text();
    // A paste is not examined here: its result is checked as a whole by idChanged.
    if (passThroughKey(text) || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Copy)
        || event->matches(QKeySequence::Undo))
        return false;
    // Only a to z are raised; other letters are tested and inserted as typed.
    if (text.size() == 1 && text.at(0) >= u'a' && text.at(0) <= u'z')
        text = text.toUpper();
    // Typing replaces a selection, so the candidate leaves the selected part out. With "AB12", the
    // "12" selected and c typed, start is 2 and length 2, and the candidate is "AB" + "C" + "" =
    // "ABC".
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int length = edit->hasSelectedText() ? edit->selectedText().size() : 0;
    const QString candidate = edit->text().left(start) + text + edit->text().mid(start + length);
    // ShowValidateHint's answer decides: on false the key is swallowed and the edit keeps its old
    // text.
    if (rule && !ShowValidateHint(edit, caption, rule->GetValidateStr(candidate).trimmed()))
        return true;
    // Typed here so that a lower-case letter arrives as its capital.
    edit->insert(text);
    // The event has to stop here, or the edit would insert the letter a second time. The insert
    // above also fires textChanged, so idChanged still runs for typed keys.
    return true;
}

// Checks the whole text after a change. A text the rule refuses is cleared entirely, not cut back
// to its valid part.
void QuickEntryFieldBehaviour::idChanged(QLineEdit *edit, const QString &caption, const TFieldFormatSettings *rule)
{
    if (m_form.LoadingRecord() > 0)
        return;
    if (!edit->text().isEmpty() && rule && !ShowValidateHint(edit, caption, rule->GetValidateStr(edit->text()).trimmed())) {
        // Blocked so that clear() does not call this method again; the form is told of the change
        // once, below.
        const QSignalBlocker quiet(edit);
        edit->clear();
    }
    m_form.QuickEntryControlChanged();
}

// Names take part in two of the interface ID formats; under the others a name change alters only
// the salutation.
void QuickEntryFieldBehaviour::nameChanged()
{
    if (m_form.LoadingRecord() > 0)
        return;
    if (const TNewProfileDefaults *defaults = m_form.newProfileDefaults()) {
        if (defaults->InterfaceIDFormat == TInterfaceIDFormat::ifLastFirstAgentName)
            UpdateInterfaceID();
        else if (defaults->InterfaceIDFormat == TInterfaceIDFormat::ifNFLMask)
            updateInterfaceIDFromMask();
    }
    UpdateSalutation();
}

void QuickEntryFieldBehaviour::profileNameChanged()
{
    if (m_form.LoadingRecord() > 0)
        return;
    // The profile name feeds the mask format alone, so no other format is recomputed here.
    if (m_form.newProfileDefaults() && m_form.newProfileDefaults()->InterfaceIDFormat == TInterfaceIDFormat::ifNFLMask)
        updateInterfaceIDFromMask();
}

void QuickEntryFieldBehaviour::profilePhoneChanged()
{
    if (m_form.LoadingRecord() > 0 || !m_form.newProfileDefaults())
        return;
    const TInterfaceIDFormat format = m_form.newProfileDefaults()->InterfaceIDFormat;
    if (format == TInterfaceIDFormat::ifACPrefixSuffix || format == TInterfaceIDFormat::ifLastFirstAgentName)
        UpdateInterfaceID();
    else if (format == TInterfaceIDFormat::ifNFLMask)
        updateInterfaceIDFromMask();
}

// Needs no look at the format, since UpdateInterfaceID itself ignores those it does not build.
void QuickEntryFieldBehaviour::phoneOrAgentChanged()
{
    if (m_form.LoadingRecord() > 0)
        return;
    UpdateInterfaceID();
}

void QuickEntryFieldBehaviour::courtesyTitleChanged()
{
    if (m_form.LoadingRecord() > 0)
        return;
    UpdateSalutation();
}

// Rebuilds the interface ID from phone or names and replaces whatever the edit holds, typed text
// included. It does nothing until the defaults and both pages exist.
void QuickEntryFieldBehaviour::UpdateInterfaceID()
{
    if (!m_form.newProfileDefaults() || !m_form.m_misc || !m_form.m_comm)
        return;
    QLineEdit *id = m_form.m_misc->edInterfaceID;
    switch (m_form.newProfileDefaults()->InterfaceIDFormat) {
    case TInterfaceIDFormat::ifACPrefixSuffix:
        // An empty phone entry clears the ID rather than leaving one built from what the area code
        // edit still holds.
        if (m_form.m_comm->IsPhoneEntryEmpty())
            id->clear();
        else
            id->setText(lettersAndDigits(
                m_form.m_comm->edACPhone->text() + m_form.m_comm->edNumberPhone->text(), id->maxLength()));
        break;
    // Last name "Smith", first name "Ann" and agent "Lee" give "SMITHANNLEE", cut to the edit's
    // maximum length.
    case TInterfaceIDFormat::ifLastFirstAgentName:
        id->setText(lettersAndDigits(
            m_form.edLastName->text() + m_form.edFirstName->text() + m_form.m_misc->cbPrimaryAgent->text(),
            id->maxLength()));
        break;
    // Other formats keep the present text: the mask has its own method, and the profile number and
    // generator formats are filled when the new record is initialised.
    default:
        break;
    }
}

void QuickEntryFieldBehaviour::updateInterfaceIDFromMask()
{
    if (!m_form.newProfileDefaults() || !m_form.m_misc || !m_form.m_comm)
        return;
    const QuickEntryCommDefaults &defaults = m_form.m_sources.commDefaults;
    // The default country and area codes go in along with the typed parts, so the mask works on
    // the formatted number and not on the raw edits.
    const QString comm = PhoneNumberFuncs::FormatInternationalPhone(defaults.countryCode, defaults.areaCode,
        m_form.m_comm->edCCPhone->text(), m_form.m_comm->edACPhone->text(), m_form.m_comm->edNumberPhone->text());
    m_form.m_misc->edInterfaceID->setText(
        m_form.newProfileDefaults()->GenInterfaceIDFromMask(m_form.edProfileName->text(), m_form.edFirstName->text(),
            m_form.edLastName->text(), comm, m_form.m_curProfType));
}

void QuickEntryFieldBehaviour::UpdateSalutation()
{
    if (!m_form.newProfileDefaults() || !m_form.m_misc)
        return;
    const QString first = m_form.edFirstName->text();
    const QString last = m_form.edLastName->text();
    const QString title = m_form.cbCourtesyTitle->currentText();
    QString salutation;
    switch (m_form.newProfileDefaults()->SalFormat) {
    // Returns instead of setting an empty text, so a salutation typed by hand survives.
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
    // A missing part leaves its space at the edge: an empty title with "Smith" gives " Smith",
    // trimmed to "Smith".
    m_form.m_misc->edSalutation->setText(salutation.trimmed());
}

// Asks about a badly formed address when the user leaves the edit. A hidden, unchanged or empty
// edit is passed over.
void QuickEntryFieldBehaviour::travelEmailExit()
{
    if (m_form.edTravEmail->isHidden() || !m_travelEmailChanged || m_form.edTravEmail->text().isEmpty())
        return;
    if (IsValidEmailList(m_form.edTravEmail->text()))
        return;
    const QString question = LookupString(QStringLiteral("ACCEPTINVALIDEMAILMSG"),
        QStringLiteral("The following E-mail is in an invalid format:\r\n\r\n%1\r\n\r\nAccept E-mail?"))
                                 .arg(m_form.edTravEmail->text());
    // Yes clears the flag, so the accepted text is not questioned again until it changes. No
    // returns the focus and keeps the flag, so leaving the edit again repeats the question.
    if (MessagePresenter::instance().askYesNo(&m_form, question))
        m_travelEmailChanged = false;
    else
        m_form.edTravEmail->setFocus();
}

void QuickEntryFieldBehaviour::emergencyPhoneExit()
{
    auto *phone = m_form.gbEmergency->findChild<QLineEdit *>(QStringLiteral("edEmergncPhone"));
    const QString typed = phone->text();
    if (typed.isEmpty())
        return;
    const QuickEntryCommDefaults &defaults = m_form.m_sources.commDefaults;
    QString formatted;
    QString extra;
    PhoneNumberFuncs::NormalizePhoneNumber(defaults.countryCode, defaults.areaCode, typed, formatted, extra);
    // A number that could be normalised replaces the typed text; a text of blanks alone is
    // replaced by the blank result.
    if (!formatted.trimmed().isEmpty())
        phone->setText(formatted);
    else if (typed.trimmed().isEmpty())
        phone->setText(formatted);
    // An unrecognised number keeps its text; the communication dialog would open here once it exists.
}

// Fills city, state and country from the zip code. While a record is loading the look-up is
// skipped, so the address loaded with it is not replaced.
void QuickEntryFieldBehaviour::zipChanged()
{
    if (m_form.LoadingRecord() > 0 || !m_form.m_sources.zipInfo)
        return;
    QString city;
    QString state;
    QString country;
    m_form.m_sources.zipInfo(m_form.cbZip->currentText(), city, state, country);
    // An empty answer leaves its field alone, so an unknown zip code does not wipe what was typed.
    if (!city.isEmpty()) {
        const QSignalBlocker quiet(m_form.cbCity);
        // Qt::MatchFixedString ignores case, so "BOSTON" selects a listed "Boston" and takes its
        // spelling. A city not in the list is set as text.
        const int index = m_form.cbCity->findText(city, Qt::MatchFixedString);
        if (index >= 0)
            m_form.cbCity->setCurrentIndex(index);
        else
            m_form.cbCity->setCurrentText(city);
    }
    if (!state.isEmpty())
        m_form.cbState->setCurrentText(state);
    if (!country.isEmpty())
        m_form.edCountry->setText(country);
    // Called even when nothing was found, because the zip code itself has changed.
    m_form.QuickEntryControlChanged();
}

// The editor's buffer number and the number given to reloadList are not always the same: buffer 7
// asks for list 5. Unlisted buffers change nothing.
void QuickEntryFieldBehaviour::MasterReturn(int buffer)
{
    if (!m_form.m_sources.reloadList)
        return;
    // Clearing a combo loses its choice, so the text is put aside and restored, by index when the
    // new list still has it and as text otherwise. Signals stay blocked meanwhile, so the refill
    // does not look like an edit by the user.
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
        const QStringList titles = m_form.m_sources.reloadList(1);
        refill(m_form.cbCourtesyTitle, titles);
        refill(m_form.cbTravCourtesyTitle, titles);
        break;
    }
    // A return from any of these three editors reloads city, state and zip together.
    case 2:
    case 3:
    case 4:
        refill(m_form.cbCity, m_form.m_sources.reloadList(2));
        refill(m_form.cbState, m_form.m_sources.reloadList(3));
        refill(m_form.cbZip, m_form.m_sources.reloadList(4));
        break;
    case 6:
        for (int row = 1; row <= 2; ++row) {
            QComboBox *types = m_form.specialDateCombo("cbDateType", row);
            // The empty first item has to be added again, as it stands for "no type" and is not
            // part of the reloaded list.
            refill(types, QStringList {QString()} + m_form.m_sources.reloadList(6));
            // Set by hand because refill blocks the signals that would announce the new text.
            types->setToolTip(types->currentText());
        }
        break;
    case 7: {
        // Loaded once and used for both combos; the focus then goes to the phone's.
        const QStringList descriptions = m_form.m_sources.reloadList(5);
        refill(m_form.cbPhoneDesc, descriptions);
        refill(m_form.cbEmailDesc, descriptions);
        focus(m_form.cbPhoneDesc);
        break;
    }
    case 9:
    case 24:
        refill(m_form.cbRelation, m_form.m_sources.reloadList(buffer));
        focus(m_form.cbRelation);
        break;
    default:
        break;
    }
}

// Loads the profile into a separate client module, so the record being edited in the form is not
// disturbed. Services and settings are handed over before the load.
QString QuickEntryFieldBehaviour::ProfilePCC(qint64 profileNo) const
{
    if (profileNo <= 0 || !m_form.Context().connection)
        return {};
    auto profile = CreateClientDM<TdmProfileClient>(m_form.Context().connection);
    profile->SetServices(m_form.Context().services);
    profile->SetGlobalSettings(m_form.Context().globalSettings);
    if (profile->LoadProfile(profileNo, false) <= 0)
        return {};
    return profile->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::PCC).asString();
}

// Gives the primary agent's PCC only if `pccs` offers it, compared with case; otherwise the result
// is empty and the caller falls back.
QString QuickEntryFieldBehaviour::DefaultTeskarPCC(const QStringList &pccs) const
{
    if (pccs.isEmpty() || !m_form.m_misc)
        return {};
    const qint64 agent = m_form.m_misc->cbPrimaryAgent->ProfileNo();
    if (agent <= 0)
        return {};
    const QString pcc = ProfilePCC(agent);
    return pccs.contains(pcc) ? pcc : QString();
}

void QuickEntryFieldBehaviour::PrimaryAgentChanged()
{
    QStringList items;
    for (int i = 0; i < m_form.cbTeskarPCC->count(); ++i)
        items << m_form.cbTeskarPCC->itemText(i);
    // indexOf gives -1 for a PCC that is not listed, and qMax turns that into the first item. With
    // "AAA" and "BBB", an agent with "BBB" selects index 1 and one with "CCC" index 0.
    if (!items.isEmpty())
        m_form.cbTeskarPCC->setCurrentIndex(qMax(0, items.indexOf(DefaultTeskarPCC(items))));
    // The agent's text can be part of the interface ID, so that is renewed too.
    phoneOrAgentChanged();
}


/*
 * Builds the profile quick filter from rows of controls, where the field picked in a chooser
 * decides which value control is on show. A chooser change runs ShowValueControls, which swaps the
 * controls and marks the filter changed; CriterionValue turns the shown control into the reported
 * text. The base class owns the first Criterion and the lookup sources, one subclass adds a second
 * criterion with clearing, saving and loading, and the other forwards control signals to hooks.
 * DoOnCreateFrame fills the choosers and must run before they are used. A profile type is held
 * twice, as a caption in the pick-list and as a code in the edit.
 */
#include "features/profiles/ui/tfrprofquerylevel1.h"

#include "features/profiles/client/tdmselectprofileclient.h"
#include "ui/tvlprofileedit.h"
#include "features/query/client/managerview.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/query/ui/uppercaseinput.h"
#include "features/query/ui/windowsources.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "ui/tibbranchcombobox.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/manditoryfieldguifuncs.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace SV = SaveViewDatasetFuncs;

namespace {

struct FieldKey
{
    const char *key;
    const char *english;
};

// The chooser's fields in their order; the value edit's maximum length by index (0: none).
constexpr FieldKey kProfileType{"TEXT_PROFILETYPE", "Profile Type"};
constexpr FieldKey kLastName{"TEXT_LASTNAME", "Last Name"};
constexpr FieldKey kTravContactName{"TEXT_TRAVELERCONTACTNAME", "Traveler/Contact Name"};
constexpr FieldKey kPhone{"TEXT_PHONE", "Phone"};
constexpr FieldKey kFax{"TEXT_FAX", "FAX"};
constexpr FieldKey kEmail{"TEXT_EMAIL", "E-mail"};
constexpr FieldKey kWebSite{"TEXT_WEBSITE", "Web Site"};
constexpr FieldKey kTravContactPhone{"TEXT_TRAVELERCONTACTPHONE", "Traveler/Contact Phone"};
constexpr FieldKey kInterfaceId{"TEXT_INTERFACEID", "Interface ID"};
constexpr FieldKey kCity{"TEXT_CITY", "City"};
constexpr FieldKey kState{"TEXT_STATE", "State"};
constexpr FieldKey kZipCode{"TEXT_ZIPCODE", "Zip Code"};
constexpr FieldKey kBranch{"BRANCH_TEXT", "Branch"};
constexpr FieldKey kPrimaryAgent{"PRIMARYAGENTTEXT", "Primary Agent"};
constexpr FieldKey kProfileNo{"PROFILENO_TEXT", "Profile No."};
constexpr FieldKey kMembershipId{"DISPLAY_PROFILEIDTEXT", "Membership ID"};
constexpr FieldKey kAssociateId{"DISPLAY_TRAVELERIDTEXT", "Associate ID"};

// Indexed by chooser position, so the order here is tied to the first four captions of
// FieldCaptions: profile type 1, name/company 150, last name 50, traveler/contact name 150.
// Reordering those captions without this table gives the edit the wrong limit.
constexpr int kMaxLengths[] = {1, 150, 50, 150};
constexpr int kNoLimit = 32767;

QString shown(const FieldKey &f)
{
    return LookupString(QLatin1String(f.key), QLatin1String(f.english));
}

// An empty caption matches no field. That matters because a chooser with no selection (index -1)
// has empty text and must fall through to the plain edit.
bool names(const QString &caption, const FieldKey &f)
{
    return !caption.isEmpty() && (caption == shown(f) || caption == QLatin1String(f.english));
}

QString profileNameCompany()
{
    return LookupString(QStringLiteral("TEXT_PROFILENAME"), QStringLiteral("Profile Name")) + u'/'
        + LookupString(QStringLiteral("TEXT_COMPANY"), QStringLiteral("Company"));
}

// The kinds that exclude each other between two criteria in CommTypeCheck. The traveler/contact
// phone is not one of them, so it can stand beside a phone, fax, e-mail or web site criterion.
bool isCommunicationField(const QString &caption)
{
    return TfrBaseProfQueryL1::IsPhoneField(caption) || TfrBaseProfQueryL1::IsFAXField(caption)
        || TfrBaseProfQueryL1::IsEmailField(caption) || TfrBaseProfQueryL1::IsWebSiteField(caption);
}

} // namespace

TfrBaseProfQueryL1::TfrBaseProfQueryL1(QWidget *parent) : TfrBaseFilterLevel1(parent)
{
    setObjectName(QStringLiteral("frBaseProfQueryL1"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *row = new QWidget(this);
    layout->addWidget(row, 1);
    // MakeCriterion fills the struct that the shared code works on; the public members assigned
    // below are second names for the same widgets, not further controls.
    MakeCriterion(m_c1, 1, row);
    cbProfFields1 = m_c1.fields;
    edProfField1 = m_c1.edit;
    ccProfType1 = m_c1.profType;
    cbBranch1 = m_c1.branch;
    cbPrimaryAgent1 = m_c1.agent;
    neProfNo1 = m_c1.profNo;
    edCC1 = m_c1.cc;
    edAC1 = m_c1.ac;
    edPS1 = m_c1.ps;
    lPlus1 = m_c1.plus;
    lOpen1 = m_c1.open;
    lClose1 = m_c1.close;
    btnFind = new QPushButton(tr("Find"), this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    layout->addWidget(btnFind, 0, Qt::AlignTop);

    connect(cbProfFields1, &QComboBox::currentIndexChanged, this, [this] { ShowValueControls(m_c1); });
    // Picking a type writes its code into the edit, which is what gets saved. Code that moves this
    // pick-list without meaning to touch the edit has to block its signals.
    connect(ccProfType1, &QComboBox::currentIndexChanged, this, [this] {
        ProfileTypeToEdit(m_c1);
        SetFilterChanged(true);
    });
}

// Creates one criterion's widgets in display order and gives them the tags under which a view
// stores them. The first criterion gets 1, 2, 5, 7, 9, 11 and 13 to 15, the second 3, 4, 6, 8, 10,
// 12 and 16 to 18; for instance the second country code is 13 + 3 * 1 = 16.
// ReadControlsFromDataSet switches on these same numbers, so a changed tag must change there too
// and would no longer match views already saved.
void TfrBaseProfQueryL1::MakeCriterion(Criterion &c, int criterion, QWidget *row)
{
    const QString n = QString::number(criterion);
    const int second = criterion == 2 ? 1 : 0;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Tag 0 means the widget is never saved and gets no tag; the three punctuation labels use it.
    const auto place = [&](auto *w, const QString &name, int tag) {
        w->setObjectName(name + n);
        if (tag > 0)
            SV::SetControlTag(w, tag);
        layout->addWidget(w);
        return w;
    };
    c.fields = place(new QComboBox(row), QStringLiteral("cbProfFields"), criterion == 1 ? 1 : 3);
    c.edit = place(new QLineEdit(row), QStringLiteral("edProfField"), criterion == 1 ? 2 : 4);
    c.profType = place(new QComboBox(row), QStringLiteral("ccProfType"), 5 + second);
    c.branch = place(new TIBBranchComboBox(row), QStringLiteral("cbBranch"), 7 + second);
    c.agent = place(new TVLProfileEdit(row), QStringLiteral("cbPrimaryAgent"), 9 + second);
    c.plus = place(new QLabel(QStringLiteral("+"), row), QStringLiteral("lPlus"), 0);
    c.cc = place(new QLineEdit(row), QStringLiteral("edCC"), 13 + 3 * second);
    c.open = place(new QLabel(QStringLiteral("("), row), QStringLiteral("lOpen"), 0);
    c.ac = place(new QLineEdit(row), QStringLiteral("edAC"), 14 + 3 * second);
    c.close = place(new QLabel(QStringLiteral(")"), row), QStringLiteral("lClose"), 0);
    c.ps = place(new QLineEdit(row), QStringLiteral("edPS"), 15 + 3 * second);
    c.profNo = place(new TNumEdit(row), QStringLiteral("neProfNo"), 11 + second);
    layout->addStretch(1);

    c.agent->SetProfileTypes(int(ProfileTypeValue::prAgent));
    ManditoryFieldGUIFuncs::SetTextCompLength(c.agent, 150);
    c.cc->setMaxLength(2);
    c.ac->setMaxLength(4);
    for (QLineEdit *e : {c.cc, c.ac, c.ps})
        SetUpperCaseInput(e, true);
    // A name or number is typed here: the field keeps room for one however narrow its panel.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{c.edit, c.agent, c.profNo})
        e->setMinimumWidth(e->sizeHint().width());
    // Only the chooser and the plain edit stay unhidden. ShowValueControls relies on this start
    // state, because it tests isHidden() to tell whether a control is already the current one.
    for (QWidget *w : std::initializer_list<QWidget *>{c.profType, c.branch, c.agent, c.profNo, c.cc, c.ac, c.ps,
                                                       c.plus, c.open, c.close})
        w->hide();
}

void TfrBaseProfQueryL1::SetSources(const ProfQueryL1Sources &sources)
{
    // The flag is kept apart from the sources themselves, so that a given object whose fields are
    // all at their defaults still counts as given.
    m_sources = sources;
    m_sourcesSet = true;
}

// Resolves the sources first, since the lookups, the branch list and the optional ID captions come
// from them. The lists are refilled with signals blocked, so the handlers don't run on half-filled
// combos; the default field is then selected and its control shown.
void TfrBaseProfQueryL1::DoOnCreateFrame()
{
    TfrBaseFilterLevel1::DoOnCreateFrame();
    WindowSources::FromCacheUnlessGiven(m_sources, m_sourcesSet);
    LoadingScope loading(*this);
    if (m_sources.agentLookup)
        cbPrimaryAgent1->SetDataset(m_sources.agentLookup);
    if (m_sources.branches)
        cbBranch1->SetBranchBuffer(m_sources.branches);
    {
        const QSignalBlocker block(ccProfType1);
        ccProfType1->clear();
        ccProfType1->addItems(ProfileTypeItems());
        ccProfType1->setCurrentIndex(0);
    }
    SetFrameGroupNo(GroupNo);
    {
        const QSignalBlocker block(cbProfFields1);
        cbProfFields1->clear();
        cbProfFields1->addItems(FieldCaptions(m_sources.displayMembershipId, m_sources.displayAssociateId));
    }
    // Filling an empty combo box selects its first item, here Profile Type, so the default field
    // has to be chosen explicitly.
    SelectField(cbProfFields1, QStringLiteral("Profile Name/Company"));
    // Called directly as well, because currentIndexChanged is not emitted when the selected index
    // stays the same.
    ShowValueControls(m_c1);
}

// An agent counts only when its edit is not invalid and holds a profile number of at least 1, so
// an empty agent with number 0 is refused. Other senders are left to the base class.
bool TfrBaseProfQueryL1::IsComponentValid(QObject *sender)
{
    if (sender == cbPrimaryAgent1)
        return !cbPrimaryAgent1->IsInvalid() && cbPrimaryAgent1->Value() >= 1;
    return TfrBaseFilterLevel1::IsComponentValid(sender);
}

void TfrBaseProfQueryL1::UpdateFilter(QObject *sender)
{
    TfrBaseFilterLevel1::UpdateFilter(sender);
    if (sender == cbProfFields1) {
        // The check comes first because an override may deselect the chooser or fill in the agent;
        // the controls are then shown for the field that is really left.
        CommTypeCheck(cbProfFields1);
        ShowValueControls(m_c1);
    }
}

void TfrBaseProfQueryL1::Translate()
{
    LoadTranslations(QStringLiteral("frBaseProfQueryL1"));
    TfrBaseFilterLevel1::Translate();
}

bool TfrBaseProfQueryL1::IsProfileTypeField(const QString &caption) { return names(caption, kProfileType); }
bool TfrBaseProfQueryL1::IsBranchField(const QString &caption) { return names(caption, kBranch); }
bool TfrBaseProfQueryL1::IsPrimaryAgentField(const QString &caption) { return names(caption, kPrimaryAgent); }
bool TfrBaseProfQueryL1::IsProfileNoField(const QString &caption) { return names(caption, kProfileNo); }
bool TfrBaseProfQueryL1::IsPhoneField(const QString &caption) { return names(caption, kPhone); }
bool TfrBaseProfQueryL1::IsFAXField(const QString &caption) { return names(caption, kFax); }
bool TfrBaseProfQueryL1::IsEmailField(const QString &caption) { return names(caption, kEmail); }
bool TfrBaseProfQueryL1::IsWebSiteField(const QString &caption) { return names(caption, kWebSite); }

bool TfrBaseProfQueryL1::IsMembershipIDField(const QString &caption)
{
    return !caption.isEmpty() && caption == shown(kMembershipId);
}

bool TfrBaseProfQueryL1::IsAssociateIDField(const QString &caption)
{
    return !caption.isEmpty() && caption == shown(kAssociateId);
}

// The captions come from the same ManagerView functions that SyncProfileType uses to turn a code
// back into an item, so both sides must keep to one source. The blank at index 0 stands for no
// type chosen, and code "C" lands at index 2.
QStringList TfrBaseProfQueryL1::ProfileTypeItems()
{
    QStringList items{QString()};
    for (const char *code : {"I", "C", "V", "S", "A", "O"})
        items << ManagerView::ProfileTypeCaption(QLatin1String(code));
    return items;
}

// Builds the chooser's list in a fixed order. The two ID captions depend on settings and are
// appended last, so switching them on or off never shifts the indexes that kMaxLengths relies on.
QStringList TfrBaseProfQueryL1::FieldCaptions(bool membershipId, bool associateId)
{
    QStringList captions{shown(kProfileType), profileNameCompany()};
    for (const FieldKey *f : {&kLastName, &kTravContactName, &kPhone, &kFax, &kEmail, &kWebSite, &kTravContactPhone,
                              &kInterfaceId, &kCity, &kState, &kZipCode, &kBranch, &kPrimaryAgent, &kProfileNo})
        captions << shown(*f);
    if (membershipId)
        captions << shown(kMembershipId);
    if (associateId)
        captions << shown(kAssociateId);
    return captions;
}

QString TfrBaseProfQueryL1::GetFieldName1() const { return cbProfFields1->currentText(); }
// This frame has one criterion, so the second name and value are reported empty; the two-criteria
// subclass overrides both.
QString TfrBaseProfQueryL1::GetFieldName2() const { return {}; }
QString TfrBaseProfQueryL1::GetFieldValue1() const { return CriterionValue(m_c1); }
QString TfrBaseProfQueryL1::GetFieldValue2() const { return {}; }

// Picks the control that belongs to the chosen field and formats its content. An agent "Smith"
// with number 42 gives "Smith [42]"; phone parts 1, 212 and 5551234 give "+1 (212) 5551234", and
// the punctuation stays even when the parts are empty. A profile type is reported by its caption,
// not by the code held in the edit.
QString TfrBaseProfQueryL1::CriterionValue(const Criterion &c) const
{
    const QString field = c.fields->currentText();
    if (IsProfileTypeField(field))
        return c.profType->currentText();
    if (IsBranchField(field))
        return c.branch->currentText();
    if (IsPrimaryAgentField(field)) {
        // A name that has not been resolved to a profile number yields no value, so the bracketed
        // number is always above zero.
        if (c.agent->IsInvalid() || c.agent->Value() <= 0)
            return {};
        return c.agent->text() + QStringLiteral(" [") + QString::number(c.agent->Value()) + u']';
    }
    if (IsProfileNoField(field))
        return c.profNo->text();
    if (IsPhoneField(field) || IsFAXField(field))
        return u'+' + c.cc->text() + QStringLiteral(" (") + c.ac->text() + QStringLiteral(") ") + c.ps->text();
    return c.edit->text();
}

void TfrBaseProfQueryL1::SetControlsReadOnly(bool readOnly)
{
    TfrBaseFilterLevel1::SetControlsReadOnly(readOnly);
    for (QWidget *w : std::initializer_list<QWidget *>{cbProfFields1, edProfField1, btnFind, ccProfType1, cbBranch1,
                                                       neProfNo1, edCC1, edAC1, edPS1, lPlus1, lOpen1, lClose1})
        w->setEnabled(!readOnly);
    // The agent edit is made read-only instead of being disabled with the others, and it stays
    // read-only in an editable frame while the user is bound to a single agent.
    cbPrimaryAgent1->setReadOnly(readOnly || AgentEditLocked());
}

// True when the user may see only their own profiles and may not work for several agents. The
// agent is then not the user's to choose: the two-criteria frame fills it in, and clearing leaves
// it alone.
bool TfrBaseProfQueryL1::AgentEditLocked() const
{
    return m_sources.viewOwnProfilesOnly && !m_sources.multipleAgentsAllowed;
}

void TfrBaseProfQueryL1::CommTypeCheck(QComboBox *) {}

// Can run more than once for a single change, from the chooser's signal, from UpdateFilter and
// from direct calls, so a repeated call must not wipe what the user typed. For that reason the
// profile type and plain text branches act only when their control is still hidden. Moving from
// Last Name to City therefore keeps the typed text, while moving from Branch to City starts with
// an empty edit.
void TfrBaseProfQueryL1::ShowValueControls(const Criterion &c)
{
    const QString field = c.fields->currentText();
    const auto clearPhone = [&c] {
        for (QLineEdit *e : {c.cc, c.ac, c.ps})
            e->clear();
    };
    const auto showPhone = [&c](bool on) {
        for (QWidget *w : std::initializer_list<QWidget *>{c.cc, c.ac, c.ps, c.plus, c.open, c.close})
            w->setVisible(on);
    };
    // Shows `only` of the value controls (nullptr: the phone parts) and hides the others.
    const auto showOnly = [&](QWidget *only) {
        c.edit->setVisible(only == c.edit);
        c.profType->setVisible(only == c.profType);
        c.branch->setVisible(only == c.branch);
        c.agent->setVisible(only == c.agent);
        c.profNo->setVisible(only == c.profNo);
        showPhone(only == nullptr);
        // Values of controls going out of sight are dropped, so a profile number or phone typed
        // earlier doesn't reappear when its field is chosen again.
        if (only != c.profNo)
            c.profNo->clear();
        if (only != nullptr)
            clearPhone();
        if (only != c.profType) {
            // Without the blocker, resetting the pick-list would run ProfileTypeToEdit and
            // overwrite the edit that is about to be shown. The index is -1 while the list is
            // still empty.
            const QSignalBlocker block(c.profType);
            c.profType->setCurrentIndex(c.profType->count() > 0 ? 0 : -1);
        }
    };

    if (IsProfileTypeField(field)) {
        // When the pick-list is already showing, the edit holds the code of the chosen type,
        // possibly just loaded from a view; clearing it here would lose that code.
        if (c.profType->isHidden()) {
            c.edit->clear();
            showOnly(c.profType);
        }
    } else if (IsBranchField(field)) {
        c.edit->clear();
        showOnly(c.branch);
    } else if (IsPrimaryAgentField(field)) {
        c.edit->clear();
        showOnly(c.agent);
    } else if (IsProfileNoField(field)) {
        c.edit->clear();
        showOnly(c.profNo);
    } else if (IsMembershipIDField(field) || IsAssociateIDField(field)) {
        showOnly(c.edit);
    } else if (IsPhoneField(field) || IsFAXField(field)) {
        c.edit->clear();
        // A null argument stands for the phone group, which is six widgets and not one. The parts
        // are not cleared in this case, so a repeated call keeps the number.
        showOnly(nullptr);
    } else if (c.edit->isHidden()) {
        c.edit->clear();
        showOnly(c.edit);
    }
    SetUpperCaseInput(c.edit, names(field, kState) || names(field, kZipCode));
    const int index = c.fields->currentIndex();
    // Last Name at index 2 gets 50, while Phone at index 4 and an empty selection at -1 get
    // kNoLimit. QLineEdit cuts existing text to a new, shorter limit, so text kept from the
    // name/company field can lose its end on a switch to Last Name.
    c.edit->setMaxLength(index >= 0 && index < int(std::size(kMaxLengths)) ? kMaxLengths[index] : kNoLimit);
    SetFilterChanged(true);
}

// The code in the hidden edit is what SaveControlsToDataSet stores, so a saved view doesn't depend
// on the language of the captions.
void TfrBaseProfQueryL1::ProfileTypeToEdit(const Criterion &c)
{
    c.edit->setText(ManagerView::ProfileTypeCode(c.profType->currentText()));
}

// The reverse of ProfileTypeToEdit: reads the code in the edit and selects the matching item, with
// signals blocked so the change isn't written back. An empty code selects the blank item. A code
// without a caption, or a caption missing from the list, throws and leaves the selection as it
// was; the message names the caption if there is one and the code otherwise.
void TfrBaseProfQueryL1::SyncProfileType(const Criterion &c)
{
    if (!IsProfileTypeField(c.fields->currentText()))
        return;
    const QSignalBlocker block(c.profType);
    const QString code = c.edit->text();
    if (code.isEmpty()) {
        c.profType->setCurrentIndex(0);
        return;
    }
    const QString caption = ManagerView::ProfileTypeCaption(code);
    const int index = caption.isEmpty() ? -1 : c.profType->findText(caption, Qt::MatchExactly);
    if (index < 0)
        throw Exception(tr("Invalid Profile Type of \"%1\"").arg(caption.isEmpty() ? code : caption));
    c.profType->setCurrentIndex(index);
}

// Name/Company is put together from two translated words, so it is built here and not by the
// general caption conversion. A caption that isn't in the list leaves the chooser with no
// selection, because findText then returns -1.
void TfrBaseProfQueryL1::SelectField(QComboBox *combo, const QString &englishCaption)
{
    const QString caption = englishCaption == QLatin1String("Profile Name/Company")
        ? profileNameCompany()
        : SV::StoredFieldCaptionToDisplay(englishCaption);
    combo->setCurrentIndex(combo->findText(caption, Qt::MatchExactly));
}

// ---- TfrProfQueryLevel1

TfrProfQueryLevel1::TfrProfQueryLevel1(QWidget *parent) : TfrBaseProfQueryL1(parent)
{
    setObjectName(QStringLiteral("frProfQueryLevel1"));
    auto *row = new QWidget(this);
    // Position 1 lies between the first row and the Find button, which the base constructor put at
    // 0 and 1. The cast holds because that constructor installs a QHBoxLayout.
    static_cast<QHBoxLayout *>(layout())->insertWidget(1, row, 1);
    MakeCriterion(m_c2, 2, row);
    cbProfFields2 = m_c2.fields;
    edProfField2 = m_c2.edit;
    ccProfType2 = m_c2.profType;
    cbBranch2 = m_c2.branch;
    cbPrimaryAgent2 = m_c2.agent;
    neProfNo2 = m_c2.profNo;
    edCC2 = m_c2.cc;
    edAC2 = m_c2.ac;
    edPS2 = m_c2.ps;
    lPlus2 = m_c2.plus;
    lOpen2 = m_c2.open;
    lClose2 = m_c2.close;
    btnResetFilters = new QPushButton(tr("Reset"), this);
    btnResetFilters->setObjectName(QStringLiteral("btnResetFilters"));
    static_cast<QHBoxLayout *>(layout())->addWidget(btnResetFilters, 0, Qt::AlignTop);
    btnFind->setText(tr("Refresh"));

    connect(cbProfFields2, &QComboBox::currentIndexChanged, this, [this] { ShowValueControls(m_c2); });
    connect(ccProfType2, &QComboBox::currentIndexChanged, this, [this] {
        ProfileTypeToEdit(m_c2);
        SetFilterChanged(true);
    });
}

// The base class runs first: it resolves the sources and fills the first criterion's lists. These
// are then copied item by item, so both choosers have the same indexes and the length table fits
// both.
void TfrProfQueryLevel1::DoOnCreateFrame()
{
    TfrBaseProfQueryL1::DoOnCreateFrame();
    LoadingScope loading(*this);
    if (m_sources.agentLookup)
        cbPrimaryAgent2->SetDataset(m_sources.agentLookup);
    if (m_sources.branches)
        cbBranch2->SetBranchBuffer(m_sources.branches);
    {
        const QSignalBlocker block(ccProfType2);
        ccProfType2->clear();
        for (int i = 0; i < ccProfType1->count(); ++i)
            ccProfType2->addItem(ccProfType1->itemText(i));
        ccProfType2->setCurrentIndex(0);
    }
    {
        const QSignalBlocker block(cbProfFields2);
        cbProfFields2->clear();
        for (int i = 0; i < cbProfFields1->count(); ++i)
            cbProfFields2->addItem(cbProfFields1->itemText(i));
    }
    SelectField(cbProfFields2, QStringLiteral("Interface ID"));
    ShowValueControls(m_c2);
}

QString TfrProfQueryLevel1::GetFieldName2() const { return cbProfFields2->currentText(); }
QString TfrProfQueryLevel1::GetFieldValue2() const { return CriterionValue(m_c2); }

bool TfrProfQueryLevel1::IsComponentValid(QObject *sender)
{
    if (sender == cbPrimaryAgent2)
        return !cbPrimaryAgent2->IsInvalid() && cbPrimaryAgent2->Value() >= 1;
    return TfrBaseProfQueryL1::IsComponentValid(sender);
}

// The base call deals with the first chooser and reaches the CommTypeCheck of this class through
// the virtual call; only the second chooser is left to handle here.
void TfrProfQueryLevel1::UpdateFilter(QObject *sender)
{
    TfrBaseProfQueryL1::UpdateFilter(sender);
    if (sender == cbProfFields2) {
        CommTypeCheck(cbProfFields2);
        ShowValueControls(m_c2);
    }
}

// Runs when a chooser changes and applies two rules: a user bound to one agent gets that agent
// filled in, and the two criteria may not both be communication fields. With Phone in the first
// chooser, picking E-mail, or Phone again, in the second deselects the second. It is the chooser
// being changed that gives way, never the other one. A combo that is neither chooser is a
// programming error and throws.
void TfrProfQueryLevel1::CommTypeCheck(QComboBox *changing)
{
    if (changing != cbProfFields1 && changing != cbProfFields2)
        throw Exception(tr("Invalid Profile Fields List"));
    const Criterion &c = changing == cbProfFields1 ? m_c1 : m_c2;
    if (IsPrimaryAgentField(changing->currentText()) && AgentEditLocked()) {
        // A failure to set the agent is shown to the user and goes no further, so the chooser
        // change still completes.
        try {
            c.agent->SetProfileNo(m_sources.singleAgentAllowedValue);
        } catch (const Exception &e) {
            MessagePresenter::instance().showInformation(this, e.message());
        }
    }
    if (isCommunicationField(cbProfFields1->currentText()) && isCommunicationField(cbProfFields2->currentText())) {
        // Only a user working in the chooser is told; a change made by code is undone without a
        // message.
        if (changing->hasFocus())
            MessagePresenter::instance().showInformation(this,
                                                         tr("Only One Communication Type Can Exist Per Filter."));
        // Deselecting leaves an empty caption, which is not a communication field, so the conflict
        // is gone if this check runs again.
        changing->setCurrentIndex(-1);
        c.edit->clear();
    }
}

// Empties the values of both criteria first and then puts the choosers back on their defaults,
// Profile Name/Company and Interface ID.
void TfrProfQueryLevel1::ClearFrame()
{
    TfrBaseProfQueryL1::ClearFrame();
    for (const Criterion *c : {&m_c1, &m_c2}) {
        c->edit->clear();
        // A read-only agent is left in place, so the agent fixed for a restricted user survives a
        // reset.
        if (!c->agent->isReadOnly())
            c->agent->SetProfileNo(0);
        if (c->profType->count() > 0) {
            const QSignalBlocker block(c->profType);
            c->profType->setCurrentIndex(0);
        }
        c->branch->setCurrentIndex(c->branch->count() > 0 ? 0 : -1);
        c->profNo->clear();
        for (QLineEdit *e : {c->cc, c->ac, c->ps})
            e->clear();
    }
    SelectField(cbProfFields1, QStringLiteral("Profile Name/Company"));
    SelectField(cbProfFields2, QStringLiteral("Interface ID"));
    // Needed when a chooser already stood on its default field, since selecting it again emits no
    // signal.
    ShowValueControls(m_c1);
    ShowValueControls(m_c2);
    // isVisible() is true only when the parents are visible too, so a reset on a tab that isn't
    // showing doesn't ask for focus.
    if (edProfField1->isVisible() && edProfField1->focusPolicy() != Qt::NoFocus)
        edProfField1->setFocus();
}

void TfrProfQueryLevel1::SetControlsReadOnly(bool readOnly)
{
    TfrBaseProfQueryL1::SetControlsReadOnly(readOnly);
    for (QWidget *w : std::initializer_list<QWidget *>{cbProfFields2, edProfField2, ccProfType2, cbBranch2, neProfNo2,
                                                       edCC2, edAC2, edPS2, lPlus2, lOpen2, lClose2, btnResetFilters})
        w->setEnabled(!readOnly);
    cbPrimaryAgent2->setReadOnly(readOnly || AgentEditLocked());
    cbPrimaryAgent2->setEnabled(!readOnly);
}

// Stores each chooser and only the value control of its chosen field; a phone or fax takes three
// entries. The id is the frame's group plus the control's tag: with group 10000, the second
// chooser, tag 3, is saved as 10003.
void TfrProfQueryLevel1::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo)
{
    const auto id = [this](QObject *control) { return FrameGroupNo() + SV::ControlTag(control); };
    // The pick-list can be set with its signals blocked, so the codes are written to the edits
    // once more. Profile types are then saved through the plain edit in the last branch below.
    for (const Criterion *c : {&m_c1, &m_c2}) {
        if (IsProfileTypeField(c->fields->currentText()))
            ProfileTypeToEdit(*c);
    }
    for (const Criterion *c : {&m_c1, &m_c2}) {
        SV::SaveFieldComboToView(*c->fields, controls, dialogLinkNo, id(c->fields));
        const QString field = c->fields->currentText();
        if (IsBranchField(field))
            SV::SaveControlToView(*c->branch, controls, dialogLinkNo, id(c->branch));
        else if (IsPrimaryAgentField(field))
            SV::SaveControlToView(static_cast<const TVLBaseComboEdit &>(*c->agent), controls, dialogLinkNo,
                                  id(c->agent));
        else if (IsProfileNoField(field))
            SV::SaveControlToView(*c->profNo, controls, dialogLinkNo, id(c->profNo));
        else if (IsPhoneField(field) || IsFAXField(field))
            for (QLineEdit *e : {c->cc, c->ac, c->ps})
                SV::SaveControlToView(*e, controls, dialogLinkNo, id(e));
        else
            SV::SaveControlToView(*c->edit, controls, dialogLinkNo, id(c->edit));
    }
}

// Starts from a reset frame, because a view holds entries only for the controls that were in use.
// A chooser has to be restored before its profile type code, since switching to the pick-list
// clears the edit. Tags 5 and 6 have no case: the pick-list is set from the code by
// SyncProfileType.
void TfrProfQueryLevel1::ReadControlsFromDataSet(DataSet &controls)
{
    ResetFrame();
    LoadingScope loading(*this);
    const int group = FrameGroupNo();
    ReadControlRows(controls, [&](int tag) {
        switch (tag) {
        case 1:
        case 3: {
            const Criterion &c = tag == 1 ? m_c1 : m_c2;
            SV::LoadFieldComboFromView(*c.fields, controls, group);
            ShowValueControls(c);
            break;
        }
        case 2:
        case 4: {
            const Criterion &c = tag == 2 ? m_c1 : m_c2;
            SV::LoadControlFromView(*c.edit, controls, group);
            ShowValueControls(c);
            SyncProfileType(c);
            break;
        }
        case 7:
        case 8:
            SV::LoadControlFromView(*(tag == 7 ? cbBranch1 : cbBranch2), controls, group);
            break;
        case 9:
        case 10:
            // An agent that can't be loaded is reported and the remaining controls are still read.
            try {
                SV::LoadControlFromView(static_cast<TVLBaseComboEdit &>(*(tag == 9 ? cbPrimaryAgent1 : cbPrimaryAgent2)),
                                        controls, group);
            } catch (const Exception &e) {
                MessagePresenter::instance().showInformation(this, e.message());
            }
            break;
        case 11:
        case 12:
            SV::LoadControlFromView(*(tag == 11 ? neProfNo1 : neProfNo2), controls, group);
            break;
        case 13: SV::LoadControlFromView(*edCC1, controls, group); break;
        case 14: SV::LoadControlFromView(*edAC1, controls, group); break;
        case 15: SV::LoadControlFromView(*edPS1, controls, group); break;
        case 16: SV::LoadControlFromView(*edCC2, controls, group); break;
        case 17: SV::LoadControlFromView(*edAC2, controls, group); break;
        case 18: SV::LoadControlFromView(*edPS2, controls, group); break;
        default: break;
        }
    });
}

void TfrProfQueryLevel1::Translate()
{
    LoadTranslations(QStringLiteral("frProfQueryLevel1"));
    TfrBaseProfQueryL1::Translate();
}

// ---- TfrDashQueryLevel1

TfrDashQueryLevel1::TfrDashQueryLevel1(QWidget *parent) : TfrBaseProfQueryL1(parent)
{
    setObjectName(QStringLiteral("frDashQueryLevel1"));
    static_cast<QHBoxLayout *>(layout())->setAlignment(btnFind, Qt::AlignTop | Qt::AlignRight);
}

void TfrDashQueryLevel1::Translate()
{
    LoadTranslations(QStringLiteral("frDashQueryLevel1"));
    TfrBaseProfQueryL1::Translate();
}

bool TfrDashQueryLevel1::AgentInvalid()
{
    // An agent edit that is hidden belongs to a field not chosen now, so its state must not count.
    // isHidden() looks at the edit itself and works while the whole frame is off screen.
    return !cbPrimaryAgent1->isHidden() && cbPrimaryAgent1->Unresolved();
}

bool TfrDashQueryLevel1::AgentChoosing() const
{
    return cbPrimaryAgent1->Choosing();
}

void TfrDashQueryLevel1::ApplyChosenField()
{
    // Passing the chooser as sender sends a choice made by code through the same steps as a
    // reported change of that control.
    UpdateFilter(cbProfFields1);
}

// Meant to be called once per frame, as a second call would add a second set of connections. The
// hooks are captured by value, so the caller's object need not outlive the call, and an empty hook
// is skipped.
void TfrDashQueryLevel1::Connect(const ProfileFinderHooks &hooks)
{
    for (QLineEdit *edit : {edProfField1, static_cast<QLineEdit *>(neProfNo1)})
        connect(edit, &QLineEdit::returnPressed, this, [hooks] {
            if (hooks.openCurrent)
                hooks.openCurrent();
        });
    auto changed = [hooks] {
        if (hooks.criteriaChanged)
            hooks.criteriaChanged();
    };
    // textChanged also fires for text set by code, so picking a profile type, which rewrites the
    // edit's code, is reported through this connection.
    for (QLineEdit *edit : {edProfField1, static_cast<QLineEdit *>(neProfNo1)})
        connect(edit, &QLineEdit::textChanged, this, changed);
    connect(cbBranch1, &QComboBox::currentIndexChanged, this, changed);
    connect(cbPrimaryAgent1, &TVLProfileEdit::OnValueChanged, this, changed);
    // Qt runs slots in the order they were connected. The constructor connected ShowValueControls
    // to this signal earlier, so the hook finds the right value control already on show.
    connect(cbProfFields1, &QComboBox::currentIndexChanged, this, [hooks] {
        if (hooks.fieldChosen)
            hooks.fieldChosen();
    });
    connect(btnFind, &QPushButton::clicked, this, [hooks] {
        if (hooks.find)
            hooks.find();
    });
}

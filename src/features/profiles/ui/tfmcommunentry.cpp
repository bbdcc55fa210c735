/*
 * Edits one communication entry, such as a phone number or an e-mail address, that belongs to a
 * profile or to one of its travelers. ReadDataSetToForm fills the controls from the row,
 * UpdateForType fits them to the chosen type, and ValidateEntry has to pass before OK closes the
 * dialog. WriteFormToDataSet then decides from the parent record and the chosen owner which list
 * takes the row, and WriteCommRow does the writing. The position in the type box and the chosen
 * traveler number drive almost every decision, with -1 standing for the profile itself. The
 * traveler list fills once both the parent record and the profile client are set.
 */
#include "features/profiles/ui/tfmcommunentry.h"
#include "features/profiles/model/profilescolumns.h"
#include "ui/standardicons.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/parentrecordinfo.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmtravelerclone.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "client/tkscache.h"
#include "features/settings/client/tkssettings.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/comboboxfuncs.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"
#include "util/phonenumberfuncs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The lookup category that fromCache asks for the length limit and the free-text setting of the
// descriptions.
constexpr int PhoneDescCategory = 5;
const QString CommFlagYes = QStringLiteral("Y");
const QString CommFlagNo = QStringLiteral("N");

// One provider is shared by all dialogs. As a static inside the function it is built on first use,
// so it can be set from any start-up code without depending on the order of global objects.
std::function<CommunEntrySources()> &sourcesProvider()
{
    static std::function<CommunEntrySources()> provider;
    return provider;
}

QString communText(const char *key, const char *text)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(text));
}

QString invalidEntryText()
{
    return communText("INVALIDENTRYMSG", "Invalid entry.");
}

// Writes a column that some of the cursors lack: a missing column is passed over without an error,
// and a null value clears the field instead of being stored as a value.
void setIfPresent(DataSet &dataSet, const char *name, const QVariant &value)
{
    if (Field *field = dataSet.findField(QString::fromLatin1(name))) {
        if (value.isNull())
            field->clear();
        else
            field->setValue(value);
    }
}

/// The highest SORTNO of the rows + 1 (a cursor without the model's numbering, a clone).
int nextSortNo(DataSet &rows)
{
    // Starts at 0, so an empty list or one without the column gives 1. Rows numbered 1, 4 and 2
    // give 5, and a null number counts as 0.
    int highest = 0;
    if (Field *sortNo = rows.findField(ProfilesTables::CommunicationCols::SortNo))
        for (int row = 0; row < rows.recordCount(); ++row)
            highest = std::max(highest, rows.valueAt(row, *sortNo).toInt());
    return highest + 1;
}

} // namespace

// The sources keep a pointer to the agency settings and a callback that refers to the cache, so
// the cache has to outlive every copy of them.
CommunEntrySources CommunEntrySources::fromCache(TKSCache &cache)
{
    CommunEntrySources sources;
    const TKSSettings &settings = cache.KSSettings();
    sources.countryCode = settings.DefCountryCode();
    sources.areaCode = settings.DefAreaCode();
    sources.phoneDesc = settings.DefPhoneDesc();
    sources.faxDesc = settings.DefFAXDesc();
    sources.emailDesc = settings.DefEmailDesc();
    sources.webDesc = settings.DefWebDesc();
    sources.socialMediaDesc = settings.DefSocialMediaDesc();
    TdmKSPLookupItemsClient &lookups = cache.dmKSPLookupItems();
    sources.descriptions = lookups.PhoneDescItemList().texts();
    // A negative length from the lookup becomes 0.
    sources.descriptionMaxLength = std::max(0, lookups.GetKSPLookupCatMaxLen(PhoneDescCategory));
    sources.descriptionFreeText = lookups.GetKSPLookupCatIsFreeFlow(PhoneDescCategory);
    sources.agency = &cache.GlobalSettings();
    sources.listController = cache.hcUserDefine();
    // Asks the cache again on each call, so the texts reflect the list as it is after its master
    // form was used; the descriptions above are a snapshot.
    sources.reloadDescriptions = [&cache] { return cache.dmKSPLookupItems().PhoneDescItemList().texts(); };
    return sources;
}

// ---------------------------------------------------------------------------

TfmCommunEntry::TfmCommunEntry(QWidget *parent)
    : TfmRecordBase(parent)
{
    setObjectName(QStringLiteral("fmCommunEntry"));
    setWindowTitle(communText("COMMUNICATION", "Communication"));
    buildForm();
    if (sourcesProvider())
        SetSources(sourcesProvider()());
}

// The profile client is called here, so it has to live longer than the dialog.
TfmCommunEntry::~TfmCommunEntry()
{
    // The traveler list of the profile goes back to the traveler that was current when the dialog read its row.
    if (m_profileDM)
        m_profileDM->RestoreCurrentTraveler(m_passNo);
}

// Affects dialogs built afterwards, because the constructor asks the provider once; an open dialog
// keeps its sources until SetSources is called on it.
void TfmCommunEntry::SetSourcesProvider(std::function<CommunEntrySources()> provider)
{
    sourcesProvider() = std::move(provider);
}

// Replaces all sources and refills the description box. A null list controller leaves the one the
// link had before.
void TfmCommunEntry::SetSources(const CommunEntrySources &sources)
{
    m_sources = sources;
    if (m_sources.listController)
        hlDescription->SetMasterControler(m_sources.listController);
    loadDescriptions();
}

void TfmCommunEntry::buildForm()
{
    auto label = [this](const QString &text) { return new QLabel(text, this); };

    Panel2 = Named(new QWidget(this), "Panel2");
    lbPassengerName = label(communText("TRAVELERTEXT", "Traveler"));
    lbPassengerName->setObjectName(QStringLiteral("lbPassengerName"));
    cbTraveler = new QComboBox(Panel2);
    Named(cbTraveler, "cbTraveler");
    cbTraveler->setMinimumWidth(240);
    auto *ownerRow = new QHBoxLayout(Panel2);
    ownerRow->setContentsMargins(0, 0, 0, 0);
    ownerRow->addWidget(lbPassengerName);
    ownerRow->addWidget(cbTraveler, 1);
    // The owner row stays hidden until SetShowTravelerInfo asks for it.
    Panel2->setVisible(false);

    cbType = new QComboBox(this);
    Named(cbType, "cbType");
    // The order has to match the ct constants, since the selected index is compared with them
    // directly. An empty key marks a name that is shown as it stands, without a lookup.
    const char *const types[][2] = {{"TEXT_PHONE", "Phone"},  {"TEXT_FAX", "FAX"},       {"TEXT_EMAIL", "E-mail"},
                                    {"TEXT_WEBSITE", "Web Site"}, {"", "Facebook"},      {"", "Twitter"},
                                    {"", "LinkedIn"},         {"", "Google+"}};
    for (const auto &type : types)
        cbType->addItem(*type[0] ? communText(type[0], type[1]) : QString::fromLatin1(type[1]));
    Image1 = label(QString());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(24, 24);

    // Makes a line edit that turns typed letters into capitals. A length or width of 0 leaves Qt's
    // own limit or a free width.
    auto upperEdit = [this](const char *name, int maxLength, int width) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        if (width > 0)
            edit->setFixedWidth(width);
        // textEdited comes from typing and not from setText, so the correction does not call
        // itself again. Typing "abc" shows "ABC". The cursor is put back because setText moves it
        // to the end, which would disturb typing in the middle of the text.
        connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
            if (text != text.toUpper()) {
                const int at = edit->cursorPosition();
                edit->setText(text.toUpper());
                edit->setCursorPosition(at);
            }
        });
        return edit;
    };
    edCC = upperEdit("edCC", 5, 50);
    edAC = upperEdit("edAC", 4, 45);
    edNumber = upperEdit("edNumber", 0, 0);
    lbProfComEntry = label(communText("TEXT_ENTRY", "Entry"));
    lbProfComEntry->setObjectName(QStringLiteral("lbProfComEntry"));
    edEntry = new QLineEdit(this);
    Named(edEntry, "edEntry");
    edEntry->setMaxLength(200);

    hlDescription = new THyperLabel(this);
    Named(hlDescription, "hlDescription");
    hlDescription->setText(communText("DESCRIPTION", "Description"));
    hlDescription->SetBufferID(7);
    // After the master form returns, the texts are read again before the box is rebuilt;
    // loadDescriptions keeps the description that was chosen or typed.
    hlDescription->SetOnMasterReturn([this](THyperLabel *, QStringList &) {
        if (m_sources.reloadDescriptions)
            m_sources.descriptions = m_sources.reloadDescriptions();
        loadDescriptions();
        cbDescription->setFocus();
    });
    cbDescription = new QComboBox(this);
    Named(cbDescription, "cbDescription");

    chPrimary = new QCheckBox(communText("PRIMARY", "Primary"), this);
    Named(chPrimary, "chPrimary");
    chAllowMarket = new QCheckBox(communText("AGREESTORECEIVEMARKETING", "Agrees to receive marketing material"), this);
    Named(chAllowMarket, "chAllowMarket");
    chInvalid = new QCheckBox(communText("INVALID", "Invalid"), this);
    Named(chInvalid, "chInvalid");

    btnOk = new QPushButton(communText("OK", "Ok"), this);
    Named(btnOk, "btnOk");
    btnOk->setDefault(true);
    btnCancel = new QPushButton(communText("CANCEL", "Cancel"), this);
    Named(btnCancel, "btnCancel");

    auto *grid = new QGridLayout;
    grid->addWidget(label(communText("TYPE", "Type")), 0, 0);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(cbType);
    typeRow->addWidget(Image1);
    typeRow->addStretch();
    grid->addLayout(typeRow, 0, 1);
    auto *phoneRow = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{label(QStringLiteral("+")), edCC, label(QStringLiteral("(")), edAC,
                                                       label(QStringLiteral(")")), edNumber})
        phoneRow->addWidget(w);
    auto *phoneBox = new QWidget(this);
    // UpdateForType finds this box and pnlEntry by their object names, so a renamed box would no
    // longer be switched with the type.
    phoneBox->setObjectName(QStringLiteral("pnlPhone"));
    // The layout makes its widgets children of phoneBox, so hiding the box hides the code fields,
    // the number and their labels together.
    phoneBox->setLayout(phoneRow);
    phoneRow->setContentsMargins(0, 0, 0, 0);
    auto *entryBox = new QWidget(this);
    entryBox->setObjectName(QStringLiteral("pnlEntry"));
    auto *entryRow = new QHBoxLayout(entryBox);
    entryRow->setContentsMargins(0, 0, 0, 0);
    entryRow->addWidget(edEntry);
    // The number fields and the entry share a row: a type shows one of them.
    grid->addWidget(lbProfComEntry, 1, 0);
    grid->addWidget(phoneBox, 1, 1);
    grid->addWidget(entryBox, 1, 1);
    grid->addWidget(hlDescription, 2, 0);
    grid->addWidget(cbDescription, 2, 1);
    grid->addWidget(chPrimary, 3, 1);
    grid->addWidget(chAllowMarket, 4, 1);
    grid->addWidget(chInvalid, 5, 1);
    grid->setColumnMinimumWidth(1, 300);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *column = new QVBoxLayout(this);
    column->addWidget(Panel2);
    column->addLayout(grid);
    column->addStretch();
    column->addLayout(buttons);

    // While a record loads, ReadDataSetToForm calls UpdateForType itself at the right point.
    // Running it here as well would recompute defaults in the middle of the load, so just the
    // caption follows.
    connect(cbType, &QComboBox::currentIndexChanged, this, [this] {
        if (LoadingRecord() == 0)
            UpdateForType();
        else
            UpdatePrimaryCaption();
    });
    // A new entry gets its primary default again for each owner chosen, because another owner may
    // already have a primary entry of this type. This replaces a choice the user made in the check
    // box before.
    connect(cbTraveler, &QComboBox::currentIndexChanged, this, [this] {
        UpdatePrimaryCaption();
        if (LoadingRecord() == 0 && IsNew())
            SetDefaultPrimary();
    });
    // Typing sets the flag and setText does not, so an address loaded from the row is not
    // questioned on leaving the field.
    connect(edEntry, &QLineEdit::textEdited, this, [this] { m_emailChanged = true; });
    connect(edEntry, &QLineEdit::editingFinished, this, &TfmCommunEntry::EmailExit);
    connect(btnOk, &QPushButton::clicked, this, &TfmCommunEntry::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    watchOwnedEdits();
}

// Maps the position in the type box to the stored type number: 1 fax, 2 phone, 3 e-mail, 4 web
// site, 5 any social network. The networks share 5 and are told apart by SocialMediaSubType. Any
// other position, -1 for no selection included, counts as phone.
int TfmCommunEntry::CommTypeLinkNo(int position)
{
    switch (position) {
    case ctFAX:
        return 1;
    case ctEmail:
        return 3;
    case ctWebSite:
        return 4;
    case ctFacebook:
    case ctTwitter:
    case ctLinkedIn:
    case ctGooglePlus:
        return 5;
    default:
        return 2;
    }
}

// Numbers the social networks from 1 in the order of the type box, so the third of them, LinkedIn,
// gives 3. Any other position throws, which keeps a meaningless subtype out of the row.
int TfmCommunEntry::SocialMediaSubType(int position)
{
    if (position < ctFacebook || position > ctGooglePlus)
        throw Exception(QStringLiteral("Unknown social media type ") + QString::number(position));
    return position - ctFacebook + 1;
}

// The way back from the stored numbers to a position: type 5 with subtype 3 gives ctFacebook + 2.
// A social row with a subtype outside 1 to 4, or with 0 for a null one, shows as the first
// network, and an unknown type shows as phone.
int TfmCommunEntry::PositionOf(int commTypeLinkNo, int socialMediaSubType)
{
    switch (commTypeLinkNo) {
    case 1:
        return ctFAX;
    case 3:
        return ctEmail;
    case 4:
        return ctWebSite;
    case 5:
        return socialMediaSubType >= 1 && socialMediaSubType <= 4 ? ctFacebook + socialMediaSubType - 1 : ctFacebook;
    default:
        return ctPhone;
    }
}

int TfmCommunEntry::currentType() const
{
    return cbType->currentIndex();
}

bool TfmCommunEntry::isPhoneType() const
{
    return currentType() == ctPhone || currentType() == ctFAX;
}

// Can be called before or after SetProfileDM, since LoadTravelerList does nothing until both are
// set. The pointer is kept and may also go into the traveler map, so the record has to outlive its
// use here.
void TfmCommunEntry::SetParentInfo(TParentRecordInfo *value)
{
    m_parentInfo = value;
    LoadTravelerList();
}

// The caption is refreshed as well, because its wording depends on the profile type, which comes
// from this client.
void TfmCommunEntry::SetProfileDM(TdmProfileClient *value)
{
    m_profileDM = value;
    LoadTravelerList();
    UpdatePrimaryCaption();
}

// A new entry has no number yet, so asking for one throws instead of returning a value that could
// pass for a row.
qint64 TfmCommunEntry::CommNo() const
{
    if (IsNew())
        throw Exception(QStringLiteral("Cannot get CommNo for new record"));
    return m_commNo;
}

// Having a number marks the entry as an existing one, so this call also ends the new state.
void TfmCommunEntry::SetCommNo(qint64 value)
{
    m_commNo = value;
    SetIsNew(false);
}

void TfmCommunEntry::SetPhoneOnlyMode(bool value)
{
    m_phoneOnlyMode = value;
    ApplyPhoneOnlyMode();
}

// Narrows the form to one phone number: the type is forced to phone, the owner is locked and the
// other choices are hidden. Turning the mode off shows nothing again by itself. It is repeated
// after UpdateForType so that later updates cannot widen the form.
void TfmCommunEntry::ApplyPhoneOnlyMode()
{
    if (!m_phoneOnlyMode)
        return;
    cbType->setCurrentIndex(ctPhone);
    cbTraveler->setEnabled(false);
    lbPassengerName->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{cbType, Image1, chPrimary, hlDescription, cbDescription,
                                                       chAllowMarket, chInvalid})
        w->setVisible(false);
}

// isHidden tells whether the panel itself was hidden. isVisible would also be false as long as the
// dialog is not on the screen.
bool TfmCommunEntry::ShowTravelerInfo() const
{
    return !Panel2->isHidden();
}

void TfmCommunEntry::SetShowTravelerInfo(bool value)
{
    Panel2->setVisible(value);
}

// Empty when the client is missing, its main query is closed or the column is absent; the callers
// then use the contact wording.
QString TfmCommunEntry::profileType() const
{
    if (!m_profileDM || !m_profileDM->GetMainQueryDataset().isActive())
        return {};
    const Field *type = m_profileDM->GetMainQueryDataset().findField(ProfilesTables::ProfileCols::ProfileType_LinkCode);
    return type ? type->asString() : QString();
}

// Rebuilds the owner list from the client's travelers. The parent traveler is represented by the
// caller's own object, and the others by objects made here from the row's names.
void TfmCommunEntry::LoadTravelerList()
{
    if (!m_profileDM || !m_parentInfo)
        return;
    const QString type = profileType();
    lbPassengerName->setText(type == u"I" || type == u"C" ? communText("TRAVELERTEXT", "Traveler")
                                                          : communText("CONTACTTEXT", "Contact"));
    // Clearing and filling the box changes its index. The loading scope keeps those changes from
    // resetting the primary default.
    const LoadingScope loading(*this);
    cbTraveler->clear();
    // The map holds plain pointers, some of them into m_ownInfos, so it is emptied before those
    // objects are destroyed.
    m_travelers.clear();
    m_ownInfos.clear();
    auto *parentTraveler = dynamic_cast<TPassengerInfo *>(m_parentInfo);
    struct Item
    {
        QString text;
        qint64 passNo;
    };
    std::vector<Item> items;
    DataSet &travelers = m_profileDM->dsPassenger();
    if (travelers.isActive() && !travelers.isEmpty()) {
        const Field &passNo = travelers.fieldByName(ProfilesTables::PassengerCols::PassengerNo);
        const Field &name = travelers.fieldByName(ProfilesTables::PassengerCols::Name);
        const Field &first = travelers.fieldByName(ProfilesTables::PassengerCols::FirstName);
        const Field &middle = travelers.fieldByName(ProfilesTables::PassengerCols::MiddleInit);
        const Field &last = travelers.fieldByName(ProfilesTables::PassengerCols::LastName);
        for (int row = 0; row < travelers.recordCount(); ++row) {
            const qint64 number = travelers.valueAt(row, passNo).toLongLong();
            QString text = travelers.valueAt(row, name).toString();
            if (parentTraveler && parentTraveler->RecordNo() == number) {
                // The parent record's name takes precedence over the one in the row, unless it is
                // just a slash; then the row's text stays.
                if (parentTraveler->DBFullName() != u"/")
                    text = parentTraveler->DBFullName();
                m_travelers[number] = parentTraveler;
            } else {
                auto info = std::make_unique<TPassengerInfo>();
                info->SetRecordNo(number);
                info->SetFirstName(travelers.valueAt(row, first).toString());
                info->SetMiddleName(travelers.valueAt(row, middle).toString());
                info->SetLastName(travelers.valueAt(row, last).toString());
                // The map gets the plain pointer before the owning pointer moves into m_ownInfos;
                // after the move info would be null.
                m_travelers[number] = info.get();
                m_ownInfos.push_back(std::move(info));
            }
            items.push_back({text, number});
        }
    }
    // Sorted without regard to case, so "adams" comes before "Baker". Travelers with equal names
    // keep the order of the dataset.
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    // The blank first item stands for the profile itself. That is why index 0 or lower means "no
    // traveler" throughout and SelectTraveler searches from 1.
    cbTraveler->addItem(QString());
    for (const Item &item : items)
        cbTraveler->addItem(item.text, item.passNo);
}

// A number that is not in the list leaves the blank item selected.
void TfmCommunEntry::SelectTraveler(qint64 passNo)
{
    cbTraveler->setCurrentIndex(0);
    for (int i = 1; i < cbTraveler->count(); ++i) {
        if (cbTraveler->itemData(i).toLongLong() == passNo) {
            cbTraveler->setCurrentIndex(i);
            return;
        }
    }
}

// Returns -1 for the profile as owner. A selected item whose number is missing from the map
// throws, so a row is never written for a traveler the list does not know.
qint64 TfmCommunEntry::ChosenTravelerNo() const
{
    if (cbTraveler->currentIndex() <= 0)
        return -1;
    const QVariant data = cbTraveler->currentData();
    if (!data.isValid() || m_travelers.count(data.toLongLong()) == 0)
        throw Exception(QStringLiteral("cbTraveler not set correctly"));
    return data.toLongLong();
}

QString TfmCommunEntry::ownerDisplayText() const
{
    return cbTraveler->currentIndex() > 0 ? cbTraveler->currentText() : QString();
}

// A new entry names the owner whose primary it would become, such as "Profile's Primary" or
// "Traveler's Primary"; an existing one reads just "Primary".
void TfmCommunEntry::UpdatePrimaryCaption()
{
    if (!IsNew()) {
        chPrimary->setText(communText("PRIMARY", "Primary"));
        return;
    }
    QString owner;
    if (cbTraveler->currentIndex() <= 0) {
        owner = communText("PROFILE", "Profile");
    } else {
        const QString type = profileType();
        owner = type == u"I" || type == u"C" ? communText("TRAVELERTEXT", "Traveler") : communText("CONTACTTEXT", "Contact");
    }
    chPrimary->setText(communText("OWNERSPRIMARY", "%1's Primary").arg(owner));
}

// The current text is taken before the items are replaced and selected again after sorting, as
// sorting moves items to other positions.
void TfmCommunEntry::loadDescriptions()
{
    const QString text = cbDescription->currentText();
    ComboBoxFuncs::LoadComboItems(cbDescription, m_sources.descriptions, m_sources.descriptionMaxLength,
                                  m_sources.descriptionFreeText);
    cbDescription->model()->sort(0);
    selectDescription(text);
}

// The match ignores case. A text that is not in the list, such as an old description, survives in
// an editable box; a fixed list shows no selection instead.
void TfmCommunEntry::selectDescription(const QString &text)
{
    const int index = cbDescription->findText(text, Qt::MatchFixedString);
    if (index >= 0)
        cbDescription->setCurrentIndex(index);
    else if (cbDescription->isEditable())
        cbDescription->setEditText(text);
    else
        cbDescription->setCurrentIndex(-1);
}

// The base class clears the controls first, and the defaults go in afterwards. An empty type box
// falls back to phone, and an entry opened from a traveler starts with that traveler as owner.
void TfmCommunEntry::ClearForm()
{
    TfmRecordBase::ClearForm();
    m_emailChanged = false;
    if (cbType->currentIndex() < 0)
        cbType->setCurrentIndex(ctPhone);
    if (auto *traveler = dynamic_cast<TPassengerInfo *>(m_parentInfo))
        SelectTraveler(traveler->RecordNo());
    UpdateForType();
    ApplyPhoneOnlyMode();
}

// Brings the controls in line with the type, both in what they show and in what they suggest. For
// a new entry it also sets the marketing choice, the description and the primary default, so it
// replaces earlier choices there; for an existing entry those values stay.
void TfmCommunEntry::UpdateForType()
{
    const int type = currentType();
    const bool social = type >= ctFacebook;
    lbProfComEntry->setText(social ? communText("USERID", "User ID") : communText("TEXT_ENTRY", "Entry"));
    chPrimary->setVisible(!social && !m_phoneOnlyMode
                          && (dynamic_cast<TProfileInfo *>(m_parentInfo) || dynamic_cast<TPassengerInfo *>(m_parentInfo)));

    const TKSGlobalSettings *agency = m_sources.agency;
    // Without agency settings the marketing choice is offered and starts unchecked. A web site
    // never offers it, and the four social networks share one setting.
    bool offered = false;
    int defaultPermission = 0;
    switch (type) {
    case ctPhone:
        offered = !agency || agency->IncPhoneMarkPerm();
        defaultPermission = agency ? agency->DefPhoneMarkPerm() : 0;
        break;
    case ctFAX:
        offered = !agency || agency->IncFAXMarkPerm();
        defaultPermission = agency ? agency->DefFAXMarkPerm() : 0;
        break;
    case ctEmail:
        offered = !agency || agency->IncEmailMarkPerm();
        defaultPermission = agency ? agency->DefEmailMarkPerm() : 0;
        break;
    case ctWebSite:
        break;
    default:
        offered = !agency || agency->IncSocialMediaMarkPerm();
        defaultPermission = agency ? agency->DefSocialMediaMarkPerm() : 0;
        break;
    }
    chAllowMarket->setVisible(offered && !m_phoneOnlyMode);
    // Applied to new entries, since an existing one has to show the permission stored in its row.
    // The setting counts as granted for exactly 1.
    if (IsNew() && offered)
        chAllowMarket->setChecked(defaultPermission == 1);
    chInvalid->setVisible(type == ctEmail && !m_phoneOnlyMode);

    const bool phone = isPhoneType();
    if (QWidget *box = findChild<QWidget *>(QStringLiteral("pnlPhone")))
        box->setVisible(phone);
    if (QWidget *box = findChild<QWidget *>(QStringLiteral("pnlEntry")))
        box->setVisible(!phone);
    // The default codes go in when all three number fields are empty, so switching between phone
    // and fax keeps what was typed.
    if (phone && edCC->text().isEmpty() && edAC->text().isEmpty() && edNumber->text().isEmpty()) {
        edAC->setText(m_sources.areaCode);
        edCC->setText(m_sources.countryCode);
    }

    static const QStyle::StandardPixmap icons[] = {QStyle::SP_DialogYesButton, QStyle::SP_FileDialogDetailedView,
                                                   QStyle::SP_DialogSaveButton, QStyle::SP_DriveNetIcon,
                                                   QStyle::SP_FileDialogInfoView};
    // The icons have five entries, so every social network uses the last: position 6 becomes 4.
    // The descriptions below are picked the same way. Both need a selected type, as the index must
    // not be negative.
    Image1->setPixmap(StandardIcon(this, icons[std::min(type, 4)]).pixmap(20, 20));

    if (IsNew()) {
        const QString descriptions[] = {m_sources.phoneDesc, m_sources.faxDesc, m_sources.emailDesc, m_sources.webDesc,
                                        m_sources.socialMediaDesc};
        selectDescription(descriptions[std::min(type, 4)]);
    }
    // Comes after the type is settled, because the owner may have a primary phone and yet no
    // primary fax.
    SetDefaultPrimary();
    UpdatePrimaryCaption();
}

// Tells whether the chosen owner already has a primary entry of the stored type number, not of the
// box position. Needs the profile client, which SetDefaultPrimary checks first. A closed list or
// an unknown traveler gives false.
bool TfmCommunEntry::ownerHasPrimary(int commType)
{
    const QString typeColumn = ProfilesTables::CommunicationCols::CommType_LinkNo;
    const QString primaryColumn = ProfilesTables::CommunicationCols::IsPrimary;
    const qint64 traveler = ChosenTravelerNo();
    if (traveler == -1) {
        DataSet &comms = m_profileDM->dsProfileCommun();
        if (!comms.isActive())
            return false;
        const bool wasFiltered = comms.filtered();
        // Rows hidden by a filter have to count too, so the filter is taken off for the search and
        // its former state put back before returning.
        comms.setFiltered(false);
        const Field &link = comms.fieldByName(ProfilesTables::CommunicationCols::Passenger_LinkNo);
        const Field &type = comms.fieldByName(typeColumn);
        const Field &primary = comms.fieldByName(primaryColumn);
        bool found = false;
        for (int row = 0; row < comms.recordCount() && !found; ++row)
            found = comms.valueAt(row, link).isNull() && comms.valueAt(row, type).toInt() == commType
                    && comms.valueAt(row, primary).toString() == CommFlagYes;
        comms.setFiltered(wasFiltered);
        return found;
    }
    DataSet &travelers = m_profileDM->dsPassenger();
    if (!travelers.isActive() || travelers.isEmpty())
        return false;
    // The traveler's own list, read with the traveler list on that traveler and put back afterwards.
    const Bookmark here = travelers.bookmark();
    bool found = false;
    // Moving to the traveler comes before dsPassCommun is read, because that list is expected to
    // hold the entries of the current traveler.
    if (travelers.locate(ProfilesTables::PassengerCols::PassengerNo, {traveler})) {
        DataSet &comms = m_profileDM->dsPassCommun();
        if (comms.isActive()) {
            const Field &type = comms.fieldByName(typeColumn);
            const Field &primary = comms.fieldByName(primaryColumn);
            for (int row = 0; row < comms.recordCount() && !found; ++row)
                found = comms.valueAt(row, type).toInt() == commType && comms.valueAt(row, primary).toString() == CommFlagYes;
        }
    }
    if (travelers.bookmarkValid(here))
        travelers.gotoBookmark(here);
    return found;
}

// Suggests primary for a new entry when the owner has none of that type. If the profile has a
// primary phone, a second phone starts unchecked, while its first fax, stored as type 1 instead of
// 2, starts checked. Social networks are left out, since they are never written as primary.
void TfmCommunEntry::SetDefaultPrimary()
{
    if (!IsNew() || !m_profileDM || currentType() > ctWebSite)
        return;
    chPrimary->setChecked(!ownerHasPrimary(CommTypeLinkNo(currentType())));
}

void TfmCommunEntry::showEvent(QShowEvent *event)
{
    {
        // Adjusting the controls for display is not an edit by the user. The loading scope and the
        // restored flag keep the dialog from asking to save changes nobody made.
        const LoadingScope loading(*this);
        const bool changed = RecordChanged();
        UpdateForType();
        ApplyPhoneOnlyMode();
        SetRecordChanged(changed);
    }
    TfmRecordBase::showEvent(event);
    // Only one of the two boxes is visible, so the focus goes to the field that belongs to the
    // type.
    if (isPhoneType())
        edNumber->setFocus();
    else
        edEntry->setFocus();
}

// Finds the row in the traveler's or the profile's list, depending on the parent record. The
// dataset is returned even when the row is not in it, so the caller has to test recordFound as
// well as the pointer.
DataSet *TfmCommunEntry::GetDataSetAndScrollToRecord(bool &recordFound)
{
    if (IsNew())
        throw Exception(QStringLiteral("Cannot call FindDataSetAndScrollToRecord on a new record"));
    recordFound = false;
    if (!m_profileDM || !m_parentInfo)
        return nullptr;
    const bool traveler = dynamic_cast<TPassengerInfo *>(m_parentInfo) != nullptr;
    DataSet *comms = m_profileDM->GetCommDataSetByParentInfo(traveler ? QStringLiteral("PASSENGER") : QStringLiteral("PROFILE"),
                                                             m_parentInfo->RecordNo(), m_commNo);
    // The current row is compared first, and a search is made if it is another one.
    if (comms && comms->isActive() && !comms->isEmpty())
        recordFound = comms->fieldByName(ProfilesTables::CommunicationCols::CommNo).asLargeInt() == m_commNo
                      || comms->locate(ProfilesTables::CommunicationCols::CommNo, {m_commNo});
    return comms;
}

void TfmCommunEntry::ReadDataSetToForm()
{
    const LoadingScope loading(*this);
    if (m_profileDM) {
        DataSet &travelers = m_profileDM->dsPassenger();
        // Noted before the search below, which may move the traveler list; the destructor returns
        // to this traveler. -1 means there was none.
        m_passNo = travelers.isActive() && !travelers.isEmpty()
                       ? travelers.fieldByName(ProfilesTables::PassengerCols::PassengerNo).asLargeInt()
                       : -1;
    }
    DataSet *row = RecordDataSet();
    // The dataset given to the dialog is used as it stands when its cursor is already on the
    // entry. Otherwise the row is searched through the client, and a failed search throws, so the
    // form never shows another entry's values.
    const bool onRow = row && row->isActive() && !row->isEmpty() && row->findField(ProfilesTables::CommunicationCols::CommNo)
                       && row->fieldByName(ProfilesTables::CommunicationCols::CommNo).asLargeInt() == m_commNo;
    if (!onRow) {
        bool found = false;
        row = GetDataSetAndScrollToRecord(found);
        if (!row || !found)
            throw Exception(QStringLiteral("Comm dataset or record not found"));
    }

    const Field *link = row->findField(ProfilesTables::CommunicationCols::Passenger_LinkNo);
    if (link && !link->isNull())
        SelectTraveler(link->asLargeInt());
    else
        cbTraveler->setCurrentIndex(0);

    const Field &subType = row->fieldByName(ProfilesTables::CommunicationCols::SOCMedSubType_LinkNo);
    cbType->setCurrentIndex(PositionOf(row->fieldByName(ProfilesTables::CommunicationCols::CommType_LinkNo).asInteger(),
                                       subType.isNull() ? 0 : subType.asInteger()));
    // Called directly because the change of type above does nothing but update the caption during
    // a load. It has to precede the values: it may put the default codes into the empty number
    // fields, and the stored number must replace them.
    UpdateForType();

    // An entry stored as primary keeps its owner, so the traveler box is locked for it.
    m_wasPrimary = row->fieldByName(ProfilesTables::CommunicationCols::IsPrimary).asString() == CommFlagYes;
    chPrimary->setChecked(m_wasPrimary);
    lbPassengerName->setEnabled(!m_wasPrimary);
    cbTraveler->setEnabled(!m_wasPrimary);

    const QString value = row->fieldByName(ProfilesTables::CommunicationCols::CommValue).asString();
    if (isPhoneType())
        SetPhoneNumber(value);
    else
        edEntry->setText(value);
    selectDescription(row->fieldByName(ProfilesTables::CommunicationCols::Description).asString());
    chAllowMarket->setChecked(row->fieldByName(ProfilesTables::CommunicationCols::PermitMarket).asString() == CommFlagYes);
    // The column says valid and the box says invalid, so the meaning is turned round: "N" checks
    // the box, and anything else, an empty value included, leaves it clear.
    chInvalid->setChecked(row->fieldByName(ProfilesTables::CommunicationCols::IsValid).asString() == CommFlagNo);
    m_emailChanged = false;
    UpdatePrimaryCaption();
}

// Joins the three fields into the stored form, or returns an empty text when there is nothing
// beyond the defaults. With defaults 1 and 212, the fields 1, 212 and no number give an empty
// text, while 44 in place of 1 is passed on for formatting even without a number.
QString TfmCommunEntry::GetPhoneNumber() const
{
    if (!isPhoneType())
        return {};
    const QString countryCode = edCC->text().trimmed();
    const QString areaCode = edAC->text().trimmed();
    const QString number = edNumber->text().trimmed();
    const bool otherCountry = !countryCode.isEmpty() && countryCode != m_sources.countryCode;
    const bool otherArea = !areaCode.isEmpty() && areaCode != m_sources.areaCode;
    if (!otherCountry && !otherArea && number.isEmpty())
        return {};
    return PhoneNumberFuncs::FormatInternationalPhone(m_sources.countryCode, m_sources.areaCode, countryCode, areaCode,
                                                      number);
}

// Splits a stored number into country code, area code and the rest, replacing all three fields,
// defaults included.
void TfmCommunEntry::SetPhoneNumber(const QString &text)
{
    QString countryCode, areaCode, number;
    PhoneNumberFuncs::SplitInternationalPhone(text, countryCode, areaCode, number);
    edCC->setText(countryCode);
    edAC->setText(areaCode);
    edNumber->setText(number);
}

// A phone or fax passes when GetPhoneNumber finds something to store; any other type needs an
// entry that is not blank. The format of an e-mail address is not checked here but in EmailExit.
bool TfmCommunEntry::ValidateEntry()
{
    MessagePresenter &messages = MessagePresenter::instance();
    if (isPhoneType()) {
        const QString phone = GetPhoneNumber();
        if (!phone.isEmpty()) {
            QString formatted, extra;
            // The fields are rewritten when the number was understood completely. If any text is
            // left over, the typed form stays and is still accepted, so an extension or a remark
            // is not lost.
            if (PhoneNumberFuncs::NormalizePhoneNumber(m_sources.countryCode, m_sources.areaCode, phone, formatted, extra)
                && !formatted.isEmpty() && extra.isEmpty())
                SetPhoneNumber(formatted);
            return true;
        }
        messages.showInformation(this, invalidEntryText());
        // The focus goes to the first empty code field, or to the number when both codes are
        // filled.
        if (edCC->text().trimmed().isEmpty())
            edCC->setFocus();
        else if (edAC->text().trimmed().isEmpty())
            edAC->setFocus();
        else
            edNumber->setFocus();
        return false;
    }
    if (edEntry->text().trimmed().isEmpty()) {
        messages.showInformation(this, invalidEntryText());
        edEntry->setFocus();
        return false;
    }
    return true;
}

// Asks about an address that was edited and has a doubtful format. Accepting it clears the flag,
// so leaving the field again does not repeat the question until the text is edited. An empty field
// is left to ValidateEntry.
void TfmCommunEntry::EmailExit()
{
    if (currentType() != ctEmail || !m_emailChanged || edEntry->text().isEmpty() || IsValidEmailList(edEntry->text()))
        return;
    const QString question =
        communText("INVALIDEMAILFORMATMSG", "The following E-mail is in an invalid format:\r\n\r\n%1\r\n\r\nAccept E-mail?")
            .arg(edEntry->text());
    if (MessagePresenter::instance().askYesNo(this, question))
        m_emailChanged = false;
    else
        edEntry->setFocus();
}

void TfmCommunEntry::btnOkClick()
{
    if (!ValidateEntry())
        return;
    // An unchanged entry closes as if cancelled, so the caller has nothing to save. The flag is
    // cleared before accept, since FormCloseQuery asks as long as it is set.
    if (RecordChanged()) {
        SetRecordChanged(false);
        accept();
    } else {
        reject();
    }
}

// True lets the pending close go on. Yes returns false even when the entry is valid, because
// accept has then closed the dialog already; with an invalid entry, false keeps it open for
// correction. No drops the changes, and any other answer stays in the dialog.
bool TfmCommunEntry::FormCloseQuery()
{
    if (!RecordChanged())
        return true;
    const QMessageBox::StandardButton answer = MessagePresenter::instance().askYesNoCancel(
        this, communText("SAVECHANGESBEFORECLOSINGMSG", "Save changes before closing?"));
    switch (answer) {
    case QMessageBox::Yes:
        if (ValidateEntry()) {
            // Closes with OK: the caller saves the row.
            SetRecordChanged(false);
            accept();
        }
        return false;
    case QMessageBox::No:
        SetRecordChanged(false);
        return true;
    default:
        return false;
    }
}

void TfmCommunEntry::SetColors(const QColor &color)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cbType, edEntry, edCC, edAC, edNumber, cbDescription, cbTraveler}) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Base, color);
        w->setPalette(palette);
    }
}

// The line edits become read-only instead of disabled, so their text can still be selected and
// copied.
void TfmCommunEntry::SetControlsEnabled(bool enabled)
{
    btnOk->setEnabled(enabled);
    btnCancel->setText(enabled ? communText("CANCEL", "Cancel") : communText("CLOSE", "Close"));
    for (QWidget *w : std::initializer_list<QWidget *>{cbType, chPrimary, cbDescription, cbTraveler, lbPassengerName,
                                                       chAllowMarket, chInvalid})
        w->setEnabled(enabled);
    for (QLineEdit *edit : {edEntry, edCC, edAC, edNumber})
        edit->setReadOnly(!enabled);
}

// Chooses the list to write to from where the entry was opened and who is to own it. A change of
// owner is done as a delete in the old list and an append in the new one, not as an edit of the
// row. Opened from traveler 12 and given to traveler 15, the entry is deleted under 12 and added
// under 15.
void TfmCommunEntry::WriteFormToDataSet()
{
    if (!m_profileDM || !m_parentInfo)
        throw Exception(QStringLiteral("Comm dataset or record not found"));
    const qint64 chosen = ChosenTravelerNo();
    auto *parentTraveler = dynamic_cast<TPassengerInfo *>(m_parentInfo);
    const qint64 parentTravelerNo = parentTraveler ? parentTraveler->RecordNo() : -1;
    const bool moveToTraveler = chosen != -1;

    // Writes the communication as the chosen traveler's through a traveler clone, then brings the list in line.
    auto writeAsTraveler = [this, chosen](TdmTravelerClone &clone, bool isNew) {
        // The order matters: the filter picks the traveler before the row and its extra sort
        // number are taken from the clone, and the combined list is updated last, once the row is
        // posted.
        clone.FilterForPassengerNo(chosen);
        const qint64 profileNo = clone.dsProfileCLONE().fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt();
        WriteCommRow(profileNo, clone.dsPassCommunCLONE(), clone.GetMyProfCommExtraSortNo(), isNew);
        clone.ApplyTravelerCommToProfComm();
    };

    // A parent traveler numbered -1 does not come this way; its entry goes through the record
    // dataset below.
    if (parentTraveler && parentTravelerNo != -1) {
        TdmTravelerClone clone;
        clone.CloneCurrentTraveler(*m_profileDM);
        clone.FilterForPassengerNo(parentTravelerNo);
        // WriteCommRow and deleteRow work on the current row, so the clone has to stand on the
        // entry first.
        if (!IsNew())
            clone.ScrollToTravCommNo(m_commNo);
        // From the traveler to the profile: an existing row leaves the traveler's list, and the
        // combined list is brought in line before the entry is appended there as a new row without
        // a traveler.
        if (!moveToTraveler) {
            if (!IsNew()) {
                clone.dsPassCommunCLONE().deleteRow();
                clone.ApplyTravelerCommToProfComm();
            }
            const qint64 profileNo = clone.dsProfileCLONE().fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt();
            WriteCommRow(profileNo, clone.dsProfCommunCLONE(), 1, true);
            return;
        }
        bool isNew = IsNew();
        // Another traveler takes the entry over. After the delete there is no row left to edit, so
        // it is written as new; an unchanged owner keeps its row.
        if (chosen != parentTravelerNo && !isNew) {
            clone.dsPassCommunCLONE().deleteRow();
            clone.ApplyTravelerCommToProfComm();
            isNew = true;
        }
        writeAsTraveler(clone, isNew);
        return;
    }

    DataSet *target = RecordDataSet();
    if (!target)
        throw Exception(QStringLiteral("Comm dataset or record not found"));
    // The profile keeps the entry, so it is written straight to the record dataset. The -1 tells
    // WriteCommRow to leave the extra sort number empty.
    if (!moveToTraveler) {
        WriteCommRow(m_parentInfo->RecordNo(), *target, -1, IsNew());
        return;
    }
    // From the profile to a traveler: the cursor has to be on the entry before the delete, or
    // another row would go. The entry is then added through a traveler clone.
    if (!IsNew()) {
        if (target->fieldByName(ProfilesTables::CommunicationCols::CommNo).asLargeInt() != m_commNo)
            target->locate(ProfilesTables::CommunicationCols::CommNo, {m_commNo});
        target->deleteRow();
    }
    TdmTravelerClone clone;
    clone.CloneCurrentTraveler(*m_profileDM);
    writeAsTraveler(clone, true);
}

// Writes the controls into one row and posts it. To edit, the cursor must stand on that row on
// entry, since its number is read from there; a new row is appended. The filter is restored on
// both success and failure, and an error is passed on to the caller.
void TfmCommunEntry::WriteCommRow(qint64 profileNo, DataSet &dataSet, int extraSortNo, bool isNew)
{
    const qint64 chosen = ChosenTravelerNo();
    const int type = currentType();
    const int commType = CommTypeLinkNo(type);
    const QString commNoColumn = QStringLiteral("COMMNO");
    const qint64 editedNo = isNew ? 0 : dataSet.fieldByName(commNoColumn).asLargeInt();

    if (!dataSet.isActive())
        dataSet.open();
    // With the filter off, the loop below also reaches primary rows that are hidden from view.
    const bool wasFiltered = dataSet.filtered();
    if (wasFiltered)
        dataSet.setFiltered(false);
    try {
        // Each owner keeps at most one primary entry per type, so the others lose the mark before
        // this one is written. Making a second phone of the profile primary sets the first to "N",
        // but leaves the profile's fax and the travelers' phones alone. The edited row is skipped
        // because it gets its value further down.
        if (chPrimary->isChecked()) {
            const Field &link = dataSet.fieldByName(ProfilesTables::CommunicationCols::Passenger_LinkNo);
            for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
                const bool sameOwner = chosen == -1 ? link.isNull() : !link.isNull() && link.asLargeInt() == chosen;
                if (sameOwner && (isNew || dataSet.fieldByName(commNoColumn).asLargeInt() != editedNo)
                    && dataSet.fieldByName(ProfilesTables::CommunicationCols::CommType_LinkNo).asInteger() == commType
                    && dataSet.fieldByName(ProfilesTables::CommunicationCols::IsPrimary).asString() == CommFlagYes) {
                    dataSet.edit();
                    dataSet.fieldByName(ProfilesTables::CommunicationCols::IsPrimary).setAsString(CommFlagNo);
                    dataSet.post();
                }
            }
        }

        if (isNew) {
            const bool parentIsTraveler = dynamic_cast<TPassengerInfo *>(m_parentInfo) != nullptr;
            dataSet.append();
            // A first setting of the owner for the new row; the link is written again below,
            // before the post, for every case.
            if (Field *link = dataSet.findField(ProfilesTables::CommunicationCols::Passenger_LinkNo)) {
                if (parentIsTraveler && chosen != -1)
                    link->setAsLargeInt(chosen);
                else if (chosen == -1)
                    link->clear();
            }
            setIfPresent(dataSet, "EXTRASORTNO", extraSortNo);
            // A cursor without the model's insert step (a clone of the combined list) numbers its row here.
            if (dataSet.fieldByName(commNoColumn).isNull())
                dataSet.fieldByName(commNoColumn).setAsLargeInt(GetNextTempRecNo());
            // Fills the number just when the insert left it empty, so numbering done by the
            // dataset itself is kept.
            if (Field *sortNo = dataSet.findField(ProfilesTables::CommunicationCols::SortNo); sortNo && sortNo->isNull())
                sortNo->setAsInteger(nextSortNo(dataSet));
        } else {
            // Removing the filter and the loop over the primary rows can both move the cursor, so
            // the row is found again by the number noted at the start.
            if (dataSet.fieldByName(commNoColumn).asLargeInt() != editedNo)
                dataSet.locate(commNoColumn, {editedNo});
            dataSet.edit();
        }

        dataSet.fieldByName(ProfilesTables::CommunicationCols::CommType_LinkNo).setAsInteger(commType);
        Field &subType = dataSet.fieldByName(ProfilesTables::CommunicationCols::SOCMedSubType_LinkNo);
        // The subtype belongs to social networks. It is cleared for other types, or a row changed
        // from a network to a phone would keep the old one.
        if (commType == 5)
            subType.setAsInteger(SocialMediaSubType(type));
        else
            subType.clear();
        // Social entries are stored as not primary even if the box, hidden for them, is still
        // checked from an earlier type.
        dataSet.fieldByName(ProfilesTables::CommunicationCols::IsPrimary).setAsString(chPrimary->isChecked() && commType != 5 ? CommFlagYes : CommFlagNo);
        dataSet.fieldByName(ProfilesTables::CommunicationCols::CommValue).setAsString(isPhoneType() ? GetPhoneNumber() : edEntry->text());
        dataSet.fieldByName(ProfilesTables::CommunicationCols::Description).setAsString(cbDescription->currentText());

        QString permit;
        // isHidden reports the state set for the box itself, so the user's choice is still found
        // after the dialog has closed, when isVisible would be false. A box that was not offered
        // takes the agency's default for the type instead, or "N" for a web site or without agency
        // settings.
        if (!chAllowMarket->isHidden()) {
            permit = chAllowMarket->isChecked() ? CommFlagYes : CommFlagNo;
        } else if (type == ctWebSite) {
            permit = CommFlagNo;
        } else {
            const TKSGlobalSettings *agency = m_sources.agency;
            int defaultPermission = 0;
            if (agency) {
                switch (type) {
                case ctPhone:
                    defaultPermission = agency->DefPhoneMarkPerm();
                    break;
                case ctFAX:
                    defaultPermission = agency->DefFAXMarkPerm();
                    break;
                case ctEmail:
                    defaultPermission = agency->DefEmailMarkPerm();
                    break;
                default:
                    defaultPermission = agency->DefSocialMediaMarkPerm();
                    break;
                }
            }
            permit = defaultPermission == 1 ? CommFlagYes : CommFlagNo;
        }
        dataSet.fieldByName(ProfilesTables::CommunicationCols::PermitMarket).setAsString(permit);
        dataSet.fieldByName(ProfilesTables::CommunicationCols::IsValid).setAsString(chInvalid->isChecked() ? CommFlagNo : CommFlagYes);

        // A profile entry has no traveler link, and a negative extra sort number is stored as
        // null. A traveler's entry gets the link, and an existing row keeps its extra sort number.
        if (chosen == -1) {
            dataSet.fieldByName(ProfilesTables::CommunicationCols::Passenger_LinkNo).clear();
            setIfPresent(dataSet, "PROFILE_LINKNO", profileNo);
            setIfPresent(dataSet, "EXTRASORTNO", extraSortNo < 0 ? QVariant() : QVariant(extraSortNo));
        } else {
            dataSet.fieldByName(ProfilesTables::CommunicationCols::Passenger_LinkNo).setAsLargeInt(chosen);
        }
        // The owner's name is kept in the row for display, under whichever of the two columns the
        // cursor has; it is empty for the profile.
        setIfPresent(dataSet, "NAME", ownerDisplayText());
        setIfPresent(dataSet, "TravelerName", ownerDisplayText());
        dataSet.post();
    } catch (...) {
        // A half-finished edit is cancelled before the filter returns. Rows already changed to not
        // primary were posted one by one and are not undone here.
        if (dataSet.state() != DataSetState::Browse)
            dataSet.cancel();
        if (wasFiltered)
            dataSet.setFiltered(true);
        throw;
    }
    if (wasFiltered) {
        // The number is read before the filter comes back, because filtering can move the cursor;
        // the search then returns to the written row.
        const qint64 written = dataSet.fieldByName(commNoColumn).asLargeInt();
        dataSet.setFiltered(true);
        dataSet.locate(commNoColumn, {written});
    }
}

// Runs the dialog for one entry and returns what LoadFromDataSet reports; commNo is ignored for a
// new entry. The new state or the number is set first, because the caption that SetProfileDM
// updates depends on it. The dialog is destroyed on return, which puts the client's traveler list
// back.
bool EditCommunication(QWidget *owner, bool isNew, qint64 commNo, bool readOnly, TParentRecordInfo *parentInfo,
                       TdmProfileClient *profileDM, DataSet *dataSet)
{
    TfmCommunEntry dialog(owner);
    dialog.SetShowTravelerInfo(true);
    if (isNew)
        dialog.SetIsNew(true);
    else
        dialog.SetCommNo(commNo);
    dialog.SetReadOnlyMode(readOnly);
    dialog.SetParentInfo(parentInfo);
    dialog.SetProfileDM(profileDM);
    return dialog.LoadFromDataSet(dataSet, isNew);
}

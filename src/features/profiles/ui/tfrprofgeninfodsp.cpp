/*
 * Shows one profile's general data on a form tab, lets the user edit it and writes it back to the
 * profile's dataset. SetSources fills the pick lists from a GeneralTabSources, LoadFrameFromData
 * then moves the record into the controls, and WriteFrameToData moves the controls back, ending
 * with the address on show. The profile type letter decides which controls apply, through
 * SetProfTypeChar. The counter m_ownLoading is shared by nearly all of this: while it is above
 * zero, change handlers treat an update as loading and do not mark the record as changed.
 * Addresses are edited one at a time, with m_oldAddressNo naming the one whose text is in the
 * edits.
 */
#include "features/profiles/ui/tfrprofgeninfodsp.h"

#include "features/profiles/ui/geninfolayout.h"
#include "features/profiles/ui/geninfomandatory.h"
#include "features/profiles/ui/geninfodates.h"
#include "features/profiles/ui/geninfomembershipkeys.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/generaltabdialogs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/mailinglabelfuncs.h"
#include "features/profiles/client/profileroutines.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/ui/partialdateedits.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/reference/client/tnewprofiledefaults.h"
#include "features/reference/client/tdmnewprofdefaultclient.h"
#include "ui/tibbranchcombobox.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tautocaseconvert.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/loginnamekeys.h"
#include "ui/messagepresenter.h"
#include "ui/smartcapedit.h"
#include "ui/editcontrols.h"
#include "ui/vlcombochecklist.h"
#include "ui/veloredits.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"
#include "util/phonenumberfuncs.h"
#include "util/stringfuncs.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QStringListModel>
#include <QToolTip>
#include <QVBoxLayout>

#include <map>
#include <optional>

namespace {

// Ties a stored type letter to its caption: key finds the translated text and text is the English
// wording handed to LookupString with it.
struct GenTypeCaption
{
    char16_t letter;
    const char *key;
    const char *text;
};

// Serves both directions, letter to caption and caption to letter, so a new type needs a row here
// as well as its letter in fillTypeCombo.
const GenTypeCaption GenTypeCaptions[] = {
    {u'I', "TEXT_INDIVIDUAL", "Leisure"},           {u'C', "TEXT_COMMERCIAL", "Corporate"},
    {u'V', "TEXT_VENDOR", "Vendor"},                {u'S', "TEXT_SERVICEPROVIDER", "Service Provider"},
    {u'A', "TEXT_AGENT", "Agent"},                  {u'O', "TEXT_OTHER", "Other"},
};

// A letter that is not in the table gives an empty caption.
QString genTypeCaption(QChar letter)
{
    for (const GenTypeCaption &caption : GenTypeCaptions)
        if (letter == QChar(caption.letter))
            return LookupString(QLatin1String(caption.key), QLatin1String(caption.text));
    return {};
}

// Compares against the translated captions, so it recognises a text only in the wording that
// genTypeCaption would give now. Should two types share a caption, the first row of the table
// wins.
QString genTypeLetterOf(const QString &caption)
{
    if (caption.isEmpty())
        return {};
    for (const GenTypeCaption &c : GenTypeCaptions)
        if (LookupString(QLatin1String(c.key), QLatin1String(c.text)) == caption)
            return QString(QChar(c.letter));
    return {};
}

// Leisure and corporate profiles are the client types; they share the web login, primary agent and
// referral controls.
bool isClientLetter(const QString &letter)
{
    return letter == u"I" || letter == u"C";
}

// Vendors and service providers share the vendor box and the travel categories in place of special
// dates.
bool isVendorLetter(const QString &letter)
{
    return letter == u"V" || letter == u"S";
}

// Takes 1 for January to 12 for December; callers that count months from 0 must add one.
QString shortMonth(int month)
{
    return QLocale().monthName(month, QLocale::ShortFormat).toUpper();
}

/**
 * The first row of each text of a combo's model. The place lists hold tens
 * of thousands of entries and every record shown looks up its zip, city and
 * state in them: with the index kept beside the model a look-up does not walk
 * the list. Rebuilt when the model changes.
 */
class ModelRows final : public QObject
{
public:
    // The index is a direct child of the model it describes, so all combos showing that model
    // share one index and it is destroyed together with the model. The search stays with direct
    // children, as an index further down would belong to another model.
    static int rowOf(QAbstractItemModel *model, const QString &text)
    {
        auto *rows = model->findChild<ModelRows *>(QString(), Qt::FindDirectChildrenOnly);
        if (!rows)
            rows = new ModelRows(model);
        return rows->find(text);
    }

private:
    explicit ModelRows(QAbstractItemModel *model) : QObject(model), m_model(model)
    {
        // A change only sets a flag; the rebuild waits for the next look-up, so a burst of inserts
        // costs one pass over the list instead of one per signal.
        const auto stale = [this] { m_stale = true; };
        connect(model, &QAbstractItemModel::modelReset, this, stale);
        connect(model, &QAbstractItemModel::layoutChanged, this, stale);
        connect(model, &QAbstractItemModel::rowsInserted, this, stale);
        connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
        connect(model, &QAbstractItemModel::rowsMoved, this, stale);
        connect(model, &QAbstractItemModel::dataChanged, this, stale);
    }

    // Rebuilds the hash if the model has changed since the last call, then answers from it. The
    // match is exact and case-sensitive.
    int find(const QString &text)
    {
        if (m_stale) {
            m_rows.clear();
            const int count = m_model->rowCount();
            m_rows.reserve(count);
            for (int row = 0; row < count; ++row) {
                const QString text = m_model->index(row, 0).data(Qt::DisplayRole).toString();
                // Duplicate texts keep their first row, which is the row a search from the top
                // would find.
                if (!m_rows.contains(text))
                    m_rows.insert(text, row);
            }
            m_stale = false;
        }
        // -1 means the text is not in the list, the same value QComboBox takes for no selection.
        return m_rows.value(text, -1);
    }

    QAbstractItemModel *m_model;
    QHash<QString, int> m_rows;
    bool m_stale = true;
};

/// Selects the row showing `text` exactly (as QComboBox::findText does) and shows `text` in an editable combo.
void setComboText(QComboBox *combo, const QString &text)
{
    // The index covers column 0 of the top level. A combo that shows another column or a subtree
    // would get wrong rows from it, so it uses its own search.
    const int index = combo->modelColumn() == 0 && !combo->rootModelIndex().isValid()
                          ? ModelRows::rowOf(combo->model(), text)
                          : combo->findText(text);
    if (combo->isEditable()) {
        // The index goes first because selecting a row replaces the edit text. A text missing from
        // the list gives index -1 and still appears, since it is set afterwards.
        combo->setCurrentIndex(index);
        combo->setEditText(text);
    } else {
        combo->setCurrentIndex(index);
    }
}

// Keeps an empty text as null in the dataset, so blank edits do not store empty strings.
void setStringOrNull(Field &field, const QString &text)
{
    if (text.isEmpty())
        field.clear();
    else
        field.setAsString(text);
}

/// Hundredths of a percent from "12.5" or "12.50"; -1 for text that is no amount.
qint64 rateHundredths(const QString &text)
{
    // Works on the digits rather than on a double, which avoids rounding: "12.5" splits into "12"
    // and "5", the cents are padded to "50", and the result is 12 * 100 + 50 = 1250. Blank text
    // gives 0, not -1, so callers that treat blank as null have to test for it first.
    bool ok = false;
    const QString trimmed = text.trimmed();
    const qsizetype dot = trimmed.indexOf(u'.');
    const QString whole = dot < 0 ? trimmed : trimmed.left(dot);
    QString cents = dot < 0 ? QString() : trimmed.mid(dot + 1);
    // More than two decimals is refused rather than rounded: "1.125" returns -1.
    if (cents.size() > 2)
        return -1;
    // Padding goes on the right because "5" after the point means fifty hundredths; on the left it
    // would turn 12.5 into 12.05.
    cents = cents.leftJustified(2, u'0');
    // A missing whole part counts as zero, so ".75" gives 75.
    const qint64 units = whole.isEmpty() ? 0 : whole.toLongLong(&ok);
    if (!whole.isEmpty() && !ok)
        return -1;
    const qint64 hundredths = cents.toLongLong(&ok);
    if (!ok)
        return -1;
    return units * 100 + (units < 0 ? -hundredths : hundredths);
}

} // namespace

// Gathers what the tab needs from the cache. Texts of the short lists are copied, but the rules,
// branches, colours, date types and defaults are kept as pointers and the callbacks hold
// references, so the cache has to outlive the sources and each tab that holds a copy of them.
GeneralTabSources GeneralTabSources::fromCache(TKSCache &cache)
{
    const auto textsOf = [](const LookupList &list) {
        QStringList texts;
        for (qsizetype i = 0; i < list.count(); ++i)
            texts << list.text(i);
        return texts;
    };
    // One model per place list while any tab shows it; a list that changed size is read again.
    const auto shared = [&textsOf](const LookupList &list) {
        // Holds weak pointers, so a model lives as long as some tab's sources hold it and is freed
        // with the last one. The key is the address of the lookup list, which keeps cities, states
        // and zip codes apart.
        static std::map<const LookupList *, std::weak_ptr<QStringListModel>> models;
        std::weak_ptr<QStringListModel> &slot = models[&list];
        std::shared_ptr<QStringListModel> model = slot.lock();
        if (!model || model->rowCount() != list.count()) {
            model = std::make_shared<QStringListModel>(textsOf(list));
            // Tabs already open keep the model they hold; the new one goes to sources built from
            // now on.
            slot = model;
        }
        return model;
    };
    GeneralTabSources sources;
    sources.rules = &cache.dmProfMandatory();
    sources.branches = &cache.dmSelectBranch().opBranchCache();
    sources.agentLookup = &cache.dmSelectProfile();
    TdmKSPLookupItemsClient &lookups = cache.dmKSPLookupItems();
    sources.courtesyTitles = textsOf(lookups.PrefixItemList());
    sources.referredBy = textsOf(lookups.ReferredByItemList());
    sources.profileColors = &lookups.ProfileColorList();
    TdmCityStateZipClient &places = cache.dmCityStateZip();
    sources.cityModel = shared(places.CityItemList());
    sources.stateModel = shared(places.StateItemList());
    sources.zipModel = shared(places.ZipItemList());
    sources.specialDateTypes = &cache.dmSpecialDateType().SpecialDateTypesItemList();
    cache.GlobalSettings().GetTravelCats(sources.travelCategories);
    sources.displayMembershipId = cache.GlobalSettings().DisplayMembershipId();
    sources.edition = cache.dmVelorSettings().DBCountryCode();
    sources.newProfileDefaults = &cache.dmNewProfDefault().NewProfDefaults();
    sources.nextAutoInterfaceID = [&cache] { return cache.dmVelorSettings().GetNextAutoInterfaceID(); };
    sources.autoCase = &cache.dmVelorSettings().AutoCaseConvert();
    sources.membershipFormat = cache.GlobalSettings().ProfileIDSettings();
    TdmVelorSettingsClient &velor = cache.dmVelorSettings();
    // With no pseudo cities configured teskarPccs stays empty, and that emptiness is what later
    // hides the PCC and Teskar ID controls.
    if (!velor.TeskarPseudoCityList().isEmpty())
        velor.GetTeskarProfilePCCs(sources.teskarPccs);
    // The callback takes the zip first and the results after it, while GetZipInfo takes the zip
    // last.
    sources.zipLookup = [&places](const QString &zip, QString &city, QString &state, QString &country) {
        places.GetZipInfo(city, state, country, zip);
    };
    // Passed as a function so the names are fetched when the create-user list is first opened, not
    // for each tab that is built.
    sources.activeLoginNames = [&cache] {
        QStringList names;
        cache.dmSelectUserProfile().GetLoginNames(&names, true, false, false);
        return names;
    };
    return sources;
}

// The four helpers work on this frame's own controls through the reference they receive. The
// controls are built before their signals are connected, since a connection needs an existing
// sender.
TfrProfGenInfoDSP::TfrProfGenInfoDSP(QWidget *parent)
    : TfrBaseProfileDSP(parent)
    , m_layout(std::make_unique<GenInfoLayout>(*this))
    , m_mandatory(std::make_unique<GenInfoMandatory>(*this))
    , m_specialDates(std::make_unique<GenInfoDates>(*this))
    , m_membershipKeys(std::make_unique<GenInfoMembershipKeys>(*this))
{
    setObjectName(QStringLiteral("frProfGenInfoDSP"));
    m_layout->buildControls();
    m_layout->connectChanges();
    new GeneralTabDialogs(*this);
}

// Builds models from the plain string lists for sources that carry no shared model. Models already
// set, as fromCache does, are left alone, so calling this again changes nothing.
void GeneralTabSources::SharePlaceLists()
{
    const auto make = [](std::shared_ptr<QStringListModel> &model, const QStringList &texts) {
        if (!model)
            model = std::make_shared<QStringListModel>(texts);
    };
    make(cityModel, cities);
    make(stateModel, states);
    make(zipModel, zipCodes);
}

// Deleting a child widget takes it out of its parent's list, so the base class does not delete
// these three a second time.
TfrProfGenInfoDSP::~TfrProfGenInfoDSP()
{
    // The shared place models go with m_sources, before the base class deletes the combos that show them.
    for (QComboBox *box : {static_cast<QComboBox *>(cbZip), static_cast<QComboBox *>(cbCity),
                           static_cast<QComboBox *>(cbState)})
        delete box;
}

// Keeps a copy of the sources; objects they point to stay owned elsewhere. It can be called again
// later, as fillLists preserves the texts on show.
void TfrProfGenInfoDSP::SetSources(const GeneralTabSources &sources)
{
    m_sources = sources;
    fillLists();
}

// Refills each list and puts back the text that was shown. The whole method counts as loading, so
// the selection changes it causes do not mark the record as changed.
void TfrProfGenInfoDSP::fillLists()
{
    // A counter instead of a flag, because loading methods call each other: an inner one finishing
    // must not end the guard of the outer one.
    ++m_ownLoading;
    const auto refill = [](QComboBox *box, const QStringList &items) {
        const QString text = box->currentText();
        box->clear();
        box->addItems(items);
        setComboText(box, text);
    };
    refill(cbCourtesyTitle, m_sources.courtesyTitles);
    refill(cbReferredBy, m_sources.referredBy);
    m_sources.SharePlaceLists();
    const auto share = [](QComboBox *box, QStringListModel *model) {
        // Sizing by the contents would measure every one of tens of thousands of entries.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(12);
        // The text is read before the model is exchanged, because the selection belongs to the old
        // model.
        const QString text = box->currentText();
        box->setModel(model);
        setComboText(box, text);
    };
    share(cbCity, m_sources.cityModel.get());
    share(cbState, m_sources.stateModel.get());
    share(cbZip, m_sources.zipModel.get());
    if (m_sources.specialDateTypes) {
        SpecialDateEdits::FillTypeCombo(cbDateType1, *m_sources.specialDateTypes);
        SpecialDateEdits::FillTypeCombo(cbDateType2, *m_sources.specialDateTypes);
    }
    // The checklist gets the categories in the order of m_sources.travelCategories. Loading relies
    // on this: position i in one is position i in the other.
    QStringList categories;
    for (const NumberedText &category : std::as_const(m_sources.travelCategories))
        categories << category.text;
    ccTravelCategory->SetItems(categories);
    cbBranch->SetBranchBuffer(m_sources.branches);
    if (m_sources.agentLookup)
        cbPrimaryAgent->SetDataset(m_sources.agentLookup);
    // A configured length of zero or less means no limit was set, and 80 characters are allowed
    // instead.
    edProfileID->setMaxLength(m_sources.membershipFormat.MaxLength > 0 ? m_sources.membershipFormat.MaxLength : 80);
    // The Australian edition shows both Misc fields, the AMEA edition only the first, and other
    // editions neither.
    const bool australia = m_sources.edition == TCountryCodeType::Ver_Australia;
    const bool misc1 = australia || m_sources.edition == TCountryCodeType::Ver_AMEA;
    lbMisc1->setVisible(misc1);
    edMisc1->setVisible(misc1);
    lbMisc2->setVisible(australia);
    edMisc2->setVisible(australia);
    m_layout->applyAutoCase();
    --m_ownLoading;
}

// Puts the frame into the state of a blank new profile: today's date, the logged-in user as
// creator, active status and no colour. The name edit stays hidden until SetProfTypeChar knows the
// type.
void TfrProfGenInfoDSP::DoOnCreateFrame(QWidget *sender)
{
    TfrBaseProfileDSP::DoOnCreateFrame(sender);
    ++m_ownLoading;
    m_profileColorID = -1;
    lbModifyDate->clear();
    lbLastModAgent->clear();
    const TLoginSecurity *login = ProfileForm() ? ProfileForm()->Context().login : nullptr;
    // Row 0 is active and row 1 inactive; loading, writing and the inactive banner all rely on
    // these positions.
    cbStatus->setCurrentIndex(0);
    cbStatus->setEnabled(!(login && login->DisableProfileStatus()));
    dpCreateDate->SetDate(QDate::currentDate());
    cbCreateUser->setEditText(login ? login->LoginName() : QString());
    // No letter and not existing: all types this login may add are offered and the first one is
    // selected.
    fillTypeCombo(false, {});
    edProfileName->hide();
    lbProfileNameLabel->hide();
    --m_ownLoading;
}

// True while this frame fills its controls, while the base frame loads, or while the form loads a
// record. Change handlers ask this before they treat a signal as the user's edit.
bool TfrProfGenInfoDSP::loading() const
{
    return m_ownLoading > 0 || IsLoading() || (ProfileForm() && ProfileForm()->LoadingRecord() > 0);
}

// The common end of the edit handlers; changes made while loading are ignored here.
void TfrProfGenInfoDSP::changed()
{
    if (loading())
        return;
    SetRecordChanged(true);
}

void TfrProfGenInfoDSP::fillTypeCombo(bool existing, const QString &letter)
{
    const TLoginSecurity *login = ProfileForm() ? ProfileForm()->Context().login : nullptr;
    const auto allowed = [login](QChar type) {
        // Without a login there are no rights to check, so nothing is filtered.
        if (!login)
            return true;
        switch (type.unicode()) {
        case u'I': return login->AddIndividualProfileEnabled();
        case u'C': return login->AddCommercialProfileEnabled();
        case u'V': return login->AddVendorProfileEnabled();
        case u'S': return login->AddServiceProviderProfileEnabled();
        case u'A': return login->AddAgentProfileEnabled();
        case u'O': return login->AddOtherProfileEnabled();
        default: return false;
        }
    };
    QString offered = QStringLiteral("ICVSAO");
    if (existing) {
        if (isClientLetter(letter))
            offered = QStringLiteral("IC");
        else if (isVendorLetter(letter))
            offered = QStringLiteral("VS");
        else
            offered = letter;
    }
    QString shown;
    for (QChar type : std::as_const(offered))
        if (allowed(type))
            shown += type;
    // Clearing, adding and selecting each emit index changes; the guard keeps profileTypeChanged
    // from taking them for a choice by the user.
    ++m_ownLoading;
    // The next profile of the same kind offers the same types: the list stays as it is.
    if (!typeComboOffers(shown)) {
        cbProfileType->clear();
        for (QChar type : std::as_const(shown))
            cbProfileType->addItem(genTypeCaption(type), QString(type));
    }
    cbProfileType->setCurrentIndex(letter.isEmpty() ? 0 : cbProfileType->findData(letter));
    --m_ownLoading;
}

// Compares letters and captions in order. The captions matter too, so a list whose texts no longer
// match the current translation is filled again.
bool TfrProfGenInfoDSP::typeComboOffers(const QString &types) const
{
    if (cbProfileType->count() != types.size())
        return false;
    for (int i = 0; i < types.size(); ++i)
        if (cbProfileType->itemData(i).toString() != types.at(i)
            || cbProfileType->itemText(i) != genTypeCaption(types.at(i)))
            return false;
    return true;
}

// Takes the letter from the combo while editing with a selection; otherwise it is derived from the
// read-only caption, which gives an empty string for an unknown text.
QString TfrProfGenInfoDSP::GetProfTypeChar() const
{
    if (!ReadOnlyMode() && cbProfileType->currentIndex() >= 0)
        return cbProfileType->currentData().toString();
    return genTypeLetterOf(edtProfileType->text());
}

QString TfrProfGenInfoDSP::ProfileTypeText() const
{
    if (!ReadOnlyMode() && cbProfileType->currentIndex() >= 0)
        return cbProfileType->currentText();
    return edtProfileType->text();
}

// Adapts the tab to a type letter: type list, caption, visible controls and the name label. It
// changes no dataset itself, though it empties the vendor controls for other types. It does not
// mark the record as changed; profileTypeChanged does that for a choice by the user.
void TfrProfGenInfoDSP::SetProfTypeChar(const QString &letter)
{
    ++m_ownLoading;
    if (!letter.isEmpty()) {
        // Without a form the profile is treated as new, so the full type list is offered.
        const bool existing = ProfileForm() && !ProfileForm()->IsNewRecord();
        fillTypeCombo(existing, letter);
        edtProfileType->setText(genTypeCaption(letter.at(0)));
        const bool client = isClientLetter(letter);
        const bool vendor = isVendorLetter(letter);
        // The casts give the differing control classes one common type, which the braced list
        // needs.
        for (QWidget *web : {static_cast<QWidget *>(lbWebID), static_cast<QWidget *>(edWebID),
                             static_cast<QWidget *>(lbWebPassword), static_cast<QWidget *>(edWebPassword),
                             static_cast<QWidget *>(lbPrimAgent), static_cast<QWidget *>(cbPrimaryAgent),
                             static_cast<QWidget *>(hlReferredBy), static_cast<QWidget *>(cbReferredBy)})
            web->setVisible(client);
        lbProfileID->setVisible(client && m_sources.displayMembershipId);
        edProfileID->setVisible(client && m_sources.displayMembershipId);
        lbAddlName->setVisible(letter == u"I");
        edAddlName->setVisible(letter == u"I");
        // PCC applies to clients and agents, and only where pseudo cities are configured.
        const bool pcc = !m_sources.teskarPccs.isEmpty() && (client || letter == u"A");
        lblPCC->setVisible(pcc);
        cmbPCC->setVisible(pcc);
        // Judged by the text now in the edit. While a record loads that text is still the previous
        // one's, so LoadFrameFromData sets this visibility again later.
        const bool teskarId = pcc && !edtTeskarProfileID->text().isEmpty();
        lblTeskarProfileID->setVisible(teskarId);
        edtTeskarProfileID->setVisible(teskarId);
        gbSpecialDates->setVisible(!vendor);
        gbVendor->setVisible(vendor);
        bTidewireProv->setVisible(letter == u"V");
        // Values left in hidden vendor controls would still be saved, since WriteFrameToData
        // writes them for every type.
        if (!vendor) {
            cbPreferredVendor->setChecked(false);
            edVendorID->clear();
        }
        lbProfileNameLabel->setText(
            letter == u"A"   ? LookupString(QStringLiteral("TEXT_AGENTNAME"), QStringLiteral("Agent Name"))
            : (letter == u"C" || vendor) ? LookupString(QStringLiteral("TEXT_COMPANY"), QStringLiteral("Company"))
                                         : LookupString(QStringLiteral("TEXT_NAME"), QStringLiteral("Name")));
    }
    // From here on an empty letter is handled too: the name edit is shown and the vendor controls
    // are hidden. Leisure profiles hide the name edit because syncProfileName builds it from last
    // and first name.
    const bool leisure = letter == u"I";
    lbProfileNameLabel->setVisible(!leisure);
    edProfileName->setVisible(!leisure);
    lbVendorID->setVisible(isVendorLetter(letter));
    edVendorID->setVisible(isVendorLetter(letter));
    cbPreferredVendor->setVisible(isVendorLetter(letter));
    lbTravelCat->setVisible(isVendorLetter(letter));
    ccTravelCategory->setVisible(isVendorLetter(letter));
    --m_ownLoading;
}

// Handles a type chosen by the user. The change is either refused and undone, or passed to the
// form and then applied to the controls.
void TfrProfGenInfoDSP::profileTypeChanged()
{
    if (loading() || !ProfileForm())
        return;
    const QString chosen = cbProfileType->currentData().toString();
    TfmBaseProfile *form = ProfileForm();
    // Only the step from vendor to service provider on a saved record is checked, because existing
    // bookings may refer to the vendor.
    if (!form->IsNewRecord() && form->ProfileType() == u"V" && chosen == u"S" && ProfileData()
        && ProfileData()->IsVendorLinkedToBookings(form->RecordNo())) {
        // Putting the selection back emits another index change; the guard makes the nested call
        // return at once. It is released before the message is shown.
        ++m_ownLoading;
        cbProfileType->setCurrentIndex(cbProfileType->findData(QStringLiteral("V")));
        --m_ownLoading;
        MessagePresenter::instance().showInformation(
            this, LookupString(QStringLiteral("VENDORTOSPREFUSEDMSG"),
                               QStringLiteral("This Vendor profile cannot be changed to a Service Provider profile "
                                              "because some Invoice/Bookings are already linked to this Vendor")));
        return;
    }
    SetRecordChanged(true);
    // The form learns the new type first, so that code reading form->ProfileType() afterwards
    // agrees with the controls.
    if (chosen != form->ProfileType()) {
        form->SetProfileType(chosen);
        SetProfTypeChar(chosen);
    }
    syncProfileName();
}

// Keeps the hidden name of a leisure profile as last name, slash, first name. With both names
// empty that leaves a lone "/", which is cleared once the profile has another type; a real company
// name is not touched.
void TfrProfGenInfoDSP::syncProfileName()
{
    const QString formType = ProfileForm() ? ProfileForm()->ProfileType() : QString();
    if (formType == u"I" || GetProfTypeChar() == u"I")
        edProfileName->setText(edLastName->text() + u'/' + edFirstName->text());
    else if (edProfileName->text() == u"/")
        edProfileName->clear();
}

// Rebuilds the salutation of a new profile from the configured format. It reacts only if the
// edited control is part of that format, so typing elsewhere does not overwrite a salutation
// entered by hand.
void TfrProfGenInfoDSP::autoSalutation(QWidget *trigger)
{
    if (!m_sources.newProfileDefaults || !ProfileForm() || !ProfileForm()->IsNewRecord())
        return;
    using F = TSalutationFormat;
    const F format = m_sources.newProfileDefaults->SalFormat;
    // With sfCourtesyLastName, for instance, the title and the last name trigger a rebuild but the
    // first name does not.
    const bool applies = (trigger == edLastName && (format == F::sfFirstLastName || format == F::sfCourtesyLastName
                                                    || format == F::sfCourtesyFirstLastName))
                         || (trigger == edFirstName && (format == F::sfFirstName || format == F::sfFirstLastName
                                                        || format == F::sfCourtesyFirstLastName))
                         || (trigger == cbCourtesyTitle
                             && (format == F::sfCourtesyLastName || format == F::sfCourtesyFirstLastName));
    if (!applies)
        return;
    const QString first = edFirstName->text();
    const QString last = edLastName->text();
    const QString title = cbCourtesyTitle->currentText();
    QString salutation;
    switch (format) {
    case F::sfFirstName: salutation = first; break;
    case F::sfFirstLastName: salutation = first + u' ' + last; break;
    case F::sfCourtesyLastName: salutation = title + u' ' + last; break;
    case F::sfCourtesyFirstLastName: salutation = title + u' ' + first + u' ' + last; break;
    // applies is false for sfNone, so this is not reached; the case just keeps the switch
    // complete.
    case F::sfNone: return;
    }
    // Trimming removes the blank left at either end when a part is missing: no title with
    // sfCourtesyLastName gives a leading space before the last name.
    edSalutation->setText(salutation.trimmed());
}

// The banner is updated even while loading, when changed() does nothing, so it follows the status
// on show.
void TfrProfGenInfoDSP::statusChanged()
{
    changed();
    showInactiveBanner();
}

// Records which part of the profile to save. It does nothing until the record is marked as
// changed, so it has to run after changed().
void TfrProfGenInfoDSP::ProfileIsWhatChanged()
{
    if (RecordChanged() && ProfileForm())
        ProfileForm()->WhatChanged.insert(TfmBaseProfile::ProfilePart::Profile);
}

// Same rule as ProfileIsWhatChanged, for the address part.
void TfrProfGenInfoDSP::AddressIsWhatChanged()
{
    if (RecordChanged() && ProfileForm())
        ProfileForm()->WhatChanged.insert(TfmBaseProfile::ProfilePart::Address);
}

// Only a TfmProfileDSP form has this banner; on other forms the cast gives null and nothing
// happens.
void TfrProfGenInfoDSP::showInactiveBanner()
{
    if (auto *window = qobject_cast<TfmProfileDSP *>(ProfileForm()))
        window->ShowInactiveBanner(cbStatus->currentIndex() == 1);
}

// On a new profile, choosing the agent also generates the interface ID for the two formats that
// depend on data typed so far, phone number and names. The other formats are handled once, in
// ProcessNewProfDefs.
void TfrProfGenInfoDSP::primaryAgentChanged()
{
    changed();
    TfmBaseProfile *form = ProfileForm();
    const TNewProfileDefaults *defaults = m_sources.newProfileDefaults;
    const auto *window = qobject_cast<TfmProfileDSP *>(form);
    // isHidden is true only if the edit itself was hidden. Testing isVisible instead would also
    // fail while the tab or the window is not on screen.
    if (loading() || !form || !form->IsNewRecord() || !defaults || edInterfaceID->isHidden()
        || (window && window->OverrideAutoGenIntID()))
        return;
    // The generated ID is as much of the text as the field holds.
    if (TdmProfileClient *data = ProfileData())
        EditControls::FitToField(edInterfaceID, data->GetMainQueryDataset().findField(ProfilesTables::ProfileCols::InterfaceID));
    const auto fit = [this](const QString &text) {
        // Strips first and cuts afterwards, so punctuation uses up no length: area "555" and
        // number "012-3456" give "5550123456", and with room for 8 characters "55501234".
        return StringFuncs::AlphaNumericOnly(text).left(edInterfaceID->maxLength()).toUpper();
    };
    switch (defaults->InterfaceIDFormat) {
    case TInterfaceIDFormat::ifACPrefixSuffix: {
        // The first primary phone of the profile's own communications.
        TdmProfileClient *data = ProfileData();
        if (!data)
            break;
        DataSet &comms = data->dsProfileCommCLONE();
        if (!comms.isActive())
            break;
        // Walks the clone, so the cursor moves there and not in the communications dataset that
        // the clone was made from.
        for (comms.first(); !comms.eof(); comms.next()) {
            if (comms.fieldByName(ProfilesTables::CommunicationCols::IsPrimary).asString() != u"Y"
                || comms.fieldByName(ProfilesTables::CommunicationCols::CommType_LinkNo).asLargeInt() != 2)
                continue;
            QString country, area, number;
            PhoneNumberFuncs::SplitInternationalPhone(comms.fieldByName(ProfilesTables::CommunicationCols::CommValue).asString(), country,
                                                      area, number);
            // A number without area and digits leaves the ID as it is. The loop ends either way,
            // because only the first primary phone counts.
            if (!(area + number).trimmed().isEmpty())
                edInterfaceID->setText(fit(area + number));
            break;
        }
        break;
    }
    case TInterfaceIDFormat::ifLastFirstAgentName:
        edInterfaceID->setText(fit(edLastName->text() + edFirstName->text() + cbPrimaryAgent->text()));
        break;
    default:
        break;
    }
}

// Applies the configured defaults to a new profile; existing records are left alone. It does not
// count as loading, so the handlers of the controls can react to the values set here.
void TfrProfGenInfoDSP::ProcessNewProfDefs()
{
    TfmBaseProfile *form = ProfileForm();
    const TNewProfileDefaults *defaults = m_sources.newProfileDefaults;
    if (!form || !form->IsNewRecord() || !defaults)
        return;
    // A default left empty keeps what the zip look-up may have filled.
    if (!defaults->CourtesyTitle.isEmpty())
        setComboText(cbCourtesyTitle, defaults->CourtesyTitle);
    // Set before city, state and country, so that defaults for those override what a look-up by
    // this zip brings.
    if (!defaults->Zipcode.isEmpty())
        setComboText(cbZip, defaults->Zipcode);
    if (!defaults->City.isEmpty())
        setComboText(cbCity, defaults->City);
    if (!defaults->State.isEmpty())
        setComboText(cbState, defaults->State);
    if (!defaults->Country.isEmpty())
        edCountry->setText(defaults->Country);
    if (!edInterfaceID->isHidden()) {
        // The record number can be set repeatedly with the same result. A generated ID is drawn
        // only while the edit is empty, so a second run does not use up another one.
        if (defaults->InterfaceIDFormat == TInterfaceIDFormat::ifProfileNo)
            edInterfaceID->setText(QString::number(form->RecordNo()));
        else if (defaults->InterfaceIDFormat == TInterfaceIDFormat::ifGenerator && edInterfaceID->text().isEmpty()
                 && m_sources.nextAutoInterfaceID)
            edInterfaceID->setText(m_sources.nextAutoInterfaceID());
    }
    // Defaults count as a change even if the user types nothing, and so does a configured ID or
    // salutation format on its own.
    if (!defaults->CourtesyTitle.isEmpty() || !defaults->Zipcode.isEmpty() || !defaults->City.isEmpty()
        || !defaults->State.isEmpty() || !defaults->Country.isEmpty()
        || defaults->InterfaceIDFormat != TInterfaceIDFormat::ifNone || defaults->SalFormat != TSalutationFormat::sfNone)
        SetRecordChanged(true);
}

// Fills city, state and country from the zip. Parts that the look-up returns empty keep their
// present text, so an unknown zip erases nothing.
void TfrProfGenInfoDSP::zipChanged()
{
    changed();
    if (loading() || !m_sources.zipLookup)
        return;
    QString city, state, country;
    m_sources.zipLookup(cbZip->currentText(), city, state, country);
    if (!city.isEmpty())
        setComboText(cbCity, city);
    if (!state.isEmpty())
        setComboText(cbState, state);
    if (!country.isEmpty())
        edCountry->setText(country);
}

// -1 stands for no colour. Setting the present colour again is not a change, so the record stays
// unmarked.
void TfrProfGenInfoDSP::SetProfileColorID(qint64 id)
{
    if (id == m_profileColorID)
        return;
    m_profileColorID = id;
    changed();
}

// --- load and write ------------------------------------------------------------------------------

void TfrProfGenInfoDSP::LoadFrameFromData()
{
    // Fills the tab from the current record of the main dataset, which must be active. The order
    // matters: the type comes first because it clears and hides controls, then the fields, and
    // last the addresses.
    TdmProfileClient *data = ProfileData();
    TfmBaseProfile *form = ProfileForm();
    if (!data || !form)
        return;
    DataSet &main = data->GetMainQueryDataset();
    if (!main.isActive())
        return;
    m_layout->fitEditsToFields(*data);
    const LoadingScope scope(*this);
    ++m_ownLoading;
    // Lowers the counter on each way out, also when a field look-up throws; otherwise the tab
    // would stay in its loading state and ignore later edits.
    struct Done
    {
        int &counter;
        ~Done() { --counter; }
    } done{m_ownLoading};
    const auto text = [&main](const char *column) { return main.fieldByName(QLatin1String(column)).asString(); };
    const auto isNull = [&main](const char *column) { return main.fieldByName(QLatin1String(column)).isNull(); };
    const auto number = [&main](const char *column) { return main.fieldByName(QLatin1String(column)).asLargeInt(); };

    const QString type = form->ProfileType();
    // A null branch must be told apart from branch number 0, so null clears the selection
    // explicitly.
    if (isNull("BRANCH_LINKNO"))
        cbBranch->setCurrentIndex(-1);
    else
        cbBranch->SetCurrentBranchNo(number("BRANCH_LINKNO"));
    // Remembered for SetControlsReadOnly, which swaps combo and text edit later. Agents and other
    // profiles cannot change their type, so they show the plain text in either mode.
    m_typeComboShown = isClientLetter(type) || isVendorLetter(type);
    const bool comboType = m_typeComboShown && !ReadOnlyMode();
    cbProfileType->setVisible(comboType);
    edtProfileType->setVisible(!comboType);
    SetProfTypeChar(type);

    EditControls::ShowText(edInterfaceID, text("INTERFACEID"));
    // RATE1 holds hundredths of a percent: 1250 is shown as "12.50". Writing reverses this through
    // rateHundredths.
    EditControls::ShowText(deVenCommRate, isNull("RATE1") ? QString() : QString::number(number("RATE1") / 100.0, 'f', 2));
    // Padded to three digits, so 16 is shown as "016".
    EditControls::ShowText(edAirlineNo,
                           isNull("AIRLINENO") ? QString() : QStringLiteral("%1").arg(number("AIRLINENO"), 3, 10, QChar(u'0')));
    EditControls::ShowText(edProfileName, text("NAME"));
    EditControls::ShowText(edLastName, text("LASTNAME"));
    EditControls::ShowText(edFirstName, text("FIRSTNAME"));
    EditControls::ShowText(edMiddleName, text("MIDDLEINIT"));
    EditControls::ShowText(edAddlName, text("ADDITIONALNAME"));
    cbPreferredVendor->setChecked(text("PREFERREDVENDOR") == u"Y");
    setComboText(cbCourtesyTitle, text("COURTESYTITLE"));
    EditControls::ShowText(edSalutation, text("SALUTATION"));
    EditControls::ShowText(edProfileID, text("PROFILEID"));
    EditControls::ShowText(edMisc1, text("MISC1"));
    EditControls::ShowText(edMisc2, text("MISC2"));
    dpCreateDate->SetDate(main.fieldByName(ProfilesTables::ProfileCols::CreationDate).asDateTime());
    cbCreateUser->setEditText(text("CREATEBY"));
    EditControls::ShowText(edVendorID, text("VENDORID"));
    const qint64 agent = number("PRIMARYAGENT_LINKNO"); // 0 when NULL
    // Without a look-up source the name cannot be found, so the number itself is shown as the name
    // and the link is kept for writing.
    if (agent > 0 && !m_sources.agentLookup)
        cbPrimaryAgent->SetProfileNameAndNo(QString::number(agent), agent);
    else
        cbPrimaryAgent->SetProfileNo(agent);
    setComboText(cbReferredBy, text("REFERREDBY"));
    // Runs after all three name edits are filled, as the name of a leisure profile is put together
    // from them.
    syncProfileName();

    EditControls::ShowText(edtTeskarProfileID, text("SPUNIQUEID"));
    loadPcc();
    // The ID is loaded only now, after SetProfTypeChar judged the edit by its earlier text, so the
    // visibility is decided again.
    const bool teskarId = !m_sources.teskarPccs.isEmpty() && isClientLetter(type) && !edtTeskarProfileID->text().isEmpty();
    lblTeskarProfileID->setVisible(teskarId);
    edtTeskarProfileID->setVisible(teskarId);
    // A profile that carries this ID keeps its type, so both type controls are disabled.
    if (!edtTeskarProfileID->text().isEmpty()) {
        cbProfileType->setEnabled(false);
        edtProfileType->setEnabled(false);
    }

    EditControls::ShowText(edWebID, text("WEBID"));
    // The stored password never reaches the workstation: the edit starts empty, typing replaces it.
    edWebPassword->clear();
    // Only "N" is inactive; a null or any other value shows as active.
    cbStatus->setCurrentIndex(text("ISACTIVE") == u"N" ? 1 : 0);
    showInactiveBanner();
    m_profileColorID = isNull("KSPLOOKUPITEM_LINKNO") ? -1 : number("KSPLOOKUPITEM_LINKNO");
    LoadModifiedDataFields();

    // Vendors have travel categories where the other types have special dates, matching the boxes
    // that SetProfTypeChar shows.
    if (isVendorLetter(type)) {
        // Checks left by the previously shown vendor are removed first, since the loop below only
        // adds checks.
        ccTravelCategory->SetAllChecked(false);
        DataSet &categories = data->dsProfTravelCats();
        if (categories.isActive()) {
            for (categories.first(); !categories.eof(); categories.next()) {
                const qint64 category = categories.fieldByName(ProfilesTables::ProfileTravelCategoryCols::TravelCategory_LinkNo).asLargeInt();
                for (int i = 0; i < m_sources.travelCategories.size(); ++i)
                    if (m_sources.travelCategories.at(i).number == category)
                        ccTravelCategory->SetChecked(i, true);
            }
        }
    } else {
        LoadSpecialDates();
    }
    // LoadAddrList may stay on the address number shown before, so the record's initial address is
    // selected explicitly. false keeps the edits, which may belong to the previous record, from
    // being written back.
    LoadAddrList();
    ShowAddressNo(data->SelectInitialAddressNo(), false);
}

// Fills the PCC list for the record. Row 0 means no choice: WriteFrameToData stores a PCC from row
// 1 on and null otherwise.
void TfrProfGenInfoDSP::loadPcc()
{
    cmbPCC->clear();
    if (m_sources.teskarPccs.isEmpty())
        return;
    const QString type = ProfileForm() ? ProfileForm()->ProfileType() : QString();
    const QString stored = ProfileData() ? ProfileData()->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::PCC).asString()
                                         : QString();
    QStringList items;
    // Agents, and profiles without a stored PCC, may choose from the whole list. Others get just a
    // blank row and the stored code.
    if (type == u"A" || stored.isEmpty())
        items = m_sources.teskarPccs;
    else
        items = {QString(), stored};
    for (const QString &item : std::as_const(items))
        cmbPCC->addItem(item.left(5));
    if (type == u"A" && cmbPCC->count() > 1)
        cmbPCC->setItemText(0, LookupString(QStringLiteral("SELECTPCC"), QStringLiteral("Select PCC")));
    const int found = stored.isEmpty() ? -1 : cmbPCC->findText(stored);
    // Only a match from row 1 on is selected; no match falls back to row 0, and an empty list to
    // no selection.
    cmbPCC->setCurrentIndex(found >= 1 ? found : (cmbPCC->count() > 0 ? 0 : -1));
    // A client that already has a PCC cannot be moved to another one here.
    if (!cmbPCC->currentText().isEmpty() && isClientLetter(type))
        cmbPCC->setEnabled(false);
}

// Shows when and by whom the record was last changed. It is separate from the full load, so these
// labels can be refreshed on their own.
void TfrProfGenInfoDSP::LoadModifiedDataFields()
{
    const TdmProfileClient *data = ProfileData();
    if (!data)
        return;
    // The accessor is not const, hence the cast; the dataset is only read here, through a const
    // reference.
    const DataSet &main = const_cast<TdmProfileClient *>(data)->GetMainQueryDataset();
    const Field &modified = main.fieldByName(ProfilesTables::ProfileCols::ModifyDateTime);
    if (modified.isNull()) {
        lbModifyDate->clear();
        lbModifyDate->setToolTip({});
    } else {
        const QDateTime at = modified.asDateTime();
        lbModifyDate->setText(QLocale().toString(at, QLocale::ShortFormat));
        // The tooltip adds the weekday in front of the same short date and time.
        lbModifyDate->setToolTip(QLocale().toString(at, QStringLiteral("dddd, ")) + QLocale().toString(at, QLocale::ShortFormat));
    }
    lbLastModAgent->setText(main.fieldByName(ProfilesTables::ProfileCols::ModifyBy).asString());
    lbLastModAgent->setToolTip(lbLastModAgent->text());
}

void TfrProfGenInfoDSP::WriteFrameToData()
{
    // Moves the controls into the main dataset and the address on show into its item. Nothing is
    // posted here; that is left to the caller.
    TdmProfileClient *data = ProfileData();
    TfmBaseProfile *form = ProfileForm();
    if (!data || !form)
        return;
    DataSet &main = data->GetMainQueryDataset();
    // Only a browsing dataset is switched to edit; one that is already being edited or inserted
    // keeps its state.
    if (main.state() == DataSetState::Browse)
        main.edit();
    const auto field = [&main](const char *column) -> Field & { return main.fieldByName(QLatin1String(column)); };
    const auto setText = [&field](const char *column, const QString &value) {
        Field &target = field(column);
        // Texts that have not changed are not assigned again, and an emptied edit becomes null
        // through setStringOrNull.
        if (target.asString() != value || (target.isNull() && !value.isEmpty()))
            setStringOrNull(target, value);
    };
    const QString type = form->ProfileType();

    const qint64 branch = cbBranch->CurrentBranchNo();
    if (branch < 0)
        field("BRANCH_LINKNO").clear();
    else
        field("BRANCH_LINKNO").setAsLargeInt(branch);
    setText("INTERFACEID", edInterfaceID->text());
    const qint64 rate = rateHundredths(deVenCommRate->text());
    // Blank is tested separately because rateHundredths returns 0 for it; without the test an
    // emptied rate would be stored as 0.00 instead of null.
    if (deVenCommRate->text().trimmed().isEmpty() || rate < 0)
        field("RATE1").clear();
    else
        field("RATE1").setAsLargeInt(rate);
    bool airlineOk = false;
    // Read as decimal, so the padding is harmless: "016" is stored as 16. Text that is no number
    // stores null.
    const qint64 airline = edAirlineNo->text().trimmed().toLongLong(&airlineOk);
    if (airlineOk)
        field("AIRLINENO").setAsLargeInt(airline);
    else
        field("AIRLINENO").clear();
    setText("NAME", edProfileName->text());
    setText("LASTNAME", edLastName->text());
    setText("FIRSTNAME", edFirstName->text());
    setText("MIDDLEINIT", edMiddleName->text());
    setText("ADDITIONALNAME", edAddlName->text());
    const QString preferred = cbPreferredVendor->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    if (field("PREFERREDVENDOR").asString() != preferred)
        field("PREFERREDVENDOR").setAsString(preferred);
    setText("COURTESYTITLE", cbCourtesyTitle->currentText());
    setText("SALUTATION", edSalutation->text());
    setText("PROFILEID", edProfileID->text());
    setText("MISC1", edMisc1->text());
    setText("MISC2", edMisc2->text());
    QDate created;
    // An unreadable date raises an exception; it is treated as no new date, so the stored one
    // stays.
    try {
        created = dpCreateDate->Date();
    } catch (const Exception &) {
        created = {};
    }
    // The creation stamp is the server's: only a day the user typed over it is sent (a new profile's
    // edit shows today until then).
    Field &creation = field("CREATIONDATE");
    const QDate stored = creation.isNull() ? QDate::currentDate() : creation.asDateTime().date();
    // Compares days only, so leaving the stored day in place keeps its time. A different day is
    // stored as midnight at its start.
    if (created.isValid() && created != stored)
        creation.setAsDateTime(created.startOfDay());
    setText("CREATEBY", cbCreateUser->currentText());
    setText("VENDORID", edVendorID->text());
    // Only clients have a primary agent. For any other type 0 is used, so the link is cleared when
    // a client becomes something else.
    const qint64 agent = isClientLetter(type) ? cbPrimaryAgent->ProfileNo() : 0;
    if (agent > 0)
        field("PRIMARYAGENT_LINKNO").setAsLargeInt(agent);
    else if (!field("PRIMARYAGENT_LINKNO").isNull())
        field("PRIMARYAGENT_LINKNO").clear();
    setText("REFERREDBY", cbReferredBy->currentText());
    setText("WEBID", edWebID->text());
    // The edit is empty after loading, so empty means unchanged and the stored password is left
    // alone.
    if (!edWebPassword->text().isEmpty())
        field("WEBPASSWORD").setAsString(edWebPassword->text());
    const QString active = cbStatus->currentIndex() == 1 ? QStringLiteral("N") : QStringLiteral("Y");
    if (field("ISACTIVE").asString() != active)
        field("ISACTIVE").setAsString(active);
    if (m_profileColorID < 0) {
        if (!field("KSPLOOKUPITEM_LINKNO").isNull())
            field("KSPLOOKUPITEM_LINKNO").clear();
    } else {
        field("KSPLOOKUPITEM_LINKNO").setAsLargeInt(m_profileColorID);
    }
    // isVisibleTo tells whether the combo would show if the frame did, so the PCC is written even
    // when another tab is in front. Where PCC does not apply, the stored value is not touched.
    if (cmbPCC->isVisibleTo(this))
        setText("PCC", cmbPCC->currentIndex() >= 1 ? cmbPCC->currentText() : QString());
    // "S" marks a service provider and "N" a vendor; the other types store null.
    const QString serviceProvider = type == u"S" ? QStringLiteral("S") : type == u"V" ? QStringLiteral("N") : QString();
    setText("SERVICEPROVIDERONLY", serviceProvider);
    // Only the address on show can hold unsaved text, because ShowAddressNo can save the previous
    // one when switching. With no address the number is -1.
    UpdateAddress(CurrentAddressNo());
}

// --- addresses -----------------------------------------------------------------------------------

QString TfrProfGenInfoDSP::AddressRolesText(const MailingLabelFuncs::TAddressItem &item)
{
    // Lists the roles of an address in a fixed order, separated by commas, for example "Primary,
    // Bill To, Second(JUN-AUG)".
    QStringList roles;
    if (item.IsPrimary)
        roles << LookupString(QStringLiteral("TEXT_PRIMARY"), QStringLiteral("Primary"));
    if (item.IsBillTo)
        roles << LookupString(QStringLiteral("TEXT_BILLTO"), QStringLiteral("Bill To"));
    if (item.IsShipTo)
        roles << LookupString(QStringLiteral("TEXT_SHIPTO"), QStringLiteral("Ship To"));
    if (item.IsSecondary) {
        // The first run of flagged months gives the end; the first flagged month after it the start,
        // so a season over the year end (November to March) reads NOV-MAR.
        int first = -1;
        // Months count from 0 here. November to March flags 0, 1, 2, 10 and 11: first becomes 0,
        // the gap at 3 sets end to 2, and month 10 sets start, giving NOV-MAR. June to August sets
        // first to 5 and end to 7, and start stays open.
        int end = -1;
        int start = -1;
        for (int m = 0; m < 12; ++m) {
            if (!item.SecondaryMonths.at(std::size_t(m))) {
                if (first >= 0 && end < 0)
                    end = m - 1;
                continue;
            }
            if (first < 0)
                first = m;
            else if (end >= 0 && start < 0)
                start = m;
        }
        // The run reached December without a gap, so it ends there; with all twelve months flagged
        // this gives JAN-DEC.
        if (first >= 0 && end < 0)
            end = 11;
        // No second run was found, so the season lies within one year and starts at its first
        // flagged month. With no month flagged both stay -1 and the role reads "Second(-)".
        if (start < 0)
            start = first;
        roles << LookupString(QStringLiteral("TEXT_SECOND"), QStringLiteral("Second")) + u'('
                     + (start < 0 ? QString() : shortMonth(start + 1)) + u'-' + (end < 0 ? QString() : shortMonth(end + 1))
                     + u')';
    }
    if (item.IsAlternate)
        roles << LookupString(QStringLiteral("TEXT_ALTERNATE"), QStringLiteral("Alternate"));
    return roles.join(QStringLiteral(", "));
}

// -1 stands for no selected address.
qint64 TfrProfGenInfoDSP::CurrentAddressNo() const
{
    return cbAddrType->currentIndex() < 0 ? -1 : cbAddrType->currentData().toLongLong();
}

int TfrProfGenInfoDSP::GetAddressIndexByAddressNo(qint64 addressNo) const
{
    for (int i = 0; i < cbAddrType->count(); ++i)
        if (cbAddrType->itemData(i).toLongLong() == addressNo)
            return i;
    return -1;
}

// Only adds a check and leaves the others as they are; a number that is not in the list is
// ignored.
void TfrProfGenInfoDSP::CheckTravelCategory(qint64 number)
{
    for (int i = 0; i < m_sources.travelCategories.size(); ++i) {
        if (m_sources.travelCategories.at(i).number == number)
            ccTravelCategory->SetChecked(i, true);
    }
}

// Rebuilds the address list and stays on the same address if it still exists, otherwise it goes to
// the initial one.
void TfrProfGenInfoDSP::LoadAddrList()
{
    TdmProfileClient *data = ProfileData();
    if (!data)
        return;
    // Read before the combo is cleared, as the address number is stored in its items.
    m_oldAddressNo = CurrentAddressNo();
    data->LoadAddressList();
    ++m_ownLoading;
    cbAddrType->clear();
    int position = 0;
    for (const auto &item : data->AddressList()) {
        // Counts named addresses too, so an unnamed address in second place is called "Address 2"
        // whatever the first is called.
        ++position;
        cbAddrType->addItem(item->Description.isEmpty()
                                ? LookupString(QStringLiteral("TEXT_ADDRESS"), QStringLiteral("Address")) + u' '
                                      + QString::number(position)
                                : item->Description,
                            item->AddressNo);
    }
    --m_ownLoading;
    const bool any = cbAddrType->count() > 0;
    // Only the box's own controls: deeper down are the combos' drop-down lists, which showing would open.
    for (QWidget *child : gbAddress->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setVisible(any);
    // false, because the edits may still show an address that has been removed or changed in the
    // dataset, and writing them back would undo that.
    ShowAddressNo(GetAddressIndexByAddressNo(m_oldAddressNo) >= 0 ? m_oldAddressNo : data->SelectInitialAddressNo(), false);
}

void TfrProfGenInfoDSP::ShowAddressNo(qint64 addressNo, bool updateOld)
{
    // Has to happen before the edits are overwritten. It uses the remembered number, since the
    // combo may already point to the new address.
    if (updateOld)
        UpdateAddress(m_oldAddressNo);
    ++m_ownLoading;
    struct Done
    {
        int &counter;
        ~Done() { --counter; }
    } done{m_ownLoading};
    int index = GetAddressIndexByAddressNo(addressNo);
    // An unknown number falls back to the first address; with an empty list the index stays -1.
    if (index < 0 && cbAddrType->count() > 0)
        index = 0;
    cbAddrType->setCurrentIndex(index);
    const MailingLabelFuncs::TAddressItem *item =
        index < 0 || !ProfileData() ? nullptr : ProfileData()->GetAddressItemByAddressNo(cbAddrType->itemData(index).toLongLong());
    // Nothing to show: the edits are emptied and m_oldAddressNo becomes -1, so a later save does
    // not write the blanks into some address.
    if (!item) {
        for (QLineEdit *line : {edAddress1, edAddress2, edAptSuite, edCountry})
            line->clear();
        for (QComboBox *box : {static_cast<QComboBox *>(cbZip), static_cast<QComboBox *>(cbCity),
                               static_cast<QComboBox *>(cbState)})
            setComboText(box, {});
        stAddrTypes->clear();
        stAddrTypes->setToolTip({});
        m_oldAddressNo = -1;
        return;
    }
    edAddress1->setText(item->Address1);
    edAddress2->setText(item->Address2);
    edAptSuite->setText(item->AptSuite);
    // The loading guard matters here: otherwise zipChanged would look up the zip and mark the
    // record as changed by merely showing it.
    setComboText(cbZip, item->Zip);
    setComboText(cbCity, item->City);
    setComboText(cbState, item->State);
    edCountry->setText(item->Country);
    stAddrTypes->setText(AddressRolesText(*item));
    stAddrTypes->setToolTip(stAddrTypes->text());
    m_oldAddressNo = item->AddressNo;
}

// Copies the edits into the address item and then into the dataset, so list and dataset agree. A
// number without an item, such as -1, writes nothing.
void TfrProfGenInfoDSP::UpdateAddress(qint64 addressNo)
{
    TdmProfileClient *data = ProfileData();
    if (!data)
        return;
    MailingLabelFuncs::TAddressItem *item = data->GetAddressItemByAddressNo(addressNo);
    if (!item)
        return;
    item->Address1 = edAddress1->text();
    item->Address2 = edAddress2->text();
    item->AptSuite = edAptSuite->text();
    item->City = cbCity->currentText();
    item->State = cbState->currentText();
    item->Zip = cbZip->currentText();
    item->Country = edCountry->text();
    data->SaveAddressItemToDataSet(*item);
}

// --- quick special dates -------------------------------------------------------------------------

// --- keys ----------------------------------------------------------------------------------------

bool TfrProfGenInfoDSP::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows a key and false lets the control handle it. Events not decided here
    // go to the base class.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == edProfileID)
            return !m_membershipKeys->membershipKeyAccepted(key);
        if (watched == cbCreateUser->lineEdit() && !key->text().isEmpty()) {
            const QChar typed = key->text().at(0);
            // If the filter turns the typed character into another, the replacement is inserted
            // and the original key is swallowed, so just one character arrives.
            const QChar filtered = LoginNameKeyFilter(typed);
            if (filtered != typed) {
                cbCreateUser->lineEdit()->insert(QString(filtered));
                return true;
            }
            return false;
        }
        if (watched == edDay1 || watched == edDay2 || watched == edYear1 || watched == edYear2 || watched == edAirlineNo) {
            // Keys without text, such as arrows, must pass. Backspace is named separately because
            // it does carry a control character and would fail the digit test.
            if (key->key() == Qt::Key_Backspace || key->text().isEmpty())
                return false;
            const QChar typed = key->text().at(0);
            // Lets only 0 to 9 through; QChar::isDigit would also accept digits of other scripts.
            return !(typed >= u'0' && typed <= u'9');
        }
    }
    // Loads the user names the first time the drop-down list is shown, and once per frame.
    if (event->type() == QEvent::Show && watched == cbCreateUser->view() && !m_createUsersLoaded
        && m_sources.activeLoginNames) {
        m_createUsersLoaded = true;
        const QString typed = cbCreateUser->currentText();
        // Adding items can select a row and emit signals, which would look like an edit. They are
        // blocked until the typed text is back in place.
        const QSignalBlocker quiet(cbCreateUser);
        cbCreateUser->addItems(m_sources.activeLoginNames());
        setComboText(cbCreateUser, typed);
    }
    return TfrBaseProfileDSP::eventFilter(watched, event);
}

// --- read-only and colours -----------------------------------------------------------------------

void TfrProfGenInfoDSP::SetControlsReadOnly(bool readOnly)
{
    // Switches the tab between viewing and editing. Beyond the mode itself, the login's rights can
    // keep status, primary agent and creation data locked while the rest is editable.
    const TLoginSecurity *login = ProfileForm() ? ProfileForm()->Context().login : nullptr;
    const bool isNew = ProfileForm() && ProfileForm()->IsNewRecord();
    cbProfileType->setVisible(!readOnly && m_typeComboShown);
    cbProfileType->setEnabled(!readOnly);
    edtProfileType->setVisible(readOnly || !m_typeComboShown);
    for (QWidget *widget : EditControls::WidgetsInWindow(this)) {
        auto *line = qobject_cast<QLineEdit *>(widget);
        // Takes only edits placed directly on the frame or in a group box. Edits inside combos and
        // other compound controls have a different parent and follow that control's own state.
        if (line && line != edtTeskarProfileID && line != edtProfileType
            && (line->parentWidget() == this || qobject_cast<QGroupBox *>(line->parentWidget())))
            line->setReadOnly(readOnly);
    }
    // These two are display only in both modes, so the loop above leaves them out.
    edtTeskarProfileID->setReadOnly(true);
    edtProfileType->setReadOnly(true);
    for (QComboBox *box : {static_cast<QComboBox *>(cbCourtesyTitle), static_cast<QComboBox *>(cbReferredBy),
                           static_cast<QComboBox *>(cbCity), static_cast<QComboBox *>(cbState),
                           static_cast<QComboBox *>(cbZip), cbAddrType, cmbPCC, cbMonth1, cbMonth2, cbDateType1,
                           cbDateType2, static_cast<QComboBox *>(cbBranch)})
        box->setEnabled(!readOnly);
    cbPreferredVendor->setEnabled(!readOnly);
    ccTravelCategory->setEnabled(!readOnly);
    // The right that locks the primary agent concerns existing profiles; on a new one the agent
    // can still be chosen.
    if (isNew || !(login && login->DisableChangePrimAgentOnExistingProfs()))
        cbPrimaryAgent->setEnabled(!readOnly);
    else
        cbPrimaryAgent->setEnabled(false);
    cbStatus->setEnabled(!readOnly && !(login && login->DisableProfileStatus()));
    const bool auditEditable = !readOnly && !(login && login->DisableChangeProfCreateDateCreateUser());
    dpCreateDate->SetReadOnly(!auditEditable);
    dpCreateDate->setEnabled(auditEditable);
    cbCreateUser->setEnabled(auditEditable);
    btnModAddr->setText(QStringLiteral("<< ")
                        + (readOnly ? LookupString(QStringLiteral("TEXT_OPEN"), QStringLiteral("Open"))
                                    : LookupString(QStringLiteral("TEXT_MODIFY"), QStringLiteral("Modify"))));
}

void TfrProfGenInfoDSP::SetColors(const QColor &color)
{
    // Colours follow the enabled state: a control the login may not change keeps the read-only look.
    for (QWidget *control : EditControls::WidgetsInWindow(this)) {
        // Labels, buttons and check boxes keep their own colours.
        if (!qobject_cast<QLineEdit *>(control) && !qobject_cast<QComboBox *>(control))
            continue;
        // Uses the palette's colour for disabled controls, so this has to run after
        // SetControlsReadOnly has settled which ones are enabled.
        const QColor disabled = control->palette().color(QPalette::Disabled, QPalette::Base);
        EditControls::SetBackground(control, control->isEnabled() ? color : disabled);
    }
}

// --- mandatory fields ----------------------------------------------------------------------------



bool TfrProfGenInfoDSP::ProcessMandatoryFields() { return m_mandatory->ProcessMandatoryFields(); }

void TfrProfGenInfoDSP::LoadSpecialDates() { m_specialDates->LoadSpecialDates(); }
void TfrProfGenInfoDSP::SaveSpecialDatesGroup() { m_specialDates->SaveSpecialDatesGroup(); }



// The traveler window's parts put together: its tabs and header built, filled
// from the traveler row and back, and the checks before saving.
#include "features/profiles/ui/tfmtravelerdsp.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/mailinglabelfuncs.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/tdmtravelerclone.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/tfmcommunentry.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfrtraveleraddresstab.h"
#include "features/profiles/ui/tfrtraveleradvancedtab.h"
#include "features/profiles/ui/tfrtravelercards.h"
#include "features/profiles/ui/tfrtravelercommunications.h"
#include "features/profiles/ui/tfrtravelergeneraltab.h"
#include "features/profiles/ui/tfrtravelerheader.h"
#include "features/profiles/ui/tfrtravpreferences.h"
#include "features/profiles/ui/tfrtravelerpnrs.h"
#include "features/profiles/ui/tfrtravelerprofiles.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "ui/mandatoryfieldchecks.h"
#include "client/tkscache.h"
#include "features/settings/client/tkssettings.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "ui/smartcapedit.h"
#include "ui/veloredits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTabWidget>
#include <QVBoxLayout>

using TravelerForm::FieldCheck;
using TravelerForm::Text;
using TravelerForm::TextOf;

// The lists are copied here, but `agency` points into the cache and `reloadList` keeps a reference
// to it, so the cache must outlive every window that uses these sources.
TravelerFormSources TravelerFormSources::fromCache(TKSCache &cache)
{
    TravelerFormSources sources;
    sources.general = GeneralTabSources::fromCache(cache);
    TdmKSPLookupItemsClient &lookups = cache.dmKSPLookupItems();
    sources.relationships = lookups.RelationshipItemList().texts();
    sources.positions = lookups.PositionItemList().texts();
    sources.countries = lookups.CntryOfOriginItemList().texts();
    sources.issueCities = lookups.PassengerDocIssueCity().texts();
    sources.displayAssociateId = cache.GlobalSettings().DisplayAssociateId();
    sources.travelerIDFormat = cache.GlobalSettings().TravelerIDSettings();
    sources.countryCode = cache.KSSettings().DefCountryCode();
    sources.areaCode = cache.KSSettings().DefAreaCode();
    sources.agency = &cache.GlobalSettings();
    sources.travelPrefs = TravelPrefSources::fromCache(cache);
    sources.listController = cache.hcUserDefine();
    // The numbers are the ones MasterReturn passes on, and each case reads the same lookup that
    // the first fill of that list uses. An unlisted number yields an empty list, so a new case
    // here needs its counterpart in MasterReturn.
    sources.reloadList = [&cache](int list) -> QStringList {
        TdmKSPLookupItemsClient &lookups = cache.dmKSPLookupItems();
        TdmCityStateZipClient &places = cache.dmCityStateZip();
        switch (list) {
        case 1:
            return lookups.PrefixItemList().texts();
        case 2:
            return places.CityItemList().texts();
        case 3:
            return places.StateItemList().texts();
        case 4:
            return places.ZipItemList().texts();
        case 9:
            return lookups.RelationshipItemList().texts();
        case 24:
            return lookups.PositionItemList().texts();
        case 25:
            return lookups.CntryOfOriginItemList().texts();
        case 41:
            return lookups.PassengerDocIssueCity().texts();
        default:
            return {};
        }
    };
    return sources;
}

// --- building ------------------------------------------------------------------------------

void TfmTravelerDSP::buildForm()
{
    // The order of the build matters: buildTabs creates `m_lists`, which the frame calls below
    // use, buildButtons adds to this layout, and connectChanges finds widgets by searching the
    // window, so it has to come after them all.
    auto *layout = new QVBoxLayout(this);
    m_header = new TfrTravelerHeader(this);
    connect(m_header, &TfrTravelerHeader::ItemClicked, this, &TfmTravelerDSP::HeaderItemClick);
    layout->addWidget(m_header);
    pcTraveller = new QTabWidget(this);
    pcTraveller->setObjectName(QStringLiteral("pcTraveller"));
    layout->addWidget(pcTraveller, 1);
    buildTabs();
    buildButtons();

    // The other list frames are made ready once the window knows its profile (LoadTraveler).
    m_lists->communications->DoOnCreateFrame(this);
    m_lists->travelPrefs->DoOnCreateFrame();
    // Widgets created after this call are not found by the search and would not mark the record as
    // changed.
    connectChanges();
    resize(760, 560);
}

void TfmTravelerDSP::buildTabs()
{
    // The captions call back with their list number once an editor closes. `readOnly` asks the
    // window at the time of the call, so the tabs follow a later switch of mode without being
    // told.
    const TravelerForm::ListCaptions lists{m_sources.listController, [this](int list) { MasterReturn(list); }};
    const auto readOnly = [this] { return ReadOnlyMode(); };
    m_general = new TfrTravelerGeneralTab(lists);
    m_general->SetReadOnlyQuery(readOnly);
    tabGeneral = m_general;
    pcTraveller->addTab(tabGeneral, Text("GENERAL", "General"));
    m_address = new TfrTravelerAddressTab(lists);
    m_address->SetReadOnlyQuery(readOnly);
    tabAddress = m_address;
    pcTraveller->addTab(tabAddress, Text("ADDRESS", "Address"));
    m_advanced = new TfrTravelerAdvancedTab(lists);
    m_advanced->SetReadOnlyQuery(readOnly);
    // The callback runs when a phone dialog is set up, not now. `m_profileData` is still null
    // while the form is being built, and the descriptor should carry the names as typed at that
    // later moment.
    m_advanced->SetPhoneDialogSetup(this, [this](TfmCommunEntry &dialog) {
        std::unique_ptr<TPassengerInfo> info = GetCCPassInfoItem();
        dialog.SetParentInfo(info.get());
        dialog.SetProfileDM(m_profileData);
    });
    tabAdvancedPassInfo = m_advanced;
    pcTraveller->addTab(tabAdvancedPassInfo, Text("ADVANCEDTRAVELERINFOTEXT", "Advanced Traveler Info"));

    m_lists = std::make_unique<TravelerListTabs>(pcTraveller, m_sources.travelPrefs);
    // These are the same pages `m_lists` holds, kept under the window's own names so that showTab
    // and HeaderItemClick can look them up in `pcTraveller`.
    tabCommunications = m_lists->tabCommunications;
    tabTravelPrefs = m_lists->tabTravelPrefs;
    tabAssocProfiles = m_lists->tabAssocProfiles;
    tabPNRRemarks = m_lists->tabPNRRemarks;
    tabCCFF = m_lists->tabCCFF;
}

void TfmTravelerDSP::buildButtons()
{
    auto *bottom = new QHBoxLayout;
    btnOk = new QPushButton(Text("OK", "Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(Text("CANCEL", "Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addStretch();
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    bottom->addStretch();
    // The cast relies on buildForm having installed a QVBoxLayout on the window. With another
    // layout type there this line would be undefined behaviour.
    static_cast<QVBoxLayout *>(layout())->addLayout(bottom);
    // Qt does not support exceptions leaving a slot, so a failed save is reported here and the
    // window stays open for correction.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        try {
            SaveAndClose();
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
        }
    });
    // Cancel closes the window just as its title bar button does, so both go through the same
    // close handling and neither discards the traveler on its own.
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
}

void TfmTravelerDSP::connectChanges()
{
    // An editable combo contains a QLineEdit of its own, which is skipped because the combo
    // reports the same edit through currentTextChanged below. Widgets of the list tabs are left
    // out as well, so typing there does not reach changed() from here.
    for (QLineEdit *line : findChildren<QLineEdit *>()) {
        if (line == m_general->edtTeskarProfileID || qobject_cast<QComboBox *>(line->parentWidget()) || m_lists->Contains(line))
            continue;
        connect(line, &QLineEdit::textChanged, this, &TfmTravelerDSP::changed);
    }
    for (QComboBox *box : findChildren<QComboBox *>()) {
        if (!m_lists->Contains(box))
            connect(box, &QComboBox::currentTextChanged, this, &TfmTravelerDSP::changed);
    }
    for (QCheckBox *box : findChildren<QCheckBox *>())
        if (!m_lists->Contains(box))
            connect(box, &QCheckBox::toggled, this, &TfmTravelerDSP::changed);
    // A switch within the group toggles two buttons and so calls changed() twice, which has no
    // further effect because it just sets the flag again.
    for (QRadioButton *button : m_advanced->rbPrimary)
        connect(button, &QRadioButton::toggled, this, &TfmTravelerDSP::changed);
    connect(m_general->mmRemarks, &QPlainTextEdit::textChanged, this, &TfmTravelerDSP::changed);

    // These signals come on top of the general changed() connections: they refresh the header,
    // look up a zip or note that names were edited, while changed() marks the record.
    connect(m_general, &TfrTravelerGeneralTab::DetailsEdited, this, &TfmTravelerDSP::detailsChanged);
    connect(m_general, &TfrTravelerGeneralTab::BirthEdited, this, &TfmTravelerDSP::birthChanged);
    connect(m_general, &TfrTravelerGeneralTab::NamesEdited, this, &TfmTravelerDSP::namesChanged);
    connect(m_general, &TfrTravelerGeneralTab::TravelerIDEdited, this, &TfmTravelerDSP::travelerIDChanged);
    connect(m_address, &TfrTravelerAddressTab::AddressEdited, this, &TfmTravelerDSP::addrChanged);
    connect(m_address, &TfrTravelerAddressTab::ZipEdited, this, &TfmTravelerDSP::zipChanged);
    // The expired indicator follows edits once the record counts as changed. After a load,
    // DoAssignControlValues refreshes it itself.
    connect(m_advanced, &TfrTravelerAdvancedTab::ExpiryEdited, this, [this] {
        if (RecordChanged())
            UpdateExpireImage();
    });
}

void TfmTravelerDSP::MasterReturn(int list)
{
    if (!m_sources.reloadList)
        return;
    // Refilling a combo can alter its current text. Under the loading scope changed() and the
    // header slots return early, so reading a list again does not mark the traveler as edited.
    const LoadingScope loading(*this);
    // A combo on a tab that is not in front is not visible, so the focus stays where the user is
    // working.
    const auto focus = [](QComboBox *combo) {
        if (combo->isEnabled() && combo->isVisible())
            combo->setFocus();
    };
    switch (list) {
    case 1:
        m_sources.general.courtesyTitles = m_sources.reloadList(1);
        m_general->SetCourtesyTitles(m_sources.general.courtesyTitles);
        focus(m_general->cbTitle);
        break;
    // FillLists takes the three place lists together, so a change to any one of them reads all
    // three again. The blockers also silence listeners other than this window, such as the tab's
    // own handlers.
    case 2:
    case 3:
    case 4: {
        const QSignalBlocker city(m_address->cbCity), state(m_address->cbState), zip(m_address->cbZip);
        m_address->FillLists(m_sources.reloadList(2), m_sources.reloadList(3), m_sources.reloadList(4));
        break;
    }
    // Relationships and positions share one combo. The reference makes the new texts land in the
    // matching stored list: for 24, `m_sources.positions` is replaced and then shown, while the
    // relationships stay untouched.
    case 9:
    case 24: {
        QStringList &items = list == 9 ? m_sources.relationships : m_sources.positions;
        items = m_sources.reloadList(list);
        const QSignalBlocker quiet(m_general->cbRelationship);
        m_general->SetRelationshipItems(items);
        focus(m_general->cbRelationship);
        break;
    }
    // Two tabs offer countries, so both must be given the new list or they would disagree until
    // the next loadLists.
    case 25:
        m_sources.countries = m_sources.reloadList(25);
        m_general->SetCountries(m_sources.countries);
        m_advanced->SetCountries(m_sources.countries);
        break;
    case 41:
        m_sources.issueCities = m_sources.reloadList(41);
        m_advanced->SetIssueCities(m_sources.issueCities);
        break;
    default:
        break;
    }
}

void TfmTravelerDSP::loadLists()
{
    // Filling the combos counts as loading, so a text that changes on the way does not mark the
    // record.
    const LoadingScope loading(*this);
    m_general->FillLists(m_sources.general.courtesyTitles, m_sources.countries);
    m_advanced->SetCountries(m_sources.countries);
    m_advanced->SetIssueCities(m_sources.issueCities);
    // A shared model takes precedence when there is one, and its current strings are copied out.
    // The plain list is used just when the model pointer is null.
    const auto texts = [](const std::shared_ptr<QStringListModel> &model, const QStringList &plain) {
        return model ? model->stringList() : plain;
    };
    m_address->FillLists(texts(m_sources.general.cityModel, m_sources.general.cities),
                         texts(m_sources.general.stateModel, m_sources.general.states),
                         texts(m_sources.general.zipModel, m_sources.general.zipCodes));
    m_address->SetZipLookup(m_sources.general.zipLookup);
    m_general->SetTravelerIDFormat(m_sources.travelerIDFormat);
    m_general->SetSmartCaps(m_sources.general.autoCase);
    m_advanced->SetPhoneCodes(m_sources.countryCode, m_sources.areaCode);
}

// --- change handling ---------------------------------------------------------------------------

void TfmTravelerDSP::changed()
{
    // Values set by a load and signals in read-only mode do not count as edits. Without the
    // loading test, opening a traveler would at once mark it as changed.
    if (LoadingRecord() > 0 || ReadOnlyMode())
        return;
    SetRecordChanged(true);
    updateButtons();
}

void TfmTravelerDSP::detailsChanged()
{
    if (LoadingRecord() > 0)
        return;
    LoadDetailsHeader();
    ArrangeHeaderPanels();
}

void TfmTravelerDSP::birthChanged()
{
    if (LoadingRecord() > 0)
        return;
    // The age is worked out first, so that the details are read from the General tab with the new
    // age already in place. The panels are arranged last, when their contents are final.
    UpdateAge();
    LoadDetailsHeader();
    UpdateBirthdayImage();
    ArrangeHeaderPanels();
}

void TfmTravelerDSP::addrChanged()
{
    if (LoadingRecord() > 0)
        return;
    LoadAddressHeader();
    ArrangeHeaderPanels();
}

void TfmTravelerDSP::namesChanged()
{
    if (LoadingRecord() > 0)
        return;
    // No search starts here. The flag just records that the names differ from those last looked
    // at, and callers read it through DupeSearchCriteraChanged().
    m_dupeSearchCriteraHasChanged = true;
}

void TfmTravelerDSP::zipChanged()
{
    if (LoadingRecord() > 0)
        return;
    // The look-up goes before the header refresh so that the header shows the address as the
    // look-up leaves it.
    m_address->LookUpZip();
    addrChanged();
}

void TfmTravelerDSP::travelerIDChanged()
{
    if (LoadingRecord() > 0)
        return;
    m_general->EnforceTravelerIDFormat();
}

// --- loading -----------------------------------------------------------------------------------

void TfmTravelerDSP::ClearForm()
{
    const LoadingScope loading(*this);
    TfmBaseTransactionRecord::ClearForm();
    // `pcTraveller` is null until buildForm has created it, so clearing the form earlier must not
    // touch the tabs.
    if (pcTraveller)
        pcTraveller->setCurrentWidget(tabGeneral);
}

QString TfmTravelerDSP::GetProfileTypeCode() const
{
    // This effective code steers the layout in ArrangeForProfileType. SetTypeCaptions and
    // ProcessMandatoryFields read PROFILETYPE_LINKCODE directly, so a vendor flagged "S" is "S"
    // for the layout but still "V" for the captions and the mandatory rules.
    const DataSet &profile = m_clone->dsProfileCLONE();
    if (!profile.isActive())
        return {};
    const QString type = TextOf(profile, "PROFILETYPE_LINKCODE");
    if (type == u"V" && TextOf(profile, "SERVICEPROVIDERONLY") == u"S")
        return QStringLiteral("S");
    return type;
}

void TfmTravelerDSP::DoAssignControlValues()
{
    const LoadingScope loading(*this);
    ResetForm();
    // The clone must stand on the edited traveler before `row` is read, since fields are taken
    // from the current record.
    ScrollToTravelerRecord();
    DataSet &row = m_clone->dsPassengerCLONE();
    const QString profileType = TextOf(m_clone->dsProfileCLONE(), "PROFILETYPE_LINKCODE");
    m_general->FitToFields(row);
    m_advanced->FitToFields(row);
    QString caption = RecordWord();
    // A stored traveler named "SMITH/JOHN" under a leisure profile gives "Traveler: SMITH/JOHN". A
    // new one shows the bare word, and the window menu entry, if there is one, gets the same text.
    if (!m_isNewRecord)
        caption += QStringLiteral(": ") + TextOf(row, "NAME");
    setWindowTitle(caption);
    if (QAction *item = WindowMenuItem())
        item->setText(caption);

    m_general->Load(row);
    m_advanced->Load(row, profileType);
    m_general->LoadPCC(TextOf(row, "PCC"), m_isNewRecord, m_sources.general.teskarPccs, ReadOnlyMode());

    // From here on the header is built from the controls, not from the row, so these calls must
    // follow the Load calls. LoadAddressHeader, for one, reads the names from the General tab and
    // the address from the Address tab.
    UpdateAge();
    m_address->Load(row);
    LoadAssociatedProfilesHeader();
    LoadAddressHeader();
    LoadDetailsHeader();
    LoadCommHeader();
    SetTypeCaptions();
    UpdateBirthdayImage();
    UpdateExpireImage();
    ArrangeHeaderPanels();
}

void TfmTravelerDSP::SetTypeCaptions()
{
    const QString type = TextOf(m_clone->dsProfileCLONE(), "PROFILETYPE_LINKCODE");
    const bool travelers = type == u"I" || type == u"C";
    // The General tab gets its captions first because the header copies the texts of its primary
    // box and relationship label on the next statement; swapped, the header would show the
    // previous captions.
    m_general->SetTypeCaptions(type, travelers);
    // isHidden() tells whether the department label itself was hidden. isVisible() would also be
    // false while the window is not yet shown or another tab is in front.
    m_header->SetCaptions(m_general->chkPrimary->text(), m_general->hlRelPos->text(),
                          !m_general->lbDepartment->isHidden());
    pcTraveller->setTabText(pcTraveller->indexOf(tabAdvancedPassInfo),
                            travelers ? Text("ADVANCEDTRAVELERINFOTEXT", "Advanced Traveler Info")
                                      : Text("ADVANCEDCONTACTINFOTEXT", "Advanced Contact Info"));
}

void TfmTravelerDSP::ArrangeForProfileType()
{
    // Being a traveler type and using relationships are separate choices. "I" has both, "C" is a
    // traveler type with the positions list, "A" is a contact with the relationships list, and the
    // remaining codes are contacts with positions.
    const QString code = GetProfileTypeCode();
    const bool relationshipList = code == u"I" || code == u"A";
    const LoadingScope loading(*this);
    m_general->ArrangeFor(code == u"C" || code == u"I", m_sources.displayAssociateId,
                          !m_sources.general.teskarPccs.isEmpty(), relationshipList,
                          relationshipList ? m_sources.relationships : m_sources.positions);
}

void TfmTravelerDSP::DefaultWithProfFields()
{
    // A title meant for two people does not suit one traveler: "Mr. and Mrs." becomes "MR. AND
    // MRS.", contains "AND" and is skipped, as is "Mr & Mrs", while "Dr." is filled in. The
    // loading scope keeps this default from counting as an edit.
    const QString title = m_profTitle.toUpper();
    if (!title.contains(QLatin1String("AND")) && !title.contains(QLatin1Char('&'))) {
        const LoadingScope loading(*this);
        TravelerForm::ForceComboText(m_general->cbTitle, m_profTitle);
    }
}

// --- writing -------------------------------------------------------------------------------------

void TfmTravelerDSP::WritePassengerFields(DataSet &rows)
{
    // Both tabs write inside one edit and post, so the row is posted once with the fields of both.
    rows.edit();
    m_general->WritePassenger(rows);
    m_advanced->Write(rows);
    rows.post();
}

void TfmTravelerDSP::WriteProfileLinkFields(DataSet &rows)
{
    // No edit or post is made at this level, unlike in WritePassengerFields. A caller should not
    // assume that the row has been posted by this method itself.
    m_general->WriteProfileLink(rows);
}

void TfmTravelerDSP::WriteAddressFields(DataSet &rows)
{
    // The number source is passed as a function, so a temporary record number is drawn when the
    // tab asks for one and not on each call.
    m_address->Write(rows, [] { return GetNextTempRecNo(); });
}

// --- checks --------------------------------------------------------------------------------------

void TfmTravelerDSP::showTab(QWidget *tab)
{
    // For a widget that is not a page, indexOf gives -1 and isTabEnabled(-1) is false, so a null,
    // foreign or disabled tab leaves the current one in place.
    if (tab && pcTraveller->isTabEnabled(pcTraveller->indexOf(tab)))
        pcTraveller->setCurrentWidget(tab);
}

bool TfmTravelerDSP::fieldPasses(const QString &rule, QWidget *control, const QString &caption, bool empty)
{
    // A hidden control passes, since the user could not fill it in. One on a tab in the background
    // is not hidden in this sense and is still checked.
    if (control->isHidden() || rule.isEmpty() || !empty)
        return true;
    // The control's page is found by climbing its parents and is brought to the front before the
    // check, because a control on a covered page cannot take the focus when the message asks for
    // it.
    for (QWidget *at = control; at; at = at->parentWidget())
        if (at == tabGeneral || at == tabAddress || at == tabAdvancedPassInfo)
            showTab(at);
    return ManditoryFieldGUIFuncs::CheckFieldRule(caption, RecordWord(), control, rule, empty,
                                                  ManditoryFieldGUIFuncs::FocusWhen::WhenFocusable, this);
}

bool TfmTravelerDSP::travelerIDPasses()
{
    // The returned text describes the broken format rule and is empty when the ID passes. The
    // message puts the field's label above it, as in "Traveler ID Formatting"; with a blank label
    // the trim leaves "Formatting".
    const QString rule = m_general->TravelerIDRule();
    if (rule.isEmpty())
        return true;
    showTab(tabGeneral);
    m_general->edTravelerID->setFocus();
    MessagePresenter::instance().showError(
        this, (m_general->lbTravelerID->text() + QStringLiteral(" Formatting")).trimmed() + QStringLiteral("\r\n") + rule);
    return false;
}

bool TfmTravelerDSP::ProcessMandatoryFields()
{
    // A window opened to go straight to a communication or card skips all the checks below,
    // including the birth date and the traveler ID format.
    if (m_goToChildNoOnShow == gsCommunications || m_goToChildNoOnShow == gsCards)
        return true;
    if (!m_general->BirthDatePasses(this)) {
        showTab(tabGeneral);
        return false;
    }
    // The position in this string plus one is the TProfType value, so the order of the letters
    // must match that enum: "I" gives 1, "V" gives 3, "O" gives 6. Inserting a letter in the
    // middle would apply the wrong rules to those after it.
    static const QString letters = QStringLiteral("ICVSAO");
    const QString code = TextOf(m_clone->dsProfileCLONE(), "PROFILETYPE_LINKCODE");
    // The length test matters because indexOf finds an empty string at 0 and "IC" at 0 too. Both
    // would otherwise pass as "I" instead of reaching the exception.
    const qsizetype kind = code.size() == 1 ? letters.indexOf(code) : -1;
    if (kind < 0)
        throw Exception(QStringLiteral("ParentRecordType \"%1\" is not supported").arg(code));
    // Without a rule source no field is mandatory, yet the traveler ID must still fit its format.
    TdmProfileMandatoryClient *rules = m_sources.general.rules;
    if (!rules)
        return travelerIDPasses();
    const TProfManditoryField &set = rules->GetProfMandatory(TProfType(kind + 1));
    // Text of nothing but spaces counts as blank. A control that is neither a line edit nor a
    // combo keeps `blank` false and therefore passes whatever its rule is.
    const auto passes = [this, &set](const FieldCheck &check) {
        bool blank = false;
        if (auto *line = qobject_cast<QLineEdit *>(check.control))
            blank = line->text().trimmed().isEmpty();
        else if (auto *box = qobject_cast<QComboBox *>(check.control))
            blank = box->currentText().trimmed().isEmpty();
        return fieldPasses(set.Flag(check.field), check.control, check.caption, blank);
    };
    // The checks stop at the first failure, so the user gets one message at a time with its tab in
    // front. The order is General, traveler ID format, traveler ID mandatory, then Advanced.
    for (const FieldCheck &check : m_general->Checks())
        if (!passes(check))
            return false;
    if (!travelerIDPasses() || !passes(m_general->TravelerIDCheck()))
        return false;
    for (const FieldCheck &check : m_advanced->Checks())
        if (!passes(check))
            return false;
    return true;
}

// --- read-only ---------------------------------------------------------------------------------

void TfmTravelerDSP::SetControlsEnabled(bool enabled)
{
    const bool readOnly = !enabled;
    // The combos of the list tabs are left to `m_lists->SetReadOnly` below. `cmbPCC` stays
    // disabled even in an editable window when PCCFixed says so for this new or stored record.
    for (QComboBox *box : findChildren<QComboBox *>())
        if (!m_lists->communications->isAncestorOf(box) && !m_lists->travelPrefs->isAncestorOf(box)
            && !m_lists->Contains(box))
            box->setEnabled(enabled && !(box == m_general->cmbPCC && m_general->PCCFixed(m_isNewRecord)));
    for (QCheckBox *box : findChildren<QCheckBox *>())
        if (!m_lists->Contains(box))
            box->setEnabled(enabled);
    // This runs after the loops over combos and check boxes, so that the Advanced tab has the last
    // word on those it manages itself.
    m_advanced->SetControlsEnabled(enabled);
    // Line edits are made read-only instead of disabled, so their text can still be selected and
    // copied. `edtTeskarProfileID` stays read-only in both modes, which is why connectChanges does
    // not listen to it.
    for (QLineEdit *line : findChildren<QLineEdit *>())
        if (!m_lists->Contains(line) && !qobject_cast<QComboBox *>(line->parentWidget()))
            line->setReadOnly(readOnly || line == m_general->edtTeskarProfileID);
    m_general->mmRemarks->setReadOnly(readOnly);
    m_lists->SetReadOnly(readOnly);
    // The buttons do not exist yet if this is called before buildButtons.
    if (btnOk)
        updateButtons();
}

// --- header ---------------------------------------------------------------------------------------

void TfmTravelerDSP::UpdateAge()
{
    m_general->UpdateAge();
}

void TfmTravelerDSP::LoadDetailsHeader()
{
    m_header->ShowDetails(m_general->Details());
}

void TfmTravelerDSP::LoadCommHeader()
{
    m_header->ShowCommunications(m_clone->dsPassCommunCLONE());
    // Unlike the details and address loaders, this one arranges the panels itself, so a caller
    // that refreshes just the communications needs no second call.
    ArrangeHeaderPanels();
}

void TfmTravelerDSP::LoadAssociatedProfilesHeader()
{
    DataSet *rows = nullptr;
    MailingLabelFuncs::TAddressItem primary;
    if (m_selectAssocProf) {
        try {
            // `rows` is set after the load has succeeded. If it throws, `rows` stays null, the
            // address search below is skipped and the header gets -1 with a blank address.
            m_selectAssocProf->LoadAssociatedProfiles(m_recordNo);
            rows = &m_selectAssocProf->GetMainQueryDataset();
        } catch (const Exception &) {
            // A new traveler is not linked anywhere yet; the header just stays empty.
        }
    }
    // A traveler not yet stored is associated with no profile: its own profile's primary address stands in.
    if (m_profileData && rows) {
        // The loop does not stop at a match, so with several primary addresses the last one in the
        // list is shown.
        for (const auto &item : m_profileData->AddressList()) {
            if (!item->IsPrimary)
                continue;
            primary.Address1 = item->Address1;
            primary.Address2 = item->Address2;
            primary.City = item->City;
            primary.State = item->State;
            primary.Zip = item->Zip;
            primary.Country = item->Country;
        }
    }
    m_header->ShowAssociatedProfiles(rows, rows ? ProfileNo() : -1, primary);
}

void TfmTravelerDSP::LoadAddressHeader()
{
    // `own` lives until this method returns, and null tells the header that there is no address.
    // The name parts come from the controls, so names typed but not yet saved appear too.
    const MailingLabelFuncs::TAddressItem own = m_address->Address();
    m_header->ShowAddress(m_address->HasAddress() ? &own : nullptr, m_general->cbTitle->currentText(),
                          m_general->edFirstName->text(), m_general->edMiddleInit->text(),
                          m_general->edLastName->text());
}

void TfmTravelerDSP::UpdateBirthdayImage()
{
    // Index 0 of the month combo stands for no month. QDate counts months from 1, so an empty
    // choice does not match, and May (5) matches index 5.
    m_header->ShowBirthday(m_general->cbMonth->currentIndex() == QDate::currentDate().month());
}

namespace {

/// The first card of the traveler whose expiration date has passed; -1 when none.
int firstExpiredCard(DataSet &cards)
{
    // An inactive dataset or a missing column leaves `expDate` null and the loop does not run,
    // giving -1.
    const Field *expDate = cards.isActive() ? cards.findField(ProfilesTables::CardCols::ExpDate) : nullptr;
    const QDate today = QDate::currentDate();
    for (int row = 0; expDate && row < cards.recordCount(); ++row) {
        const QVariant value = cards.valueAt(row, *expDate);
        // The comparison is strict: on 15 June a card dated 14 June has expired and one dated 15
        // June has not. Null and invalid dates are passed over.
        if (!value.isNull() && value.toDate().isValid() && value.toDate() < today)
            return row;
    }
    return -1;
}

} // namespace

void TfmTravelerDSP::UpdateExpireImage()
{
    // Either cause lights the indicator. HeaderItemClick tests the same two in the same order, so
    // a click finds what was flagged; change both together.
    m_header->ShowExpired(m_advanced->ExpiredPassport() >= 0 || firstExpiredCard(m_clone->dsPassCCFFCLONE()) >= 0);
}

void TfmTravelerDSP::ArrangeHeaderPanels()
{
    if (m_header)
        m_header->Arrange();
}

void TfmTravelerDSP::HeaderItemClick(const QString &group, int line)
{
    // The page is switched before the focus is set, because a control on a covered page is not
    // visible and cannot take it yet.
    const auto focusOn = [this](QWidget *tab, QWidget *control) {
        if (!pcTraveller->isTabEnabled(pcTraveller->indexOf(tab)) || pcTraveller->indexOf(tab) < 0)
            return;
        pcTraveller->setCurrentWidget(tab);
        control->setFocus();
    };
    if (group == u"comm") {
        DataSet &comms = m_clone->dsPassCommunCLONE();
        if (comms.isActive() && line < comms.recordCount())
            m_lists->OpenRow(tabCommunications, m_lists->communications, line);
    } else if (group == u"details") {
        QWidget *controls[] = {m_general->edSalutation, m_general->cbRelationship, m_general->edDepartment,
                               m_general->chkPrimary, m_general->cbMonth};
        if (line >= 0 && line < 5)
            focusOn(tabGeneral, controls[line]);
    } else if (group == u"birthday") {
        focusOn(tabGeneral, m_general->cbMonth);
    } else if (group == u"address") {
        focusOn(tabAddress, m_address->edAddress1);
    } else if (group == u"expire") {
        // An expired passport goes before an expired card, so the card opens when no passport has
        // expired.
        if (const int passport = m_advanced->ExpiredPassport(); passport >= 0) {
            focusOn(tabAdvancedPassInfo, m_advanced->edPassportNo[passport]);
            return;
        }
        // Else the first expired card opens on the Cards tab.
        const int card = firstExpiredCard(m_clone->dsPassCCFFCLONE());
        if (card >= 0)
            m_lists->OpenRow(tabCCFF, m_lists->cards, card);
    } else if (group == u"aptitle") {
        if (pcTraveller->isTabEnabled(pcTraveller->indexOf(tabAssocProfiles)))
            pcTraveller->setCurrentWidget(tabAssocProfiles);
    } else if (group == u"ap") {
        // The dataset may be null or closed, and the header may still show a line whose row is
        // gone, so the row is opened after these tests.
        DataSet *profiles = AssociatedProfilesDataSet();
        if (profiles && profiles->isActive() && line < profiles->recordCount())
            m_lists->OpenRow(tabAssocProfiles, m_lists->profiles, line);
    }
}

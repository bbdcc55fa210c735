/*
 * Builds the traveler tab in code and moves its values between the controls, the query buffer,
 * saved view rows and a text summary. Tags given to the controls at construction identify them in
 * saved views, while the buffer has a named field for each. Closed lists are stored by index, with
 * index 0 as the blank choice; typed combos and edits are stored as text. Lists are filled from
 * the cache in DoOnCreateFrame and can be reloaded one by one from their captions. Loading runs
 * inside a LoadingScope, which also keeps the zip lookup quiet.
 */
#include "features/query/ui/proffilterframes.h"
#include "features/profiles/ui/tfrproffiltertraveler.h"

#include "features/query/ui/filterframelayout.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/profiles/model/travelertabbuffer.h"
#include "features/query/ui/tabvaluecontrols.h"
#include "features/profiles/ui/profilefilterparts.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "client/tkscache.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"
#include "util/dateroutines.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>

// Creates the controls in screen order, fills the fixed lists and connects the signals last. The
// number given to each control is its tag in saved views, so it must be unique on this tab and
// must not change; it need not follow the screen order, as the middle name with 19 between 3 and 4
// shows.
TfrProfFilterTraveler::TfrProfFilterTraveler(QWidget *parent) : TfrBaseFilter(parent)
{
    setObjectName(QStringLiteral("frProfFilterTraveler"));
    FilterFrameLayout f(this);
    // Three kinds of control are made: typed combos accept text that is not in their list, and
    // NoInsert keeps such text from being added to it. Plain lists allow only their entries. Edits
    // get a length limit only if one above 0 is passed.
    const auto typed = [&](const QString &name, int tag) {
        auto *c = f.make<TVlComboBox>(name, tag);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    const auto list = [&](const QString &name, int tag) { return f.make<TVlComboBox>(name, tag); };
    const auto edit = [&](const QString &name, int tag, int maxLength = 0) {
        auto *e = f.make<QLineEdit>(name, tag);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };

    // Captions made with listCaption are hyperlinks whose handlers reload the list beside them;
    // the others are plain labels.
    hlRelPos = listCaption(QStringLiteral("hlRelPos"), tr("Relationship/Position"));
    cbRelationship = typed(QStringLiteral("cbRelationship"), 1);
    f.add(hlRelPos, cbRelationship);
    hlTitle = listCaption(QStringLiteral("hlTitle"), tr("Courtesy Title"));
    cbTravelerTitle = typed(QStringLiteral("cbTravelerTitle"), 2);
    f.add(hlTitle, cbTravelerTitle);
    edTravelerFirstName = edit(QStringLiteral("edTravelerFirstName"), 3, 50);
    f.add(tr("First Name"), edTravelerFirstName);
    lbTravMI = f.label(QStringLiteral("lbTravMI"), tr("Middle Name"));
    edTravelerMI = edit(QStringLiteral("edTravelerMI"), 19, 50);
    f.add(lbTravMI, edTravelerMI);
    edTravelerLastName = edit(QStringLiteral("edTravelerLastName"), 4, 50);
    f.add(tr("Last Name"), edTravelerLastName);
    lbTravName = f.label(QStringLiteral("lbTravName"), tr("Name"));
    edTravelerName = edit(QStringLiteral("edTravelerName"), 39, 150);
    // The combined name is hidden and put in no row, yet it takes part in saving, loading and the
    // summary like the other edits. A stored value therefore stays in effect although the user
    // cannot see it.
    lbTravName->hide();
    edTravelerName->hide();
    edTravelerSalutation = edit(QStringLiteral("edTravelerSalutation"), 26, 80);
    f.add(tr("Salutation/Nickname"), edTravelerSalutation);
    lbTravelerID = f.label(QStringLiteral("lbTravelerID"), tr("Associate ID"));
    edTravelerID = edit(QStringLiteral("edTravelerID"), 27);
    f.add(lbTravelerID, edTravelerID);
    edTravelerDept = edit(QStringLiteral("edTravelerDept"), 25);
    f.add(tr("Department"), edTravelerDept);
    cbGender = list(QStringLiteral("cbGender"), 20);
    f.add(tr("Gender"), cbGender);
    lbCitizenship = listCaption(QStringLiteral("lbCitizenship"), tr("Citizenship"));
    cbCitizenship = typed(QStringLiteral("cbCitizenship"), 21);
    f.add(lbCitizenship, cbCitizenship);
    cbPrimaryTraveler = list(QStringLiteral("cbPrimaryTraveler"), 28);
    f.add(tr("Is Primary Traveler/Contact"), cbPrimaryTraveler);

    // The six birth date members are set by this call, so it has to come before the loop below
    // that resets the month combos and before wireHandlers uses them.
    ProfileFilterParts::AddBirthDateRows(f, cbTravelerMonth1, edTravelerDay1, edTravelerYear1, cbTravelerMonth2,
                                         edTravelerDay2, edTravelerYear2);

    f.section(tr("Communication"));
    cbTravelerType1 = list(QStringLiteral("cbTravelerType1"), 5);
    f.add(tr("Type"), cbTravelerType1);
    edTravelerEntry1 = edit(QStringLiteral("edTravelerEntry1"), 6);
    f.add(tr("Entry"), edTravelerEntry1);
    edTravelerDescription1 = edit(QStringLiteral("edTravelerDescription1"), 7);
    f.add(tr("Description"), edTravelerDescription1);
    chTravelerCommPrimary1 = f.make<QCheckBox>(QStringLiteral("chTravelerCommPrimary1"), 29);
    chTravelerCommPrimary1->setText(tr("Primary"));
    f.add(QString(), chTravelerCommPrimary1);

    f.section(tr("Passport"));
    edPassportNo = edit(QStringLiteral("edPassportNo"), 8);
    f.add(tr("Passport Number"), edPassportNo);
    deTravelerExpireFrom = f.make<TVlDateEdit>(QStringLiteral("deTravelerExpireFrom"), 9);
    deTravelerExpireTo = f.make<TVlDateEdit>(QStringLiteral("deTravelerExpireTo"), 10);
    f.add(tr("Expiration"), deTravelerExpireFrom, deTravelerExpireTo);
    lbCountryOrigin = listCaption(QStringLiteral("lbCountryOrigin"), tr("Issuing Country"));
    edIssuingCountry = typed(QStringLiteral("edIssuingCountry"), 17);
    f.add(lbCountryOrigin, edIssuingCountry);
    cbPrimary = list(QStringLiteral("cbPrimary"), 18);
    f.add(tr("Primary"), cbPrimary);
    lbIssuingCity = listCaption(QStringLiteral("lbIssuingCity"), tr("Issuing City"));
    cbIssuingCity = typed(QStringLiteral("cbIssuingCity"), 22);
    f.add(lbIssuingCity, cbIssuingCity);
    deTravelerIssueDateFrom = f.make<TVlDateEdit>(QStringLiteral("deTravelerIssueDateFrom"), 23);
    deTravelerIssueDateTo = f.make<TVlDateEdit>(QStringLiteral("deTravelerIssueDateTo"), 24);
    f.add(tr("Issue Date"), deTravelerIssueDateFrom, deTravelerIssueDateTo);

    f.section(tr("Address"));
    edTravAddress1 = edit(QStringLiteral("edTravAddress1"), 30, 80);
    f.add(tr("Address Line 1"), edTravAddress1);
    edTravAddress2 = edit(QStringLiteral("edTravAddress2"), 31, 80);
    f.add(tr("Address Line 2"), edTravAddress2);
    edTravAptSuite = edit(QStringLiteral("edTravAptSuite"), 32, 20);
    f.add(tr("Apt./Suite"), edTravAptSuite);
    hlZipCode = listCaption(QStringLiteral("hlZipCode"), tr("Zip Code"));
    edTravZip = typed(QStringLiteral("edTravZip"), 33);
    f.add(hlZipCode, edTravZip);
    hlCity = listCaption(QStringLiteral("hlCity"), tr("City"));
    edTravCity = typed(QStringLiteral("edTravCity"), 34);
    f.add(hlCity, edTravCity);
    hlState = listCaption(QStringLiteral("hlState"), tr("State"));
    edTravState = typed(QStringLiteral("edTravState"), 35);
    f.add(hlState, edTravState);
    edTravCountry = edit(QStringLiteral("edTravCountry"), 36, 80);
    f.add(tr("Country"), edTravCountry);
    cbTravAddrMarkPermit = list(QStringLiteral("cbTravAddrMarkPermit"), 37);
    f.add(tr("Marketing Permission"), cbTravAddrMarkPermit);
    chTravAddrInvalid = f.make<QCheckBox>(QStringLiteral("chTravAddrInvalid"), 38);
    chTravAddrInvalid->setText(tr("Invalid"));
    f.add(QString(), chTravAddrInvalid);

    // The order of the entries is part of the stored format, because the buffer keeps the index:
    // "Female" is stored as 2. New entries belong at the end, and the blank first one has to stay,
    // since index 0 means no criterion.
    cbGender->addItems({QString(), tr("Male"), tr("Female"), tr("Unspecified"), tr("Undisclosed")});
    cbPrimary->addItems({QString(), tr("Is Primary"), tr("Is NOT Primary")});
    ProfileFilterParts::FillTravelerCommTypes(cbTravelerType1);
    cbPrimaryTraveler->addItems({QString(), tr("Yes"), tr("No")});
    cbTravAddrMarkPermit->addItems({QString(), tr("Yes  (checked)"), tr("No  (not checked)")});
    for (QComboBox *c : {cbTravelerType1, cbTravelerMonth1, cbTravelerMonth2, cbGender, cbPrimary, cbPrimaryTraveler,
                         cbTravAddrMarkPermit})
        c->setCurrentIndex(0);
    // A typed combo has no limit through the edit helper, so the limits are set on the line edit
    // inside it.
    edTravZip->lineEdit()->setMaxLength(12);
    edTravCity->lineEdit()->setMaxLength(80);
    edTravState->lineEdit()->setMaxLength(30);
    // Turns typed zip codes and states into capitals. textEdited fires for user input only, so the
    // setText in the handler does not trigger it again. setText moves the cursor to the end, which
    // would disturb typing in the middle of a text, hence the saved position.
    for (QComboBox *c : {edTravZip, edTravState})
        connect(c->lineEdit(), &QLineEdit::textEdited, c, [c](const QString &text) {
            if (text != text.toUpper()) {
                const int at = c->lineEdit()->cursorPosition();
                c->lineEdit()->setText(text.toUpper());
                c->lineEdit()->setCursorPosition(at);
            }
        });
    // The same conversion for the associate ID, which is a plain edit and has no combo around it.
    connect(edTravelerID, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper()) {
            const int at = edTravelerID->cursorPosition();
            edTravelerID->setText(text.toUpper());
            edTravelerID->setCursorPosition(at);
        }
    });
    // Comes last because wireHandlers finds the controls with findChildren, which sees only those
    // that already exist. It also means that filling the lists above marks nothing as changed.
    wireHandlers();
}


namespace {

using namespace TabValueControls;





} // namespace

void TfrProfFilterTraveler::wireHandlers()
{
    // The search is recursive and so includes the date edits and the line edits inside the typed
    // combos. A keystroke in such a combo can reach MarkFilterChanged through more than one
    // connection.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textChanged, this, &TfrBaseFilter::MarkFilterChanged);
    for (QComboBox *c : findChildren<QComboBox *>()) {
        // Both signals are needed: free text can change while the index stays at -1, and two
        // entries with the same text differ only in their index.
        connect(c, &QComboBox::currentIndexChanged, this, &TfrBaseFilter::MarkFilterChanged);
        connect(c, &QComboBox::currentTextChanged, this, &TfrBaseFilter::MarkFilterChanged);
    }
    for (QCheckBox *b : findChildren<QCheckBox *>())
        connect(b, &QCheckBox::toggled, this, &TfrBaseFilter::MarkFilterChanged);

    ProfileFilterParts::WireBirthDateExits(*this, *cbTravelerMonth1, *edTravelerDay1, *edTravelerYear1,
                                           *cbTravelerMonth2, *edTravelerDay2, *edTravelerYear2);
    // currentTextChanged covers typing as well as picking, so the address is filled in either way.
    connect(edTravZip, &QComboBox::currentTextChanged, this, &TfrProfFilterTraveler::zipChanged);

    hlRelPos->SetOnMasterReturn([this](THyperLabel *, QStringList &) { reloadRelationships(); });
    hlTitle->SetOnMasterReturn([this](THyperLabel *, QStringList &) { reloadTitles(); });
    // Countries feed two combos from one list, so either caption reloads both. In the same way any
    // of the three place captions below reloads zip codes, cities and states together.
    for (THyperLabel *label : {lbCountryOrigin, lbCitizenship})
        label->SetOnMasterReturn([this](THyperLabel *, QStringList &) { reloadCountries(); });
    lbIssuingCity->SetOnMasterReturn([this](THyperLabel *, QStringList &) { reloadIssueCities(); });
    for (THyperLabel *label : {hlZipCode, hlCity, hlState})
        label->SetOnMasterReturn([this](THyperLabel *, QStringList &) { reloadPlaces(); });
}

void TfrProfFilterTraveler::zipChanged(const QString &zip)
{
    // A zip set by code must not trigger the lookup. LoadFromBuffer sets the zip and then city,
    // state and country, and a lookup in between would write to the very fields being restored.
    if (LoadingFrame() > 0)
        return;
    FillFromZip(zip, *edTravCity, *edTravState, *edTravCountry);
}

// The label belongs to the frame as its parent. It gets its controller later, in DoOnCreateFrame,
// and works as a plain caption until then.
THyperLabel *TfrProfFilterTraveler::listCaption(const QString &name, const QString &caption)
{
    auto *label = new THyperLabel(this);
    label->setObjectName(name);
    label->setText(caption);
    return label;
}

// Also runs inside the loading scope of DoOnCreateFrame; each reload opens one of its own because
// the captions call it directly as well.
void TfrProfFilterTraveler::loadLists()
{
    reloadRelationships();
    reloadTitles();
    reloadIssueCities();
    reloadCountries();
    reloadPlaces();
}

// Each reload keeps what the combo shows and, as a load, neither marks the filter changed nor looks a zip up.

namespace {

/// A typed list kept in alphabetical order without regard to case, each entry once.
void setSortedItems(QComboBox *combo, QStringList items)
{
    // The list is taken by value, so sorting leaves the caller's copy alone. Entries that differ
    // only in case count as equal here, and their order among themselves is not fixed.
    std::sort(items.begin(), items.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Compares with regard to case, unlike the sort: of "Paris", "Paris" and "PARIS" two entries
    // remain.
    items.removeDuplicates();
    TabValueControls::SetComboItems(combo, items);
}

} // namespace

void TfrProfFilterTraveler::reloadRelationships()
{
    // Without a cache the combo keeps the entries it has; the other reloads behave the same way.
    if (TKSCache *cache = Cache()) {
        LoadingScope loading(*this);
        TdmKSPLookupItemsClient &lookups = cache->dmKSPLookupItems();
        // Relationships and positions share one combo, so a text found in both lists has to be
        // reduced to a single entry.
        setSortedItems(cbRelationship, lookups.RelationshipItemList().texts() + lookups.PositionItemList().texts());
    }
}

void TfrProfFilterTraveler::reloadTitles()
{
    if (TKSCache *cache = Cache()) {
        LoadingScope loading(*this);
        setSortedItems(cbTravelerTitle, cache->dmKSPLookupItems().PrefixItemList().texts());
    }
}

void TfrProfFilterTraveler::reloadCountries()
{
    if (TKSCache *cache = Cache()) {
        LoadingScope loading(*this);
        const QStringList countries = cache->dmKSPLookupItems().CntryOfOriginItemList().texts();
        // Countries, like the issuing cities, are shown in the order the cache delivers them and
        // do not pass through setSortedItems.
        SetComboItems(edIssuingCountry, countries);
        SetComboItems(cbCitizenship, countries);
    }
}

void TfrProfFilterTraveler::reloadIssueCities()
{
    if (TKSCache *cache = Cache()) {
        LoadingScope loading(*this);
        SetComboItems(cbIssuingCity, cache->dmKSPLookupItems().PassengerDocIssueCity().texts());
    }
}

void TfrProfFilterTraveler::reloadPlaces()
{
    if (TKSCache *cache = Cache()) {
        LoadingScope loading(*this);
        TdmCityStateZipClient &places = cache->dmCityStateZip();
        setSortedItems(edTravCity, places.CityItemList().texts());
        setSortedItems(edTravState, places.StateItemList().texts());
        setSortedItems(edTravZip, places.ZipItemList().texts());
    }
}

void TfrProfFilterTraveler::Translate()
{
    // The frame's own texts, then the two captions that come from messages and agency settings.
    LoadTranslations();
    // Set after LoadTranslations so that the message text replaces whatever that call put there.
    // The same holds for the associate ID caption below.
    lbTravMI->setText(LookupString(QStringLiteral("MIDDLENAMETEXT"), QStringLiteral("Middle Name")));
    lbTravelerID->setText(QStringLiteral("Associate ID"));
}

void TfrProfFilterTraveler::DoOnCreateFrame()
{
    TfrBaseFilter::DoOnCreateFrame();
    // Both the cache and its controller can be missing; the captions then simply stay without one.
    if (TKSCache *cache = Cache(); cache && cache->hcUserDefine()) {
        for (THyperLabel *label :
             {hlRelPos, hlTitle, lbCitizenship, lbCountryOrigin, lbIssuingCity, hlZipCode, hlCity, hlState})
            label->SetMasterControler(cache->hcUserDefine());
    }
    // Opened before the lists are filled and kept to the end, so that neither the filling nor the
    // final ClearFrame marks the filter changed or looks up a zip.
    LoadingScope loading(*this);
    SetFrameGroupNo(GroupNo);
    lbIssuingCity->SetBufferID(41);
    loadLists();
    // The associate ID is shown unless the agency setting says otherwise, which also covers the
    // case without a cache. Hiding it does not take it out of saving or the summary.
    bool showId = true;
    if (TKSCache *cache = Cache())
        showId = cache->GlobalSettings().DisplayAssociateId();
    lbTravelerID->setVisible(showId);
    edTravelerID->setVisible(showId);
    // Runs after the lists are loaded, because the reloads keep the text a combo shows and so do
    // not reset anything themselves.
    ClearFrame();
}

void TfrProfFilterTraveler::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parentWidget()))
            e->clear();
    for (QComboBox *c : findChildren<QComboBox *>()) {
        // Typed combos go back to no selection and empty text. Closed lists go back to their blank
        // first entry, or to -1 if they have no entries.
        if (c->isEditable()) {
            c->setCurrentIndex(-1);
            c->setEditText(QString());
        } else {
            c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        }
    }
    chTravelerCommPrimary1->setChecked(false);
    chTravAddrInvalid->setChecked(false);
}

// The one list that both writing and reading of saved views use. A control added to the tab has to
// be entered here as well, or views will neither store nor restore it.
QList<QWidget *> TfrProfFilterTraveler::savedControls() const
{
    return {cbRelationship,        cbTravelerTitle,      edTravelerFirstName,    edTravelerMI,
            edTravelerLastName,    edTravelerName,       edTravelerSalutation,   edTravelerDept,
            edTravelerID,          cbTravelerType1,      edTravelerEntry1,       edTravelerDescription1,
            chTravelerCommPrimary1, edPassportNo,        deTravelerExpireFrom,   deTravelerExpireTo,
            edIssuingCountry,      cbPrimary,            cbTravelerMonth1,       edTravelerDay1,
            edTravelerYear1,       cbTravelerMonth2,     edTravelerDay2,         edTravelerYear2,
            cbGender,              cbPrimaryTraveler,    cbCitizenship,          cbIssuingCity,
            deTravelerIssueDateFrom, deTravelerIssueDateTo, edTravAddress1,      edTravAddress2,
            edTravAptSuite,        edTravCity,           edTravState,            edTravZip,
            edTravCountry,         cbTravAddrMarkPermit, chTravAddrInvalid};
}

void TfrProfFilterTraveler::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo)
{
    // The control id comes from the frame's group number and the control's own tag, so no name or
    // number has to be spelled out per control.
    for (QWidget *control : savedControls())
        SaveTaggedControl(*control, controls, dialogLinkNo, FrameGroupNo());
}

void TfrProfFilterTraveler::ReadControlsFromDataSet(DataSet &controls)
{
    // Built from the tags so that each row finds its control directly. Should two controls share a
    // tag, the later one in savedControls would replace the other, which is why tags have to be
    // unique.
    QHash<int, QWidget *> byTag;
    for (QWidget *control : savedControls())
        byTag.insert(SaveViewDatasetFuncs::ControlTag(control), control);
    ReadControlRows(controls, [&](int tag) {
        // value() gives a null pointer for a tag this tab does not know, and such a row is
        // ignored.
        if (QWidget *control = byTag.value(tag))
            LoadTaggedControl(*control, controls, FrameGroupNo());
    });
}

QString TfrProfFilterTraveler::birthText(const QComboBox &month, const QLineEdit &day, const QLineEdit &year)
{
    // The first month entry is the blank one, so it is passed on as an empty part and not as a
    // month name. With only a day of 5 entered, the parts are "", "5" and "".
    return TabBufferFuncs::JoinDateParts(month.currentIndex() > 0 ? month.currentText() : QString(),
                                         day.text().trimmed(), year.text().trimmed());
}

// Reads the controls, not the buffer, so it describes what is on screen. The wording of each line
// follows the operation that SaveToBuffer stores for the field; if one is changed, the other has
// to follow.
void TfrProfFilterTraveler::FiltersToStrings(QStringList &lines)
{
    const qsizetype start = lines.size();
    const auto resolver = [](const QString &e) { return TabValues::Date::Resolve(e); };
    // An empty text adds no line. Where the caption comes from a label, the summary shows the same
    // translated wording as the screen.
    const auto startsWith = [&](const QString &caption, const QString &text) {
        if (!text.isEmpty())
            lines << TabBufferFuncs::StartsWithSummary(caption, text);
    };
    const auto equalNoQuotes = [&](const QString &caption, const QComboBox &combo) {
        // Leaves out -1 as well as the blank entry at 0.
        if (combo.currentIndex() > 0)
            lines << TabBufferFuncs::EqualToSummaryNoQuotes(caption, combo.currentText());
    };
    const auto dateRange = [&](const QString &caption, const QLineEdit &from, const QLineEdit &to) {
        // One filled end is enough for a line; the other is then passed on empty.
        if (!from.text().trimmed().isEmpty() || !to.text().trimmed().isEmpty())
            lines << TabBufferFuncs::DateRangeSummary(caption, from.text().trimmed(), to.text().trimmed(), resolver);
    };

    startsWith(hlRelPos->text(), cbRelationship->currentText());
    // The courtesy title is the only typed combo compared for equality, in line with its foEqual
    // in SaveToBuffer. The others match by the beginning of the text.
    if (!cbTravelerTitle->currentText().isEmpty())
        lines << TabBufferFuncs::EqualToSummaryNoQuotes(hlTitle->text(), cbTravelerTitle->currentText());
    startsWith(tr("First Name"), edTravelerFirstName->text());
    startsWith(lbTravName->text(), edTravelerName->text());
    startsWith(lbTravMI->text(), edTravelerMI->text());
    startsWith(tr("Last Name"), edTravelerLastName->text());
    // The birth date is entered in three controls per end, so its parts are joined before the
    // range can be described like the other dates.
    const QString birthFrom = birthText(*cbTravelerMonth1, *edTravelerDay1, *edTravelerYear1);
    const QString birthTo = birthText(*cbTravelerMonth2, *edTravelerDay2, *edTravelerYear2);
    if (!birthFrom.isEmpty() || !birthTo.isEmpty())
        lines << TabBufferFuncs::DateRangeSummary(tr("Birth Date"), birthFrom, birthTo, resolver);
    equalNoQuotes(tr("Gender"), *cbGender);
    startsWith(lbCitizenship->text(), cbCitizenship->currentText());
    startsWith(tr("Department"), edTravelerDept->text());
    startsWith(tr("Salutation/Nickname"), edTravelerSalutation->text());
    startsWith(lbTravelerID->text(), edTravelerID->text());
    equalNoQuotes(tr("Is Primary Traveler/Contact"), *cbPrimaryTraveler);
    startsWith(tr("Address Line 1"), edTravAddress1->text());
    startsWith(tr("Address Line 2"), edTravAddress2->text());
    startsWith(hlZipCode->text(), edTravZip->currentText());
    startsWith(tr("Apt./Suite"), edTravAptSuite->text());
    startsWith(hlCity->text(), edTravCity->currentText());
    startsWith(hlState->text(), edTravState->currentText());
    startsWith(tr("Country"), edTravCountry->text());
    // This line is put together by hand, giving for example "Marketing Permission = Yes
    // (checked)" when index 1 is chosen.
    if (cbTravAddrMarkPermit->currentIndex() > 0)
        lines << tr("Marketing Permission") + QStringLiteral(" = ") + cbTravAddrMarkPermit->currentText();
    // A check box counts only when ticked. Unticked means no criterion, not a search for the
    // opposite.
    if (chTravAddrInvalid->isChecked())
        lines << QStringLiteral("   ") + chTravAddrInvalid->text();
    equalNoQuotes(LookupString(QStringLiteral("COMMUNICATIONTYPETEXT"), QStringLiteral("Communication Type")),
                  *cbTravelerType1);
    startsWith(tr("Communications") + u' ' + tr("Entry"), edTravelerEntry1->text());
    startsWith(tr("Communications") + u' ' + tr("Description"), edTravelerDescription1->text());
    if (chTravelerCommPrimary1->isChecked())
        lines << LookupString(QStringLiteral("COMMUNICATIONPRIMARYTEXT"), QStringLiteral("Communication Primary"));
    equalNoQuotes(tr("Primary"), *cbPrimary);
    startsWith(tr("Passport Number"), edPassportNo->text());
    startsWith(lbIssuingCity->text(), cbIssuingCity->currentText());
    startsWith(lbCountryOrigin->text(), edIssuingCountry->currentText());
    dateRange(tr("Expiration"), *deTravelerExpireFrom, *deTravelerExpireTo);
    dateRange(tr("Issue Date"), *deTravelerIssueDateFrom, *deTravelerIssueDateTo);

    ProfFilterFrames::FrameLines(lines, start, LookupString(QStringLiteral("TRAVELERCONTACTTEXT"), QStringLiteral("Traveler/Contact")));
}

// Returns a pointer that may be null, so SaveToBuffer and LoadFromBuffer both test it and leave
// the buffer and the controls untouched in that case.
TTravelerTabBuffer2 *TfrProfFilterTraveler::tab(TManagerQueryBuffer &buffer)
{
    return ProfFilterFrames::TabIn<TTravelerTabBuffer2>(buffer, QStringLiteral("TTravelerTabBuffer2"));
}

void TfrProfFilterTraveler::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    TTravelerTabBuffer2 *b = tab(buffer);
    if (!b)
        return;
    // ToValue takes the operation to use and the place to store it next to the value, so text and
    // operation of a field are written together.
    ToValue(*cbRelationship, foStartsWith, b->cbRelationship, &b->fbRelationship);
    ToValue(*cbTravelerTitle, foEqual, b->cbTravelerTitle, &b->fbTravelerTitle);
    ToValue(*edTravelerFirstName, foStartsWith, b->edTravelerFirstName, &b->fbTravelerFirstName);
    ToValue(*edTravelerMI, foStartsWith, b->edTravelerMI, &b->fbTravelerMI);
    ToValue(*edTravelerLastName, foStartsWith, b->edTravelerLastName, &b->fbTravelerLastName);
    ToValue(*edTravelerName, foStartsWith, b->edTravelerName, &b->fbTravelerName);
    ToValue(*edTravelerSalutation, foStartsWith, b->edTravelerSalutation, &b->fbTravelerSalutation);
    ToValue(*edTravAddress1, foStartsWith, b->edAddress1, &b->fbAddress1);
    ToValue(*edTravAddress2, foStartsWith, b->edAddress2, &b->fbAddress2);
    ToValue(*edTravAptSuite, foStartsWith, b->edAptSuite, &b->fbAptSuite);
    ToValue(*edTravZip, foStartsWith, b->edZip, &b->fbZip);
    ToValue(*edTravCity, foStartsWith, b->edCity, &b->fbCity);
    ToValue(*edTravState, foStartsWith, b->edState, &b->fbState);
    ToValue(*edTravCountry, foStartsWith, b->edCountry, &b->fbCountry);
    // A combo without a selection has index -1; qMax turns that into 0, the blank choice. An index
    // of 2 is stored unchanged.
    b->cbAddrMarkPermit.value = qMax(0, cbTravAddrMarkPermit->currentIndex());
    b->chAddrInvalid.checked = chTravAddrInvalid->isChecked();
    // Birth date parts are stored one by one as entered, so a date with only some parts filled in
    // comes back exactly as it was.
    b->cbTravelerMonth1.value = qMax(0, cbTravelerMonth1->currentIndex());
    b->edTravelerDay1.text = edTravelerDay1->text();
    b->edTravelerYear1.text = edTravelerYear1->text();
    b->cbTravelerMonth2.value = qMax(0, cbTravelerMonth2->currentIndex());
    b->edTravelerDay2.text = edTravelerDay2->text();
    b->edTravelerYear2.text = edTravelerYear2->text();
    b->cbTravelerGender.value = qMax(0, cbGender->currentIndex());
    // The index and its operation are set separately here: index 0 or -1 gives foNoOp, and a real
    // choice gives foEqual. The communication type below follows the same pattern.
    b->fbTravelerGender.op = cbGender->currentIndex() > 0 ? foEqual : foNoOp;
    b->cbPrimaryTraveler.value = qMax(0, cbPrimaryTraveler->currentIndex());
    ToValue(*cbCitizenship, foStartsWith, b->cbTravelerCitizenship, &b->fbTravelerCitizenship);
    ToValue(*edTravelerDept, foStartsWith, b->edTravelerDept, &b->fbTravelerDept);
    ToValue(*edTravelerID, foStartsWith, b->edTravelerID, &b->fbTravelerID);
    b->cbTravelerType1.value = qMax(0, cbTravelerType1->currentIndex());
    b->fbTravelerType1.op = cbTravelerType1->currentIndex() > 0 ? foEqual : foNoOp;
    ToValue(*edTravelerEntry1, foStartsWith, b->edTravelerEntry1, &b->fbTravelerEntry1);
    ToValue(*edTravelerDescription1, foStartsWith, b->edTravelerDescription1, &b->fbTravelerDescription1);
    b->chTravelerCommPrimary1.checked = chTravelerCommPrimary1->isChecked();
    b->cbPassportPrimary.value = qMax(0, cbPrimary->currentIndex());
    ToValue(*edPassportNo, foStartsWith, b->edPassportNo, &b->fbPassportNo);
    ToValue(*cbIssuingCity, foStartsWith, b->cbDocIssuingCity, &b->fbDocIssuingCity);
    ToValue(*edIssuingCountry, foStartsWith, b->edPassportCountry, &b->fbPassportCountry);
    // The two ends of a range are separate values but share one operation.
    ToValues(*deTravelerExpireFrom, *deTravelerExpireTo, foEqual, b->deTravelerExpireFrom, b->deTravelerExpireTo,
             &b->fbTravelerExpire);
    ToValues(*deTravelerIssueDateFrom, *deTravelerIssueDateTo, foEqual, b->deDocIssueDateFrom,
             b->deDocIssueDateTo, &b->fbDocIssueDate);
    // The summary doubles as the test for an active tab: if FiltersToStrings adds at least one
    // line the type is 1, otherwise 0. A field left out of the summary therefore does not count
    // here.
    QStringList lines;
    FiltersToStrings(lines);
    b->cbMainFilterType.value = lines.isEmpty() ? 0 : 1;
}

void TfrProfFilterTraveler::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    TTravelerTabBuffer2 *b = tab(buffer);
    if (!b)
        return;
    // Needed before the first assignment, because these setters emit the normal change signals,
    // which would mark the filter changed and let the zip overwrite the address.
    LoadingScope loading(*this);
    // Only values are read back, not operations; SaveToBuffer derives those again from the
    // controls.
    FromValue(b->cbRelationship, *cbRelationship);
    FromValue(b->cbTravelerTitle, *cbTravelerTitle);
    FromValue(b->edTravelerFirstName, *edTravelerFirstName);
    FromValue(b->edTravelerMI, *edTravelerMI);
    FromValue(b->edTravelerLastName, *edTravelerLastName);
    FromValue(b->edTravelerName, *edTravelerName);
    FromValue(b->edTravelerSalutation, *edTravelerSalutation);
    FromValue(b->edAddress1, *edTravAddress1);
    FromValue(b->edAddress2, *edTravAddress2);
    FromValue(b->edAptSuite, *edTravAptSuite);
    FromValue(b->edZip, *edTravZip);
    FromValue(b->edCity, *edTravCity);
    FromValue(b->edState, *edTravState);
    FromValue(b->edCountry, *edTravCountry);
    // Closed lists are restored by position, which works as long as their entries keep the order
    // they had when the value was stored.
    SelectIndex(*cbTravAddrMarkPermit, b->cbAddrMarkPermit.value);
    chTravAddrInvalid->setChecked(b->chAddrInvalid.checked);
    SelectIndex(*cbTravelerMonth1, b->cbTravelerMonth1.value);
    FromValue(b->edTravelerDay1, *edTravelerDay1);
    FromValue(b->edTravelerYear1, *edTravelerYear1);
    SelectIndex(*cbTravelerMonth2, b->cbTravelerMonth2.value);
    FromValue(b->edTravelerDay2, *edTravelerDay2);
    FromValue(b->edTravelerYear2, *edTravelerYear2);
    SelectIndex(*cbGender, b->cbTravelerGender.value);
    SelectIndex(*cbPrimaryTraveler, b->cbPrimaryTraveler.value);
    FromValue(b->cbTravelerCitizenship, *cbCitizenship);
    FromValue(b->edTravelerDept, *edTravelerDept);
    FromValue(b->edTravelerID, *edTravelerID);
    SelectIndex(*cbTravelerType1, b->cbTravelerType1.value);
    FromValue(b->edTravelerEntry1, *edTravelerEntry1);
    FromValue(b->edTravelerDescription1, *edTravelerDescription1);
    chTravelerCommPrimary1->setChecked(b->chTravelerCommPrimary1.checked);
    SelectIndex(*cbPrimary, b->cbPassportPrimary.value);
    FromValue(b->edPassportNo, *edPassportNo);
    FromValue(b->cbDocIssuingCity, *cbIssuingCity);
    FromValue(b->edPassportCountry, *edIssuingCountry);
    // The date edits take their values as the other edits do, each end of the range on its own.
    FromValue(b->deTravelerExpireFrom, *deTravelerExpireFrom);
    FromValue(b->deTravelerExpireTo, *deTravelerExpireTo);
    FromValue(b->deDocIssueDateFrom, *deTravelerIssueDateFrom);
    FromValue(b->deDocIssueDateTo, *deTravelerIssueDateTo);
}

bool TfrProfFilterTraveler::CheckTravFilters() const
{
    // The date edits are cast because a braced list in a range loop needs one element type, and
    // mixed pointer types would not compile. Texts are trimmed, so blanks alone do not count as
    // input.
    for (const QLineEdit *e : {edTravelerDay1, edTravelerYear1, edTravelerDay2, edTravelerYear2, edTravelerEntry1,
                               edTravelerDescription1, edTravelerFirstName, edTravelerMI, edTravelerLastName,
                               edTravelerName, edTravelerSalutation, edTravelerDept, edTravelerID, edPassportNo,
                               static_cast<QLineEdit *>(deTravelerExpireFrom),
                               static_cast<QLineEdit *>(deTravelerExpireTo),
                               static_cast<QLineEdit *>(deTravelerIssueDateFrom),
                               static_cast<QLineEdit *>(deTravelerIssueDateTo)})
        if (!e->text().trimmed().isEmpty())
            return true;
    // Closed lists count from index 1 on, since 0 is the blank entry.
    for (const QComboBox *c : {cbTravelerMonth1, cbTravelerMonth2, cbTravelerType1, cbPrimary, cbGender,
                               cbPrimaryTraveler})
        if (c->currentIndex() > 0)
            return true;
    // Typed combos are judged by their text, because free text can be present without any entry
    // being selected.
    for (const QComboBox *c : {cbRelationship, cbTravelerTitle, edIssuingCountry, cbCitizenship, cbIssuingCity})
        if (!c->currentText().isEmpty())
            return true;
    return chTravelerCommPrimary1->isChecked();
}

/*
 * Builds the traveler and contact filter, keeps its controls consistent with the chosen filter
 * type and operators, and copies them to and from the query's traveler tab. The table m_criteria
 * ties each operator box to its value controls, and the locking, reshaping and data-kind changes
 * all loop over it. The filter type comes first: applyFilterType() sets which operators exist and
 * what the passport list offers, so clearing and loading call it explicitly. While a LoadingScope
 * is open the change handlers hold back, and whoever opened it brings the controls in order at the
 * end.
 */
#include "features/profiles/ui/tfrl3proffiltertraveler.h"

#include "features/query/model/managerquerybuffer.h"
#include "features/profiles/model/travelertabbuffer.h"
#include "features/query/ui/filterframelayout.h"
#include "features/query/ui/l3opcombovalues.h"
#include "features/query/ui/proffilterframes.h"
#include "features/query/ui/tabvaluecontrols.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/profiles/ui/profilefilterparts.h"
#include "features/query/ui/uppercaseinput.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "client/tkscache.h"
#include "ui/hyperlabel.h"
#include "ui/manditoryfieldguifuncs.h"
#include "ui/messagepresenter.h"
#include "ui/opcombochecklist.h"
#include "ui/veloredits.h"
#include "util/dateroutines.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

TfrL3ProfFilterTraveler::TfrL3ProfFilterTraveler(QWidget *parent) : TfrBaseL3Filter(parent)
{
    setObjectName(QStringLiteral("frL3ProfFilterTraveler"));
    // Must run before wireHandlers(), which finds the controls by searching the children and by
    // reading m_criteria. It also means that filling the drop-downs here reaches none of those
    // handlers.
    buildControls();
    wireHandlers();
}

void TfrL3ProfFilterTraveler::buildControls()
{
    auto *top = new QVBoxLayout(this);
    auto *typeLabel = new QLabel(this);
    typeLabel->setObjectName(QStringLiteral("lbMainFilterType"));
    cbMainFilterType = new TVlComboBox(this);
    AddFilterTypeRow(*top, typeLabel, cbMainFilterType, QStringLiteral("Traveler/Contact"));
    grPassenger = new QGroupBox(tr("Traveler/Contact"), this);
    grPassenger->setObjectName(QStringLiteral("grPassenger"));
    top->addWidget(grPassenger);
    top->addStretch(1);

    // The helpers below create a control inside the group with its object name and tag, and
    // f.add() then places it in a row. The tags do not follow the order on screen, for example 17
    // for the relationship operator and 1 for its value, but no two given in this method are the
    // same. A new control needs a free number.
    FilterFrameLayout f(grPassenger);
    const auto op = [&](const QString &name, int tag) { return f.make<TFieldOpBox>(name, tag); };
    const auto list = [&](const QString &name, int tag) { return f.make<TOpComboCheckList>(name, tag); };
    const auto edit = [&](const QString &name, int tag, int maxLength = 0) {
        auto *e = f.make<QLineEdit>(name, tag);
        // A length of zero means no limit of its own, so the edit keeps Qt's default maximum.
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };
    const auto drop = [&](const QString &name, int tag) { return f.make<TVlComboBox>(name, tag); };
    const auto date = [&](const QString &name, int tag) { return f.make<TVlDateEdit>(name, tag); };
    // The label is not clickable through the application's editor yet: DoOnCreateFrame() attaches
    // the controller, and wireHandlers() sets what is reloaded afterwards.
    const auto hyper = [&](const QString &name, const QString &caption, int bufferId) {
        auto *label = new THyperLabel(grPassenger);
        label->setObjectName(name);
        label->setText(caption);
        label->SetBufferID(bufferId);
        return label;
    };

    hlRelPos = hyper(QStringLiteral("hlRelPos"), tr("Relationship/Position"), 9);
    fbRelationship = op(QStringLiteral("fbRelationship"), 17);
    cbRelationship = list(QStringLiteral("cbRelationship"), 1);
    f.add(hlRelPos, fbRelationship, cbRelationship);
    hlTitle = hyper(QStringLiteral("hlTitle"), tr("Courtesy Title"), 1);
    fbTravelerTitle = op(QStringLiteral("fbTravelerTitle"), 18);
    cbTravelerTitle = list(QStringLiteral("cbTravelerTitle"), 2);
    f.add(hlTitle, fbTravelerTitle, cbTravelerTitle);
    fbTravelerFirstName = op(QStringLiteral("fbTravelerFirstName"), 19);
    edTravelerFirstName = edit(QStringLiteral("edTravelerFirstName"), 3, 50);
    f.add(tr("First Name"), fbTravelerFirstName, edTravelerFirstName);
    lbTravelerMI = f.label(QStringLiteral("lbTravelerMI"), tr("Middle Name"));
    fbTravelerMI = op(QStringLiteral("fbTravelerMI"), 30);
    edTravelerMI = edit(QStringLiteral("edTravelerMI"), 29, 50);
    f.add(lbTravelerMI, fbTravelerMI, edTravelerMI);
    fbTravelerLastName = op(QStringLiteral("fbTravelerLastName"), 20);
    edTravelerLastName = edit(QStringLiteral("edTravelerLastName"), 4, 50);
    f.add(tr("Last Name"), fbTravelerLastName, edTravelerLastName);
    fbTravelerSalutation = op(QStringLiteral("fbTravelerSalutation"), 43);
    edTravelerSalutation = edit(QStringLiteral("edTravelerSalutation"), 44, 80);
    f.add(tr("Salutation/Nickname"), fbTravelerSalutation, edTravelerSalutation);
    lbTravelerID = f.label(QStringLiteral("lbTravelerID"), tr("Associate ID"));
    fbTravelerID = op(QStringLiteral("fbTravelerID"), 45);
    edTravelerID = edit(QStringLiteral("edTravelerID"), 46);
    f.add(lbTravelerID, fbTravelerID, edTravelerID);
    fbTravelerGender = op(QStringLiteral("fbTravelerGender"), 31);
    cbTravelerGender = drop(QStringLiteral("cbTravelerGender"), 32);
    f.add(tr("Gender"), fbTravelerGender, cbTravelerGender);
    // Shares buffer ID 25 with the issuing country label further down, as both open the same
    // country list. One reload therefore refreshes both value lists.
    Label12 = hyper(QStringLiteral("Label12"), tr("Citizenship"), 25);
    fbTravelerCitizenship = op(QStringLiteral("fbTravelerCitizenship"), 33);
    cbTravelerCitizenship = list(QStringLiteral("cbTravelerCitizenship"), 34);
    f.add(Label12, fbTravelerCitizenship, cbTravelerCitizenship);
    fbTravelerDept = op(QStringLiteral("fbTravelerDept"), 40);
    edTravelerDept = edit(QStringLiteral("edTravelerDept"), 41);
    f.add(tr("Department"), fbTravelerDept, edTravelerDept);
    // Has no operator box. The chosen entry is the whole criterion, with the blank first entry
    // meaning that it is not used, so it does not appear in m_criteria either.
    cbPrimaryTraveler = drop(QStringLiteral("cbPrimaryTraveler"), 64);
    f.add(tr("Is Primary Traveler/Contact"), cbPrimaryTraveler);

    f.section(tr("Communication"));
    fbTravelerType1 = op(QStringLiteral("fbTravelerType1"), 21);
    cbTravelerType1 = drop(QStringLiteral("cbTravelerType1"), 5);
    f.add(tr("Type"), fbTravelerType1, cbTravelerType1);
    fbTravelerEntry1 = op(QStringLiteral("fbTravelerEntry1"), 23);
    edTravelerEntry1 = edit(QStringLiteral("edTravelerEntry1"), 6);
    f.add(tr("Entry"), fbTravelerEntry1, edTravelerEntry1);
    fbTravelerDescription1 = op(QStringLiteral("fbTravelerDescription1"), 22);
    edTravelerDescription1 = edit(QStringLiteral("edTravelerDescription1"), 7);
    f.add(tr("Description"), fbTravelerDescription1, edTravelerDescription1);
    chTravelerCommPrimary1 = f.make<QCheckBox>(QStringLiteral("chTravelerCommPrimary1"), 65);
    chTravelerCommPrimary1->setText(tr("Primary"));
    f.add(QString(), chTravelerCommPrimary1);

    f.section(tr("Passport"));
    fbPassportNo = op(QStringLiteral("fbPassportNo"), 24);
    edPassportNo = edit(QStringLiteral("edPassportNo"), 8);
    f.add(tr("Passport Number"), fbPassportNo, edPassportNo);
    fbTravelerExpire = op(QStringLiteral("fbTravelerExpire"), 25);
    deTravelerExpireFrom = date(QStringLiteral("deTravelerExpireFrom"), 9);
    deTravelerExpireTo = date(QStringLiteral("deTravelerExpireTo"), 10);
    f.add(tr("Expiration"), fbTravelerExpire, deTravelerExpireFrom, deTravelerExpireTo);
    lbCountryOrigin = hyper(QStringLiteral("lbCountryOrigin"), tr("Issuing Country"), 25);
    fbPassportCountry = op(QStringLiteral("fbPassportCountry"), 26);
    edPassportCountry = list(QStringLiteral("edPassportCountry"), 27);
    f.add(lbCountryOrigin, fbPassportCountry, edPassportCountry);
    cbPassportPrimary = drop(QStringLiteral("cbPassportPrimary"), 28);
    f.add(tr("Primary"), cbPassportPrimary);
    fbDocIssueDate = op(QStringLiteral("fbDocIssueDate"), 35);
    deDocIssueDateFrom = date(QStringLiteral("deDocIssueDateFrom"), 36);
    deDocIssueDateTo = date(QStringLiteral("deDocIssueDateTo"), 37);
    f.add(tr("Issue Date"), fbDocIssueDate, deDocIssueDateFrom, deDocIssueDateTo);
    // The ID 0 holds only until DoOnCreateFrame() replaces it with 41.
    lbIssueCity = hyper(QStringLiteral("lbIssueCity"), tr("Issuing City"), 0);
    fbDocIssuingCity = op(QStringLiteral("fbDocIssuingCity"), 38);
    cbDocIssuingCity = list(QStringLiteral("cbDocIssuingCity"), 39);
    f.add(lbIssueCity, fbDocIssuingCity, cbDocIssuingCity);

    // This call creates the six month, day and year controls and sets the member pointers, so it
    // must come before wireHandlers(), which dereferences them. They have no entry in m_criteria,
    // so no operator locks them.
    ProfileFilterParts::AddBirthDateRows(f, cbTravelerMonth1, edTravelerDay1, edTravelerYear1, cbTravelerMonth2,
                                         edTravelerDay2, edTravelerYear2);

    f.section(tr("Address"));
    fbAddress1 = op(QStringLiteral("fbAddress1"), 66);
    edAddress1 = edit(QStringLiteral("edAddress1"), 73);
    f.add(tr("Address Line 1"), fbAddress1, edAddress1);
    fbAddress2 = op(QStringLiteral("fbAddress2"), 67);
    edAddress2 = edit(QStringLiteral("edAddress2"), 74);
    f.add(tr("Address Line 2"), fbAddress2, edAddress2);
    fbAptSuite = op(QStringLiteral("fbAptSuite"), 68);
    edAptSuite = edit(QStringLiteral("edAptSuite"), 75);
    f.add(tr("Apt/Suite"), fbAptSuite, edAptSuite);
    hlZipCode = hyper(QStringLiteral("hlZipCode"), tr("Zip Code"), 4);
    fbZip = op(QStringLiteral("fbZip"), 69);
    edZip = list(QStringLiteral("edZip"), 77);
    // Upper end of a zip range. It shares the operator box with the first zip, and updateZipTo()
    // decides when it is seen.
    edZipTo = list(QStringLiteral("edZipTo"), 78);
    f.add(hlZipCode, fbZip, edZip, edZipTo);
    hlCity = hyper(QStringLiteral("hlCity"), tr("City"), 2);
    fbCity = op(QStringLiteral("fbCity"), 70);
    edCity = list(QStringLiteral("edCity"), 79);
    f.add(hlCity, fbCity, edCity);
    hlState = hyper(QStringLiteral("hlState"), tr("State"), 3);
    fbState = op(QStringLiteral("fbState"), 71);
    edState = list(QStringLiteral("edState"), 80);
    edState->SetMaxLength(30);
    f.add(hlState, fbState, edState);
    fbCountry = op(QStringLiteral("fbCountry"), 72);
    edCountry = edit(QStringLiteral("edCountry"), 76);
    f.add(tr("Country"), fbCountry, edCountry);
    cbAddrMarkPermit = drop(QStringLiteral("cbAddrMarkPermit"), 81);
    // The query stores the position of the entry, not its text: 0 for blank, 1 for yes, 2 for no.
    // Reordering the entries or putting one in between would change the meaning of queries already
    // saved. The same holds for the other drop-downs here that are saved by index.
    cbAddrMarkPermit->addItems({QString(), tr("Yes  (checked)"), tr("No   (not checked)")});
    f.add(tr("Marketing Permission"), cbAddrMarkPermit);
    chAddrInvalid = f.make<QCheckBox>(QStringLiteral("chAddrInvalid"), 82);
    chAddrInvalid->setText(tr("Invalid"));
    f.add(QString(), chAddrInvalid);

    for (QLineEdit *upper : std::initializer_list<QLineEdit *>{edTravelerID, edZip, edZipTo, edState})
        SetUpperCaseInput(upper, true);
    cbTravelerGender->addItems({QString(), tr("Male"), tr("Female"), tr("Unspecified"), tr("Undisclosed")});
    cbPrimaryTraveler->addItems({QString(), tr("Yes"), tr("No")});
    ProfileFilterParts::FillTravelerCommTypes(cbTravelerType1);
    // Starts with the long list. applyFilterType() refills it whenever the type is applied.
    fillPassportPrimary(true);

    // Each pair holds the data kind for the ordinary filter types first and the one for filter
    // type 2 second. A relationship box, for instance, uses dkString3 and changes to dkString4
    // when type 2 is chosen.
    const TDataKind S3[] = {dkString3, dkString4};
    const TDataKind S[] = {dkString, dkString2};
    const TDataKind L[] = {dkLinkNo, dkLinkNo2};
    const TDataKind R[] = {dkRange, dkRange2};
    // The values are the controls locked when the operator takes no value. The lists are those
    // among them whose form also depends on the operator, so a check list has to be named in both
    // places, while a plain edit or date goes into the first only.
    const auto criterion = [this](TFieldOpBox *box, const TDataKind *kinds, std::vector<QWidget *> values,
                                  std::vector<TOpComboCheckList *> lists = {}) {
        m_criteria.push_back({box, kinds[0], kinds[1], std::move(values), std::move(lists)});
    };
    criterion(fbRelationship, S3, {cbRelationship}, {cbRelationship});
    criterion(fbTravelerTitle, S3, {cbTravelerTitle}, {cbTravelerTitle});
    criterion(fbTravelerFirstName, S, {edTravelerFirstName});
    criterion(fbTravelerMI, S, {edTravelerMI});
    criterion(fbTravelerLastName, S, {edTravelerLastName});
    criterion(fbTravelerSalutation, S, {edTravelerSalutation});
    criterion(fbTravelerID, S, {edTravelerID});
    criterion(fbTravelerGender, L, {cbTravelerGender});
    criterion(fbTravelerCitizenship, S3, {cbTravelerCitizenship}, {cbTravelerCitizenship});
    criterion(fbTravelerDept, S, {edTravelerDept});
    criterion(fbTravelerType1, L, {cbTravelerType1});
    criterion(fbTravelerEntry1, S, {edTravelerEntry1});
    // Mixes the two groups above: a plain string kind normally, but the check-list fields' kind
    // under filter type 2.
    const TDataKind description[] = {dkString, dkString4};
    criterion(fbTravelerDescription1, description, {edTravelerDescription1});
    criterion(fbPassportNo, S, {edPassportNo});
    criterion(fbTravelerExpire, R, {deTravelerExpireFrom, deTravelerExpireTo});
    criterion(fbPassportCountry, S3, {edPassportCountry}, {edPassportCountry});
    criterion(fbDocIssueDate, R, {deDocIssueDateFrom, deDocIssueDateTo});
    criterion(fbDocIssuingCity, S3, {cbDocIssuingCity}, {cbDocIssuingCity});
    // The same kind twice, so a change of filter type leaves the operators of these address fields
    // as they are.
    const TDataKind plain[] = {dkString, dkString};
    criterion(fbAddress1, plain, {edAddress1});
    criterion(fbAddress2, plain, {edAddress2});
    criterion(fbAptSuite, plain, {edAptSuite});
    // The zip's Does Have kind follows the edition (see applyFilterType()).
    criterion(fbZip, S3, {edZip, edZipTo}, {edZip, edZipTo});
    criterion(fbCity, S3, {edCity}, {edCity});
    criterion(fbState, S3, {edState}, {edState});
    criterion(fbCountry, plain, {edCountry});
}

void TfrL3ProfFilterTraveler::wireHandlers()
{
    // Catches the check lists as well, since they are line edits too. A value control added to the
    // frame is picked up by these searches and needs no connection of its own.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textChanged, this, &TfrBaseFilter::MarkFilterChanged);
    // Operator boxes are left out because operatorChanged(), connected below, marks the filter
    // itself.
    for (QComboBox *c : findChildren<QComboBox *>())
        if (!qobject_cast<TFieldOpBox *>(c))
            connect(c, &QComboBox::currentIndexChanged, this, &TfrBaseFilter::MarkFilterChanged);
    for (QCheckBox *b : findChildren<QCheckBox *>())
        connect(b, &QCheckBox::toggled, this, &TfrBaseFilter::MarkFilterChanged);
    // Captures the index and not a reference, and looks the entry up when the signal arrives. This
    // relies on m_criteria keeping its order after buildControls() has filled it.
    for (size_t i = 0; i < m_criteria.size(); ++i)
        connect(m_criteria[i].box, &QComboBox::currentIndexChanged, this, [this, i] { operatorChanged(m_criteria[i]); });

    connect(cbMainFilterType, &QComboBox::currentIndexChanged, this, [this] {
        // A load or a clear sets the type and then calls applyFilterType() itself, so reacting
        // here as well would do the work twice and in the middle of the load.
        if (LoadingFrame() > 0)
            return;
        MarkFilterChanged();
        applyFilterType();
    });
    ProfileFilterParts::WireBirthDateExits(*this, *cbTravelerMonth1, *edTravelerDay1, *edTravelerYear1,
                                           *cbTravelerMonth2, *edTravelerDay2, *edTravelerYear2);

    // Runs when the user comes back from the list editor behind the label, so entries changed
    // there show up without rebuilding the frame. Without a cache the old list stays.
    hlTitle->SetOnMasterReturn([this](THyperLabel *, QStringList &) {
        if (TKSCache *cache = Cache())
            cbTravelerTitle->SetItems(cache->dmKSPLookupItems().PrefixItemList());
    });
    hlRelPos->SetOnMasterReturn([this](THyperLabel *, QStringList &) { reloadRelationships(); });
    for (THyperLabel *label : {Label12, lbCountryOrigin})
        label->SetOnMasterReturn([this](THyperLabel *, QStringList &) { reloadCountries(); });
    lbIssueCity->SetOnMasterReturn([this](THyperLabel *, QStringList &) {
        if (TKSCache *cache = Cache())
            cbDocIssuingCity->SetItems(cache->dmKSPLookupItems().PassengerDocIssueCity());
    });
    // Zip, city and state come from one source, so a return from any of the three editors
    // refreshes them together.
    for (THyperLabel *label : {hlZipCode, hlCity, hlState})
        label->SetOnMasterReturn([this](THyperLabel *, QStringList &) { reloadPlaces(); });
}

void TfrL3ProfFilterTraveler::operatorChanged(const Criterion &criterion)
{
    MarkFilterChanged();
    // Set by a load or by the filter type: whoever set it puts the controls in order afterwards.
    if (LoadingFrame() > 0)
        return;
    // Only the lists under this operator need a new form. The locks are then redone for the whole
    // frame, which also covers the second zip.
    for (TOpComboCheckList *list : criterion.lists)
        UpdateValueBoxForOp(criterion.box, list);
    UpdateControlStates();
}

void TfrL3ProfFilterTraveler::fillPassportPrimary(bool withNotPrimary)
{
    // Clearing the list and filling it again moves the current index, and the scope marks those
    // moves as loading. The selection is lost in the process, so a caller that wants to keep it
    // must read it beforehand, as applyFilterType() does.
    const LoadingScope loading(*this);
    cbPassportPrimary->clear();
    cbPassportPrimary->addItems({QString(), tr("Is Primary")});
    if (withNotPrimary)
        cbPassportPrimary->addItem(tr("Is NOT Primary"));
}

void TfrL3ProfFilterTraveler::applyFilterType()
{
    bool warn = false;
    {
        // The inner block closes this scope before the message test at the end. With the scope
        // still open LoadingFrame() would be above zero there and the message could never appear.
        const LoadingScope loading(*this);
        const int type = cbMainFilterType->currentIndex();
        const bool notHave = type == 2;
        // Has to be read before the refill, which resets the selection.
        const int remembered = cbPassportPrimary->currentIndex();
        fillPassportPrimary(!notHave);
        // Type 2 offers two entries, so the last index is 1. A remembered 2, the "not primary"
        // choice, no longer exists: the list goes back to blank and the user is told. A remembered
        // 0 or 1 is selected again.
        if (notHave && remembered > cbPassportPrimary->count() - 1) {
            cbPassportPrimary->setCurrentIndex(0);
            warn = true;
        } else {
            // An index of -1, meaning nothing selected, becomes the blank entry.
            cbPassportPrimary->setCurrentIndex(qMax(0, remembered));
        }
        for (const Criterion &c : m_criteria) {
            TDataKind kind = notHave ? c.notHaveKind : c.haveKind;
            // Overrides the table for one box: outside type 2 the zip operator uses dkString8 in
            // the US edition and dkString3 elsewhere. Under type 2 the table's kind applies in
            // both editions.
            if (c.box == fbZip && !notHave)
                kind = m_usEdition ? dkString8 : dkString3;
            c.box->SetDataKind(kind);
        }
        // An operator the new kind lacks is blank now: its value list follows it.
        UpdateValueBoxes();
        UpdateControlStates();
        // With the blank type at index 0 there is nothing to filter on, so the whole group
        // disappears. Its controls still exist and are still saved.
        grPassenger->setVisible(type > 0);
    }
    // An outer scope from a load or a clear keeps the count above zero, so the message appears
    // only when the change came from the user or another direct call.
    if (warn && LoadingFrame() == 0)
        MessagePresenter::instance().showInformation(this, ResetFiltersMessage);
}

void TfrL3ProfFilterTraveler::UpdateValueBoxes()
{
    // The zip operator has two lists, so both ends of a range are reshaped together.
    for (const Criterion &c : m_criteria)
        for (TOpComboCheckList *list : c.lists)
            UpdateValueBoxForOp(c.box, list);
}

void TfrL3ProfFilterTraveler::UpdateControlStates()
{
    for (const Criterion &c : m_criteria) {
        // With no operator chosen, or one that needs no value, the value controls are locked. A
        // date range has two of them under one operator, and they lock and unlock as a pair.
        const bool readOnly = TakesNoValue(c.box->GetFieldOp());
        for (QWidget *control : c.values)
            SetControlReadOnly(control, readOnly);
    }
    // Runs after the locks are set, so it works on the new state of the controls and not on the
    // one before the operator changed.
    ClearInactiveValues();
    updateZipTo();
}

void TfrL3ProfFilterTraveler::updateZipTo()
{
    const TFieldOperation op = fbZip->GetFieldOp();
    // Two conditions must hold: the US edition and an in-range or not-in-range operator. In the US
    // edition foInRange shows the second zip, while the same operator in another edition leaves it
    // hidden.
    edZipTo->setHidden(!(m_usEdition && (op == foInRange || op == foNotInRange)));
}

void TfrL3ProfFilterTraveler::SetUsEdition(bool us)
{
    m_usEdition = us;
    // The edition affects the zip operator's data kind and the second zip box. Applying the filter
    // type again updates both, the second through UpdateControlStates().
    applyFilterType();
}

void TfrL3ProfFilterTraveler::reloadRelationships()
{
    TKSCache *cache = Cache();
    if (!cache)
        return;
    TdmKSPLookupItemsClient &lookups = cache->dmKSPLookupItems();
    LookupList items;
    // Joins two lookup lists into one because the field accepts either a relationship or a
    // position. The object stored with an entry is copied along with its text.
    for (const LookupList *source : {&lookups.RelationshipItemList(), &lookups.PositionItemList()})
        for (qsizetype i = 0; i < source->count(); ++i)
            items.add(source->text(i), source->object(i));
    cbRelationship->SetItems(items);
}

void TfrL3ProfFilterTraveler::reloadCountries()
{
    if (TKSCache *cache = Cache()) {
        // One list serves both the citizenship and the issuing country, so the two fields offer
        // the same entries.
        const LookupList &countries = cache->dmKSPLookupItems().CntryOfOriginItemList();
        cbTravelerCitizenship->SetItems(countries);
        edPassportCountry->SetItems(countries);
    }
}

void TfrL3ProfFilterTraveler::reloadPlaces()
{
    TKSCache *cache = Cache();
    if (!cache)
        return;
    TdmCityStateZipClient &places = cache->dmCityStateZip();
    // Both ends of a zip range choose from the same entries.
    edZip->SetItems(places.ZipItemList());
    edZipTo->SetItems(places.ZipItemList());
    edCity->SetItems(places.CityItemList());
    edState->SetItems(places.StateItemList());
}

void TfrL3ProfFilterTraveler::loadLists()
{
    TKSCache *cache = Cache();
    if (!cache)
        return;
    TdmKSPLookupItemsClient &lookups = cache->dmKSPLookupItems();
    // Positions and relationships in one sorted list, each entry once.
    LookupList relationships;
    // Sorting and the duplicate rule must be set before the first add(), as they act on entries
    // while they are added. When a text occurs in both sources the position is added first, so its
    // object is the one kept.
    relationships.setSorted(true);
    relationships.setDuplicates(LookupList::Duplicates::Ignore);
    for (const LookupList *source : {&lookups.PositionItemList(), &lookups.RelationshipItemList()})
        for (qsizetype i = 0; i < source->count(); ++i)
            relationships.add(source->text(i), source->object(i));
    cbRelationship->SetItems(relationships);
    cbTravelerTitle->SetItems(lookups.PrefixItemList());
    cbDocIssuingCity->SetItems(lookups.PassengerDocIssueCity());
    reloadCountries();
    reloadPlaces();
}

void TfrL3ProfFilterTraveler::Translate()
{
    LoadTranslations(QStringLiteral("frL3ProfFilterTraveler"));
    TfrBaseL3Filter::Translate();
}

void TfrL3ProfFilterTraveler::DoOnCreateFrame()
{
    TfrBaseL3Filter::DoOnCreateFrame();
    TKSCache *cache = Cache();
    // Without a cache or its controller the labels stay unattached, while the rest of the frame is
    // still set up.
    if (cache && cache->hcUserDefine())
        for (THyperLabel *label : {hlTitle, hlRelPos, Label12, lbCountryOrigin, lbIssueCity, hlCity, hlState, hlZipCode})
            label->SetMasterControler(cache->hcUserDefine());
    lbTravelerID->setText(QStringLiteral("Associate ID"));
    // Replaces the 0 given when the label was built.
    lbIssueCity->SetBufferID(41);
    lbTravelerMI->setText(LookupString(QStringLiteral("MIDDLENAMETEXT"), QStringLiteral("Middle Name")));
    for (QLineEdit *name : {edTravelerFirstName, edTravelerLastName, edTravelerMI})
        ManditoryFieldGUIFuncs::SetTextCompLength(name, 50);

    // Stays open to the end of the method, so filling the lists and the final ClearFrame() neither
    // trigger the change handlers' updates nor show a message.
    const LoadingScope loading(*this);
    SetFrameGroupNo(GroupNo);
    loadLists();
    bool showId = true;
    // If the settings are not available, the associate ID stays visible and m_usEdition keeps the
    // value it had.
    if (cache && cache->IsAvailable(TKSCache::Item::GlobalSettings)) {
        showId = cache->GlobalSettings().DisplayAssociateId();
        // Must be known before ClearFrame() below, because applying the filter type reads it to
        // choose the zip's data kind and to show or hide the second zip.
        m_usEdition = cache->GlobalSettings().DBCountryCode() == TCountryCodeType::Ver_US;
    }
    // Label, operator and value are hidden together, otherwise part of the row would be left
    // behind.
    for (QWidget *w : std::initializer_list<QWidget *>{lbTravelerID, fbTravelerID, edTravelerID})
        w->setVisible(showId);
    // Comes last because it applies the blank filter type to the finished lists and the edition
    // just read. That sets the data kinds and locks and leaves the group hidden.
    ClearFrame();
}

void TfrL3ProfFilterTraveler::ClearFrame()
{
    TfrBaseL3Filter::ClearFrame();
    const LoadingScope loading(*this);
    cbMainFilterType->setCurrentIndex(0);
    // Also empties the check lists, which are line edits, and the text part of editable
    // drop-downs, which the next loop leaves alone.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    // An operator box goes back to foNoOp and a fixed drop-down to its first, blank entry. A
    // drop-down that has no entries gets -1, since index 0 would not exist.
    for (QComboBox *c : findChildren<QComboBox *>()) {
        if (auto *box = qobject_cast<TFieldOpBox *>(c))
            box->SetFieldOp(foNoOp);
        else if (!c->isEditable())
            c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
    chTravelerCommPrimary1->setChecked(false);
    chAddrInvalid->setChecked(false);
    // Needed because the type's own handler returns early while the scope is open. The passport
    // choice is already at its first entry, so nothing has to be reset.
    applyFilterType();
}

void TfrL3ProfFilterTraveler::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    // A buffer without a traveler tab is left untouched.
    auto *b = ProfFilterFrames::TabIn<TTravelerTabBuffer2>(buffer, QStringLiteral("TTravelerTabBuffer2"));
    if (!b)
        return;
    using TabValueControls::ToValue;
    // Nothing selected is -1 in Qt and is stored as 0, the same as the blank entry, so a negative
    // index never gets into the query.
    const auto index = [](const QComboBox *combo, TabValues::Index &value) { value.value = qMax(0, combo->currentIndex()); };
    const auto text = [](const QLineEdit *edit, TabValues::Text &value) { value.text = edit->text(); };

    index(cbMainFilterType, b->cbMainFilterType);
    // Check lists go through their own converter and not through the text helper, as one field can
    // hold several entries.
    L3OpComboValues::ToValue(*cbRelationship, b->cbRelationship);
    L3OpComboValues::ToValue(*cbTravelerTitle, b->cbTravelerTitle);
    text(edTravelerFirstName, b->edTravelerFirstName);
    text(edTravelerMI, b->edTravelerMI);
    text(edTravelerLastName, b->edTravelerLastName);
    text(edTravelerSalutation, b->edTravelerSalutation);
    text(edTravelerID, b->edTravelerID);
    index(cbTravelerGender, b->cbTravelerGender);
    L3OpComboValues::ToValue(*cbTravelerCitizenship, b->cbTravelerCitizenship);
    text(edTravelerDept, b->edTravelerDept);
    index(cbPrimaryTraveler, b->cbPrimaryTraveler);
    index(cbTravelerType1, b->cbTravelerType1);
    text(edTravelerEntry1, b->edTravelerEntry1);
    text(edTravelerDescription1, b->edTravelerDescription1);
    // Check boxes have no operator and no blank state, so the query gets plain true or false.
    b->chTravelerCommPrimary1.checked = chTravelerCommPrimary1->isChecked();
    text(edPassportNo, b->edPassportNo);
    ToValue(*deTravelerExpireFrom, b->deTravelerExpireFrom);
    ToValue(*deTravelerExpireTo, b->deTravelerExpireTo);
    L3OpComboValues::ToValue(*edPassportCountry, b->edPassportCountry);
    index(cbPassportPrimary, b->cbPassportPrimary);
    ToValue(*deDocIssueDateFrom, b->deDocIssueDateFrom);
    ToValue(*deDocIssueDateTo, b->deDocIssueDateTo);
    L3OpComboValues::ToValue(*cbDocIssuingCity, b->cbDocIssuingCity);
    index(cbTravelerMonth1, b->cbTravelerMonth1);
    text(edTravelerDay1, b->edTravelerDay1);
    text(edTravelerYear1, b->edTravelerYear1);
    index(cbTravelerMonth2, b->cbTravelerMonth2);
    text(edTravelerDay2, b->edTravelerDay2);
    text(edTravelerYear2, b->edTravelerYear2);
    text(edAddress1, b->edAddress1);
    text(edAddress2, b->edAddress2);
    text(edAptSuite, b->edAptSuite);
    L3OpComboValues::ToValue(*edZip, b->edZip);
    L3OpComboValues::ToValue(*edZipTo, b->edZipTo);
    L3OpComboValues::ToValue(*edCity, b->edCity);
    L3OpComboValues::ToValue(*edState, b->edState);
    text(edCountry, b->edCountry);
    index(cbAddrMarkPermit, b->cbAddrMarkPermit);
    b->chAddrInvalid.checked = chAddrInvalid->isChecked();

    // Pairs each operator box with its place in the buffer. The table lists the same boxes as
    // m_criteria, so a criterion added there also needs a pair here and one in LoadFromBuffer(),
    // or its operator is lost between saving and loading.
    const std::pair<TFieldOpBox *, TabValues::Op *> ops[] = {
        {fbRelationship, &b->fbRelationship},       {fbTravelerTitle, &b->fbTravelerTitle},
        {fbTravelerFirstName, &b->fbTravelerFirstName}, {fbTravelerMI, &b->fbTravelerMI},
        {fbTravelerLastName, &b->fbTravelerLastName}, {fbTravelerSalutation, &b->fbTravelerSalutation},
        {fbTravelerID, &b->fbTravelerID},           {fbTravelerGender, &b->fbTravelerGender},
        {fbTravelerCitizenship, &b->fbTravelerCitizenship}, {fbTravelerDept, &b->fbTravelerDept},
        {fbTravelerType1, &b->fbTravelerType1},     {fbTravelerEntry1, &b->fbTravelerEntry1},
        {fbTravelerDescription1, &b->fbTravelerDescription1}, {fbPassportNo, &b->fbPassportNo},
        {fbTravelerExpire, &b->fbTravelerExpire},   {fbPassportCountry, &b->fbPassportCountry},
        {fbDocIssueDate, &b->fbDocIssueDate},       {fbDocIssuingCity, &b->fbDocIssuingCity},
        {fbAddress1, &b->fbAddress1},               {fbAddress2, &b->fbAddress2},
        {fbAptSuite, &b->fbAptSuite},               {fbZip, &b->fbZip},
        {fbCity, &b->fbCity},                       {fbState, &b->fbState},
        {fbCountry, &b->fbCountry}};
    for (const auto &[box, value] : ops)
        L3OpComboValues::ToValue(*box, *value);
}

void TfrL3ProfFilterTraveler::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    // Without a traveler tab the method returns before anything changes, so the controls keep what
    // they showed.
    auto *b = ProfFilterFrames::TabIn<TTravelerTabBuffer2>(buffer, QStringLiteral("TTravelerTabBuffer2"));
    if (!b)
        return;
    using TabValueControls::FromValue;
    using TabValueControls::SelectIndex;
    const LoadingScope loading(*this);
    // The type is restored and applied before anything else, because it sets the operator kinds
    // and the length of the passport list. If it came later, an operator or a passport choice
    // could be set against the wrong list and then be dropped by the change.
    SelectIndex(*cbMainFilterType, b->cbMainFilterType.value);
    applyFilterType();

    // The relationships as one text: an entry holding a comma comes back quoted under a many-value operator.
    cbRelationship->setText(b->cbRelationship.Text());
    L3OpComboValues::FromValue(b->cbTravelerTitle, *cbTravelerTitle);
    FromValue(b->edTravelerFirstName, *edTravelerFirstName);
    FromValue(b->edTravelerMI, *edTravelerMI);
    FromValue(b->edTravelerLastName, *edTravelerLastName);
    FromValue(b->edTravelerSalutation, *edTravelerSalutation);
    FromValue(b->edTravelerID, *edTravelerID);
    SelectIndex(*cbTravelerGender, b->cbTravelerGender.value);
    L3OpComboValues::FromValue(b->cbTravelerCitizenship, *cbTravelerCitizenship);
    FromValue(b->edTravelerDept, *edTravelerDept);
    SelectIndex(*cbPrimaryTraveler, b->cbPrimaryTraveler.value);
    SelectIndex(*cbTravelerType1, b->cbTravelerType1.value);
    FromValue(b->edTravelerEntry1, *edTravelerEntry1);
    FromValue(b->edTravelerDescription1, *edTravelerDescription1);
    chTravelerCommPrimary1->setChecked(b->chTravelerCommPrimary1.checked);
    FromValue(b->edPassportNo, *edPassportNo);
    FromValue(b->deTravelerExpireFrom, *deTravelerExpireFrom);
    FromValue(b->deTravelerExpireTo, *deTravelerExpireTo);
    L3OpComboValues::FromValue(b->edPassportCountry, *edPassportCountry);
    // Refers to the list as applyFilterType() has just filled it: index 2 exists under type 1 but
    // not under type 2.
    SelectIndex(*cbPassportPrimary, b->cbPassportPrimary.value);
    FromValue(b->deDocIssueDateFrom, *deDocIssueDateFrom);
    FromValue(b->deDocIssueDateTo, *deDocIssueDateTo);
    L3OpComboValues::FromValue(b->cbDocIssuingCity, *cbDocIssuingCity);
    SelectIndex(*cbTravelerMonth1, b->cbTravelerMonth1.value);
    FromValue(b->edTravelerDay1, *edTravelerDay1);
    FromValue(b->edTravelerYear1, *edTravelerYear1);
    SelectIndex(*cbTravelerMonth2, b->cbTravelerMonth2.value);
    FromValue(b->edTravelerDay2, *edTravelerDay2);
    FromValue(b->edTravelerYear2, *edTravelerYear2);
    FromValue(b->edAddress1, *edAddress1);
    FromValue(b->edAddress2, *edAddress2);
    FromValue(b->edAptSuite, *edAptSuite);
    L3OpComboValues::FromValue(b->edZip, *edZip);
    L3OpComboValues::FromValue(b->edZipTo, *edZipTo);
    L3OpComboValues::FromValue(b->edCity, *edCity);
    L3OpComboValues::FromValue(b->edState, *edState);
    FromValue(b->edCountry, *edCountry);
    SelectIndex(*cbAddrMarkPermit, b->cbAddrMarkPermit.value);
    chAddrInvalid->setChecked(b->chAddrInvalid.checked);

    // The reverse of the table in SaveToBuffer(), kept in the same order so the two can be
    // compared side by side.
    const std::pair<const TabValues::Op *, TFieldOpBox *> ops[] = {
        {&b->fbRelationship, fbRelationship},       {&b->fbTravelerTitle, fbTravelerTitle},
        {&b->fbTravelerFirstName, fbTravelerFirstName}, {&b->fbTravelerMI, fbTravelerMI},
        {&b->fbTravelerLastName, fbTravelerLastName}, {&b->fbTravelerSalutation, fbTravelerSalutation},
        {&b->fbTravelerID, fbTravelerID},           {&b->fbTravelerGender, fbTravelerGender},
        {&b->fbTravelerCitizenship, fbTravelerCitizenship}, {&b->fbTravelerDept, fbTravelerDept},
        {&b->fbTravelerType1, fbTravelerType1},     {&b->fbTravelerEntry1, fbTravelerEntry1},
        {&b->fbTravelerDescription1, fbTravelerDescription1}, {&b->fbPassportNo, fbPassportNo},
        {&b->fbTravelerExpire, fbTravelerExpire},   {&b->fbPassportCountry, fbPassportCountry},
        {&b->fbDocIssueDate, fbDocIssueDate},       {&b->fbDocIssuingCity, fbDocIssuingCity},
        {&b->fbAddress1, fbAddress1},               {&b->fbAddress2, fbAddress2},
        {&b->fbAptSuite, fbAptSuite},               {&b->fbZip, fbZip},
        {&b->fbCity, fbCity},                       {&b->fbState, fbState},
        {&b->fbCountry, fbCountry}};
    // The loading scope makes operatorChanged() return early for each box, so the values set above
    // are not reshaped or cleared while some operators are still the old ones.
    for (const auto &[value, box] : ops)
        L3OpComboValues::FromValue(*value, *box);
    // Makes up for the skipped handlers once values and operators are all in place: first the form
    // of the check lists, then the locks, the clearing of inactive values and the second zip.
    UpdateValueBoxes();
    UpdateControlStates();
}

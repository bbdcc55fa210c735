/*
 * Reads the home page row of one edition and carries out the change from one edition to another.
 * For the row, SetPrivateLabelNo and LoadPrivateLabel come first; the getters then all read
 * through homePageValue. ChangeEdition works in two phases: it gathers the user's answers into
 * local flags, then stores the new number and runs the chosen actions, so abandoning leaves the
 * database as it was. The profile checks, the clearing and the preset installation need the local
 * server object, while the more-field categories are written through the clients passed in.
 */
#include "features/reference/client/tdmprivatelabelclient.h"

#include "data/dataset/field.h"
#include "features/reference/client/marketingpresets.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmurlsclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/server/tdmprivatelabelserver.h"
#include "platform/exception.h"
#include "remote/remotemethodcatalogue.h"
#include "util/iconfirm.h"

#include <QCoreApplication>

namespace MoreFieldCatCols = ReferenceTables::MoreFieldCatCols;
namespace MoreFieldItemCols = ReferenceTables::MoreFieldItemCols;
namespace PrivLabelSettingsCols = ReferenceTables::PrivLabelSettingsCols;

namespace {

const QString EditionParam = QStringLiteral("PRIVATELABEL_LINKNO");

// Free functions have no tr() of their own, so the class name is given as the context. The
// QT_TRANSLATE_NOOP entries of kPartnerLinks name the same context; if the two differed, the
// captions would stay untranslated.
QString privLabelClientText(const char *text)
{
    return QCoreApplication::translate("TdmPrivateLabelClient", text);
}

// The partner's public web site that a database's first edition adds to the internet manager.
struct PartnerLink
{
    TPrivateLabelID edition;
    // Holds the untranslated source text; ChangeEdition translates it when the link is added,
    // because a constexpr table cannot hold a translated string.
    const char *caption;
    // Stand-in addresses: the partners' own are entered by the administrator.
    const char *address;
};

constexpr PartnerLink kPartnerLinks[] = {
    {TPrivateLabelID::privHarloxTavrel, QT_TRANSLATE_NOOP("TdmPrivateLabelClient", "Tavrel Web site"),
     "https://www.tavrel.invalid/"},
    {TPrivateLabelID::privZYR, QT_TRANSLATE_NOOP("TdmPrivateLabelClient", "Cindral"), "https://www.cindral.invalid/"},
};

// Turns the setup list into the form InstallMarketingPresets takes, keeping the order. A category
// with two codes becomes one preset with two (CodeValue, MergeID) pairs, and its name first goes
// through StoredMarketingCategoryName.
std::vector<MarketingPresetCategory> presetCategories(const TPrivateLabelSetupList &setupList)
{
    std::vector<MarketingPresetCategory> categories;
    categories.reserve(std::size_t(setupList.Count()));
    for (int i = 0; i < setupList.Count(); ++i) {
        const TPrivateLabelMCatSetupList &category = setupList.GetItem(i);
        MarketingPresetCategory preset{StoredMarketingCategoryName(category.CategoryName), {}};
        for (int j = 0; j < category.Count(); ++j)
            preset.codes.emplace_back(category.GetItem(j).CodeValue, category.GetItem(j).MergeID);
        categories.push_back(std::move(preset));
    }
    return categories;
}

} // namespace

TdmPrivateLabelClient::TdmPrivateLabelClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSEditProvider(ParamDMAppServerClient)
{
}

TdmPrivateLabelClient::~TdmPrivateLabelClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmPrivateLabelClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmPrivateLabelServer>();
}

void TdmPrivateLabelClient::SetPrivateLabelNo(qint64 number)
{
    GetParams().paramByName(EditionParam).setAsLargeInt(number);
}

void TdmPrivateLabelClient::LoadPrivateLabel()
{
    RunQuery();
}

namespace {

// The loaded row's value of `name`; empty without a row. Raises "<class>.<dataset> is not open." before a load.
QVariant homePageValue(TdmPrivateLabelClient &module, ColumnName name)
{
    DataSet &rows = module.GetMainQueryDataset();
    if (!rows.isActive())
        throw Exception(module.ClassName() + u'.' + rows.name() + privLabelClientText(" is not open."));
    if (rows.recordCount() == 0)
        return {};
    // Moves the dataset to its first row, so each home page getter changes the current row as a
    // side effect, and further rows would be ignored.
    rows.first();
    return rows.fieldByName(name).value();
}

} // namespace

QString TdmPrivateLabelClient::HomePageLabel()
{
    return homePageValue(*this, PrivLabelSettingsCols::HOMEPAGELABEL).toString();
}

QString TdmPrivateLabelClient::HomePageURL()
{
    return homePageValue(*this, PrivLabelSettingsCols::HOMEPAGEURL).toString();
}

bool TdmPrivateLabelClient::SendLogin()
{
    return homePageValue(*this, PrivLabelSettingsCols::SENDLOGINPARAMS).toString() == QLatin1String("Y");
}

bool TdmPrivateLabelClient::CheckProfSegCodeExistThatNotPrivNo(qint64 PrivNo)
{
    // The cast gives null when there is no local server of this type, and the answer is then
    // false. False therefore means either that no such code exists or that nothing could be
    // checked; ChangeEdition then skips its segmentation questions and the clearing.
    auto *server = dynamic_cast<TdmPrivateLabelServer *>(LocalAppServer());
    return server && server->CheckProfSegCodeExistThatNotPrivNo(PrivNo);
}

bool TdmPrivateLabelClient::CheckAnyProfMarkExist()
{
    auto *server = dynamic_cast<TdmPrivateLabelServer *>(LocalAppServer());
    return server && server->CheckAnyProfMarkExist();
}

void TdmPrivateLabelClient::ClearProfileSegmentationLinks()
{
    if (auto *server = dynamic_cast<TdmPrivateLabelServer *>(LocalAppServer())) {
        RunDSMethod(
            QStringLiteral("TdmPrivateLabelClient.ClearProfileSegmentationLinks"),
            [server] { server->ClearProfileSegmentationLinks(); }, Repeat::Never);
    }
}

// Works out the presets first, installs them on the server and reloads `categories` last. If the
// installation raises, the reload is not reached and `categories` keeps the lists it had.
void TdmPrivateLabelClient::InitPrivateLabelMarketingCategories(TPrivateLabelID pltype, TCountryCodeType country,
                                                                TdmMarketingCategoriesClient &categories)
{
    if (pltype == TPrivateLabelID::privUnknown)
        return;
    TPrivateLabelSetupList setupList;
    FillPrivateLabelMarketingPresets(pltype, country, setupList);
    // A country without standard presets keeps the lists it has.
    if (setupList.Count() == 0)
        return;
    // Unlike the clearing of segmentation links, which does nothing without a local server, this
    // raises. The test comes after the empty-presets return, so an edition with nothing to install
    // ends quietly in either mode.
    auto *server = dynamic_cast<TdmPrivateLabelServer *>(LocalAppServer());
    if (!server) {
        throw Exception(RemoteMethodCatalogue::notServedMessage(
            QStringLiteral("TdmPrivateLabelServer.InstallMarketingPresets")));
    }
    const std::vector<MarketingPresetCategory> presets = presetCategories(setupList);
    RunDSMethod(
        QStringLiteral("TdmPrivateLabelClient.InitPrivateLabelMarketingCategories"),
        [&] { server->InstallMarketingPresets(presets); }, Repeat::Never);
    categories.PrepareQuery();
    categories.LoadMarketingCategories();
}

// Handles one category at a time: add it if it is missing, reload, then add its missing items.
// Each step is applied separately, so a failure on a later name leaves the earlier ones stored;
// running it again adds just what is still missing.
void TdmPrivateLabelClient::InitPrivateLabelMoreFields(TPrivateLabelID pltype, TdmMoreFieldCatsClient &cats)
{
    const QStringList names = PrivateLabelMoreFieldCategories(pltype);
    if (names.isEmpty())
        return;
    // Loads afresh before comparing, so the tests for missing entries do not rest on lists the
    // caller loaded earlier.
    cats.PrepareQuery();
    cats.LoadMoreFieldCats();
    for (const QString &name : names) {
        if (!cats.MoreFieldCats().GetMoreFieldCatByCategoryName(name)) {
            DataSet &rows = cats.GetMainQueryDataset();
            cats.InsertMoreFieldCat();
            rows.fieldByName(MoreFieldCatCols::CATEGORY).setAsString(name);
            rows.fieldByName(MoreFieldCatCols::FORMATTYPE).setAsLargeInt(1);
            rows.fieldByName(MoreFieldCatCols::MAXLENGTH).setAsLargeInt(0);
            rows.fieldByName(MoreFieldCatCols::ISACTIVE).setAsString(QStringLiteral("Y"));
            rows.post();
            cats.ApplyUpdates(privLabelClientText("More Field Categories"));
            // The lookup below needs the category just added and its number, so the lists are
            // loaded again after the update.
            cats.PrepareQuery();
            cats.LoadMoreFieldCats();
        }
        const TMoreFieldsCat *category = cats.MoreFieldCats().GetMoreFieldCatByCategoryName(name);
        // A category that is still not found after the reload has no number to link items to; its
        // items are passed over and the loop goes on with the next name.
        if (!category)
            continue;
        // The number is copied out here, so nothing depends on the `category` pointer once the
        // lists are reloaded at the end of the round.
        const int catNo = category->CategoryNo();
        QStringList present;
        const int listIndex = cats.MoreFieldsItems().IndexOfCatNo(catNo);
        // A negative index means the category has no item list yet; `present` then stays empty and
        // each preset item counts as missing.
        if (listIndex >= 0)
            present = cats.MoreFieldsItems().GetMoreFieldItems(listIndex).texts();
        TdmMoreFieldItemsClient &items = cats.dmMoreFieldItems();
        DataSet &itemRows = items.GetMainQueryDataset();
        bool added = false;
        for (const QString &item : PrivateLabelMoreFieldItems(pltype, name)) {
            if (present.contains(item, Qt::CaseInsensitive))
                continue;
            items.InsertMoreFieldItem();
            itemRows.fieldByName(MoreFieldItemCols::MOREFIELDCAT_LINKNO).setAsLargeInt(catNo);
            itemRows.fieldByName(MoreFieldItemCols::ITEMVALUE).setAsString(item);
            itemRows.post();
            // Recording the new item keeps a preset that repeats it, even in another case, from
            // being inserted twice: after "Visa", a later "VISA" is skipped.
            present << item;
            added = true;
        }
        // All new items of a category go out in one update. With none missing, both the update and
        // the reload are saved.
        if (added) {
            items.ApplyUpdates(privLabelClientText("More Field Items"));
            cats.PrepareQuery();
            cats.LoadMoreFieldCats();
        }
    }
}

bool TdmPrivateLabelClient::ChangeEdition(const EditionChange &change, IConfirm &confirm)
{
    const TPrivateLabelID oldEdition = GetPrivateLabelID(change.oldNumber);
    const TPrivateLabelID newEdition = GetPrivateLabelID(change.newNumber);
    // Compares the numbers, not the editions they map to. Saving 3 over 3 asks no questions and
    // runs no edition actions, though storeNumber is still called.
    const bool numbersDiffer = change.oldNumber != change.newNumber;
    const bool syncCopy = change.syncCopyEnabled;
    const QString newCaption = PrivateLabelCaptions(newEdition);

    // The actions are only noted in flags while questions are being asked, because a later No must
    // still be able to abandon the whole change.
    bool clearSegmentation = false;
    if (numbersDiffer && InSegmentationEditions(oldEdition) && InSegmentationEditions(newEdition)
        && CheckProfSegCodeExistThatNotPrivNo(change.newNumber)) {
        // With an old number of -1 there is no previous edition to name in the warning, so this
        // question is left out.
        if (change.oldNumber != -1) {
            const QString warning =
                privLabelClientText("Changing the edition to %1: segmentation codes of the %2 edition were found in "
                                    "your profiles. Continuing clears all segmentation codes in the database.\n\n"
                                    "Do you want to continue?")
                    .arg(newCaption, PrivateLabelCaptions(oldEdition));
            if (!confirm.askYesNo(warning))
                return false;
        }
        // The place in the synchronisation scheme decides about the clearing: 0 clears with no
        // further question, 1 asks once more and then clears, and 2 or above leaves the flag
        // false, so the codes are not cleared from here.
        if (change.syncGUIDNo <= 0) {
            clearSegmentation = true;
        } else if (change.syncGUIDNo == 1) {
            const QString warning = privLabelClientText(
                "This database is the main database of a synchronisation scheme: every synchronised database must "
                "receive the same edition change.\n\nDo you want to continue?");
            if (!confirm.askYesNo(warning))
                return false;
            clearSegmentation = true;
        }
    }

    // Every return of false lies above this point, so an abandoned change adds no web link. The
    // questions below decide just about the presets and cannot stop the change.
    if (!syncCopy && change.oldNumber == -1 && change.urls) {
        for (const PartnerLink &link : kPartnerLinks) {
            if (link.edition == newEdition) {
                change.urls->InitAddToInternetManager(privLabelClientText(link.caption),
                                                      QString::fromLatin1(link.address));
            }
        }
    }

    // Gates both the presets and the more fields: they need a known edition, a changed number and
    // a database without copy synchronisation. Going from -1 to a known edition passes, since the
    // numbers differ.
    const bool editionActions = !syncCopy && newEdition != TPrivateLabelID::privUnknown && numbersDiffer;
    bool installPresets = false;
    // No offer is made when both the old and the new edition belong to the standard marketing
    // group; the current lists then remain. A change into or out of the group does lead to the
    // question.
    if (editionActions && !(InStandardMarketingEditions(oldEdition) && InStandardMarketingEditions(newEdition))) {
        TPrivateLabelSetupList setupList;
        // Filled here just to learn whether there is anything to offer;
        // InitPrivateLabelMarketingCategories builds its own list when it runs.
        FillPrivateLabelMarketingPresets(newEdition, change.country, setupList);
        // Without presets for the database's country there is nothing to offer.
        if (setupList.Count() > 0) {
            const QString question =
                privLabelClientText("Do you want to replace your current marketing categories and codes with the "
                                    "defaults of %1?")
                    .arg(newCaption);
            installPresets = confirm.askYesNo(question);
            // The second question appears only after a Yes and when profiles carry marketing
            // codes. A No to either question leaves installPresets false, and the change of
            // edition still goes ahead without the presets.
            if (installPresets && CheckAnyProfMarkExist()) {
                installPresets = confirm.askYesNo(
                    privLabelClientText("Selected marketing codes have been detected in your database. All checked "
                                        "marketing codes will be removed from all your profiles. ")
                    + u'\n' + privLabelClientText("Are you sure you want to replace these codes?"));
            }
        }
    }

    // From here on nothing is asked. The number is stored before the actions run, so an exception
    // in one of them skips those after it but leaves the new number in place.
    if (change.storeNumber)
        change.storeNumber(change.newNumber);
    if (clearSegmentation)
        ClearProfileSegmentationLinks();
    // A Yes alone is not enough: without a marketing categories client in `change` the presets are
    // not installed. The more fields below depend on their client in the same way.
    if (installPresets && change.marketingCategories)
        InitPrivateLabelMarketingCategories(newEdition, change.country, *change.marketingCategories);
    if (editionActions && change.moreFieldCats)
        InitPrivateLabelMoreFields(newEdition, *change.moreFieldCats);
    return true;
}

#include "features/profiles/client/tdmprofilemanagerclient.h"
#include "features/profiles/client/profilecolumntables.h"
#include "features/profiles/client/profilerowtexts.h"

#include "data/dataset/field.h"
#include "features/profiles/server/tdmprofilemanagerserver.h"
#include "features/profiles/client/profmanagercollist.h"
#include "platform/exception.h"
#include "util/displaytexts.h"
#include "util/lookuplist.h"
#include "util/simpleongettextevents.h"
#include "util/stringfuncs.h"

#include <QLocale>

#include <mutex>

namespace {

QString managerColumn(const char *text)
{
    return QString::fromLatin1(text);
}

std::mutex &dateTextsMutex()
{
    static std::mutex mutex;
    return mutex;
}

ProfileManagerDateTexts &registeredDateTexts()
{
    static ProfileManagerDateTexts texts;
    return texts;
}

ProfileManagerDateTexts dateTexts()
{
    std::lock_guard lock(dateTextsMutex());
    return registeredDateTexts();
}

ProfileManagerDateTexts::RowReader managerRowReader(const DataSet &dataset)
{
    return [&dataset](const QString &columnName) -> QVariant {
        const Field *field = dataset.findField(columnName);
        return field ? field->value() : QVariant();
    };
}

} // namespace

template <typename Columns>
void TdmProfileManagerClient::installColumnHooks(TdmProfileManagerServer &server) const
{
    server.SetColumnListHooks(
        {.create = [this] { return MakeColumnList<Columns>(m_categories); },
         .prepare = [](TColList &columns) { ProfileColumnTables::ForceOneRowPerPassenger(columns); },
         .reinitializeMoreFields =
             [](TColList &columns) { static_cast<TProfManagerColList &>(columns).ReinitializeMoreFields(); }});
}

std::unique_ptr<TdmBaseDataSnap> TdmProfileManagerClient::CreateLocalAppServer() const
{
    auto server = std::make_unique<TdmProfileManagerServer>();
    installColumnHooks<TProfManagerColList>(*server);
    return server;
}

std::unique_ptr<ManagerSqlBuffer> TdmProfileManagerClient::SqlBufferOf(TManagerQueryBuffer &filter) const
{
    auto *profile = dynamic_cast<TProfManagerQueryL3Buffer *>(&filter);
    if (!profile)
        return TdmManagerClient::SqlBufferOf(filter);
    return std::make_unique<ProfileManagerSqlBuffer>(*profile);
}

void TdmProfileManagerClient::SetQuerySetup(const ProfileManagerSetup &setup)
{
    if (TdmProfileManagerServer *server = ProfileServer())
        server->Setup() = setup;
}

void TdmProfileManagerClient::SetDateTexts(ProfileManagerDateTexts texts)
{
    std::lock_guard lock(dateTextsMutex());
    registeredDateTexts() = std::move(texts);
}

TdmProfileManagerServer *TdmProfileManagerClient::ProfileServer() const
{
    return dynamic_cast<TdmProfileManagerServer *>(ManagerServer());
}

TMarketingList *TdmProfileManagerClient::MarketingList() const
{
    const TdmProfileManagerServer *server = ProfileServer();
    return server ? server->MarketingList() : nullptr;
}

void TdmProfileManagerClient::SetMarketingList(TMarketingList *list)
{
    if (TdmProfileManagerServer *server = ProfileServer())
        server->SetMarketingList(list);
}

TMarkCatList *TdmProfileManagerClient::MarketingCategories() const
{
    const TdmProfileManagerServer *server = ProfileServer();
    return server ? server->MarketingCategories() : nullptr;
}

void TdmProfileManagerClient::SetMarketingCategories(TMarkCatList *categories)
{
    if (TdmProfileManagerServer *server = ProfileServer())
        server->SetMarketingCategories(categories);
}

const CardTypePrefixes *TdmProfileManagerClient::CCCodeLookupList() const
{
    const TdmProfileManagerServer *server = ProfileServer();
    return server ? &server->CCCodeLookupList() : nullptr;
}

void TdmProfileManagerClient::SetCCCodeLookupList(const CardTypePrefixes &prefixes)
{
    if (TdmProfileManagerServer *server = ProfileServer())
        server->SetCCCodeLookupList(prefixes);
}

void TdmProfileManagerClient::SetLumrSegNoItemList(const LookupList *list)
{
    TdmManagerClient::SetLumrSegNoItemList(list);
    TdmProfileManagerServer *server = ProfileServer();
    if (!server)
        return;
    std::optional<QList<qint64>> numbers;
    if (list) {
        numbers.emplace();
        for (const LookupList::Item &item : *list)
            numbers->append(item.object);
    }
    server->SetLumrSegNoItemList(numbers);
}

void TdmProfileManagerClient::choiceText(DataSet &dataset, const QString &fieldName, const QStringList &words)
{
    TdmManagerClient::SetTextOf(dataset, fieldName, [words](const Field &sender, QString &text, bool) {
        text.clear();
        if (sender.isNull())
            return;
        const qint64 choice = sender.asLargeInt();
        if (choice >= 0 && choice < words.size())
            text = words.at(choice);
    });
}

void TdmProfileManagerClient::AfterQueryOpen(DataSet &dataset)
{
    TdmManagerClient::AfterQueryOpen(dataset);
    RichTextMemoTexts(dataset);
    ProfileRowTexts::InstallTypeText(dataset, managerColumn("PROFILETYPE_LINKCODE"));
    ProfileRowTexts::InstallPrimaryAgentText(dataset, managerColumn("PRIMARYAGENT_LINKNO"));
    PartnerSegmentText(dataset, managerColumn("SEG_LINKNO1"));
    PartnerSegmentText(dataset, managerColumn("SEG_LINKNO2"));
    BranchText(dataset, managerColumn("BRANCH_LINKNO"));
    TdmManagerClient::SetTextOf(dataset, managerColumn("SPECIALDATETYPE_LINKNO"), [this](const Field &sender, QString &text, bool) {
        text.clear();
        if (IsEmptyValue(sender) || !m_specialDateTypes)
            return;
        const qint64 type = sender.asLargeInt();
        const qsizetype i = type > 0 ? m_specialDateTypes->indexOfObject(type) : -1;
        if (i >= 0)
            text = m_specialDateTypes->text(i);
    });

    const ProfileManagerDateTexts texts = dateTexts();
    const ProfileManagerDateTexts::RowReader row = managerRowReader(dataset);
    const QString pass = managerColumn("_PASS");
    if (texts.specialDate) {
        const Field *code = dataset.findField(managerColumn("YEARMONTHDAY"));
        TdmManagerClient::SetTextOf(dataset, managerColumn("MONTHDAY"), [code, special = texts.specialDate](const Field &sender, QString &text, bool) {
            // A damaged stored date shows as stored rather than failing the grid.
            try {
                text = special(sender.asString(), code ? code->asString() : QString());
            } catch (const Exception &) {
                text = sender.asString();
            }
        });
    }
    if (texts.partialBirthDate) {
        TdmManagerClient::SetTextOf(dataset, managerColumn("BIRTHMDYMONTH_PASS"), [row, pass, birth = texts.partialBirthDate](const Field &, QString &text,
                                                                                               bool) {
            text = birth(row, pass);
        });
    }
    if (texts.age) {
        TdmManagerClient::SetTextOf(dataset, managerColumn("BIRTHMDYYEAR_PASS"), [row, pass, age = texts.age](const Field &, QString &text, bool) {
            text = age(row, pass);
        });
    }

    choiceText(dataset, managerColumn("AIRCLASS_PASS"),
               {TdmManagerClient::Word("No Preference"), TdmManagerClient::Word("First Class"), TdmManagerClient::Word("Business Class"), TdmManagerClient::Word("Economy"), TdmManagerClient::Word("Premium Economy")});
    choiceText(dataset, managerColumn("CARTYPE_PASS"),
               {TdmManagerClient::Word("No Preference"), TdmManagerClient::Word("Sub Compact"), TdmManagerClient::Word("Compact"), TdmManagerClient::Word("Mid-Size"), TdmManagerClient::Word("Full-Size"), TdmManagerClient::Word("Mini-Van"),
                TdmManagerClient::Word("Luxury"), TdmManagerClient::Word("Utility Vehicle")});
    choiceText(dataset, managerColumn("ESCORTPREFID_PASS"), {TdmManagerClient::Word("No Preference"), TdmManagerClient::Word("Escorted"), TdmManagerClient::Word("Non-Escorted")});
    choiceText(dataset, managerColumn("AIRSEATS_PASS"), {TdmManagerClient::Word("No Preference"), TdmManagerClient::Word("Aisle"), TdmManagerClient::Word("Window")});
    TdmManagerClient::SetTextOf(dataset, managerColumn("SMOKING_PASS"), [yes = TdmManagerClient::Word("Yes"), no = TdmManagerClient::Word("No")](const Field &sender, QString &text, bool) {
        text = sender.asString() == QLatin1String("X") ? yes : no;
    });
    TdmManagerClient::SetTextOf(dataset, managerColumn("CREATIONDATE"), [](const Field &sender, QString &text, bool) {
        text = sender.isNull() ? QString() : QLocale().toString(sender.asDateTime().date(), StringFuncs::ShortDateFormat());
    });
}

// The dashboard's profile list reuses the hooks with its own column list.
template void TdmProfileManagerClient::installColumnHooks<TDashProfColList>(TdmProfileManagerServer &server) const;

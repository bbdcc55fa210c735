#include "features/query/client/tdmmanagerclients.h"

#include "data/dataset/field.h"
#include "features/query/client/managercollists.h"
#include "features/query/server/tdmprofilemanagerserver.h"
#include "features/query/server/tdmrescardmanagerserver.h"
#include "platform/exception.h"
#include "util/lookuplist.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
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

QString managerWord(const char *text)
{
    return QCoreApplication::translate("TdmManagerClient", text);
}

ProfileManagerDateTexts::RowReader managerRowReader(const DataSet &dataset)
{
    return [&dataset](const QString &columnName) -> QVariant {
        const Field *field = dataset.findField(columnName);
        return field ? field->value() : QVariant();
    };
}

} // namespace

// --- res cards -------------------------------------------------------------------------

std::unique_ptr<TdmBaseDataSnap> TdmRescardManagerClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmRescardManagerServer>([this] { return MakeColumnList<TResCardManagerColList>(); });
}

void TdmRescardManagerClient::SetLogin(const ManagerLogin &login)
{
    if (auto *server = dynamic_cast<TdmRescardManagerServer *>(ManagerServer()))
        server->SetLogin(login);
}

void TdmRescardManagerClient::SetResCardMoreFieldCategories(const QList<TabValues::MoreFieldRows::Category> &categories)
{
    if (auto *server = dynamic_cast<TdmRescardManagerServer *>(ManagerServer()))
        server->SetResCardMoreFieldCategories(categories);
}

QString TdmRescardManagerClient::StatusText(const QString &stored)
{
    if (stored == QLatin1String("0"))
        return managerWord("Active");
    if (stored == QLatin1String("1"))
        return managerWord("Departed");
    if (stored == QLatin1String("2"))
        return managerWord("Cancelled");
    return stored;
}

QString TdmRescardManagerClient::BookingStatusText(const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid())
        return {};
    switch (stored.toLongLong()) {
    case 1:
        return managerWord("Quoted");
    case 2:
        return managerWord("Confirmed");
    case 3:
        return managerWord("Cancelled");
    default:
        return {};
    }
}

qint64 TdmRescardManagerClient::WholeHundredths(Currency hundredths)
{
    // Halves go to the even neighbour.
    const qint64 raw = hundredths.raw();
    qint64 whole = raw / Currency::Scale;
    const qint64 rest = raw % Currency::Scale;
    const qint64 twice = 2 * (rest < 0 ? -rest : rest);
    const qint64 away = raw < 0 ? -1 : 1;
    if (twice > Currency::Scale || (twice == Currency::Scale && whole % 2 != 0))
        whole += away;
    return whole;
}

void TdmRescardManagerClient::AfterQueryOpen(DataSet &dataset)
{
    TdmManagerClient::AfterQueryOpen(dataset);
    MemoTexts(dataset);
    ProfileTypeText(dataset, managerColumn("PROFILETYPE_LINKCODE"));
    PrimaryAgentText(dataset, managerColumn("PRIMARYAGENT_LINKNO"));
    PartnerSegmentText(dataset, managerColumn("PRIVLABEL_LINKNO1"));
    PartnerSegmentText(dataset, managerColumn("PRIVLABEL_LINKNO2"));
    const Field *createAgentName = dataset.findField(managerColumn("CREATEAGT1_NAME"));
    SetTextOf(dataset, managerColumn("CREATEAGENT_LINKNO"), [createAgentName](const Field &sender, QString &text, bool) {
        text = IsEmptyValue(sender) || !createAgentName ? QString() : createAgentName->asString();
    });
    for (int i = 0; i < dataset.fieldCount(); ++i)
        if (const QString name = dataset.field(i).fieldName(); name.startsWith(managerColumn("BRANCH_LINKNO")))
            BranchText(dataset, name);
    SetTextOf(dataset, managerColumn("STATUS"), [](const Field &sender, QString &text, bool) {
        text = StatusText(sender.asString().trimmed());
    });
    RegionText(dataset, managerColumn("REGION_LINKNO"));
    for (const char *amount : {"RESTOTAL", "INVOICEDTOTAL", "BALANCE", "CALCTOTALBASE", "CALCTOTALTAX",
                               "CALCTOTALCOMM", "CALCTOTALFARE", "ALLOCATEDTOTALFARE"})
        SetTextOf(dataset, managerColumn(amount), [](const Field &sender, QString &text, bool) {
            // The amounts are hundredths even where the column is not a whole number.
            text = IsEmptyValue(sender) ? QString()
                                        : StringFuncs::FormatCents(WholeHundredths(sender.asCurrency()));
        });
    SetTextOf(dataset, managerColumn("RESCONFSTATUS_LINKNO"), [](const Field &sender, QString &text, bool) {
        text = BookingStatusText(sender.value());
    });
}

// --- profiles --------------------------------------------------------------------------

template <typename Columns>
void TdmProfileManagerClient::installColumnHooks(TdmProfileManagerServer &server) const
{
    server.SetColumnListHooks(
        {.create = [this] { return MakeColumnList<Columns>(m_categories); },
         .prepare = [](TColList &columns) { static_cast<TKSPColList &>(columns).ForceOneRowPerPassenger(); },
         .reinitializeMoreFields =
             [](TColList &columns) { static_cast<TProfManagerColList &>(columns).ReinitializeMoreFields(); }});
}

// The dashboard's profile list builds its columns through the same hooks.
template void TdmProfileManagerClient::installColumnHooks<TDashProfColList>(TdmProfileManagerServer &server) const;

std::unique_ptr<TdmBaseDataSnap> TdmProfileManagerClient::CreateLocalAppServer() const
{
    auto server = std::make_unique<TdmProfileManagerServer>();
    installColumnHooks<TProfManagerColList>(*server);
    return server;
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
    SetTextOf(dataset, fieldName, [words](const Field &sender, QString &text, bool) {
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
    ProfileTypeText(dataset, managerColumn("PROFILETYPE_LINKCODE"));
    PrimaryAgentText(dataset, managerColumn("PRIMARYAGENT_LINKNO"));
    PartnerSegmentText(dataset, managerColumn("SEG_LINKNO1"));
    PartnerSegmentText(dataset, managerColumn("SEG_LINKNO2"));
    BranchText(dataset, managerColumn("BRANCH_LINKNO"));
    SetTextOf(dataset, managerColumn("SPECIALDATETYPE_LINKNO"), [this](const Field &sender, QString &text, bool) {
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
        SetTextOf(dataset, managerColumn("MONTHDAY"), [code, special = texts.specialDate](const Field &sender, QString &text, bool) {
            // A damaged stored date shows as stored rather than failing the grid.
            try {
                text = special(sender.asString(), code ? code->asString() : QString());
            } catch (const Exception &) {
                text = sender.asString();
            }
        });
    }
    if (texts.partialBirthDate) {
        SetTextOf(dataset, managerColumn("BIRTHMDYMONTH_PASS"), [row, pass, birth = texts.partialBirthDate](const Field &, QString &text,
                                                                                               bool) {
            text = birth(row, pass);
        });
    }
    if (texts.age) {
        SetTextOf(dataset, managerColumn("BIRTHMDYYEAR_PASS"), [row, pass, age = texts.age](const Field &, QString &text, bool) {
            text = age(row, pass);
        });
    }

    choiceText(dataset, managerColumn("AIRCLASS_PASS"),
               {managerWord("No Preference"), managerWord("First Class"), managerWord("Business Class"), managerWord("Economy"), managerWord("Premium Economy")});
    choiceText(dataset, managerColumn("CARTYPE_PASS"),
               {managerWord("No Preference"), managerWord("Sub Compact"), managerWord("Compact"), managerWord("Mid-Size"), managerWord("Full-Size"), managerWord("Mini-Van"),
                managerWord("Luxury"), managerWord("Utility Vehicle")});
    choiceText(dataset, managerColumn("ESCORTPREFID_PASS"), {managerWord("No Preference"), managerWord("Escorted"), managerWord("Non-Escorted")});
    choiceText(dataset, managerColumn("AIRSEATS_PASS"), {managerWord("No Preference"), managerWord("Aisle"), managerWord("Window")});
    SetTextOf(dataset, managerColumn("SMOKING_PASS"), [yes = managerWord("Yes"), no = managerWord("No")](const Field &sender, QString &text, bool) {
        text = sender.asString() == QLatin1String("X") ? yes : no;
    });
    SetTextOf(dataset, managerColumn("CREATIONDATE"), [](const Field &sender, QString &text, bool) {
        text = sender.isNull() ? QString() : QLocale().toString(sender.asDateTime().date(), StringFuncs::ShortDateFormat());
    });
}

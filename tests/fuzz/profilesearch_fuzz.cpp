// The arguments another workstation sends the profile server's searches, run
// by a logged-in session on a real agency database: the duplicate search's
// parameters, level and filter streams, and the traveler search's request
// parameters. The input's first byte chooses the search (and the duplicate
// search's level and one-group mode), the rest is cut at NUL bytes into the
// arguments:
// - duplicate search: the parameters' JSON text, then the level's filter
//   streams (sent base64-encoded in their JSON array, as the client sends them);
// - traveler search: the texts of its named parameters in turn, the
//   communications (PASSCOMMS) last;
// - traveler search, as sent: the request parameters' JSON text itself.
// Beyond not crashing:
// - parameters that read write JSON that reads to the same parameters, and
//   communications that read write a text that reads to the same pairs;
// - a search answers rows that read as a dataset, or is refused; the
//   database never refuses a statement's text: what the arguments hold is
//   bound, never written into the SQL;
// - the traveler statement's text depends on which criteria are given, not on
//   what they say;
// - a refused search leaves the session logged in.
#include "appserver/remotesession.h"
#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/json/datasetjsonconverter.h"
#include "features/profiles/server/tdmselecttravelerserver.h"
#include "features/profiles/server/tdupecheckparams.h"
#include "fuzzcheck.h"
#include "platform/exception.h"
#include "remote/remoteprovider.h"
#include "server/sqlmacros.h"
#include "servedsession.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <memory>

namespace {

/// The traveler search's parameters an input fills, in the order of its parts.
const char *const TravelerParams[] = {"FIRSTNAME",   "MIDDLENAME", "LASTNAME",        "TRAVELERID",
                                      "COUNTRYCODE", "AREACODE",   "PHONENUMBER",     "EMAIL",
                                      "PASSENGERNO", "TRIPTITLE",  "WithPrimAgentNo", "USECOMMDATASET",
                                      "PASSCOMMS"};

const QString DupeSearch = QStringLiteral("TdmProfileDupeCheckServer.SearchDupes");
const QString TravelerClass = QStringLiteral("TdmSelectTravelerServer");

struct Served
{
    QTemporaryDir folder;
    std::unique_ptr<RemoteSession> session;
    Params travelerParams; // as the server module announces them

    void logIn()
    {
        session->call(QStringLiteral("TVelorAppServerMethods.Login"), FuzzServed::loginArguments());
        Fuzz::check(session->loggedIn(), "the fuzz session logs in");
    }
};

// Kept for the whole process and never torn down, as the application server target's session.
Served *processServed = nullptr;

Served &served()
{
    if (!processServed)
        processServed = new Served;
    return *processServed;
}

QString compact(const QJsonDocument &document)
{
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

/// Runs `call` on the session: its answer, or nothing when it is refused.
std::optional<QJsonArray> run(const QString &method, const QJsonArray &args, const QString &detail)
{
    RemoteSession &session = *served().session;
    std::optional<QJsonArray> answer;
    try {
        answer = session.call(method, args);
    } catch (const EVelorDatabaseException &error) {
        // -104: the statement's text itself is not SQL.
        Fuzz::check(error.sqlCode() != -104, "the database never refuses a search statement's text",
                    error.message() + u'\n' + detail);
    } catch (const Exception &) {
    }
    Fuzz::check(session.loggedIn(), "a refused search leaves the session logged in", detail);
    return answer;
}

void checkRows(const QString &rowsJson, const QString &detail)
{
    DataSet rows;
    try {
        TDatasetJSONConverter::JSONToDataset(rowsJson, rows);
    } catch (const Exception &) {
        Fuzz::check(false, "a search answers rows that read as a dataset", detail);
    }
}

void checkParamsRoundTrip(const QJsonObject &json)
{
    QJsonObject written;
    try {
        written = TDupeCheckParams::FromJson(json).ToJson();
    } catch (const Exception &) {
        return; // a row limit beyond the most, refused with its message
    }
    Fuzz::check(TDupeCheckParams::FromJson(written).ToJson() == written,
                "duplicate search parameters written read to the same parameters", compact(QJsonDocument(written)));
}

void searchDupes(int level, bool oneGroup, const QList<QByteArray> &parts)
{
    const QString params = parts.isEmpty() ? QString() : QString::fromUtf8(parts.first());
    const QJsonDocument paramsJson = QJsonDocument::fromJson(params.toUtf8());
    if (paramsJson.isObject())
        checkParamsRoundTrip(paramsJson.object());
    QJsonArray streams;
    for (qsizetype i = 1; i < parts.size(); ++i)
        streams.append(QString::fromLatin1(parts.at(i).toBase64()));
    const QString detail = QStringLiteral("level %1: %2").arg(level).arg(params.left(500));
    const std::optional<QJsonArray> answer =
        run(DupeSearch, {params, level, compact(QJsonDocument(streams)), oneGroup, 0}, detail);
    if (!answer)
        return;
    Fuzz::check(answer->size() == 2 && answer->at(1).toInt(-1) >= 0,
                "a duplicate search answers its rows and a number of groups", detail);
    checkRows(answer->at(0).toString(), detail);
}

void checkCommunications(const QString &passComms)
{
    QList<QPair<int, QString>> pairs;
    try {
        pairs = TdmSelectTravelerServer::DecodeCommunications(passComms);
    } catch (const Exception &) {
        return;
    }
    const QString written = TdmSelectTravelerServer::EncodeCommunications(pairs);
    Fuzz::check(TdmSelectTravelerServer::DecodeCommunications(written) == pairs,
                "communications written read to the same pairs", written.left(500));
}

/// The criteria with each text given replaced by one letter: the statement they make must read the same.
TravelerSearchCriteria withPlaceholders(TravelerSearchCriteria criteria)
{
    const auto placeholder = [](QString &text) {
        if (!text.isEmpty())
            text = QStringLiteral("A");
    };
    for (QString *text : {&criteria.firstName, &criteria.middleName, &criteria.lastName, &criteria.travelerID})
        placeholder(*text);
    for (TravelerSearchCriteria::Communication &block : criteria.blocks) {
        for (QString *text : {&block.countryCode, &block.areaCode, &block.number, &block.email})
            placeholder(*text);
    }
    return criteria;
}

void checkStatementText(const QList<QByteArray> &parts)
{
    const auto part = [&](int index) { return index < parts.size() ? QString::fromUtf8(parts.at(index)) : QString(); };
    TravelerSearchCriteria criteria;
    criteria.firstName = part(0).toUpper();
    criteria.middleName = part(1).toUpper();
    criteria.lastName = part(2).toUpper();
    criteria.travelerID = part(3).toUpper();
    criteria.blocks = TravelerSearchCriteria::TypedBlocks(part(4), part(5), part(6), part(7));
    SqlBoundValues values;
    SqlBoundValues placeholderValues;
    const QString sql = TdmSelectTravelerServer::BuildSearchSql(criteria, values);
    const QString expected = TdmSelectTravelerServer::BuildSearchSql(withPlaceholders(criteria), placeholderValues);
    Fuzz::check(sql == expected, "the traveler statement's text does not depend on what the criteria say",
                Fuzz::difference(expected, sql));
}

void searchTravelers(const QString &paramsJson, const QString &detail)
{
    const std::optional<QJsonArray> answer =
        run(TravelerClass + u'.' + QLatin1String(RemoteProvider::GetRecordsMethod),
            {QLatin1String(RemoteProvider::MainProvider), paramsJson}, detail);
    if (!answer)
        return;
    Fuzz::check(!answer->isEmpty() && answer->at(0).isString(), "a traveler search answers its rows", detail);
    checkRows(answer->at(0).toString(), detail);
}

void searchTravelersByParts(const QList<QByteArray> &parts)
{
    checkStatementText(parts);
    Params params = served().travelerParams;
    QString detail;
    for (qsizetype i = 0; i < parts.size() && i < qsizetype(std::size(TravelerParams)); ++i) {
        Param &param = params.paramByName(QLatin1String(TravelerParams[i]));
        const QString text = QString::fromUtf8(parts.at(i));
        detail += QLatin1String(TravelerParams[i]) + u'=' + text.left(200) + u'\n';
        if (param.dataType() == ftLargeint) {
            bool number = false;
            const qint64 value = text.toLongLong(&number);
            if (number)
                param.setAsLargeInt(value);
        } else {
            param.setAsString(text);
        }
    }
    if (parts.size() >= qsizetype(std::size(TravelerParams)))
        checkCommunications(QString::fromUtf8(parts.at(qsizetype(std::size(TravelerParams)) - 1)));
    const std::optional<JsonObject> json = TDatasetJSONConverter::ParamsToJSON(params, true, false, false);
    searchTravelers(json ? json->toJson() : QString(), detail);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QCoreApplication application(*argc, *argv);
    Served &state = served();
    // An administrator: every kind of profile is searched, none refused for the login's rights.
    const QString path = state.folder.filePath(QStringLiteral("fuzz.fdb"));
    FuzzServed::serveDatabase(path, QStringLiteral("FUZZPROFILES"), 0);
    // Profiles and travelers for the searches to find: two pairs of duplicates, travelers of two profiles.
    FuzzServed::runStatements(path, {
        QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) "
                       "values (901, 'V', 'Zed Dupe Vendor', 'Smith', 0)"),
        QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) "
                       "values (902, 'V', 'Zed Dupe Vendor', 'Smith', 0)"),
        QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, FIRSTNAME, AGENCY_LINKNO) "
                       "values (903, 'I', 'Jones/Ann', 'Jones', 'Ann', 0)"),
        QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, FIRSTNAME, AGENCY_LINKNO) "
                       "values (904, 'C', 'Jones/Ann', 'Jones', 'Ann', 0)"),
        QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, MIDDLEINIT, LASTNAME, TRAVELERID, "
                       "AGENCY_LINKNO) values (501, 'Smith/John', 'John', 'Q', 'Smith', 'TX-77', 0)"),
        QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, MIDDLEINIT, LASTNAME, TRAVELERID, "
                       "AGENCY_LINKNO) values (502, 'Jones/Ann', 'Ann', '', 'Jones', '', 0)"),
        QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) values (903, 502, 0)"),
        QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) values (904, 502, 0)"),
        QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) values (901, 501, 0)"),
    });
    state.session = std::make_unique<RemoteSession>(QStringLiteral("fuzz"));
    state.logIn();
    const QJsonArray params = state.session->call(TravelerClass + u'.' + QLatin1String(RemoteProvider::GetParamsMethod),
                                                  {QLatin1String(RemoteProvider::MainProvider)});
    TDatasetJSONConverter::JSONToParams(params.at(0).toString(), state.travelerParams);
    for (const char *name : TravelerParams)
        Fuzz::check(state.travelerParams.findParam(QLatin1String(name)) != nullptr,
                    "the traveler search announces every parameter the target fills", QLatin1String(name));
    FuzzServed::endWithoutTeardownAtExit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int choice = data[0];
    const QList<QByteArray> parts = Fuzz::bytes(data + 1, size - 1).split('\0');
    switch (choice % 3) {
    case 0:
        // Levels 0-3 are searched, 4 and 5 are none.
        searchDupes(choice / 3 % 6, choice / 18 % 2 == 1, parts);
        break;
    case 1:
        searchTravelersByParts(parts);
        break;
    default:
        searchTravelers(QString::fromUtf8(Fuzz::bytes(data + 1, size - 1)),
                        QString::fromUtf8(Fuzz::bytes(data + 1, size - 1)).left(500));
        break;
    }
    return 0;
}

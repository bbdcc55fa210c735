/*
 * Drives the remote proxies through an in-memory channel, so that a test can check both the JSON
 * that leaves a call and the values the caller gets back. A test creates an EchoChannel, hands its
 * address to one or more proxies, sets `result` or `respond`, invokes a method and then reads
 * `command` and `sent`. The channel keeps just the latest call, so these fields have to be read
 * before the next Invoke. Error messages are mostly compared as whole texts, so a change of
 * wording in the proxy shows up here.
 */
#include "client/tdsremoteproxy.h"

#include "client/appserverconnection.h"
#include "common/everyremoteclass.h"
#include "common/failureof.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "data/dataset/params.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <map>

namespace {

// Compact output has no spaces or line breaks, so the tests can compare the sent array with a
// literal such as `[12,-3]`.
QString compact(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Every value crosses as JSON text, as it would on the wire.
QJsonArray overTheWire(const QJsonArray &array)
{
    // Parsing the text again drops whatever JSON cannot carry. It also shows whether large
    // integers survive: 9007199254740993 is 2^53 + 1, which a double would round to
    // 9007199254740992.
    return QJsonDocument::fromJson(QJsonDocument(array).toJson(QJsonDocument::Compact)).array();
}

/**
 * A remote channel that records each call. Unless told how to answer, it
 * echoes: `result` in the result slot, then every var parameter as it was sent.
 */
class EchoChannel : public AppServerConnection
{
public:
    using Responder = std::function<QJsonArray(const QString &command, const QJsonArray &sent)>;

    // Opening, closing and callbacks have no effect here, so a test can call through the channel
    // without opening it.
    void Open(const QStringList &) override {}
    void Close() override {}
    void RegisterCallback(const QString &, const QString &, AppServerCallback) override {}
    void UnregisterCallback(const QString &) override {}

    // The call is counted and recorded before it is answered, so `calls`, `command` and `sent` are
    // up to date even when the responder throws. The responder gets the parsed copy of the
    // arguments, and its answer goes through JSON text as well.
    QJsonArray Call(const QString &moduleMethod, const QJsonArray &args) override
    {
        ++calls;
        command = moduleMethod;
        sent = overTheWire(args);
        return overTheWire(respond ? respond(moduleMethod, sent) : echo(moduleMethod, sent));
    }

    // Lets a test prove that a refused call never got as far as the channel.
    int calls = 0;
    QString command;
    // The arguments of the latest call after their trip through JSON text; the next call
    // overwrites them.
    QJsonArray sent;
    // Starts as JSON null. The echo uses it just for methods that declare a result; a responder
    // takes no notice of it.
    QJsonValue result;
    // An empty function selects the echo, so assigning `{}` brings the echo back after a scripted
    // answer.
    Responder respond;

private:
    // Builds the answer from the catalogue entry of the method. CheckVoidJE has no result and
    // three var parameters, so the arguments `[7, from, to, posted]` are answered with `[from, to,
    // posted]`.
    QJsonArray echo(const QString &moduleMethod, const QJsonArray &args) const
    {
        // A proxy refuses unknown method names before it calls the channel, so a command that
        // arrives here names a catalogue entry.
        const RemoteMethodInfo *method = RemoteMethodCatalogue::findCommand(moduleMethod);
        QJsonArray answer;
        if (method->result)
            answer.append(result);
        // Var parameters are sent along with the others, so the index of a parameter is also the
        // index of its argument. The answer closes the gaps: it holds the var values in
        // declaration order, without places for the rest.
        for (size_t i = 0; i < method->params.size(); ++i) {
            if (method->params[i].isVar)
                answer.append(args.at(qsizetype(i)));
        }
        return answer;
    }
};

// Each instance is a plain function with the same signature, which lets constructors of different
// proxy classes sit in one map of function pointers.
template <typename T>
std::unique_ptr<TDSRemoteProxy> makeProxy(AppServerConnection *connection)
{
    return std::make_unique<T>(connection);
}

// Fills the data set with values that a careless codec would damage: a name with a non-ASCII
// letter, an integer beyond the exact range of a double, and a negative number.
void createPlaces(DataSet &dataSet)
{
    // The field definitions have to be set before createDataSet, which builds the data set from
    // them.
    FieldDefs defs;
    defs.add("NAME", ftString, 20);
    defs.add("RECNO", ftLargeint);
    dataSet.setFieldDefs(defs);
    dataSet.createDataSet();
    const std::pair<const char *, qint64> rows[] = {{"Zürich", 9007199254740993}, {"Oslo", -2}};
    for (const auto &[name, recNo] : rows) {
        dataSet.append();
        dataSet.fieldByName("NAME").setAsString(QString::fromUtf8(name));
        dataSet.fieldByName("RECNO").setAsLargeInt(recNo);
        dataSet.post();
    }
}

// Renders each row as `NAME|RECNO`, for example `Oslo|-2`, so that content and row order are
// compared at once. The cursor is left at the end of the data set.
QStringList rowsOf(DataSet &dataSet)
{
    QStringList rows;
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        rows << dataSet.fieldByName("NAME").asString() + u'|' + dataSet.fieldByName("RECNO").asString();
    return rows;
}

} // namespace

// The check has to happen during construction: no method is invoked on either proxy. The two
// spaces in the message are part of the expected text.
TEST(TDSRemoteProxy, refuses_to_be_created_without_a_connection)
{
    EXPECT_EQ(failureOf<Exception>([] { TdmServerBankClient proxy(nullptr); }),
              "Connection cannot be nil.  Make sure the connection has been opened.");
    EXPECT_EQ(failureOf<Exception>([] { TVelorAppServerMethodsClient proxy(nullptr); }),
              "Connection cannot be nil.  Make sure the connection has been opened.");
}

// Walks the whole catalogue and calls GetNewRecNo on each class, through the typed proxy where the
// map has one and through a proxy made by name otherwise.
TEST(TDSRemoteProxy, every_proxy_class_calls_the_server_module_of_its_catalogue_entry)
{
    using Maker = std::unique_ptr<TDSRemoteProxy> (*)(AppServerConnection *);
    // The typed proxies by their class; the other classes are provider modules, whose proxies are made by name.
    const std::map<QString, Maker> makers{
        {"TVelorAppServerMethodsClient", makeProxy<TVelorAppServerMethodsClient>},
        {"TdmServerActivityQueryClient", makeProxy<TdmServerActivityQueryClient>},
        {"TdmServerAttachmentDataClient", makeProxy<TdmServerAttachmentDataClient>},
        {"TdmServerBankClient", makeProxy<TdmServerBankClient>},
        {"TdmServerBookingQueryClient", makeProxy<TdmServerBookingQueryClient>},
        {"TdmServerCityCodeClient", makeProxy<TdmServerCityCodeClient>},
        {"TdmServerCurrencyConvClient", makeProxy<TdmServerCurrencyConvClient>},
        {"TdmServerFareCodeClient", makeProxy<TdmServerFareCodeClient>},
        {"TdmServerGlobalSettingsClient", makeProxy<TdmServerGlobalSettingsClient>},
        {"TdmServerHeaderFooterClient", makeProxy<TdmServerHeaderFooterClient>},
        {"TdmServerHistoryClient", makeProxy<TdmServerHistoryClient>},
        {"TdmServerInvoiceClient", makeProxy<TdmServerInvoiceClient>},
        {"TdmServerInvoiceQueryClient", makeProxy<TdmServerInvoiceQueryClient>},
        {"TdmServerJEClient", makeProxy<TdmServerJEClient>},
        {"TdmServerLookupItemClient", makeProxy<TdmServerLookupItemClient>},
        {"TdmServerPaymentClient", makeProxy<TdmServerPaymentClient>},
        {"TdmServerPaymentQueryClient", makeProxy<TdmServerPaymentQueryClient>},
        {"TdmServerProfileClient", makeProxy<TdmServerProfileClient>},
        {"TdmServerRegionTaxRateClient", makeProxy<TdmServerRegionTaxRateClient>},
        {"TdmServerTravelTypeClient", makeProxy<TdmServerTravelTypeClient>},
        {"TdmServerUserProfileClient", makeProxy<TdmServerUserProfileClient>},
        {"TdmServerKSInvoicePrintClient", makeProxy<TdmServerKSInvoicePrintClient>},
        {"TdmSelectInvoiceServerClient", makeProxy<TdmSelectInvoiceServerClient>},
        {"TdmServerAirlineProfileClient", makeProxy<TdmServerAirlineProfileClient>},
        {"TdmServerNewProfileClient", makeProxy<TdmServerNewProfileClient>},
        {"TdmServerTeskarPNRClient", makeProxy<TdmServerTeskarPNRClient>},
        {"TdmServerAnonymizeProfileClient", makeProxy<TdmServerAnonymizeProfileClient>},
        {"TdmServerBranchClient", makeProxy<TdmServerBranchClient>},
        {"TdmServerVQZInvoicePrintClient", makeProxy<TdmServerVQZInvoicePrintClient>},
        {"TdmServerRescardClient", makeProxy<TdmServerRescardClient>},
        {"TdmServerActivityClient", makeProxy<TdmServerActivityClient>},
        {"TdmGroupAccountServerClient", makeProxy<TdmGroupAccountServerClient>},
        {"TdmVelorSettingsServerClient", makeProxy<TdmVelorSettingsServerClient>},
        {"TdmViewsServerClient", makeProxy<TdmViewsServerClient>},
    };
    // Strictly fewer typed proxies than catalogue classes means that the branch for proxies made
    // by name is taken too.
    ASSERT_LT(makers.size(), RemoteMethodCatalogue::classes().size());
    size_t typed = 0;
    EchoChannel channel;
    // The echo puts this number in the result slot of GetNewRecNo, so reading 41 back shows that
    // the answer was decoded.
    channel.result = 41;
    for (const RemoteClass &expected : RemoteMethodCatalogue::classes()) {
        // Names the class in a failure message, which would otherwise not tell which turn of the
        // loop failed.
        SCOPED_TRACE(expected.proxyName.toStdString());
        const auto maker = makers.find(expected.proxyName);
        typed += maker == makers.end() ? 0 : 1;
        auto proxy = maker != makers.end() ? maker->second(&channel)
                                           : std::make_unique<TDSRemoteProxy>(expected.proxyName, &channel);
        // Compares addresses, not contents: a proxy has to refer to the catalogue's own entry, and
        // an equal copy would fail.
        EXPECT_EQ(&proxy->remoteClass(), &expected);
        EXPECT_EQ(proxy->Invoke<qint64>("GetNewRecNo"), 41);
        EXPECT_EQ(channel.command, expected.serverModule + ".GetNewRecNo");
    }
    // A key in `makers` that matches no catalogue class is never found by the loop. The count then
    // stays below the size of the map and this check fails.
    EXPECT_EQ(typed, makers.size()) << "every typed proxy has its catalogue class";
}

// Checks the exact JSON for integers of both widths, texts, dates and empty values.
TEST(TDSRemoteProxy, a_call_sends_the_command_and_the_arguments_by_position_with_their_declared_widths)
{
    EchoChannel channel;
    TdmServerBankClient bank(&channel);
    channel.result = "Bank account is in use";

    // Any letter case finds the method; the command spells it as the server module does.
    EXPECT_EQ(bank.Invoke<QString>("deleteRecord", qint64(9007199254740993)), "Bank account is in use");
    EXPECT_EQ(channel.command, "TdmServerBank.DeleteRecord");
    // The digits must be exact. A detour through a double would send 9007199254740992 instead.
    EXPECT_EQ(compact(channel.sent), "[9007199254740993]");
    EXPECT_EQ(bank.FindMethod(u"GETNEWRECNO"), bank.FindMethod(u"getNewRecNo"));

    // A narrower integer goes out for a wider parameter and the other way round when it fits.
    bank.Invoke<QString>("DecryptCCNo", 12, qint64(-3));
    EXPECT_EQ(channel.command, "TdmServerBank.DecryptCCNo");
    EXPECT_EQ(compact(channel.sent), "[12,-3]");

    TdmServerTeskarPNRClient teskar(&channel);
    channel.result = "<booking/>";
    // The tax names all differ, so two swapped text arguments would show in the sent array
    // although their types agree.
    const QString tax[] = {"GST1", "PST", "HST", "QST", "GST"};
    EXPECT_EQ(teskar.Invoke<QString>("ParseTeskarWebServicesXmlToTidewireXml", QString("<itin/>"), tax[0], tax[1],
                                     tax[2], tax[3], tax[4], qint16(2)),
              "<booking/>");
    EXPECT_EQ(channel.command, "TdmServerTeskarPNR.ParseTeskarWebServicesXmlToTidewireXml");
    EXPECT_EQ(compact(channel.sent), R"(["<itin/>","GST1","PST","HST","QST","GST",2])");

    TdmServerInvoiceClient invoice(&channel);
    // Seven milliseconds show that the fraction is padded to three digits: the text ends in
    // `.007`, not `.7`. No time zone is appended.
    QDateTime paid(QDate(2026, 3, 1), QTime(14, 5, 6, 7));
    invoice.Invoke("InsertAgentBooking", qint64(5), qint64(6), paid, QString("Paid"), 1250, 1000, QString("A"),
                   QString("ADD"));
    EXPECT_EQ(compact(channel.sent), R"([5,6,"2026-03-01T14:05:06.007","Paid",1250,1000,"A","ADD"])");
    // Empty values are not all sent alike: an invalid date goes out as JSON null, while a null
    // QString goes out as an empty text.
    invoice.Invoke("InsertAgentBooking", qint64(5), qint64(6), QDateTime(), QString(), 0, 0, QString(), QString());
    EXPECT_EQ(compact(channel.sent), R"([5,6,null,"",0,0,"",""])");
}

// The session and the message are arguments 14 and 15. They go out with their old values in those
// places, but the answer holds just three values: the result, then these two.
TEST(TDSRemoteProxy, login_sends_all_18_arguments_and_takes_back_the_session_and_message_before_its_result)
{
    EchoChannel channel;
    channel.respond = [](const QString &, const QJsonArray &) {
        // The result 3 comes first, then the session and the message in the order of their
        // declaration.
        return QJsonArray{3, "S-1234", "Password expired"};
    };
    TVelorAppServerMethodsClient methods(&channel);
    QString sessionId = "old";
    QString message = "before";
    EXPECT_EQ(methods.Login("AGENCY", "/db/agency.fdb", "SYSDBA", "dbpw", "admin", "adminpw", "jane", "pw", 2000,
                            "Kestrovane 1.0", 1, 0, 77, sessionId, message, "corp", "newpw", "pseudo"),
              3);
    EXPECT_EQ(channel.command, "TVelorAppServerMethods.Login");
    EXPECT_EQ(compact(channel.sent), R"(["AGENCY","/db/agency.fdb","SYSDBA","dbpw","admin","adminpw","jane","pw",)"
                                     R"(2000,"Kestrovane 1.0",1,0,77,"old","before","corp","newpw","pseudo"])");
    EXPECT_EQ(sessionId, "S-1234");
    EXPECT_EQ(message, "Password expired");

    // The order of the recovery arguments: the e-mail address before the program name.
    channel.respond = {};
    // RecoverPassword is now answered by the echo, which puts this 0 in the result slot.
    channel.result = 0;
    EXPECT_EQ(methods.RecoverPassword("AGENCY", "jane", "jane@example.com", "Kestrovane"), 0);
    EXPECT_EQ(compact(channel.sent), R"(["AGENCY","jane","jane@example.com","Kestrovane"])");
}

// Reads one answer for each result type, so that a decoder that mixes up types or widths fails on
// its own line.
TEST(TDSRemoteProxy, session_method_results_are_read_in_their_declared_types)
{
    // The keys are method names without the module. A method that is not listed would be answered
    // with JSON null.
    const QHash<QString, QJsonValue> answers{
        {"GetVersionStr", "4.2.0.17"},
        {"GetAliasListJSON", R"({"aliases":["AGENCY"]})"},
        {"SyncCopyEnabled", true},
        {"EOPDate", "2026-12-31T00:00:00.000"},
        {"TableVersion", 412},
        {"GetUserProfileNo", qint64(9007199254740993)},
        {"GetDBPath", "/var/lib/kestrovane/agency.fdb"},
    };
    EchoChannel channel;
    channel.respond = [&](const QString &command, const QJsonArray &) {
        // Takes the part after the first dot: `TVelorAppServerMethods.EOPDate` becomes `EOPDate`.
        return QJsonArray{answers.value(command.section(u'.', 1))};
    };
    TVelorAppServerMethodsClient methods(&channel);
    EXPECT_EQ(methods.Invoke<QString>("GetVersionStr"), "4.2.0.17");
    EXPECT_EQ(methods.Invoke<QString>("GetAliasListJSON"), R"({"aliases":["AGENCY"]})");
    EXPECT_TRUE(methods.Invoke<bool>("SyncCopyEnabled"));
    // A date arrives as ISO text with milliseconds and has to come back as a QDateTime in the same
    // local time.
    EXPECT_EQ(methods.Invoke<QDateTime>("EOPDate"), QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
    EXPECT_EQ(methods.Invoke<int>("TableVersion"), 412);
    EXPECT_EQ(methods.Invoke<qint64>("GetUserProfileNo"), 9007199254740993);
    EXPECT_EQ(methods.Invoke<QString>("GetDBPath"), "/var/lib/kestrovane/agency.fdb");

    channel.respond = {};
    // The fraction is compared for exact equality below, so writing it as JSON text and reading it
    // again must not alter it.
    channel.result = 1.2345;
    TdmServerCurrencyConvClient currency(&channel);
    EXPECT_EQ(currency.Invoke<double>("GetConversionRate", QString("CAD"), QString("USD")), 1.2345);
}

// The echo returns what was sent, so this test covers the match between encoding and decoding for
// each type. That a different answer really replaces the caller's value is checked by the next
// test.
TEST(TDSRemoteProxy, var_parameters_of_every_type_come_back_through_the_channel_unchanged)
{
    EchoChannel channel;

    TdmServerJEClient journal(&channel);
    QDateTime from(QDate(2026, 1, 1), QTime(0, 0));
    // The milliseconds have to survive as `.120`, so that the date read back equals the one sent.
    QDateTime to(QDate(2026, 1, 31), QTime(23, 59, 58, 120));
    bool posted = true;
    journal.Invoke("CheckVoidJE", 7, from, to, posted);
    EXPECT_EQ(compact(channel.sent), R"([7,"2026-01-01T00:00:00.000","2026-01-31T23:59:58.120",true])");
    EXPECT_EQ(from, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    EXPECT_EQ(to, QDateTime(QDate(2026, 1, 31), QTime(23, 59, 58, 120)));
    EXPECT_TRUE(posted);

    TdmServerProfileClient profile(&channel);
    // The last two are the limits of a 32-bit integer, where a range check that is off by one
    // would fail. The lower limit is written as a subtraction because 2147483648 does not fit an
    // int, even before the minus sign applies.
    int rate = 1500, insideRate = -1, outsideRate = 0, ttInside = 2147483647, ttOutside = -2147483647 - 1;
    qint64 amount = 123456789012345, ttInsideAmt = -9007199254740993, ttOutsideAmt = 0;
    QString interfaceId = "ZÜRICH–01";
    profile.Invoke("GetAgentRateInfo", qint64(12), QString("A"), 3, rate, amount, insideRate, outsideRate, ttInside,
                   ttOutside, ttInsideAmt, ttOutsideAmt, interfaceId);
    EXPECT_EQ(channel.command, "TdmServerProfile.GetAgentRateInfo");
    EXPECT_EQ(std::tuple(rate, amount, insideRate, outsideRate, ttInside, ttOutside, ttInsideAmt, ttOutsideAmt),
              std::tuple(1500, qint64(123456789012345), -1, 0, 2147483647, -2147483647 - 1,
                         qint64(-9007199254740993), qint64(0)));
    EXPECT_EQ(interfaceId, "ZÜRICH–01");

    // A list crosses as a nested JSON array, and its elements need the full 64 bits just as single
    // arguments do.
    QVariant recNoList = QVariantList{qint64(5), qint64(9007199254740993)};
    int skipped = 4;
    profile.Invoke("AddRemoveGroups", recNoList, QString("VIP"), QString(), skipped);
    EXPECT_EQ(compact(channel.sent), R"([[5,9007199254740993],"VIP","",4])");
    EXPECT_EQ(recNoList.toList(), QVariantList({qint64(5), qint64(9007199254740993)}));
    EXPECT_EQ(skipped, 4);

    TdmServerUserProfileClient users(&channel);
    // A JSON value is embedded as a nested object, not as a text that contains JSON.
    QJsonValue permissions = QJsonObject{{"rights", QJsonArray{1, 2, 30}}};
    users.Invoke("GetKSPermissions", nullptr, permissions);
    EXPECT_EQ(compact(channel.sent), R"([null,{"rights":[1,2,30]}])");
    EXPECT_EQ(permissions, QJsonValue(QJsonObject{{"rights", QJsonArray{1, 2, 30}}}));
}

// Here the answers differ from the arguments, so these checks fail if the proxy leaves the
// caller's variables as they were or assigns the values in the wrong order.
TEST(TDSRemoteProxy, var_parameters_take_the_server_values_and_the_result_comes_first_in_the_answer)
{
    EchoChannel channel;
    TdmServerPaymentClient payments(&channel);
    // The false belongs to the result and the text to the var parameter. Read the other way round,
    // both would have the wrong type.
    channel.respond = [](const QString &, const QJsonArray &) { return QJsonArray{false, "Payment is posted"}; };
    QString message = "asked";
    EXPECT_FALSE(payments.Invoke<bool>("CheckVoidPayment", qint64(81), message));
    EXPECT_EQ(compact(channel.sent), R"([81,"asked"])");
    EXPECT_EQ(message, "Payment is posted");

    TdmServerInvoiceClient invoices(&channel);
    // InsertInvoice is called without a result, so both values belong to its var parameters,
    // arguments 1 and 11. 5000000000 needs more than 32 bits, so the first one has to be read as a
    // 64-bit integer.
    channel.respond = [](const QString &, const QJsonArray &) { return QJsonArray{qint64(5000000000), 1042}; };
    qint64 invoiceRecNo = -2;
    int invoiceNo = 0;
    const QDateTime issued(QDate(2026, 5, 4), QTime(9, 30));
    invoices.Invoke("InsertInvoice", invoiceRecNo, qint64(88), issued, 1, QString("ABC123"), QString(), QString(), 0,
                    QString("O"), QString("I"), invoiceNo, issued, QString("jane"), qint64(0), QString());
    EXPECT_EQ(invoiceRecNo, 5000000000);
    EXPECT_EQ(invoiceNo, 1042);

    TdmServerJEClient journal(&channel);
    channel.respond = [](const QString &, const QJsonArray &) {
        // The null in the second place is a valid answer for a date, unlike for a text or a
        // number.
        return QJsonArray{"2026-02-01T00:00:00.000", QJsonValue::Null, false};
    };
    // `from` starts invalid and gets a date, while `to` starts with a date and loses it, so both
    // directions of the null conversion are covered.
    QDateTime from, to(QDate(2000, 1, 1), QTime(0, 0));
    bool posted = true;
    journal.Invoke("checkvoidje", 3, from, to, posted);
    EXPECT_EQ(compact(channel.sent), R"([3,null,"2000-01-01T00:00:00.000",true])");
    EXPECT_EQ(from, QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    // The date that `to` held before must not survive a null answer.
    EXPECT_FALSE(to.isValid());
    EXPECT_FALSE(posted);

    // A null answer for an object leaves the caller with no object.
    TdmServerUserProfileClient users(&channel);
    channel.respond = [](const QString &, const QJsonArray &) { return QJsonArray{QJsonValue::Null}; };
    QJsonValue permissions = QJsonObject{{"rights", QJsonArray{1}}};
    users.Invoke("GetVQZPermissions", nullptr, permissions);
    EXPECT_TRUE(permissions.isNull());
}

// The text that a call sends is reused as the answer to a later call. This tests encoder and
// decoder together without fixing the codec's format in the test.
TEST(TDSRemoteProxy, datasets_and_parameter_lists_travel_as_codec_text_and_come_back_owned_by_the_caller)
{
    EchoChannel channel;
    TdmServerBankClient bank(&channel);

    DataSet places;
    createPlaces(places);
    TdmServerProfileClient profile(&channel);
    profile.Invoke("MainQueryAfterOpen", &places);
    // The test stops here if the argument is not a text, because the next line makes it the answer
    // of GetData.
    ASSERT_TRUE(channel.sent.at(0).isString());
    channel.result = channel.sent.at(0);
    // A null pointer is accepted for the parameter list and goes out as JSON null.
    std::unique_ptr<DataSet> rows = bank.Invoke<std::unique_ptr<DataSet>>("GetData", nullptr);
    EXPECT_EQ(compact(channel.sent), "[null]");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rowsOf(*rows), QStringList({"Zürich|9007199254740993", "Oslo|-2"}));

    Params params;
    params.createParam(ftLargeint, "RECNO").setAsLargeInt(9007199254740993);
    params.createParam(ftString, "CITY").setAsString("Oslo");
    // The channel still answers with the data set text, so the call succeeds. Its rows are freed
    // at once with the returned unique_ptr; just the sent parameters matter here.
    bank.Invoke<std::unique_ptr<DataSet>>("GetData", &params);
    ASSERT_TRUE(channel.sent.at(0).isString());
    // From here on the canned answer is the parameter list that was just sent, ready for
    // GetParams.
    channel.result = channel.sent.at(0);
    std::unique_ptr<Params> back = bank.Invoke<std::unique_ptr<Params>>("GetParams");
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->count(), 2);
    EXPECT_EQ(back->paramByName("RECNO").asLargeInt(), 9007199254740993);
    EXPECT_EQ(back->paramByName("CITY").asString(), "Oslo");

    // For objects a null answer is no error: the caller gets an empty pointer.
    channel.result = QJsonValue::Null;
    EXPECT_EQ(bank.Invoke<std::unique_ptr<DataSet>>("GetData", nullptr), nullptr);
    EXPECT_EQ(bank.Invoke<std::unique_ptr<Params>>("GetParams"), nullptr);
}

// Each case breaks one rule of the call and must raise an exception with exactly the given text.
TEST(TDSRemoteProxy, wrong_calls_are_refused_before_anything_is_sent)
{
    EchoChannel channel;
    TdmServerBankClient bank(&channel);
    TdmServerProfileClient profile(&channel);
    TdmServerTeskarPNRClient teskar(&channel);
    QString text;
    int whole = 0;
    // GetGLNumbers takes it for its Int64 var parameters but not for GL2Rate, which is an Integer.
    // A var parameter needs the exact type, whereas an integer passed by value may have another
    // width as long as the value fits.
    qint64 wide = 0;
    struct Case
    {
        const char *name;
        // The call is stored and runs later inside failureOf, so building the table does not
        // throw.
        std::function<void()> call;
        const char *message;
    };
    // An unknown method is reported with the proxy's class name; the other messages use the server
    // module and the method's declared spelling. Argument numbers count from 1.
    const Case cases[] = {
        {"unknown method", [&] { bank.Invoke("DeleteRecords", qint64(1)); },
         "TdmServerBankClient has no remote method DeleteRecords."},
        {"too few arguments", [&] { bank.Invoke<QString>("DecryptCCNo", qint64(1)); },
         "TdmServerBank.DecryptCCNo takes 2 arguments, not 1."},
        {"too many arguments", [&] { bank.Invoke<qint64>("GetNewRecNo", 1); },
         "TdmServerBank.GetNewRecNo takes 0 arguments, not 1."},
        {"text for a number", [&] { bank.Invoke<QString>("DeleteRecord", QString("12")); },
         "Argument 1 (recNo) of TdmServerBank.DeleteRecord must be Int64, not string."},
        {"number for a text", [&] { bank.Invoke("StartTransaction", 5); },
         "Argument 1 (ParamName) of TdmServerBank.StartTransaction must be string, not Integer."},
        {"Boolean for a number", [&] { bank.Invoke<qint64>("GetNewCheckNo", true); },
         "Argument 1 (bankNo) of TdmServerBank.GetNewCheckNo must be Int64, not Boolean."},
        {"nil for a number", [&] { bank.Invoke<qint64>("GetNewCheckNo", nullptr); },
         "Argument 1 (bankNo) of TdmServerBank.GetNewCheckNo must be Int64, not nil."},
        {"Int64 beyond an Integer",
         [&] { profile.Invoke("GetRateInfo", qint64(1), whole, whole, text, qint64(5000000000)); },
         "Argument 5 (TravelTypeNo) of TdmServerProfile.GetRateInfo: 5000000000 does not fit Integer."},
        {"Int64 beyond the country's Integer",
         [&] {
             teskar.Invoke<QString>("ParseTeskarGetReservationXmlToTidewireXml", text, text, text, text, text, text,
                                    qint64(5000000000));
         },
         "Argument 7 (countryCode) of TdmServerTeskarPNR.ParseTeskarGetReservationXmlToTidewireXml: 5000000000 does "
         "not fit Integer."},
        {"value for a var parameter",
         [&] { profile.Invoke<QString>("GetProfileProvince", qint64(1), QString("Smith")); },
         "Argument 2 (ProfileName) of TdmServerProfile.GetProfileProvince is a var parameter and needs a "
         "variable of type string."},
        {"const variable for a var parameter",
         [&] {
             // The type is right, but the server's value could not be stored in a const variable,
             // so it is refused like a temporary.
             const QString name;
             profile.Invoke<QString>("GetProfileProvince", qint64(1), name);
         },
         "Argument 2 (ProfileName) of TdmServerProfile.GetProfileProvince is a var parameter and needs a "
         "variable of type string."},
        {"wider variable for a var parameter",
         [&] { profile.Invoke("GetGLNumbers", qint64(1), wide, wide, wide, wide); },
         "Argument 4 (GL2Rate) of TdmServerProfile.GetGLNumbers is a var parameter and needs a variable of type "
         "Integer."},
        {"result of another type", [&] { bank.Invoke<QString>("GetNewRecNo"); },
         "TdmServerBank.GetNewRecNo answers Int64, not string."},
        {"narrower result", [&] { bank.Invoke<int>("GetNewRecNo"); },
         "TdmServerBank.GetNewRecNo answers Int64, not Integer."},
        {"result of a procedure", [&] { bank.Invoke<int>("UpdateCheckNo", 1, 2); },
         "TdmServerBank.UpdateCheckNo answers nothing, not Integer."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf<Exception>(c.call), QString::fromUtf8(c.message));
    }
    // This covers the wrong result types as well: they too are found before the call, so the
    // server does no work for an answer that nobody could read.
    EXPECT_EQ(channel.calls, 0);
}

// An exception thrown by the channel has to pass through Invoke with its type and text intact, and
// without touching the var variables.
TEST(TDSRemoteProxy, failures_of_the_server_and_the_channel_reach_the_caller_unchanged)
{
    EchoChannel channel;
    TdmServerNewProfileClient profiles(&channel);
    QString error = "e", warning = "w";

    channel.respond = [](const QString &, const QJsonArray &) -> QJsonArray {
        throw Exception("Profile 12 is locked by another user");
    };
    EXPECT_EQ(failureOf<Exception>([&] { profiles.Invoke("CheckDeleteProfile", qint64(12), error, warning); }),
              "Profile 12 is locked by another user");

    channel.respond = [](const QString &, const QJsonArray &) -> QJsonArray {
        throw ESocketError(104, "Connection reset by peer");
    };
    // Caught by hand instead of with failureOf, because the test also needs the derived type and
    // its error code.
    try {
        profiles.Invoke("CheckDeleteProfile", qint64(12), error, warning);
        ADD_FAILURE() << "nothing thrown";
    } catch (const ESocketError &lost) {
        EXPECT_EQ(lost.errorCode(), 104);
        EXPECT_EQ(lost.message(), "Connection reset by peer");
    }
    // Checked after both failures: neither call may have written to the variables.
    EXPECT_EQ(std::pair(error, warning), std::pair(QString("e"), QString("w")));
}

// An answer is checked as a whole before anything is stored, so a failed call leaves all var
// variables as they were.
TEST(TDSRemoteProxy, malformed_answers_raise_and_leave_the_callers_variables_alone)
{
    EchoChannel channel;
    TdmServerProfileClient profile(&channel);
    struct Case
    {
        const char *name;
        QJsonArray answer;
        const char *message;
    };
    // GetProfileProvince has a text result and one var text, so a valid answer holds exactly two
    // texts, such as `["ON", "Smith"]`.
    const Case cases[] = {
        {"a value short", {"ON"}, "The answer of TdmServerProfile.GetProfileProvince holds 1 values instead of 2."},
        {"a value over", {"ON", "Smith", 1},
         "The answer of TdmServerProfile.GetProfileProvince holds 3 values instead of 2."},
        {"number for the result", {5, "Smith"},
         "The answer of TdmServerProfile.GetProfileProvince holds no string for the result."},
        {"null for a var text", {"ON", QJsonValue::Null},
         "The answer of TdmServerProfile.GetProfileProvince holds no string for ProfileName."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The responder refers to `c`, so it has to be replaced before any call that follows the
        // loop.
        channel.respond = [&](const QString &, const QJsonArray &) { return c.answer; };
        QString name = "unchanged";
        EXPECT_EQ(failureOf<Exception>([&] { profile.Invoke<QString>("GetProfileProvince", qint64(1), name); }),
                  c.message);
        EXPECT_EQ(name, "unchanged");
    }

    qint64 gl1 = 1, gl2 = 2, branch = 4;
    int rate = 3;
    // The first two values are valid and the third is not a whole number. If values were stored as
    // they are read, gl1 and gl2 would already be 10 and 20 when GL2Rate fails.
    channel.respond = [](const QString &, const QJsonArray &) { return QJsonArray{10, 20, 2.5, 40}; };
    EXPECT_EQ(failureOf<Exception>([&] { profile.Invoke("GetGLNumbers", qint64(1), gl1, gl2, rate, branch); }),
              "The answer of TdmServerProfile.GetGLNumbers holds no Integer for GL2Rate.");
    EXPECT_EQ(std::tuple(gl1, gl2, rate, branch), std::tuple(qint64(1), qint64(2), 3, qint64(4)));

    TdmServerJEClient journal(&channel);
    channel.respond = [](const QString &, const QJsonArray &) {
        // The first value is a text, as a date should be, but not in ISO form, so it passes the
        // type check and fails when it is parsed.
        return QJsonArray{"31/01/2026", QJsonValue::Null, false};
    };
    QDateTime from, to;
    bool posted = true;
    // Just the start of the message is compared; the rest describes the parse error and is left
    // open.
    EXPECT_TRUE(failureOf<Exception>([&] { journal.Invoke("CheckVoidJE", 1, from, to, posted); })
                    .startsWith("The answer of TdmServerJE.CheckVoidJE for FromDate cannot be read: "));
    EXPECT_TRUE(posted);

    // A procedure's answer may keep an empty result slot before its var parameters.
    channel.respond = [](const QString &, const QJsonArray &) { return QJsonArray{QJsonValue::Null, 10, 20, 30, 40}; };
    profile.Invoke("GetGLNumbers", qint64(1), gl1, gl2, rate, branch);
    // The leading null is skipped, not assigned: 10 goes to the first variable and each later
    // value to the next.
    EXPECT_EQ(std::tuple(gl1, gl2, rate, branch), std::tuple(qint64(10), qint64(20), 30, qint64(40)));
}

/*
 * Fills a JsonRequestTable with the requests of three server modules, each stored under a class
 * name and a request name. AddModuleJsonRequests runs one adding function per module, and each of
 * those stores its lambdas through a short-lived ModuleRequests. No module method runs while the
 * table is filled. When a lambda is later invoked, it reads named arguments from the JSON object,
 * passes them by position to the target method and names the values that come back. A JSON name
 * must therefore match the client, and an argument's position must match the method.
 */
#include "appserver/jsonrequesttable.h"

#include "data/json/jsonutils.h"

using namespace JsonRequests;

namespace {

using Target = const JsonRequestTarget &;
using Arguments = const JsonObject &;

/// Adds the requests of one hosted class.
class ModuleRequests
{
public:
    // Keeps a reference to the table, which must outlive this helper, but copies the class name
    // into a QString. The stored lambdas don't capture the helper, so it may go once the adding is
    // done.
    ModuleRequests(JsonRequestTable &table, const char *className)
        : m_table(table)
        , m_className(QLatin1String(className))
    {
    }

    void add(const char *name, JsonRequest request) { m_table.add(m_className, name, std::move(request)); }

private:
    JsonRequestTable &m_table;
    QString m_className;
};

// Names one element of a method's answer as an integer member. A missing element, a non-number or
// a number with a fraction gives 0, because toInteger falls back to its default.
JsonMember pairInt(const char *name, const QJsonValue &value)
{
    return NewJSONPairInt(QLatin1String(name), value.toInteger());
}

// The text counterpart of pairInt: a missing element or one that is not a string gives an empty
// string, with no conversion from numbers.
JsonMember pairStr(const char *name, const QJsonValue &value)
{
    return NewJSONPairStr(QLatin1String(name), value.toString());
}

void addBankRequests(JsonRequestTable &table)
{
    ModuleRequests bank(table, "TdmServerBank");
    bank.add("GetNewCheckNo", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        return result(JsonValue(target.integer("GetNewCheckNo", {number(arguments, "bankNo")})));
    });
    bank.add("UpdateCheckNo", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        // The method's answer is dropped and nullopt returned, since this request has no values of
        // its own to give.
        target.call("UpdateCheckNo", {number(arguments, "bankNo"), number(arguments, "checkNo")});
        return std::nullopt;
    });
}

void addProfileRequests(JsonRequestTable &table)
{
    ModuleRequests profile(table, "TdmServerProfile");
    profile.add("CheckInterfaceID", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        return result(JsonValue(target.boolean(
            "CheckInterfaceID",
            {text(arguments, "ID"), text(arguments, "ProfileType"), number(arguments, "ProfileNo")})));
    });
    profile.add("FindProfileByID", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        const qint64 found = target.integer("FindProfileByID", {text(arguments, "ID"), text(arguments, "ProfileType"),
                                                                flag(arguments, "IsAirlineProfile")});
        // The member is "Result" with a capital here, while GetProfileProvince answers "result";
        // JSON names are case-sensitive, so the spelling is part of what a client relies on.
        return pairs({NewJSONPairInt(QStringLiteral("Result"), found)});
    });
    profile.add("GetRateInfo", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        // The two zeros and the empty string hold the places of values the method gives back. The
        // answer carries just those, in order, without the inputs: the second argument returns as
        // element 0, the fourth as element 2.
        const QJsonArray answer = target.call(
            "GetRateInfo", {number(arguments, "ProfileNo"), 0, 0, QString(), number(arguments, "TravelTypeNo")});
        return pairs({pairInt("Rate1", answer.at(0)), pairInt("Rate2", answer.at(1)),
                      pairStr("InterfaceId", answer.at(2))});
    });
    profile.add("GetBankNumbers", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        return result(JsonValue(
            target.text("GetBankNumbers", {number(arguments, "ProfileNo"), number(arguments, "InvoiceNo")})));
    });
    profile.add("GetCCNumbers", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        return result(JsonValue(
            target.text("GetCCNumbers", {number(arguments, "ProfileNo"), number(arguments, "InvoiceNo")})));
    });
    profile.add("GetGLNumbers", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        // Four zeros hold the places of the four values read back below as elements 0 to 3.
        const QJsonArray answer = target.call("GetGLNumbers", {number(arguments, "ProfileNo"), 0, 0, 0, 0});
        return pairs({pairInt("GL1", answer.at(0)), pairInt("GL2", answer.at(1)), pairInt("GL2Rate", answer.at(2)),
                      pairInt("GLBranchNo", answer.at(3))});
    });
    profile.add("GetUnappliedBalance", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        return pairs({NewJSONPairInt(QStringLiteral("Result"),
                                     target.integer("GetUnappliedBalance", {number(arguments, "ProfileNo")}))});
    });
    profile.add("GetProfileProvince", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        // Here the function's own return value comes first, as element 0, so the value for the one
        // placeholder, the name, moves to element 1.
        const QJsonArray answer = target.call("GetProfileProvince", {number(arguments, "ProfileNo"), QString()});
        return pairs({pairStr("result", answer.at(0)), pairStr("ProfileName", answer.at(1))});
    });
    profile.add("ProfileHasClientAgents", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        return result(JsonValue(target.boolean("ProfileHasClientAgents", {number(arguments, "ProfileNo")})));
    });
    profile.add("GetAgentRateInfo", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        // Three inputs are followed by nine placeholders, eight zeros and a string, which come
        // back as elements 0 to 8. Adding or removing a placeholder shifts the indexes after it,
        // and a wrong index shows up as 0 or empty text rather than as an error.
        const QJsonArray answer =
            target.call("GetAgentRateInfo", {number(arguments, "AgentNo"), text(arguments, "AgentType"),
                                             number(arguments, "TrTyp"), 0, 0, 0, 0, 0, 0, 0, 0, QString()});
        return pairs({pairInt("Rate", answer.at(0)), pairInt("Amount", answer.at(1)),
                      pairInt("ProfileInsideRate", answer.at(2)), pairInt("ProfileOutsideRate", answer.at(3)),
                      pairInt("TTInsideRate", answer.at(4)), pairInt("TTOutsideRate", answer.at(5)),
                      pairInt("TTInsideAmt", answer.at(6)), pairInt("TTOutsideAmt", answer.at(7)),
                      pairStr("InterfaceID", answer.at(8))});
    });
}

void addUserProfileRequests(JsonRequestTable &table)
{
    ModuleRequests users(table, "TdmServerUserProfile");
    // Shared by the requests that answer a single text under "Value". The lambdas capture it by
    // copy because they outlive this function's locals.
    const auto valueAnswer = [](const QString &value) {
        return pairs({NewJSONPairStr(QStringLiteral("Value"), value)});
    };
    users.add("CheckPasswordStrength", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        target.call("CheckPasswordStrength",
                    {text(arguments, "LoginName"), text(arguments, "password"), number(arguments, "Strength")});
        return std::nullopt;
    });
    users.add("ValidatePassword", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        target.call("ValidatePassword", {number(arguments, "UserProfileNo"), text(arguments, "NewPassword")});
        return std::nullopt;
    });
    users.add("GeneratePassword", [valueAnswer](Target target, Arguments) -> std::optional<JsonObject> {
        return valueAnswer(target.text("GeneratePassword"));
    });
    // The reset expires the new password, as a reset from the desktop does.
    users.add("ResetPassword", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        // The new password goes before the user name. Both are text, so the compiler would not
        // notice them swapped.
        target.call("ResetPassword", {text(arguments, "NewPassword"), text(arguments, "username"), true, false});
        return std::nullopt;
    });
    users.add("GetUserList", [valueAnswer](Target target, Arguments arguments) -> std::optional<JsonObject> {
        return valueAnswer(target.text("GetUserList", {flag(arguments, "IncludeDisabled")}));
    });
}

} // namespace

// Entry point of these registrations; the three calls use different class names, so their order
// does not matter.
void AddModuleJsonRequests(JsonRequestTable &table)
{
    addBankRequests(table);
    addProfileRequests(table);
    addUserProfileRequests(table);
}

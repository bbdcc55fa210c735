#pragma once

#include "data/json/jsonutils.h"
#include "platform/exception.h"
#include "remote/restform.h"

#include "client/testhttpserver.h"

#include <QString>

#include <optional>

/// The request name of a JSON call: the part of "<module>.<request>" after the last dot.
inline QString dispatchedRequestName(const HttpTestRequest &request)
{
    const QString target = QString::fromUtf8(request.target);
    return target.mid(target.lastIndexOf(u'.') + 1);
}

/**
 * The host's side of a client module's JSON path in tests: the request with its
 * named arguments goes to `module`'s dispatcher (`InvokeRESTMethod`), in process,
 * and its answer, a refusal or an unknown request comes back as the JSON path's envelope.
 */
template <typename Module>
HttpTestResponse answerThroughDispatcher(Module &module, const HttpTestRequest &request)
{
    JsonObject reply;
    try {
        QByteArray body = request.body;
        // The client's requests end their text with a terminating zero.
        while (body.endsWith('\0'))
            body.chop(1);
        const JsonObject params = ParseJSONObject(QString::fromUtf8(body));
        QString resultName;
        bool handled = false;
        const std::optional<JsonObject> pairs =
            module.InvokeRESTMethod(dispatchedRequestName(request), params, resultName, handled);
        reply = handled ? RESTEnvelope(RESTResultCode::Success, {}, pairs.value_or(JsonObject()))
                        : RESTEnvelope(RESTResultCode::NoSuchMethod, QStringLiteral("no such request"));
    } catch (const std::exception &error) {
        reply = RESTEnvelope(RESTResultCode::CallFailed, messageOf(error));
    }
    HttpTestResponse response;
    response.headers = {{"Content-Type", "application/json"}};
    response.body = reply.toJson().toUtf8();
    return response;
}

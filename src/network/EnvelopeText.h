#pragma once
// The envelope's JSON form. Only the records files include this; each instantiates
// OperationRecords for its operations, so the channels above never compile the JSON library.
#include "engine/services/Json.h"
#include "network/Envelope.h"

namespace Orvane::Network {

template <class RequestDataT, class ResponseDataT>
std::optional<typename OperationRecords<RequestDataT, ResponseDataT>::ServerResponse>
OperationRecords<RequestDataT, ResponseDataT>::Response(std::string_view serverResponse) {
    ServerResponse response;
    if (!engine::Json::FromText(serverResponse, response, engine::Json::AnswerLimits)) return std::nullopt;
    return response;
}

template <class RequestDataT, class ResponseDataT>
std::string OperationRecords<RequestDataT, ResponseDataT>::Write(const char* targetURI, RequestData data) {
    RequestBodies body;
    body.targetURI = targetURI;
    body.responseURI = "/1";
    body.data.push_back(std::move(data));
    ServerRequest request;
    request.bodies.push_back(std::move(body));
    return engine::Json::ToText(request);
}

}  // namespace Orvane::Network

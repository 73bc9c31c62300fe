#pragma once
// The request and answer envelope every gateway operation shares. An operation's record class
// derives from OperationRecords with its own data records. Its JSON form is in EnvelopeText.h,
// which only the records files include: they instantiate it for their operations.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Network {

/// A record with no fields (the envelope headers).
struct NoFields {
    template <class V>
    void Fields(V&) {}
};

template <class RequestDataT, class ResponseDataT>
class OperationRecords {
public:
    using RequestData = RequestDataT;
    using ResponseData = ResponseDataT;

    struct RequestHeaders : NoFields {};

    struct RequestBodies {
        std::optional<std::string> targetURI;
        std::optional<std::string> responseURI;
        std::vector<RequestData> data;

        template <class V>
        void Fields(V& v) {
            v("targetURI", targetURI);
            v("responseURI", responseURI);
            v("data", data);
        }
    };

    struct ServerRequest {
        int32_t version = 3;
        std::vector<RequestHeaders> headers;
        std::vector<RequestBodies> bodies;

        template <class V>
        void Fields(V& v) {
            v("version", version);
            v("headers", headers);
            v("bodies", bodies);
        }
    };

    struct ResponseHeaders : NoFields {};

    struct ResponseBodies {
        std::vector<ResponseData> data;

        template <class V>
        void Fields(V& v) {
            v("data", data);
        }
    };

    struct ServerResponse {
        int32_t version = 0;
        std::vector<ResponseHeaders> headers;
        std::vector<ResponseBodies> bodies;

        template <class V>
        void Fields(V& v) {
            v("version", version);
            v("headers", headers);
            v("bodies", bodies);
        }
    };

    /// The answer text as an envelope; nothing when it is not a JSON object.
    static std::optional<ServerResponse> Response(std::string_view serverResponse);

    /// The one record that is read of an answer: the first data of the first body.
    static const ResponseData* FirstData(const ServerResponse& response) {
        if (response.bodies.empty() || response.bodies.front().data.empty()) return nullptr;
        return &response.bodies.front().data.front();
    }

protected:
    /// The whole request: one body addressed to the operation, holding one data record.
    static std::string Write(const char* targetURI, RequestData data);
};

}  // namespace Orvane::Network

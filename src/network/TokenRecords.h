/*
 * Describes the requests and answers of the token operations and ties each pair to its operation.
 * Every record defined here lists its members in Fields, which hands a visitor the key and a
 * reference to each member, so one listing can serve both reading and writing. The operation
 * classes derive from OperationRecords with a request and a response type, add the targetURI, and
 * offer a static Request that fills the request record. Requests are filled by position, so
 * reordering a record's members changes which value lands under which key.
 */
#pragma once
// Record classes of the token service's operations.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "network/CommonData.h"
#include "network/Envelope.h"
#include "network/data/Credentials.h"

namespace Orvane::Network {

namespace TokenData {

using CommonData::StatusOnly;
using CommonData::TokenOnly;

// Shared by getStatus and killToken; the service code compares tokenStatus with a different error
// word for each.
struct TokenStatus {
    OptionalText tokenStatus;
    template <class V>
    void Fields(V& v) {
        v("tokenStatus", tokenStatus);
    }
};

struct LoginRequest {
    OptionalText token;
    OptionalText login;
    OptionalText password;
    bool loginOnWeb = false;
    template <class V>
    void Fields(V& v) {
        v("token", token);
        // The key is "login", but the value comes from Credentials::user.
        v("login", login);
        v("password", password);
        v("loginOnWeb", loginOnWeb);
    }
};

struct CreateTokenRequest {
    OptionalText appUuid;
    // Token_CreateToken::Request sends all three flags as false; its callers can't set them.
    bool posterEnabled = false;
    bool closeButtonEnabled = false;
    bool controllerEnabled = false;
    template <class V>
    void Fields(V& v) {
        v("appUuid", appUuid);
        v("posterEnabled", posterEnabled);
        v("closeButtonEnabled", closeButtonEnabled);
        v("controllerEnabled", controllerEnabled);
    }
};

struct ResponseFlashvars {
    // Token::CreateToken reads an absent token as an unknown application, so this has to stay
    // optional.
    OptionalText token;
    int32_t sessionTicket = 0;
    template <class V>
    void Fields(V& v) {
        v("token", token);
        v("sessionTicket", sessionTicket);
    }
};

struct CreateTokenResponse {
    ResponseFlashvars flashvars;
    template <class V>
    void Fields(V& v) {
        // A nested record: the visitor has to handle a type that has its own Fields.
        v("flashvars", flashvars);
    }
};

struct CreateSwitchUserTokenRequest {
    OptionalText token;
    int32_t secret = 0;
    template <class V>
    void Fields(V& v) {
        v("token", token);
        v("secret", secret);
    }
};

struct ResponseSwitchUserToken {
    OptionalText login;
    int32_t userId = 0;
    // The switch-user token, not the gateway token that requests carry in their own token field.
    OptionalText token;
    template <class V>
    void Fields(V& v) {
        v("login", login);
        v("userId", userId);
        v("token", token);
    }
};

struct CreateSwitchUserTokenResponse {
    OptionalText status;
    // Held by value, so it can be read without a check; until filled, its token is absent and its
    // userId is 0.
    ResponseSwitchUserToken switchUserToken;
    template <class V>
    void Fields(V& v) {
        v("status", status);
        v("switchUserToken", switchUserToken);
    }
};

struct ApplySwitchUserTokenRequest {
    OptionalText token;
    // Two texts of the same type stand side by side, so swapping them in the positional list would
    // compile unnoticed.
    OptionalText switchUserToken;
    int32_t clientIdHash = 0;
    template <class V>
    void Fields(V& v) {
        v("token", token);
        v("switchUserToken", switchUserToken);
        v("clientIdHash", clientIdHash);
    }
};

struct UpdateSwitchUserTokensRequest {
    OptionalText token;
    int32_t clientIdHash = 0;
    // Comes after clientIdHash, whereas ApplySwitchUserTokenRequest has its switch-user token
    // before it.
    std::vector<std::string> switchUserTokens;
    template <class V>
    void Fields(V& v) {
        v("token", token);
        v("clientIdHash", clientIdHash);
        v("switchUserTokens", switchUserTokens);
    }
};

struct UpdateSwitchUserTokensResponse {
    OptionalText status;
    // Carries state words, not tokens: each is compared with "ok" to give one flag.
    std::vector<std::string> switchUserTokens;
    template <class V>
    void Fields(V& v) {
        v("status", status);
        v("switchUserTokens", switchUserTokens);
    }
};

}  // namespace TokenData

class Token_Login : public OperationRecords<TokenData::LoginRequest, TokenData::StatusOnly> {
public:
    static constexpr const char* targetURI = "login";
    static std::string Request(const OptionalText& token, const Data::Credentials& credentials, bool loginOnWeb);
};

class Token_CreateToken : public OperationRecords<TokenData::CreateTokenRequest, TokenData::CreateTokenResponse> {
public:
    static constexpr const char* targetURI = "createToken";
    using ResponseFlashvars = TokenData::ResponseFlashvars;
    static std::string Request(const OptionalText& uuid);
};

class Token_GetStatus : public OperationRecords<TokenData::TokenOnly, TokenData::TokenStatus> {
public:
    static constexpr const char* targetURI = "getStatus";
    static std::string Request(const OptionalText& token);
};

// Has the same base as Token_GetStatus, so only targetURI and Request tell the two apart.
class Token_KillToken : public OperationRecords<TokenData::TokenOnly, TokenData::TokenStatus> {
public:
    static constexpr const char* targetURI = "killToken";
    static std::string Request(const OptionalText& token);
};

class Token_CreateSwitchUserToken
    : public OperationRecords<TokenData::CreateSwitchUserTokenRequest, TokenData::CreateSwitchUserTokenResponse> {
public:
    static constexpr const char* targetURI = "createSwitchUserToken";
    using ResponseSwitchUserToken = TokenData::ResponseSwitchUserToken;
    static std::string Request(int32_t secret, const OptionalText& token);
};

class Token_ApplySwitchUserToken
    : public OperationRecords<TokenData::ApplySwitchUserTokenRequest, TokenData::StatusOnly> {
public:
    static constexpr const char* targetURI = "applySwitchUserToken";
    static std::string Request(int32_t clientIdHash, const OptionalText& switchUserToken, const OptionalText& token);
};

class Token_UpdateSwitchUserTokens
    : public OperationRecords<TokenData::UpdateSwitchUserTokensRequest, TokenData::UpdateSwitchUserTokensResponse> {
public:
    static constexpr const char* targetURI = "updateSwitchUserTokens";
    // The gateway token is the last parameter here but the first member of the request record.
    static std::string Request(int32_t clientIdHash, const std::vector<std::string>& switchUserTokens,
                               const OptionalText& token);
};

}  // namespace Orvane::Network

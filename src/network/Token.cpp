/*
 * Runs the token service's operations by handing Run two things: a lambda that builds the request
 * text and a set of rules for the answer. Among the rules set here, errorStatus returns a text
 * when the answer counts as an error and nullopt otherwise, onOk copies answer fields into the
 * event response, and onFailure clears stored state. The static members of RestAPI are shared
 * between the operations, so what one call stores there outlives it. The templates in the unnamed
 * namespace hold the rules that several operations have in common.
 */
#include "network/Token.h"

#include "network/RestAPI.h"
#include "network/TokenRecords.h"
#include "network/events/TokenEvents.h"

namespace Orvane::Network {

using namespace Events;

// The credentials are copied into onOk as well as into the request lambda, because RestAPI keeps
// them once the sign-in succeeds. The failure handler ignores its status argument, so a network or
// HTTP error also marks the user as signed out and drops the stored credentials.
void Token::Login(const Data::Credentials& credentials, const OptionalText& token, bool loginOnWeb) {
    OperationRules<Token_LoginEvent, Token_Login> rules;
    rules.name = "Token.Login";
    rules.errorStatus = [](const Token_Login::ResponseData& data) -> std::optional<std::string> {
        // The match is case-sensitive, and an absent status equals neither word, so it isn't an
        // error here.
        if (data.status == "fail" || data.status == "ERROR") return data.status;
        return std::nullopt;
    };
    rules.onOk = [credentials](const Token_Login::ResponseData& data, const std::string&, auto& response) {
        RestAPI::UserLogged = true;
        RestAPI::Credentials = credentials;
        response.status = data.status;
    };
    rules.onFailure = [](EventStatus) {
        RestAPI::UserLogged = false;
        RestAPI::Credentials.reset();
    };
    // Capturing by value copies the reference parameters, so the lambda doesn't depend on the
    // caller's objects when it runs.
    Run([=] { return Token_Login::Request(token, credentials, loginOnWeb); }, std::move(rules));
}

void Token::CreateToken(const OptionalText& uuid) {
    OperationRules<Token_CreateTokenEvent, Token_CreateToken> rules;
    rules.name = "Token.CreateToken";
    rules.errorStatus = [](const Token_CreateToken::ResponseData& data) -> std::optional<std::string> {
        // The answer has no status field, so a missing token is the sign of failure; a present but
        // empty one passes.
        if (!data.flashvars.token) return "Application with given UUID not found!";
        return std::nullopt;
    };
    rules.onOk = [](const Token_CreateToken::ResponseData& data, const std::string&, auto& response) {
        RestAPI::Token = data.flashvars.token;
        RestAPI::SessionTicket = data.flashvars.sessionTicket;
        response.status = "";
        response.token = data.flashvars.token;
        response.sessionTicket = data.flashvars.sessionTicket;
    };
    // Network and HTTP errors leave the token as it was.
    rules.onFailure = [](EventStatus status) {
        if (status == EventStatus::Error) RestAPI::Token.reset();
    };
    Run([=] { return Token_CreateToken::Request(uuid); }, std::move(rules));
}

namespace {

// GetStatus and KillToken: the token status is the outcome; the error word kills the token.
template <class Channel, class Record>
OperationRules<Channel, Record> TokenStatusRules(std::string name, std::string errorWord) {
    // The error word is captured by value because the rules outlive this function's parameters.
    // GetStatus passes "dead": a tokenStatus of "dead" is returned as the error text, while any
    // other value, even an absent one, gives nullopt and is left for onOk to copy.
    OperationRules<Channel, Record> rules;
    rules.name = std::move(name);
    rules.errorStatus = [errorWord](const typename Record::ResponseData& data) -> std::optional<std::string> {
        if (data.tokenStatus == errorWord) return data.tokenStatus;
        return std::nullopt;
    };
    rules.onOk = [](const typename Record::ResponseData& data, const std::string&, auto& response) {
        response.status = data.tokenStatus;
    };
    rules.onFailure = [](EventStatus status) {
        if (status == EventStatus::Error) RestAPI::Token.reset();
    };
    return rules;
}

// The switch-user operations: any failure forgets this device's switch-user token.
template <class Channel, class Record>
OperationRules<Channel, Record> SwitchUserRules(std::string name) {
    auto rules = StatusRules<Channel, Record>(std::move(name));
    // Must come after StatusRules, since it replaces whatever failure handler those rules carry.
    rules.onFailure = [](EventStatus) { RestAPI::SwitchUserToken.reset(); };
    return rules;
}

}  // namespace

void Token::GetStatus(const OptionalText& token) {
    Run([=] { return Token_GetStatus::Request(token); },
        TokenStatusRules<Token_GetStatusEvent, Token_GetStatus>("Token.GetStatus", "dead"));
}

void Token::KillToken(const OptionalText& token) {
    auto rules = TokenStatusRules<Token_KillTokenEvent, Token_KillToken>("Token.KillToken", "noaction");
    rules.networkErrorStatus = "Netrown error";
    Run([=] { return Token_KillToken::Request(token); }, std::move(rules));
}

void Token::CreateSwitchUserToken(int32_t secret, const OptionalText& token) {
    auto rules = SwitchUserRules<Token_CreateSwitchUserTokenEvent, Token_CreateSwitchUserToken>(
        "Token.CreateSwitchUserToken");
    rules.onOk = [](const Token_CreateSwitchUserToken::ResponseData& data, const std::string&, auto& response) {
        // The nested token is both kept in RestAPI and passed to listeners; the rest of the answer
        // goes only to the response.
        RestAPI::SwitchUserToken = data.switchUserToken.token;
        response.status = data.status;
        response.login = data.switchUserToken.login;
        response.userId = data.switchUserToken.userId;
        response.switchUserToken = data.switchUserToken.token;
    };
    Run([=] { return Token_CreateSwitchUserToken::Request(secret, token); }, std::move(rules));
}

void Token::ApplySwitchUserToken(int32_t clientIdHash, const OptionalText& switchUserToken, const OptionalText& token) {
    Run([=] { return Token_ApplySwitchUserToken::Request(clientIdHash, switchUserToken, token); },
        SwitchUserRules<Token_ApplySwitchUserTokenEvent, Token_ApplySwitchUserToken>("Token.ApplySwitchUserToken"));
}

void Token::UpdateSwitchUserToken(int32_t clientIdHash, const std::vector<std::string>& switchUserTokens,
                                  const OptionalText& token) {
    auto rules = SwitchUserRules<Token_UpdateSwitchUserTokensEvent, Token_UpdateSwitchUserTokens>(
        "Token.UpdateSwitchUserToken");
    // A success leaves RestAPI::SwitchUserToken alone; listeners get flags in place of the
    // answer's words.
    rules.onOk = [](const Token_UpdateSwitchUserTokens::ResponseData& data, const std::string&, auto& response) {
        response.status = data.status;
        response.switchUserTokensValid = TranslateTokensState(data.switchUserTokens);
    };
    Run([=] { return Token_UpdateSwitchUserTokens::Request(clientIdHash, switchUserTokens, token); }, std::move(rules));
}

// Keeps order and length, so each flag belongs to the entry at the same index: {"ok", "expired",
// "ok"} gives {true, false, true}, and an empty list gives an empty result.
std::vector<bool> Token::TranslateTokensState(const std::vector<std::string>& stateString) {
    std::vector<bool> valid;
    valid.reserve(stateString.size());
    for (const std::string& entry : stateString) valid.push_back(entry == "ok");
    return valid;
}

}  // namespace Orvane::Network

/*
 * Builds the request text of each token operation by passing its targetURI and a braced list of
 * values to Write. The values fill the request record by position, so their order has to follow
 * the member order in the header, not the parameter order here. The explicit instantiations at the
 * end provide the OperationRecords code for each pair of request and response types.
 */
#include "network/TokenRecords.h"

#include "network/EnvelopeText.h"

namespace Orvane::Network {

std::string Token_Login::Request(const OptionalText& token, const Data::Credentials& credentials, bool loginOnWeb) {
    // User and password have the same type, so swapping them would still compile.
    return Write(targetURI, {token, credentials.user, credentials.password, loginOnWeb});
}

// The three flags are posterEnabled, closeButtonEnabled and controllerEnabled, in that order.
std::string Token_CreateToken::Request(const OptionalText& uuid) { return Write(targetURI, {uuid, false, false, false}); }

std::string Token_GetStatus::Request(const OptionalText& token) { return Write(targetURI, {token}); }

std::string Token_KillToken::Request(const OptionalText& token) { return Write(targetURI, {token}); }

std::string Token_CreateSwitchUserToken::Request(int32_t secret, const OptionalText& token) {
    return Write(targetURI, {token, secret});
}

std::string Token_ApplySwitchUserToken::Request(int32_t clientIdHash, const OptionalText& switchUserToken,
                                                const OptionalText& token) {
    return Write(targetURI, {token, switchUserToken, clientIdHash});
}

std::string Token_UpdateSwitchUserTokens::Request(int32_t clientIdHash, const std::vector<std::string>& switchUserTokens,
                                                  const OptionalText& token) {
    return Write(targetURI, {token, clientIdHash, switchUserTokens});
}

// The envelope of each operation above.
template class OperationRecords<TokenData::LoginRequest, TokenData::StatusOnly>;
template class OperationRecords<TokenData::CreateTokenRequest, TokenData::CreateTokenResponse>;
// One line serves both GetStatus and KillToken, which share this base; instantiating it twice
// isn't allowed.
template class OperationRecords<TokenData::TokenOnly, TokenData::TokenStatus>;
template class OperationRecords<TokenData::CreateSwitchUserTokenRequest, TokenData::CreateSwitchUserTokenResponse>;
template class OperationRecords<TokenData::ApplySwitchUserTokenRequest, TokenData::StatusOnly>;
template class OperationRecords<TokenData::UpdateSwitchUserTokensRequest, TokenData::UpdateSwitchUserTokensResponse>;

}  // namespace Orvane::Network

/*
 * Requests the application's configuration and spreads the answer over two places: the shared
 * RestAPI values and the event's response. StatusRules supplies the handling of the answer, onOk
 * adds what is special to this operation, and Run takes both the request builder and the rules.
 */
#include "network/AppConfig.h"

#include "core/BooleanText.h"
#include "network/AppConfigRecords.h"
#include "network/RestAPI.h"
#include "network/events/AppConfigEvents.h"

namespace Orvane::Network {

using Events::AppConfig_GetAppConfigEvent;

void AppConfig::GetAppConfig(const OptionalText& token) {
    auto rules = StatusRules<AppConfig_GetAppConfigEvent, AppConfig_GetAppConfig>("AppConfig.GetAppConfig");
    rules.onOk = [](const AppConfig_GetAppConfig::ResponseData& data, const std::string& body,
                    AppConfig_GetAppConfigEvent::Response& response) {
        RestAPI::SessionTicket = data.flashvars.sessionTicket;
        // The body is kept as received, so the full text stays available beyond the fields copied
        // below.
        RestAPI::ConfigJson = body;
        // An absent nick is not an empty one: it still replaces the signed-in user.
        const bool emptyNick = data.player.nick && data.player.nick->empty();
        // An empty nick leaves the present Credentials alone, while an absent one replaces them
        // with credentials that have no nick.
        if (!emptyNick) RestAPI::Credentials = Data::Credentials(data.player.nick, std::nullopt);

        response.status = data.status;
        response.config = body;
        response.urnServiceUrl = data.integrativeContainer.urnServiceUrl;
        response.appUrnPath = data.runtime.appUrnPath;
        response.token = data.flashvars.token;
        response.sessionTicket = data.flashvars.sessionTicket;
        response.applicationName = data.application.name;
        response.deploymentType = data.application.deploymentType;
        response.applicationVersion = data.application.version;
        response.saveStateEnabled = data.application.saveStateEnabled;
        response.saveScoreEnabled = data.application.saveScoreEnabled;
        response.saveStateMaxSlots = data.application.saveStateMaxSlots;
        response.playerName = data.player.nick.value_or("");
        response.playerGender = data.player.gender.value_or("");
        response.playerLogged = false;
        // The flag arrives as optional text: when absent the player counts as not logged in, and
        // text that cannot be read as a boolean rejects the answer.
        if (data.player.logged) {
            const std::optional<bool> logged = Core::ParseBooleanText(*data.player.logged);
            if (!logged) throw UnreadableAnswer("player.logged is neither true nor false");
            response.playerLogged = *logged;
        }
        response.playerId = data.player.id;
    };
    // Captures by value, so the request builder holds its own copy of the token and does not
    // depend on the caller's.
    Run([=] { return AppConfig_GetAppConfig::Request(token); }, std::move(rules));
}

}  // namespace Orvane::Network

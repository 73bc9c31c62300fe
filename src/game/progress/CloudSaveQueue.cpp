/*
 * Carries the signed-in player's record to the cloud slot and keeps trying after failures. Save
 * and Remove set pending, write it to the device and call Send, which copies it to inFlight and
 * starts one exchange. The answer reaches Settle, which clears the pending record, sends newer
 * progress or schedules a retry. If the slot has not been read, Send has it read first, and
 * SlotRead takes the result, merges and sends. Retry pause and watchdog share the object's timer,
 * so setting one cancels the other.
 */
#include "game/progress/CloudSaveQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/services/Json.h"
#include "engine/services/Services.h"
#include "examples/ExamplesRestAPI.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/ServerCommunication.h"
#include "network/RestAPI.h"

using Orvane::Network::RestAPI;
using Orvane::Network::Events::AppState_RemoveAppStateEvent;
using Orvane::Network::Events::AppState_SaveAppStateEvent;
using Orvane::Network::Events::EventStatus;

namespace {

// The exerciser beside the save manager carries the slot's save and removal, with their log lines.
Game::ExamplesRestAPI& ExerciserOn(engine::GameObject& object) {
    if (auto* exerciser = object.GetComponent<Game::ExamplesRestAPI>()) return *exerciser;
    return object.AddComponent<Game::ExamplesRestAPI>();
}

// The pending records of every player this device keeps something for, by owner.
engine::Json::Value PendingFile() {
    std::optional<std::string> text = engine::Services::Data().ReadText(CloudSaveQueue::PendingFileName);
    if (!text) return engine::Json::Value::object();
    engine::Json::Parsed<engine::Json::Value> json = engine::Json::Parse(*text, engine::Json::FileLimits);
    if (!json || !json->is_object()) {
        engine::Log::Error("The cloud saves kept on this device cannot be read; they are left as they are");
        return engine::Json::Value::object();
    }
    return *json;
}

}  // namespace

CloudSaveQueue& CloudSaveQueue::Of(GameDataManager& manager) {
    if (auto* queue = manager.gameObject.GetComponent<CloudSaveQueue>()) return *queue;
    return manager.gameObject.AddComponent<CloudSaveQueue>();
}

void CloudSaveQueue::OnDestroy() { StopListening(); }

void CloudSaveQueue::AdoptSignedInPlayer() {
    const std::string owner = ServerCommunication::SignedInOwner();
    // For the same player this returns early and keeps the queue's state and timer. For another
    // player SwitchOwner has already emptied the model, which the record read below then fills.
    if (!GameData::SwitchOwner(owner)) return;
    slotRead = false;
    failedAttempts = 0;
    CancelInvoke();
    pending = ReadFromDevice(owner);
    // A waiting removal carries no state, so the model stays empty.
    if (pending && !pending->remove) GameData::LoadSavableDataFromJsonString(pending->state);
    if (pending) engine::Log::Info("Progress kept on this device for the signed-in player waits for the cloud slot");
}

void CloudSaveQueue::SlotRead(const std::optional<std::string>& slotState) {
    readingSlot = false;
    if (slotState) {
        slotRead = true;
        // After a reset the slot's old levels must stay out, and an empty slot has nothing to add.
        // Otherwise both sides are joined: levels 0 and 2 finished here and level 1 in the slot
        // give 0, 1 and 2. The device copy is renewed before anything is sent.
        if (pending && !pending->replace && !slotState->empty()) {
            pending->state = GameData::MergedRecords(pending->state, *slotState);
            KeepOnDevice();
        }
    }
    if (!pending || inFlight) return;  // an exchange under way decides what comes next
    CancelInvoke();
    if (slotState) {
        Send();
    } else {
        ScheduleRetry();
    }
}

void CloudSaveQueue::Save() {
    const std::string owner = ServerCommunication::SignedInOwner();
    // A save made before a reset is acknowledged inherits replace, or a slot read would merge the
    // old levels back in: after a reset and a finished level 0, only level 0 may be written.
    // Another player's reset does not carry over.
    const bool replace = pending && pending->owner == owner && pending->replace;
    pending = Pending{owner, GameData::SavedDataAsJson(), false, replace};
    KeepOnDevice();
    Send();
}

void CloudSaveQueue::Remove() {
    // Setting replace as well lets Send go ahead without reading the slot, whose content is to be
    // dropped anyway.
    pending = Pending{ServerCommunication::SignedInOwner(), std::string(), true, true};
    KeepOnDevice();
    Send();
}

void CloudSaveQueue::Send() {
    if (!pending || inFlight) return;  // one exchange at a time; its answer sends what came since
    // The owner check keeps one player's record out of another's slot. No retry is scheduled here;
    // the record stays pending until something calls Send again.
    if (!RestAPI::UserLogged || ServerCommunication::SignedInOwner() != pending->owner) return;
    if (!slotRead && !pending->replace) {
        ReadSlotAgain();
        return;
    }
    if (!RestAPI::AppStateService()) {
        ScheduleRetry();
        return;
    }
    // A copy, so that Save may change pending during the exchange and Settle can still tell what
    // was sent.
    inFlight = pending;
    // The watchdog is set before the request goes out, so even an immediate answer finds it and
    // cancels it in Settle. Set afterwards, it would later report a finished exchange as lost.
    WatchTheExchange();
    Game::ExamplesRestAPI& exerciser = ExerciserOn(gameObject);
    if (pending->remove) {
        AppState_RemoveAppStateEvent::AddEventListener(
            AppState_RemoveAppStateEvent::Type::RemoveAppState,
            AppState_RemoveAppStateEvent::ListenerType::Of(this, &CloudSaveQueue::RemoveAnswered));
        exerciser.RemoveAppState(ServerCommunication::slotNumber, RestAPI::Token);
    } else {
        AppState_SaveAppStateEvent::AddEventListener(
            AppState_SaveAppStateEvent::Type::SaveAppState,
            AppState_SaveAppStateEvent::ListenerType::Of(this, &CloudSaveQueue::SaveAnswered));
        exerciser.SaveAppState(ServerCommunication::slotNumber, ServerCommunication::metaData,
                               ServerCommunication::stateName, pending->state, RestAPI::Token);
    }
}

void CloudSaveQueue::ReadSlotAgain() {
    if (readingSlot) return;
    readingSlot = true;
    WatchTheExchange();
    // The callback may come after this object is gone, so it holds a Ref and tests it.
    engine::Ref<CloudSaveQueue> self = this;
    ServerCommunication::LoadSerializedProgress([self](const std::optional<std::string>& state) {
        if (self) ServerCommunication::TakeIntoTheModel(state);
    });
}

void CloudSaveQueue::SaveAnswered(const AppState_SaveAppStateEvent::Response& response) {
    Settle(response.eventStatus == EventStatus::Ok);
}

void CloudSaveQueue::RemoveAnswered(const AppState_RemoveAppStateEvent::Response& response) {
    Settle(response.eventStatus == EventStatus::Ok);
}

void CloudSaveQueue::Settle(bool acknowledged) {
    CancelInvoke();
    StopListening();
    std::optional<Pending> sent = std::move(inFlight);
    // Send refuses to start while inFlight is set, so it is emptied before either a retry or a
    // follow-up.
    inFlight.reset();
    if (!acknowledged) {
        ScheduleRetry();
        return;
    }
    failedAttempts = 0;
    // If level 3 was finished and saved during the exchange, pending no longer equals what was
    // sent: the device copy stays and Send carries the newer text. replace is not compared, since
    // it does not change what was written.
    const bool sameRecord = pending && sent && pending->owner == sent->owner && pending->state == sent->state &&
                            pending->remove == sent->remove;
    if (sameRecord) {
        if (sent->remove) slotRead = true;  // the slot is now known to be empty
        pending.reset();
        ForgetOnDevice(sent->owner);
    } else {
        Send();  // progress made while the exchange ran
    }
}

void CloudSaveQueue::ScheduleRetry() {
    ++failedAttempts;
    // The pause doubles with each failure in a row: 2, 4, 8, 16 and 32 s, then 60 s from the sixth
    // on, as 64 is over the limit.
    const double pause = std::min<double>(LongestRetrySeconds, FirstRetrySeconds * std::pow(2.0, failedAttempts - 1));
    engine::Log::Warning("The cloud save did not reach the gateway; it is kept on this device and sent again in " +
                         std::to_string(static_cast<int>(pause)) + " s");
    CancelInvoke();
    Invoke([this] { Send(); }, static_cast<float>(pause));
}

void CloudSaveQueue::WatchTheExchange() {
    // An unreadable answer raises no event: once the exchange must have ended, it counts as failed.
    CancelInvoke();
    Invoke([this] { ExchangeLost(); }, static_cast<float>(RestAPI::Settings.totalTimeoutSeconds + AnswerMarginSeconds));
}

// The timer does not know whether a write or a slot read was lost, so the marks of both are
// cleared. The retry goes through Send, which picks the right step again.
void CloudSaveQueue::ExchangeLost() {
    StopListening();
    inFlight.reset();
    readingSlot = false;
    ScheduleRetry();
}

// Runs on an answer, a time-out and destruction. Once it has run, a late answer to an abandoned
// exchange no longer reaches Settle.
void CloudSaveQueue::StopListening() {
    AppState_SaveAppStateEvent::RemoveEventListener(
        AppState_SaveAppStateEvent::Type::SaveAppState,
        AppState_SaveAppStateEvent::ListenerType::Of(this, &CloudSaveQueue::SaveAnswered));
    AppState_RemoveAppStateEvent::RemoveEventListener(
        AppState_RemoveAppStateEvent::Type::RemoveAppState,
        AppState_RemoveAppStateEvent::ListenerType::Of(this, &CloudSaveQueue::RemoveAnswered));
}

std::optional<CloudSaveQueue::Pending> CloudSaveQueue::ReadFromDevice(const std::string& owner) {
    const engine::Json::Value file = PendingFile();
    auto entry = file.find(owner);
    if (entry == file.end() || !entry->is_object()) return std::nullopt;
    // Fields absent from an entry take the same defaults as the struct, so an entry without flags
    // is an ordinary save.
    Pending kept{owner, entry->value("state", std::string()), entry->value("remove", false),
                 entry->value("replace", false)};
    return kept;
}

void CloudSaveQueue::KeepOnDevice() {
    if (!pending) return;
    engine::Json::Value file = PendingFile();
    // Only this owner's entry is set in what was read from the file, because several players may
    // have saves waiting on one device.
    file[pending->owner] = {{"state", pending->state}, {"remove", pending->remove}, {"replace", pending->replace}};
    if (engine::FileResult written = engine::Services::Data().WriteTextAtomic(PendingFileName, engine::Json::Dump(file));
        !written) {
        engine::Log::Error("Cannot keep the cloud save on this device: " + written.error);
    }
}

void CloudSaveQueue::ForgetOnDevice(const std::string& owner) {
    engine::Json::Value file = PendingFile();
    if (!file.contains(owner)) return;
    file.erase(owner);
    engine::PersistentData& data = engine::Services::Data();
    // When the last entry goes, the file goes with it.
    engine::FileResult done = file.empty() ? data.Remove(PendingFileName)
                                           : data.WriteTextAtomic(PendingFileName, engine::Json::Dump(file));
    if (!done) engine::Log::Error("Cannot update the cloud saves kept on this device: " + done.error);
}

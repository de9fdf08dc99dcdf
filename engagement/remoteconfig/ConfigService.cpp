/*
 * Fetches remote values in the background and tells waiting handlers when that has ended. Create
 * builds the service and Start chains the two tasks, whose last continuation calls HandOver. The
 * handlers sit in an immutable list behind an atomic pointer: changes copy the list and swap it
 * in, and HandOver swaps in null, which closes it for good. Reads go straight to the SDK and
 * convert the value.
 */
#include "engagement/remoteconfig/ConfigService.h"

#include <algorithm>
#include <limits>

#include "engine/services/RemoteValues.h"
#include "framework/services/NextFrameCall.h"

namespace Zelq::RemoteServices {

std::shared_ptr<ConfigService> ConfigService::Create() {
    auto service = std::make_shared<ConfigService>(Engine::RemoteValues::DefaultInstance());
    // Not part of the constructor, since shared_from_this needs a shared_ptr that already owns the
    // object.
    service->Start();
    return service;
}

ConfigService::ConfigService(Engine::RemoteValues::Instance& remote) : remote(remote) {}

void ConfigService::Start() {
    // Made here, on the main thread: the SDK's threads may only post to it.
    NextFrameCall::CheckAgent();
    // Captured by both continuations, so the service lives until the tasks have ended even if
    // everyone else lets go of it.
    auto self = shared_from_this();
    remote.ActivateAsync()->ContinueWith([self](const Engine::RemoteValues::Task&) {
        self->remote.FetchAndActivateAsync()->ContinueWith([self](const Engine::RemoteValues::Task&) { self->HandOver(); });
    });
}

void ConfigService::HandOver() {
    // Set before the list is taken, so a handler run from the queue already sees isDone() true.
    m_IsDone.store(true);
    // The exchange gives the list to one caller only; a second hand-over would find null and queue
    // nothing twice.
    auto handlers = m_OnUpdated.exchange(nullptr);
    if (!handlers) return;
    for (const auto& h : *handlers) NextFrameCall::Add(h);
}

void ConfigService::AddOnUpdated(const Engine::Action& handler) {
    if (!handler) return;
    auto current = m_OnUpdated.load();
    for (;;) {
        if (!current) {
            // Handed over already: the handler still runs on the next frame.
            NextFrameCall::Add(handler);
            return;
        }
        auto next = std::make_shared<Handlers>(*current);
        next->push_back(handler);
        // If another thread changed the list meanwhile, the swap fails and `current` receives the
        // newer list. Two threads adding b and c to [a] thus end with both: the loser starts again
        // from [a, b]. The retry also rechecks for null, in case the hand-over came between.
        if (m_OnUpdated.compare_exchange_weak(current, std::shared_ptr<const Handlers>(std::move(next)))) return;
    }
}

// Takes out one occurrence, so a handler added twice stays once. After the hand-over there is no
// list, and a call already queued is not withdrawn.
void ConfigService::RemoveOnUpdated(const Engine::Action& handler) {
    auto current = m_OnUpdated.load();
    while (current) {
        auto next = std::make_shared<Handlers>(*current);
        auto it = std::find(next->begin(), next->end(), handler);
        if (it == next->end()) return;
        next->erase(it);
        if (m_OnUpdated.compare_exchange_weak(current, std::shared_ptr<const Handlers>(std::move(next)))) return;
    }
}

size_t ConfigService::PendingHandlerCount() const {
    auto current = m_OnUpdated.load();
    return current ? current->size() : 0;
}

namespace {
// A free function taking the pointer by value, so the suspended routine itself keeps the service
// alive.
Engine::Routine WaitDone(std::shared_ptr<ConfigService> self) {
    while (!self->isDone()) co_await Engine::NextFrame();
}
}  // namespace

Engine::Routine ConfigService::GetEnumerator() { return WaitDone(shared_from_this()); }

std::string ConfigService::GetString(const std::string& key) { return remote.GetValue(key).StringValue(); }

bool ConfigService::GetBool(const std::string& key) { return remote.GetValue(key).BooleanValue(); }

int ConfigService::GetInt(const std::string& key) {
    const int64_t value = remote.GetValue(key).LongValue();
    // Tested while still 64 bits wide: 2147483647 passes, 2147483648 throws instead of wrapping to
    // a negative number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw std::out_of_range("Value was either too large or too small for an Int32.");
    return static_cast<int>(value);
}

Services::RemoteConfig::Dictionary ConfigService::GetDictionary(const std::string& key) {
    auto json = nlohmann::json::parse(remote.GetValue(key).StringValue());
    // Text such as [1,2] parses well but has no keys, so it is refused here; malformed text has
    // already thrown in parse.
    if (!json.is_object()) throw std::invalid_argument("the remote value of '" + key + "' is not a JSON object");
    Services::RemoteConfig::Dictionary out;
    for (auto& [k, v] : json.items()) out.emplace(k, v);
    return out;
}

}  // namespace Zelq::RemoteServices

/*
 * Keeps animation data in a searchable order and builds a whole controller from JSON. Clips hold
 * their events sorted by time, whether these arrive singly or as a list, and lookups scan the
 * stored vectors in insertion order. The JSON path reads clips before states, since states refer
 * to clips by name and end up sharing the clip objects. The parsing helpers reject bad input by
 * throwing, and FromJson turns that into one log line and a null result.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/formats/JsonNumbers.h"

namespace Engine {

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, bool loop) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->loop = loop;
    return c;
}

// The sort is stable, so events with equal times keep the order the caller gave.
void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    m_Events = std::move(events);
}

// Inserts behind the last event that is not later, so the list stays sorted and equal times stay
// in call order: with events at 0.2 and 0.5, a new one at 0.2 goes to index 1. The binary search
// relies on the list being sorted already.
void AnimationClip::AddEvent(AnimationEvent e) {
    auto pos = std::upper_bound(m_Events.begin(), m_Events.end(), e.time, [](float t, auto& x) { return t < x.time; });
    m_Events.insert(pos, std::move(e));
}

// The first match wins when names repeat. The pointer leads into the states vector, so adding a
// state can leave it dangling.
const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    for (auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameterName) const {
    for (auto& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    // Clips are compared by pointer: two states sharing a clip yield it once, while separate clips
    // with the same name are both kept.
    for (auto& s : states)
        if (s.clip && std::find(out.begin(), out.end(), s.clip) == out.end()) out.push_back(s.clip);
    return out;
}

namespace {
// A whole number of the controller; one that does not fit an int makes the controller malformed.
int IntegerOr(const nlohmann::json& j, const char* key, int fallback) {
    // Only a missing key gives the fallback; a key holding something other than a number throws.
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw std::invalid_argument(std::string("\"") + key + "\" is not a number");
    if (auto n = Json::ToInteger<int>(*it)) return *n;
    throw std::out_of_range(std::string("\"") + key + "\" does not fit an integer");
}

// Names must match exactly, case included, so "float" is refused and fails the whole load.
AnimatorParameterType ParseType(const std::string& s) {
    if (s == "Float") return AnimatorParameterType::Float;
    if (s == "Int") return AnimatorParameterType::Int;
    if (s == "Bool") return AnimatorParameterType::Bool;
    if (s == "Trigger") return AnimatorParameterType::Trigger;
    throw std::invalid_argument("unknown parameter type '" + s + "'");
}
ConditionMode ParseMode(const std::string& s) {
    static const std::pair<const char*, ConditionMode> modes[] = {
        {"If", ConditionMode::If},     {"IfNot", ConditionMode::IfNot},   {"Greater", ConditionMode::Greater},
        {"Less", ConditionMode::Less}, {"Equals", ConditionMode::Equals}, {"NotEqual", ConditionMode::NotEqual}};
    for (auto& [name, mode] : modes)
        if (s == name) return mode;
    throw std::invalid_argument("unknown condition mode '" + s + "'");
}
}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j) {
    try {
        auto c = std::make_shared<AnimatorController>(j.value("name", std::string("Controller")));
        std::vector<std::shared_ptr<AnimationClip>> clips;
        for (auto& jc : j.value("clips", nlohmann::json::array())) {
            auto clip =
                AnimationClip::Create(jc.at("name").get<std::string>(), jc.value("length", 1.0f), jc.value("loop", false));
            // The braces fill AnimationEvent by position and must follow its field order. The JSON
            // events may come in any order, as AddEvent sorts them in.
            for (auto& je : jc.value("events", nlohmann::json::array()))
                clip->AddEvent({je.value("time", 0.0f), je.at("function").get<std::string>(), je.value("string", std::string()),
                                je.value("float", 0.0f), IntegerOr(je, "int", 0)});
            clips.push_back(clip);
        }
        for (auto& jp : j.value("parameters", nlohmann::json::array())) {
            AnimatorParameter p{jp.at("name").get<std::string>(), ParseType(jp.at("type").get<std::string>())};
            if (jp.contains("default")) {
                const auto& d = jp["default"];
                // An integer default fills both number fields, so a Float parameter written with 2
                // starts at 2.0; a fractional one sets only the float field.
                if (d.is_boolean()) p.defaultBool = d.get<bool>();
                else if (d.is_number_integer()) p.defaultInt = IntegerOr(jp, "default", 0), p.defaultFloat = d.get<float>();
                else if (d.is_number()) p.defaultFloat = d.get<float>();
            }
            c->AddParameter(std::move(p));
        }
        for (auto& js : j.value("states", nlohmann::json::array())) {
            AnimatorState s{js.at("name").get<std::string>()};
            std::string clipName = js.value("clip", std::string());
            // The loop does not stop at a match, so among clips with the same name the last one is
            // used.
            for (auto& clip : clips)
                if (clip->name == clipName) s.clip = clip;
            // A state may leave out its clip, but a name that matches no clip fails the load.
            if (!clipName.empty() && !s.clip) throw std::invalid_argument("state '" + s.name + "' names a missing clip");
            s.speed = js.value("speed", 1.0f);
            c->AddState(std::move(s));
        }
        c->defaultState = j.value("default", std::string());
        for (auto& jt : j.value("transitions", nlohmann::json::array())) {
            AnimatorTransition t{jt.at("from").get<std::string>(), jt.at("to").get<std::string>()};
            for (auto& jk : jt.value("conditions", nlohmann::json::array()))
                t.conditions.push_back({ParseMode(jk.at("mode").get<std::string>()), jk.at("parameter").get<std::string>(),
                                        jk.value("threshold", 0.0f)});
            t.hasExitTime = jt.value("hasExitTime", false);
            t.exitTime = jt.value("exitTime", 1.0f);
            t.duration = jt.value("duration", 0.0f);
            c->AddTransition(std::move(t));
        }
        return c;
    } catch (const std::exception& e) {
        // The half-built controller is released as the exception unwinds, so a caller gets a
        // complete one or nullptr.
        Log::Error(std::string("Animator: malformed controller: ") + e.what());
        return nullptr;
    }
}

}  // namespace Engine

/*
 * Implements the toolbox's non-template helpers, most of which lean on engine services for
 * randomness, hashing, preferences, time and screen size. Timestamps make a round trip as decimal
 * text: SetCurrentTimeToPref writes NowMicros under a key, and both HasTimePassed overloads end up
 * reading it back through ReadStoredTime. Functions that write preferences set the value first and
 * then ask NextFrameCall to save.
 */
#include "framework/utils/Utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/system/Crypto.h"
#include "framework/services/NextFrameCall.h"

namespace Zelq::Utils {
namespace {
using Micros = std::chrono::microseconds;

// Stored times are microseconds since the Unix epoch: an instant, so a change of time zone or
// daylight saving between writing and reading cannot move it.
std::optional<int64_t> ReadStoredTime(std::string_view prefKey) {
    const std::string text = Engine::PlayerPrefs::GetString(prefKey, "");
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    // The whole text must be one number: "12x" stops before the end and counts as nothing stored,
    // as does a value too large for 64 bits.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int64_t NowMicros() { return std::chrono::duration_cast<Micros>(Engine::Time::Now().time_since_epoch()).count(); }
}  // namespace

bool RandomBool() { return Engine::Random::value() > 0.5f; }

std::string UnencodeHtml(std::string_view str) {
    std::string out(str);
    size_t pos = 0;
    while ((pos = out.find("&#", pos)) != std::string::npos) {
        const size_t end = out.find(';', pos + 2);
        if (end == std::string::npos) break;  // no ';' follows: keep the rest as it is
        // pos stays put because the text after the entity slides into its place. Text joined
        // across the cut is not rescanned: "&&#1;#2;" becomes "&#2;" and stays so.
        out.erase(pos, end - pos + 1);
    }
    return out;
}

std::string Md5Sum(std::string_view strToEncrypt) {
    std::string out = Engine::System::Md5Hex(strToEncrypt);
    if (out.empty()) Engine::Log::Error("Utils: MD5 is not available");
    return out;
}

std::string GetUID() {
    if (Engine::PlayerPrefs::HasKey(UID_PREF)) {
        std::string stored = Engine::PlayerPrefs::GetString(UID_PREF, "");
        if (!stored.empty()) return stored;
    }
    std::string uid = Engine::System::NewGuid();
    Engine::PlayerPrefs::SetString(UID_PREF, uid);
    NextFrameCall::SavePrefs();
    return uid;
}

void SetCurrentTimeToPref(std::string_view prefKey) {
    Engine::PlayerPrefs::SetString(prefKey, std::to_string(NowMicros()));
    NextFrameCall::SavePrefs();
}

bool HasTimePassed(std::string_view prefKey, std::chrono::microseconds delay, bool defVal) {
    const auto stored = ReadStoredTime(prefKey);
    if (!stored) return defVal;
    // Compare without overflowing: now > stored + delay  <=>  now - delay > stored.
    const int64_t now = NowMicros();
    const int64_t d = delay.count();
    // Here now - d would fall below the smallest int64_t, so no stored time can be earlier; the
    // next check mirrors this for negative delays.
    if (d > 0 && now < std::numeric_limits<int64_t>::min() + d) return false;
    if (d < 0 && now > std::numeric_limits<int64_t>::max() + d) return true;
    // Strictly later: with 1000 stored and a delay of 500, 1500 gives false and 1501 true.
    return now - d > *stored;
}

bool HasTimePassed(std::string_view prefKey, int days, bool defVal) {
    // Beyond tens of thousands of years the answer no longer changes; the clamp keeps the sum in range.
    constexpr int LIMIT = 1 << 24;
    const int clamped = std::clamp(days, -LIMIT, LIMIT);
    return HasTimePassed(prefKey, std::chrono::duration_cast<Micros>(std::chrono::hours(24) * clamped), defVal);
}

float GetAspectDelta(float aspect, float minAspect, float maxAspect) {
    const float lo = std::min(minAspect, maxAspect);
    const float hi = std::max(minAspect, maxAspect);
    // Written as !(hi > lo) so that NaN bounds also give 0, and the division below never sees a
    // zero range.
    if (!(hi > lo) || std::isnan(aspect)) return 0.0f;
    // For bounds 4/3 and 16/9, an aspect of 1.5 gives about 0.167 / 0.444 = 0.375.
    return (std::clamp(aspect, lo, hi) - lo) / (hi - lo);
}

float GetAspectDelta(float minAspect, float maxAspect) {
    const int w = Engine::Screen::width();
    const int h = Engine::Screen::height();
    if (w <= 0 || h <= 0) return 0.0f;
    return GetAspectDelta(static_cast<float>(w) / static_cast<float>(h), minAspect, maxAspect);
}

}  // namespace Zelq::Utils

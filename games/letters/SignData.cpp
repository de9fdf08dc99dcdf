/*
 * Maps signs to their written characters, draws the traced share of each stroke and rotates a
 * sign's patterns. SetFillAmount is the one way to change the share, so the stored amount and the
 * drawn line stay in step, also during a tween. SetPattern picks the current pattern and spreads
 * its sprite and colours over the intervals and contours. The word cards are built from the same
 * patterns on first request and then kept.
 */
#include "games/letters/SignData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace LearnEnglishLettersAndNumbers {

std::string Glyph(Sign sign) {
    const int v = ValueOf(sign);
    // Values 0 to 25 give letters and 26 to 35 digits: 2 gives "C" and 33 gives "7". Anything else
    // gives an empty string, which SignFromGlyph refuses in turn.
    if (v >= 0 && v < 26) return std::string(1, static_cast<char>('A' + v));
    if (v >= 26 && v < SIGN_COUNT) return std::string(1, static_cast<char>('0' + v - 26));
    return {};
}

std::optional<Sign> SignFromGlyph(std::string_view glyph) {
    if (glyph.size() != 1) return std::nullopt;
    const char c = glyph[0];
    // Only capitals match; "a" gives no sign.
    if (c >= 'A' && c <= 'Z') return SignOf(c - 'A');
    if (c >= '0' && c <= '9') return SignOf(26 + c - '0');
    return std::nullopt;
}

// ---- Interval -----------------------------------------------------------------------------

void Interval::SetFillAmount(float amount) {
    m_FillAmount = std::clamp(amount, 0.0f, 1.0f);
    DrawFill();
}

// The fill is the stretch of the samples whose length is the traced share, its last segment cut
// where the share ends.
void Interval::DrawFill() {
    auto* line = _fillingImage.Get();
    if (!line) return;
    std::vector<Engine::Vector3> points;
    const float full = GetFullDistance();
    // When nothing is traced or the path has no length, the list stays empty and the line is given
    // no points.
    if (m_FillAmount > 0 && PathPoints.size() >= 2 && full > 0) {
        float left = m_FillAmount * full;
        points.push_back({PathPoints[0].x, PathPoints[0].y, 0});
        // For points (0,0), (3,0), (3,4) and a share of 0.5, the full length is 7 and left starts
        // at 3.5. The first segment takes 3, the second is cut at 0.5 / 4 of its way, at (3,0.5),
        // and left falls below 0, which ends the loop.
        for (size_t i = 1; i < PathPoints.size() && left > 0; ++i) {
            const Engine::Vector2 a = PathPoints[i - 1], b = PathPoints[i];
            const float d = Engine::Vector2::Distance(a, b);
            // A segment of length zero takes the first branch, because left is above 0 here, so
            // there is no division by zero.
            const Engine::Vector2 end = d <= left ? b : a + (b - a) * (left / d);
            points.push_back({end.x, end.y, 0});
            left -= d;
        }
    }
    line->SetPositions(points);
}

void Interval::DoFillAmount(float endValue, float duration, std::function<void()> onComplete) {
    // An earlier fill has to stop first, or two tweens would write the same amount; its callback
    // is not carried over to the new one.
    m_FillTween.Kill();
    if (duration <= 0) {
        SetFillAmount(endValue);
        if (onComplete) onComplete();
        return;
    }
    // Both lambdas hold this, so the interval must stay at its address while the tween runs;
    // growing the vector that holds it could move it.
    m_FillTween = Engine::Tween::To<float>([this] { return m_FillAmount; }, [this](float v) { SetFillAmount(v); }, endValue,
                                           duration, _fillingImage.Get());
    m_FillTween.SetEase(Engine::Ease::Linear).OnComplete(std::move(onComplete));
}

float Interval::GetRemainingDistance(int index) const {
    float sum = 0;
    // A negative index counts as 0. For points at x = 0, 3 and 7, index 0 gives 7, index 1 gives 4
    // and index 2 gives 0.
    for (size_t i = static_cast<size_t>(std::max(index, 0)) + 1; i < PathPoints.size(); ++i)
        sum += Engine::Vector2::Distance(PathPoints[i - 1], PathPoints[i]);
    return sum;
}

void Interval::SetPatternImageSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (auto* image = _patternImage.Get()) image->SetSprite(std::move(sprite));
}

void Interval::SetFillingImageColor(Engine::Color colour) {
    if (auto* line = _fillingImage.Get()) line->startColor = line->endColor = colour;
}

// ---- SignData -----------------------------------------------------------------------------

const Pattern* SignData::CurrentPattern() const {
    // Covers both the starting index of -1 and an index left too high after the pattern list was
    // shortened.
    if (_currentPatternIndex < 0 || _currentPatternIndex >= static_cast<int>(_patterns.size())) return nullptr;
    return &_patterns[static_cast<size_t>(_currentPatternIndex)];
}

const Pattern* SignData::TryGetNextPattern(bool& exist) {
    // Before SetPattern has run, a sign with a single pattern returns null here, since the index
    // is still -1.
    if (_patterns.size() <= 1) {
        exist = false;
        return CurrentPattern();
    }
    exist = true;
    // With three patterns the index goes 0, 1, 2, 0; from the initial -1 it goes to 0.
    _currentPatternIndex = (_currentPatternIndex + 1) % static_cast<int>(_patterns.size());
    return CurrentPattern();
}

void SignData::SetPattern() {
    if (_patterns.empty()) return;
    const bool first = CurrentPattern() == nullptr;
    if (first) {
        _currentPatternIndex = Engine::Random::Range(0, static_cast<int>(_patterns.size()));
    } else {
        bool exist = false;
        TryGetNextPattern(exist);
        // A lone pattern was already applied on the first call, so there is nothing to redo.
        if (!exist) return;
    }
    const Pattern& pattern = *CurrentPattern();
    for (auto& part : _parts)
        for (auto& interval : part._intervals) {
            interval.SetPatternImageSprite(pattern._sprite);
            interval.SetFillingImageColor(pattern._fillingImageColor);
            // The threshold does not depend on the pattern, so setting it once is enough.
            if (first) interval.SetFillingImageAlphaHitTestMinimumThreshold(_alphaHitTestMinimumThreshold);
        }
    for (auto& contour : _contourImage)
        if (auto* line = contour.Get()) line->startColor = line->endColor = pattern._contourImageColor;
}

std::shared_ptr<Engine::Sprite> SignData::GetWordPanelSprite() const {
    const Pattern* p = CurrentPattern();
    if (!p) return nullptr;
    return p->_wordPanelSprite ? p->_wordPanelSprite : p->_sprite;
}

void SignData::InitializeSelectablePanelData() {
    _selectablePanelData.clear();
    for (const auto& p : _patterns)
        _selectablePanelData.push_back(
            {.CapitalLetter = p._capitalLetter, .LeftoverWord = p._leftoverWord, .Sprite = p._sprite, .VoiceText = p._voiceText});
}

const std::vector<SelectablePanelData>& SignData::GetAllSelectablePanelData() {
    // An empty list means not built yet. Once filled it no longer follows changes to _patterns
    // until InitializeSelectablePanelData is called.
    if (_selectablePanelData.empty()) InitializeSelectablePanelData();
    return _selectablePanelData;
}

const SelectablePanelData* SignData::GetRandomSelectablePanelData() {
    const auto& all = GetAllSelectablePanelData();
    if (all.empty()) return nullptr;
    // The pointer leads into the stored list and is valid only until that list is rebuilt or
    // changed.
    return &all[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(all.size())))];
}

void SignData::ResetFillAmount() {
    for (auto& part : _parts)
        for (auto& interval : part._intervals) interval.ResetFillAmount();
}

}  // namespace LearnEnglishLettersAndNumbers

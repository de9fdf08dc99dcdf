#pragma once
// A sign the child traces (a capital letter or a digit): its strokes in the order a child is taught
// to write them, the decorations (patterns) it can wear and the word cards that belong to it.
//
// Index: Sign | Interval (one stroke's path, samples and fill) | Part | Pattern | SelectablePanelData
// | SignData (the component, one per sign object).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Engine {
class LineRenderer;
class SpriteRenderer;
class Sprite;
}  // namespace Engine

namespace LearnEnglishLettersAndNumbers {

// The stored value: letters A 0 .. Z 25 in alphabetical order, then the digits Zero 26 .. Nine 35.
enum class Sign : int {
    // clang-format off
    A = 0, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Zero = 26, One, Two, Three, Four, Five, Six, Seven, Eight, Nine,
    // clang-format on
};
inline constexpr int SIGN_COUNT = 36;
[[nodiscard]] constexpr Sign SignOf(int value) { return static_cast<Sign>(value); }
[[nodiscard]] constexpr int ValueOf(Sign sign) { return static_cast<int>(sign); }
[[nodiscard]] constexpr bool IsDigit(Sign sign) { return ValueOf(sign) >= ValueOf(Sign::Zero); }
// "A".."Z", "0".."9": the sign as it is written.
[[nodiscard]] std::string Glyph(Sign sign);
// The sign written as `glyph` ("A", "7"); none for anything else.
[[nodiscard]] std::optional<Sign> SignFromGlyph(std::string_view glyph);

// One stroke's stretch: the control points of its path (point 0 is where the stroke starts), the
// points sampled along the path (PathPoints) and the share traced so far, drawn as a thick line
// along the samples.
class Interval {
public:
    std::vector<Engine::Vector3> _pointTransforms;  // world positions of the control points
    float _tutorialDuration = 1.0f;                 // seconds the demonstration of this stretch takes
    Engine::Ref<Engine::LineRenderer> _fillingImage;
    Engine::Ref<Engine::SpriteRenderer> _patternImage;  // the pattern's picture beside the stroke; optional
    std::vector<Engine::Vector2> PathPoints;            // empty until sampled, then kept

    [[nodiscard]] const std::vector<Engine::Vector3>& PointTransforms() const { return _pointTransforms; }
    [[nodiscard]] float TutorialDuration() const { return _tutorialDuration; }

    [[nodiscard]] float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);  // 0..1, clamped; redraws the fill line
    void ResetFillAmount() { SetFillAmount(0); }
    // Tweens the fill to `endValue` over `duration` seconds (0: at once), then calls `onComplete`.
    void DoFillAmount(float endValue, float duration, std::function<void()> onComplete = {});
    // Sum of the straight distances between consecutive path points from `index` to the last; 0 at
    // the last point and beyond.
    [[nodiscard]] float GetRemainingDistance(int index) const;
    [[nodiscard]] float GetFullDistance() const { return GetRemainingDistance(0); }

    void SetPatternImageSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetFillingImageColor(Engine::Color colour);
    void SetFillingImageAlphaHitTestMinimumThreshold(float threshold) { m_AlphaThreshold = threshold; }
    [[nodiscard]] float AlphaHitTestMinimumThreshold() const { return m_AlphaThreshold; }

private:
    void DrawFill();
    float m_FillAmount = 0;
    float m_AlphaThreshold = 0;
    Engine::Tween m_FillTween;
};

// One stroke. The judge traces only its first interval; the demonstration shows all of them.
struct Part {
    std::vector<Interval> _intervals;
    [[nodiscard]] std::vector<Interval>& Intervals() { return _intervals; }
};

// A decoration the sign can wear, with its word.
struct Pattern {
    std::string _capitalLetter;  // the word's first letter, as written ("A")
    std::string _leftoverWord;   // the rest of the word ("pple")
    std::shared_ptr<Engine::Sprite> _sprite;
    std::shared_ptr<Engine::Sprite> _wordPanelSprite;  // optional; the word panel shows _sprite without it
    Engine::Color _fillingImageColor = Engine::Color::white();
    Engine::Color _contourImageColor = Engine::Color::white();
    std::string _voiceText;  // the word's voice name
};

// What one word card shows.
struct SelectablePanelData {
    std::string CapitalLetter;
    std::string LeftoverWord;
    std::shared_ptr<Engine::Sprite> Sprite;
    std::string VoiceText;
    [[nodiscard]] bool SameCard(const SelectablePanelData& o) const {
        return VoiceText == o.VoiceText && CapitalLetter == o.CapitalLetter && LeftoverWord == o.LeftoverWord;
    }
};

class SignData : public Engine::Component {
public:
    Sign _sign = Sign::A;
    std::vector<Part> _parts;
    std::vector<Pattern> _patterns;
    std::vector<SelectablePanelData> _selectablePanelData;         // built from the patterns when empty
    std::vector<Engine::Ref<Engine::LineRenderer>> _contourImage;  // the sign's outline, one line a stroke
    float _alphaHitTestMinimumThreshold = 0.1f;

    [[nodiscard]] Sign SignEnum() const { return _sign; }
    [[nodiscard]] std::vector<Part>& Parts() { return _parts; }
    [[nodiscard]] const Pattern* CurrentPattern() const;
    [[nodiscard]] int CurrentPatternIndex() const { return _currentPatternIndex; }

    // The first visit draws a pattern at random; each later one takes the next (after the last the
    // first). A sign with one pattern keeps it.
    void SetPattern();
    // With one pattern: `exist` false and the current one. Otherwise the next in order becomes
    // current and is returned.
    const Pattern* TryGetNextPattern(bool& exist);
    [[nodiscard]] std::shared_ptr<Engine::Sprite> GetWordPanelSprite() const;
    const std::vector<SelectablePanelData>& GetAllSelectablePanelData();
    // Uniformly drawn; null when the sign has no cards.
    const SelectablePanelData* GetRandomSelectablePanelData();
    void InitializeSelectablePanelData();
    void ResetFillAmount();

private:
    int _currentPatternIndex = -1;  // -1: none applied yet
};

}  // namespace LearnEnglishLettersAndNumbers

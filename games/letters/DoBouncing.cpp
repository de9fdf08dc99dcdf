/*
 * Starts an endless there-and-back scale tween and keeps its handle for OnDestroy to kill.
 */
#include "games/letters/DoBouncing.h"

namespace LearnEnglishLettersAndNumbers {

void DoBouncing::Start() {
    m_Bounce = Engine::Tween::Scale(transform(), {.to = _bounceScale, .duration = _bounceTime});
    m_Bounce.SetLoops(-1, Engine::LoopType::Yoyo);
}

}  // namespace LearnEnglishLettersAndNumbers

#pragma once
// A sequence plays tweens, pauses and callbacks on one timeline and is itself a tween: it has
// loops, a delay, callbacks and an ease over its whole timeline (Linear unless set).
//
//   auto s = Sequence::Create();
//   s.AppendInterval(0.5f).Append(Tween::AnchorMove(rect, {.to = end, .duration = 2, .ease = Ease::InOutQuad}));
//
// A tween put into a sequence is controlled by it from then on: its own Kill, Pause and Play do
// nothing, it reads active while the sequence lives, and it takes its start value when the
// sequence reaches it (so moves appended one after another chain from where the last one ended).
// Its length (delay + duration × loops; endless loops count as one) is fixed when it is added:
// a speed-based tween measures its distance at that moment. Building stops once the sequence has
// started; a tween that is dead, nested or started already is refused. Timeline callbacks run when
// the playhead passes them going forward.
#include <functional>

#include "engine/tween/Tween.h"

namespace Engine {

class Sequence : public TweenSetters<Sequence> {
public:
    using TweenSetters::TweenSetters;

    static Sequence Create();

    Sequence& Append(const TweenHandle& tween);  // at the end of the timeline
    Sequence& Join(const TweenHandle& tween);    // with the last thing added
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    Sequence& Prepend(const TweenHandle& tween);  // at the start, pushing the rest later
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // A sequence is a tween: store it, kill it or pause it as one.
    operator Tween() const { return Tween(m_Id); }  // NOLINT: a sequence is usable wherever a tween is
};

}  // namespace Engine

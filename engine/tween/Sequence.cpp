/*
 * Assembles a sequence's timeline as a list of entries, each a tween or a callback with a start
 * time. The building methods go through Building, which yields nothing for a dead or started
 * sequence, so the call changes nothing and still returns the sequence for chaining. Two values
 * carry the position between calls: duration, where Append places things, and lastAddedStart,
 * where Join does.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/detail/TweenCore.h"

namespace Engine {

using namespace TweenDetail;

namespace {
// A dead sequence gives null silently; only a started one is logged.
Core* Building(TweenId id) {
    Core* s = FindLive(id);
    if (s && s->started) {
        Log::Error("Sequence: it has started already; build a sequence before its first step");
        return nullptr;
    }
    return s;
}

Core* Addable(Core& seq, const TweenHandle& tween) {
    Core* c = FindLive(tween.Id());
    if (!c) {
        Log::Error("Sequence: the tween to add is not alive");
        return nullptr;
    }
    bool loop = c == &seq;
    // Walks up the parents, since adding an ancestor would make the sequence contain itself.
    for (Core* p = seq.parent; p && !loop; p = p->parent) loop = p == c;
    if (c->parent || c->started || loop) {
        Log::Error("Sequence: a tween that is nested, started or holds this sequence cannot be added");
        return nullptr;
    }
    if (c->Endless()) c->loops = 1;  // an endless tween would never let the timeline go on
    // Must come before FullLength is read, because the entry keeps that length.
    ResolveSpeed(*c);
    return c;
}

// Appending 2 s and joining 3 s puts both at 0 and makes the duration 3, so the next Append starts
// at 3.
void Place(Core& seq, Core& c, double at) {
    MarkNested(c, seq);
    double length = c.FullLength();
    seq.entries.push_back({&c, {}, at, length, false});
    seq.lastAddedStart = at;
    seq.duration = std::max(seq.duration, at + length);
}

void Shift(Core& seq, double by) {
    for (auto& e : seq.entries) e.start += by;
    seq.duration += by;
}
}  // namespace

Sequence Sequence::Create() {
    Core& c = TweenDetail::Create(true);
    return Sequence(c.id);
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    Walk walk;
    if (Core* s = Building(m_Id))
        if (Core* c = Addable(*s, tween)) Place(*s, *c, s->duration);
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    Walk walk;
    if (Core* s = Building(m_Id))
        if (Core* c = Addable(*s, tween)) Place(*s, *c, s->lastAddedStart);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    Walk walk;
    if (Core* s = Building(m_Id))
        if (Core* c = Addable(*s, tween)) Place(*s, *c, std::max(0.0f, atSeconds));
    return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& tween) {
    Walk walk;
    Core* s = Building(m_Id);
    if (!s) return *this;
    Core* c = Addable(*s, tween);
    if (!c) return *this;
    MarkNested(*c, *s);
    double length = c->FullLength();
    // Shifting before the insert leaves the new entry at 0. Prepending 1 s to a 2 s sequence moves
    // the old entries to 1 and the duration to 3.
    Shift(*s, length);
    s->entries.insert(s->entries.begin(), SequenceEntry{c, {}, 0, length, false});
    s->lastAddedStart = 0;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // lastAddedStart is untouched, so a Join after the interval still lines up with the last thing
    // added.
    if (Core* s = Building(m_Id)) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Core* s = Building(m_Id)) Shift(*s, std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Core* s = Building(m_Id)) {
        // A callback has no length, so the duration stays as it is.
        s->entries.push_back({nullptr, std::move(callback), s->duration, 0, false});
        s->lastAddedStart = s->duration;
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (Core* s = Building(m_Id)) {
        double at = std::max(0.0f, atSeconds);
        s->entries.push_back({nullptr, std::move(callback), at, 0, false});
        s->lastAddedStart = at;
        // A callback placed beyond the end lengthens the timeline to reach it.
        s->duration = std::max(s->duration, at);
    }
    return *this;
}

}  // namespace Engine

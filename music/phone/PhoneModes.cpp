/*
 * Runs the phone's modes as small state machines driven by clicks, finished sounds, animation
 * events and delayed calls. m_CanClick gates the keys. In the two call modes m_Canceled marks a
 * call that is hanging up, and m_CallId, raised at the start of a call and in Reset, tells a late
 * callback that its call is over. A call ends in two steps: the hang-up sets m_Canceled and plays
 * the end sound, then Reset clears the screen and makes the mode idle.
 */
#include "music/phone/PhoneModes.h"

#include "audio/core/AudioControllerBase.h"
#include "audio/game/AudioController.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "framework/utils/Utils.h"
#include "music/phone/KeyboardPanel.h"
#include "music/phone/SkeletonAnimationForPhone.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace PhoneGames {
namespace {
using Zelq::AudioController;
using Zelq::StreamGroup;

void StopIfPlaying(Zelq::Audio::PlayingSound& sound) {
    if (sound.IsPlaying()) sound.Stop();
}
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (auto* go = object.Get()) go->SetActive(shown);
}
void Deactivate(const Engine::Ref<PhoneIcon>& icon) {
    if (auto* i = icon.Get()) i->Deactivate();
}
void CancelPending(Engine::RoutineHandle& pending) {
    if (pending) Engine::StopRoutine(std::exchange(pending, {}));
}
}  // namespace

// ---- BaseCall ----

void BaseCall::OnEnable() {
    KeyboardPanel::OnSwitchKeyboard().AddListener(Engine::Delegate<int>::Bind(this, &BaseCall::KeyboardPanelOnOnSwitchKeyboard));
}

void BaseCall::OnDisable() {
    KeyboardPanel::OnSwitchKeyboard().RemoveListener(
        Engine::Delegate<int>::Bind(this, &BaseCall::KeyboardPanelOnOnSwitchKeyboard));
}

void BaseCall::KeyboardPanelOnOnSwitchKeyboard(int /*index*/) { Reset(); }

// ---- Call ----

void Call::ClickNumberButton(int digit) {
    // The eighth digit is taken while the length is 7; at length 8 further presses are dropped.
    if (!m_CanClick || static_cast<int>(m_Number.size()) >= MAX_DIGITS) return;
    // With ten sprites, digit 9 takes the last one. A digit outside the list hands the container
    // null but is still appended to m_Number.
    if (auto* container = m_Container.Get())
        container->AddImage(digit >= 0 && digit < static_cast<int>(m_NumberSprites.size())
                                ? m_NumberSprites[static_cast<size_t>(digit)]
                                : nullptr);
    m_Number += std::to_string(digit);
}

void Call::CallClick() {
    auto* container = m_Container.Get();
    // The container, not m_Number, decides whether anything was dialled, so without a container no
    // call starts.
    if (!container || container->IsEmpty() || !m_CanClick) return;
    m_CanClick = false;
    const int call = ++m_CallId;
    if (auto* group = m_NumberCroup.Get()) group->SetAlpha(0.5f);
    if (auto* ringing = m_CallingIcon.Get()) ringing->Activate();
    // The callback carries a Ref and the call's number, so it can check that this object still
    // exists and that the call is still the current one.
    Engine::Ref<Call> self(this);
    m_Sound = AudioController::PlaySound(m_Beeps, StreamGroup::FX, 1.0f, false);
    m_Sound.OnComplete([self, call] {
        if (auto* me = self.Get()) me->OnBeepsEnd(call);
    });
}

void Call::OnBeepsEnd(int call) {
    if (call != m_CallId || m_Canceled) return;
    // The comparison is strict: a draw of 0.31 answers, a draw of exactly 0.3 is busy.
    if (Engine::Random::value() > ANSWER_ABOVE) Answer(call);
    else EndCall();  // busy
}

void Call::Answer(int call) {
    Deactivate(m_CallingIcon);
    if (auto* talking = m_CallIcon.Get()) talking->Activate();
    // With no reactions to play there is no sound whose end could close the call, so it hangs up
    // at once.
    if (m_ReactionForCall.empty()) {
        EndCall();
        return;
    }
    // Shuffling the list in place and playing its front picks a random reaction; the list keeps
    // the new order.
    Zelq::Utils::ShuffleThis(m_ReactionForCall);
    Engine::Ref<Call> self(this);
    auto handler = Zelq::Audio::AudioControllerBase::Play(m_ReactionForCall.front());
    m_Sound = Zelq::AudioHandlerExtensions::SetGroup(handler, StreamGroup::FX).Start();
    m_Sound.OnComplete([self, call] {
        auto* me = self.Get();
        if (me && call == me->m_CallId && !me->m_Canceled) me->EndCall();
    });
}

// Hangs up a call that is ringing, answered or busy. m_CanClick has been false since CallClick and
// stays so here; the keys open again in Reset, run by the hung-up icon's end action. Until then
// m_Canceled makes further cancel presses do nothing.
void Call::EndCall() {
    m_Canceled = true;
    Deactivate(m_CallIcon);
    Deactivate(m_CallingIcon);
    StopIfPlaying(m_Sound);
    AudioController::PlaySound(m_EndCallSound, StreamGroup::FX, 1.0f, false);
    Engine::Ref<Call> self(this);
    if (auto* hungUp = m_EndCallIcon.Get())
        hungUp->Activate([self] {
            if (auto* me = self.Get()) me->Reset();
        });
}

void Call::CancellButtonClick() {
    if (m_Canceled) return;
    // Before a call this only wipes the dialled digits, with no hang-up sound; during a call it
    // hangs up.
    if (m_CanClick) Reset();
    else EndCall();
}

void Call::Reset() {
    // Raising the number makes callbacks of the call being dropped fail their check, even though
    // m_Canceled is false again below.
    ++m_CallId;
    StopIfPlaying(m_Sound);
    Deactivate(m_CallIcon);
    Deactivate(m_CallingIcon);
    Deactivate(m_EndCallIcon);
    if (auto* container = m_Container.Get()) container->ResetImages();
    if (auto* group = m_NumberCroup.Get()) group->SetAlpha(1.0f);
    m_CanClick = true;
    m_Canceled = false;
    m_Number.clear();
}

// ---- EnimalCall ----

void EnimalCall::OnEnable() {
    BaseCall::OnEnable();
    // AnimalDone listens for as long as the mode is enabled; CallEnd is added only once the beeps
    // have ended.
    SkeletonAnimationForPhone::OnCompleteAnimation().AddListener(Engine::Action::Bind(this, &EnimalCall::AnimalDone));
}

void EnimalCall::OnDisable() {
    BaseCall::OnDisable();
    SkeletonAnimationForPhone::OnCompleteAnimation().RemoveListener(Engine::Action::Bind(this, &EnimalCall::AnimalDone));
    // The mode can be disabled while an animal is still dancing, with CallEnd listening. The event
    // is class-wide, so a listener left behind would react to later animals too.
    SkeletonAnimationForPhone::OnCompleteAnimation().RemoveListener(Engine::Action::Bind(this, &EnimalCall::CallEnd));
}

void EnimalCall::StartCall(PhoneButtonAnimals* key) {
    if (!m_CanClick || !key) return;
    // The last call's hang-up is still waiting to tidy up: tidy up now, so it cannot cut this
    // call off later.
    if (m_PendingReset) Reset();
    m_CanClick = false;
    const int call = ++m_CallId;
    const std::string pref = key->PrefKey();
    // The mark is written as the ringing starts, so a call cancelled before the animal appears
    // still colours its key.
    if (Engine::PlayerPrefs::GetInt(pref, LOCKED_ENIMAL) == LOCKED_ENIMAL) {
        Engine::PlayerPrefs::SetInt(pref, UN_LOCKED_ENIMAL);
        key->UpdateIconAnimal();
    }
    m_CurrentCallScreen = key->m_CallScreen;
    Show(m_CurrentCallScreen, true);
    if (auto* icon = m_IconAnimalCall.Get()) icon->Activate();
    Engine::Ref<EnimalCall> self(this);
    Engine::Ref<PhoneButtonAnimals> keyRef(key);
    m_Sound = AudioController::PlaySound(m_Beeps, StreamGroup::FX, 1.0f, false);
    m_Sound.OnComplete([self, call, keyRef] {
        if (auto* me = self.Get()) me->OnBeepsEnd(call, keyRef);
    });
}

void EnimalCall::OnBeepsEnd(int call, Engine::Ref<PhoneButtonAnimals> key) {
    auto* button = key.Get();
    if (call != m_CallId || m_Canceled || !button) return;
    Show(m_CurrentCallScreen, false);
    Deactivate(m_IconAnimalCall);
    // Added before the animal is shown, because enabling it starts the animations whose end closes
    // the call.
    SkeletonAnimationForPhone::OnCompleteAnimation().AddListener(Engine::Action::Bind(this, &EnimalCall::CallEnd));
    m_CurrentAnimal = button->m_Content;
    Show(m_CurrentAnimal, true);
    m_Sound = AudioController::PlaySound(button->Audio(), StreamGroup::FX, 1.0f, false);
}

// Opens the keys as soon as the dance ends, while the hang-up screen may still wait for its
// delayed Reset; StartCall handles a key pressed in that gap.
void EnimalCall::AnimalDone() {
    Show(m_CurrentAnimal, false);
    m_CanClick = true;
}

void EnimalCall::CancellCall() {
    if (!m_Canceled) CallEnd();
}

// Reached from the cancel button or from the end of the dance. It stops listening at once, so that
// a dance finishing after a cancel does not hang up a second time.
void EnimalCall::CallEnd() {
    m_Canceled = true;
    SkeletonAnimationForPhone::OnCompleteAnimation().RemoveListener(Engine::Action::Bind(this, &EnimalCall::CallEnd));
    Show(m_EndCallEnimalScreen, true);
    StopIfPlaying(m_Sound);
    AudioController::PlaySound(m_EndCallSound, StreamGroup::FX, 1.0f, false);
    // An earlier delayed Reset would otherwise still run and cut this hang-up's two seconds short.
    CancelPending(m_PendingReset);
    m_PendingReset = CoroutineExtensions::DelayedCall(this, RESET_DELAY, [this] {
        // Forgets the handle first, so CancelPending inside Reset does not stop the routine that
        // is running this callback.
        m_PendingReset = {};
        Reset();
    });
}

// Can run at any stage of a call, as a keyboard switch may come at any time; screens not yet set
// are skipped by Show.
void EnimalCall::Reset() {
    ++m_CallId;
    CancelPending(m_PendingReset);
    SkeletonAnimationForPhone::OnCompleteAnimation().RemoveListener(Engine::Action::Bind(this, &EnimalCall::CallEnd));
    Show(m_CurrentAnimal, false);
    Show(m_CurrentCallScreen, false);
    m_CurrentAnimal = nullptr;
    m_CurrentCallScreen = nullptr;
    StopIfPlaying(m_Sound);
    Deactivate(m_IconAnimalCall);
    Show(m_EndCallEnimalScreen, false);
    m_CanClick = true;
    m_Canceled = false;
}

// ---- LearnNumber ----

void LearnNumber::ButtonClicked(PhoneButtonNumbers* key) {
    if (!m_CanClick || !key) return;
    // Further number keys are ignored until the digit is cleared, so a new voice does not start
    // over the digit on show.
    m_CanClick = false;
    Zelq::Audio::AudioControllerBase::PlayVoice(key->VoiceComment(), 1.0f, false);
    if (auto* image = m_NumberImage.Get()) {
        const int n = key->Number();
        image->SetSprite(n >= 0 && n < static_cast<int>(m_NumberSprites.size()) ? m_NumberSprites[static_cast<size_t>(n)]
                                                                                : nullptr);
        image->gameObject()->SetActive(true);
    }
    CancelPending(m_PendingReset);
    m_PendingReset = CoroutineExtensions::DelayedCall(this, SHOW_SECONDS, [this] {
        m_PendingReset = {};
        Reset();
        m_CanClick = true;
    });
}

void LearnNumber::ResetNumber() {
    Reset();
    m_CanClick = true;
}

void LearnNumber::Reset() {
    // If the display is cut short, its timer must go too, or it would clear the next digit before
    // its second is up.
    CancelPending(m_PendingReset);
    if (auto* image = m_NumberImage.Get()) {
        image->SetSprite(nullptr);
        image->gameObject()->SetActive(false);
    }
    m_CanClick = true;
}

}  // namespace PhoneGames

#pragma once
// A wait step that lasts while the network is not usable, optionally with a waiting dialog. A
// routine waits on it directly; it is advanced once per frame:
//
//   co_await NetworkReachabilityHandler::WaitAllowLoading();
//
// Usable means Wi-Fi or cable, or the carrier's data network while `isUseWiFiOnly` is off. The
// dialog appears only after the network state stayed the same for one frame and is rebuilt when
// it changes: the Wi-Fi question on carrier data, the waiting message offline. A dialog the user
// answered (or that was closed from outside) is not shown again until the network state changes,
// so the step's state always matches what is on screen. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace Zelq {

class WarningPanel;

class WaitAllowInternet {
public:
    static constexpr int NO_STATE = 255;  // the state before the first check

    // When set, a carrier data connection does not count as usable. False at start.
    static bool& isUseWiFiOnly();

    using Predicate = std::function<bool()>;
    // `IsStillWaitReachable`: the wait ends when it answers false. `isDisplayDialog`: no dialog
    // while it answers false. Either may be empty.
    explicit WaitAllowInternet(Predicate IsStillWaitReachable = {}, Predicate isDisplayDialog = {});
    ~WaitAllowInternet();
    WaitAllowInternet(const WaitAllowInternet&) = delete;  // one step holds one dialog
    WaitAllowInternet& operator=(const WaitAllowInternet&) = delete;

    // One frame's step: true to wait one more frame, false when the wait is over.
    bool MoveNext();
    // What a routine asks once per frame; each call advances the step.
    [[nodiscard]] bool IsDone() const { return !const_cast<WaitAllowInternet*>(this)->MoveNext(); }
    void Reset() {}

    // "Ожидание сетевого подключения" in Russian, else "Waiting for network connection".
    [[nodiscard]] static std::string LangTextWaitNetworcConnection();

    [[nodiscard]] bool dialogVisible() const { return m_DialogVisible; }
    [[nodiscard]] int currentReachability() const { return m_CurrentReachability; }
    // The dialog on screen, or nullptr.
    [[nodiscard]] WarningPanel* panel() const;

private:
    void ShowDialog(int reachability);
    void CloseDialog();
    void OnDialogAnswered();

    Predicate m_IsStillWaitReachable;
    Predicate m_IsDisplayDialog;
    bool m_DialogVisible = false;
    bool m_Answered = false;  // the dialog for the current state was answered or closed
    int m_CurrentReachability = NO_STATE;
    Engine::Ref<WarningPanel> m_Panel;
    std::shared_ptr<WaitAllowInternet*> m_Self;  // lets the dialog's buttons find a live step
};

}  // namespace Zelq

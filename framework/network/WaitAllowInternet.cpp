/*
 * Polls the network once per call of MoveNext and keeps at most one dialog in step with what it
 * finds. MoveNext decides whether to wait, ShowDialog builds the panel, and two exits drop it:
 * CloseDialog leaves m_Answered alone, while OnDialogAnswered sets it and so blocks another dialog
 * until reachability changes. The Wi-Fi setting is shared by all steps, so an answer in one dialog
 * affects each of them.
 */
#include "framework/network/WaitAllowInternet.h"

#include "engine/core/Reset.h"
#include "engine/net/Reachability.h"
#include "framework/localization/Languages.h"
#include "framework/warnings/WarningPanel.h"

namespace Zelq {
namespace {
constexpr int VIA_CARRIER = static_cast<int>(Engine::Net::NetworkReachability::ViaCarrier);
constexpr int VIA_LAN = static_cast<int>(Engine::Net::NetworkReachability::ViaLocalAreaNetwork);

bool IsRussian() { return Languages::GetLanguage() == Languages::Language::Russian; }
}  // namespace

bool& WaitAllowInternet::isUseWiFiOnly() {
    static Engine::ClassWide<bool> value;
    return *value;
}

// Button callbacks hold this cell only weakly, so a press after the step is destroyed finds
// nothing to call.
WaitAllowInternet::WaitAllowInternet(Predicate IsStillWaitReachable, Predicate isDisplayDialog)
    : m_IsStillWaitReachable(std::move(IsStillWaitReachable)),
      m_IsDisplayDialog(std::move(isDisplayDialog)),
      m_Self(std::make_shared<WaitAllowInternet*>(this)) {}

WaitAllowInternet::~WaitAllowInternet() {
    *m_Self = nullptr;
    // A wait stopped from outside (its routine's owner went away) must not leave its dialog behind.
    CloseDialog();
}

std::string WaitAllowInternet::LangTextWaitNetworcConnection() {
    return IsRussian() ? "Ожидание сетевого подключения" : "Waiting for network connection";
}

WarningPanel* WaitAllowInternet::panel() const { return m_DialogVisible ? m_Panel.Get() : nullptr; }

bool WaitAllowInternet::MoveNext() {
    const int r = static_cast<int>(Engine::Net::Reachability());
    if (r == VIA_LAN || (r == VIA_CARRIER && !isUseWiFiOnly())) {
        CloseDialog();
        return false;
    }
    if (m_IsStillWaitReachable && !m_IsStillWaitReachable()) {
        CloseDialog();
        return false;
    }
    // A new state clears the answer and spends one call without a dialog: going offline is
    // recorded on this call, and the message can appear on the next.
    if (r != m_CurrentReachability) {
        m_CurrentReachability = r;
        m_Answered = false;
        CloseDialog();
        return true;
    }
    // m_Answered stays unset here, so the dialog can return once the predicate allows it.
    if (m_IsDisplayDialog && !m_IsDisplayDialog()) {
        CloseDialog();
        return true;
    }
    if (m_DialogVisible) {
        // Closed by something else (Hide, another owner): follow the screen.
        WarningPanel* p = m_Panel.Get();
        // Counts as an answer; otherwise the next call would open the panel again.
        if (!p || p->IsDisposed()) OnDialogAnswered();
        return true;
    }
    if (!m_Answered) ShowDialog(r);
    return true;
}

void WaitAllowInternet::ShowDialog(int reachability) {
    const bool ru = IsRussian();
    WarningPanel* p = WarningPanel::Show(true, true);
    std::weak_ptr<WaitAllowInternet*> weakSelf = m_Self;
    if (reachability == VIA_CARRIER) {
        Engine::Ref<WarningPanel> ref = p;
        p->SetMessage(ru ? "Рекомендуется использовать только сеть WiFi" : "Recommended to use WiFi only")
            ->SetToggle(ru ? "Использовать WiFi сеть" : "Using WiFi only", {}, true)
            ->OnAccept(
                [ref, weakSelf] {
                    // The choice is stored even when the step is already gone.
                    bool value = false;
                    if (auto* panel = ref.Get(); panel && panel->TryGetToggleValue(value)) isUseWiFiOnly() = value;
                    if (auto self = weakSelf.lock(); self && *self) (*self)->OnDialogAnswered();
                },
                true)
            ->OnCancel(
                [weakSelf] {
                    // Turning the setting off makes carrier data usable, so the next MoveNext on
                    // carrier ends the wait.
                    isUseWiFiOnly() = false;
                    if (auto self = weakSelf.lock(); self && *self) (*self)->OnDialogAnswered();
                },
                true);
    } else {
        p->SetMessage(LangTextWaitNetworcConnection())->SetEndlessProgress(true);
    }
    m_Panel = p;
    m_DialogVisible = true;
}

void WaitAllowInternet::OnDialogAnswered() {
    m_Panel.Reset();
    m_DialogVisible = false;
    m_Answered = true;
}

void WaitAllowInternet::CloseDialog() {
    if (!m_DialogVisible) return;
    if (auto* p = m_Panel.Get()) p->HideMessage();
    m_Panel.Reset();
    m_DialogVisible = false;
}

}  // namespace Zelq

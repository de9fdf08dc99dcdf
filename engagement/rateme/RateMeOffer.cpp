/*
 * Puts the rate-me dialog between two scenes as a scene offer. CanBeShown filters by the module's
 * answer limits, the base class's rules and two overridable hooks; OnShow then marks the dialog as
 * shown and listens for its close event, whose arrival completes the offer. RateMeOffer adds the
 * list of games and a counter that lets through every second eligible exit. A static helper
 * describes the same offer in the hidden menu.
 */
#include "engagement/rateme/RateMeOffer.h"

#include <cmath>
#include <limits>

#include "engagement/rateme/RateMeModule.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/hiddenmenu/HiddenMenuExtension.h"
#include "framework/scenes/Scenes.h"

namespace RateMePlugin {

using Zelq::OfferReply;

// The event holds a delegate bound to this object, so an offer destroyed while its dialog is open
// must withdraw it, or closing would call into a dead object.
RataMeBaseOffer::~RataMeBaseOffer() {
    RateMeModule::OnCloseDialogue() -= Engine::Delegate<bool>::Bind(this, &RataMeBaseOffer::OnCloseDialog);
}

bool RataMeBaseOffer::IsEmpty() {
    if (Engine::Application::isMobilePlatform() || Engine::Application::isEditor()) return SceneOfferBase::IsEmpty();
    return true;
}

// The limits come first, so the warning is logged whenever they are used up, even for a scene the
// offer would not apply to. The hooks run only after the base class has agreed.
bool RataMeBaseOffer::CanBeShown(const std::string& current) {
    if (!RateMeModule::IsValidEvaluation()) {
        Engine::Log::Warning(LIMIT_WARNING);
        return false;
    }
    return SceneOfferBase::CanBeShown(current) && ExtraConditions(current, target_scene()) && IsCanBeShown(current);
}

OfferReply RataMeBaseOffer::OnShow(const std::string& current) {
    // Refused on a platform without the dialog. Leaving before the subscription means a skipped
    // offer has no handler waiting.
    if (!RateMeModule::SetDialogueState(RateMeModule::DialogState::ShowWithScene)) return OfferReply::Skipped;
    RateMeModule::OnCloseDialogue() += Engine::Delegate<bool>::Bind(this, &RataMeBaseOffer::OnCloseDialog);
    OnShowDialog(current, target_scene());
    return SceneOfferBase::OnShow(current);
}

void RataMeBaseOffer::OnCloseDialog(bool) {
    // Unsubscribed before completing, so one showing completes once and the next OnShow does not
    // add a second handler. The answer itself plays no part: satisfied or not, the offer ends.
    RateMeModule::OnCloseDialogue() -= Engine::Delegate<bool>::Bind(this, &RataMeBaseOffer::OnCloseDialog);
    OnComplete();
}

// Neutral defaults: a derived offer overrides these to add conditions or to act when the dialog
// opens.
bool RataMeBaseOffer::ExtraConditions(const std::string&, const std::string&) { return true; }
void RataMeBaseOffer::OnShowDialog(const std::string&, const std::string&) {}
bool RataMeBaseOffer::IsCanBeShown(const std::string&) { return true; }

void RataMeBaseOffer::AddRateMeInfoToHiddenMenu(std::string& info) {
    info += "Rate Me ";
    try {
        // A temporary offer, made only to read its settings; it is never shown.
        RateMeOffer offer;
        if (offer.IsEmpty()) {
            info += "is <b>disabled!</b>";
        } else {
            info += "after: <b>";
            for (const auto& scene : offer.ScenesList()) info += scene + " ";
            info += "</b>scenes. ";
            const float interval = offer.Interval({});
            // The largest float stands for no repeat within the session. Testing it first also
            // keeps it out of the cast below, where it would not fit an int; other intervals lose
            // their fraction, 90.5 being shown as 90.
            if (interval == std::numeric_limits<float>::max()) info += "<b>Once per session</b>";
            else info += "With interval: <b>" + std::to_string(static_cast<int>(interval)) + "</b> sec";
        }
    } catch (const std::exception&) {
        info += "is <b>not defined!</b>";
    }
    info += "\n";
}

void RataMeBaseOffer::RegisterHiddenMenu() {
    Zelq::Utility::HiddenMenuEntry entry;
    entry.type = Zelq::Utility::HiddenMenuExtension::BuildInfo;
    entry.target = "RateMePlugin.RataMeBaseOffer.AddRateMeInfoToHiddenMenu";
    entry.info = [](std::string& info) { AddRateMeInfoToHiddenMenu(info); };
    Zelq::Utility::HiddenMenuExtensions::Register(std::move(entry));
}

// ---- RateMeOffer ---------------------------------------------------------------------------------

RateMeOffer::RateMeOffer() {
    // Kept as a set, so the order written here has no effect and a name entered twice counts once.
    rate_me_after_end = {"SOWEnimals",      "SOWInstruments",
                         "SOWPets",         "SOWTransports",
                         "Xylophone",       "Guitar",
                         "Flute",           "Drums",
                         "Piano",           "PianoPlayMelody",
                         "Painter",         "Phone",
                         "PutRightDetails", "Puzzle",
                         "PuzzleShape",     "Maze",
                         "Sorter",          "SorterOnCar",
                         "ConnectPoints",   "Fireworks",
                         "LearnNumbers",    "LearnEnglishLetter",
                         "MusicBubble",     "MusicSpinner",
                         "FrenchHorn",      "NeonPainting"};
}

std::string RateMeOffer::OfferScene() { return std::string(Zelq::SceneName(Zelq::Scenes::RateMeScene)); }

// Asking changes the state: each call that passes the base tests counts as an exit. The first
// makes the counter 1 and is refused, the second makes it 2 and is accepted; refusals by the base
// are not counted. Call it once per scene switch.
bool RateMeOffer::CanBeShown(const std::string& current) {
    if (!RataMeBaseOffer::CanBeShown(current)) return false;
    ++rate_us_counter;
    return rate_us_counter >= rate_us_interval;
}

OfferReply RateMeOffer::OnShow(const std::string& current) {
    // Reset before the base is asked, so even a skipped showing starts the count of two again.
    rate_us_counter = 0;
    return RataMeBaseOffer::OnShow(current);
}

}  // namespace RateMePlugin

#pragma once
// Something that may happen between two scenes: an ad, a dialog scene, a download, a change of the
// screen's sleep time-out. The scene loader walks its offers, highest priority first, each time a
// transition has covered the screen.
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>

namespace Zelq {

enum class OfferReply : uint8_t {
    Skipped = 0,      // nothing shown, the walk goes on
    ShownNoAds = 1,   // the switch was redirected to the offer's scene
    ShowWithAds = 2,  // a full-screen ad is showing; the switch waits for it
};

class ISceneOffer {
public:
    virtual ~ISceneOffer() = default;
    // Nothing to do at all; an empty offer is never listed.
    virtual bool IsEmpty() = 0;
    // May stay in the list; invalid offers are removed by the walk.
    virtual bool IsValid() = 0;
    [[nodiscard]] virtual int priority() const = 0;
    virtual OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) = 0;
    virtual bool CanBeShown(const std::string& current_scene, const std::string& target_scene) = 0;
    virtual std::set<std::string> ScenesList() = 0;
    // The offer's own scene, or empty.
    virtual std::string OfferScene() = 0;
    // true for offers that show an ad or a scene of their own.
    [[nodiscard]] virtual bool type() const = 0;
    // The class name, for logs.
    [[nodiscard]] virtual std::string ClassName() const;
};

namespace SceneManagement {

// The base of offers that redirect a switch to a scene of their own and resume it when done.
class SceneOfferBase : public ISceneOffer {
public:
    static constexpr float default_interval = 65.0f;  // seconds between two shows of one offer

    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) final;
    std::set<std::string> ScenesList() override = 0;
    bool IsValid() override { return true; }
    bool IsEmpty() override;
    virtual bool CanBeShown(const std::string& current_scene);
    bool CanBeShown(const std::string& current_scene, const std::string& target_scene) override;
    virtual float Interval(const std::string& current_scene);
    virtual OfferReply OnShow(const std::string& current_scene);
    virtual void OnComplete();
    virtual OfferReply OnClose();

    [[nodiscard]] static std::string target_scene();
    bool IsDelayShowPassed(const std::string& current_scene);
    static bool IsInvalidOfferScene(const std::string& scene_name);
    static bool IsInvalidScenesList(const std::set<std::string>& scenes_list);
    static bool SceneExistInBuild(const std::string& scene_name);

protected:
    float last_show_time = std::numeric_limits<float>::lowest();
    bool allowOnSameScene = false;
};

// Keeps the screen awake in listed scenes.
class SleeplessSceneBaseOffer : public ISceneOffer {
public:
    bool IsEmpty() override;
    bool IsValid() override;
    [[nodiscard]] int priority() const override { return 80; }
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
    bool CanBeShown(const std::string&, const std::string&) override { return false; }
    std::string OfferScene() override { return {}; }
    [[nodiscard]] bool type() const override { return false; }
    virtual bool IsNeverSleepScreen() { return false; }
    bool IsNotSleep(const std::string& target_scene);

    // Never sleep (-1) for true, 60 seconds for false.
    static void SetNeverSleep(bool neverSleep);
    static void SetSleepTimeout(bool neverSleep);
};

class SleeplessSceneOffer final : public SleeplessSceneBaseOffer {
public:
    std::set<std::string> slepless_scenes;
    std::set<std::string> ScenesList() override { return slepless_scenes; }
    bool IsNeverSleepScreen() override { return true; }
    [[nodiscard]] std::string ClassName() const override { return "Zelq.SceneManagement.SleeplessSceneOffer"; }
};

struct SceneOfferExtension {
    // An offer has finished: the running transition continues, or the suspended scene is resumed.
    static void CompleteOffer(ISceneOffer* offer);
};

}  // namespace SceneManagement
}  // namespace Zelq

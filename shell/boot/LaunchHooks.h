#pragma once
// The colouring studio's two analytics hooks that the boot screen calls. The studio's hook
// component registers itself here when it is created (the shell cannot name the studio).
namespace Shell {

class ILaunchHooks {
public:
    virtual ~ILaunchHooks() = default;
    virtual void FirstLaunch() = 0;   // the very first launch
    virtual void SessionStart() = 0;  // every launch
};

struct LaunchHooks {
    static ILaunchHooks* Instance();
    static void SetInstance(ILaunchHooks* hooks);  // nullptr when the component goes
};

}  // namespace Shell

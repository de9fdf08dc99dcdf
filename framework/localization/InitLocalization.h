#pragma once
// The start-up hook that sets localization up from the built-in resources. It runs after the
// first scene loads, behind the start-up gate; with content bundles enabled the bundle storage
// sets localization up instead.
namespace Zelq::Localization {
struct InitLocalization {
    static void Init();
};
}  // namespace Zelq::Localization

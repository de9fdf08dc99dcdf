/*
 * Checks how PathInfo puts addresses together from a root, a platform folder, an optional version
 * folder, the language name and a postfix. The prefix "main" stands for the server root in the
 * settings, while other texts serve as roots of their own. Languages shipped with the application
 * are sent to the built-in data folder instead. Results depend on the global platform and
 * settings, so the fixture fixes the platform and the address tests call UseSettings before asking
 * for a path.
 */
#include "framework/paths/PathInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "engine/core/Application.h"
#include "framework/settings/ZelqSettings.h"
#include "support/EngineTest.h"

namespace {
using Zelq::PathInfo;
using L = Languages::Language;
using P = Engine::RuntimePlatform;

class ContentPaths : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The platform decides a folder inside the expected addresses, so it is pinned to get
        // AndroidBundles.
        Engine::Application::SetPlatform(P::Android);
        local = PathInfo::BuiltInDataFolder();  // after the fixture has set the resources root
    }
    // Settings with a content server, Russian shipped inside the application, and a version value.
    void UseSettings(std::string root, uint32_t version = PathInfo::without_version_folder) {
        Zelq::ZelqSettingsData data;
        data.global_bundle_storage_path = std::move(root);
        data.localized_local_storage = {L::Russian};
        // Three kinds of value matter: the default constant leaves the folder out, 0 is replaced
        // by the application's version number, and others such as 12 appear as they are.
        data.custom_global_assets_version = version;
        Zelq::ZelqSettings::Set(data);
    }
    std::string local;
};

TEST_F(ContentPaths, BuildRemoteAndLocalAddresses) {
    UseSettings("https://cdn.example.org/content/", 12);
    PathInfo bundles("main", ".bundle");
    // The parts line up as server root, "AndroidBundles", "12", then "english" joined directly to
    // ".bundle".
    EXPECT_EQ(bundles.Path(L::English), "https://cdn.example.org/content/AndroidBundles/12/english.bundle");
    // A shipped language reads from the built-in data folder and is never versioned.
    EXPECT_EQ(bundles.Path(L::Russian), local + "/AndroidBundles/russian.bundle");
    // Without local languages allowed, the shipped one is remote as well.
    EXPECT_EQ(bundles.Path(L::Russian, local, "AndroidBundles", "12", true, false),
              "https://cdn.example.org/content/AndroidBundles/12/russian.bundle");
    // None adds no language name.
    EXPECT_EQ(bundles.Path(L::None), "https://cdn.example.org/content/AndroidBundles/12/.bundle");
    // The text form holds just the root and the postfix, with no platform, version or language.
    EXPECT_EQ(bundles.ToString(), "https://cdn.example.org/content/.bundle");
    EXPECT_TRUE(bundles.IsHttps(L::English, true));
    EXPECT_FALSE(bundles.IsHttps(L::Russian, true));
    EXPECT_TRUE(bundles.IsLocal(L::Russian, true));
}

TEST_F(ContentPaths, OmitTheVersionFolderWhenTheSettingsHaveNone) {
    UseSettings("https://cdn.example.org/content/");
    // Leaving out the version must not leave an empty folder, so a single slash stands between the
    // platform and the language.
    EXPECT_EQ(PathInfo("main", "").Path(L::English), "https://cdn.example.org/content/AndroidBundles/english");
    UseSettings("https://cdn.example.org/content/", 0);  // 0 stands for the application's version number
    EXPECT_EQ(PathInfo("main", "").Path(L::English), "https://cdn.example.org/content/AndroidBundles/" +
                                                         std::to_string(Zelq::ConstSettings::GetVersionNumber()) + "/english");
}

TEST_F(ContentPaths, UseTheLocalFormForEveryLanguageWithAnEmptyServerRoot) {
    UseSettings("", 12);
    PathInfo texts("main", ".txt");
    // English is not shipped, yet it gets the local form because there is no server to read from.
    // The version 12 is dropped too, as local paths carry none.
    EXPECT_EQ(texts.Path(L::English), local + "/AndroidBundles/english.txt");
    EXPECT_EQ(texts.Path(L::Russian), local + "/AndroidBundles/russian.txt");
    EXPECT_TRUE(texts.IsLocal(L::English, true));
    EXPECT_EQ(texts.ToString(), ".txt");
    // A root of its own is used as it is, with no separator inserted after it.
    EXPECT_EQ(PathInfo("https://other.example.org/x", "-v").Path(L::English, "", "", "", false, false),
              "https://other.example.org/xenglish-v");
}

TEST_F(ContentPaths, NameResourcePathsOfTextTables) {
    UseSettings("https://cdn.example.org/a/b/");
    // This default has a prefix of its own, so neither the server root nor the shipped languages
    // affect it. The language name follows the prefix directly, which gives "Textenglish".
    PathInfo defaultText = Zelq::ZelqSettingsData().localized_text_path;
    EXPECT_EQ(defaultText.PathResource(L::English, true, false), "LanguageText/Textenglish");
    EXPECT_EQ(defaultText.PathResource(L::Russian, true, false), "LanguageText/Textrussian");
    EXPECT_EQ(defaultText.GetRootForResource(L::Russian, true, false), "LanguageText/Text");

    PathInfo remote("main", ".json");
    EXPECT_EQ(remote.PathResource(L::English, true, false), "https://cdn.example.org/a/b/english.json");
    // A local language keeps only the remote root's last folder.
    EXPECT_EQ(remote.PathResource(L::Russian, true, false), "b/russian.json");
    // English is not shipped, but the last argument asks for the local form anyway, so the root
    // shrinks from the full address to "b/".
    EXPECT_EQ(remote.GetRootForResource(L::English, false, true), "b/");
    // This root has no trailing slash and nothing before its leading one; it comes back whole
    // instead of being shortened.
    EXPECT_EQ(PathInfo("/only", "").GetRootForResource(L::English, false, true), "/only");
    // An empty prefix has no root at all.
    EXPECT_EQ(PathInfo("", "x").GetRootForResource(L::English, false, true), std::nullopt);
    // With no root, the path is just the language name and the postfix.
    EXPECT_EQ(PathInfo("", "x").PathResource(L::English, false, true), "englishx");
}

TEST_F(ContentPaths, CompareByValueAndHashEqualPathsAlike) {
    // An empty prefix makes a path unique, so c differs from a although their postfixes match.
    PathInfo a("main", "p"), b("main", "p"), c("", "p");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_NE(a, c);
    EXPECT_TRUE(c.IsUnique());
    // Clearing the flag gives c the same value as a, which is why all three fit into one set entry
    // further down.
    c.SetUnique(false);
    EXPECT_EQ(c, PathInfo("p", false));
    EXPECT_FALSE(c.IsUnique());
    // When the second argument is a bool, the first text is taken as the postfix and the prefix
    // stays empty.
    EXPECT_EQ(PathInfo("p", true).prefix, "");
    // Two texts never read as (postfix, unique).
    EXPECT_EQ(PathInfo("LanguageText/Text", "").prefix, "LanguageText/Text");
    // The change to c comes before it is inserted. Equality and the hash follow the value, so
    // altering a path that is already used as a key would break the lookup.
    std::unordered_set<PathInfo> set{a, b, c};
    EXPECT_EQ(set.size(), 1u);
}

TEST_F(ContentPaths, NameThePlatformFolders) {
    struct Case {
        P platform;
        const char* folder;
    };
    // The Linux player and the Linux editor have separate folders, so bundles of one are not found
    // under the name of the other.
    const Case cases[] = {{P::Android, "AndroidBundles"},         {P::IPhonePlayer, "iOSBundles"},
                          {P::OSXPlayer, "StandaloneOSXBundles"}, {P::WindowsPlayer, "StandaloneWindowsBundles"},
                          {P::LinuxPlayer, "LinuxPlayerBundles"}, {P::LinuxEditor, "LinuxEditorBundles"}};
    for (auto& c : cases) EXPECT_EQ(PathInfo::GetPlatformFolderName(c.platform), c.folder);
    Engine::Application::SetPlatform(P::LinuxPlayer);
    // Without an argument the function uses the application's current platform, which was switched
    // from the fixture's Android just above.
    EXPECT_EQ(PathInfo::GetPlatformFolderName(), "LinuxPlayerBundles");
}

}  // namespace

#pragma once
// Shared set-up of the localization tests: chosen settings, a chosen device language, and a
// private resources folder to write text tables and clips into.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/system/Locale.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/localization/Languages.h"
#include "framework/settings/ZelqSettings.h"
#include "support/EngineTest.h"

namespace LocalizationTest {

using L = Languages::Language;

class Fixture : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Zelq::Utility::ZelqDebugExtensions::SetEnabled(Zelq::Utility::ZelqDebug::Localization, true);
        Engine::Locale::SetForcedLanguage(Engine::SystemLanguage::English);
    }

    // Settings with these languages, a text format, and the tables under "LanguageText/Text".
    static Zelq::ZelqSettingsData Settings(std::vector<L> available, Zelq::TextFormat format = Zelq::TextFormat::none) {
        Zelq::ZelqSettingsData data;
        data.available_languages = std::move(available);
        data.localized_local_storage = data.available_languages;
        data.locale_text_format = format;
        return data;
    }
    static void Use(const Zelq::ZelqSettingsData& data) { Zelq::ZelqSettings::Set(data); }

    // Makes a fresh resources folder the root and answers it.
    const std::filesystem::path& OwnResources() {
        std::filesystem::create_directories(CacheFolder());
        m_Resources = CacheFolder().parent_path() / "resources";
        std::filesystem::create_directories(m_Resources);
        Engine::Resources::SetRoot(m_Resources);
        return m_Resources;
    }
    void WriteResource(const std::string& relative, const std::string& content) {
        auto file = m_Resources / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    // A short mono 16-bit WAV clip.
    void WriteClip(const std::string& relative) {
        std::vector<int16_t> samples(480, 1000);
        auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
        std::string wav;
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        auto u16 = [&](uint16_t v) {
            wav += static_cast<char>(v & 0xFF);
            wav += static_cast<char>(v >> 8);
        };
        wav += "RIFF";
        u32(36 + dataBytes);
        wav += "WAVEfmt ";
        u32(16);
        u16(1);
        u16(1);
        u32(48000);
        u32(96000);
        u16(2);
        u16(16);
        wav += "data";
        u32(dataBytes);
        for (auto s : samples) u16(static_cast<uint16_t>(s));
        WriteResource(relative, wav);
    }

    std::filesystem::path m_Resources;
};

}  // namespace LocalizationTest

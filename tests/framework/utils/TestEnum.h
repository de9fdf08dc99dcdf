#pragma once
// A scene-like enumeration with its name table, shared by the utility tests.
#include "framework/utils/EnumNames.h"

namespace ZelqTest {
enum class TestScene : int { None = 0, InitScene = 1, MainMenu = 2, Colouring = 3 };
constexpr auto EnumNames(TestScene) {
    return Zelq::EnumTable<TestScene, 4>{{{"None", TestScene::None},
                                          {"InitScene", TestScene::InitScene},
                                          {"MainMenu", TestScene::MainMenu},
                                          {"Colouring", TestScene::Colouring}}};
}
enum class Small : unsigned char { Zero = 0, One = 1 };
constexpr auto EnumNames(Small) { return Zelq::EnumTable<Small, 2>{{{"Zero", Small::Zero}, {"One", Small::One}}}; }
}  // namespace ZelqTest

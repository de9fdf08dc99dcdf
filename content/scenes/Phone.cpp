/*
 * Builds a toy phone with three modes: dialling a number, calling an animal and learning digits.
 * Build makes the camera, the canvas, the tabs and the phone, then hands the same body and display
 * to three builders, with a separate keyboard for each. A builder puts its mode component on the
 * body, lays its pictures on the shared display in a hidden state, and binds its keys' clicks to
 * the mode. Tab clicks go to KeyboardPanel by index, so the keyboards, voices and tabs have to
 * keep the same order.
 */
#include "content/scenes/Phone.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/kit/Kit.h"
#include "content/scenes/PauseControls.h"
#include "content/scenes/SceneKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "music/phone/FlexibleImageContainer.h"
#include "music/phone/KeyboardPanel.h"
#include "music/phone/PhoneButtons.h"
#include "music/phone/PhoneIcon.h"
#include "music/phone/PhoneModes.h"
#include "music/phone/SkeletonAnimationForPhone.h"
#include "shell/playkit/animation/AnimationKit.h"

namespace Content::Scenes {
namespace {
using Engine::Vector2;
using PhoneGames::PhoneButtonAnimals;

// The phone's parts, canvas units from the centre of the design area. The phone keeps clear of the
// bottom 140 units, where a banner may show on a wide screen.
constexpr Vector2 BODY_AT{-330, 40};
// Centred on BODY_AT, the body covers x from -680 to 20 and y from -400 to 480. Making it taller
// or moving it down takes it into the banner strip.
constexpr Vector2 BODY_SIZE{700, 880};
constexpr Vector2 DISPLAY_AT{0, 270};
constexpr Vector2 DISPLAY_SIZE{600, 290};
// The keys reach from y = -397 to 77 in body units, between the body's lower edge at -440 and the
// display's lower edge at 125.
constexpr Vector2 KEYBOARD_AT{0, -160};
constexpr Vector2 KEY_SIZE{170, 108};
// Steps run from centre to centre, so they must exceed KEY_SIZE: 195 - 170 leaves 25 units between
// columns, 122 - 108 leaves 14 between rows.
constexpr float KEY_STEP_X = 195, KEY_STEP_Y = 122;
constexpr float ICON_SIDE = 130;
constexpr Vector2 ANIMAL_AT{5.3f, -2.0f};  // world units: where a called animal comes on
constexpr float ANIMAL_SIDE = 2.9f;        // world units

// Key (column, row) of a 3 x 4 keyboard, row 0 at the top.
Vector2 KeyAt(int column, int row) {
    // Offsets are from the keyboard's centre, with y pointing up. Columns fall at -195, 0 and 195,
    // rows at 183, 61, -61 and -183, so KeyAt(2, 3) is {195, -183}.
    return {(static_cast<float>(column) - 1) * KEY_STEP_X, (1.5f - static_cast<float>(row)) * KEY_STEP_Y};
}

struct Animal {
    const char* key;      // the preference key's tail, the picture's name
    const char* picture;  // of the whole animal, shown when it comes on
    const char* sound;
};
// The order here is the order on the keyboard, three to a row. Nine entries fill rows 0 to 2; an
// eleventh would land on the hang-up key at KeyAt(1, 3). The first four have a separate picture of
// the whole animal, the others use one picture for both purposes.
constexpr std::array<Animal, 9> ANIMALS{{{"cat", "cat-whole", "world cat"},
                                         {"dog", "dog-whole", "world dog"},
                                         {"cow", "cow-whole", "world cow"},
                                         {"pig", "pig-whole", "world pig"},
                                         {"sheep", "sheep", "world sheep"},
                                         {"duck", "duck", "world duck"},
                                         {"lion", "lion", "world lion"},
                                         {"frog", "frog", "world frog"},
                                         {"owl", "owl", "world owl"}}};

// Pushed in rising order, so a sprite's index is the digit it shows.
std::vector<std::shared_ptr<Engine::Sprite>> Digits(Vector2 size) {
    std::vector<std::shared_ptr<Engine::Sprite>> digits;
    for (int d = 0; d <= 9; ++d) digits.push_back(Kit::Art("phone/Digit" + std::to_string(d), size));
    return digits;
}

// Only the image is switched off, not its object, so the PhoneIcon added to that object stays on
// an active object while nothing is seen.
PhoneIcon* AddIcon(Engine::RectTransform* parent, const std::string& name, Vector2 at, std::shared_ptr<Engine::Sprite> picture,
                   float seconds, bool pulse) {
    auto* image = Kit::AddPicture(parent, name, at, {ICON_SIDE, ICON_SIDE}, std::move(picture));
    image->SetEnabled(false);
    return AddPhoneIcon(image->gameObject(), seconds, pulse);
}

Engine::UI::Button* AddKey(Engine::RectTransform* keyboard, const std::string& name, Vector2 at, Engine::Color colour,
                           std::shared_ptr<Engine::Sprite> picture) {
    return Kit::AddButton(keyboard, name, at, KEY_SIZE, {.colour = colour, .picture = std::move(picture), .pictureSize = 0.8f});
}

// All three keyboards get the same place and size, 585 by 488 units, and overlap completely, so
// just one of them may be active at a time.
Engine::RectTransform* AddKeyboard(Engine::RectTransform* body, const std::string& name) {
    auto* go = Engine::GameObject::CreateUI(name, body);
    go->rectTransform()->SetAnchoredPosition(KEYBOARD_AT);
    go->rectTransform()->SetSizeDelta({3 * KEY_STEP_X, 4 * KEY_STEP_Y});
    return go->rectTransform();
}

// The dial keyboard and its number row on the display.
void BuildDialMode(Engine::RectTransform* body, Engine::RectTransform* display, Engine::RectTransform* keyboard) {
    auto* row = Engine::GameObject::CreateUI("Number", display);
    // The row spans x from -290 to 150 on the display. The icons at x = 215 are 130 wide and start
    // at 150, so the two meet without overlapping.
    row->rectTransform()->SetAnchoredPosition({-70, 0});
    row->rectTransform()->SetSizeDelta({440, 270});
    auto* group = row->AddComponent<Engine::UI::CanvasGroup>();
    auto* grid = row->AddComponent<Engine::UI::GridLayoutGroup>();
    // Four to a row, so eight digits sit in two rows once they have shrunk.
    grid->cellSize = {270, 270};
    // A cell of 270 lets a single digit fill the row's height, but four such cells would need 1080
    // units of width. To fit in 440, a full row of four needs cells no wider than 110.
    grid->constraint = Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    // The container starts with this one picture, inactive and without a sprite, so the display
    // shows no number at first.
    auto* first = Kit::AddPicture(row->rectTransform(), "Digit", {0, 0}, {270, 270}, nullptr);
    first->preserveAspect = true;
    first->gameObject()->SetActive(false);
    auto* container = row->AddComponent<FlexibleImageContainer>();
    container->m_Images = {first};
    container->m_Grid = grid;

    // The modes live on the phone, not on their keyboards: every mode stays enabled, so every switch
    // resets them all, whichever was busy.
    auto* call = body->gameObject()->AddComponent<PhoneGames::Call>();
    call->m_Beeps = "phone beeps";
    call->m_EndCallSound = "phone hang up";
    call->m_ReactionForCall = {"phone_hello_1", "phone_hello_2", "phone_hello_3", "phone_hello_4"};
    call->m_Container = container;
    call->m_NumberCroup = group;
    // The three call icons lie on the same spot, each standing for one stage of the call, so they
    // are to be shown in turn. The first two pulse; the hung-up cross does not.
    call->m_CallingIcon = AddIcon(display, "Ringing", {215, 0}, Kit::Picture("telephone", ICON_SIDE), 1.0f, true);
    call->m_CallIcon = AddIcon(display, "Talking", {215, 0}, Kit::Picture("grinning", ICON_SIDE), 1.0f, true);
    call->m_EndCallIcon =
        AddIcon(display, "Hung up", {215, 0}, Kit::IconSprite(Kit::Icon::Cross, ICON_SIDE, Palette::Red), 1.2f, false);
    call->m_NumberSprites = Digits({160, 200});

    // The listeners outlive this function, so they copy the handle, and each digit key also copies
    // its own d. Capturing either by reference would leave it dangling.
    Engine::Ref<PhoneGames::Call> mode(call);
    for (int d = 1; d <= 9; ++d) {
        // Subtracting one makes the digits zero-based for the grid: d = 6 gives column 5 % 3 = 2
        // and row 5 / 3 = 1, that is {195, 61}. Zero does not fit this pattern and is placed
        // below, between cancel and call.
        auto* key = AddKey(keyboard, "Key " + std::to_string(d), KeyAt((d - 1) % 3, (d - 1) / 3), Palette::White,
                           Kit::Art("phone/Digit" + std::to_string(d), {80, 100}));
        key->onClick.AddListener([mode, d] { mode->ClickNumberButton(d); });
    }
    auto* zero = AddKey(keyboard, "Key 0", KeyAt(1, 3), Palette::White, Kit::Art("phone/Digit0", {80, 100}));
    zero->onClick.AddListener([mode] { mode->ClickNumberButton(0); });
    auto* cancel = AddKey(keyboard, "Cancel", KeyAt(0, 3), Palette::Red, Kit::IconSprite(Kit::Icon::Cross, 100));
    cancel->onClick.AddListener([mode] { mode->CancellButtonClick(); });
    auto* dial = AddKey(keyboard, "Call", KeyAt(2, 3), Palette::Green, Kit::Picture("telephone", 100));
    dial->onClick.AddListener([mode] { mode->CallClick(); });
}

// The animal's two moves: a hop to say hello, then a dance.
std::shared_ptr<Engine::SkeletonData> AnimalData(const Engine::Camera& camera, const char* picture) {
    auto data = std::make_shared<Engine::SkeletonData>();
    data->name = picture;
    // The slot is raised by half the picture's side, 1.45 units, so the object's position marks
    // the animal's feet. The names "body" and "picture" tie slot, skin and timelines together and
    // must match in all three.
    data->slots = {{.name = "body", .attachment = "picture", .position = {0, ANIMAL_SIDE / 2}}};
    Engine::Skeleton::Skin skin;
    skin.Add("body", "picture", {.sprite = Kit::InWorld(Kit::Picture(picture, Kit::UnitsForWorld(camera, ANIMAL_SIDE)), camera)});
    data->skins.push_back(std::move(skin));
    // The animal grows from a fifth of its size while hopping 0.5 up, lands at 0.5 s, makes a
    // lower hop of 0.3 and is back at rest at 1 s. Fields left out of a key take their defaults,
    // which here mean the rest pose.
    Engine::Skeleton::SkeletonAnimationData hello{.name = "Hello", .duration = 1.0f};
    hello.timelines.push_back({"body",
                               {{.time = 0, .scale = {0.2f, 0.2f}},
                                {.time = 0.25f, .position = {0, 0.5f}, .scale = {1.05f, 1.05f}},
                                {.time = 0.5f},
                                {.time = 0.75f, .position = {0, 0.3f}},
                                {.time = 1.0f}}});
    // It leans 12 degrees to each side in turn, slightly wider and flatter at each lean. The first
    // and last keys are both the rest pose, so the dance can follow the hello or repeat without a
    // jump.
    Engine::Skeleton::SkeletonAnimationData dance{.name = "Dance", .duration = 1.6f};
    dance.timelines.push_back({"body",
                               {{.time = 0},
                                {.time = 0.4f, .rotation = 12, .scale = {1.05f, 0.95f}},
                                {.time = 0.8f},
                                {.time = 1.2f, .rotation = -12, .scale = {1.05f, 0.95f}},
                                {.time = 1.6f}}});
    data->animations = {std::move(hello), std::move(dance)};
    return data;
}

// Makes three linked things per animal: a picture on the display while calling, an animated figure
// in the world, and a key. PhoneButtonAnimals on the key holds them together, and a click passes
// that component to StartCall, so the mode needs no table of its own here.
void BuildAnimalMode(const Engine::Camera& camera, Engine::RectTransform* body, Engine::RectTransform* display,
                     Engine::RectTransform* keyboard) {
    auto* mode = body->gameObject()->AddComponent<PhoneGames::EnimalCall>();
    mode->m_Beeps = "phone ring";
    mode->m_EndCallSound = "phone hang up";
    mode->m_IconAnimalCall = AddIcon(display, "Animal ringing", {215, 0}, Kit::Picture("telephone", ICON_SIDE), 1.0f, true);
    auto* end = Kit::AddPicture(display, "Call over", {0, 0}, {200, 200}, Kit::IconSprite(Kit::Icon::Cross, 200, Palette::Red));
    end->gameObject()->SetActive(false);
    mode->m_EndCallEnimalScreen = end->gameObject();

    Engine::Ref<PhoneGames::EnimalCall> call(mode);
    for (int i = 0; i < static_cast<int>(ANIMALS.size()); ++i) {
        const Animal& a = ANIMALS[static_cast<size_t>(i)];
        // The nine calling pictures are stacked on one spot and start inactive. They end at x =
        // 40, clear of the ringing icon.
        auto* screen = Kit::AddPicture(display, std::string("Calling ") + a.key, {-80, 0}, {240, 240}, Kit::Picture(a.key, 240));
        screen->gameObject()->SetActive(false);

        // Made with Create rather than CreateUI, so the figure stands in the world beside the
        // phone, not on the canvas. The nine figures share one position and wait inactive.
        auto* animalObject = Engine::GameObject::Create(std::string("Called ") + a.key);
        animalObject->transform()->SetPosition({ANIMAL_AT.x, ANIMAL_AT.y, 0});
        auto* skeleton = animalObject->AddComponent<Engine::SkeletonAnimation>();
        skeleton->skeletonDataAsset = AnimalData(camera, a.picture);
        skeleton->SetSortingOrder(10);
        // Has to come after the data asset is set, since the skeleton is set up from it.
        skeleton->Initialize();
        auto* moves = animalObject->AddComponent<PhoneGames::SkeletonAnimationForPhone>();
        moves->m_SkeletonGraphic = skeleton;
        // These names must be spelt as in AnimalData, where the two animations are defined.
        moves->m_Animations = {{"Hello", 1.0f}, {"Dance", 1.0f}};
        animalObject->SetActive(false);

        auto* button =
            AddKey(keyboard, std::string("Animal ") + a.key, KeyAt(i % 3, i / 3), Palette::Cream, Kit::Picture(a.key, 110));
        auto* key = button->gameObject()->AddComponent<PhoneButtonAnimals>();
        key->m_Content = animalObject;
        key->m_CallScreen = screen->gameObject();
        key->m_Audio = a.sound;
        key->m_Key = a.key;
        // The result of Find is used at once, so this relies on the button having a child named
        // "Icon" that carries an Image.
        key->m_AnimalSpriteRenderer = button->transform()->Find("Icon")->GetComponent<Engine::UI::Image>();
        Engine::Ref<PhoneButtonAnimals> keyRef(key);
        button->onClick.AddListener([call, keyRef] { call->StartCall(keyRef.Get()); });
    }
    auto* hangUp = AddKey(keyboard, "Hang up", KeyAt(1, 3), Palette::Red, Kit::IconSprite(Kit::Icon::Cross, 100));
    hangUp->onClick.AddListener([call] { call->CancellCall(); });
}

// The simplest mode: ten keys share one picture on the display. Each key carries its digit and
// voice clip in PhoneButtonNumbers, and the click hands that component to LearnNumber.
void BuildNumberMode(Engine::RectTransform* body, Engine::RectTransform* display, Engine::RectTransform* keyboard) {
    auto* mode = body->gameObject()->AddComponent<PhoneGames::LearnNumber>();
    auto* digit = Kit::AddPicture(display, "Shown digit", {0, 0}, {220, 264}, nullptr);
    digit->preserveAspect = true;
    digit->gameObject()->SetActive(false);
    mode->m_NumberImage = digit;
    mode->m_NumberSprites = Digits({220, 264});
    Engine::Ref<PhoneGames::LearnNumber> learn(mode);
    for (int n = 0; n <= 9; ++n) {
        // Zero needs its own case: in C++ -1 % 3 is -1, so the formula would put it at column -1,
        // left of the keyboard. Others follow the dial layout; n = 8 gives column 1, row 2.
        const Vector2 at = n == 0 ? KeyAt(1, 3) : KeyAt((n - 1) % 3, (n - 1) / 3);
        auto* button = AddKey(keyboard, "Number " + std::to_string(n), at, Palette::Cream,
                              Kit::Art("phone/Digit" + std::to_string(n), {80, 100}));
        auto* key = button->gameObject()->AddComponent<PhoneButtonNumbers>();
        key->m_Number = n;
        // The clips are numbered consecutively from 27, so n = 4 plays sign_31 and n = 9 plays
        // sign_36.
        key->m_VoiceComment = "sign_" + std::to_string(27 + n);  // "Zero!" to "Nine!"
        Engine::Ref<PhoneButtonNumbers> keyRef(key);
        button->onClick.AddListener([learn, keyRef] { learn->ButtonClicked(keyRef.Get()); });
    }
}

void Build() {
    auto* camera = SceneKit::MakeWorldCamera(Palette::SkyTop);
    Kit::AddBackground(camera, {.clouds = 3, .seed = 14, .props = {{"scenery/Tree", 820, 300}, {"scenery/Bush", 260, 110}}});
    auto* canvas = Kit::MakeCanvas("Canvas");

    // The tabs sit behind the phone's left side, the chosen one further out.
    auto* tabs = Engine::GameObject::CreateUI("Mode tabs", canvas);
    // The tabs' parent has the body's exact place and size, so a tab pinned to its left edge is
    // measured from the phone's left edge.
    tabs->rectTransform()->SetAnchoredPosition(BODY_AT);
    tabs->rectTransform()->SetSizeDelta(BODY_SIZE);
    auto* body = Kit::AddPanel(canvas, "Phone", BODY_AT, BODY_SIZE, Palette::Sky, Palette::Blue);
    auto* display = Kit::AddPanel(body, "Display", DISPLAY_AT, DISPLAY_SIZE, Palette::Cream, Palette::Indigo);

    std::array<Engine::RectTransform*, 3> keyboards{AddKeyboard(body, "Dial keys"), AddKeyboard(body, "Animal keys"),
                                                    AddKeyboard(body, "Number keys")};
    BuildDialMode(body, display, keyboards[0]);
    BuildAnimalMode(*camera, body, display, keyboards[1]);
    BuildNumberMode(body, display, keyboards[2]);
    // The dial keyboard alone starts visible, which agrees with tab 0 starting in the chosen
    // position below.
    keyboards[1]->gameObject()->SetActive(false);
    keyboards[2]->gameObject()->SetActive(false);

    auto* panel = body->gameObject()->AddComponent<PhoneGames::KeyboardPanel>();
    // Index 0 is dialling, 1 animals and 2 numbers, here, in the voices, in looks and in the tabs.
    // Reordering one list alone would make a tab open the wrong keyboard or announce the wrong
    // mode.
    panel->m_Keyboards = {keyboards[0], keyboards[1], keyboards[2]};
    panel->m_KeyboardVoices = {"phone_mode_call", "phone_mode_animals", "phone_mode_numbers"};

    auto* slider = tabs->AddComponent<PhoneGames::ModeButtonPanel>();
    slider->m_ModeButtonsActivePositionX = -70;
    slider->m_ModeButtonsUnActivePositionX = -30;
    const std::array<std::pair<Engine::Color, std::shared_ptr<Engine::Sprite>>, 3> looks{
        {{Palette::Green, Kit::Picture("telephone", 110)},
         {Palette::Orange, Kit::Picture("cat", 110)},
         {Palette::Violet, Kit::Art("phone/Numbers", {110, 74})}}};
    Engine::Ref<PhoneGames::KeyboardPanel> keys(panel);
    for (int i = 0; i < 3; ++i) {
        auto* tab = Kit::AddButton(tabs->rectTransform(), "Mode " + std::to_string(i), {0, 0}, {170, 150},
                                   {.colour = looks[static_cast<size_t>(i)].first,
                                    .picture = looks[static_cast<size_t>(i)].second,
                                    .pictureSize = 0.7f});
        auto* rt = tab->gameObject()->rectTransform();
        Kit::Pin(rt, {0, 0.5f});
        // With a width of 170, a tab centred at -70 sticks out 155 units from the phone and one at
        // -30 sticks out 115; the body hides the rest. The heights are 200, 0 and -200.
        rt->SetAnchoredPosition({i == 0 ? slider->m_ModeButtonsActivePositionX : slider->m_ModeButtonsUnActivePositionX,
                                 200.0f - 200.0f * static_cast<float>(i)});
        slider->m_ModeButtons.emplace_back(rt);
        tab->onClick.AddListener([keys, i] { keys->SelectKeyboard(i); });
    }

    // Added last so that the pause panel and its dimming are drawn over the phone and the tabs.
    AddGameCorners(canvas, Palette::Blue);
}

}  // namespace

// Only hands over the function; nothing is built until the scene manager calls Build.
void RegisterPhone() { Engine::SceneManager::Register("Phone", Build); }

}  // namespace Content::Scenes

/*
 * Builds the song picker on the stage's canvas and joins it to the instrument's controller. One
 * table drives the layout: its length sets the row's width and the number of page dots, and its
 * order sets each song's place. A tap on a circle goes to that slot's MelodySelectButton. When the
 * chooser reports a sheet through OnMelodySelect, a listener puts it in the controller's sheet
 * selection and then starts the task. The objects are assembled under an inactive host that is
 * switched on last, while the button that opens the card sits outside the host.
 */
#include "content/scenes/instruments/MelodyChooser.h"

#include "content/kit/Kit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "music/chooser/MelodySelectButton.h"
#include "music/chooser/MelodySelectPanel.h"
#include "music/chooser/ScrollIndicationController.h"
#include "music/chooser/SelectMelodyContentFirstLoadScroll.h"
#include "music/instruments/MusicalInstrumentController.h"
#include "music/melodies/NoteSheetSelect.h"
#include "music/notes/NoteSheet.h"

namespace Content::Instruments {
namespace {
using Engine::Vector2;
using MusicalInstruments::MelodySelect::MelodySelectButton;
using MusicalInstruments::MelodySelect::MelodySelectPanel;

struct Melody {
    const char* sheet;    // resource path
    const char* picture;  // what the song is about
    Engine::Color colour;
};
// The order here is the order along the row, and the first entry starts switched on. Adding a song
// needs no other change, since the row, the slots and the dots are all sized from this table.
constexpr Melody MELODIES[] = {
    {"Melodies/MaryHadALittleLamb", "sheep", Palette::Lime}, {"Melodies/TwinkleTwinkle", "star", Palette::Indigo},
    {"Melodies/HotCrossBuns", "bread", Palette::Orange},     {"Melodies/JingleBells", "bell", Palette::Red},
    {"Melodies/OldMacDonald", "cow", Palette::Green},        {"Melodies/RowRowRowYourBoat", "sailboat", Palette::Sky},
    {"Melodies/LondonBridge", "castle", Palette::Violet},    {"Melodies/ThisOldMan", "dog", Palette::Peach},
    {"Melodies/LightlyRow", "duck", Palette::Teal},          {"Melodies/BrahmsLullaby", "moon", Palette::Blue},
};

constexpr Vector2 CARD{1560, 620};  // canvas units
constexpr float BUTTON = 220;       // a melody's circle when off
constexpr float BUTTON_ON = 250;    // ... and while it shows on
// Must stay above the glow's width, BUTTON_ON + 30 = 280, so neighbouring slots do not overlap;
// 300 leaves 20 units between them.
constexpr float STEP = 300;         // centre to centre along the row
constexpr float ROW_Y = 40;         // the row's centre on the card
constexpr float DOT = 30;

std::shared_ptr<Engine::Sprite> Dot(Engine::Color colour) { return Kit::FaceSprite({DOT, DOT}, colour, Kit::Form::Round); }

}  // namespace

// Needs a stage whose canvas is set. The controller is held through a Ref, so the chooser does not
// rely on it living as long as the buttons do.
MelodySelectPanel* AddMelodyChooser(const Stage& stage, MusicalInstruments::MusicalInstrumentController* controller) {
    auto* host = Engine::GameObject::CreateUI("Melody Chooser", stage.canvas);
    // Inactive while it is being built, so the components below start with their fields filled and
    // their listeners attached.
    host->SetActive(false);
    host->rectTransform()->Stretch();
    auto* chooser = host->AddComponent<MelodySelectPanel>();

    // The panel: a card over a dimmed scene, hidden until the chooser's button opens it.
    auto* panel = Engine::GameObject::CreateUI("Panel", host->transform());
    panel->rectTransform()->Stretch();
    panel->AddComponent<Engine::UI::Image>()->SetColor(Palette::Black.WithAlpha(0.35f));
    auto* card = Kit::AddPanel(panel->rectTransform(), "Card", {0, -60}, CARD, Palette::White, Palette::Pink);
    chooser->m_Panel = panel;

    auto* viewObject = Engine::GameObject::CreateUI("Melody List", card);
    auto* view = viewObject->rectTransform();
    // The mask cuts off whatever passes this rectangle, so it is taller than the circles: 250 + 40
    // already clears the 280-unit glow, and the shadow padding comes on top.
    view->SetSizeDelta({CARD.x - 80, BUTTON_ON + 2 * Kit::SHADOW_PAD + 40});
    view->SetAnchoredPosition({0, ROW_Y});
    viewObject->AddComponent<Engine::UI::Image>()->SetColor(Palette::White.WithAlpha(0));
    viewObject->AddComponent<Engine::UI::RectMask2D>();
    auto* scroll = viewObject->AddComponent<Engine::UI::ScrollRect>();
    scroll->vertical = false;
    auto* row = Engine::GameObject::CreateUI("Row", view)->rectTransform();
    // Anchors and pivot at the left middle put the row's left edge on the view's left edge, so the
    // first songs show at the start. Ten songs make a row 3000 units wide in a 1480-unit view,
    // which leaves 1520 units to scroll.
    row->SetAnchorMin({0, 0.5f});
    row->SetAnchorMax({0, 0.5f});
    row->SetPivot({0, 0.5f});
    row->SetSizeDelta({static_cast<float>(std::size(MELODIES)) * STEP, BUTTON_ON});
    scroll->SetContent(row);
    scroll->SetViewport(view);

    for (size_t i = 0; i < std::size(MELODIES); ++i) {
        const Melody& melody = MELODIES[i];
        auto* slot = Engine::GameObject::CreateUI(std::string("Melody ") + melody.picture, row);
        auto* rect = slot->rectTransform();
        rect->SetAnchorMin({0, 0.5f});
        rect->SetAnchorMax({0, 0.5f});
        rect->SetSizeDelta({STEP, BUTTON_ON});
        // Half a step in from the left edge centres each circle in its slot: 150 for the first,
        // 450 for the second, 2850 for the tenth.
        rect->SetAnchoredPosition({STEP * (static_cast<float>(i) + 0.5f), 0});
        // The glow that shows a button on, behind its circle.
        auto* glow = Kit::AddPicture(rect, "Chosen", {0, 0}, {BUTTON_ON + 30, BUTTON_ON + 30},
                                     Kit::FaceSprite({BUTTON_ON + 30, BUTTON_ON + 30}, Palette::Yellow, Kit::Form::Round));
        // Made at the larger "on" size so that the picture has enough pixels when the circle
        // grows. The picture takes 0.6 of the circle, which matches the 0.2 margin kept on each
        // side below: 150 units at 250 across, 132 at 220. A song without a picture gets the music
        // icon.
        auto* button =
            Kit::AddButton(rect, "Circle", {0, 0}, {BUTTON_ON, BUTTON_ON},
                           {.colour = melody.colour,
                            .form = Kit::Form::Round,
                            .picture = Kit::HasPicture(melody.picture) ? Kit::Picture(melody.picture, BUTTON_ON * 0.6f)
                                                                       : Kit::IconSprite(Kit::Icon::Music, BUTTON_ON * 0.6f)});
        // The picture grows and shrinks with its circle.
        if (auto* icon = button->transform()->Find("Icon")) GrowWithParent(icon->gameObject()->rectTransform(), 0.2f);
        auto* item = slot->AddComponent<MelodySelectButton>();
        // Every sheet is loaded while the scene is built, not at the tap.
        item->m_NoteSheet = MusicalInstruments::NoteSheet::Load(melody.sheet);
        // The circle to resize, the glow that goes with it, then the size when on and the size
        // when off, in that order.
        item->m_State = {button->gameObject()->rectTransform(), glow->rectTransform(), {BUTTON_ON, BUTTON_ON}, {BUTTON, BUTTON}};
        item->m_IsOn = i == 0;  // the first entry is the lesson's first melody
        button->onClick.AddListener(Engine::Action::Bind(item, &MelodySelectButton::ButtonClick));
    }
    auto* slide = viewObject->AddComponent<MusicalInstruments::SelectMelodyContentFirstLoadScroll>();
    slide->m_Content = row;

    // One dot per melody under the row.
    auto* dots = viewObject->AddComponent<MusicalInstruments::ScrollIndicationController>();
    dots->m_ScrollRect = scroll;
    const auto lit = Dot(Palette::Orange), unlit = Dot(Palette::LightGrey);
    // Centres the dots under the card's middle: ten dots 48 units apart run from -216 to 216.
    const float firstDot = -(static_cast<float>(std::size(MELODIES)) - 1) / 2 * (DOT + 18);
    for (size_t i = 0; i < std::size(MELODIES); ++i) {
        auto* image = Kit::AddPicture(card, "Page", {firstDot + static_cast<float>(i) * (DOT + 18), -CARD.y / 2 + 70}, {DOT, DOT},
                                      i == 0 ? lit : unlit);
        auto* dot = image->gameObject()->AddComponent<MusicalInstruments::ScrollIndicator>();
        dot->m_Image = image;
        dot->m_ActiveSprite = lit;
        dot->m_NotActiveSprite = unlit;
        // Added from left to right, so a dot's index matches its melody's index in the row.
        dots->m_ScrollIndicators.emplace_back(dot);
    }

    // A child of the card and not of the list, so the mask does not cut it. Its centre is 30 units
    // in from the corner and its half width is 65, so it sticks out 35 units past both edges.
    auto* close =
        Kit::AddIconButton(card, "Close Melodies", {CARD.x / 2 - 30, CARD.y / 2 - 30}, 130, Kit::Icon::Cross, Palette::Red);
    close->onClick.AddListener(Engine::Action::Bind(chooser, &MelodySelectPanel::CloseButton_OnClick));
    chooser->m_CloseButton = close->gameObject();

    // The button that opens it, under the home button.
    auto* open = Kit::AddIconButton(stage.canvas, "Melodies", {0, 0}, 170, Kit::Icon::Music, Palette::Magenta);
    Kit::Pin(open->gameObject()->rectTransform(), {0, 1});
    open->gameObject()->rectTransform()->SetAnchoredPosition({133, -343});
    // The click handler keeps a Ref and looks the chooser up at each press, so a press after the
    // chooser is gone does nothing.
    Engine::Ref<MelodySelectPanel> ref = chooser;
    open->onClick.AddListener([ref] {
        if (auto* c = ref.Get()) c->SetActive(true);
    });

    // A chosen melody becomes the lesson's, and its lesson begins at once.
    Engine::Ref<MusicalInstruments::MusicalInstrumentController> conductor = controller;
    // A missing controller or an empty sheet leaves the running lesson alone. The sheet has to be
    // set before StartTask, or the task would begin with the previous melody.
    chooser->OnMelodySelect().AddListener([conductor](std::shared_ptr<const MusicalInstruments::NoteSheet> sheet) {
        auto* c = conductor.Get();
        if (!c || !sheet) return;
        if (auto* select = c->m_NoteSheetSelect.Get()) select->SetNoteSheet(std::move(sheet));
        c->StartTask();
    });

    // The panel goes off before the host comes on, so the card does not appear when the scene
    // opens.
    panel->SetActive(false);
    host->SetActive(true);
    return chooser;
}

}  // namespace Content::Instruments

#pragma once
// One level of the road repair game: a small map in one of the four locations, its road tiles,
// decorations, the vehicle and the path it drives. Repair levels and the racing level derive from
// it; the scene controller (GroundTileGame) starts a level and listens for its two events.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "shell/playkit/drag/DragNDrop2D.h"

class Transport;

namespace Engine {
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace PutRightDetails {

class GroundTile;
class Environment;

class BaseLevelMap : public Engine::Component {
public:
    enum class LocationType { Field = 0, Desert = 1, Sea = 2, Volcano = 3 };
    static constexpr std::array<LocationType, 4> LOCATIONS{LocationType::Field, LocationType::Desert, LocationType::Sea,
                                                           LocationType::Volcano};
    static constexpr const char* CORRECT_ANSWER = "vn_qiv-46";
    static constexpr std::array<const char*, 3> INCORRECT_ANSWER{"vn_qiv-43", "vn_qiv-44", "vn_qiv-45"};
    static constexpr std::array<const char*, 5> FIELD_HORNS{"3_tour_fafa", "3_post_fafa", "3_racecar_fafa", "3_peppa_fafa",
                                                            "3_moto_fafa"};
    static constexpr float SHOW_MIN = 0.75f, SHOW_MAX = 1.25f;  // seconds a piece takes to grow in or shrink away
    static constexpr float VEHICLE_SHRINK = 0.7f;               // seconds
    // The end of a repair level (seconds of game time): the panel shrinks in 1; 1 after the last
    // repair the level is ready (decoration i starts i × 0.25 later); 1 after that the vehicle drives.
    static constexpr float PANEL_SHRINK = 1;
    static constexpr float READY_DELAY = 1;
    static constexpr float DRIVE_DELAY = 1;
    static constexpr float DECORATION_STEP = 0.25f;
    static constexpr float HOME_SHRINK = 0.5f;  // seconds a used panel slot takes to go

    // "Field", "Desert", "Sea" or "Volcano".
    [[nodiscard]] static const char* LocationName(LocationType type);
    // The location's horn; for the field one of five, drawn now.
    [[nodiscard]] static std::string HornSound(LocationType type);

    // ---- Scene data ----
    LocationType m_Type = LocationType::Field;
    Engine::Ref<Transport> m_Transport;
    std::vector<Engine::Ref<Engine::Transform>> m_CheckPoints;  // the path the vehicle drives, in order
    std::vector<Engine::Ref<GroundTile>> m_GroundTiles;         // in map order
    std::vector<Engine::Ref<Environment>> m_Environment;        // animated decorations
    std::vector<Engine::Ref<Engine::Transform>> m_ConstantEnvironment;
    std::string m_VoiceComment;  // said when the level starts; empty: nothing

    Engine::Event<> OnLevelComplete;
    Engine::Event<> OnLevelReady;  // the repair is done and the vehicle is about to drive

    [[nodiscard]] LocationType Type() const { return m_Type; }
    [[nodiscard]] const std::string& VoiceComment() const { return m_VoiceComment; }

    virtual void StartLevel() = 0;
    virtual void EndGame() = 0;

    // Grows the object in from nothing (active at once), out-back, over a random 0.75..1.25 s.
    static void ActivateObject(Engine::Transform* object);
    // Shrinks it to nothing, in-back, over `duration` seconds (0: a random 0.75..1.25 s); it stays active.
    static void DeactivateObject(Engine::Transform* object, float duration);
    // Shrinks it to nothing in `duration` (in-back), then deactivates it at full size for its next use.
    static void ShrinkAndHide(Engine::Transform* object, float duration);
    [[nodiscard]] static std::vector<Engine::Vector3> CreatePath(const std::vector<Engine::Ref<Engine::Transform>>& points);

protected:
    // Every tile shrinks away (random time) and is put away; the same for the vehicle (0.7 s).
    static void ClearTiles(const std::vector<Engine::Ref<GroundTile>>& tiles);
    static void ClearVehicle(Transport* vehicle);
    void ShowConstantEnvironment();
    void HideConstantEnvironment();

    // ---- What both kinds of repair level share ----
    // Grows in the vehicle, the panel, every tile and every static decoration.
    void ShowMap(Engine::Transform* panel);
    // Every collider under a released panel piece, in the order found; each hit is judged on its own.
    [[nodiscard]] static std::vector<Engine::Collider2D*> CollidersUnder(const PlayIC::DragNDrop2D* piece);
    // A right drop: the piece's picture goes, the praise and the bell sound, its slot on the panel
    // shrinks away and is put away.
    static void TakePiece(PlayIC::DragNDrop2D* piece, Engine::SpriteRenderer* renderer);
    // A wrong drop: one of the gentle correction voices.
    static void SayTryAgain();
    // The end once everything is mended: the panel shrinks, the level is ready and the decorations
    // come alive, the vehicle drives its path, then the map is cleared away (`clearAlso` joins the
    // clearing) and the level completes.
    void RunEndSequence(Engine::Transform* panel, std::function<void()> clearAlso = {});

    // The level's drop test on each panel piece's release, and its removal.
    template <class Level, class Piece>
    static void HookDropTest(Level* level, Piece* piece) {
        piece->OnPointerUpEvent.AddListener(PlayIC::DragNDrop2D::DragEvent::Listener::Bind(level, &Level::CheckUnderObject));
    }
    template <class Level, class Piece>
    static void UnhookDropTest(Level* level, const std::vector<Engine::Ref<Piece>>& pieces) {
        for (const auto& ref : pieces)
            if (auto* piece = ref.Get())
                piece->OnPointerUpEvent.RemoveListener(
                    PlayIC::DragNDrop2D::DragEvent::Listener::Bind(level, &Level::CheckUnderObject));
    }

private:
    void ClearMap(const std::function<void()>& clearAlso);
};

}  // namespace PutRightDetails

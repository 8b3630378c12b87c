#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hexmap/GeneratedMap.h"
#include "hexmap/HexManager.h"
#include "hexmap/Hexagon.h"
#include "hexmap/MapGenerator.h"
#include "hexmap/RandomMapDrawList.h"
#include "platform/base/OrderedMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace eng {
class Camera;
}
namespace cam {
class TouchCameraController;
}

namespace GameMain::Runtime {

class RandomMapInCameraRange;

// The exploration map on its scene object: a cell grid with, per cell, a base tile carrying
// the cell's Hexagon, under six layer parents below the map's own object. The layout comes
// from the engine-free MapGenerator; the scripts hand back a map to draw (tiles, key content,
// fog, boss hints and the player token, layer by layer); the player then taps cells to walk
// the token along found routes, with the camera "RandomMapCamera" following it, and the
// subscribed script table (RandomMapExtension) hears of key cells, walks and visibility.
//
// Walking, once per frame in LateUpdate: standing, a single tap on a clear, passable cell
// with a route starts a glide of the camera to the token (FOCUS_TIME), then the walk, one
// step (one cell) at a time, lifting the fog around each cell entered, then, one step time
// after the last, MoveDone reports the walk. A tap on a key cell asks the scripts
// ("TryMove"), who answer with DoMove. Taps are ignored from the tap until MoveDone has run.
class RandomMap : public eng::ScriptComponent {
public:
    static constexpr int kLayers = 6;
    // The collision layer of the base tiles that taps hit, and how far the ray reaches.
    static constexpr int kTapLayerMask = 1 << 4;
    static constexpr float kTapDistance = 100;
    static constexpr const char* kCameraObject = "RandomMapCamera";
    using GridMap = base::OrderedMap<base::Vector2, std::shared_ptr<RandomMapGrid>>;
    using FogMap = base::OrderedMap<base::Vector2, base::Vector2>;

    RandomMap();

    // Generates a map from config (null: the last configuration) with seed, or with the low
    // 32 bits of the local clock's ticks when none is given, then replaces the previous map's
    // objects and records; a walk under way stops with them. Null, with the error logged and
    // the previous map and its objects left as they were, when the generator refuses or
    // gives up.
    std::shared_ptr<GeneratedMap> CreateMap(const RandomMapConfig* config, std::optional<int32_t> seed = std::nullopt);
    // The scripts' CreateMap: the configuration table (null: the last configuration) is
    // parsed and checked whole before anything changes, then generated as above. Null on a
    // refusal, with its reason in error as well as in the log.
    std::shared_ptr<GeneratedMap> CreateMapFromTable(const RandomMapConfig::Table* table, std::optional<int32_t> seed,
                                                     std::string& error);

    // Draws the map the scripts describe, the player token on playerCurPos, and makes the
    // camera ready; on an empty grid the grid is built first (without generating). A walk,
    // glide or end of walk under way is cancelled first (the camera's lock stays). Cells
    // the list leaves out are drawn as nothing and stay passable. An element naming no cell
    // is skipped with the lookup's error; a player position naming none places no token, and
    // the map then ignores taps until a drawing with a good one.
    void DrawMap(base::Vector2 playerCurPos, const RandomMapDrawList& list);
    // Reset of every cell record, in grid order.
    void ClearDrawObj();
    void ClearDrawData();
    // Clears the fog of the cell's fogged neighbours (the cell itself is not changed) and
    // returns their keys in neighbour order.
    std::vector<base::Vector2> CloseFog(base::Vector2 key);
    // The key cell is done with: its content hidden, its node passable, drawn as PASS.
    void CloseKeyGird(base::Vector2 index);
    // The scripts' answer to "TryMove": with confirm, walk next to the key cell `grid` and
    // then act on it ("DoAction"); without, take taps again. A confirm without a record of
    // the current map counts as a refusal (logged).
    void DoMove(bool confirm, const std::shared_ptr<RandomMapGrid>& grid);

    // The current map; null before the first generation or drawing.
    const std::shared_ptr<GeneratedMap>& CurrentMap() const { return m_Map; }
    // The cells as scripts see them: one map object for the component's life, refilled by
    // each generation (so a script holding it sees the current cells); empty before the first.
    const std::shared_ptr<GridMap>& GetCurMap() const { return m_GridDic; }
    // Null with "[GetGridByIndex] >> index Error" logged for a key that is no cell.
    std::shared_ptr<RandomMapGrid> GetGridByIndex(base::Vector2 key) const;
    // The Hexagon of the cell's base tile; null with "[GetGridHexagonByIndex] >> index Error"
    // logged for a key that is no cell (or a tile already gone).
    Hexagon* GetGridHexagonByIndex(base::Vector2 key) const;
    std::shared_ptr<RandomMapGrid> GetRandomMapGrid(int32_t x, int32_t y) const;
    // The player's cell, else the birth cell; (-1, -1) before any generation.
    base::Vector2 GetPlayerCurPos() const;
    // Seconds per step of a walk over a route of `cells` cells, the start included.
    float StepTime(int cells) const;

    // Templates: the base tile (with a Hexagon and the collider that taps hit), the tiles of
    // passable and blocked cells, the key content, the fog, the boss hint and the token
    // (with a RandomMapInCameraRange beside a renderer, on it or a child).
    eng::Ref<eng::GameObject> LayerPrefab0;
    eng::Ref<eng::GameObject> LayerPrefab1_Pass;
    eng::Ref<eng::GameObject> LayerPrefab1_Ban;
    eng::Ref<eng::GameObject> LayerPrefab2;
    eng::Ref<eng::GameObject> LayerPrefab3;
    eng::Ref<eng::GameObject> LayerPrefab4;
    eng::Ref<eng::GameObject> PlayerPrefab;
    int32_t GRID_X_NUM = MapGenerator::GRID_X_NUM;
    int32_t GRID_Z_NUM = MapGenerator::GRID_Z_NUM;
    // Cell placement, read when a grid is built.
    float GRID_X_OFFSET = GeneratedMap::GRID_X_OFFSET;
    float GRID_X_WIDTH = GeneratedMap::GRID_X_WIDTH;
    float GRID_Z_HEIGHT = GeneratedMap::GRID_Z_HEIGHT;
    // The editable fields above, for the templates and for the scripts alike.
    template <typename Builder>
    static Builder& MapFields(Builder& builder) {
        return builder.Field("LayerPrefab0", &RandomMap::LayerPrefab0)
            .Field("LayerPrefab1_Pass", &RandomMap::LayerPrefab1_Pass)
            .Field("LayerPrefab1_Ban", &RandomMap::LayerPrefab1_Ban)
            .Field("LayerPrefab2", &RandomMap::LayerPrefab2)
            .Field("LayerPrefab3", &RandomMap::LayerPrefab3)
            .Field("LayerPrefab4", &RandomMap::LayerPrefab4)
            .Field("PlayerPrefab", &RandomMap::PlayerPrefab)
            .Field("GRID_X_NUM", &RandomMap::GRID_X_NUM)
            .Field("GRID_Z_NUM", &RandomMap::GRID_Z_NUM)
            .Field("GRID_X_OFFSET", &RandomMap::GRID_X_OFFSET)
            .Field("GRID_X_WIDTH", &RandomMap::GRID_X_WIDTH)
            .Field("GRID_Z_HEIGHT", &RandomMap::GRID_Z_HEIGHT);
    }
    // Walk time bases for routes of 2, 3 and more cells, and the camera's glide.
    float MOVE_STYLE_TIME1 = 0.5f;
    float MOVE_STYLE_TIME2 = 1.0f;
    float MOVE_STYLE_TIME3 = 1.5f;
    float FOCUS_TIME = 0.2f;
    // "Layer0" to "Layer5".
    std::array<eng::Ref<eng::GameObject>, kLayers> LayerParent;
    eng::Ref<HexManager> HexMgr;

    // Drawing: the running sorting order and the one token.
    int32_t CurSortOrder = 0;
    eng::Ref<eng::GameObject> playerPrefab;
    // Node of the cell the player stands on; set by the drawing and by each step.
    std::shared_ptr<HexNode> playerHex;

    // Walking and camera, found when a map is drawn.
    eng::Ref<eng::Camera> camera;
    eng::Ref<cam::TouchCameraController> cameraCtrl;
    eng::Ref<RandomMapInCameraRange> cameraRange;
    // Set together with the controller's giveUpControl: taps and walking are held.
    bool loseControl = false;
    // Degrees between the map's x axis and the token's cell, seen from the camera's ground
    // point; written each frame.
    float playerAngle = 0;
    // The token's visibility as last reported to the scripts.
    bool isInCameraRange = false;
    float curMoveTime = 0;
    float chooseMoveTime = 0;
    bool isMove = false;
    // Cells still to walk, next first (nodes of the current map).
    std::vector<HexNode*> movePath;
    // Cells cleared of fog on the current walk; key and value equal.
    FogMap closeFog;
    // The key cell to act on when the walk ends.
    std::shared_ptr<RandomMapGrid> actionGrid;

protected:
    void LateUpdate() override;
    // The glide's end and the walk's end are delayed calls on this map: they go with it,
    // and the camera is given back.
    void OnDestroy() override;

private:
    // "(3.0, 5.0)": the key with one decimal place, as the cells' objects are named.
    static std::string TileName(base::Vector2 key);
    // Framework log; the last error of a generation is kept for the script's error.
    void Log(base::LogLevel level, const std::string& text);
    void ClearCreateObj();
    // The layer parents that are missing, under the map's object.
    void CreateParent();
    // The scene side of a grid: layer parents, one base tile per cell, the route finder.
    void StepZero(GeneratedMap& map);
    eng::GameObject* MakeBaseTile(const RandomMapGrid& grid);
    // One drawing object of the cell, at the next sorting order.
    void DrawHexagon(RandomMapGrid& grid, int32_t type);
    void DrawToken(const RandomMapGrid& grid);
    // A new object of the layer from its template at the cell; null (logged once a drawing)
    // without a template.
    eng::GameObject* MakeLayerObject(int layer, const eng::Ref<eng::GameObject>& prefab, const RandomMapGrid& grid);

    // Walking.
    void InitCamera();
    // Stops the token's tweens, the glide and the pending FocusTargetDone and MoveDone.
    void CancelWalk();
    // Standing again, control given back: InitCamera's reset of the walk.
    void ResetWalk();
    void SetCameraLoseControl(bool lose);
    // Tap detection; false when the tap is to end the frame's step (a fogged or blocked cell).
    bool StandingStep();
    void WalkingStep();
    void FocusTargetStart();
    void FocusTargetDone();
    void SetCameraTP();
    void SetCameraRTS();
    void MoveDone();
    // The object whose collider a single finished tap hit on the tap layer, or null.
    eng::GameObject* Raycast(bool isCheckHitUI) const;
    void RefreshIsInCameraRange();
    // Whether the node belongs to the current map.
    bool IsCurrentNode(const HexNode* node) const;
    // Sets up a walk along route[1, end) at the route's step time, then starts the glide.
    void StartWalk(const std::vector<HexNode*>& route, size_t end);

    MapGenerator m_Generator;
    std::shared_ptr<GeneratedMap> m_Map;
    std::shared_ptr<GridMap> m_GridDic = std::make_shared<GridMap>();
    std::string m_LastError;
    // Layers whose missing template this drawing has reported (bit per layer).
    unsigned m_MissingTemplates = 0;
    // Tween ids: the glide, and the delayed FocusTargetDone and MoveDone (0: none).
    int32_t m_Glide = 0;
    int32_t m_FocusDone = 0;
    int32_t m_MoveDone = 0;
    std::vector<HexNode*> m_Route;  // kept to reuse its storage
};

}  // namespace GameMain::Runtime

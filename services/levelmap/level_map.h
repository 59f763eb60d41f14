#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"

namespace services {

class LevelButton;

/// The scrolling level map: one button per level along a winding path over a tall background,
/// level 1 at the bottom. The main camera scrolls over it vertically by drag (touch or mouse)
/// and by the mouse wheel, glides on after a release and never passes the map's ends. Each
/// button shows a lock until the level before it is won (level 1 is always open), its stored
/// stars, and a marker on the current level. A tap on an open level's button raises
/// `LevelReached` with its number; a tap on a locked one shakes it; a drag raises nothing.
/// A press that begins over the interface (a panel over the map) is not the map's, nor is the
/// wheel turned there.
///
/// Positions are in the map object's space, which is taken as unscaled.
class LevelMap : public engine::Behaviour {
public:
    /// The template of one level's button; its root should carry a `LevelButton`. Each button
    /// is made from it under the name "Level" followed by its number.
    std::shared_ptr<engine::Template> levelButton;
    /// How many levels the map shows; whoever owns the levels sets it before the map starts.
    int levelCount = 0;
    /// The stored key of a level's stars (see `LevelKey`) and of the current level.
    std::string starsKey = "Level.{0:000}.StarsCount";
    std::string currentLevelKey = "OpenLevel";

    /// The path: level 1 at `firstLevelY`, each next one `levelSpacing` higher, swinging
    /// `pathAmplitude` either side of the middle, one whole swing every `levelsPerSwing` levels.
    float firstLevelY = -4;
    float levelSpacing = 2.2f;
    float pathAmplitude = 2.2f;
    float levelsPerSwing = 6;
    /// The map goes on this far below the first level and above the last.
    float bottomMargin = 4;
    float topMargin = 6;
    /// The path between two buttons is drawn as this many dots.
    std::shared_ptr<engine::Sprite> pathDot;
    int dotsBetween = 3;
    /// Stacked from the bottom of the map to its top, with `kBackgroundSideTiles` mirrored
    /// copies either side of each.
    std::shared_ptr<engine::Sprite> background;
    /// Scattered beside the path, one every `decorationSpacing`, away from the path.
    std::vector<std::shared_ptr<engine::Sprite>> decorations;
    float decorationSpacing = 2.6f;

    /// A tap this close (world units) to a button's centre is on that button.
    float buttonRadius = 0.8f;
    /// A press that moves farther than this (screen pixels) is a drag, never a tap.
    float dragThreshold = 12;
    /// The fraction of the gliding speed left after one second.
    float decelerationRate = 0.135f;
    /// World units one notch of the mouse wheel scrolls.
    float wheelStep = 1.2f;

    /// Sorting orders of what the map draws itself.
    static constexpr int kBackgroundOrder = -30;
    static constexpr int kDecorationOrder = -20;
    static constexpr int kPathOrder = -10;
    static constexpr int kBackgroundSideTiles = 1;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// The number of levels on the map.
    int levelsCount() const { return static_cast<int>(buttons_.size()); }
    /// The button of level `number` (1 up), or null.
    LevelButton* button(int number) const;
    /// Where level `number` sits on the path, in the map's space.
    engine::Vector3 LevelPosition(int number) const;
    /// The current level: the stored one, within 1 .. the number of levels.
    int currentLevel() const;
    /// The stored stars of a level; 0 when none are stored.
    int StarsOf(int number) const;
    /// Level 1 is always open; level n + 1 opens once level n has been won (stars above 0).
    bool IsLocked(int number) const;
    /// Reads the stored progress again and shows it on every button.
    void Refresh();

    /// The map's lowest and highest points, in world units.
    float bottom() const;
    float top() const;
    /// The height the camera's centre is at, and a move of it (kept within the map's ends).
    float scroll() const;
    void ScrollTo(float y);
    /// The camera's centre over level `number`, as near as the ends allow.
    void CentreOn(int number);
    /// World units per second the map is gliding at after a drag.
    float velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    static void Fields(engine::FieldList<LevelMap>& f) {
        f("levelButton", &LevelMap::levelButton)("levelCount", &LevelMap::levelCount)(
            "starsKey", &LevelMap::starsKey)("currentLevelKey", &LevelMap::currentLevelKey)(
            "firstLevelY", &LevelMap::firstLevelY)("levelSpacing", &LevelMap::levelSpacing)(
            "pathAmplitude", &LevelMap::pathAmplitude)("levelsPerSwing", &LevelMap::levelsPerSwing)(
            "bottomMargin", &LevelMap::bottomMargin)("topMargin", &LevelMap::topMargin)(
            "pathDot", &LevelMap::pathDot)("dotsBetween", &LevelMap::dotsBetween)(
            "background", &LevelMap::background)("decorations", &LevelMap::decorations)(
            "decorationSpacing", &LevelMap::decorationSpacing)(
            "buttonRadius", &LevelMap::buttonRadius)("dragThreshold", &LevelMap::dragThreshold)(
            "decelerationRate", &LevelMap::decelerationRate)("wheelStep", &LevelMap::wheelStep);
    }

private:
    // The path's x at a point along it, counted in levels from level 1 (0).
    float PathX(float along) const;
    void Build();
    void BuildBackground();
    void BuildPath();
    void BuildButtons();
    // The pointer: a press, its drag and its release; the wheel; the glide after a drag.
    void HandlePointer(float dt);
    void HandleWheel();
    void Glide(float dt);
    void Tap(engine::Vector2 screen);

    std::vector<engine::Ref<LevelButton>> buttons_;
    bool built_ = false;
    int finger_ = -1;       // the finger of the press being followed, -1 for none
    bool ignored_ = false;  // that press began over the interface
    bool dragging_ = false;
    engine::Vector2 pressAt_;
    float pressScroll_ = 0;
    float velocity_ = 0;
};

}  // namespace services

#pragma once
// The base of every cut-scene clip: the clip's clock, its picture sets, the black sheet that fades it out
// and its subtitle, one line of the clip's text at a time, faded in and out by the clip's timeline. A clip
// advances itself from the timer's frame time; the player makes it, runs it and throws it away.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Util/Colour.h"

namespace Corvane {
class AnimatedMesh;
class Mesh;
class Sprite;
class Text;
} // namespace Corvane
class AniMeshContainer;

class ClipScene {
public:
    ClipScene();
    virtual ~ClipScene();

    ClipScene(const ClipScene&) = delete;
    ClipScene& operator=(const ClipScene&) = delete;

    virtual void Load() {}
    // Gives back the picture sets and the black sheet (a scene adds what else it made); a second call
    // finds nothing left to give back.
    virtual void Release();
    // One frame of the timer's frame time; false once the clip is over.
    virtual bool Update();
    // The scene's pictures, then the black sheet and the subtitle over them.
    virtual void Draw() {}

    // One frame of the given length, as Update takes it from the timer: a negative time counts as positive.
    bool Step(float frameTime);

    // What the timeline has made of the scene so far.
    float GetClock() const { return mClock; }
    int32_t GetSubtitleIndex() const { return mSubtitleIndex; }
    float GetSubtitleAlpha() const { return mSubtitleColour.a; }
    float GetBlackAlpha() const;
    const std::vector<std::string>& GetSubtitles() const { return mSubtitles; }
    size_t GetSetCount() const { return mSets.size(); }
    bool IsShown(size_t slot) const { return slot < mSets.size() && mSets[slot].shown; }
    // The set of a slot, null past the last (or once released).
    AniMeshContainer* GetSet(size_t slot) const;
    // Mesh i of a slot's set, null when the set has no such mesh.
    Corvane::AnimatedMesh* GetMesh(size_t slot, uint32_t i) const;

protected:
    // The scene's own timeline for a frame of dt seconds; the clock has moved already.
    virtual bool Advance(float dt) = 0;
    // The subtitle line as the scene draws it: the line of the current index, named in the string table.
    virtual void DrawSubtitle();

    // Appends the string-table name that each global of "scene_text_data.lua" holds, in this order.
    void LoadSubtitles(std::initializer_list<const char*> globals);
    // Loads a picture set into the next slot, hidden. The timeline names meshes up to needed - 1: a set with
    // fewer is told in the log once, and the meshes it lacks are left out wherever the timeline names them.
    size_t AddSet(const std::string& file, bool imageMode, uint32_t needed);
    // The full-screen sheet, transparent black, that the end of a clip raises.
    void MakeBlackSheet();

    bool Within(float from, float to) const { return mClock > from && mClock < to; }
    // The subtitle fades: in shows line index, out keeps it; both move the alpha by dt within 0..1.
    void TextIn(int32_t index, float dt);
    void TextOut(float dt);
    // The black sheet's alpha rises by dt up to 1.
    void Blacken(float dt);
    void Show(size_t slot, bool shown);
    // Advances a set's animation: true while any of its meshes still plays.
    bool Animate(size_t slot, float dt);
    // (1, 1, 1, alpha) on mesh i of a slot, when there is one.
    void Tint(size_t slot, uint32_t i, float alpha);
    void DrawSet(size_t slot, int x = 0, int y = 0);
    // Meshes first..last of a slot's set one by one, at the set's place; skip says which to leave out.
    void DrawMeshes(size_t slot, uint32_t first, uint32_t last, bool (*skip)(uint32_t) = nullptr);
    void DrawOverlay();
    Corvane::Text* GetSubtitleText() const { return mSubtitle.get(); }
    // The subtitle's colour with its alpha scaled by the fade.
    void ApplySubtitleAlpha();

    // Turns the four corners of a one-cell mesh by angle radians about its middle (the midpoint of corners
    // 1 and 2), from where the mesh's animation has just put them.
    static void TurnAboutMiddle(Corvane::Mesh* mesh, float angle);
    // Moves the four corners of a one-cell mesh down by dy.
    static void Lift(Corvane::Mesh* mesh, float dy);

    float mClock = 0.0f;

private:
    struct Slot {
        uint8_t shown = 0;
        std::unique_ptr<AniMeshContainer> set;
    };

    std::unique_ptr<Corvane::Text> mSubtitle;
    std::vector<std::string> mSubtitles;
    int32_t mSubtitleIndex = -1;
    Corvane::Colour mSubtitleColour{1.0f, 1.0f, 1.0f, 0.0f};
    // The alpha "clip_text.lua" gives the subtitle; the fade scales it.
    float mTextAlpha = 1.0f;
    std::vector<Slot> mSets;
    Corvane::Sprite* mBlack = nullptr; // the sprite manager's
};

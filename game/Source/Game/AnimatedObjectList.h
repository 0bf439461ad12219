#pragma once
// A list of decor objects read from a Lua table, updated and drawn together in list order: the animals of a
// backdrop, the animals of the level map (which starts and stops the first three).

#include <cstdint>
#include <string>

#include "Util/SafeVector.h"

class AnimatedObject;

class AnimatedObjectList {
public:
    AnimatedObjectList();
    // Deletes every object (and so gives their sprites back).
    ~AnimatedObjectList();

    AnimatedObjectList(const AnimatedObjectList&) = delete;
    AnimatedObjectList& operator=(const AnimatedObjectList&) = delete;

    // Appends an object for each entry of the global table of that name in the Lua file:
    // { x, y, animation name in the same file, pause, scale, enabled, alpha }, each with its default when
    // missing. A missing table adds nothing.
    void Load(const std::string& file, const std::string& table);
    // Takes an object the caller made.
    void Add(AnimatedObject* object);

    bool Update(float dt);
    void Draw();

    // Start or Stop on objects 0, 1 and 2; false, with nothing done, when there are fewer than three.
    bool PlayFirstThree();
    bool StopFirstThree();
    // Stop on one object; false when there is none at that index.
    bool Stop(uint32_t index);

    uint32_t GetCount() const { return uint32_t(mObjects.size()); }
    // Null past the end.
    AnimatedObject* Get(uint32_t index) const;

private:
    // Runs the step on objects 0, 1 and 2 when there are three.
    bool ForFirstThree(void (AnimatedObject::*step)());

    Corvane::SafeVector<AnimatedObject*> mObjects;
};

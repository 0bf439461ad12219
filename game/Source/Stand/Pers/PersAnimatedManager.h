#pragma once
// Stand-in for one character's animation state: it knows which animation plays and for how long; every
// animation ends after a set time, and nothing is drawn. Its record is written inside its owner's.

#include <cstdint>
#include <string>

#include "Util/Vector2.h"

class SaveReader;
class SaveWriter;

class PersAnimatedManager {
public:
    // How long every animation plays.
    static constexpr float kDuration = 1.0f;
    static constexpr size_t kNameBytes = 50;

    // id: the animation set, file its list; position: where the owner stands (not owned).
    PersAnimatedManager(int32_t id, std::string file, Corvane::Vector2* position)
        : mId(id), mFile(std::move(file)), mPosition(position) {}

    // False when it plays already; otherwise it starts from 0.
    bool SetAnimation(const std::string& name);
    void SetLoop(bool loop) { mLoop = loop; }
    const std::string& GetName() const { return mName; }
    float GetTime() const { return mTime; }
    // True in the update in which the animation ends; a looping one starts again.
    bool Update(float eltime, uint8_t mode);
    void Draw() {}

    // The name in 50 bytes, the owner's position and the play time; a name that does not fit, or a
    // position or time no character has, fails the reader and changes nothing.
    void Save(SaveWriter& writer) const;
    void Load(SaveReader& reader);

private:
    int32_t mId;
    std::string mFile;
    Corvane::Vector2* mPosition;
    std::string mName;
    float mTime = 0.0f;
    bool mLoop = false;
};

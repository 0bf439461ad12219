#pragma once
// One character's animation state: a skeleton of its set, the set's animation it plays and its own player
// of it (time, key frame, mirror), so that characters of one set never share a play time. Walking animations
// move the skeleton's root away from the character's position during a cycle; when the cycle ends the
// position catches up with the root. Its record is written inside its owner's.

#include <cstdint>
#include <memory>
#include <string>

#include "Util/Vector2.h"

namespace Corvane {
class Skeleton;
}
class PersSkeletonAnimation;
class SaveReader;
class SaveWriter;

class PersAnimatedManager {
public:
    // The name field of the record: 49 characters and the terminating zero.
    static constexpr size_t kNameBytes = 50;

    // What a record holds, read apart from applying it, so that an owner can check its whole record first.
    struct Record {
        std::string name;
        Corvane::Vector2 position;
        float time = 0.0f;
    };

    // id and file: the set; position: where the owner stands (not owned).
    PersAnimatedManager(int32_t id, std::string file, Corvane::Vector2* position);
    // Gives the skeleton back to the pool.
    virtual ~PersAnimatedManager();

    PersAnimatedManager(const PersAnimatedManager&) = delete;
    PersAnimatedManager& operator=(const PersAnimatedManager&) = delete;

    // The name of the animation playing, empty when none.
    const std::string& GetName() const;
    // Plays the set's animation of that name (or the nearest it has) from its start, posed at once. False
    // when it plays already (nothing changes) or the set has none (nothing plays then).
    bool SetAnimation(const std::string& name);
    void SetMirror(uint8_t mirror);
    uint8_t GetMirror() const { return mMirror; }
    // The key frame reached, 0 when nothing plays.
    uint16_t GetKeyIndex() const;
    // Plays on by dt. When the last key frame is reached the cycle ends: the position catches up with the
    // root (across with mode 0 or 1, up or down with any other), the time starts again at 0 and the result
    // is true. False otherwise, and when nothing plays.
    bool Update(float dt, uint8_t mode);
    void Draw();

    Corvane::Skeleton* GetSkeleton() const { return mSkeleton; }
    PersSkeletonAnimation* GetCurrent() const { return mCurrent; }
    float GetTime() const;
    int32_t GetId() const { return mId; }
    const std::string& GetFile() const { return mFile; }

    // The name in 50 bytes (at most 49 characters), the position, the play time.
    void Save(SaveWriter& writer) const;
    // Reads a record without applying it: a non-finite number fails the reader; the name ends at its 50th
    // byte whatever that byte holds.
    static Record Read(SaveReader& reader);
    // Plays the record's animation from the record's time (kept within the cycle, so that loading never
    // ends a cycle: a later save writes the same bytes) and stands at its position.
    void Apply(const Record& record);
    // Read, then Apply unless the reader failed.
    void Load(SaveReader& reader);

private:
    int32_t mId;
    std::string mFile;
    Corvane::Vector2* mPosition;
    Corvane::Skeleton* mSkeleton = nullptr;
    PersSkeletonAnimation* mCurrent = nullptr; // the set's; not owned
    std::unique_ptr<PersSkeletonAnimation> mPlayer;
    uint8_t mMirror = 0;
};

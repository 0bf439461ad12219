#pragma once
// One achievement: its texts, prize and goal as the definitions file gives them, and the progress and
// state word that a player's achievements file keeps.

#include <cstdint>
#include <string>

namespace Corvane {
class LuaObject;
}

class AchievementRecord {
public:
    // Bits of the state word; the others are kept as loaded.
    static constexpr uint32_t kWon = 1u << 0;
    static constexpr uint32_t kAnnounced = 1u << 1; // the reward pop-up has shown it
    static constexpr uint32_t kShelved = 1u << 2;   // the main menu's rewards shelf has shown it

    // Reads "Header", "Description", "Prize" and "MaxProgress" from a definitions entry; a key that is
    // missing or of another type leaves its field as it was. Nothing happens when the object is no table.
    void LoadData(const Corvane::LuaObject& table);

    // String-table names of the title and the explanatory line.
    std::string GetHeader() const { return mHeader; }
    std::string GetDescription() const { return mDescription; }
    uint32_t GetPrize() const { return mPrize; }
    uint32_t GetProgress() const { return mProgress; }
    void SetProgress(uint32_t progress) { mProgress = progress; }
    uint32_t GetMaxProgress() const { return mMaxProgress; }
    uint32_t GetState() const { return mState; }
    void SetState(uint32_t state) { mState = state; }

    bool IsWon() const { return (mState & kWon) != 0; }
    void SetWon(bool on) { SetBit(kWon, on); }
    bool IsAnnounced() const { return (mState & kAnnounced) != 0; }
    void SetAnnounced(bool on) { SetBit(kAnnounced, on); }
    bool IsShelved() const { return (mState & kShelved) != 0; }
    void SetShelved(bool on) { SetBit(kShelved, on); }

    // A number from data as a count: truncated toward zero, negative and NaN give 0, and anything past the
    // 32-bit range gives its largest value. The ids of the definitions are read with it too.
    static uint32_t ToCount(double value);

private:
    void SetBit(uint32_t bit, bool on) { mState = on ? (mState | bit) : (mState & ~bit); }

    std::string mHeader;
    std::string mDescription;
    uint32_t mPrize = 0;
    uint32_t mProgress = 0;
    uint32_t mMaxProgress = 0;
    uint32_t mState = 0;
};

#pragma once
// A customer: comes in at the entrance signpost, joins the queue before the shop, moves up place by place,
// is served at the counter, catches the goods thrown to him and leaves by the exit signpost, or leaves
// angry when refused or when made to climb what he dislikes. His bubble shows the goods he wants and, beside
// it, how many he still wants of how many. The kinds differ in their set, voice, wants, dislike of ropes and
// ladders and in a stop on the way: the sleeper dozes, the professor feeds his monster, the musician plays,
// the princess complains. What he is charged and the sale itself are the shop's.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Entity/ShopCustomer.h"
#include "Pers/PersRun.h"
#include "Util/IJ.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
}
class EntityShop;
class PersAnimatedManager;
class PersManager;

class PersRunBuyer : public PersRun, public ShopCustomer {
public:
    static constexpr uint8_t kFirstKind = 139;
    static constexpr uint8_t kLastKind = 152;
    static constexpr uint8_t kSleeper = 142;
    static constexpr uint8_t kProfessor = 145;
    static constexpr uint8_t kMusician = 146;
    static constexpr uint8_t kFatB = 147;
    static constexpr uint8_t kPrincess = 148;
    static constexpr uint8_t kFat = 150;
    // Dream codes besides goods.
    static constexpr int32_t kDreamNone = -1;
    static constexpr int32_t kDreamPrincess = -2;
    static constexpr int32_t kDreamAngry = -6;
    // Queue indices besides places: called to the counter, being served.
    static constexpr int32_t kCalled = -1;
    static constexpr int32_t kServed = -2;
    static constexpr float kCustomerSpeed = 2.0f;
    static constexpr float kSleepTime = 5.0f;
    static constexpr float kAwakeTimer = -5.0f;
    static constexpr float kFidgetTime = 0.25f;
    static constexpr float kBlinkDelay = 1.0f;
    static constexpr uint32_t kMaxQueuePlaces = 16 * 26;
    // The entities a customer goes to.
    static constexpr uint8_t kEntrance = 2;
    static constexpr uint8_t kExit = 3;
    static constexpr uint8_t kShop = 17;

    explicit PersRunBuyer(uint8_t kind);
    ~PersRunBuyer() override;

    // Not while the professor shows his monster.
    bool HitTest(const Corvane::Vector2& point) override;
    // The base's click, then his voice: a sleeper grumbles on in his sleep, a pausing customer hurries on.
    bool OnClick() override;
    // The counts, the finger, the kind's set (and the professor's monster), then the walker's load, standing.
    void Load() override;
    void Init() override;
    void SetActive(bool active) override;
    // Dream codes to the bubble's frames and back.
    void SetFrameIndexDream(int32_t code) override;
    int32_t GetFrameIndexDream() override;
    // Carrying: name + "1"; angry and running: "run2".
    std::string GetAnimName(const std::string& name) override;
    // The base's, then the complaint when he climbs what he dislikes.
    void SetAnimation(const std::string& name, uint8_t mode) override;
    // 0 join the queue, 1 catch the goods thrown, 2 refused.
    void StartAction(uint32_t action) override;
    // Fidgets while standing in the queue.
    void UpdateIdle(float dt) override;
    // What he does next, each time an animation ends.
    bool EndAnimation() override;
    bool Update(float dt) override;
    void DrawExtra() override;
    void Draw() override;
    void EndPathAnimation(int32_t i, int32_t j) override;

    // The counter's side: how many units of his dream he wants; the counter is done with him (he holds
    // the goods thrown, or none: refused).
    uint32_t GetWantedCount() const override { return mWantedTotal; }
    void FinishBuying() override;

    // The pause on his way, when his kind has one: a cell where the route runs straight along a row.
    void PlanStops();
    void BuyerClickSound();
    void BuyerAnglySound();

    // The base's record, the monster's state (the professor), the stop, then his own fields. A stop list of
    // more than one cell, a cell off the field or a queue index past the places fails the reader.
    void Save(SaveWriter& writer) override;
    void Load(SaveReader& reader) override;

    void SetBuyerNumber(uint8_t number) { mBuyerNumber = number; }
    uint8_t GetBuyerNumber() const { return mBuyerNumber; }
    void SetQueueIndex(int32_t index) { mQueueIndex = index; }
    int32_t GetQueueIndex() const { return mQueueIndex; }
    const std::vector<Corvane::IJ>& GetStopList() const { return mStopList; }
    std::vector<Corvane::IJ>& GetStopList() { return mStopList; }
    uint32_t GetWantedTotal() const { return mWantedTotal; }
    uint8_t GetClimbDislike() const { return mClimbDislike; }
    uint16_t GetClimbCount() const { return mClimbCount; }
    int32_t GetSavedDream() const { return mSavedDream; }
    float GetSavedSpeed() const { return mSavedSpeed; }
    float GetSleepTimer() const { return mSleepTimer; }
    float GetBlinkAlpha() const { return mBlinkAlpha; }
    float GetFingerFrame() const { return mFingerFrame; }
    uint8_t GetMonsterParticleDone() const { return mMonsterParticleDone; }
    PersAnimatedManager* GetMonster() const { return mMonster.get(); }

    // The kind's set file; empty for a code that is no customer.
    static std::string SetFileOf(uint8_t kind);
    // The dream code's frame, or -2 for a code that has none (the frame then stays).
    static int32_t FrameOfDream(int32_t code);
    static int32_t DreamOfFrame(int32_t frame);
    // Whether customers of the kind pause on their way in.
    static bool StopsOnTheWay(uint8_t kind);
    // The cells of a route where he may pause: the inner cells where it runs straight along a row.
    static std::vector<Corvane::IJ> StopCandidates(const std::vector<Corvane::IJ>& path);

private:
    const std::string& Playing() const;
    // The animation of that name plays, in any of its forms (as named, carrying, angry).
    bool IsPlaying(const char* name) const;
    // Walks to the signpost's cell (entrance or exit); false without one or without a route.
    bool GoToSignpost(uint8_t type);
    void QueueStep();
    void SetCustomerTurn(uint8_t turn);

    std::vector<Corvane::IJ> mStopCandidateList;
    float mBlinkDelay = kBlinkDelay;
    float mBlinkPhase = 0.0f;
    float mBlinkAlpha = 1.0f;
    Corvane::AnimatedSprite* mDreamNumSprite = nullptr;
    Corvane::AnimatedSprite* mDreamNum1Sprite = nullptr;
    std::vector<Corvane::IJ> mStopList;
    uint8_t mBuyerNumber = 0; // his place at the counter: the shop reserves cells under it
    int32_t mSavedDream = 0;
    int32_t mQueueIndex = 0;
    float mSavedSpeed = kCustomerSpeed;
    float mSleepTimer = kAwakeTimer;
    std::unique_ptr<PersAnimatedManager> mMonster;
    Corvane::Vector2 mMonsterPos;
    Corvane::AnimatedSprite* mFingerSprite = nullptr;
    float mFingerFrame = 0.0f;
    uint32_t mWantedTotal = 1;
    uint8_t mClimbDislike = 0;
    uint16_t mClimbCount = 0;
    uint8_t mClimbFlag = 0;
    int32_t mClimbSavedDream = -1;
    uint8_t mMonsterParticleDone = 0;
};

/*
 * Runs a shop customer through his errand and its detours. The kind table gives each customer code
 * its animation set, the number of units it wants, its climbing dislike, its voice and whether it
 * pauses on the way in. The dream table turns dream codes into bubble frames and back. Each ended
 * animation reaches EndAnimation, which settles a pause, a give-up, a sleep or a queue step, and
 * each arrival reaches EndPathAnimation. Queue places, their reservations and the single buyer
 * turn live in the PersManager singleton, while the shop entity takes him over at the counter and
 * answers through FinishBuying.
 */
#include "Pers/PersRunBuyer.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Game/GameField.h"
#include "Game/GameParticleManager.h"
#include "Game/GoodsCodes.h"
#include "Game/Level.h"
#include "GameSound.h"
#include "Log/LogManager.h"
#include "Pers/AnimCorrectionTable.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Util/Random.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/Skeleton.h"

using Corvane::IJ;
using Corvane::Vector2;

namespace {

// Indexes kVoices in PlayVoice; a kind with kNoVoice makes PlayVoice log an error and play
// nothing.
enum Voice : uint8_t { kNoVoice, kOldMale, kYoungFemale, kYoungMale, kOldFemale };

// One row per customer code: wanted becomes mWantedTotal and dislike becomes mClimbDislike (0
// none, any other value ropes, 3 also ladders, as SetAnimation tests). stops lets PlanStops choose
// a pause cell.
struct Kind {
    const char* file;
    uint32_t wanted;
    uint8_t dislike;
    Voice voice;
    bool stops;
    Vector2 finger; // over the pausing customer's cell
};

// By code from 139.
const std::array<Kind, 14> kKinds = {{
    {"peasantlist.lua", 2, 0, kOldMale, false, {0, 0}},
    {"girllist.lua", 1, 1, kYoungFemale, false, {0, 0}},
    {"princelist.lua", 2, 1, kOldMale, false, {0, 0}},
    {"sleeperlist.lua", 1, 0, kYoungMale, true, {20, -124}},
    {"generallist.lua", 1, 1, kOldMale, false, {0, 0}},
    {"smellylist.lua", 1, 0, kYoungMale, false, {0, 0}},
    {"professorlist.lua", 3, 0, kOldMale, true, {20, -140}},
    {"musicianlist.lua", 1, 1, kYoungMale, true, {20, -140}},
    {"fatBlist.lua", 3, 2, kOldMale, true, {20, -140}},
    {"princesslist.lua", 3, 2, kYoungFemale, true, {20, -140}},
    {"smellylist.lua", 1, 0, kNoVoice, false, {0, 0}},
    {"fatlist.lua", 2, 1, kYoungMale, true, {20, -130}},
    {"countesslist.lua", 4, 3, kOldFemale, false, {0, 0}},
    {"grandmalist.lua", 2, 3, kOldFemale, false, {0, 0}},
}};

// Returns null outside 139..152, so every caller must handle null; e.g. code 145 gives row 145 -
// 139 = 6, the professor's.
const Kind* KindOf(uint8_t code)
{
    if (code < PersRunBuyer::kFirstKind || code > PersRunBuyer::kLastKind)
        return nullptr;
    return &kKinds[size_t(code - PersRunBuyer::kFirstKind)];
}

// The bubble's frames: the complaints and the anger, then the goods.
const std::array<std::pair<int32_t, int32_t>, 25> kDreamFrames = {{
    {-1, -1}, {-2, 34}, {-3, 35}, {-4, 36}, {-5, 37}, {-6, 6},
    {84, 0}, {85, 1}, {86, 2}, {88, 3}, {98, 4}, {104, 5},
    {122, 9}, {110, 10}, {113, 11}, {118, 12}, {107, 13}, {92, 14},
    {87, 15}, {89, 16}, {115, 17}, {95, 18}, {101, 19}, {119, 20}, {114, 21},
}};
// The not-found result of FrameOfDream. No frame in the table is -2, so it cannot be mistaken for
// a real frame, even though -2 is also a dream code.
constexpr int32_t kNoFrame = -2;

// Only these exact names count as climbing in SetAnimation.
const char* const kRopeNames[] = {"moveup_rope", "moveup_rope1", "movedown_rope", "movedown_rope1"};
const char* const kLadderNames[] = {"moveup_ladder", "moveup_ladder1", "movedown_ladder", "movedown_ladder1"};

// An exact match against the list, unlike FormOf, which also accepts a one-character suffix.
template <size_t N>
bool OneOf(const std::string& name, const char* const (&names)[N])
{
    for (const char* candidate : names)
        if (name == candidate)
            return true;
    return false;
}

// The sets hold every animation in three forms: as named, carrying ("1") and angry ("2"); a customer's
// state is the animation whatever its form.
bool FormOf(const std::string& played, const char* name)
{
    const size_t length = std::char_traits<char>::length(name);
    // Compares the whole of played with name, so this is plain equality.
    if (played.compare(0, std::string::npos, name) == 0)
        return true;
    // Accepts exactly one extra trailing '1' or '2': "stand1" and "stand2" match "stand", but
    // "stand3" and "standing" do not.
    return played.size() == length + 1 && played.compare(0, length, name) == 0 && (played.back() == '1' || played.back() == '2');
}

// Null when the level has no entities, no entity of the shop's type, or one that is not an
// EntityShop; callers bail out on null.
EntityShop* LevelShop()
{
    EntityManager* entities = Pers::LevelEntities();
    return entities ? dynamic_cast<EntityShop*>(entities->GetByType(PersRunBuyer::kShop)) : nullptr;
}

// The sound name is the stem plus the kind's voice, e.g. "click_" + "old_male"; caller only names
// the method in the error log.
void PlayVoice(uint8_t code, const char* stem, const char* caller)
{
    static const char* const kVoices[] = {"", "old_male", "young_female", "young_male", "old_female"};
    const Kind* kind = KindOf(code);
    if (!kind || kind->voice == kNoVoice) {
        Corvane::LogWrite("! Error 'No sound' in PersRunBuyer::%s()", caller);
        return;
    }
    PlayGameSound(std::string(stem) + kVoices[kind->voice]);
}

} // namespace

// Codes outside the table keep the header defaults: wanted 1 and no climbing dislike.
PersRunBuyer::PersRunBuyer(uint8_t kind) : PersRun(kind, kCustomer)
{
    SetBaseSpeedFactor(kCustomerSpeed);
    if (const Kind* data = KindOf(kind)) {
        mWantedTotal = data->wanted;
        mClimbDislike = data->dislike;
    }
}

// Frees the three sprites that Load took from the sprite manager; nothing is freed once the
// manager is gone.
PersRunBuyer::~PersRunBuyer()
{
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        sprites->DeleteSprite(mDreamNumSprite);
        sprites->DeleteSprite(mDreamNum1Sprite);
        sprites->DeleteSprite(mFingerSprite);
    }
}

std::string PersRunBuyer::SetFileOf(uint8_t kind)
{
    const Kind* data = KindOf(kind);
    // An empty name tells Load that the code is no customer.
    return data ? data->file : "";
}

int32_t PersRunBuyer::FrameOfDream(int32_t code)
{
    // Linear search of the 25 pairs; e.g. goods code 98 gives frame 4, and dream -6 (angry) gives
    // frame 6.
    for (const auto& [dream, frame] : kDreamFrames)
        if (dream == code)
            return frame;
    return kNoFrame;
}

int32_t PersRunBuyer::DreamOfFrame(int32_t frame)
{
    for (const auto& [dream, shown] : kDreamFrames)
        if (shown == frame)
            return dream;
    // A frame that is in no pair comes back unchanged, e.g. frame 7 gives 7, while frame 4 gives
    // 98.
    return frame;
}

void PersRunBuyer::Load()
{
    // The count and finger sprites are loaded even when the kind below turns out to be unknown.
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        mDreamNumSprite = sprites->LoadAnimatedSprite(kDreamFile, "DreamNum");
        mDreamNum1Sprite = sprites->LoadAnimatedSprite(kDreamFile, "DreamNum1");
        mFingerSprite = sprites->LoadAnimatedSprite("CharacterHint.lua", "characterFinger");
    }
    const std::string file = SetFileOf(GetTargetCode());
    // With an unknown code no animated state is added, so the stand animation below is skipped as
    // well.
    if (file.empty()) {
        Corvane::LogWrite("Ошибка типа в PersRunBuyer::Load()");
    } else {
        AddPersAnimated(std::make_unique<PersAnimatedManager>(GetTargetCode(), file, &GetPosition()));
        if (GetCorrectionTable())
            GetCorrectionTable()->Load(file, "ObjList");
        // Only the professor gets the second animation, which draws at mMonsterPos; EndAnimation
        // moves that point to his pause cell.
        if (GetTargetCode() == kProfessor) {
            mMonster = std::make_unique<PersAnimatedManager>(kProfessor, "monsterlist.lua", &mMonsterPos);
            mMonster->SetAnimation("eat_monster");
        }
    }
    // The base load runs after the animated state is added.
    PersRun::Load();
    if (GetPersAnimated())
        SetAnimation("stand", kKeepDirection);
}

void PersRunBuyer::Init()
{
    // Restarts the complaint's blink wait, so a reused customer does not blink at once.
    mBlinkDelay = kBlinkDelay;
    mBlinkPhase = 0.0f;
}

void PersRunBuyer::SetActive(bool active)
{
    PersRun::SetActive(active);
    // Clears the climbing state so a customer activated again starts with no count, no flag and no
    // saved dream (-1 means none saved).
    SetVisible(0);
    mClimbCount = 0;
    mClimbFlag = 0;
    mClimbSavedDream = -1;
}

void PersRunBuyer::SetFrameIndexDream(int32_t code)
{
    // Codes without a frame leave the bubble as it is; e.g. 84 shows frame 0, and 200 changes
    // nothing.
    const int32_t frame = FrameOfDream(code);
    if (frame != kNoFrame)
        PersRun::SetFrameIndexDream(frame);
}

int32_t PersRunBuyer::GetFrameIndexDream()
{
    return DreamOfFrame(PersRun::GetFrameIndexDream());
}

const std::string& PersRunBuyer::Playing() const
{
    // The static empty string keeps the returned reference valid when there is no animated state.
    static const std::string kNone;
    return GetPersAnimated() ? GetPersAnimated()->GetName() : kNone;
}

bool PersRunBuyer::IsPlaying(const char* name) const
{
    return FormOf(Playing(), name);
}

std::string PersRunBuyer::GetAnimName(const std::string& name)
{
    // Carrying wins over anger: an angry runner who holds goods still gets "run1".
    if (GetGoodsCode() != 0)
        return name + "1";
    // The angry customer runs off in his own way.
    if (name == "run" && GetFrameIndexDream() == kDreamAngry)
        return name + "2";
    return name;
}

void PersRunBuyer::SetAnimation(const std::string& name, uint8_t mode)
{
    // The base call goes first, so Playing() below gives the name actually started, suffix
    // included.
    PersRun::SetAnimation(name, mode);
    if (mClimbDislike == 0)
        return;
    const std::string& playing = Playing();
    // A rope counts for any dislike, and a ladder counts only for dislike 3; the angry "2" forms
    // are not in the lists.
    const bool climbing = OneOf(playing, kRopeNames) || (mClimbDislike == 3 && OneOf(playing, kLadderNames));
    if (climbing) {
        // mClimbFlag counts each climbing animation once; EndAnimation clears the flag so the next
        // one counts again.
        if (mClimbFlag == 0) {
            mClimbFlag = 1;
            ++mClimbCount;
            Corvane::LogTrace("____RETURN +++");
        }
        // He climbs at his own pace, slowly, complaining.
        SetSpeedFactor(GetBaseSpeedFactor());
        // The bubble is saved only on the first climbing step, so a chain of climbs restores the
        // original dream.
        if (mClimbSavedDream == -1)
            mClimbSavedDream = GetFrameIndexDream();
        // Dislike 1 gives code -3 (frame 35), 2 gives -4 (frame 36) and 3 gives -5 (frame 37);
        // Update makes these frames blink.
        SetFrameIndexDream(-2 - int32_t(mClimbDislike));
        return;
    }
    // Nothing was saved and he holds no goods, so there is nothing to restore.
    if (mClimbSavedDream < 0 && GetGoodsCode() == 0)
        return;
    // An angry bubble is kept. Otherwise the saved dream comes back; for a carrier with nothing
    // saved that is -1, so his bubble goes empty.
    if (GetFrameIndexDream() != kDreamAngry) {
        SetFrameIndexDream(mClimbSavedDream);
        mClimbSavedDream = -1;
        mClimbCount = 0;
    }
}

void PersRunBuyer::PlanStops()
{
    // Both lists are rebuilt for each new route, so at most one stop is ever planned.
    mStopList.clear();
    mStopCandidateList.clear();
    const std::vector<IJ>& path = GetPath();
    if (path.size() < 2) {
        Corvane::LogWrite("Path is too small!!");
        return;
    }
    // Reads the route that SendTo has just made, so StartAction calls this only after SendTo.
    mStopCandidateList = StopCandidates(path);
    for (const IJ& cell : mStopCandidateList)
        Corvane::LogTrace("value added to queue - %i; %i", cell.i, cell.j);
    if (!mStopCandidateList.empty() && StopsOnTheWay(GetTargetCode()))
        mStopList.push_back(mStopCandidateList[size_t(Corvane::Random()) % mStopCandidateList.size()]);
}

bool PersRunBuyer::StopsOnTheWay(uint8_t kind)
{
    const Kind* data = KindOf(kind);
    return data && data->stops;
}

std::vector<IJ> PersRunBuyer::StopCandidates(const std::vector<IJ>& path)
{
    std::vector<IJ> candidates;
    // Takes inner cells whose two neighbours share j; e.g. for (3,5),(4,5),(5,5),(5,6) only (4,5)
    // qualifies, because (5,5) sits between j 5 and 6.
    for (size_t k = 1; k + 1 < path.size(); ++k)
        if (path[k - 1].j == path[k + 1].j)
            candidates.push_back(path[k]);
    return candidates;
}

void PersRunBuyer::StartAction(uint32_t action)
{
    switch (action) {
    // Joining: sent to the last queue place, empty-handed, and then the stop is planned on that
    // route.
    case 0: {
        EntityShop* shop = LevelShop();
        PersManager* manager = PersManager::GetSingletonPtr();
        if (!shop || !manager)
            return;
        const IJ place = manager->GetBuyersQueCell(PersManager::kLastPlace);
        Cell target;
        target.Set(uint32_t(place.i), uint32_t(place.j), shop);
        SendTo(&target, 0);
        SetGoodsCode(0);
        PlanStops();
        break;
    }
    // The caught goods play out in "drope"; the work flag makes EndAnimation send him to the exit
    // when it ends.
    case 1:
        SetAnimation("drope", kKeepDirection);
        SetWorkFlag(1);
        break;
    // Refused: the bubble and count are cleared and "idle1" plays facing left; its end in
    // EndAnimation sends him off angry.
    case 2:
        SetGoodsCode(0);
        SetFrameIndexDream(kDreamNone);
        SetObjBuyCount(0);
        SetVisible(1);
        SetAnimation("idle1", kLeft);
        BuyerAnglySound();
        break;
    default:
        break;
    }
}

void PersRunBuyer::SetCustomerTurn(uint8_t turn)
{
    // The manager holds one turn for all customers; QueueStep lets a front customer walk to the
    // counter only while it is 0.
    if (PersManager* manager = PersManager::GetSingletonPtr())
        manager->SetBuyerTurn(turn);
}

bool PersRunBuyer::GoToSignpost(uint8_t type)
{
    EntityManager* entities = Pers::LevelEntities();
    Entity* signpost = entities ? entities->GetByType(type) : nullptr;
    Cell door;
    // The signpost fills in its door cell; a missing signpost or a refusal means no walk.
    if (!signpost || !signpost->SendPers(&door, 0))
        return false;
    return SendTo(&door, 0);
}

bool PersRunBuyer::EndAnimation()
{
    // Clears the flag so the next climbing animation adds to mClimbCount again.
    mClimbFlag = 0;
    const std::string ended = Playing();
    int32_t i = 0, j = 0;
    GetIJ(&i, &j);

    // The pause on his way.
    if (!mStopList.empty() && mStopList.front().i == i && mStopList.front().j == j && GetPathPaused() == 0) {
        SetAnimation("walk_idle", kKeepDirection);
        if (!GetPath().empty())
            GetPath().erase(GetPath().begin());
        mStopList.clear();
        // The base speed is kept so that the end of the pause, or a click, can restore it.
        mSavedSpeed = GetBaseSpeedFactor();
        SetPathPaused(1);
        if (GetTargetCode() == kPrincess) {
            mSavedDream = GetFrameIndexDream();
            SetFrameIndexDream(kDreamPrincess);
        } else if (GetTargetCode() == kProfessor) {
            // The monster eats 32 units to the right of the pause cell.
            mMonsterPos = GameField::CellPosition(i, j) + Vector2(32.0f, 0.0f);
        } else if (GetTargetCode() == kMusician) {
            PlayGameSound("musician_extra");
        }
        return true;
    }

    // Made to climb what he dislikes: he gives up and goes home.
    const int32_t dream = GetFrameIndexDream();
    // Leaving a climb through SetAnimation clears the count, so it is still set when the climb
    // itself ends here. With a complaint showing, he frees his queue place and counter cell and
    // walks back to the entrance angry.
    if (mClimbCount > 0 && dream < 0 && dream != kDreamAngry) {
        mClimbCount = 1;
        SetCustomerTurn(0);
        if (PersManager* manager = PersManager::GetSingletonPtr())
            manager->SetQueReserved(mQueueIndex, 0);
        if (EntityShop* shop = LevelShop())
            shop->ReleaseBuyerCell(mBuyerNumber);
        GoToSignpost(kEntrance);
        BuyerAnglySound();
        SetFrameIndexDream(kDreamAngry);
        SetObjBuyCount(0);
    }

    // The princess's complaint lasts only until the next animation after her pause ends.
    if (GetTargetCode() == kPrincess && GetFrameIndexDream() == kDreamPrincess)
        SetFrameIndexDream(mSavedDream);

    if (FormOf(ended, "sleep")) {
        SetBaseSpeedFactor(kCustomerSpeed);
        return true;
    }
    if (FormOf(ended, "awake")) {
        SetBaseSpeedFactor(mSavedSpeed);
        SetAnimation("run", kKeepDirection);
        return true;
    }
    // The pause's own act: the sleeper falls asleep for kSleepTime (5 s, counted down in Update),
    // the professor runs on with his bubble back, and others only regain speed.
    if (FormOf(ended, "extra")) {
        if (GetTargetCode() == kSleeper) {
            SetAnimation("sleep", kKeepDirection);
            mSleepTimer = kSleepTime;
        } else if (GetTargetCode() == kProfessor) {
            SetAnimation("run", kKeepDirection);
            SetFrameIndexDream(mSavedDream);
        } else {
            SetBaseSpeedFactor(mSavedSpeed);
        }
        return true;
    }
    // A click during sleep plays this; he sleeps on while his timer keeps running.
    if (FormOf(ended, "doesnt_awake")) {
        SetBaseSpeedFactor(kCustomerSpeed);
        SetAnimation("sleep", kKeepDirection);
        return true;
    }
    if (FormOf(ended, "walk_idle")) {
        // These two kinds leave the pause through "extra" and return before the path resumes.
        if (GetTargetCode() == kSleeper || GetTargetCode() == kProfessor) {
            SetAnimation("extra", kKeepDirection);
            if (GetTargetCode() == kProfessor) {
                // The professor becomes unselectable during the show; HitTest also refuses him
                // then.
                if (Level* level = Level::GetSingletonPtr())
                    level->SetSelected(nullptr);
                ResetHover();
                ResetClick();
                if (mMonster)
                    mMonster->Apply(PersAnimatedManager::Record{"eat_monster", mMonsterPos, 0.0f});
                PlayGameSound("professor_extra");
                // His bubble is emptied for the show and restored when "extra" ends.
                mSavedDream = GetFrameIndexDream();
                SetFrameIndexDream(kDreamNone);
                SetBaseSpeedFactor(mSavedSpeed);
            }
            return true;
        }
        SetBaseSpeedFactor(mSavedSpeed);
        SetSpeedFactor(GetBaseSpeedFactor());
    }

    // Resumes the route for every case that reaches this point.
    SetPathPaused(0);

    Entity* target = GetDestination().target;
    // An empty-handed customer bound for the shop checks his queue place at each animation end.
    if (GetGoodsCode() == 0 && target && target->GetType() == kShop)
        QueueStep();

    // The refusal pose has ended: the turn is released and he turns angry only if the exit is
    // reachable.
    if (FormOf(ended, "idle1")) {
        SetCustomerTurn(0);
        if (GoToSignpost(kExit))
            SetFrameIndexDream(kDreamAngry);
    }

    if (!GetDestination().target) {
        SetAnimation("stand", kKeepDirection);
    } else if (GetWorkFlag()) {
        SetBaseSpeedFactor(kCustomerSpeed);
        if (FormOf(ended, "drope")) {
            SetCustomerTurn(0);
            if (GoToSignpost(kExit)) {
                SetFrameIndexDream(kDreamNone);
                SetObjBuyCount(0);
                SetSpeedFactor(GetBaseSpeedFactor());
            }
        }
        SetAnimation("stand", kKeepDirection);
        SetWorkFlag(0);
    }
    return true;
}

void PersRunBuyer::QueueStep()
{
    EntityShop* shop = LevelShop();
    PersManager* manager = PersManager::GetSingletonPtr();
    if (!shop || !manager)
        return;
    Cell counter;
    shop->SendPers(&counter, 0);
    int32_t i = 0, j = 0;
    GetIJ(&i, &j);
    // Called: once on the counter cell and while the shop is not selling, he is handed to the shop
    // and marked served, which QueueStep then ignores.
    if (mQueueIndex == kCalled) {
        SetAnimation("stand", kKeepDirection);
        if (i == int32_t(counter.i) && j == int32_t(counter.j) && !shop->IsSelling()) {
            mClimbCount = 0;
            SetVisible(0);
            Corvane::LogTrace("GOOOOOO WRENNA %i,%i", int32_t(counter.i), int32_t(counter.j));
            shop->GoWrenna(mBuyerNumber, this);
            mQueueIndex = kServed;
        }
        return;
    }
    // Front place: he waits while the shop sells or another customer holds the turn; otherwise he
    // takes the turn, walks to the counter and frees place 0.
    if (mQueueIndex == 0) {
        if (shop->IsSelling() || manager->GetBuyerTurn() != 0) {
            SetAnimation("stand", kKeepDirection);
            return;
        }
        manager->SetBuyerTurn(1);
        Corvane::LogTrace("shop->GetCommand %i,%i", int32_t(counter.i), int32_t(counter.j));
        SendTo(&counter, 0);
        SetVisible(1);
        SetGoodsCode(0);
        manager->SetQueReserved(0, 0);
        mQueueIndex = kCalled;
        return;
    }
    if (mQueueIndex < 0)
        return;
    const IJ place = manager->GetBuyersQueCell(uint16_t(mQueueIndex));
    // Places above 0 move only once he stands on his own place's cell.
    if (place.i != i || place.j != j)
        return;
    // Moves up only into a free place; e.g. index 3 with place 2 free goes to place 2, with 3
    // released, 2 reserved and the index set to 2.
    if (manager->IsQueReserved(mQueueIndex - 1)) {
        SetAnimation("stand", kKeepDirection);
        return;
    }
    const IJ front = manager->GetBuyersQueCell(uint16_t(mQueueIndex - 1));
    Cell next;
    next.Set(uint32_t(front.i), uint32_t(front.j), shop);
    // Without a route he stays and keeps his reservation.
    if (!SendTo(&next, 0)) {
        SetAnimation("stand", kKeepDirection);
        return;
    }
    manager->SetQueReserved(mQueueIndex, 0);
    manager->SetQueReserved(mQueueIndex - 1, 1);
    mQueueIndex -= 1;
}

void PersRunBuyer::FinishBuying()
{
    // Called by the shop when done: goods in hand means the catch (1), none means refused (2).
    StartAction(GetGoodsCode() != 0 ? 1 : 2);
}

void PersRunBuyer::EndPathAnimation(int32_t, int32_t)
{
    Entity* target = GetDestination().target;
    if (!target) {
        SetAnimation("stand", kKeepDirection);
        return;
    }
    // Reached a signpost: the manager is told and he is taken off the field until activated again.
    if (target->GetType() == kEntrance || target->GetType() == kExit) {
        // Gone: off the field until let in again.
        if (PersManager* manager = PersManager::GetSingletonPtr())
            manager->BuyerLeft();
        SetActive(false);
        return;
    }
    if (target->GetType() == kShop) {
        // The refusal pose is not cut short; once served he stands facing left.
        if (!IsPlaying("idle1"))
            SetAnimation("stand", mQueueIndex == kServed ? uint8_t(kLeft) : kKeepDirection);
        return;
    }
    SetAnimation("stand", kKeepDirection);
}

void PersRunBuyer::UpdateIdle(float dt)
{
    // Only customers on a queue place (index 0 or above) and standing fidget.
    if (mQueueIndex < 0 || !IsPlaying("stand"))
        return;
    SetAnimationTimer(GetAnimationTimer() + dt);
    // After 0.25 s of standing he plays a turn animation numbered Random() % 3 + 1, and the timer
    // restarts.
    if (GetAnimationTimer() > kFidgetTime) {
        SetAnimationTimer(0.0f);
        SetAnimation("turn" + std::to_string(Corvane::Random() % 3 + 1), kKeepDirection);
    }
}

bool PersRunBuyer::Update(float dt)
{
    if (GetTargetCode() == kSleeper) {
        // The timer ran out while asleep: he wakes, and -5 stops the countdown, which runs only
        // while the timer is positive.
        if (mSleepTimer <= 0.0f && IsPlaying("sleep")) {
            SetAnimation("awake", kKeepDirection);
            mSleepTimer = kAwakeTimer;
        }
        if (mSleepTimer > 0.0f)
            mSleepTimer -= dt;
    }
    // A climbing complaint blinks once it has been seen for a moment.
    const int32_t frame = PersRun::GetFrameIndexDream();
    // Frames 35 to 37 are the climbing complaints (dreams -3 to -5); after kBlinkDelay the alpha
    // follows |sin(4t)|, one pulse every π/4 ≈ 0.79 s.
    if (frame >= 35 && frame <= 37) {
        mBlinkDelay = std::fmax(0.0f, mBlinkDelay - dt);
        if (mBlinkDelay == 0.0f) {
            mBlinkPhase += 4.0f * dt;
            mBlinkAlpha = std::fabs(std::sin(mBlinkPhase));
        }
    } else {
        mBlinkPhase = 0.0f;
        mBlinkDelay = kBlinkDelay;
        mBlinkAlpha = 1.0f;
    }
    if (Corvane::AnimatedSprite* bubble = GetDreamSprite())
        bubble->SetColour(1.0f, 1.0f, 1.0f, mBlinkAlpha);
    if (IsPlaying("walk_idle")) {
        // 8 finger frames a second; it wraps before the last frame, so a 10-frame sprite shows
        // frames 0 to 8.
        mFingerFrame += 8.0f * dt;
        if (mFingerSprite && mFingerFrame >= float(mFingerSprite->GetFrameCount()) - 1.0f)
            mFingerFrame = 0.0f;
    }
    if (mMonster && IsPlaying("extra")) {
        mMonster->SetMirror(GetDirection() == kRight ? 1 : 0);
        mMonster->Update(dt * GetSpeedFactor(), GetDirection());
        // The eating particle is shown once, after key 18, beside him on his facing side.
        if (mMonster->GetKeyIndex() > 18 && mMonsterParticleDone == 0) {
            const Vector2 at = GetPosition() + (GetDirection() == kRight ? Vector2(15.0f, 30.0f) : Vector2(-25.0f, 30.0f));
            if (GameParticleManager* effects = GameParticleManager::GetSingletonPtr())
                effects->AddParticleToDQ(PARTICLE_PROFESSOR, at);
            mMonsterParticleDone = 1;
        }
    }
    // UpdateIdle runs here, before the base update.
    UpdateIdle(dt);
    return PersRun::Update(dt);
}

bool PersRunBuyer::HitTest(const Vector2& point)
{
    // The professor cannot be clicked during his monster show.
    if (GetTargetCode() == kProfessor && IsPlaying("extra"))
        return false;
    return PersRun::HitTest(point);
}

bool PersRunBuyer::OnClick()
{
    const bool clicked = PersRun::OnClick();
    if (!clicked)
        return false;
    BuyerClickSound();
    // A click on the sleeper only makes him grumble on; a click during the pause makes him run on
    // at customer speed.
    if (GetTargetCode() == kSleeper && IsPlaying("sleep")) {
        SetAnimation("doesnt_awake", kKeepDirection);
    } else if (IsPlaying("walk_idle")) {
        SetAnimation("run", kKeepDirection);
        SetBaseSpeedFactor(kCustomerSpeed);
        // Overwrites the saved speed so later restores keep customer speed.
        mSavedSpeed = kCustomerSpeed;
    }
    return clicked;
}

void PersRunBuyer::DrawExtra()
{
    PersRun::DrawExtra();
    if (IsBubbleHidden())
        return;
    const bool monsterShow = GetTargetCode() == kProfessor && IsPlaying("extra");
    // Counts show only for a goods dream (positive codes), and not while the monster show hides
    // the bubble's meaning.
    if (!monsterShow && GetFrameIndexDream() > 0) {
        // On the bubble's right edge, where the eye goes from the goods to how many: at the feet the
        // count stood on the soil, far from what it counts.
        const Vector2 at = GetBubblePosition() + Vector2(84.0f, 20.0f);
        if (mDreamNumSprite)
            mDreamNumSprite->DrawFrameAt(uint16_t(GetObjBuyCount()), at);
        if (mDreamNum1Sprite)
            mDreamNum1Sprite->DrawFrameAt(uint16_t(mWantedTotal), at);
    }
    if (mFingerSprite && IsPlaying("walk_idle")) {
        int32_t i = 0, j = 0;
        GetIJ(&i, &j);
        const Kind* kind = KindOf(GetTargetCode());
        // Kinds without a stop have no offset, but they never play "walk_idle" at a pause.
        const Vector2 offset = kind ? kind->finger : Vector2();
        mFingerSprite->DrawFrameAt(uint16_t(mFingerFrame), GameField::CellPosition(i, j) + offset);
    }
}

void PersRunBuyer::Draw()
{
    const bool extra = IsPlaying("extra");
    PersAnimatedManager* state = GetPersAnimated();
    Corvane::Skeleton* skeleton = state ? state->GetSkeleton() : nullptr;
    // The goods are placed on their bone before the body is drawn, only while the bone index is in
    // range and the animation has started.
    if (!extra && GetGoodsCode() != 0 && GetGoodsBoneIndex() >= 0 && skeleton && state->GetTime() > 0.0f &&
        GetGoodsBoneIndex() < int32_t(skeleton->GetBoneCount()))
        PlaceGoodsBone(skeleton->GetBone(uint16_t(GetGoodsBoneIndex())), GoodsCodeToIndex(GetGoodsCode()) + 1,
                       GetDirection() == kRight ? 1 : 0, IsPlaying("drope") ? 1 : 0);
    PersRun::Draw();
    // The monster is drawn over the customer.
    if (mMonster && extra)
        mMonster->Draw();
}

void PersRunBuyer::BuyerClickSound()
{
    PlayVoice(GetTargetCode(), "click_", "BuyerClickSound");
}

void PersRunBuyer::BuyerAnglySound()
{
    PlayVoice(GetTargetCode(), "grumble_", "BuyerAnglySound");
}

void PersRunBuyer::Save(SaveWriter& writer)
{
    // A customer without an animated state writes nothing, and Load reads nothing in the same
    // case, so the two stay paired.
    if (!GetPersAnimated())
        return;
    PersRun::Save(writer);
    // The monster's state is written only for the professor; Load reads it under the same test.
    if (mMonster)
        mMonster->Save(writer);
    // Field order here must match Load's reads exactly.
    writer.U32(uint32_t(mStopList.size()));
    for (const IJ& cell : mStopList) {
        writer.I32(cell.i);
        writer.I32(cell.j);
    }
    writer.U32(mBuyerNumber);
    writer.I32(mSavedDream);
    writer.I32(mQueueIndex);
    writer.F32(mSavedSpeed);
    writer.F32(mFingerFrame);
    writer.U32(mWantedTotal);
    writer.U8(mClimbDislike);
    writer.U16(mClimbCount);
    writer.U8(mClimbFlag);
    writer.I32(mClimbSavedDream);
    writer.U8(mMonsterParticleDone);
    writer.F32(mSleepTimer);
}

void PersRunBuyer::Load(SaveReader& reader)
{
    if (!GetPersAnimated())
        return;
    PersRun::Load(reader);
    // The creation code was checked by the base: only the professor's record holds a monster.
    PersAnimatedManager::Record monster;
    // Read under the same condition as Save wrote it.
    if (mMonster)
        monster = PersAnimatedManager::Read(reader);
    const uint32_t stops = reader.U32();
    std::vector<IJ> stopList;
    // At most one stop is ever planned, so a larger count is rejected before any cell is read.
    if (stops > 1) {
        reader.Fail();
    } else {
        stopList.resize(stops);
        for (IJ& cell : stopList) {
            cell.i = reader.I32();
            cell.j = reader.I32();
            if (!FieldGrid::IsInside(cell.i, cell.j))
                reader.Fail();
        }
    }
    const uint32_t number = reader.U32();
    const int32_t savedDream = reader.I32();
    const int32_t queueIndex = reader.I32();
    const float savedSpeed = reader.F32();
    const float fingerFrame = reader.F32();
    const uint32_t wanted = reader.U32();
    const uint8_t dislike = reader.U8();
    const uint16_t climbCount = reader.U16();
    const uint8_t climbFlag = reader.U8();
    const int32_t climbSavedDream = reader.I32();
    const uint8_t particleDone = reader.U8();
    const float sleepTimer = reader.F32();
    const PersManager* manager = PersManager::GetSingletonPtr();
    // Without a manager the limit falls back to kMaxQueuePlaces (416).
    const int32_t places = manager ? int32_t(manager->GetBuyersQueCount()) : int32_t(kMaxQueuePlaces);
    // A number past the counter's places would reserve shop cells under another customer's place.
    if (number > 255 || queueIndex < kServed || (queueIndex > 0 && queueIndex >= places) || !std::isfinite(savedSpeed) ||
        !std::isfinite(fingerFrame) || fingerFrame < 0.0f || fingerFrame > 1000.0f || !std::isfinite(sleepTimer) || dislike > 3)
        reader.Fail();
    // Everything was read into locals, so a failed record leaves every field as it was.
    if (reader.Failed())
        return;
    if (mMonster) {
        mMonster->Apply(monster);
        // The mirror is set from the facing just loaded by the base.
        mMonster->SetMirror(GetDirection() == kRight ? 1 : 0);
    }
    mStopList = std::move(stopList);
    mBuyerNumber = uint8_t(number);
    mSavedDream = savedDream;
    mQueueIndex = queueIndex;
    mSavedSpeed = savedSpeed;
    mFingerFrame = fingerFrame;
    mWantedTotal = wanted;
    mClimbDislike = dislike;
    mClimbCount = climbCount;
    mClimbFlag = climbFlag;
    mClimbSavedDream = climbSavedDream;
    mMonsterParticleDone = particleDone;
    mSleepTimer = sleepTimer;
}

/*
 * Grows the crop of one garden bed: up to three units, each with a growth clock counted in steps,
 * and a second clock that drives potato tops and sunflower flowers. Clocks advance only after the
 * watering delay has run out, and RunTo holds each clock at the end of its stage from the
 * CropLastStep tables. Tomatoes and sunflowers use one plant clock with a growing, ripe and
 * withering state, and wheat keeps a state for the unit being cut. Harvest removes units and
 * empties the bed or starts its last animation. Draw reads frames from the CropFrames scripts
 * through each clock. The record is checked in full and clamped before any field is set.
 */
#include "Entity/Plant.h"

#include <algorithm>
#include <cmath>

#include "Game/GameTables.h"
#include "Game/SaveLoadManager.h"
#include "Log/LogManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

// The sprites of "Plants.lua", in the order the crops index them.
const char* const kSpriteNames[Plant::kSpriteCount] = {
    "CarrotCenter",   "CarrotRight",   "CarrotLeft",  "Tomato",     "PotatoesCenter",
    "PotatoesRight",  "PotatoesLeft",  "PotatoesD",   "SunflowerM", "SunflowerF1",
    "SunflowerF3",    "SunflowerF2",   "WheatCenter", "WheatRight", "WheatLeft",
};
// Indices into kSpriteNames: carrots 0 to 2, tomato 3, potatoes 4 to 6 with the top at 7,
// sunflower 8 with its flowers 9 to 11, and wheat 12 to 14. A unit k adds k to its crop's first
// index.
constexpr uint32_t kCarrotSprite = 0;
constexpr uint32_t kTomatoSprite = 3;
constexpr uint32_t kPotatoSprite = 4;
constexpr uint32_t kPotatoTopSprite = 7;
constexpr uint32_t kSunflowerSprite = 8;
constexpr uint32_t kFlowerSprite = 9;
constexpr uint32_t kWheatSprite = 12;

// A crop frame is 64 x 64 with the soil line at its foot; the foot stands this far below the bed's cell top.
constexpr float kFrameHeight = 64.0f;
// DrawFrame places a frame's top at the bed's y minus 44, which is 64 minus 20.
constexpr float kFootY = 20.0f;
// The potatoes' second layer is one sprite, moved under each unit (centre, right, left).
constexpr float kPotatoTopX[Plant::kMaxUnits] = {0.0f, 16.0f, -16.0f};
// A potato's second clock starts once its first has passed this step.
constexpr float kPotatoTopStart = 40.0f;
// Tomatoes and sunflowers rest this long between two picked units (at 0.3 a second).
constexpr float kPickPause = 0.2f;
// The pick pause drops by 0.3 each second, so 0.2 lasts about two thirds of a second.
constexpr float kPickRate = 0.3f;

// Any type that is not one of the five crops has no table, so StageEnd returns 0 for it.
const Corvane::Array<float>* StageTable(uint8_t crop)
{
    switch (crop) {
    case Plant::kCarrot: return &CropLastStep_T;
    case Plant::kTomato: return &CropLastStep_U;
    case Plant::kPotato: return &CropLastStep_V;
    case Plant::kSunflower: return &CropLastStep_W;
    case Plant::kWheat: return &CropLastStep_X;
    default: return nullptr;
    }
}

// The step of a script a counter shows: truncated toward zero and held on the script's last entry.
uint8_t ScriptEntry(Corvane::Array<uint8_t>& script, float counter)
{
    // A counter of 2.9 gives entry 2, and a negative counter gives entry 0. An empty script gives
    // 0, which the callers' minus 1 makes -1, and DrawFrame skips that, so nothing is drawn.
    const uint32_t count = script.GetUsed();
    if (count == 0)
        return 0;
    const float step = std::max(counter, 0.0f);
    return script[std::min(uint32_t(step), count - 1)];
}

// The still frame of a ripe tomato or sunflower: fewer units left show fewer fruits.
uint32_t StillIndex(uint8_t units)
{
    // The counter for the still script: three units give entry 0, and none gives entry 3.
    switch (units) {
    case 0: return 3;
    case 1: return 2;
    case 2: return 1;
    default: return 0;
    }
}

// The furthest any stage takes a clock of the crop (a unit's first clock, or its second).
float LastEnd(uint8_t crop, uint32_t k, bool second)
{
    // Used by Load to clamp saved clocks. Each branch gives the furthest stage Grow can drive that
    // clock to. Tomato: its growing end with three units, or the withering end. Potato top: stage
    // 3. Sunflower: stage 0 while growing, 4 while withering, and k+1 for flower k. Wheat: stage
    // k, or k+3 while being cut. Where a crop has no second clock the limit is 0.
    switch (crop) {
    case Plant::kCarrot: return second ? 0.0f : Plant::StageEnd(crop, k);
    case Plant::kTomato: return second ? 0.0f : std::max(Plant::StageEnd(crop, 2), Plant::StageEnd(crop, 3));
    case Plant::kPotato: return Plant::StageEnd(crop, second ? 3 : k);
    case Plant::kSunflower:
        return second ? Plant::StageEnd(crop, k + 1) : std::max(Plant::StageEnd(crop, 0), Plant::StageEnd(crop, 4));
    case Plant::kWheat: return second ? 0.0f : std::max(Plant::StageEnd(crop, k), Plant::StageEnd(crop, k + 3));
    default: return 0.0f;
    }
}

// Tomatoes and sunflowers take any state up to withering, and wheat takes cutting states from 1 up
// to its growing state. Every other type takes only kGrowing.
bool ValidState(uint8_t crop, uint8_t state)
{
    switch (crop) {
    case Plant::kTomato:
    case Plant::kSunflower: return state <= Plant::kWithering;
    case Plant::kWheat: return state >= 1 && state <= Plant::kWheatGrowing;
    default: return state == Plant::kGrowing;
    }
}

} // namespace

Plant::Plant()
{
    SetType(kEmpty);
    // A bed's record is part of its garden's: it is not a saved object of the level by itself.
    if (SaveLoadManager* manager = SaveLoadManager::GetSingletonPtr())
        manager->Unregister(this);
}

Plant::~Plant()
{
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    if (!sprites)
        return;
    for (Corvane::AnimatedSprite* sprite : mSprites)
        sprites->DeleteSprite(sprite);
    sprites->DeleteSprite(mSeeds);
}

// Returns once sprites are present, so a second call loads nothing twice.
void Plant::Load()
{
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    if (!sprites || !mSprites.empty())
        return;
    for (const char* name : kSpriteNames)
        mSprites.push_back(sprites->LoadAnimatedSprite("Plants.lua", name));
    mSeeds = sprites->LoadAnimatedSprite("Seeds.lua", "Seeds");
    mClocks.fill(0.0f);
    mSecondClocks.fill(0.0f);
}

// A stage index past the table gives 0.
float Plant::StageEnd(uint8_t crop, uint32_t k)
{
    Corvane::Array<float>* table = const_cast<Corvane::Array<float>*>(StageTable(crop));
    return table && k < table->GetUsed() ? (*table)[k] : 0.0f;
}

// Any type that is neither empty nor a crop is logged and treated as empty. A new type always
// starts with no units, the full watering delay, no pick pause and kGrowing. The crop's clocks are
// then set below.
void Plant::SetType(uint8_t crop)
{
    if (crop != kEmpty && !IsCrop(crop)) {
        Corvane::LogWrite("Plant::SetType %i is no crop: the bed stays empty", int(crop));
        crop = kEmpty;
    }
    Entity::SetType(crop);
    mUnits = 0;
    mWaterDelay = kWaterDelay;
    mPickPause = 0.0f;
    mState = kGrowing;
    Corvane::LogTrace("Plant::SetType %i", int(crop));
    switch (crop) {
    case kEmpty:
        mSeed = 0;
        break;
    case kCarrot:
        // Negative clocks delay later units: the second carrot starts two steps after the first,
        // and the third four steps after. Negative clocks are not drawn.
        mClocks = {0.0f, -2.0f, -4.0f};
        break;
    case kTomato:
        mClocks[0] = 0.0f;
        break;
    case kPotato:
        // Potato units start 42 steps apart. Their tops stay at -1, and so stay hidden, until Grow
        // moves them.
        mClocks = {0.0f, -42.0f, -84.0f};
        mSecondClocks.fill(-1.0f);
        break;
    case kSunflower:
        mClocks[0] = 0.0f;
        mSecondClocks.fill(-1.0f);
        break;
    // Any crop not named above, wheat among those shown, takes the wheat setup with its own
    // growing state.
    default:
        mState = kWheatGrowing;
        mClocks = {0.0f, -42.0f, -84.0f};
        break;
    }
}

// Tomatoes and sunflowers are ripe by their state. Potatoes are ripe when every top has reached
// stage 3. Carrots and wheat are ripe when each unit k has reached stage k. Exact equality works
// because RunTo sets a finished clock to its end.
bool Plant::IsRipe() const
{
    const uint8_t crop = GetType();
    if (!IsCrop(crop) || mUnits == 0)
        return false;
    switch (crop) {
    case kTomato:
    case kSunflower:
        return mState == kRipe;
    case kPotato:
        for (uint32_t k = 0; k < mUnits; ++k)
            if (mSecondClocks[k] != StageEnd(crop, 3))
                return false;
        return true;
    default:
        for (uint32_t k = 0; k < mUnits; ++k)
            if (mClocks[k] != StageEnd(crop, k))
                return false;
        return true;
    }
}

void Plant::Harvest()
{
    const uint8_t crop = GetType();
    if (!IsCrop(crop) || mUnits == 0)
        return;
    switch (crop) {
    case kWheat:
        // The state records which unit, counted from 1, is being cut. That unit's clock restarts
        // at 0 for the cut animation in Grow.
        mState = mUnits;
        mClocks[mUnits - 1] = 0.0f;
        --mUnits;
        break;
    case kTomato:
    case kSunflower:
        mPickPause = kPickPause;
        --mUnits;
        break;
    default:
        --mUnits;
        break;
    }
    if (mUnits != 0)
        return;
    // The last carrot or potato empties the bed at once. Tomatoes and sunflowers wither from clock
    // 0 first, and wheat empties in Grow once the cut of its first unit ends.
    if (crop == kCarrot || crop == kPotato) {
        SetType(kEmpty);
    } else if (crop == kTomato || crop == kSunflower) {
        mState = kWithering;
        mClocks[0] = 0.0f;
    }
}

// Moves the clock toward end without passing it, and a clock already past end snaps back. For
// example, 9.5 toward 10 by 1 gives 10 and returns true.
bool Plant::RunTo(float& clock, float end, float steps)
{
    if (clock < end)
        clock = std::min(clock + steps, end);
    else
        clock = end;
    return clock == end;
}

bool Plant::Update(float dt)
{
    // The sway clock wraps so that it stays within one period.
    mSway += dt;
    while (mSway > kSwayPeriod)
        mSway -= kSwayPeriod;
    if (GetType() == kEmpty)
        return true;
    // The watering delay counts down only while the bed has units, and nothing grows until it
    // reaches zero.
    if (mUnits > 0)
        mWaterDelay = std::max(mWaterDelay - dt * kWaterRate, 0.0f);
    if (mWaterDelay > 0.0f)
        return true;
    Grow(dt * kStepsPerSecond, dt);
    return true;
}

void Plant::Grow(float steps, float dt)
{
    const uint8_t crop = GetType();
    switch (crop) {
    case kCarrot:
        for (uint32_t k = 0; k < mUnits; ++k)
            RunTo(mClocks[k], StageEnd(crop, k), steps);
        break;
    case kTomato:
        mPickPause = std::max(mPickPause - dt * kPickRate, 0.0f);
        if (mState == kGrowing && mUnits > 0) {
            // The one plant clock grows toward the stage for the units present: three units run to
            // stage 2, one unit to stage 0.
            if (RunTo(mClocks[0], StageEnd(crop, mUnits - 1u), steps))
                mState = kRipe;
        } else if (mState == kWithering && RunTo(mClocks[0], StageEnd(crop, 3), steps)) {
            SetType(kEmpty);
        }
        break;
    case kPotato:
        for (uint32_t k = 0; k < mUnits; ++k) {
            RunTo(mClocks[k], StageEnd(crop, k), steps);
            // A potato's top starts growing only after its own unit's clock has passed 40 steps.
            if (mClocks[k] > kPotatoTopStart)
                RunTo(mSecondClocks[k], StageEnd(crop, 3), steps);
        }
        break;
    case kSunflower:
        mPickPause = std::max(mPickPause - dt * kPickRate, 0.0f);
        if (mState == kGrowing && mUnits > 0) {
            RunTo(mClocks[0], StageEnd(crop, 0), steps);
            bool flowered = true;
            // RunTo is placed before the && so that every flower clock advances on every update,
            // even after an earlier one was still growing.
            for (uint32_t k = 0; k < mUnits; ++k)
                flowered = RunTo(mSecondClocks[k], StageEnd(crop, k + 1), steps) && flowered;
            if (flowered)
                mState = kRipe;
        } else if (mState == kWithering && RunTo(mClocks[0], StageEnd(crop, 4), steps)) {
            SetType(kEmpty);
        }
        break;
    case kWheat:
        if (mState == kWheatGrowing) {
            for (uint32_t k = 0; k < mUnits; ++k)
                RunTo(mClocks[k], StageEnd(crop, k), steps);
        } else if (mState >= 1 && mState <= kMaxUnits && mState != mUnits) {
            const uint32_t cut = mState - 1u;
            if (RunTo(mClocks[cut], StageEnd(crop, mState + 2u), steps) && cut == 0)
                SetType(kEmpty);
        }
        break;
    default:
        break;
    }
}

void Plant::DrawFrame(uint32_t sprite, int32_t frame, float x, float y)
{
    // Negative frames come from script entries of 0 and mean nothing is drawn.
    if (sprite < mSprites.size() && mSprites[sprite] && frame >= 0)
        mSprites[sprite]->DrawFrame(uint16_t(frame), int(x), int(y - kFrameHeight + kFootY));
}

void Plant::Draw()
{
    // Nothing is drawn until all fifteen crop sprites are loaded.
    if (GetType() == kEmpty || mSprites.size() < kSpriteCount)
        return;
    const Corvane::Vector2& at = GetPosition();
    DrawUnits(at.x, at.y);
}

void Plant::DrawUnits(float x, float y)
{
    const uint8_t crop = GetType();
    // Tall crops rock a pixel either way.
    const float sway = std::round(std::sin(mSway / kSwayPeriod * 6.2831853f));
    switch (crop) {
    case kCarrot: {
        Corvane::Array<uint8_t>* scripts[kMaxUnits] = {&CropFrames_T0, &CropFrames_T1, &CropFrames_T2};
        for (uint32_t k = 0; k < mUnits; ++k)
            if (mClocks[k] >= 0.0f)
                DrawFrame(kCarrotSprite + k, int32_t(ScriptEntry(*scripts[k], mClocks[k])) - 1, x, y);
        break;
    }
    case kTomato: {
        uint8_t frame = 0;
        // Withering follows its own script. The ripe still shows fewer fruits as units are picked.
        // Growing uses the script for the number of units.
        if (mState == kWithering)
            frame = ScriptEntry(CropFrames_UAfter, mClocks[0]);
        else if (mState == kRipe)
            frame = ScriptEntry(CropFrames_UStill, float(StillIndex(mUnits)));
        else
            frame = ScriptEntry(mUnits == 1 ? CropFrames_U1 : mUnits == 2 ? CropFrames_U2 : CropFrames_U3, mClocks[0]);
        DrawFrame(kTomatoSprite, int32_t(frame) - 1, x, y);
        break;
    }
    case kPotato: {
        Corvane::Array<uint8_t>* scripts[kMaxUnits] = {&CropFrames_V0, &CropFrames_V1, &CropFrames_V2};
        for (uint32_t k = 0; k < mUnits; ++k) {
            if (mClocks[k] >= 0.0f)
                DrawFrame(kPotatoSprite + k, int32_t(ScriptEntry(*scripts[k], mClocks[k])) - 1, x, y);
            // The second layer's entries are frame indices as they stand.
            if (mSecondClocks[k] >= 0.0f)
                DrawFrame(kPotatoTopSprite, ScriptEntry(CropFrames_VTop, mSecondClocks[k]), x + kPotatoTopX[k], y);
        }
        break;
    }
    case kSunflower: {
        if (mState == kWithering) {
            DrawFrame(kSunflowerSprite, int32_t(ScriptEntry(CropFrames_WAfter, mClocks[0])) - 1, x + sway, y);
            break;
        }
        if (mState == kRipe) {
            DrawFrame(kSunflowerSprite, int32_t(ScriptEntry(CropFrames_WStill, float(StillIndex(mUnits)))) - 1, x + sway, y);
            break;
        }
        const uint8_t plant = ScriptEntry(CropFrames_W, mClocks[0]);
        DrawFrame(kSunflowerSprite, int32_t(plant) - 1, x + sway, y);
        Corvane::Array<uint8_t>* scripts[kMaxUnits] = {&CropFrames_W0, &CropFrames_W1, &CropFrames_W2};
        Corvane::Array<Corvane::Vector2>* offsets[kMaxUnits] = {&CropOffsets_W0, &CropOffsets_W1, &CropOffsets_W2};
        for (uint32_t k = 0; k < mUnits; ++k) {
            // A flower waits for its clock to start and for the stalk to show a frame. Its offset
            // is taken from the stalk's current frame, so the flower moves with the stalk, and a
            // stalk frame past the offset table hides it.
            if (mSecondClocks[k] < 0.0f || plant == 0)
                continue;
            const uint8_t flower = ScriptEntry(*scripts[k], mSecondClocks[k]);
            if (flower == 0 || plant > offsets[k]->GetUsed())
                continue;
            const Corvane::Vector2 shift = (*offsets[k])[plant - 1u];
            DrawFrame(kFlowerSprite + k, int32_t(flower) - 1, x + sway + shift.x, y + shift.y);
        }
        break;
    }
    case kWheat: {
        Corvane::Array<uint8_t>* growing[kMaxUnits] = {&CropFrames_X0, &CropFrames_X1, &CropFrames_X2};
        Corvane::Array<uint8_t>* cut[kMaxUnits] = {&CropFrames_X0Cut, &CropFrames_X1Cut, &CropFrames_X2Cut};
        for (uint32_t k = 0; k < kMaxUnits; ++k) {
            // A unit that is being cut is still drawn, with its cut script, after Harvest has
            // removed it from mUnits.
            const bool cutting = mState == k + 1;
            if (mClocks[k] < 0.0f || (k >= mUnits && !cutting) || k + kWheatSprite >= mSprites.size())
                continue;
            Corvane::AnimatedSprite* sprite = mSprites[kWheatSprite + k];
            if (!sprite)
                continue;
            // Young wheat is green and turns golden as it grows.
            if (mState >= kWheatGrowing) {
                const float end = StageEnd(crop, k);
                // Red and blue are damped for a green tint. At clock 0 they are 0.6, at 6 % of the
                // stage's end 0.8, and from 12 % on full. The colour is reset after drawing
                // because the sprite keeps it.
                const float rb = std::min(1.0f, (end > 0.0f ? mClocks[k] / end : 1.0f) / 0.3f + 0.6f);
                sprite->SetColour(rb, 1.0f, rb, 1.0f);
            }
            const uint8_t frame = ScriptEntry(cutting ? *cut[k] : *growing[k], mClocks[k]);
            DrawFrame(kWheatSprite + k, int32_t(frame) - 1, x + sway, y);
            sprite->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        }
        break;
    }
    default:
        break;
    }
}

void Plant::DrawSeeds()
{
    // Seeds show while a seed is set and watering is still awaited. Alpha is the delay capped at
    // 1, so they fade and shrink over the delay's last unit. Potato seeds are mirrored, and the
    // earlier mirror setting is restored afterwards.
    if (!mSeeds || mWaterDelay <= 0.0f || mSeed == 0)
        return;
    const Corvane::Vector2& at = GetPosition();
    const float alpha = std::min(mWaterDelay, 1.0f);
    const float scale = 0.8f * alpha;
    const bool mirror = GetType() == kPotato;
    const bool wasMirrored = mSeeds->GetMirrorH();
    if (mirror)
        mSeeds->SetMirrorH(!wasMirrored, true);
    mSeeds->SetColour(1.0f, 1.0f, 1.0f, alpha);
    mSeeds->DrawFrameRotated(0, at.x + 32.0f, at.y + 13.0f, scale, scale, 0.0f, 0.0f, 0.0f);
    mSeeds->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    if (mirror)
        mSeeds->SetMirrorH(wasMirrored, true);
}

void Plant::Save(SaveWriter& writer)
{
    // Crop fields follow the entity record in the order Load reads them.
    Entity::Save(writer);
    writer.U8(mSeed);
    writer.U8(mUnits);
    for (float clock : mClocks)
        writer.F32(clock);
    for (float clock : mSecondClocks)
        writer.F32(clock);
    writer.F32(mWaterDelay);
    writer.F32(mSway);
    writer.F32(mPickPause);
    writer.U8(mState);
}

void Plant::Load(SaveReader& reader)
{
    // The entity record, read here since a bed's type is whatever crop it held.
    const uint8_t active = reader.Flag() ? 1 : 0;
    const uint8_t crop = reader.U8();
    Record queue;
    ReadRecord(reader, queue);
    const uint16_t level = reader.U16();
    const uint8_t side = reader.U8();
    const uint8_t busy = reader.U8();
    const uint8_t seed = reader.U8();
    const uint8_t units = reader.U8();
    std::array<float, kMaxUnits> clocks{};
    std::array<float, kMaxUnits> second{};
    for (float& clock : clocks)
        clock = reader.F32();
    for (float& clock : second)
        clock = reader.F32();
    const float delay = reader.F32();
    const float sway = reader.F32();
    const float pause = reader.F32();
    const uint8_t state = reader.U8();
    // The seed must be 0 or the crop itself. The state must fit the crop, every float must be
    // finite, the delay must lie within the full watering delay and the side must be 0, 1 or
    // unset. A failure in ReadRecord also stops the apply below, through Failed.
    bool sound = (crop == kEmpty || IsCrop(crop)) && (seed == 0 || seed == crop) && units <= kMaxUnits;
    sound = sound && (crop == kEmpty || ValidState(crop, state));
    for (float value : {clocks[0], clocks[1], clocks[2], second[0], second[1], second[2], delay, sway, pause})
        sound = sound && std::isfinite(value);
    sound = sound && delay >= 0.0f && delay <= kWaterDelay && pause >= 0.0f && (side <= 1 || side == kSideUnset);
    if (!sound)
        reader.Fail();
    if (reader.Failed())
        return;
    SetActive(active);
    // Entity::SetType sets the type without Plant::SetType's reset, so the saved clocks and units
    // are kept.
    Entity::SetType(crop);
    ApplyRecord(std::move(queue));
    SetCurrentUpgrade(level);
    SetServiceSide(side);
    SetBusy(busy);
    mSeed = seed;
    mUnits = units;
    // A clock never stands past the end of its stage: a reader of the frame scripts relies on it.
    for (uint32_t k = 0; k < kMaxUnits; ++k) {
        mClocks[k] = std::min(clocks[k], LastEnd(crop, k, false));
        mSecondClocks[k] = std::min(second[k], LastEnd(crop, k, true));
    }
    mWaterDelay = delay;
    // A negative sway is taken as 0 and wrapped into a single period.
    mSway = std::fmod(std::max(sway, 0.0f), kSwayPeriod);
    mPickPause = pause;
    mState = state;
}

/*
 * Runs the main menu scene. Load builds every sprite, mesh, effect and the reward layout from Lua
 * scripts, and Init starts the music and rebuilds the list of won rewards. Update then moves the
 * girl's meshes, the mill, the branch and the butterflies from the clock and the mouse, handles
 * the menu buttons, and reveals newly won rewards one at a time. Draw paints the scene back to
 * front. mShelf maps each reward id to its place and effects. mWonItems owns one item per won
 * reward and points into mShelf, so mShelf must not lose entries while the items live.
 */
#include "GUI/MainMenu.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <lua.hpp>

#include "App/InputManager.h"
#include "File/LocaleManager.h"
#include "Game/GameInfo.h"
#include "GameGlobals.h"
#include "GameSound.h"
#include "GUI/AchievementSystem.h"
#include "GUI/ScriptMoview.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Profile.h"
#include "Render/AnimatedSprite.h"
#include "Render/Mesh.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/Random.h"

using namespace Corvane;

namespace {

const char* const kBackgroundFile = "menu_background.lua";
const char* const kButtonsFile = "menu_button.lua";
const char* const kLeavesFile = "menu_leaves.lua";
const char* const kGirlFile = "menu_girl.lua";
const char* const kRewardsFile = "menu_rewards.lua";
const char* const kWebsiteFile = "website.url";

constexpr float kTwoPi = 6.2831853f;
constexpr uint32_t kKeyW = 0x57;
constexpr uint32_t kKeyR = 0x52;
constexpr uint32_t kAllGoldAchievement = 12;
// The screen position where the thief animation is drawn.
constexpr int kThiefX = 452, kThiefY = 37;

using Table = float[4][4];
// How far (pixels) and how fast (radians a second) each grid point of the girl's meshes sways: the skirt
// and the apron sideways, the body up and down. Row 0 is fixed at the waist.
constexpr Table kSkirtFreq = {{0, 1, 3, 4}, {0, 1, 3, 4}, {0, 1, 3, 4}, {0, 1, 3, 4}};
constexpr Table kSkirtAmp = {{0, 1.2f, 1.3f, 1.2f}, {0, 1.2f, 1.4f, 1.4f}, {0, 1.2f, 1.4f, 1.4f}, {0, 1.2f, 1.3f, 1.2f}};
constexpr Table kApronFreq = {{0, 1.1f, 3.3f, 4.4f}, {0, 1.1f, 3.3f, 4.4f}, {0, 1.1f, 3.3f, 4.4f}, {0, 1.1f, 3.3f, 4.4f}};
constexpr Table kApronAmp = {{0, 1.2f, 1.3f, 1.2f}, {0, 1.2f, 1.4f, 1.4f}, {0, 1.2f, 1.4f, 1.4f}, {0, 1.2f, 1.3f, 1.2f}};
constexpr Table kBodyFreq = {{0, 0, 0, 0}, {0, 1.5f, 0.4f, 0}, {0, 1.5f, 0.4f, 0}, {0, 1, 0, 0}};
constexpr Table kBodyAmp = {{0, 0, 0, 0}, {0, 0.9f, 1.5f, 0}, {0, 0.9f, 1.5f, 0}, {0, 0, 0, 0}};

// Where each reward, once revealed, sends a butterfly (creature index, point) or the thief away.
struct RevealPoint {
    uint32_t id;
    uint32_t creature;
    Vector3 point;
};
constexpr uint32_t kThiefCaught = 2;
// Ids with several entries send several points, and each one is added when that reward's reveal
// ends.
const RevealPoint kRevealPoints[] = {
    {3, 2, {651, 614, 1.3f}}, {4, 2, {853, 413, 1.3f}}, {5, 2, {689, 395, 0.8f}},
    {6, 1, {436, 254, 0.8f}}, {6, 1, {531, 287, 0.8f}}, {14, 1, {579, 402, 0.82f}},
};

// The window-opening buttons and their windows.
const std::pair<const char*, uint8_t> kWindowButtons[] = {
    {"MAINMENU_ABOUT", 4}, {"MAINMENU_OPTIONS", 5}, {"MAINMENU_ACHIEVEMENTS", 6}, {"MAINMENU_EXIT", 15}};

// A text field somewhere on the screen is taking the keyboard.
bool TypingInGui()
{
    const GuiManager* gui = GuiManager::GetSingletonPtr();
    return gui && gui->TakesTypedKeys();
}

// The edges count as inside.
bool Inside(const Vector2& p, float left, float top, float right, float bottom)
{
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

// Reads the 4×4 grid positions as the mesh was loaded. The texture coordinates are read and thrown
// away.
void RestGrid(Mesh* mesh, std::array<std::array<Vector2, 4>, 4>& rest)
{
    if (!mesh)
        return;
    for (uint16_t i = 0; i < 4; ++i)
        for (uint16_t j = 0; j < 4; ++j) {
            float u = 0.0f, v = 0.0f;
            mesh->GetVertex(i, j, &rest[i][j].x, &rest[i][j].y, &u, &v);
        }
}

// Fails when the value isn't a table or lacks four numbers. The colour may then be partly written.
bool ReadColour(const LuaObject& value, Colour& colour)
{
    return value.IsTable() && value.GetNumbers4(colour.r, colour.g, colour.b, colour.a);
}

void DrawOwn(NullSprite* sprite)
{
    if (sprite)
        sprite->DrawAt(sprite->GetPosition());
}

ParticleSystem* MakeEffect(const std::string& name)
{
    ParticleManager* particles = ParticleManager::GetSingletonPtr();
    // Loads "<name>.particle" and stores the effect under the bare name. The effect starts
    // inactive, so nothing shows until something calls Start.
    ParticleSystem* effect = particles ? particles->Create(name + ".particle", name) : nullptr;
    if (effect)
        effect->SetActive(false);
    return effect;
}

} // namespace

MainMenu::MainMenu()
{
    // A set fixed seed makes every run's random picks repeat; otherwise the current time seeds
    // them.
    SeedRandom(gFixedSeed ? *gFixedSeed : uint32_t(std::time(nullptr)));
    mWonItems.SetName("MainMenu::mWonItems");
}

MainMenu::~MainMenu()
{
    LogWrite("MainMenu::~MainMenu()");
    // The menu owns the items, so they are freed here.
    for (RewardShelfItem* item : mWonItems)
        delete item;
    mWonItems.clear();
}

// ---- Load ----

void MainMenu::Load()
{
    SpriteManager* sprites = SpriteManager::GetSingletonPtr();
    if (sprites)
        mSky = sprites->LoadAnimatedSprite(kBackgroundFile, "Sky");
    mLogo.Load();
    if (sprites)
        mBackground = sprites->LoadSprite(kBackgroundFile, "Background");
    // The box must exist before LoadUserLink, which hides a text inside it. It stays disabled
    // until Init or Update enables it.
    if (GuiManager* gui = GuiManager::GetSingletonPtr())
        mMenuBox = gui->CreateContainer(kButtonsFile, "MenuBox");
    mBranch.Load(kLeavesFile, "Branch");
    mTree.Load(kLeavesFile, "Tree");
    LoadGirl();
    mThief.Load("menu_thief.mesh", true);
    mFlock.Load("menu_fly.lua", "Butterfly1", "Path1", 0.4f, 1);
    mFlock.Load("menu_fly.lua", "Butterfly2", "Path2", 0.6f, 1);
    mFlock.Load("menu_fly.lua", "Butterfly3", "Path3", 0.6f, 1);
    mFlock.Load("menu_fly.lua", "Butterfly4", "Path4", 1.0f, 1);
    if (sprites) {
        const char* const covers[] = {"LeftHide", "RightHide", "BottomLeftHide", "BottomRightHide"};
        for (size_t i = 0; i < mCovers.size(); ++i)
            mCovers[i] = sprites->LoadSprite(kBackgroundFile, covers[i]);
    }
    // Comes after LoadGirl and before the filter loop, because that loop reads mRewards, which
    // LoadShelf sets.
    LoadShelf();
    // Pictures drawn unscaled at whole pixels take one texel a pixel: the very picture the linear filter
    // gives, for less of the software renderer's work. The rotated and the bent ones keep the filter.
    for (NullSprite* crisp : std::initializer_list<NullSprite*>{mSky, mBackground, mCovers[0], mCovers[1], mCovers[2],
                                                                 mCovers[3], mHead, mFlower, mTail1, mTail2, mEyes,
                                                                 mRewards})
        if (crisp)
            crisp->SetFilter(RenderData::FILTER_POINT);
    mSparkle = MakeEffect("menu_Button_game");
    mSparkleTimer = 0.0f;
    mSparklePeriod = 5.0f;
    LoadUserLink();
    if (mMenuBox) {
        mMenuBox->Update();
        mMenuBox->SetDisabled(true);
    }
    if (ProfileManager* profiles = ProfileManager::GetSingletonPtr()) {
        profiles->LoadUsers(true);
        profiles->LoadAll();
    }
}

void MainMenu::LoadGirl()
{
    SpriteManager* sprites = SpriteManager::GetSingletonPtr();
    if (!sprites)
        return;
    mSkirt = sprites->LoadMesh(kGirlFile, "Skirt");
    mApron = sprites->LoadMesh(kGirlFile, "Apron");
    mBody = sprites->LoadMesh(kGirlFile, "Body");
    // The rest grids are taken right after loading, before UpdateGirl starts overwriting the
    // vertices every frame. They stay the base that every sway is added to.
    RestGrid(mSkirt, mSkirtRest);
    RestGrid(mApron, mApronRest);
    RestGrid(mBody, mBodyRest);
    mHead = sprites->LoadSprite(kGirlFile, "Head");
    mHair.Load(kGirlFile, "HairPap");
    mTail1 = sprites->LoadAnimatedSprite(kGirlFile, "Tail1");
    mTail2 = sprites->LoadAnimatedSprite(kGirlFile, "Tail2");
    mFlower = sprites->LoadSprite(kGirlFile, "Flower");
    mEyes = sprites->LoadAnimatedSprite(kGirlFile, "Eyes");
    mMill = sprites->LoadSprite("menu_animated_object.lua", "Mill");
}

void MainMenu::LoadUserLink()
{
    LuaScript script;
    script.LoadFile(kButtonsFile);
    LuaStackGuard guard(script.GetState());
    Rect area;
    if (script.GetScriptGlobal("UserLinkRect").GetNumbers4(area.left, area.top, area.right, area.bottom))
        mUserLink.SetRect(area);
    Colour normal, hover, pressed;
    // A missing colour keeps its default value.
    ReadColour(script.GetScriptGlobal("UserLinkNormalColour"), normal);
    ReadColour(script.GetScriptGlobal("UserLinkHoverColour"), hover);
    ReadColour(script.GetScriptGlobal("UserLinkPressedColour"), pressed);
    mUserLink.SetColours(normal, hover, pressed);
    LuaObject caption = script.GetScriptGlobal("UserLinkCaption");
    if (caption.IsString())
        if (const LocaleManager* strings = LocaleManager::GetSingletonPtr())
            mUserLink.SetText(strings->getStringByNameAsUtf16(caption.GetString()));
    if (mMenuBox)
        if (GuiElement* hello = mMenuBox->GetByName("MAINMENU_HELLO_TEXT"))
            hello->SetVisible(false);
    // Calls the given setter only when the global is a number, so an absent key keeps the label's
    // current value.
    auto number = [&](const char* key, void (TextLabel::*set)(float)) {
        LuaObject value = script.GetScriptGlobal(key);
        if (value.IsNumber())
            (mUserLink.*set)(value.GetNumber());
    };
    number("UserLinkSizeW", &TextLabel::SetSizeW);
    number("UserLinkSizeH", &TextLabel::SetSizeH);
    number("UserLinkSRatio", &TextLabel::SetSRatio);
    number("UserLinkHRatio", &TextLabel::SetHRatio);
    LuaObject font = script.GetScriptGlobal("UserLinkFontName");
    FontManager* fonts = FontManager::GetSingletonPtr();
    if (font.IsString() && fonts) {
        mUserLink.SetFont(fonts->GetFont(font.GetString()));
        if (const Font* face = mUserLink.GetFont()) {
            const Vector2 size = face->GetTextSize(mUserLink.GetText(), mUserLink.GetSizeW(), mUserLink.GetSizeH(),
                                                   mUserLink.GetSRatio(), mUserLink.GetHRatio());
            // The underline gets the text's measured width, truncated to whole pixels. A width of
            // zero or less gives no underline.
            mUserLink.SetUnderline(size.x > 0.0f ? uint32_t(size.x) : 0u);
        }
    }
}

void MainMenu::LoadShelf()
{
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr())
        mRewards = sprites->LoadAnimatedSprite(kRewardsFile, "Rewards");
    LuaScript script;
    script.LoadFile(kRewardsFile);
    LuaStackGuard guard(script.GetState());
    // One working record for the walk: a value an entry leaves out is the previous entry's.
    RewardShelfEntry working;
    // Each entry copies the working record into the map, so a left-out NFrame, Pos, TimeEffect or
    // HitRect repeats the previous entry's value. The three effects are always created fresh for
    // each entry.
    ForEachTableValue(script.GetScriptGlobal("items"), [&](const LuaObject& entry) {
        if (!entry.IsTable())
            return;
        LuaStackGuard inner(entry.GetState());
        LuaObject key = entry.GetByName("Key");
        if (!key.IsNumber()) {
            LogWrite("%s: a shelf entry without a numeric Key is left out", kRewardsFile);
            return;
        }
        const float keyValue = key.GetNumber();
        LuaObject frame = entry.GetByName("NFrame");
        if (frame.IsNumber() && frame.GetNumber() >= 0.0f)
            working.frame = uint32_t(frame.GetNumber());
        LuaObject pos = entry.GetByName("Pos");
        if (pos.IsTable())
            pos.GetNumbers2(working.position.x, working.position.y);
        auto effectName = [&](const char* luaKey, const char* fallback) {
            LuaObject name = entry.GetByName(luaKey);
            return name.IsString() ? name.GetString() : std::string(fallback);
        };
        working.addEffect = MakeEffect(effectName("particleNameAdd", "menu_Small_Add"));
        working.selectEffect = MakeEffect(effectName("particleNameSelect", "menu_Small_Select"));
        working.shineEffect = MakeEffect(effectName("particleNameShine", "Shine1"));
        LuaObject reveal = entry.GetByName("TimeEffect");
        if (reveal.IsNumber())
            working.revealTime = reveal.GetNumber();
        LuaObject hit = entry.GetByName("HitRect");
        if (hit.IsTable() && !hit.GetNumbers4(working.hitRect.left, working.hitRect.top, working.hitRect.right,
                                              working.hitRect.bottom))
            LogWrite("Отсутствует рект награды в menu_rewars.lua таблица ");
        const Rect& r = working.hitRect;
        if (working.selectEffect && working.selectEffect->GetBaseCount() > 0) {
            // Its particles rise through the place's rectangle from its bottom in four seconds.
            BaseParticleSystem* emitter = working.selectEffect->GetBaseParticleSystem(0);
            emitter->SetPosition(Vector2(r.left, r.bottom));
            emitter->SetRandPos(Vector2(r.right - r.left, 0.0f));
            // The lifetime is four seconds written ×100, and the speed is the rectangle's height
            // divided by four, so a particle crosses the rectangle in about four seconds.
            emitter->SetLifeTime(4.0f * 100.0f);
            emitter->SetVelocity((r.bottom - r.top) / 4.0f);
        }
        // The shine sits on the middle of its reward.
        if (working.shineEffect && mRewards) {
            const Rect frameRect = mRewards->GetFrameRect(uint16_t(std::min<uint32_t>(working.frame, 0xFFFF)));
            working.shineEffect->SetPosition(
                Vector2(working.position.x + (frameRect.right - frameRect.left) / 2.0f,
                        working.position.y + (frameRect.bottom - frameRect.top) / 2.0f));
        }
        // 4294967040 is the largest float below 2^32, so the conversion stays in range. A
        // negative, NaN, infinite or too-large key becomes id 0.
        const uint32_t id = std::isfinite(keyValue) && keyValue >= 0.0f && keyValue < 4294967040.0f ? uint32_t(keyValue)
                                                                                                      : 0u;
        // emplace keeps the first entry of a duplicate id, and the later one is dropped.
        mShelf.emplace(id, working);
    });
}

// ---- Init ----

void MainMenu::Init()
{
    Main* main = Main::GetSingletonPtr();
    SoundManager* sounds = SoundManager::GetSingletonPtr();
    Sound* music = sounds ? sounds->GetByName("MainMenu", false) : nullptr;
    // The track is switched only when it isn't already current, so calling Init again doesn't
    // restart the music.
    if (main && main->GetCurrentMusic() != music) {
        if (sounds)
            sounds->StopGroup(SoundManager::kGroupMusic);
        main->SetCurrentMusic(music);
        if (music)
            music->Play(true);
    }
    if (mMenuBox)
        mMenuBox->SetDisabled(false);
    mThiefTimer = 0.0f;
    RebuildShelf();
    // Adds progress on every call while all results are gold. With no level results at all, all_of
    // is true.
    if (AllGold())
        if (AchievementSystem* achievements = AchievementSystem::GetSingletonPtr())
            achievements->AddProgress(kAllGoldAchievement, 1);
}

bool MainMenu::AllGold()
{
    GameInfo* info = GameInfo::GetSingletonPtr();
    if (!info)
        return false;
    const auto& results = info->GetLevelResults();
    return std::all_of(results.begin(), results.end(), [](LevelPassType r) { return r == LEVEL_PASS_GOLD; });
}

void MainMenu::RebuildShelf()
{
    for (RewardShelfItem* item : mWonItems)
        delete item;
    mWonItems.clear();
    const AchievementSystem* achievements = AchievementSystem::GetSingletonPtr();
    if (!achievements)
        return;
    // Items keep an iterator into mShelf, which stays valid as long as that entry isn't erased.
    for (const auto& [id, record] : achievements->GetAchievementsData()) {
        if (!record || !record->IsWon())
            continue;
        auto entry = mShelf.find(id);
        // A reward without a place is left off the shelf; the others still come.
        if (entry == mShelf.end()) {
            LogWrite("ОШИБКА КЛЮЧЕЙ !!!");
            continue;
        }
        mWonItems.push_back(new RewardShelfItem(id, entry));
    }
}

// ---- Update ----

uint16_t MainMenu::EyeFrameAt(float clock)
{
    // The clock in tenths, masked to 0..255 and then taken modulo 43. Steps 40 and 42 show frame 1
    // and step 41 shows frame 2. For example, a clock of 4.05 gives 40, so frame 1. Because of the
    // mask, the cycle restarts every 25.6 seconds; for example, 25.7 gives 257 & 255 = 1, so frame
    // 0.
    const uint32_t n = (uint32_t(int64_t(clock * 10.0f)) & 0xFFu) % 43u;
    if (n == 40 || n == 42)
        return 1;
    return n == 41 ? 2 : 0;
}

float MainMenu::RelaxMill(float speed, float dt)
{
    const float d = kMillIdleSpeed - speed;
    if (d != 0.0f) {
        // The pull grows with the distance from the idle speed. For example, 2 above idle at dt
        // 0.02 gives e² × 0.1 × 0.02 ≈ 0.015. Capping the exponent at 80 keeps exp finite in
        // float.
        const float step = std::exp(std::min(std::fabs(d), 80.0f)) * 0.1f * dt;
        // A step as long as the way left ends exactly on the idle speed, never past it.
        speed = step >= std::fabs(d) ? kMillIdleSpeed : speed + (d > 0.0f ? step : -step);
    }
    return std::clamp(speed, -kMillMaxSpeed, kMillMaxSpeed);
}

Vector2 MainMenu::Sway(SwayPart part, uint16_t i, uint16_t j, const Vector2& rest, float clock)
{
    if (i > 3 || j > 3)
        return rest;
    switch (part) {
    case kSkirt:
        // For example, grid point (1, 2) has amplitude 1.4 and rate 3, so at clock π/6 it sits 1.4
        // pixels right of rest.
        return Vector2(rest.x + kSkirtAmp[i][j] * std::sin(clock * kSkirtFreq[i][j]), rest.y);
    case kApron:
        return Vector2(rest.x + kApronAmp[i][j] * std::sin(clock * kApronFreq[i][j]), rest.y);
    default:
        return Vector2(rest.x, rest.y + kBodyAmp[i][j] * std::sin(clock * kBodyFreq[i][j]));
    }
}

void MainMenu::UpdateGirl(float dt)
{
    mClock += dt;
    const std::pair<Mesh*, const std::array<std::array<Vector2, 4>, 4>*> meshes[] = {
        {mSkirt, &mSkirtRest}, {mApron, &mApronRest}, {mBody, &mBodyRest}};
    for (int part = kSkirt; part <= kBody; ++part) {
        // The loop indexes this array by the SwayPart value, so the array's order must follow
        // kSkirt through kBody.
        auto [mesh, rest] = meshes[part];
        if (!mesh)
            continue;
        for (uint16_t i = 0; i < 4; ++i)
            for (uint16_t j = 0; j < 4; ++j) {
                const Vector2 at = Sway(SwayPart(part), i, j, (*rest)[i][j], mClock);
                mesh->SetVertexPos(i, j, at.x, at.y);
            }
    }
    mEyeFrame = EyeFrameAt(mClock);
}

void MainMenu::UpdateMill(float dt, bool noWindow)
{
    if (mMill && noWindow) {
        const Rect source = mMill->GetSrcRect();
        const Vector2 centre = mMill->GetPosition();
        const float halfW = (source.bottom - source.top) / 2.0f, halfH = (source.right - source.left) / 2.0f;
        const float l = centre.x - halfW, t = centre.y - halfH, r = centre.x + halfW, b = centre.y + halfH;
        // Both this frame's and the previous recorded mouse position must lie in the hub box, so a
        // mouse entering from outside gives no jump.
        if (Inside(mMouse, l, t, r, b) && Inside(mPreviousMouse, l, t, r, b)) {
            // Moving the mouse round the hub turns the wheel with it.
            const float g = mMillDragGain * dt;
            if (mMouse.x < centre.x)
                mMillSpeed -= g * (mPreviousMouse.y - mMouse.y);
            else if (mMouse.x > centre.x)
                mMillSpeed += g * (mPreviousMouse.y - mMouse.y);
            if (mMouse.y > centre.y)
                mMillSpeed -= g * (mPreviousMouse.x - mMouse.x);
            else if (mMouse.y < centre.y)
                mMillSpeed += g * (mPreviousMouse.x - mMouse.x);
        }
    }
    // The previous position advances only on movement. This runs after Update's branch test, which
    // needs the older position to measure dx and dy.
    if (mMouse.x != mPreviousMouse.x || mMouse.y != mPreviousMouse.y)
        mPreviousMouse = mMouse;
    mMillSpeed = RelaxMill(mMillSpeed, dt);
    // The angle is brought back by one turn once it passes ±2π, so it stays in a bounded range.
    mMillAngle -= dt * mMillSpeed;
    if (mMillAngle > kTwoPi)
        mMillAngle -= kTwoPi;
    else if (mMillAngle < -kTwoPi)
        mMillAngle += kTwoPi;
}

bool MainMenu::Update(float dt)
{
    Main* main = Main::GetSingletonPtr();
    const InputManager* input = InputManager::GetSingletonPtr();
    const Vector2 mouse = input ? input->GetMousePos() : Vector2();
    mLogo.Update(mouse, input && input->IsMouseReleased());

    // Developer keys, live in every build and over the windows too: W wins the next achievement, R runs
    // Init again. Only a text field taking the keys keeps them: a name with a W in it must win nothing.
    const bool noWindow = !main || main->GetCurrentWindow() == kNoWindow;
    if (input && (input->IsKeyPressed(kKeyW) || input->IsKeyPressed(kKeyR)) && !TypingInGui()) {
        if (input->IsKeyPressed(kKeyW))
            if (AchievementSystem* achievements = AchievementSystem::GetSingletonPtr())
                achievements->WinNextAchievement();
        if (input->IsKeyPressed(kKeyR))
            Init();
    }

    // Re-enables the buttons once no window is open, since every window-opening path disabled
    // them.
    if (noWindow && mMenuBox && mMenuBox->IsDisabled())
        mMenuBox->SetDisabled(false);

    UpdateGirl(dt);
    if (mSky)
        mSky->Update(dt);
    if (mThiefShown) {
        mThiefTimer += dt;
        // The thief animation restarts from its start each kThiefPeriod. Once mThiefStopAfterCycle
        // is set, the thief hides when Animate returns false.
        if (mThiefTimer > kThiefPeriod) {
            mThief.SetTime(0.0f);
            mThiefTimer = 0.0f;
        }
        if (!mThief.Animate(dt) && mThiefStopAfterCycle)
            mThiefShown = 0;
    }
    mMouse = mouse;
    const float dx = mMouse.x - mPreviousMouse.x, dy = mMouse.y - mPreviousMouse.y;
    if (noWindow && (dx != 0.0f || dy != 0.0f) &&
        Inside(mMouse, kBranchLeft, kBranchTop, kBranchRight, kBranchBottom) &&
        Inside(mPreviousMouse, kBranchLeft, kBranchTop, kBranchRight, kBranchBottom)) {
        // For example, dx 8 and dy −6 give |2 + 2| = 4. The cap keeps the value within uint16_t.
        const float strength = std::min(std::fabs(dx / 4.0f - dy / 3.0f), 65535.0f);
        mBranch.Shake(uint16_t(strength));
    }
    mBranch.Update(dt);
    mTree.Update(dt);
    mHair.Update(dt);
    UpdateMill(dt, noWindow);
    mFlock.SetInteractive(noWindow);
    mFlock.Update(dt);

    if (!main)
        return true;
    const int pressed = UpdateButtons();
    // The Play button yields false and a window button yields true. Either way the shelf, the
    // sparkle and the link wait a frame.
    if (pressed != kNoButton)
        return pressed != 0;

    UpdateShelf(dt);
    if (mSparkle) {
        if (!mSparkle->IsActive()) {
            mSparkleTimer += dt;
            if (mSparkleTimer > mSparklePeriod) {
                mSparkleTimer = 0.0f;
                // The next wait is 5 to 14 seconds. It is counted only while the sparkle is
                // inactive.
                mSparklePeriod = 5.0f + float(Random() % 10);
                mSparkle->Start();
            }
        }
        mSparkle->Update(dt);
    }
    if (noWindow && mUserLink.CheckClick()) {
        PlayGameSound("click_button");
        if (mMenuBox)
            mMenuBox->SetDisabled(true);
        main->ShowWindow(8);
        return true;
    }
    // Until a player exists the menu asks for a name, every frame.
    ProfileManager* profiles = ProfileManager::GetSingletonPtr();
    if (profiles && !profiles->IsUsersLoaded()) {
        if (mMenuBox)
            mMenuBox->SetDisabled(true);
        main->ShowWindow(9);
    }
    return true;
}

int MainMenu::UpdateButtons()
{
    Main* main = Main::GetSingletonPtr();
    const GuiManager* gui = GuiManager::GetSingletonPtr();
    const GuiElement* pressed = gui ? gui->GetMessage() : nullptr;
    // Only a message from an element inside this menu box counts as a button press.
    if (!pressed || !mMenuBox || mMenuBox->GetByName(pressed->GetName()) != pressed)
        return kNoButton;
    const std::string& name = pressed->GetName();
    if (name == "MAINMENU_PLAY") {
        PlayGameSound("click_button");
        mMenuBox->SetDisabled(true);
        ProfileManager* profiles = ProfileManager::GetSingletonPtr();
        // A player who has seen no clip yet starts the story with the first one.
        if (profiles && profiles->GetClipRecord() < 0) {
            // The clip and screen numbers are passed to Main as they stand: clip 1 with screen 3
            // for a new story, and screen 1 otherwise.
            profiles->SelectProfile(0);
            if (auto* clips = dynamic_cast<ScriptMoview*>(main->GetByName("ScriptMoview")))
                clips->StartClip(1u);
            main->SetCurrent(3);
        } else {
            main->SetCurrent(1);
        }
        return 0;
    }
    for (const auto& [button, window] : kWindowButtons) {
        if (name == button) {
            PlayGameSound("click_button");
            mMenuBox->SetDisabled(true);
            main->ShowWindow(window);
            return 1;
        }
    }
    return kNoButton;
}

void MainMenu::UpdatePreviews(std::map<uint32_t, RewardShelfEntry>& shelf, const Vector2& mouse, float dt)
{
    const AchievementSystem* achievements = AchievementSystem::GetSingletonPtr();
    if (!achievements)
        return;
    // Whether a place held the mouse is last frame's news: moving on into an overlapping place keeps the
    // glow on the first, coming into the overlap from outside lights both.
    bool anyHovered = false;
    for (const auto& [id, entry] : shelf)
        anyHovered = anyHovered || entry.hovered;
    for (auto& [id, entry] : shelf) {
        const AchievementRecord* record = achievements->GetAchievement(id);
        if (!record) {
            LogWrite("Награда удалена из меню ! GetItemById == 0");
            continue;
        }
        if (record->IsShelved())
            continue;
        // A place glows when no place held the mouse last frame, or when it was the one that did.
        entry.UpdatePreview(mouse, !anyHovered || entry.hovered, dt);
    }
}

void MainMenu::UpdateShelf(float dt)
{
    AchievementSystem* achievements = AchievementSystem::GetSingletonPtr();
    if (!achievements)
        return;
    const Vector2 mouse = mMouse;
    UpdatePreviews(mShelf, mouse, dt);
    // 2. The reveals, one after another.
    for (RewardShelfItem* item : mWonItems) {
        AchievementRecord* record = achievements->GetAchievement(item->id);
        if (!record) {
            LogWrite("Награда удалена из меню ! GetItemById == 0");
            continue;
        }
        if (record->IsShelved())
            continue;
        RewardShelfEntry& entry = item->entry->second;
        item->timer += dt;
        // The timer is capped at the reveal time, so DrawShelf's fade ends at exactly 1. The
        // record is then shelved, and RevealEnded sends the butterflies or the thief.
        if (item->timer > entry.revealTime) {
            item->timer = entry.revealTime;
            if (entry.addEffect)
                entry.addEffect->SetLoop(false);
            record->SetShelved(true);
            RevealEnded(item->id);
        }
        // The started flag makes the add effect start and its sound play only once per item.
        if (!record->IsShelved() && entry.addEffect && !entry.addEffect->IsActive() && !item->started) {
            item->started = 1;
            entry.addEffect->Start();
            PlayGameSound("show_reward_menu");
        }
        if (entry.addEffect && entry.addEffect->IsActive())
            entry.addEffect->SetLoop(false);
        // Stops at the first reward still being revealed, so the rewards after it wait their turn.
        if (!record->IsShelved())
            break;
    }
    // 3. The select effect on the last shelved reward under the mouse.
    bool selected = false;
    // Runs from the back, so when hit rectangles overlap, the last won item is selected. Every
    // other item's select effect stops looping.
    for (auto it = mWonItems.Elements().rbegin(); it != mWonItems.Elements().rend(); ++it) {
        const AchievementRecord* record = achievements->GetAchievement((*it)->id);
        RewardShelfEntry& entry = (*it)->entry->second;
        if (!record || !record->IsShelved() || !entry.selectEffect)
            continue;
        if (!selected && entry.hitRect.Contains(mouse.x, mouse.y)) {
            selected = true;
            if (!entry.selectEffect->IsActive())
                entry.selectEffect->Start();
            entry.selectEffect->SetLoop(true);
        } else {
            entry.selectEffect->SetLoop(false);
        }
    }
    // 4 and 5. Shelved rewards keep shining; every effect runs on.
    for (RewardShelfItem* item : mWonItems) {
        const AchievementRecord* record = achievements->GetAchievement(item->id);
        RewardShelfEntry& entry = item->entry->second;
        if (record && record->IsShelved() && entry.shineEffect && !entry.shineEffect->IsActive())
            entry.shineEffect->Start();
        for (ParticleSystem* effect : {entry.addEffect, entry.selectEffect, entry.shineEffect})
            if (effect)
                effect->Update(dt);
    }
}

void MainMenu::RevealEnded(uint32_t id)
{
    if (id == kThiefCaught) {
        mThiefStopAfterCycle = 1;
        mThiefTimer = 0.0f;
    }
    for (const RevealPoint& reveal : kRevealPoints)
        if (reveal.id == id)
            mFlock.AddPathPoint(reveal.creature, reveal.point);
}

// ---- Draw ----

void MainMenu::Draw()
{
    if (mMenuBox) {
        // The greeting: the localised hello directly followed by the player's name.
        auto* hello = dynamic_cast<GuiText*>(mMenuBox->GetByName("MAINMENU_HELLO_TEXT"));
        auto* user = dynamic_cast<GuiText*>(mMenuBox->GetByName("MAINMENU_HELLO_USER_TEXT"));
        const LocaleManager* strings = LocaleManager::GetSingletonPtr();
        if (hello && user && strings) {
            // One buffer for every frame's greeting: drawing allocates nothing once it has grown.
            strings->GetStringForDrawing(hello->GetCaption(), mGreeting);
            if (const GameInfo* info = GameInfo::GetSingletonPtr())
                mGreeting += info->GetPlayerName();
            user->SetText(mGreeting);
        }
    }
    DrawOwn(mSky);
    DrawOwn(mBackground);
    if (mTail1)
        mTail1->DrawFrameAt(mTail1->GetFrame(), mTail1->GetPosition());
    if (mTail2)
        mTail2->DrawFrameAt(mTail2->GetFrame(), mTail2->GetPosition());
    if (mSkirt)
        mSkirt->DrawAt(mSkirt->GetPosition());
    if (mApron)
        mApron->DrawAt(mApron->GetPosition());
    DrawOwn(mHead);
    if (mEyes)
        mEyes->DrawFrameAt(mEyeFrame, mEyes->GetPosition());
    if (mBody)
        mBody->DrawAt(mBody->GetPosition());
    mHair.Draw();
    DrawOwn(mFlower);
    if (mMill)
        mMill->DrawRotated(mMill->GetPosition().x, mMill->GetPosition().y, 1.0f, 1.0f, mMillAngle, 0.0f, 0.0f);
    if (mThiefShown)
        mThief.Draw(kThiefX, kThiefY, false, 0);
    DrawShelf();
    mBranch.Draw();
    mTree.Draw();
    mUserLink.Draw();
    mFlock.Draw();
    for (Sprite* cover : mCovers)
        DrawOwn(cover);
    if (mMenuBox)
        mMenuBox->Draw();
    if (mSparkle)
        mSparkle->Draw();
    mLogo.Draw();
}

void MainMenu::DrawShelf()
{
    if (!mRewards)
        return;
    for (const auto& [id, entry] : mShelf) {
        // Previews of every shelf place are drawn faded by their glow, beneath the won rewards.
        if (entry.glow > 0.0f && entry.hoverTime > 0.0f) {
            mRewards->SetColour(1.0f, 1.0f, 1.0f, entry.glow);
            mRewards->DrawFrame(uint16_t(std::min<uint32_t>(entry.frame, 0xFFFF)), int(entry.position.x),
                                int(entry.position.y));
            mRewards->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        }
    }
    const AchievementSystem* achievements = AchievementSystem::GetSingletonPtr();
    for (const RewardShelfItem* item : mWonItems) {
        const AchievementRecord* record = achievements ? achievements->GetAchievement(item->id) : nullptr;
        if (!record)
            continue;
        const RewardShelfEntry& entry = item->entry->second;
        const uint16_t frame = uint16_t(std::min<uint32_t>(entry.frame, 0xFFFF));
        const Rect frameRect = mRewards->GetFrameRect(frame);
        if (entry.addEffect)
            entry.addEffect->DrawAt(Vector2(entry.position.x + (frameRect.right - frameRect.left) / 2.0f,
                                            entry.position.y + (frameRect.bottom - frameRect.top) / 2.0f));
        // A reward being revealed fades in over its reveal time; for example, a timer of 0.5 with
        // a reveal time of 2 gives alpha 0.25. A reveal time of zero or less skips the division
        // and shows the reward whole.
        const float alpha = record->IsShelved() || entry.revealTime <= 0.0f ? 1.0f : item->timer / entry.revealTime;
        mRewards->SetColour(1.0f, 1.0f, 1.0f, alpha);
        mRewards->DrawFrame(frame, int(entry.position.x), int(entry.position.y));
        // The rewards sprite is shared by every place, so its colour goes back to opaque after
        // each draw.
        mRewards->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        if (entry.selectEffect)
            entry.selectEffect->Draw();
        if (entry.shineEffect)
            entry.shineEffect->Draw();
    }
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "Entity/EntityRope.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityTaskManager.h"
#include "Pers/PersFairy.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBuyer.h"
#include "Pers/PersRunThief.h"
#include "File/FileSysManager.h"
#include "GUI/MapButton.h"
#include "Game/GameField.h"
#include "Game/LevelFile.h"
#include "Game/PlacementPlan.h"
#include "Game/ProfileFiles.h"
#include "Gui/GuiElement.h"
#include "Platform/GLGraphicsDevice.h"
#include "Platform/Window.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "GameDriver.h"
#include "PlayByClicks.h"
#include "PlayerClicks.h"

// The shipped levels' fields as the level builds them from their files (back-field layers, tiles,
// decorations) drawn by OpenGL offscreen: screenshots/level_NN_field.png for a level of each part of the
// year. Objects and characters come with the level in play; this is the ground they stand on.

using namespace Corvane;

namespace {

// The field of a level as the loader fills it from the file.
void Build(GameField& field, const LevelFile& level)
{
    const LevelFile::Contents& c = level.GetContents();
    field.LoadBackdrop(level.GetBackdropKind());
    for (uint32_t layer = 0; layer < LevelFile::kLayers; ++layer)
        for (uint32_t i = 0; i < LevelFile::kColumns; ++i)
            for (uint32_t j = 0; j < LevelFile::kRows; ++j)
                field.AddBackField(layer, int32_t(i), int32_t(j), c.layers[layer][LevelFile::Contents::Cell(i, j)]);
    for (uint32_t i = 0; i < LevelFile::kColumns; ++i)
        for (uint32_t j = 0; j < LevelFile::kRows; ++j) {
            field.SetTile(int32_t(i), int32_t(j), level.GetTile(i, j));
            field.SetObjectCode(int32_t(i), int32_t(j), level.GetObjectCode(i, j));
        }
    for (const LevelFile::Decoration& d : c.decorations)
        field.AddDecoration(d);
}

} // namespace

TEST(LevelFieldPicture, ShippedLevelsDrawTheirGround)
{
    FileSysManager files;
    files.AddPath(std::string(CORVANE_RUN_DIR) + "/media");
    auto window = Platform::Window::Create("Levels", 1024, 768);
    ASSERT_NE(window, nullptr) << "no offscreen window";
    auto render = std::make_unique<RenderSystem>(window.get(), 1024, 768, true);
    auto* device = static_cast<Platform::GLGraphicsDevice*>(render->GetDevice());
    ASSERT_NE(device, nullptr) << "no OpenGL 3.3 core context";
    const uint32_t background = 0x203040;

    for (uint16_t number : {1, 5, 30, 67}) {
        LevelFile level;
        ASSERT_TRUE(level.Load(number)) << level.GetError();
        SpriteManager sprites;
        GameField field;
        Build(field, level);
        ASSERT_NE(field.GetSheet(), nullptr);
        field.Update(0.5f);

        render->BeginFrame();
        render->SetClearColour(Colour(0.125f, 0.1875f, 0.25f, 1.0f));
        render->SetRenderTarget(nullptr, true);
        field.ResetDrawPass();
        field.Draw();
        field.NextDrawPass();
        field.Draw();
        render->RestoreRenderTarget();
        std::vector<uint32_t> picture(1024 * 768);
        ASSERT_TRUE(device->ReadPixels(0, 0, 1024, 768, picture.data()));
        render->Present();
        auto pixel = [&](int x, int y) { return picture[size_t(y) * 1024 + size_t(x)] & 0x00FFFFFFu; };

        // Every floor the customers walk on is drawn: the signposts' cells show their tiles.
        const PlacementPlan plan(FieldGrid([&] {
            FieldGrid grid;
            for (uint32_t i = 0; i < LevelFile::kColumns; ++i)
                for (uint32_t j = 0; j < LevelFile::kRows; ++j)
                    grid.SetObjectCode(int32_t(i), int32_t(j), level.GetObjectCode(i, j));
            return grid;
        }()));
        for (const PlacementPlan::Placement& p : plan.GetPlacements()) {
            if (p.kind == PlacementPlan::Kind::Signpost) {
                EXPECT_NE(pixel(p.cell.i * 64 + 32, 40 + p.cell.j * 24 + 12), background) << "level " << number;
            }
        }

        char name[32];
        std::snprintf(name, sizeof(name), "level_%02u_field", unsigned(number));
        WriteScreenshot(name, picture, 1024, 768);
    }
}

// Every object of every shipped level shows to the player, as she meets the level with all the map shop sells
// by then and again once she has raised all the level lets her raise: each object drawn alone in the level's
// own order keeps most of its picture in front of what is drawn after it, a press at the middle of what shows
// of it selects it, and the idle well's arrow comes down on the well. The objects are the entities that take
// clicks; the characters stand where they wait: every helper is hired once she can buy him, and the presses
// are made once they rest at their places. A customer or a thief passing by may take a press (he goes on his
// way), a helper never, and no customer waits on a building's cell. A level with a fault is kept as
// screenshots/overlap_NN_<state>.png.
namespace {

// What shows of an object: its picture's pixels, those in front, whose pictures cover the others, and the
// shown pixel nearest the middle of what shows.
struct Seen {
    std::string name;
    Entity* object = nullptr;
    int picture = 0;
    int shown = 0;
    std::map<std::string, int> coveredBy{};
    Vector2 middle{};
};

// What shows of a level's objects, and where the well's arrow comes down when the level draws it.
struct FieldSeen {
    std::vector<Seen> objects;
    bool arrowShows = false;
    Vector2 arrowTip;
    bool tipOnWell = false;
};

// A customer or a thief: he comes and goes, where a helper stays at his place.
bool PassesBy(const ClickTaker& taker)
{
    auto* pers = dynamic_cast<const Pers*>(taker.object);
    return pers && (dynamic_cast<const PersRunBuyer*>(pers) || dynamic_cast<const PersRunThief*>(pers));
}

// Every helper of the level's objects at rest: none walks or flies anywhere.
bool HelpersRest(Level& level)
{
    for (const auto& [type, e] : level.GetEntityManager()->GetEntities()) {
        Pers* helper = e->GetPers();
        auto* walker = dynamic_cast<PersRun*>(helper);
        auto* fairy = dynamic_cast<PersFairy*>(helper);
        if (helper && helper->IsActive() && ((walker && !walker->GetPath().empty()) || (fairy && fairy->IsFlying())))
            return false;
    }
    return true;
}

std::string NameOf(const Entity& e)
{
    if (e.GetType() == EntityRope::kType)
        return "the rope's signboards";
    int32_t i = 0, j = 0;
    e.GetIJ(i, j);
    return MapShopGui::GetObjectName(e.GetType()) + " at (" + std::to_string(i) + ", " + std::to_string(j) + ")";
}

// Each part of the level's draw list that stands on the field, drawn alone over black and over white in the
// level's order: a pixel is the part's where it covers at least half of what lies under it, and whose it is
// on the screen is decided by the last part drawn there. The task icons are their owner's: a row on its own
// object hides nothing of it.
FieldSeen MeasureField(Level& level)
{
    constexpr int kW = 1024, kH = 768;
    FieldSeen result;
    std::vector<Seen>& seen = result.objects;
    EntityManager& entities = *level.GetEntityManager();
    std::map<const Entity*, int> index;
    for (const auto& [type, e] : entities.GetEntities())
        if (std::count(level.GetClickables().begin(), level.GetClickables().end(), e)) {
            index[e] = int(seen.size());
            seen.push_back({NameOf(*e), e});
        }
    std::vector<std::string> names;
    for (const Seen& s : seen)
        names.push_back(s.name);
    const int signpost = int(names.size()), tiles = signpost + 1, icons = signpost + 2;
    names.insert(names.end(), {"a signpost", "the field's tiles", "the task icons"});
    std::vector<std::pair<int, std::function<void()>>> layers;
    auto addPass = [&](uint16_t pass) {
        entities.ForEachInPass(pass, [&](Entity& e) {
            // A garden draws what stands on its beds only as its pass count comes to 1, as the level's list
            // leaves it after the beds; each layer is drawn twice.
            layers.push_back({index.count(&e) ? index[&e] : signpost, [&e, pass] {
                                  if (pass == EntityManager::kPassObjects)
                                      e.ResetDrawPass();
                                  EntityManager::DrawInPass(e, pass);
                              }});
        });
    };
    GameField* field = level.GetGameField();
    addPass(EntityManager::kPassBeds);
    layers.push_back({tiles, [field] {
                          field->ResetDrawPass();
                          field->NextDrawPass();
                          field->Draw();
                      }});
    addPass(EntityManager::kPassObjects);
    layers.push_back({icons, [] { EntityTaskManager::GetSingletonPtr()->Draw(); }});
    addPass(EntityManager::kPassStorehouse);
    auto iconOwner = [&](float x, float y) {
        const float step = float(EntityTaskManager::kSlotStep);
        for (const auto& [e, k] : index)
            for (uint32_t n = 0; e->IsRegistered() && n < std::max(EntityTaskManager::kSlots, e->GetCount()); ++n) {
                const Vector2 at = e->GetSlotCorner(n, step);
                if (x >= at.x - 1.0f && x <= at.x + step && y >= at.y - 1.0f && y <= at.y + step)
                    return k;
            }
        return icons;
    };

    RenderSystem* render = RenderSystem::GetSingletonPtr();
    auto* device = static_cast<Platform::GLGraphicsDevice*>(render->GetDevice());
    render->DrawFrameNow();
    std::vector<uint32_t> dark(size_t(kW) * kH), light(size_t(kW) * kH);
    auto drawOver = [&](const std::function<void()>& draw, float grey, std::vector<uint32_t>& out) {
        render->SetClearColour(Colour(grey, grey, grey, 1.0f));
        render->SetRenderTarget(nullptr, true);
        draw();
        render->RestoreRenderTarget();
        device->ReadPixels(0, 0, kW, kH, out.data());
    };
    auto opaque = [&](const std::function<void()>& draw) {
        drawOver(draw, 0.0f, dark);
        drawOver(draw, 1.0f, light);
        std::vector<uint32_t> pixels;
        for (uint32_t p = 0; p < dark.size(); ++p)
            if (int(light[p] >> 8 & 0xFF) - int(dark[p] >> 8 & 0xFF) < 128)
                pixels.push_back(p);
        return pixels;
    };
    std::vector<int16_t> top(dark.size(), -1);
    std::vector<std::vector<uint32_t>> pictures(seen.size());
    for (const auto& [owner, draw] : layers)
        for (uint32_t p : opaque(draw)) {
            top[p] = int16_t(owner == icons ? iconOwner(float(p % kW), float(p / kW)) : owner);
            if (owner < signpost)
                pictures[size_t(owner)].push_back(p);
        }
    // The well's idle arrow shows among the entities' top layers once no pail waits; its tip is its lowest
    // point.
    auto* well = dynamic_cast<EntityWaterWell*>(entities.GetByType(EntityWaterWell::kType));
    if (well && well->GetCount() == 0 && index.count(well)) {
        const std::vector<uint32_t> arrow = opaque([well] { well->DrawExtra(); });
        const std::vector<uint32_t> extras = opaque([&entities] { entities.DrawExtra(); });
        const size_t drawn = size_t(std::count_if(arrow.begin(), arrow.end(), [&](uint32_t p) {
            return std::binary_search(extras.begin(), extras.end(), p);
        }));
        result.arrowShows = !arrow.empty() && drawn * 10 >= arrow.size() * 9;
        // Straight down from the tip (the arrow bounces above it) to the first picture of the field.
        if (result.arrowShows)
            for (uint32_t p = arrow.back() + kW; p < top.size() && p < arrow.back() + 40 * kW; p += kW)
                if (top[p] >= 0) {
                    result.arrowTip = Vector2(float(p % kW), float(p / kW));
                    result.tipOnWell = top[p] == index[well];
                    break;
                }
    }
    render->SetClearColour(Colour(0.0f, 0.0f, 0.0f, 0.0f));
    for (size_t k = 0; k < seen.size(); ++k) {
        std::vector<uint32_t>& picture = pictures[k];
        std::sort(picture.begin(), picture.end());
        picture.erase(std::unique(picture.begin(), picture.end()), picture.end());
        Seen& s = seen[k];
        s.picture = int(picture.size());
        std::vector<uint32_t> shown;
        double mx = 0.0, my = 0.0;
        for (uint32_t p : picture)
            if (top[p] == int(k))
                shown.push_back(p), mx += p % kW, my += p / kW;
            else
                ++s.coveredBy[names[size_t(top[p])]];
        s.shown = int(shown.size());
        if (shown.empty())
            continue;
        mx /= double(shown.size()), my /= double(shown.size());
        auto distance = [&](uint32_t p) { return std::hypot(p % kW - mx, p / kW - my); };
        const uint32_t middle = *std::min_element(shown.begin(), shown.end(),
                                                  [&](uint32_t a, uint32_t b) { return distance(a) < distance(b); });
        s.middle = Vector2(float(middle % kW), float(middle / kW));
    }
    return result;
}

} // namespace

TEST(LevelFieldPicture, NoObjectOfALevelStandsHiddenBehindAnother)
{
    using namespace PlayByClicks;
    // At least this share of each object's picture shows. On the shipped levels every object shows 83% or
    // more (the well beside the storehouse's raised front, the garden beside the well); the well behind the
    // shop's right shelf showed 77% at the start and 71% once the shop was raised.
    constexpr float kLeastShown = 0.8f;
    GameDriver game(Headless());
    ASSERT_TRUE(game.StartToMap());
    // The map shop's offers change only at the levels that open an item: one game serves every level up
    // to the next of them, with the reached level the last before it.
    std::set<uint16_t> opening;
    TableCost::GetSingletonPtr()->ForEach(
        [&](uint8_t, const CostRecord& record) { opening.insert(record.GetExtra()); });
    ASSERT_EQ(game.Quit(), 0);
    const std::string progressPath = game.DataHome() + "/brambleton/Save0_5.dat";

    // A player who has won every level up to the reached one, with a large purse, on the map, having bought
    // every step of every slot the map shop sells her.
    auto openMapAs = [&](uint16_t reached) {
        SaveReader reader;
        ProfileFiles::Progress progress;
        ASSERT_EQ(reader.Open(progressPath), SaveReader::OpenResult::Ok);
        ASSERT_EQ(ProfileFiles::ReadProgress(reader, progress), ProfileFiles::Verdict::Good);
        progress.reachedLevel = reached;
        progress.money = 10000000;
        for (uint16_t i = 0; i < reached; ++i)
            progress.results[i] = LEVEL_PASS_NONE;
        SaveWriter writer;
        ProfileFiles::WriteProgress(writer, progress);
        ASSERT_TRUE(writer.Commit(progressPath));
        ASSERT_TRUE(game.StartToMainMenu() && game.ClickElement("MAINMENU_PLAY") &&
                    game.WaitForScreen(GameDriver::kMap));
        game.StepFor(0.5f);
        game.AnswerRewards();
        MapShopGui* shop = dynamic_cast<Map*>(game.GetMain()->GetByName("Map"))->GetShop();
        // The map opens its shop from the second level won.
        if (Corvane::GuiElement* button = game.FindElement("MAP_SHOP"); !button || button->IsDisabled())
            return;
        ASSERT_TRUE(game.ClickElement("MAP_SHOP"));
        ASSERT_TRUE(game.WaitUntil([&] { return shop->IsEnabled() && !shop->GetGui()->IsDisabled(); }, 60));
        for (uint16_t slot = 0; slot < shop->GetSlotCount(); ++slot) {
            const int32_t& state = shop->GetItem(slot).mState;
            for (int n = 0; n < 6 && (state == MapShopItem::kAvailable || state == MapShopItem::kPartlyBought); ++n) {
                ASSERT_TRUE(game.ClickElement("button" + std::to_string(slot))) << "slot " << slot;
                game.Step(2);
                game.AnswerRewards();
            }
            EXPECT_TRUE(state == MapShopItem::kComplete || state == MapShopItem::kUnavailable)
                << "slot " << slot << " left unbought with the map reached to " << reached;
        }
        ASSERT_TRUE(game.ClickElement("MAP_SHOP_OK") && game.WaitUntil([&] { return !shop->IsEnabled(); }, 30));
    };

    // Nothing selected and the pointer over nothing, by a click on an empty place of the field: a selected
    // or pointed object draws its picture a second time, added.
    auto clearField = [&](Level& level) {
        const auto& entities = level.GetEntityManager()->GetEntities();
        auto clear = [&] {
            return !level.GetSelected() && std::all_of(entities.begin(), entities.end(), [](const auto& entry) {
                       return entry.second->GetHover() < 0 && entry.second->GetClick() < 0;
                   });
        };
        for (float y : {100.0f, 60.0f, 160.0f, 470.0f})
            for (float x = 32.0f; x < 1024.0f; x += 64.0f)
                if (game.ClickOnField(x, y, [](const ClickTaker& taker) { return !taker.object && !taker.bag; }) &&
                    game.Step() && clear())
                    return true;
        return false;
    };

    auto check = [&](uint16_t number, const char* state) {
        Level* level = Level::GetSingletonPtr();
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(game.WaitUntil([&] { return HelpersRest(*level); }, 600))
            << "level " << number << ", " << state << ": a helper is still on his way";
        for (uint16_t place = 0; place < level->GetPersManager()->GetBuyersQueCount(); ++place) {
            const IJ cell = level->GetPersManager()->GetBuyersQueCell(place);
            EXPECT_FALSE(level->GetGameField()->IsBuildingCell(cell.i, cell.j)) << "level " << number << ": queue place " << place + 1;
        }
        EXPECT_TRUE(clearField(*level)) << "level " << number << ": no empty place on the field takes a click";
        FieldSeen seen;
        game.OnEachFrame([&] {
            seen = MeasureField(*level);
            game.OnEachFrame({});
        });
        game.Capture();
        bool fault = false;
        if (seen.arrowShows) {
            game.MoveMouse(seen.arrowTip.x, seen.arrowTip.y);
            const auto* well = Find<EntityWaterWell>(*level);
            const ClickTaker taker = game.WhatTakesClick();
            const bool onWell = seen.tipOnWell && (taker.object == well || PassesBy(taker));
            EXPECT_TRUE(onWell) << "level " << number << ", " << state << ": the well's arrow comes down at ("
                                << seen.arrowTip.x << ", " << seen.arrowTip.y << ") on "
                                << (seen.tipOnWell ? "the well" : "another picture") << ", a press there is taken by "
                                << taker.Describe();
            fault |= !onWell;
        }
        for (const Seen& s : seen.objects) {
            if (s.picture == 0)
                continue;
            const float share = float(s.shown) / float(s.picture);
            std::string cover = "nothing";
            int most = 0;
            for (const auto& [name, count] : s.coveredBy)
                if (count > most)
                    most = count, cover = name;
            EXPECT_GE(share, kLeastShown) << "level " << number << ", " << state << ": " << s.name << " shows only "
                                          << int(100.0f * share + 0.5f) << "% of its picture; "
                                          << int(100.0f * float(most) / float(s.picture) + 0.5f)
                                          << "% of it stands behind " << cover;
            fault |= share < kLeastShown;
            if (s.shown == 0)
                continue;
            game.MoveMouse(s.middle.x, s.middle.y);
            const ClickTaker taker = game.WhatTakesClick();
            const bool taken = taker.OnField() && (taker.object == s.object || PassesBy(taker));
            EXPECT_TRUE(taken) << "level " << number << ", " << state << ": a press at the middle of what shows of "
                               << s.name << " (" << s.middle.x << ", " << s.middle.y << ") is taken by "
                               << taker.Describe();
            fault |= !taken;
        }
        if (fault) {
            clearField(*level);
            char name[40];
            std::snprintf(name, sizeof name, "overlap_%02u_%s", unsigned(number), state);
            game.Screenshot(name);
        }
    };

    // Every building and garden for sale bought, then every object raised as far as the map shop allows,
    // the shop's shelves too, with the money of the developers' key. A level whose only goal is money is
    // won by it: there she holds no more than the goal less one press.
    auto raise = [&](uint16_t number) {
        Level* level = Level::GetSingletonPtr();
        ASSERT_NE(level, nullptr);
        const LevelTaskInfo& task = *level->GetTaskInfo();
        const LevelTaskInfo::Obj* goal = task.GetGoal(0);
        const uint32_t cap = task.GetGoalCount() == 1 && goal->type == LevelTaskInfo::kMoneyGoal ? goal->target : ~0u;
        auto topUp = [&] {
            for (int n = 0; n < 30 && Money() < 300000 && uint64_t(Money()) + 10000 < cap; ++n)
                game.PressKey(kMoneyKey, "m");
        };
        PlayerClicks clicks(game);
        auto press = [&](Entity& e, const char* button, int tab = 0) {
            topUp();
            EXPECT_TRUE(clicks.Press(e, tab, button)) << "level " << number << ": " << NameOf(e) << ", " << button;
        };
        std::vector<Entity*> objects;
        for (const auto& [type, e] : level->GetEntityManager()->GetEntities())
            objects.push_back(e);
        for (Entity* e : objects) {
            if (auto* garden = dynamic_cast<EntityGarden*>(e); garden && garden->IsForSale())
                press(*e, "TABGARDEN_BUY");
            if (auto* building = dynamic_cast<EntityBuilding*>(e); building && building->IsForSale())
                press(*e, "TABBUILDING_BUY");
        }
        clicks.ClickAway();
        auto built = [](Entity* e) {
            auto* garden = dynamic_cast<EntityGarden*>(e);
            auto* building = dynamic_cast<EntityBuilding*>(e);
            return !(garden && garden->IsUnderConstruction()) && !(building && building->IsUnderConstruction());
        };
        EXPECT_TRUE(game.WaitUntil([&] { return std::all_of(objects.begin(), objects.end(), built); }, 1200))
            << "level " << number << ": a bought building is still being built";
        for (Entity* e : objects)
            if (Pers* helper = e->GetPers(); helper && !helper->IsActive())
                press(*e, "CHAR_BUY", 1);
        for (Entity* e : objects) {
            const char* button = dynamic_cast<EntityGarden*>(e)         ? "GARDEN_UPGRADE"
                                 : dynamic_cast<EntityBuilding*>(e)     ? "BUILDING_UPGRADE"
                                 : dynamic_cast<EntityWaterWell*>(e)    ? "WAT_UPGRADE"
                                 : dynamic_cast<EntityStorehouse*>(e)   ? "STOREHOUSE_UPGRADE"
                                 : dynamic_cast<EntityShop*>(e)         ? "SHOP_UPGRADE"
                                                                        : nullptr;
            for (int n = 0; button && n < 5 && HasOpenStep(*e); ++n)
                press(*e, button);
            EXPECT_FALSE(button && HasOpenStep(*e)) << "level " << number << ": " << NameOf(*e) << " was not raised";
            clicks.ClickAway();
        }
        auto* shop = Find<EntityShop>(*level);
        for (bool right : {false, true}) {
            if (!shop || (right && !shop->HasRightBox()))
                continue;
            const CostRecord& box = shop->GetBoxRecord(right);
            const float middle = right ? 170.0f : -56.0f;
            for (int n = 0; n < 3 && shop->GetBoxLevel(right) < std::min(box.GetLevel(), box.GetMaxLevel()); ++n) {
                topUp();
                for (const Vector2& offset :
                     {Vector2(middle, -55.0f), Vector2(middle - 34.0f, -100.0f), Vector2(middle + 34.0f, -100.0f)}) {
                    const Vector2 at = shop->GetPosition() + offset;
                    if (game.ClickOnField(at.x, at.y, [&](const ClickTaker& taker) { return taker.object == shop; }))
                        break;
                }
                EXPECT_TRUE(game.ClickElement("SHOP_UPGRADE"))
                    << "level " << number << ": " << game.DescribeLastClick();
            }
            EXPECT_GE(shop->GetBoxLevel(right), std::min(box.GetLevel(), box.GetMaxLevel())) << "level " << number;
            clicks.ClickAway();
        }
        // The well's pails given back by clicks on their icons: an idle well points its arrow at itself.
        if (auto* well = Find<EntityWaterWell>(*level))
            for (int n = 0; n < 5 && well->GetCount() > 0; ++n) {
                const Vector2 at = well->GetSlotCorner(0, float(EntityTaskManager::kSlotStep)) + Vector2(11.0f, 11.0f);
                game.Click(at.x, at.y);
            }
        clicks.ClickAway();
        game.StepFor(2.0f);
    };

    uint16_t reached = 0xFFFF;
    for (uint16_t number = 1; number <= 67; ++number) {
#if defined(__SANITIZE_ADDRESS__)
        // Under the sanitizers a level plays several times slower: a level of each part of the year runs there.
        if (!std::set<uint16_t>{1, 17, 39, 65}.count(number))
            continue;
#endif
        const auto next = opening.upper_bound(uint16_t(number - 1u));
        const uint16_t last = next == opening.end() ? 66 : uint16_t(*next - 1u);
        if (last != reached) {
            if (game.IsRunning()) {
                ASSERT_EQ(game.Quit(), 0);
            }
            ASSERT_NO_FATAL_FAILURE(openMapAs(last));
            reached = last;
        }
        Map* map = dynamic_cast<Map*>(game.GetMain()->GetByName("Map"));
        const uint32_t button = map->GetButton(number - 1u).GetState();
        ASSERT_TRUE(button != MapButton::Locked && button != MapButton::NeedsUpgrades) << "level " << number;
        ASSERT_TRUE(game.StartLevelFromMap(number)) << "level " << number;
        game.StepFor(1.0f);
        check(number, "start");
        raise(number);
        check(number, "raised");
        ASSERT_TRUE(LeaveToMap(game)) << "level " << number;
    }
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}

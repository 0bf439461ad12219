/*
 * Runs the level's rope columns, whose whole state lives in the field's tiles. AddSegment offers a
 * column by placing a signboard above its top cell. HitTest turns the pointer into a hovered
 * signboard (mHover, 1-based) or a hovered bought column. OnClick turns that hover into a
 * selection, and PressButton pays and then buys or upgrades the selected column. ColumnLayout
 * rewrites the tiles, and the top tile's rope kind is read back as the stage the panel shows. Save
 * writes the signboards and every column top found in the grid; Load checks the whole record
 * before changing anything.
 */
#include "Entity/EntityRope.h"

#include <cmath>

#include "App/InputManager.h"
#include "Entity/ColumnLayout.h"
#include "File/LocaleManager.h"
#include "Entity/PanelPage.h"
#include "Game/GameField.h"
#include "Game/GamePanel.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "GameGlobals.h"
#include "GameSound.h"
#include "Gui/Alignment.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Particle/ParticleDrawQueue.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderData.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Util/HintArrow.h"
#include "Util/HintManager.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/StringConvert.h"

using namespace PanelPage;

namespace {

// The signboard's price, from its top-left corner.
const Corvane::Rect kPriceBox(0, 21, 70, 43);
constexpr float kPriceScale = 0.7f;
// Bytes of a saved signboard (mark, x, y) and of a saved column (i, j, kind).
constexpr size_t kTableBytes = 9;
// The sizes are 1 + 4 + 4 and 4 + 4 + 4 bytes. CanHold uses them to reject counts larger than the
// bytes left, before any vector is sized.
constexpr size_t kColumnBytes = 12;

} // namespace

EntityRope::EntityRope()
    : mEffects(std::make_unique<Corvane::ParticleDrawQueue>()), mHintArrow(std::make_unique<HintArrow>())
{
    SetType(kType);
    // The cost record is read only when the cost table exists. Load repeats this step.
    if (TableCost::GetSingletonPtr())
        GetCostRecord().LoadFromTable(kType);
    mTables.SetName("EntityRope::mTables");
    // The field is found by name, and dynamic_cast leaves it null if that object is not a
    // GameField. Most methods return early without it.
    if (Level* level = Level::GetSingletonPtr())
        mField = dynamic_cast<GameField*>(level->GetByName("GameField"));
}

EntityRope::~EntityRope()
{
    // The sprite goes back to the sprite manager. The effect queue is reset before the RopeUp
    // system is deleted.
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr())
        sprites->DeleteSprite(mSignboard);
    mEffects.reset();
    if (Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr())
        if (mRopeUp)
            particles->Delete(mRopeUp);
}

void EntityRope::Load()
{
    if (mHintArrow)
        mHintArrow->Load();
    SetType(kType);
    if (TableCost::GetSingletonPtr())
        GetCostRecord().LoadFromTable(kType);
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr())
        mSignboard = sprites->LoadAnimatedSprite("Rope.lua", "RopeTable");
    if (Corvane::FontManager* fonts = Corvane::FontManager::GetSingletonPtr())
        mFont = fonts->GetFont("font01.fnt");
    Corvane::LuaScript panel;
    panel.LoadFile("Panel.gui");
    const char* const keys[] = {"RopeNameText", "StairsNameText", "TeleportNameText"};
    for (uint32_t n = 0; n < 3; ++n) {
        Corvane::LuaObject key = panel.GetGlobal(keys[n]);
        // Lua numbers also pass IsString, so numeric values are rejected here. A missing key
        // leaves its caption empty, and ChangeGui then shows empty text.
        if (key.IsString() && !key.IsNumber())
            mCaptions[n] = key.GetString();
        // Each GetGlobal is popped so the script's stack stays balanced across the three keys.
        panel.Pop();
    }
    if (Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr())
        mRopeUp = particles->Create("RopeUp.particle", "RopeUp");
}

void EntityRope::Init()
{
    Entity::Reset();
    // The hit rectangle is the first signboard's box. With no signboards it stays as Reset left
    // it.
    if (!mTables.empty())
        mHitRect = Corvane::Rect(mTables[0].x, mTables[0].y, mTables[0].x + kTableWidth, mTables[0].y + kTableHeight);
}

// ---- The columns ----

Corvane::IJ EntityRope::ColumnOf(const RopeTable& table)
{
    // This reverses AddSegment: y + kTableRise returns to the column's top cell, and both
    // coordinates truncate toward zero into grid indices.
    return Corvane::IJ(int32_t(table.x / float(GameField::kCellWidth)),
                       int32_t((table.y + kTableRise - float(GameField::kOriginY)) / float(GameField::kCellHeight)));
}

void EntityRope::AddSegment(const Corvane::Vector2& position)
{
    // The signboard is stored kTableRise (62) pixels above the given position.
    const RopeTable table{position.x, position.y - kTableRise, 0};
    if (mField) {
        const Corvane::IJ top = ColumnOf(table);
        const int32_t bottom = ColumnLayout::FindBottom(*mField, top.i, top.j);
        // Buying lays the foot below the run and the two tiles above it: a shorter run would lay them over
        // the floor above, and a run to the last row has no foot at all.
        if (bottom - top.j < ColumnLayout::kMinCells || bottom >= FieldGrid::kRows) {
            Corvane::LogWrite("EntityRope: the column at %i,%i runs %i cells to row %i and is not offered", int(top.i),
                              int(top.j), int(bottom - top.j), int(bottom));
            return;
        }
    }
    mTables.push_back(table);
}

void EntityRope::MarkSegmentAt(int32_t i, int32_t j, uint8_t flag)
{
    // Every signboard on that column gets the flag, not only the first.
    for (RopeTable& table : mTables) {
        const Corvane::IJ column = ColumnOf(table);
        if (column.i == i && column.j == j)
            table.marked = flag;
    }
}

bool EntityRope::HasSegmentAt(int32_t i, int32_t j) const
{
    for (const RopeTable& table : mTables) {
        const Corvane::IJ column = ColumnOf(table);
        if (column.i == i && column.j == j)
            return true;
    }
    return false;
}

uint8_t EntityRope::GetSelectedStage() const
{
    if (!mField)
        return 0;
    int32_t i = -1, j = -1;
    mField->GetSelectedLadder(i, j);
    const uint8_t kind = mField->GetRopeKind(i, j);
    // Kind k becomes stage k - 1, so kind 1 (rope) is stage 0, and kind 0 also reads as stage 0.
    return kind == 0 ? 0 : uint8_t(kind - 1);
}

void EntityRope::BuyColumn(uint32_t index)
{
    if (!mField || index >= mTables.size())
        return;
    const Corvane::IJ top = ColumnOf(mTables[index]);
    // The column is selected so the ChangeGui that follows shows it. mClick is cleared because the
    // signboard's number is about to be erased.
    mField->SetSelectedLadder(top.i, top.j);
    mClick = 0;
    ColumnLayout::Lay(*mField, top.i, top.j, ColumnLayout::kRope);
    const int32_t bottom = ColumnLayout::FindBottom(*mField, top.i, top.j);
    // One RopeUp puff is queued per cell from the top down to the bottom, using the same system
    // each time.
    for (int32_t r = top.j; r < bottom; ++r) {
        if (!mRopeUp || !mEffects)
            break;
        mRopeUp->SetPosition(Corvane::Vector2(float(GameField::kCellWidth * top.i + 32),
                                              float(GameField::kOriginY + GameField::kCellHeight * r)));
        mEffects->Add(mRopeUp);
    }
    // Erasing shifts later signboards down by one, which is why the signboard selection was
    // cleared above.
    mTables.erase(mTables.begin() + index);
    // This asks the field to rebuild its paths so walkers can use the new column.
    mField->SetPathRebuild(1);
}

void EntityRope::UpgradeColumn()
{
    int32_t i = -1, j = -1;
    mField->GetSelectedLadder(i, j);
    const uint8_t kind = mField->GetRopeKind(i, j);
    // The kind is raised by one. PressButton keeps it below kStages.
    ColumnLayout::Lay(*mField, i, j, uint8_t(kind + 1));
    GameParticleManager* effects = GameParticleManager::GetSingletonPtr();
    const int32_t bottom = ColumnLayout::FindBottom(*mField, i, j);
    for (int32_t r = j; r < bottom && effects; ++r)
        effects->AddParticleToDQ(PARTICLE_ROPE_UPGRADE, Corvane::Vector2(float(GameField::kCellWidth * i + 10),
                                                                          float(GameField::kOriginY + GameField::kCellHeight * r)));
}

// ---- Frames ----

bool EntityRope::Update(float dt)
{
    if (mHintArrow)
        mHintArrow->Update(dt);
    if (mEffects)
        mEffects->Update(dt);
    return true;
}

void EntityRope::Draw()
{
    for (uint32_t k = 0; k < mTables.size(); ++k) {
        const RopeTable& table = mTables[k];
        const int x = int(table.x), y = int(table.y);
        // Signboard numbers are 1-based, so hover or click value k + 1 lights board k.
        const bool lit = mHover == int32_t(k + 1) || mClick == int32_t(k + 1);
        if (mSignboard) {
            mSignboard->SetBlendMode(Corvane::RenderData::BLEND_ALPHA);
            // A lit board is drawn a second time additively to brighten it, and the blend mode is
            // set back to alpha for the next board.
            mSignboard->DrawFrame(0, x, y);
            if (lit) {
                mSignboard->SetBlendMode(Corvane::RenderData::BLEND_ADD);
                mSignboard->DrawFrame(0, x, y);
                mSignboard->SetBlendMode(Corvane::RenderData::BLEND_ALPHA);
            }
        }
        if (mFont) {
            // The price of a lit board is drawn at half grey.
            const float grey = lit ? 0.5f : 1.0f;
            mFont->DrawLine(Corvane::Rect(table.x + kPriceBox.left, table.y + kPriceBox.top, table.x + kPriceBox.right,
                                          table.y + kPriceBox.bottom),
                            Price(GetCostRecord().GetStepValue(0)), Corvane::ALIGN_HCENTER | Corvane::ALIGN_VCENTER,
                            Corvane::Colour(grey, grey, grey, 1.0f), false, kPriceScale);
        }
    }
    if (mEffects)
        mEffects->Draw();
    if (!mHintArrow)
        return;
    for (const RopeTable& table : mTables)
        if (table.marked)
            mHintArrow->Draw(Corvane::Vector2(table.x + 2.0f, table.y + 3.0f));
}

// ---- Hover, clicks and the panel ----

void EntityRope::ResetHover()
{
    ClickableObject::ResetHover();
    if (mField)
        mField->SetHoverLadder(-1, -1);
}

void EntityRope::ResetClick()
{
    ClickableObject::ResetClick();
    if (mField)
        mField->SetSelectedLadder(-1, -1);
    // Every mark is cleared along with the selection, so all hint arrows disappear.
    for (RopeTable& table : mTables)
        table.marked = 0;
}

bool EntityRope::HitTest(const Corvane::Vector2& point)
{
    if (!mField)
        return false;
    Main* main = Main::GetSingletonPtr();
    HintManager* hints = main ? main->GetHintManager() : nullptr;
    for (uint32_t k = 0; k < mTables.size(); ++k) {
        const RopeTable& t = mTables[k];
        const Corvane::Rect box(t.x, t.y, t.x + kTableWidth, t.y + kTableHeight);
        // The box edges are inclusive.
        if (point.x < box.left || point.x > box.right || point.y < box.top || point.y > box.bottom)
            continue;
        // Signboards are tested before field cells, and the first one in list order wins.
        mHover = int32_t(k + 1);
        if (hints)
            hints->ShowHint("BuyTableRopeHint",
                            Corvane::Vector2((box.left + box.right) / 2.0f + 15.0f, (box.top + box.bottom) / 2.0f + 10.0f), 1);
        return true;
    }
    // Points left of the field or above its origin never hit a column.
    if (point.x < 0.0f || point.y < float(GameField::kOriginY))
        return false;
    const int32_t i = int32_t(point.x / float(GameField::kCellWidth));
    const int32_t j = int32_t((point.y - float(GameField::kOriginY)) / float(GameField::kCellHeight));
    // Any rope cell of a column works. The hover and its hint then use the column's top cell,
    // found by FindTop.
    if (mField->GetObjectCode(i, j) != FieldGrid::kObjectRope)
        return false;
    const int32_t top = ColumnLayout::FindTop(*mField, i, j);
    const uint8_t kind = mField->GetRopeKind(i, top);
    // Kind 0 at the top marks a column still for sale, so only bought columns take hover.
    if (kind == 0)
        return false;
    mField->SetHoverLadder(i, top);
    if (hints)
        hints->ShowHint("RopeHint" + std::to_string(kind),
                        Corvane::Vector2(float(GameField::kCellWidth * i + 32),
                                         float(GameField::kOriginY + GameField::kCellHeight * top + 12)),
                        1);
    return true;
}

bool EntityRope::OnClick()
{
    if (!mField)
        return false;
    Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    // The click is ignored while either global click block is set.
    if (!input || !input->IsMouseClicked() || gClickBlockWindow != 0 || gClickBlockGame != 0)
        return false;
    int32_t i = -1, j = -1;
    mField->GetHoverLadder(i, j);
    // Signboard hover wins over column hover. The column selection is then left as it was.
    if (mHover > 0) {
        PlayGameSound("Board");
        mClick = mHover;
    } else if (i > -1) {
        PlayGameSound("Rope");
        mField->SetSelectedLadder(i, j);
    } else {
        return false;
    }
    ChangeGui();
    return true;
}

void EntityRope::ChangeGui()
{
    GamePanel* panel = GamePanel::GetSingletonPtr();
    if (!panel)
        return;
    const uint8_t stage = GetSelectedStage();
    panel->SetCurrentByType(kType);
    panel->SetTarget(nullptr, kStages, stage, stage + 62);
    Corvane::GuiContainer* page = panel->GetCurrentPanel();
    if (!page)
        return;
    auto* upgrade = dynamic_cast<Corvane::GuiButton*>(page->GetByName("ROPE_UPGRADE"));
    if (auto* caption = dynamic_cast<Corvane::GuiText*>(page->GetByName("ROPE_GARDEN_TEXT"))) {
        if (stage < kStages) {
            // Stage 0 maps to the rope caption, stage 3 to the teleport caption, and stages 1 and
            // 2 to the stairs caption.
            const std::string& key = mCaptions[stage == 0 ? 0 : stage == 3 ? 2 : 1];
            const Corvane::LocaleManager* locale = Corvane::LocaleManager::GetSingletonPtr();
            caption->SetText(locale && !key.empty() ? locale->getStringByNameAsUtf16(key) : std::u16string());
        } else {
            Corvane::LogWrite("! Ошибка индекса апгрейда EntityRope::ChangeGui()");
        }
    }
    const CostRecord& cost = GetCostRecord();
    // A clicked signboard shows only the buy price. Otherwise the upgrade button shows the price
    // of the next stage.
    if (!mTables.empty() && mClick > 0) {
        ShowPrice(*page, "TABROPE_BUY", cost.GetStepValue(0));
        Show(*page, "ROPE_UPGRADE", false);
        return;
    }
    Show(*page, "TABROPE_BUY", false);
    Show(*page, "ROPE_UPGRADE", true);
    if (stage < cost.GetMaxLevel())
        Corvane::LogTrace(stage < cost.GetLevel() ? "EntityRope::ChangeGui() = 1" : "EntityRope::ChangeGui() = 0");
    ShowUpgrade(upgrade, stage, cost.GetLevel(), cost.GetMaxLevel(), cost.GetStepValue(uint16_t(stage + 1)));
}

bool EntityRope::Pay(uint32_t price)
{
    LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    // The price is taken as a negative change. The result is false with no task info or when
    // ChangeMoney refuses.
    return task && task->ChangeMoney(-int32_t(price));
}

bool EntityRope::PressButton(const std::string& name)
{
    if (name == "ROPE_UPGRADE") {
        int32_t i = -1, j = -1;
        if (mField)
            mField->GetSelectedLadder(i, j);
        const uint8_t kind = mField ? mField->GetRopeKind(i, j) : 0;
        const uint8_t stage = GetSelectedStage();
        const CostRecord& cost = GetCostRecord();
        // Only a bought column, and never past the teleport: the layout has no stage beyond it.
        const bool allowed = kind != 0 && stage < cost.GetLevel() && stage < cost.GetMaxLevel() && stage + 1 < kStages;
        // Pay runs only when allowed is true, so a refused upgrade takes no money.
        if (allowed && Pay(cost.GetStepValue(uint16_t(stage + 1)))) {
            UpgradeColumn();
            PlayGameSound("upgrade");
        }
    } else if (name == "TABROPE_BUY") {
        // The selection is looked at before the money is taken: a buy with no signboard selected is free.
        if (mTables.empty() || mClick <= 0 || uint32_t(mClick) > mTables.size() || !mField)
            return false;
        if (!Pay(GetCostRecord().GetStepValue(0)))
            return false;
        BuyColumn(uint32_t(mClick - 1));
        PlayGameSound("ConstructionOf");
    } else {
        return false;
    }
    // The panel is refreshed after either button, even when the payment failed.
    ChangeGui();
    return true;
}

// ---- The record ----

void EntityRope::Save(SaveWriter& writer)
{
    Entity::Save(writer);
    writer.U32(uint32_t(mTables.size()));
    for (const RopeTable& table : mTables) {
        writer.U8(table.marked);
        writer.F32(table.x);
        writer.F32(table.y);
    }
    struct Column {
        int32_t i, j;
        uint32_t kind;
    };
    std::vector<Column> columns;
    // A column top is a rope cell with no rope above it and rope below it, so a one-cell run is
    // not saved.
    for (int32_t i = 0; i < FieldGrid::kColumns && mField; ++i)
        for (int32_t j = 0; j < FieldGrid::kRows; ++j)
            if (mField->GetObjectCode(i, j) == FieldGrid::kObjectRope &&
                mField->GetObjectCode(i, j - 1) != FieldGrid::kObjectRope &&
                mField->GetObjectCode(i, j + 1) == FieldGrid::kObjectRope)
                columns.push_back(Column{i, j, mField->GetRopeKind(i, j)});
    writer.U32(uint32_t(columns.size()));
    for (const Column& column : columns) {
        writer.I32(column.i);
        writer.I32(column.j);
        writer.U32(column.kind);
    }
}

void EntityRope::Load(SaveReader& reader)
{
    Entity::Load(reader);
    const uint32_t tableCount = reader.U32();
    // A count too large for the remaining bytes fails the reader before the vector is sized.
    if (!reader.CanHold(tableCount, kTableBytes))
        reader.Fail();
    if (reader.Failed())
        return;
    std::vector<RopeTable> tables(tableCount);
    for (RopeTable& table : tables) {
        // The mark is normalised to 0 or 1.
        table.marked = reader.Flag() ? 1 : 0;
        table.x = reader.F32();
        table.y = reader.F32();
        const Corvane::IJ column = ColumnOf(table);
        // A bad entry fails the reader, but reading goes on. The Failed check after the next count
        // stops Load before anything changes.
        if (!std::isfinite(table.x) || !std::isfinite(table.y) || !FieldGrid::IsInside(column.i, column.j))
            reader.Fail();
    }
    const uint32_t columnCount = reader.U32();
    if (!reader.CanHold(columnCount, kColumnBytes))
        reader.Fail();
    if (reader.Failed())
        return;
    struct Column {
        int32_t i, j;
        uint32_t kind;
    };
    std::vector<Column> columns(columnCount);
    for (Column& column : columns) {
        column.i = reader.I32();
        column.j = reader.I32();
        column.kind = reader.U32();
        // Each saved top must already be a rope cell in the current field, and its kind must not
        // exceed kTeleport.
        if (!FieldGrid::IsInside(column.i, column.j) || column.kind > ColumnLayout::kTeleport ||
            (mField && mField->GetObjectCode(column.i, column.j) != FieldGrid::kObjectRope))
            reader.Fail();
    }
    if (reader.Failed())
        return;
    // The signboards are replaced only after both lists have passed every check.
    mTables.clear();
    for (const RopeTable& table : tables)
        mTables.push_back(table);
    if (!mField)
        return;
    for (const Column& column : columns) {
        const uint8_t now = mField->GetRopeKind(column.i, column.j);
        // A column saved for sale has nothing to lay: one the level never offered keeps its tiles.
        if ((now == column.kind && now != 0) || HasSegmentAt(column.i, column.j) || column.kind == 0)
            continue;
        ColumnLayout::Lay(*mField, column.i, column.j, uint8_t(column.kind));
    }
}

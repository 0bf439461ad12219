/*
 * Holds a character's state: the workers' cost record from the table, an upgrade level bounded by
 * it, its flags, goods and action codes, and a position set from a field cell. Save writes a fixed
 * record. Load reads the same order into locals, checks them, and changes the character only if
 * the whole record passed.
 */
#include "Pers/Pers.h"

#include "Entity/Entity.h"
#include "Game/GameField.h"
#include "Game/TableCost.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

Pers::Pers(uint8_t code, uint8_t type) : mCode(code)
{
    SetType(type);
    // The workers' prices and levels: the buy price is step 0.
    if (TableCost::GetSingletonPtr() && (type == kGardener || type == kBoy || type == kFairy))
        mCost.LoadFromTable(type);
}

bool Pers::Upgrade()
{
    // Both the record's open level and its maximum cap the upgrade: with the record at level 2 of
    // 3 and the upgrade level at 1, one call reaches 2 and the next returns false.
    if (mUpgradeLevel >= mCost.GetLevel() || mUpgradeLevel >= mCost.GetMaxLevel())
        return false;
    ++mUpgradeLevel;
    return true;
}

Pers::~Pers() = default;

void Pers::SetActive(bool active)
{
    ClickableObject::SetActive(active ? 1 : 0);
    mIsActive = mVisible = active ? 1 : 0;
    mGoodsCode = 0;
    // Deactivating keeps the upgrade level; only activation sets it back to 0.
    if (active)
        mUpgradeLevel = 0;
}

void Pers::SetIJ(int32_t i, int32_t j)
{
    mPosition = GameField::CellPosition(i, j);
}

void Pers::GetIJ(int32_t& i, int32_t& j) const
{
    i = int32_t(mPosition.x / float(GameField::kCellWidth));
    j = int32_t((mPosition.y - float(GameField::kOriginY)) / float(GameField::kCellHeight));
}

void Pers::ChangeGui()
{
    if (mAttached)
        mAttached->ChangeGui();
}

void Pers::OnGuiEvent()
{
    if (mAttached)
        mAttached->OnGuiEvent();
}

void Pers::Save(SaveWriter& writer)
{
    writer.U16(mUpgradeLevel);
    writer.U8(mIsActive);
    writer.U8(mVisible);
    writer.U8(mWaiting);
    writer.U8(mGoodsCode);
    writer.I32(mAction);
    writer.U8(mCode);
    // Load reads this part back as a flag and then the type code, so the base's record and this
    // reader must stay in step.
    ClickableObject::Save(writer);
    writer.F32(mPosition.x);
    writer.F32(mPosition.y);
}

void Pers::Load(SaveReader& reader)
{
    const uint16_t level = reader.U16();
    const uint8_t active = reader.Flag() ? 1 : 0;
    const uint8_t visible = reader.Flag() ? 1 : 0;
    const uint8_t waiting = reader.U8();
    const uint8_t goods = reader.U8();
    const int32_t action = reader.I32();
    // The characters are read back in the order the level makes them: another code is another level.
    if (reader.U8() != mCode)
        reader.Fail();
    const uint8_t clickable = reader.Flag() ? 1 : 0;
    if (reader.U8() != GetType())
        reader.Fail();
    const float x = reader.F32();
    const float y = reader.F32();
    // The negated test also fails NaN coordinates, since every comparison with NaN is false.
    if (!(x >= -1024.0f && x <= 2048.0f && y >= -1024.0f && y <= 2048.0f))
        reader.Fail();
    // On any failure nothing is assigned, so a bad record leaves the character as it was.
    if (reader.Failed())
        return;
    mUpgradeLevel = level;
    mIsActive = active;
    mVisible = visible;
    mWaiting = waiting;
    mGoodsCode = goods;
    mAction = action;
    ClickableObject::SetActive(clickable);
    mPosition = Corvane::Vector2(x, y);
}

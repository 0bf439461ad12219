#include "Entity/Entity.h"

#include "Entity/PanelPage.h"
#include "Game/GameField.h"
#include "Game/LevelTaskInfo.h"
#include "GameSound.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiManager.h"
#include "Log/LogManager.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/StringConvert.h"

Entity::Entity() : EntityTaskQueue(this)
{
    Corvane::LogTrace("Entity::Entity()");
}

Entity::~Entity() = default;

bool Entity::Upgrade()
{
    if (!mCost.RaiseWithinBought(mUpgradeLevel))
        return false;
    PlayGameSound("upgrade");
    return true;
}

bool Entity::SendPers(Cell* dest, uint8_t)
{
    if (dest)
        dest->Set(uint32_t(mI), uint32_t(mJ), this);
    return true;
}

void Entity::SetIJ(int32_t i, int32_t j)
{
    mI = i;
    mJ = j;
    mPosition = GameField::CellPosition(i, j);
}

void Entity::Save(SaveWriter& writer)
{
    ClickableObject::Save(writer);
    EntityTaskQueue::Save(writer);
    writer.U16(mUpgradeLevel);
    writer.U8(mServiceSide);
    writer.U8(mBusy);
}

void Entity::Load(SaveReader& reader)
{
    const uint8_t active = reader.U8();
    // Objects are read back in the order the level builds them: another type here is another level, told
    // before any value of the record is judged.
    if (reader.U8() != GetType())
        reader.FailOtherObject();
    if (active > 1)
        reader.Fail();
    Record queue;
    ReadRecord(reader, queue);
    const uint16_t level = reader.U16();
    const uint8_t side = reader.U8();
    const uint8_t busy = reader.U8();
    if (side > 1 && side != kSideUnset)
        reader.Fail();
    if (reader.Failed())
        return;
    SetActive(active);
    ApplyRecord(std::move(queue));
    mUpgradeLevel = level;
    // The side its helper serves it from is the layout's: a save of the level as it was laid out before
    // keeps the level's side, so that the helper waits where the level now has him wait.
    mBusy = busy;
}

void Entity::UpdateUpgradeButton(Corvane::GuiButton* button, uint16_t price) const
{
    PanelPage::ShowUpgrade(button, mUpgradeLevel, mCost.GetLevel(), mCost.GetMaxLevel(), price);
}

void Entity::OnGuiEvent()
{
    Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    if (Corvane::GuiElement* pressed = gui ? gui->GetMessage() : nullptr)
        PressButton(pressed->GetName());
}

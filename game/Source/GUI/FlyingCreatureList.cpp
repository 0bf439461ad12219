/*
 * Owns a flock of FlyBody objects. Load creates each one and gives it its Lua data and path, and
 * Start then aims every creature from its first point. Update and Draw pass each frame on to the
 * creatures in creation order.
 */
#include "GUI/FlyingCreatureList.h"

#include "GUI/FlyBody.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"

using namespace Corvane;

FlyingCreatureList::FlyingCreatureList()
{
    mCreatures.SetName("FlyingCreatureList::mCreatures");
}

FlyingCreatureList::~FlyingCreatureList()
{
    for (FlyBody* creature : mCreatures)
        delete creature;
    mCreatures.clear();
}

void FlyingCreatureList::Load(const std::string& file, const std::string& creatureTable, const std::string& pathTable,
                              float scale, uint16_t count)
{
    // The file is run again for each creature; a global that is missing or no table leaves that
    // creature unloaded, and without a path its Update does nothing.
    for (uint16_t i = 0; i < count; ++i) {
        auto* creature = new FlyBody(*this);
        // Stored before its data is read, so a creature whose tables are missing still stays in
        // the list and is counted.
        mCreatures.push_back(creature);
        LuaScript script;
        script.LoadFile(file, true);
        LuaStackGuard guard(script.GetState());
        LuaObject body = script.GetScriptGlobal(creatureTable);
        if (body.IsTable())
            creature->LoadData(body);
        LuaObject path = script.GetScriptGlobal(pathTable);
        if (path.IsTable())
            creature->LoadPath(path);
        creature->SetBaseScale(scale);
    }
    Start();
}

void FlyingCreatureList::Start()
{
    for (FlyBody* creature : mCreatures)
        creature->NextTarget(true);
}

void FlyingCreatureList::Update(float dt)
{
    for (FlyBody* creature : mCreatures)
        creature->Update(dt);
}

void FlyingCreatureList::Draw()
{
    for (FlyBody* creature : mCreatures)
        creature->Draw();
}

bool FlyingCreatureList::AddPathPoint(uint32_t index, const Vector3& point)
{
    if (index >= mCreatures.size())
        return false;
    return mCreatures[index]->AddPathPoint(point);
}

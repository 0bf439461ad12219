/*
 * Turns the level in play into data a replay can compare. Characters gives one formatted line per
 * character, in the order the level's character list holds them. Saved runs the level's own save
 * into a new writer and returns the bytes. Both return empty when no level singleton exists.
 */
#include "LevelState.h"

#include <cstdio>

#include "Game/Level.h"
#include "Pers/Pers.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersManager.h"
#include "Util/SaveWriter.h"

namespace LevelState {

std::string Characters()
{
    const Level* level = Level::GetSingletonPtr();
    const PersManager* characters = level ? level->GetPersManager() : nullptr;
    if (!characters)
        return "";
    std::string lines;
    for (const auto& owned : characters->GetCharacters()) {
        Pers& pers = *owned;
        // The -1 defaults are printed as the cell if GetIJ leaves them unwritten.
        int32_t i = -1, j = -1;
        pers.GetIJ(&i, &j);
        const PersAnimatedManager* state = pers.GetPersAnimated();
        // Positions and clocks in hex floats: a replay matches to the bit or not at all.
        char line[256];
        // snprintf cuts any line longer than the 256-byte buffer, such as one with a very long
        // animation name.
        std::snprintf(line, sizeof line, "%u #%u %s (%d,%d) %a,%a %s %a goods %u\n", unsigned(pers.GetType()),
                      unsigned(pers.GetId()), pers.IsActive() ? "out" : "in", int(i), int(j),
                      double(pers.GetPosition().x), double(pers.GetPosition().y),
                      state ? state->GetName().c_str() : "-", double(pers.GetAnimationTimer()),
                      unsigned(pers.GetGoodsCode()));
        lines += line;
    }
    return lines;
}

std::vector<uint8_t> Saved()
{
    Level* level = Level::GetSingletonPtr();
    if (!level)
        return {};
    // A fresh writer per call, so the bytes hold only this moment's state.
    SaveWriter writer;
    level->SaveState(writer);
    return writer.GetBytes();
}

} // namespace LevelState

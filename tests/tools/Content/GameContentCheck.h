#pragma once
// The game's own rules over its content, beside the generic content check (ContentCheck.h), needing no game
// code: the window layouts hold every element the game looks up, of the kind it expects, and build as the
// game builds them; the game's particle effects end by themselves; every achievement the game reports is
// defined; the level map's settings hold one well-formed entry for each level. Each problem is a line naming the file and the key.

#include <cstddef>
#include <string>
#include <vector>

// One thing the game looks up in a window layout file.
struct WindowLayoutRow {
    std::string file;    // as the game names it; the file layer finds it in any case
    std::string table;   // the layout table the game builds a container from; empty for a global of the file
    std::string element; // the element's name, spelt as the game compares it (exactly), or the global's name
    // An element's kind: "button", "text", "slider", "checkbox", "edit", "image" or "list". A global's:
    // "caption" (a string naming an entry of strings.xml), "font" (a string naming a font file), "numbers4"
    // (four numbers: a rectangle or a colour), "number" or "table".
    std::string kind;
};

// Every element and global that the shell, its stand-ins and the windows look up.
const std::vector<WindowLayoutRow>& WindowLayoutSpec();

// A particle effect the game loads from the table of its file and starts as a one-shot copy.
struct GameEffectRow {
    std::string file;
    std::string table;
    size_t emitters; // at least this many (the game moves some emitters one by one)
};

// The game's effect files: the eleven of its effect list and the entity manager's own.
const std::vector<GameEffectRow>& GameEffectSpec();

// A sprite the game draws frame by frame, each frame standing for something (a backdrop, a task).
struct GameSpriteRow {
    std::string file;
    std::string table;
    size_t frames; // exactly this many
};

// The sprites of the level's objects that the game picks frames of.
const std::vector<GameSpriteRow>& GameSpriteRows();

// Each layout of the table built through GuiManager::CreateContainer, each element looked up by name and kind,
// each global read.
std::vector<std::string> CheckWindowLayouts(const std::vector<std::string>& folders, const std::vector<WindowLayoutRow>& spec);
// Every emitter has a time window ("PartSysLifeTime" above 0: without one it never emits) and does not loop
// (a looping copy never leaves the draw queue); run from its start, the effect shows within a second and
// ends within five.
std::vector<std::string> CheckGameEffects(const std::vector<std::string>& folders, const std::vector<GameEffectRow>& spec);
// Each sprite loads as the game loads it, with a picture and its number of frames.
std::vector<std::string> CheckGameSprites(const std::vector<std::string>& folders, const std::vector<GameSpriteRow>& rows);
// "AchievementGui.lua": "AchievementsData" defines each achievement the game reports (ids 0 to 14) once,
// with a whole prize and goal from 0, and texts that strings.xml holds.
std::vector<std::string> CheckAchievements(const std::vector<std::string>& folders);
// "MapSettings.lua": a plain list of one table per level, its keys of the types the game reads, and each
// scenery item of the map named by one level at most, the two a new profile shows by early levels.
std::vector<std::string> CheckMapSettings(const std::vector<std::string>& folders);

// All of the above over the game's own tables.
std::vector<std::string> CheckGameContent(const std::vector<std::string>& folders);

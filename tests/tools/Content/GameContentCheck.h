#pragma once
// The game's own rules over its content, beside the generic content check (ContentCheck.h), needing no game
// code: the window layouts hold every element the game looks up, of the kind it expects, and build as the
// game builds them; the game's particle effects end by themselves; the story clips' picture sets hold the
// meshes the clips name; every achievement the game reports is defined; the level map's settings hold one
// well-formed entry for each level. Each problem is a line naming the file and the key.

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

// Every element and global that the shell, its screens and the windows look up.
const std::vector<WindowLayoutRow>& WindowLayoutSpec();
// The level panel's containers (no windows: they have no frame), the same way.
const std::vector<WindowLayoutRow>& PanelLayoutSpec();

// A particle effect the game loads from the table of its file and starts as a one-shot copy.
struct GameEffectRow {
    std::string file;
    std::string table;
    size_t emitters; // at least this many (the game moves some emitters one by one)
    // Started as a copy that must end by itself; an effect its owner runs and stops (a clip's) is not.
    bool oneShot = true;
};

// The game's effect files: the eleven of its effect list and the entity manager's own.
const std::vector<GameEffectRow>& GameEffectSpec();
// The story clips' effects, which the clips run and stop themselves.
const std::vector<GameEffectRow>& ClipEffectRows();

// A picture set of the story clips.
struct ClipSetRow {
    std::string file;
    size_t meshes;          // at least this many: the clip names meshes up to this count less one
    bool imageMode = false; // drawn with the first picture of its "ImageList"
    float endsWithin = 0;   // a set the clip waits for plays no longer (seconds); 0 for none
};
const std::vector<ClipSetRow>& ClipSetRows();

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
// The table holds its emitters. Of a one-shot effect, every emitter has a time window ("PartSysLifeTime"
// above 0: without one it never emits) and does not loop (a looping copy never leaves the draw queue); run
// from its start, the effect shows within a second and ends within five.
std::vector<std::string> CheckGameEffects(const std::vector<std::string>& folders, const std::vector<GameEffectRow>& spec);
// Each sprite loads as the game loads it, with a picture and its number of frames.
std::vector<std::string> CheckGameSprites(const std::vector<std::string>& folders, const std::vector<GameSpriteRow>& rows);
// Each set lists its meshes and, in image mode, its pictures; each mesh is a grid with key frames that place
// every point of it (without key frames it would play for ever, with too few points stand still); a set
// the clip waits for ends in time.
std::vector<std::string> CheckClipSets(const std::vector<std::string>& folders, const std::vector<ClipSetRow>& rows);
// "AchievementGui.lua": "AchievementsData" defines each achievement the game reports (ids 0 to 14) once,
// with a whole prize and goal from 0, and texts that strings.xml holds.
std::vector<std::string> CheckAchievements(const std::vector<std::string>& folders);
// "MapSettings.lua": a plain list of one table per level, its keys of the types the game reads, and each
// scenery item of the map named by one level at most, the two a new profile shows by early levels.
std::vector<std::string> CheckMapSettings(const std::vector<std::string>& folders);

// The three hint files: each listed hint has a frame to be drawn in, and there is one hint per customer kind.
std::vector<std::string> CheckHintFiles(const std::vector<std::string>& folders);

// The level map's parts: the items the map uses by number and the animations they switch, a button per
// level, every level's scenery item an item of the map, the shop's 22 slots and its rope texts.
std::vector<std::string> CheckMapParts(const std::vector<std::string>& folders);
// The briefing window's sprites, the results window's cups and effects, and the tutorial scripts with the
// lessons their levels' rules need; all of them together.
const std::vector<GameSpriteRow>& LevelWindowSpriteRows();
const std::vector<ClipSetRow>& CupSetRows();
const std::vector<GameEffectRow>& LevelWindowEffectRows();
std::vector<std::string> CheckTutorialScripts(const std::vector<std::string>& folders);
std::vector<std::string> CheckLevelWindowsAndTutorial(const std::vector<std::string>& folders);

// All of the above over the game's own tables, and the character sets' rules (CharacterContentCheck.h).
std::vector<std::string> CheckGameContent(const std::vector<std::string>& folders);

#pragma once
// The game's rules over its character sets and what the characters show besides, needing no game code:
// - every animation of a set: its "TimeList" starts at 0 and has 2 key frames or more; every bone of the
//   set's skeleton has one key per key frame, with its scale given; its name has 49 characters at most and
//   comes with its "1" and "2" forms; the root stands at the character's position at key 0, and at the last
//   key too, except where the animation carries the character: a walker's "run..." 64 pixels across,
//   "moveup..." 24 up and "movedown..." 24 down (a cell is 64 x 24), the heroine's walks to a shelf and back;
// - each set holds the names its kind plays, with the key frames the kind needs, and the bones it looks up;
//   the goods bone shows nothing in frame 0 and the goods picture of index n in frame n + 1 (the gardener's
//   has 47 frames of its own), and "ObjList" places goods for every carrying animation and goods frame, its
//   scales given; the fairies' wings have 3 frames or more;
// - the thought bubbles, the counts, the selection mark and the route and upgrade effects are there.
// Each problem is a line naming the file and the animation or key.

#include <cstddef>
#include <string>
#include <vector>

struct CharacterSetRow {
    enum class Kind { Walker, Heroine, Fairy, Other };
    std::string file; // the list file as the game names it
    Kind kind;
    std::vector<std::string> names;                   // names the game plays
    std::vector<std::pair<std::string, size_t>> least; // names and the key frames they need at least
    std::vector<std::pair<std::string, size_t>> exact; // names and the key frames they need exactly
    std::vector<std::string> bones;                   // bones the game looks up by name (none the root)
    size_t goodsFrames = 0;                           // the goods bone's frames: 0 no goods bone, 47 the gardener's own
    std::string wings;                                // the fairy's wings file
};

// The game's 30 sets.
const std::vector<CharacterSetRow>& CharacterSetRows();

// Every set of the rows, found in the folders in their order.
std::vector<std::string> CheckCharacterSets(const std::vector<std::string>& folders, const std::vector<CharacterSetRow>& rows);
// The sets of the game, then the bubbles, counts, mark and effects.
std::vector<std::string> CheckCharacterContent(const std::vector<std::string>& folders);

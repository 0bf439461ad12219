/*
 * Checks game content for characters. Each CharacterSetRow names a list script, which a SetCheck
 * reads in this order: the skeleton's bones, the animation files named in "List", and the goods
 * placements in "ObjList". It then checks each animation's key frames and root path, the "1"/"2"
 * forms and the key counts the game needs, the goods bone's sprite sheet and the wings. SetCheck's
 * maps are shared between these steps: mFiles is filled before IsForm is used, and mKeys is filled
 * by CheckAnimation before CheckNames reads it. CheckCharacterContent adds the bubble sprites, the
 * selection mark, the route path and three particle effects.
 */
#include "CharacterContentCheck.h"

#include <cmath>
#include <map>
#include <set>

#include "ContentEngine.h"
#include "GameContentCheck.h"
#include "Render/PngDecoder.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"

namespace {

using Corvane::LuaObject;
using Corvane::LuaScript;
using Corvane::LuaStackGuard;
using Problems = std::vector<std::string>;
using Kind = CharacterSetRow::Kind;

// The test is size() > 49, so a name of exactly 49 characters passes.
constexpr size_t kMaxName = 49;
// A walker's "run" cycles end one cell to the right, "moveup" cycles one row down (+24) and
// "movedown" cycles one row up (-24).
constexpr float kCellWidth = 64.0f, kCellHeight = 24.0f;
// The goods pictures a goods bone must show: indices 0 to 21, in frames 1 to 22.
constexpr size_t kGoodsPictures = 22;
constexpr const char* kGoodsBone = "obj_right";

// Read from four numbers as left, top, right, bottom; Inked treats right and bottom as exclusive.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The frames of a sprite table as the engine cuts them: its "FramesList", else a grid over "SrcRect".
std::vector<Rect> FramesOf(const LuaObject& table)
{
    // Restores the Lua stack on return, so the GetByName lookups leave nothing on it.
    LuaStackGuard guard(table.GetState());
    std::vector<Rect> frames;
    float a, b, c, d;
    LuaObject animation = table.GetByName("Animation");
    LuaObject list = animation.GetByName("FramesList");
    if (list.IsTable()) {
        Corvane::ForEachListValue(list, [&](const LuaObject& entry) {
            if (entry.GetNumbers4(a, b, c, d))
                frames.push_back(Rect{int(a), int(b), int(c), int(d)});
        });
        return frames;
    }
    Rect area;
    if (table.GetByName("SrcRect").GetNumbers4(a, b, c, d))
        area = Rect{int(a), int(b), int(c), int(d)};
    auto number = [&](const char* key, int fallback) {
        LuaObject value = animation.GetByName(key);
        return value.IsNumber() ? int(value.GetNumber()) : fallback;
    };
    // Columns and rows are floored at 1 so the divisions cannot be by zero. For example, SrcRect
    // {0,0,88,16} with 11 columns and 2 rows gives 8 x 8 cells, and frame 12 is column 1, row 1:
    // {8,8,16,16}. NumFrames defaults to cols*rows and is capped there. A missing SrcRect leaves
    // the area at zero, so every frame has zero size.
    const int cols = std::max(1, number("FramesCols", 1)), rows = std::max(1, number("FramesRows", 1));
    const int count = number("NumFrames", cols * rows);
    const int w = (area.right - area.left) / cols, h = (area.bottom - area.top) / rows;
    for (int n = 0; n < std::min(count, cols * rows); ++n)
        frames.push_back(Rect{area.left + n % cols * w, area.top + n / cols * h, area.left + n % cols * w + w, area.top + n / cols * h + h});
    return frames;
}

// The image's pixels, decoded as the engine decodes them; empty when it is missing or broken.
Corvane::PngImage Picture(const std::string& name)
{
    Corvane::PngImage image;
    Corvane::FileData data;
    Corvane::FileSysManager* files = Corvane::FileSysManager::GetSingletonPtr();
    if (files && files->FindFileData(name, data))
        Corvane::DecodePng(reinterpret_cast<const uint8_t*>(data.GetData()), data.GetSize(), 8192, image);
    return image;
}

// True when any texel inside the rectangle, clipped to the image, has a nonzero top byte. An empty
// rectangle, an inverted one or one outside the image gives false.
bool Inked(const Corvane::PngImage& image, const Rect& r)
{
    for (int y = std::max(0, r.top); y < std::min(image.height, r.bottom); ++y)
        for (int x = std::max(0, r.left); x < std::min(image.width, r.right); ++x)
            if (image.texels[size_t(y) * size_t(image.width) + size_t(x)] >> 24)
                return true;
    return false;
}

// spriteFile and spriteTable stay empty unless the bone's "Sprite" holds two strings.
struct Bone {
    std::string name;
    std::string spriteFile, spriteTable;
};

// The skeleton's bones in load order, the root first.
std::vector<Bone> ReadBones(const LuaObject& table)
{
    std::vector<Bone> bones;
    // A generic lambda passed to itself for recursion, which yields a depth-first preorder: a bone
    // is pushed before its children. Every table value is tried as a child. Tables without a
    // string "Name", such as the "Sprite" pair, are skipped together with everything below them.
    auto visit = [&](auto&& self, const LuaObject& entry) -> void {
        LuaStackGuard guard(entry.GetState());
        LuaObject name = entry.GetByName("Name");
        if (!name.IsString())
            return;
        Bone bone{name.GetString(), "", ""};
        LuaObject sprite = entry.GetByName("Sprite");
        if (sprite.IsTable()) {
            LuaObject file = sprite.GetByIndex(1), table = sprite.GetByIndex(2);
            if (file.IsString() && table.IsString())
                bone.spriteFile = file.GetString(), bone.spriteTable = table.GetString();
        }
        bones.push_back(bone);
        Corvane::ForEachTableValue(entry, [&](const LuaObject& child) {
            if (child.IsTable())
                self(self, child);
        });
    };
    visit(visit, table);
    return bones;
}

// One SetCheck per row. Every problem it finds is prefixed with the row's list file.
class SetCheck {
public:
    SetCheck(const CharacterSetRow& row, Problems& problems) : mRow(row), mProblems(problems) {}

    void Run()
    {
        LuaScript script;
        script.LoadFile(mRow.file);
        LuaStackGuard guard(script.GetState());
        LuaObject skeletonFile = script.GetScriptGlobal("SkeletonFile"), skeletonTable = script.GetScriptGlobal("SkeletonTable");
        LuaObject list = script.GetScriptGlobal("List");
        if (!skeletonFile.IsString() || !skeletonTable.IsString() || !list.IsTable()) {
            Fail("needs \"SkeletonFile\", \"SkeletonTable\" and \"List\"");
            return;
        }
        // Must run before the animations are checked, because CheckAnimation walks mBones. A
        // missing skeleton leaves mBones empty, which skips every per-bone check.
        ReadSkeleton(skeletonFile.GetString(), skeletonTable.GetString());
        Corvane::ForEachTableValue(list, [&](const LuaObject& entry) {
            LuaStackGuard entryGuard(entry.GetState());
            LuaObject name = entry.GetByIndex(1), file = entry.GetByIndex(2);
            if (name.IsString() && file.IsString())
                mFiles[name.GetString()] = file.GetString();
        });
        ReadObjList(script.GetScriptGlobal("ObjList"));
        // mFiles is a sorted map, so the animations are checked in name order. "left" is checked
        // before "left2" to "left4" and before every "right" walk, which sets mShelf in time.
        for (const auto& [name, file] : mFiles)
            CheckAnimation(name, file);
        CheckNames();
        CheckGoods();
        if (!mRow.wings.empty())
            CheckWings();
    }

private:
    void Fail(const std::string& problem) { mProblems.push_back(mRow.file + ": " + problem); }

    void ReadSkeleton(const std::string& file, const std::string& table)
    {
        LuaScript script;
        script.LoadFile(file);
        LuaStackGuard guard(script.GetState());
        LuaObject top = script.GetScriptGlobal(table);
        if (!top.IsTable()) {
            Fail("no skeleton \"" + table + "\" in " + file);
            return;
        }
        mBones = ReadBones(top);
        for (const std::string& bone : mRow.bones) {
            bool found = false;
            // Starts at 1 because a required bone may not be the root itself.
            for (size_t b = 1; b < mBones.size(); ++b)
                found = found || mBones[b].name == bone;
            if (!found)
                Fail("the skeleton has no bone \"" + bone + "\" beside its root");
        }
    }

    void ReadObjList(const LuaObject& table)
    {
        Corvane::ForEachTableValue(table, [&](const LuaObject& entry) {
            LuaStackGuard guard(entry.GetState());
            LuaObject name = entry.GetByName("name");
            if (!name.IsString())
                return;
            // Creates the set even when no data entry qualifies, so the animation is then known to
            // place no goods.
            std::set<int>& ids = mPlaced[name.GetString()];
            Corvane::ForEachTableValue(entry.GetByName("data"), [&](const LuaObject& data) {
                LuaStackGuard dataGuard(data.GetState());
                LuaObject id = data.GetByName("id");
                // An id counts only when sX and sY are numbers too; it is rounded to the nearest
                // integer.
                if (id.IsNumber() && data.GetByName("sX").IsNumber() && data.GetByName("sY").IsNumber())
                    ids.insert(int(std::lround(id.GetNumber())));
            });
        });
    }

    // Where the root must stand at the last key, as an offset from the character's position (the position
    // less the root): a walker's cycles carry it a cell or a row, the heroine's walks to a shelf and back.
    std::pair<float, float> LastOffset(const std::string& name) const
    {
        if (mRow.kind == Kind::Walker) {
            // rfind(prefix, 0) == 0 is a prefix test, so "run1", "run2" and "moveup_rope" all
            // match.
            if (name.rfind("run", 0) == 0)
                return {kCellWidth, 0.0f};
            if (name.rfind("moveup", 0) == 0)
                return {0.0f, kCellHeight};
            if (name.rfind("movedown", 0) == 0)
                return {0.0f, -kCellHeight};
        } else if (mRow.kind == Kind::Heroine) {
            // A walk's carrying forms walk as it does.
            const std::set<std::string> away = {"left", "left2", "right3", "right4"}, back = {"right", "right2", "left3", "left4"};
            // Names in the walk sets stay as they are, even "left2", which IsForm would shorten to
            // "left". A form such as "left41" (with "left4" present) is traced to "left4" and ends
            // at +mShelf.
            const std::string walk = away.count(name) || back.count(name) || !IsForm(name) ? name : name.substr(0, name.size() - 1);
            if (away.count(walk))
                return {mShelf, 0.0f};
            if (back.count(walk))
                return {-mShelf, 0.0f};
        }
        return {0.0f, 0.0f};
    }

    void CheckAnimation(const std::string& name, const std::string& file)
    {
        const std::string where = "\"" + name + "\" (" + file + ")";
        if (name.size() > kMaxName)
            Fail(where + ": a name of more than 49 characters does not fit the saved record");
        LuaScript script;
        script.LoadFile(file);
        LuaStackGuard guard(script.GetState());
        std::vector<float> times;
        Corvane::ForEachListValue(script.GetScriptGlobal("TimeList"), [&](const LuaObject& t) {
            // A non-number becomes NaN. NaN is unequal to 0, so a NaN first time is reported as
            // not starting at 0.
            times.push_back(t.IsNumber() ? t.GetNumber() : NAN);
        });
        // Stores the TimeList length even when the list is too short; CheckNames compares it
        // against the game's key counts.
        mKeys[name] = times.size();
        if (times.size() < 2)
            Fail(where + ": " + std::to_string(times.size()) + " key frames; an animation needs 2 or more");
        else if (times[0] != 0.0f)
            Fail(where + ": its \"TimeList\" starts at " + std::to_string(times[0]) + ", not 0");
        for (size_t b = 0; b < mBones.size(); ++b) {
            std::vector<std::vector<float>> keys;
            // Each bone's keys are a global list named after the bone. A missing global gives zero
            // keys, which counts as a mismatch unless TimeList is empty too.
            Corvane::ForEachListValue(script.GetScriptGlobal(mBones[b].name), [&](const LuaObject& key) {
                std::vector<float> values;
                Corvane::ForEachListValue(key, [&](const LuaObject& v) { values.push_back(v.IsNumber() ? v.GetNumber() : NAN); });
                keys.push_back(values);
            });
            if (keys.size() != times.size()) {
                Fail(where + ": bone " + mBones[b].name + " has " + std::to_string(keys.size()) + " keys for " +
                     std::to_string(times.size()) + " key frames");
                continue;
            }
            for (size_t k = 0; k < keys.size(); ++k)
                if (keys[k].size() < 6 || !std::isfinite(keys[k][4]) || !std::isfinite(keys[k][5])) {
                    Fail(where + ": bone " + mBones[b].name + " key " + std::to_string(k) + " gives no scale");
                    break;
                }
            // The position checks below apply to the root only, reading values 0 and 1 of the
            // first and last key as x and y.
            if (b != 0 || keys.empty() || keys.front().size() < 2 || keys.back().size() < 2)
                continue;
            if (keys.front()[0] != 0.0f || keys.front()[1] != 0.0f)
                Fail(where + ": the root is off the character's position at key 0");
            // The heroine's shelf lies where "left" takes her (the names come in order: "left" first).
            if (mRow.kind == Kind::Heroine && name == "left") {
                // Without a "left" animation, mShelf stays 0 and the other away and back walks are
                // expected to end at offset 0.
                mShelf = keys.back()[0];
                if (!(mShelf > 0.0f))
                    Fail(where + ": the heroine's walk to the left shelf takes her nowhere to the left");
            }
            const auto [x, y] = LastOffset(name);
            // Each coordinate may differ from the expected offset by at most 0.001.
            if (std::fabs(keys.back()[0] - x) > 1e-3f || std::fabs(keys.back()[1] - y) > 1e-3f)
                Fail(where + ": the root ends at offset (" + std::to_string(keys.back()[0]) + ", " + std::to_string(keys.back()[1]) +
                     "), not (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        }
    }

    // A name made from another by a trailing "1" or "2" is that one's form.
    bool IsForm(const std::string& name) const
    {
        // For example, with "run" present, "run1" and "run2" are its forms. "idle1" is a base
        // name, not a form, unless "idle" exists.
        return name.size() > 1 && (name.back() == '1' || name.back() == '2') && mFiles.count(name.substr(0, name.size() - 1));
    }

    void CheckNames()
    {
        // Every base name needs both forms: "stand" alone yields two problems, one for "stand1"
        // and one for "stand2".
        for (const auto& [name, file] : mFiles)
            if (!IsForm(name))
                for (const char* form : {"1", "2"})
                    if (!mFiles.count(name + form))
                        Fail("\"" + name + "\" has no \"" + name + form + "\" form");
        for (const std::string& name : mRow.names)
            if (!mFiles.count(name))
                Fail("no animation \"" + name + "\", which the game plays");
        // Missing animations are skipped here because the loop above already reports them.
        for (const auto& [name, least] : mRow.least)
            if (mKeys.count(name) && mKeys[name] < least)
                Fail("\"" + name + "\" has " + std::to_string(mKeys[name]) + " key frames; the game needs " + std::to_string(least) + " or more");
        for (const auto& [name, exact] : mRow.exact)
            if (mKeys.count(name) && mKeys[name] != exact)
                Fail("\"" + name + "\" has " + std::to_string(mKeys[name]) + " key frames; the game needs exactly " + std::to_string(exact));
    }

    void CheckGoods()
    {
        const Bone* goods = nullptr;
        for (const Bone& bone : mBones)
            if (bone.name == kGoodsBone)
                goods = &bone;
        // A goodsFrames of 0 turns the goods check off (monster, thief).
        if (mRow.goodsFrames == 0)
            return;
        if (!goods || goods->spriteFile.empty()) {
            Fail("no goods bone \"obj_right\" with a picture");
            return;
        }
        LuaScript script;
        script.LoadFile(goods->spriteFile);
        LuaStackGuard guard(script.GetState());
        LuaObject sprite = script.GetScriptGlobal(goods->spriteTable);
        const std::vector<Rect> frames = FramesOf(sprite);
        LuaObject image = sprite.GetByName("Image");
        const Corvane::PngImage picture = Picture(image.IsString() ? image.GetString() : "");
        // A count of 23 means the shared goods sheet: at least 23 frames, frame 0 blank and frames
        // 1 to 22 inked. Any other count, such as the gardener's 47, means the bone's own sheet,
        // which must have exactly that many frames, and only its frame 0 is checked for ink.
        const bool own = mRow.goodsFrames != kGoodsPictures + 1;
        if (own ? frames.size() != mRow.goodsFrames : frames.size() < mRow.goodsFrames) {
            Fail("the goods bone has " + std::to_string(frames.size()) + " frames, not " + std::to_string(mRow.goodsFrames));
            return;
        }
        if (!picture.texels) {
            Fail("the goods bone's picture cannot be read");
            return;
        }
        // frames is non-empty here, because both branches of the count check require at least
        // goodsFrames frames, and goodsFrames is nonzero.
        if (Inked(picture, frames[0]))
            Fail("the goods bone's frame 0 is not empty: it shows while nothing is carried");
        for (size_t f = 1; f < (own ? frames.size() : mRow.goodsFrames); ++f)
            if (!own && !Inked(picture, frames[f]))
                Fail("the goods bone's frame " + std::to_string(f) + " shows nothing for goods index " + std::to_string(f - 1));
        // Goods placed by code need a place in every carrying animation for every goods frame.
        for (const auto& [name, file] : mFiles) {
            // Only forms, and every heroine animation, must place goods.
            if (!(IsForm(name) || mRow.kind == Kind::Heroine))
                continue;
            const std::set<int>& placed = mPlaced[name];
            // Runs over every frame of the sheet, including frames past 22. Only the first
            // unplaced frame of each animation is reported.
            for (size_t f = 1; f < frames.size(); ++f)
                if (!placed.count(int(f))) {
                    Fail("\"ObjList\" places no goods frame " + std::to_string(f) + " in \"" + name + "\" (scales given)");
                    break;
                }
        }
    }

    void CheckWings()
    {
        LuaScript script;
        script.LoadFile(mRow.wings);
        LuaStackGuard guard(script.GetState());
        LuaObject wings = script.GetScriptGlobal("Wings");
        if (!wings.IsTable() || FramesOf(wings).size() < 3)
            mProblems.push_back(mRow.wings + ": \"Wings\" needs a sprite table of 3 frames or more");
    }

    // A reference to the row, which must outlive the check; CheckCharacterSets keeps the row in
    // its vector while Run works on it.
    const CharacterSetRow& mRow;
    Problems& mProblems;
    std::vector<Bone> mBones;
    // Animation name to animation file, from "List".
    std::map<std::string, std::string> mFiles;
    // The number of TimeList entries of each animation checked.
    std::map<std::string, size_t> mKeys;
    // Animation name to the goods frame ids "ObjList" places with a scale.
    std::map<std::string, std::set<int>> mPlaced;
    // The x of the root at the last key of "left", set while that animation is checked.
    float mShelf = 0.0f;
};

} // namespace

// Built once, on the first call. Each row gives its fields positionally: file, kind, animation
// names, least key counts, exact key counts, required bones, goods frame count and wings file.
const std::vector<CharacterSetRow>& CharacterSetRows()
{
    static const std::vector<CharacterSetRow> all = [] {
        const std::vector<std::string> walking = {"stand", "run", "run1", "moveup_rope", "movedown_rope", "moveup_ladder",
                                                  "movedown_ladder", "moveup_rope1", "movedown_ladder1"};
        // Returns the shared walking set followed by the extra names.
        auto with = [&](std::vector<std::string> more) {
            std::vector<std::string> names = walking;
            names.insert(names.end(), more.begin(), more.end());
            return names;
        };
        const std::vector<std::string> customer = with({"walk_idle", "drope", "idle1", "turn1", "turn2", "turn3", "run2"});
        std::vector<CharacterSetRow> rows;
        for (const char* file : {"peasantlist.lua", "girllist.lua", "princelist.lua", "generallist.lua", "smellylist.lua",
                                 "musicianlist.lua", "fatBlist.lua", "princesslist.lua", "fatlist.lua", "countesslist.lua", "grandmalist.lua"})
            rows.push_back({file, Kind::Walker, customer, {}, {}, {}, kGoodsPictures + 1, ""});
        std::vector<std::string> sleeper = customer;
        sleeper.insert(sleeper.end(), {"extra", "sleep", "awake", "doesnt_awake"});
        rows.push_back({"sleeperlist.lua", Kind::Walker, sleeper, {}, {}, {}, kGoodsPictures + 1, ""});
        std::vector<std::string> professor = customer;
        professor.push_back("extra");
        rows.push_back({"professorlist.lua", Kind::Walker, professor, {}, {}, {}, kGoodsPictures + 1, ""});
        rows.push_back({"monsterlist.lua", Kind::Other, {"eat_monster"}, {{"eat_monster", 20}}, {}, {}, 0, ""});

        const std::vector<std::string> boy = with({"magic", "in_house1", "out_house", "idle1", "idle2", "idle3", "idle_p", "idle_p1", "run2"});
        for (const char* file : {"boy_normal_list.lua", "boy_miller_list.lua", "boy_juicer_list.lua", "boy_tomat_list.lua",
                                 "boy_baker_list.lua", "boy_sunflower_list.lua", "boy_packer_list.lua"})
            rows.push_back({file, Kind::Walker, boy, {}, {}, {}, kGoodsPictures + 1, ""});

        const std::vector<std::string> fairy = {"run", "run1", "run2", "magic", "in_fairy1", "out_fairy", "idle_fairy11", "idle_fairy12",
                                                "idle_fairy13", "idle_fairy21", "idle_fairy22", "idle_fairy23", "idle_fairy211"};
        rows.push_back({"fairy_normal_list.lua", Kind::Fairy, fairy, {}, {}, {"body"}, kGoodsPictures + 1, "fairy_normal_wings.lua"});
        // For each fairy kind: the exact key counts of "in_fairy1" and "out_fairy".
        const std::tuple<const char*, size_t, size_t> kinds[] = {
            {"roaster", 13, 10}, {"confectionery", 13, 15}, {"sandwich", 13, 14}, {"dough", 11, 10}, {"friedpotatoes", 11, 10}};
        for (const auto& [kind, in, out] : kinds)
            rows.push_back({std::string("fairy_") + kind + "_list.lua", Kind::Fairy, fairy, {}, {{"in_fairy1", in}, {"out_fairy", out}},
                            {"body"}, kGoodsPictures + 1, std::string("fairy_") + kind + "_wings.lua"});

        std::vector<std::string> gardener = with({"magic", "drip", "getwater", "setwater1", "idle_wat", "idle_st01", "idle_st02",
                                                  "idle_st03", "idle_st04"});
        std::vector<std::pair<std::string, size_t>> least = {{"drip", 10}, {"getwater", 5}, {"setwater1", 4}};
        // A harvest shows the crop from the key after the one at which it is taken, and then ends.
        const std::pair<const char*, size_t> crops[] = {{"carrot", 2}, {"tomato", 3}, {"sunflower", 3}, {"potatoes", 9}, {"wheat", 9}};
        for (const auto& [crop, take] : crops) {
            for (int yield = 1; yield <= 3; ++yield) {
                const std::string name = std::string(crop) + "0" + std::to_string(yield);
                gardener.push_back(name);
                // Each yield of a crop needs take + 2 keys (carrot 4, tomato 5, potatoes 11),
                // except "sunflower03", which needs 3.
                least.push_back({name, std::string(crop) == "sunflower" && yield == 3 ? 3 : take + 2});
            }
            // Adds the idle animations, such as "idle_carrot011" and "idle_carrot021".
            for (int n = 1; n <= 2; ++n)
                gardener.push_back(std::string("idle_") + crop + "0" + std::to_string(n) + "1");
        }
        // 47 is not 23, so the gardener's goods bone must carry its own sheet of exactly 47
        // frames.
        rows.push_back({"gardenerlist.lua", Kind::Walker, gardener, least, {}, {"hat01", "hat02"}, 47, ""});

        rows.push_back({"thieflist.lua", Kind::Walker,
                        with({"firstrun", "bush", "bush1", "tremble", "standshort", "stealing", "stealing1"}), {}, {}, {}, 0, ""});
        std::vector<std::string> heroine = {"left", "left2", "left3", "left4", "right", "right2", "right3", "right4", "drop", "red1", "red2"};
        for (int n = 0; n <= 9; ++n)
            heroine.push_back("idle" + std::to_string(n));
        // The heroine's skeleton must contain "obj_right" as a bone other than the root.
        rows.push_back({"wrennaanilist.lua", Kind::Heroine, heroine, {}, {}, {kGoodsBone}, kGoodsPictures + 1, ""});
        return rows;
    }();
    return all;
}

std::vector<std::string> CheckCharacterSets(const std::vector<std::string>& folders, const std::vector<CharacterSetRow>& rows)
{
    ContentEngine engine(folders);
    Problems problems;
    for (const CharacterSetRow& row : rows) {
        // A list file missing from the folders produces one problem and skips the set's checks.
        if (!engine.Has(row.file)) {
            problems.push_back(row.file + ": missing");
            continue;
        }
        SetCheck(row, problems).Run();
    }
    return problems;
}

std::vector<std::string> CheckCharacterContent(const std::vector<std::string>& folders)
{
    Problems problems = CheckCharacterSets(folders, CharacterSetRows());
    {
        // The braces end this engine and both scripts before CheckGameEffects runs with the same
        // folders.
        ContentEngine engine(folders);
        // The bubbles: every frame a meaning has (0 to 37); the counts 0 to 4.
        const std::pair<const char*, size_t> dreams[] = {{"CharDream", 38}, {"DreamNum", 5}, {"DreamNum1", 5}};
        LuaScript script;
        script.LoadFile("CharDream.lua");
        for (const auto& [table, frames] : dreams) {
            // One guard per table, so each lookup's stack use is undone before the next.
            LuaStackGuard guard(script.GetState());
            LuaObject sprite = script.GetScriptGlobal(table);
            if (!sprite.IsTable() || FramesOf(sprite).size() < frames)
                problems.push_back(std::string("CharDream.lua: \"") + table + "\" needs " + std::to_string(frames) + " frames");
        }
        const Corvane::PngImage mark = Picture("mark.png");
        // Either dimension too small fails: 80 x 40 is reported.
        if (mark.width < 78 || mark.height < 45)
            problems.push_back("mark.png: the selection mark needs 78 x 45 pixels or more");
        // The route effect follows a path of its first emitter's.
        LuaScript path;
        path.LoadFile("char_path.particle");
        LuaStackGuard guard(path.GetState());
        bool keyed = false;
        Corvane::ForEachTableValue(path.GetScriptGlobal("char_path"), [&](const LuaObject& emitter) {
            LuaStackGuard emitterGuard(emitter.GetState());
            LuaObject moveable = emitter.GetByName("Moveable");
            // Any one emitter whose "Moveable" holds a "List2" or "List3" table is enough.
            keyed = keyed || moveable.GetByName("List2").IsTable() || moveable.GetByName("List3").IsTable();
        });
        if (!keyed)
            problems.push_back("char_path.particle: \"char_path\" has no emitter with a key path (\"Moveable\")");
    }
    // All three effects end by themselves.
    const std::vector<GameEffectRow> effects = {
        {"char_path.particle", "char_path", 1}, {"char_endpath.particle", "char_endpath", 1}, {"UpgradeUpPersPS.particle", "UpgradeUpPersPS", 1}};
    Problems effectProblems = CheckGameEffects(folders, effects);
    problems.insert(problems.end(), effectProblems.begin(), effectProblems.end());
    return problems;
}

/*
 * Turns a character builder source into a CharacterSet in three passes. Read expands the file and
 * its includes once to gather the palette lines. It expands them again with each $name replaced by
 * its colour text, then hands every resulting line in order to Take. Take dispatches on the
 * command word: most commands fill a field of the set at once, while bone, more, sprite and frame
 * set the current bone, sprite and target list that the following drawing lines are appended to.
 * References that may point forward, such as an animation's motion and overlays, are checked only
 * by CheckWhole after the last line.
 */
#include "CharGen/CharacterSource.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>

#include "ToolKit/FileUtil.h"
#include "ToolKit/ToolError.h"

namespace Tools {

namespace {

// This is the depth of the file being expanded, 0 for the source itself. An include line in a file
// at depth 8 is refused, so a chain holds the source and eight nested files at most.
constexpr int kMaxIncludeDepth = 8;
// An animation's forms add one character to its name, and a name has 49 at most.
constexpr size_t kMaxAnimName = 48;
// These are the channel names that pose, overlay and anim options may set; any other key on those
// lines is refused.
const std::vector<std::string> kChannels = {"angle", "dx", "dy", "sx", "sy", "frame", "z", "flip"};
// Take stores lines of these commands as they are in the current target list.
const std::set<std::string> kDrawing = {"rect", "ellipse", "polygon", "line", "repeat", "picture", "text"};
// Names a bone or a table may not take: Lua's words, and the globals the written files hold themselves.
const std::set<std::string> kReserved = {"and", "break", "do", "else", "elseif", "end", "false", "for", "function", "if", "in",
    "local", "nil", "not", "or", "repeat", "return", "then", "true", "until", "while", "TimeList", "SkeletonFile", "SkeletonTable",
    "List", "ObjList", "Skeleton", "OffsetUp", "OffsetCenterHeadX", "OffsetCenterHeadY", "_G"};

// True for a non-empty name of letters, digits and _ that does not start with a digit: "arm_2"
// passes, while "2arm" and "left-arm" fail.
bool IsIdentifier(const std::string& name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

void CheckName(const SourceLine& line, const std::string& name, const char* what)
{
    // A name such as "end" or "List" passes the identifier test but is still refused by the
    // reserved list.
    if (!IsIdentifier(name) || kReserved.count(name))
        line.Fail(std::string(what) + " '" + name + "' must be a plain name (letters, digits, _) that no file of the set uses");
}

std::string Where(const SourceLine& line)
{
    // This text is kept in descriptions so that checks made after reading, in CheckWhole, can
    // still name the line.
    return line.File() + ":" + std::to_string(line.Number());
}

Point2 Pair(const SourceLine& line, const std::string& key, Point2 fallback)
{
    // An absent key gives the fallback unchanged. Any count other than two fails, so "joint=3" and
    // "joint=1,2,3" are both refused.
    if (!line.Has(key))
        return fallback;
    const std::vector<double> values = line.Numbers(key);
    if (values.size() != 2)
        line.Fail(key + " must be two numbers X,Y");
    return Point2{values[0], values[1]};
}

int WholeNumber(const SourceLine& line, double value, const char* what, int low, int high)
{
    // 2.5 fails because its floor is 2. Both bounds are included, so 64 passes against 1 to 64 and
    // 0 fails.
    if (value != std::floor(value) || value < low || value > high)
        line.Fail(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return int(value);
}

// The values of a per-key list: one for all keys or one per key.
void CheckKeyList(const SourceLine& line, const std::string& key, const std::vector<double>& values, size_t keys)
{
    // With 3 keys, 1 value or 3 values pass, and 2 values fail with "needs one value or one per
    // key (3), not 2".
    if (values.size() != 1 && values.size() != keys)
        line.Fail(key + " needs one value or one per key (" + std::to_string(keys) + "), not " + std::to_string(values.size()));
}

} // namespace

bool CharacterSource::IsDrawing(const std::string& command)
{
    // Take asks this before looking at any other command, so a drawing line never reaches the
    // command dispatch.
    return kDrawing.count(command) != 0;
}

std::string CharacterSource::Substitute(const std::string& text, const std::map<std::string, std::string>& palette,
                                        const std::string& path)
{
    std::string out;
    int line = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        // The count rises before the '$' test, so a missing name is reported with the number of
        // the line it sits on.
        if (text[i] == '\n')
            ++line;
        // Substitution works on the raw text before parsing, so a $name is replaced anywhere, even
        // inside quotes or after a #.
        if (text[i] != '$') {
            out += text[i];
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            ++end;
        // The name runs over letters, digits and _ after the '$'. With palette red=#ff0000,
        // "fill=$red x" becomes "fill=#ff0000 x".
        const std::string name = text.substr(i + 1, end - i - 1);
        auto found = palette.find(name);
        if (found == palette.end())
            throw ToolError(path + ":" + std::to_string(line) + ": no palette colour '" + name + "'");
        // Palette values passed the colour check and hold no newline, so the text keeps its line
        // count and later line numbers still match the file.
        out += found->second;
        // Stepping back one makes the loop's ++i land on the first character after the name.
        i = end - 1;
    }
    return out;
}

void CharacterSource::Expand(const std::string& path, const std::map<std::string, std::string>* palette, int depth,
                             std::vector<SourceLine>& out)
{
    std::string text = ReadWholeFile(path);
    if (palette)
        text = Substitute(text, *palette, path);
    // Lines other than include are appended in order, so the included lines take the include
    // line's place.
    for (SourceLine& line : ParseTextSource(text, path)) {
        if (line.Command() != "include") {
            out.push_back(std::move(line));
            continue;
        }
        // An include takes one word, the file name, and no options.
        line.AllowOnly({});
        line.AllowWords(1);
        if (depth >= kMaxIncludeDepth)
            line.Fail("includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " files");
        // The path is resolved against the including file's folder, not the working folder:
        // "parts/arm.txt" included from "src/girl.txt" reads "src/parts/arm.txt".
        const std::string included = (std::filesystem::path(path).parent_path() / line.Word(1, "a file")).string();
        try {
            Expand(included, palette, depth + 1, out);
        } catch (const ToolError& error) {
            // A file that cannot be read is named by the line that includes it.
            if (std::string(error.what()).rfind(included + ": cannot be read", 0) == 0)
                line.Fail(error.what());
            // Any other error already names its own file and line and passes up unchanged.
            throw;
        }
    }
}

CharacterSet CharacterSource::Read(const std::string& path)
{
    CharacterSet set;
    std::string stem = std::filesystem::path(path).stem().string();
    // The name is the file's stem in lower case, so "Bob_2.txt" gives "bob_2", and a stem such as
    // "girl-list" fails.
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (!IsIdentifier(stem))
        throw ToolError(path + ": the set's name must be letters, digits and _");
    set.name = stem;

    // First the palette, from every palette line of the source and its includes; then the lines with it.
    std::vector<SourceLine> raw;
    // This first pass runs without a palette, so $names are still in the text and only palette
    // lines are looked at.
    Expand(path, nullptr, 0, raw);
    std::map<std::string, std::string> palette;
    for (const SourceLine& line : raw) {
        if (line.Command() != "palette")
            continue;
        line.AllowWords(0);
        for (const auto& [name, colour] : line.Options()) {
            if (!IsIdentifier(name))
                line.Fail("a palette name must be letters, digits and _, not '" + name + "'");
            // The colour is parsed only to refuse a bad value on its own line. The text as
            // written, not the parsed Rgba, is what later replaces the $name, and a name given
            // again on a later line overrides the earlier one.
            line.Colour(name, Rgba{});
            palette[name] = colour;
        }
    }
    std::vector<SourceLine> lines;
    // The second pass reads every file again, so each include is read twice.
    Expand(path, &palette, 0, lines);

    // The reader writes straight into set through its reference, and set is returned only once
    // CheckWhole has passed.
    CharacterSource reader(set);
    for (const SourceLine& line : lines)
        reader.Take(line);
    reader.CheckWhole();
    return set;
}

void CharacterSource::Take(const SourceLine& line)
{
    const std::string& command = line.Command();
    // Drawing lines are stored whole, with their options unchecked here, in whichever list bone,
    // more, sprite or frame chose last.
    if (IsDrawing(command)) {
        if (!mTarget)
            line.Fail("'" + command + "' draws into the bone or sprite before it, and there is none");
        mTarget->push_back(line);
        return;
    }
    // frame is handled before the reset below because it only moves the target within the current
    // bone or sprite.
    if (command == "frame") {
        TakeFrame(line);
        return;
    }
    // Any other command ends the current bone or sprite, so a drawing line after, say, an offset
    // line fails. It also means no pointer into bones or sprites is kept past a command that may
    // grow, shrink or replace those vectors.
    mTarget = nullptr;
    mBone = nullptr;
    mSprite = nullptr;
    if (command == "palette") {
        // Read has already used the palette lines.
        return;
    } else if (command == "offset") {
        line.AllowOnly({"up", "head"});
        line.AllowWords(0);
        // Each option falls back to the value already set, so a later offset line changes only the
        // options it gives.
        mSet.offsetUp = line.Value("up", mSet.offsetUp, -200.0, 200.0);
        mSet.head = Pair(line, "head", mSet.head);
    } else if (command == "size") {
        line.AllowOnly({});
        line.AllowWords(1);
        mSet.size = line.NumberWord(1, "a size");
        if (mSet.size < 0.25 || mSet.size > 4.0)
            line.Fail("the size must lie between 0.25 and 4");
    } else if (command == "goodsicons") {
        line.AllowOnly({"file", "grid"});
        line.AllowWords(0);
        mSet.goodsFile = line.Text("file", "");
        // In effect grid is required: a missing grid gives 0,0, which WholeNumber refuses as below
        // 1.
        const Point2 grid = Pair(line, "grid", Point2{});
        if (mSet.goodsFile.empty())
            line.Fail("'goodsicons' needs file=NAME");
        mSet.goodsColumns = WholeNumber(line, grid.x, "the grid's columns", 1, 64);
        mSet.goodsRows = WholeNumber(line, grid.y, "the grid's rows", 1, 64);
    } else if (command == "hold") {
        line.AllowOnly({"at"});
        line.AllowWords(0);
        mSet.hold = Pair(line, "at", mSet.hold);
    } else if (command == "objlist") {
        line.AllowOnly({});
        line.AllowWords(1);
        // The word is both required and compared, so "objlist" alone fails as needing 'all'.
        if (line.Word(1, "'all'") != "all")
            line.Fail("'objlist' takes the word 'all'");
        mSet.allCarry = true;
    } else if (command == "bone") {
        TakeBone(line);
    } else if (command == "more") {
        line.AllowOnly({"frame"});
        line.AllowWords(1);
        // more reopens a declared bone so that its drawing continues. With frame=N the lines go to
        // that frame, which is created on first use.
        BoneDesc& bone = FindBone(line, line.Word(1, "a bone"));
        mBone = &bone;
        mTarget = &bone.common;
        if (line.Has("frame"))
            mTarget = &bone.frames[WholeNumber(line, line.Value("frame", 0.0), "the frame", 0, 255)];
    } else if (command == "drop") {
        line.AllowOnly({});
        line.AllowWords(1);
        const std::string name = line.Word(1, "a bone");
        const BoneDesc& bone = FindBone(line, name);
        if (bone.parent.empty())
            line.Fail("the root cannot be dropped");
        // The bone and everything hanging from it.
        std::set<std::string> gone = {name};
        // The set of names grows until a pass adds none, so descendants are found whatever their
        // order in bones. With body, arm under body and hand under arm, dropping arm removes arm
        // and hand.
        for (bool grew = true; grew;) {
            grew = false;
            for (const BoneDesc& other : mSet.bones)
                if (gone.count(other.parent) && gone.insert(other.name).second)
                    grew = true;
        }
        // erase_if keeps the remaining bones in their order.
        std::erase_if(mSet.bones, [&](const BoneDesc& other) { return gone.count(other.name) != 0; });
    } else if (command == "goods") {
        line.AllowOnly({"size"});
        line.AllowWords(1);
        BoneDesc& bone = FindBone(line, line.Word(1, "a bone"));
        // Value is read before the Has test, so a size outside 4 to 256 is reported as such, while
        // a missing size returns 0 and is then refused.
        bone.goodsSize = line.Value("size", 0.0, 4.0, 256.0);
        if (!line.Has("size"))
            line.Fail("'goods' needs size=S");
    } else if (command == "sprite") {
        TakeSprite(line);
    } else if (command == "motion") {
        TakeMotion(line);
    } else if (command == "pose") {
        TakePose(line);
    } else if (command == "overlay") {
        TakeOverlay(line);
    } else if (command == "anim") {
        TakeAnim(line);
    } else {
        line.Fail("unknown command '" + command + "'");
    }
}

BoneDesc& CharacterSource::FindBone(const SourceLine& line, const std::string& name)
{
    // The returned reference lets callers change the bone in place. An unknown name fails on the
    // line that named it.
    for (BoneDesc& bone : mSet.bones)
        if (bone.name == name)
            return bone;
    line.Fail("no bone '" + name + "'");
}

void CharacterSource::TakeBone(const SourceLine& line)
{
    line.AllowOnly({"parent", "joint", "z"});
    line.AllowWords(1);
    BoneDesc bone;
    bone.name = line.Word(1, "a name");
    CheckName(line, bone.name, "a bone");
    bone.parent = line.Text("parent", "");
    bone.joint = Pair(line, "joint", Point2{});
    bone.z = line.Value("z", 0.0, -1000.0, 1000.0);
    bone.where = Where(line);
    // A bone declared again replaces the earlier one in its place. It keeps its position in the
    // order but loses its drawing lines and goods size.
    auto same = std::find_if(mSet.bones.begin(), mSet.bones.end(), [&](const BoneDesc& other) { return other.name == bone.name; });
    if (bone.parent.empty()) {
        if (line.Has("joint") || line.Has("z"))
            line.Fail("the root takes no joint or z: it stands where the character stands");
        // When bones exist, a parentless bone is accepted only as a new declaration of the first
        // bone: given bones [body, arm], "bone body" passes and "bone hip" fails.
        if (!mSet.bones.empty() && same != mSet.bones.begin())
            line.Fail("a bone without parent is the root, and the set has one already");
    } else {
        // A bone with a parent cannot come first, which keeps the root at index 0.
        if (mSet.bones.empty())
            line.Fail("the first bone is the root: it has no parent");
        // The parent exists, and is not the bone itself or one hanging from it.
        for (std::string up = bone.parent; !up.empty();) {
            if (up == bone.name)
                line.Fail("bone '" + bone.name + "' would hang from itself");
            up = FindBone(line, up).parent;
        }
    }
    if (same != mSet.bones.end()) {
        *same = std::move(bone);
        mBone = &*same;
    } else {
        mSet.bones.push_back(std::move(bone));
        mBone = &mSet.bones.back();
    }
    // Drawing lines after this one go to the bone's common list until frame or another command
    // moves the target.
    mTarget = &mBone->common;
}

void CharacterSource::TakeSprite(const SourceLine& line)
{
    line.AllowOnly({"frames", "size", "file", "speed"});
    line.AllowWords(2);
    SpriteDesc sprite;
    sprite.table = line.Word(1, "a table name");
    CheckName(line, sprite.table, "a sprite table");
    // The optional second word may only be loop.
    if (line.WordCount() > 2) {
        if (line.Word(2, "") != "loop")
            line.Fail("'sprite' takes the word 'loop' after its name, not '" + line.Word(2, "") + "'");
        sprite.loop = true;
    }
    sprite.frames = WholeNumber(line, line.Value("frames", 1.0), "frames", 1, 256);
    const Point2 size = Pair(line, "size", Point2{});
    // In effect size is required: a missing size gives 0,0, which fails the 1 to 1024 check.
    sprite.width = WholeNumber(line, size.x, "the width", 1, 1024);
    sprite.height = WholeNumber(line, size.y, "the height", 1, 1024);
    sprite.speed = line.Value("speed", 0.0, 0.0, 1000.0);
    sprite.file = line.Text("file", "");
    // At least one character must come before ".lua", so "a.lua" passes and ".lua" fails.
    if (!sprite.file.empty() && (sprite.file.size() < 5 || sprite.file.substr(sprite.file.size() - 4) != ".lua"))
        line.Fail("file= names a .lua file");
    // A table name may appear once per file, so "fx" in the list file and "fx" in "extra.lua" are
    // both kept.
    for (const SpriteDesc& other : mSet.sprites)
        if (other.table == sprite.table && other.file == sprite.file)
            line.Fail("sprite table '" + sprite.table + "' is given twice");
    mSet.sprites.push_back(std::move(sprite));
    mSprite = &mSet.sprites.back();
    mTarget = &mSprite->common;
}

void CharacterSource::TakeFrame(const SourceLine& line)
{
    line.AllowOnly({});
    line.AllowWords(1);
    const double n = line.NumberWord(1, "a frame number");
    // Take leaves at most one of mSprite and mBone set. A frame line keeps them, so several frame
    // lines in a row switch between frames of the same bone or sprite. A sprite with frames=4
    // allows frames 0 to 3.
    if (mSprite) {
        mTarget = &mSprite->frameLines[WholeNumber(line, n, "the frame", 0, mSprite->frames - 1)];
    } else if (mBone) {
        // Only goods bones have frames made from their icons, so their drawn frames are refused.
        if (mBone->goodsSize > 0.0)
            line.Fail("the frames of a goods bone are the goods icons");
        mTarget = &mBone->frames[WholeNumber(line, n, "the frame", 0, 255)];
    } else {
        line.Fail("'frame' chooses a frame of the bone or sprite before it, and there is none");
    }
}

std::map<std::string, std::vector<double>> CharacterSource::Channels(const SourceLine& line, const std::vector<std::string>& skip)
{
    std::map<std::string, std::vector<double>> channels;
    // Every option not in skip must be a channel name. The values are kept as given, and the
    // caller checks their count.
    for (const auto& [key, text] : line.Options()) {
        if (std::find(skip.begin(), skip.end(), key) != skip.end())
            continue;
        if (std::find(kChannels.begin(), kChannels.end(), key) == kChannels.end())
            line.Fail("'" + line.Command() + "' has no channel '" + key + "'");
        channels[key] = line.Numbers(key);
    }
    return channels;
}

void CharacterSource::TakeMotion(const SourceLine& line)
{
    line.AllowOnly({"times", "move", "rootx", "rooty", "size"});
    line.AllowWords(1);
    MotionDesc motion;
    motion.name = line.Word(1, "a name");
    motion.where = Where(line);
    motion.times = line.Numbers("times");
    // times=0,0.25,0.25 gives three keys. times=0.1,0.2 fails on the first key, and times=0,0
    // fails on the second.
    if (motion.times.size() < 2)
        line.Fail("a motion needs times= with two keys or more");
    if (motion.times[0] != 0.0)
        line.Fail("the first key's time must be 0");
    for (size_t k = 1; k < motion.times.size(); ++k)
        if (!(motion.times[k] > 0.0))
            line.Fail("every key after the first needs a time above 0");
    if (motion.times.size() > 0xFFFF)
        line.Fail("a motion has 65535 keys at most");
    motion.move = Pair(line, "move", Point2{});
    motion.rootX = line.Numbers("rootx");
    motion.rootY = line.Numbers("rooty");
    motion.size = line.Numbers("size");
    // Numbers gives an empty list for an absent option, so only the lists that are given are
    // checked against the key count.
    for (const char* key : {"rootx", "rooty", "size"})
        if (line.Has(key))
            CheckKeyList(line, key, line.Numbers(key), motion.times.size());
    // A motion declared again replaces the old one whole, poses included, so pose lines count only
    // after their motion's last declaration.
    mSet.motions[motion.name] = std::move(motion);
}

void CharacterSource::TakePose(const SourceLine& line)
{
    line.AllowWords(2);
    // The motion must come on an earlier line, since its key count sizes each channel's list. The
    // second word names the bone.
    auto found = mSet.motions.find(line.Word(1, "a motion"));
    if (found == mSet.motions.end())
        line.Fail("no motion '" + line.Word(1, "a motion") + "'");
    MotionDesc& motion = found->second;
    const std::string bone = line.Word(2, "a bone");
    // All options must be channels, checked by Channels rather than AllowOnly.
    for (auto& [channel, values] : Channels(line, {})) {
        CheckKeyList(line, channel, values, motion.times.size());
        // A later pose line for the same motion and bone replaces only the channels it gives.
        motion.poses[bone][channel] = std::move(values);
    }
}

void CharacterSource::TakeOverlay(const SourceLine& line)
{
    line.AllowWords(2);
    // The first line naming an overlay creates it, and later lines add or replace single values
    // per bone and channel.
    OverlayDesc& overlay = mSet.overlays[line.Word(1, "a name")];
    overlay.name = line.Word(1, "a name");
    const std::string bone = line.Word(2, "a bone");
    for (auto& [channel, values] : Channels(line, {})) {
        if (values.size() != 1)
            line.Fail("an overlay's " + channel + " is one value");
        overlay.values[bone][channel] = values[0];
    }
}

void CharacterSource::TakeAnim(const SourceLine& line)
{
    AnimDesc anim;
    anim.name = line.Word(1, "a name");
    anim.where = Where(line);
    if (anim.name.size() > kMaxAnimName || !IsIdentifier(anim.name))
        line.Fail("an animation's name is letters, digits and _, 48 at most (its forms add one)");
    // Words after the name may come in any order and may repeat.
    for (size_t i = 2; i < line.WordCount(); ++i) {
        const std::string& word = line.Word(i, "");
        if (word == "mirror")
            anim.mirror = true;
        else if (word == "carry")
            anim.carry = true;
        else
            line.Fail("'anim' takes the words mirror and carry, not '" + word + "'");
    }
    anim.motion = line.Text("motion", "");
    if (anim.motion.empty())
        line.Fail("'anim' needs motion=NAME");
    // Without keys= the field stays 0.
    if (line.Has("keys"))
        anim.keys = size_t(WholeNumber(line, line.Value("keys", 0.0), "keys", 2, 0xFFFF));
    // overlay=carry+wave gives the list carry, wave in the written order.
    for (std::string rest = line.Text("overlay", ""); !rest.empty();) {
        const size_t plus = rest.find('+');
        anim.overlays.push_back(rest.substr(0, plus));
        rest = plus == std::string::npos ? "" : rest.substr(plus + 1);
    }
    for (const auto& [key, text] : line.Options()) {
        if (key == "motion" || key == "keys" || key == "overlay")
            continue;
        // Every other option must be BONE.CHANNEL: "arm.angle=10,20" stores {10, 20} under
        // own["arm"]["angle"], while "angle=10" and "arm.spin=1" fail.
        const size_t dot = key.find('.');
        const std::string channel = dot == std::string::npos ? "" : key.substr(dot + 1);
        if (dot == std::string::npos || std::find(kChannels.begin(), kChannels.end(), channel) == kChannels.end())
            line.Fail("'anim' has no option '" + key + "' (a bone's channel is written BONE.CHANNEL=values)");
        anim.own[key.substr(0, dot)][channel] = line.Numbers(key);
    }
    // An animation named like a form of another takes that form's place ("bush1" beside "bush"); any other
    // name made twice is a mistake.
    for (AnimDesc& other : mSet.anims)
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                // The values 0, 1 and 2 of a and b give the base name and its forms 1 and 2 on
                // each side. With "bush" already read, a new "bush1" meets a=0, b=1 and marks
                // bush's form 1 as replaced. Read the other way round, "bush" after "bush1" meets
                // a=1, b=0 and marks its own form 1. Equal base names, or equal forms on both
                // sides, fail.
                const std::string mine = anim.name + (a ? std::to_string(a) : ""), theirs = other.name + (b ? std::to_string(b) : "");
                // A form already taken over is skipped, so a second "bush1" passes bush but then
                // fails against the first "bush1".
                if (mine != theirs || other.replaced.count(b) || anim.replaced.count(a))
                    continue;
                if (a == 0 && b > 0)
                    other.replaced.insert(b);
                else if (b == 0 && a > 0)
                    anim.replaced.insert(a);
                else
                    line.Fail("animation '" + mine + "' is made twice (by " + other.where + ")");
            }
    mSet.anims.push_back(std::move(anim));
}

void CharacterSource::CheckWhole() const
{
    // Mistakes of the whole set name the set. The others use the where text kept from their line.
    const std::string file = mSet.name + ": ";
    if (mSet.bones.empty())
        throw ToolError(file + "the set has no bones");
    // Motions and overlays are looked up here, after the last line, so an anim may come before the
    // motion or overlay it uses.
    for (const AnimDesc& anim : mSet.anims) {
        if (!mSet.motions.count(anim.motion))
            throw ToolError(anim.where + ": no motion '" + anim.motion + "'");
        for (const std::string& overlay : anim.overlays)
            if (!mSet.overlays.count(overlay))
                throw ToolError(anim.where + ": no overlay '" + overlay + "'");
    }
    // GoodsIcons stays 0 until a goodsicons line sets both grid sizes, each at least 1.
    for (const BoneDesc& bone : mSet.bones)
        if (bone.goodsSize > 0.0 && mSet.GoodsIcons() == 0)
            throw ToolError(bone.where + ": the goods bone needs 'goodsicons' to find the icons");
    if (mSet.anims.empty())
        throw ToolError(file + "the set has no animations");
}

} // namespace Tools

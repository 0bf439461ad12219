/*
 * Builds the token tables from two line lists, reading the catalogue first because the legend's
 * tile lines are resolved against catalogue names. Each legend line binds a token to a catalogue
 * tile, to code 0 through "none", to a place in the season band, or to an object code. Every
 * binding is kept in both directions and duplicates are rejected, so TileCode and TileToken, and
 * ObjectCode and ObjectToken, undo one another. A code with no token prints as "@N", and RawCode
 * reads it back.
 */
#include "LevelTool/TileLegend.h"

#include <charconv>

#include "Game/FieldGrid.h"
#include "ToolKit/ToolError.h"

namespace {

// A season band is five consecutive tile codes starting at FieldGrid::SeasonBandStart(backdrop),
// so a band has the places 0 to 4.
constexpr uint8_t kBandLength = 5;

// A token must be one word that cannot be taken for a raw code, a comment or an option.
bool UsableToken(const std::string& token)
{
    // A leading @ would read as a raw code, and # or " anywhere is refused. = is refused only from
    // the second character on, because the search starts at index 1.
    return !token.empty() && token[0] != '@' && token.find_first_of("#\"") == std::string::npos &&
           token.find('=', 1) == std::string::npos;
}

} // namespace

TileLegend::TileLegend(const std::string& legendPath, const std::string& cataloguePath)
{
    // Both files are read into lines first; all checking happens in Read.
    Read(Tools::ReadTextSource(legendPath), Tools::ReadTextSource(cataloguePath));
}

TileLegend::TileLegend(const std::vector<Tools::SourceLine>& legend, const std::vector<Tools::SourceLine>& catalogue)
{
    Read(legend, catalogue);
}

void TileLegend::Read(const std::vector<Tools::SourceLine>& legend, const std::vector<Tools::SourceLine>& catalogue)
{
    for (const Tools::SourceLine& line : catalogue) {
        double number = 0.0;
        // The code must be a whole number from 1 to 224 (16 x 14). The comparison with
        // uint16_t(number) rejects fractions such as "3.5".
        if (!Tools::ParseNumber(line.Command(), number) || number < 1 || number > kLastTileCode ||
            number != uint16_t(number))
            line.Fail("a tile code must be a number from 1 to " + std::to_string(kLastTileCode) + ", not '" +
                      line.Command() + "'");
        const std::string& name = line.Word(1, "a name");
        // A name may be listed only once. If two names share a code, the later one overwrites the
        // code's entry in mTileNames.
        if (!mCatalogue.emplace(name, uint16_t(number)).second)
            line.Fail("the name " + name + " is listed twice");
        mTileNames[uint16_t(number)] = name;
    }

    for (const Tools::SourceLine& line : legend) {
        const std::string& kind = line.Command();
        const std::string& token = line.Word(1, "a token");
        if (!UsableToken(token))
            line.Fail("'" + token + "' cannot be a token: it must not begin with @ nor hold #, \" or =");
        // The season form carries one more word than the plain form. The wider allowance is
        // checked before the name is known, and the narrower one is checked once the name is not
        // "season".
        if (kind == "tile") {
            line.AllowWords(3);
            const std::string& name = line.Word(2, "a tile name, 'none' or 'season'");
            // Tile tokens and season tokens share one space, so a token never stands for both a
            // tile and a band place.
            if (mTiles.count(token) || mSeason.count(token))
                line.Fail("the tile token '" + token + "' is given twice");
            if (name == "season") {
                const double place = line.NumberWord(3, "the floor's place in the season band");
                // The place must be a whole number 0 to 4: "2" passes, while "5" and "1.5" fail.
                // Each place takes one token.
                if (place < 0 || place >= kBandLength || place != uint8_t(place))
                    line.Fail("the season band has the places 0 to 4");
                if (!mSeasonTokens.emplace(uint8_t(place), token).second)
                    line.Fail("the season place " + line.Word(3, "") + " has a token already");
                mSeason[token] = uint8_t(place);
                continue;
            }
            line.AllowWords(2);
            uint16_t code = 0;
            // "none" binds code 0 without consulting the catalogue.
            if (name != "none") {
                auto found = mCatalogue.find(name);
                if (found == mCatalogue.end())
                    line.Fail("the tile catalogue has no tile named " + name);
                code = found->second;
            }
            // One token per tile code. A second line for the same code fails, and the message
            // quotes the token given first.
            if (!mTileTokens.emplace(code, token).second)
                line.Fail(name + " has a token already: '" + mTileTokens[code] + "'");
            mTiles[token] = code;
        } else if (kind == "object") {
            // Object codes may be any 16-bit number; they are not checked against any catalogue.
            const double code = line.NumberWord(2, "an object code");
            if (code < 0 || code > 0xFFFF || code != uint16_t(code))
                line.Fail("an object code must be a number from 0 to 65535");
            if (mObjects.count(token))
                line.Fail("the object token '" + token + "' is given twice");
            if (!mObjectTokens.emplace(uint16_t(code), token).second)
                line.Fail("the object code " + line.Word(2, "") + " has a token already");
            mObjects[token] = uint16_t(code);
        } else {
            line.Fail("a legend line is 'tile TOKEN NAME', 'tile TOKEN season N' or 'object TOKEN CODE'");
        }
    }
    // Tiles of every season band must not have tokens of their own: a level of that season would write
    // them with its band's token, and the two spellings would not come back the same.
    for (uint8_t backdrop = 0; backdrop < 4; ++backdrop)
        for (uint16_t place = 0; place < kBandLength && !mSeason.empty(); ++place) {
            // The check runs only when the legend defines season tokens, since the loop stops at
            // once when mSeason is empty. For each of the four backdrops it covers
            // SeasonBandStart(backdrop) to that value plus 4.
            const uint16_t code = uint16_t(FieldGrid::SeasonBandStart(backdrop) + place);
            if (mTileTokens.count(code))
                throw Tools::ToolError("the legend gives the season floor " + mTileNames[code] +
                                       " a token of its own; season floors are written by their place in the band");
        }
}

std::string TileLegend::TileCodeFault(uint16_t code)
{
    // Codes 0 through 224 pass, 0 among them.
    if (code <= kLastTileCode)
        return "";
    return "tile code " + std::to_string(code) + " has no picture; the field pictures hold the tiles 1 to " +
           std::to_string(kLastTileCode);
}

bool TileLegend::RawCode(const std::string& token, uint16_t& code)
{
    // Only "@" followed by decimal digits and nothing else is accepted. "@300" gives 300, while
    // "@12x", "@-1", a bare "@" and "@70000" (above 0xFFFF) all return false.
    if (token.size() < 2 || token[0] != '@')
        return false;
    unsigned value = 0;
    auto [end, error] = std::from_chars(token.data() + 1, token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size() || value > 0xFFFF)
        return false;
    code = uint16_t(value);
    return true;
}

std::string TileLegend::Raw(uint16_t code)
{
    return "@" + std::to_string(code);
}

bool TileLegend::TileCode(const std::string& token, uint8_t backdrop, uint16_t& code) const
{
    // The raw form is tried first, so "@N" always means the number N whatever the legend says.
    if (RawCode(token, code))
        return true;
    if (auto season = mSeason.find(token); season != mSeason.end()) {
        // A backdrop above 3 is read as 0. A season token means its place within the band of the
        // level's backdrop, for example place 2 gives SeasonBandStart(b) + 2.
        code = uint16_t(FieldGrid::SeasonBandStart(backdrop <= 3 ? backdrop : 0) + season->second);
        return true;
    }
    auto found = mTiles.find(token);
    if (found == mTiles.end())
        return false;
    code = found->second;
    return true;
}

std::string TileLegend::TileToken(uint16_t code, uint8_t backdrop) const
{
    // A code inside this backdrop's band prints as its season token when that place has one. Any
    // other code, including a floor from another season's band, falls to its plain tile token or
    // to "@N".
    const uint16_t band = FieldGrid::SeasonBandStart(backdrop <= 3 ? backdrop : 0);
    if (code >= band && code < band + kBandLength)
        if (auto season = mSeasonTokens.find(uint8_t(code - band)); season != mSeasonTokens.end())
            return season->second;
    auto found = mTileTokens.find(code);
    return found != mTileTokens.end() ? found->second : Raw(code);
}

bool TileLegend::ObjectCode(const std::string& token, uint16_t& code) const
{
    // The same order as TileCode: a raw form first, then the legend.
    if (RawCode(token, code))
        return true;
    auto found = mObjects.find(token);
    if (found == mObjects.end())
        return false;
    code = found->second;
    return true;
}

std::string TileLegend::ObjectToken(uint16_t code) const
{
    auto found = mObjectTokens.find(code);
    return found != mObjectTokens.end() ? found->second : Raw(code);
}

std::string TileLegend::TileName(uint16_t code) const
{
    auto found = mTileNames.find(code);
    return found != mTileNames.end() ? found->second : "";
}

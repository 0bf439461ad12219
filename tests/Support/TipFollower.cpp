/*
 * Plays the tutorial by answering its tips. Act reads the tip on screen through ShownTip, waiting
 * briefly for one the tutorial has armed, and records and photographs it at first sight. It then
 * looks the tip's name up in the Replies table to choose an answer: clicking the note, an object
 * of a type, a named panel button, the sky, a rope sign or the storehouse flag, or a fixed
 * sequence of clicks. After answering it steps up to a second and remembers tips still showing.
 * Every click goes through the GameDriver the follower was built with.
 */
#include "TipFollower.h"

#include <algorithm>
#include <map>

#include "Entity/Entity.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityRope.h"
#include "Entity/EntityStorehouse.h"
#include "Game/EducationEvent.h"
#include "Game/EducationManager.h"
#include "Game/Education.h"
#include "Game/Level.h"
#include "GameDriver.h"
#include "Gui/GuiElement.h"
#include "Main.h"
#include "Pers/Pers.h"
#include "PlayByClicks.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"

namespace {

constexpr int kStorehouseWindow = 0;
constexpr int kGarden = 5;
constexpr int kStorehouse = 10;
constexpr int kWell = 14;
constexpr int kJuicer = 30;
// The two tabs of a page with two: the object's, the helper's.
constexpr float kFirstTabX = 94.0f, kWorkerTabX = 274.0f, kTabY = 655.0f;
// The sky over the field: no object stands there.
constexpr float kAwayX = 512.0f, kAwayY = 100.0f;
// How long an armed tip is waited for, in frames.
constexpr int kPendingFrames = 90;

// What a tip asks of the player.
enum class Ask { Note, Object, Element, Away, Rope, Storehouse, Shelves, Gardener, Juice, Wait };
// Fields an ask does not use keep their defaults; a tip missing from the table gets a Reply
// holding only its ask.
struct Reply {
    Ask ask;
    int type = 0;          // the object's type
    float lift = 0.0f;     // a garden's beds are its lower part: its page opens on a click above them
    const char* element = nullptr; // the panel's button
};

const std::map<std::string, Reply>& Replies()
{
    // Built once, on the first call; its keys are tip names as ShownTip returns them.
    static const std::map<std::string, Reply> answers = {
        {"Edu1Bed", {Ask::Object, kGarden, PlayByClicks::kAboveBeds}},
        {"Edu1Order", {Ask::Element, 0, 0.0f, "GARDEN_TASK1"}},
        {"Edu1Store", {Ask::Storehouse}},
        {"Edu1Shelves", {Ask::Shelves}},
        {"Edu2BuyBed", {Ask::Object, kGarden, PlayByClicks::kAboveBeds}},
        {"Edu2Buy", {Ask::Element, 0, 0.0f, "TABGARDEN_BUY"}},
        {"Edu2Click", {Ask::Object, kGarden, PlayByClicks::kAboveBeds}},
        {"Edu2Order", {Ask::Element, 0, 0.0f, "GARDEN_TASK1"}},
        {"Edu2Earn", {Ask::Wait}},
        {"Edu2Wait", {Ask::Wait}},
        {"Edu2Gardener", {Ask::Gardener}},
        {"Edu2Away", {Ask::Away}},
        {"Edu2Well", {Ask::Object, kWell}},
        {"Edu2Draw", {Ask::Element, 0, 0.0f, "WAT_TASK1"}},
        {"Edu2Water", {Ask::Element, 0, 0.0f, "WAT_TASK1"}},
        {"Edu3Rope", {Ask::Rope}},
        {"Edu3BuyRope", {Ask::Element, 0, 0.0f, "TABROPE_BUY"}},
        {"Edu4Juicer", {Ask::Object, kJuicer}},
        {"Edu4Buy", {Ask::Element, 0, 0.0f, "TABBUILDING_BUY"}},
        {"Edu4Order", {Ask::Juice}},
        {"Edu21Market", {Ask::Note}},
        {"Edu21Page", {Ask::Element, 0, 0.0f, "TitleStorehouse"}},
    };
    return answers;
}

HintManager* Hints(GameDriver& game)
{
    return game.GetMain() ? game.GetMain()->GetHintManager() : nullptr;
}

Entity* ObjectOfType(int type)
{
    Level* level = Level::GetSingletonPtr();
    return level ? level->GetEntityManager()->GetByType(uint8_t(type)) : nullptr;
}

} // namespace

std::string TipFollower::ShownTip() const
{
    GameDriver& game = mGame;
    Main* main = game.GetMain();
    EducationManager* tutorial = main ? main->GetEducationManager() : nullptr;
    HintManager* hints = Hints(game);
    // Empty unless the tutorial is on, its current event names a hint, and the hint manager shows
    // that very hint, so a tip armed but not yet drawn reads as empty.
    if (!tutorial || !tutorial->IsEnabled() || !tutorial->GetEducation() || !hints)
        return std::string();
    const EducationEvent* event = tutorial->GetEducation()->GetCurrentEvent();
    if (!event || event->hintName.empty() || !hints->IsCurrent(event->hintName))
        return std::string();
    return event->hintName;
}

void TipFollower::ClickNote(const std::string& tip)
{
    const HintItem* item = Hints(mGame) ? Hints(mGame)->GetByName(tip) : nullptr;
    if (!item)
        return;
    const Corvane::Rect r = item->GetClickRect();
    // The centre of the note's click area: a rect from 100 to 200 across and 50 to 90 down is
    // clicked at (150, 70).
    mGame.Click((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
    mGame.Step(2);
}

bool TipFollower::ClickObject(int type, float lift)
{
    Entity* object = ObjectOfType(type);
    // With no object of the type on the level, nothing is clicked and the tip counts as
    // unanswered.
    if (!object)
        return false;
    const Corvane::Vector2 at = PlayByClicks::Middle(object->GetHitRect(), lift);
    mGame.Click(at.x, at.y);
    mGame.Step(2);
    return true;
}

bool TipFollower::Press(const std::string& element)
{
    if (!mGame.FindElement(element))
        return false;
    mGame.ClickElement(element);
    mGame.Step(2);
    return true;
}

bool TipFollower::Act()
{
    // A tip armed but not yet shown is waited for a moment: its delay, and the hint's fade-in.
    EducationManager* tutorial = mGame.GetMain() ? mGame.GetMain()->GetEducationManager() : nullptr;
    // The wait happens only while nothing shows and the tutorial reports a pending event, for at
    // most kPendingFrames.
    if (ShownTip().empty() && tutorial && tutorial->IsEventPending())
        mGame.WaitUntil([this] { return !ShownTip().empty(); }, kPendingFrames);
    const std::string tip = ShownTip();
    if (tip.empty())
        return false;
    // First sight means differing from the last tip recorded, not from all of them: tips A, B,
    // then A again leave Seen as A, B, A, and A is photographed twice.
    const bool first = mSeen.empty() || mSeen.back() != tip;
    if (first) {
        mSeen.push_back(tip);
        // Once it has faded in.
        mGame.StepFor(0.6f);
        // The tip went during the fade-in wait. True counts as progress, and the next Act takes
        // whatever shows then.
        if (ShownTip() != tip)
            return true;
        if (!mPrefix.empty())
            mGame.Screenshot(mPrefix + tip);
        if (mNewTip)
            mNewTip(tip);
    }
    // Wait tips and failed answers end here with false, before any waiting.
    if (!Answer(tip))
        return false;
    // Answered, the tip goes within a second.
    for (int k = 0; k < 10 && ShownTip() == tip; ++k)
        mGame.StepFor(0.1f);
    // Each lingering tip is listed once, however many turns it stays.
    if (ShownTip() == tip && std::find(mLingered.begin(), mLingered.end(), tip) == mLingered.end())
        mLingered.push_back(tip);
    return true;
}

bool TipFollower::Answer(const std::string& tip)
{
    const HintItem* item = Hints(mGame)->GetByName(tip);
    const auto found = Replies().find(tip);
    // A tip the table does not know is a note when it takes clicks, else something to wait for.
    const Reply answer = found != Replies().end() ? found->second
                            : Reply{item && item->GetClickable() ? Ask::Note : Ask::Wait};
    switch (answer.ask) {
    case Ask::Note:
        ClickNote(tip);
        return true;
    case Ask::Object:
        return ClickObject(answer.type, answer.lift);
    case Ask::Element:
        return Press(answer.element);
    case Ask::Away:
        mGame.Click(kAwayX, kAwayY);
        mGame.Step(2);
        return true;
    case Ask::Rope: {
        auto* rope = dynamic_cast<EntityRope*>(ObjectOfType(EntityRope::kType));
        if (!rope || rope->GetTables().empty())
            return false;
        const EntityRope::RopeTable& sign = rope->GetTables()[0];
        // The click lands eight units right of and below the first sign's x and y.
        mGame.Click(sign.x + 8.0f, sign.y + 8.0f);
        mGame.Step(2);
        return true;
    }
    case Ask::Storehouse: {
        auto* store = dynamic_cast<EntityStorehouse*>(ObjectOfType(kStorehouse));
        if (!store)
            return false;
        const Corvane::Rect& flag = store->GetFlagRect();
        mGame.Click((flag.left + flag.right) / 2.0f, (flag.top + flag.bottom) / 2.0f);
        // The flag's centre is clicked. Success is WaitForWindow reporting the storehouse window,
        // with 60 as its limit.
        return mGame.WaitForWindow(kStorehouseWindow, 60);
    }
    case Ask::Shelves:
        // "Click here, then put the carrot on the shop's shelves with +1 and OK."
        ClickNote(tip);
        mGame.StepFor(0.3f);
        // The two presses' results are ignored; success is judged only by the window closing.
        Press("1_one");
        Press("StoreShop_OK");
        return mGame.WaitForWindow(GameDriver::kNoWindow, 60);
    case Ask::Gardener:
        // "Hire the gardener" on the garden's second tab.
        if (Press("CHAR_BUY"))
            return true;
        if (!ClickObject(kGarden, PlayByClicks::kAboveBeds))
            return false;
        mGame.Click(kWorkerTabX, kTabY);
        mGame.Step(2);
        return Press("CHAR_BUY");
    case Ask::Juice: {
        // "Hire the boy on the Worker tab, then order juice."
        Entity* juicer = ObjectOfType(kJuicer);
        if (!juicer || !ClickObject(kJuicer, 0.0f))
            return false;
        // Hiring happens only when the juicer has a character that is not active, and the first
        // tab is clicked back before the order button is pressed.
        if (juicer->GetPers() && !juicer->GetPers()->IsActive()) {
            mGame.Click(kWorkerTabX, kTabY);
            mGame.Step(2);
            Press("CHAR_BUY");
            mGame.Click(kFirstTabX, kTabY);
            mGame.Step(2);
        }
        return Press("BUILDING_TASK1");
    }
    case Ask::Wait:
        // A tip that asks to wait is left to the game: nothing is done, and Act reports false.
        return false;
    }
    return false;
}

#pragma once
// Plays the level in play to its goals as a plain player would, through the driver's clicks only: buys the
// gardens and buildings the goals need and their helpers, keeps each garden's queue filled with the crops
// the goals (or the buildings making what the goals ask for, down their chains) still need, keeps a pail
// ordered at the well, buys a rope column for sale by its signboard, buys what the level sells through
// the storehouse window when a building needs it, and moves the goods the goals ask for onto the shop's
// shelves through the same window; the customers buy on their own. A thief out of his bush is caught at
// once and his bag clicked; a customer who stops on his way is clicked on. It reads the game's state to decide, and writes none.
// A level with a schedule written for it (LevelSchedule.h) has its orders, steps and shelves decided by the
// schedule instead of by the rules below; the rest of the play (thieves, bags, customers, rewards, the tips'
// hook, the stall check, the stage times) is the same for every level.
//
// A level that stops moving is a failure with evidence: when no goal unit, no product of a building and no
// money change for the stall time, play stops, a screenshot is saved and the report lists every character and task queue.
// So is a level that leaves play: a click aimed at something on the field is never made through the top
// bar, the panel, a window or a tutorial note (with PlayerClicks::sTargetTakesTheClick, as the campaign
// plays, only where that thing itself takes it), and should the level still stand paused under a window
// the player did not open (the game menu, say) or give way to another screen, play stops at once, before
// any further click, and the test fails with the screen, the window, the last click and what took it, a
// screenshot and the same report.
// Money paid out is no progress, nor money earned in a level whose goals ask for none (surplus crops sold
// while the building a goal waits for has stopped).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "LevelSchedule.h"
#include "PlayerClicks.h"

class Entity;
class EntityBuilding;
class GameDriver;

// What the shop grows next while its full shelves hold the sales back.
enum class ShopStep { kNone, kLeftBox, kRightBox, kShop };

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(GameDriver& game) : mGame(game), mClicks(game), mSchedule(mClicks) {}

    // A building feeding a chain's end with more work left than the end is upgraded before it (a test
    // switches it off to show what it brings).
    static bool sFeederFirst;
    // Goods bought in the storehouse window stay there while other goods can make room.
    static bool sKeepBought;
    // On a level whose money its buildings make, the storehouse is made larger and crops are ordered only
    // while it keeps a place for each building's product.
    static bool sMoneyRoom;
    // The shop's shelf boxes and then its level are bought while its full shelves hold many crop sales back,
    // or on a level that asks for money, goods for sale waiting in the storehouse.
    static bool sShopUpgrades;
    // On a level whose buildings make its money, the money product stored beyond what the goods goals
    // take goes to the shelves.
    static bool sMoneySold;
    // Pails are kept waiting at a well that waters many gardens, one a crop that will want one.
    static bool sPailsAhead;
    // A unit of an input on its way starts one order: a building does not order while the units coming
    // are all waited for by other buildings' orders.
    static bool sOneOrderAUnit;
    // The helper of a chain's end that can rise no further upgraded as the building would be.
    static bool sEndHelperFirst;
    // A full storehouse keeps the inputs a waiting order starts with at a building one of whose inputs is
    // bought, not only at a chain's end.
    static bool sKeepStartedInputs;
    // On a level whose buildings make its money, the money product's order that its stored inputs wait on
    // and the purse cannot pay is kept back from other spending, and the goods made before it are sold for it;
    // and once a level stands still, a fairy's waiting order keeps its two bought inputs in a full storehouse.
    static bool sMoneyEndFirst;
    // On a level that asks for money, a needed building's next step is bought as soon as the money pays it
    // beside the water, not beside the reserve kept for every order.
    static bool sMoneyStepsEarly;
    // On a level whose buildings make its money, one round of the money product's chain (its stages with no
    // order waiting) is kept back from the orders of a chain apart from it and the goods bought for them.
    static bool sMoneyChainFirst;
    // On a level whose buildings make its money, the helpers of the money product's chain are upgraded
    // beside the water and one round of that chain's orders, not beside the reserve of every order.
    static bool sMoneyChainHelpers;
    // A crop the gardens grow is bought in the storehouse window only out of a purse it is small change to.
    static bool sCropsGrownNotBought;
    // On a level whose buildings make its money, an order of the money product's chain is placed only while
    // the money product it leads to can be sold before the silver time, and the chain's goods that no such
    // order takes any more go to the shelves.
    static bool sSoldInTime;
    // On a level that asks for money, a garden's own next level is not bought: it only holds one order more
    // in the garden's queue, which the player fills again at every look (its gardener is still upgraded).
    static bool sMoneyGardensStay;
    // On a level that asks for money, a full storehouse still keeps the inputs that an order waiting at the
    // end of a goods goal's chain starts with.
    static bool sMoneyKeepsGoalInputs;
    // On a level whose crops pay its money, the order a goods goal's chain end waits for while its inputs
    // come is kept back from the crops grown to sell and from the orders before it.
    static bool sEndBeforeSaleCrops;
    // On a level that asks for money, a building's early step leaves the order of each goods goal's chain
    // end that has none waiting.
    static bool sEarlyStepsLeaveEnds;
    // On a level of chains that asks for no money, whose storehouse holds three places, grows no more and
    // serves more buildings than that, and whose opening purse pays less than two rounds of their orders, a
    // crop no goal asks for is grown for the orders waiting (one unit on its way beyond what they take), and
    // not with the money the order at a chain's end waits for.
    static bool sCropsForOrders;
    // On such a level, a needed building's next step is bought as soon as the money pays it beside the water
    // and the orders of the chains' ends with none waiting, not beside the reserve kept for every order.
    static bool sSmallChainsStepsEarly;
    // On a level whose buildings make its money with a second chain of bought goods beside the first, the
    // well's larger pail is bought beside the water alone, not beside the reserve of every order.
    static bool sMoneyPailsEarly;
    // On a level whose buildings make its money and whose storehouse stays small, the goods bought in the
    // storehouse window for the orders are bought no further ahead than the next fetch of each building
    // that takes them.
    static bool sNextFetchOnly;
    // The money product's order kept back when its stored inputs wait on it is its whole order: its
    // longest with the goods bought for it.
    static bool sMoneyEndWhole;
    // On a level whose buildings make its money from a short purse, a building feeding the money product
    // holds one order waiting at most.
    static bool sFeederOneOrder;
    // On a level whose money goal alone is still open, nothing is ordered or bought in the last seconds
    // before its silver time: what it would make sells after it.
    static bool sNoLateOrders;
    // A level's own plan, the few choices a player makes on reading its briefing (which building's steps
    // he leaves), read beside the rules.
    static bool sLevelPlans;
    // A building's early step also leaves the next order of a goods goal's chain end that runs with none
    // waiting while its product is still short.
    static bool sStepsLeaveRunningEnds;
    // A crop that a building's waiting order takes, and that nothing brings, is sown even when the
    // storehouse's places are spoken for.
    static bool sCropForWaitingOrder;
    // Where the gardens grow for the shelves beside the stage that makes a level's money, the dearest goods
    // waiting in the storehouse take a free shelf place first.
    static bool sDearestShelvedFirst;
    // A thief out of his bush is caught (off: he is left to rob, as a player who never catches him).
    static bool sCatchThieves;
    // A level with a schedule written for it (LevelSchedule.h: which crop each garden grows, how far ahead
    // each building works, the steps in order, what the storehouse keeps) has its turns decided by the
    // schedule instead of by the rules above.
    static bool sLevelSchedules;
    // A level whose plan names its chain end (level 22's fries kitchen) is played as a careful player feeds
    // that end: its orders, its building steps in the plan's order, its shelves and its gardens, in place of
    // the rules above.
    static bool sFedEnds;
    // A chain end a level's plan names, and the choices its play makes (ScriptedPlayer.cpp).
    struct FedEnd;
    // The plan of the level in play that names its chain end (null: none, or sFedEnds off).
    static const FedEnd* FedEndInPlay();
    // On a level whose buildings make its money, the building neither makes goods for the money product
    // (or that product) nor takes any goods of its chain.
    static bool ApartFromMoneyChain(uint8_t type);
    // Every rule above, and the planner's count of a product at the door, switched back on: each test that
    // plays a level with some of them off puts them back so, whichever it turned off.
    static void SwitchAllRulesOn();

    // Runs at the top of every turn, before the player looks at the level (empty: none); a tip follower
    // answers the tutorial's notes here.
    void OnEachTurn(std::function<void()> hook) { mTurnHook = std::move(hook); }
    // Simulated seconds without progress that count as a stall (three minutes unless a test asks less).
    void SetStallTime(float seconds) { mStallTime = seconds; }
    // How often the player looks at the level, in simulated seconds (half a second unless asked otherwise):
    // a slower player lets the level run that long between her turns.
    void SetPace(float seconds) { mPace = seconds > 0.0f ? seconds : kDefaultPace; }
    float GetPace() const { return mPace; }
    static constexpr float kDefaultPace = 0.5f;

    // Plays until the results window shows (true) or the level's clock passes the limit in seconds, the
    // level stalls, or the game ends (false).
    bool PlayToGoals(float limit);

    bool IsStalled() const { return mStalled; }
    // The stall's evidence: the screenshot's path, then one line per character and per task queue.
    const std::string& GetStallReport() const { return mStallReport; }
    // Play stopped because the level left play (see above); the report says where and why.
    bool HasLeftPlay() const { return mLeftPlay; }
    // Why the level was not won: the stall's or the leave's report, else the level's state.
    std::string WhyNotWon() const;
    // Every character's state and every task queue of the level in play, one line each.
    static std::string DescribeLevel();

    // Where a building's time went while the level was played, in seconds: no order, an order waiting
    // with nothing fetched, its worker carrying the inputs in, a run under way, its worker carrying the
    // product out (walking to the storehouse, or back at the door while the storehouse is full).
    struct StageTimes {
        float idle = 0.0f, waiting = 0.0f, fetching = 0.0f, working = 0.0f, delivering = 0.0f;
        float Total() const { return idle + waiting + fetching + working + delivering; }
    };
    // By building type, for every building that stands; seconds since the play began.
    const std::map<uint8_t, StageTimes>& GetStageTimes() const { return mStageTimes; }
    // One line a building: its product and its seconds in each stage, to read where a level's time goes.
    std::string DescribeStageTimes() const;
    // The same seconds cut into stretches of that length (0: none), each kept with the money at its end,
    // to see when a building waits and for what, beside the purse; PLAYER_STAGES=seconds asks for them and
    // writes each stretch as it ends.
    void SetStageWindow(float seconds) { mStageWindow = seconds; }
    struct StageWindow {
        // The stretch's nominal end, and the clock at the count that closed it (a look later at most).
        float end = 0.0f;
        float closed = 0.0f;
        uint32_t money = 0;
        std::map<uint8_t, StageTimes> times;
    };
    const std::vector<StageWindow>& GetStageWindows() const { return mStageWindows; }
    // Seconds an order took at the building of that type so far, from its fetch to its last product carried
    // out (0: no order begun there yet).
    float OrderSeconds(uint8_t type) const;

    uint32_t GetThievesCaught() const { return mThievesCaught; }
    uint32_t GetBagsClicked() const { return mBagsClicked; }
    uint32_t GetPurchases() const { return mPurchases + mSchedule.GetPurchases(); }
    uint32_t GetCustomersHurried() const { return mCustomersHurried; }

private:
    // One look at the level: the orders and purchases a player makes now.
    void Order();
    void OrderAtGarden(Entity& garden);
    void OrderAtBuilding(Entity& building, uint8_t type);
    // The object's own upgrade, or its helper's, when the map shop has opened it and the money pays it
    // beside the reserve (first: beside the water alone) and kept; every needed object standing, one step
    // each, at most.
    bool Upgrade(Entity& object, const char* button, bool first = false, uint32_t kept = 0);
    // The money pays the price and leaves the water reserve.
    bool Affords(uint32_t price) const;
    // The money kept back from upgrades: the needed buildings and helpers not yet bought, and the inputs
    // the level sells.
    uint32_t Reserve() const;
    // The object's helper upgraded one step when the money pays it beside the reserve (first: beside the
    // water alone).
    bool UpgradeHelper(Entity& object, bool first = false);
    // The same keeping that much money back beside the step's price.
    bool UpgradeHelperKeeping(Entity& object, uint32_t kept);
    // On a level whose buildings make its money, the helpers of every stage of the money product's chain.
    void UpgradeMoneyChainHelpers();
    void UpgradeAll();
    // A planned chain end (see sFedEnds): the orders, the steps bought in the plan's order, and the shelves.
    void OrderForEnd(const FedEnd& plan);
    void UpgradeForEnd(const FedEnd& plan);
    void ShelveForEnd(const FedEnd& plan);
    // The shop's next shelf box row, or its next level, while its full shelves hold the sales back.
    void UpgradeShop();
    // Every thief out of his bush caught by quick clicks, then his bag clicked.
    void CatchThieves();
    void ClickBags();
    // Every customer who stops on his way clicked, so that he walks on.
    void HurryCustomers();
    // A click on the storehouse's flag: false when its window did not open.
    bool OpenStorehouse();
    void CloseStorehouse();
    // The storehouse's goods onto the shelves through its window.
    void Shelve();
    // Moves units(goods) of each goods the storehouse holds onto the shelves through its window, the rows in
    // their order or the dearest goods first.
    void MoveToShelves(const std::function<int32_t(uint8_t)>& units, bool dearest);
    // What the level sells and a building needs, bought through the window's buy page.
    void BuyInputs();
    // Opens the object's panel by a click on it, on the tab (0 the object, 1 its helper), and presses the
    // button: false when the panel did not open or shows no such button.
    bool Press(Entity& object, int tab, const std::string& button);
    // Closes the panel by a click on empty sky, so that the next click starts afresh.
    void ClickAway();
    bool CheckStall();
    // The level is in play with no window over it but the player's own (the storehouse's), a reward she
    // answers or the results; otherwise the leave is recorded, with its evidence, and false.
    bool InPlay();
    // Writes what changed at the buildings, the storehouse and the shelves since the last turn.
    void TraceTimeline();
    // Adds the seconds since the last count to the stage each standing building is in.
    void CountStageTimes();
    // Closes the stretch of stage times that the clock has passed the end of.
    void CloseStageWindow();
    // The building's order placed now leads to a unit of the money product on sale before the silver time
    // (true off a level whose buildings make its money, past that time, or before an order there is timed).
    bool SoldInTime(const EntityBuilding& building, uint8_t type) const;
    // Goods of the money product's chain that no building taking them can start an order with in time.
    bool TooLateForChain(uint8_t goods) const;

    GameDriver& mGame;
    PlayerClicks mClicks;
    // The level's schedule, played in place of the rules where it has one.
    LevelSchedule mSchedule;
    std::function<void()> mTurnHook;
    uint32_t mTurn = 0;  // rotates the crops ordered
    uint32_t mTurns = 0; // every look at the level
    uint32_t mDumpTurns = 0;
    // What the timeline last wrote for each building, and for the storehouse and shelves.
    std::map<uint8_t, std::string> mTimeline;
    std::string mTimelineGoods;
    std::map<uint8_t, StageTimes> mStageTimes;
    float mStageWindow = 0.0f;
    std::vector<StageWindow> mStageWindows;
    // The totals at the end of the last stretch closed.
    std::map<uint8_t, StageTimes> mWindowStart;
    // Orders begun at each building, and whether one ran at the last count.
    std::map<uint8_t, uint32_t> mOrdersBegun;
    std::map<uint8_t, bool> mRunning;
    float mStageClock = 0.0f;
    float mStallTime = 180.0f;
    float mPace = kDefaultPace;
    // The last progress seen: the goals' units left, the money, and when they last changed.
    int64_t mLastProgress = -1;
    int64_t mLastMade = -1;
    uint32_t mLastMoney = 0;
    float mProgressTime = 0.0f;
    bool mStalled = false;
    std::string mStallReport;
    bool mLeftPlay = false;
    uint32_t mThievesCaught = 0;
    uint32_t mBagsClicked = 0;
    uint32_t mPurchases = 0;
    uint32_t mCustomersHurried = 0;
    // A pail's price for each crop that will wait for one (one at least while gardens grow), kept back
    // from every other order; upgrades keep back one.
    uint32_t mWaterReserve = 0;
    // The orders the buildings at the chains' ends wait to be given while their inputs come.
    uint32_t mEndReserve = 0;
    // One round of the money chain's idle stages, kept back from the spending outside that chain.
    uint32_t mMoneyChainReserve = 0;
    uint32_t mPailPrice = 0;
    // The money the level was begun with, at the first look.
    uint32_t mOpeningPurse = 0;
    // The level is one whose crops are grown for the orders waiting (-1: not looked at yet).
    int8_t mCropsForOrders = -1;
    // The level is one of chains through a small storehouse and purse, the switches aside (-1: not looked at yet).
    int8_t mSmallChains = -1;
    // Nothing under way brings money back and the next order does not fit at its longest (looked at once a turn).
    bool mStoppedForMoney = false;
    int32_t mThirsty = 0; // crops that will wait for a pail beyond those ordered
};

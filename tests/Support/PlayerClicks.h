#pragma once
// The clicks a player makes in a level, shared by the tests' scripted player's rules and the level
// schedules it plays by (LevelSchedule.h): an object's panel opened and one of its buttons
// pressed, the storehouse window opened, its goods moved onto the shop's shelves and the window closed, a
// thief caught and his bag clicked, a customer who stops on his way hurried on. Each goes through the
// driver's pointer as a real click does, on what the screen shows; none writes game state.

#include <cstdint>
#include <functional>
#include <string>

class Entity;
class GameDriver;
struct ClickTaker;
class StoreHouseGUI;

class PlayerClicks {
public:
    // The garden's order buttons, one a crop from the carrot on; the well's pail buttons, for one, two and
    // three units; a building's order buttons, for one, two and three runs.
    static constexpr const char* kCropButtons[] = {"GARDEN_TASK1", "GARDEN_TASK2", "GARDEN_TASK3", "GARDEN_TASK4", "GARDEN_TASK5"};
    static constexpr const char* kPailButtons[] = {"WAT_TASK1", "WAT_TASK2", "WAT_TASK3"};
    static constexpr const char* kTaskButtons[] = {"BUILDING_TASK1", "BUILDING_TASK2", "BUILDING_TASK3"};

    explicit PlayerClicks(GameDriver& game) : mGame(game) {}

    // A click aimed at something on the field is made only where that thing itself takes it, never on a
    // passer-by, a worker or an object in front of it (the campaign plays so). Off, the player still never
    // clicks through the top bar, the panel, a window or a tutorial note, but takes the first point of the
    // thing that the field shows: the level tests' timings were measured so.
    static bool sTargetTakesTheClick;
    // What a click aimed at the field accepts at a point: `target` when the rule above is on, else anything
    // the field takes there.
    static std::function<bool(const ClickTaker&)> Aimed(std::function<bool(const ClickTaker&)> target);

    // Opens the object's panel by a click on it, on the tab (0 the object, 1 its helper), and presses the
    // button: false when the panel did not open, shows no such button, or a window stands over the level.
    bool Press(Entity& object, int tab, const std::string& button);
    // Closes the panel by a click on empty sky, so that the next click starts afresh.
    void ClickAway();
    // Every thief out of his bush caught by quick clicks: the thieves caught.
    uint32_t CatchThieves();
    // Every bag a caught thief dropped, clicked once it rests: the bags clicked.
    uint32_t ClickBags();
    // Every customer who stops on his way clicked, so that he walks on: the customers clicked.
    uint32_t HurryCustomers();
    // A click on the storehouse's flag: false when its window did not open.
    bool OpenStorehouse();
    void CloseStorehouse();
    // In the open storehouse window, units(goods) of each row's goods moved towards the shelves, asked as
    // its turn comes: the rows in their order or (dearest) the dearest goods first. A row moved whole is
    // left empty while the pointer stays on the rows (they close up once it leaves), so each goods is moved
    // once; the moves stop at the first button that does not take the click.
    void MoveRowsToShelves(StoreHouseGUI& window, const std::function<int32_t(uint8_t)>& units, bool dearest);

private:
    // Units of the goods on the given row (1 at the top) moved towards the shelves: the whole row at once
    // when units covers all stored, else one click a unit. False when a button would not take the click.
    bool MoveToShelves(StoreHouseGUI& window, int row, int32_t units, int32_t stored);

    GameDriver& mGame;
    // Where the sky took the last click away.
    float mSkyX = 512.0f;
};

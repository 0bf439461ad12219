#pragma once
// Answers the tutorial's tips as a new player would, doing what each tip's text asks: a note is clicked
// away, a tip about an object clicks that object, one about a panel button presses that button, one that
// asks for a click away from an object clicks the empty sky, and a tip that asks the player to wait is
// left to the game. It keeps the names of the tips it met, in order, and can photograph each one when it
// first shows. Meant to run once in each turn of a scripted player (ScriptedPlayer::OnEachTurn) or of a
// test's own loop.

#include <functional>
#include <string>
#include <vector>

class GameDriver;

class TipFollower {
public:
    explicit TipFollower(GameDriver& game) : mGame(game) {}

    // Each tip, the first time it shows, is photographed as build/screenshots/<prefix><tip name>.png
    // ("" : none).
    void SetScreenshots(std::string prefix) { mPrefix = std::move(prefix); }
    // Runs at each tip's first sight, after its picture (a test's own checks).
    void OnNewTip(std::function<void(const std::string&)> hook) { mNewTip = std::move(hook); }

    // Looks at the tip on screen and answers it; true when it did something.
    bool Act();
    // The tutorial's tip on screen now ("" when none shows).
    std::string ShownTip() const;
    const std::vector<std::string>& Seen() const { return mSeen; }
    // The tips still shown a second after they were answered as they asked (each named once).
    const std::vector<std::string>& Lingered() const { return mLingered; }

private:
    // Clicks the middle of the tip's own window.
    void ClickNote(const std::string& tip);
    // A tip that asks for an object's click: the object's type and how far above its middle to click.
    bool ClickObject(int type, float lift);
    bool Press(const std::string& element);
    // What the tip asks, done: true when something was done.
    bool Answer(const std::string& tip);

    GameDriver& mGame;
    std::string mPrefix;
    std::function<void(const std::string&)> mNewTip;
    std::vector<std::string> mSeen;
    std::vector<std::string> mLingered;
};

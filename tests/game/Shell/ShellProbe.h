#pragma once
// A screen or window for the shell's tests: writes every call it gets into a shared journal and answers
// its update as told.

#include <string>
#include <vector>

#include "Blank.h"

using Journal = std::vector<std::string>;

class ShellProbe : public Blank {
public:
    ShellProbe(std::string name, Journal& journal, bool result = true)
        : mName(std::move(name)), mJournal(journal), mResult(result)
    {
    }
    void Load() override { mJournal.push_back("load " + mName); }
    void Init() override { mJournal.push_back("init " + mName); }
    bool Update(float eltime) override
    {
        mJournal.push_back("update " + mName);
        lastTime = eltime;
        return mResult;
    }
    void Draw() override { mJournal.push_back("draw " + mName); }
    void SetEnabled(bool on) override
    {
        Blank::SetEnabled(on);
        mJournal.push_back((on ? "on " : "off ") + mName);
    }
    void SetResult(bool result) { mResult = result; }

    float lastTime = -1.0f;

private:
    std::string mName;
    Journal& mJournal;
    bool mResult;
};

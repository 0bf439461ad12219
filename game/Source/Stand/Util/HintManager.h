#pragma once
// Stand-in for the hint manager: no hint lists are read and no hint is ever shown.

class HintManager {
public:
    void Load() {}
    void Reset() {}
    void Update(float) {}
    void Draw() {}
};

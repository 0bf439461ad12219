#pragma once
// Stand-in for the competitor boards: their block of the costs file is empty until the boards exist.

#include <cstdio>

class ProgressBoardList {
public:
    void Save(FILE*) {}
    void Load(FILE*) {}
};

#pragma once
// The winter backdrop: the farm under snow, a river still running between icy banks, and birds.

#include "Game/LevelBackdrop.h"

class Bk04 : public LevelBackdrop {
public:
    Bk04();
    ~Bk04() override;
};

#pragma once
// The summer backdrop: the farm in the summer heat, only the sky moving over it.

#include "Game/LevelBackdrop.h"

class Bk02 : public LevelBackdrop {
public:
    Bk02();
    ~Bk02() override;
};

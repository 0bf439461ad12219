#pragma once
// Stand-in for the character kinds (walkers, workers, fairies, customers, the thief): a character of its
// kind's plain set, standing where it is put; it neither walks nor works. It goes when the kinds land.

#include <string>

#include "Pers/Pers.h"

class StandPers : public Pers {
public:
    // The workers (gardener, boys, fairies) take their cost record from the cost table.
    StandPers(uint8_t code, uint8_t type);

    // The kind's plain set (its state 0) and the goods' places, then the base's load, standing.
    void Load() override;

    // The set file of a kind: by type code, the customers by their code.
    static std::string SetFileOf(uint8_t code, uint8_t type);
};

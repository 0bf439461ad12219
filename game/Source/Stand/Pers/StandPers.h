#pragma once
// Stand-in for the character kinds (walkers, workers, fairies, customers, the thief): a character of its
// kind's plain set, standing where it is put and not drawn; it neither walks nor works nor takes clicks. It
// goes when the kinds land.

#include <string>

#include "Pers/Pers.h"

class StandPers : public Pers {
public:
    // The workers (gardener, boys, fairies) take their cost record (LoadWorkerCost).
    StandPers(uint8_t code, uint8_t type);

    // The kind's plain set (its state 0) and the goods' places, then the base's load, standing.
    void Load() override;
    // Unseen, it takes no clicks: its workplace's panel is its panel.
    bool HitTest(const Corvane::Vector2&) override { return false; }

    // The workers' prices and levels as the kinds that are hired and upgraded take them: the cost table's
    // record of their type (the hire price is step 0). Others keep an empty record.
    static void LoadWorkerCost(Pers& pers);
    // The set file of a kind: by type code, the customers by their code.
    static std::string SetFileOf(uint8_t code, uint8_t type);
};

#pragma once
// Where a character is sent when it goes to an entity: a field cell and the entity it serves there.

#include <cstdint>

class Entity;

struct Cell {
    uint32_t i = 0;
    uint32_t j = 0;
    Entity* target = nullptr;

    void Set(uint32_t column, uint32_t row, Entity* entity)
    {
        i = column;
        j = row;
        target = entity;
    }
};

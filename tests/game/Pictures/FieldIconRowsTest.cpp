// The rows of task icons under the field's objects, on every shipped level as the level builds it: each row
// lies clear of every other object's hit rectangle and of the pictures that reach past it (the storehouse's
// barn), and inside the field, so an icon never hides a bed, a building or the shop, is never hidden under
// one, and a click on an object never lands on another's icon.

#include "../Level/LevelFixture.h"

#include <algorithm>
#include <sstream>

#include "Entity/EntityBuilding.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityTaskManager.h"
#include "Game/GameTables.h"
#include "Entity/EntityWaterWell.h"
#include "Game/LevelFile.h"

using namespace LevelFixture;

namespace {

class ShippedFields : public World {
protected:
    ShippedFields() { InitGameTables(); }
    ~ShippedFields() override { FreeGameTables(); }
};

bool Overlap(const Corvane::Rect& a, const Corvane::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Describe(const Corvane::Rect& r)
{
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
    return out.str();
}

} // namespace

TEST_F(ShippedFields, NoObjectsIconRowLiesOverAnotherObject)
{
    int rows = 0;
    for (uint16_t number = 1; number <= 67; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        level = std::make_unique<Level>();
        ASSERT_TRUE(level->LoadLevel(number));
        level->InitLevel();
        const auto& entities = level->GetEntityManager()->GetEntities();
        for (const auto& [ownerType, owner] : entities) {
            // The beds, the buildings and the well draw a row of five slots from the row's corner.
            if (!dynamic_cast<EntityGarden*>(owner) && !dynamic_cast<EntityBuilding*>(owner) && !dynamic_cast<EntityWaterWell*>(owner))
                continue;
            // The row's slots, wherever the level laid them: the first and the last give its extent.
            const float step = float(EntityTaskManager::kSlotStep);
            const Corvane::Vector2 first = owner->GetSlotCorner(0, step);
            Corvane::Rect row(first.x, first.y, first.x + step, first.y + step);
            for (uint32_t n = 1; n < EntityTaskManager::kSlots; ++n) {
                const Corvane::Vector2 at = owner->GetSlotCorner(n, step);
                row = Corvane::Rect(std::min(row.left, at.x), std::min(row.top, at.y), std::max(row.right, at.x + step),
                                    std::max(row.bottom, at.y + step));
            }
            EXPECT_TRUE(row.left >= 0.0f && row.right <= 1024.0f && row.top >= 40.0f && row.bottom <= 678.0f)
                << "the row " << Describe(row) << " leaves the field";
            ++rows;
            for (const auto& [otherType, other] : entities)
                for (const Corvane::Rect& area : {other->GetHitRect(), other->GetCoverRect()})
                    if (other != owner && area.right > area.left) {
                        EXPECT_FALSE(Overlap(row, area))
                            << "the row " << Describe(row) << " of object type " << int(owner->GetType()) << " lies over "
                            << Describe(area) << " of object type " << int(other->GetType());
                    }
        }
        level.reset();
    }
    EXPECT_GT(rows, 67);
}

/*
 * Keeps a list of loot bags, each thrown upward from a point offset by 30 pixels left and up, ages
 * them by elapsed time and drops those past kLifetime. The list is saved and loaded as a count
 * followed by fixed-size records.
 */
#include "Pers/ThiefBag.h"

#include <cmath>

#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

constexpr size_t kBagBytes = 21;
// A bag is thrown up this fast, in pixels per second.
constexpr float kThrowSpeed = -420.0f;

} // namespace

bool ThiefBag::Update(float eltime)
{
    for (Item& bag : mBags)
        bag.timer += eltime;
    // A bag goes only once its timer passes kLifetime strictly, in the update that crosses it.
    mBags.remove_if([](const Item& bag) { return bag.timer > kLifetime; });
    return true;
}

void ThiefBag::AddBag(const Corvane::Vector2& position)
{
    Item bag;
    bag.speedY = kThrowSpeed;
    bag.position = Corvane::Vector2(position.x - 30.0f, position.y - 30.0f);
    mBags.push_back(bag);
}

void ThiefBag::Save(SaveWriter& writer)
{
    writer.U32(uint32_t(mBags.size()));
    for (const Item& bag : mBags) {
        writer.U8(bag.hovered);
        writer.F32(bag.speedY);
        writer.F32(bag.position.x);
        writer.F32(bag.position.y);
        writer.F32(bag.frame);
        writer.F32(bag.timer);
    }
}

void ThiefBag::Load(SaveReader& reader)
{
    const uint32_t count = reader.U32();
    // Each bag takes 21 bytes, a flag byte and five floats, so a count larger than the remaining
    // data allows fails at once.
    if (!reader.CanHold(count, kBagBytes)) {
        reader.Fail();
        return;
    }
    std::list<Item> bags;
    for (uint32_t k = 0; k < count; ++k) {
        Item bag;
        bag.hovered = reader.Flag() ? 1 : 0;
        bag.speedY = reader.F32();
        bag.position.x = reader.F32();
        bag.position.y = reader.F32();
        bag.frame = reader.F32();
        bag.timer = reader.F32();
        // Any non-finite value fails the reader; the old bags stay unless the whole list passed.
        for (float value : {bag.speedY, bag.position.x, bag.position.y, bag.frame, bag.timer})
            if (!std::isfinite(value))
                reader.Fail();
        bags.push_back(bag);
    }
    if (reader.Failed())
        return;
    mBags = std::move(bags);
}

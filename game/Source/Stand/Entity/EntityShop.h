#pragma once
// Stand-in for the shop with its counter: a labelled box that sells from a plain stock of goods. It gives
// a customer a wish it holds goods for (reserved under his number), serves him at the counter after a
// second (the goods, or a refusal when they are gone), and sends characters to its counter cell. Nothing
// is stocked unless a test or the driver stocks it, so no customer comes to a level that has not.

#include <map>

#include "Entity/StandEntity.h"
#include "Pers/Pers.h"

class EntityShop : public StandEntity {
public:
    static constexpr uint8_t kType = 17;
    static constexpr float kSaleTime = 1.0f;
    // What the customer is given by the heroine: the goods thrown, or none of what he wants.
    static constexpr uint32_t kActionCatch = 1;
    static constexpr uint32_t kActionRefused = 2;

    EntityShop()
        : StandEntity(kType, kType, "Shop", Corvane::Rect(-13, -180, 127, 10), Corvane::Colour(0.90f, 0.74f, 0.46f, 1.0f))
    {
    }

    // Action 0: the counter, one cell to the right of the shop.
    bool SendPers(Cell* dest, uint8_t action) override
    {
        if (!Entity::SendPers(dest, action))
            return false;
        if (action == 0)
            dest->i += 1;
        return true;
    }
    bool Update(float dt) override
    {
        if (mCustomer && (mSaleLeft -= dt) <= 0.0f)
            FinishSale();
        return true;
    }

    void Stock(uint8_t goods, uint32_t count) { mStock[goods] += count; }
    void Empty() { mStock.clear(); }
    uint32_t GetStock(uint8_t goods) const { return mStock.count(goods) ? mStock.at(goods) : 0; }

    uint8_t IsSelling() const { return mCustomer ? 1 : 0; }
    bool HasNoFreeGoodsCell() const { return FreeGoods() == 0; }
    // A wish for a waiting customer: goods held and not yet promised to another.
    bool UpdateDreamBuyers(Pers* customer)
    {
        const uint8_t goods = customer ? FreeGoods() : 0;
        if (goods == 0)
            return false;
        mReserved[NumberOf(customer)] = goods;
        customer->SetFrameIndexDream(goods);
        customer->SetObjBuyCount(1);
        return true;
    }
    void ReleaseBuyerCell(uint32_t buyer) { mReserved.erase(buyer); }
    void GoWrenna(uint32_t buyer, Pers* customer)
    {
        mCustomer = customer;
        mBuyer = buyer;
        mSaleLeft = kSaleTime;
    }

private:
    static uint32_t NumberOf(Pers* customer);

    uint8_t FreeGoods() const
    {
        for (const auto& [goods, count] : mStock) {
            uint32_t promised = 0;
            for (const auto& [buyer, wish] : mReserved)
                promised += wish == goods ? 1 : 0;
            if (count > promised)
                return goods;
        }
        return 0;
    }
    void FinishSale()
    {
        Pers* customer = mCustomer;
        mCustomer = nullptr;
        const auto wish = mReserved.find(mBuyer);
        const uint8_t goods = wish != mReserved.end() ? wish->second : 0;
        mReserved.erase(mBuyer);
        if (goods != 0 && GetStock(goods) > 0) {
            mStock[goods] -= 1;
            customer->SetGoodsCode(goods);
            customer->SetObjBuyCount(0);
            customer->StartAction(kActionCatch);
        } else {
            customer->StartAction(kActionRefused);
        }
    }

    std::map<uint8_t, uint32_t> mStock;
    std::map<uint32_t, uint8_t> mReserved; // by customer number
    Pers* mCustomer = nullptr;
    uint32_t mBuyer = 0;
    float mSaleLeft = 0.0f;
};

#pragma once
// The storehouse window (window 0). Its sale page moves goods from the storehouse onto the shop's shelves;
// its buy page buys the goods the level offers into free storehouse cells at their buying price. Every
// move is first made on working copies of both cell grids and reaches the real ones only when confirmed
// (OK, or the question asked when the player leaves a page with moves pending). In the copies a cell's
// enabled byte marks a pending move: goods already there get 0, so goods with 1 are pending and an empty
// cell with 1 is free.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Entity/StoreCellManager.h"
#include "GUI/GameDialog.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
class Font;
class GuiElement;
class ParticleDrawQueue;
class ParticleSystem;
class Sprite;
} // namespace Corvane
class EntityShop;
class EntityStorehouse;

class StoreHouseGUI : public GameDialog {
public:
    static constexpr uint8_t kRows = 12;
    enum Page : uint8_t { kSalePage = 0, kBuyPage = 1 };
    // The two page tabs along the top.
    static const Corvane::Rect kSaleTab;
    static const Corvane::Rect kBuyTab;

    StoreHouseGUI();
    ~StoreHouseGUI() override;

    void Load() override;
    void SetEnabled(bool on) override;
    // The question's slide, then the window's step.
    bool Update(float dt) override;
    void Draw() override;

    void AddLevelGoods(uint8_t code) { mLevelGoods[code] = 1; }
    void ClearLevelGoods() { mLevelGoods.clear(); }
    const std::map<uint8_t, uint32_t>& GetLevelGoods() const { return mLevelGoods; }

    // The window's own operations, by button name and otherwise (the tests drive them directly too).
    void Press(const std::string& name);
    // A click at a point of the window: the page tabs and the pending cells.
    void ClickAt(const Corvane::Vector2& point);
    // The pending cell of the current page under the point, -1 when none.
    int32_t PendingCellAt(const Corvane::Vector2& point) const;
    bool Commit(uint8_t page);
    // With sound false, for a step of an answer that has made its own click already.
    void Cancel(uint8_t page, bool sound = true);
    void RefreshRows();
    void SetPage(uint8_t page, bool sound = true);

    uint8_t GetPage() const { return mPage; }
    bool IsJustOpened() const { return mJustOpened != 0; }
    bool IsBuyLocked() const { return mLevelGoods.empty(); }
    // The confirmation shown: SaleWin, BuyWin, or none.
    enum Question : uint8_t { kNoQuestion = 0, kSaleQuestion = 1, kBuyQuestion = 2 };
    uint8_t GetQuestion() const { return mQuestion; }
    uint32_t GetSaleValue() const { return mSaleValue; }
    uint32_t GetBuyingCost() const { return mBuyingCost; }
    const std::map<uint8_t, uint32_t>& GetStoreGoods() const { return mStoreGoods; }
    const StoreCellManager& GetStoreCopy() const { return mStoreCopy; }
    const StoreCellManager& GetShopCopy() const { return mShopCopy; }
    uint32_t CountPending(uint8_t page) const;
    // The goods of a row of the page shown (row 0 at the top), 0 for none: a row emptied under the pointer
    // stays, empty, until the pointer leaves the rows.
    uint8_t RowGoods(uint32_t row) const;
    // Where a pending cell of the page takes clicks.
    Corvane::Rect CellArea(uint8_t page, uint32_t index) const;
    GameWindow* GetSaleWin() const { return mSaleWin; }
    GameWindow* GetBuyWin() const { return mBuyWin; }

protected:
    bool TakeInput(Corvane::GuiElement* pressed) override;

private:
    void Rebuild();
    void RebuildStoreGoods();
    static void ClearMarks(StoreCellManager& copy);
    void Recount();
    void SetTitles();
    void UpdateButtons();
    void ShowQuestion(uint8_t question);
    void MoveToShop(uint8_t code, bool all);
    void BuyOne(uint8_t code);
    void TakeBack(uint8_t page, uint32_t index);
    const std::map<uint8_t, uint32_t>& PageGoods() const;
    void ArrangeRows();
    bool TutorialHolds() const;
    void UpdateHighlights();
    void DrawSalePage();
    void DrawBuyPage();
    void DrawRowsOf(const std::map<uint8_t, uint32_t>& goods, bool buying);
    void DrawDim();
    Corvane::GuiElement* Element(const std::string& name) const;

    GameWindow* mSaleWin = nullptr; // the GUI manager's
    GameWindow* mBuyWin = nullptr;
    uint8_t mPage = kSalePage;
    uint8_t mQuestion = kNoQuestion;
    EntityStorehouse* mStore = nullptr;
    EntityShop* mShop = nullptr;
    StoreCellManager mStoreCopy;
    StoreCellManager mShopCopy;
    std::map<uint8_t, uint32_t> mStoreGoods;
    std::map<uint8_t, uint32_t> mLevelGoods;
    uint32_t mSaleValue = 0;
    uint32_t mBuyingCost = 0;
    int32_t mHovered = -1;
    uint8_t mJustOpened = 0;
    bool mRowPlacesTaken = false;
    std::vector<Corvane::Vector2> mRowPlaces; // each row's one-button where the layout put it
    std::vector<uint8_t> mRows;               // the goods of the rows as shown, from the top

    std::unique_ptr<Corvane::ParticleDrawQueue> mQueues[3];
    Corvane::ParticleSystem* mSelected[2] = {nullptr, nullptr}; // the particle manager's
    Corvane::ParticleSystem* mRunning[2] = {nullptr, nullptr};  // the queues'

    Corvane::Sprite* mBoardSale = nullptr; // the sprite manager's, every one
    Corvane::Sprite* mBoardBuy = nullptr;
    Corvane::Sprite* mLockBuyPage = nullptr;
    Corvane::Sprite* mMoney = nullptr;
    Corvane::Sprite* mDim = nullptr;
    Corvane::AnimatedSprite* mLockBox = nullptr;
    Corvane::AnimatedSprite* mFoundation = nullptr;
    Corvane::AnimatedSprite* mDoors = nullptr;
    Corvane::AnimatedSprite* mStoreMain = nullptr;
    Corvane::AnimatedSprite* mShopStage[5] = {};
    Corvane::AnimatedSprite* mBoxLeft[5] = {};
    Corvane::AnimatedSprite* mBoxRight[5] = {};
    Corvane::AnimatedSprite* mStoreUp[4] = {};
    Corvane::AnimatedSprite* mStoreDown[4] = {};
    Corvane::AnimatedSprite* mFlowers[20] = {};
    Corvane::AnimatedSprite* mRowIcon = nullptr;
    Corvane::AnimatedSprite* mStoreGoodsStrip = nullptr;
    Corvane::AnimatedSprite* mStoreGoodsLit = nullptr;
    Corvane::AnimatedSprite* mShopGoodsStrip = nullptr;
    Corvane::AnimatedSprite* mShopGoodsLit = nullptr;
    Corvane::AnimatedSprite* mShopPlace = nullptr;
    Corvane::AnimatedSprite* mPendingShop = nullptr;
    Corvane::AnimatedSprite* mPendingStore = nullptr;
    Corvane::Font* mFont = nullptr;
    std::vector<Corvane::Vector2> mBoxOffsets;
    std::vector<Corvane::Vector2> mLockBoxOffsets;
};

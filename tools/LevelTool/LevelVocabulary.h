#pragma once
// The words a level source uses for what the level file stores as numbers: goods by their file code
// (1..20, the money goal last), customers by their byte (1..14, the customer kinds 139..152) and backdrops
// by their kind (the four seasons). Each name stands for one number and each number has one name.

#include <cstdint>
#include <string>

class LevelVocabulary {
public:
    static constexpr uint8_t kGoodsCodes = 20;
    static constexpr uint8_t kMoneyGoal = 20;
    static constexpr uint8_t kCustomerBytes = 14;
    static constexpr uint8_t kBackdrops = 4;

    // Empty when the number has no name.
    static std::string GoodsName(uint8_t fileCode);
    static std::string CustomerName(uint8_t byte);
    static std::string BackdropName(uint8_t kind);
    // False when the name is not one of the vocabulary's.
    static bool GoodsCode(const std::string& name, uint8_t& fileCode);
    static bool CustomerByte(const std::string& name, uint8_t& byte);
    static bool BackdropKind(const std::string& name, uint8_t& kind);

    // The file code of a goods code of the game (84..125); 0 when no file code names it.
    static uint8_t FileCodeOf(uint8_t goodsCode);
    // The name of a goods code of the game, or its number when it has none.
    static std::string NameOfGoods(uint8_t goodsCode);
    // How many goods a customer of the byte wants in all; 0 for a byte that names no customer.
    static uint8_t WantedGoods(uint8_t byte);
    // The climbing a customer of the byte dislikes: 0 none, 1 and 2 ropes, 3 ropes and ladders.
    static uint8_t ClimbingDislike(uint8_t byte);
};

// One save-file reader under libFuzzer, chosen when it is built (FUZZ_USERS, FUZZ_SETTINGS, ...). A reader
// must take any bytes without crashing or allocating without bound, and whatever it accepts must write back
// to bytes it accepts again, and that write must be the same.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Game/ProfileFiles.h"
#include "Game/SaveLoadManager.h"
#include "Game/SaveableObject.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

using Verdict = ProfileFiles::Verdict;

template <typename Record, typename Read, typename Write>
void ReadWriteRead(const uint8_t* data, size_t size, Read read, Write write)
{
    SaveReader reader(data, size);
    Record record;
    if (read(reader, record) != Verdict::Good)
        return;
    SaveWriter first;
    write(first, record);
    SaveReader again(first.GetBytes());
    Record back;
    if (read(again, back) != Verdict::Good)
        std::abort();
    SaveWriter second;
    write(second, back);
    if (second.GetBytes() != first.GetBytes())
        std::abort();
}

// An object of the saved level with a counted list, as the field's objects have.
class Bag : public SaveableObject {
public:
    void Load(SaveReader& reader) override
    {
        uint32_t count = reader.U32();
        if (reader.CanHold(count, 4))
            for (uint32_t i = 0; i < count; ++i)
                mItems.push_back(reader.U32());
    }

private:
    std::vector<uint32_t> mItems;
};

// The maximum levels of the cost table, in its id order.
const std::vector<uint16_t> kMaxLevels = {3, 4, 3, 2, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
#if defined(FUZZ_USERS)
    ReadWriteRead<ProfileFiles::Users>(data, size, ProfileFiles::ReadUsers, ProfileFiles::WriteUsers);
#elif defined(FUZZ_SETTINGS)
    ReadWriteRead<ProfileFiles::Settings>(data, size, ProfileFiles::ReadSettings, ProfileFiles::WriteSettings);
#elif defined(FUZZ_PROGRESS)
    ReadWriteRead<ProfileFiles::Progress>(data, size, ProfileFiles::ReadProgress, ProfileFiles::WriteProgress);
#elif defined(FUZZ_COSTS)
    ReadWriteRead<std::vector<ProfileFiles::CostState>>(
        data, size, [](SaveReader& r, auto& costs) { return ProfileFiles::ReadCosts(r, kMaxLevels, costs); },
        ProfileFiles::WriteCosts);
#elif defined(FUZZ_LEVEL)
    ReadWriteRead<ProfileFiles::LevelHeader>(data, size, ProfileFiles::ReadLevelHeader,
                                             ProfileFiles::WriteLevelHeader);
    SaveReader reader(data, size);
    ProfileFiles::LevelHeader header;
    if (ProfileFiles::ReadLevelHeader(reader, header) == Verdict::Good) {
        SaveLoadManager registry;
        Bag first, second, third;
        registry.LoadAll(reader);
    }
#elif defined(FUZZ_TIMES)
    ReadWriteRead<std::vector<TimeScoreItem>>(
        data, size, [](SaveReader& r, auto& scores) { return ProfileFiles::ReadTimeScores(r, kLevelCount, scores); },
        ProfileFiles::WriteTimeScores);
#else
#error "Choose a reader: FUZZ_USERS, FUZZ_SETTINGS, FUZZ_PROGRESS, FUZZ_COSTS, FUZZ_LEVEL or FUZZ_TIMES"
#endif
    return 0;
}

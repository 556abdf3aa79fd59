// Saved values that belong together land in one transaction, and their change events wait for it:
// a listener never hears of a count that a failed or killed group could still take back.

#include <stdexcept>

#include "progress/set_info_fixture.h"

namespace kaltor {
namespace {

TEST_F(SetInfoTest, EventsOfAGroupComeAfterItLandsAndNotAtAllWhenItIsUndone) {
    std::vector<std::string> heard;
    auto coins = SetInfo::OnCoinChanged.AddScoped([&](int now, int) {
        heard.push_back("coins " + std::to_string(now) + " level " + std::to_string(SetInfo::PlayerLevel()));
    });
    auto music =
        SetInfo::OnMusicChanged.AddScoped([&](bool on) { heard.push_back(on ? "music on" : "music off"); });

    SetInfo::Together([&] {
        SetInfo::Coin_Count.Set(30);
        SetInfo::Together([&] { SetInfo::GameMusic.Set(false); });
        EXPECT_TRUE(heard.empty()) << "nothing is heard inside the group, nested or not";
        SetInfo::PlayerLevel.Set(4);
    });
    EXPECT_EQ(heard, (std::vector<std::string>{"coins 30 level 4", "music off"}))
        << "in the order of the writes, once everything has landed";

    heard.clear();
    EXPECT_THROW(SetInfo::Together([&] {
                     SetInfo::Coin_Count.Set(99);
                     throw std::runtime_error("the disk is gone");
                 }),
                 std::runtime_error);
    EXPECT_EQ(SetInfo::Coin_Count(), 30);
    EXPECT_TRUE(heard.empty());

    // A nested group undone inside one that lands: only the outer group's change is heard.
    SetInfo::Together([&] {
        SetInfo::GameMusic.Set(true);
        EXPECT_THROW(SetInfo::Together([&] {
                         SetInfo::Coin_Count.Set(77);
                         throw std::runtime_error("refused");
                     }),
                     std::runtime_error);
    });
    EXPECT_EQ(heard, std::vector<std::string>{"music on"});
    EXPECT_EQ(SetInfo::Coin_Count(), 30);

    heard.clear();
    SetInfo::Coin_Count.Set(31);  // outside a group: heard at once
    EXPECT_EQ(heard, std::vector<std::string>{"coins 31 level 4"});
}

}  // namespace
}  // namespace kaltor

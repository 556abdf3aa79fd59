#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_records.h"
#include "progress/set_info_fixture.h"

namespace kaltor {
namespace {

// Rooms 1..count as the game's table lists them, nothing paid yet.
std::vector<RoomData> DefaultRooms(int count) {
    std::vector<RoomData> rooms;
    for (int i = 1; i <= count; ++i) rooms.push_back({i, 0, 100 * i});
    return rooms;
}

// A player's list: the same rooms, each with something paid into its door.
std::vector<RoomData> PaidRooms(int count) {
    std::vector<RoomData> rooms = DefaultRooms(count);
    for (RoomData& r : rooms) r.curry = 7 * r.id;
    return rooms;
}

std::string Text(const std::vector<RoomData>& rooms) {
    return platform::WriteRecord(RoomList{rooms});
}

class SetInfoRoomsTest : public SetInfoTest {
protected:
    void Save(const std::vector<RoomData>& rooms) { store->SetString("Kaltor_roomList", Text(rooms)); }
    std::vector<RoomData> Saved() const {
        auto parsed = platform::ParseRecord<RoomList>(store->GetString("Kaltor_roomList"), "test");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        return parsed.value.roomDatas;
    }
};

TEST_F(SetInfoRoomsTest, ASavedListOfUpTo32IsFollowedByTheDefaultRoomsBeyondIt) {
    struct Case {
        std::optional<int> saved;  // none: nothing saved yet
        int defaults;
        int expected;
    } const cases[] = {
        {std::nullopt, 8, 8},  // a first start plays the default table
        {5, 8, 8},             // rooms added to the game reach an old save
        {0, 3, 3},
        {16, 32, 32},
        {32, 40, 40},
        {33, 40, 33},  // a list this long is taken as it is
        {8, 5, 8},     // the default table never shortens a save
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("saved " + (c.saved ? std::to_string(*c.saved) : "none") + ", defaults " +
                     std::to_string(c.defaults));
        store->DeleteAll();
        if (c.saved) Save(PaidRooms(*c.saved));
        const std::string before = store->GetString("Kaltor_roomList", "none");
        SetInfo::Bind(store.get());

        const std::vector<RoomData>& rooms = SetInfo::GetRoom(Text(DefaultRooms(c.defaults)));

        std::vector<RoomData> expected = c.saved ? PaidRooms(*c.saved) : std::vector<RoomData>{};
        const std::vector<RoomData> defaults = DefaultRooms(c.defaults);
        for (std::size_t i = expected.size(); i < static_cast<std::size_t>(c.expected); ++i)
            expected.push_back(defaults[i]);
        EXPECT_EQ(rooms, expected);
        // The merged list waits for the next payment to be saved.
        EXPECT_EQ(store->GetString("Kaltor_roomList", "none"), before);
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(SetInfoRoomsTest, TheListIsReadOnceAndHeldUntilTheNextBind) {
    Save(PaidRooms(2));
    const std::vector<RoomData>& first = SetInfo::GetRoom(Text(DefaultRooms(3)));
    store->SetString("Kaltor_roomList", Text(PaidRooms(6)));
    const std::vector<RoomData>& again = SetInfo::GetRoom(Text(DefaultRooms(9)));
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.size(), 3u);

    SetInfo::Bind(store.get());
    EXPECT_EQ(SetInfo::GetRoom(Text(DefaultRooms(9))).size(), 9u);
}

TEST_F(SetInfoRoomsTest, APaymentShowsInTheHeldListAndSavesTheWholeList) {
    Save(PaidRooms(5));
    const std::vector<RoomData>& rooms = SetInfo::GetRoom(Text(DefaultRooms(8)));

    SetInfo::AddRoomCoin(6, 40);  // a default room appended to the old save
    SetInfo::AddRoomCoin(1, 3);
    EXPECT_EQ(rooms[6].curry, 40);
    EXPECT_EQ(rooms[1].curry, 17);
    EXPECT_EQ(Saved(), rooms);
    EXPECT_EQ(store->KindOf("Kaltor_roomList"), platform::PrefKind::String);

    // Other builds read this text: members in this order, no spaces.
    SetInfo::Bind(store.get());
    store->SetString("Kaltor_roomList", R"({"roomDatas":[{"id":4,"curry":1,"need":900}]})");
    SetInfo::GetRoom(Text(DefaultRooms(1)));
    SetInfo::AddRoomCoin(0, 899);
    EXPECT_EQ(store->GetString("Kaltor_roomList"), R"({"roomDatas":[{"id":4,"curry":900,"need":900}]})");
    EXPECT_TRUE(SetInfo::GetRoom("").front().isunlocked());
    EXPECT_TRUE(logged.empty());
}

TEST_F(SetInfoRoomsTest, APaymentBeyondTheIntRangeStopsAtItsEnd) {
    Save({{1, std::numeric_limits<int>::max() - 10, std::numeric_limits<int>::max()}});
    SetInfo::GetRoom(Text(DefaultRooms(1)));
    SetInfo::AddRoomCoin(0, 100);
    EXPECT_EQ(Saved().front().curry, std::numeric_limits<int>::max());
}

TEST_F(SetInfoRoomsTest, APaymentToNoRoomOfTheListIsRefusedAndReported) {
    Save(PaidRooms(3));
    const std::vector<RoomData>& rooms = SetInfo::GetRoom(Text(DefaultRooms(3)));
    const std::string before = store->GetString("Kaltor_roomList");
    for (int index : {-1, 3, 40, std::numeric_limits<int>::min()}) {
        logged.clear();
        SetInfo::AddRoomCoin(index, 50);
        EXPECT_EQ(store->GetString("Kaltor_roomList"), before) << index;
        EXPECT_EQ(rooms, PaidRooms(3)) << index;
        ASSERT_EQ(logged.size(), 1u) << index;
        EXPECT_NE(logged[0].find("position " + std::to_string(index)), std::string::npos) << logged[0];
    }

    // Nor is a payment taken before the list was read: there is nothing to add it to.
    SetInfo::Bind(store.get());
    store->DeleteAll();
    logged.clear();
    SetInfo::AddRoomCoin(0, 50);
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(SetInfoRoomsTest, AnUnreadableSavedListIsKeptAsideAndTheDefaultIsPlayed) {
    const std::string unreadable[] = {
        "{\"roomDatas\":[{\"id\":1,\"cur",    // cut short
        "[]",                                 // not a room list
        R"({"roomDatas":7})",                 // rooms of the wrong shape
        R"({"roomDatas":[{"id":"one"}]})",    // a record of the wrong shape
        R"({"roomDatas":[{"curry":5e40}]})",  // beyond the int range
    };
    for (const std::string& text : unreadable) {
        SCOPED_TRACE(text);
        store->DeleteAll();
        logged.clear();
        store->SetString("Kaltor_roomList", text);
        SetInfo::Bind(store.get());

        EXPECT_EQ(SetInfo::GetRoom(Text(DefaultRooms(4))), DefaultRooms(4));
        SetInfo::GetRoom(Text(DefaultRooms(4)));
        EXPECT_EQ(store->GetString("Kaltor_roomList_unreadable"), text);
        EXPECT_EQ(store->GetString("Kaltor_roomList"), text);  // not replaced before a payment
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("Kaltor_roomList_unreadable"), std::string::npos) << logged[0];

        SetInfo::AddRoomCoin(2, 5);
        EXPECT_EQ(Saved()[2].curry, 5);
        EXPECT_EQ(store->GetString("Kaltor_roomList_unreadable"), text);
    }
}

TEST_F(SetInfoRoomsTest, AListKeptAsideEarlierIsNeverReplaced) {
    store->SetString("Kaltor_roomList_unreadable", "an earlier list");
    store->SetString("Kaltor_roomList", "broken");
    SetInfo::GetRoom(Text(DefaultRooms(2)));
    EXPECT_EQ(store->GetString("Kaltor_roomList_unreadable"), "an earlier list");
    EXPECT_EQ(store->GetString("Kaltor_roomList_unreadable_2"), "broken");

    // The same broken list met again on the next start is not kept twice.
    SetInfo::Bind(store.get());
    SetInfo::GetRoom(Text(DefaultRooms(2)));
    EXPECT_FALSE(store->HasKey("Kaltor_roomList_unreadable_3"));
    EXPECT_EQ(store->Keys().size(), 3u);
}

TEST_F(SetInfoRoomsTest, ABrokenDefaultTableIsReportedAndTheSavedRoomsStay) {
    Save(PaidRooms(2));
    EXPECT_EQ(SetInfo::GetRoom("{\"roomDatas\":"), PaidRooms(2));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("default room table"), std::string::npos) << logged[0];
}

}  // namespace
}  // namespace kaltor

#include "tools/autoplay/world_snapshot.h"

#include <algorithm>
#include <map>

#include "combat/player_controller.h"
#include "core/game_manager.h"
#include "enemies/enemy.h"
#include "enemies/enemy_manager.h"
#include "progress/player_message.h"
#include "progress/set_info.h"
#include "world/door.h"
#include "world/drop_manager.h"
#include "world/home_re_hp.h"
#include "world/map_manager.h"
#include "world/room_model.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace kaltor::autoplay {

using platform::Vec3;

namespace {

float Flat2(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

GraphRoom RoomOf(const RoomModel& model) {
    GraphRoom r;
    r.centre = model.transform().position();
    // The manager's list is what the doors pay into; the room's own copy is only read at Init.
    const EnemyManager* manager = EnemyManager::Instance();
    if (model.newID >= 0 && manager && static_cast<size_t>(model.newID) < manager->unlockMsg.size()) {
        const RoomData& data = manager->unlockMsg[static_cast<size_t>(model.newID)];
        r.need = data.need;
        r.paid = data.curry;
        r.open = data.isunlocked();
    }
    return r;
}

}  // namespace

RoomGraph ReadRoomGraph() {
    RoomGraph g;
    MapManager* map = MapManager::Instance();
    if (!map) return g;
    g.rooms.resize(map->rooms.size());
    // A door is listed by both of its rooms.
    std::map<const Door*, std::vector<int>> roomsOfDoor;
    for (size_t i = 0; i < map->rooms.size(); ++i) {
        const RoomModel* model = map->rooms[i].get();
        if (!model) {
            // A room the map lacks: far away and closed, so no route goes through it.
            g.rooms[i].centre = Vec3(1e6f, 0, 1e6f);
            g.rooms[i].open = false;
            continue;
        }
        g.rooms[i] = RoomOf(*model);
        for (const platform::Ref<Door>& door : model->doors)
            if (const Door* d = door.get()) roomsOfDoor[d].push_back(static_cast<int>(i));
    }
    for (const auto& [door, rooms] : roomsOfDoor) {
        if (rooms.size() != 2) continue;
        GraphDoor link;
        link.position = door->transform().position();
        // The door stands in the wall of the nearer room.
        const bool firstNearer = Flat2(link.position, g.rooms[static_cast<size_t>(rooms[0])].centre) <=
                                 Flat2(link.position, g.rooms[static_cast<size_t>(rooms[1])].centre);
        link.mapA = firstNearer ? rooms[0] : rooms[1];
        link.mapB = firstNearer ? rooms[1] : rooms[0];
        g.doors.push_back(link);
    }
    // Pointer order is not stable between runs; the choices must be.
    std::sort(g.doors.begin(), g.doors.end(), [](const GraphDoor& a, const GraphDoor& b) {
        return a.mapA != b.mapA ? a.mapA < b.mapA : a.mapB < b.mapB;
    });
    return g;
}

WorldReader::WorldReader() {
    died_ = DropManager::EnemyDieAction.AddScoped([this](int) { ++kills_; });
}

Snapshot WorldReader::Read(platform::Scene& scene) {
    Snapshot s;
    s.kills = kills_;
    s.level = SetInfo::PlayerLevel();
    s.graph = ReadRoomGraph();
    s.coins = SetInfo::Coin_Count();
    if (PlayerController* hero = PlayerController::_instance) {
        s.hero = hero->transform().position();
        s.hp = hero->curryHp;
        s.maxHp = hero->maxHP;
        s.heroDead = hero->isdie;
    } else {
        s.canAct = false;
    }
    if (GameManager* gm = GameManager::_instance) {
        if (gm->mStatus == GameManager::GameStatus::relife) s.heroDead = true;
        if (gm->IsAniming()) s.canAct = false;
    }
    s.attackDistance = PlayerMessage::Attack_Distance();
    for (platform::GameObject* o : scene.FindGameObjectsWithTag(kEnemyTag)) {
        if (!o->activeInHierarchy()) continue;
        const Enemy* e = o->GetComponent<Enemy>();
        if (e && !e->isDie && e->InPlay()) s.monsters.push_back(o->transform().position());
    }
    // A search of every component: done once, or once a second while the zone is not there yet.
    if (!healZone_.get() && --readsUntilLook_ <= 0) {
        healZone_ = scene.FindObjectOfType<HomeReHp>();
        readsUntilLook_ = 60;
    }
    if (const HomeReHp* zone = healZone_.get()) s.healZone = zone->transform().position();
    return s;
}

}  // namespace kaltor::autoplay

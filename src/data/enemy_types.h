#pragma once
// The classes a monster belongs to. The hero's damage bonuses pick their target by these values and
// the tables store them as integers, so the numbers are part of the data format.

namespace kaltor {

// Decides which monster-table record a monster grows from, how often it comes back and what it drops.
enum class EnemyType : int {
    def = 0,    // normal monster
    elite = 1,  //
    boss = 2,
};

// A boss-style attacker gets neither the melee nor the ranged damage bonus.
enum class EnemyAttackType : int {
    combat = 0,  // melee
    range = 1,   // ranged
    boss = 2,
};

enum class EnemyMoveType : int {
    ground = 0,
    flying = 1,
};

// The room's own monster description uses its own numbering, with a "none" movement first. Nothing
// in play reads it; the values are kept so that room data written with them reads back the same.
enum class MonsterMoveType : int {
    none = 0,
    ground = 1,
    sky = 2,
};

enum class MonsterAttackType : int {
    melee = 0,
    ranged = 1,
    boss = 2,
};

}  // namespace kaltor
